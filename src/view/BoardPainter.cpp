// Drawing the live board on the surface: segments in the look of their state, cells in their
// fill colour, star glyphs and the frame. Everything paints straight into the surface's image;
// the surface keeps pen, brush and font from one call to the next, so each painter sets what
// it relies on and leaves the rest as it finds it.
//
// Grid point (row, col) lies at world (col - Cols, row - Rows): the board spans -Cols..Cols by
// -Rows..Rows, one cell is 2 x 2 world units, and row 0 is the top edge.

#include "window/BrindlemarU.h"
#include "surface/MyImageU.h"
#include "view/BoardLook.h"

#include <algorithm>

void TFormMain::PaintStar(std::int16_t row, std::int16_t col)
{
    if (Image == nullptr)
        return;
    const TGridPoint& p = Grid(row, col);
    const std::size_t star = std::min<std::size_t>(p.Star, StarGlyph.size() - 1);
    Image->SetFontColor(p.Chosen != 0 ? ChosenStarColor : StarGlyphColor[star]);
    Image->SetBrushStyle(bsClear);
    // The glyph of no star is two blanks: without background they change nothing.
    if (star == scNone)
        return;
    Image->TextNearW(0, 0, col - Cols, row - Rows, StarGlyph[star]);
}

// The glyphs of a segment and of the four points next to it: its two ends and the two cells
// beside it, whichever way it runs.
void TFormMain::RestoreStarsAround(std::int16_t row, std::int16_t col)
{
    PaintStar(row, col);
    PaintStar(static_cast<std::int16_t>(row - 1), col);
    PaintStar(static_cast<std::int16_t>(row + 1), col);
    PaintStar(row, static_cast<std::int16_t>(col - 1));
    PaintStar(row, static_cast<std::int16_t>(col + 1));
}

void TFormMain::PaintVLine(std::int16_t row, std::int16_t col, TColor colour, int width,
                           bool restoreStars)
{
    if (Image == nullptr)
        return;
    Image->SetPenColor(colour);
    Image->SetPenWidth(width);
    const double x = col - Cols;
    Image->LineW(x, row - 1 - Rows, x, row + 1 - Rows);
    if (restoreStars)
        RestoreStarsAround(row, col);  // the segment, its two ends, the cells beside it
    Image->SetPenWidth(1);
}

void TFormMain::PaintHLine(std::int16_t row, std::int16_t col, TColor colour, int width,
                           bool restoreStars)
{
    if (Image == nullptr)
        return;
    Image->SetPenColor(colour);
    Image->SetPenWidth(width);
    const double y = row - Rows;
    Image->LineW(col - 1 - Cols, y, col + 1 - Cols, y);
    if (restoreStars)
        RestoreStarsAround(row, col);  // the segment, the cells beside it, its two ends
    Image->SetPenWidth(1);
}

// A thinner look never covers a wider one: a caller that makes a segment thinner wipes it
// first.
void TFormMain::RepaintVLine(std::int16_t row, std::int16_t col)
{
    const TLineLook look = LineLook(Grid(row, col).LineState);
    PaintVLine(row, col, look.Color, look.Width, true);
}

void TFormMain::RepaintHLine(std::int16_t row, std::int16_t col)
{
    const TLineLook look = LineLook(Grid(row, col).LineState);
    PaintHLine(row, col, look.Color, look.Width, true);
}

void TFormMain::PaintCell(std::int16_t row, std::int16_t col)
{
    if (Image == nullptr)
        return;
    Image->SetBrushStyle(bsSolid);
    Image->SetBrushColor(Grid(row, col).FillColor);
    Image->SetPenColor(CellOutlineColor);
    Image->SetPenWidth(CellOutlineWidth);
    // The whole square becomes the fill colour, whatever was in it (old glyphs, parts of thick
    // lines); its sides then cover the grey outline and bring back the glyphs around.
    Image->FramedRectW(col - 1 - Cols, col + 1 - Cols, row - 1 - Rows, row + 1 - Rows);
    RepaintHLine(static_cast<std::int16_t>(row - 1), col);
    RepaintHLine(static_cast<std::int16_t>(row + 1), col);
    RepaintVLine(row, static_cast<std::int16_t>(col - 1));
    RepaintVLine(row, static_cast<std::int16_t>(col + 1));
}

// The pen width stays that of the frame afterwards.
void TFormMain::PaintFrame(bool fillInside)
{
    if (Image == nullptr)
        return;
    Image->SetPenWidth(FrameWidth);
    Image->SetPenColor(FrameColor);
    Image->RectW(-Cols, Cols, -Rows, Rows);
    if (fillInside) {
        // On a freshly cleared backdrop the area of the view centre's colour is the inside of
        // the frame, as far as it lies on the surface.
        Image->SetBrushColor(BoardInsideColor);
        Image->SetBrushStyle(bsSolid);
        Image->FloodSurfaceW(ViewCentreX, ViewCentreY);
    }
}

void TFormMain::PaintGridLines()
{
    if (Image == nullptr)
        return;
    Image->ClearTo(BackdropColor);
    PaintFrame(true);
    Image->SetPenWidth(Mode == mdEdit ? GridLineWidthEditing : GridLineWidthOther);
    Image->SetPenColor(GridLineColor);
    // From 1 to Rows and Cols: the last line of each lies on the bottom (right) edge of the
    // frame, in silver over the black; the top and left edges get none.
    for (int k = 1; k <= Rows; ++k)
        Image->LineW(-Cols, 2 * k - Rows, Cols, 2 * k - Rows);
    for (int k = 1; k <= Cols; ++k)
        Image->LineW(2 * k - Cols, -Rows, 2 * k - Cols, Rows);
}

void TFormMain::PaintBoard()
{
    if (Image == nullptr)
        return;
    PaintGridLines();
    // Inner segments are painted three times (once themselves, once with each cell beside
    // them), frame segments twice; each cell's sides follow that cell's fill.
    for (int row = 0; row <= 2 * Rows; ++row) {
        for (int col = 0; col <= 2 * Cols; ++col) {
            const auto r = static_cast<std::int16_t>(row);
            const auto c = static_cast<std::int16_t>(col);
            switch (Grid(r, c).Kind) {
            case pkVLine:
                RepaintVLine(r, c);
                break;
            case pkHLine:
                RepaintHLine(r, c);
                break;
            case pkCell:
                PaintCell(r, c);
                break;
            default:
                break;
            }
        }
    }
    PaintFrame(false);
}

void TFormMain::CycleStar(std::uint8_t button, std::int16_t row, std::int16_t col)
{
    TGridPoint& p = Grid(row, col);
    if (Image != nullptr) {
        // A plain white square one world unit wide wipes the old glyph. Its outline takes the
        // pen width left by the last painter (1 after a segment or a cell, 5 after a full
        // repaint), so it may reach a few pixels further.
        const double x = col - Cols;
        const double y = row - Rows;
        const double half = StarWipeSize / 2;
        Image->SetBrushColor(clWhite);
        Image->SetBrushStyle(bsSolid);
        Image->FillRectW(true, x - half, x + half, y - half, y + half);
    }

    const int star = p.Star > scBlack ? 0 : int{p.Star};
    p.Star = static_cast<std::uint8_t>(button == mbLeft ? (star + 1) % 3 : (star + 2) % 3);

    // Repainting the point draws the new glyph.
    switch (p.Kind) {
    case pkVLine:
        RepaintVLine(row, col);
        break;
    case pkHLine:
        RepaintHLine(row, col);
        break;
    case pkVertex:
        RepaintHLine(row, static_cast<std::int16_t>(col + 1));
        RepaintHLine(row, static_cast<std::int16_t>(col - 1));
        RepaintVLine(static_cast<std::int16_t>(row - 1), col);
        RepaintVLine(static_cast<std::int16_t>(row + 1), col);
        break;
    case pkCell:
        PaintCell(row, col);
        break;
    default:
        break;
    }
    Modified = true;
}
