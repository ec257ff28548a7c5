// The player's aids through the game controller, as the window calls them.
//
//   BM_ClickLine     one line click and its undo on the same boards: the yardstick
//   BM_Hint          a hint shown for a position in play on 50 x 64 (half of the solution's
//                    lines drawn), the puzzle analysed beforehand as after the first hint
//   BM_CheckLines    the check of the lines on 125 x 125 once the solution is known: a few
//                    planted wrong lines among half of the solution's lines
//
// Targets: a hint within one 60 Hz frame (16.7 ms), the check within 100 ms. Boards are seeded
// random partitions into symmetric rooms with a star on every centre, made to have exactly one
// solution.

#include "ControllerStory.h"
#include "TestBoards.h"

#include "solver/RandomPartition.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>

namespace {

struct TBoard {
    QStringList Picture;
    std::vector<TSegment> Solution;  // the black segments of the one solution
};

// Made once per size: the check of uniqueness behind it takes a while on the large board.
const TBoard& UniqueBoard(int rows, int cols)
{
    static std::map<std::pair<int, int>, TBoard> made;
    auto found = made.find({rows, cols});
    if (found != made.end())
        return found->second;
    const TRoomPartition partition = UniquePartition(rows, cols, 2026, 16);
    const TSolverPuzzle puzzle = PuzzleOfPartition(partition);
    TBoard board{BlankPicture(rows, cols), BlackSegments(puzzle, partition.Owners)};
    for (const TSolverStar& star : puzzle.Stars)
        PutStar(board.Picture, star.Row, star.Col, star.Colour == scWhite ? 'w' : 'b');
    return made.emplace(std::pair{rows, cols}, board).first->second;
}

// A story in its own folder, with the board opened, started and half of its lines drawn.
struct TBenchStory {
    QTemporaryDir Folder;
    QString Previous = QDir::currentPath();
    std::unique_ptr<TStory> Story;

    TBenchStory(int rows, int cols)
    {
        if (!Folder.isValid() || !QDir::setCurrent(Folder.path()))
            std::abort();
        const TBoard& board = UniqueBoard(rows, cols);
        Story = std::make_unique<TStory>();
        if (!Story->StartPicture(QStringLiteral("BrindlemarBench.txt"), board.Picture))
            std::abort();
        for (std::size_t i = 0; i < board.Solution.size(); i += 2)
            Story->Control->ClickLine(mbLeft, board.Solution[i].Row, board.Solution[i].Col);
    }
    ~TBenchStory() { QDir::setCurrent(Previous); }
    TGameController& Control() { return *Story->Control; }
};

void BM_ClickLine(benchmark::State& state)
{
    TBenchStory bench(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    // A frame segment: no star ever touches it, so the click is always logged.
    for (auto _ : state) {
        bench.Control().ClickLine(mbLeft, 0, 1);
        bench.Control().ButtonUndoClick();
    }
}
BENCHMARK(BM_ClickLine)->Args({50, 64})->Args({125, 125})->Unit(benchmark::kMillisecond);

void BM_Hint(benchmark::State& state)
{
    TBenchStory bench(50, 64);
    bench.Control().ButtonHintClick();
    bench.Control().Aids().FinishPendingAid();
    for (auto _ : state) {
        // A move and its undo give a new position, so the press shows a hint, not applies one.
        state.PauseTiming();
        bench.Control().ClickLine(mbLeft, 0, 1);
        bench.Control().ButtonUndoClick();
        state.ResumeTiming();
        bench.Control().ButtonHintClick();
    }
    if (bench.Story->View.Marks.empty())
        state.SkipWithError("no hint shown");
}
BENCHMARK(BM_Hint)->Unit(benchmark::kMillisecond);

void BM_CheckLines(benchmark::State& state)
{
    TBenchStory bench(125, 125);
    bench.Control().ClickLine(mbLeft, 2, 1);
    bench.Control().ClickLine(mbRight, 1, 2);
    bench.Control().ButtonCheckLinesClick();
    bench.Control().Aids().FinishPendingAid();
    for (auto _ : state)
        bench.Control().ButtonCheckLinesClick();
    if (bench.Control().Aids().ChecksUsed() == 0)
        state.SkipWithError("the check did not look at the lines");
}
BENCHMARK(BM_CheckLines)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
