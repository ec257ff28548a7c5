// Random partitions: every one is a solution of its own puzzle, the same seed gives the same
// board, and the rooms come in every kind of centre.

#include "solver/RandomPartition.h"

#include <QTest>

class TRandomPartitionTest : public QObject {
    Q_OBJECT
private slots:
    void EveryPartitionSolvesItsPuzzle_data();
    void EveryPartitionSolvesItsPuzzle();
    void SameSeedSameBoard();
    void CentresOfEveryKindInsideTheFrame();
};

void TRandomPartitionTest::EveryPartitionSolvesItsPuzzle_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("maxRoom");
    QTest::newRow("1x1") << 1 << 1 << 12;
    QTest::newRow("1x9") << 1 << 9 << 5;
    QTest::newRow("7x3") << 7 << 3 << 12;
    QTest::newRow("10x10 big rooms") << 10 << 10 << 60;
    QTest::newRow("25x25") << 25 << 25 << 12;
    QTest::newRow("125x125") << 125 << 125 << 20;
}

void TRandomPartitionTest::EveryPartitionSolvesItsPuzzle()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(int, maxRoom);
    const int seeds = rows * cols > 1000 ? 3 : 60;
    for (int seed = 1; seed <= seeds; ++seed) {
        const TRoomPartition partition = RandomPartition(rows, cols, seed, maxRoom);
        const TSolverPuzzle puzzle = PuzzleOfPartition(partition);
        QVERIFY2(IsSolution(puzzle, partition.Owners), qPrintable(QString::number(seed)));
        QVERIFY(std::is_sorted(puzzle.Stars.begin(), puzzle.Stars.end(),
                               [](const TSolverStar& a, const TSolverStar& b) {
                                   return a.Row != b.Row ? a.Row < b.Row : a.Col < b.Col;
                               }));
        std::vector<int> size(puzzle.Stars.size(), 0);
        for (std::uint16_t owner : partition.Owners)
            ++size[owner];
        QVERIFY(*std::max_element(size.begin(), size.end()) <= std::max(maxRoom, 4));
    }
}

void TRandomPartitionTest::SameSeedSameBoard()
{
    const TRoomPartition a = RandomPartition(20, 30, 77);
    const TRoomPartition b = RandomPartition(20, 30, 77);
    const TRoomPartition c = RandomPartition(20, 30, 78);
    QVERIFY(a.Owners == b.Owners && a.Centres == b.Centres);
    QVERIFY(a.Owners != c.Owners);
    // Pinned so that a change of the generator (which would change every benchmark puzzle)
    // shows up here: the room count and an FNV-1a hash of the owners.
    std::uint64_t hash = 1469598103934665603ull;
    for (std::uint16_t owner : a.Owners) {
        hash ^= owner;
        hash *= 1099511628211ull;
    }
    QCOMPARE(a.Centres.size(), std::size_t{203});
    QCOMPARE(hash, std::uint64_t{14952664625457575558ull});
}

void TRandomPartitionTest::CentresOfEveryKindInsideTheFrame()
{
    const TRoomPartition partition = RandomPartition(30, 30, 5);
    int kinds[4] = {};  // cell, vertical side, horizontal side, corner
    for (const TSolverStar& star : partition.Centres) {
        QVERIFY(star.Row > 0 && star.Row < 60 && star.Col > 0 && star.Col < 60);
        ++kinds[(star.Row % 2 == 1 ? 0 : 2) + (star.Col % 2 == 1 ? 0 : 1)];
        QVERIFY(star.Colour == 1 || star.Colour == 2);
    }
    for (int count : kinds)
        QVERIFY(count > 10);
}

QTEST_GUILESS_MAIN(TRandomPartitionTest)
#include "tst_randompartition.moc"
