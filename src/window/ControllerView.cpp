// What the controller shows (TGameView), on the window: the board's batches and the status line
// through the board widget, the captions, the enabled commands, the clock's tick, boxes and
// file dialogs. None of it calls the controller back; what the user does in answer reaches it
// through the window's handlers.

#include "window/MainWindow.h"

#include "window/MessageLines.h"

#include "board/PuzzleGame.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>

void TFormMain::ShowBoard(const TBoardUpdate& update) { Board->PaintUpdate(update); }

void TFormMain::ShowStatus(const QString& text) { Board->ShowStatusLine(text); }

// One beep for a whole stroke of drawing by dragging.
void TFormMain::Beep()
{
    if (Board->MayBeep())
        SoundBeep();
}

void TFormMain::SoundBeep() { QApplication::beep(); }

void TFormMain::SetPanelRoomCaption(const QString& caption) { PanelRoom->setText(caption); }

void TFormMain::SetPanelTimeCaption(const QString& caption) { PanelTime->setText(caption); }

void TFormMain::SetFormCaption(const QString& caption) { setWindowTitle(caption); }

// A greyed button takes no click, so the ones that wait for Pause say so when pointed at.
void TFormMain::EnableCommands(std::uint16_t mask)
{
    Commands = mask;
    for (std::size_t i = 0; i < CommandButtons.size(); ++i)
        CommandButtons[i]->setEnabled(((mask >> i) & 1U) != 0);
    const QString why = mask == cmRunning ? RunningCommandsNote : QString();
    ButtonStart->setToolTip(why);
    ButtonSaveAll->setToolTip(why);
    if (Library)
        Library->UpdateButtons(mask);
    ShowCommandStates();
}

void TFormMain::SetUndoEnabled(bool enabled)
{
    ButtonUndo->setEnabled(enabled);
    Commands = static_cast<std::uint16_t>(enabled ? Commands | cbUndo : Commands & ~cbUndo);
    ShowCommandStates();
}

void TFormMain::SetTimerEnabled(bool enabled)
{
    if (enabled)
        Timer->start();
    else
        Timer->stop();
}

void TFormMain::ProcessPendingEvents() { QCoreApplication::processEvents(); }

// While an Open loads a file the right-hand column is disabled and the event filter drops
// presses and keys, because loading lets pending events run after every replayed move.
void TFormMain::ShowLoading(bool loading)
{
    OpenLoading = loading;
    if (loading)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    PanelMain->setEnabled(!loading);
    Board->SetOpenLoading(loading);
    ShowCommandStates();
}

void TFormMain::ShowMessage(const QString& text)
{
    NewMessageBox(QMessageBox::Information, text, QMessageBox::Ok)->exec();
}

void TFormMain::ShowError(const QString& text)
{
    NewMessageBox(QMessageBox::Warning, text, QMessageBox::Ok)->exec();
}

// Cancel is the default and the answer of Esc and of closing the box: only a deliberate Yes
// goes on.
bool TFormMain::AskYesCancel(const QString& question)
{
    const std::unique_ptr<QMessageBox> box =
        NewMessageBox(QMessageBox::Warning, question, QMessageBox::Yes | QMessageBox::Cancel);
    box->setDefaultButton(QMessageBox::Cancel);
    box->setEscapeButton(QMessageBox::Cancel);
    return box->exec() == QMessageBox::Yes;
}

bool TFormMain::ChooseOpenFile(TFileDialog& dialog) { return RunFileDialog(dialog, false); }

bool TFormMain::ChooseSaveFile(TFileDialog& dialog) { return RunFileDialog(dialog, true); }

bool TFormMain::RunFileDialog(TFileDialog& dialog, bool save)
{
    QFileDialog box(this);
    box.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    box.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    box.setOption(QFileDialog::DontConfirmOverwrite, !dialog.OverwritePrompt);
    QStringList filters;
    for (const TFileDialog::TFilter& filter : dialog.Filters)
        filters << QStringLiteral("%1 (%2)").arg(filter.Description, filter.Pattern);
    box.setNameFilters(filters);
    if (dialog.FilterIndex >= 1 && dialog.FilterIndex <= filters.size())
        box.selectNameFilter(filters[dialog.FilterIndex - 1]);
    box.setDefaultSuffix(dialog.DefaultExt);
    // A name with a folder (the file chosen last time) starts there; a bare name starts in
    // the initial folder.
    const QFileInfo offered(dialog.FileName);
    if (dialog.FileName.contains(QChar('/'))) {
        box.setDirectory(offered.absolutePath());
        box.selectFile(offered.fileName());
    } else {
        box.setDirectory(QDir(dialog.InitialDir).absolutePath());
        box.selectFile(dialog.FileName);
    }
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty())
        return false;
    dialog.FileName = box.selectedFiles().constFirst();
    if (const qsizetype index = filters.indexOf(box.selectedNameFilter()); index >= 0)
        dialog.FilterIndex = static_cast<int>(index) + 1;
    return true;
}

// The box's text is broken into lines short enough that the box never needs to wrap it: Qt
// would break it anywhere, in the middle of a word.
std::unique_ptr<QMessageBox> TFormMain::NewMessageBox(QMessageBox::Icon icon, const QString& text,
                                                      QMessageBox::StandardButtons buttons)
{
    // The box takes the pointer, and with it the release of a press on the board.
    Board->EndStroke();
    auto box = std::make_unique<QMessageBox>(icon, windowTitle(), QString(), buttons, this);
    // Qt's box wraps a text wider than half the screen (at most 500 pixels) with its icon and
    // margins; the lines stay well inside that.
    const QScreen* screen = this->screen();
    const int screenWidth = screen != nullptr ? screen->availableGeometry().width() : 800;
    const int maxWidth = std::max(240, std::min(screenWidth / 2, 500) - 120);
    box->setTextFormat(Qt::PlainText);
    box->setText(BreakMessageLines(text, QFontMetrics(box->font()), maxWidth));
    return box;
}

void TFormMain::FileUsed(const QString& path, TPanel panel)
{
    Recent->Used(path, panel == pnEditing ? 1 : 2);  // the tag of the panel's buttons
}

// The controller may speak before the actions exist.
void TFormMain::EnablePlayerCommands(std::uint8_t mask)
{
    if (Player)
        Player->Enable(mask);
}
