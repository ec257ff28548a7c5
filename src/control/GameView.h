#pragma once
// What the controller tells its view and asks of it, and the words they share: the command
// buttons and their masks, the player's commands, the state of the game, the two panels and
// the file dialogs. The window's view (window/WindowView.h) implements TGameView; tests
// implement it to script the answers.

#include "control/BoardMarks.h"
#include "control/EditorCheck.h"
#include "board/BoardChanges.h"

#include <QList>
#include <QString>

#include <cstdint>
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

// The player's commands beyond the panel's buttons, one bit each.
enum : std::uint8_t {
    pcRedo = 1U << 0,        // puts back a move taken back
    pcHint = 1U << 1,        // shows, then applies, the next logical step
    pcCheckLines = 1U << 2,  // marks the lines that no solution has
};

// While the clock runs, Save and Start are off (greyed buttons take no clicks, so the window
// cannot say so when one is pressed): the status line says it when the clock starts, and the
// greyed buttons say it when pointed at.
inline const QString RunningCommandsNote =
    QStringLiteral("解いている間は、保存と開始は「中断」を押してからできます");

// The game on the board as far as the commands care.
enum TGameState : std::uint8_t {
    gsNone,     // no game: a problem, or a board that has not been started
    gsWaiting,  // a game that Continue takes up: paused, opened or saved
    gsRunning,  // the clock runs and lines are clicked
    gsSolved,   // solved: the game is over until Start
};

// The two uses of the program, picked in the menu: problem editing and solving. Before the
// first pick neither is.
enum TPanel : std::int8_t {
    pnNone = -1,
    pnEditing = 0,
    pnSolving = 1,
};

// The window's own caption, before a puzzle is named.
inline const QString FormCaption = QStringLiteral("ロワナパズル　ブリンドル");

// The window's caption for a named puzzle: the program's name, the puzzle's, and with a record
// that holds a time its best time.
QString PuzzleCaption(const QString& name, bool withRecord, std::int32_t bestSeconds);

// The current date and time in days (with fraction) since 30 December 1899, in UTC.
double SystemNow();

// A press on the board in grid coordinates (view/BoardGeometry maps the pointer to it): the
// grid point nearest to the pointer, when it lies inside the frame, and the nearest segment.
struct TBoardPress {
    bool Inside = false;
    std::int16_t Row = 0;
    std::int16_t Col = 0;
    std::int16_t SegmentRow = 0;
    std::int16_t SegmentCol = 0;
};

// What the board shows, changed since the view was last told, as one batch: the board's records
// in order, and the marks and the cover when they changed. A whole board (ckBoard, ckLaidOut)
// covers every record before it, so a batch holds at most one, and then as its first record.
// The view repaints the whole board at most once for a batch: for a whole board, new marks or
// another cover; otherwise it paints each record's point. A command sends one batch, or one
// before each box it shows and one at its end.
struct TBoardUpdate {
    std::vector<TChange> Changes;
    bool MarksChanged = false;
    TBoardMarks Marks;  // while MarksChanged: the marks over the board from now on
    bool CoverChanged = false;
    bool Covered = false;  // while CoverChanged: the board is hidden (a paused game) or shown

    bool Empty() const { return Changes.empty() && !MarksChanged && !CoverChanged; }
    bool WholeBoard() const
    {
        return !Changes.empty() &&
               (Changes.front().Kind == ckBoard || Changes.front().Kind == ckLaidOut);
    }
    bool LaidOut() const { return !Changes.empty() && Changes.front().Kind == ckLaidOut; }
    // A record of the board joins the batch; a whole board replaces the records before it
    // (a layout among them still has the view fitted).
    void Add(const TChange& change)
    {
        if (change.Kind != ckBoard && change.Kind != ckLaidOut) {
            Changes.push_back(change);
            return;
        }
        const bool laidOut = change.Kind == ckLaidOut || LaidOut();
        Changes.clear();
        TChange& whole = Changes.emplace_back(change);
        whole.Kind = laidOut ? ckLaidOut : ckBoard;
    }
    void ReplaceMarks(const TBoardMarks& marks)
    {
        MarksChanged = true;
        Marks = marks;
    }
    void SetCovered(bool covered)
    {
        CoverChanged = true;
        Covered = covered;
    }
    void Clear()
    {
        Changes.clear();
        MarksChanged = false;
        Marks.clear();
        CoverChanged = false;
    }
};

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

// What the controller shows, and the questions it asks. The window's view implements it; tests
// implement it to script the answers.
class TGameView {
public:
    // The board changed (see TBoardUpdate): the only way the board, its marks and its cover
    // reach the view.
    virtual void ShowBoard(const TBoardUpdate& update) = 0;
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
    // A short line in the window that says why nothing happened or what a hint means; an empty
    // text clears it. It asks for nothing and stays until replaced.
    virtual void ShowStatus(const QString& text) { static_cast<void>(text); }
    // Enables exactly the player's commands (pc*) whose bits are set.
    virtual void EnablePlayerCommands(std::uint8_t mask) { static_cast<void>(mask); }
    // A puzzle or game file was opened (and laid out) or saved under path, by the command of
    // the problem panel (pnEditing) or of the solving panel (pnSolving).
    virtual void FileUsed(const QString& path, TPanel panel)
    {
        static_cast<void>(path);
        static_cast<void>(panel);
    }
    // The problem editor's verdict on the stars on the board changed (a check started, was
    // stopped or arrived), or its undo history did: canUndo and canRedo say whether a star
    // edit can be taken back and put back.
    virtual void ShowEditorCheck(const TEditorCheck& check, bool canUndo, bool canRedo)
    {
        static_cast<void>(check);
        static_cast<void>(canUndo);
        static_cast<void>(canRedo);
    }
    // A puzzle is being generated: the fraction done (0..1).
    virtual void ShowGenerateProgress(double fraction) { static_cast<void>(fraction); }
    // A generation has ended: done (the puzzle on the board), cancelled or refused (with a
    // message, told through ShowError).
    virtual void GenerateEnded(bool done) { static_cast<void>(done); }

protected:
    ~TGameView() = default;
};

