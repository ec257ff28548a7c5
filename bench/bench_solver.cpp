// The verdict of both exact engines on the same puzzles, side by side in one run.
//
//   BM_Verdict<Exact|Sat>/<rows>/<cols>  a random partition made unique (seeded, rooms of at
//                                        most 16 cells before splitting), its verdict with the
//                                        proof of uniqueness
//   BM_SampleVerdict<Exact|Sat>          the built-in 25 x 25 sample (one solution)
//
// The puzzles are made once, outside the timing. Peak memory of one engine alone:
//   /usr/bin/time -v bench_solver --benchmark_filter='Exact/125'

#include "files/PuzzleText.h"
#include "solver/ExactSolver.h"
#include "solver/RandomPartition.h"
#include "solver/SatSolver.h"

#include <benchmark/benchmark.h>

#include <map>
#include <utility>

namespace {

const TSolverPuzzle& BenchPuzzle(int rows, int cols)
{
    static std::map<std::pair<int, int>, TSolverPuzzle> made;
    auto found = made.find({rows, cols});
    if (found == made.end())
        found = made.emplace(std::pair{rows, cols},
                             PuzzleOfPartition(UniquePartition(rows, cols, 2026, 16)))
                    .first;
    return found->second;
}

const TSolverPuzzle& SamplePuzzle()
{
    static const TSolverPuzzle puzzle = [] {
        TPuzzleContents contents;
        TPuzzleFault fault;
        ParsePuzzleLines(BuiltInSampleLines(), false, contents, fault);
        return MakeSolverPuzzle(contents);
    }();
    return puzzle;
}

template <TVerdictResult (*Engine)(const TSolverPuzzle&, const std::atomic<bool>*)>
void Run(benchmark::State& state, const TSolverPuzzle& puzzle, std::uint8_t expected)
{
    for (auto _ : state) {
        const TVerdictResult result = Engine(puzzle, nullptr);
        if (result.Verdict != expected)
            state.SkipWithError("unexpected verdict");
        benchmark::DoNotOptimize(result.Solution.data());
    }
    state.counters["stars"] = static_cast<double>(puzzle.Stars.size());
}

void BM_VerdictExact(benchmark::State& state)
{
    Run<CheckUniqueness>(state, BenchPuzzle(int(state.range(0)), int(state.range(1))), vdUnique);
}

void BM_VerdictSat(benchmark::State& state)
{
    Run<CheckUniquenessSat>(state, BenchPuzzle(int(state.range(0)), int(state.range(1))),
                            vdUnique);
}

void BM_SampleVerdictExact(benchmark::State& state)
{
    Run<CheckUniqueness>(state, SamplePuzzle(), vdUnique);
}

void BM_SampleVerdictSat(benchmark::State& state)
{
    Run<CheckUniquenessSat>(state, SamplePuzzle(), vdUnique);
}

}  // namespace

BENCHMARK(BM_VerdictExact)->Args({25, 25})->Args({50, 64})->Args({125, 125})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerdictSat)->Args({25, 25})->Args({50, 64})->Args({125, 125})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SampleVerdictExact)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SampleVerdictSat)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
