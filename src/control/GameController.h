#pragma once
// The game controller is the game session: everything a command of the two panels or a press
// on the board does around the engine. It owns the engine and decides which commands are
// enabled, runs the clock (TGameClock) on an injected time source, keeps the mode, takes moves
// back and puts them back, and replays a saved game while letting the window's pending events
// run after each move. Every solve is kept at once: a new best goes into the record book and
// the answer file, both in the data folder it was given. It owns the two helpers beside it,
// each with its own state: the player's aids (TPlayerAids: hints, the check of the lines,
// judging rooms as they close, why a room is wrong) and the problem editor (TProblemEditor:
// star edits, the background check of the stars, generated puzzles). They call the session
// back only through the narrow interfaces of their own (control/AidsSession.h,
// control/EditorSession.h), which it implements privately: what they ask for is no command of
// the window's.
// It tells its view what to show through TGameView and links QtCore only, so every story can be
// played without a display.
//
// Mode says what a press on the board does: mdIdle nothing, mdEdit edits stars, mdSolve marks
// lines. Every command that would drop unsaved work asks first, and a Cancel, or a dialog closed
// without a choice, ends the command with nothing changed.

#include "board/BoardTypes.h"
#include "control/AidsSession.h"
#include "control/EditorSession.h"
#include "control/GameClock.h"
#include "control/GameView.h"
#include "control/SessionConstants.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TPlayerAids;
class TProblemEditor;
struct TPuzzleContents;
class TPuzzleGame;

class TGameController final : private TAidsSession, private TEditorSession {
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
    const QString& PuzzleFile() const { return LoadedPuzzlePath; }
    bool GameSolved() const { return GameState == gsSolved; }

    // The time source of the clock and of the date of a new record; tests script them.
    std::function<double()> Now = SystemNow;

    TFileDialog OpenDialog;
    TFileDialog SaveDialog;

    // The file of the puzzle that the snapshot holds (empty for the built-in sample or a board
    // played unsaved) and the name it was given: a restart puts that puzzle back under that
    // name.
    QString LoadedPuzzlePath;
    QString LoadedPuzzleName;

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
    void ChoosePanel(TPanel panel) override;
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

    // ---- The board ---------------------------------------------------------------------------

    // A press on the board with the button numbered as logged (left 1, right 2, middle 3; 0
    // for any other) and Shift held or not.
    void BoardMouseDown(std::uint8_t button, bool shift, const TBoardPress& press);
    // The release of a press that did not pan, and a press that starts panning: a lit mirror
    // cell gets its colour back.
    void BoardMouseUp();

    // A line click while solving, as a press on the segment does it, Undo updated. A new move:
    // the moves taken back can no longer be redone.
    void ClickLine(std::uint8_t button, std::int16_t row, std::int16_t col) override;
    // Passes what the engine did since the last call on to the view. Without draw the board
    // records wait (as they do anyway until a box is shown) for a later call that draws.
    void ShowChanges(bool draw = true) override;

    // The player's commands (pc*) that can be used now.
    std::uint8_t PlayerCommands() const;
    const std::vector<TMoveRec>& RedoMoves() const { return Redo; }
    const TBoardMarks& Marks() const { return ShownMarks; }

    // ---- The status line and the marks -------------------------------------------------------

    // The status line and the marks over the board, as the view shows them.
    void SetStatus(const QString& text) override;
    void SetMarks(TBoardMarks marks) override;
    void ClearMarks();

private:
    std::unique_ptr<TPuzzleGame> Engine;
    TGameView& GameView;
    TGameClock Clock;
    QString DataFolderPath;
    std::unique_ptr<TPlayerAids> PlayerAids;
    std::unique_ptr<TProblemEditor> ProblemEditor;
    // An Open is loading a file: commands are refused until it is done, because loading lets
    // pending events run after every replayed move. The view is told through ShowLoading.
    bool Loading = false;
    std::vector<TChange> Showing;  // the engine's list while it is being shown
    TBoardUpdate Drawing;  // what the board shows, not yet passed to the view
    bool ShowingChanges = false;
    bool Replaying = false;  // an Open replays a saved game: a solve is told at its end
    std::vector<TMoveRec> Redo;  // the moves taken back, the last one taken back at the end
    TBoardMarks ShownMarks;
    QString ShownStatus;
    std::uint32_t Stamp = 0;
    std::uint8_t ShownPlayerCommands = 0xFF;
    bool RoomOutlined = false;  // the marks outline the wrong room of a clicked star
    bool ReportTold = false;  // the status line has said where the star count report goes

    // ---- What the aids and the editor ask of the session (TAidsSession, TEditorSession) ------

    bool LoadingFile() const override { return Loading; }
    bool GameRunning() const override { return GameState == gsRunning; }
    // Changes whenever the lines on the board may have changed.
    std::uint32_t PositionStamp() const override { return Stamp; }
    // The marks and the cover join the board's records in the batch that the next
    // ShowChanges (or a box) passes on. Marks that are the editor's own are shown, but not
    // kept as the game's.
    void ShowEditorMarks(const TBoardMarks& marks) override { Drawing.SetMarks(marks); }
    // The puzzle on the board is named without a record and becomes the one a restart puts
    // back: no time is stored for it, nor an answer file written.
    void NameUnrecordedPuzzle(const QString& name) override;
    // A new empty board of rows x cols, named as New names it ("Brindlemar" and the letter of
    // its size, none for a size New does not offer), with the save dialog's filter of its size.
    void NewBoard(int rows, int cols) override;
    // Plays the stars on the board at once as the loaded puzzle (checked as a board just laid
    // out) under its present name without a record; a game starts on it as Start starts one.
    // Modified stays as it was.
    void PlayBoardNow() override;
    // The puzzle on the board changed: the aids forget it, the status line is cleared and a
    // new game begins (nothing to redo, no marks).
    void NewPuzzle() override;
    // A game starts on the loaded puzzle, put back whole, from no moves and no time.
    void StartGame() override;
    // The clock stops and shows no time yet.
    void StopClockAtZero() override { Clock.StopAtZero(); }
    void SetSaveFilter(int filterIndex) override { SaveDialog.FilterIndex = filterIndex; }
    void SetProblemEdited(bool edited) override { ProblemEdited = edited; }

    enum TOpenKind : std::uint8_t { okFirstGame, okProblem, okGame };

    void FlushDrawing();
    void Solved(TRecordOutcome outcome);
    void RunGame();
    void RememberLoadedPuzzle(const QString& path);
    void PutBackLoadedPuzzleName();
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
