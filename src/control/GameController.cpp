#include "control/GameController.h"
#include "control/PlayerAids.h"

#include "board/GameConstants.h"
#include "board/PuzzleGame.h"
#include "board/Rounding.h"
#include "files/PuzzleText.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

const QString NewQuestion = QStringLiteral("保存してませんが，新規作成しますか");
const QString OpenQuestion = QStringLiteral("保存してませんが，新しい問題を開きますか ? ");
const QString StartQuestion = QStringLiteral("最初からやり直しますか ? ");
const QString CloseQuestion = QStringLiteral("保存してませんが，終了しますか ? ");
const QString EditedStartQuestion =
    QStringLiteral("編集した問題は保存されていません。\nこの盤のまま開始しますか ? ");
// Added to a record book message when an Open goes on without the book.
const QString BookOffOnOpen =
    QStringLiteral("パズルは開きます。記録ファイルを直すまで、記録は付けません。");
// Why a press on the board did nothing.
const QString PickUseStatus = QStringLiteral("右の「選んでください」で使い方を選んでください");
const QString StartStatus = QStringLiteral("開始を押してください");
const QString PausedStatus = QStringLiteral("中断中です。続行を押してください");
const QString SolvedStatus = QStringLiteral("解けました。もう一度解くには開始を押してください");

constexpr char16_t CaptionPrefix[] = u"ロワナパズル　ブリンドル　　　";
constexpr char16_t BestTimeFormat[] = u"%1分%2秒";

const QString FirstPuzzleName = QStringLiteral("BrindlemarG00");
// The name of a new problem: "Brindlemar" and the size letter.
constexpr std::array<const char*, 4> SizeLetters = {"", "G", "H", "S"};

// Both file dialogs offer the same filters.
const QList<TFileDialog::TFilter> FileFilters = {
    {QStringLiteral("ブリンドル"), QStringLiteral("Brindlemar*.txt")},
    {QStringLiteral("ブリンドル(中)"), QStringLiteral("BrindlemarG*.txt")},
    {QStringLiteral("ブリンドル(大)"), QStringLiteral("BrindlemarH*.txt")},
    {QStringLiteral("ブリンドル(特大)"), QStringLiteral("BrindlemarS*.txt")},
    {QStringLiteral("すべて"), QStringLiteral("*.*")},
};

constexpr double SecondsPerDay = 24.0 * 3600.0;
// Days from 30 December 1899 to 1 January 1970.
constexpr double UnixEpochDay = 25569.0;
constexpr double MsecsPerDay = 86400000.0;

bool IsDrawing(TChangeKind kind) { return kind <= ckLaidOut; }

// While an Open loads a file the view takes no commands (see TGameView::ShowLoading).
class TLoadingGuard {
public:
    TLoadingGuard(bool& loading, TGameView& view) : Loading(loading), View(view)
    {
        Loading = true;
        View.ShowLoading(true);
    }
    ~TLoadingGuard()
    {
        View.ShowLoading(false);
        Loading = false;
    }
    TLoadingGuard(const TLoadingGuard&) = delete;
    TLoadingGuard& operator=(const TLoadingGuard&) = delete;

private:
    bool& Loading;
    TGameView& View;
};

}  // namespace

QString PuzzleCaption(const QString& name, bool withRecord, std::int32_t bestSeconds)
{
    QString caption = QString::fromUtf16(CaptionPrefix) + name;
    // A placeholder line of the book holds no time worth showing.
    if (withRecord && bestSeconds < NoRecordSeconds)
        caption += QString::fromUtf16(BestTimeFormat).arg(bestSeconds / 60, 10).arg(bestSeconds % 60, 2);
    return caption;
}

double SystemNow()
{
    return UnixEpochDay + static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / MsecsPerDay;
}

TGameController::TGameController(TGameView& view)
    : Engine(std::make_unique<TPuzzleGame>()), View(view)
{
    Showing.reserve(256);
    Drawing.reserve(256);
    OpenDialog.FileName = QStringLiteral("Brindlemar");
    OpenDialog.DefaultExt = QStringLiteral("txt");
    OpenDialog.Filters = FileFilters;
    SaveDialog.FileName = QStringLiteral("Brindlemar*");
    SaveDialog.DefaultExt = QStringLiteral("txt");
    SaveDialog.Filters = FileFilters;
    SaveDialog.OverwritePrompt = true;
    Engine->MemoMondai = BuiltInSampleLines();
    Engine->Rows = 10;
    Engine->Cols = 10;
}

// ---- Showing what the engine did ---------------------------------------------------------------

// The board records wait in Drawing until something is to be seen: a box that stops the
// program, or the end of the command. The captions change at once; they are seen no earlier
// either.
void TGameController::ShowChanges(bool draw)
{
    if (ShowingChanges)
        return;  // a box of the outer call let events run: its loop takes these too
    ShowingChanges = true;
    while (!Engine->Changes.empty()) {
        Showing.swap(Engine->Changes);
        for (const TChange& c : Showing) {
            EditorSeeChange(c);
            if (IsDrawing(c.Kind)) {
                KeepDrawing(c);
                continue;
            }
            switch (c.Kind) {
            case ckCounts:
                View.SetPanelRoomCaption(
                    c.Padded ? QString::asprintf("%4d/%1d", c.Rooms, c.Stars)
                             : QString::asprintf("%1d/%1d", c.Rooms, c.Stars));
                break;
            case ckRefused:
                View.Beep();
                break;
            case ckMessage:
                FlushDrawing();
                View.ShowMessage(c.Text);
                break;
            case ckError:
                FlushDrawing();
                View.ShowError(c.Text);
                break;
            case ckNamed:
                View.SetFormCaption(PuzzleCaption(c.Text, c.WithRecord, c.BestSeconds));
                break;
            case ckSolved:
                FlushDrawing();
                Solved(c.Outcome);
                break;
            default:  // files written: nothing to show
                break;
            }
        }
        Showing.clear();
    }
    if (draw)
        FlushDrawing();
    ShowingChanges = false;
}

// A whole board covers every record before it; a layout among them still has the view fitted.
void TGameController::KeepDrawing(const TChange& change)
{
    if (change.Kind != ckBoard && change.Kind != ckLaidOut) {
        Drawing.push_back(change);
        return;
    }
    bool laidOut = change.Kind == ckLaidOut;
    for (const TChange& c : Drawing)
        laidOut = laidOut || c.Kind == ckLaidOut;
    Drawing.clear();
    TChange& whole = Drawing.emplace_back(change);
    whole.Kind = laidOut ? ckLaidOut : ckBoard;
}

void TGameController::FlushDrawing()
{
    if (Drawing.empty())
        return;
    View.ShowBoardChanges(Drawing);
    Drawing.clear();
}

// The clock stops on any solved board. A record book or answer file that could not be written
// has been told; the rest of the success is then not carried out. A solved game is over: no
// move is taken back or put back after the congratulation. A game replayed by an Open is told
// when the Open has named it.
void TGameController::Solved(TRecordOutcome outcome)
{
    ClockRunning = false;
    View.SetTimerEnabled(false);
    if (Replaying)
        return;
    if (outcome == roBookNotWritten || outcome == roAnswerNotWritten)
        return;
    SetGameState(gsSolved);
    View.EnableCommands(cmSolved);
    if (outcome == roNewBest)
        View.SetFormCaption(PuzzleCaption(Engine->PuzzleName, true, Engine->BestSeconds));
    UpdateCommands();
    View.ShowMessage(outcome == roAssisted ? SuccessText() : QString::fromUtf16(SuccessMessage));
    Engine->Mode = mdIdle;
}

void TGameController::ShowClock() { View.SetPanelTimeCaption(ClockCaption(Engine->ElapsedSeconds)); }

// The clock stops and shows no time yet.
void TGameController::StopClockAtZero()
{
    ClockRunning = false;
    View.SetTimerEnabled(false);
    Engine->BaseSeconds = 0;
    Engine->ElapsedSeconds = 0;
    ShowClock();
}

// The game runs from now: the clock ticks, the commands of a running game are on and the
// status line is clear.
void TGameController::RunGame()
{
    RunStart = Now();
    ClockRunning = true;
    View.SetTimerEnabled(true);
    View.EnableCommands(cmRunning);
    SetGameState(gsRunning);
    SetStatus(QString());
}

// ---- Commands ----------------------------------------------------------------------------------

void TGameController::StartFirstGame()
{
    View.EnableCommands(cmLoadedProblem);
    Engine->PuzzleName = FirstPuzzleName;
    OpenFile(QString(), true, 0);
    RememberLoadedPuzzle(QString());
    UpdateCommands();
}

// A click on the item already selected changes nothing. Leaving the solving panel pauses a
// running game, as Pause does; coming back offers Continue for a paused game.
void TGameController::RadioGroupMenuClick(int item)
{
    if (item == MenuItem || (item != 0 && item != 1))
        return;
    MenuItem = item;
    SetStatus(QString());
    if (item == 0) {
        if (GameState == gsRunning)
            Pause();
        View.EnableCommands(cmEditing);
        Engine->Mode = mdEdit;
    } else {
        View.EnableCommands(static_cast<std::uint16_t>(
            cmSolvingMenu | (GameState == gsWaiting && Paused ? std::uint16_t{cbContinue} : 0)));
        Engine->Mode = mdIdle;
    }
    UpdateCover();
    UpdateCommands();
}

// The board stays as it is until a size is picked; meanwhile its stars can be edited.
bool TGameController::ButtonNewClick()
{
    if (Loading || (Engine->Modified && !View.AskYesCancel(NewQuestion)))
        return false;
    Engine->Mode = mdEdit;
    return true;
}

// The new empty board replaces the game that was on the board: its moves and its clock go
// with it, so that a game saved now holds the new board and nothing of the old one. The
// snapshot stays, and Start puts the puzzle it holds back whole.
void TGameController::RadioGroupSizeClick(int k)
{
    if (Loading || k < 0 || k >= static_cast<int>(BoardSizes.size()))
        return;
    const TBoardSize& size = BoardSizes[static_cast<std::size_t>(k)];
    TPuzzleGame& game = *Engine;
    game.SetBoardSize(size.Rows, size.Cols);
    game.InitBoard();
    game.Note(ckLaidOut);
    NewPuzzle();
    ShowChanges();
    // The counter describes a game, and the new board has none.
    View.SetPanelRoomCaption(QString());
    ProblemEdited = true;
    SetGameState(gsNone);
    game.MoveCount = 0;
    StopClockAtZero();
    game.SetPuzzleName(QStringLiteral("Brindlemar")
                       + QLatin1String(SizeLetters[static_cast<std::size_t>(k)]));
    ShowChanges();
    SaveDialog.FilterIndex = k + 1;
    UpdateCommands();
}

// The file is read and checked before anything changes.
void TGameController::ButtonOpenClick(int tag)
{
    if (Loading)
        return;
    if (Engine->Modified && !View.AskYesCancel(OpenQuestion))
        return;
    if (!View.ChooseOpenFile(OpenDialog))
        return;
    OpenFile(OpenDialog.FileName, tag == 2, tag);
}

void TGameController::OpenPath(const QString& path, int tag)
{
    if (Loading)
        return;
    if (Engine->Modified && !View.AskYesCancel(OpenQuestion))
        return;
    OpenDialog.FileName = path;  // the next dialog starts at this file, as after a choice
    OpenFile(path, tag == 2, tag);
}

// Loads the checked text of path (the built-in sample when empty) as the program's Open does.
// Tag 0 is the first game, which is named already and whose board stays on screen as loaded.
void TGameController::OpenFile(const QString& path, bool withMoves, int tag)
{
    TPuzzleGame& game = *Engine;
    TPuzzleContents contents;
    QStringList lines;
    if (tag == 0) {
        TPuzzleFault fault;
        if (!ParsePuzzleLines(game.MemoMondai, withMoves, contents, fault))
            return;  // the built-in sample always reads
    } else if (!game.ReadPuzzleFile(path, withMoves, lines, contents)) {
        ShowChanges();
        return;
    }

    std::optional<TLoadingGuard> guard;
    if (tag != 0) {
        guard.emplace(Loading, View);
        game.MemoMondai = lines;
        // A book that cannot be read stays untouched and keeps records off; the puzzle opens.
        if (!game.OpenRecordBook()) {
            for (auto c = game.Changes.rbegin(); c != game.Changes.rend(); ++c) {
                if (c->Kind == ckError) {
                    c->Text += QLatin1Char('\n') + BookOffOnOpen;
                    break;
                }
            }
        }
        // The game on the board ends here, and its clock with it; the loaded game's clock
        // starts with Start or Continue.
        ClockRunning = false;
        View.SetTimerEnabled(false);
    }
    NewPuzzle();
    ProblemEdited = false;

    // The board is drawn once, when the load is over (or when a box shows a judgement on the
    // way); meanwhile pending events run with the window guarded.
    const TLoadResult result = game.LayOutPuzzle(contents, withMoves);
    ShowChanges(false);
    View.ProcessPendingEvents();
    SetGameState(gsNone);
    if (result == lrProblem)
        View.EnableCommands(cmLoadedProblem);
    bool solved = false;
    if (result == lrGame) {
        View.EnableCommands(cmLoadedGame);
        View.SetUndoEnabled(false);
        SetGameState(gsWaiting);
        Replaying = true;
        for (const TMoveRec& move : game.LoadedMoves) {
            solved = game.MarkLine(move.Button, move.Row, move.Col) == jdSolved;
            ShowChanges(false);
            View.ProcessPendingEvents();
        }
        Replaying = false;
        game.FinishLoad();
        View.SetPanelTimeCaption(ClockCaption(contents.Seconds));
    }
    if (tag == 0) {
        ShowChanges();
        return;
    }
    // The lines passed the check that a load makes, so the board is always laid out; a report
    // that could not be written has been told, and the Open goes on. A record that could not
    // be looked up has been told too: the puzzle is named anyway.
    game.SetPuzzleName(path);
    RememberLoadedPuzzle(path);
    game.Modified = false;
    game.Note(ckBoard);
    View.FileUsed(path, tag);
    if (tag == 1) {
        // A problem has no game yet: nothing of the old game's time is shown or saved with it.
        game.BaseSeconds = 0;
        game.ElapsedSeconds = 0;
        ShowChanges();
        ShowClock();
        game.Mode = mdEdit;
        View.EnableCommands(cmEditing);
        UpdateCommands();
        return;
    }
    ShowChanges();
    // A saved game that ends solved (an answer file) is congratulated once its name and
    // clock are shown; its time is the record's own, so nothing is stored.
    if (solved)
        Solved(roNoNewBest);
    UpdateCommands();
}

void TGameController::ButtonSaveClick(int tag)
{
    if (Loading)
        return;
    TPuzzleGame& game = *Engine;
    SaveDialog.FileName = tag == 1 ? game.PuzzleName : game.PuzzleName + QChar('_');
    if (!View.ChooseSaveFile(SaveDialog))
        return;
    const QString path = SaveDialog.FileName;
    if (tag == 2) {
        // A solved game saved is still over: it cannot be continued.
        if (game.SavePuzzleFile(path, true)) {
            View.FileUsed(path, tag);
            if (GameState == gsSolved) {
                View.EnableCommands(static_cast<std::uint16_t>(cmSavedGame & ~std::uint16_t{cbContinue}));
            } else {
                View.EnableCommands(cmSavedGame);
                SetGameState(gsWaiting);
            }
        }
        ShowChanges();
        UpdateCommands();
        return;
    }
    // The saved problem is the puzzle that Start plays from now on. An edited board becomes
    // the loaded puzzle; an unedited one already is, and its game stays.
    if (game.SavePuzzleFile(path, false)) {
        if (ProblemEdited) {
            game.AdoptBoardAsPuzzle();
            NewPuzzle();
            SetGameState(gsNone);
            ProblemEdited = false;
        }
        game.SetPuzzleName(path);
        RememberLoadedPuzzle(path);
        View.FileUsed(path, tag);
    }
    ShowChanges();
    UpdateCommands();
}

// Asks whenever unsaved changes would be lost: moves, and star edits of a problem, which the
// restart replaces with the loaded puzzle.
//
// An edited problem that was not saved is played as it stands, after a question that says so;
// it has no file, so no record is kept for it.
void TGameController::ButtonStartClick()
{
    if (Loading)
        return;
    TPuzzleGame& game = *Engine;
    if (ProblemEdited) {
        if (!View.AskYesCancel(EditedStartQuestion))
            return;
        game.AdoptBoardAsPuzzle();
        LoadedPuzzlePath.clear();
        LoadedPuzzleName = game.PuzzleName;
        game.BestSeconds = 0;
        View.SetFormCaption(PuzzleCaption(game.PuzzleName, false, 0));
        ProblemEdited = false;
        NewPuzzle();
    } else if (game.Modified && !View.AskYesCancel(StartQuestion)) {
        return;
    }
    NewGame();
    game.RestartPuzzle();
    PutBackLoadedPuzzleName();
    ShowChanges();
    game.MoveCount = 0;
    game.Mode = mdSolve;
    game.BaseSeconds = 0;
    game.ElapsedSeconds = 0;
    ShowClock();
    RunGame();
    UpdateCommands();
}

// A solved game takes no move back. The move taken back can be put back by Redo.
void TGameController::ButtonUndoClick()
{
    if (Loading || GameState == gsSolved)
        return;
    TMoveRec undone{};
    ClearMarks();
    ++PositionStamp;
    if (Engine->UndoMove(undone))
        Redo.push_back(undone);
    ShowFailedRooms();
    ShowChanges();
    View.SetUndoEnabled(GameState != gsSolved && Engine->MoveCount > 0);
    UpdateCommands();
}

void TGameController::ButtonPauseClick()
{
    if (Loading)
        return;
    Pause();
    View.EnableCommands(cmPaused);
    UpdateCommands();
}

// The clock is read once more at the pause, so the time up to it counts.
void TGameController::Pause()
{
    if (ClockRunning)
        TimerTimer();
    Engine->Mode = mdIdle;
    ClockRunning = false;
    View.SetTimerEnabled(false);
    Engine->BaseSeconds = Engine->ElapsedSeconds;
    SetGameState(gsWaiting);
    Paused = true;
    UpdateCover();
}

void TGameController::ButtonContinueClick()
{
    if (Loading)
        return;
    Engine->Mode = mdSolve;
    RunGame();
    View.SetUndoEnabled(Engine->MoveCount > 0);
    UpdateCommands();
}

void TGameController::SetGameState(TGameState state)
{
    GameState = state;
    if (state != gsWaiting)
        Paused = false;
    if (state != gsRunning)
        ClearMarks();
    UpdateCover();
}

// A paused game's board is hidden while the solving panel shows; editing needs the board.
void TGameController::UpdateCover()
{
    View.ShowBoardCovered(Paused && MenuItem != 0);
}

void TGameController::SetStatus(const QString& text)
{
    if (text == ShownStatus)
        return;
    ShownStatus = text;
    View.ShowStatus(text);
}

void TGameController::SetMarks(TBoardMarks marks)
{
    ShownMarks = std::move(marks);
    View.ShowMarks(ShownMarks);
}

void TGameController::ClearMarks()
{
    if (ShownMarks.empty())
        return;
    ShownMarks.clear();
    View.ShowMarks(ShownMarks);
}

// The elapsed time is worked out from the start of the run on every tick, so late or missed
// ticks do not add up. A clock set back counts as no time passed.
void TGameController::TimerTimer()
{
    const double run = std::max(0.0, (Now() - RunStart) * SecondsPerDay);
    std::int32_t seconds = 0;
    RoundToInt32(run, seconds);
    const std::int64_t elapsed = std::int64_t{Engine->BaseSeconds} + seconds;
    Engine->ElapsedSeconds = static_cast<std::int32_t>(
        std::min<std::int64_t>(elapsed, std::numeric_limits<std::int32_t>::max()));
    ShowClock();
}

bool TGameController::ButtonCloseClick()
{
    return !Engine->Modified || View.AskYesCancel(CloseQuestion);
}

void TGameController::RememberLoadedPuzzle(const QString& path)
{
    LoadedPuzzlePath = path;
    LoadedPuzzleName = Engine->PuzzleName;
}

// A restart puts the loaded puzzle back; when a new problem or a saved one has been named
// since, the name goes back too, so that a solving time is never recorded (nor an answer file
// written) under the name of another board. The built-in sample is named without a record.
void TGameController::PutBackLoadedPuzzleName()
{
    TPuzzleGame& game = *Engine;
    if (game.PuzzleName == LoadedPuzzleName)
        return;
    if (LoadedPuzzlePath.isEmpty()) {
        game.PuzzleName = LoadedPuzzleName;
        game.BestSeconds = 0;
        View.SetFormCaption(FormCaption);
        return;
    }
    game.SetPuzzleName(LoadedPuzzlePath);
}

// ---- The board ---------------------------------------------------------------------------------

bool TGameController::NearestPoint(double x, double y, std::int16_t& row,
                                   std::int16_t& col) const
{
    std::int32_t r = 0;
    std::int32_t c = 0;
    // Far off the board a coordinate saturates, which is outside all the same.
    RoundToInt32(Engine->Rows + y, r);
    RoundToInt32(Engine->Cols + x, c);
    if (!Engine->IsInside(r, c))
        return false;
    row = static_cast<std::int16_t>(r);
    col = static_cast<std::int16_t>(c);
    return true;
}

void TGameController::NearestSegment(double x, double y, std::int16_t& row,
                                     std::int16_t& col) const
{
    // In the axes turned by 45 degrees, u counts the diagonals r + c = 2u .. 2u + 2 and v the
    // diagonals c - r = 2v .. 2v + 2; the square they bound is the diamond of one segment.
    const double rf = Engine->Rows + y;
    const double cf = Engine->Cols + x;
    const auto u = static_cast<std::int32_t>(std::floor((cf + rf) / 2));
    const auto v = static_cast<std::int32_t>(std::floor((cf - rf) / 2));
    row = static_cast<std::int16_t>(u - v);
    col = static_cast<std::int16_t>(u + v + 1);
}

// A lit mirror cell lasts until the next mouse event on the surface, press or release. A
// second press puts its colour back before it does anything, so two overlapping Shift-presses
// cannot save the highlight as a colour, and judging or line clicks made while it is lit never
// see it.
void TGameController::BoardMouseDown(std::uint8_t button, bool shift, double x, double y)
{
    TPuzzleGame& game = *Engine;
    game.HideMirrorCell();
    if (game.Mode == mdIdle && button != 0 && !Loading) {
        // Nothing happens, and the player is told why.
        if (MenuItem < 0)
            SetStatus(PickUseStatus);
        else if (GameState == gsWaiting && Paused)
            SetStatus(PausedStatus);
        else if (GameState == gsSolved)
            SetStatus(SolvedStatus);
        else
            SetStatus(StartStatus);
    }
    if (game.Mode == mdIdle || button == 0) {
        ShowChanges();
        return;
    }
    std::int16_t row = 0;
    std::int16_t col = 0;
    if (!NearestPoint(x, y, row, col)) {
        ShowChanges();
        return;  // on the frame or beyond it: no sound
    }

    if (game.Mode == mdEdit) {
        game.CycleStar(button, row, col);
        ProblemEdited = true;
        ShowChanges();
        return;
    }
    if (game.Mode != mdSolve) {
        ShowChanges();
        return;
    }

    const bool onStar = HoldsStar(game.Grid(row, col));
    if (shift) {
        if (onStar)
            game.RememberStar(row, col);
        else if (row % 2 == 1 && col % 2 == 1)
            game.ShowMirrorCell(row, col);
        ShowChanges();
        return;  // segments and vertices: nothing
    }
    if (onStar) {
        // Only this star's room; a passing room is coloured, a failing one says nothing.
        game.JudgeStar(row, col);
        ShowChanges();
        return;
    }
    std::int16_t segmentRow = 0;
    std::int16_t segmentCol = 0;
    NearestSegment(x, y, segmentRow, segmentCol);
    ClickLine(button, segmentRow, segmentCol);
}

void TGameController::ClickLine(std::uint8_t button, std::int16_t row, std::int16_t col)
{
    const std::uint16_t before = Engine->MoveCount;
    PlayMove(button, row, col);
    if (Engine->MoveCount != before)
        Redo.clear();
    // Also after a refused click. After the click that solved the board the game is over,
    // and nothing is taken back.
    View.SetUndoEnabled(GameState != gsSolved && Engine->MoveCount > 0);
    UpdateCommands();
}

// One move as any click makes it: the marks of the last move go, a failure shows its rooms,
// and with auto-judging the rooms beside the segment are judged.
void TGameController::PlayMove(std::uint8_t button, std::int16_t row, std::int16_t col)
{
    const std::uint16_t before = Engine->MoveCount;
    const TJudgement judgement = Engine->MarkLine(button, row, col);
    // A refused click is no move: the marks and the status line stay as they are.
    if (Engine->MoveCount != before) {
        ClearMarks();
        SetStatus(QString());
        ++PositionStamp;
    }
    if (judgement == jdFailed)
        ShowFailedRooms();
    else if (judgement == jdNotJudged && AutoJudging && Engine->MoveCount != before)
        JudgeClosedRooms(row, col);
    ShowChanges();
}

// The rooms of the failure that the engine just reported, if it did.
void TGameController::ShowFailedRooms()
{
    bool failed = false;
    for (const TChange& c : Engine->Changes)
        failed = failed || (c.Kind == ckMessage && c.Text.startsWith(QString::fromUtf16(FailureMessage)));
    if (!failed)
        return;
    const TPuzzleGame& game = *Engine;
    TBoardMarks marks;
    for (const std::uint16_t room : game.FailedRooms)
        for (TRowCol m = game.RoomPool.Groups[room].Head; !IsEndMarker(m); m = game.Grid[m].NextMember)
            marks.push_back({mkFailedRoom, m.Row, m.Col});
    SetMarks(std::move(marks));
}

// The rooms on both sides of the segment, when each holds exactly one star, are judged; a
// room that changed has lost its colour already, so every room that passes now is coloured.
void TGameController::JudgeClosedRooms(std::int16_t row, std::int16_t col)
{
    TPuzzleGame& game = *Engine;
    const bool vertical = row % 2 != 0;
    const std::array<TRowCol, 2> sides = {
        vertical ? PackRowCol(row, col - 1) : PackRowCol(row - 1, col),
        vertical ? PackRowCol(row, col + 1) : PackRowCol(row + 1, col)};
    std::uint16_t judged = 0;
    for (const TRowCol side : sides) {
        if (!game.IsInside(side.Row, side.Col))
            continue;
        const std::uint16_t room = game.Grid[side].GroupNo;
        if (room == judged || game.Grid[side].FillColor != clWhite)
            continue;
        judged = room;
        int star = 0;
        int starsInRoom = 0;
        for (int i = 1; i <= game.StarCount && starsInRoom < 2; ++i) {
            if (game.RoomOfStar(game.Stars[i].Row, game.Stars[i].Col) == room) {
                star = i;
                ++starsInRoom;
            }
        }
        if (starsInRoom == 1)
            game.JudgeStar(game.Stars[star].Row, game.Stars[star].Col);
    }
}

void TGameController::BoardMouseUp()
{
    Engine->HideMirrorCell();
    ShowChanges();
}
