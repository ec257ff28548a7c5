#pragma once
// The exact engine: decides whether a puzzle has no solution, exactly one or several, and hands
// back the solutions it found. It searches over which star owns each cell, keeping for every
// cell the stars that can still own it and removing a star from a cell as soon as symmetry,
// claims or connection rule it out; a guess is made only when that reasoning stalls. Small
// groups of open cells are counted by probing and guessing; big ones by a search that learns
// from its contradictions (LearningSearch.h).
//
// The position in play (TSolverPuzzle::Lines) is not read: the verdict is the puzzle's own.

#include "solver/SolverPuzzle.h"

#include <atomic>

// The verdict of puzzle, counting solutions up to two. With cancel set (from another thread)
// the search stops soon and the verdict is vdCancelled.
TVerdictResult CheckUniqueness(const TSolverPuzzle& puzzle,
                               const std::atomic<bool>* cancel = nullptr);

// The same verdict with every group of open cells, however small, given to the learning search
// (CheckUniqueness counts small groups by probing and guessing): for cross-checks.
TVerdictResult CheckUniquenessLearning(const TSolverPuzzle& puzzle,
                                       const std::atomic<bool>* cancel = nullptr);

// The same verdict with the connection of every star of at least pairs candidate pairs checked
// beside the pairs it lost rather than over the whole star (CheckUniqueness does so from 128
// pairs on, more than small boards have): for cross-checks.
TVerdictResult CheckUniquenessCutsFrom(const TSolverPuzzle& puzzle, int pairs,
                                       const std::atomic<bool>* cancel = nullptr);

// The owners that the engine's reasoning settles before any guess: false when it finds the
// puzzle has no solution; otherwise owners holds NoOwner on every cell left open.
bool SettledOwners(const TSolverPuzzle& puzzle, TCellOwners& owners);
