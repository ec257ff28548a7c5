// Judging the rooms of the stars, the room counter and the end of a game.

#include "board/GameConstants.h"
#include "board/PuzzleGame.h"
#include "files/TextFiles.h"

#include <algorithm>

bool TPuzzleGame::MirrorPoint(std::int16_t starRow, std::int16_t starCol, std::int16_t row,
                              std::int16_t col, std::int16_t& mirrorRow,
                              std::int16_t& mirrorCol) const
{
    const int r = 2 * starRow - row;
    const int c = 2 * starCol - col;
    if (!IsInside(r, c))
        return false;
    mirrorRow = static_cast<std::int16_t>(r);
    mirrorCol = static_cast<std::int16_t>(c);
    return true;
}

std::uint16_t TPuzzleGame::RoomOfStar(std::int16_t row, std::int16_t col) const
{
    // Lines under a star are never black, so every cell the star touches is in this one room.
    int cellRow = row;
    int cellCol = col;
    switch (Grid(row, col).Kind) {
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
    return Grid(cellRow, cellCol).GroupNo;
}

bool TPuzzleGame::JudgeStar(std::int16_t row, std::int16_t col)
{
    const TGridPoint& star = Grid(row, col);
    const std::uint16_t room = RoomOfStar(row, col);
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
        Note(ckCell, m.Row, m.Col);
    }
    Note(ckStar, row, col);  // the fill covered the glyph
    return true;
}

void TPuzzleGame::JudgeAllStars()
{
    for (int i = 1; i <= StarCount; ++i)
        JudgeStar(Stars[i].Row, Stars[i].Col);
}

TJudgement TPuzzleGame::CheckSolved()
{
    TChange& counts = Changes.emplace_back();
    counts.Kind = ckCounts;
    counts.Rooms = RoomPool.LiveCount;
    counts.Stars = StarCount;
    TJudgement judgement;
    if (RoomPool.LiveCount != StarCount)
        return judgement;

    // Every star is judged, even after a failure, so that every passing room is coloured.
    bool allPassed = true;
    FailedRooms.clear();
    for (int i = 1; i <= StarCount; ++i) {
        if (JudgeStar(Stars[i].Row, Stars[i].Col))
            continue;
        allPassed = false;
        const std::uint16_t room = RoomOfStar(Stars[i].Row, Stars[i].Col);
        if (std::find(FailedRooms.begin(), FailedRooms.end(), room) == FailedRooms.end())
            FailedRooms.push_back(room);
    }
    if (!allPassed) {
        AddRoomsWithoutStars();
        NoteText(ckMessage, QString::fromUtf16(FailureMessage) + QLatin1Char('\n')
                                + QString::fromUtf16(FailedRoomsMessage).arg(FailedRooms.size()));
        Note(ckBoard);
        judgement.Result = jdFailed;
        judgement.FailedRoomCount = static_cast<std::uint16_t>(FailedRooms.size());
        return judgement;
    }

    judgement.Result = jdSolved;
    judgement.Assisted = Assisted();
    judgement.NewBest = !judgement.Assisted && ElapsedSeconds < BestSeconds;
    judgement.Seconds = ElapsedSeconds;
    return judgement;
}

// A record book or answer file that cannot be written has been told; the outcome says which,
// so that the rest of the success is not carried out.
TRecordOutcome TPuzzleGame::KeepSolve(const TJudgement& judgement, const QString& dataFolder)
{
    TRecordOutcome outcome = roNoNewBest;
    if (judgement.Assisted)
        outcome = roAssisted;
    else if (judgement.NewBest && !StoreBestTime())
        outcome = roBookNotWritten;
    else if (judgement.NewBest)
        outcome = SavePuzzleFile(AnswerFilePath(dataFolder), true) ? roNewBest : roAnswerNotWritten;
    TChange& solved = Changes.emplace_back();
    solved.Kind = ckSolved;
    solved.Outcome = outcome;
    return outcome;
}

QString TPuzzleGame::AnswerFilePath(const QString& dataFolder) const
{
    return InDataFolder(dataFolder, PuzzleName + QLatin1String(AnswerFileSuffix));
}

// With as many rooms as stars, a room holding two stars leaves another without one: that one
// is wrong too, though no star judged it.
void TPuzzleGame::AddRoomsWithoutStars()
{
    std::vector<std::uint8_t> starsIn(std::size_t{RoomPool.MaxUsed} + 1, 0);
    for (int i = 1; i <= StarCount; ++i)
        starsIn[RoomOfStar(Stars[i].Row, Stars[i].Col)] = 1;
    for (int room = 1; room <= RoomPool.MaxUsed; ++room)
        if (RoomPool.Groups[static_cast<std::size_t>(room)].Count > 0 && starsIn[static_cast<std::size_t>(room)] == 0)
            FailedRooms.push_back(static_cast<std::uint16_t>(room));
}

// The claims go with the colour: each cell gets back the claim it had when the puzzle was laid
// out (a star's own cells), so that a room judged right once does not spoil a later judgement
// of the star that the cells end up with.
void TPuzzleGame::ClearRoomColour(std::int16_t row, std::int16_t col)
{
    const TGridPoint& cell = Grid(row, col);
    // Filling the cells covered the glyph of the star whose room had been coloured.
    const TRowCol star = Stars[cell.StarNo];
    for (TRowCol m = RoomPool.Groups[cell.GroupNo].Head; !IsEndMarker(m);
         m = Grid[m].NextMember) {
        Grid[m].FillColor = clWhite;
        Grid[m].StarNo = InitialGrid[m].StarNo;
        Note(ckCell, m.Row, m.Col);
    }
    Note(ckStar, star.Row, star.Col);
}
