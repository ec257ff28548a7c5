// Drawing the live board on the surface. Everything paints straight into the surface's image;
// the surface keeps pen, brush and font from one call to the next, so each painter sets what it
// relies on and leaves the rest as it finds it.

#include "view/BoardPainter.h"

#include "surface/MyImageU.h"
#include "view/BoardLook.h"

#include <algorithm>

TBoardPainter::TBoardPainter(const TPuzzleGame& game, TMyImage& image) : Game(game), Image(image)
{
}

void TBoardPainter::PaintStar(std::int16_t row, std::int16_t col)
{
    const TGridPoint& p = Game.Grid(row, col);
    const std::size_t star = std::min<std::size_t>(p.Star, StarGlyph.size() - 1);
    Image.SetFontColor(p.Chosen != 0 ? ChosenStarColor : StarGlyphColor[star]);
    Image.SetBrushStyle(bsClear);
    // The glyph of no star is two blanks: without background they change nothing.
    if (star == scNone)
        return;
    Image.TextNearW(0, 0, col - Game.Cols, row - Game.Rows, StarGlyph[star]);
}

// The glyphs of a segment and of the four points next to it: its two ends and the two cells
// beside it, whichever way it runs.
void TBoardPainter::RestoreStarsAround(std::int16_t row, std::int16_t col)
{
    PaintStar(row, col);
    PaintStar(static_cast<std::int16_t>(row - 1), col);
    PaintStar(static_cast<std::int16_t>(row + 1), col);
    PaintStar(row, static_cast<std::int16_t>(col - 1));
    PaintStar(row, static_cast<std::int16_t>(col + 1));
}

void TBoardPainter::PaintVLine(std::int16_t row, std::int16_t col, TColor colour, int width,
                           bool restoreStars)
{
    Image.SetPenColor(colour);
    Image.SetPenWidth(width);
    const double x = col - Game.Cols;
    Image.LineW(x, row - 1 - Game.Rows, x, row + 1 - Game.Rows);
    if (restoreStars)
        RestoreStarsAround(row, col);  // the segment, its two ends, the cells beside it
    Image.SetPenWidth(1);
}

void TBoardPainter::PaintHLine(std::int16_t row, std::int16_t col, TColor colour, int width,
                           bool restoreStars)
{
    Image.SetPenColor(colour);
    Image.SetPenWidth(width);
    const double y = row - Game.Rows;
    Image.LineW(col - 1 - Game.Cols, y, col + 1 - Game.Cols, y);
    if (restoreStars)
        RestoreStarsAround(row, col);  // the segment, the cells beside it, its two ends
    Image.SetPenWidth(1);
}

// A thinner look never covers a wider one: PaintClickedSegment wipes first where a segment
// may have become thinner.
void TBoardPainter::RepaintVLine(std::int16_t row, std::int16_t col)
{
    const TLineLook look = LineLook(Game.Grid(row, col).LineState);
    PaintVLine(row, col, look.Color, look.Width, true);
}

void TBoardPainter::RepaintHLine(std::int16_t row, std::int16_t col)
{
    const TLineLook look = LineLook(Game.Grid(row, col).LineState);
    PaintHLine(row, col, look.Color, look.Width, true);
}

void TBoardPainter::PaintCell(std::int16_t row, std::int16_t col)
{
    Image.SetBrushStyle(bsSolid);
    Image.SetBrushColor(Game.Grid(row, col).FillColor);
    Image.SetPenColor(CellOutlineColor);
    Image.SetPenWidth(CellOutlineWidth);
    // The whole square becomes the fill colour, whatever was in it (old glyphs, parts of thick
    // lines); its sides then cover the grey outline and bring back the glyphs around.
    Image.FramedRectW(col - 1 - Game.Cols, col + 1 - Game.Cols, row - 1 - Game.Rows, row + 1 - Game.Rows);
    RepaintHLine(static_cast<std::int16_t>(row - 1), col);
    RepaintHLine(static_cast<std::int16_t>(row + 1), col);
    RepaintVLine(row, static_cast<std::int16_t>(col - 1));
    RepaintVLine(row, static_cast<std::int16_t>(col + 1));
}

// The pen width stays that of the frame afterwards.
void TBoardPainter::PaintFrame(bool fillInside)
{
    Image.SetPenWidth(FrameWidth);
    Image.SetPenColor(FrameColor);
    Image.RectW(-Game.Cols, Game.Cols, -Game.Rows, Game.Rows);
    if (fillInside) {
        // On a freshly cleared backdrop the area of the view centre's colour is the inside of
        // the frame, as far as it lies on the surface. The view centre is the world point at
        // the surface's centre pixel.
        double centreX = 0.0;
        double centreY = 0.0;
        Image.ScreenToWorld(Image.width() / 2, Image.height() / 2, centreX, centreY);
        Image.SetBrushColor(BoardInsideColor);
        Image.SetBrushStyle(bsSolid);
        Image.FloodSurfaceW(centreX, centreY);
    }
}

void TBoardPainter::PaintGridLines()
{
    Image.ClearTo(BackdropColor);
    PaintFrame(true);
    Image.SetPenWidth(Game.Mode == mdEdit ? GridLineWidthEditing : GridLineWidthOther);
    Image.SetPenColor(GridLineColor);
    // From 1 to Game.Rows and Game.Cols: the last line of each lies on the bottom (right) edge of the
    // frame, in silver over the black; the top and left edges get none.
    for (int k = 1; k <= Game.Rows; ++k)
        Image.LineW(-Game.Cols, 2 * k - Game.Rows, Game.Cols, 2 * k - Game.Rows);
    for (int k = 1; k <= Game.Cols; ++k)
        Image.LineW(2 * k - Game.Cols, -Game.Rows, 2 * k - Game.Cols, Game.Rows);
}

void TBoardPainter::PaintBoard()
{
    PaintGridLines();
    // Inner segments are painted three times (once themselves, once with each cell beside
    // them), frame segments twice; each cell's sides follow that cell's fill.
    for (int row = 0; row <= 2 * Game.Rows; ++row) {
        for (int col = 0; col <= 2 * Game.Cols; ++col) {
            const auto r = static_cast<std::int16_t>(row);
            const auto c = static_cast<std::int16_t>(col);
            switch (Game.Grid(r, c).Kind) {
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

void TBoardPainter::PaintClickedSegment(std::int16_t row, std::int16_t col, bool backward)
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

void TBoardPainter::PaintCycledStar(std::int16_t row, std::int16_t col)
{
    {
        // A plain white square one world unit wide wipes the old glyph. Its outline takes the
        // pen width left by the last painter (1 after a segment or a cell, 5 after a full
        // repaint), so it may reach a few pixels further.
        const double x = col - Game.Cols;
        const double y = row - Game.Rows;
        const double half = StarWipeSize / 2;
        Image.SetBrushColor(clWhite);
        Image.SetBrushStyle(bsSolid);
        Image.FillRectW(true, x - half, x + half, y - half, y + half);
    }
    // Repainting the point draws the new glyph.
    switch (Game.Grid(row, col).Kind) {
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

void TBoardPainter::PaintChange(const TChange& change)
{
    switch (change.Kind) {
    case ckSegment:
    case ckSegmentBack:
        PaintClickedSegment(change.Row, change.Col, change.Kind == ckSegmentBack);
        break;
    case ckCell:
        PaintCell(change.Row, change.Col);
        break;
    case ckStar:
        PaintStar(change.Row, change.Col);
        break;
    case ckStarCycled:
        PaintCycledStar(change.Row, change.Col);
        break;
    default:
        break;
    }
}
