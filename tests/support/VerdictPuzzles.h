#pragma once
// Small puzzles whose verdict is known: one with several solutions, one with none. Tests of the
// sheet and of the command-line tool feed them where a solution must be refused.

#include "board/BoardTypes.h"
#include "solver/ExactSolver.h"
#include "solver/RandomPartition.h"

#include <cstdint>

// The first random 6 x 6 partition into big rooms whose puzzle has several solutions.
inline TSolverPuzzle SeveralPuzzle()
{
    for (std::uint64_t seed = 1;; ++seed) {
        const TSolverPuzzle puzzle = PuzzleOfPartition(RandomPartition(6, 6, seed, 20));
        if (CheckUniqueness(puzzle).Verdict == vdSeveral)
            return puzzle;
    }
}

// One star on the left cell of a 1 x 3 board: the other cells mirror off the board.
inline TSolverPuzzle NoSolutionPuzzle()
{
    TSolverPuzzle puzzle;
    puzzle.Rows = 1;
    puzzle.Cols = 3;
    puzzle.Stars.push_back({1, 1, scWhite});
    return puzzle;
}
