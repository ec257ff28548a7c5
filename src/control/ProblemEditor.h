#pragma once
// The problem editor beside the game session: undo and redo of star edits, clearing every
// star, any board size for a new problem, trying the edited problem at once, the background
// check of the stars on the board, and generated puzzles. It owns its state, edits the engine's
// stars and asks the view its questions itself; the session (TGameController) passes every
// record the engine makes through SeeChange, and lends the editor what it needs of it through
// TEditorSession: the boards the editor asks for, and the operations with which the editor puts
// a made puzzle on the board.
//
// Star edits are kept for undo and redo; every laid-out board and every edit is checked in the
// background for the number of its solutions, the running check dropped by the next. Checks
// and generations are background jobs on copies of the puzzle: their results come back on the
// session's thread through its event loop and wait while an Open replays its moves. The view
// is told the verdict and the undo history after every change of either (ShowEditorCheck), and
// a generation's progress and end.

#include "control/BackgroundJob.h"
#include "control/BoardMarks.h"
#include "control/EditorCheck.h"
#include "control/EditorSession.h"
#include "solver/Generator.h"
#include "solver/LogicSolver.h"

#include <QString>

#include <cstdint>
#include <vector>

struct TChange;
class TPuzzleGame;

class TProblemEditor {
public:
    // dataFolder: where the star count report of a made problem goes (the session's).
    TProblemEditor(TPuzzleGame& engine, TGameView& view, TEditorSession& session,
                   const QString& dataFolder);
    TProblemEditor(const TProblemEditor&) = delete;
    TProblemEditor& operator=(const TProblemEditor&) = delete;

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
    // problem in the editor, its star count report written, or with play a game starts on it
    // at once (nothing is written). Refused while one is being made.
    bool StartGenerate(const TGenerateRequest& request, bool play = false);
    // A made puzzle goes on the board as a new, unsaved problem in the editor (its star count
    // report written), named as New names its size.
    void PutMadeProblem(const TPuzzle& puzzle);
    // A made puzzle to be solved: laid out as the loaded puzzle, named as New names its size
    // without a record, and a game starts on it in the solving panel.
    void PlayMadePuzzle(const TPuzzle& puzzle);
    void CancelGenerate() { GenerateJob.Cancel(); }
    bool Generating() const { return GenerateJob.Pending(); }

    // ---- Told by the session -----------------------------------------------------------------

    // Every record the engine made passes here as it is shown: a layout starts a new history
    // and a check, a star changed by a press is kept as an edit and starts a check.
    void SeeChange(const TChange& change);
    // While an Open replays its moves the editor's results wait until it is done.
    void HoldResults(bool hold);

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
    TEditorSession& Session;
    const QString DataFolder;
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
    void ApplyStep(const TEditStep& step, bool undo);
    void ClearEditorMarks();
    void StartCheck(bool laidOut);
    void VerdictArrived(const TCheckRun& run);
    void GenerateArrived(const TGenerateResult& result);
};
