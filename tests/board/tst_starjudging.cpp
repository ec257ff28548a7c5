// Judging star rooms: mirror points, rooms by the kind of the star's point, claims, the room
// counter, failure and success.

#include "TestBoards.h"
#include "WorkFolder.h"

#include "board/GameConstants.h"

#include <QTemporaryDir>
#include <QTest>

class TestStarJudging : public QObject {
    Q_OBJECT

private slots:
    void init();
    void mirrorPointStaysInsideTheFrame_data();
    void mirrorPointStaysInsideTheFrame();
    void roomIsTakenByTheKindOfTheStarsPoint_data();
    void roomIsTakenByTheKindOfTheStarsPoint();
    void aRoomWithTwoStarsFailsForBoth();
    void countsThatDifferOnlyUpdateTheCounter();
    void oneWrongRoomFailsTheBoardButTheOthersAreColoured();
    void aFailureNamesEveryWrongRoom_data();
    void aFailureNamesEveryWrongRoom();
    void solvingInTheRecordTimeIsNoNewRecord();
    void solvingInANewBestTimeStoresItAndWritesTheAnswer();
    void clearedColoursTakeTheirClaimsWithThem();
    void boardWithoutStarsIsNeverJudged();

private:
    std::unique_ptr<TWorkFolder> WorkDir;
};

namespace {

void Click(TPuzzleGame& game, std::uint8_t button, int row, int col)
{
    game.MarkLine(button, static_cast<std::int16_t>(row), static_cast<std::int16_t>(col));
}

QStringList Files()
{
    return QDir::current().entryList(QDir::Files, QDir::Name);
}

}  // namespace

void TestStarJudging::init()
{
    QVERIFY(EnterFreshWorkFolder(WorkDir));
}

void TestStarJudging::mirrorPointStaysInsideTheFrame_data()
{
    QTest::addColumn<QPoint>("star");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QPoint>("mirror");

    // On a 3 x 2 board: rows 1..5, columns 1..3 lie inside the frame.
    QTest::newRow("cell about a cell") << QPoint(3, 3) << QPoint(5, 3) << true << QPoint(1, 3);
    QTest::newRow("about a segment") << QPoint(3, 2) << QPoint(3, 1) << true << QPoint(3, 3);
    QTest::newRow("about a vertex") << QPoint(2, 2) << QPoint(1, 1) << true << QPoint(3, 3);
    QTest::newRow("itself") << QPoint(3, 3) << QPoint(3, 3) << true << QPoint(3, 3);
    QTest::newRow("past the left frame") << QPoint(1, 1) << QPoint(1, 3) << false << QPoint();
    QTest::newRow("past the bottom frame") << QPoint(4, 2) << QPoint(1, 1) << false << QPoint();
    QTest::newRow("onto the frame row") << QPoint(3, 2) << QPoint(6, 1) << false << QPoint();
}

void TestStarJudging::mirrorPointStaysInsideTheFrame()
{
    QFETCH(QPoint, star);
    QFETCH(QPoint, point);
    QFETCH(bool, accepted);
    QFETCH(QPoint, mirror);

    auto game = StartGame(3, 2);
    std::int16_t row = -7;
    std::int16_t col = -7;
    QCOMPARE(game->MirrorPoint(static_cast<std::int16_t>(star.x()), static_cast<std::int16_t>(star.y()),
                               static_cast<std::int16_t>(point.x()), static_cast<std::int16_t>(point.y()),
                               row, col),
             accepted);
    if (accepted)
        QCOMPARE(QPoint(row, col), mirror);
    else
        QCOMPARE(QPoint(row, col), QPoint(-7, -7));  // left as they were
}

void TestStarJudging::roomIsTakenByTheKindOfTheStarsPoint_data()
{
    QTest::addColumn<QStringList>("picture");
    QTest::addColumn<QList<QPoint>>("blackLines");
    QTest::addColumn<bool>("passes");

    // 2 x 2 boards. A star between the top cells owns the top row once it is cut off.
    QTest::newRow("vertical side, top row cut off")
        << QStringList{".....", "..w..", ".....", ".....", "....."} << QList<QPoint>{{2, 1}, {2, 3}}
        << true;
    QTest::newRow("horizontal side, left column cut off")
        << QStringList{".....", ".....", ".b...", ".....", "....."} << QList<QPoint>{{1, 2}, {3, 2}}
        << true;
    QTest::newRow("vertex, the whole board")
        << QStringList{".....", ".....", "..w..", ".....", "....."} << QList<QPoint>{} << true;
    QTest::newRow("cell, the whole board")
        << QStringList{".....", ".b...", ".....", ".....", "....."} << QList<QPoint>{} << false;
    QTest::newRow("vertical side, the whole board")
        << QStringList{".....", "..w..", ".....", ".....", "....."} << QList<QPoint>{} << false;
    QTest::newRow("room reaching the frame, mirror outside")
        << QStringList{".....", ".....", ".....", ".....", "....."} << QList<QPoint>{} << false;
}

void TestStarJudging::roomIsTakenByTheKindOfTheStarsPoint()
{
    QFETCH(QStringList, picture);
    QFETCH(QList<QPoint>, blackLines);
    QFETCH(bool, passes);

    if (QTest::currentDataTag() == QByteArray("room reaching the frame, mirror outside")) {
        // A star in the top-left cell whose room is the whole top row: the mirror of the
        // top-right cell lies beyond the left frame.
        picture[1][1] = QChar('w');
        blackLines = {{2, 1}, {2, 3}};
    }
    auto game = LoadGame(PuzzleText(picture), true);
    QVERIFY(game);
    for (const QPoint& line : blackLines)
        Click(*game, mbLeft, line.x(), line.y());
    game->Calls().clear();

    const TRowCol star = game->Stars[1];
    QCOMPARE(game->JudgeStar(star.Row, star.Col), passes);

    const TGridPoint& topLeft = game->Grid(1, 1);
    const TColor fill = RoomFillColours[game->Grid[star].Star];
    if (passes) {
        QCOMPARE(topLeft.FillColor, fill);
        QCOMPARE(int(topLeft.StarNo), 1);
        QCOMPARE(game->Calls().last(), QStringLiteral("Star %1 %2").arg(star.Row).arg(star.Col));
        QCOMPARE(game->Count(QStringLiteral("Cell")),
                 int(game->RoomPool.Groups[topLeft.GroupNo].Count));
    } else {
        QCOMPARE(topLeft.FillColor, clWhite);
        QVERIFY(game->Calls().isEmpty());
    }
}

void TestStarJudging::aRoomWithTwoStarsFailsForBoth()
{
    // Two stars in the one room of a 1 x 2 board: each one's claim spoils the other's room.
    auto game = LoadGame(PuzzleText({".....", ".w.b.", "....."}), true);
    QVERIFY(game);
    QVERIFY(!game->JudgeStar(1, 1));
    QVERIFY(!game->JudgeStar(1, 3));
    // With a side between them cut, each star has its own symmetric room.
    Click(*game, mbLeft, 1, 2);
    QCOMPARE(game->Grid(1, 1).FillColor, RoomFillColours[scWhite]);
    QCOMPARE(game->Grid(1, 3).FillColor, RoomFillColours[scBlack]);
}

void TestStarJudging::countsThatDifferOnlyUpdateTheCounter()
{
    auto game = LoadGame(PuzzleText({".......", ".w.b.w.", "......."}), true);
    QVERIFY(game);
    game->Calls().clear();
    Click(*game, mbLeft, 1, 2);  // 2 rooms, 3 stars
    QCOMPARE(game->Calls(), (QStringList{"Segment 1 2", "Caption 2/3"}));
    QCOMPARE(game->Grid(1, 1).FillColor, clWhite);
}

void TestStarJudging::oneWrongRoomFailsTheBoardButTheOthersAreColoured()
{
    // 1 x 4 cells with stars in cells 1, 2 and 4: cutting after cells 1 and 3 leaves the room
    // of cells 2 and 3 wrong.
    auto game = LoadGame(PuzzleText({".........", ".w.b...w.", "........."}), true);
    QVERIFY(game);
    Click(*game, mbLeft, 1, 2);
    game->Calls().clear();
    Click(*game, mbLeft, 1, 6);

    QCOMPARE(game->Count(QStringLiteral("Message")), 1);
    QCOMPARE(game->Calls().last(2),
             (QStringList{"Message 　　　失　敗　　　\n条件に合わない部屋が 1 個あります。", "Board"}));
    QCOMPARE(game->Grid(1, 1).FillColor, RoomFillColours[scWhite]);
    QCOMPARE(game->Grid(1, 7).FillColor, RoomFillColours[scWhite]);
    QCOMPARE(game->Grid(1, 3).FillColor, clWhite);
    QCOMPARE(game->Grid(1, 5).FillColor, clWhite);
    QCOMPARE(int(game->Mode), int(mdIdle));
    QCOMPARE(game->Count(QStringLiteral("Solved")), 0);  // the game goes on
}

void TestStarJudging::aFailureNamesEveryWrongRoom_data()
{
    QTest::addColumn<QStringList>("picture");
    QTest::addColumn<QList<QPoint>>("lines");
    QTest::addColumn<QList<QPoint>>("failedCells");

    // Stars in cells 1, 2 and 4 of a row of four: the room of cells 2 and 3 is not symmetric.
    QTest::newRow("a room of the wrong shape")
        << QStringList{".........", ".w.b...w.", "........."} << QList<QPoint>{{1, 2}, {1, 6}}
        << QList<QPoint>{{1, 3}, {1, 5}};
    // Stars in cells 1 and 2 of a row of three, cut after cell 2: one room holds both stars,
    // the other none.
    QTest::newRow("two stars in one room, none in the other")
        << QStringList{".......", ".w.b...", "......."} << QList<QPoint>{{1, 4}}
        << QList<QPoint>{{1, 1}, {1, 3}, {1, 5}};
    QTest::newRow("solved: no room is wrong")
        << QStringList{".......", ".w.b.w.", "......."} << QList<QPoint>{{1, 2}, {1, 4}}
        << QList<QPoint>{};
}

void TestStarJudging::aFailureNamesEveryWrongRoom()
{
    QFETCH(QStringList, picture);
    QFETCH(QList<QPoint>, lines);
    QFETCH(QList<QPoint>, failedCells);
    auto game = LoadGame(PuzzleText(picture), true);
    QVERIFY(game);
    TJudgement judgement;
    for (const QPoint& line : lines)
        judgement = game->MarkLine(mbLeft, static_cast<std::int16_t>(line.x()),
                                   static_cast<std::int16_t>(line.y()));
    QCOMPARE(judgement, failedCells.isEmpty() ? jdSolved : jdFailed);
    if (failedCells.isEmpty())
        return;

    QList<QPoint> cells;
    for (const std::uint16_t room : game->FailedRooms)
        for (TRowCol m = game->RoomPool.Groups[room].Head; !IsEndMarker(m); m = game->Grid[m].NextMember)
            cells << QPoint(m.Row, m.Col);
    std::sort(cells.begin(), cells.end(), [](QPoint a, QPoint b) {
        return std::pair(a.x(), a.y()) < std::pair(b.x(), b.y());
    });
    QCOMPARE(cells, failedCells);
    QCOMPARE(int(judgement.FailedRoomCount), int(game->FailedRooms.size()));
    const QString count = QString::number(game->FailedRooms.size());
    QVERIFY(game->Calls().contains(QStringLiteral("Message 　　　失　敗　　　\n条件に合わない部屋が %1 個あります。").arg(count)));
}

void TestStarJudging::solvingInTheRecordTimeIsNoNewRecord()
{
    auto game = LoadGame(PuzzleText({".....", ".w.b.", "....."}), true);
    QVERIFY(game);
    game->Mode = mdSolve;
    game->PuzzleName = QStringLiteral("BrindlemarQ");
    game->BestSeconds = 40;
    game->ElapsedSeconds = 40;
    const QStringList filesBefore = Files();
    game->Calls().clear();

    const TJudgement judgement = game->MarkLine(mbLeft, 1, 2);
    QCOMPARE(judgement, jdSolved);
    QVERIFY(!judgement.NewBest);
    QCOMPARE(game->KeepSolve(judgement, QString()), roNoNewBest);

    QCOMPARE(game->Calls().mid(2), (QStringList{"Cell 1 1", "Star 1 1", "Cell 1 3",
                                              "Star 1 3", QStringLiteral("Solved %1").arg(roNoNewBest)}));
    QCOMPARE(game->BestSeconds, 40);
    QCOMPARE(Files(), filesBefore);  // no answer file, no record book written
    QVERIFY(game->Modified);
}

void TestStarJudging::solvingInANewBestTimeStoresItAndWritesTheAnswer()
{
    // The book and the answer go to the data folder that the caller names, and the judging
    // itself writes nothing.
    QVERIFY(QDir::current().mkdir(QStringLiteral("records")));
    const QString folder = QStringLiteral("records");
    auto game = LoadGame(PuzzleText({".....", ".w.b.", "....."}), true);
    QVERIFY(game);
    QVERIFY(game->OpenRecordBook(folder));
    QVERIFY(game->SetPuzzleName(QStringLiteral("BrindlemarQ.txt"), folder));
    QCOMPARE(game->BestSeconds, NoRecordSeconds);
    game->Mode = mdSolve;
    game->ElapsedSeconds = 125;
    game->Calls().clear();
    const QStringList filesBefore = QDir(folder).entryList(QDir::Files, QDir::Name);

    const TJudgement judgement = game->MarkLine(mbLeft, 1, 2);
    QCOMPARE(judgement, jdSolved);
    QVERIFY(judgement.NewBest);
    QCOMPARE(judgement.Seconds, 125);
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), filesBefore);
    QCOMPARE(game->Count(QStringLiteral("Written")), 0);

    QCOMPARE(game->KeepSolve(judgement, folder), roNewBest);
    QCOMPARE(game->BestSeconds, 125);
    QCOMPARE(game->Calls().last(2), (QStringList{QStringLiteral("Written records/BrindlemarQ_Kotae.txt"),
                                               QStringLiteral("Solved %1").arg(roNewBest)}));
    QVERIFY(!game->Modified);  // cleared by the answer file
    QVERIFY(!QFile::exists(QStringLiteral("BrindlemarQ_Kotae.txt")));
    QVERIFY(!QFile::exists(QString::fromLatin1(RecordBookFileName)));
    QFile answer(QStringLiteral("records/BrindlemarQ_Kotae.txt"));
    QVERIFY(answer.open(QIODevice::ReadOnly));
    QCOMPARE(answer.readAll(),
             QByteArray("   1   2\r\n.....\r\n.w.b.\r\n.....\r\n   1 125\r\n   1   1   2\r\n"));
    QFile book(QStringLiteral("records/") + QString::fromLatin1(RecordBookFileName));
    QVERIFY(book.open(QIODevice::ReadOnly));
    QVERIFY(book.readAll().contains("BrindlemarQ                125"));
}

void TestStarJudging::clearedColoursTakeTheirClaimsWithThem()
{
    // 3 x 3 cells; stars 1 (1,3), 2 (3,5), 3 on the segment (4,3), 4 (5,1). The solution:
    // star 1 the top row, star 2 its cell, star 4 its cell, star 3 the other four cells,
    // (5,5) among them. The right column passes for star 2 first and claims (5,5).
    auto game = LoadGame(PuzzleText({".......", "...w...", ".......", ".....w.", "...b...",
                                     ".w.....", "......."}),
                         true);
    QVERIFY(game);
    for (auto [r, c] : {std::pair{1, 4}, {3, 4}, {5, 4}})
        Click(*game, mbLeft, r, c);
    QVERIFY(game->JudgeStar(3, 5));
    QCOMPARE(int(game->Grid(5, 5).StarNo), 2);

    // Taking a line of the coloured room back clears its colour and its claims; the claims a
    // star has from the start stay.
    Click(*game, mbRight, 1, 4);
    QCOMPARE(game->Grid(5, 5).FillColor, clWhite);
    QCOMPARE(int(game->Grid(5, 5).StarNo), 0);
    QCOMPARE(int(game->Grid(3, 5).StarNo), 2);
    QCOMPARE(int(game->Grid(1, 3).StarNo), 1);

    // The solution passes for every star, star 3 with (5,5) in its room.
    for (auto [r, c] : {std::pair{2, 1}, {2, 3}, {2, 5}, {4, 5}, {4, 1}})
        Click(*game, mbLeft, r, c);
    Click(*game, mbRight, 5, 4);
    QCOMPARE(game->MarkLine(mbLeft, 5, 2), jdSolved);
    QCOMPARE(int(game->Grid(5, 5).StarNo), 3);
}

void TestStarJudging::boardWithoutStarsIsNeverJudged()
{
    auto game = LoadGame(PuzzleText(BlankPicture(2, 2)), true);
    QVERIFY(game);
    game->Calls().clear();
    for (auto [r, c] : {std::pair{2, 1}, {2, 3}, {1, 2}, {3, 2}})
        Click(*game, mbLeft, r, c);
    QCOMPARE(game->Count(QStringLiteral("Message")), 0);
    QCOMPARE(game->Count(QStringLiteral("Cell")), 0);
    QCOMPARE(game->RoomCaption(), QStringLiteral("4/0"));
}

QTEST_GUILESS_MAIN(TestStarJudging)
#include "tst_starjudging.moc"
