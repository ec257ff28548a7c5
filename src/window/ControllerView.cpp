// What the controller shows (TGameView), on the window: the board's changes through the
// painter, the captions, the enabled commands, the clock's tick, boxes and file dialogs. None of
// it calls the controller back; what the user does in answer reaches it through the window's
// handlers.

#include "window/BrindlemarU.h"

#include "board/PuzzleGame.h"
#include "surface/MyImageU.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>

#include <algorithm>

// The last whole-board record covers everything before it: the board is fitted (when a layout
// came before it) and repainted once, then only what changed after it is drawn.
void TFormMain::ShowBoardChanges(const std::vector<TChange>& changes)
{
    if (Image == nullptr)
        return;
    // While an Open replays its moves the board is painted once, when it is done.
    if (OpenLoading) {
        for (const TChange& change : changes) {
            if (change.Kind == ckLaidOut) {
                Navigation->FitView();
                SyncScrollBars();
            }
        }
        BoardPending = true;
        return;
    }
    std::size_t first = 0;
    bool whole = false;
    bool laidOut = false;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        if (changes[i].Kind == ckBoard || changes[i].Kind == ckLaidOut) {
            first = i + 1;
            whole = true;
        }
        laidOut = laidOut || changes[i].Kind == ckLaidOut;
    }
    if (whole) {
        if (laidOut) {
            Navigation->FitView();
            SyncScrollBars();
        }
        Painter->PaintBoard();
    }
    for (std::size_t i = first; i < changes.size(); ++i)
        Painter->PaintChange(changes[i]);
}

// The marks are drawn by every repaint from now on; the old ones go with this one.
void TFormMain::ShowMarks(const TBoardMarks& marks)
{
    if (Image == nullptr)
        return;
    Painter->Marks = marks;
    Painter->PaintBoard();
}

void TFormMain::ShowBoardCovered(bool covered)
{
    if (Image == nullptr || Painter->Covered == covered)
        return;
    Painter->Covered = covered;
    Painter->PaintBoard();
}

void TFormMain::ShowStatus(const QString& text)
{
    if (LabelStatus == nullptr) {
        LabelStatus = new QLabel(PanelImage);
        LabelStatus->setObjectName(QStringLiteral("LabelStatus"));
        LabelStatus->setAttribute(Qt::WA_TransparentForMouseEvents);
        LabelStatus->setWordWrap(false);
        LabelStatus->setStyleSheet(QStringLiteral(
            "QLabel { background: #FFFFE0; color: black; border: 1px solid #808080; "
            "padding: 3px; }"));
    }
    if (text.isEmpty()) {
        LabelStatus->hide();
        return;
    }
    // As wide as the text needs, at most the board area less a margin on each side. The lines
    // are broken here, between phrases: the label's own word wrap would break Japanese between
    // any two characters (「2行2｜列」, 「あり｜ます」).
    const int margin = 6;
    const int inside = 2 * (3 + 1);  // the padding and the border of the style sheet
    const QWidget* area = Image != nullptr ? static_cast<QWidget*>(Image) : PanelImage;
    const int width = std::max(80, area->width() - 2 * margin);
    LabelStatus->setMaximumWidth(width);
    LabelStatus->setText(
        BreakMessageLines(text, QFontMetrics(LabelStatus->font()), width - inside - 2));
    LabelStatus->adjustSize();
    LabelStatus->move(area->mapTo(PanelImage, QPoint(margin, margin)));
    LabelStatus->show();
    LabelStatus->raise();
}

void TFormMain::ShowView(TRepaint repaint)
{
    if (Image == nullptr)
        return;
    SyncScrollBars();
    switch (repaint) {
    case rpQuick:
        Painter->PaintMoved();
        break;
    case rpFull:
        Painter->PaintBoard();
        break;
    default:
        break;
    }
}

void TFormMain::SyncScrollBars()
{
    if (Image == nullptr)
        return;
    // Setting a position from here is no scroll event; the bars keep it within their range.
    const QSignalBlocker blockTate(ScrollBarTate);
    const QSignalBlocker blockYoko(ScrollBarYoko);
    const QSignalBlocker blockUnit(TrackBarUnit);
    ScrollBarTate->setRange(1 - Game().Rows, Game().Rows - 1);
    ScrollBarYoko->setRange(1 - Game().Cols, Game().Cols - 1);
    ScrollBarTate->setValue(Navigation->ScrollY());
    ScrollBarYoko->setValue(Navigation->ScrollX());
    TrackBarUnit->setValue(Navigation->Unit());
}

// One beep for a whole stroke of drawing by dragging.
void TFormMain::Beep()
{
    if (StrokeButton != 0 && StrokeBeeped)
        return;
    StrokeBeeped = StrokeButton != 0;
    SoundBeep();
}

void TFormMain::SoundBeep() { QApplication::beep(); }

void TFormMain::SetPanelRoomCaption(const QString& caption) { PanelRoom->setText(caption); }

void TFormMain::SetPanelTimeCaption(const QString& caption) { PanelTime->setText(caption); }

void TFormMain::SetFormCaption(const QString& caption) { setWindowTitle(caption); }

// A greyed button takes no click, so the ones that wait for Pause say so when pointed at.
void TFormMain::EnableCommands(std::uint16_t mask)
{
    for (std::size_t i = 0; i < CommandButtons.size(); ++i)
        if (CommandButtons[i] != nullptr)
            CommandButtons[i]->setEnabled(((mask >> i) & 1U) != 0);
    const QString why = mask == cmRunning ? RunningCommandsNote : QString();
    ButtonStart->setToolTip(why);
    ButtonSaveAll->setToolTip(why);
    UpdateLibraryButtons(mask);
}

void TFormMain::SetUndoEnabled(bool enabled) { ButtonUndo->setEnabled(enabled); }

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
    if (!loading && BoardPending && Image != nullptr) {
        BoardPending = false;
        Painter->PaintBoard();
    }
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
