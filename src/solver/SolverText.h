#pragma once
// Puzzle texts of solver puzzles, in the program's own file format (see files/PuzzleText.h):
// the problem alone (ProblemTextLines, the core's one writer), or the problem with its solution
// as a saved game of left clicks.

#include "files/PuzzleText.h"
#include "solver/SolverPuzzle.h"

#include <QStringList>

// The problem followed by a game of no seconds whose moves left-click every black segment of
// owners in reading order: opened for solving, it replays to the solved board.
QStringList SolvedGameTextLines(const TSolverPuzzle& puzzle, const TCellOwners& owners);
