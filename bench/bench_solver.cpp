// The verdict of both exact engines on the same puzzles, side by side in one run.
//
//   BM_Verdict<Exact|Sat>/<rows>/<cols>  a random partition made unique (seeded, rooms of at
//                                        most 16 cells before splitting), its verdict with the
//                                        proof of uniqueness
//   BM_SampleVerdict<Exact|Sat>          the built-in 25 x 25 sample (one solution)
//   BM_Hard<Exact|Sat>/<index>           the hard boards of HardBoardSet() (HardBoards.h; the
//                                        label names the board): not made unique, at 30 x 30,
//                                        50 x 64 and 125 x 125; each run is cancelled after
//                                        10 s (exact) or 5 s (SAT) so the benchmark ends: the
//                                        counter "cancelled" says whether it was, "verdict"
//                                        what was found, "room" the mean room size
//   BM_HardProofExact/<index>           boards whose verdict needs a complete proof (no
//                                        solution, or no second one), between the sizes that
//                                        the SAT cross-check decides and the 30 x 30 ones of
//                                        HardBoardSet() that nothing decides (see
//                                        ProofRecipes); cancelled after 10 s like
//                                        BM_HardExact, with the same counters
//   BM_CancelExact/<index>/<after>       how long the exact engine runs on after the flag is
//                                        raised <after> ms into a hard board it does not decide
//                                        in that time: the counter late_ms (the most of the
//                                        runs), what a window waits for a cancelled check
//
// The puzzles are made once, outside the timing. Peak memory of one engine alone:
//   /usr/bin/time -v bench_solver --benchmark_filter='Exact/125'

#include "BenchPuzzles.h"
#include "HardBoards.h"

#include "solver/ExactSolver.h"
#include "solver/RandomPartition.h"
#include "solver/SatSolver.h"
#include "solver/TimeLimit.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace {

const TSolverPuzzle& SamplePuzzle()
{
    static const TSolverPuzzle puzzle = BuiltInSamplePuzzle();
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
    Run<CheckUniqueness>(state, UniqueBenchPuzzle(int(state.range(0)), int(state.range(1))),
                         vdUnique);
}

void BM_VerdictSat(benchmark::State& state)
{
    Run<CheckUniquenessSat>(state, UniqueBenchPuzzle(int(state.range(0)), int(state.range(1))),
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

// The hard boards (HardBoards.h): boards as an author has them, not made unique. Each run is
// cancelled after the limit so that the benchmark ends; the counter "cancelled" says whether it
// was, "verdict" what was found.
const TSolverPuzzle& HardPuzzle(int index)
{
    static std::map<int, TSolverPuzzle> made;
    auto found = made.find(index);
    if (found == made.end())
        found = made.emplace(index, MakeHardBoard(HardBoardSet()[index])).first;
    return found->second;
}

template <TVerdictResult (*Engine)(const TSolverPuzzle&, const std::atomic<bool>*)>
void RunHard(benchmark::State& state, std::chrono::milliseconds limit)
{
    const auto index = static_cast<int>(state.range(0));
    const TSolverPuzzle& puzzle = HardPuzzle(index);
    state.SetLabel(HardBoardName(HardBoardSet()[index]));
    std::uint8_t verdict = vdCancelled;
    for (auto _ : state) {
        const TTimeLimit timeLimit(limit);
        const TVerdictResult result = Engine(puzzle, timeLimit.Flag());
        verdict = result.Verdict;
        benchmark::DoNotOptimize(result.Solution.data());
    }
    state.counters["stars"] = static_cast<double>(puzzle.Stars.size());
    state.counters["room"] = static_cast<double>(puzzle.CellCount()) /
                             static_cast<double>(std::max<std::size_t>(1, puzzle.Stars.size()));
    state.counters["cancelled"] = verdict == vdCancelled;
    state.counters["verdict"] = verdict;  // 0 none, 1 unique, 2 several, 3 cancelled
}

void BM_HardExact(benchmark::State& state)
{
    RunHard<CheckUniqueness>(state, std::chrono::seconds(10));
}

// Boards whose verdict needs a complete proof, from tens of milliseconds to over 10 s, so that
// they show progress where the 30 x 30 boards only say "none in 10 s":
// - 25-cell rectangles with one or three stars taken away, 18 x 18 to 24 x 24. Every board of
//   this kind that the exact engine has decided so far had no solution.
// - 50-cell rectangles, 20 x 20 and 24 x 24: of the boards of this kind from 16 x 16 to
//   24 x 24 that the exact engine decided, most had one solution. The finder finds it at once;
//   the proof that there is no other is the work.
const std::vector<THardBoardRecipe>& ProofRecipes()
{
    static const std::vector<THardBoardRecipe> recipes = {
        {18, 18, hbRectangles, 25, 3, 2}, {20, 20, hbRectangles, 25, 1, 7},
        {20, 20, hbRectangles, 25, 3, 4}, {20, 20, hbRectangles, 25, 3, 5},
        {22, 22, hbRectangles, 25, 3, 2}, {24, 24, hbRectangles, 25, 3, 1},
        {20, 20, hbRectangles, 50, 0, 2}, {24, 24, hbRectangles, 50, 0, 1},
        {24, 24, hbRectangles, 50, 0, 4}, {24, 24, hbRectangles, 50, 0, 2}};
    return recipes;
}

void BM_HardProofExact(benchmark::State& state)
{
    const THardBoardRecipe& recipe = ProofRecipes()[state.range(0)];
    static std::map<std::int64_t, TSolverPuzzle> made;
    auto found = made.find(state.range(0));
    if (found == made.end())
        found = made.emplace(state.range(0), MakeHardBoard(recipe)).first;
    const TSolverPuzzle& puzzle = found->second;
    state.SetLabel(HardBoardName(recipe));
    std::uint8_t verdict = vdCancelled;
    for (auto _ : state) {
        const TTimeLimit timeLimit(std::chrono::seconds(10));
        const TVerdictResult result = CheckUniqueness(puzzle, timeLimit.Flag());
        verdict = result.Verdict;
        benchmark::DoNotOptimize(result.Solution.data());
    }
    state.counters["cancelled"] = verdict == vdCancelled;
    state.counters["verdict"] = verdict;  // 0 none, 1 unique, 2 several, 3 cancelled
}

void ProofArgs(benchmark::internal::Benchmark* b)
{
    for (std::size_t k = 0; k < ProofRecipes().size(); ++k)
        b->Arg(static_cast<int>(k));
}

void BM_HardSat(benchmark::State& state)
{
    RunHard<CheckUniquenessSat>(state, std::chrono::seconds(5));
}

void BM_CancelExact(benchmark::State& state)
{
    const TSolverPuzzle& puzzle = HardPuzzle(int(state.range(0)));
    state.SetLabel(HardBoardName(HardBoardSet()[state.range(0)]));
    const auto after = std::chrono::milliseconds(state.range(1));
    double late = 0;
    for (auto _ : state) {
        std::atomic<bool> cancel{false};
        std::chrono::steady_clock::time_point raised;
        std::thread raiser([&] {
            std::this_thread::sleep_for(after);
            raised = std::chrono::steady_clock::now();
            cancel = true;
        });
        const TVerdictResult result = CheckUniqueness(puzzle, &cancel);
        const auto ended = std::chrono::steady_clock::now();
        raiser.join();
        if (result.Verdict != vdCancelled)
            state.SkipWithError("finished before the cancel");
        late = std::max(late, std::chrono::duration<double, std::milli>(ended - raised).count());
    }
    state.counters["late_ms"] = late;
}

void HardArgs(benchmark::internal::Benchmark* b)
{
    for (std::size_t k = 0; k < HardBoardSet().size(); ++k)
        b->Arg(static_cast<int>(k));
}

}  // namespace

BENCHMARK(BM_HardExact)->Apply(HardArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HardSat)->Apply(HardArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HardProofExact)->Apply(ProofArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CancelExact)->Args({9, 20})->Args({15, 20})->Args({15, 200})
    ->Args({16, 20})->Args({16, 300})->Args({16, 1000})->Args({20, 1000})
    ->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_VerdictExact)->Args({25, 25})->Args({50, 64})->Args({125, 125})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerdictSat)->Args({25, 25})->Args({50, 64})->Args({125, 125})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SampleVerdictExact)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SampleVerdictSat)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
