#pragma once
// Two different solutions of a board that is far from unique, found fast: an incomplete search
// that runs beside the exact engine's complete one. It proves nothing when it finds fewer than
// two, and it never hands back an owner map that IsSolution refuses.
//
// The first solution comes from a SAT solver (CaDiCaL) over the pairs (cell, star) that a walk
// outwards from the stars, nearest first, offers to each cell (a few nearest stars a cell, more
// when that has no model). A pair and its mirror pair about the star are one variable; each
// cell has exactly one owner; claims hold. Connection is added lazily: a part of a room cut off
// from its star gets a clause "a cell of the part is the star's only if a cell around it is",
// and the model is solved again. Phases prefer each cell's nearest star.
//
// The second solution re-solves small windows of the first: a room and the rooms beside it,
// with every other cell kept as it is, the same clauses, and "some cell of the window differs".
// Loose boards give one in the first few windows; then windows of two rings of rooms are tried.

#include "solver/SolverPuzzle.h"

#include <atomic>

struct TFinderResult {
    int Found = 0;       // solutions found and checked, 0..2
    TCellOwners First;   // when Found >= 1
    TCellOwners Second;  // when Found == 2, different from First
};

// Searches until it has two solutions, runs out of windows, or cancel or stop (either may be
// null) is raised; a raised flag is seen within a millisecond.
TFinderResult FindTwoSolutions(const TSolverPuzzle& puzzle, const std::atomic<bool>* cancel,
                               const std::atomic<bool>* stop);

// The exact engine's verdict with the finder beside it: exact is the complete search, called
// with a flag of its own that is raised when cancel is or when the finder has two solutions.
// The finder starts after a few milliseconds unless the complete search has ended by then.
using TExactCheck = TVerdictResult (*)(const TSolverPuzzle&, const std::atomic<bool>*);
TVerdictResult CheckWithFinder(const TSolverPuzzle& puzzle, const std::atomic<bool>* cancel,
                               TExactCheck exact);
