// Drawing the live board on the surface. Everything paints straight into the surface's image;
// the surface keeps pen, brush and font from one call to the next, so each painter sets what it
// relies on and leaves the rest as it finds it.

#include "view/BoardPainter.h"

#include "board/PuzzleGame.h"
#include "surface/Canvas.h"
#include "view/BoardGeometry.h"
#include "view/BoardLook.h"
#include "solver/LogicSolver.h"

#include <QRect>

#include <algorithm>
#include <cmath>
#include <cstdlib>

TBoardPainter::TBoardPainter(const TPuzzleGame& game, TMyImage& image) : Game(game), Image(image)
{
}

void TBoardPainter::PaintStar(std::int16_t row, std::int16_t col)
{
    const TGridPoint& p = Game.Grid(row, col);
    const std::size_t star = std::min<std::size_t>(p.Star, StarGlyph.size() - 1);
    const bool chosen = p.Chosen != 0 && !EditorLook();
    Image.SetFontColor(chosen ? ChosenStarColor : StarGlyphColor[star]);
    Image.SetBrushStyle(bsClear);
    // No star: nothing is drawn and nothing is erased.
    if (star == scNone)
        return;
    const double x = col - Game.Cols;
    const double y = row - Game.Rows;
    const int size = StarSize(Image.Unit);
    // A white star is a ring, a black one a disc.
    Image.RingW(x, y, size, star == scWhite ? size - 2 * StarRingWidth(size) : 0);
    if (chosen) {
        const int ring = ChosenRingSize(size);
        Image.SetFontColor(ChosenRingColor);
        Image.RingW(x, y, ring, ring - 2 * ChosenRingWidth);
        Image.SetFontColor(ChosenStarColor);
    }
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
bool TBoardPainter::EditorLook() const { return Game.Mode == mdEdit; }

// The editor shows the frame and the grid: a segment inside the frame looks undecided whatever
// the last game left on it.
TLineLook TBoardPainter::SegmentLook(std::int16_t row, std::int16_t col) const
{
    const bool inside = row > 0 && row < 2 * Game.Rows && col > 0 && col < 2 * Game.Cols;
    return LineLook(EditorLook() && inside ? std::uint8_t{lsGray} : Game.Grid(row, col).LineState);
}

void TBoardPainter::RepaintVLine(std::int16_t row, std::int16_t col)
{
    const TLineLook look = SegmentLook(row, col);
    PaintVLine(row, col, look.Color, look.Width, false);
    PaintRuledOutMark(row, col);
    RestoreStarsAround(row, col);
}

void TBoardPainter::RepaintHLine(std::int16_t row, std::int16_t col)
{
    const TLineLook look = SegmentLook(row, col);
    PaintHLine(row, col, look.Color, look.Width, false);
    PaintRuledOutMark(row, col);
    RestoreStarsAround(row, col);
}

void TBoardPainter::PaintRuledOutMark(std::int16_t row, std::int16_t col)
{
    if (Game.Grid(row, col).LineState != lsSilver || EditorLook())
        return;
    // A segment on or beside a star is silver because it can never be a boundary, not because
    // the player ruled it out: it gets no mark.
    const bool vertical = (row & 1) != 0;
    const auto endRow = static_cast<std::int16_t>(vertical ? 1 : 0);
    const auto endCol = static_cast<std::int16_t>(vertical ? 0 : 1);
    if (HoldsStar(Game.Grid(row, col)) ||
        HoldsStar(Game.Grid(static_cast<std::int16_t>(row - endRow),
                            static_cast<std::int16_t>(col - endCol))) ||
        HoldsStar(Game.Grid(static_cast<std::int16_t>(row + endRow),
                            static_cast<std::int16_t>(col + endCol))))
        return;
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    if (!Image.WorldToScreen(col - Game.Cols, row - Game.Rows, cx, cy))
        return;
    // Both diagonals, pixel by pixel with a square pen (a pen line of no length is a square).
    const int half = std::max(1, static_cast<int>(std::lrint(RuledOutMarkSize / 2 * Image.Unit)));
    Image.SetPenColor(RuledOutMarkColor);
    Image.SetPenWidth(RuledOutMarkWidth);
    for (int i = -half; i <= half; ++i) {
        Image.MoveTo(cx + i, cy + i);
        Image.LineTo(cx + i, cy + i);
        Image.MoveTo(cx + i, cy - i);
        Image.LineTo(cx + i, cy - i);
    }
    Image.SetPenWidth(1);
}

void TBoardPainter::PaintCell(std::int16_t row, std::int16_t col)
{
    Image.SetBrushStyle(bsSolid);
    Image.SetBrushColor(EditorLook() ? BoardInsideColor : Game.Grid(row, col).FillColor);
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
        // Everything between the frame's lines, as far as it lies on the surface: what a flood
        // of the backdrop from the view centre would reach, which is always inside the frame.
        std::int32_t x1 = 0;
        std::int32_t y1 = 0;
        std::int32_t x2 = 0;
        std::int32_t y2 = 0;
        Image.WorldToScreen(-Game.Cols, -Game.Rows, x1, y1);
        Image.WorldToScreen(Game.Cols, Game.Rows, x2, y2);
        const int before = FrameWidth / 2;       // a line's pixels before its own
        const int after = (FrameWidth - 1) / 2;  // and after it
        const QRect inside(QPoint(std::min(x1, x2) + after + 1, std::min(y1, y2) + after + 1),
                           QPoint(std::max(x1, x2) - before - 1, std::max(y1, y2) - before - 1));
        Image.SetBrushColor(BoardInsideColor);
        Image.SetBrushStyle(bsSolid);
        Image.FillArea(inside);
    }
}

void TBoardPainter::PaintGridLines()
{
    Shown.Whole = false;
    PaintGrid();
}

void TBoardPainter::PaintGrid(int firstRow, int lastRow, int firstCol, int lastCol)
{
    Image.ClearTo(BackdropColor);
    PaintFrame(true);
    Image.SetPenWidth(Game.Mode == mdEdit ? GridLineWidthEditing : GridLineWidthOther);
    Image.SetPenColor(GridLineColor);
    // From 1 to Game.Rows and Game.Cols: the last line of each lies on the bottom (right) edge of the
    // frame, in silver over the black; the top and left edges get none.
    // Line k lies on grid row (column) 2k; only those within the given rows and columns.
    for (int k = std::max(1, (firstRow + 1) / 2); k <= std::min<int>(Game.Rows, lastRow / 2); ++k)
        Image.LineW(-Game.Cols, 2 * k - Game.Rows, Game.Cols, 2 * k - Game.Rows);
    for (int k = std::max(1, (firstCol + 1) / 2); k <= std::min<int>(Game.Cols, lastCol / 2); ++k)
        Image.LineW(2 * k - Game.Cols, -Game.Rows, 2 * k - Game.Cols, Game.Rows);
}

void TBoardPainter::PaintBoard()
{
    ++FullRepaints;
    PaintGrid();
    if (!Covered) {
        PaintItems(0, 2 * Game.Rows, 0, 2 * Game.Cols);
        PaintMarks();
    }
    PaintFrame(false);
    if (!Covered)
        PaintStarsOverFrame(0, 2 * Game.Rows, 0, 2 * Game.Cols);
    const QSize size = Image.Picture().size();
    Shown = {true, Image.OriginX, Image.OriginY, Image.Unit, size.width(), size.height()};
}

void TBoardPainter::PaintMoved()
{
    const QRect all = Image.Picture().rect();
    const std::int64_t dx = std::int64_t{Image.OriginX} - Shown.OriginX;
    const std::int64_t dy = std::int64_t{Image.OriginY} - Shown.OriginY;
    if (!Shown.Whole || Shown.Unit != Image.Unit || Shown.Width != all.width() ||
        Shown.Height != all.height() || std::abs(dx) >= all.width() / 2 ||
        std::abs(dy) >= all.height() / 2) {
        PaintBoard();
        return;
    }
    const auto sx = static_cast<std::int32_t>(dx);
    const auto sy = static_cast<std::int32_t>(dy);
    Image.ShiftPixels(sx, sy);
    // The columns and the rows that scrolled in.
    if (sx > 0)
        RepaintArea(QRect(0, 0, sx, all.height()));
    else if (sx < 0)
        RepaintArea(QRect(all.width() + sx, 0, -sx, all.height()));
    if (sy > 0)
        RepaintArea(QRect(0, 0, all.width(), sy));
    else if (sy < 0)
        RepaintArea(QRect(0, all.height() + sy, all.width(), -sy));
    Shown.OriginX = Image.OriginX;
    Shown.OriginY = Image.OriginY;
}

// Inner segments are painted three times (once themselves, once with each cell beside them),
// frame segments twice; each cell's sides follow that cell's fill. The order is the full
// repaint's, so any part of the board can be painted again to the same pixels.
void TBoardPainter::PaintItems(int firstRow, int lastRow, int firstCol, int lastCol)
{
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int col = firstCol; col <= lastCol; ++col) {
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
    // At the smallest zooms a glyph reaches past the points next to its own: the pen of a side
    // a unit away (at most the frame's width), painted later in this order and not one whose
    // glyphs it restores, can cover its edge. There every glyph of the window is drawn once
    // more, last.
    if (StarSize(Image.Unit) / 2 + FrameWidth / 2 + 1 < Image.Unit)
        return;
    for (int row = std::max(1, firstRow); row <= std::min(2 * Game.Rows - 1, lastRow); ++row)
        for (int col = std::max(1, firstCol); col <= std::min(2 * Game.Cols - 1, lastCol); ++col)
            PaintStar(static_cast<std::int16_t>(row), static_cast<std::int16_t>(col));
}

void TBoardPainter::RepaintArea(const QRect& area)
{
    const QRect clip = area.intersected(Image.Picture().rect());
    if (clip.isEmpty())
        return;
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    Image.ScreenToWorld(clip.left(), clip.top(), x1, y1);
    Image.ScreenToWorld(clip.right(), clip.bottom(), x2, y2);
    // A point's painting reaches at most the glyphs of the cells beside its sides, less than
    // three world units away, and a pen's half width beyond: a margin of four units holds
    // every point that can reach the area.
    constexpr double Reach = 4.0;
    int firstRow = 0;
    int lastRow = 0;
    int firstCol = 0;
    int lastCol = 0;
    BoardGeometry::GridSpan(Game.Rows, y1, y2, Reach, firstRow, lastRow);
    BoardGeometry::GridSpan(Game.Cols, x1, x2, Reach, firstCol, lastCol);
    Image.SetClip(clip);
    PaintGrid(firstRow, lastRow, firstCol, lastCol);
    if (!Covered) {
        PaintItems(firstRow, lastRow, firstCol, lastCol);
        PaintMarks();
    }
    PaintFrame(false);
    if (!Covered)
        PaintStarsOverFrame(firstRow, lastRow, firstCol, lastCol);
    Image.ClearClip();
}

void TBoardPainter::RepaintPoint(std::int16_t row, std::int16_t col)
{
    ++PointRepaints;
    // What a change of one point shows lies within one and a half world units of it (a cell
    // and its sides, a segment and its ends, a glyph), and a pen's half width beyond.
    constexpr double Reach = 1.5;
    constexpr int PenReach = FrameWidth;
    const double x = col - Game.Cols;
    const double y = row - Game.Rows;
    std::int32_t sx1 = 0;
    std::int32_t sy1 = 0;
    std::int32_t sx2 = 0;
    std::int32_t sy2 = 0;
    Image.WorldToScreen(x - Reach, y - Reach, sx1, sy1);
    Image.WorldToScreen(x + Reach, y + Reach, sx2, sy2);
    RepaintArea(QRect(QPoint(std::min(sx1, sx2), std::min(sy1, sy2)),
                      QPoint(std::max(sx1, sx2), std::max(sy1, sy2)))
                    .adjusted(-PenReach, -PenReach, PenReach, PenReach));
}

void TBoardPainter::PaintChange(const TChange& change)
{
    switch (change.Kind) {
    case ckSegment:
    case ckSegmentBack:
    case ckCell:
    case ckStar:
    case ckStarCycled:
        RepaintPoint(change.Row, change.Col);
        break;
    default:
        break;
    }
}

void TBoardPainter::PaintStarsOverFrame(int firstRow, int lastRow, int firstCol, int lastCol)
{
    // The frame's pen reaches FrameWidth / 2 pixels inside its line, a glyph half its size
    // around its point: a point this many world units from the frame or nearer is reached.
    const int reach = (FrameWidth / 2 + StarSize(Image.Unit) / 2) / std::max(1, Image.Unit);
    if (reach == 0)
        return;
    const auto nearFrame = [reach](int k, int last) { return k <= reach || k >= last - reach; };
    for (int row = std::max(1, firstRow); row <= std::min(2 * Game.Rows - 1, lastRow); ++row) {
        const bool rowNear = nearFrame(row, 2 * Game.Rows);
        for (int col = std::max(1, firstCol); col <= std::min(2 * Game.Cols - 1, lastCol); ++col)
            if (rowNear || nearFrame(col, 2 * Game.Cols))
                PaintStar(static_cast<std::int16_t>(row), static_cast<std::int16_t>(col));
    }
}

// The letter sits up and to the right of the glyph, on a white box so that it reads over lines
// and colours; at zooms too small for a legible letter nothing is drawn.
void TBoardPainter::PaintStarName(const TBoardMark& mark)
{
    const int points = static_cast<int>(std::lrint(Image.Unit * StarNamePointsPerUnit));
    if (points < StarNameMinimumPoints || mark.Label < 0)
        return;
    const int fontSize = Image.FontSize();
    const int half = StarSize(Image.Unit) / 2;
    Image.SetFontSize(points);
    Image.SetFontColor(MarkColor(mkStarName));
    Image.SetBrushColor(BoardInsideColor);
    Image.SetBrushStyle(bsSolid);
    Image.TextNearW(half, half, mark.Col - Game.Cols, mark.Row - Game.Rows,
                    QString::fromStdString(StarName(mark.Label)));
    Image.SetFontSize(fontSize);
}

void TBoardPainter::PaintMarks()
{
    if (CursorShown && Game.IsInside(CursorRow, CursorCol)) {
        const double x = CursorCol - Game.Cols;
        const double y = CursorRow - Game.Rows;
        const double half = CursorSize / 2;
        Image.SetPenColor(CursorColor);
        Image.SetPenWidth(CursorWidth);
        Image.RectW(x - half, x + half, y - half, y + half);
    }
    for (const TBoardMark& mark : Marks) {
        const double x = mark.Col - Game.Cols;
        const double y = mark.Row - Game.Rows;
        Image.SetPenColor(MarkColor(mark.Kind));
        if (mark.Kind == mkStarName) {
            PaintStarName(mark);
        } else if (mark.Row % 2 != 0 && mark.Col % 2 != 0) {
            // Just inside the cell's sides, so that marks of neighbouring cells stay apart.
            std::int32_t x1 = 0;
            std::int32_t y1 = 0;
            std::int32_t x2 = 0;
            std::int32_t y2 = 0;
            Image.WorldToScreen(x - 1, y - 1, x1, y1);
            Image.WorldToScreen(x + 1, y + 1, x2, y2);
            const int inset = 1 + MarkCellWidth / 2 + 1;
            const QRect cell = QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                                     QPoint(std::max(x1, x2), std::max(y1, y2)))
                                   .adjusted(inset, inset, -inset, -inset);
            if (cell.width() < 2 || cell.height() < 2)
                continue;
            Image.SetPenWidth(MarkCellWidth);
            Image.MoveTo(cell.left(), cell.top());
            Image.LineTo(cell.right(), cell.top());
            Image.LineTo(cell.right(), cell.bottom());
            Image.LineTo(cell.left(), cell.bottom());
            Image.LineTo(cell.left(), cell.top());
        } else if (mark.Row % 2 != 0) {
            Image.SetPenWidth(MarkSegmentWidth);
            Image.LineW(x, y - 1, x, y + 1);
        } else {
            Image.SetPenWidth(MarkSegmentWidth);
            Image.LineW(x - 1, y, x + 1, y);
        }
    }
    Image.SetPenWidth(1);
}
