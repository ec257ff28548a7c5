// The player's aids around the game: redo, hints, the check of the lines, judging rooms as
// they close, and the counts of the help used. The solvers work on the loaded puzzle; what they
// need longer than a moment (the logical analysis, the exact solution) runs off the window's
// thread and finishes the command when it is known.

#include "control/GameController.h"

#include "control/PlayerAids.h"

#include "board/GameConstants.h"
#include "board/PuzzleGame.h"
#include "solver/ExactSolver.h"

#include <QtConcurrent/QtConcurrentRun>

namespace {

const QString NotRunningStatus = QStringLiteral("ゲーム中に使えます。開始か続行を押してください");
const QString ThinkingStatus = QStringLiteral("ヒントを考えています…");
const QString SolvingStatus = QStringLiteral("解を求めています…");
const QString OfferCheck = QStringLiteral("「間違いを調べる」で確かめられます。");
const QString NoWrongLineStatus = QStringLiteral("間違った線はありません。");
const QString WrongLinesStatus = QStringLiteral("間違った線が %1 本あります。");
const QString SeveralSolutionsStatus =
    QStringLiteral("この問題は解が一つではないので、線を調べられません。");
const QString NoSolutionStatus = QStringLiteral("この問題には解がないので、線を調べられません。");
const QString HelpUsedLine = QStringLiteral("時間 %1分%2秒　ヒント %3 回　間違い調べ %4 回");
const QString NoRecordLine =
    QStringLiteral("助けを借りて解いたので、記録は付けず、解答ファイルも書きません。");

// Work for the aids starts once a puzzle, off the window's thread, on its own copies of the
// puzzle and of the cancel flag.
template <typename Result, typename Solve>
void StartOnce(bool& started, QFutureWatcher<Result>& watcher, const TSolverPuzzle& puzzle,
               const std::shared_ptr<std::atomic<bool>>& cancel, Solve solve)
{
    if (started)
        return;
    started = true;
    watcher.setFuture(QtConcurrent::run(
        [puzzle, cancel, solve] { return solve(puzzle, cancel.get()); }));
}

}  // namespace

TGameController::~TGameController() = default;

TGameController::TAids& TGameController::AidsOfPuzzle()
{
    if (Aids)
        return *Aids;
    Aids = std::make_unique<TAids>();
    const TPuzzleGame& game = *Engine;
    Aids->Puzzle.Rows = game.Rows;
    Aids->Puzzle.Cols = game.Cols;
    for (int i = 1; i <= game.StarCount; ++i) {
        const TRowCol star = game.Stars[static_cast<std::size_t>(i)];
        Aids->Puzzle.Stars.push_back({star.Row, star.Col, game.Grid[star].Star});
    }
    QObject::connect(&Aids->LogicWatcher, &QFutureWatcherBase::finished, &Aids->LogicWatcher,
                     [this] { AidsReady(); });
    QObject::connect(&Aids->VerdictWatcher, &QFutureWatcherBase::finished, &Aids->VerdictWatcher,
                     [this] { AidsReady(); });
    return *Aids;
}

// The aids of a running game; none while a file loads, nor, with a word on the status line,
// while no game runs.
TGameController::TAids* TGameController::AidsOfRunningGame()
{
    if (Loading)
        return nullptr;
    if (GameState != gsRunning) {
        SetStatus(NotRunningStatus);
        return nullptr;
    }
    return &AidsOfPuzzle();
}

// The puzzle on the board changed: what was worked out for the old one goes.
void TGameController::NewPuzzle()
{
    Aids.reset();
    NewGame();
}

// A game starts afresh: nothing to redo, no help used yet.
void TGameController::NewGame()
{
    Redo.clear();
    HintCount = 0;
    CheckCount = 0;
    Engine->Assisted = false;
    ++PositionStamp;
    if (Aids)
        Aids->StepShown = false;
    ClearMarks();
}

void TGameController::SetAutoJudge(bool on) { AutoJudging = on; }

std::uint8_t TGameController::PlayerCommands() const
{
    if (Loading || GameState != gsRunning)
        return 0;
    return static_cast<std::uint8_t>(pcHint | pcCheckLines | (Redo.empty() ? 0 : pcRedo));
}

void TGameController::UpdateCommands()
{
    const std::uint8_t mask = PlayerCommands();
    if (mask == ShownPlayerCommands)
        return;
    ShownPlayerCommands = mask;
    View.EnablePlayerCommands(mask);
}

QString TGameController::SuccessText() const
{
    const std::int32_t seconds = Engine->ElapsedSeconds;
    return QString::fromUtf16(SuccessMessage) + QLatin1Char('\n')
           + HelpUsedLine.arg(seconds / 60).arg(seconds % 60).arg(HintCount).arg(CheckCount)
           + QLatin1Char('\n') + NoRecordLine;
}

// ---- Redo ----------------------------------------------------------------------------------

void TGameController::ButtonRedoClick()
{
    if (Loading || GameState != gsRunning || Redo.empty())
        return;
    const TMoveRec move = Redo.back();
    Redo.pop_back();
    PlayMove(move.Button, move.Row, move.Col);
    View.SetUndoEnabled(GameState != gsSolved && Engine->MoveCount > 0);
    UpdateCommands();
}

// ---- Hints ---------------------------------------------------------------------------------

std::vector<std::uint8_t> TGameController::Position() const
{
    const TPuzzleGame& game = *Engine;
    std::vector<std::uint8_t> lines;
    lines.reserve(static_cast<std::size_t>(2 * game.Rows + 1) * static_cast<std::size_t>(2 * game.Cols + 1));
    for (int r = 0; r <= 2 * game.Rows; ++r)
        for (int c = 0; c <= 2 * game.Cols; ++c)
            lines.push_back(game.Grid(r, c).LineState);
    return lines;
}

void TGameController::ButtonHintClick()
{
    TAids* const running = AidsOfRunningGame();
    if (running == nullptr)
        return;
    TAids& aids = *running;
    if (aids.StepShown && aids.StepStamp == PositionStamp) {
        ApplyHint();
        return;
    }
    if (aids.Logic) {
        ShowHint();
        return;
    }
    aids.HintWaiting = true;
    SetStatus(ThinkingStatus);
    StartOnce(aids.LogicStarted, aids.LogicWatcher, aids.Puzzle, aids.Cancel,
              [](const TSolverPuzzle& puzzle, const std::atomic<bool>* cancel) {
                  return std::make_shared<const TLogicSolver>(puzzle, cancel);
              });
}

// A hint shown counts as help, whatever it says.
void TGameController::ShowHint()
{
    TAids& aids = *Aids;
    const bool solutionKnown = aids.VerdictKnown && aids.Verdict.Verdict == vdUnique;
    const THint hint = aids.Logic->Hint(Position(), solutionKnown ? &aids.Verdict.Solution : nullptr);
    ++HintCount;
    Engine->Assisted = true;
    const TSolverPuzzle& puzzle = aids.Puzzle;
    TBoardMarks marks;
    QString text = QString::fromUtf8(hint.Text);
    aids.StepShown = false;
    if (hint.Kind == hkStep) {
        marks.push_back({mkHint, hint.Step.Segment.Row, hint.Step.Segment.Col});
        for (const std::int32_t cell : hint.Step.ReasonCells)
            if (cell >= 0)
                marks.push_back({mkHintReason, static_cast<std::int16_t>(puzzle.CellRow(cell)),
                                 static_cast<std::int16_t>(puzzle.CellCol(cell))});
        if (hint.Step.ReasonLine.Row >= 0)
            marks.push_back({mkHintReason, hint.Step.ReasonLine.Row, hint.Step.ReasonLine.Col});
        aids.StepShown = true;
        aids.Step = hint.Step;
        aids.StepStamp = PositionStamp;
    } else if (hint.Kind == hkWrong) {
        for (const TSegment& line : hint.WrongLines)
            marks.push_back({mkWrongLine, line.Row, line.Col});
        if (hint.ContradictionCell >= 0)
            marks.push_back({mkHintReason,
                             static_cast<std::int16_t>(puzzle.CellRow(hint.ContradictionCell)),
                             static_cast<std::int16_t>(puzzle.CellCol(hint.ContradictionCell))});
        text += OfferCheck;
    }
    SetMarks(std::move(marks));
    SetStatus(text);
}

// The step's segment is brought to its state by the clicks a player would make: towards black
// with the left button, back towards silver with the right one.
void TGameController::ApplyHint()
{
    TAids& aids = *Aids;
    aids.StepShown = false;
    const TSegment segment = aids.Step.Segment;
    const std::uint8_t state = Engine->Grid(segment.Row, segment.Col).LineState;
    std::uint8_t button = mbLeft;
    int clicks = 0;
    if (aids.Step.Kind == skBoundary) {
        clicks = state == lsSilver ? 2 : (state == lsGray ? 1 : 0);
    } else {
        button = mbRight;
        clicks = state == lsBlack ? 2 : (state == lsGray ? 1 : 0);
    }
    const std::uint16_t before = Engine->MoveCount;
    for (int i = 0; i < clicks && GameState == gsRunning; ++i)
        PlayMove(button, segment.Row, segment.Col);
    if (Engine->MoveCount != before)
        Redo.clear();
    View.SetUndoEnabled(GameState != gsSolved && Engine->MoveCount > 0);
    UpdateCommands();
}

// ---- The check of the lines ----------------------------------------------------------------

void TGameController::ButtonCheckLinesClick()
{
    TAids* const running = AidsOfRunningGame();
    if (running == nullptr)
        return;
    TAids& aids = *running;
    if (aids.VerdictKnown) {
        FinishCheck();
        return;
    }
    aids.CheckWaiting = true;
    SetStatus(SolvingStatus);
    StartOnce(aids.VerdictStarted, aids.VerdictWatcher, aids.Puzzle, aids.Cancel,
              [](const TSolverPuzzle& puzzle, const std::atomic<bool>* cancel) {
                  return CheckUniqueness(puzzle, cancel);
              });
}

// Only a check that could look at the lines counts as help.
void TGameController::FinishCheck()
{
    TAids& aids = *Aids;
    switch (aids.Verdict.Verdict) {
    case vdUnique: {
        ++CheckCount;
        Engine->Assisted = true;
        TSolverPuzzle played = aids.Puzzle;
        played.Lines = Position();
        const TPositionCheck check = CheckPosition(played, {aids.Verdict.Solution});
        TBoardMarks marks;
        for (const TSegment& line : check.WrongBlack)
            marks.push_back({mkWrongLine, line.Row, line.Col});
        for (const TSegment& line : check.WrongSilver)
            marks.push_back({mkMissingLine, line.Row, line.Col});
        SetStatus(marks.empty() ? NoWrongLineStatus : WrongLinesStatus.arg(marks.size()));
        SetMarks(std::move(marks));
        break;
    }
    case vdSeveral:
        SetStatus(SeveralSolutionsStatus);
        break;
    case vdNone:
        SetStatus(NoSolutionStatus);
        break;
    default:  // cancelled: the puzzle has changed
        break;
    }
}

// Work done off the thread has come back: the commands waiting for it go on, as long as the
// game still runs.
void TGameController::AidsReady()
{
    if (!Aids)
        return;
    TAids& aids = *Aids;
    if (aids.LogicStarted && !aids.Logic && aids.LogicWatcher.isFinished())
        aids.Logic = aids.LogicWatcher.result();
    if (aids.VerdictStarted && !aids.VerdictKnown && aids.VerdictWatcher.isFinished()) {
        aids.Verdict = aids.VerdictWatcher.result();
        aids.VerdictKnown = true;
    }
    if (aids.HintWaiting && aids.Logic) {
        aids.HintWaiting = false;
        if (GameState == gsRunning)
            ShowHint();
    }
    if (aids.CheckWaiting && aids.VerdictKnown) {
        aids.CheckWaiting = false;
        if (GameState == gsRunning)
            FinishCheck();
    }
}

bool TGameController::AidPending() const
{
    return Aids && (Aids->HintWaiting || Aids->CheckWaiting);
}

void TGameController::FinishPendingAid()
{
    if (!Aids)
        return;
    if (Aids->LogicStarted)
        Aids->LogicWatcher.waitForFinished();
    if (Aids->VerdictStarted)
        Aids->VerdictWatcher.waitForFinished();
    AidsReady();
}
