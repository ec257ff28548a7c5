#include "window/SheetActions.h"

#include "window/BoardWidget.h"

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

const QString SolutionChoiceText = QStringLiteral("解答のページを付ける");

// Holds the given actions disabled while the window's events run under a long command, so that
// the command is not started again inside itself; their states come back at the end.
class TActionsHeld {
public:
    explicit TActionsHeld(const QList<QAction*>& actions)
    {
        for (QAction* action : actions) {
            Held.append({action, action->isEnabled()});
            action->setEnabled(false);
        }
    }
    ~TActionsHeld()
    {
        for (const auto& [action, enabled] : Held)
            action->setEnabled(enabled);
    }
    TActionsHeld(const TActionsHeld&) = delete;
    TActionsHeld& operator=(const TActionsHeld&) = delete;

private:
    QList<std::pair<QAction*, bool>> Held;
};

}  // namespace

TSheetActions::TSheetActions(QWidget& window, const TPuzzleGame& game, const TBoardWidget& board,
                             TWindowCalls calls)
    : QObject(&window), Window(window), Game(game), Board(board), Calls(std::move(calls))
{
    SheetJob.Arrived = [this](TSheetPuzzle puzzle) {
        if (SheetProgressDialog != nullptr) {
            SheetProgressDialog->deleteLater();
            SheetProgressDialog = nullptr;
        }
        const std::function<void(const TPuzzleSheet*)> done = std::move(SheetDone);
        SheetDone = nullptr;
        if (puzzle.Verdict == vdCancelled) {
            done(nullptr);
            return;
        }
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
    TSheetPuzzle puzzle = SheetPuzzleOf(Game.PuzzleName, Game);
    if (!withSolution) {
        done(TPuzzleSheet({std::move(puzzle)}, false));
        return;
    }
    if (SheetJob.Pending())
        return;
    auto held = std::make_shared<TActionsHeld>(Window.actions());
    SheetDone = [held, done = std::move(done)](const TPuzzleSheet* sheet) {
        if (sheet != nullptr)
            done(*sheet);
    };
    SheetProgressDialog = new QProgressDialog(QStringLiteral("解答を求めています…"),
                                              QStringLiteral("キャンセル"), 0, 0, &Window);
    SheetProgressDialog->setObjectName(QStringLiteral("SheetProgressDialog"));
    SheetProgressDialog->setWindowModality(Qt::WindowModal);
    SheetProgressDialog->setMinimumDuration(400);
    connect(SheetProgressDialog, &QProgressDialog::canceled, this, [this] { SheetJob.Cancel(); });
    SheetJob.Start([puzzle = std::move(puzzle)](const std::atomic<bool>& cancel,
                                                const TJobProgress&) mutable {
        if (!SolveSheetPuzzle(puzzle, &cancel))
            puzzle.Verdict = vdCancelled;
        return puzzle;
    });
}

void TSheetActions::Print()
{
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setDocName(Game.PuzzleName);
    bool withSolution = false;
    if (!Calls.ChoosePrinter(*printer, withSolution))
        return;
    MakeSheet(withSolution, [this, printer](const TPuzzleSheet& sheet) {
        if (!sheet.Print(*printer))
            Calls.ShowError(QStringLiteral("印刷できませんでした。"));
    });
}

void TSheetActions::ExportPdf()
{
    TSheetExport choice;
    if (!Calls.ChooseSheetExport(false, choice))
        return;
    MakeSheet(choice.WithSolution, [this, choice](const TPuzzleSheet& sheet) {
        QString error;
        if (!WriteSheetPdf(sheet, choice.FileName, SheetPdfDpi, error))
            Calls.ShowError(error);
    });
}

void TSheetActions::SaveImage()
{
    TSheetExport choice;
    if (!Calls.ChooseSheetExport(true, choice))
        return;
    QString error;
    if (!choice.WholeSheet) {
        if (Board.Image == nullptr) {
            Calls.ShowError(QStringLiteral("盤面がまだ表示されていません。"));
            return;
        }
        if (!WritePngImage(Board.Image->Picture(), choice.FileName, error))
            Calls.ShowError(error);
        return;
    }
    MakeSheet(choice.WithSolution, [this, choice](const TPuzzleSheet& sheet) {
        QString sheetError;
        if (!WritePngImage(sheet.SheetImage(choice.Dpi), choice.FileName, sheetError))
            Calls.ShowError(sheetError);
    });
}

// The system's print dialog with one tab more for the solution page.
bool TSheetActions::AskPrinter(QWidget* parent, QPrinter& printer, bool& withSolution)
{
    QPrintDialog dialog(&printer, parent);
    auto* tab = new QWidget;
    tab->setWindowTitle(QStringLiteral("解答"));
    auto* solution = new QCheckBox(SolutionChoiceText, tab);
    solution->setChecked(withSolution);
    (new QVBoxLayout(tab))->addWidget(solution);
    dialog.setOptionTabs({tab});
    if (dialog.exec() != QDialog::Accepted)
        return false;
    withSolution = solution->isChecked();
    return true;
}

// A small box of choices, then the save dialog for the file.
bool TSheetActions::AskSheetExport(QWidget* parent, const QString& puzzleName,
                                   const std::function<bool(TFileDialog&)>& chooseSaveFile,
                                   bool image, TSheetExport& choice)
{
    QDialog box(parent);
    box.setObjectName(QStringLiteral("SheetExportDialog"));
    box.setWindowTitle(image ? QStringLiteral("画像として保存") : QStringLiteral("PDFに書き出す"));
    auto* form = new QFormLayout(&box);
    // The choices of an image exist only in its box: a widget made for the box but left out
    // of its layout would sit in its top left corner, over the rows that are laid out.
    QRadioButton* board = nullptr;
    QRadioButton* sheet = nullptr;
    QSpinBox* dpi = nullptr;
    auto* solution = new QCheckBox(SolutionChoiceText, &box);
    solution->setObjectName(QStringLiteral("SolutionChoice"));
    solution->setChecked(choice.WithSolution);
    if (image) {
        board = new QRadioButton(QStringLiteral("表示している盤面"), &box);
        sheet = new QRadioButton(QStringLiteral("問題用紙"), &box);
        dpi = new QSpinBox(&box);
        dpi->setObjectName(QStringLiteral("DpiChoice"));
        dpi->setRange(SheetMinDpi, SheetMaxDpi);
        dpi->setValue(choice.Dpi);
        dpi->setSuffix(QStringLiteral(" dpi"));
        sheet->setChecked(choice.WholeSheet);
        board->setChecked(!choice.WholeSheet);
        form->addRow(board);
        form->addRow(sheet);
        form->addRow(QStringLiteral("解像度"), dpi);
        connect(board, &QRadioButton::toggled, &box, [dpi, solution](bool shown) {
            dpi->setEnabled(!shown);
            solution->setEnabled(!shown);
        });
        dpi->setEnabled(choice.WholeSheet);
        solution->setEnabled(choice.WholeSheet);
    }
    form->addRow(solution);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &box);
    connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    form->addRow(buttons);
    if (box.exec() != QDialog::Accepted)
        return false;

    TFileDialog dialog;
    dialog.FileName = puzzleName + (image ? QStringLiteral(".png") : QStringLiteral(".pdf"));
    dialog.DefaultExt = image ? QStringLiteral("png") : QStringLiteral("pdf");
    dialog.Filters = {
        image ? TFileDialog::TFilter{QStringLiteral("PNG 画像"), QStringLiteral("*.png")}
              : TFileDialog::TFilter{QStringLiteral("PDF"), QStringLiteral("*.pdf")}};
    dialog.OverwritePrompt = true;
    if (!chooseSaveFile(dialog))
        return false;
    choice.FileName = dialog.FileName;
    choice.WithSolution = solution->isChecked() && (!image || sheet->isChecked());
    choice.WholeSheet = !image || sheet->isChecked();
    if (dpi != nullptr)
        choice.Dpi = dpi->value();
    return true;
}
