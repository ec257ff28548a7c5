#pragma once
// The questions that the window's parts ask the user beyond the controller's own: the size of
// a new board, a generated puzzle's request and a picture puzzle's request (the editor's
// panel, the library's 新しい問題…) and the player's folder (the library's browser). Each
// dialog fills its answer only when the user confirms it. The window owns one; tests derive
// from it to script the answers. It knows neither the controller nor the window around it.

#include "control/ProblemEditor.h"

#include <QString>

class QWidget;

class TWindowQuestions {
public:
    // parent: the window that the dialogs are shown over.
    explicit TWindowQuestions(QWidget* parent = nullptr) : Parent(parent) {}
    virtual ~TWindowQuestions() = default;
    TWindowQuestions(const TWindowQuestions&) = delete;
    TWindowQuestions& operator=(const TWindowQuestions&) = delete;

    QWidget* Parent;

    // False when cancelled.
    virtual bool AskBoardSize(int& rows, int& cols);
    // Rows, columns, difficulty and seed (random unless changed).
    virtual bool AskGenerateRequest(TGenerateRequest& request);
    // A picture file, the board size (the picture's aspect unless changed), difficulty, seed.
    virtual bool AskPictureRequest(QString& path, TGenerateRequest& request);
    // The player's folder, starting at current; empty when cancelled.
    virtual QString AskLibraryFolder(const QString& current);
};
