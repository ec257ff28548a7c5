#pragma once
// Where a point of the board's world lies on its grid. World coordinates are the view's: one
// unit per grid point, the board's centre at 0, so the grid point (row, col) of a board of
// rows x cols lies at x = col - cols, y = row - rows. This is the one world -> grid mapping:
// the surface maps pixels to world coordinates, and the board widget (presses, strokes) and the
// painter (the points an area of pixels reaches) go on to the grid here; the controller takes
// grid coordinates (TBoardPress).

#include "board/BoardTypes.h"
#include "board/Rounding.h"
#include "control/GameView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace BoardGeometry {

// The grid point nearest to the world point (x, y), each coordinate rounded to the nearest
// integer, halves to the even one. True when it lies inside the frame.
inline bool NearestPoint(int rows, int cols, double x, double y, std::int16_t& row,
                         std::int16_t& col)
{
    std::int32_t r = 0;
    std::int32_t c = 0;
    // Far off the board a coordinate saturates, which is outside all the same.
    RoundToInt32(rows + y, r);
    RoundToInt32(cols + x, c);
    if (!IsInsideFrame(r, c, rows, cols))
        return false;
    row = static_cast<std::int16_t>(r);
    col = static_cast<std::int16_t>(c);
    return true;
}

// The segment nearest to the world point (x, y): each segment owns the diamond of the
// positions less than one unit away from it in rows plus columns, its edges going by the
// floors (a cell's centre belongs to its right side, a vertex to the segment at its right).
// Near the frame it can be a frame segment.
inline void NearestSegment(int rows, int cols, double x, double y, std::int16_t& row,
                           std::int16_t& col)
{
    // In the axes turned by 45 degrees, u counts the diagonals r + c = 2u .. 2u + 2 and v the
    // diagonals c - r = 2v .. 2v + 2; the square they bound is the diamond of one segment.
    const double rf = rows + y;
    const double cf = cols + x;
    const auto u = static_cast<std::int32_t>(std::floor((cf + rf) / 2));
    const auto v = static_cast<std::int32_t>(std::floor((cf - rf) / 2));
    row = static_cast<std::int16_t>(u - v);
    col = static_cast<std::int16_t>(u + v + 1);
}

// How far the world point (x, y) lies from the grid point (row, col), in rows plus columns.
inline double GridDistance(int rows, int cols, double x, double y, int row, int col)
{
    return std::fabs(rows + y - row) + std::fabs(cols + x - col);
}

// The segment that a stroke passing the world point (x, y) takes: the nearest one, once the
// point comes within half a unit of its middle (rows plus columns), so that crossing a vertex
// takes none of the segments that meet there; inside the frame only. False for none.
inline bool StrokeSegment(int rows, int cols, double x, double y, std::int16_t& row,
                          std::int16_t& col)
{
    NearestSegment(rows, cols, x, y, row, col);
    return GridDistance(rows, cols, x, y, row, col) < 0.5 && IsInsideFrame(row, col, rows, cols);
}

// The doubled grid rows (or columns) of a board of half rows (columns) each way that the world
// span between a and b reaches, widened by margin world units at both ends and held inside the
// board: first..last.
inline void GridSpan(int half, double a, double b, double margin, int& first, int& last)
{
    const auto index = [half](double world) {
        return std::clamp(static_cast<int>(std::floor(world + half)), 0, 2 * half);
    };
    first = index(std::min(a, b) - margin);
    last = index(std::max(a, b) + margin);
}

// A press at the world point (x, y).
inline TBoardPress PressAt(int rows, int cols, double x, double y)
{
    TBoardPress press;
    press.Inside = NearestPoint(rows, cols, x, y, press.Row, press.Col);
    NearestSegment(rows, cols, x, y, press.SegmentRow, press.SegmentCol);
    return press;
}

// A press right on the grid point (row, col).
inline TBoardPress PressOnPoint(int rows, int cols, int row, int col)
{
    return PressAt(rows, cols, col - cols, row - rows);
}

}  // namespace BoardGeometry
