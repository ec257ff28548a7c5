// Group pools (rooms and walls as member lists threaded through the grid) and the flood stack.

#include "board/PuzzleGame.h"

void TPuzzleGame::ClearStack(TFloodStack& stack) { stack.Count = 0; }

void TPuzzleGame::PushPoint(TFloodStack& stack, std::int16_t row, std::int16_t col)
{
    // A flood pushes each point once and a board has far fewer than 65,535 points of a kind.
    assert(stack.Count < 65535);
    ++stack.Count;
    stack.Points[stack.Count] = PackRowCol(row, col);
}

bool TPuzzleGame::PopPoint(TFloodStack& stack, std::int16_t& row, std::int16_t& col)
{
    if (stack.Count == 0)
        return false;
    const TRowCol p = stack.Points[stack.Count];
    row = p.Row;
    col = p.Col;
    --stack.Count;
    return true;
}

void TPuzzleGame::ResetPool(TGroupPool& pool)
{
    // Records above 1 may still hold groups of an earlier board; the search for a free number
    // stops at MaxUsed+1, so they are never read.
    pool.LiveCount = 0;
    pool.MaxUsed = 0;
    pool.Groups[1].Count = 0;
    pool.Groups[1].Head = EndMarker;
}

std::uint16_t TPuzzleGame::AllocGroup(TGroupPool& pool)
{
    std::uint16_t i = 1;
    while (pool.Groups[i].Count != 0)
        ++i;
    if (i > pool.MaxUsed) {
        assert(i < 65535);
        pool.MaxUsed = i;
        pool.Groups[i + 1].Count = 0;
        pool.Groups[i + 1].Head = EndMarker;
    }
    return i;
}

void TPuzzleGame::FreeGroup(TGroupPool& pool, std::uint16_t g)
{
    pool.Groups[g].Count = 0;
    pool.Groups[g].Head = EndMarker;
    --pool.LiveCount;
}

void TPuzzleGame::AddMember(TGroupPool& pool, std::uint16_t g, std::int16_t row, std::int16_t col)
{
    TGridPoint& p = Grid(row, col);
    TGroupRec& rec = pool.Groups[g];
    const TRowCol self = PackRowCol(row, col);

    p.GroupNo = g;
    // A segment stamps its two end vertices: that is how a vertex knows its wall.
    if (p.Kind == pkVLine) {
        Grid(row - 1, col).GroupNo = g;
        Grid(row + 1, col).GroupNo = g;
    } else if (p.Kind == pkHLine) {
        Grid(row, col - 1).GroupNo = g;
        Grid(row, col + 1).GroupNo = g;
    }
    p.NextMember = rec.Head;
    Grid[rec.Head].PrevMember = self;  // lands on the ring point (-1, -1) for an empty group
    rec.Head = self;
    if (rec.Count == 0) {
        rec.Tail = self;
        ++pool.LiveCount;
    }
    ++rec.Count;
}

void TPuzzleGame::RemoveMember(TGroupPool& pool, std::int16_t row, std::int16_t col)
{
    // Unlinks in constant time. Every member but the head has a PrevMember naming the member in
    // front of it (AddMember sets it on the old head, and unlinking passes it on), so the link
    // that names P is either the record's Head or the NextMember of P.PrevMember. The writes are
    // exactly those of a walk from the head: the successor receives P's PrevMember (stale when P
    // is the head, as the walk leaves it too), and P keeps its own fields.
    const TGridPoint& p = Grid(row, col);
    TGroupRec& rec = pool.Groups[p.GroupNo];
    const TRowCol next = p.NextMember;
    const TRowCol prev = p.PrevMember;

    Grid[next].PrevMember = prev;
    if (rec.Head == PackRowCol(row, col))
        rec.Head = next;
    else
        Grid[prev].NextMember = next;
    --rec.Count;
}

void TPuzzleGame::MergeGroups(TGroupPool& pool, std::uint16_t a, std::uint16_t b)
{
    const std::uint16_t keep = a < b ? a : b;
    const std::uint16_t move = a < b ? b : a;
    TGroupRec& moved = pool.Groups[move];
    do {
        const TRowCol h = moved.Head;
        moved.Head = Grid[h].NextMember;  // read before AddMember relinks h
        AddMember(pool, keep, h.Row, h.Col);
    } while (!IsEndMarker(moved.Head));
    FreeGroup(pool, move);
}
