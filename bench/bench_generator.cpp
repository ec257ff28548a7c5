// The generator on the window's board sizes and the largest board, every difficulty and room
// size, and a picture puzzle.
//
//   BM_Generate/rows/cols/difficulty/rooms   one puzzle from nothing (difficulty 0 easy,
//       1 medium, 2 hard; rooms 0 small, 1 standard, 2 large); each repetition takes the next
//       seed, so the aggregates of the repetitions are taken over seeds. Counters of the puzzle:
//       meanRoom (cells per star), largest (cells of the largest room), stars, points (the
//       score), merges and repairs (rooms merged away and split, over all attempts), attempts
//       (splits made from scratch: more than one when an attempt came out too easy, or a small
//       board's rooms too small), rectangles and rectangleCells (the share of rooms whose cells
//       fill their bounding box, and of the cells in such rooms), unique (1 when the exact engine finds the puzzle's own
//       solution and no other) and graded (1 when the logical engine grades it as asked)
//   BM_GeneratePicture/size/difficulty       a picture puzzle of a heart on size x size cells
//
// Run with --benchmark_repetitions=20 --benchmark_report_aggregates_only=true: the "min"
// aggregate of meanRoom, largest, unique and graded is the worst board of the seeds, "median"
// of the time the median over seeds. Against another build of the generator (the same
// benchmark names and counters), run one seed at a time in turn, GENERATOR_FIRST_SEED=N with
// --benchmark_repetitions=1, and read the JSON output (--benchmark_format=json) of both.

#include "solver/ExactSolver.h"
#include "solver/Generator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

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
        request.RoomSize = static_cast<TRoomSize>(state.range(3));
    }
    request.Seed = seed;
    return request;
}

// The next seed for a benchmark: one more on every run of it.
std::uint64_t NextSeed(const benchmark::State& state, bool picture)
{
    static std::map<std::tuple<bool, std::int64_t, std::int64_t, std::int64_t, std::int64_t>,
                    std::uint64_t>
        seeds;
    const auto key = std::tuple{picture, state.range(0), state.range(1),
                                picture ? std::int64_t{0} : state.range(2),
                                picture ? std::int64_t{0} : state.range(3)};
    auto found = seeds.find(key);
    if (found == seeds.end()) {
        // GENERATOR_FIRST_SEED: the seed of the first run (default 1), so that one seed can be
        // run at a time, in turn with another build of the generator.
        const char* first = std::getenv("GENERATOR_FIRST_SEED");
        found = seeds.emplace(key, first ? std::strtoull(first, nullptr, 10) - 1 : 0).first;
    }
    return ++found->second;
}

// The share of rooms whose cells fill their bounding box, and the share of cells in them.
std::pair<double, double> RectangleShares(const TCellOwners& owners, int rows, int cols,
                                          int starCount)
{
    struct TBox {
        int Top, Left, Bottom, Right, Cells;
    };
    std::vector<TBox> boxes(static_cast<std::size_t>(starCount), {rows, cols, -1, -1, 0});
    for (int cell = 0; cell < rows * cols; ++cell) {
        TBox& box = boxes[owners[cell]];
        box.Top = std::min(box.Top, cell / cols);
        box.Bottom = std::max(box.Bottom, cell / cols);
        box.Left = std::min(box.Left, cell % cols);
        box.Right = std::max(box.Right, cell % cols);
        ++box.Cells;
    }
    int rooms = 0;
    int cells = 0;
    for (const TBox& box : boxes)
        if (box.Cells > 0 && box.Cells == (box.Bottom - box.Top + 1) * (box.Right - box.Left + 1)) {
            ++rooms;
            cells += box.Cells;
        }
    return {static_cast<double>(rooms) / starCount, static_cast<double>(cells) / (rows * cols)};
}

void Generate(benchmark::State& state, bool picture)
{
    const TGenerateRequest request = RequestOf(state, picture, NextSeed(state, picture));
    TGenerateResult result;
    for (auto _ : state) {
        result = GeneratePuzzle(request);
        if (result.Status != gsDone) {
            state.SkipWithError(result.Message.c_str());
            return;
        }
    }
    // Checked outside the timed loop: the exact engine and the logical grade.
    const TVerdictResult verdict = CheckUniqueness(result.Puzzle);
    const TGradeResult grade = GradePuzzle(result.Puzzle);
    const TRoomStats rooms =
        RoomStatsOf(result.Solution, static_cast<int>(result.Puzzle.Stars.size()));
    state.counters["seed"] = static_cast<double>(request.Seed);
    state.counters["stars"] = static_cast<double>(result.Puzzle.Stars.size());
    state.counters["meanRoom"] = rooms.Mean;
    state.counters["largest"] = rooms.Largest;
    state.counters["points"] = result.Score.Points;
    state.counters["merges"] = result.Merges;
    state.counters["repairs"] = result.Repairs;
    state.counters["attempts"] = result.Attempts;
    const auto [rectangles, rectangleCells] =
        RectangleShares(result.Solution, request.Rows, request.Cols,
                        static_cast<int>(result.Puzzle.Stars.size()));
    state.counters["rectangles"] = rectangles;
    state.counters["rectangleCells"] = rectangleCells;
    state.counters["unique"] =
        verdict.Verdict == vdUnique && verdict.Solution == result.Solution ? 1 : 0;
    state.counters["graded"] = grade.Grade == request.Difficulty ? 1 : 0;
}

void BM_Generate(benchmark::State& state) { Generate(state, false); }
void BM_GeneratePicture(benchmark::State& state) { Generate(state, true); }

double Least(const std::vector<double>& values)
{
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

double Most(const std::vector<double>& values)
{
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

void PictureArgs(benchmark::internal::Benchmark* b)
{
    for (int difficulty = 0; difficulty < 3; ++difficulty)
        b->Args({50, difficulty});
    b->Iterations(1)->Unit(benchmark::kMillisecond);
    b->ComputeStatistics("min", Least)->ComputeStatistics("max", Most);
}

void BoardArgs(benchmark::internal::Benchmark* b)
{
    for (auto [rows, cols] :
         {std::pair{10, 10}, std::pair{25, 25}, std::pair{50, 64}, std::pair{125, 125}})
        for (int difficulty = 0; difficulty < 3; ++difficulty)
            for (int rooms = 0; rooms < RoomSizeCount; ++rooms)
                b->Args({rows, cols, difficulty, rooms});
    b->Iterations(1)->Unit(benchmark::kMillisecond);
    b->ComputeStatistics("min", Least)->ComputeStatistics("max", Most);
}

}  // namespace

BENCHMARK(BM_Generate)->Apply(BoardArgs);
BENCHMARK(BM_GeneratePicture)->Apply(PictureArgs);

BENCHMARK_MAIN();
