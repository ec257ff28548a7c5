// The problem editor's own commands: undo and redo of star edits, clearing every star, any
// board size for a new problem, trying the edited problem at once, the background check of the
// stars on the board, and generated puzzles.
//
// Every piece of background work runs on a copy of the puzzle (plain solver data) and owns its
// cancellation flag; its result is posted back to a context object that lives on the
// controller's thread, and it counts only while its generation number is still the current
// one. So a result that arrives after the next edit is dropped, and the engine is only ever
// touched on the controller's thread.

#include "control/GameController.h"

#include "board/GameConstants.h"
#include "board/PuzzleGame.h"
#include "files/PuzzleText.h"
#include "solver/ExactSolver.h"
#include "solver/Generator.h"
#include "solver/LogicSolver.h"

#include <QFuture>
#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

namespace {

const QString ClearQuestion = QStringLiteral("すべての星を消しますか ? ");
const QString NoSolutionNotice = QStringLiteral("この問題には解がありません。");
const QString SeveralSolutionsNotice = QStringLiteral("この問題には解が複数あります。");

// While an Open replays its moves a verdict for the board waits this long and comes again.
constexpr int LoadingRetryMs = 20;

// One star changed by an edit: the point and its Star before and after.
struct TStarEdit {
    std::int16_t Row;
    std::int16_t Col;
    std::uint8_t From;
    std::uint8_t To;
};
// What one command changed, undone and redone as a whole.
using TEditStep = std::vector<TStarEdit>;

// The puzzle of the stars on the board as they stand (edits included), in reading order.
TSolverPuzzle BoardPuzzle(const TPuzzleGame& game)
{
    TSolverPuzzle puzzle;
    puzzle.Rows = game.Rows;
    puzzle.Cols = game.Cols;
    for (int r = 1; r < 2 * game.Rows; ++r)
        for (int c = 1; c < 2 * game.Cols; ++c)
            if (const TGridPoint& p = game.Grid(r, c); HoldsStar(p))
                puzzle.Stars.push_back(
                    {static_cast<std::int16_t>(r), static_cast<std::int16_t>(c), p.Star});
    return puzzle;
}

bool SamePuzzle(const TSolverPuzzle& a, const TSolverPuzzle& b)
{
    return a.Rows == b.Rows && a.Cols == b.Cols && a.Stars == b.Stars;
}

TPuzzleContents ContentsOf(const TSolverPuzzle& puzzle)
{
    TPuzzleContents contents;
    contents.Rows = puzzle.Rows;
    contents.Cols = puzzle.Cols;
    for (const TSolverStar& star : puzzle.Stars)
        contents.Stars.push_back({star.Row, star.Col, star.Colour});
    return contents;
}

// The name New gives a board: "Brindlemar" and the letter of its size, none for other sizes,
// with the filter of the save dialog that goes with it (from 1).
int SizeChoice(int rows, int cols)
{
    for (std::size_t k = 0; k < BoardSizes.size(); ++k)
        if (BoardSizes[k].Rows == rows && BoardSizes[k].Cols == cols)
            return static_cast<int>(k);
    return -1;
}
constexpr std::array<const char*, 4> SizeLetters = {"", "G", "H", "S"};

QString NewProblemName(int rows, int cols)
{
    const int k = SizeChoice(rows, cols);
    return QStringLiteral("Brindlemar") +
           (k < 0 ? QString() : QLatin1String(SizeLetters[static_cast<std::size_t>(k)]));
}

}  // namespace

struct TGameController::TEditorState {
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
    std::uint64_t CheckGeneration = 0;
    std::shared_ptr<std::atomic<bool>> CheckCancel;
    // The board of the last verdict and that verdict, so a board laid out again (a restart)
    // is not checked again; and the board whose trouble was told while solving.
    TSolverPuzzle CheckedPuzzle;
    TVerdictResult CheckedResult;
    TGrade CheckedGrade = gdEasy;
    TBoardMarks CheckedCauses;
    bool HaveChecked = false;
    TSolverPuzzle PuzzleInCheck;
    TSolverPuzzle ToldPuzzle;
    bool HaveTold = false;

    std::uint64_t GenerateGeneration = 0;
    std::shared_ptr<std::atomic<bool>> GenerateCancel;
    bool Generating = false;

    // The background work has a pool of its own: Qt's raster painting hands parts of its
    // work to the global pool and waits for them, so long checks there would stall repaints.
    QThreadPool Pool;
    std::vector<QFuture<void>> Tasks;  // waited for when the controller ends
    QObject Context;                   // background results are posted to it

    int ShadowIndex(int row, int col) const { return row * (2 * ShadowCols + 1) + col; }

    void TakeShadow(const TPuzzleGame& game)
    {
        ShadowRows = game.Rows;
        ShadowCols = game.Cols;
        Shadow.assign(static_cast<std::size_t>((2 * game.Rows + 1) * (2 * game.Cols + 1)),
                      scNone);
        for (int r = 1; r < 2 * game.Rows; ++r)
            for (int c = 1; c < 2 * game.Cols; ++c)
                Shadow[static_cast<std::size_t>(ShadowIndex(r, c))] = game.Grid(r, c).Star;
    }

    // A cancelled check may still be winding down when the next one starts.
    TEditorState() { Pool.setMaxThreadCount(std::max(4, QThread::idealThreadCount())); }

    void Forget()
    {
        std::erase_if(Tasks, [](const QFuture<void>& task) { return task.isFinished(); });
    }

    ~TEditorState()
    {
        if (CheckCancel)
            CheckCancel->store(true);
        if (GenerateCancel)
            GenerateCancel->store(true);
        for (QFuture<void>& task : Tasks)
            task.waitForFinished();
    }
};

void TGameController::TEditorStateDeleter::operator()(TEditorState* state) const
{
    delete state;
}

// Made on first use, so that the controller's own constructor needs nothing of the editor.
TGameController::TEditorState& TGameController::EditorState() const
{
    if (!Editor) {
        auto& self = const_cast<TGameController&>(*this);
        self.Editor.reset(new TEditorState);
        self.Editor->TakeShadow(*Engine);
    }
    return *Editor;
}

QString TGameController::EditorVerdictText(const TEditorCheck& check)
{
    switch (check.Verdict) {
    case evUnique:
        return QStringLiteral("一意（%1）").arg(QString::fromUtf8(GradeName(check.Grade)));
    case evSeveral:
        return QStringLiteral("解が複数");
    case evNone:
        return QStringLiteral("解なし");
    default:
        return QStringLiteral("調べています…");
    }
}

const TGameController::TEditorCheck& TGameController::EditorCheck() const
{
    return EditorState().Check;
}

int TGameController::EditorVerdictCount() const { return EditorState().Verdicts; }

int TGameController::BackgroundTasks() const
{
    TEditorState& state = EditorState();
    state.Forget();
    return static_cast<int>(state.Tasks.size());
}

bool TGameController::CanEditUndo() const { return !EditorState().Done.empty(); }

bool TGameController::CanEditRedo() const { return !EditorState().Undone.empty(); }

bool TGameController::Generating() const { return EditorState().Generating; }

// ---- Edits -------------------------------------------------------------------------------------

// A layout starts a new history; a star the editor has not seen yet is a new edit. Stars set by
// the editor's own commands are in the shadow before they are shown, so they pass here unseen.
void TGameController::EditorSeeChange(const TChange& change)
{
    TEditorState& state = EditorState();
    if (change.Kind == ckLaidOut) {
        state.Done.clear();
        state.Undone.clear();
        state.TakeShadow(*Engine);
        if (state.DifferencesShown) {
            state.DifferencesShown = false;
            View.ShowMarks({});
        }
        StartEditorCheck(true);
        return;
    }
    if (change.Kind != ckStarCycled)
        return;
    if (state.ShadowRows != Engine->Rows || state.ShadowCols != Engine->Cols) {
        state.TakeShadow(*Engine);
        return;
    }
    const auto at = static_cast<std::size_t>(state.ShadowIndex(change.Row, change.Col));
    const std::uint8_t now = Engine->Grid(change.Row, change.Col).Star;
    if (state.Shadow[at] == now)
        return;
    state.Done.push_back({{change.Row, change.Col, state.Shadow[at], now}});
    state.Undone.clear();
    state.Shadow[at] = now;
    StartEditorCheck(false);
}

// Puts every point of a step to its star before (undo) or after (redo) and shows it: one
// glyph as an edit shows it, many as a whole board.
namespace {
void ApplyStep(TPuzzleGame& game, std::vector<std::uint8_t>& shadow, int shadowCols,
               const TEditStep& step, bool undo)
{
    for (std::size_t i = 0; i < step.size(); ++i) {
        const TStarEdit& edit = undo ? step[step.size() - 1 - i] : step[i];
        const std::uint8_t star = undo ? edit.From : edit.To;
        game.Grid(edit.Row, edit.Col).Star = star;
        shadow[static_cast<std::size_t>(edit.Row * (2 * shadowCols + 1) + edit.Col)] = star;
        if (step.size() == 1)
            game.Note(ckStarCycled, edit.Row, edit.Col);
    }
    if (step.size() > 1)
        game.Note(ckBoard);
    game.Modified = true;
}
}  // namespace

void TGameController::EditUndo()
{
    TEditorState& state = EditorState();
    if (Loading || Engine->Mode != mdEdit || state.Done.empty())
        return;
    TEditStep step = std::move(state.Done.back());
    state.Done.pop_back();
    ApplyStep(*Engine, state.Shadow, state.ShadowCols, step, true);
    state.Undone.push_back(std::move(step));
    ShowChanges();
    StartEditorCheck(false);
}

void TGameController::EditRedo()
{
    TEditorState& state = EditorState();
    if (Loading || Engine->Mode != mdEdit || state.Undone.empty())
        return;
    TEditStep step = std::move(state.Undone.back());
    state.Undone.pop_back();
    ApplyStep(*Engine, state.Shadow, state.ShadowCols, step, false);
    state.Done.push_back(std::move(step));
    ShowChanges();
    StartEditorCheck(false);
}

// A board without stars is left alone and asks nothing.
void TGameController::ClearAllStars()
{
    TEditorState& state = EditorState();
    if (Loading || Engine->Mode != mdEdit)
        return;
    ShowChanges();  // the history follows every edit made so far
    TEditStep step;
    for (int r = 1; r < 2 * Engine->Rows; ++r)
        for (int c = 1; c < 2 * Engine->Cols; ++c)
            if (const std::uint8_t star = Engine->Grid(r, c).Star; star != scNone)
                step.push_back({static_cast<std::int16_t>(r), static_cast<std::int16_t>(c), star,
                                scNone});
    if (step.empty() || !View.AskYesCancel(ClearQuestion))
        return;
    ApplyStep(*Engine, state.Shadow, state.ShadowCols, step, false);
    state.Done.push_back(std::move(step));
    state.Undone.clear();
    ShowChanges();
    StartEditorCheck(false);
}

// ---- New boards and trying ---------------------------------------------------------------------

void TGameController::NewBoardOfSize(int rows, int cols)
{
    if (Loading || !BoardSizeFits(rows, cols))
        return;
    if (const int k = SizeChoice(rows, cols); k >= 0) {
        RadioGroupSizeClick(k);
        return;
    }
    // As a size of the choice is taken, with the name of no size letter and the save dialog's
    // filter of every problem.
    TPuzzleGame& game = *Engine;
    game.SetBoardSize(rows, cols);
    game.InitBoard();
    game.Note(ckLaidOut);
    ShowChanges();
    game.MoveCount = 0;
    StopClockAtZero();
    game.SetPuzzleName(NewProblemName(rows, cols));
    ShowChanges();
    SaveDialog.FilterIndex = 1;
}

// The stars become the snapshot that Start restores, under the puzzle's present name but
// without a record: a board still being edited never stores a time or an answer file.
void TGameController::TryProblem()
{
    if (Loading)
        return;
    TPuzzleGame& game = *Engine;
    ShowChanges();
    const bool modified = game.Modified;
    const TPuzzleContents contents = ContentsOf(BoardPuzzle(game));
    game.LayOutPuzzle(contents, true);  // a game of no moves: no report is written
    LoadedPuzzlePath.clear();
    LoadedPuzzleName = game.PuzzleName;
    game.BestSeconds = 0;
    View.SetFormCaption(PuzzleCaption(game.PuzzleName, false, 0));
    game.Modified = false;  // Start asks nothing: there are no moves to lose
    ProblemEdited = false;  // and the edited board is now the loaded puzzle
    ButtonStartClick();
    game.Modified = modified;
}

// ---- The background check ----------------------------------------------------------------------

void TGameController::StartEditorCheck(bool laidOut)
{
    TEditorState& state = EditorState();
    if (state.DifferencesShown) {
        state.DifferencesShown = false;
        View.ShowMarks({});
    }
    if (state.CheckCancel)
        state.CheckCancel->store(true);
    const std::uint64_t generation = ++state.CheckGeneration;
    state.Check = TEditorCheck{};
    state.Forget();
    TSolverPuzzle puzzle = BoardPuzzle(*Engine);
    state.PuzzleInCheck = puzzle;
    if (EditorChanged)
        EditorChanged();

    if (state.HaveChecked && SamePuzzle(puzzle, state.CheckedPuzzle)) {
        QMetaObject::invokeMethod(
            &state.Context,
            [this, generation, laidOut] {
                const TEditorState& s = EditorState();
                EditorVerdictArrived(generation, laidOut, s.CheckedResult, s.CheckedGrade,
                                     s.CheckedCauses);
            },
            Qt::QueuedConnection);
        return;
    }
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    state.CheckCancel = cancel;
    QObject* context = &state.Context;
    state.Tasks.push_back(QtConcurrent::run(&state.Pool, [this, context, cancel, generation, laidOut,
                                             puzzle = std::move(puzzle)] {
        // A check that waited for a thread while the next edit came is dropped unstarted: the
        // engine's setup alone takes a while on a big board.
        if (cancel->load())
            return;
        TVerdictResult result = CheckUniqueness(puzzle, cancel.get());
        // Where logic alone meets the contradiction, that cell or line is shown as the cause.
        TBoardMarks causes;
        if (result.Verdict == vdNone && !puzzle.Stars.empty()) {  // a bare board: no cause
            const TLogicSolver logic(puzzle, cancel.get());
            const TLogicState& analysis = logic.Analysis();
            if (analysis.Contradiction() && analysis.ContradictionCell() >= 0)
                causes.push_back(
                    {mkFailedRoom,
                     static_cast<std::int16_t>(puzzle.CellRow(analysis.ContradictionCell())),
                     static_cast<std::int16_t>(puzzle.CellCol(analysis.ContradictionCell()))});
            else if (analysis.Contradiction() && analysis.ContradictionSegment().Row >= 0)
                causes.push_back({mkFailedRoom, analysis.ContradictionSegment().Row,
                                  analysis.ContradictionSegment().Col});
        }
        TGrade grade = gdEasy;
        if (result.Verdict == vdUnique) {
            const TGradeResult graded = GradePuzzle(puzzle, cancel.get());
            if (graded.Cancelled)
                return;
            grade = graded.Grade;
        }
        if (result.Verdict == vdCancelled || cancel->load())
            return;
        QMetaObject::invokeMethod(
            context,
            [this, generation, laidOut, result = std::move(result), grade,
             causes = std::move(causes)] {
                EditorVerdictArrived(generation, laidOut, result, grade, causes);
            },
            Qt::QueuedConnection);
    }));
}

// A verdict counts only for the board it was asked for. A board laid out for solving with no
// solution or several is told once, as a status line; while an Open is still replaying its
// moves that waits until it is done.
void TGameController::EditorVerdictArrived(std::uint64_t generation, bool laidOut,
                                           const TVerdictResult& result, TGrade grade,
                                           const TBoardMarks& causes)
{
    TEditorState& state = EditorState();
    if (generation != state.CheckGeneration)
        return;
    if (Loading) {
        QTimer::singleShot(LoadingRetryMs, &state.Context,
                           [this, generation, laidOut, result, grade, causes] {
                               EditorVerdictArrived(generation, laidOut, result, grade, causes);
                           });
        return;
    }
    state.CheckedPuzzle = state.PuzzleInCheck;
    state.CheckedResult = result;
    state.CheckedGrade = grade;
    state.CheckedCauses = causes;
    state.HaveChecked = true;

    TEditorCheck check;
    check.Verdict = result.Verdict == vdUnique    ? evUnique
                    : result.Verdict == vdSeveral ? evSeveral
                                                  : evNone;
    check.Grade = grade;
    for (int cell : result.DiffCells)
        check.Differences.push_back({mkDifference,
                                     static_cast<std::int16_t>(state.CheckedPuzzle.CellRow(cell)),
                                     static_cast<std::int16_t>(state.CheckedPuzzle.CellCol(cell))});
    state.Check = std::move(check);
    ++state.Verdicts;
    // While a problem is edited, the cause of no solution is marked until the next edit.
    if (Engine->Mode == mdEdit && state.Check.Verdict == evNone && !causes.empty()) {
        state.Check.Causes = causes;
        state.DifferencesShown = true;
        View.ShowMarks(causes);
    }

    const bool trouble = state.Check.Verdict == evNone || state.Check.Verdict == evSeveral;
    if (laidOut && trouble && Engine->Mode != mdEdit &&
        !(state.HaveTold && SamePuzzle(state.ToldPuzzle, state.CheckedPuzzle))) {
        state.ToldPuzzle = state.CheckedPuzzle;
        state.HaveTold = true;
        View.ShowStatus(state.Check.Verdict == evNone ? NoSolutionNotice : SeveralSolutionsNotice);
    }
    if (EditorChanged)
        EditorChanged();
}

void TGameController::ShowEditorDifferences()
{
    TEditorState& state = EditorState();
    if (state.Check.Verdict != evSeveral || state.Check.Differences.empty())
        return;
    state.DifferencesShown = true;
    View.ShowMarks(state.Check.Differences);
}

// ---- Generated puzzles -------------------------------------------------------------------------

bool TGameController::StartGenerate(const TGenerateRequest& request)
{
    TEditorState& state = EditorState();
    if (Loading || state.Generating)
        return false;
    const std::uint64_t generation = ++state.GenerateGeneration;
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    state.GenerateCancel = cancel;
    state.Generating = true;
    state.Forget();
    QObject* context = &state.Context;
    state.Tasks.push_back(QtConcurrent::run(&state.Pool, [this, context, cancel, generation, request] {
        const auto progress = [this, context, generation](double fraction) {
            QMetaObject::invokeMethod(
                context,
                [this, generation, fraction] {
                    if (generation == EditorState().GenerateGeneration && GenerateProgress)
                        GenerateProgress(fraction);
                },
                Qt::QueuedConnection);
        };
        TGenerateResult result = GeneratePuzzle(request, cancel.get(), progress);
        QMetaObject::invokeMethod(
            context,
            [this, generation, result = std::move(result)] { GenerateArrived(generation, result); },
            Qt::QueuedConnection);
    }));
    return true;
}

void TGameController::CancelGenerate()
{
    TEditorState& state = EditorState();
    if (state.GenerateCancel)
        state.GenerateCancel->store(true);
}

// The puzzle is laid out as a problem opened for editing is (its report written), then named
// as New names a board and left unsaved.
void TGameController::GenerateArrived(std::uint64_t generation, const TGenerateResult& result)
{
    TEditorState& state = EditorState();
    if (generation != state.GenerateGeneration)
        return;
    if (Loading) {
        QTimer::singleShot(LoadingRetryMs, &state.Context,
                           [this, generation, result] { GenerateArrived(generation, result); });
        return;
    }
    state.Generating = false;
    if (result.Status != gsDone) {
        if (result.Status != gsCancelled)
            View.ShowError(QString::fromStdString(result.Message));
        if (GenerateFinished)
            GenerateFinished(false);
        return;
    }
    TPuzzleGame& game = *Engine;
    game.LayOutPuzzle(ContentsOf(result.Puzzle), false);
    StopClockAtZero();
    // Named without a look-up in the record book, so that nothing but the report is written.
    game.PuzzleName = NewProblemName(result.Puzzle.Rows, result.Puzzle.Cols);
    game.BestSeconds = 0;
    View.SetFormCaption(PuzzleCaption(game.PuzzleName, false, 0));
    LoadedPuzzlePath.clear();
    LoadedPuzzleName = game.PuzzleName;
    const int k = SizeChoice(result.Puzzle.Rows, result.Puzzle.Cols);
    SaveDialog.FilterIndex = k < 0 ? 1 : k + 1;
    game.Modified = true;
    game.Mode = mdEdit;
    ShowChanges();
    View.EnableCommands(cmEditing);
    if (GenerateFinished)
        GenerateFinished(true);
}
