#pragma once
// Printing and export of the board in the window: the puzzle sheet of its stars (those placed in
// the editor included) on a printer or as a PDF, the sheet or the board as shown as a PNG image.
// A sheet with its solution waits for the exact engine, run as a background job, while a
// progress box (shown only when it takes a while) offers キャンセル and the window's actions are
// held. Files are replaced atomically; a failure is reported and leaves the old file whole.

#include "control/BackgroundJob.h"
#include "sheet/PuzzleSheet.h"

#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QPrinter;
class QProgressDialog;
class QWidget;
class TBoardWidget;
class TPuzzleGame;
struct TFileDialog;

// What an export writes, as asked of the user: the file, the sheet with or without its
// solution page, and for an image the board as shown or the sheet at Dpi.
struct TSheetExport {
    QString FileName;
    bool WithSolution = false;
    bool WholeSheet = true;  // images only: false for the board as shown
    int Dpi = 150;           // images of the sheet only
};

class TSheetActions final : public QObject {
public:
    // The questions and the error box are the window's (tests script them there).
    struct TWindowCalls {
        std::function<bool(QPrinter& printer, bool& withSolution)> ChoosePrinter;
        std::function<bool(bool image, TSheetExport& choice)> ChooseSheetExport;
        std::function<void(const QString& text)> ShowError;
    };

    // The actions are added to the window, so that their shortcuts work without a menu.
    TSheetActions(QWidget& window, const TPuzzleGame& game, const TBoardWidget& board,
                  TWindowCalls calls);

    QAction* ActionPrint = nullptr;      // 印刷… (Ctrl+P)
    QAction* ActionExportPdf = nullptr;  // PDFに書き出す…
    QAction* ActionSaveImage = nullptr;  // 画像として保存…
    TBackgroundJob<TSheetPuzzle> SheetJob;

    // The questions as the window asks them: the system's print dialog with a tab for the
    // solution page, and a small box of choices followed by the save dialog (chooseSaveFile).
    // False when the user cancels.
    static bool AskPrinter(QWidget* parent, QPrinter& printer, bool& withSolution);
    static bool AskSheetExport(QWidget* parent, const QString& puzzleName,
                               const std::function<bool(TFileDialog&)>& chooseSaveFile,
                               bool image, TSheetExport& choice);

private:
    QWidget& Window;
    const TPuzzleGame& Game;
    const TBoardWidget& Board;
    TWindowCalls Calls;
    std::function<void(const TPuzzleSheet*)> SheetDone;  // while SheetJob runs
    QProgressDialog* SheetProgressDialog = nullptr;      // while SheetJob runs

    void Print();
    void ExportPdf();
    void SaveImage();
    // The sheet of the board, handed to done: at once without the solution; with it once the
    // job has solved the stars. A cancelled solution hands done nothing.
    void MakeSheet(bool withSolution, std::function<void(const TPuzzleSheet&)> done);
};
