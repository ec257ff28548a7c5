#pragma once
// A view of the game controller without a display: it keeps what it was told to show and
// answers questions and file dialogs from a script.

// The whole controller: the session, its aids and its editor, and the engine they drive.
#include "board/PuzzleGame.h"
#include "control/GameController.h"
#include "control/PlayerAids.h"
#include "control/ProblemEditor.h"
#include "files/PuzzleText.h"

#include <QList>
#include <QStringList>

#include <functional>

// Shows a scripted file dialog: records it in shown, then takes the next of choices (relative
// to the current folder); false, as a cancel, for an empty name or when none is left.
bool ChooseScripted(TFileDialog& dialog, QStringList& choices, QList<TFileDialog>& shown);

// Asks a scripted question: records it in questions, then takes the next of answers (true =
// Yes); a Cancel when none is left.
bool AskScripted(const QString& question, QStringList& questions, QList<bool>& answers);

// A question takes the next entry of Answers (true = Yes) and is cancelled when none is left; a
// file dialog takes the next name of OpenChoices or SaveChoices (relative names resolve against
// the current folder) and is cancelled by an empty name or when none is left.
class TScriptedView : public TGameView {
public:
    QStringList Messages;  // results and errors, in order
    QStringList MessageCaptions;  // for each result: the window's caption when it showed
    QStringList Errors;    // the errors alone
    QStringList Questions;
    QList<bool> Answers;
    QStringList OpenChoices;
    QStringList SaveChoices;
    QList<TFileDialog> OpenDialogsShown;  // each dialog as it was set up when shown
    QList<TFileDialog> SaveDialogsShown;
    int Beeps = 0;
    int EventRuns = 0;       // ProcessPendingEvents calls
    int BoardChanges = 0;    // batches with records of the board
    int WholeBoards = 0;     // whole-board records (ckBoard, ckLaidOut) shown
    int Layouts = 0;         // ckLaidOut records shown
    std::uint16_t Commands = 0;
    bool UndoEnabled = false;
    bool TimerEnabled = false;
    bool Loading = false;
    QString RoomCaption;
    QString TimeCaption;
    QString FormCaption;
    TBoardMarks Marks;         // the marks shown last
    QString Status;            // the status line
    bool Covered = false;      // the board is hidden
    std::uint8_t PlayerCommands = 0;
    // Runs inside every ProcessPendingEvents while it is set.
    std::function<void()> DuringEvents;

    void ShowBoard(const TBoardUpdate& update) override;
    void SetPanelRoomCaption(const QString& caption) override { RoomCaption = caption; }
    void SetPanelTimeCaption(const QString& caption) override { TimeCaption = caption; }
    void SetFormCaption(const QString& caption) override { FormCaption = caption; }
    void EnableCommands(std::uint16_t mask) override;
    void SetUndoEnabled(bool enabled) override;
    void SetTimerEnabled(bool enabled) override { TimerEnabled = enabled; }
    void ShowLoading(bool loading) override { Loading = loading; }
    void ProcessPendingEvents() override;
    void ShowMessage(const QString& text) override;
    void ShowError(const QString& text) override;
    void Beep() override { ++Beeps; }
    bool AskYesCancel(const QString& question) override;
    bool ChooseOpenFile(TFileDialog& dialog) override;
    bool ChooseSaveFile(TFileDialog& dialog) override;
    void ShowStatus(const QString& text) override { Status = text; }
    void EnablePlayerCommands(std::uint8_t mask) override { PlayerCommands = mask; }
};
