// Every check and every generation is a background job (control/BackgroundJob.h) on a copy of
// the puzzle (plain solver data): a result that arrives after the next edit is dropped, and the
// engine is only ever touched on the session's thread. Nothing here calls the session: what a
// command asks of it is the TEditorOutcome it returns, and what background work brings is
// emitted.

#include "control/ProblemEditor.h"

#include "control/GameView.h"

#include "board/GameConstants.h"
#include "board/PuzzleGame.h"
#include "solver/ExactSolver.h"

#include <atomic>
#include <utility>

namespace {

const QString ClearQuestion = QStringLiteral("すべての星を消しますか ? ");
const QString NoSolutionNotice = QStringLiteral("この問題には解がありません。");
const QString SeveralSolutionsNotice = QStringLiteral("この問題には解が複数あります。");

}  // namespace

TProblemEditor::TProblemEditor(TPuzzleGame& engine, TGameView& view) : Engine(engine), View(view)
{
    TakeShadow();
    CheckJob.Arrived = [this](TCheckRun run) { TakeVerdict(run); };
    GenerateJob.Arrived = [this](TGenerateResult result) { TakeGenerated(result); };
    GenerateJob.Progress = [this](double fraction) { View.ShowGenerateProgress(fraction); };
}

void TProblemEditor::ShowCheck() { View.ShowEditorCheck(Check, CanEditUndo(), CanEditRedo()); }

int TProblemEditor::BackgroundTasks() { return CheckJob.Unfinished() + GenerateJob.Unfinished(); }

void TProblemEditor::HoldResults(bool hold)
{
    if (hold) {
        CheckJob.Hold();
        GenerateJob.Hold();
    } else {
        CheckJob.Release();
        GenerateJob.Release();
    }
}

void TProblemEditor::TakeShadow()
{
    const TPuzzleGame& game = Engine;
    ShadowRows = game.Rows;
    ShadowCols = game.Cols;
    Shadow.assign(static_cast<std::size_t>((2 * game.Rows + 1) * (2 * game.Cols + 1)), scNone);
    for (int r = 1; r < 2 * game.Rows; ++r)
        for (int c = 1; c < 2 * game.Cols; ++c)
            Shadow[static_cast<std::size_t>(ShadowIndex(r, c))] = game.Grid(r, c).Star;
}

bool TProblemEditor::EditingNow() const { return Engine.Mode == mdEdit; }

void TProblemEditor::ClearEditorMarks(TEditorOutcome& outcome)
{
    if (!DifferencesShown)
        return;
    DifferencesShown = false;
    outcome.Marks = TBoardMarks{};
}

// ---- Edits -------------------------------------------------------------------------------------

// A layout starts a new history; a star the editor has not seen yet is a new edit. Stars set by
// the editor's own commands are in the shadow before they are shown, so they pass here unseen.
TEditorOutcome TProblemEditor::SeeChange(const TChange& change)
{
    const TPuzzleGame& game = Engine;
    TEditorOutcome outcome;
    if (change.Kind == ckLaidOut) {
        Done.clear();
        Undone.clear();
        TakeShadow();
        StartCheck(true, outcome);
        return outcome;
    }
    if (change.Kind != ckStarCycled)
        return outcome;
    if (ShadowRows != game.Rows || ShadowCols != game.Cols) {
        TakeShadow();
        return outcome;
    }
    const auto at = static_cast<std::size_t>(ShadowIndex(change.Row, change.Col));
    const std::uint8_t now = game.Grid(change.Row, change.Col).Star;
    if (Shadow[at] == now)
        return outcome;
    Done.push_back({{change.Row, change.Col, Shadow[at], now}});
    Undone.clear();
    Shadow[at] = now;
    StartCheck(false, outcome);
    return outcome;
}

// Puts every point of a step to its star before (undo) or after (redo) and shows it: one
// glyph as an edit shows it, many as a whole board.
TEditorOutcome TProblemEditor::ApplyStep(const TEditStep& step, bool undo)
{
    TPuzzleGame& game = Engine;
    for (std::size_t i = 0; i < step.size(); ++i) {
        const TStarEdit& edit = undo ? step[step.size() - 1 - i] : step[i];
        const std::uint8_t star = undo ? edit.From : edit.To;
        game.PutStar(edit.Row, edit.Col, star);
        Shadow[static_cast<std::size_t>(ShadowIndex(edit.Row, edit.Col))] = star;
    }
    if (step.size() > 1)
        game.Note(ckBoard);
    TEditorOutcome outcome;
    StartCheck(false, outcome);  // its marks go in the same batch as the stars
    outcome.Show = true;
    return outcome;
}

TEditorOutcome TProblemEditor::EditUndo()
{
    if (!EditingNow() || Done.empty())
        return {};
    TEditStep step = std::move(Done.back());
    Done.pop_back();
    Undone.push_back(step);
    return ApplyStep(step, true);
}

TEditorOutcome TProblemEditor::EditRedo()
{
    if (!EditingNow() || Undone.empty())
        return {};
    TEditStep step = std::move(Undone.back());
    Undone.pop_back();
    Done.push_back(step);
    return ApplyStep(step, false);
}

// A board without stars is left alone and asks nothing.
TEditorOutcome TProblemEditor::ClearAllStars()
{
    if (!EditingNow())
        return {};
    const TPuzzleGame& game = Engine;
    TEditStep step;
    for (int r = 1; r < 2 * game.Rows; ++r)
        for (int c = 1; c < 2 * game.Cols; ++c)
            if (const std::uint8_t star = game.Grid(r, c).Star; star != scNone)
                step.push_back({static_cast<std::int16_t>(r), static_cast<std::int16_t>(c), star,
                                scNone});
    if (step.empty() || !View.AskYesCancel(ClearQuestion))
        return {};
    Done.push_back(step);
    Undone.clear();
    return ApplyStep(step, false);
}

// ---- The background check ----------------------------------------------------------------------

void TProblemEditor::StartCheck(bool laidOut, TEditorOutcome& outcome)
{
    ClearEditorMarks(outcome);
    Check = TEditorCheck{};
    TPuzzle puzzle = Engine.BoardPuzzle();
    PuzzleInCheck = puzzle;
    ShowCheck();

    // A board checked already (laid out again by a restart) gets its verdict back as a new
    // one would come, through the event loop.
    if (HaveChecked && puzzle.SameProblem(CheckedPuzzle)) {
        TCheckRun known = Checked;
        known.LaidOut = laidOut;
        CheckJob.Start([known = std::move(known)](const std::atomic<bool>&, const TJobProgress&) {
            return known;
        });
        return;
    }
    CheckJob.Start([laidOut, puzzle = std::move(puzzle)](const std::atomic<bool>& cancel,
                                                         const TJobProgress&) {
        TCheckRun run;
        run.LaidOut = laidOut;
        run.Result = CheckUniqueness(puzzle, &cancel);
        // Where logic alone meets the contradiction, that cell or line is shown as the cause.
        if (run.Result.Verdict == vdNone && !puzzle.Stars.empty()) {  // a bare board: no cause
            const TLogicSolver logic(puzzle, &cancel);
            const TLogicState& analysis = logic.Analysis();
            if (analysis.Contradiction() && analysis.ContradictionCell() >= 0)
                run.Causes.push_back(
                    {mkFailedRoom,
                     static_cast<std::int16_t>(puzzle.CellRow(analysis.ContradictionCell())),
                     static_cast<std::int16_t>(puzzle.CellCol(analysis.ContradictionCell()))});
            else if (analysis.Contradiction() && analysis.ContradictionSegment().Row >= 0)
                run.Causes.push_back({mkFailedRoom, analysis.ContradictionSegment().Row,
                                      analysis.ContradictionSegment().Col});
        }
        if (run.Result.Verdict == vdUnique) {
            const TGradeResult graded = GradePuzzle(puzzle, &cancel);
            if (graded.Cancelled)
                run.Result.Verdict = vdCancelled;
            run.Grade = graded.Grade;
            if (!graded.Cancelled && graded.Grade <= gdHard)
                run.Points = graded.Score.Points;
        }
        return run;
    });
}

// The run is asked to stop and says so when it ends; a verdict it found just before still counts.
void TProblemEditor::StopCheck()
{
    if (Check.Verdict != evChecking || !CheckJob.Pending())
        return;
    CheckJob.Cancel();
    Check.Verdict = evStopped;
    ShowCheck();
}

// A verdict counts only for the board it was asked for (the job drops any other). A board
// laid out for solving with no solution or several is told once, as a status line.
void TProblemEditor::TakeVerdict(const TCheckRun& run)
{
    if (run.Result.Verdict == vdCancelled)
        return;
    CheckedPuzzle = PuzzleInCheck;
    Checked = run;
    HaveChecked = true;

    TEditorCheck check;
    check.Verdict = run.Result.Verdict == vdUnique    ? evUnique
                    : run.Result.Verdict == vdSeveral ? evSeveral
                                                      : evNone;
    check.Grade = run.Grade;
    check.Points = run.Points;
    for (int cell : run.Result.DiffCells)
        check.Differences.push_back({mkDifference,
                                     static_cast<std::int16_t>(CheckedPuzzle.CellRow(cell)),
                                     static_cast<std::int16_t>(CheckedPuzzle.CellCol(cell))});
    Check = std::move(check);
    ++Verdicts;
    const std::uint8_t mode = Engine.Mode;
    TEditorOutcome outcome;
    // While a problem is edited, the cause of no solution is marked until the next edit.
    if (mode == mdEdit && Check.Verdict == evNone && !run.Causes.empty()) {
        Check.Causes = run.Causes;
        DifferencesShown = true;
        outcome.Marks = run.Causes;
        outcome.Show = true;
    }

    const bool trouble = Check.Verdict == evNone || Check.Verdict == evSeveral;
    if (run.LaidOut && trouble && mode != mdEdit &&
        !(HaveTold && ToldPuzzle.SameProblem(CheckedPuzzle))) {
        ToldPuzzle = CheckedPuzzle;
        HaveTold = true;
        outcome.Status = Check.Verdict == evNone ? NoSolutionNotice : SeveralSolutionsNotice;
    }
    emit CheckEnded(outcome);
    ShowCheck();
}

TEditorOutcome TProblemEditor::ShowEditorDifferences()
{
    TEditorOutcome outcome;
    if (Check.Verdict != evSeveral || Check.Differences.empty())
        return outcome;
    DifferencesShown = true;
    outcome.Marks = Check.Differences;
    outcome.Show = true;
    return outcome;
}

// ---- Generated puzzles -------------------------------------------------------------------------

bool TProblemEditor::StartGenerate(const TGenerateRequest& request, bool play)
{
    if (GenerateJob.Pending())
        return false;
    PlayWhenMade = play;
    GenerateJob.Start([request](const std::atomic<bool>& cancel, const TJobProgress& progress) {
        return GeneratePuzzle(request, &cancel, progress);
    });
    return true;
}

void TProblemEditor::TakeGenerated(const TGenerateResult& result)
{
    if (result.Status != gsDone) {
        if (result.Status != gsCancelled)
            View.ShowError(QString::fromStdString(result.Message));
        View.GenerateEnded(false);
        return;
    }
    emit PuzzleMade(result.Puzzle, PlayWhenMade);
    View.GenerateEnded(true);
}
