// Presses on the board surface turned into commands.
//
// A press is first a pixel, then a world point (ScreenToWorld), then a fractional position in
// the doubled grid coordinates: rf = Rows + y, cf = Cols + x. Two mappings read it: the nearest
// grid point (what a press edits, judges, remembers or mirrors) and the nearest segment (what a
// press marks while solving).
//
// A press with Ctrl held drags the board in every mode; otherwise the mode decides:
//   idle     nothing;
//   editing  the star on the nearest point inside the frame cycles (left: none, white, black;
//            right and middle the other way);
//   solving  with Shift: a star becomes the remembered one, a cell lights its mirror image
//            about that star until the button is let go; without Shift: a star's room is
//            judged on its own, anything else marks the nearest segment with the button.
//
// A lit mirror cell lasts until the next mouse event on the surface, press or release. A
// second press puts its colour back before it does anything, so two overlapping Shift-presses
// cannot save the highlight as a colour, and judging or line clicks made while it is lit
// never see it.

#include "window/BrindlemarU.h"

#include "surface/MyImageU.h"
#include "view/BoardLook.h"

#include <cmath>

namespace {

// The command number of a mouse button: left 1, right 2, middle 3; 0 for any other button,
// which the board ignores.
std::uint8_t ButtonNumber(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return mbLeft;
    case Qt::RightButton:
        return mbRight;
    case Qt::MiddleButton:
        return mbMiddle;
    default:
        return 0;
    }
}

bool HoldsStar(const TGridPoint& p) { return p.Star == scWhite || p.Star == scBlack; }

}  // namespace

bool TFormMain::NearestPoint(double x, double y, std::int16_t& row, std::int16_t& col) const
{
    std::int32_t r = 0;
    std::int32_t c = 0;
    // Far off the board a coordinate saturates, which is outside all the same.
    RoundToInt32(Rows + y, r);
    RoundToInt32(Cols + x, c);
    if (r < 1 || r > 2 * Rows - 1 || c < 1 || c > 2 * Cols - 1)
        return false;
    row = static_cast<std::int16_t>(r);
    col = static_cast<std::int16_t>(c);
    return true;
}

void TFormMain::NearestSegment(double x, double y, std::int16_t& row, std::int16_t& col) const
{
    // In the axes turned by 45 degrees, u counts the diagonals r + c = 2u .. 2u + 2 and v the
    // diagonals c - r = 2v .. 2v + 2; the square they bound is the diamond of one segment.
    const double rf = Rows + y;
    const double cf = Cols + x;
    const auto u = static_cast<std::int32_t>(std::floor((cf + rf) / 2));
    const auto v = static_cast<std::int32_t>(std::floor((cf - rf) / 2));
    row = static_cast<std::int16_t>(u - v);
    col = static_cast<std::int16_t>(u + v + 1);
}

void TFormMain::ImageMouseDown(QObject* /*sender*/, Qt::MouseButton button,
                               Qt::KeyboardModifiers shift, int x, int y)
{
    HideMirrorCell();

    if (shift.testFlag(Qt::ControlModifier)) {
        // With any button; nothing else happens for this press.
        Panning = true;
        DragX = x;
        DragY = y;
        return;
    }
    const std::uint8_t number = ButtonNumber(button);
    if (Mode == mdIdle || number == 0 || Image == nullptr)
        return;

    double wx = 0.0;
    double wy = 0.0;
    Image->ScreenToWorld(x, y, wx, wy);
    std::int16_t row = 0;
    std::int16_t col = 0;
    if (!NearestPoint(wx, wy, row, col))
        return;  // on the frame or beyond it: no sound

    if (Mode == mdEdit) {
        CycleStar(number, row, col);
        return;
    }
    if (Mode != mdSolve)
        return;

    const bool onStar = HoldsStar(Grid(row, col));
    if (shift.testFlag(Qt::ShiftModifier)) {
        if (onStar)
            RememberStar(row, col);
        else if (row % 2 == 1 && col % 2 == 1)
            ShowMirrorCell(row, col);
        return;  // segments and vertices: nothing
    }
    if (onStar) {
        // Only this star's room; a passing room is coloured, a failing one says nothing.
        JudgeStar(row, col);
        return;
    }
    std::int16_t segmentRow = 0;
    std::int16_t segmentCol = 0;
    NearestSegment(wx, wy, segmentRow, segmentCol);
    MarkLine(number, segmentRow, segmentCol);
    // Also after a refused click, and after the click that solved the board, whose success
    // has just set the buttons without Undo.
    SetUndoEnabled(MoveCount > 0);
}

void TFormMain::ImageMouseUp(QObject* /*sender*/, Qt::MouseButton /*button*/,
                             Qt::KeyboardModifiers /*shift*/, int /*x*/, int /*y*/)
{
    if (Panning) {
        // The release of any button ends the drag; nothing else happens for it.
        Panning = false;
        PaintBoard();
        return;
    }
    HideMirrorCell();
}

void TFormMain::RememberStar(std::int16_t row, std::int16_t col)
{
    // A position remembered on a larger board may lie beyond this one, where old points keep
    // what they held: nothing there belongs to this board, and nothing is drawn there.
    const TRowCol old = ChosenStar;
    if (old.Row >= 1 && old.Row <= 2 * Rows - 1 && old.Col >= 1 && old.Col <= 2 * Cols - 1) {
        Grid[old].Chosen = 0;
        PaintStar(old.Row, old.Col);
    }
    ChosenStar = PackRowCol(row, col);
    Grid(row, col).Chosen = 1;
    PaintStar(row, col);  // now in lime
}

void TFormMain::ShowMirrorCell(std::int16_t row, std::int16_t col)
{
    // The mirror is taken about the star the board shows in lime. Laying out a board (a new
    // size, an opened puzzle, a restart) drops the mark, and the position alone may then name
    // a point without a star: until a star is remembered again there is no mirror.
    const TRowCol star = ChosenStar;
    if (star.Row < 1 || star.Row > 2 * Rows - 1 || star.Col < 1 || star.Col > 2 * Cols - 1)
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
    PaintCell(mirrorRow, mirrorCol);
}

void TFormMain::HideMirrorCell()
{
    if (!MirrorShown)
        return;
    MirrorShown = false;
    // The saved colour goes back only where the highlight still is. Queued events run while a
    // file loads, so a board can be laid out between the press and the release; its cells
    // have their own colours then, and the lit position may not even be on it.
    const TRowCol m = MirrorCell;
    if (m.Row < 1 || m.Row > 2 * Rows - 1 || m.Col < 1 || m.Col > 2 * Cols - 1)
        return;
    TGridPoint& cell = Grid[m];
    if (cell.Kind != pkCell || cell.FillColor != MirrorCellColor)
        return;
    cell.FillColor = MirrorSavedColor;
    PaintCell(m.Row, m.Col);
}
