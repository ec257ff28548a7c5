#pragma once
// Drawing the live board on a surface: segments in the look of their state, cells in their fill
// colour, star glyphs and the frame. It reads the game and never changes it; it keeps no
// picture of its own apart from the surface's image, whose pen, brush and font carry over from
// one call to the next, so each painter sets what it relies on.
//
// Grid point (row, col) lies at world (col - Cols, row - Rows): the board spans -Cols..Cols by
// -Rows..Rows, one cell is 2 x 2 world units, and row 0 is the top edge. Rows and columns are
// doubled grid coordinates; they may lie on the ring just outside the board.
//
// While a problem is edited (the game's mode is mdEdit) the board shows its stars, the grid and
// the frame only: the lines, colours, ruled-out crosses and remembered star of the game stay in
// the game, unseen, until the board is solved on again.

#include "board/BoardChanges.h"
#include "board/BoardTypes.h"
#include "control/BoardMarks.h"

#include <cstdint>

class QRect;

class TMyImage;
class TPuzzleGame;
struct TLineLook;

class TBoardPainter {
public:
    TBoardPainter(const TPuzzleGame& game, TMyImage& image);

    // Drawn over the board by every repaint until replaced.
    TBoardMarks Marks;
    // The board is covered: repaints show the frame and the empty grid only, no lines, stars,
    // colours or marks.
    bool Covered = false;
    // The full repaints made so far (PaintBoard, and PaintMoved when it falls back on one),
    // and the repaints of one point's area (RepaintPoint).
    std::uint32_t FullRepaints = 0;
    std::uint32_t PointRepaints = 0;
    // The keyboard's cursor on a grid point, drawn as a square around it while shown.
    bool CursorShown = false;
    std::int16_t CursorRow = 1;
    std::int16_t CursorCol = 2;

    // The glyph of the star at the point, in its colour (lime inside a blue ring when
    // remembered), no background: a ring for a white star, a disc for a black one.
    void PaintStar(std::int16_t row, std::int16_t col);
    // The segment at the point in a colour and width; with restoreStars the glyphs of the
    // segment, its two ends and the two cells beside it are drawn again.
    void PaintVLine(std::int16_t row, std::int16_t col, TColor colour, int width,
                    bool restoreStars);
    void PaintHLine(std::int16_t row, std::int16_t col, TColor colour, int width,
                    bool restoreStars);
    // The segment in the look of its line state, glyphs restored.
    void RepaintVLine(std::int16_t row, std::int16_t col);
    void RepaintHLine(std::int16_t row, std::int16_t col);
    // The cell in its fill colour, then its four sides in their looks.
    void PaintCell(std::int16_t row, std::int16_t col);
    // The black frame; with fillInside the inside of the frame becomes white (on a freshly
    // cleared backdrop).
    void PaintFrame(bool fillInside);
    // The quick repaint: backdrop, frame, white inside, silver grid.
    void PaintGridLines();
    // The full repaint: the quick one, then every segment and cell, then the frame again and
    // the glyphs it covered.
    void PaintBoard();
    // The view moved (the origin changed, nothing else): the picture shifts with it and only
    // what scrolled in is painted, giving the pixels of a full repaint. A full repaint when
    // the surface does not show the last full repaint moved (another zoom or size, or a quick
    // repaint since).
    void PaintMoved();
    // Paints an area of the surface (pixels) again exactly as the full repaint paints it:
    // backdrop, frame and grid, then every point that reaches the area in the full repaint's
    // order, then the frame, all clipped to the area.
    void RepaintArea(const QRect& area);
    // The area that a change of one point (its line state, fill, star or remembered mark) can
    // show in, painted again.
    void RepaintPoint(std::int16_t row, std::int16_t col);
    // One record of the engine that concerns a single point (segment, cell, star): the point
    // is painted again. Records of the whole board and those that draw nothing are left to
    // the caller.
    void PaintChange(const TChange& change);

private:
    const TPuzzleGame& Game;

    bool EditorLook() const;
    // The pen of a segment as shown: its line state's, or undecided inside the editor's frame.
    TLineLook SegmentLook(std::int16_t row, std::int16_t col) const;
    TMyImage& Image;
    // The view of the picture on the surface, when it is a whole board as the full repaint
    // paints it.
    struct TShownView {
        bool Whole = false;
        std::int32_t OriginX = 0;
        std::int32_t OriginY = 0;
        std::int32_t Unit = 0;
        int Width = 0;
        int Height = 0;
    } Shown;

    void RestoreStarsAround(std::int16_t row, std::int16_t col);
    // Backdrop, frame, white inside and the silver grid lines that lie within the given rows
    // and columns of the grid (all by default).
    void PaintGrid(int firstRow = 0, int lastRow = 2 * 252, int firstCol = 0,
                   int lastCol = 2 * 252);
    // The marks, over everything but the frame.
    void PaintMarks();
    void PaintStarName(const TBoardMark& mark);
    // The glyphs that the frame reaches (at the smallest zooms, those of the points next to
    // it), drawn again over it so that every star shows whole; within the given rows and
    // columns of the grid.
    void PaintStarsOverFrame(int firstRow, int lastRow, int firstCol, int lastCol);
    // The cross over a segment ruled out as a boundary; nothing for other segments.
    void PaintRuledOutMark(std::int16_t row, std::int16_t col);
    // The points of a window of rows and columns, each by its kind, in the full repaint's
    // order.
    void PaintItems(int firstRow, int lastRow, int firstCol, int lastCol);
};
