#include "control/GameController.h"

#include "control/AtScopeEnd.h"
#include "control/GameTexts.h"
#include "control/PlayerAids.h"
#include "control/ProblemEditor.h"

#include "board/GameConstants.h"
#include "board/PuzzleGame.h"
#include "files/PuzzleText.h"
#include "files/TextFiles.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

using namespace SessionTexts;

// The helpers' signals are connected here, once: their results come back as calls of the
// session's own.
TGameController::TGameController(TGameView& view, const QString& dataFolder)
    : Engine(std::make_unique<TPuzzleGame>()), GameView(view), Clock(*Engine, view, Now),
      DataFolderPath(dataFolder), Display(view), Loaded(*Engine, view, dataFolder),
      PlayerAids(std::make_unique<TPlayerAids>(*Engine)),
      ProblemEditor(std::make_unique<TProblemEditor>(*Engine, view))
{
    Showing.reserve(256);
    OpenDialog = PuzzleFileDialog(false);
    SaveDialog = PuzzleFileDialog(true);
    Engine->MemoMondai = BuiltInSampleLines();
    Engine->Rows = 10;
    Engine->Cols = 10;
    QObject::connect(PlayerAids.get(), &TPlayerAids::WorkArrived, PlayerAids.get(), [this] {
        CarryOut(PlayerAids->TakeArrived(GameState == gsRunning, Stamp));
    });
    QObject::connect(ProblemEditor.get(), &TProblemEditor::CheckEnded, ProblemEditor.get(),
                     [this](const TEditorOutcome& outcome) { CarryOut(outcome); });
    QObject::connect(ProblemEditor.get(), &TProblemEditor::PuzzleMade, ProblemEditor.get(),
                     [this](const TPuzzle& puzzle, bool play) {
                         play ? PlayMadePuzzle(puzzle) : PutMadeProblem(puzzle);
                     });
}

TGameController::~TGameController() = default;

// ---- Showing what the engine did ---------------------------------------------------------------

// The board records, with the marks and the cover, wait in the display's batch until something
// is to be seen: a box that stops the program, or the end of the command. The editor sees every
// record first; a solve and a written file are the session's own business, the rest the
// display's.
void TGameController::ShowChanges(bool draw)
{
    if (ShowingChanges)
        return;  // a box of the outer call let events run: its loop takes these too
    ShowingChanges = true;
    QString answerFile;  // the answer file a solve wrote
    Display.StartShowing();
    while (!Engine->Changes.empty()) {
        Showing.swap(Engine->Changes);
        for (const TChange& c : Showing) {
            CarryOut(ProblemEditor->SeeChange(c));
            switch (c.Kind) {
            case ckSolved:
                Solved(c.Outcome);
                if (!Replaying && GameState == gsSolved &&
                    (c.Outcome == roNewBest || c.Outcome == roNoNewBest))
                    SetStatus(SolvedRecordText(c.Outcome, *Engine, DisplayName(answerFile)));
                break;
            case ckFileWritten:
                if (c.Text.endsWith(QLatin1String(AnswerFileSuffix)))
                    answerFile = c.Text;
                else if (DisplayName(c.Text) == QLatin1String(StarCountReportFileName) && !ReportTold) {
                    // Written into the program's folder without being asked for: said once.
                    ReportTold = true;
                    SetStatus(ReportWrittenStatus.arg(QDir::toNativeSeparators(
                        QFileInfo(c.Text).absoluteDir().absolutePath())));
                }
                break;
            default:
                Display.Show(c);
                break;
            }
        }
        Showing.clear();
    }
    if (draw)
        Display.Flush();
    ShowingChanges = false;
}

// The clock stops on any solved board. A record book or answer file that could not be written
// has been told; the rest of the success is then not carried out. A solved game is over: no
// move is taken back or put back after the congratulation. A game replayed by an Open is told
// when the Open has named it.
void TGameController::Solved(TRecordOutcome outcome)
{
    Clock.Stop();
    if (Replaying)
        return;
    if (outcome == roBookNotWritten || outcome == roAnswerNotWritten)
        return;
    SetGameState(gsSolved);
    GameView.EnableCommands(cmSolved);
    if (outcome == roNewBest)
        GameView.SetFormCaption(PuzzleCaption(Engine->PuzzleName, true, Engine->BestSeconds));
    UpdateCommands();
    Display.Flush();  // the solved board, its marks gone, is seen behind the box
    GameView.ShowMessage(outcome == roAssisted ? PlayerAids->SuccessText()
                                               : QString::fromUtf16(SuccessMessage));
    Engine->Mode = mdIdle;
}

// The game runs from now: the clock ticks, the commands of a running game are on and the
// status line says that Save and Start wait for Pause (until the first move replaces it).
void TGameController::RunGame()
{
    Clock.Run();
    GameView.EnableCommands(cmRunning);
    SetGameState(gsRunning);
    SetStatus(RunningCommandsNote);
}

// ---- Commands ----------------------------------------------------------------------------------

void TGameController::StartFirstGame()
{
    GameView.EnableCommands(cmLoadedProblem);
    Engine->PuzzleName = FirstPuzzleName;
    OpenFile(QString(), okFirstGame);
    Loaded.Remember(QString());
    UpdateCommands();
}

// A click on the item already selected changes nothing. Leaving the solving panel pauses a
// running game, as Pause does; coming back offers Continue for a paused game.
void TGameController::ChoosePanel(TPanel panel)
{
    if (panel == Panel || (panel != pnEditing && panel != pnSolving))
        return;
    Panel = panel;
    SetStatus(QString());
    if (panel == pnEditing) {
        if (GameState == gsRunning)
            Pause();
        GameView.EnableCommands(cmEditing);
        Engine->Mode = mdEdit;
    } else {
        GameView.EnableCommands(static_cast<std::uint16_t>(
            cmSolvingMenu | (GameState == gsWaiting && Paused ? std::uint16_t{cbContinue} : 0)));
        Engine->Mode = mdIdle;
    }
    // The editor shows the stars and the grid only, the solving panel the game: either way
    // the whole board shows again.
    Engine->Note(ckBoard);
    UpdateCover();
    ShowChanges();
    UpdateCommands();
}

// The board stays as it is until a size is picked; meanwhile its stars can be edited.
bool TGameController::MayReplaceBoard()
{
    return !Loading && (!Engine->Modified || GameView.AskYesCancel(NewQuestion));
}

bool TGameController::ButtonNewClick()
{
    if (!MayReplaceBoard())
        return false;
    Engine->Mode = mdEdit;
    return true;
}

void TGameController::RadioGroupSizeClick(int k)
{
    if (Loading || k < 0 || k >= static_cast<int>(BoardSizes.size()))
        return;
    const TBoardSize& size = BoardSizes[static_cast<std::size_t>(k)];
    NewBoard(size.Rows, size.Cols);
}

void TGameController::NewBoardOfSize(int rows, int cols)
{
    if (!Loading && BoardSizeFits(rows, cols))
        NewBoard(rows, cols);
}

// The new empty board replaces the game that was on the board: its moves and its clock go
// with it, so that a game saved now holds the new board and nothing of the old one. The
// snapshot stays, and Start puts the puzzle it holds back whole.
void TGameController::NewBoard(int rows, int cols)
{
    TPuzzleGame& game = *Engine;
    if (!game.LayOutEmptyBoard(rows, cols))
        return;
    NewPuzzle();
    ShowChanges();
    // The counter describes a game, and the new board has none.
    GameView.SetPanelRoomCaption(QString());
    ProblemEdited = true;
    SetGameState(gsNone);
    Clock.StopAtZero();
    const int k = SizeChoice(rows, cols);
    game.SetPuzzleName(NewProblemName(k), DataFolderPath);
    ShowChanges();
    SaveDialog.FilterIndex = k < 0 ? 1 : k + 1;  // every problem for a size New does not offer
    UpdateCommands();
}

// The file is read and checked before anything changes.
void TGameController::OpenProblem() { Open(pnEditing); }

void TGameController::OpenGame() { Open(pnSolving); }

// Nothing is loading, and unsaved work is dropped only after asking.
bool TGameController::MayOpen()
{
    return !Loading && (!Engine->Modified || GameView.AskYesCancel(OpenQuestion));
}

void TGameController::Open(TPanel panel)
{
    if (!MayOpen() || !GameView.ChooseOpenFile(OpenDialog))
        return;
    OpenFile(OpenDialog.FileName, panel == pnEditing ? okProblem : okGame);
}

void TGameController::OpenPath(const QString& path, TPanel panel)
{
    if (!MayOpen())
        return;
    OpenDialog.FileName = path;  // the next dialog starts at this file, as after a choice
    OpenFile(path, panel == pnEditing ? okProblem : okGame);
}

// Loads the checked text of path as the program's Open does: a problem without its moves, a
// game with them. The first game is the built-in sample, which is named already and whose
// board stays on screen as loaded.
void TGameController::OpenFile(const QString& path, TOpenKind kind)
{
    TPuzzleGame& game = *Engine;
    const bool withMoves = kind != okProblem;
    const TPanel panel = kind == okProblem ? pnEditing : pnSolving;
    TPuzzleContents contents;
    QStringList lines;
    if (kind == okFirstGame) {
        TPuzzleFault fault;
        if (!ParsePuzzleLines(game.MemoMondai, withMoves, contents, fault))
            return;  // the built-in sample always reads
    } else if (!game.ReadPuzzleFile(path, withMoves, lines, contents)) {
        ShowChanges();
        return;
    }

    std::optional<TAtScopeEnd> loadingEnds;
    if (kind != okFirstGame) {
        SetLoading(true);
        loadingEnds.emplace([this] { SetLoading(false); });
        game.MemoMondai = lines;
        // A book that cannot be read stays untouched and keeps records off; the puzzle opens.
        if (!game.OpenRecordBook(DataFolderPath)) {
            for (auto c = game.Changes.rbegin(); c != game.Changes.rend(); ++c) {
                if (c->Kind == ckError) {
                    c->Text += QLatin1Char('\n') + BookOffOnOpen;
                    break;
                }
            }
        }
        // The game on the board ends here, and its clock with it; the loaded game's clock
        // starts with Start or Continue.
        Clock.Stop();
    }
    NewPuzzle();
    ProblemEdited = false;

    // The board is drawn once, when the load is over (or when a box shows a judgement on the
    // way); meanwhile pending events run with the window guarded.
    const TLoadResult result = game.LayOutPuzzle(contents, withMoves, DataFolderPath);
    ShowChanges(false);
    GameView.ProcessPendingEvents();
    SetGameState(gsNone);
    if (result == lrProblem)
        GameView.EnableCommands(cmLoadedProblem);
    bool solved = false;
    if (result == lrGame) {
        GameView.EnableCommands(cmLoadedGame);
        GameView.SetUndoEnabled(false);
        SetGameState(gsWaiting);
        Replaying = true;
        // Each move colours what it colours in play with the aids as they are set now (rooms
        // judged as they close, or only a full board); nothing else is judged afterwards.
        for (const TMoveRec& move : game.LoadedMoves) {
            const std::uint16_t before = game.MoveCount;
            const TJudgement judgement = game.MarkLine(move.Button, move.Row, move.Col);
            KeepSolve(judgement);
            solved = judgement == jdSolved;
            if (judgement == jdNotJudged && game.MoveCount != before)
                PlayerAids->MoveMade(move.Row, move.Col);
            ShowChanges(false);
            GameView.ProcessPendingEvents();
        }
        Replaying = false;
        Clock.Show(contents.Seconds);
    }
    if (kind == okFirstGame) {
        ShowChanges();
        return;
    }
    // The lines passed the check that a load makes, so the board is always laid out; a report
    // that could not be written has been told, and the Open goes on. A record that could not
    // be looked up has been told too: the puzzle is named anyway.
    game.SetPuzzleName(path, DataFolderPath);
    Loaded.Remember(path);
    game.Modified = false;
    game.Note(ckBoard);
    GameView.FileUsed(path, panel);
    if (kind == okProblem) {
        // A problem has no game yet: nothing of the old game's time is shown or saved with it.
        ShowChanges();
        Clock.StopAtZero();
        game.Mode = mdEdit;
        GameView.EnableCommands(cmEditing);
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

// While an Open loads a file the view takes no commands (see TGameView::ShowLoading) and the
// results of background work wait.
void TGameController::SetLoading(bool loading)
{
    if (!loading)
        GameView.ShowLoading(false);
    Loading = loading;
    ProblemEditor->HoldResults(loading);
    if (loading)
        GameView.ShowLoading(true);
}

void TGameController::SaveGame()
{
    if (Loading)
        return;
    TPuzzleGame& game = *Engine;
    // A game is offered under its problem's name with "_途中" after it: the name of a puzzle
    // ends before the first "_", so the game keeps its problem's record and answer file, and
    // the name does not end in a bare "_".
    SaveDialog.FileName = game.PuzzleName + QStringLiteral("_途中");
    if (!GameView.ChooseSaveFile(SaveDialog))
        return;
    const QString path = SaveDialog.FileName;
    // A solved game saved is still over: it cannot be continued.
    if (game.SavePuzzleFile(path, true)) {
        GameView.FileUsed(path, pnSolving);
        if (GameState == gsSolved) {
            GameView.EnableCommands(static_cast<std::uint16_t>(cmSavedGame & ~std::uint16_t{cbContinue}));
        } else {
            GameView.EnableCommands(cmSavedGame);
            SetGameState(gsWaiting);
        }
    }
    ShowChanges();
    UpdateCommands();
}

void TGameController::SaveProblem()
{
    if (Loading)
        return;
    TPuzzleGame& game = *Engine;
    SaveDialog.FileName = game.PuzzleName;
    if (!GameView.ChooseSaveFile(SaveDialog))
        return;
    const QString path = SaveDialog.FileName;
    // The saved problem is the puzzle that Start plays from now on. An edited board becomes
    // the loaded puzzle; an unedited one already is, and its game stays.
    if (game.SavePuzzleFile(path, false)) {
        if (ProblemEdited) {
            game.AdoptBoardAsPuzzle();
            NewPuzzle();
            SetGameState(gsNone);
            ProblemEdited = false;
        }
        game.SetPuzzleName(path, DataFolderPath);
        Loaded.Remember(path);
        GameView.FileUsed(path, pnEditing);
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
        if (!GameView.AskYesCancel(EditedStartQuestion))
            return;
        game.AdoptBoardAsPuzzle();
        PlayUnrecorded(game.PuzzleName);
        return;
    }
    if (game.Modified && !GameView.AskYesCancel(StartQuestion))
        return;
    StartGame();
}

// The edited stars are laid out as a puzzle of a game with no moves (so no report is written,
// and the board is checked as one just laid out); the layout marks the board saved, but the
// edits are not.
void TGameController::TryProblem()
{
    if (Loading)
        return;
    TPuzzleGame& game = *Engine;
    ShowChanges();
    const bool unsaved = game.Modified;
    game.LayOutPuzzle(TPuzzleContents{game.BoardPuzzle()}, true);
    game.Modified = unsaved;
    PlayUnrecorded(game.PuzzleName);
}

void TGameController::PlayUnrecorded(const QString& name)
{
    Loaded.NameUnrecorded(name);
    ProblemEdited = false;
    NewPuzzle();
    StartGame();
}

// A game starts on the loaded puzzle, put back whole, from no moves and no time.
void TGameController::StartGame()
{
    TPuzzleGame& game = *Engine;
    NewGame();
    game.RestartPuzzle();
    Loaded.PutBackName();
    game.Mode = mdSolve;
    game.ResetClock();
    Clock.Show();
    RunGame();
    ShowChanges();  // the board put back, uncovered and without marks: one batch
    UpdateCommands();
}

// A solved game takes no move back. The move taken back can be put back by Redo.
void TGameController::ButtonUndoClick()
{
    if (Loading || GameState == gsSolved)
        return;
    TMoveRec undone{};
    TJudgement judgement;
    ClearMarks();
    ++Stamp;
    if (Engine->UndoMove(undone, judgement))
        Redo.push_back(undone);
    KeepSolve(judgement);
    if (judgement == jdFailed)
        SetMarks(PlayerAids->FailedRoomMarks());
    ShowChanges();
    SetUndo();
    UpdateCommands();
}

// A solved game takes no move back, so it has none to put back either.
void TGameController::ButtonRedoClick()
{
    if (Loading || GameState != gsRunning || Redo.empty())
        return;
    const TMoveRec move = Redo.back();
    Redo.pop_back();
    PlayMove(move.Button, move.Row, move.Col);
    SetUndo();
    UpdateCommands();
}

// Undo is on while the game has a move to take back.
void TGameController::SetUndo() { GameView.SetUndoEnabled(GameState != gsSolved && Engine->MoveCount > 0); }

void TGameController::ButtonPauseClick()
{
    if (Loading)
        return;
    Pause();
    GameView.EnableCommands(cmPaused);
    ShowChanges();
    UpdateCommands();
}

void TGameController::Pause()
{
    Engine->Mode = mdIdle;
    Clock.Pause();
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
    ShowChanges();
    SetUndo();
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
void TGameController::UpdateCover() { Display.SetCovered(Paused && Panel != pnEditing); }

void TGameController::TimerTimer() { Clock.Tick(); }

bool TGameController::ButtonCloseClick()
{
    return !Engine->Modified || GameView.AskYesCancel(CloseQuestion);
}

// ---- The board ---------------------------------------------------------------------------------

// A lit mirror cell lasts until the next mouse event on the surface, press or release. A
// second press puts its colour back before it does anything, so two overlapping Shift-presses
// cannot save the highlight as a colour, and judging or line clicks made while it is lit never
// see it.
void TGameController::BoardMouseDown(std::uint8_t button, bool shift, const TBoardPress& press)
{
    TPuzzleGame& game = *Engine;
    game.HideMirrorCell();
    // The outline of a wrong room lasts until the next press.
    if (Display.RoomOutlined())
        ClearMarks();
    if (game.Mode == mdIdle && button != 0 && !Loading)
        SetStatus(IdlePressStatus(Panel, GameState, Paused));  // nothing happens, and why
    if (game.Mode == mdIdle || button == 0) {
        ShowChanges();
        return;
    }
    if (!press.Inside) {
        ShowChanges();
        return;  // on the frame or beyond it: no sound
    }
    const std::int16_t row = press.Row;
    const std::int16_t col = press.Col;

    if (game.Mode == mdEdit) {
        // An edit makes another board: what the status line said goes (it lies over the board).
        SetStatus(QString());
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
        // Only this star's room; a passing room is coloured, a failing one is outlined and the
        // status line says why.
        if (!game.JudgeStar(row, col)) {
            QString reason;
            Display.SetMarks(PlayerAids->WrongRoomMarks(row, col, reason), true);
            SetStatus(reason);
        }
        ShowChanges();
        return;
    }
    ClickLine(button, press.SegmentRow, press.SegmentCol);
}

void TGameController::ClickLine(std::uint8_t button, std::int16_t row, std::int16_t col)
{
    const std::uint16_t before = Engine->MoveCount;
    PlayMove(button, row, col);
    if (Engine->MoveCount != before)
        Redo.clear();
    // Also after a refused click. After the click that solved the board the game is over,
    // and nothing is taken back.
    SetUndo();
    UpdateCommands();
}

// One move as any click makes it: the marks of the last move go, a failure shows its rooms,
// and with auto-judging the rooms beside the segment are judged.
void TGameController::PlayMove(std::uint8_t button, std::int16_t row, std::int16_t col)
{
    const std::uint16_t before = Engine->MoveCount;
    const TJudgement judgement = Engine->MarkLine(button, row, col);
    KeepSolve(judgement);
    // A refused click is no move: the marks and the status line stay as they are.
    if (Engine->MoveCount != before) {
        ClearMarks();
        SetStatus(QString());
        ++Stamp;
    }
    if (judgement == jdFailed)
        SetMarks(PlayerAids->FailedRoomMarks());
    else if (judgement == jdNotJudged && Engine->MoveCount != before)
        PlayerAids->MoveMade(row, col);
    ShowChanges();
}

// A solve is kept at once, before anything else changes the board: a new best time goes into
// the record book and the solved game into its answer file, both in the data folder.
void TGameController::KeepSolve(const TJudgement& judgement)
{
    if (judgement == jdSolved)
        Engine->KeepSolve(judgement, DataFolderPath);
}

void TGameController::BoardMouseUp()
{
    Engine->HideMirrorCell();
    ShowChanges();
}

// ---- The player's commands ---------------------------------------------------------------------

// The puzzle on the board changed: what the aids worked out for the old one goes, and so does
// whatever the status line said about it.
void TGameController::NewPuzzle()
{
    PlayerAids->ForgetPuzzle();
    SetStatus(QString());
    NewGame();
}

// A game starts afresh: nothing to redo, no help used yet.
void TGameController::NewGame()
{
    Redo.clear();
    ++Stamp;
    PlayerAids->ForgetGame();
    ClearMarks();
}

std::uint8_t TGameController::PlayerCommands() const
{
    if (Loading || GameState != gsRunning)
        return 0;
    return static_cast<std::uint8_t>(pcHint | pcCheckLines | (Redo.empty() ? 0 : pcRedo));
}

void TGameController::UpdateCommands() { Display.EnablePlayerCommands(PlayerCommands()); }

// ---- The player's aids -------------------------------------------------------------------------

bool TGameController::AidRefused()
{
    if (Loading)
        return true;
    if (GameState != gsRunning) {
        SetStatus(AidsNotRunningStatus);
        return true;
    }
    return false;
}

void TGameController::ButtonHintClick()
{
    if (!AidRefused())
        CarryOut(PlayerAids->ButtonHintClick(Stamp));
}

void TGameController::ButtonCheckLinesClick()
{
    if (!AidRefused())
        CarryOut(PlayerAids->ButtonCheckLinesClick());
}

// An applied hint clicks as the player would, and stops when a click has ended the game.
void TGameController::CarryOut(const TAidOutcome& outcome)
{
    if (outcome.Status)
        SetStatus(*outcome.Status);
    if (outcome.Marks)
        SetMarks(*outcome.Marks);
    if (outcome.Show)
        ShowChanges();
    for (int i = 0; i < outcome.Clicks && GameState == gsRunning; ++i)
        ClickLine(outcome.ClickButton, outcome.ClickSegment.Row, outcome.ClickSegment.Col);
}

// ---- The problem editor ------------------------------------------------------------------------

void TGameController::EditUndo()
{
    if (!Loading)
        CarryOut(ProblemEditor->EditUndo());
}

void TGameController::EditRedo()
{
    if (!Loading)
        CarryOut(ProblemEditor->EditRedo());
}

void TGameController::ClearAllStars()
{
    if (Loading)
        return;
    ShowChanges();  // the editor's history follows every edit made so far
    CarryOut(ProblemEditor->ClearAllStars());
}

void TGameController::ShowEditorDifferences() { CarryOut(ProblemEditor->ShowEditorDifferences()); }

// Marks of the editor's own are shown, but not kept as the game's. Inside ShowChanges (the
// editor sees each record there) they join the batch being shown.
void TGameController::CarryOut(const TEditorOutcome& outcome)
{
    if (outcome.Marks)
        Display.ShowEditorMarks(*outcome.Marks);
    if (outcome.Show)
        ShowChanges();
    if (outcome.Status)
        SetStatus(*outcome.Status);
}

bool TGameController::StartGenerate(const TGenerateRequest& request, bool play)
{
    return !Loading && ProblemEditor->StartGenerate(request, play);
}

// A puzzle made in the background is laid out as a problem opened for editing is (its report
// written), then named as New names a board, without a look-up in the record book, so that
// nothing but the report is written; and it is left unsaved.
void TGameController::PutMadeProblem(const TPuzzle& puzzle)
{
    TPuzzleGame& game = *Engine;
    game.LayOutPuzzle(TPuzzleContents{puzzle}, false, DataFolderPath);
    NewPuzzle();
    Clock.StopAtZero();
    const int k = SizeChoice(puzzle.Rows, puzzle.Cols);
    Loaded.NameUnrecorded(NewProblemName(k));
    SaveDialog.FilterIndex = k < 0 ? 1 : k + 1;
    game.Modified = true;
    game.Mode = mdEdit;
    ShowChanges();
    GameView.EnableCommands(cmEditing);
}

// The made puzzle is saved nowhere: the board is not modified, nor its problem edited.
void TGameController::PlayMadePuzzle(const TPuzzle& puzzle)
{
    TPuzzleGame& game = *Engine;
    game.LayOutPuzzle(TPuzzleContents{puzzle}, true);
    Loaded.NameUnrecorded(NewProblemName(SizeChoice(puzzle.Rows, puzzle.Cols)));
    game.Modified = false;
    ProblemEdited = false;
    NewPuzzle();
    ChoosePanel(pnSolving);
    StartGame();
}
