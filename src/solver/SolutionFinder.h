#pragma once
// Two different solutions of a board that is far from unique, found fast: an incomplete search
// that runs beside the exact engine's complete one. It proves nothing when it finds fewer than
// two, and it never hands back an owner map that IsSolution refuses.
//
// The first solution is looked for in five ways. First as rooms that are rectangles centred
// on their stars (a SAT model, CaDiCaL: an exact cover, one variable a rectangle: the big rooms
// of a hand-made puzzle). Then as rooms monotone about their stars (SAT again):
// each cell is offered to its few nearest stars (counted outwards from all stars at once), and
// a cell of a room that its star does not touch must have a neighbour in the room that a walk
// through the star's offers reaches sooner, so every model is joined. Then rooms are grown
// outwards from all stars at once, a cell and its mirror at a time, and the holes left are
// walked away (WalkHoles in SolutionWindow.h): a hole takes its mirror cell from another room,
// which then has the hole, until two holes meet and fill each other. When holes are left
// (winding rooms), boards up to 40 x 40 are tried with levels instead: each pair a level from
// its walk distance up to a few steps more, held only beside a pair of its star one level
// lower. Else the walk goes on for a long while from the fewest holes it had, and the holes
// still left are filled by re-solving windows of the rooms about them, ring by ring.
//
// The second solution re-solves small windows of the first: a room and the rooms beside it,
// with every other cell kept as it is and "some cell of the window differs"; then windows of
// two rings of rooms. Loose boards give one in the first few windows.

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
// On boards from 30 x 30 cells a thread kept for the purpose starts the finder after a few
// milliseconds unless the complete search has ended by then; the call does not wait for it.
using TExactCheck = TVerdictResult (*)(const TSolverPuzzle&, const std::atomic<bool>*);
TVerdictResult CheckWithFinder(const TSolverPuzzle& puzzle, const std::atomic<bool>* cancel,
                               TExactCheck exact);
