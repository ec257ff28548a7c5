// Judging the rooms of the stars, the room counter and the end of a game.

#include "board/GameConstants.h"
#include "board/PuzzleGame.h"

bool TPuzzleGame::MirrorPoint(std::int16_t starRow, std::int16_t starCol, std::int16_t row,
                              std::int16_t col, std::int16_t& mirrorRow,
                              std::int16_t& mirrorCol) const
{
    const int r = 2 * starRow - row;
    const int c = 2 * starCol - col;
    if (r < 1 || r > 2 * Rows - 1 || c < 1 || c > 2 * Cols - 1)
        return false;
    mirrorRow = static_cast<std::int16_t>(r);
    mirrorCol = static_cast<std::int16_t>(c);
    return true;
}

bool TPuzzleGame::JudgeStar(std::int16_t row, std::int16_t col)
{
    const TGridPoint& star = Grid(row, col);

    // Lines under a star are never black, so every cell the star touches is in this one room.
    int cellRow = row;
    int cellCol = col;
    switch (star.Kind) {
    case pkVLine:
        cellCol = col - 1;
        break;
    case pkHLine:
        cellRow = row - 1;
        break;
    case pkVertex:
        cellRow = row - 1;
        cellCol = col - 1;
        break;
    default:
        break;
    }
    const std::uint16_t room = Grid(cellRow, cellCol).GroupNo;
    const std::uint16_t starNo = star.StarNo;

    // The room passes when the mirror of each of its cells is a cell of the same room that no
    // other star claims. The members are kept on the flood stack (free while judging), so that
    // the colouring pass runs over them in the same order without walking the list again.
    ClearStack(FloodStack);
    for (TRowCol m = RoomPool.Groups[room].Head; !IsEndMarker(m); m = Grid[m].NextMember) {
        std::int16_t mirrorRow = 0;
        std::int16_t mirrorCol = 0;
        if (!MirrorPoint(row, col, m.Row, m.Col, mirrorRow, mirrorCol))
            return false;
        const TGridPoint& mirror = Grid(mirrorRow, mirrorCol);
        if (mirror.GroupNo != room || (mirror.StarNo != 0 && mirror.StarNo != starNo))
            return false;
        PushPoint(FloodStack, m.Row, m.Col);
    }

    const TColor fill = RoomFillColours[star.Star];
    for (int i = 1; i <= FloodStack.Count; ++i) {
        const TRowCol m = FloodStack.Points[i];
        TGridPoint& cell = Grid[m];
        cell.StarNo = starNo;
        cell.FillColor = fill;
        PaintCell(m.Row, m.Col);
    }
    PaintStar(row, col);  // the fill covered the glyph
    return true;
}

void TPuzzleGame::JudgeAllStars()
{
    for (int i = 1; i <= StarCount; ++i)
        JudgeStar(Stars[i].Row, Stars[i].Col);
}

void TPuzzleGame::CheckSolved()
{
    SetPanelRoomCaption(QString::asprintf("%1d/%1d", RoomPool.LiveCount, StarCount));
    if (RoomPool.LiveCount != StarCount)
        return;

    // Every star is judged, even after a failure, so that every passing room is coloured.
    bool allPassed = true;
    for (int i = 1; i <= StarCount; ++i)
        allPassed = JudgeStar(Stars[i].Row, Stars[i].Col) && allPassed;
    if (!allPassed) {
        ShowMessage(QString::fromUtf16(FailureMessage));
        PaintBoard();
        return;
    }

    SetTimerEnabled(false);
    // A record book or answer file that cannot be written has been reported; the rest of the
    // success path is then not carried out.
    const std::int32_t previousBest = BestSeconds;
    if (StoreBestTime()) {
        if (!SavePuzzleFile(PuzzleName + QLatin1String(AnswerFileSuffix), true))
            return;
    } else if (ElapsedSeconds < previousBest) {
        return;  // a new best that could not be written
    }
    EnableCommands(cmSolved);
    ShowMessage(QString::fromUtf16(SuccessMessage));
    Mode = mdIdle;
}

void TPuzzleGame::ClearRoomColour(std::int16_t row, std::int16_t col)
{
    const TGridPoint& cell = Grid(row, col);
    for (TRowCol m = RoomPool.Groups[cell.GroupNo].Head; !IsEndMarker(m);
         m = Grid[m].NextMember) {
        Grid[m].FillColor = clWhite;
        PaintCell(m.Row, m.Col);
    }
    // Filling the cells covered the glyph of the star whose room had been coloured.
    const TRowCol star = Stars[cell.StarNo];
    PaintStar(star.Row, star.Col);
}
