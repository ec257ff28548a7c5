// What stands on the logical engine: the rule table, the sentences of the steps, grades, hints
// and the check of a position in play.

#include "solver/LogicSolver.h"

#include "board/BoardTypes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Puts grades, Japanese sentences, hints and a position check on top of the steps that TLogicState
// deduces. TLogicSolver runs RunScored once in its constructor, on the puzzle without its lines,
// and Grade and Hint afterwards only read that result. When that analysis falls short of a full
// solution, Hint builds fresh TLogicState objects from the position in play. StepSentence words a
// step, using CauseClause for a cell with one star left. CheckPosition stands apart and compares
// drawn lines with given solutions.
struct TRuleInfo {
    int Level;
    const char* Name;
};

// One row per TLogicRule, in its order.
constexpr std::array<TRuleInfo, LogicRuleCount> RuleTable = {{
    {1, "星の接するセル"},
    {1, "近くの星だけが候補"},
    {1, "対称点が別の部屋"},
    {1, "対称点に入れない"},
    {1, "対称点も同じ部屋"},
    {1, "入れる星が一つだけ"},
    {1, "部屋が違えば境界"},
    {1, "同じ部屋なら境界なし"},
    {1, "隣に入れない星"},
    {1, "境界の向こう側"},
    {1, "境界でない線の向こう側"},
    {1, "星から届かない"},
    {2, "共通の星がない"},
    {2, "唯一の通り道"},
    {3, "仮定すると矛盾"},
    {1, "別の部屋に決まったセル"},
    {4, "試すと解がなくなる"},
}};

// One name per TGrade value, in the order of that enum, because GradeName indexes it directly.
constexpr std::array<const char*, 5> GradeNames = {"易しい", "普通", "難しい", "要試行", "解なし"};

// On the doubled grid a line between two cells has one odd and one even coordinate, so the sum is
// odd; points on the rim have no cell on one side and are left out.
bool IsInnerSegment(const TSolverPuzzle& puzzle, int r, int c)
{
    return r > 0 && c > 0 && r < puzzle.Height() - 1 && c < puzzle.Width() - 1 && (r + c) % 2 == 1;
}

// The first half of a sentence for an owner found by elimination: how the last other star was
// ruled out. StepSentence adds the conclusion, so each text here must end as a full sentence.
std::string CauseClause(const TSolverPuzzle& puzzle, const TLogicStep& step)
{
    const std::string cell = CellName(puzzle, step.Cell);
    const std::string other = step.OtherStar >= 0 ? "星" + StarName(step.OtherStar) : "";
    // Stays empty when the cause has no reason cell; the texts for lrUnreachable, lrContradiction
    // and the default do not use it.
    const std::string reason =
        step.ReasonCells[0] >= 0 ? CellName(puzzle, step.ReasonCells[0]) : std::string();
    switch (step.Cause) {
    case lrMirrorTaken:
        return cell + "の" + other + "に対する対称点" + reason + "は別の星の部屋なので、" + other +
               "は入れません。";
    case lrMirrorExcluded:
        return cell + "の" + other + "に対する対称点" + reason + "には" + other +
               "が入れないので、" + cell + "にも入れません。";
    case lrAcrossBoundary:
        return "隣の" + reason + "は" + other + "の部屋で、あいだの線は境界なので、" + other +
               "は" + cell + "に入れません。";
    case lrAcrossOpen:
        return "隣の" + reason + "には" + other + "が入れず、あいだの線は境界ではないので、" +
               cell + "にも入れません。";
    case lrUnreachable:
        return other + "からは、" + other + "が入れるセルだけを通って" + cell +
               "まで届きません。";
    case lrContradiction:
        return cell + "が" + other + "の部屋だとすると、その先の推論で矛盾が生じます。";
    // Names no single star, so it also reads correctly when OtherStar is -1.
    default:
        return "ほかのどの星も、" + cell + "の対称点が盤の外か別の星の接するセルになるか、" +
               cell + "まで届きません。";
    }
}

}  // namespace

// The rule is the index, unchecked, so a new rule needs its row at the same place in RuleTable. A
// row left out at the end would still compile and give level 0 and a null name.
int LogicRuleLevel(TLogicRule rule) { return RuleTable[rule].Level; }

const char* LogicRuleName(TLogicRule rule) { return RuleTable[rule].Name; }

const char* GradeName(TGrade grade) { return GradeNames[grade]; }

std::string StarName(int star)
{
    std::string name;
    // Counts in base 26 without a zero digit, hence the n - 1 in both places. Star 25 gives n =
    // 26: letter Z, then n = 0. Star 26 gives n = 27: letter A, then n = 1, another A, so AA.
    for (int n = star + 1; n > 0; n = (n - 1) / 26)
        name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
    return name;
}

std::string CellName(const TSolverPuzzle& puzzle, int cell)
{
    // Cells are numbered row by row from 0: with 10 columns, cell 23 is row 3, column 4.
    return std::to_string(cell / puzzle.Cols + 1) + "行" + std::to_string(cell % puzzle.Cols + 1) +
           "列";
}

std::string SegmentName(const TSolverPuzzle& puzzle, TSegment segment)
{
    const auto [a, b] = puzzle.SegmentSides(segment.Row, segment.Col);
    return CellName(puzzle, a) + "と" + CellName(puzzle, b) + "のあいだの線";
}

// Owner steps and segment steps are worded separately. Star and cell names are prepared first and
// stay empty for -1, so a step that lacks one can pass through here without an invalid index.
std::string StepSentence(const TSolverPuzzle& puzzle, const TLogicStep& step)
{
    const std::string star = step.Star >= 0 ? "星" + StarName(step.Star) : "";
    const std::string other = step.OtherStar >= 0 ? "星" + StarName(step.OtherStar) : "";
    const std::string a =
        step.ReasonCells[0] >= 0 ? CellName(puzzle, step.ReasonCells[0]) : std::string();
    const std::string b =
        step.ReasonCells[1] >= 0 ? CellName(puzzle, step.ReasonCells[1]) : std::string();
    if (step.Kind == skOwner) {
        const std::string cell = CellName(puzzle, step.Cell);
        const std::string ending = "、" + cell + "は" + star + "の部屋です。";
        switch (step.Rule) {
        case lrTouched:
            return cell + "には" + star + "が接しているので" + ending;
        case lrMirrorOwner:
            return a + "は" + star + "の部屋なので、" + star + "に対する対称点の" + cell +
                   "も" + star + "の部屋です。";
        case lrAcrossOpen:
            return a + "は" + star + "の部屋で、" + cell + "とのあいだの線は境界ではないので" +
                   ending;
        case lrOnlyExit:
            return star + "の部屋の" + a + "が" + star + "とつながる道は、どれも" + cell +
                   "を通るので" + ending;
        case lrOnlyStar:
        default:
            return CauseClause(puzzle, step) + "残る星は" + star + "だけなので" + ending;
        }
    }
    const std::string line = SegmentName(puzzle, step.Segment);
    // Handled before the switch because a trial can conclude either kind of segment, and its
    // sentence first has to establish the owner of the tried cell.
    if (step.Rule == lrTrial) {
        const std::string cell = CellName(puzzle, step.Cell);
        const std::string start = cell + "を" + star + "以外の星の部屋にすると解がなくなるので、" +
                                  cell + "は" + star + "の部屋です。";
        // The tried cell is one of the two reason cells; the sentence needs the one on the other
        // side of the line.
        const std::string neighbour = step.Cell == step.ReasonCells[0] ? b : a;
        if (step.Kind == skOpen)
            return start + neighbour + "も" + star + "の部屋なので、" + line + "は境界ではありません。";
        return start + neighbour + "は" + other + "の部屋なので、" + line + "は境界です。";
    }
    switch (step.Rule) {
    case lrDifferentOwners:
        return a + "は" + star + "の部屋、" + b + "は" + other + "の部屋なので、" + line +
               "は境界です。";
    case lrSameOwner:
        return a + "と" + b + "はどちらも" + star + "の部屋なので、" + line + "は境界ではありません。";
    case lrCannotJoin:
        return a + "は" + star + "の部屋で、" + b + "には" + star + "が入れないので、" + line +
               "は境界です。";
    case lrNoCommonStar:
    default:
        return a + "と" + b + "の両方に入れる星はないので、" + line + "は境界です。";
    }
}

TGradeResult GradePuzzle(const TSolverPuzzle& puzzle, const std::atomic<bool>* cancel)
{
    return TLogicSolver(puzzle, cancel).Grade();
}

namespace {

int OpenCells(const TLogicState& state, int cellCount)
{
    int open = 0;
    for (int cell = 0; cell < cellCount; ++cell)
        open += state.Owner(cell) == NoOwner ? 1 : 0;
    return open;
}

bool Finished(const TLogicState& state)
{
    return state.Solved() || state.Contradiction() || state.Cancelled();
}

}  // namespace

bool RunScored(TLogicState& state, int maxLevel, TLogicScore& score,
               const std::atomic<bool>* cancel)
{
    // The easy rules run until they stand still. Then each harder level in turn runs only until
    // it has led to a step (the step callback stops the run there), and the easy rules take
    // over again. Run itself works simplest first and stops where it is told to, so this is
    // the order of one long Run, cut where the level changes.
    int level = 1;
    // Captures level by reference, so this one callback serves every Run below and counts under
    // whatever level is set at that moment. Level must therefore be set before each Run.
    const std::function<bool(const TLogicStep&)> count = [&](const TLogicStep&) {
        ++(level == 1 ? score.EasySteps : level == 2 ? score.MediumSteps : score.HardSteps);
        // False above level 1 stops Run after a harder rule has led to a step, which hands control
        // back to the easy rules.
        return level == 1;
    };
    const int cellCount = static_cast<int>(state.OwnersSoFar().size());
    // Steps the state made before any run (the cells the stars touch, cells of one candidate)
    // are easy ones.
    const int counted = score.EasySteps + score.MediumSteps + score.HardSteps;
    // On the first call nothing is counted yet, so all steps already in the state are added. On a
    // later call with the same score the counted steps cancel out and are not added twice.
    score.EasySteps += std::max(0, static_cast<int>(state.Steps().size()) - counted);
    for (;;) {
        level = 1;
        state.Run(1, count, cancel);
        if (Finished(state))
            break;
        bool stepped = false;
        // A harder level gets its turn only if the one before led to no step. With maxLevel 1 the
        // loop is skipped and the outer loop ends after the easy rules.
        for (int next = 2; next <= maxLevel && !stepped && !Finished(state); ++next) {
            int& first = next == 2 ? score.OpenAtFirstMedium : score.OpenAtFirstHard;
            // Has to be counted before Run, which fills in owners. Once the first figure is known
            // the scan over the board is spared.
            const int open = first < 0 ? OpenCells(state, cellCount) : first;
            const std::size_t before = state.Steps().size();
            level = next;
            state.Run(next, count, cancel);
            // Progress is read from the number of steps, since the result of Run only tells
            // whether there was a contradiction.
            stepped = state.Steps().size() > before;
            if (stepped && first < 0)
                first = open;
        }
        if (!stepped || Finished(state))
            break;
    }
    // Points as the header states them: the share of the board open when the hardest level
    // used was first needed.
    const int hardestFirst =
        score.HardSteps > 0 ? score.OpenAtFirstHard
                            : (score.MediumSteps > 0 ? score.OpenAtFirstMedium : 0);
    // With 100 cells and 37 open this is 3.7, rounded to 4; 6 medium and 2 hard steps then give 6
    // + 10 + 4 = 20 points. The max turns an unset -1 into 0.
    const int tenths = cellCount > 0 ? static_cast<int>(std::lrint(10.0 * std::max(0, hardestFirst) /
                                                                   cellCount))
                                     : 0;
    score.Points = score.MediumSteps + 5 * score.HardSteps + tenths;
    return !state.Contradiction();
}

TLogicSolver::TLogicSolver(const TSolverPuzzle& puzzle, const std::atomic<bool>* cancel)
    : Puzzle(puzzle), Base(puzzle, false)
{
    // Base was built without the position, and the kept copy loses its lines too, so that Hint can
    // put any position on it and start its probe from the bare puzzle.
    Puzzle.Lines.clear();
    RunScored(Base, 3, Score, cancel);
}

TGradeResult TLogicSolver::Grade() const
{
    TGradeResult result;
    result.HardestLevel = Base.HardestLevel();
    result.StepCount = static_cast<int>(Base.Steps().size());
    result.Cancelled = Base.Cancelled();
    result.Score = Score;
    // The order matters: a contradiction proves there is no solution even if the run was
    // cancelled, while a cancelled run without one must not receive a grade it has not earned.
    if (Base.Contradiction())
        result.Grade = gdNoSolution;
    else if (!Base.Solved() || Base.Cancelled())
        result.Grade = gdNeedsTrial;
    else if (result.HardestLevel <= 1)
        result.Grade = gdEasy;
    else if (result.HardestLevel == 2)
        result.Grade = gdMedium;
    else
        result.Grade = gdHard;
    return result;
}

namespace {

void AddPremises(const TLogicState& state, THint& hint)
{
    for (int cell : hint.Step.ReasonCells) {
        // Skips unused reason cells (-1) and cells whose owner no step named. The steps are
        // copied, because the state may be a local of Hint that is gone when the hint is used.
        if (cell >= 0 && state.OwnerStep(cell) >= 0)
            hint.Premises.push_back(state.Steps()[state.OwnerStep(cell)]);
    }
}

// True only when the line is drawn the way the step concludes; a gray line counts as not shown.
// The step must be about a segment, since its Segment is used as an index.
bool Shown(const std::vector<std::uint8_t>& lines, const TSolverPuzzle& puzzle,
           const TLogicStep& step)
{
    const std::uint8_t state = lines[puzzle.PointIndex(step.Segment.Row, step.Segment.Col)];
    return step.Kind == skBoundary ? state == lsBlack : state == lsSilver;
}

// Where logic stalls on a position that agrees with the solution: a line not drawn yet that
// logic leaves open, taken from the solution. Lines between a cell logic has placed and one it
// has not come first (the step then rests on what logic knows), in reading order; the open cell
// is the one tried. False when every line is drawn.
bool TrialStep(const TSolverPuzzle& puzzle, const TLogicState& state,
               const std::vector<std::uint8_t>& lines, const TCellOwners& solution,
               TLogicStep& step)
{
    bool found = false;
    for (int r = 1; r < puzzle.Height() - 1; ++r) {
        // Starts at column 2 in odd rows and column 1 in even rows, so that steps of 2 meet just
        // the points between two cells.
        for (int c = 1 + r % 2; c < puzzle.Width() - 1; c += 2) {
            const TSegment segment{static_cast<std::int16_t>(r), static_cast<std::int16_t>(c)};
            if (lines[puzzle.PointIndex(r, c)] != lsGray || state.Fact(segment) != sfUnknown)
                continue;
            auto [tried, placed] = puzzle.SegmentSides(r, c);
            // Puts the cell without an owner into tried where there is one. If both have owners
            // the swap changes nothing that matters, as besidePlaced is then false.
            if (state.Owner(tried) != NoOwner)
                std::swap(tried, placed);
            const bool besidePlaced =
                state.Owner(tried) == NoOwner && state.Owner(placed) != NoOwner;
            // The first line found is kept as a fallback; after that only a line beside a placed
            // cell may replace it, and such a line ends the search at once.
            if (found && !besidePlaced)
                continue;
            const bool boundary = solution[tried] != solution[placed];
            // Clears what an earlier fallback may have left in step.
            step = TLogicStep();
            step.Kind = boundary ? skBoundary : skOpen;
            step.Rule = lrTrial;
            step.Cause = lrTrial;
            step.Cell = tried;
            step.Segment = segment;
            // Star belongs to the tried cell, matching ReasonCells[0]; OtherStar is set only for a
            // boundary, as both sides of an open line share their star.
            step.Star = solution[tried];
            step.OtherStar = boundary ? solution[placed] : -1;
            step.ReasonCells[0] = tried;
            step.ReasonCells[1] = placed;
            if (besidePlaced)
                return true;
            found = true;
        }
    }
    return found;
}

}  // namespace

THint TLogicSolver::Hint(const std::vector<std::uint8_t>& position,
                         const TCellOwners* solution) const
{
    const std::size_t pointCount = static_cast<std::size_t>(Puzzle.Width()) * Puzzle.Height();
    // Filled with gray only when the given position has the wrong size; otherwise it stays empty
    // and lines refers to the caller's vector without a copy.
    const std::vector<std::uint8_t> noLines(position.size() == pointCount ? 0 : pointCount, lsGray);
    const std::vector<std::uint8_t>& lines = position.size() == pointCount ? position : noLines;
    // A solution of the wrong size would be indexed out of range below, so it is treated as not
    // given.
    if (solution != nullptr && static_cast<int>(solution->size()) != Puzzle.CellCount())
        solution = nullptr;
    THint hint;
    if (Base.Contradiction()) {
        hint.Kind = hkNoSolution;
        hint.Text = "この問題には解がありません。";
        return hint;
    }

    // Lines that a solution, or failing that what logic proves, rules out.
    for (int r = 1; r < Puzzle.Height() - 1; ++r) {
        for (int c = 1 + r % 2; c < Puzzle.Width() - 1; c += 2) {
            const std::uint8_t state = lines[Puzzle.PointIndex(r, c)];
            if (state != lsBlack && state != lsSilver)
                continue;
            const TSegment segment{static_cast<std::int16_t>(r), static_cast<std::int16_t>(c)};
            bool boundary = false;
            bool open = false;
            // A solution settles every line one way or the other. Without it, a segment logic
            // leaves unknown keeps both flags false and its line passes as not wrong.
            if (solution != nullptr) {
                const auto [a, b] = Puzzle.SegmentSides(r, c);
                boundary = (*solution)[a] != (*solution)[b];
                open = !boundary;
            } else {
                boundary = Base.Fact(segment) == sfBoundary;
                open = Base.Fact(segment) == sfOpen;
            }
            if ((state == lsBlack && open) || (state == lsSilver && boundary))
                hint.WrongLines.push_back(segment);
        }
    }
    if (!hint.WrongLines.empty()) {
        hint.Kind = hkWrong;
        const TSegment first = hint.WrongLines.front();
        const bool black = lines[Puzzle.PointIndex(first.Row, first.Col)] == lsBlack;
        hint.Text = "この局面には誤りがあります。" + SegmentName(Puzzle, first) +
                    (black ? "は境界ではありません" : "は境界です");
        // The text names the first wrong line in reading order and counts the others: with three
        // wrong lines it adds 2.
        if (hint.WrongLines.size() > 1)
            hint.Text += "（ほかに" + std::to_string(hint.WrongLines.size() - 1) + "本）";
        hint.Text += "。";
        return hint;
    }

    // Takes the state that made the step, because the premises are looked up in that state's own
    // step list; Base and the position's state number their steps differently.
    auto found = [&](const TLogicState& state, const TLogicStep& step) {
        hint.Kind = hkStep;
        hint.Step = step;
        AddPremises(state, hint);
        hint.Text = StepSentence(Puzzle, step);
    };
    if (Base.Solved()) {
        // Steps are in the order of deduction, so the first one not drawn is the next that follows
        // from what came before. Owner steps are passed over because they draw no line.
        for (const TLogicStep& step : Base.Steps()) {
            if (step.Kind != skOwner && !Shown(lines, Puzzle, step)) {
                found(Base, step);
                return hint;
            }
        }
        hint.Kind = hkDone;
        hint.Text = "論理で分かる線はすべて引かれています。";
        return hint;
    }

    // Logic alone does not finish this puzzle: go on from the position itself, to the end, so
    // that a position which logic can refute is called wrong rather than built upon.
    // Suppositions for every open cell are too slow for a hint on a large board; the rules below
    // them still find every step that needs no trial.
    TSolverPuzzle played = Puzzle;
    played.Lines = lines;
    TLogicState state(played, true);
    // Level 2 leaves out the suppositions, which are level 3.
    state.Run(2);
    if (state.Contradiction()) {
        // Add the drawn lines one at a time to find the one that makes the position impossible.
        hint.Kind = hkWrong;
        hint.ContradictionCell = state.ContradictionCell();
        TLogicState probe(Puzzle, false);
        // Takes the bare puzzle as far as these rules go first, so that a failure below comes from
        // the added lines.
        probe.Run(2);
        for (int r = 1; r < Puzzle.Height() - 1 && hint.WrongLines.empty(); ++r) {
            for (int c = 1 + r % 2; c < Puzzle.Width() - 1; c += 2) {
                const std::uint8_t line = lines[Puzzle.PointIndex(r, c)];
                if (line != lsBlack && line != lsSilver)
                    continue;
                const TSegment segment{static_cast<std::int16_t>(r), static_cast<std::int16_t>(c)};
                // A line can clash at once or only after the rules have run on it. The one
                // reported completes the contradiction together with the lines before it in
                // reading order; it need not be the mistaken one itself, hence the wording of the
                // text below.
                if (!probe.AddLine(segment, line == lsBlack ? sfBoundary : sfOpen) ||
                    !probe.Run(2)) {
                    hint.WrongLines.push_back(segment);
                    break;
                }
            }
        }
        hint.Text = "この局面は矛盾しています。";
        if (!hint.WrongLines.empty())
            hint.Text += SegmentName(Puzzle, hint.WrongLines.front()) +
                         "までの線を合わせると解けなくなります。";
        return hint;
    }
    for (const TLogicStep& step : state.Steps()) {
        if (step.Kind != skOwner) {  // the position's own lines are no steps: this one is new
            found(state, step);
            return hint;
        }
    }
    if (state.Solved()) {
        // TrialStep writes straight into hint.Step, and only when it finds a line, so a stuck hint
        // keeps its default step.
        hint.Kind = hkDone;
        hint.Text = "論理で分かる線はすべて引かれています。";
    } else if (solution != nullptr && TrialStep(Puzzle, state, lines, *solution, hint.Step)) {
        found(state, hint.Step);
    } else {
        hint.Kind = hkStuck;
        hint.Text = "この局面から論理だけで進める手は見つかりません。";
    }
    return hint;
}

TPositionCheck CheckPosition(const TSolverPuzzle& puzzle, const std::vector<TCellOwners>& solutions)
{
    TPositionCheck check;
    // Without solutions both flags below would stay true for each line, and every drawn or silver
    // line would be reported as wrong.
    if (puzzle.Lines.empty() || solutions.empty())
        return check;
    for (int r = 1; r < puzzle.Height() - 1; ++r) {
        for (int c = 1; c < puzzle.Width() - 1; ++c) {
            if (!IsInnerSegment(puzzle, r, c))
                continue;
            const std::uint8_t state = puzzle.Lines[puzzle.PointIndex(r, c)];
            if (state != lsBlack && state != lsSilver)
                continue;
            const auto [a, b] = puzzle.SegmentSides(r, c);
            // Both start true and are disproved by the solutions. If two of three solutions draw a
            // line, both end false, and neither a black line nor a silver mark there is wrong.
            bool everyDraws = true;
            bool noneDraws = true;
            for (const TCellOwners& owners : solutions) {
                const bool drawn = owners[a] != owners[b];
                everyDraws = everyDraws && drawn;
                noneDraws = noneDraws && !drawn;
            }
            const TSegment segment{static_cast<std::int16_t>(r), static_cast<std::int16_t>(c)};
            if (state == lsBlack && noneDraws)
                check.WrongBlack.push_back(segment);
            if (state == lsSilver && everyDraws)
                check.WrongSilver.push_back(segment);
        }
    }
    return check;
}
