/*
 * Turns the shown board into printed pages, a PDF or a PNG. Each command first asks its question,
 * then passes MakeSheet a callback that writes the finished sheet and reports failure through the
 * view; only the image of the board as shown bypasses MakeSheet. Without a solution the callback
 * runs before MakeSheet returns. With one, the puzzle is solved in SheetJob and the callback waits
 * in SheetDone until SheetJob.Arrived calls it, so whatever it captures must outlive the command
 * that created it.
 */
#include "window/SheetActions.h"

#include "window/BoardWidget.h"
#include "window/WindowQuestions.h"

#include "board/PuzzleGame.h"
#include "control/GameView.h"
#include "sheet/PuzzleSheet.h"
#include "sheet/SheetFiles.h"
#include "surface/Canvas.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <atomic>
#include <memory>
#include <utility>

namespace {

// Holds the given actions disabled while the window's events run under a long command, so that
// the command is not started again inside itself; their states come back at the end.
class TActionsHeld {
public:
    explicit TActionsHeld(const QList<QAction*>& actions)
    {
        for (QAction* action : actions) {
            // The state is noted before disabling, so an action that was already disabled stays so
            // afterwards. A change made to an action's state during the hold is overwritten when
            // the hold ends.
            Held.append({action, action->isEnabled()});
            action->setEnabled(false);
        }
    }
    ~TActionsHeld()
    {
        for (const auto& [action, enabled] : Held)
            action->setEnabled(enabled);
    }
    // A copy would restore the states a second time, possibly after they had rightly changed.
    TActionsHeld(const TActionsHeld&) = delete;
    TActionsHeld& operator=(const TActionsHeld&) = delete;

private:
    QList<std::pair<QAction*, bool>> Held;
};

}  // namespace

TSheetActions::TSheetActions(QWidget& window, const TPuzzleGame& game, const TBoardWidget& board,
                             TWindowQuestions& questions, TGameView& view)
    : QObject(&window),
      Window(window),
      ShownGame(game),
      Board(board),
      Questions(questions),
      View(view)
{
    // Ends a sheet with solution, whether solved or cancelled: the progress box goes first, then
    // the waiting callback is called.
    SheetJob.Arrived = [this](TSheetPuzzle puzzle) {
        if (SheetProgressDialog != nullptr) {
            SheetProgressDialog->deleteLater();
            SheetProgressDialog = nullptr;
        }
        // The callback is moved out and the member cleared before the call, so the member no
        // longer owns it. The local copy also owns the hold on the actions, which therefore stay
        // disabled until this handler returns, including while the callback shows an error.
        const std::function<void(const TPuzzleSheet*)> done = std::move(SheetDone);
        SheetDone = nullptr;
        if (puzzle.Verdict == vdCancelled) {
            // The null sheet skips the caller's callback; what remains is releasing the held
            // actions.
            done(nullptr);
            return;
        }
        // The sheet lives on this stack frame, so a callback must finish with it before returning.
        const TPuzzleSheet sheet({std::move(puzzle)}, true);
        done(&sheet);
    };
    ActionPrint = new QAction(QStringLiteral("印刷…"), this);
    ActionPrint->setShortcut(QKeySequence::Print);
    connect(ActionPrint, &QAction::triggered, this, [this] { Print(); });
    ActionExportPdf = new QAction(QStringLiteral("PDFに書き出す…"), this);
    connect(ActionExportPdf, &QAction::triggered, this, [this] { ExportPdf(); });
    ActionSaveImage = new QAction(QStringLiteral("画像として保存…"), this);
    connect(ActionSaveImage, &QAction::triggered, this, [this] { SaveImage(); });
    Window.addAction(ActionPrint);
    Window.addAction(ActionExportPdf);
    Window.addAction(ActionSaveImage);
}

void TSheetActions::MakeSheet(bool withSolution, std::function<void(const TPuzzleSheet&)> done)
{
    TSheetPuzzle puzzle = SheetPuzzleOf(ShownGame.PuzzleName, ShownGame);
    if (!withSolution) {
        done(TPuzzleSheet({std::move(puzzle)}, false));
        return;
    }
    // There is one SheetDone and one progress box, so a second request during a running job is
    // dropped without calling done.
    if (SheetJob.Pending())
        return;
    // The hold is shared because std::function requires a copyable callable and TActionsHeld
    // cannot be copied. Its last owner is the callback, so the actions come back when that is
    // destroyed.
    auto held = std::make_shared<TActionsHeld>(Window.actions());
    SheetDone = [held, done = std::move(done)](const TPuzzleSheet* sheet) {
        if (sheet != nullptr)
            done(*sheet);
    };
    // The range 0 to 0 makes a busy indicator, as no share of the work is known.
    SheetProgressDialog = new QProgressDialog(QStringLiteral("解答を求めています…"),
                                              QStringLiteral("キャンセル"), 0, 0, &Window);
    SheetProgressDialog->setObjectName(QStringLiteral("SheetProgressDialog"));
    SheetProgressDialog->setWindowModality(Qt::WindowModal);
    SheetProgressDialog->setMinimumDuration(400);
    connect(SheetProgressDialog, &QProgressDialog::canceled, this, [this] { SheetJob.Cancel(); });
    // The job owns its puzzle, moved into the lambda, and solves it in place, hence mutable. A
    // solve that returns false is marked vdCancelled, the value the Arrived handler tests.
    SheetJob.Start([puzzle = std::move(puzzle)](const std::atomic<bool>& cancel,
                                                const TJobProgress&) mutable {
        if (!SolveSheetPuzzle(puzzle, &cancel))
            puzzle.Verdict = vdCancelled;
        return puzzle;
    });
}

void TSheetActions::Print()
{
    // The printer is shared with the callback, which may run long after Print has returned;
    // QPrinter itself cannot be copied into it.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setDocName(ShownGame.PuzzleName);
    bool withSolution = false;
    if (!Questions.ChoosePrinter(*printer, withSolution))
        return;
    MakeSheet(withSolution, [this, printer](const TPuzzleSheet& sheet) {
        if (!sheet.Print(*printer))
            View.ShowError(QStringLiteral("印刷できませんでした。"));
    });
}

void TSheetActions::ExportPdf()
{
    TSheetExport choice;
    if (!Questions.ChooseSheetExport(false, ShownGame.PuzzleName, choice))
        return;
    // The choice is captured by value because the local one is gone by the time a solved sheet
    // arrives.
    MakeSheet(choice.WithSolution, [this, choice](const TPuzzleSheet& sheet) {
        QString error;
        if (!WriteSheetPdf(sheet, choice.FileName, SheetPdfDpi, error))
            View.ShowError(error);
    });
}

void TSheetActions::SaveImage()
{
    TSheetExport choice;
    if (!Questions.ChooseSheetExport(true, ShownGame.PuzzleName, choice))
        return;
    QString error;
    if (!choice.WholeSheet) {
        // There is no picture to write until the board widget has an image, so this is reported
        // before any file is touched.
        if (Board.Image == nullptr) {
            View.ShowError(QStringLiteral("盤面がまだ表示されていません。"));
            return;
        }
        if (!WritePngImage(Board.Image->Picture(), choice.FileName, error))
            View.ShowError(error);
        return;
    }
    // Dpi matters only on this path; the board as shown is written at the pixels it has.
    MakeSheet(choice.WithSolution, [this, choice](const TPuzzleSheet& sheet) {
        QString sheetError;
        if (!WritePngImage(sheet.SheetImage(choice.Dpi), choice.FileName, sheetError))
            View.ShowError(sheetError);
    });
}
