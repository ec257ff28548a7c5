// Group pools and the flood stack.

#include "TestBoards.h"

#include <QTest>

#include <random>
#include <vector>

// Exercises the bookkeeping of rooms and walls. A pool record holds a group's count, head and
// tail, while the members themselves are grid points chained through NextMember and PrevMember,
// with GroupNo naming their group. AllocGroup finds a number, AddMember brings the group to life,
// RemoveMember unlinks a point and MergeGroups empties one group into another. A board must be
// laid out and its pool reset before numbers are handed out. The flood stack is tested on its own.
class TestGroupPools : public QObject {
    Q_OBJECT

private slots:
    void allocGroupHandsOutTheLowestFreeNumber();
    void resetPoolIgnoresGroupsOfAnEarlierBoard();
    void addMemberStampsTheEndsOfSegments_data();
    void addMemberStampsTheEndsOfSegments();
    void firstMemberIsHeadAndTailAndMakesTheGroupLive();
    void removingTheOnlyMemberLeavesTheGroupEmptyButLive();
    void mergeKeepsTheLowerNumber_data();
    void mergeKeepsTheLowerNumber();
    void stackIsLastInFirstOut();
    void constantTimeRemovalAgreesWithTheWalk_data();
    void constantTimeRemovalAgreesWithTheWalk();
};

namespace {

// A laid-out 10 x 10 board with empty pools and no rooms or walls.
std::unique_ptr<TRecordingGame> EmptyBoard()
{
    auto game = std::make_unique<TRecordingGame>();
    game->SetBoardSize(10, 10);
    game->InitBoard();
    game->ResetPool(game->RoomPool);
    game->ResetPool(game->WallPool);
    return game;
}

// Walks the chain from the head, so the newest member comes first. The result does not depend on
// the stored Count, which lets tests compare the two.
QList<TRowCol> Members(const TPuzzleGame& game, const TGroupPool& pool, int g)
{
    QList<TRowCol> list;
    for (TRowCol m = pool.Groups[g].Head; !IsEndMarker(m); m = game.Grid[m].NextMember) {
        list << m;
        if (list.size() > 20000)
            break;  // a broken list would never end
    }
    return list;
}

// Fills group g with the given cells, in this order.
void Fill(TPuzzleGame& game, std::uint16_t g, const QList<TRowCol>& cells)
{
    // Each cell goes in front of the one before, so the finished list reads in the reverse of this
    // order.
    for (TRowCol c : cells)
        game.AddMember(game.RoomPool, g, c.Row, c.Col);
}

}  // namespace

void TestGroupPools::allocGroupHandsOutTheLowestFreeNumber()
{
    auto game = EmptyBoard();
    TGroupPool& pool = game->RoomPool;

    QCOMPARE(int(game->AllocGroup(pool)), 1);
    QCOMPARE(int(pool.MaxUsed), 1);
    // Handing out number 1 also clears record 2, so the next search finds an empty record there.
    QCOMPARE(int(pool.Groups[2].Count), 0);
    QVERIFY(IsEndMarker(pool.Groups[2].Head));
    QCOMPARE(int(game->AllocGroup(pool)), 1);  // still free: nothing was added
    // A number that was only handed out does not count as live; the first member makes it so.
    QCOMPARE(int(pool.LiveCount), 0);

    Fill(*game, 1, {PackRowCol(1, 1)});
    QCOMPARE(int(game->AllocGroup(pool)), 2);
    // Group 2 has to get a member before the next call, or AllocGroup would return 2 again.
    Fill(*game, 2, {PackRowCol(1, 3), PackRowCol(1, 5)});
    QCOMPARE(int(game->AllocGroup(pool)), 3);
    Fill(*game, 3, {PackRowCol(1, 7)});
    QCOMPARE(int(pool.LiveCount), 3);

    game->MergeGroups(pool, 2, 1);  // frees 2
    QCOMPARE(int(game->AllocGroup(pool)), 2);
    // Reusing 2 does not raise MaxUsed, which still covers group 3. Groups 1 and 3 are the live
    // ones.
    QCOMPARE(int(pool.MaxUsed), 3);
    QCOMPARE(int(pool.LiveCount), 2);
}

void TestGroupPools::resetPoolIgnoresGroupsOfAnEarlierBoard()
{
    auto game = EmptyBoard();
    TGroupPool& pool = game->RoomPool;
    // Leftovers of a larger board above record 1.
    pool.Groups[2] = TGroupRec{40, PackRowCol(9, 9), PackRowCol(9, 9)};
    pool.Groups[3] = TGroupRec{12, PackRowCol(5, 5), PackRowCol(5, 5)};
    pool.Groups[1] = TGroupRec{3, PackRowCol(3, 3), PackRowCol(3, 3)};
    pool.MaxUsed = 3;
    pool.LiveCount = 3;

    // A reset zeroes the counters and makes number 1 free again, but it does not go through the
    // higher records; those are cleared one at a time as numbers are handed out.
    game->ResetPool(pool);
    QCOMPARE(int(pool.MaxUsed), 0);
    QCOMPARE(int(pool.LiveCount), 0);
    QCOMPARE(int(pool.Groups[3].Count), 12);  // untouched

    QCOMPARE(int(game->AllocGroup(pool)), 1);
    Fill(*game, 1, {PackRowCol(1, 1)});
    // Had record 2 kept its old count of 40, it would look taken and the search would pass it by.
    QCOMPARE(int(game->AllocGroup(pool)), 2);  // record 2 was cleared when 1 was handed out
    QCOMPARE(int(pool.Groups[2].Count), 0);
}

void TestGroupPools::addMemberStampsTheEndsOfSegments_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QList<QPoint>>("stamped");  // (row, col) pairs

    // A segment also stamps its two end vertices: a vertical one the points above and below, a
    // horizontal one those to its left and right.
    QTest::newRow("vertical segment") << 3 << 4 << QList<QPoint>{{3, 4}, {2, 4}, {4, 4}};
    QTest::newRow("horizontal segment") << 2 << 3 << QList<QPoint>{{2, 3}, {2, 2}, {2, 4}};
    // A cell has no end points, so it stamps itself alone.
    QTest::newRow("cell") << 3 << 3 << QList<QPoint>{{3, 3}};
}

void TestGroupPools::addMemberStampsTheEndsOfSegments()
{
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QList<QPoint>, stamped);

    auto game = EmptyBoard();
    game->AddMember(game->WallPool, 7, static_cast<std::int16_t>(row),
                    static_cast<std::int16_t>(col));

    // The whole board is scanned, so a stamp on a wrong neighbour fails as surely as a missing
    // one.
    for (int r = 0; r <= 20; ++r) {
        for (int c = 0; c <= 20; ++c) {
            const bool expectStamp = stamped.contains(QPoint(r, c));
            QCOMPARE(int(game->Grid(r, c).GroupNo), expectStamp ? 7 : 0);
        }
    }
}

void TestGroupPools::firstMemberIsHeadAndTailAndMakesTheGroupLive()
{
    auto game = EmptyBoard();
    TGroupPool& pool = game->RoomPool;
    const std::uint16_t g = game->AllocGroup(pool);

    game->AddMember(pool, g, 5, 5);
    QCOMPARE(int(pool.LiveCount), 1);
    QCOMPARE(pool.Groups[g].Head, PackRowCol(5, 5));
    QCOMPARE(pool.Groups[g].Tail, PackRowCol(5, 5));
    // AddMember writes the new point into PrevMember of the old head without asking whether there
    // is one. In an empty group the head is the marker (-1, -1), so the write lands on the ring
    // corner, which therefore has to be a real grid slot.
    QCOMPARE(game->Grid(-1, -1).PrevMember, PackRowCol(5, 5));  // written through the marker

    game->AddMember(pool, g, 7, 7);
    game->AddMember(pool, g, 9, 9);
    QCOMPARE(int(pool.LiveCount), 1);
    QCOMPARE(int(pool.Groups[g].Count), 3);
    QCOMPARE(pool.Groups[g].Head, PackRowCol(9, 9));
    // New members go in at the front, so the tail stays the first one added.
    QCOMPARE(pool.Groups[g].Tail, PackRowCol(5, 5));
    QCOMPARE(Members(*game, pool, g),
             (QList<TRowCol>{PackRowCol(9, 9), PackRowCol(7, 7), PackRowCol(5, 5)}));
    QCOMPARE(game->Grid(5, 5).PrevMember, PackRowCol(7, 7));
    QCOMPARE(game->Grid(7, 7).PrevMember, PackRowCol(9, 9));
}

void TestGroupPools::removingTheOnlyMemberLeavesTheGroupEmptyButLive()
{
    auto game = EmptyBoard();
    TGroupPool& pool = game->RoomPool;
    const std::uint16_t g = game->AllocGroup(pool);
    game->AddMember(pool, g, 5, 5);

    // The call names no group: the point's own GroupNo has to be still valid at this time.
    game->RemoveMember(pool, 5, 5);
    QCOMPARE(int(pool.Groups[g].Count), 0);
    QVERIFY(IsEndMarker(pool.Groups[g].Head));
    // Removal lowers Count but not LiveCount, so after it the live count can include an empty
    // group.
    QCOMPARE(int(pool.LiveCount), 1);
    QCOMPARE(int(game->Grid(5, 5).GroupNo), int(g));  // left for the caller to overwrite
    QCOMPARE(int(game->AllocGroup(pool)), int(g));    // empty, so free again
}

void TestGroupPools::mergeKeepsTheLowerNumber_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::newRow("higher first") << 7 << 3;
    QTest::newRow("lower first") << 3 << 7;
}

void TestGroupPools::mergeKeepsTheLowerNumber()
{
    QFETCH(int, a);
    QFETCH(int, b);

    auto game = EmptyBoard();
    TGroupPool& pool = game->WallPool;
    // Groups 3 and 7 are filled without AllocGroup, so the test sets up what it would have left:
    // MaxUsed and cleared records, up to the free one above MaxUsed.
    pool.MaxUsed = 7;
    for (int g = 1; g <= 8; ++g)
        pool.Groups[g] = TGroupRec{0, EndMarker, EndMarker};
    game->AddMember(pool, 3, 1, 2);
    game->AddMember(pool, 3, 2, 1);
    game->AddMember(pool, 7, 5, 4);
    game->AddMember(pool, 7, 4, 5);
    game->AddMember(pool, 7, 4, 7);
    QCOMPARE(int(pool.LiveCount), 2);

    // Group 7 is emptied into 3 in either argument order. Its list runs (4, 7), (4, 5), (5, 4),
    // and each point moves to the front of 3 in turn, so (5, 4) ends up first.
    game->MergeGroups(pool, static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b));

    QCOMPARE(int(pool.LiveCount), 1);
    QCOMPARE(int(pool.Groups[7].Count), 0);
    QVERIFY(IsEndMarker(pool.Groups[7].Head));
    QCOMPARE(int(pool.Groups[3].Count), 5);
    // Moved members stand in front of the kept ones, in the reverse of their old order.
    QCOMPARE(Members(*game, pool, 3),
             (QList<TRowCol>{PackRowCol(5, 4), PackRowCol(4, 5), PackRowCol(4, 7),
                             PackRowCol(2, 1), PackRowCol(1, 2)}));
    // Segments that moved re-stamped their end vertices.
    for (auto [r, c] : {std::pair{4, 4}, {6, 4}, {4, 6}, {4, 8}, {5, 4}})
        QCOMPARE(int(game->Grid(r, c).GroupNo), 3);
    // Numbers 1 and 2 never had members, so they are offered before the freed 7.
    QCOMPARE(int(game->AllocGroup(pool)), 1);
    game->AddMember(pool, 1, 9, 9);
    QCOMPARE(int(game->AllocGroup(pool)), 2);
}

void TestGroupPools::stackIsLastInFirstOut()
{
    auto game = EmptyBoard();
    TFloodStack& stack = game->FloodStack;
    // These values show that a failed pop leaves both outputs as they were; the count must stay at
    // 0 and not wrap.
    std::int16_t row = 42;
    std::int16_t col = 43;

    game->ClearStack(stack);
    QVERIFY(!game->PopPoint(stack, row, col));
    QCOMPARE(row, std::int16_t(42));
    QCOMPARE(col, std::int16_t(43));
    QCOMPARE(int(stack.Count), 0);

    game->PushPoint(stack, 1, 2);
    game->PushPoint(stack, 3, 4);
    game->PushPoint(stack, 5, 6);
    QList<QPoint> popped;
    while (game->PopPoint(stack, row, col))
        popped << QPoint(row, col);
    QCOMPARE(popped, (QList<QPoint>{{5, 6}, {3, 4}, {1, 2}}));

    // A point is left waiting on purpose, to see that clearing drops it.
    game->PushPoint(stack, 7, 7);
    game->ClearStack(stack);
    QVERIFY(!game->PopPoint(stack, row, col));
}

void TestGroupPools::constantTimeRemovalAgreesWithTheWalk_data()
{
    QTest::addColumn<int>("seed");
    QTest::addColumn<int>("groups");
    QTest::newRow("two groups") << 1 << 2;
    QTest::newRow("five groups") << 2 << 5;
    // With 100 cells in 40 groups a list has 2.5 members on average, so removals of a head, a tail
    // or an only member come up often. Two groups give long lists and many removals from the
    // middle.
    QTest::newRow("forty groups") << 3 << 40;
}

// Two identical games move cells between groups at random, one unlinking in constant time and
// the other by walking from the head; after every step the grids and pools must be identical.
void TestGroupPools::constantTimeRemovalAgreesWithTheWalk()
{
    QFETCH(int, seed);
    QFETCH(int, groups);

    auto fast = EmptyBoard();
    // A fixed seed makes a failing step repeatable. The standard fixes the output of mt19937, and
    // plain modulo keeps the choices the same with every library.
    std::mt19937 random(static_cast<unsigned>(seed));
    std::vector<TRowCol> cells;
    for (int r = 1; r <= 19; r += 2)
        for (int c = 1; c <= 19; c += 2)
            cells.push_back(PackRowCol(r, c));
    // Each group gets its first cell before the next number is asked for, since AllocGroup would
    // otherwise return the same number again.
    for (int g = 1; g <= groups; ++g) {
        const std::uint16_t n = fast->AllocGroup(fast->RoomPool);
        fast->AddMember(fast->RoomPool, n, cells[n - 1].Row, cells[n - 1].Col);
    }
    for (std::size_t i = static_cast<std::size_t>(groups); i < cells.size(); ++i) {
        const auto g = static_cast<std::uint16_t>(1 + random() % static_cast<unsigned>(groups));
        fast->AddMember(fast->RoomPool, g, cells[i].Row, cells[i].Col);
    }
    // The copy is taken after filling, so both games start from the same lists and any later
    // difference comes from the removal.
    auto walk = std::make_unique<TRecordingGame>(*fast);

    for (int step = 0; step < 3000; ++step) {
        const TRowCol p = cells[random() % cells.size()];
        // The target can be the group the cell just left; the cell then moves to the front of its
        // list.
        const auto to = static_cast<std::uint16_t>(1 + random() % static_cast<unsigned>(groups));
        fast->RemoveMember(fast->RoomPool, p.Row, p.Col);
        RemoveMemberByWalk(*walk, walk->RoomPool, p.Row, p.Col);
        // Every write lands on the board or its ring.
        for (int r = -1; r <= 21; ++r)
            for (int c = -1; c <= 21; ++c)
                if (!(fast->Grid(r, c) == walk->Grid(r, c)))
                    QFAIL(qPrintable(QStringLiteral("step %1: (%2, %3) differs").arg(step).arg(r).arg(c)));
        // Record 0 and the one above the last group are compared too, to catch a write outside the
        // used range.
        for (int g = 0; g <= groups + 1; ++g)
            QVERIFY(fast->RoomPool.Groups[g] == walk->RoomPool.Groups[g]);
        QCOMPARE(fast->RoomPool.LiveCount, walk->RoomPool.LiveCount);
        // Both games get the same target, drawn once per step, so they are equal again before the
        // next removal.
        fast->AddMember(fast->RoomPool, to, p.Row, p.Col);
        walk->AddMember(walk->RoomPool, to, p.Row, p.Col);
    }
    // A lost cell makes this sum too small, and a list that runs in a circle makes it too large,
    // as Members stops only past 20000.
    int total = 0;
    for (int g = 1; g <= groups; ++g)
        total += static_cast<int>(Members(*fast, fast->RoomPool, g).size());
    QCOMPARE(total, 100);
}

QTEST_GUILESS_MAIN(TestGroupPools)
#include "tst_grouppools.moc"
