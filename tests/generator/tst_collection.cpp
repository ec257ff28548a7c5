// The puzzle collection that ships in puzzles/: every file reads through the program's reader,
// has exactly one solution by both exact engines and the grade its entry names; the picture
// puzzles use both star colours.

#include "files/PuzzleText.h"
#include "files/TextFiles.h"
#include "solver/ExactSolver.h"
#include "solver/LogicSolver.h"
#include "solver/SatSolver.h"

#include "board/BoardTypes.h"

#include <QDir>
#include <QTest>

namespace {

const QString CollectionDir = QStringLiteral(BRINDLEMAR_PUZZLES_DIR);

}  // namespace

class TCollectionTest : public QObject {
    Q_OBJECT
private slots:
    void EveryPuzzleIsUniqueAndGradedAsLabelled_data();
    void EveryPuzzleIsUniqueAndGradedAsLabelled();
    void NothingElseShips();
};

void TCollectionTest::EveryPuzzleIsUniqueAndGradedAsLabelled_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("grade");
    QTest::addColumn<bool>("picture");
    QTest::newRow("Q01") << "BrindlemarQ01.txt" << 10 << 10 << int(gdEasy) << false;
    QTest::newRow("Q02") << "BrindlemarQ02.txt" << 10 << 10 << int(gdMedium) << false;
    QTest::newRow("Q03") << "BrindlemarQ03.txt" << 15 << 15 << int(gdHard) << false;
    QTest::newRow("Q04") << "BrindlemarQ04.txt" << 25 << 25 << int(gdMedium) << false;
    QTest::newRow("Q05") << "BrindlemarQ05.txt" << 25 << 25 << int(gdHard) << false;
    QTest::newRow("Q06") << "BrindlemarQ06.txt" << 31 << 45 << int(gdHard) << false;
    QTest::newRow("E01 heart") << "BrindlemarE01.txt" << 24 << 24 << int(gdMedium) << true;
    QTest::newRow("E02 house") << "BrindlemarE02.txt" << 30 << 40 << int(gdMedium) << true;
    QTest::newRow("E03 cat") << "BrindlemarE03.txt" << 30 << 30 << int(gdHard) << true;
}

void TCollectionTest::EveryPuzzleIsUniqueAndGradedAsLabelled()
{
    QFETCH(QString, file);
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(int, grade);
    QFETCH(bool, picture);
    QStringList lines;
    QString error;
    QVERIFY2(ReadTextFileLines(CollectionDir + QLatin1Char('/') + file, lines, error),
             qPrintable(error));
    TPuzzleContents contents;
    TPuzzleFault fault;
    QVERIFY(ParsePuzzleLines(lines, false, contents, fault));
    QCOMPARE(contents.Rows, rows);
    QCOMPARE(contents.Cols, cols);
    const TSolverPuzzle puzzle = MakeSolverPuzzle(contents);
    const TVerdictResult exact = CheckUniqueness(puzzle);
    const TVerdictResult sat = CheckUniquenessSat(puzzle);
    QCOMPARE(int(exact.Verdict), int(vdUnique));
    QCOMPARE(int(sat.Verdict), int(vdUnique));
    QVERIFY(exact.Solution == sat.Solution);
    QCOMPARE(int(GradePuzzle(puzzle).Grade), grade);
    if (picture) {
        int black = 0;
        for (const TSolverStar& star : puzzle.Stars)
            black += star.Colour == scBlack ? 1 : 0;
        QVERIFY(black > 0 && black < static_cast<int>(puzzle.Stars.size()));
    }
}

void TCollectionTest::NothingElseShips()
{
    // Every file of the folder is checked above.
    QCOMPARE(QDir(CollectionDir).entryList(QDir::Files, QDir::Name),
             (QStringList{"BrindlemarE01.txt", "BrindlemarE02.txt", "BrindlemarE03.txt",
                          "BrindlemarQ01.txt", "BrindlemarQ02.txt", "BrindlemarQ03.txt",
                          "BrindlemarQ04.txt", "BrindlemarQ05.txt", "BrindlemarQ06.txt"}));
}

QTEST_GUILESS_MAIN(TCollectionTest)
#include "tst_collection.moc"
