#pragma once
// Puzzles the benchmarks measure on, made once a process. Needs the solver library only, so
// the solver's benchmarks can take their puzzles from here as well.

#include "solver/RandomPartition.h"

#include <map>
#include <utility>

// A rows x cols puzzle with one solution: seeded, rooms of at most 16 cells before splitting.
// Made on first use, then kept, so that its making is not measured.
inline const TSolverPuzzle& UniqueBenchPuzzle(int rows, int cols)
{
    static std::map<std::pair<int, int>, TSolverPuzzle> made;
    auto found = made.find({rows, cols});
    if (found == made.end())
        found = made.emplace(std::pair{rows, cols},
                             PuzzleOfPartition(UniquePartition(rows, cols, 2026, 16)))
                    .first;
    return found->second;
}
