// Line marking: clicks on segments, refusals, the move log, room and wall upkeep, restarting.

#include "TestBoards.h"

#include "board/GameConstants.h"

#include <QTest>

// Plays clicks on a started puzzle and compares the grid, the pools, the move log and the list of
// recorded calls. A left click steps a segment from silver to gray to black, a right click the
// other way. Black segments are members of walls and link their end vertices; cells are members of
// rooms. Drawing a line can therefore start a wall or split a room, and removing one can split a
// wall or merge rooms. Tests that clear the recorded calls do so after their setup clicks, so the
// comparison covers the last action alone.
class TestLineMarking : public QObject {
    Q_OBJECT

private slots:
    void restartBuildsOneRoomAndTheFrameWall();
    void leftClickStartsANewWall();
    void leftClicksStepSilverToGrayToBlack();
    void closingARingSplitsTheRoom_data();
    void closingARingSplitsTheRoom();
    void removingALineBetweenTwoRoomsMergesThem();
    void removingABridgeSplitsTheWall();
    void refusedClicksChangeNothing_data();
    void refusedClicksChangeNothing();
    void frameClicksAreLoggedButChangeNothing_data();
    void frameClicksAreLoggedButChangeNothing();
    void pointsThatAreNotSegmentsAreIgnored_data();
    void pointsThatAreNotSegmentsAreIgnored();
    void middleButtonActsAsRightAndIsLoggedAsThree();
    void undoOfALeftClickRestoresTheBoard();
    void removingALineBesideAStarClearsItsRoomColourFirst();
    void aLineThatSplitsAColouredRoomClearsItsColour();
    void restartPutsTheLoadedPuzzleBack();
};

namespace {

// Follows the chain from the head, newest member first, up to the end marker. The cap ends the
// walk if a damaged chain runs in a circle.
QList<TRowCol> Members(const TPuzzleGame& game, const TGroupPool& pool, int g)
{
    QList<TRowCol> list;
    for (TRowCol m = pool.Groups[g].Head; !IsEndMarker(m); m = game.Grid[m].NextMember) {
        list << m;
        if (list.size() > 70000)
            break;
    }
    return list;
}

// Counts the stamps in the grid and ignores the member list, so a test that uses this and Members
// notices when stamps and chain disagree. The steps of 2 visit the odd points, which are the
// cells.
int CellsInRoom(const TPuzzleGame& game, int g)
{
    int n = 0;
    for (int r = 1; r < 2 * game.Rows; r += 2)
        for (int c = 1; c < 2 * game.Cols; c += 2)
            n += game.Grid(r, c).GroupNo == g ? 1 : 0;
    return n;
}

}  // namespace

void TestLineMarking::restartBuildsOneRoomAndTheFrameWall()
{
    auto game = StartGame(10, 10);
    QCOMPARE(int(game->RoomPool.LiveCount), 1);
    QCOMPARE(int(game->RoomPool.Groups[1].Count), 100);
    // Members are put in at the front, so head (19, 19) and tail (1, 1) mean that the cells were
    // added from the top-left to the bottom-right.
    QCOMPARE(game->RoomPool.Groups[1].Head, PackRowCol(19, 19));
    QCOMPARE(game->RoomPool.Groups[1].Tail, PackRowCol(1, 1));
    QCOMPARE(Members(*game, game->RoomPool, 1).size(), 100);

    QCOMPARE(int(game->WallPool.LiveCount), 1);
    // Four sides of ten segments make 40. The frame's vertices carry the wall's number but are not
    // members.
    QCOMPARE(int(game->WallPool.Groups[1].Count), 40);
    for (int i = 0; i <= 20; ++i) {
        for (auto [r, c] : {std::pair{0, i}, {20, i}, {i, 0}, {i, 20}})
            QCOMPARE(int(game->Grid(r, c).GroupNo), 1);
    }
    QCOMPARE(int(game->Grid(2, 2).GroupNo), 0);
    QCOMPARE(int(game->Grid(5, 4).GroupNo), 0);
    QCOMPARE(int(game->MoveCount), 0);
}

void TestLineMarking::leftClickStartsANewWall()
{
    auto game = StartGame(10, 10);
    // Neither end of this segment touches the frame, so it cannot join wall 1 and gets the next
    // number, 2.
    game->MarkLine(mbLeft, 5, 4);

    QCOMPARE(int(game->Grid(5, 4).LineState), int(lsBlack));
    // A link names the side of the vertex on which the line lies: the upper end gets lkDown, the
    // lower end lkUp.
    QCOMPARE(int(game->Grid(4, 4).Links), int(lkDown));
    QCOMPARE(int(game->Grid(6, 4).Links), int(lkUp));
    for (auto [r, c] : {std::pair{5, 4}, {4, 4}, {6, 4}})
        QCOMPARE(int(game->Grid(r, c).GroupNo), 2);
    QCOMPARE(Members(*game, game->WallPool, 2), QList<TRowCol>{PackRowCol(5, 4)});
    QCOMPARE(int(game->RoomPool.LiveCount), 1);
    QCOMPARE(int(game->MoveCount), 1);
    // The log counts from 1, and each entry holds button, row and column.
    QCOMPARE(game->Moves[1], (TMoveRec{1, 5, 4}));
    QVERIFY(game->Modified);
    // The segment is drawn before the caption is updated. The caption reads rooms/stars, here one
    // room and no star.
    QCOMPARE(game->Calls(), (QStringList{"Segment 5 4", "Caption 1/0"}));
}

void TestLineMarking::leftClicksStepSilverToGrayToBlack()
{
    auto game = StartGame(10, 10);
    game->MarkLine(mbRight, 2, 3);
    QCOMPARE(int(game->Grid(2, 3).LineState), int(lsSilver));
    QCOMPARE(int(game->Grid(2, 3).GroupNo), 0);
    // A left click on silver goes back to gray, not straight to black, and the segment joins no
    // wall until it is black.
    game->MarkLine(mbLeft, 2, 3);
    QCOMPARE(int(game->Grid(2, 3).LineState), int(lsGray));
    QCOMPARE(int(game->Grid(2, 3).GroupNo), 0);
    game->MarkLine(mbLeft, 2, 3);
    QCOMPARE(int(game->Grid(2, 3).LineState), int(lsBlack));
    QCOMPARE(int(game->MoveCount), 3);
    QCOMPARE(game->Calls(),
             (QStringList{"SegmentBack 2 3", "Caption 1/0",
                          "Segment 2 3", "Caption 1/0", "Segment 2 3", "Caption 1/0"}));
}

void TestLineMarking::closingARingSplitsTheRoom_data()
{
    QTest::addColumn<QPoint>("first");
    QTest::addColumn<QPoint>("closing");
    // The points hold (row, column). The vertical (1, 2) and the horizontal (2, 1), with the
    // frame, enclose the corner cell (1, 1). Both orders are tried, so that a line of each
    // direction gets to close the ring.
    QTest::newRow("closed by a horizontal line") << QPoint(1, 2) << QPoint(2, 1);
    QTest::newRow("closed by a vertical line") << QPoint(2, 1) << QPoint(1, 2);
}

void TestLineMarking::closingARingSplitsTheRoom()
{
    QFETCH(QPoint, first);
    QFETCH(QPoint, closing);

    auto game = StartGame(10, 10);
    game->MarkLine(mbLeft, static_cast<std::int16_t>(first.x()), static_cast<std::int16_t>(first.y()));
    // The first line joins the frame's wall through (0, 2) or (2, 0) and stamps (2, 2).
    QCOMPARE(int(game->Grid(first.x(), first.y()).GroupNo), 1);
    QCOMPARE(int(game->Grid(2, 2).GroupNo), 1);
    QCOMPARE(int(game->RoomPool.LiveCount), 1);

    // Both ends now lie in wall 1 already, so this line closes a ring and the room has to be
    // split.
    game->MarkLine(mbLeft, static_cast<std::int16_t>(closing.x()),
                   static_cast<std::int16_t>(closing.y()));
    QCOMPARE(int(game->RoomPool.LiveCount), 2);
    QCOMPARE(int(game->Grid(1, 1).GroupNo), 1);  // the side of C1 keeps its number
    QCOMPARE(CellsInRoom(*game, 1), 1);
    // The larger part gets the new number, so the size of a part does not decide which side is
    // renumbered.
    QCOMPARE(CellsInRoom(*game, 2), 99);
    QCOMPARE(int(game->RoomPool.Groups[1].Count), 1);
    QCOMPARE(int(game->RoomPool.Groups[2].Count), 99);
    QCOMPARE(Members(*game, game->RoomPool, 1), QList<TRowCol>{PackRowCol(1, 1)});
    QCOMPARE(Members(*game, game->RoomPool, 2).size(), 99);
    // The closing line joins the wall it touches at both ends, so no wall is added or lost.
    QCOMPARE(int(game->WallPool.LiveCount), 1);
    QCOMPARE(game->RoomCaption(), QStringLiteral("2/0"));
}

void TestLineMarking::removingALineBetweenTwoRoomsMergesThem()
{
    auto game = StartGame(10, 10);
    game->MarkLine(mbLeft, 1, 2);
    game->MarkLine(mbLeft, 2, 1);
    game->Calls().clear();

    // The cells on the two sides are in rooms 2 and 1, so they merge under the lower number and
    // room 2 becomes empty.
    game->MarkLine(mbRight, 2, 1);
    QCOMPARE(int(game->RoomPool.LiveCount), 1);
    QCOMPARE(CellsInRoom(*game, 1), 100);
    QCOMPARE(Members(*game, game->RoomPool, 1).size(), 100);
    QCOMPARE(int(game->RoomPool.Groups[2].Count), 0);
    // The frame vertex loses its link to the right and keeps those along the frame.
    QCOMPARE(int(game->Grid(2, 0).Links), int(lkUp | lkDown));
    // The line at (1, 2) still ends here, so this vertex keeps its upward link and its place in
    // wall 1.
    QCOMPARE(int(game->Grid(2, 2).Links), int(lkUp));
    QCOMPARE(int(game->Grid(2, 2).GroupNo), 1);
    QCOMPARE(int(game->Grid(2, 1).LineState), int(lsGray));
    QCOMPARE(int(game->Grid(2, 1).GroupNo), 0);
    // The frame's 40 segments and the one line left at (1, 2).
    QCOMPARE(Members(*game, game->WallPool, 1).size(), 41);
    QCOMPARE(game->Calls(),
             (QStringList{"SegmentBack 2 1", "Caption 1/0"}));
}

void TestLineMarking::removingABridgeSplitsTheWall()
{
    auto game = StartGame(10, 10);
    // The three lines form a chain from the frame: (0, 2) to (2, 2), on to (2, 4), then down to
    // (4, 4). It hangs on wall 1 and encloses nothing, so there is still one room.
    game->MarkLine(mbLeft, 1, 2);
    game->MarkLine(mbLeft, 2, 3);
    game->MarkLine(mbLeft, 3, 4);
    for (auto [r, c] : {std::pair{1, 2}, {2, 3}, {3, 4}, {2, 4}, {4, 4}})
        QCOMPARE(int(game->Grid(r, c).GroupNo), 1);

    // Without the middle line (3, 4) no longer reaches the frame. It moves to a new wall with its
    // two end vertices, while (1, 2) stays in wall 1.
    game->MarkLine(mbRight, 2, 3);
    QCOMPARE(int(game->RoomPool.LiveCount), 1);
    QCOMPARE(Members(*game, game->WallPool, 2), QList<TRowCol>{PackRowCol(3, 4)});
    for (auto [r, c] : {std::pair{3, 4}, {2, 4}, {4, 4}})
        QCOMPARE(int(game->Grid(r, c).GroupNo), 2);
    QCOMPARE(int(game->Grid(2, 2).GroupNo), 1);
    QCOMPARE(int(game->Grid(1, 2).GroupNo), 1);
    QCOMPARE(int(game->Grid(2, 3).GroupNo), 0);
    QCOMPARE(Members(*game, game->WallPool, 1).size(), 41);

    // This was the only segment of wall 2. Its end vertices have no links left, so their group
    // numbers go back to 0 instead of naming an empty wall.
    game->MarkLine(mbRight, 3, 4);
    QCOMPARE(int(game->Grid(2, 4).Links), 0);
    QCOMPARE(int(game->Grid(4, 4).Links), 0);
    QCOMPARE(int(game->Grid(2, 4).GroupNo), 0);
    QCOMPARE(int(game->Grid(4, 4).GroupNo), 0);
    QCOMPARE(int(game->WallPool.Groups[2].Count), 0);
    QVERIFY(IsEndMarker(game->WallPool.Groups[2].Head));
    QCOMPARE(int(game->AllocGroup(game->WallPool)), 2);  // the empty wall is free again
}

void TestLineMarking::refusedClicksChangeNothing_data()
{
    QTest::addColumn<QStringList>("picture");
    QTest::addColumn<QList<QList<int>>>("setup");  // clicks made before: button, row, col
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("segment");

    const QStringList empty = BlankPicture(10, 10);
    QStringList starOnVertex = empty;
    PutStar(starOnVertex, 2, 2, 'w');
    QStringList starOnSegment = empty;
    PutStar(starOnSegment, 5, 4, 'b');
    using Clicks = QList<QList<int>>;

    // The first click draws the line and the second is itself refused, so the tested click meets a
    // line that has already turned one down.
    QTest::newRow("left on black") << empty << Clicks{{1, 5, 4}, {1, 5, 4}} << 1 << QPoint(5, 4);
    QTest::newRow("right on silver") << empty << Clicks{{2, 5, 4}} << 2 << QPoint(5, 4);
    QTest::newRow("middle on silver") << empty << Clicks{{2, 5, 4}} << 3 << QPoint(5, 4);
    // The star has made this segment silver, and unlike a plain silver segment it refuses the left
    // button too.
    QTest::newRow("star on the segment, left") << starOnSegment << Clicks{} << 1 << QPoint(5, 4);
    QTest::newRow("star on the segment, right") << starOnSegment << Clicks{} << 2 << QPoint(5, 4);
    // The four segments that meet at vertex (2, 2), each tried with both buttons.
    for (auto [r, c] : {std::pair{1, 2}, {3, 2}, {2, 1}, {2, 3}}) {
        for (int button : {1, 2}) {
            QTest::addRow("star on the end vertex of (%d, %d), button %d", r, c, button)
                << starOnVertex << Clicks{} << button << QPoint(r, c);
        }
    }
    // A full log refuses every further click.
    QTest::newRow("log full") << empty << Clicks{{0, 0, 0}} << 1 << QPoint(5, 4);
}

void TestLineMarking::refusedClicksChangeNothing()
{
    QFETCH(QStringList, picture);
    QFETCH(QList<QList<int>>, setup);
    QFETCH(int, button);
    QFETCH(QPoint, segment);

    auto game = StartGame(picture);
    for (const QList<int>& click : setup) {
        // Button 0 is no click. It marks the case that sets the move count to its limit without
        // playing that many moves.
        if (click[0] == 0)
            game->MoveCount = MaxMoves;
        else
            game->MarkLine(static_cast<std::uint8_t>(click[0]), static_cast<std::int16_t>(click[1]),
                           static_cast<std::int16_t>(click[2]));
    }
    // The setup clicks set this flag, so it is cleared to show that a refusal does not set it
    // again.
    game->Modified = false;
    game->Calls().clear();
    // The snapshot is taken after the setup, so it holds the state in which the refused click
    // arrives.
    auto before = std::make_unique<TRecordingGame>(*game);

    game->MarkLine(static_cast<std::uint8_t>(button), static_cast<std::int16_t>(segment.x()),
                   static_cast<std::int16_t>(segment.y()));

    // One beep and nothing else: a refusal neither redraws the segment nor updates the caption.
    QCOMPARE(game->Calls(), QStringList{"Beep"});
    QCOMPARE(game->MoveCount, before->MoveCount);
    QVERIFY(!game->Modified);
    QVERIFY(game->Grid == before->Grid);
    QVERIFY(game->Moves == before->Moves);
    QVERIFY(game->RoomPool.Groups == before->RoomPool.Groups);
    QVERIFY(game->WallPool.Groups == before->WallPool.Groups);
}

void TestLineMarking::frameClicksAreLoggedButChangeNothing_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("left") << 1 << QStringList{"Segment 0 1", "Caption 1/0"};
    QTest::newRow("right")
        << 2 << QStringList{"SegmentBack 0 1", "Caption 1/0"};
}

void TestLineMarking::frameClicksAreLoggedButChangeNothing()
{
    QFETCH(int, button);
    QFETCH(QStringList, calls);

    auto game = StartGame(10, 10);
    // A copy by value, so the comparison covers every field of every point, ring included.
    const TGridArray before = game->Grid;
    game->MarkLine(static_cast<std::uint8_t>(button), 0, 1);

    QVERIFY(game->Grid == before);
    // A click on the frame still counts as a move and marks the puzzle as modified, although no
    // line changes.
    QCOMPARE(int(game->MoveCount), 1);
    QCOMPARE(game->Moves[1], (TMoveRec{static_cast<std::uint8_t>(button), 0, 1}));
    QVERIFY(game->Modified);
    QCOMPARE(game->Calls(), calls);
}

void TestLineMarking::pointsThatAreNotSegmentsAreIgnored_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::newRow("cell") << QPoint(1, 1);
    QTest::newRow("inner vertex") << QPoint(2, 2);
    QTest::newRow("corner") << QPoint(0, 0);
    QTest::newRow("ring above") << QPoint(-1, 2);
    QTest::newRow("ring right") << QPoint(1, 21);
    QTest::newRow("below the board") << QPoint(23, 3);
    // The ends of the 16-bit range, which have to be turned away before they are used as an index.
    QTest::newRow("far outside") << QPoint(-32768, 32767);
    // Odd row and even column would make this a vertical segment, but with ten columns the board
    // ends at grid column 20.
    QTest::newRow("segment of a larger board") << QPoint(5, 30);
}

void TestLineMarking::pointsThatAreNotSegmentsAreIgnored()
{
    QFETCH(QPoint, point);
    auto game = StartGame(10, 10);
    const TGridArray before = game->Grid;
    for (std::uint8_t button : {mbLeft, mbRight, mbMiddle}) {
        game->MarkLine(button, static_cast<std::int16_t>(point.x()),
                       static_cast<std::int16_t>(point.y()));
    }
    QVERIFY(game->Grid == before);
    QCOMPARE(int(game->MoveCount), 0);
    QVERIFY(!game->Modified);
    // No beep either: a click beside the segments is ignored without a sound, while a refused one
    // is answered.
    QVERIFY(game->Calls().isEmpty());
}

void TestLineMarking::middleButtonActsAsRightAndIsLoggedAsThree()
{
    auto game = StartGame(10, 10);
    game->MarkLine(mbLeft, 5, 4);
    // The line goes from black to gray as with the right button, but the log keeps button 3, so
    // the moves still tell which button was pressed.
    game->MarkLine(mbMiddle, 5, 4);
    QCOMPARE(int(game->Grid(5, 4).LineState), int(lsGray));
    QCOMPARE(int(game->Grid(5, 4).GroupNo), 0);
    QCOMPARE(game->Moves[2], (TMoveRec{3, 5, 4}));
    game->MarkLine(mbMiddle, 5, 4);
    QCOMPARE(int(game->Grid(5, 4).LineState), int(lsSilver));
    // The refused click is not logged, so the count stays at the three moves before it.
    game->MarkLine(mbMiddle, 5, 4);  // silver: refused
    QCOMPARE(int(game->MoveCount), 3);
    QCOMPARE(game->Calls().last(), QStringLiteral("Beep"));
}

void TestLineMarking::undoOfALeftClickRestoresTheBoard()
{
    auto game = StartGame(10, 10);
    auto start = std::make_unique<TRecordingGame>(*game);
    game->MarkLine(mbLeft, 5, 4);
    game->MarkLine(mbRight, 5, 4);  // what undo sends: 3 - Button
    QCOMPARE(int(game->MoveCount), 2);
    QCOMPARE(game->Moves[2], (TMoveRec{2, 5, 4}));
    // The undo click is logged like any other, so two entries have to go: the move and its
    // reversal, 2 - 2 = 0.
    game->MoveCount = static_cast<std::uint16_t>(game->MoveCount - 2);

    // State, links and group number are compared on the board itself; the ring and the list links
    // are left out.
    for (int r = 0; r <= 20; ++r) {
        for (int c = 0; c <= 20; ++c) {
            const TGridPoint& now = game->Grid(r, c);
            const TGridPoint& then = start->Grid(r, c);
            QCOMPARE(now.LineState, then.LineState);
            QCOMPARE(now.Links, then.Links);
            QCOMPARE(now.GroupNo, then.GroupNo);
        }
    }
    QCOMPARE(int(game->WallPool.Groups[2].Count), 0);
    QCOMPARE(int(game->RoomPool.LiveCount), 1);
}

void TestLineMarking::removingALineBesideAStarClearsItsRoomColourFirst()
{
    QStringList picture = BlankPicture(10, 10);
    PutStar(picture, 1, 1, 'w');
    auto game = StartGame(picture);
    // The two lines close the star's cell off. With two rooms and one star the counts differ, so
    // the board is not judged yet.
    game->MarkLine(mbLeft, 1, 2);
    game->MarkLine(mbLeft, 2, 1);
    QCOMPARE(game->RoomCaption(), QStringLiteral("2/1"));
    game->Grid(1, 1).FillColor = 0x8FFFFF;  // as a passed judgement leaves it
    game->Grid(1, 3).FillColor = 0x8FFFFF;  // another room: left alone
    game->Calls().clear();

    // The colour is cleared while room 1 is still the single cell (1, 1), before the merge makes
    // it a room of 100 cells. That is why the cell and its star are drawn ahead of the segment.
    game->MarkLine(mbRight, 1, 2);

    // One room and one star: the board is judged, and the room of all cells fails.
    QCOMPARE(game->Calls(), (QStringList{"Cell 1 1", "Star 1 1",
                                       "SegmentBack 1 2",
                                       "Caption 1/1",
                                       "Message 　　　失　敗　　　\n条件に合わない部屋が 1 個あります。",
                                       "Board"}));
    QCOMPARE(game->Grid(1, 1).FillColor, clWhite);
    // This cell was in room 2, so the clearing passed it by, and the merge does not touch colours.
    QCOMPARE(game->Grid(1, 3).FillColor, TColor(0x8FFFFF));
    // Clearing a room resets its fill but not the star numbers of its cells.
    QCOMPARE(int(game->Grid(1, 1).StarNo), 1);  // claims stay
    QCOMPARE(int(game->RoomPool.LiveCount), 1);
}

void TestLineMarking::aLineThatSplitsAColouredRoomClearsItsColour()
{
    // One star in the middle of a row of three cells: the loaded board's one room passes. A line
    // that cuts off the first cell leaves two rooms for one star: neither part is judged.
    auto game = LoadGame(PuzzleText({".......", "...w...", "......."}), true);
    QVERIFY(game);
    // A room that passes is filled with the colour that belongs to its star.
    QCOMPARE(game->Grid(1, 1).FillColor, RoomFillColours[scWhite]);
    game->Calls().clear();

    game->MarkLine(mbLeft, 1, 2);

    // The cells are redrawn from (1, 5) to (1, 1), the order of the member list with its newest
    // cell first. All three are cleared before the split, so neither part keeps the old colour.
    // With caption 2/1 no judgement follows.
    QCOMPARE(game->Calls(), (QStringList{"Cell 1 5", "Cell 1 3", "Cell 1 1", "Star 1 3",
                                       "Segment 1 2", "Caption 2/1"}));
    for (int c = 1; c <= 5; c += 2)
        QCOMPARE(game->Grid(1, c).FillColor, clWhite);
}

void TestLineMarking::restartPutsTheLoadedPuzzleBack()
{
    QStringList picture = BlankPicture(10, 10);
    // One star on each kind of point: a cell, a vertical segment, a horizontal segment and a
    // vertex.
    for (auto [r, c] : {std::pair{3, 3}, {5, 8}, {8, 11}, {12, 12}})
        PutStar(picture, r, c, 'b');
    auto game = StartGame(picture);
    auto start = std::make_unique<TRecordingGame>(*game);
    // The first two lines cut off the corner cell and make a second room. The others form two
    // walls away from the frame, the last pair meeting at (10, 10), so rooms and walls both have
    // numbers above 1 to give back.
    for (auto [r, c] : {std::pair{1, 2}, {2, 1}, {3, 4}, {9, 10}, {10, 9}})
        game->MarkLine(mbLeft, static_cast<std::int16_t>(r), static_cast<std::int16_t>(c));
    game->Modified = false;
    game->Calls().clear();

    // Restarting has to rebuild rooms and walls from number 1 and register the stars again, as the
    // comparison with the fresh game includes group numbers, star claims and list links.
    game->RestartPuzzle();

    QVERIFY(game->Grid == start->Grid);
    QCOMPARE(int(game->MoveCount), 0);
    QCOMPARE(int(game->RoomPool.LiveCount), 1);
    QCOMPARE(int(game->RoomPool.MaxUsed), 1);
    QCOMPARE(int(game->WallPool.MaxUsed), 1);
    // Putting the puzzle back is not counted as a modification.
    QVERIFY(!game->Modified);
    // One room and four stars. The whole board is announced at once, with no call for a single
    // segment.
    QCOMPARE(game->Calls(), (QStringList{"LaidOut", "Caption    1/4"}));
}

QTEST_GUILESS_MAIN(TestLineMarking)
#include "tst_linemarking.moc"
