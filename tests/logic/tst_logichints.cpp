// Hints of the logical engine on right and wrong positions, with and without the solution,
// and the check of a position against given solutions.

#include "LogicFixtures.h"
#include "solver/ExactSolver.h"
#include "solver/LogicSolver.h"
#include "solver/RandomPartition.h"

#include "board/BoardTypes.h"

#include <QTest>

class TLogicHintsTest : public QObject {
    Q_OBJECT

private slots:
    void FollowingHintsSolvesTheBoard();
    void HintsWithTheSolutionGoOnWhereLogicStalls();
    void HintOnACorrectPositionIsANewTrueLine();
    void HintOnAWrongLine_data();
    void HintOnAWrongLine();
    void BlackLineInsideAFinishedRoomIsNamed();
    void HintSaysWhereAPositionBecomesImpossible_data();
    void HintSaysWhereAPositionBecomesImpossible();
    void HintIsStuckWhereLogicIsExhausted();
    void CheckPositionAgainstSolutions_data();
    void CheckPositionAgainstSolutions();
};

void TLogicHintsTest::FollowingHintsSolvesTheBoard()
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

void TLogicHintsTest::HintsWithTheSolutionGoOnWhereLogicStalls()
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

void TLogicHintsTest::HintOnACorrectPositionIsANewTrueLine()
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

void TLogicHintsTest::HintOnAWrongLine_data()
{
    QTest::addColumn<bool>("withSolution");
    QTest::newRow("logic alone") << false;
    QTest::newRow("with the solution") << true;
}

void TLogicHintsTest::HintOnAWrongLine()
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

void TLogicHintsTest::BlackLineInsideAFinishedRoomIsNamed()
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

void TLogicHintsTest::HintSaysWhereAPositionBecomesImpossible_data()
{
    QTest::addColumn<bool>("withSolution");
    QTest::newRow("logic alone") << false;
    QTest::newRow("with the solution") << true;
}

void TLogicHintsTest::HintSaysWhereAPositionBecomesImpossible()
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

void TLogicHintsTest::HintIsStuckWhereLogicIsExhausted()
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

void TLogicHintsTest::CheckPositionAgainstSolutions_data()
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

void TLogicHintsTest::CheckPositionAgainstSolutions()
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

QTEST_GUILESS_MAIN(TLogicHintsTest)
#include "tst_logichints.moc"
