// Laying out the board: kinds, frame, ring, sizes, stars and the packed point.

#include "TestBoards.h"

#include <QTest>

// Checks the grid that SetBoardSize and InitBoard leave behind, then the stars put on it and the
// packed points that link it. A board of R by C cells takes the grid points 0 to 2R and 0 to 2C:
// odd row and odd column is a cell, both even a vertex, mixed a line segment. One ring of pkNone
// points surrounds it, from -1 to 2R + 1. The size has to be set before the layout, and stars are
// registered on a laid-out board.
class TestBoardGrid : public QObject {
    Q_OBJECT

private slots:
    void layoutOfTenByTen_data();
    void layoutOfTenByTen();
    void everyPointHasTheKindOfItsParity();
    void largestBoardFitsAndLargerSizesAreRefused_data();
    void largestBoardFitsAndLargerSizesAreRefused();
    void smallerBoardLeavesOuterPointsAlone();
    void starsAreRegisteredByTheKindOfTheirPoint();
    void endMarkerIsRowMinusOne_data();
    void endMarkerIsRowMinusOne();
    void packedPointHasRowInTheLowHalf();
};

namespace {

// A refused size gives null instead of a half-prepared game, so callers test the pointer with
// QVERIFY before they touch the grid.
std::unique_ptr<TRecordingGame> LaidOut(int rows, int cols)
{
    auto game = std::make_unique<TRecordingGame>();
    if (!game->SetBoardSize(rows, cols))
        return nullptr;
    game->InitBoard();
    return game;
}

}  // namespace

void TestBoardGrid::layoutOfTenByTen_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("lineState");
    QTest::addColumn<int>("links");

    // Links is a sum of side bits: up 1, down 2, left 4, right 8. This corner has frame lines to
    // its right and below it, hence 8 + 2 = 10; the bottom-right one has 1 + 4 = 5. Corners are
    // the only frame points that stay gray.
    QTest::newRow("top-left corner") << 0 << 0 << int(pkVertex) << int(lsGray) << 10;
    QTest::newRow("top-right corner") << 0 << 20 << int(pkVertex) << int(lsGray) << 6;
    QTest::newRow("bottom-left corner") << 20 << 0 << int(pkVertex) << int(lsGray) << 9;
    QTest::newRow("bottom-right corner") << 20 << 20 << int(pkVertex) << int(lsGray) << 5;
    // Away from the corners a frame point links along its side of the frame: 1 + 2 = 3 on the left
    // and right, 4 + 8 = 12 at the top and bottom.
    QTest::newRow("left frame segment") << 1 << 0 << int(pkVLine) << int(lsFrame) << 3;
    QTest::newRow("right frame vertex") << 18 << 20 << int(pkVertex) << int(lsFrame) << 3;
    QTest::newRow("top frame segment") << 0 << 1 << int(pkHLine) << int(lsFrame) << 12;
    QTest::newRow("top frame vertex") << 0 << 2 << int(pkVertex) << int(lsFrame) << 12;
    QTest::newRow("bottom frame segment") << 20 << 19 << int(pkHLine) << int(lsFrame) << 12;
    QTest::newRow("inner vertex") << 2 << 2 << int(pkVertex) << int(lsGray) << 0;
    QTest::newRow("inner vertical segment") << 3 << 2 << int(pkVLine) << int(lsGray) << 0;
    QTest::newRow("inner horizontal segment") << 2 << 3 << int(pkHLine) << int(lsGray) << 0;
    QTest::newRow("cell") << 1 << 1 << int(pkCell) << int(lsNone) << 0;
    // Ten cells end at grid index 20, so the ring lies at -1 and 21.
    QTest::newRow("ring top-left") << -1 << -1 << int(pkNone) << int(lsNone) << 0;
    QTest::newRow("ring bottom-right") << 21 << 21 << int(pkNone) << int(lsNone) << 0;
    QTest::newRow("ring left") << 7 << -1 << int(pkNone) << int(lsNone) << 0;
    QTest::newRow("ring bottom") << 21 << 4 << int(pkNone) << int(lsNone) << 0;
}

void TestBoardGrid::layoutOfTenByTen()
{
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(int, kind);
    QFETCH(int, lineState);
    QFETCH(int, links);

    // The point is dirtied before a size is set. Ring points are dirtied too, which shows that the
    // layout resets the ring as well as the board.
    auto game = std::make_unique<TRecordingGame>();
    // Leftovers of an earlier game must not survive a new layout.
    game->Grid(row, col) = TGridPoint{9, 2, 3, 15, 7, 7, 1, 0x123456, {4, 4}, {4, 4}};
    game->StarCount = 5;
    QVERIFY(game->SetBoardSize(10, 10));
    game->InitBoard();

    const TGridPoint& p = game->Grid(row, col);
    QCOMPARE(int(p.Kind), kind);
    QCOMPARE(int(p.LineState), lineState);
    QCOMPARE(int(p.Links), links);
    QCOMPARE(int(p.Star), int(scNone));
    QCOMPARE(int(p.GroupNo), 0);
    QCOMPARE(int(p.StarNo), 0);
    QCOMPARE(int(p.Chosen), 0);
    // The leftover links held (4, 4), which is no end marker, so these two checks fail if the
    // layout skips the lists.
    QVERIFY(IsEndMarker(p.NextMember));
    QVERIFY(IsEndMarker(p.PrevMember));
    if (kind == pkCell)
        QCOMPARE(p.FillColor, clWhite);
    QCOMPARE(int(game->StarCount), 0);
}

void TestBoardGrid::everyPointHasTheKindOfItsParity()
{
    // Unequal sizes make swapped rows and columns show up: the last grid row is 14, the last
    // column 24.
    auto game = LaidOut(7, 12);
    QVERIFY(game);
    for (int r = 0; r <= 14; ++r) {
        for (int c = 0; c <= 24; ++c) {
            const TGridPoint& p = game->Grid(r, c);
            // For example (3, 5) is a cell, (3, 4) a vertical segment, (2, 3) a horizontal one and
            // (2, 2) a vertex.
            const int expected = (r % 2 && c % 2) ? pkCell
                                 : (r % 2)        ? pkVLine
                                 : (c % 2)        ? pkHLine
                                                  : pkVertex;
            QCOMPARE(int(p.Kind), expected);
            QCOMPARE(int(p.GroupNo), 0);
            const bool onFrame = r == 0 || r == 14 || c == 0 || c == 24;
            const bool corner = (r == 0 || r == 14) && (c == 0 || c == 24);
            if (p.Kind != pkCell)
                QCOMPARE(int(p.LineState), onFrame && !corner ? int(lsFrame) : int(lsGray));
        }
    }
}

void TestBoardGrid::largestBoardFitsAndLargerSizesAreRefused_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<bool>("fits");

    QTest::newRow("1 x 1") << 1 << 1 << true;
    // The last grid index is 250 here and the ring reaches 251.
    QTest::newRow("125 x 125") << 125 << 125 << true;
    QTest::newRow("1 x 125") << 1 << 125 << true;
    QTest::newRow("126 rows") << 126 << 10 << false;
    QTest::newRow("126 columns") << 10 << 126 << false;
    QTest::newRow("0 rows") << 0 << 10 << false;
    QTest::newRow("negative columns") << 10 << -3 << false;
    // 65546 is 65536 + 10. Cut to 16 bits it would read as 10 and pass, so the range has to be
    // tested on the full int.
    QTest::newRow("beyond 16 bits") << 65546 << 10 << false;
}

void TestBoardGrid::largestBoardFitsAndLargerSizesAreRefused()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(bool, fits);

    auto game = std::make_unique<TRecordingGame>();
    // A valid size comes first, so that a refusal can be seen to keep the old 10 by 10.
    QVERIFY(game->SetBoardSize(10, 10));
    QCOMPARE(game->SetBoardSize(rows, cols), fits);
    if (!fits) {
        QCOMPARE(int(game->Rows), 10);
        QCOMPARE(int(game->Cols), 10);
        return;
    }
    game->InitBoard();
    const int lastRow = 2 * rows;
    const int lastCol = 2 * cols;
    QCOMPARE(int(game->Grid(lastRow, lastCol).Links), int(lkUp | lkLeft));
    // The far ring corner is the highest point a layout of this size writes, (251, 251) for 125 by
    // 125.
    QCOMPARE(int(game->Grid(lastRow + 1, lastCol + 1).Kind), int(pkNone));
    QVERIFY(IsEndMarker(game->Grid(lastRow + 1, lastCol + 1).NextMember));
    QVERIFY(IsEndMarker(game->Grid(-1, lastCol + 1).PrevMember));
}

void TestBoardGrid::smallerBoardLeavesOuterPointsAlone()
{
    // This layout covers 0 to 50. The next one, with its ring, stops at 21, so (22, 22) and (30,
    // 30) keep what they have, while (21, 5) turns from a cell into a ring point.
    auto game = LaidOut(25, 25);
    QVERIFY(game);
    game->Grid(30, 30).Links = 7;  // an inner vertex of the large board
    QVERIFY(game->SetBoardSize(10, 10));
    game->InitBoard();

    QCOMPARE(int(game->Grid(30, 30).Links), 7);
    QCOMPARE(int(game->Grid(30, 30).Kind), int(pkVertex));
    QCOMPARE(int(game->Grid(22, 22).Kind), int(pkVertex));  // beyond the new ring
    QCOMPARE(int(game->Grid(21, 5).Kind), int(pkNone));     // the new ring
}

void TestBoardGrid::starsAreRegisteredByTheKindOfTheirPoint()
{
    auto game = LaidOut(4, 4);
    QVERIFY(game);
    game->RegisterStar(1, 1, scWhite);  // cell
    game->RegisterStar(3, 4, scBlack);  // vertical segment
    game->RegisterStar(4, 1, scWhite);  // horizontal segment
    game->RegisterStar(6, 6, scBlack);  // vertex

    QCOMPARE(int(game->StarCount), 4);
    // Stars are numbered from 1 in the order of registration, so the third one stands at index 3.
    QCOMPARE(game->Stars[3], PackRowCol(4, 1));
    QCOMPARE(int(game->Grid(3, 4).Star), int(scBlack));

    // A star claims the cells it touches by writing its number into their StarNo: its own cell,
    // the two cells beside a segment, or the four around a vertex. Star 2 on (3, 4) claims (3, 3)
    // and (3, 5). Unclaimed cells keep 0.
    const struct {
        int row, col, starNo;
    } claims[] = {
        {1, 1, 1}, {3, 3, 2}, {3, 5, 2}, {3, 1, 3}, {5, 1, 3},
        {5, 5, 4}, {5, 7, 4}, {7, 5, 4}, {7, 7, 4}, {1, 3, 0}, {3, 7, 0},
    };
    for (const auto& claim : claims)
        QCOMPARE(int(game->Grid(claim.row, claim.col).StarNo), claim.starNo);

    // A star on a segment turns that segment silver. One on a vertex turns the four segments that
    // meet there silver, while the vertex itself stays gray.
    const struct {
        int row, col, lineState;
    } lines[] = {
        {0, 1, lsFrame}, {1, 2, lsGray}, {3, 4, lsSilver}, {4, 1, lsSilver}, {5, 6, lsSilver},
        {7, 6, lsSilver}, {6, 5, lsSilver}, {6, 7, lsSilver}, {6, 6, lsGray}, {4, 6, lsGray},
    };
    for (const auto& line : lines)
        QCOMPARE(int(game->Grid(line.row, line.col).LineState), line.lineState);
}

void TestBoardGrid::endMarkerIsRowMinusOne_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<bool>("endMarker");

    // The row alone decides: with row -1 the column may be anything, down to the 16-bit minimum,
    // and a column of -1 under another row does not count.
    QTest::newRow("(-1, -1)") << -1 << -1 << true;
    QTest::newRow("(-1, 0)") << -1 << 0 << true;
    QTest::newRow("(-1, 250)") << -1 << 250 << true;
    QTest::newRow("(-1, -32768)") << -1 << -32768 << true;
    QTest::newRow("(0, -1)") << 0 << -1 << false;
    QTest::newRow("(-2, -1)") << -2 << -1 << false;
    QTest::newRow("(1, 1)") << 1 << 1 << false;
}

void TestBoardGrid::endMarkerIsRowMinusOne()
{
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(bool, endMarker);
    QCOMPARE(IsEndMarker(PackRowCol(row, col)), endMarker);

    TRowCol p = PackRowCol(row, col);
    // Whatever the point held before, both halves become -1, so markers set this way also compare
    // equal as whole values.
    SetEndMarker(p);
    QCOMPARE(p, PackRowCol(-1, -1));
}

void TestBoardGrid::packedPointHasRowInTheLowHalf()
{
    // Copying the raw bytes tests the layout in memory, not just the accessors. Column 300 is
    // 0x012C and row -1 is 0xFFFF, which gives 0x012CFFFF.
    const TRowCol p = PackRowCol(-1, 300);
    std::uint32_t bits = 0;
    std::memcpy(&bits, &p, sizeof bits);
    QCOMPARE(bits, (std::uint32_t{300} << 16) | 0xFFFFu);
}

QTEST_GUILESS_MAIN(TestBoardGrid)
#include "tst_boardgrid.moc"
