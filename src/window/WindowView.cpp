// The controller's view on the window (see WindowView.h).

#include "window/WindowView.h"

#include "window/BoardWidget.h"
#include "window/CommandStates.h"
#include "window/EditorPanel.h"
#include "window/MessageLines.h"
#include "window/PlayerActions.h"
#include "window/RecentFiles.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

void TWindowView::ShowBoard(const TBoardUpdate& update)
{
    if (Parts.Board != nullptr)
        Parts.Board->PaintUpdate(update);
}

void TWindowView::ShowStatus(const QString& text)
{
    if (Parts.Board != nullptr)
        Parts.Board->ShowStatusLine(text);
}

void TWindowView::Beep()
{
    if (Parts.Board == nullptr || Parts.Board->MayBeep())
        SoundBeep();
}

void TWindowView::SoundBeep() { QApplication::beep(); }

void TWindowView::SetPanelRoomCaption(const QString& caption)
{
    if (Parts.PanelRoom != nullptr)
        Parts.PanelRoom->setText(caption);
}

void TWindowView::SetPanelTimeCaption(const QString& caption)
{
    if (Parts.PanelTime != nullptr)
        Parts.PanelTime->setText(caption);
}

void TWindowView::SetFormCaption(const QString& caption)
{
    if (Parts.Window != nullptr)
        Parts.Window->setWindowTitle(caption);
}

void TWindowView::EnableCommands(std::uint16_t mask)
{
    if (Parts.Commands != nullptr)
        Parts.Commands->SetCommandMask(mask);
}

void TWindowView::SetUndoEnabled(bool enabled)
{
    if (Parts.Commands != nullptr)
        Parts.Commands->SetUndoCommand(enabled);
}

void TWindowView::SetTimerEnabled(bool enabled)
{
    if (Parts.Timer == nullptr)
        return;
    if (enabled)
        Parts.Timer->start();
    else
        Parts.Timer->stop();
}

void TWindowView::ProcessPendingEvents() { QCoreApplication::processEvents(); }

// While an Open loads a file the right-hand column is disabled and the window drops presses
// and keys, because loading lets pending events run after every replayed move.
void TWindowView::ShowLoading(bool loading)
{
    if (loading)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    if (Parts.PanelMain != nullptr)
        Parts.PanelMain->setEnabled(!loading);
    if (Parts.Board != nullptr)
        Parts.Board->SetOpenLoading(loading);
    if (Parts.Commands != nullptr)
        Parts.Commands->SetLoadingState(loading);
}

void TWindowView::ShowMessage(const QString& text)
{
    NewMessageBox(QMessageBox::Information, text, QMessageBox::Ok)->exec();
}

void TWindowView::ShowError(const QString& text)
{
    NewMessageBox(QMessageBox::Warning, text, QMessageBox::Ok)->exec();
}

// Cancel is the default and the answer of Esc and of closing the box: only a deliberate Yes
// goes on.
bool TWindowView::AskYesCancel(const QString& question)
{
    const std::unique_ptr<QMessageBox> box =
        NewMessageBox(QMessageBox::Warning, question, QMessageBox::Yes | QMessageBox::Cancel);
    box->setDefaultButton(QMessageBox::Cancel);
    box->setEscapeButton(QMessageBox::Cancel);
    return box->exec() == QMessageBox::Yes;
}

bool TWindowView::ChooseOpenFile(TFileDialog& dialog) { return RunFileDialog(dialog, false); }

bool TWindowView::ChooseSaveFile(TFileDialog& dialog) { return RunFileDialog(dialog, true); }

bool TWindowView::RunFileDialog(TFileDialog& dialog, bool save)
{
    QFileDialog box(Parts.Window);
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
std::unique_ptr<QMessageBox> TWindowView::NewMessageBox(QMessageBox::Icon icon, const QString& text,
                                                      QMessageBox::StandardButtons buttons)
{
    // The box takes the pointer, and with it the release of a press on the board.
    if (Parts.Board != nullptr)
        Parts.Board->EndStroke();
    const QString caption = Parts.Window != nullptr ? Parts.Window->windowTitle() : QString();
    auto box = std::make_unique<QMessageBox>(icon, caption, QString(), buttons, Parts.Window);
    // Qt's box wraps a text wider than half the screen (at most 500 pixels) with its icon and
    // margins; the lines stay well inside that.
    const QScreen* screen = Parts.Window != nullptr ? Parts.Window->screen() : nullptr;
    const int screenWidth = screen != nullptr ? screen->availableGeometry().width() : 800;
    const int maxWidth = std::max(240, std::min(screenWidth / 2, 500) - 120);
    box->setTextFormat(Qt::PlainText);
    box->setText(BreakMessageLines(text, QFontMetrics(box->font()), maxWidth));
    return box;
}

void TWindowView::FileUsed(const QString& path, TPanel panel)
{
    if (Parts.Recent != nullptr)
        Parts.Recent->Used(path, panel == pnEditing ? 1 : 2);  // the tag of the panel's buttons
}

void TWindowView::EnablePlayerCommands(std::uint8_t mask)
{
    if (Parts.Player != nullptr)
        Parts.Player->Enable(mask);
}

void TWindowView::ShowEditorCheck(const TEditorCheck& check, bool canUndo, bool canRedo)
{
    if (Parts.Editor != nullptr)
        Parts.Editor->ShowEditorCheck(check, canUndo, canRedo);
}

void TWindowView::ShowGenerateProgress(double fraction)
{
    if (Parts.Editor != nullptr)
        Parts.Editor->ShowGenerateProgress(fraction);
}

void TWindowView::GenerateEnded(bool done)
{
    if (Parts.Editor != nullptr)
        Parts.Editor->GenerateEnded(done);
}
