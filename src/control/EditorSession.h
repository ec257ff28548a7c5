#pragma once
// The problem editor (TProblemEditor) calls the game session back through this interface alone.

#include "control/BoardMarks.h"
#include "control/GameView.h"

#include <QString>

// What the editor needs of the game session beside it; the session implements it, so the editor
// knows nothing else of it. The operations are the session's own, as its header tells them.
class TEditorSession {
public:
    virtual bool LoadingFile() const = 0;
    // Passes what the engine did on to the view (and every record through SeeChange).
    virtual void ShowChanges(bool draw = true) = 0;
    virtual void SetStatus(const QString& text) = 0;
    // Marks that are the editor's own: shown, but not kept as the game's.
    virtual void ShowEditorMarks(const TBoardMarks& marks) = 0;
    // The boards the editor's commands ask for: an empty one, and the edited one played now.
    virtual void NewBoard(int rows, int cols) = 0;
    virtual void PlayBoardNow() = 0;
    // What a puzzle that the editor laid out itself needs of the session.
    virtual void NewPuzzle() = 0;
    virtual void NameUnrecordedPuzzle(const QString& name) = 0;
    virtual void StopClockAtZero() = 0;
    virtual void SetSaveFilter(int filterIndex) = 0;
    virtual void SetProblemEdited(bool edited) = 0;
    virtual void ChoosePanel(TPanel panel) = 0;
    virtual void StartGame() = 0;

protected:
    ~TEditorSession() = default;
};
