#pragma once
// A puzzle: the board size, its stars and, optionally, a position in play. This one plain record
// is what the engine reads and writes (TPuzzleGame::BoardPuzzle, the puzzle text), what the
// solvers solve, the sheet draws and the tool checks; nothing converts between kinds of puzzle.
//
// Doubled coordinates as on the board (see BoardTypes.h): cells at odd row and odd column,
// segments where exactly one of the two is odd, vertices where both are even.

#include <cstdint>
#include <utility>
#include <vector>

// A star: its point in doubled coordinates (inside the frame) and its colour (scWhite, scBlack).
struct TPuzzleStar {
    std::int16_t Row;
    std::int16_t Col;
    std::uint8_t Colour;

    bool operator==(const TPuzzleStar&) const = default;
};

struct TPuzzle {
    int Rows = 0;  // 1..125
    int Cols = 0;  // 1..125
    std::vector<TPuzzleStar> Stars;  // in reading order; star i is number i + 1 on the board

    // A position in play, or empty for none: the LineState (ls*) of every point of the doubled
    // grid, row-major over (2 * Rows + 1) x (2 * Cols + 1). Only segments are read.
    std::vector<std::uint8_t> Lines;

    int Width() const { return 2 * Cols + 1; }
    int Height() const { return 2 * Rows + 1; }
    int PointIndex(int row, int col) const { return row * Width() + col; }
    int CellCount() const { return Rows * Cols; }
    // Cells are numbered row-major from 0: cell (i, j), counted from 0, is at (2i+1, 2j+1).
    int CellIndex(int row, int col) const { return (row / 2) * Cols + col / 2; }
    int CellRow(int cell) const { return 2 * (cell / Cols) + 1; }
    int CellCol(int cell) const { return 2 * (cell % Cols) + 1; }
    // The two cells beside the inner segment (row, col): left and right of a vertical one (odd
    // row), above and below a horizontal one.
    std::pair<int, int> SegmentSides(int row, int col) const
    {
        if (row % 2 == 1)
            return {CellIndex(row, col - 1), CellIndex(row, col + 1)};
        return {CellIndex(row - 1, col), CellIndex(row + 1, col)};
    }
    // The same problem: size and stars (the position in play is not compared).
    bool SameProblem(const TPuzzle& other) const
    {
        return Rows == other.Rows && Cols == other.Cols && Stars == other.Stars;
    }
};
