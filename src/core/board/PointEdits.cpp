// Edits of single points: the star cycled while a problem is edited, and the mirror aid while
// solving (a remembered star, and the mirror image of a cell about it lit while a button is
// held).

#include "board/GameConstants.h"
#include "board/PuzzleGame.h"

void TPuzzleGame::CycleStar(std::uint8_t button, std::int16_t row, std::int16_t col)
{
    TGridPoint& p = Grid(row, col);
    const int star = p.Star > scBlack ? 0 : int{p.Star};
    p.Star = static_cast<std::uint8_t>(button == mbLeft ? (star + 1) % 3 : (star + 2) % 3);
    Note(ckStarCycled, row, col);
    Modified = true;
}

void TPuzzleGame::PutStar(std::int16_t row, std::int16_t col, std::uint8_t star)
{
    Grid(row, col).Star = star;
    Note(ckStarCycled, row, col);
    Modified = true;
}

void TPuzzleGame::RememberStar(std::int16_t row, std::int16_t col)
{
    // A position remembered on a larger board may lie beyond this one, where old points keep
    // what they held: nothing there belongs to this board, and nothing is shown there.
    const TRowCol old = ChosenStar;
    if (IsInside(old.Row, old.Col)) {
        Grid[old].Chosen = 0;
        Note(ckStar, old.Row, old.Col);
    }
    ChosenStar = PackRowCol(row, col);
    Grid(row, col).Chosen = 1;
    Note(ckStar, row, col);
}

void TPuzzleGame::ShowMirrorCell(std::int16_t row, std::int16_t col)
{
    // The mirror is taken about the star the board shows as remembered. Laying out a board (a
    // new size, an opened puzzle, a restart) drops the mark, and the position alone may then
    // name a point without a star: until a star is remembered again there is no mirror.
    const TRowCol star = ChosenStar;
    if (!IsInside(star.Row, star.Col))
        return;
    const TGridPoint& centre = Grid[star];
    if (centre.Chosen == 0 || !HoldsStar(centre))
        return;

    std::int16_t mirrorRow = 0;
    std::int16_t mirrorCol = 0;
    if (!MirrorPoint(star.Row, star.Col, row, col, mirrorRow, mirrorCol))
        return;  // outside the frame: nothing to light, nothing to restore
    TGridPoint& mirror = Grid(mirrorRow, mirrorCol);
    MirrorCell = PackRowCol(mirrorRow, mirrorCol);
    MirrorShown = true;
    MirrorSavedColor = mirror.FillColor;
    mirror.FillColor = MirrorCellColor;
    Note(ckCell, mirrorRow, mirrorCol);
}

void TPuzzleGame::HideMirrorCell()
{
    if (!MirrorShown)
        return;
    MirrorShown = false;
    // The saved colour goes back only where the highlight still is. Queued events run while a
    // file loads, so a board can be laid out between the press and the release; its cells
    // have their own colours then, and the lit position may not even be on it.
    const TRowCol m = MirrorCell;
    if (!IsInside(m.Row, m.Col))
        return;
    TGridPoint& cell = Grid[m];
    if (cell.Kind != pkCell || cell.FillColor != MirrorCellColor)
        return;
    cell.FillColor = MirrorSavedColor;
    Note(ckCell, m.Row, m.Col);
}
