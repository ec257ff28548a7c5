// The move log of a long run of random clicks played again: replayed on a fresh game it gives
// the same board, and taken back move by move it leads to the starting board, the room and
// wall upkeep agreeing with the oracle on the way.

#include "RandomClicks.h"

#include <QTest>

#include <memory>

class TstBoardReplay : public QObject {
    Q_OBJECT

private slots:
    void replayLog_data();
    void replayLog();
    void undoToStart_data();
    void undoToStart();
};

void TstBoardReplay::replayLog_data()
{
    AddBoardColumns();
    AddBoardRows();
}

void TstBoardReplay::replayLog()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(int, perMille);
    QFETCH(int, seed);
    QFETCH(int, clicks);

    // tst_boardclicks compares the board after each of these very clicks; here once at the end.
    TRun run = StartRun(rows, cols, perMille, seed);
    QVERIFY(run.Game);
    TRunStats stats;
    const QString diff = PlayRandomClicks(*run.Game, *run.Oracle, run.Rng, clicks, clicks, stats);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));

    // Every logged move was taken once, so a fresh game with the same stars takes it again.
    const TRecordingGame& played = *run.Game;
    std::unique_ptr<TRecordingGame> replay = StartGame(run.Picture);
    QVERIFY(replay);
    for (int n = 1; n <= played.MoveCount; ++n) {
        const TMoveRec m = played.Moves[n];
        replay->Calls().clear();
        replay->MarkLine(m.Button, m.Row, m.Col);
        QVERIFY2(replay->MoveCount == n && !replay->Calls().contains(QStringLiteral("Beep")),
                 qPrintable(QStringLiteral("replayed move %1, button %2 at %3, was not taken")
                                .arg(n)
                                .arg(m.Button)
                                .arg(PointText(m.Row, m.Col))));
    }

    for (int r = 0; r <= 2 * rows; ++r)
        for (int c = 0; c <= 2 * cols; ++c)
            if (KindOf(r, c) == TKind::Segment)
                QVERIFY2(replay->Grid(r, c).LineState == played.Grid(r, c).LineState,
                         qPrintable(QStringLiteral("segment %1 is %2 after the replay, %3 after "
                                                   "the run")
                                        .arg(PointText(r, c))
                                        .arg(replay->Grid(r, c).LineState)
                                        .arg(played.Grid(r, c).LineState)));
    const QString after = run.Oracle->Compare(*replay);
    QVERIFY2(after.isEmpty(), qPrintable(QStringLiteral("after the replay: ") + after));
}

void TstBoardReplay::undoToStart_data()
{
    AddBoardColumns();
    AddBoardRows();
}

void TstBoardReplay::undoToStart()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(int, perMille);
    QFETCH(int, seed);
    QFETCH(int, clicks);
    QFETCH(int, checkEvery);

    // tst_boardclicks compares the board after each of these very clicks; here once at the end.
    TRun run = StartRun(rows, cols, perMille, seed);
    QVERIFY(run.Game);
    TRunStats stats;
    const QString diff = PlayRandomClicks(*run.Game, *run.Oracle, run.Rng, clicks, clicks, stats);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));

    // The engine's UndoMove takes each move back; the oracle plays the opposite click itself
    // (left if the move was not a left click, else right: the middle button acts as the right)
    // and drops both clicks from its log.
    TRecordingGame& game = *run.Game;
    const int moves = game.MoveCount;
    for (int undone = 1; !run.Oracle->Log().empty(); ++undone) {
        const TMoveRec last = run.Oracle->Log().back();
        const TClick undo{last.Button == mbLeft ? std::uint8_t{mbRight} : std::uint8_t{mbLeft},
                          last.Row, last.Col};
        const int before = game.MoveCount;
        game.Calls().clear();
        TMoveRec handedBack{};
        const bool took = game.UndoMove(handedBack);
        QString step;
        if (!took || run.Oracle->Click(undo) != TOutcome::Accepted)
            step = QStringLiteral("taking back the move was refused");
        else if (!(handedBack == last))
            step = QStringLiteral("UndoMove handed back button %1 at %2")
                       .arg(handedBack.Button)
                       .arg(PointText(handedBack.Row, handedBack.Col));
        else if (game.MoveCount != before - 1)
            step = QStringLiteral("MoveCount went from %1 to %2").arg(before).arg(game.MoveCount);
        else if (game.Grid(last.Row, last.Col).LineState != run.Oracle->Line(last.Row, last.Col))
            step = QStringLiteral("the segment is %1 afterwards, expected %2")
                       .arg(game.Grid(last.Row, last.Col).LineState)
                       .arg(run.Oracle->Line(last.Row, last.Col));
        if (step.isEmpty()) {
            run.Oracle->DropLastMoves(2);
            if (undone % checkEvery == 0 || game.MoveCount == 0)
                step = run.Oracle->Compare(game);
        }
        QVERIFY2(step.isEmpty(), qPrintable(QStringLiteral("undo %1 of %2, %3: %4")
                                                .arg(undone)
                                                .arg(moves)
                                                .arg(ClickText(undo), step)));
    }
    QCOMPARE(int(game.MoveCount), 0);
    TMoveRec none{};
    QVERIFY(!game.UndoMove(none));  // nothing left to take back

    for (int r = 0; r <= 2 * rows; ++r)
        for (int c = 0; c <= 2 * cols; ++c)
            if (KindOf(r, c) == TKind::Segment)
                QVERIFY2(game.Grid(r, c).LineState == run.Oracle->StartLine(r, c),
                         qPrintable(QStringLiteral("segment %1 is %2 after taking everything "
                                                   "back, it started as %3")
                                        .arg(PointText(r, c))
                                        .arg(game.Grid(r, c).LineState)
                                        .arg(run.Oracle->StartLine(r, c))));
    QCOMPARE(int(game.RoomPool.LiveCount), 1);
}

QTEST_GUILESS_MAIN(TstBoardReplay)
#include "tst_boardreplay.moc"
