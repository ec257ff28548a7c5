// Judging the rooms of the stars and the room counter.

#include "board/PuzzleGame.h"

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

void TPuzzleGame::CheckSolved()
{
    SetPanelRoomCaption(QString::asprintf("%1d/%1d", RoomPool.LiveCount, StarCount));
    // Judging every star when the counts are equal comes with the judging of star rooms.
}
