#pragma once
// A puzzle as the solvers see it: the board size, its stars and, optionally, a position in play.
// Plain data in doubled coordinates (see core/board/BoardTypes.h): cells at odd row and odd
// column, segments where exactly one of the two is odd, vertices where both are even.
//
// A solution is a partition of the cells into one room per star: each room connected, holding
// every cell its star touches, point-symmetric about its star and holding no cell that another
// star touches. It is stored as the owner of every cell; the black segments are exactly the
// inner segments between cells of different owners.
//
// Nothing here knows the game engine or a window, so the solvers run on any thread.

#include <cstdint>
#include <utility>
#include <vector>

struct TPuzzleContents;

// A star: its point in doubled coordinates (inside the frame) and its colour (scWhite, scBlack).
struct TSolverStar {
    std::int16_t Row;
    std::int16_t Col;
    std::uint8_t Colour;

    bool operator==(const TSolverStar&) const = default;
};

struct TSolverPuzzle {
    int Rows = 0;  // 1..125
    int Cols = 0;  // 1..125
    std::vector<TSolverStar> Stars;  // in reading order; star i is number i + 1 in the engine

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
};

// The owner of every cell (index into Stars, 0-based), CellCount() entries.
using TCellOwners = std::vector<std::uint16_t>;
constexpr std::uint16_t NoOwner = 0xFFFF;

// The puzzle of a checked puzzle text (size and stars; the moves are not applied).
TSolverPuzzle MakeSolverPuzzle(const TPuzzleContents& contents);

// The built-in sample, read through the puzzle reader; a puzzle of no cells should the reader
// ever refuse its text.
TSolverPuzzle BuiltInSamplePuzzle();

// The cells (indices) that a star touches: 1 for a cell, 2 for a segment, 4 for a vertex.
std::vector<int> TouchedCells(const TSolverPuzzle& puzzle, const TSolverStar& star);

// True when owners is a solution of puzzle by the rules above (an independent, slow check).
bool IsSolution(const TSolverPuzzle& puzzle, const TCellOwners& owners);

// The inner segments (row, col) that are black in a solution, in reading order.
struct TSegment {
    std::int16_t Row;
    std::int16_t Col;
    bool operator==(const TSegment&) const = default;
};
std::vector<TSegment> BlackSegments(const TSolverPuzzle& puzzle, const TCellOwners& owners);

// What an exact engine says of a puzzle.
enum : std::uint8_t { vdNone, vdUnique, vdSeveral, vdCancelled };

struct TVerdictResult {
    std::uint8_t Verdict = vdNone;  // vd*
    TCellOwners Solution;           // the solution when unique; the first found when several
    TCellOwners Second;             // another solution when several
    std::vector<int> DiffCells;     // cells (indices) where Solution and Second differ
};

// The cells where two solutions differ, in index order.
std::vector<int> DifferingCells(const TCellOwners& a, const TCellOwners& b);
