#pragma once
// The problem editor's commands in the window: the editor panel's actions and buttons taken to
// the game session, whose commands they are (undo, redo and clearing of star edits, any size,
// trying, generating), with the window's questions asked first (the size of any board, a
// generated or a picture puzzle's request) and the progress box of a generation opened on the
// panel. Only stopping a check and cancelling a generation, which touch nothing of the session,
// go to the controller's editor itself. Each is a thin call into the controller.

#include "control/GameView.h"

#include <QObject>

class TEditorPanel;
class TGameController;
class TWindowQuestions;
class TWindowView;

class TEditorCommands final : public QObject {
    Q_OBJECT

public:
    TEditorCommands(QObject* parent, TGameController& control, TEditorPanel& panel,
                    TWindowQuestions& questions, TWindowView& view);

signals:
    // A panel of the menu is to be brought into view (the solving panel, for a tried problem).
    void PanelWanted(TPanel panel);

private:
    TGameController& Control;
    TEditorPanel& Panel;
    TWindowQuestions& Questions;
    TWindowView& View;

    // The size choice's last item: any size, asked for in a dialog.
    void AnySize();
    void TryEditedProblem();
    void Generate();
    void PictureProblem();
};
