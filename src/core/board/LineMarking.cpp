// Line marking: one click on a segment, with the rooms and walls kept up to date at once, the
// move log, the two flood fills, and restarting a game from the loaded puzzle.

#include "board/GameConstants.h"
#include "board/PuzzleGame.h"

#include <algorithm>

namespace {

// The segment (row, col) with its end vertices E1, E2 and the cells C1, C2 on its sides:
// vertical: E1 above, E2 below, C1 left, C2 right; horizontal: E1 left, E2 right, C1 above,
// C2 below. The lk* bits are those that the segment sets at E1 and at E2.
struct TSegment {
    bool Vertical;
    std::int16_t E1Row, E1Col, E2Row, E2Col;
    std::int16_t C1Row, C1Col, C2Row, C2Col;
    std::uint8_t E1Bit, E2Bit;
};

TSegment DescribeSegment(std::int16_t row, std::int16_t col)
{
    const auto r = row;
    const auto c = col;
    auto s16 = [](int v) { return static_cast<std::int16_t>(v); };
    if (row % 2 != 0)
        return {true, s16(r - 1), c, s16(r + 1), c, r, s16(c - 1), r, s16(c + 1), lkDown, lkUp};
    return {false, r, s16(c - 1), r, s16(c + 1), s16(r - 1), c, s16(r + 1), c, lkRight, lkLeft};
}

}  // namespace

TJudgement TPuzzleGame::MarkLine(std::uint8_t button, std::int16_t row, std::int16_t col)
{
    // Saved games are replayed unchecked: anything but a segment of the board is ignored.
    if (!IsSegment(row, col))
        return {};

    const TSegment s = DescribeSegment(row, col);
    TGridPoint& p = Grid(row, col);

    if (p.Star != scNone || Grid(s.E1Row, s.E1Col).Star != scNone ||
        Grid(s.E2Row, s.E2Col).Star != scNone || MoveCount >= MaxMoves) {
        Note(ckRefused, row, col);
        return {};
    }

    if (button == mbLeft) {
        switch (p.LineState) {
        case lsSilver:
            p.LineState = lsGray;
            break;
        case lsGray:
            p.LineState = lsBlack;
            AddWallSegment(row, col);
            break;
        case lsBlack:
            Note(ckRefused, row, col);
            return {};
        default:  // the frame stays as it is
            break;
        }
        Note(ckSegment, row, col);
    } else {
        switch (p.LineState) {
        case lsSilver:
            Note(ckRefused, row, col);
            return {};
        case lsGray:
            p.LineState = lsSilver;
            break;
        case lsBlack:
            RemoveWallSegment(row, col);
            break;
        default:
            break;
        }
        Note(ckSegmentBack, row, col);
    }

    ++MoveCount;
    Moves[MoveCount] = TMoveRec{button, row, col};
    Modified = true;
    return CheckSolved();
}

bool TPuzzleGame::UndoMove(TMoveRec& undone, TJudgement& judgement)
{
    if (MoveCount == 0)
        return false;
    if (MoveCount >= MaxMoves) {
        // The opposite click could not be logged.
        Note(ckRefused);
        NoteText(ckMessage, QString::fromUtf16(LogFullMessage).arg(MaxMoves));
        return false;
    }
    const TMoveRec last = Moves[MoveCount];
    const std::uint16_t before = MoveCount;
    judgement = MarkLine(last.Button == mbLeft ? mbRight : mbLeft, last.Row, last.Col);
    if (MoveCount != before + 1)
        return false;
    MoveCount = static_cast<std::uint16_t>(before - 1);
    undone = last;
    return true;
}

void TPuzzleGame::DropDrawnSince(std::size_t first)
{
    const auto covered = [](const TChange& c) {
        return c.Kind == ckSegment || c.Kind == ckSegmentBack || c.Kind == ckCounts;
    };
    Changes.erase(std::remove_if(Changes.begin() + static_cast<std::ptrdiff_t>(first),
                                 Changes.end(), covered),
                  Changes.end());
}

// The segment (row, col) has just turned black.
void TPuzzleGame::AddWallSegment(std::int16_t row, std::int16_t col)
{
    const TSegment s = DescribeSegment(row, col);
    TGridPoint& e1 = Grid(s.E1Row, s.E1Col);
    TGridPoint& e2 = Grid(s.E2Row, s.E2Col);
    e1.Links += s.E1Bit;
    e2.Links += s.E2Bit;

    const std::uint16_t a = e1.GroupNo;
    const std::uint16_t b = e2.GroupNo;
    if (a == 0 || b == 0) {
        // A loose end cannot close a ring: the rooms stay as they are.
        const std::uint16_t g = (a == 0 && b == 0) ? AllocGroup(WallPool) : (a != 0 ? a : b);
        AddMember(WallPool, g, row, col);
        return;
    }
    AddMember(WallPool, a, row, col);
    if (a == b) {
        // Both ends already on one wall: the segment closes a ring and cuts its room in two.
        // A coloured room loses its colour first: neither part has been judged. The side of C2
        // moves to a new room; the other side keeps the old number.
        if (Grid(s.C1Row, s.C1Col).FillColor != clWhite && Grid(s.C1Row, s.C1Col).StarNo != 0)
            ClearRoomColour(s.C1Row, s.C1Col);
        const std::uint16_t g = AllocGroup(RoomPool);
        FloodRoom(s.C2Row, s.C2Col, g);
    } else {
        MergeGroups(WallPool, a, b);
    }
}

// The black segment (row, col) turns gray again.
void TPuzzleGame::RemoveWallSegment(std::int16_t row, std::int16_t col)
{
    const TSegment s = DescribeSegment(row, col);

    // Colours are cleared on the rooms as they stand before anything is merged.
    if (Grid(s.C1Row, s.C1Col).StarNo != 0)
        ClearRoomColour(s.C1Row, s.C1Col);
    if (Grid(s.C2Row, s.C2Col).StarNo != 0)
        ClearRoomColour(s.C2Row, s.C2Col);

    TGridPoint& e1 = Grid(s.E1Row, s.E1Col);
    TGridPoint& e2 = Grid(s.E2Row, s.E2Col);
    e1.Links -= s.E1Bit;
    e2.Links -= s.E2Bit;
    if (e1.Links == 0)
        e1.GroupNo = 0;
    if (e2.Links == 0)
        e2.GroupNo = 0;

    const std::uint16_t room1 = Grid(s.C1Row, s.C1Col).GroupNo;
    const std::uint16_t room2 = Grid(s.C2Row, s.C2Col).GroupNo;
    if (room1 != room2) {
        // The segment lay on a ring between two rooms; the wall stays connected around it.
        MergeGroups(RoomPool, room1, room2);
    } else if (e1.Links != 0 && e2.Links != 0) {
        // Same room on both sides and both ends still linked: the wall falls in two. The piece
        // at E2 gets a new number; the piece at E1 keeps the old one.
        const std::uint16_t g = AllocGroup(WallPool);
        FloodWall(s.E2Row, s.E2Col, g);
    }

    TGridPoint& p = Grid(row, col);
    p.LineState = lsGray;
    RemoveMember(WallPool, row, col);
    p.GroupNo = 0;
}

// One step of a flood: a point not yet in group g moves into it and waits on the stack to have
// its neighbours looked at. Each point is pushed at most once.
void TPuzzleGame::FloodVisit(TGroupPool& pool, std::uint16_t g, std::int16_t row, std::int16_t col)
{
    if (Grid(row, col).GroupNo == g)
        return;
    RemoveMember(pool, row, col);
    AddMember(pool, g, row, col);
    PushPoint(FloodStack, row, col);
}

// The floods move thousands of points in one click: have the small group and stack operations
// inlined into them (across files when the build links with optimisation).
[[gnu::flatten]] void TPuzzleGame::FloodRoom(std::int16_t row, std::int16_t col, std::uint16_t g)
{
    auto visit = [&](std::int16_t r, std::int16_t c) { FloodVisit(RoomPool, g, r, c); };

    ClearStack(FloodStack);
    visit(row, col);
    std::int16_t r = 0;
    std::int16_t c = 0;
    // Black and frame segments stop the flood; the frame keeps it on the board.
    while (PopPoint(FloodStack, r, c)) {
        if (Grid(r - 1, c).LineState < lsBlack)
            visit(static_cast<std::int16_t>(r - 2), c);
        if (Grid(r, c - 1).LineState < lsBlack)
            visit(r, static_cast<std::int16_t>(c - 2));
        if (Grid(r, c + 1).LineState < lsBlack)
            visit(r, static_cast<std::int16_t>(c + 2));
        if (Grid(r + 1, c).LineState < lsBlack)
            visit(static_cast<std::int16_t>(r + 2), c);
    }
}

[[gnu::flatten]] void TPuzzleGame::FloodWall(std::int16_t row, std::int16_t col, std::uint16_t g)
{
    auto visit = [&](int r, int c) {
        FloodVisit(WallPool, g, static_cast<std::int16_t>(r), static_cast<std::int16_t>(c));
    };

    // The flood follows the Links bits of the vertices only, never LineState.
    ClearStack(FloodStack);
    const std::uint8_t links = Grid(row, col).Links;
    if (links & lkUp)
        visit(row - 1, col);
    else if (links & lkDown)
        visit(row + 1, col);
    else if (links & lkLeft)
        visit(row, col - 1);
    else
        visit(row, col + 1);

    std::int16_t r = 0;
    std::int16_t c = 0;
    while (PopPoint(FloodStack, r, c)) {
        if (r % 2 != 0) {
            const std::uint8_t upper = Grid(r - 1, c).Links;
            if (upper & lkUp)
                visit(r - 2, c);
            if (upper & lkLeft)
                visit(r - 1, c - 1);
            if (upper & lkRight)
                visit(r - 1, c + 1);
            const std::uint8_t lower = Grid(r + 1, c).Links;
            if (lower & lkLeft)
                visit(r + 1, c - 1);
            if (lower & lkRight)
                visit(r + 1, c + 1);
            if (lower & lkDown)
                visit(r + 2, c);
        } else {
            const std::uint8_t left = Grid(r, c - 1).Links;
            if (left & lkUp)
                visit(r - 1, c - 1);
            if (left & lkLeft)
                visit(r, c - 2);
            if (left & lkDown)
                visit(r + 1, c - 1);
            const std::uint8_t right = Grid(r, c + 1).Links;
            if (right & lkUp)
                visit(r - 1, c + 1);
            if (right & lkRight)
                visit(r, c + 2);
            if (right & lkDown)
                visit(r + 1, c + 1);
        }
    }
}

void TPuzzleGame::RebuildRooms()
{
    ResetPool(RoomPool);
    const std::uint16_t g = AllocGroup(RoomPool);
    for (int i = 1; i <= Rows; ++i)
        for (int j = 1; j <= Cols; ++j)
            AddMember(RoomPool, g, static_cast<std::int16_t>(2 * i - 1),
                      static_cast<std::int16_t>(2 * j - 1));
}

void TPuzzleGame::RebuildWalls()
{
    ResetPool(WallPool);
    const std::uint16_t g = AllocGroup(WallPool);
    const auto lastRow = static_cast<std::int16_t>(2 * Rows);
    const auto lastCol = static_cast<std::int16_t>(2 * Cols);
    for (int i = 1; i <= Cols; ++i) {
        const auto c = static_cast<std::int16_t>(2 * i - 1);
        AddMember(WallPool, g, 0, c);
        AddMember(WallPool, g, lastRow, c);
    }
    for (int j = 1; j <= Rows; ++j) {
        const auto r = static_cast<std::int16_t>(2 * j - 1);
        AddMember(WallPool, g, r, 0);
        AddMember(WallPool, g, r, lastCol);
    }
}

void TPuzzleGame::RestartPuzzle()
{
    // A new problem may have changed the size and cleared the stars since the snapshot was
    // taken: the board, its size and its stars always go back together.
    if (InitialRows != 0) {
        Rows = InitialRows;
        Cols = InitialCols;
        StarCount = InitialStarCount;
    }
    Grid = InitialGrid;
    RebuildRooms();
    RebuildWalls();
    MoveCount = 0;
    Note(ckLaidOut);
    TChange& counts = Changes.emplace_back();
    counts.Kind = ckCounts;
    counts.Rooms = RoomPool.LiveCount;
    counts.Stars = StarCount;
    counts.Padded = true;
}
