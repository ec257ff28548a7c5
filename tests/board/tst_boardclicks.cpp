// Consistency of the room and wall upkeep under long runs of random clicks: after each click
// (every Nth one on the largest board, and at the end) the whole board of the game must agree
// with the oracle, and the move log with the clicks it took.

#include "RandomClicks.h"

#include <QTest>

#include <memory>

class TstBoardClicks : public QObject {
    Q_OBJECT

private slots:
    void randomClicks_data();
    void randomClicks();
};

void TstBoardClicks::randomClicks_data()
{
    AddBoardColumns();
    AddBoardRows();
    // More clicks than the log holds: once it is full every segment click is refused.
    QTest::newRow("3x3 full log") << 3 << 3 << 0 << 35 << 150000 << 50;
}

void TstBoardClicks::randomClicks()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(int, perMille);
    QFETCH(int, seed);
    QFETCH(int, clicks);
    QFETCH(int, checkEvery);

    TRun run = StartRun(rows, cols, perMille, seed);
    QVERIFY(run.Game);
    const QString start = run.Oracle->Compare(*run.Game);
    QVERIFY2(start.isEmpty(), qPrintable(QStringLiteral("before the first click: ") + start));
    QCOMPARE(run.Game->Modified, false);

    TRunStats stats;
    const QString diff =
        PlayRandomClicks(*run.Game, *run.Oracle, run.Rng, clicks, checkEvery, stats);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));

    // The run must have exercised what it is meant to.
    QVERIFY(stats.Accepted > 0);
    QVERIFY(stats.Ignored > 0);
    // Only segments inside the frame can be refused, and only they split rooms.
    if (HasInnerPoint(rows, cols, TKind::Segment)) {
        QVERIFY(stats.Refused > 0);
        QVERIFY2(stats.RoomSplits > 0 && stats.RoomMerges > 0,
                 qPrintable(QStringLiteral("rooms split %1 and merged %2 times")
                                .arg(stats.RoomSplits)
                                .arg(stats.RoomMerges)));
    }
    // A row with more than twice the clicks that the log holds is there to fill it.
    if (clicks > 2 * LogCapacity)
        QCOMPARE(int(run.Game->MoveCount), LogCapacity);
}

QTEST_GUILESS_MAIN(TstBoardClicks)
#include "tst_boardclicks.moc"
