// The puzzle collection that ships in puzzles/, against the list tools/make_collection wrote
// with it (tests/data/collection.txt): every file reads through the program's reader, has the
// listed size, exactly one solution by the exact engine (and by the SAT cross-check where that
// finishes in time), the listed grade by the logical engine, and a mean room inside the band of
// its room size; the picture puzzles use both star colours; nothing unlisted ships.

#include "files/PuzzleText.h"
#include "files/TextFiles.h"
#include "solver/ExactSolver.h"
#include "solver/Generator.h"
#include "solver/LogicSolver.h"
#include "solver/SatSolver.h"

#include "board/BoardTypes.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <set>

namespace {

const QString CollectionDir = QStringLiteral(BRINDLEMAR_PUZZLES_DIR);
const QString ListFile = QStringLiteral(QT_TESTCASE_SOURCEDIR "/../data/collection.txt");

// The SAT cross-check cuts disconnected rooms one model at a time, which takes minutes on boards
// of large rooms from about 20 x 20 on; it checks the smaller boards.
constexpr int MostSatCells = 200;

struct TListed {
    QString File;
    int Rows = 0;
    int Cols = 0;
    TGrade Grade = gdEasy;
    TRoomSize Rooms = rsStandard;
    bool Picture = false;
};

// The list, or an empty one with a message on a line that does not read.
QList<TListed> ReadList(QString& fault)
{
    QList<TListed> list;
    QFile file(ListFile);
    if (!file.open(QIODevice::ReadOnly)) {
        fault = QStringLiteral("cannot open ") + ListFile;
        return {};
    }
    const QStringList grades = {"easy", "medium", "hard"};
    const QStringList sizes = {"small", "standard", "large"};
    int lineNo = 0;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        ++lineNo;
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        TListed entry;
        bool rowsOk = false, colsOk = false;
        if (fields.size() == 6) {
            entry.File = fields[0];
            entry.Rows = fields[1].toInt(&rowsOk);
            entry.Cols = fields[2].toInt(&colsOk);
        }
        if (!rowsOk || !colsOk || !grades.contains(fields[3]) || !sizes.contains(fields[4]) ||
            (fields[5] != QLatin1String("random") && fields[5] != QLatin1String("picture"))) {
            fault = QStringLiteral("collection.txt line %1 does not read").arg(lineNo);
            return {};
        }
        entry.Grade = TGrade(grades.indexOf(fields[3]));
        entry.Rooms = TRoomSize(sizes.indexOf(fields[4]));
        entry.Picture = fields[5] == QLatin1String("picture");
        list.append(entry);
    }
    return list;
}

}  // namespace

class TCollectionTest : public QObject {
    Q_OBJECT
private slots:
    void EveryPuzzleIsAsListed_data();
    void EveryPuzzleIsAsListed();
    void TheListShipsAndNothingElse();
};

void TCollectionTest::EveryPuzzleIsAsListed_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("grade");
    QTest::addColumn<int>("rooms");
    QTest::addColumn<bool>("picture");
    QString fault;
    const QList<TListed> list = ReadList(fault);
    if (list.isEmpty())
        qFatal("%s", qPrintable(fault));
    for (const TListed& entry : list)
        QTest::newRow(qPrintable(entry.File)) << entry.File << entry.Rows << entry.Cols
                                              << int(entry.Grade) << int(entry.Rooms)
                                              << entry.Picture;
}

void TCollectionTest::EveryPuzzleIsAsListed()
{
    QFETCH(QString, file);
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(int, grade);
    QFETCH(int, rooms);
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
    QCOMPARE(int(exact.Verdict), int(vdUnique));
    QVERIFY(IsSolution(puzzle, exact.Solution));
    if (puzzle.CellCount() <= MostSatCells) {
        const TVerdictResult sat = CheckUniquenessSat(puzzle);
        QCOMPARE(int(sat.Verdict), int(vdUnique));
        QVERIFY(exact.Solution == sat.Solution);
    }
    QCOMPARE(int(GradePuzzle(puzzle).Grade), grade);
    const TRoomStats stats = RoomStatsOf(exact.Solution, static_cast<int>(puzzle.Stars.size()));
    const TRoomBand band = RoomSizeBand(TRoomSize(rooms));
    QVERIFY2(stats.Mean >= band.Low && stats.Mean <= band.High,
             qPrintable(QStringLiteral("mean room %1 outside %2..%3")
                            .arg(stats.Mean)
                            .arg(band.Low)
                            .arg(band.High)));
    if (picture) {
        int black = 0;
        for (const TSolverStar& star : puzzle.Stars)
            black += star.Colour == scBlack ? 1 : 0;
        QVERIFY(black > 0 && black < static_cast<int>(puzzle.Stars.size()));
    }
}

void TCollectionTest::TheListShipsAndNothingElse()
{
    QString fault;
    const QList<TListed> list = ReadList(fault);
    QVERIFY2(!list.isEmpty(), qPrintable(fault));
    QStringList listed;
    int pictures = 0;
    std::set<int> grades, sizes;
    for (const TListed& entry : list) {
        listed << entry.File;
        pictures += entry.Picture ? 1 : 0;
        grades.insert(entry.Grade);
        sizes.insert(entry.Rooms);
    }
    listed.sort();
    QCOMPARE(QDir(CollectionDir).entryList(QDir::Files, QDir::Name), listed);
    // About a hundred puzzles, a dozen of them pictures, of every difficulty and room size; the
    // names of the first collection are still there.
    QVERIFY(list.size() >= 90);
    QVERIFY(pictures >= 10);
    QCOMPARE(int(grades.size()), 3);
    QCOMPARE(int(sizes.size()), 3);
    for (const char* name : {"BrindlemarQ01.txt", "BrindlemarQ06.txt", "BrindlemarE01.txt",
                             "BrindlemarE03.txt"})
        QVERIFY(listed.contains(QLatin1String(name)));
}

QTEST_GUILESS_MAIN(TCollectionTest)
#include "tst_collection.moc"
