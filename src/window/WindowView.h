#pragma once
// The controller's view on the window (TGameView): a passive view that sets the window's
// widgets as the controller says and asks the window's questions. The board's batches and the
// status line go to the board widget, the captions to their labels, the enabled commands and
// the loading of an Open to the command states, the player's commands to their actions, a file
// used to the recent files, the tick to the clock's timer, the problem editor's verdict and a
// generation's progress to the editor's panel; boxes and file dialogs are shown over the
// window.
//
// It knows no controller, and none of what it sets does: what the user does in answer reaches
// the controller through the main window, which connects the widgets' signals and actions to
// it. The main window makes the view before the controller and hands it the widgets once they
// exist (Parts); the controller may speak before that, and a part not there yet is passed
// over. Tests derive from it to script the questions and count the beeps.

#include "control/GameView.h"

#include <QMessageBox>

#include <memory>

class QLabel;
class QTimer;
class QWidget;
class TBoardWidget;
class TCommandStates;
class TEditorPanel;
class TPlayerActions;
class TRecentFiles;

class TWindowView : public TGameView {
public:
    // The widgets that the view sets, owned by the window.
    struct TParts {
        QWidget* Window = nullptr;      // the main window: the boxes' parent and caption
        QWidget* PanelMain = nullptr;   // the right-hand column, off while an Open loads
        TBoardWidget* Board = nullptr;
        QLabel* PanelRoom = nullptr;    // the room/star counter
        QLabel* PanelTime = nullptr;    // the clock
        QTimer* Timer = nullptr;        // the clock's one-second tick
        TCommandStates* Commands = nullptr;
        TPlayerActions* Player = nullptr;
        TRecentFiles* Recent = nullptr;
        TEditorPanel* Editor = nullptr;  // the editor's verdict and progress
    };

    TWindowView() = default;
    virtual ~TWindowView() = default;
    TWindowView(const TWindowView&) = delete;
    TWindowView& operator=(const TWindowView&) = delete;

    TParts Parts;

    void ShowBoard(const TBoardUpdate& update) override;
    void SetPanelRoomCaption(const QString& caption) override;
    void SetPanelTimeCaption(const QString& caption) override;
    void SetFormCaption(const QString& caption) override;
    void EnableCommands(std::uint16_t mask) override;
    void SetUndoEnabled(bool enabled) override;
    void SetTimerEnabled(bool enabled) override;
    void ShowLoading(bool loading) override;
    void ProcessPendingEvents() override;
    void ShowMessage(const QString& text) override;
    void ShowError(const QString& text) override;
    // One beep for a whole stroke of drawing by dragging.
    void Beep() override;
    bool AskYesCancel(const QString& question) override;
    bool ChooseOpenFile(TFileDialog& dialog) override;
    bool ChooseSaveFile(TFileDialog& dialog) override;
    void ShowStatus(const QString& text) override;
    void EnablePlayerCommands(std::uint8_t mask) override;
    void FileUsed(const QString& path, TPanel panel) override;
    void ShowEditorCheck(const TEditorCheck& check, bool canUndo, bool canRedo) override;
    void ShowGenerateProgress(double fraction) override;
    void GenerateEnded(bool done) override;

    // The system's beep (tests count it instead).
    virtual void SoundBeep();
    // A message box as the window shows it: long lines broken where Japanese text breaks.
    std::unique_ptr<QMessageBox> NewMessageBox(QMessageBox::Icon icon, const QString& text,
                                               QMessageBox::StandardButtons buttons);

private:
    bool RunFileDialog(TFileDialog& dialog, bool save);
};
