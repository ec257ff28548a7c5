// The handlers of the command buttons, as thin calls into the game controller, and the help
// over the board.

#include "window/MainWindow.h"

#include "window/ColumnWidgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

void TFormMain::RadioGroupMenuClick()
{
    const int item = RadioGroupMenuItems->checkedId();
    PanelMondai->setVisible(item == 0);
    PanelPuzzle->setVisible(item == 1);
    Library->PanelLibrary->setVisible(item == 1);
    CommandStates->Refresh();
    // The surface takes its size for the panel and shows the panel's board in one repaint.
    Board->WithOneRepaint([this, item] {
        Editor->ShowVerdictPanel(item == 0);
        Control->ChoosePanel(item == 0 ? pnEditing : item == 1 ? pnSolving : pnNone);
    });
}

void TFormMain::ButtonNewClick()
{
    if (!Control->ButtonNewClick())
        return;
    ClearRadioSelection(RadioGroupSizeItems);
    RadioGroupSize->show();
    CommandStates->Refresh();
}

void TFormMain::RadioGroupSizeClick()
{
    const int k = RadioGroupSizeItems->checkedId();
    if (k < 0)
        return;
    Control->RadioGroupSizeClick(k);
    RadioGroupSize->hide();
    CommandStates->Refresh();
}

// The buttons of the problem panel have tag 1, those of the solving panel tag 2.
void TFormMain::ButtonOpenClick(int tag)
{
    if (tag == 1)
        Control->OpenProblem();
    else
        Control->OpenGame();
}

void TFormMain::ButtonSaveClick(int tag)
{
    if (tag == 1)
        Control->SaveProblem();
    else
        Control->SaveGame();
}

void TFormMain::ButtonStartClick() { Control->ButtonStartClick(); }

void TFormMain::ButtonUndoClick() { Control->ButtonUndoClick(); }

void TFormMain::ButtonPauseClick() { Control->ButtonPauseClick(); }

void TFormMain::ButtonContinueClick() { Control->ButtonContinueClick(); }

void TFormMain::TimerTimer() { Control->TimerTimer(); }

void TFormMain::ButtonCloseClick()
{
    if (!Control->ButtonCloseClick())
        return;
    CloseConfirmed = true;
    close();
}

// Held down, the panel shows the help text over the board until it is released; a short
// click opens the help window as well, since the text is gone again at once.
void TFormMain::PanelSetsumeiMouseDown()
{
    HelpPressTime.start();
    Board->MemoSetsumei->show();
    Board->MemoSetsumei->raise();
}

void TFormMain::PanelSetsumeiMouseUp()
{
    Board->MemoSetsumei->hide();
    if (HelpPressTime.isValid() && HelpPressTime.elapsed() < QApplication::startDragTime())
        ShowHelpWindow();
    HelpPressTime.invalidate();
}

void TFormMain::ShowHelpWindow()
{
    if (HelpWindow == nullptr)
        HelpWindow = new THelpWindow(this);
    HelpWindow->show();
    HelpWindow->raise();
    HelpWindow->activateWindow();
}
