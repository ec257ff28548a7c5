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

#include "board/PuzzleGame.h"
#include "control/BoardMarks.h"
#include "files/PuzzleText.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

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
// its best time.
QString PuzzleCaption(const QString& name, bool withRecord, std::int32_t bestSeconds);

// The current date and time in days (with fraction) since 30 December 1899, in UTC.
double SystemNow();

class TGameController {
public:
    explicit TGameController(TGameView& view);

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
    // The file of the puzzle that the snapshot holds (empty for the built-in sample) and the
    // name it was given: a restart puts that puzzle back under that name.
    QString LoadedPuzzlePath;
    QString LoadedPuzzleName;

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

    // A line click while solving, as a press on the segment does it, Undo updated.
    void ClickLine(std::uint8_t button, std::int16_t row, std::int16_t col);
    // Passes what the engine did since the last call on to the view. Without draw the board
    // records wait (as they do anyway until a box is shown) for a later call that draws.
    void ShowChanges(bool draw = true);

private:
    std::unique_ptr<TPuzzleGame> Engine;
    TGameView& View;
    std::vector<TChange> Showing;  // the engine's list while it is being shown
    std::vector<TChange> Drawing;  // board records not yet passed to the view
    bool ShowingChanges = false;

    void KeepDrawing(const TChange& change);
    void FlushDrawing();
    void Solved(TRecordOutcome outcome);
    void ShowClock();
    void RememberLoadedPuzzle(const QString& path);
    void PutBackLoadedPuzzleName();
    void OpenFile(const QString& path, bool withMoves, int tag);
};
