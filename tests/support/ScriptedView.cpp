/*
 * Stands in for a display in controller tests: what it is told to show is stored in plain fields,
 * and its questions are answered from lists the test fills beforehand. ChooseScripted and
 * AskScripted take the lists as parameters, so that another view can use the same rules. Both
 * record the request before looking for an answer.
 */
#include "ScriptedView.h"

#include <QDir>

bool ChooseScripted(TFileDialog& dialog, QStringList& choices, QList<TFileDialog>& shown)
{
    shown << dialog;
    const QString choice = choices.isEmpty() ? QString() : choices.takeFirst();
    // An empty entry is used up like any other: with choices "" and "a.txt" the first dialog is
    // cancelled and the second gets a.txt.
    if (choice.isEmpty())
        return false;
    dialog.FileName = QDir::current().absoluteFilePath(choice);
    return true;
}

void TScriptedView::ShowBoard(const TBoardUpdate& update)
{
    BoardChanges += update.Changes.empty() ? 0 : 1;
    for (const TChange& c : update.Changes) {
        // A ckLaidOut record counts here and in Layouts: a batch of one ckBoard and one ckLaidOut
        // adds 2 here, 1 to Layouts and 1 to BoardChanges.
        WholeBoards += c.Kind == ckBoard || c.Kind == ckLaidOut ? 1 : 0;
        Layouts += c.Kind == ckLaidOut ? 1 : 0;
    }
    if (update.MarksChanged)
        Marks = update.Marks;
    if (update.CoverChanged)
        Covered = update.Covered;
}

void TScriptedView::EnableCommands(std::uint16_t mask)
{
    Commands = mask;
    UndoEnabled = (mask & cbUndo) != 0;
}

void TScriptedView::SetUndoEnabled(bool enabled)
{
    UndoEnabled = enabled;
    Commands = static_cast<std::uint16_t>(enabled ? Commands | cbUndo : Commands & ~cbUndo);
}

void TScriptedView::ProcessPendingEvents()
{
    ++EventRuns;
    if (DuringEvents)
        DuringEvents();
}

void TScriptedView::ShowError(const QString& text)
{
    Messages << text;
    Errors << text;
}

bool AskScripted(const QString& question, QStringList& questions, QList<bool>& answers)
{
    questions << question;
    return !answers.isEmpty() && answers.takeFirst();
}

bool TScriptedView::AskYesCancel(const QString& question)
{
    return AskScripted(question, Questions, Answers);
}

bool TScriptedView::ChooseOpenFile(TFileDialog& dialog)
{
    return ChooseScripted(dialog, OpenChoices, OpenDialogsShown);
}

bool TScriptedView::ChooseSaveFile(TFileDialog& dialog)
{
    return ChooseScripted(dialog, SaveChoices, SaveDialogsShown);
}

void TScriptedView::ShowMessage(const QString& text)
{
    Messages << text;
    // Errors go to Messages without a caption, so the indexes of the two lists agree only until
    // the first error.
    MessageCaptions << FormCaption;
}
