// The score of a logical solve: a scored run ends exactly where a plain run ends, its counts
// follow the levels of the rules (checked against runs capped at each level), a run resumed at a
// higher level counts on, and the grade carries the score.

#include "solver/LogicSolver.h"
#include "solver/RandomPartition.h"

#include <QTest>

#include <cmath>
#include <set>

class TLogicScoreTest : public QObject {
    Q_OBJECT
private slots:
    void ScoredRunEndsWhereRunEnds_data();
    void ScoredRunEndsWhereRunEnds();
    void CountsFollowTheLevels_data();
    void CountsFollowTheLevels();
    void ResumedAtAHigherLevelCountsOn();
    void PuzzlesOfOneGradeAreToldApart();
};

namespace {

int OpenCells(const TLogicState& state, int cellCount)
{
    int open = 0;
    for (int cell = 0; cell < cellCount; ++cell)
        open += state.Owner(cell) == NoOwner ? 1 : 0;
    return open;
}

bool SameStep(const TLogicStep& a, const TLogicStep& b)
{
    return a.Kind == b.Kind && a.Rule == b.Rule && a.Cell == b.Cell && a.Segment == b.Segment &&
           a.Star == b.Star && a.Cause == b.Cause;
}

// Random boards of every grade: 7 x 7 and 10 x 10 partitions with rooms of up to 12 cells.
void BoardRows()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("seeds");
    QTest::newRow("7x7") << 7 << 7 << 200;
    QTest::newRow("10x10") << 10 << 10 << 60;
}

}  // namespace

void TLogicScoreTest::ScoredRunEndsWhereRunEnds_data() { BoardRows(); }

void TLogicScoreTest::ScoredRunEndsWhereRunEnds()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(int, seeds);
    std::set<int> grades;
    for (int seed = 1; seed <= seeds; ++seed) {
        const TSolvedPuzzle test =
            RandomSolvedPuzzle(rows, cols, static_cast<std::uint64_t>(seed), 12);
        TLogicState plain(test.Puzzle, false);
        plain.Run(3);
        TLogicState scored(test.Puzzle, false);
        TLogicScore score;
        RunScored(scored, 3, score);
        const QByteArray where = QByteArray("seed ") + QByteArray::number(seed);
        QVERIFY2(scored.Solved() == plain.Solved(), where);
        QVERIFY2(scored.HardestLevel() == plain.HardestLevel(), where);
        QVERIFY2(scored.OwnersSoFar() == plain.OwnersSoFar(), where);
        QVERIFY2(scored.Steps().size() == plain.Steps().size(), where);
        for (std::size_t k = 0; k < plain.Steps().size(); ++k)
            QVERIFY2(SameStep(scored.Steps()[k], plain.Steps()[k]), where);
        QCOMPARE(std::size_t(score.EasySteps + score.MediumSteps + score.HardSteps),
                 scored.Steps().size());
        const TGradeResult grade = GradePuzzle(test.Puzzle);
        grades.insert(grade.Grade);
        QVERIFY2(grade.Score.Points == score.Points && grade.Score.HardSteps == score.HardSteps &&
                     grade.Score.OpenAtFirstMedium == score.OpenAtFirstMedium,
                 where);
    }
    if (rows == 7)  // the small boards come in every grade
        QVERIFY(grades.count(gdEasy) && grades.count(gdMedium) && grades.count(gdHard));
}

void TLogicScoreTest::CountsFollowTheLevels_data() { BoardRows(); }

void TLogicScoreTest::CountsFollowTheLevels()
{
    // The first medium step is needed exactly where the easy rules alone stop, and the first
    // hard one where the rules up to medium stop: fresh runs capped at those levels tell how many
    // cells are open there.
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(int, seeds);
    const int cells = rows * cols;
    for (int seed = 1; seed <= seeds; ++seed) {
        const TSolvedPuzzle test =
            RandomSolvedPuzzle(rows, cols, static_cast<std::uint64_t>(seed), 12);
        const TGradeResult grade = GradePuzzle(test.Puzzle);
        if (grade.Grade != gdEasy && grade.Grade != gdMedium && grade.Grade != gdHard)
            continue;
        const TLogicScore& score = grade.Score;
        const QByteArray where = QByteArray("seed ") + QByteArray::number(seed);
        TLogicState easy(test.Puzzle, false);
        easy.Run(1);
        TLogicState medium(test.Puzzle, false);
        medium.Run(2);
        QVERIFY2(score.EasySteps >= static_cast<int>(easy.Steps().size()), where);
        switch (grade.Grade) {
        case gdEasy:
            QVERIFY2(score.MediumSteps == 0 && score.HardSteps == 0, where);
            QVERIFY2(score.OpenAtFirstMedium == -1 && score.OpenAtFirstHard == -1, where);
            break;
        case gdMedium:
            QVERIFY2(score.MediumSteps > 0 && score.HardSteps == 0, where);
            QVERIFY2(score.OpenAtFirstMedium == OpenCells(easy, cells), where);
            QVERIFY2(score.OpenAtFirstHard == -1, where);
            break;
        default:
            QVERIFY2(score.HardSteps > 0, where);
            QVERIFY2(score.OpenAtFirstHard == OpenCells(medium, cells), where);
            if (score.MediumSteps > 0)
                QVERIFY2(score.OpenAtFirstMedium == OpenCells(easy, cells), where);
            break;
        }
        // The points as the header states them, worked out here from the counts.
        const int first = grade.Grade == gdHard     ? score.OpenAtFirstHard
                          : grade.Grade == gdMedium ? score.OpenAtFirstMedium
                                                    : 0;
        const int expected = score.MediumSteps + 5 * score.HardSteps +
                             static_cast<int>(std::lrint(10.0 * first / cells));
        QVERIFY2(score.Points == expected, where);
    }
}

void TLogicScoreTest::ResumedAtAHigherLevelCountsOn()
{
    int resumed = 0;
    for (int seed = 1; seed <= 200; ++seed) {
        const TSolvedPuzzle test = RandomSolvedPuzzle(7, 7, static_cast<std::uint64_t>(seed), 12);
        TLogicState once(test.Puzzle, false);
        TLogicScore whole;
        RunScored(once, 3, whole);
        TLogicState twice(test.Puzzle, false);
        TLogicScore parts;
        RunScored(twice, 2, parts);
        resumed += twice.Solved() ? 0 : 1;
        RunScored(twice, 3, parts);
        const QByteArray where = QByteArray("seed ") + QByteArray::number(seed);
        QVERIFY2(parts.EasySteps == whole.EasySteps && parts.MediumSteps == whole.MediumSteps &&
                     parts.HardSteps == whole.HardSteps && parts.Points == whole.Points &&
                     parts.OpenAtFirstMedium == whole.OpenAtFirstMedium &&
                     parts.OpenAtFirstHard == whole.OpenAtFirstHard,
                 where);
        QVERIFY2(twice.OwnersSoFar() == once.OwnersSoFar(), where);
    }
    QVERIFY(resumed > 0);  // some boards really went on at the higher level
}

void TLogicScoreTest::PuzzlesOfOneGradeAreToldApart()
{
    std::set<int> mediumPoints;
    for (int seed = 1; seed <= 200; ++seed) {
        const TGradeResult grade =
            GradePuzzle(RandomSolvedPuzzle(7, 7, static_cast<std::uint64_t>(seed), 12).Puzzle);
        if (grade.Grade == gdMedium)
            mediumPoints.insert(grade.Score.Points);
    }
    QVERIFY(mediumPoints.size() >= 3);
}

QTEST_GUILESS_MAIN(TLogicScoreTest)
#include "tst_logicscore.moc"
