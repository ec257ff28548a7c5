// The problem editor's background check, measured in the real main window (offscreen).
//
//   BM_EditVerdictInWindow/50/64  a press on a star of a 50 x 64 puzzle with one solution
//                                 (seeded, rooms of at most 16 cells before splitting) turns
//                                 it white or black; the time from the press to the verdict in
//                                 the panel (manual time). The colour alternates, so every
//                                 press asks for a full check of a board with one solution.
//   BM_VerdictAlone/50/64         the same check without the window: the exact engine and the
//                                 grading on the same puzzle, for the ratio of the two.
//   BM_TimerGap/<checking>        the window's event loop runs a 1 ms timer for 2 s; the
//                                 counter max_gap_ms is the longest time between two of its
//                                 ticks. checking = 1: a 125 x 125 board of big rooms has just
//                                 been opened for editing, and its check runs all along;
//                                 checking = 0: the same window with nothing running.
//                                 gaps_over_frame counts the gaps longer than 1/60 s, ticks
//                                 all of them. Run it with --benchmark_repetitions: on a
//                                 shared machine a single gap says little.

#include "BenchPuzzles.h"
#include "BenchWindowMain.h"
#include "CrLfFiles.h"

#include "view/BoardGeometry.h"
#include "ViewFixtures.h"

#include "board/PuzzleGame.h"
#include "solver/ExactSolver.h"
#include "solver/LogicSolver.h"
#include "solver/RandomPartition.h"
#include "solver/SolverText.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <utility>
#include <memory>

namespace {

std::unique_ptr<TScriptedForm> TheForm;

TScriptedForm* Form()
{
    if (!TheForm)
        TheForm = ShowForm({600, 600});
    return TheForm.get();
}

void BM_EditVerdictInWindow(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const int cols = static_cast<int>(state.range(1));
    TScriptedForm* form = Form();
    const TSolverPuzzle& puzzle = UniqueBenchPuzzle(rows, cols);
    if (form == nullptr || !WriteCrLfLines(QStringLiteral("edit.txt"), ProblemTextLines(puzzle))) {
        state.SkipWithError("no window or no file");
        return;
    }
    form->RadioGroupMenuItems->button(0)->click();
    form->Answers << true;
    form->OpenChoices << QStringLiteral("edit.txt");
    form->ButtonOpenClick(1);
    TGameController& control = *form->Control;
    if (control.Game().Rows != rows ||
        !QTest::qWaitFor([&] { return control.Editor().EditorCheck().Verdict != TProblemEditor::evChecking; },
                         60000)) {
        state.SkipWithError("the puzzle did not open");
        return;
    }
    const TSolverStar star = puzzle.Stars.front();
    const double x = star.Col - cols;
    const double y = star.Row - rows;
    bool toBlack = control.Game().Grid(star.Row, star.Col).Star == scWhite;
    for (auto _ : state) {
        const int verdicts = control.Editor().EditorVerdictCount();
        const auto start = std::chrono::steady_clock::now();
        // White to black is a left press, black to white a right press.
        control.BoardMouseDown(toBlack ? mbLeft : mbRight, false,
                               BoardGeometry::PressAt(rows, cols, x, y));
        while (control.Editor().EditorVerdictCount() == verdicts)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        toBlack = !toBlack;
    }
    if (!form->Editor->LabelVerdict->text().startsWith(QStringLiteral("一意")))
        state.SkipWithError("the verdict is not one solution");
}

void BM_VerdictAlone(benchmark::State& state)
{
    const TSolverPuzzle& puzzle =
        UniqueBenchPuzzle(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        const TVerdictResult result = CheckUniqueness(puzzle);
        benchmark::DoNotOptimize(GradePuzzle(puzzle).Grade);
        if (result.Verdict != vdUnique)
            state.SkipWithError("the verdict is not one solution");
    }
}

void BM_TimerGap(benchmark::State& state)
{
    TScriptedForm* form = Form();
    if (form == nullptr) {
        state.SkipWithError("no window");
        return;
    }
    const bool checking = state.range(0) != 0;
    form->RadioGroupMenuItems->button(0)->click();
    form->Answers << true;
    if (checking) {
        if (!WriteCrLfLines(QStringLiteral("big.txt"),
                        ProblemTextLines(PuzzleOfPartition(RandomPartition(125, 125, 1, 40))))) {
            state.SkipWithError("no file");
            return;
        }
        form->OpenChoices << QStringLiteral("big.txt");
        form->ButtonOpenClick(1);
    } else {
        form->Control->NewBoardOfSize(10, 10);
    }
    double maxGap = 0.0;
    int overFrame = 0;  // gaps longer than one frame at 60 Hz
    int ticks = 0;
    bool stillChecking = true;
    for (auto _ : state) {
        QTimer timer;
        timer.setInterval(1);
        timer.setTimerType(Qt::PreciseTimer);
        QElapsedTimer clock;
        qint64 last = -1;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            if (last >= 0) {
                const double gap = static_cast<double>(now - last) / 1e6;
                maxGap = std::max(maxGap, gap);
                overFrame += gap > 1000.0 / 60.0 ? 1 : 0;
                ++ticks;
            }
            last = now;
        });
        clock.start();
        timer.start();
        // A real event loop: QTest::qWait sleeps between its rounds of events.
        QEventLoop loop;
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        loop.exec();
        timer.stop();
        stillChecking =
            form->Control->Editor().EditorCheck().Verdict == TProblemEditor::evChecking;
    }
    state.counters["max_gap_ms"] = maxGap;
    state.counters["gaps_over_frame"] = overFrame;
    state.counters["ticks"] = ticks;
    state.counters["still_checking"] = stillChecking ? 1 : 0;
    form->Control->NewBoardOfSize(10, 10);  // ends the check
    if (!QTest::qWaitFor([form] { return form->Control->Editor().BackgroundTasks() == 0; }, 60000))
        state.SkipWithError("the check did not end");
}

}  // namespace

BENCHMARK(BM_EditVerdictInWindow)->Args({50, 64})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerdictAlone)->Args({50, 64})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimerGap)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Opening a problem writes the star count report into the working folder.
    return RunWindowBenchmarks(argc, argv, TBenchFolder::Fresh, [] { TheForm.reset(); });
}
