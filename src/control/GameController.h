#pragma once
// The game controller is the game session: everything a command of the two panels or a press
// on the board does around the engine. It owns the engine and decides which commands are
// enabled, runs the clock (TGameClock) on an injected time source, keeps the mode, takes moves
// back and puts them back, and replays a saved game while letting the window's pending events
// run after each move. Every solve is kept at once: a new best goes into the record book and
// the answer file, both in the data folder it was given.
//
// It owns two helpers, each with its own state: the player's aids (TPlayerAids: hints, the
// check of the lines, judging rooms as they close, why a room is wrong) and the problem editor
// (TProblemEditor: star edits, the background check of the stars, generated puzzles). Calls go
// one way, from the session down: a command of theirs that needs anything of the session is a
// command of the session, which refuses it itself (while a file loads, or for an aid while no
// game runs), passes in what they read of it, and carries out the outcome they return (a status
// line, marks, what to show, line clicks). What their background work brings arrives as their
// signals, which the session connects when it makes them: it then takes the aid up again, or
// shows the check's outcome, or puts the made puzzle on the board. The window calls the
// helpers directly only where no state of the session is involved (stopping the editor's
// check, cancelling a generation, the auto-judging switch, what they report).
//
// Two small parts of its own keep what it showed (TSessionDisplay: the status line, the marks,
// the board's batch for the view) and the puzzle that a restart puts back (TLoadedPuzzle). It
// tells its view what to show through TGameView and links QtCore only, so every story can be
// played without a display.
//
// Mode says what a press on the board does: mdIdle nothing, mdEdit edits stars, mdSolve marks
// lines. Every command that would drop unsaved work asks first, and a Cancel, or a dialog closed
// without a choice, ends the command with nothing changed.

#include "board/BoardTypes.h"
#include "control/GameClock.h"
#include "control/GameView.h"
#include "control/LoadedPuzzle.h"
#include "control/SessionConstants.h"
#include "control/SessionDisplay.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

struct TAidOutcome;
struct TEditorOutcome;
struct TGenerateRequest;
class TPlayerAids;
class TProblemEditor;
struct TPuzzle;
struct TPuzzleContents;
class TPuzzleGame;

class TGameController final {
public:
    // dataFolder: where the record book, the answer files and the star count report are kept
    // (see InDataFolder; the program passes the working folder).
    TGameController(TGameView& view, const QString& dataFolder);
    ~TGameController();
    TGameController(const TGameController&) = delete;
    TGameController& operator=(const TGameController&) = delete;

    TPuzzleGame& Game() { return *Engine; }
    const TPuzzleGame& Game() const { return *Engine; }
    TPlayerAids& Aids() { return *PlayerAids; }
    const TPlayerAids& Aids() const { return *PlayerAids; }
    TProblemEditor& Editor() { return *ProblemEditor; }
    const TProblemEditor& Editor() const { return *ProblemEditor; }
    // The folder of the record book, the answer files and the star count report.
    const QString& DataFolder() const { return DataFolderPath; }
    // What the puzzle library asks of the session: the file of the puzzle on the board (empty
    // when it has none) and whether its game is solved.
    const QString& PuzzleFile() const { return Loaded.File(); }
    bool GameSolved() const { return GameState == gsSolved; }

    // The time source of the clock and of the date of a new record; tests script them.
    std::function<double()> Now = SystemNow;

    TFileDialog OpenDialog;
    TFileDialog SaveDialog;

    TGameState GameState = gsNone;
    bool Paused = false;     // the waiting game was paused: its board is covered while solving
    TPanel Panel = pnNone;   // the use picked in the menu
    // The stars on the board were edited (or a new board made) since the puzzle was loaded or
    // saved: Start then plays the board as it stands, after asking.
    bool ProblemEdited = false;

    // ---- Commands ----------------------------------------------------------------------------

    // The game shown when the window first appears: the built-in sample, loaded as a game.
    void StartFirstGame();
    // A use was picked in the menu.
    void ChoosePanel(TPanel panel);
    // True when the size choice is to be shown.
    bool ButtonNewClick();
    // True when the board may be replaced: nothing is loading, and unsaved work is dropped
    // only after asking as New asks.
    bool MayReplaceBoard();
    // Size k of BoardSizes was picked.
    void RadioGroupSizeClick(int k);
    // Open asks for a file: a problem to edit, or a game (with its moves) to solve.
    void OpenProblem();
    void OpenGame();
    // Opens path as the Open of the panel does when its dialog is answered with path.
    void OpenPath(const QString& path, TPanel panel);
    // Save asks for a file: the stars as a problem, or the game with its moves.
    void SaveProblem();
    void SaveGame();
    void ButtonStartClick();
    void ButtonUndoClick();
    // Puts back the last move taken back, as it was logged.
    void ButtonRedoClick();
    void ButtonPauseClick();
    void ButtonContinueClick();
    void TimerTimer();
    // True when the window may close.
    bool ButtonCloseClick();

    // ---- The player's aids (TPlayerAids), in a running game ---------------------------------

    // Shows the next logical step, or applies the one shown when nothing has moved since.
    void ButtonHintClick();
    // Marks the lines that no solution has, and those that every solution draws.
    void ButtonCheckLinesClick();

    // ---- The problem editor (TProblemEditor) -------------------------------------------------

    void EditUndo();
    void EditRedo();
    // Asks first; removes every star as one edit.
    void ClearAllStars();
    // Marks the cells where two solutions differ until the next edit (several solutions only).
    void ShowEditorDifferences();
    // A new empty board of any size (1..125 each way), named as New names it; the four
    // offered sizes go exactly as picking them in the size choice.
    void NewBoardOfSize(int rows, int cols);
    // Plays the edited problem at once: its stars become the loaded puzzle (no report, no
    // record) and a game starts on it as Start starts one. Unsaved edits stay unsaved.
    void TryProblem();
    // Makes a puzzle in the background; the result replaces the board as a new, unsaved
    // problem in the editor (PutMadeProblem), or with play a game starts on it at once
    // (PlayMadePuzzle). Refused while a file loads or one is being made.
    bool StartGenerate(const TGenerateRequest& request, bool play = false);
    // A made puzzle goes on the board as a new, unsaved problem in the editor (its star count
    // report written), named as New names its size.
    void PutMadeProblem(const TPuzzle& puzzle);
    // A made puzzle to be solved: laid out as the loaded puzzle, named as New names its size
    // without a record, and a game starts on it in the solving panel.
    void PlayMadePuzzle(const TPuzzle& puzzle);

    // ---- The board ---------------------------------------------------------------------------

    // A press on the board with the button numbered as logged (left 1, right 2, middle 3; 0
    // for any other) and Shift held or not.
    void BoardMouseDown(std::uint8_t button, bool shift, const TBoardPress& press);
    // The release of a press that did not pan, and a press that starts panning: a lit mirror
    // cell gets its colour back.
    void BoardMouseUp();

    // A line click while solving, as a press on the segment does it, Undo updated. A new move:
    // the moves taken back can no longer be redone.
    void ClickLine(std::uint8_t button, std::int16_t row, std::int16_t col);
    // Passes what the engine did since the last call on to the view. Without draw the board
    // records wait (as they do anyway until a box is shown) for a later call that draws.
    void ShowChanges(bool draw = true);

    // The player's commands (pc*) that can be used now.
    std::uint8_t PlayerCommands() const;
    const std::vector<TMoveRec>& RedoMoves() const { return Redo; }
    const TBoardMarks& Marks() const { return Display.Marks(); }

    // ---- The status line and the marks -------------------------------------------------------

    // The status line and the marks over the board, as the view shows them; the marks join
    // the board's records in the batch that the next ShowChanges (or a box) passes on.
    void SetStatus(const QString& text) { Display.SetStatus(text); }
    void SetMarks(TBoardMarks marks) { Display.SetMarks(std::move(marks)); }
    void ClearMarks() { Display.ClearMarks(); }

private:
    std::unique_ptr<TPuzzleGame> Engine;
    TGameView& GameView;
    TGameClock Clock;
    QString DataFolderPath;
    TSessionDisplay Display;
    TLoadedPuzzle Loaded;
    std::unique_ptr<TPlayerAids> PlayerAids;
    std::unique_ptr<TProblemEditor> ProblemEditor;
    // An Open is loading a file: commands are refused until it is done, because loading lets
    // pending events run after every replayed move. The view is told through ShowLoading.
    bool Loading = false;
    std::vector<TChange> Showing;  // the engine's list while it is being shown
    bool ShowingChanges = false;
    bool Replaying = false;  // an Open replays a saved game: a solve is told at its end
    std::vector<TMoveRec> Redo;  // the moves taken back, the last one taken back at the end
    // Changes whenever the lines on the board may have changed: a hint shown for one stamp is
    // applied by the next press while the stamp is the same.
    std::uint32_t Stamp = 0;
    bool ReportTold = false;  // the status line has said where the star count report goes

    enum TOpenKind : std::uint8_t { okFirstGame, okProblem, okGame };

    // What the aids and the editor ask for.
    void CarryOut(const TAidOutcome& outcome);
    void CarryOut(const TEditorOutcome& outcome);
    // An aid is refused while a file loads, and, with a word on the status line, while no game
    // runs.
    bool AidRefused();
    // A new empty board of rows x cols, named as New names it ("Brindlemar" and the letter of
    // its size, none for a size New does not offer), with the save dialog's filter of its size.
    void NewBoard(int rows, int cols);
    // The puzzle on the board, made the loaded one already, is played at once under name
    // without a record: a game starts on it as Start starts one.
    void PlayUnrecorded(const QString& name);
    // The puzzle on the board changed: the aids forget it, the status line is cleared and a
    // new game begins (nothing to redo, no marks).
    void NewPuzzle();
    // A game starts on the loaded puzzle, put back whole, from no moves and no time.
    void StartGame();
    void Solved(TRecordOutcome outcome);
    void RunGame();
    bool MayOpen();
    void Open(TPanel panel);
    void OpenFile(const QString& path, TOpenKind kind);
    void SetLoading(bool loading);
    void Pause();
    void SetGameState(TGameState state);
    void UpdateCommands();
    void UpdateCover();
    void NewGame();
    void PlayMove(std::uint8_t button, std::int16_t row, std::int16_t col);
    void KeepSolve(const TJudgement& judgement);
    void SetUndo();
};
