// Game control: the menu of the two uses, the command buttons and their enabling, the size
// choice of a new problem, the clock and the help text.
//
// Mode says what a press on the board does: mdIdle nothing, mdEdit edits stars, mdSolve marks
// lines. The command masks (cm* in GameConstants.h) enable the command buttons; Undo alone is
// also switched by the moves. Every command that would drop unsaved work asks first, and a
// Cancel, or a dialog closed without a choice, ends the command with nothing changed.

#include "window/BrindlemarU.h"

#include "surface/MyImageU.h"
#include "board/GameConstants.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace {

const QString NewQuestion = QStringLiteral("保存してませんが，新規作成しますか");
const QString OpenQuestion = QStringLiteral("保存してませんが，新しい問題を開きますか ? ");
const QString StartQuestion = QStringLiteral("最初からやり直しますか ? ");
const QString CloseQuestion = QStringLiteral("保存してませんが，終了しますか");
const QString LogFullMessage = QStringLiteral(
    "手順の記録がいっぱい（%1手）のため、一手戻すことができません。\n"
    "保存するか、開始からやり直してください。");

const QString FirstPuzzleName = QStringLiteral("BrindlemarG00");
// The name of a new problem: "Brindlemar" and the size letter.
constexpr std::array<const char*, 4> SizeLetters = {"", "G", "H", "S"};

constexpr double SecondsPerDay = 24.0 * 3600.0;

// Clears a radio group's selection (an exclusive group cannot be unchecked directly).
void ClearSelection(QButtonGroup* group)
{
    QAbstractButton* checked = group->checkedButton();
    if (checked == nullptr)
        return;
    const QSignalBlocker block(group);
    group->setExclusive(false);
    checked->setChecked(false);
    group->setExclusive(true);
}

// While an Open loads a file: the window is marked busy, the right-hand column is disabled and
// the event filter drops presses and keys, because loading lets pending events run after every
// replayed move.
class TLoadingGuard {
public:
    explicit TLoadingGuard(TFormMain& form) : Form(form)
    {
        Form.Loading = true;
        Form.PanelMain->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~TLoadingGuard()
    {
        QApplication::restoreOverrideCursor();
        Form.PanelMain->setEnabled(true);
        Form.Loading = false;
    }
    TLoadingGuard(const TLoadingGuard&) = delete;
    TLoadingGuard& operator=(const TLoadingGuard&) = delete;

private:
    TFormMain& Form;
};

}  // namespace

void TFormMain::CollectCommandButtons()
{
    CommandButtons = {ButtonNew,   ButtonOpen,  ButtonSave,     ButtonStart,  ButtonUndo,
                      ButtonPause, ButtonContinue, ButtonSaveAll, ButtonOpenAll};
}

// A click on the item already selected changes nothing. The clock is not touched: a running
// clock keeps running.
void TFormMain::RadioGroupMenuClick()
{
    const int item = RadioGroupMenuItems->checkedId();
    PanelMondai->setVisible(item == 0);
    PanelPuzzle->setVisible(item == 1);
    if (item == 0) {
        EnableCommands(cmEditing);
        Mode = mdEdit;
    } else if (item == 1) {
        EnableCommands(cmSolvingMenu);
        Mode = mdIdle;
    }
}

// The board stays as it is until a size is picked; meanwhile its stars can be edited.
void TFormMain::ButtonNewClick()
{
    if (Modified && !AskYesCancel(NewQuestion))
        return;
    Mode = mdEdit;
    ClearSelection(RadioGroupSizeItems);
    RadioGroupSize->show();
}

// The new empty board replaces the game that was on the board: its moves and its clock go
// with it, so that a game saved now holds the new board and nothing of the old one. The
// snapshot stays, and Start puts the puzzle it holds back whole.
void TFormMain::RadioGroupSizeClick()
{
    const int k = RadioGroupSizeItems->checkedId();
    if (k < 0 || k >= static_cast<int>(BoardSizes.size()))
        return;
    const TBoardSize& size = BoardSizes[static_cast<std::size_t>(k)];
    SetBoardSize(size.Rows, size.Cols);
    InitBoard();
    FitBoard();
    PaintBoard();
    MoveCount = 0;
    SetTimerEnabled(false);
    BaseSeconds = 0;
    ElapsedSeconds = 0;
    ShowClock();
    SetPuzzleName(QStringLiteral("Brindlemar") + QLatin1String(SizeLetters[static_cast<std::size_t>(k)]));
    SaveDialog.FilterIndex = k + 1;
    RadioGroupSize->hide();
}

// The file is read and checked before anything changes. Loading lets pending events run after
// every replayed move, so the window is guarded meanwhile (see TLoadingGuard).
void TFormMain::ButtonOpenClick(int tag)
{
    if (Loading)
        return;
    if (Modified && !AskYesCancel(OpenQuestion))
        return;
    if (!ChooseOpenFile(OpenDialog))
        return;
    const QString path = OpenDialog.FileName;
    const bool withMoves = tag == 2;
    QStringList lines;
    if (!ReadPuzzleFile(path, withMoves, lines))
        return;

    const TLoadingGuard guard(*this);
    const QStringList previousText = MemoMondai;
    MemoMondai = lines;
    if (!OpenRecordBook()) {
        MemoMondai = previousText;  // the board is still the old one
        return;
    }
    // The game on the board ends here, and its clock with it; the loaded game's clock starts
    // with Start or Continue.
    SetTimerEnabled(false);
    // The lines passed the same check that LoadPuzzleLines makes, so the board is always
    // loaded; false can only mean that the star count report of a problem could not be
    // written, which has been told: the Open goes on.
    LoadPuzzleLines(withMoves);
    // False only when the record could not be looked up (told): the puzzle is named anyway.
    SetPuzzleName(path);
    RememberLoadedPuzzle(path);
    Modified = false;
    PaintBoard();
    if (tag == 1) {
        // A problem has no game yet: nothing of the old game's time is shown or saved with it.
        BaseSeconds = 0;
        ElapsedSeconds = 0;
        ShowClock();
        Mode = mdEdit;
        EnableCommands(cmEditing);
    }
}

void TFormMain::ButtonSaveClick(int tag)
{
    SaveDialog.FileName = tag == 1 ? PuzzleName : PuzzleName + QChar('_');
    if (!ChooseSaveFile(SaveDialog))
        return;
    const QString path = SaveDialog.FileName;
    if (tag == 2) {
        SavePuzzleFile(path, true);
        return;
    }
    if (SavePuzzleFile(path, false))
        SetPuzzleName(path);
}

// Asks whenever unsaved changes would be lost: moves, and star edits of a problem, which the
// restart replaces with the loaded puzzle.
void TFormMain::ButtonStartClick()
{
    if (Modified && !AskYesCancel(StartQuestion))
        return;
    RestartPuzzle();
    PutBackLoadedPuzzleName();
    PaintBoard();
    MoveCount = 0;
    Mode = mdSolve;
    BaseSeconds = 0;
    ElapsedSeconds = 0;
    ShowClock();
    RunStart = Now();
    SetTimerEnabled(true);
    EnableCommands(cmRunning);
}

// The last move is taken back by the opposite click on its segment: a left click by a right
// click, any other button (right or middle, which act alike) by a left click. MarkLine logs
// that click as a new move unless it refuses it; only then do both leave the log.
void TFormMain::ButtonUndoClick()
{
    if (MoveCount == 0)
        return;
    if (MoveCount >= MaxMoves) {
        // The opposite click could not be logged.
        Beep();
        ShowMessage(LogFullMessage.arg(MaxMoves));
        return;
    }
    const TMoveRec last = Moves[MoveCount];
    const std::uint16_t before = MoveCount;
    MarkLine(last.Button == mbLeft ? mbRight : mbLeft, last.Row, last.Col);
    if (MoveCount == before + 1)
        MoveCount = static_cast<std::uint16_t>(before - 1);
    SetUndoEnabled(MoveCount > 0);
}

// The clock is read once more at the press, so the time up to the pause counts.
void TFormMain::ButtonPauseClick()
{
    if (Timer->isActive())
        TimerTimer();
    Mode = mdIdle;
    SetTimerEnabled(false);
    BaseSeconds = ElapsedSeconds;
    EnableCommands(cmPaused);
}

void TFormMain::ButtonContinueClick()
{
    Mode = mdSolve;
    RunStart = Now();
    SetTimerEnabled(true);
    EnableCommands(cmRunning);
    SetUndoEnabled(MoveCount > 0);
}

// The elapsed time is worked out from the start of the run on every tick, so late or missed
// ticks do not add up. A clock set back counts as no time passed.
void TFormMain::TimerTimer()
{
    const double run = std::max(0.0, (Now() - RunStart) * SecondsPerDay);
    std::int32_t seconds = 0;
    RoundToInt32(run, seconds);
    const std::int64_t elapsed = std::int64_t{BaseSeconds} + seconds;
    ElapsedSeconds = static_cast<std::int32_t>(
        std::min<std::int64_t>(elapsed, std::numeric_limits<std::int32_t>::max()));
    ShowClock();
}

void TFormMain::ButtonCloseClick()
{
    if (Modified && !AskYesCancel(CloseQuestion))
        return;
    CloseConfirmed = true;
    close();
}

void TFormMain::PanelSetsumeiMouseDown()
{
    MemoSetsumei->show();
    MemoSetsumei->raise();
}

void TFormMain::PanelSetsumeiMouseUp() { MemoSetsumei->hide(); }

void TFormMain::ShowClock() { SetPanelTimeCaption(ClockCaption(ElapsedSeconds)); }

void TFormMain::RememberLoadedPuzzle(const QString& path)
{
    LoadedPuzzlePath = path;
    LoadedPuzzleName = PuzzleName;
}

// A restart puts the loaded puzzle back; when a new problem or a saved one has been named
// since, the name goes back too, so that a solving time is never recorded (nor an answer file
// written) under the name of another board. The built-in sample is named without a record.
void TFormMain::PutBackLoadedPuzzleName()
{
    if (PuzzleName == LoadedPuzzleName)
        return;
    if (LoadedPuzzlePath.isEmpty()) {
        PuzzleName = LoadedPuzzleName;
        BestSeconds = 0;
        SetFormCaption(FormCaption);
        return;
    }
    SetPuzzleName(LoadedPuzzlePath);
}
