// The logical engine's own steps: every step it takes is true in a known solution, its reasons
// name true facts, it stops only where no rule applies, it agrees with the exact engine, its
// sentences name what the step names, and grades against runs capped at each level.

#include "HardBoards.h"
#include "LogicFixtures.h"
#include "solver/ExactSolver.h"
#include "solver/LogicSolver.h"
#include "solver/RandomPartition.h"

#include "board/BoardTypes.h"

#include <QTest>

#include <set>

class TLogicStepsTest : public QObject {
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
    void SampleIsSolvedByLogic();
    void CancelledAnalysisStopsIncomplete();
    void OpenBoardsGetTheStallGradeWithoutACancel_data();
    void OpenBoardsGetTheStallGradeWithoutACancel();
};

void TLogicStepsTest::HandMadeBoards_data()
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

void TLogicStepsTest::HandMadeBoards()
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

void TLogicStepsTest::PositionLinesDecide_data()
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

void TLogicStepsTest::PositionLinesDecide()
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

void TLogicStepsTest::StepsAreTrueInTheIntendedPartition_data()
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

void TLogicStepsTest::StepsAreTrueInTheIntendedPartition()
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

void TLogicStepsTest::EngineStopsOnlyWhereNoRuleApplies_data()
{
    QTest::addColumn<int>("maxLevel");
    QTest::addColumn<bool>("withPosition");
    QTest::newRow("easy rules") << 1 << false;
    QTest::newRow("easy and medium rules") << 2 << false;
    QTest::newRow("easy rules on a position") << 1 << true;
    QTest::newRow("easy and medium rules on a position") << 2 << true;
}

void TLogicStepsTest::EngineStopsOnlyWhereNoRuleApplies()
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

void TLogicStepsTest::LogicAgreesWithTheExactEngine_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("seeds");
    QTest::newRow("5x5") << 5 << 5 << 300;
    QTest::newRow("8x9") << 8 << 9 << 150;
    QTest::newRow("14x14") << 14 << 14 << 40;
}

void TLogicStepsTest::LogicAgreesWithTheExactEngine()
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

void TLogicStepsTest::SentencesNameWhatTheStepNames()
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

void TLogicStepsTest::StarNamesRunLikeColumnLetters_data()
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

void TLogicStepsTest::StarNamesRunLikeColumnLetters()
{
    QFETCH(int, star);
    QFETCH(QString, name);
    QCOMPARE(QString::fromStdString(StarName(star)), name);
}

void TLogicStepsTest::GradeIsTheLowestLevelThatSolves()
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

void TLogicStepsTest::SampleIsSolvedByLogic()
{
    // The built-in sample has one solution, and logic finds it without trial.
    const TSolverPuzzle puzzle = BuiltInSamplePuzzle();
    QVERIFY(puzzle.CellCount() > 0);
    const TLogicSolver solver(puzzle);
    QVERIFY(solver.Analysis().Solved());
    QVERIFY(solver.Grade().Grade <= gdHard);
    QVERIFY(IsSolution(puzzle, solver.Analysis().OwnersSoFar()));
}

void TLogicStepsTest::CancelledAnalysisStopsIncomplete()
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

void TLogicStepsTest::OpenBoardsGetTheStallGradeWithoutACancel_data()
{
    // Big boards of big rooms, far from unique: logic gives up on its own (bounded work), so
    // the grade is the stall grade, not a cancelled one, and a hint finds nothing to say.
    QTest::addColumn<int>("index");  // in HardBoardSet()
    const std::vector<THardBoardRecipe> set = HardBoardSet();
    for (std::size_t k = 0; k < set.size(); ++k)
        if (set[k].Rows == 125 && set[k].Removed == 0 && set[k].MeanRoom >= 25)
            QTest::newRow(HardBoardName(set[k]).c_str()) << static_cast<int>(k);
}

void TLogicStepsTest::OpenBoardsGetTheStallGradeWithoutACancel()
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

QTEST_GUILESS_MAIN(TLogicStepsTest)
#include "tst_logicsteps.moc"
