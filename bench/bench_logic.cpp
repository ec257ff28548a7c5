// The logical engine on boards of the window's sizes.
//
//   BM_Analyse           the whole logical analysis of a puzzle from nothing: what grading costs,
//                        and what a window pays once when a puzzle is opened
//   BM_HintAnalysed      a hint for a position in play, the puzzle analysed beforehand (the
//                        window keeps the analysis of the open puzzle): a board logic finishes,
//                        and one it does not, where the hint works on from the position itself
//   BM_HintFromNothing   analysis and hint together, for a window that keeps nothing
//   BM_IsSolution        the independent solution check on the same board: one plain pass over
//                        every cell, the yardstick for the others
//
// Boards are seeded random partitions into symmetric rooms with a star on every centre, and the
// built-in sample. The position in play holds about half of the solution's lines, chosen at
// random with a fixed seed.

#include "HardBoards.h"
#include "solver/LogicSolver.h"
#include "solver/RandomPartition.h"
#include "solver/TimeLimit.h"

#include "board/BoardTypes.h"

#include <benchmark/benchmark.h>

namespace {

// The first seeded board of the size that logic finishes (or does not), small rooms first.
TSolvedPuzzle BoardThatLogic(bool finishes, int rows, int cols)
{
    for (std::uint64_t seed = 1;; ++seed) {
        TSolvedPuzzle board = RandomSolvedPuzzle(rows, cols, seed, finishes ? 3 : 12);
        if (TLogicSolver(board.Puzzle).Analysis().Solved() == finishes)
            return board;
    }
}

TSolvedPuzzle SampleBoard()
{
    return {BuiltInSamplePuzzle(), {}};
}

std::vector<std::uint8_t> HalfPosition(const TSolvedPuzzle& board)
{
    const TSolverPuzzle& puzzle = board.Puzzle;
    std::vector<std::uint8_t> lines(static_cast<std::size_t>(puzzle.Width()) * puzzle.Height(),
                                    lsGray);
    TSolverRandom random(5);
    for (int r = 1; r < puzzle.Height() - 1; ++r) {
        for (int c = 1 + r % 2; c < puzzle.Width() - 1; c += 2) {
            if (random.Below(2) != 0)
                continue;
            const bool vertical = r % 2 == 1;
            const int a = vertical ? puzzle.CellIndex(r, c - 1) : puzzle.CellIndex(r - 1, c);
            const int b = vertical ? puzzle.CellIndex(r, c + 1) : puzzle.CellIndex(r + 1, c);
            if (board.Owners[a] != board.Owners[b])
                lines[puzzle.PointIndex(r, c)] = lsBlack;
        }
    }
    return lines;
}

const TSolvedPuzzle& Board(int which)
{
    static const TSolvedPuzzle boards[] = {
        SampleBoard(),
        RandomSolvedPuzzle(25, 25, 1, 12),
        RandomSolvedPuzzle(50, 64, 1, 12),
        RandomSolvedPuzzle(125, 125, 1, 12),
        BoardThatLogic(true, 50, 64),
        BoardThatLogic(false, 50, 64),
    };
    return boards[which];
}

const char* const BoardNames[] = {"sample",  "25x25",          "50x64",
                                  "125x125", "50x64_finished", "50x64_unfinished"};

void BM_Analyse(benchmark::State& state)
{
    const TSolvedPuzzle& board = Board(static_cast<int>(state.range(0)));
    state.SetLabel(BoardNames[state.range(0)]);
    for (auto _ : state) {
        const TLogicSolver solver(board.Puzzle);
        benchmark::DoNotOptimize(solver.Grade());
    }
}
BENCHMARK(BM_Analyse)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// The analysis of a hard board (HardBoards.h, by its index in the set): logic gives up on it with
// the stall grade. Stopped after 10 s should it run on (counter "cancelled").
void BM_AnalyseHard(benchmark::State& state)
{
    const THardBoardRecipe recipe = HardBoardSet()[static_cast<std::size_t>(state.range(0))];
    const TSolverPuzzle puzzle = MakeHardBoard(recipe);
    state.SetLabel(HardBoardName(recipe));
    TGradeResult grade;
    for (auto _ : state) {
        const TTimeLimit limit(std::chrono::seconds(10));
        const TLogicSolver solver(puzzle, limit.Flag());
        grade = solver.Grade();
        benchmark::DoNotOptimize(grade);
    }
    state.counters["grade"] = grade.Grade;
    state.counters["cancelled"] = grade.Cancelled;
}
BENCHMARK(BM_AnalyseHard)->DenseRange(0, 20)->Unit(benchmark::kMillisecond);

void BM_HintAnalysed(benchmark::State& state)
{
    const TSolvedPuzzle& board = Board(static_cast<int>(state.range(0)));
    state.SetLabel(BoardNames[state.range(0)]);
    const TLogicSolver solver(board.Puzzle);
    const std::vector<std::uint8_t> lines = HalfPosition(board);
    for (auto _ : state) {
        const THint hint = solver.Hint(lines);
        if (hint.Kind != hkStep)
            state.SkipWithError("no step");
        benchmark::DoNotOptimize(hint);
    }
}
BENCHMARK(BM_HintAnalysed)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_HintFromNothing(benchmark::State& state)
{
    const TSolvedPuzzle& board = Board(static_cast<int>(state.range(0)));
    state.SetLabel(BoardNames[state.range(0)]);
    const std::vector<std::uint8_t> lines = HalfPosition(board);
    for (auto _ : state) {
        const TLogicSolver solver(board.Puzzle);
        benchmark::DoNotOptimize(solver.Hint(lines));
    }
}
BENCHMARK(BM_HintFromNothing)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_IsSolution(benchmark::State& state)
{
    const TSolvedPuzzle& board = Board(static_cast<int>(state.range(0)));
    state.SetLabel(BoardNames[state.range(0)]);
    for (auto _ : state)
        benchmark::DoNotOptimize(IsSolution(board.Puzzle, board.Owners));
}
BENCHMARK(BM_IsSolution)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
