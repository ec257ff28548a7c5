#pragma once
// The problem editor of the game session: undo and redo of star edits, clearing every star,
// the background check of the stars on the board, and the generation of puzzles. It owns its
// state, edits the engine's stars and shows its own things through the view: its questions,
// its verdict and undo history (ShowEditorCheck), and a generation's progress and end.
//
// It never calls the game session (TGameController) that owns it. The session calls it: it
// refuses the editor's commands itself while a file loads, passes every record the engine makes
// through SeeChange, and carries out what each call returns (TEditorOutcome). The results of
// background work come back as signals that the session has connected: a check's outcome
// (CheckEnded) and a made puzzle (PuzzleMade), which the session puts on the board.
//
// Star edits are kept for undo and redo; every laid-out board and every edit is checked in the
// background for the number of its solutions, the running check dropped by the next. Checks
// and generations are background jobs on copies of the puzzle: their results come back on the
// session's thread through its event loop and wait while an Open replays its moves.

#include "control/BackgroundJob.h"
#include "control/BoardMarks.h"
#include "control/EditorCheck.h"
#include "solver/Generator.h"
#include "solver/LogicSolver.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

struct TChange;
class TGameView;
class TPuzzleGame;

// What a command of the editor asks the session to do, in this order: new marks of the
// editor's own (shown, but not kept as the game's; empty ones clear them), what the engine did
// shown, and a new status line (a verdict's word on the board laid out for solving).
struct TEditorOutcome {
    std::optional<TBoardMarks> Marks;
    bool Show = false;
    std::optional<QString> Status;
};

class TProblemEditor final : public QObject {
    Q_OBJECT

public:
    TProblemEditor(TPuzzleGame& engine, TGameView& view);

    // What the editor's check says of the stars on the board (control/EditorCheck.h).
    using TEditorVerdict = ::TEditorVerdict;
    using enum ::TEditorVerdict;
    using TEditorCheck = ::TEditorCheck;

    const TEditorCheck& EditorCheck() const { return Check; }
    // Every verdict that has arrived since the editor was made (a test waits on it).
    int EditorVerdictCount() const { return Verdicts; }
    // Background checks and generations not yet ended, cancelled ones included.
    int BackgroundTasks();
    // Stops the running check of the board (a long one): the verdict becomes evStopped until
    // the next edit or layout starts a check again. Nothing happens when none runs.
    void StopCheck();
    bool CanEditUndo() const { return !Done.empty(); }
    bool CanEditRedo() const { return !Undone.empty(); }
    // The edits are taken back and put back only while a problem is edited (mdEdit).
    TEditorOutcome EditUndo();
    TEditorOutcome EditRedo();
    // Asks first; removes every star as one edit. The session has shown the edits made so far.
    TEditorOutcome ClearAllStars();
    // Marks the cells where two solutions differ until the next edit (several solutions only).
    TEditorOutcome ShowEditorDifferences();
    // Makes a puzzle in the background; PuzzleMade brings it, with play as given here (the
    // session plays it at once, or puts it on the board as a problem). Refused while one is
    // being made.
    bool StartGenerate(const TGenerateRequest& request, bool play);
    void CancelGenerate() { GenerateJob.Cancel(); }
    bool Generating() const { return GenerateJob.Pending(); }

    // ---- Told by the session -----------------------------------------------------------------

    // Every record the engine made passes here as it is shown: a layout starts a new history
    // and a check, a star changed by a press is kept as an edit and starts a check. A check
    // that starts clears the editor's marks.
    TEditorOutcome SeeChange(const TChange& change);
    // While an Open replays its moves the editor's results wait until it is done.
    void HoldResults(bool hold);

signals:
    // A check's verdict has arrived: the outcome is what it shows over the board and on the
    // status line. The view is told the verdict itself once this returns.
    void CheckEnded(const TEditorOutcome& outcome);
    // A generation has made puzzle; play is the one that StartGenerate was given. The view is
    // told that the generation ended once this returns.
    void PuzzleMade(const TPuzzle& puzzle, bool play);

private:
    // Tells the view the verdict and whether an edit can be taken back or put back.
    void ShowCheck();

    // One star changed by an edit: the point and its Star before and after.
    struct TStarEdit {
        std::int16_t Row;
        std::int16_t Col;
        std::uint8_t From;
        std::uint8_t To;
    };
    // What one command changed, undone and redone as a whole.
    using TEditStep = std::vector<TStarEdit>;
    // What one background check of the board found.
    struct TCheckRun {
        TVerdictResult Result;
        TGrade Grade = gdEasy;   // vdUnique: the grade logic gives it
        int Points = -1;         // vdUnique solved by logic: the score's points
        TBoardMarks Causes;      // vdNone: where logic finds the contradiction, if it does
        bool LaidOut = false;    // the check of a board just laid out, not of an edit
    };

    TPuzzleGame& Engine;
    TGameView& View;
    std::vector<TEditStep> Done;
    std::vector<TEditStep> Undone;
    // The stars as the editor last saw them, row-major over the doubled grid of Rows x Cols:
    // a star record whose point differs from it is a new edit.
    std::vector<std::uint8_t> Shadow;
    int ShadowRows = 0;
    int ShadowCols = 0;

    TEditorCheck Check;
    int Verdicts = 0;
    bool DifferencesShown = false;
    TBackgroundJob<TCheckRun> CheckJob;
    // The board of the last verdict and that verdict, so a board laid out again (a restart)
    // is not checked again; and the board whose trouble was told while solving.
    TSolverPuzzle CheckedPuzzle;
    TCheckRun Checked;
    bool HaveChecked = false;
    TSolverPuzzle PuzzleInCheck;
    TSolverPuzzle ToldPuzzle;
    bool HaveTold = false;

    TBackgroundJob<TGenerateResult> GenerateJob;
    bool PlayWhenMade = false;  // the generation running is played, not edited

    int ShadowIndex(int row, int col) const { return row * (2 * ShadowCols + 1) + col; }
    void TakeShadow();
    bool EditingNow() const;
    TEditorOutcome ApplyStep(const TEditStep& step, bool undo);
    void ClearEditorMarks(TEditorOutcome& outcome);
    void StartCheck(bool laidOut, TEditorOutcome& outcome);
    void TakeVerdict(const TCheckRun& run);
    void TakeGenerated(const TGenerateResult& result);
};
