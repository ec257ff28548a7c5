#pragma once
// The cross-check: the same verdict as CheckUniqueness, found by a SAT solver (CaDiCaL) over one
// variable per (cell, star) pair. Connection is not encoded up front: a model in which a part
// of a room lies cut off from its star gets a clause that forbids that cut, and is solved
// again. It shares nothing with the exact engine but the puzzle description.

#include "solver/SolverPuzzle.h"

#include <atomic>

TVerdictResult CheckUniquenessSat(const TSolverPuzzle& puzzle,
                                  const std::atomic<bool>* cancel = nullptr);
