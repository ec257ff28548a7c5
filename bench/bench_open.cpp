// Opening a saved game of 65,535 moves on a 125 x 125 board, without and with the window.
//
//   BM_OpenGameInCore    read, check and load the file into the engine alone: every move is
//                        replayed through MarkLine, nothing is drawn
//   BM_OpenGameInController  the Open command of the solving panel through the game controller
//                        with a view that shows nothing: the record book, the replay with what
//                        each move changed handed to the view, naming the puzzle
//   BM_OpenGameInWindow  the whole Open command of the solving panel in the real main window on
//                        a 1600 x 900 surface (the file chosen by script): reading, the record
//                        book, laying out, fitting and painting the board, replaying every move
//                        with its repaint and the pending window events after it (which copy the
//                        changed pixels to the screen), naming the puzzle, the final repaint;
//                        "failed" counts the boards judged on the way that failed (each with
//                        its message, answered at once, and a full repaint)
//   BM_OpenGameInWindowHoldingEvents  the same with the pending events held back until the
//                        Open is over (then handled once): what the drawing alone adds
//
// The ratio of the window to the controller is what the window adds to an Open.

#include "BenchWindowMain.h"
#include "SavedGame.h"
#include "ScriptedView.h"
#include "ViewFixtures.h"

#include "board/GameConstants.h"


#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The window with the pending events of a load held back until the command is over.
class THoldingForm final : public TScriptedForm {
public:
    THoldingForm() { HoldPendingEvents = true; }
};

std::unique_ptr<TScriptedForm> TheForm;  // end before the application does
std::unique_ptr<THoldingForm> TheHoldingForm;

// Shows a window with a 1600 x 900 surface.
template <typename TForm>
std::unique_ptr<TForm> ShowBig()
{
    auto form = std::make_unique<TForm>();
    form->show();
    QCoreApplication::processEvents();
    form->setWindowState(Qt::WindowNoState);
    QCoreApplication::processEvents();
    if (!ResizeSurface(*form, {1600, 900}))
        return nullptr;
    return form;
}

template <typename TForm>
void OpenGame(benchmark::State& state, std::unique_ptr<TForm>& window)
{
    const TSavedGame& saved = SavedGame();
    if (!window)
        window = ShowBig<TForm>();
    if (!window) {
        state.SkipWithError("the window did not get its size");
        return;
    }
    TForm& form = *window;
    form.Messages.clear();
    for (auto _ : state) {
        form.OpenChoices << saved.Path;
        form.ButtonOpenClick(2);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(form.Game().MoveCount);
    }
    if (form.Game().MoveCount != saved.Moves || !form.OpenChoices.isEmpty())
        state.SkipWithError("the Open did not replay every move");
    state.SetItemsProcessed(state.iterations() * saved.Moves);
    // Judged boards on the way (as many rooms as stars) that failed, with their message and
    // full repaint, per Open.
    state.counters["failed"] = benchmark::Counter(static_cast<double>(form.Messages.size()),
                                                  benchmark::Counter::kAvgIterations);
}

void BM_OpenGameInCore(benchmark::State& state) { OpenSavedGameInCore(state); }

void BM_OpenGameInController(benchmark::State& state)
{
    const TSavedGame& saved = SavedGame();
    TScriptedView view;
    TGameController control(view, QStringLiteral("."));
    for (auto _ : state) {
        view.OpenChoices << saved.Path;
        control.OpenGame();
        benchmark::DoNotOptimize(control.Game().MoveCount);
    }
    if (control.Game().MoveCount != saved.Moves || !view.OpenChoices.isEmpty())
        state.SkipWithError("the Open did not replay every move");
    state.SetItemsProcessed(state.iterations() * saved.Moves);
    state.counters["failed"] = benchmark::Counter(static_cast<double>(view.Messages.size()),
                                                  benchmark::Counter::kAvgIterations);
}

void BM_OpenGameInWindow(benchmark::State& state) { OpenGame(state, TheForm); }

void BM_OpenGameInWindowHoldingEvents(benchmark::State& state)
{
    OpenGame(state, TheHoldingForm);
}

}  // namespace

BENCHMARK(BM_OpenGameInCore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenGameInController)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenGameInWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenGameInWindowHoldingEvents)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The Open writes the record book into the working folder.
    return RunWindowBenchmarks(argc, argv, TBenchFolder::Fresh, [] {
        TheForm.reset();
        TheHoldingForm.reset();
    });
}
