// Drawing the live board on the surface: segments in the look of their state, cells in their
// fill colour, star glyphs and the frame. Everything paints straight into the surface's image;
// the surface keeps pen, brush and font from one call to the next, so each painter sets what
// it relies on and leaves the rest as it finds it.
//
// Grid point (row, col) lies at world (col - Game().Cols, row - Game().Rows): the board spans -Game().Cols..Cols by
// -Game().Rows..Rows, one cell is 2 x 2 world units, and row 0 is the top edge.

#include "window/BrindlemarU.h"

#include "surface/MyImageU.h"
#include "view/BoardLook.h"

#include <algorithm>

void TFormMain::PaintStar(std::int16_t row, std::int16_t col)
{
    if (Image == nullptr)
        return;
    const TGridPoint& p = Game().Grid(row, col);
    const std::size_t star = std::min<std::size_t>(p.Star, StarGlyph.size() - 1);
    Image->SetFontColor(p.Chosen != 0 ? ChosenStarColor : StarGlyphColor[star]);
    Image->SetBrushStyle(bsClear);
    // The glyph of no star is two blanks: without background they change nothing.
    if (star == scNone)
        return;
    Image->TextNearW(0, 0, col - Game().Cols, row - Game().Rows, StarGlyph[star]);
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
    const double x = col - Game().Cols;
    Image->LineW(x, row - 1 - Game().Rows, x, row + 1 - Game().Rows);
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
    const double y = row - Game().Rows;
    Image->LineW(col - 1 - Game().Cols, y, col + 1 - Game().Cols, y);
    if (restoreStars)
        RestoreStarsAround(row, col);  // the segment, the cells beside it, its two ends
    Image->SetPenWidth(1);
}

// A thinner look never covers a wider one: PaintClickedSegment wipes first where a segment
// may have become thinner.
void TFormMain::RepaintVLine(std::int16_t row, std::int16_t col)
{
    const TLineLook look = LineLook(Game().Grid(row, col).LineState);
    PaintVLine(row, col, look.Color, look.Width, true);
}

void TFormMain::RepaintHLine(std::int16_t row, std::int16_t col)
{
    const TLineLook look = LineLook(Game().Grid(row, col).LineState);
    PaintHLine(row, col, look.Color, look.Width, true);
}

void TFormMain::PaintCell(std::int16_t row, std::int16_t col)
{
    if (Image == nullptr)
        return;
    Image->SetBrushStyle(bsSolid);
    Image->SetBrushColor(Game().Grid(row, col).FillColor);
    Image->SetPenColor(CellOutlineColor);
    Image->SetPenWidth(CellOutlineWidth);
    // The whole square becomes the fill colour, whatever was in it (old glyphs, parts of thick
    // lines); its sides then cover the grey outline and bring back the glyphs around.
    Image->FramedRectW(col - 1 - Game().Cols, col + 1 - Game().Cols, row - 1 - Game().Rows, row + 1 - Game().Rows);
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
    Image->RectW(-Game().Cols, Game().Cols, -Game().Rows, Game().Rows);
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
    Image->SetPenWidth(Game().Mode == mdEdit ? GridLineWidthEditing : GridLineWidthOther);
    Image->SetPenColor(GridLineColor);
    // From 1 to Game().Rows and Game().Cols: the last line of each lies on the bottom (right) edge of the
    // frame, in silver over the black; the top and left edges get none.
    for (int k = 1; k <= Game().Rows; ++k)
        Image->LineW(-Game().Cols, 2 * k - Game().Rows, Game().Cols, 2 * k - Game().Rows);
    for (int k = 1; k <= Game().Cols; ++k)
        Image->LineW(2 * k - Game().Cols, -Game().Rows, 2 * k - Game().Cols, Game().Rows);
}

void TFormMain::PaintBoard()
{
    if (Image == nullptr)
        return;
    PaintGridLines();
    // Inner segments are painted three times (once themselves, once with each cell beside
    // them), frame segments twice; each cell's sides follow that cell's fill.
    for (int row = 0; row <= 2 * Game().Rows; ++row) {
        for (int col = 0; col <= 2 * Game().Cols; ++col) {
            const auto r = static_cast<std::int16_t>(row);
            const auto c = static_cast<std::int16_t>(col);
            switch (Game().Grid(r, c).Kind) {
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

void TFormMain::PaintClickedSegment(std::int16_t row, std::int16_t col, bool backward)
{
    const bool vertical = row % 2 != 0;
    if (backward) {
        if (vertical)
            PaintVLine(row, col, clWhite, SegmentWipeWidth, false);
        else
            PaintHLine(row, col, clWhite, SegmentWipeWidth, false);
    }
    if (vertical)
        RepaintVLine(row, col);
    else
        RepaintHLine(row, col);
}

void TFormMain::PaintCycledStar(std::int16_t row, std::int16_t col)
{
    if (Image != nullptr) {
        // A plain white square one world unit wide wipes the old glyph. Its outline takes the
        // pen width left by the last painter (1 after a segment or a cell, 5 after a full
        // repaint), so it may reach a few pixels further.
        const double x = col - Game().Cols;
        const double y = row - Game().Rows;
        const double half = StarWipeSize / 2;
        Image->SetBrushColor(clWhite);
        Image->SetBrushStyle(bsSolid);
        Image->FillRectW(true, x - half, x + half, y - half, y + half);
    }
    // Repainting the point draws the new glyph.
    switch (Game().Grid(row, col).Kind) {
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
}

// The last whole-board record covers everything before it: the board is fitted (when a layout
// came before it) and repainted once, then only what changed after it is drawn.
void TFormMain::ShowBoardChanges(const std::vector<TChange>& changes)
{
    std::size_t first = 0;
    bool whole = false;
    bool laidOut = false;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        if (changes[i].Kind == ckBoard || changes[i].Kind == ckLaidOut) {
            first = i + 1;
            whole = true;
        }
        laidOut = laidOut || changes[i].Kind == ckLaidOut;
    }
    if (whole) {
        if (laidOut)
            FitView();
        PaintBoard();
    }
    for (std::size_t i = first; i < changes.size(); ++i) {
        const TChange& c = changes[i];
        switch (c.Kind) {
        case ckSegment:
        case ckSegmentBack:
            PaintClickedSegment(c.Row, c.Col, c.Kind == ckSegmentBack);
            break;
        case ckCell:
            PaintCell(c.Row, c.Col);
            break;
        case ckStar:
            PaintStar(c.Row, c.Col);
            break;
        case ckStarCycled:
            PaintCycledStar(c.Row, c.Col);
            break;
        default:
            break;
        }
    }
}
