// The generator on the window's board sizes and the largest board, every difficulty, and a
// picture puzzle.
//
//   BM_Generate/rows/cols/difficulty   one puzzle from nothing (difficulty 0 easy, 1 medium,
//                                      2 hard); each repetition takes the next seed, so the
//                                      median of the repetitions is a median over seeds
//   BM_GeneratePicture/size/difficulty a picture puzzle of a heart on size x size cells
//   BM_VerdictOfResult/...             one verdict of the exact engine on the same puzzles, the
//                                      yardstick the generator's times are read against
//
// Run with --benchmark_repetitions=5 --benchmark_report_aggregates_only=true for medians.

#include "solver/ExactSolver.h"
#include "solver/Generator.h"

#include <benchmark/benchmark.h>

#include <map>
#include <tuple>

namespace {

// A heart: the points with (x^2 + y^2 - 1)^3 - x^2 y^3 <= 0, on a square of size cells.
TToneMask HeartMask(int size)
{
    TToneMask mask;
    mask.Rows = size;
    mask.Cols = size;
    for (int i = 0; i < size; ++i)
        for (int j = 0; j < size; ++j) {
            const double x = 2.6 * ((j + 0.5) / size - 0.5);
            const double y = -2.6 * ((i + 0.5) / size - 0.5) + 0.15;
            const double a = x * x + y * y - 1.0;
            mask.Dark.push_back(a * a * a - x * x * y * y * y <= 0.0 ? 1 : 0);
        }
    return mask;
}

TGenerateRequest RequestOf(const benchmark::State& state, bool picture, std::uint64_t seed)
{
    TGenerateRequest request;
    if (picture) {
        request.Rows = request.Cols = static_cast<int>(state.range(0));
        request.Difficulty = static_cast<TGrade>(state.range(1));
        request.Picture = HeartMask(request.Rows);
    } else {
        request.Rows = static_cast<int>(state.range(0));
        request.Cols = static_cast<int>(state.range(1));
        request.Difficulty = static_cast<TGrade>(state.range(2));
    }
    request.Seed = seed;
    return request;
}

// The next seed for a benchmark: one more on every run of it.
std::uint64_t NextSeed(const benchmark::State& state, bool picture)
{
    static std::map<std::tuple<bool, std::int64_t, std::int64_t, std::int64_t>, std::uint64_t>
        seeds;
    const auto key = std::tuple{picture, state.range(0), state.range(1),
                                picture ? std::int64_t{0} : state.range(2)};
    return ++seeds[key];
}

void Generate(benchmark::State& state, bool picture)
{
    const TGenerateRequest request = RequestOf(state, picture, NextSeed(state, picture));
    std::size_t stars = 0;
    int repairs = 0;
    for (auto _ : state) {
        const TGenerateResult result = GeneratePuzzle(request);
        if (result.Status != gsDone) {
            state.SkipWithError(result.Message.c_str());
            return;
        }
        stars = result.Puzzle.Stars.size();
        repairs = result.Repairs;
    }
    state.counters["seed"] = static_cast<double>(request.Seed);
    state.counters["stars"] = static_cast<double>(stars);
    state.counters["repairs"] = repairs;
}

void BM_Generate(benchmark::State& state) { Generate(state, false); }
void BM_GeneratePicture(benchmark::State& state) { Generate(state, true); }

// The exact verdict on the puzzle that BM_Generate makes for the same seed.
void BM_VerdictOfResult(benchmark::State& state)
{
    static std::map<std::tuple<std::int64_t, std::int64_t, std::int64_t>, std::uint64_t> seeds;
    const std::uint64_t seed = ++seeds[{state.range(0), state.range(1), state.range(2)}];
    const TGenerateResult made = GeneratePuzzle(RequestOf(state, false, seed));
    if (made.Status != gsDone) {
        state.SkipWithError(made.Message.c_str());
        return;
    }
    for (auto _ : state) {
        const TVerdictResult verdict = CheckUniqueness(made.Puzzle);
        if (verdict.Verdict != vdUnique) {
            state.SkipWithError("not unique");
            return;
        }
        benchmark::DoNotOptimize(verdict.Solution.data());
    }
}

void PictureArgs(benchmark::internal::Benchmark* b)
{
    for (int difficulty = 0; difficulty < 3; ++difficulty)
        b->Args({50, difficulty});
    b->Iterations(1)->Unit(benchmark::kMillisecond);
}

void BoardArgs(benchmark::internal::Benchmark* b)
{
    for (auto [rows, cols] : {std::pair{25, 25}, std::pair{50, 64}, std::pair{125, 125}})
        for (int difficulty = 0; difficulty < 3; ++difficulty)
            b->Args({rows, cols, difficulty});
    b->Iterations(1)->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_Generate)->Apply(BoardArgs);
BENCHMARK(BM_VerdictOfResult)->Apply(BoardArgs);
BENCHMARK(BM_GeneratePicture)->Apply(PictureArgs);

BENCHMARK_MAIN();
