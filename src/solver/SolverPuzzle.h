#pragma once
// A puzzle as the solvers see it: the core's puzzle (board size, stars and, optionally, a
// position in play), in doubled coordinates (see core/board/Puzzle.h).
//
// A solution is a partition of the cells into one room per star: each room connected, holding
// every cell its star touches, point-symmetric about its star and holding no cell that another
// star touches. It is stored as the owner of every cell; the black segments are exactly the
// inner segments between cells of different owners.
//
// Nothing here knows the game engine or a window, so the solvers run on any thread.

#include "board/Puzzle.h"

#include <cstdint>
#include <vector>

struct TPuzzleContents;

// The solver's names for the core puzzle and its star (see core/board/Puzzle.h).
using TSolverStar = TPuzzleStar;
using TSolverPuzzle = TPuzzle;

// The owner of every cell (index into Stars, 0-based), CellCount() entries.
using TCellOwners = std::vector<std::uint16_t>;
constexpr std::uint16_t NoOwner = 0xFFFF;

// The puzzle part of a checked puzzle text (size and stars; the moves are not applied).
TSolverPuzzle MakeSolverPuzzle(const TPuzzleContents& contents);

// The built-in sample, read through the puzzle reader; a puzzle of no cells should the reader
// ever refuse its text.
TSolverPuzzle BuiltInSamplePuzzle();

// The cells (indices) that a star touches: 1 for a cell, 2 for a segment, 4 for a vertex.
std::vector<int> TouchedCells(const TSolverPuzzle& puzzle, const TSolverStar& star);

// True when owners is a solution of puzzle by the rules above (an independent, slow check).
bool IsSolution(const TSolverPuzzle& puzzle, const TCellOwners& owners);

// Grows star s's room by sides over the cells that owners gives to s, from the cells on stack
// (already marked in reached): marks every cell it reaches, empties the stack and returns how
// many cells it took off it. The room checks of whole and partial solutions stand on it.
int GrowOwnedRoom(const TSolverPuzzle& puzzle, const TCellOwners& owners, int s,
                  std::vector<int>& stack, std::vector<std::uint8_t>& reached);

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
