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
class QProgressDialog;
class QWidget;
class TBoardWidget;
class TGameView;
class TPuzzleGame;
class TWindowQuestions;

class TSheetActions final : public QObject {
public:
    // The actions are added to the window, so that their shortcuts work without a menu. The
    // questions are the window's (tests script them there), the error box its view's.
    TSheetActions(QWidget& window, const TPuzzleGame& game, const TBoardWidget& board,
                  TWindowQuestions& questions, TGameView& view);

    QAction* ActionPrint = nullptr;      // 印刷… (Ctrl+P)
    QAction* ActionExportPdf = nullptr;  // PDFに書き出す…
    QAction* ActionSaveImage = nullptr;  // 画像として保存…
    TBackgroundJob<TSheetPuzzle> SheetJob;

private:
    QWidget& Window;
    const TPuzzleGame& ShownGame;
    const TBoardWidget& Board;
    TWindowQuestions& Questions;
    TGameView& View;
    std::function<void(const TPuzzleSheet*)> SheetDone;  // while SheetJob runs
    QProgressDialog* SheetProgressDialog = nullptr;      // while SheetJob runs

    void Print();
    void ExportPdf();
    void SaveImage();
    // The sheet of the board, handed to done: at once without the solution; with it once the
    // job has solved the stars. A cancelled solution hands done nothing.
    void MakeSheet(bool withSolution, std::function<void(const TPuzzleSheet&)> done);
};
