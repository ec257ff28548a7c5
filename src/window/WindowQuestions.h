#pragma once
// The questions that the window's parts ask the user beyond the controller's own: the size of
// a new board, a generated puzzle's request and a picture puzzle's request (the editor's
// panel, the library's 新しい問題…), the player's folder (the library's browser), the printer
// and an export of the sheet (printing and export). Each dialog fills its answer only when the
// user confirms it. The window owns one; tests derive
// from it to script the answers. It knows neither the controller nor the window around it.

#include "control/ProblemEditor.h"

#include <QString>

class QPrinter;
class QWidget;
class TGameView;

// What an export writes, as asked of the user: the file, the sheet with or without its
// solution page, and for an image the board as shown or the sheet at Dpi.
struct TSheetExport {
    QString FileName;
    bool WithSolution = false;
    bool WholeSheet = true;  // images only: false for the board as shown
    int Dpi = 150;           // images of the sheet only
};

class TWindowQuestions {
public:
    // parent: the window that the dialogs are shown over.
    explicit TWindowQuestions(QWidget* parent = nullptr) : Parent(parent) {}
    virtual ~TWindowQuestions() = default;
    TWindowQuestions(const TWindowQuestions&) = delete;
    TWindowQuestions& operator=(const TWindowQuestions&) = delete;

    QWidget* Parent;
    // Whose save dialog an export shows (the window's view; tests script it there).
    TGameView* Files = nullptr;

    // False when cancelled.
    virtual bool AskBoardSize(int& rows, int& cols);
    // Rows, columns, difficulty and seed (random unless changed).
    virtual bool AskGenerateRequest(TGenerateRequest& request);
    // A picture file, the board size (the picture's aspect unless changed), difficulty, seed.
    virtual bool AskPictureRequest(QString& path, TGenerateRequest& request);
    // The player's folder, starting at current; empty when cancelled.
    virtual QString AskLibraryFolder(const QString& current);
    // The system's print dialog, with a tab for the solution page: sets the printer up and
    // whether the solution is printed too.
    virtual bool ChoosePrinter(QPrinter& printer, bool& withSolution);
    // A PDF (image false) or an image of the puzzle named puzzleName: a small box of choices,
    // then the save dialog.
    virtual bool ChooseSheetExport(bool image, const QString& puzzleName, TSheetExport& choice);
};
