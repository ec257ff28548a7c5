// The logical engine: every step it takes is true in a known solution, its reasons name true
// facts, solved boards pass the independent check, hints on right and wrong positions, grades
// against runs capped at each level, and the check of a position against given solutions.

#include "HardBoards.h"
#include "solver/ExactSolver.h"
#include "solver/LogicSolver.h"
#include "solver/RandomPartition.h"

#include "board/BoardTypes.h"
#include "files/PuzzleText.h"

#include <QTest>

#include <set>

class TLogicSolverTest : public QObject {
    Q_OBJECT
private slots:
    void HandMadeBoards_data();
    void HandMadeBoards();
    void PositionLinesDecide_data();
    void PositionLinesDecide();
    void StepsAreTrueInTheIntendedPartition_data();
    void StepsAreTrueInTheIntendedPartition();
    void EngineStopsOnlyWhereNoRuleApplies_data();
    void EngineStopsOnlyWhereNoRuleApplies();
    void LogicAgreesWithTheExactEngine_data();
    void LogicAgreesWithTheExactEngine();
    void SentencesNameWhatTheStepNames();
    void StarNamesRunLikeColumnLetters_data();
    void StarNamesRunLikeColumnLetters();
    void GradeIsTheLowestLevelThatSolves();
    void FollowingHintsSolvesTheBoard();
    void HintsWithTheSolutionGoOnWhereLogicStalls();
    void HintOnACorrectPositionIsANewTrueLine();
    void HintOnAWrongLine_data();
    void HintOnAWrongLine();
    void BlackLineInsideAFinishedRoomIsNamed();
    void HintSaysWhereAPositionBecomesImpossible_data();
    void HintSaysWhereAPositionBecomesImpossible();
    void HintIsStuckWhereLogicIsExhausted();
    void SampleIsSolvedByLogic();
    void CancelledAnalysisStopsIncomplete();
    void OpenBoardsGetTheStallGradeWithoutACancel_data();
    void OpenBoardsGetTheStallGradeWithoutACancel();
    void CheckPositionAgainstSolutions_data();
    void CheckPositionAgainstSolutions();
};

namespace {

// A board as a picture in doubled coordinates, the puzzle file's grid lines: "w" and "b" are
// stars; on segments "#" marks a black line and "s" a silver one of a position in play.
// Stars are read through the program's own reader.
TSolverPuzzle ReadBoard(const QStringList& picture)
{
    const int rows = static_cast<int>(picture.size() / 2);
    const int cols = static_cast<int>(picture.front().size() / 2);
    QStringList text = {QStringLiteral("%1%2").arg(rows, 4).arg(cols, 4)};
    bool marked = false;
    for (QString line : picture) {
        marked = marked || line.contains('#') || line.contains('s');
        text << line.replace('#', '.').replace('s', '.');
    }
    TPuzzleContents contents;
    TPuzzleFault fault;
    if (!ParsePuzzleLines(text, false, contents, fault))
        qFatal("bad fixture: %s", qPrintable(fault.Reason));
    TSolverPuzzle puzzle = MakeSolverPuzzle(contents);
    if (marked) {
        puzzle.Lines.assign(static_cast<std::size_t>(puzzle.Width()) * puzzle.Height(), lsGray);
        for (int r = 0; r < puzzle.Height(); ++r) {
            for (int c = 0; c < puzzle.Width(); ++c) {
                const QChar ch = picture[r][c];
                if ((ch == '#' || ch == 's') && (r + c) % 2 == 0)
                    qFatal("fixture marks a point that is no segment: %d %d", r, c);
                std::uint8_t& state = puzzle.Lines[puzzle.PointIndex(r, c)];
                if (r == 0 || c == 0 || r == puzzle.Height() - 1 || c == puzzle.Width() - 1)
                    state = lsFrame;
                else if (ch == '#')
                    state = lsBlack;
                else if (ch == 's')
                    state = lsSilver;
            }
        }
    }
    return puzzle;
}

// The owners as letters, one row of cells per line joined by "/"; "?" for no owner.
QString OwnerPicture(const TSolverPuzzle& puzzle, const TCellOwners& owners)
{
    QString text;
    for (int cell = 0; cell < puzzle.CellCount(); ++cell) {
        if (cell > 0 && cell % puzzle.Cols == 0)
            text += '/';
        text += owners[cell] == NoOwner ? QChar('?') : QChar('A' + owners[cell] % 26);
    }
    return text;
}

// The lines of a position: every inner segment gray, the frame as the frame, the segments under
// stars silver (as the reader leaves them).
std::vector<std::uint8_t> EmptyPosition(const TSolverPuzzle& puzzle)
{
    std::vector<std::uint8_t> lines(static_cast<std::size_t>(puzzle.Width()) * puzzle.Height(),
                                    lsGray);
    for (int r = 0; r < puzzle.Height(); ++r)
        for (int c = 0; c < puzzle.Width(); ++c)
            if (r == 0 || c == 0 || r == puzzle.Height() - 1 || c == puzzle.Width() - 1)
                lines[puzzle.PointIndex(r, c)] = lsFrame;
    for (const TSolverStar& star : puzzle.Stars)
        for (int dr = -1; dr <= 1 && (star.Row % 2 == 0 || star.Col % 2 == 0); ++dr)
            for (int dc = -1; dc <= 1; ++dc)
                if ((star.Row + dr + star.Col + dc) % 2 == 1 && (dr == 0 || dc == 0))
                    lines[puzzle.PointIndex(star.Row + dr, star.Col + dc)] = lsSilver;
    return lines;
}

std::pair<int, int> Sides(const TSolverPuzzle& puzzle, TSegment segment)
{
    if (segment.Row % 2 == 1)
        return {puzzle.CellIndex(segment.Row, segment.Col - 1),
                puzzle.CellIndex(segment.Row, segment.Col + 1)};
    return {puzzle.CellIndex(segment.Row - 1, segment.Col),
            puzzle.CellIndex(segment.Row + 1, segment.Col)};
}

bool Boundary(const TSolverPuzzle& puzzle, const TCellOwners& owners, TSegment segment)
{
    const auto [a, b] = Sides(puzzle, segment);
    return owners[a] != owners[b];
}

bool Adjacent(const TSolverPuzzle& puzzle, int a, int b)
{
    const int dr = a / puzzle.Cols - b / puzzle.Cols;
    const int dc = a % puzzle.Cols - b % puzzle.Cols;
    return std::abs(dr) + std::abs(dc) == 1;
}

int MirrorCell(const TSolverPuzzle& puzzle, int star, int cell)
{
    const int r = 2 * puzzle.Stars[star].Row - puzzle.CellRow(cell);
    const int c = 2 * puzzle.Stars[star].Col - puzzle.CellCol(cell);
    if (r < 1 || c < 1 || r >= puzzle.Height() - 1 || c >= puzzle.Width() - 1)
        return -1;
    return puzzle.CellIndex(r, c);
}

// Why a step's conclusion or reason is false in a solution, or empty when it all holds.
QString CheckStep(const TSolverPuzzle& puzzle, const TCellOwners& owners, const TLogicStep& step)
{
    const int a = step.ReasonCells[0];
    const int b = step.ReasonCells[1];
    if (step.Kind == skOwner) {
        if (owners[step.Cell] != step.Star)
            return QStringLiteral("wrong owner");
        switch (step.Rule) {
        case lrTouched: {
            const std::vector<int> touched = TouchedCells(puzzle, puzzle.Stars[step.Star]);
            if (std::find(touched.begin(), touched.end(), step.Cell) == touched.end())
                return QStringLiteral("not touched");
            break;
        }
        case lrMirrorOwner:
            if (owners[a] != step.Star || MirrorCell(puzzle, step.Star, a) != step.Cell)
                return QStringLiteral("bad mirror reason");
            break;
        case lrAcrossOpen:
            if (owners[a] != step.Star || !Adjacent(puzzle, a, step.Cell) ||
                Boundary(puzzle, owners, step.ReasonLine))
                return QStringLiteral("bad open-line reason");
            break;
        case lrOnlyExit:
            if (owners[a] != step.Star)
                return QStringLiteral("bad exit reason");
            break;
        case lrOnlyStar:
            if (step.OtherStar == step.Star || (step.OtherStar >= 0 && owners[step.Cell] ==
                                                                           step.OtherStar))
                return QStringLiteral("bad ruled-out star");
            break;
        default:
            return QStringLiteral("rule cannot name an owner");
        }
        return {};
    }
    const bool boundary = Boundary(puzzle, owners, step.Segment);
    if (boundary != (step.Kind == skBoundary))
        return QStringLiteral("wrong segment");
    const auto [x, y] = Sides(puzzle, step.Segment);
    if (!((a == x && b == y) || (a == y && b == x)))
        return QStringLiteral("reason cells are not beside the segment");
    switch (step.Rule) {
    case lrDifferentOwners:
        if (owners[a] != step.Star || owners[b] != step.OtherStar)
            return QStringLiteral("bad owners");
        break;
    case lrSameOwner:
        if (owners[a] != step.Star || owners[b] != step.Star)
            return QStringLiteral("bad owners");
        break;
    case lrCannotJoin:
        if (owners[a] != step.Star)
            return QStringLiteral("bad owner");
        break;
    case lrNoCommonStar:
        break;
    case lrTrial:
        if (step.Cell != a || owners[a] != step.Star ||
            (step.Kind == skBoundary && owners[b] != step.OtherStar))
            return QStringLiteral("bad trial");
        break;
    default:
        return QStringLiteral("rule cannot name a segment");
    }
    return {};
}

// The position of a partial solution: every boundary of the solution with its cells' chance,
// every open line with half of it as silver.
std::vector<std::uint8_t> PartialPosition(const TSolverPuzzle& puzzle, const TCellOwners& owners,
                                          TSolverRandom& random, int percent)
{
    std::vector<std::uint8_t> lines = EmptyPosition(puzzle);
    for (int r = 1; r < puzzle.Height() - 1; ++r) {
        for (int c = 1 + r % 2; c < puzzle.Width() - 1; c += 2) {
            std::uint8_t& state = lines[puzzle.PointIndex(r, c)];
            if (state != lsGray || random.Below(100) >= percent)
                continue;
            const TSegment segment{static_cast<std::int16_t>(r), static_cast<std::int16_t>(c)};
            if (Boundary(puzzle, owners, segment))
                state = lsBlack;
            else if (random.Below(2) == 0)
                state = lsSilver;
        }
    }
    return lines;
}

}  // namespace

void TLogicSolverTest::HandMadeBoards_data()
{
    QTest::addColumn<QStringList>("picture");
    QTest::addColumn<QString>("owners");  // after logic, "?" where it stays open
    QTest::addColumn<int>("grade");
    QTest::addColumn<int>("rule");  // a rule that some step or cause must use, -1 for none

    QTest::newRow("one cell") << QStringList{"...", ".w.", "..."} << "A" << int(gdEasy)
                              << int(lrTouched);
    QTest::newRow("the only star for a cell")
        << QStringList{".......", "...w...", "......."} << "AAA" << int(gdEasy)
        << int(lrOnlyStar);
    // Cell 3 could join the left star only with its mirror off the board.
    QTest::newRow("mirror off the board")
        << QStringList{"...........", "..w....b...", "..........."} << "AABBB" << int(gdEasy)
        << int(lrNearStars);
    // The cells left over reach only the segment star, through each other's mirror.
    QTest::newRow("segment star between two cell stars")
        << QStringList{".......", ".w.....", "...b...", ".....w.", "......."} << "ABB/BBC"
        << int(gdEasy) << int(lrSameOwner);
    QTest::newRow("a line between owners")
        << QStringList{".....", ".w.b.", "....."} << "AB" << int(gdEasy)
        << int(lrDifferentOwners);
    // One star on a 1 x 2 board with the other cell's mirror off the board: no solution.
    QTest::newRow("no star can take a cell")
        << QStringList{".....", ".w...", "....."} << "??" << int(gdNoSolution) << -1;
    // Two stars touching one cell: no solution.
    QTest::newRow("two stars touch one cell")
        << QStringList{".....", ".ww..", "....."} << "??" << int(gdNoSolution) << -1;
    // Three stars down the middle column: the corners go to the middle star or to the top and
    // bottom stars, two solutions that no rule can choose between.
    QTest::newRow("two solutions")
        << QStringList{".......", "...w...", ".......", "...w...", ".......", "...w...", "......."}
        << "?A?/BBB/?C?" << int(gdNeedsTrial) << int(lrSameOwner);
    // The end cell's mirror about the segment star is off the board.
    QTest::newRow("cell star and segment star in a row")
        << QStringList{"...........", "...w....b..", "..........."} << "AAABB" << int(gdEasy)
        << int(lrTouched);
}

void TLogicSolverTest::HandMadeBoards()
{
    QFETCH(QStringList, picture);
    QFETCH(QString, owners);
    QFETCH(int, grade);
    QFETCH(int, rule);
    const TSolverPuzzle puzzle = ReadBoard(picture);
    const TLogicSolver solver(puzzle);
    const TLogicState& state = solver.Analysis();
    QCOMPARE(int(solver.Grade().Grade), grade);
    if (grade != gdNoSolution)
        QCOMPARE(OwnerPicture(puzzle, state.OwnersSoFar()), owners);
    else
        QVERIFY(state.Contradiction());
    if (rule >= 0) {
        bool used = false;
        for (const TLogicStep& step : state.Steps())
            used = used || step.Rule == rule || (step.Rule == lrOnlyStar && step.Cause == rule);
        QVERIFY2(used, LogicRuleName(static_cast<TLogicRule>(rule)));
    }
}

void TLogicSolverTest::PositionLinesDecide_data()
{
    QTest::addColumn<QStringList>("picture");
    QTest::addColumn<QString>("owners");
    QTest::addColumn<int>("rule");  // the rule, or the cause of lrOnlyStar, that decides 1行1列
    QTest::addColumn<int>("star");  // its owner

    // The board of two solutions; one line of the position settles it.
    QTest::newRow("black line beside the top star")
        << QStringList{".......", "..#w...", ".......", "...w...", ".......", "...w...", "......."}
        << "BAB/BBB/BCB" << int(lrAcrossBoundary) << 1;
    QTest::newRow("silver line beside the top star")
        << QStringList{".......", "..sw...", ".......", "...w...", ".......", "...w...", "......."}
        << "AAA/BBB/CCC" << int(lrAcrossOpen) << 0;
    QTest::newRow("black line under the top row")
        << QStringList{".......", "...w...", ".#.....", "...w...", ".......", "...w...", "......."}
        << "AAA/BBB/CCC" << int(lrAcrossBoundary) << 0;
}

void TLogicSolverTest::PositionLinesDecide()
{
    QFETCH(QStringList, picture);
    QFETCH(QString, owners);
    QFETCH(int, rule);
    QFETCH(int, star);
    const TSolverPuzzle puzzle = ReadBoard(picture);
    TLogicState state(puzzle, true);
    QVERIFY(state.Run(3));
    QCOMPARE(OwnerPicture(puzzle, state.OwnersSoFar()), owners);
    const int step = state.OwnerStep(0);
    QVERIFY(step >= 0);
    const TLogicStep& decided = state.Steps()[step];
    QCOMPARE(decided.Star, star);
    QCOMPARE(int(decided.Rule == lrOnlyStar ? decided.Cause : decided.Rule), rule);
    // Without the position the same board stays open.
    TLogicState alone(puzzle, false);
    QVERIFY(alone.Run(3));
    QCOMPARE(int(alone.Owner(0)), int(NoOwner));
}

void TLogicSolverTest::StepsAreTrueInTheIntendedPartition_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("maxRoom");
    QTest::addColumn<int>("seeds");
    QTest::newRow("1x8") << 1 << 8 << 5 << 200;
    QTest::newRow("4x4") << 4 << 4 << 6 << 200;
    QTest::newRow("6x5 big rooms") << 6 << 5 << 14 << 300;
    QTest::newRow("10x10") << 10 << 10 << 12 << 100;
    QTest::newRow("25x25 small rooms") << 25 << 25 << 5 << 8;
}

void TLogicSolverTest::StepsAreTrueInTheIntendedPartition()
{
    // The rules are sound, so every step holds in every solution, in particular the one the
    // puzzle was made from; the owner the partition gives is never ruled out; a board that
    // logic finishes is that partition and passes the independent check.
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(int, maxRoom);
    QFETCH(int, seeds);
    int solved = 0;
    std::set<int> rulesSeen;
    for (int seed = 1; seed <= seeds; ++seed) {
        const TSolvedPuzzle test = RandomSolvedPuzzle(rows, cols, static_cast<std::uint64_t>(seed), maxRoom);
        const TLogicSolver solver(test.Puzzle);
        const TLogicState& state = solver.Analysis();
        const QByteArray where = QByteArray("seed ") + QByteArray::number(seed);
        QVERIFY2(!state.Contradiction(), where);
        for (const TLogicStep& step : state.Steps()) {
            const QString fault = CheckStep(test.Puzzle, test.Owners, step);
            QVERIFY2(fault.isEmpty(),
                     (where + ": " + fault.toUtf8() + ": " +
                      QByteArray::fromStdString(StepSentence(test.Puzzle, step)))
                         .constData());
            rulesSeen.insert(step.Rule);
            if (step.Rule == lrOnlyStar)
                rulesSeen.insert(step.Cause);
        }
        for (int cell = 0; cell < test.Puzzle.CellCount(); ++cell)
            QVERIFY2(state.MayBelong(cell, test.Owners[cell]), where);
        if (state.Solved()) {
            ++solved;
            QVERIFY2(IsSolution(test.Puzzle, state.OwnersSoFar()), where);
            QVERIFY2(state.OwnersSoFar() == test.Owners, where);
        }
    }
    // The boards must exercise the engine, not only pass through it.
    QVERIFY(solved > 0);
    QVERIFY(rulesSeen.size() >= 6);
    qInfo("%d of %d solved by logic, %d rules seen", solved, seeds, int(rulesSeen.size()));
}

namespace {

// Where a rule up to maxLevel still applies to the state, recomputed from nothing, or empty
// when none does: the fixed point that the incremental propagation claims to have reached.
QString RuleStillApplies(const TSolverPuzzle& puzzle, const TLogicState& state, int maxLevel)
{
    const int starCount = static_cast<int>(puzzle.Stars.size());
    const int cellCount = puzzle.CellCount();
    auto reachable = [&](int star, int without) {
        std::vector<char> seen(cellCount, 0);
        std::vector<int> stack;
        for (int cell : TouchedCells(puzzle, puzzle.Stars[star])) {
            seen[cell] = 1;
            stack.push_back(cell);
        }
        while (!stack.empty()) {
            const int cell = stack.back();
            stack.pop_back();
            for (int other = 0; other < cellCount; ++other) {
                if (seen[other] || other == without || !Adjacent(puzzle, cell, other) ||
                    !state.MayBelong(other, star))
                    continue;
                const int r = (puzzle.CellRow(cell) + puzzle.CellRow(other)) / 2;
                const int c = (puzzle.CellCol(cell) + puzzle.CellCol(other)) / 2;
                if (state.Fact({static_cast<std::int16_t>(r), static_cast<std::int16_t>(c)}) ==
                    sfBoundary)
                    continue;
                seen[other] = 1;
                stack.push_back(other);
            }
        }
        return seen;
    };
    for (int cell = 0; cell < cellCount; ++cell) {
        const QString at = CellName(puzzle, cell).c_str();
        const int owner = state.Owner(cell);
        if (state.CandidateCount(cell) == 1 && owner == NoOwner)
            return "only star, " + at;
        if (owner != NoOwner && (state.CandidateCount(cell) != 1 || !state.MayBelong(cell, owner)))
            return "owner among others, " + at;
        for (int star = 0; star < starCount; ++star) {
            if (!state.MayBelong(cell, star))
                continue;
            const int mirror = MirrorCell(puzzle, star, cell);
            if (mirror < 0 || !state.MayBelong(mirror, star))
                return "mirror, " + at;
            if (owner == star && state.Owner(mirror) != star)
                return "mirror owner, " + at;
        }
    }
    for (int r = 1; r < puzzle.Height() - 1; ++r) {
        for (int c = 1 + r % 2; c < puzzle.Width() - 1; c += 2) {
            const TSegment segment{static_cast<std::int16_t>(r), static_cast<std::int16_t>(c)};
            const auto [a, b] = Sides(puzzle, segment);
            const TSegmentFact fact = state.Fact(segment);
            const int ownerA = state.Owner(a);
            const int ownerB = state.Owner(b);
            const QString at = SegmentName(puzzle, segment).c_str();
            if (ownerA != NoOwner && ownerB != NoOwner &&
                fact != (ownerA == ownerB ? sfOpen : sfBoundary))
                return "owners and line, " + at;
            for (const auto& [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
                const int owner = state.Owner(x);
                if (owner != NoOwner && fact == sfUnknown && !state.MayBelong(y, owner))
                    return "cannot join, " + at;
                if (owner != NoOwner && fact == sfBoundary && state.MayBelong(y, owner))
                    return "across a boundary, " + at;
                for (int star = 0; star < starCount; ++star)
                    if (fact == sfOpen && state.MayBelong(x, star) && !state.MayBelong(y, star))
                        return "across an open line, " + at;
            }
            if (maxLevel >= 2 && fact == sfUnknown) {
                bool shared = false;
                for (int star = 0; star < starCount; ++star)
                    shared = shared || (state.MayBelong(a, star) && state.MayBelong(b, star));
                if (!shared)
                    return "no common star, " + at;
            }
        }
    }
    for (int star = 0; star < starCount; ++star) {
        const std::vector<char> seen = reachable(star, -1);
        for (int cell = 0; cell < cellCount; ++cell)
            if (state.MayBelong(cell, star) && !seen[cell])
                return "unreachable, " + QString(CellName(puzzle, cell).c_str());
        if (maxLevel < 2)
            continue;
        for (int cut = 0; cut < cellCount; ++cut) {
            if (!state.MayBelong(cut, star) || state.Owner(cut) == star)
                continue;
            const std::vector<char> rest = reachable(star, cut);
            for (int cell = 0; cell < cellCount; ++cell)
                if (state.Owner(cell) == star && !rest[cell])
                    return "only exit, " + QString(CellName(puzzle, cut).c_str());
        }
    }
    return {};
}

}  // namespace

void TLogicSolverTest::EngineStopsOnlyWhereNoRuleApplies_data()
{
    QTest::addColumn<int>("maxLevel");
    QTest::addColumn<bool>("withPosition");
    QTest::newRow("easy rules") << 1 << false;
    QTest::newRow("easy and medium rules") << 2 << false;
    QTest::newRow("easy rules on a position") << 1 << true;
    QTest::newRow("easy and medium rules on a position") << 2 << true;
}

void TLogicSolverTest::EngineStopsOnlyWhereNoRuleApplies()
{
    // The queue and the lists of stars to look at again must not lose work: when the engine
    // stops without a contradiction, a search from nothing finds no rule left to apply.
    QFETCH(int, maxLevel);
    QFETCH(bool, withPosition);
    TSolverRandom random(17);
    int checked = 0;
    for (int seed = 1; seed <= 250; ++seed) {
        TSolvedPuzzle test = RandomSolvedPuzzle(7, 8, static_cast<std::uint64_t>(seed), 20);
        // The position's lines come in two ways: half with the state, half added one by one
        // to a state already at rest, as a window's later clicks would.
        std::vector<std::uint8_t> later;
        if (withPosition) {
            test.Puzzle.Lines = PartialPosition(test.Puzzle, test.Owners, random, 8);
            later = PartialPosition(test.Puzzle, test.Owners, random, 8);
        }
        TLogicState state(test.Puzzle, withPosition);
        QVERIFY(state.Run(maxLevel));
        for (std::size_t point = 0; point < later.size(); ++point) {
            if (later[point] != lsBlack && later[point] != lsSilver)
                continue;
            const int width = test.Puzzle.Width();
            const TSegment segment{static_cast<std::int16_t>(static_cast<int>(point) / width),
                                   static_cast<std::int16_t>(static_cast<int>(point) % width)};
            QVERIFY(state.AddLine(segment, later[point] == lsBlack ? sfBoundary : sfOpen));
            QVERIFY(state.Run(maxLevel));
        }
        if (state.Solved())
            continue;
        ++checked;
        const QString rule = RuleStillApplies(test.Puzzle, state, maxLevel);
        QVERIFY2(rule.isEmpty(), qPrintable(QStringLiteral("seed %1: %2").arg(seed).arg(rule)));
    }
    qInfo("%d boards left open", checked);
    QVERIFY(checked >= 10);
}

void TLogicSolverTest::LogicAgreesWithTheExactEngine_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("seeds");
    QTest::newRow("5x5") << 5 << 5 << 300;
    QTest::newRow("8x9") << 8 << 9 << 150;
    QTest::newRow("14x14") << 14 << 14 << 40;
}

void TLogicSolverTest::LogicAgreesWithTheExactEngine()
{
    // Puzzles of every verdict: random partitions, some with one star taken away. Whatever
    // logic concludes holds in each solution the exact engine finds; logic finishes only unique
    // puzzles, with their solution, and finds a contradiction only where there is no solution.
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(int, seeds);
    int verdicts[3] = {0, 0, 0};
    int uniqueSolved = 0;
    for (int seed = 1; seed <= seeds; ++seed) {
        TSolvedPuzzle test = RandomSolvedPuzzle(rows, cols, static_cast<std::uint64_t>(seed), 12);
        if (seed % 3 == 0 && test.Puzzle.Stars.size() > 1)
            test.Puzzle.Stars.erase(test.Puzzle.Stars.begin() +
                                    seed % static_cast<int>(test.Puzzle.Stars.size()));
        const TVerdictResult verdict = CheckUniqueness(test.Puzzle);
        QVERIFY(verdict.Verdict <= vdSeveral);
        ++verdicts[verdict.Verdict];
        const TLogicSolver solver(test.Puzzle);
        const TLogicState& state = solver.Analysis();
        const QByteArray where = QByteArray("seed ") + QByteArray::number(seed);
        QVERIFY2(!state.Solved() || verdict.Verdict == vdUnique, where);
        uniqueSolved += state.Solved() ? 1 : 0;
        if (state.Solved())
            QVERIFY2(state.OwnersSoFar() == verdict.Solution, where);
        if (state.Contradiction()) {
            QVERIFY2(verdict.Verdict == vdNone, where);
            QCOMPARE(int(solver.Grade().Grade), int(gdNoSolution));
            continue;
        }
        std::vector<const TCellOwners*> solutions;
        if (verdict.Verdict != vdNone)
            solutions.push_back(&verdict.Solution);
        if (verdict.Verdict == vdSeveral)
            solutions.push_back(&verdict.Second);
        for (const TCellOwners* owners : solutions) {
            for (const TLogicStep& step : state.Steps()) {
                const QString fault = CheckStep(test.Puzzle, *owners, step);
                QVERIFY2(fault.isEmpty(), (where + ": " + fault.toUtf8()).constData());
            }
            for (int cell = 0; cell < test.Puzzle.CellCount(); ++cell)
                QVERIFY2(state.MayBelong(cell, (*owners)[cell]), where);
        }
    }
    QVERIFY(verdicts[vdUnique] > 0 && verdicts[vdSeveral] > 0);
    qInfo("verdicts none %d, unique %d (%d solved by logic), several %d", verdicts[vdNone],
          verdicts[vdUnique], uniqueSolved, verdicts[vdSeveral]);
}

void TLogicSolverTest::SentencesNameWhatTheStepNames()
{
    for (int seed = 1; seed <= 30; ++seed) {
        const TSolvedPuzzle test = RandomSolvedPuzzle(8, 9, static_cast<std::uint64_t>(seed), 10);
        const TLogicSolver solver(test.Puzzle);
        for (const TLogicStep& step : solver.Analysis().Steps()) {
            const std::string text = StepSentence(test.Puzzle, step);
            const auto has = [&](const std::string& part) {
                return text.find(part) != std::string::npos;
            };
            QVERIFY2(text.size() > 20 && text.ends_with("。"), text.c_str());
            if (step.Kind == skOwner)
                QVERIFY2(has(CellName(test.Puzzle, step.Cell)) && has("星" + StarName(step.Star)),
                         text.c_str());
            else
                QVERIFY2(has(SegmentName(test.Puzzle, step.Segment)), text.c_str());
            for (int cell : step.ReasonCells)
                QVERIFY2(cell < 0 || has(CellName(test.Puzzle, cell)), text.c_str());
            if (step.OtherStar >= 0 && step.Rule != lrOnlyStar)
                QVERIFY2(has("星" + StarName(step.OtherStar)), text.c_str());
            QVERIFY2(!has("星。") && !has("の部屋の部屋"), text.c_str());
        }
    }
}

void TLogicSolverTest::StarNamesRunLikeColumnLetters_data()
{
    QTest::addColumn<int>("star");
    QTest::addColumn<QString>("name");
    QTest::newRow("first") << 0 << "A";
    QTest::newRow("last single") << 25 << "Z";
    QTest::newRow("first double") << 26 << "AA";
    QTest::newRow("AZ") << 51 << "AZ";
    QTest::newRow("BA") << 52 << "BA";
    QTest::newRow("last double") << 701 << "ZZ";
    QTest::newRow("first triple") << 702 << "AAA";
}

void TLogicSolverTest::StarNamesRunLikeColumnLetters()
{
    QFETCH(int, star);
    QFETCH(QString, name);
    QCOMPARE(QString::fromStdString(StarName(star)), name);
}

void TLogicSolverTest::GradeIsTheLowestLevelThatSolves()
{
    // A grade of level n means: rules up to n finish the board and rules up to n - 1 do not;
    // "needs trial" means not even every rule finishes it.
    std::set<int> grades;
    for (int seed = 1; seed <= 300; ++seed) {
        const TSolvedPuzzle test = RandomSolvedPuzzle(7, 7, static_cast<std::uint64_t>(seed), 12);
        const TGradeResult grade = GradePuzzle(test.Puzzle);
        grades.insert(grade.Grade);
        bool solvedAt[4] = {false, false, false, false};
        for (int level = 1; level <= 3; ++level) {
            TLogicState state(test.Puzzle, false);
            QVERIFY(state.Run(level));
            solvedAt[level] = state.Solved();
        }
        const QByteArray where = QByteArray("seed ") + QByteArray::number(seed);
        switch (grade.Grade) {
        case gdEasy:
            QVERIFY2(solvedAt[1], where);
            break;
        case gdMedium:
            QVERIFY2(!solvedAt[1] && solvedAt[2], where);
            break;
        case gdHard:
            QVERIFY2(!solvedAt[2] && solvedAt[3], where);
            break;
        case gdNeedsTrial:
            QVERIFY2(!solvedAt[3], where);
            break;
        case gdNoSolution:
            QFAIL(where.constData());
        }
    }
    QVERIFY(grades.count(gdEasy) && grades.count(gdNeedsTrial));
    qInfo("grades seen: %d", int(grades.size()));
}

void TLogicSolverTest::FollowingHintsSolvesTheBoard()
{
    // Drawing what each hint says, from an empty board, ends with exactly the solution's lines.
    int followed = 0;
    for (int seed = 1; seed <= 60; ++seed) {
        const TSolvedPuzzle test = RandomSolvedPuzzle(6, 7, static_cast<std::uint64_t>(seed), 10);
        const TLogicSolver solver(test.Puzzle);
        if (!solver.Analysis().Solved())
            continue;
        ++followed;
        std::vector<std::uint8_t> lines = EmptyPosition(test.Puzzle);
        int hints = 0;
        for (;;) {
            const THint hint = solver.Hint(lines);
            if (hint.Kind == hkDone)
                break;
            QCOMPARE(int(hint.Kind), int(hkStep));
            QVERIFY(CheckStep(test.Puzzle, test.Owners, hint.Step).isEmpty());
            for (const TLogicStep& premise : hint.Premises)
                QVERIFY(premise.Kind == skOwner &&
                        CheckStep(test.Puzzle, test.Owners, premise).isEmpty());
            const int point = test.Puzzle.PointIndex(hint.Step.Segment.Row, hint.Step.Segment.Col);
            QCOMPARE(int(lines[point]), int(lsGray));
            lines[point] = hint.Step.Kind == skBoundary ? lsBlack : lsSilver;
            QVERIFY(++hints <= test.Puzzle.Width() * test.Puzzle.Height());
        }
        std::vector<TSegment> drawn;
        for (int r = 1; r < test.Puzzle.Height() - 1; ++r)
            for (int c = 1; c < test.Puzzle.Width() - 1; ++c)
                if (lines[test.Puzzle.PointIndex(r, c)] == lsBlack)
                    drawn.push_back({static_cast<std::int16_t>(r), static_cast<std::int16_t>(c)});
        QVERIFY(drawn == BlackSegments(test.Puzzle, test.Owners));
    }
    QVERIFY(followed > 10);
}

void TLogicSolverTest::HintsWithTheSolutionGoOnWhereLogicStalls()
{
    // On one-solution boards that logic cannot finish, hints given the solution never run dry:
    // drawing each from an empty board ends with exactly the solution's lines, and the steps
    // logic could not take are trials, each true and next to a cell logic has placed.
    int followed = 0;
    // Such boards are rare: about one seed in 150 here.
    for (int seed = 1; seed <= 1200 && followed < 4; ++seed) {
        const TSolvedPuzzle test = RandomSolvedPuzzle(8, 8, static_cast<std::uint64_t>(seed), 16);
        const TSolverPuzzle& puzzle = test.Puzzle;
        const TLogicSolver solver(puzzle);
        if (solver.Analysis().Solved() || CheckUniqueness(puzzle).Verdict != vdUnique)
            continue;
        ++followed;
        std::vector<std::uint8_t> lines = EmptyPosition(puzzle);
        int hints = 0;
        int trials = 0;
        for (;;) {
            const THint hint = solver.Hint(lines, &test.Owners);
            if (hint.Kind == hkDone)
                break;
            const QByteArray where = "seed " + QByteArray::number(seed) + " hint " +
                                     QByteArray::number(hints) + ": " + hint.Text.c_str();
            QVERIFY2(hint.Kind == hkStep, where);
            QVERIFY2(CheckStep(puzzle, test.Owners, hint.Step).isEmpty(), where);
            if (hint.Step.Rule == lrTrial) {
                ++trials;
                QVERIFY2(hint.Premises.size() == 1 &&
                             hint.Premises.front().Cell == hint.Step.ReasonCells[1],
                         where);
            }
            const int point = puzzle.PointIndex(hint.Step.Segment.Row, hint.Step.Segment.Col);
            QCOMPARE(int(lines[point]), int(lsGray));
            lines[point] = hint.Step.Kind == skBoundary ? lsBlack : lsSilver;
            QVERIFY(++hints <= puzzle.Width() * puzzle.Height());
        }
        QVERIFY(trials > 0);
        std::vector<TSegment> drawn;
        for (int r = 1; r < puzzle.Height() - 1; ++r)
            for (int c = 1; c < puzzle.Width() - 1; ++c)
                if (lines[puzzle.PointIndex(r, c)] == lsBlack)
                    drawn.push_back({static_cast<std::int16_t>(r), static_cast<std::int16_t>(c)});
        QVERIFY(drawn == BlackSegments(puzzle, test.Owners));
    }
    QVERIFY(followed >= 3);
}

void TLogicSolverTest::HintOnACorrectPositionIsANewTrueLine()
{
    // From part of the intended solution, logic (also where it cannot finish alone) only adds
    // true lines, and on a board it finishes there is always one to add until all are drawn.
    TSolverRandom random(7);
    for (int seed = 1; seed <= 200; ++seed) {
        const TSolvedPuzzle test = RandomSolvedPuzzle(7, 8, static_cast<std::uint64_t>(seed), 12);
        const TLogicSolver solver(test.Puzzle);
        const std::vector<std::uint8_t> lines =
            PartialPosition(test.Puzzle, test.Owners, random, random.Below(90));
        const THint hint = solver.Hint(lines, nullptr);
        const QByteArray where = QByteArray("seed ") + QByteArray::number(seed);
        QVERIFY2(hint.Kind != hkWrong && hint.Kind != hkNoSolution, where);
        if (hint.Kind != hkStep) {
            QVERIFY2(!solver.Analysis().Solved() || hint.Kind == hkDone, where);
            continue;
        }
        QVERIFY2(CheckStep(test.Puzzle, test.Owners, hint.Step).isEmpty(), where);
        const std::uint8_t shown =
            lines[test.Puzzle.PointIndex(hint.Step.Segment.Row, hint.Step.Segment.Col)];
        QVERIFY2(shown == lsGray, where);
        QVERIFY2(!hint.Text.empty(), where);
    }
}

void TLogicSolverTest::HintOnAWrongLine_data()
{
    QTest::addColumn<bool>("withSolution");
    QTest::newRow("logic alone") << false;
    QTest::newRow("with the solution") << true;
}

void TLogicSolverTest::HintOnAWrongLine()
{
    // One black line where the solution has none, among true lines: the hint says the position
    // is wrong and names that line. Logic alone can be sure of it on the boards it finishes,
    // whose solution is unique; given the solution, on every board.
    QFETCH(bool, withSolution);
    TSolverRandom random(11);
    int named = 0;
    for (int seed = 1; seed <= 150; ++seed) {
        const TSolvedPuzzle test = RandomSolvedPuzzle(7, 7, static_cast<std::uint64_t>(seed), 12);
        const TLogicSolver solver(test.Puzzle);
        std::vector<std::uint8_t> lines =
            PartialPosition(test.Puzzle, test.Owners, random, random.Below(60));
        std::vector<int> open;
        for (int r = 1; r < test.Puzzle.Height() - 1; ++r)
            for (int c = 1 + r % 2; c < test.Puzzle.Width() - 1; c += 2)
                if (lines[test.Puzzle.PointIndex(r, c)] == lsGray &&
                    !Boundary(test.Puzzle, test.Owners,
                              {static_cast<std::int16_t>(r), static_cast<std::int16_t>(c)}))
                    open.push_back(test.Puzzle.PointIndex(r, c));
        if (open.empty())
            continue;
        const int wrong = open[random.Below(static_cast<int>(open.size()))];
        lines[wrong] = lsBlack;
        const TSegment wrongSegment{static_cast<std::int16_t>(wrong / test.Puzzle.Width()),
                                    static_cast<std::int16_t>(wrong % test.Puzzle.Width())};
        const THint hint = solver.Hint(lines, withSolution ? &test.Owners : nullptr);
        const QByteArray where = QByteArray("seed ") + QByteArray::number(seed);
        if (!withSolution && !solver.Analysis().Solved())
            continue;  // another solution may draw the line: see the test of impossible positions
        QCOMPARE(int(hint.Kind), int(hkWrong));
        QVERIFY2(hint.WrongLines == std::vector<TSegment>{wrongSegment}, where);
        ++named;
    }
    QVERIFY(named > 20);
}

void TLogicSolverTest::BlackLineInsideAFinishedRoomIsNamed()
{
    // One star on the centre vertex of a 2 x 4 board: the middle block touches it and the outer
    // columns are each other's mirror, so every cell is its own room's; any black line is wrong.
    const TSolverPuzzle puzzle = ReadBoard({
        ".........",
        "..#......",
        "....w....",
        ".........",
        ".........",
    });
    const TLogicSolver solver(puzzle);
    QVERIFY(solver.Analysis().Solved());
    const THint hint = solver.Hint(puzzle.Lines);
    QCOMPARE(int(hint.Kind), int(hkWrong));
    QVERIFY((hint.WrongLines == std::vector<TSegment>{{1, 2}}));
    QCOMPARE(QString::fromStdString(hint.Text),
             QStringLiteral("この局面には誤りがあります。1行1列と1行2列のあいだの線は境界ではありません。"));
}

void TLogicSolverTest::HintSaysWhereAPositionBecomesImpossible_data()
{
    QTest::addColumn<bool>("withSolution");
    QTest::newRow("logic alone") << false;
    QTest::newRow("with the solution") << true;
}

void TLogicSolverTest::HintSaysWhereAPositionBecomesImpossible()
{
    // Boards that logic does not finish alone, every boundary of the intended solution drawn and
    // one black line more inside a room, where logic knew nothing of that line: the closed rooms
    // decide every cell, the extra line contradicts them. Logic names a drawn line at which the
    // position became impossible; with the solution, it names the extra line itself.
    QFETCH(bool, withSolution);
    TSolverRandom random(3);
    int tried = 0;
    for (int seed = 1; seed <= 200 && tried < 15; ++seed) {
        const TSolvedPuzzle test = RandomSolvedPuzzle(6, 6, static_cast<std::uint64_t>(seed), 12);
        const TLogicSolver solver(test.Puzzle);
        if (solver.Analysis().Solved())
            continue;
        std::vector<std::uint8_t> lines = EmptyPosition(test.Puzzle);
        std::vector<TSegment> unknown;
        for (int r = 1; r < test.Puzzle.Height() - 1; ++r) {
            for (int c = 1 + r % 2; c < test.Puzzle.Width() - 1; c += 2) {
                const TSegment segment{static_cast<std::int16_t>(r), static_cast<std::int16_t>(c)};
                if (Boundary(test.Puzzle, test.Owners, segment))
                    lines[test.Puzzle.PointIndex(r, c)] = lsBlack;
                else if (solver.Analysis().Fact(segment) == sfUnknown)
                    unknown.push_back(segment);
            }
        }
        if (unknown.empty())
            continue;
        ++tried;
        const TSegment extra = unknown[random.Below(static_cast<int>(unknown.size()))];
        lines[test.Puzzle.PointIndex(extra.Row, extra.Col)] = lsBlack;
        const THint hint = solver.Hint(lines, withSolution ? &test.Owners : nullptr);
        const QByteArray where = QByteArray("seed ") + QByteArray::number(seed);
        QVERIFY2(hint.Kind == hkWrong, where);
        QVERIFY2(hint.WrongLines.size() == 1, where);
        if (withSolution) {
            QVERIFY2(hint.WrongLines.front() == extra, where);
        } else {
            const TSegment named = hint.WrongLines.front();
            QVERIFY2(lines[test.Puzzle.PointIndex(named.Row, named.Col)] == lsBlack, where);
            QVERIFY2(hint.ContradictionCell >= 0 || hint.Text.find("矛盾") != std::string::npos,
                     where);
        }
    }
    QVERIFY(tried >= 5);
}

void TLogicSolverTest::HintIsStuckWhereLogicIsExhausted()
{
    // Drawing everything logic proves on a board it cannot finish leaves it nothing to say.
    int tried = 0;
    for (int seed = 1; seed <= 100 && tried < 10; ++seed) {
        const TSolvedPuzzle test = RandomSolvedPuzzle(6, 6, static_cast<std::uint64_t>(seed), 12);
        const TLogicSolver solver(test.Puzzle);
        if (solver.Analysis().Solved())
            continue;
        ++tried;
        std::vector<std::uint8_t> lines = EmptyPosition(test.Puzzle);
        for (const TLogicStep& step : solver.Analysis().Steps())
            if (step.Kind != skOwner)
                lines[test.Puzzle.PointIndex(step.Segment.Row, step.Segment.Col)] =
                    step.Kind == skBoundary ? lsBlack : lsSilver;
        const THint hint = solver.Hint(lines);
        QCOMPARE(int(hint.Kind), int(hkStuck));
        QVERIFY(!hint.Text.empty());
    }
    QVERIFY(tried >= 5);
}

void TLogicSolverTest::SampleIsSolvedByLogic()
{
    // The built-in sample has one solution, and logic finds it without trial.
    const TSolverPuzzle puzzle = BuiltInSamplePuzzle();
    QVERIFY(puzzle.CellCount() > 0);
    const TLogicSolver solver(puzzle);
    QVERIFY(solver.Analysis().Solved());
    QVERIFY(solver.Grade().Grade <= gdHard);
    QVERIFY(IsSolution(puzzle, solver.Analysis().OwnersSoFar()));
}

void TLogicSolverTest::CancelledAnalysisStopsIncomplete()
{
    // A board logic finishes, analysed with the flag already set: it stops before finishing
    // and says so; the same board without the flag is finished and easy.
    const TSolvedPuzzle test = RandomSolvedPuzzle(5, 5, 1, 12);
    const TGradeResult full = GradePuzzle(test.Puzzle);
    QCOMPARE(int(full.Grade), int(gdEasy));
    QVERIFY(!full.Cancelled);
    const std::atomic<bool> cancel{true};
    const TLogicSolver solver(test.Puzzle, &cancel);
    QVERIFY(solver.Analysis().Cancelled());
    QVERIFY(!solver.Analysis().Solved());
    const TGradeResult grade = solver.Grade();
    QVERIFY(grade.Cancelled);
    QCOMPARE(int(grade.Grade), int(gdNeedsTrial));
}

void TLogicSolverTest::OpenBoardsGetTheStallGradeWithoutACancel_data()
{
    // Big boards of big rooms, far from unique: logic gives up on its own (bounded work), so
    // the grade is the stall grade, not a cancelled one, and a hint finds nothing to say.
    QTest::addColumn<int>("index");  // in HardBoardSet()
    const std::vector<THardBoardRecipe> set = HardBoardSet();
    for (std::size_t k = 0; k < set.size(); ++k)
        if (set[k].Rows == 125 && set[k].Removed == 0 && set[k].MeanRoom >= 25)
            QTest::newRow(HardBoardName(set[k]).c_str()) << static_cast<int>(k);
}

void TLogicSolverTest::OpenBoardsGetTheStallGradeWithoutACancel()
{
    QFETCH(int, index);
    const TSolverPuzzle puzzle = MakeHardBoard(HardBoardSet()[static_cast<std::size_t>(index)]);
    const TLogicSolver solver(puzzle);
    const TGradeResult grade = solver.Grade();
    QCOMPARE(int(grade.Grade), int(gdNeedsTrial));
    QVERIFY(!grade.Cancelled);
    QVERIFY(!solver.Analysis().Contradiction());
    QVERIFY(!solver.Analysis().Solved());
    QCOMPARE(int(solver.Hint({}).Kind), int(hkStuck));
}

void TLogicSolverTest::CheckPositionAgainstSolutions_data()
{
    QTest::addColumn<QStringList>("picture");
    QTest::addColumn<QStringList>("solutions");  // owner pictures
    QTest::addColumn<QString>("wrongBlack");     // "row,col" of each, in reading order
    QTest::addColumn<QString>("wrongSilver");

    // Stars on both cells of a 1 x 2 board: the line between is a boundary; silver there is wrong.
    QTest::newRow("silver on a boundary")
        << QStringList{".....", ".wsb.", "....."} << QStringList{"AB"} << "" << "1,2";
    QTest::newRow("black on a boundary is right")
        << QStringList{".....", ".w#b.", "....."} << QStringList{"AB"} << "" << "";
    // 1 x 3 with the star in the middle: no line inside; a black one is wrong.
    QTest::newRow("black inside a room")
        << QStringList{".......", "..#ws..", "......."} << QStringList{"AAA"} << "1,2" << "";
    // Two solutions that differ on the middle cell: a line that one draws is not wrong.
    QTest::newRow("line of one solution only")
        << QStringList{".........", ".w#...sb.", "........."}
        << QStringList{"AABB", "ABBB"} << "" << "";
    QTest::newRow("line of no solution")
        << QStringList{".........", ".w..s.#b.", "........."}
        << QStringList{"AABB", "ABBB"} << "1,6" << "";
}

void TLogicSolverTest::CheckPositionAgainstSolutions()
{
    QFETCH(QStringList, picture);
    QFETCH(QStringList, solutions);
    QFETCH(QString, wrongBlack);
    QFETCH(QString, wrongSilver);
    const TSolverPuzzle puzzle = ReadBoard(picture);
    std::vector<TCellOwners> owners;
    for (const QString& solution : solutions) {
        TCellOwners cells;
        const QString letters = QString(solution).remove('/');
        for (QChar ch : letters)
            cells.push_back(static_cast<std::uint16_t>(ch.unicode() - 'A'));
        owners.push_back(cells);
    }
    const TPositionCheck check = CheckPosition(puzzle, owners);
    auto text = [](const std::vector<TSegment>& segments) {
        QStringList parts;
        for (TSegment s : segments)
            parts << QStringLiteral("%1,%2").arg(s.Row).arg(s.Col);
        return parts.join(' ');
    };
    QCOMPARE(text(check.WrongBlack), wrongBlack);
    QCOMPARE(text(check.WrongSilver), wrongSilver);
}

QTEST_GUILESS_MAIN(TLogicSolverTest)
#include "tst_logicsolver.moc"
