#pragma once
// The game controller: everything a command of the two panels or a press on the board does
// around the engine. It owns the engine and decides which commands are enabled, runs the
// clock on an injected time source, keeps the mode, takes moves back, and replays a saved game
// while letting the window's pending events run after each move. It tells its view what to
// show through TGameView and links QtCore only, so every story can be played without a display.
//
// Mode says what a press on the board does: mdIdle nothing, mdEdit edits stars, mdSolve marks
// lines. Every command that would drop unsaved work asks first, and a Cancel, or a dialog closed
// without a choice, ends the command with nothing changed.

#include "board/BoardChanges.h"
#include "board/BoardTypes.h"
#include "control/BoardMarks.h"
#include "solver/LogicSolver.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TPuzzleGame;
struct TGenerateRequest;
struct TGenerateResult;

// The command buttons, one bit each; a command mask enables exactly the buttons it holds.
enum : std::uint16_t {
    cbNew = 1U << 0,
    cbOpen = 1U << 1,
    cbSave = 1U << 2,
    cbStart = 1U << 3,
    cbUndo = 1U << 4,
    cbPause = 1U << 5,
    cbContinue = 1U << 6,
    cbSaveAll = 1U << 7,
    cbOpenAll = 1U << 8,
};

// The command masks in use.
enum : std::uint16_t {
    cmEditing = cbNew | cbOpen | cbSave,
    cmRunning = cbPause,
    cmLoadedProblem = cbNew | cbOpen | cbStart | cbOpenAll,
    cmSavedGame = cbNew | cbOpen | cbContinue | cbOpenAll,
    cmLoadedGame = cbNew | cbOpen | cbStart | cbContinue | cbOpenAll,
    cmSolvingMenu = cbStart | cbSaveAll | cbOpenAll,
    cmSolved = cbNew | cbOpen | cbStart | cbSaveAll | cbOpenAll,
    cmPaused = cbNew | cbOpen | cbStart | cbContinue | cbSaveAll | cbOpenAll,
};

// The player's commands beyond the panel's buttons, one bit each.
enum : std::uint8_t {
    pcRedo = 1U << 0,        // puts back a move taken back
    pcHint = 1U << 1,        // shows, then applies, the next logical step
    pcCheckLines = 1U << 2,  // marks the lines that no solution has
};

// The game on the board as far as the commands care.
enum TGameState : std::uint8_t {
    gsNone,     // no game: a problem, or a board that has not been started
    gsWaiting,  // a game that Continue takes up: paused, opened or saved
    gsRunning,  // the clock runs and lines are clicked
    gsSolved,   // solved: the game is over until Start
};

// The window's own caption, before a puzzle is named.
inline const QString FormCaption = QStringLiteral("ロワナパズル　ブリンドル");

// A file dialog as the commands set it up before showing it; showing it sets FileName to the
// chosen path and FilterIndex to the chosen filter.
struct TFileDialog {
    struct TFilter {
        QString Description;
        QString Pattern;
    };
    QString InitialDir = QStringLiteral(".");  // where a bare FileName starts
    QString FileName;     // offered name; a path that has a folder starts in that folder
    QString DefaultExt;   // appended when the chosen name has no extension
    QList<TFilter> Filters;
    int FilterIndex = 1;  // from 1
    bool OverwritePrompt = false;
};

// What the controller shows, and the questions it asks. The window implements it; tests
// implement it to script the answers.
class TGameView {
public:
    // The board changed: the records, in order, of what changed since the last call (only
    // records of the board: segments, cells, stars, the whole board, a new layout).
    virtual void ShowBoardChanges(const std::vector<TChange>& changes) = 0;
    virtual void SetPanelRoomCaption(const QString& caption) = 0;  // the room/star counter
    virtual void SetPanelTimeCaption(const QString& caption) = 0;  // the clock
    virtual void SetFormCaption(const QString& caption) = 0;
    // Enables exactly the command buttons whose bits are set.
    virtual void EnableCommands(std::uint16_t mask) = 0;
    virtual void SetUndoEnabled(bool enabled) = 0;
    // The one-second tick that calls TimerTimer runs exactly while enabled.
    virtual void SetTimerEnabled(bool enabled) = 0;
    // An Open is loading a file: the view takes no commands until it is done.
    virtual void ShowLoading(bool loading) = 0;
    // Lets queued window events run once.
    virtual void ProcessPendingEvents() = 0;
    // A result, with an OK button.
    virtual void ShowMessage(const QString& text) = 0;
    // A file that cannot be read or written, or that breaks the format.
    virtual void ShowError(const QString& text) = 0;
    // A refused click.
    virtual void Beep() = 0;
    // A warning with the buttons Yes and Cancel; true for Yes.
    virtual bool AskYesCancel(const QString& question) = 0;
    // Shows the dialog; false when the user cancels it.
    virtual bool ChooseOpenFile(TFileDialog& dialog) = 0;
    virtual bool ChooseSaveFile(TFileDialog& dialog) = 0;
    // Marks over the board until the next call; an empty list clears them.
    virtual void ShowMarks(const TBoardMarks& marks) { static_cast<void>(marks); }
    // A short line in the window that says why nothing happened or what a hint means; an empty
    // text clears it. It asks for nothing and stays until replaced.
    virtual void ShowStatus(const QString& text) { static_cast<void>(text); }
    // The board is hidden (a paused game) or shown again; nothing else changes.
    virtual void ShowBoardCovered(bool covered) { static_cast<void>(covered); }
    // Enables exactly the player's commands (pc*) whose bits are set.
    virtual void EnablePlayerCommands(std::uint8_t mask) { static_cast<void>(mask); }
    // A puzzle or game file was opened (and laid out) or saved under path, by the command of
    // the problem panel (tag 1) or of the solving panel (tag 2).
    virtual void FileUsed(const QString& path, int tag)
    {
        static_cast<void>(path);
        static_cast<void>(tag);
    }

protected:
    ~TGameView() = default;
};

// The window's caption for a named puzzle: the program's name, the puzzle's, and with a record
// that holds a time its best time.
QString PuzzleCaption(const QString& name, bool withRecord, std::int32_t bestSeconds);

// The current date and time in days (with fraction) since 30 December 1899, in UTC.
double SystemNow();

class TGameController {
public:
    explicit TGameController(TGameView& view);
    ~TGameController();
    TGameController(const TGameController&) = delete;
    TGameController& operator=(const TGameController&) = delete;

    TPuzzleGame& Game() { return *Engine; }
    const TPuzzleGame& Game() const { return *Engine; }

    // The time source of the clock and of the date of a new record; tests script them.
    std::function<double()> Now = SystemNow;

    TFileDialog OpenDialog;
    TFileDialog SaveDialog;

    double RunStart = 0.0;      // date and time in days when the clock was last started
    bool ClockRunning = false;  // the view's tick is on
    // An Open is loading a file: commands are refused until it is done, because loading lets
    // pending events run after every replayed move.
    bool Loading = false;
    // The file of the puzzle that the snapshot holds (empty for the built-in sample or a board
    // played unsaved) and the name it was given: a restart puts that puzzle back under that
    // name.
    QString LoadedPuzzlePath;
    QString LoadedPuzzleName;

    TGameState GameState = gsNone;
    bool Paused = false;  // the waiting game was paused: its board is covered while solving
    int MenuItem = -1;    // the use picked in the menu: 0 editing, 1 solving; -1 before any
    // The stars on the board were edited (or a new board made) since the puzzle was loaded or
    // saved: Start then plays the board as it stands, after asking.
    bool ProblemEdited = false;

    // ---- Commands ----------------------------------------------------------------------------

    // The game shown when the window first appears: the built-in sample, loaded as a game.
    void StartFirstGame();
    // Menu item 0 (problem editing) or 1 (solving) was picked.
    void RadioGroupMenuClick(int item);
    // True when the size choice is to be shown.
    bool ButtonNewClick();
    // Size k of BoardSizes was picked.
    void RadioGroupSizeClick(int k);
    // tag 1: the problem panel (a problem); tag 2: the solving panel (a game with its moves).
    void ButtonOpenClick(int tag);
    void ButtonSaveClick(int tag);
    // Opens path as ButtonOpenClick(tag) does when its dialog is answered with path.
    void OpenPath(const QString& path, int tag);
    void ButtonStartClick();
    void ButtonUndoClick();
    void ButtonPauseClick();
    void ButtonContinueClick();
    void TimerTimer();
    // True when the window may close.
    bool ButtonCloseClick();

    // ---- The board ---------------------------------------------------------------------------

    // A press at the world point (x, y) with the button numbered as logged (left 1, right 2,
    // middle 3; 0 for any other) and Shift held or not.
    void BoardMouseDown(std::uint8_t button, bool shift, double x, double y);
    // The release of a press that did not pan, and a press that starts panning: a lit mirror
    // cell gets its colour back.
    void BoardMouseUp();
    // The grid point nearest to the world point (x, y), each coordinate rounded to the nearest
    // integer, halves to the even one. True when it lies inside the frame.
    bool NearestPoint(double x, double y, std::int16_t& row, std::int16_t& col) const;
    // The segment nearest to the world point (x, y): each segment owns the diamond of the
    // positions less than one unit away from it in rows plus columns, its edges going by the
    // floors (a cell's centre belongs to its right side, a vertex to the segment at its right).
    // Near the frame it can be a frame segment.
    void NearestSegment(double x, double y, std::int16_t& row, std::int16_t& col) const;

    // A line click while solving, as a press on the segment does it, Undo updated. A new move:
    // the moves taken back can no longer be redone.
    void ClickLine(std::uint8_t button, std::int16_t row, std::int16_t col);
    // Passes what the engine did since the last call on to the view. Without draw the board
    // records wait (as they do anyway until a box is shown) for a later call that draws.
    void ShowChanges(bool draw = true);

    // ---- The player's aids (PlayerCommands.cpp) ----------------------------------------------

    // Puts back the last move taken back, as it was logged.
    void ButtonRedoClick();
    // The first press shows the next logical step for the board (marks and a sentence); a
    // second press on the same position applies it as ordinary moves.
    void ButtonHintClick();
    // Marks the black lines that no solution has and the silver marks on lines that every
    // solution draws, once the puzzle's one solution is known (worked out off the thread).
    void ButtonCheckLinesClick();
    // Rooms closed by a move are judged at once (off by default: only a full board is).
    void SetAutoJudge(bool on);
    bool AutoJudge() const { return AutoJudging; }
    // The player's commands (pc*) that can be used now.
    std::uint8_t PlayerCommands() const;
    const std::vector<TMoveRec>& RedoMoves() const { return Redo; }
    const TBoardMarks& Marks() const { return ShownMarks; }
    int HintsUsed() const { return HintCount; }
    int ChecksUsed() const { return CheckCount; }
    // Whether a hint or a check waits for work done off the thread.
    bool AidPending() const;
    // Waits for that work and finishes the command (tests and benchmarks; the window lets its
    // event loop deliver it instead).
    void FinishPendingAid();
    // ---- The problem editor (EditorCommands.cpp) ---------------------------------------------
    // Star edits are kept for undo and redo; every laid-out board and every edit is checked in
    // the background for the number of its solutions, the running check cancelled by the next.
    // Results and generated puzzles come back on the controller's thread through its event
    // loop; the view learns of them through the callbacks below.

    // What the editor's check says of the stars on the board.
    enum TEditorVerdict : std::uint8_t { evChecking, evUnique, evSeveral, evNone };
    struct TEditorCheck {
        TEditorVerdict Verdict = evChecking;
        TGrade Grade = gdEasy;        // evUnique: the grade logic gives it
        TBoardMarks Differences;      // evSeveral: the cells where two solutions differ
        TBoardMarks Causes;           // evNone: where logic finds the contradiction, if it does
    };
    // The verdict as the editor's panel shows it: 一意 with the grade, 解が複数, 解なし or
    // 調べています….
    static QString EditorVerdictText(const TEditorCheck& check);

    // Called after every change of what the editor shows: a verdict arrived or was started,
    // the undo history changed.
    std::function<void()> EditorChanged;
    // Called with the fraction done (0..1) while a puzzle is generated.
    std::function<void(double)> GenerateProgress;
    // Called once a generation has ended: done (the puzzle on the board), cancelled or refused
    // (with a Japanese message, also told through ShowError).
    std::function<void(bool done)> GenerateFinished;

    const TEditorCheck& EditorCheck() const;
    // Every verdict that has arrived since the controller was made (a test waits on it).
    int EditorVerdictCount() const;
    // Background checks and generations not yet ended, cancelled ones included.
    int BackgroundTasks() const;
    bool CanEditUndo() const;
    bool CanEditRedo() const;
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
    // problem in the editor, its star count report written. Refused while one is being made.
    bool StartGenerate(const TGenerateRequest& request);
    void CancelGenerate();
    bool Generating() const;
    // Every record the engine made passes here as it is shown: a layout starts a new history
    // and a check, a star changed by a press is kept as an edit and starts a check.
    void EditorSeeChange(const TChange& change);
    struct TEditorState;
    struct TEditorStateDeleter {
        void operator()(TEditorState* state) const;
    };

private:
    std::unique_ptr<TEditorState, TEditorStateDeleter> Editor;
    TEditorState& EditorState() const;
    void StartEditorCheck(bool laidOut);
    void EditorVerdictArrived(std::uint64_t generation, bool laidOut,
                              const TVerdictResult& result, TGrade grade,
                              const TBoardMarks& causes);
    void GenerateArrived(std::uint64_t generation, const TGenerateResult& result);
    // ---- end of the problem editor -----------------------------------------------------------

private:
    struct TAids;  // the solvers of the puzzle and the work running for them

    std::unique_ptr<TPuzzleGame> Engine;
    TGameView& View;
    std::vector<TChange> Showing;  // the engine's list while it is being shown
    std::vector<TChange> Drawing;  // board records not yet passed to the view
    bool ShowingChanges = false;
    bool Replaying = false;  // an Open replays a saved game: a solve is told at its end
    std::vector<TMoveRec> Redo;  // the moves taken back, the last one taken back at the end
    TBoardMarks ShownMarks;
    QString ShownStatus;
    bool AutoJudging = false;
    int HintCount = 0;
    int CheckCount = 0;
    std::uint32_t PositionStamp = 0;  // changes whenever the lines on the board may have
    std::uint8_t ShownPlayerCommands = 0xFF;
    std::unique_ptr<TAids> Aids;

    void KeepDrawing(const TChange& change);
    void FlushDrawing();
    void Solved(TRecordOutcome outcome);
    void ShowClock();
    void StopClockAtZero();
    void RunGame();
    void RememberLoadedPuzzle(const QString& path);
    void PutBackLoadedPuzzleName();
    void OpenFile(const QString& path, bool withMoves, int tag);
    void Pause();
    void SetGameState(TGameState state);
    void UpdateCommands();
    void UpdateCover();
    void SetStatus(const QString& text);
    void SetMarks(TBoardMarks marks);
    void ClearMarks();
    void NewPuzzle();
    void NewGame();
    TAids& AidsOfPuzzle();
    TAids* AidsOfRunningGame();
    void PlayMove(std::uint8_t button, std::int16_t row, std::int16_t col);
    void ShowFailedRooms();
    void JudgeClosedRooms(std::int16_t row, std::int16_t col);
    std::vector<std::uint8_t> Position() const;
    void ShowHint();
    void ApplyHint();
    void FinishCheck();
    void AidsReady();
    QString SuccessText() const;
};
