// Every check and every generation is a background job (control/BackgroundJob.h) on a copy of
// the puzzle (plain solver data): a result that arrives after the next edit is dropped, and the
// engine is only ever touched on the session's thread.

#include "control/ProblemEditor.h"

#include "control/GameTexts.h"

#include "board/GameConstants.h"
#include "board/PuzzleGame.h"
#include "files/PuzzleText.h"
#include "solver/ExactSolver.h"

#include <atomic>
#include <utility>

namespace {

const QString ClearQuestion = QStringLiteral("すべての星を消しますか ? ");
const QString NoSolutionNotice = QStringLiteral("この問題には解がありません。");
const QString SeveralSolutionsNotice = QStringLiteral("この問題には解が複数あります。");


}  // namespace

TProblemEditor::TProblemEditor(TPuzzleGame& engine, TGameView& view, TEditorSession& session,
                               const QString& dataFolder)
    : Engine(engine), View(view), Session(session), DataFolder(dataFolder)
{
    TakeShadow();
    CheckJob.Arrived = [this](TCheckRun run) { VerdictArrived(run); };
    GenerateJob.Arrived = [this](TGenerateResult result) { GenerateArrived(result); };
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

bool TProblemEditor::EditingNow() const
{
    return !Session.LoadingFile() && Engine.Mode == mdEdit;
}

void TProblemEditor::ClearEditorMarks()
{
    if (!DifferencesShown)
        return;
    DifferencesShown = false;
    Session.ShowEditorMarks({});
}

// ---- Edits -------------------------------------------------------------------------------------

// A layout starts a new history; a star the editor has not seen yet is a new edit. Stars set by
// the editor's own commands are in the shadow before they are shown, so they pass here unseen.
void TProblemEditor::SeeChange(const TChange& change)
{
    const TPuzzleGame& game = Engine;
    if (change.Kind == ckLaidOut) {
        Done.clear();
        Undone.clear();
        TakeShadow();
        ClearEditorMarks();
        StartCheck(true);
        return;
    }
    if (change.Kind != ckStarCycled)
        return;
    if (ShadowRows != game.Rows || ShadowCols != game.Cols) {
        TakeShadow();
        return;
    }
    const auto at = static_cast<std::size_t>(ShadowIndex(change.Row, change.Col));
    const std::uint8_t now = game.Grid(change.Row, change.Col).Star;
    if (Shadow[at] == now)
        return;
    Done.push_back({{change.Row, change.Col, Shadow[at], now}});
    Undone.clear();
    Shadow[at] = now;
    StartCheck(false);
}

// Puts every point of a step to its star before (undo) or after (redo) and shows it: one
// glyph as an edit shows it, many as a whole board.
void TProblemEditor::ApplyStep(const TEditStep& step, bool undo)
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
    StartCheck(false);  // its marks go in the same batch as the stars
    Session.ShowChanges();
}

void TProblemEditor::EditUndo()
{
    if (!EditingNow() || Done.empty())
        return;
    TEditStep step = std::move(Done.back());
    Done.pop_back();
    Undone.push_back(step);
    ApplyStep(step, true);
}

void TProblemEditor::EditRedo()
{
    if (!EditingNow() || Undone.empty())
        return;
    TEditStep step = std::move(Undone.back());
    Undone.pop_back();
    Done.push_back(step);
    ApplyStep(step, false);
}

// A board without stars is left alone and asks nothing.
void TProblemEditor::ClearAllStars()
{
    if (!EditingNow())
        return;
    Session.ShowChanges();  // the history follows every edit made so far
    const TPuzzleGame& game = Engine;
    TEditStep step;
    for (int r = 1; r < 2 * game.Rows; ++r)
        for (int c = 1; c < 2 * game.Cols; ++c)
            if (const std::uint8_t star = game.Grid(r, c).Star; star != scNone)
                step.push_back({static_cast<std::int16_t>(r), static_cast<std::int16_t>(c), star,
                                scNone});
    if (step.empty() || !View.AskYesCancel(ClearQuestion))
        return;
    Done.push_back(step);
    Undone.clear();
    ApplyStep(step, false);
}

// ---- New boards and trying ---------------------------------------------------------------------

void TProblemEditor::NewBoardOfSize(int rows, int cols)
{
    if (Session.LoadingFile() || !BoardSizeFits(rows, cols))
        return;
    Session.NewBoard(rows, cols);
}

void TProblemEditor::TryProblem()
{
    if (Session.LoadingFile())
        return;
    Session.PlayBoardNow();
}

// A puzzle made in the background is laid out as a problem opened for editing is (its report
// written), then named as New names a board, without a look-up in the record book, so that
// nothing but the report is written; and it is left unsaved.
void TProblemEditor::PutMadeProblem(const TPuzzle& puzzle)
{
    TPuzzleGame& game = Engine;
    game.LayOutPuzzle(TPuzzleContents{puzzle}, false, DataFolder);
    Session.NewPuzzle();
    Session.StopClockAtZero();
    const int k = SessionTexts::SizeChoice(puzzle.Rows, puzzle.Cols);
    Session.NameUnrecordedPuzzle(SessionTexts::NewProblemName(k));
    Session.SetSaveFilter(k < 0 ? 1 : k + 1);
    game.Modified = true;
    game.Mode = mdEdit;
    Session.ShowChanges();
    View.EnableCommands(cmEditing);
}

void TProblemEditor::PlayMadePuzzle(const TPuzzle& puzzle)
{
    TPuzzleGame& game = Engine;
    game.LayOutPuzzle(TPuzzleContents{puzzle}, true);
    const int k = SessionTexts::SizeChoice(puzzle.Rows, puzzle.Cols);
    Session.NameUnrecordedPuzzle(SessionTexts::NewProblemName(k));
    game.Modified = false;
    Session.SetProblemEdited(false);
    Session.NewPuzzle();
    Session.ChoosePanel(pnSolving);
    Session.StartGame();
}

// ---- The background check ----------------------------------------------------------------------

void TProblemEditor::StartCheck(bool laidOut)
{
    ClearEditorMarks();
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
void TProblemEditor::VerdictArrived(const TCheckRun& run)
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
    // While a problem is edited, the cause of no solution is marked until the next edit.
    if (mode == mdEdit && Check.Verdict == evNone && !run.Causes.empty()) {
        Check.Causes = run.Causes;
        DifferencesShown = true;
        Session.ShowEditorMarks(run.Causes);
        Session.ShowChanges();
    }

    const bool trouble = Check.Verdict == evNone || Check.Verdict == evSeveral;
    if (run.LaidOut && trouble && mode != mdEdit &&
        !(HaveTold && ToldPuzzle.SameProblem(CheckedPuzzle))) {
        ToldPuzzle = CheckedPuzzle;
        HaveTold = true;
        Session.SetStatus(Check.Verdict == evNone ? NoSolutionNotice : SeveralSolutionsNotice);
    }
    ShowCheck();
}

void TProblemEditor::ShowEditorDifferences()
{
    if (Check.Verdict != evSeveral || Check.Differences.empty())
        return;
    DifferencesShown = true;
    Session.ShowEditorMarks(Check.Differences);
    Session.ShowChanges();
}

// ---- Generated puzzles -------------------------------------------------------------------------

bool TProblemEditor::StartGenerate(const TGenerateRequest& request, bool play)
{
    if (Session.LoadingFile() || GenerateJob.Pending())
        return false;
    PlayWhenMade = play;
    GenerateJob.Start([request](const std::atomic<bool>& cancel, const TJobProgress& progress) {
        return GeneratePuzzle(request, &cancel, progress);
    });
    return true;
}

void TProblemEditor::GenerateArrived(const TGenerateResult& result)
{
    if (result.Status != gsDone) {
        if (result.Status != gsCancelled)
            View.ShowError(QString::fromStdString(result.Message));
        View.GenerateEnded(false);
        return;
    }
    if (PlayWhenMade)
        PlayMadePuzzle(result.Puzzle);
    else
        PutMadeProblem(result.Puzzle);
    View.GenerateEnded(true);
}
