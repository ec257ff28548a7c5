#pragma once
// A solution checked through the game itself, the ways a player meets it: clicked into a fresh
// game, and written as a saved game (the moves as left clicks) that the game's own reader opens.

#include "solver/SolverPuzzle.h"

#include <QString>

// Why the solution does not end in the congratulation, or empty when it does both ways: its
// black segments clicked one by one (solved on the last click and on no click before), and its
// saved game opened (solved once). A board of one room has nothing to click; there its star
// must pass the judge.
QString SolutionReplayFault(const TSolverPuzzle& puzzle, const TCellOwners& owners);
