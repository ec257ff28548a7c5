#pragma once
// Solutions whose rooms are monotone about their stars, found by a SAT solver (CaDiCaL): a fast
// way to the first two solutions of boards that are far from unique. Incomplete by design: it
// proves nothing when it finds fewer than two.
//
// A room is monotone when each of its cells that the star does not touch has a neighbour in the
// room that lies strictly nearer the star (Manhattan distance between the cell's centre and the
// star's point, in doubled coordinates). Such a room is connected: from any of its cells a walk
// to ever nearer neighbours stays in the room and ends on the star's cells. So the model needs
// no connection check at all: one variable per pair (cell, star) and its mirror pair about the
// star, "exactly one owner per cell", "a held pair has a nearer neighbour pair that holds", and
// every model is a true solution. Rooms centred on their star (rectangles, diamonds) are
// monotone; winding rooms are not, and a board whose only solutions have such rooms has no model.
//
// The pairs are limited further to keep the model small on wide boards: a cell is offered only
// to its nearest stars (counted outwards from the stars in order of distance, through cells that
// were offered), first few, then more when that finds too little. Still every model is a
// solution; a limit only hides some.

#include "solver/SolverPuzzle.h"

#include <atomic>
#include <cstdint>
#include <vector>

// What more is known than the puzzle itself says (the exact engine's candidates): which pairs
// (cell, star) may hold at all, and which cells the model is about. Pairs it refuses are never
// offered; cells left out need no owner (another part of the board that is counted apart), and
// no pair of a cell that is in may lie outside.
class TPairFilter {
public:
    virtual ~TPairFilter() = default;
    virtual bool Allowed(int cell, int star) const = 0;
    virtual bool InModel(int cell) const = 0;
};

struct TMonotoneResult {
    int Found = 0;           // solutions found, 0..2
    bool Cancelled = false;  // stopped by a flag before it was done; Found is what it had
    TCellOwners First;       // when Found >= 1; NoOwner on cells outside the model
    TCellOwners Second;      // when Found == 2
};

// Up to two different solutions with monotone rooms (one when needTwo is false). filter may be
// null. Stops soon when cancel or stop is raised (either may be null).
TMonotoneResult FindMonotoneSolutions(const TSolverPuzzle& puzzle, bool needTwo,
                                      const TPairFilter* filter, const std::atomic<bool>* cancel,
                                      const std::atomic<bool>* stop);
