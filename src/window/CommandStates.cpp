/*
 * Works out which column buttons and menu actions can be used from three inputs: the last mask,
 * the loading flag and the panels now shown. The setters store their input and then call Refresh,
 * which derives the menu actions afresh and so can be called at any time. PressOpen and PressSave
 * go the other way, turning a file menu command into a click on a column button, so both routes
 * end in the same handler.
 */
#include "window/CommandStates.h"

#include "window/CommandColumn.h"

#include "control/GameView.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>

TCommandStates::TCommandStates(const TCommandColumn& column, QObject* parent)
    : QObject(parent), Column(column)
{
}

// A greyed button takes no click, so the ones that wait for Pause say so when pointed at.
void TCommandStates::SetCommandMask(std::uint16_t mask)
{
    Mask = mask;
    for (std::size_t i = 0; i < Column.CommandButtons.size(); ++i)
        Column.CommandButtons[i]->setEnabled(((mask >> i) & 1U) != 0);
    const QString why = mask == cmRunning ? RunningCommandsNote : QString();
    Column.ButtonStart->setToolTip(why);
    Column.ButtonSaveAll->setToolTip(why);
    // Listeners run with Mask and the buttons already up to date, but before Refresh has brought
    // the menu actions into line.
    emit MaskShown(mask);
    Refresh();
}

void TCommandStates::SetUndoCommand(bool enabled)
{
    Column.ButtonUndo->setEnabled(enabled);
    Mask = static_cast<std::uint16_t>(enabled ? Mask | cbUndo : Mask & ~cbUndo);
    Refresh();
}

void TCommandStates::SetLoadingState(bool loading)
{
    // Mask stays as it was, so the end of loading brings the actions back without a new mask.
    Loading = loading;
    Refresh();
}

// 開く and 保存 of the ファイル menu follow the panel shown.
void TCommandStates::Refresh()
{
    // UseActions stands for the whole set: the other action pointers are used unchecked below, so
    // they must be set by the time it is.
    if (UseActions == nullptr)
        return;
    const bool problemShown = Column.PanelMondai->isVisibleTo(Column.PanelMain);
    const bool puzzleShown = Column.PanelPuzzle->isVisibleTo(Column.PanelMain);
    for (std::size_t i = 0; i < CommandActions.size(); ++i) {
        // With mask 0x102 (bits 1 and 8) and just the solving panel shown, entry 1 goes off and
        // entry 8 on. ActionOpen reads these results further down, so this loop has to come first.
        const bool shown = Column.CommandButtons[i]->parentWidget() == Column.PanelMondai
                               ? problemShown
                               : puzzleShown;
        CommandActions[i]->setEnabled(!Loading && shown && ((Mask >> i) & 1U) != 0);
    }
    UseActions->setEnabled(!Loading);
    SizeActions->setEnabled(!Loading && Column.RadioGroupSize->isVisibleTo(Column.PanelMain));
    ActionClose->setEnabled(!Loading);
    // With no panel shown yet, 開く picks the solving panel first.
    ActionOpen->setEnabled(problemShown  ? CommandActions[1]->isEnabled()
                           : puzzleShown ? CommandActions[8]->isEnabled()
                                         : !Loading);
    ActionSave->setEnabled(problemShown  ? CommandActions[2]->isEnabled()
                           : puzzleShown && CommandActions[7]->isEnabled());
    MenuRecent->setEnabled(!Loading);
    ActionLibrary->setEnabled(!Loading);
}

void TCommandStates::PressOpen()
{
    if (!ActionOpen->isEnabled())
        return;
    if (Column.PanelMondai->isVisibleTo(Column.PanelMain)) {
        Column.ButtonOpen->click();
    } else {
        // The click runs its handlers before it returns, so they can enable ButtonOpenAll in time;
        // a click on a disabled button does nothing.
        if (!Column.PanelPuzzle->isVisibleTo(Column.PanelMain))
            Column.RadioGroupMenuItems->button(1)->click();
        Column.ButtonOpenAll->click();
    }
}

void TCommandStates::PressSave()
{
    if (!ActionSave->isEnabled())
        return;
    if (Column.PanelMondai->isVisibleTo(Column.PanelMain))
        Column.ButtonSave->click();
    else
        Column.ButtonSaveAll->click();
}
