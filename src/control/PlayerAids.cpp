// The solvers work on the loaded puzzle (the stars of the snapshot, as numbered when it was
// laid out); their jobs start once a puzzle and are dropped when it changes. Nothing here
// calls the session: what a command asks of it is the TAidOutcome it returns.

#include "control/PlayerAids.h"

#include "control/SessionConstants.h"

#include "board/GameConstants.h"
#include "board/PuzzleGame.h"
#include "solver/ExactSolver.h"

#include <algorithm>

namespace {

const QString ThinkingStatus = QStringLiteral("ヒントを考えています…");
const QString SolvingStatus = QStringLiteral("解を求めています…");
const QString OfferCheck = QStringLiteral("「間違いを調べる」で確かめられます。");
const QString NoWrongLineStatus = QStringLiteral("間違った線はありません。");
const QString WrongLinesStatus = QStringLiteral("間違った線が %1 本あります。");
const QString SeveralSolutionsStatus =
    QStringLiteral("この問題は解が一つではないので、線を調べられません。");
const QString NoSolutionStatus = QStringLiteral("この問題には解がないので、線を調べられません。");
const QString HelpUsedLine = QStringLiteral("時間 %1分%2秒　ヒント %3 回　間違い調べ %4 回");
// Why the room of a clicked star failed, shown while the room is outlined.
const QString TwoStarsStatus = QStringLiteral("この部屋には星が２つ以上あります");
const QString NotSymmetricStatus = QStringLiteral("この部屋は星について点対称ではありません");
const QString NoRecordLine =
    QStringLiteral("助けを借りて解いたので、記録は付けず、解答ファイルも書きません。");

void MarkRoom(const TPuzzleGame& game, std::uint16_t room, TBoardMarks& marks)
{
    for (TRowCol m = game.RoomPool.Groups[room].Head; !IsEndMarker(m); m = game.Grid[m].NextMember)
        marks.push_back({mkFailedRoom, m.Row, m.Col});
}

}  // namespace

TPlayerAids::TPlayerAids(TPuzzleGame& engine) : Engine(engine)
{
    LogicJob.Arrived = [this](std::shared_ptr<const TLogicSolver> logic) {
        Logic = std::move(logic);
        emit WorkArrived();
    };
    VerdictJob.Arrived = [this](TVerdictResult verdict) {
        Verdict = std::move(verdict);
        VerdictKnown = true;
        emit WorkArrived();
    };
}

int TPlayerAids::HintsUsed() const { return Engine.HintsUsed; }

int TPlayerAids::ChecksUsed() const { return Engine.ChecksUsed; }

const TSolverPuzzle& TPlayerAids::PuzzleOfBoard()
{
    if (!HavePuzzle) {
        Puzzle = Engine.BoardPuzzle();
        HavePuzzle = true;
    }
    return Puzzle;
}

void TPlayerAids::ForgetPuzzle()
{
    LogicJob.Drop();
    VerdictJob.Drop();
    HavePuzzle = false;
    Logic.reset();
    HintWaiting = false;
    VerdictKnown = false;
    Verdict = {};
    CheckWaiting = false;
    StepShown = false;
}

void TPlayerAids::ForgetGame()
{
    Engine.ForgetHelp();
    StepShown = false;
}

QString TPlayerAids::SuccessText() const
{
    const TPuzzleGame& game = Engine;
    const std::int32_t seconds = game.ElapsedSeconds;
    return QString::fromUtf16(SuccessMessage) + QLatin1Char('\n')
           + HelpUsedLine.arg(seconds / 60).arg(seconds % 60).arg(game.HintsUsed).arg(game.ChecksUsed)
           + QLatin1Char('\n') + NoRecordLine;
}

// ---- Hints ---------------------------------------------------------------------------------

std::vector<std::uint8_t> TPlayerAids::Position() const
{
    const TPuzzleGame& game = Engine;
    std::vector<std::uint8_t> lines;
    lines.reserve(static_cast<std::size_t>(2 * game.Rows + 1) * static_cast<std::size_t>(2 * game.Cols + 1));
    for (int r = 0; r <= 2 * game.Rows; ++r)
        for (int c = 0; c <= 2 * game.Cols; ++c)
            lines.push_back(game.Grid(r, c).LineState);
    return lines;
}

TAidOutcome TPlayerAids::ButtonHintClick(std::uint32_t positionStamp)
{
    if (StepShown && StepStamp == positionStamp)
        return ApplyHint();
    TAidOutcome outcome;
    if (Logic) {
        ShowHint(positionStamp, outcome);
        return outcome;
    }
    HintWaiting = true;
    outcome.Status = ThinkingStatus;
    if (LogicJob.Pending())
        return outcome;
    LogicJob.Start([puzzle = PuzzleOfBoard()](const std::atomic<bool>& cancel, const TJobProgress&) {
        return std::make_shared<const TLogicSolver>(puzzle, &cancel);
    });
    return outcome;
}

// A hint shown counts as help, whatever it says.
void TPlayerAids::ShowHint(std::uint32_t positionStamp, TAidOutcome& outcome)
{
    const bool solutionKnown = VerdictKnown && Verdict.Verdict == vdUnique;
    const THint hint = Logic->Hint(Position(), solutionKnown ? &Verdict.Solution : nullptr);
    Engine.CountHint();
    const TSolverPuzzle& puzzle = PuzzleOfBoard();
    TBoardMarks marks;
    QString text = QString::fromUtf8(hint.Text);
    StepShown = false;
    if (hint.Kind == hkStep) {
        marks.push_back({mkHint, hint.Step.Segment.Row, hint.Step.Segment.Col});
        for (const std::int32_t cell : hint.Step.ReasonCells)
            if (cell >= 0)
                marks.push_back({mkHintReason, static_cast<std::int16_t>(puzzle.CellRow(cell)),
                                 static_cast<std::int16_t>(puzzle.CellCol(cell))});
        if (hint.Step.ReasonLine.Row >= 0)
            marks.push_back({mkHintReason, hint.Step.ReasonLine.Row, hint.Step.ReasonLine.Col});
        StepShown = true;
        Step = hint.Step;
        StepStamp = positionStamp;
    } else if (hint.Kind == hkWrong) {
        for (const TSegment& line : hint.WrongLines)
            marks.push_back({mkWrongLine, line.Row, line.Col});
        if (hint.ContradictionCell >= 0)
            marks.push_back({mkHintReason,
                             static_cast<std::int16_t>(puzzle.CellRow(hint.ContradictionCell)),
                             static_cast<std::int16_t>(puzzle.CellCol(hint.ContradictionCell))});
        text += OfferCheck;
    }
    MarkNamedStars(text, puzzle, marks);
    outcome.Status = text;
    outcome.Marks = std::move(marks);
    outcome.Show = true;
}

// Every 星 followed by capital letters names the star of that number in reading order (A the
// first, Z the 26th, AA the 27th, as StarName writes them).
void TPlayerAids::MarkNamedStars(const QString& text, const TSolverPuzzle& puzzle,
                                 TBoardMarks& marks)
{
    const QChar starWord(u'星');
    for (qsizetype i = text.indexOf(starWord); i >= 0; i = text.indexOf(starWord, i + 1)) {
        std::int64_t number = 0;
        qsizetype end = i + 1;
        for (; end < text.size() && text[end] >= u'A' && text[end] <= u'Z' && number < (1 << 24); ++end)
            number = number * 26 + (text[end].unicode() - u'A' + 1);
        const std::int64_t star = number - 1;
        if (star < 0 || star >= static_cast<std::int64_t>(puzzle.Stars.size()))
            continue;
        const TSolverStar& named = puzzle.Stars[static_cast<std::size_t>(star)];
        const TBoardMark mark{mkStarName, named.Row, named.Col, static_cast<std::int32_t>(star)};
        if (std::find(marks.begin(), marks.end(), mark) == marks.end())
            marks.push_back(mark);
    }
}

// The step's segment is brought to its state by the clicks a player would make: towards black
// with the left button, back towards silver with the right one.
TAidOutcome TPlayerAids::ApplyHint()
{
    StepShown = false;
    TAidOutcome outcome;
    outcome.ClickSegment = Step.Segment;
    const std::uint8_t state = Engine.Grid(Step.Segment.Row, Step.Segment.Col).LineState;
    if (Step.Kind == skBoundary) {
        outcome.ClickButton = mbLeft;
        outcome.Clicks = state == lsSilver ? 2 : (state == lsGray ? 1 : 0);
    } else {
        outcome.ClickButton = mbRight;
        outcome.Clicks = state == lsBlack ? 2 : (state == lsGray ? 1 : 0);
    }
    return outcome;
}

// ---- The check of the lines ----------------------------------------------------------------

TAidOutcome TPlayerAids::ButtonCheckLinesClick()
{
    TAidOutcome outcome;
    if (VerdictKnown) {
        FinishCheck(outcome);
        return outcome;
    }
    CheckWaiting = true;
    outcome.Status = SolvingStatus;
    if (VerdictJob.Pending())
        return outcome;
    VerdictJob.Start([puzzle = PuzzleOfBoard()](const std::atomic<bool>& cancel, const TJobProgress&) {
        return CheckUniqueness(puzzle, &cancel);
    });
    return outcome;
}

// Only a check that could look at the lines counts as help.
void TPlayerAids::FinishCheck(TAidOutcome& outcome)
{
    switch (Verdict.Verdict) {
    case vdUnique: {
        Engine.CountCheck();
        TSolverPuzzle played = PuzzleOfBoard();
        played.Lines = Position();
        const TPositionCheck check = CheckPosition(played, {Verdict.Solution});
        TBoardMarks marks;
        for (const TSegment& line : check.WrongBlack)
            marks.push_back({mkWrongLine, line.Row, line.Col});
        for (const TSegment& line : check.WrongSilver)
            marks.push_back({mkMissingLine, line.Row, line.Col});
        outcome.Status = marks.empty() ? NoWrongLineStatus : WrongLinesStatus.arg(marks.size());
        outcome.Marks = std::move(marks);
        outcome.Show = true;
        break;
    }
    case vdSeveral:
        outcome.Status = SeveralSolutionsStatus;
        break;
    case vdNone:
        outcome.Status = NoSolutionStatus;
        break;
    default:  // cancelled: the puzzle has changed
        break;
    }
}

// The commands waiting for work that has come back go on, as long as the game still runs; a
// check that finishes after a hint has the last word on the status line and the marks.
TAidOutcome TPlayerAids::TakeArrived(bool gameRunning, std::uint32_t positionStamp)
{
    TAidOutcome outcome;
    if (HintWaiting && Logic) {
        HintWaiting = false;
        if (gameRunning)
            ShowHint(positionStamp, outcome);
    }
    if (CheckWaiting && VerdictKnown) {
        CheckWaiting = false;
        if (gameRunning)
            FinishCheck(outcome);
    }
    return outcome;
}

void TPlayerAids::FinishPendingAid()
{
    LogicJob.Wait();
    VerdictJob.Wait();
}

// ---- Judging as rooms close ----------------------------------------------------------------

// The rooms on both sides of the segment, when each holds exactly one star, are judged; a
// room that changed has lost its colour already, so every room that passes now is coloured.
void TPlayerAids::MoveMade(std::int16_t row, std::int16_t col)
{
    if (!AutoJudging)
        return;
    TPuzzleGame& game = Engine;
    const bool vertical = row % 2 != 0;
    const std::array<TRowCol, 2> sides = {
        vertical ? PackRowCol(row, col - 1) : PackRowCol(row - 1, col),
        vertical ? PackRowCol(row, col + 1) : PackRowCol(row + 1, col)};
    std::uint16_t judged = 0;
    for (const TRowCol side : sides) {
        if (!game.IsInside(side.Row, side.Col))
            continue;
        const std::uint16_t room = game.Grid[side].GroupNo;
        if (room == judged || game.Grid[side].FillColor != clWhite)
            continue;
        judged = room;
        int star = 0;
        int starsInRoom = 0;
        for (int i = 1; i <= game.StarCount && starsInRoom < 2; ++i) {
            if (game.RoomOfStar(game.Stars[i].Row, game.Stars[i].Col) == room) {
                star = i;
                ++starsInRoom;
            }
        }
        if (starsInRoom == 1)
            game.JudgeStar(game.Stars[star].Row, game.Stars[star].Col);
    }
}

TBoardMarks TPlayerAids::FailedRoomMarks() const
{
    const TPuzzleGame& game = Engine;
    TBoardMarks marks;
    for (const std::uint16_t room : game.FailedRooms)
        MarkRoom(game, room, marks);
    return marks;
}

// A room fails for a star when it holds another star too, or else when it is not symmetric
// about the star (a mirror cell beyond the board or in another room).
TBoardMarks TPlayerAids::WrongRoomMarks(std::int16_t row, std::int16_t col, QString& reason) const
{
    const TPuzzleGame& game = Engine;
    const std::uint16_t room = game.RoomOfStar(row, col);
    int stars = 0;
    for (int i = 1; i <= game.StarCount; ++i)
        stars += game.RoomOfStar(game.Stars[i].Row, game.Stars[i].Col) == room ? 1 : 0;
    reason = stars > 1 ? TwoStarsStatus : NotSymmetricStatus;
    TBoardMarks marks;
    MarkRoom(game, room, marks);
    return marks;
}
