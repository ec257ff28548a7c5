#pragma once
// The oracle of the consistency runs of the room and wall upkeep, and the boards they run on.
//
// The oracle is a plain array of segment states with its own click rules, rooms found by a
// flood over the cells and walls by a flood over the black and frame segments. After a click
// the game's line states, group numbers, member lists with their back links, vertex links and
// pool records must agree with it. The oracle only reads the game's state to compare it; it
// never asks the game to compute anything.

#include "TestBoards.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

inline constexpr int LogCapacity = 65535;  // the move log holds entries 1..65535

using TRng = std::mt19937;

// A number in 0..n-1. Plain modulo keeps the runs the same with every standard library.
inline int Pick(TRng& rng, int n)
{
    return static_cast<int>(rng() % static_cast<std::uint32_t>(n));
}

struct TPoint {
    int Row;
    int Col;
};

struct TClick {
    std::uint8_t Button;
    int Row;
    int Col;
};

enum class TOutcome { Ignored, Refused, Accepted };

inline QString PointText(int row, int col) { return QStringLiteral("(%1,%2)").arg(row).arg(col); }
inline QString PointText(TPoint p) { return PointText(p.Row, p.Col); }

inline QString ClickText(const TClick& click)
{
    return QStringLiteral("button %1 at %2").arg(click.Button).arg(PointText(click.Row, click.Col));
}

// ---- Boards ---------------------------------------------------------------------------------

enum class TKind { Cell, Segment, Vertex };

// The kind of a point with non-negative doubled coordinates.
inline TKind KindOf(int row, int col)
{
    if (row % 2 != 0 && col % 2 != 0)
        return TKind::Cell;
    return (row + col) % 2 != 0 ? TKind::Segment : TKind::Vertex;
}

inline bool HasInnerPoint(int rows, int cols, TKind kind)
{
    switch (kind) {
    case TKind::Cell:
        return true;
    case TKind::Segment:
        return rows > 1 || cols > 1;
    case TKind::Vertex:
        return rows > 1 && cols > 1;
    }
    return false;
}

// A random point of the given kind strictly inside the frame; one must exist.
inline TPoint RandomInnerPoint(int rows, int cols, TKind kind, TRng& rng)
{
    for (;;) {
        const TPoint p{1 + Pick(rng, 2 * rows - 1), 1 + Pick(rng, 2 * cols - 1)};
        if (KindOf(p.Row, p.Col) == kind)
            return p;
    }
}

// Stars on about perMille of the points inside the frame, white or black, and at least one on
// a cell, one on a segment and one on a vertex when the board has such points.
inline QStringList ScatterStars(int rows, int cols, int perMille, TRng& rng)
{
    QStringList picture = BlankPicture(rows, cols);
    std::array<bool, 3> placed{};
    auto put = [&](TPoint p) {
        PutStar(picture, p.Row, p.Col, Pick(rng, 2) == 0 ? QChar('w') : QChar('b'));
        placed[static_cast<std::size_t>(KindOf(p.Row, p.Col))] = true;
    };
    for (int r = 1; r < 2 * rows; ++r)
        for (int c = 1; c < 2 * cols; ++c)
            if (Pick(rng, 1000) < perMille)
                put(TPoint{r, c});
    if (perMille > 0) {
        for (TKind kind : {TKind::Cell, TKind::Segment, TKind::Vertex})
            if (!placed[static_cast<std::size_t>(kind)] && HasInnerPoint(rows, cols, kind))
                put(RandomInnerPoint(rows, cols, kind, rng));
    }
    return picture;
}

// ---- The oracle -----------------------------------------------------------------------------

class TBoardOracle {
public:
    explicit TBoardOracle(const QStringList& picture);

    int Rows() const { return RowCount; }
    int Cols() const { return ColCount; }
    bool IsSegment(int row, int col) const;
    std::uint8_t Line(int row, int col) const { return Lines[Index(row, col)]; }
    std::uint8_t StartLine(int row, int col) const { return StartLines[Index(row, col)]; }
    const std::vector<TMoveRec>& Log() const { return Moves; }
    const std::vector<TPoint>& RecentBlack() const { return Recent; }

    // Applies a click by the rules of the game and logs it when it is taken.
    TOutcome Click(const TClick& click);
    void DropLastMoves(int n) { Moves.resize(Moves.size() - static_cast<std::size_t>(n)); }

    // Compares the whole board of the game with the oracle and returns the first difference, or
    // an empty string. Leaves the numbers of rooms and walls in RoomCount and WallCount.
    QString Compare(const TPuzzleGame& game);
    int RoomCount = 0;
    int WallCount = 0;

private:
    int RowCount;
    int ColCount;
    int Width;  // points per row, 2*Cols+1
    std::vector<bool> Stars;
    std::vector<std::uint8_t> Lines;
    std::vector<std::uint8_t> StartLines;
    std::vector<TMoveRec> Moves;
    std::vector<TPoint> Recent;  // the last segments that turned black, for aiming clicks
    std::size_t RecentNext = 0;

    std::vector<TPoint> Cells;

    // Scratch of Compare.
    std::vector<TPoint> WallSegments;
    std::vector<int> Component;  // per point: room of a cell, wall of a wall segment, or -1
    std::vector<TPoint> Pending;  // the flood's points still to look around
    std::vector<unsigned> Visited;
    unsigned VisitStamp = 0;
    std::vector<int> ComponentOfNumber;  // per group number: its component, or -1
    std::vector<std::uint16_t> NumbersSeen;  // the entries of ComponentOfNumber that are set

    std::size_t Index(int row, int col) const
    {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(Width) +
               static_cast<std::size_t>(col);
    }
    std::size_t Index(TPoint p) const { return Index(p.Row, p.Col); }
    bool OnBoard(int row, int col) const
    {
        return row >= 0 && row <= 2 * RowCount && col >= 0 && col <= 2 * ColCount;
    }
    bool IsFrame(int row, int col) const
    {
        return row == 0 || row == 2 * RowCount || col == 0 || col == 2 * ColCount;
    }
    bool IsWall(int row, int col) const { return Line(row, col) >= lsBlack; }
    static std::array<TPoint, 2> Ends(int row, int col);

    int LabelRooms();
    int LabelWalls();
    QString CheckPool(const TPuzzleGame& game, const TGroupPool& pool,
                      const std::vector<TPoint>& members, int count, bool cellMembers);
};

inline TBoardOracle::TBoardOracle(const QStringList& picture)
    : RowCount(static_cast<int>((picture.size() - 1) / 2)),
      ColCount(static_cast<int>((picture.front().size() - 1) / 2)),
      Width(2 * ColCount + 1)
{
    const std::size_t points = Index(2 * RowCount, 2 * ColCount) + 1;
    Stars.assign(points, false);
    Lines.assign(points, 0);
    Component.assign(points, -1);
    Visited.assign(points, 0);
    ComponentOfNumber.assign(65537, -1);
    for (int r = 0; r <= 2 * RowCount; ++r) {
        for (int c = 0; c <= 2 * ColCount; ++c) {
            Stars[Index(r, c)] = picture[r][c] != QChar('.');
            if (KindOf(r, c) == TKind::Cell)
                Cells.push_back(TPoint{r, c});
            if (KindOf(r, c) == TKind::Segment)
                Lines[Index(r, c)] = IsFrame(r, c) ? lsFrame : lsGray;
        }
    }
    // A star on a segment, or on a vertex, turns the lines under it silver.
    for (int r = 1; r < 2 * RowCount; ++r) {
        for (int c = 1; c < 2 * ColCount; ++c) {
            if (!Stars[Index(r, c)])
                continue;
            if (KindOf(r, c) == TKind::Segment)
                Lines[Index(r, c)] = lsSilver;
            if (KindOf(r, c) == TKind::Vertex) {
                Lines[Index(r - 1, c)] = lsSilver;
                Lines[Index(r + 1, c)] = lsSilver;
                Lines[Index(r, c - 1)] = lsSilver;
                Lines[Index(r, c + 1)] = lsSilver;
            }
        }
    }
    StartLines = Lines;
}

inline bool TBoardOracle::IsSegment(int row, int col) const
{
    return OnBoard(row, col) && KindOf(row, col) == TKind::Segment;
}

inline std::array<TPoint, 2> TBoardOracle::Ends(int row, int col)
{
    if (row % 2 != 0)
        return {TPoint{row - 1, col}, TPoint{row + 1, col}};
    return {TPoint{row, col - 1}, TPoint{row, col + 1}};
}

inline TOutcome TBoardOracle::Click(const TClick& click)
{
    const int r = click.Row;
    const int c = click.Col;
    if (!IsSegment(r, c))
        return TOutcome::Ignored;
    const auto ends = Ends(r, c);
    if (Stars[Index(r, c)] || Stars[Index(ends[0])] || Stars[Index(ends[1])] ||
        Moves.size() >= LogCapacity)
        return TOutcome::Refused;

    std::uint8_t& line = Lines[Index(r, c)];
    if (click.Button == mbLeft) {
        if (line == lsBlack)
            return TOutcome::Refused;
        if (line == lsSilver) {
            line = lsGray;
        } else if (line == lsGray) {
            line = lsBlack;
            if (Recent.size() < 16) {
                Recent.push_back(TPoint{r, c});
            } else {
                Recent[RecentNext] = TPoint{r, c};
                RecentNext = (RecentNext + 1) % Recent.size();
            }
        }
    } else {
        if (line == lsSilver)
            return TOutcome::Refused;
        if (line == lsGray)
            line = lsSilver;
        else if (line == lsBlack)
            line = lsGray;
    }
    Moves.push_back(
        TMoveRec{click.Button, static_cast<std::int16_t>(r), static_cast<std::int16_t>(c)});
    return TOutcome::Accepted;
}

// Numbers the rooms 0.. in Component: cells joined across segments that are not black or frame.
inline int TBoardOracle::LabelRooms()
{
    static constexpr std::array<TPoint, 4> Steps = {{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
    int count = 0;
    for (const TPoint& start : Cells) {
        if (Component[Index(start)] >= 0)
            continue;
        Component[Index(start)] = count;
        Pending.push_back(start);
        while (!Pending.empty()) {
            const TPoint p = Pending.back();
            Pending.pop_back();
            for (const TPoint& step : Steps) {
                // The frame is a wall, so the flood never leaves the board.
                if (IsWall(p.Row + step.Row, p.Col + step.Col))
                    continue;
                const TPoint next{p.Row + 2 * step.Row, p.Col + 2 * step.Col};
                if (Component[Index(next)] < 0) {
                    Component[Index(next)] = count;
                    Pending.push_back(next);
                }
            }
        }
        ++count;
    }
    return count;
}

// Numbers the walls 0.. in Component: black and frame segments joined through shared ends.
inline int TBoardOracle::LabelWalls()
{
    int count = 0;
    for (const TPoint& start : WallSegments) {
        if (Component[Index(start)] >= 0)
            continue;
        Component[Index(start)] = count;
        Pending.push_back(start);
        while (!Pending.empty()) {
            const TPoint p = Pending.back();
            Pending.pop_back();
            for (const TPoint& v : Ends(p.Row, p.Col)) {
                for (const TPoint next : {TPoint{v.Row - 1, v.Col}, TPoint{v.Row + 1, v.Col},
                                          TPoint{v.Row, v.Col - 1}, TPoint{v.Row, v.Col + 1}}) {
                    if (OnBoard(next.Row, next.Col) && IsWall(next.Row, next.Col) &&
                        Component[Index(next)] < 0) {
                        Component[Index(next)] = count;
                        Pending.push_back(next);
                    }
                }
            }
        }
        ++count;
    }
    return count;
}

// The group numbers of the members must match their components in Component one to one, each
// group's member list must hold exactly its members with back links to the one in front, and
// the records without members must be empty.
inline QString TBoardOracle::CheckPool(const TPuzzleGame& game, const TGroupPool& pool,
                                       const std::vector<TPoint>& members, int count,
                                       bool cellMembers)
{
    const QString what = cellMembers ? QStringLiteral("room") : QStringLiteral("wall");
    const TKind memberKind = cellMembers ? TKind::Cell : TKind::Segment;
    const auto n = static_cast<std::size_t>(count);
    for (std::uint16_t g : NumbersSeen)
        ComponentOfNumber[g] = -1;
    NumbersSeen.clear();
    std::vector<std::uint16_t> numberOf(n, 0);
    std::vector<int> sizeOf(n, 0);
    std::vector<TPoint> firstOf(n);

    for (const TPoint& m : members) {
        const auto k = static_cast<std::size_t>(Component[Index(m)]);
        const std::uint16_t g = game.Grid(m.Row, m.Col).GroupNo;
        if (g == 0)
            return QStringLiteral("%1 has %2 number 0").arg(PointText(m), what);
        if (numberOf[k] == 0) {
            if (ComponentOfNumber[g] >= 0)
                return QStringLiteral("%1 and %2 lie in different %3s but both are numbered %4")
                    .arg(PointText(firstOf[static_cast<std::size_t>(ComponentOfNumber[g])]),
                         PointText(m), what)
                    .arg(g);
            ComponentOfNumber[g] = static_cast<int>(k);
            NumbersSeen.push_back(g);
            numberOf[k] = g;
            firstOf[k] = m;
        } else if (numberOf[k] != g) {
            return QStringLiteral("%1 and %2 lie in one %3 but are numbered %4 and %5")
                .arg(PointText(firstOf[k]), PointText(m), what)
                .arg(numberOf[k])
                .arg(g);
        }
        ++sizeOf[k];
    }

    ++VisitStamp;
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint16_t g = numberOf[k];
        const TGroupRec& rec = pool.Groups[g];
        if (g > pool.MaxUsed)
            return QStringLiteral("%1 %2 is above MaxUsed %3").arg(what).arg(g).arg(pool.MaxUsed);
        if (rec.Count != sizeOf[k])
            return QStringLiteral("%1 %2 has Count %3 but %4 members")
                .arg(what)
                .arg(g)
                .arg(rec.Count)
                .arg(sizeOf[k]);
        TRowCol m = rec.Head;
        TRowCol previous = EndMarker;
        for (int i = 0; i < sizeOf[k]; ++i) {
            auto where = [&] {
                return QStringLiteral("member %1 of the list of %2 %3").arg(i).arg(what).arg(g);
            };
            if (m == EndMarker)
                return QStringLiteral("the list of %1 %2 ends after %3 of %4 members")
                    .arg(what)
                    .arg(g)
                    .arg(i)
                    .arg(sizeOf[k]);
            if (!OnBoard(m.Row, m.Col) || KindOf(m.Row, m.Col) != memberKind ||
                Component[Index(m.Row, m.Col)] != static_cast<int>(k))
                return QStringLiteral("%1 is %2, not a point of that %3")
                    .arg(where(), PointText(m.Row, m.Col), what);
            if (Visited[Index(m.Row, m.Col)] == VisitStamp)
                return QStringLiteral("%1 is %2 a second time")
                    .arg(where(), PointText(m.Row, m.Col));
            Visited[Index(m.Row, m.Col)] = VisitStamp;
            const TGridPoint& p = game.Grid[m];
            if (i > 0 && !(p.PrevMember == previous))
                return QStringLiteral("%1, %2, has PrevMember %3 instead of %4")
                    .arg(where(), PointText(m.Row, m.Col),
                         PointText(p.PrevMember.Row, p.PrevMember.Col),
                         PointText(previous.Row, previous.Col));
            previous = m;
            m = p.NextMember;
        }
        if (!(m == EndMarker))
            return QStringLiteral("the list of %1 %2 goes on past its %3 members to %4")
                .arg(what)
                .arg(g)
                .arg(sizeOf[k])
                .arg(PointText(m.Row, m.Col));
    }

    for (int g = 1; g <= pool.MaxUsed + 1; ++g) {
        const TGroupRec& rec = pool.Groups[static_cast<std::size_t>(g)];
        if (ComponentOfNumber[static_cast<std::size_t>(g)] < 0 &&
            (rec.Count != 0 || !(rec.Head == EndMarker)))
            return QStringLiteral("%1 record %2 (MaxUsed %3) has no members but Count %4, Head %5")
                .arg(what)
                .arg(g)
                .arg(pool.MaxUsed)
                .arg(rec.Count)
                .arg(PointText(rec.Head.Row, rec.Head.Col));
    }
    return {};
}

inline QString TBoardOracle::Compare(const TPuzzleGame& game)
{
    if (game.Rows != RowCount || game.Cols != ColCount)
        return QStringLiteral("the board is %1x%2").arg(game.Rows).arg(game.Cols);

    std::fill(Component.begin(), Component.end(), -1);
    WallSegments.clear();
    for (int r = 0; r <= 2 * RowCount; ++r) {
        for (int c = r % 2 == 0 ? 1 : 0; c <= 2 * ColCount; c += 2) {
            const TGridPoint& p = game.Grid(r, c);
            if (p.LineState != Line(r, c))
                return QStringLiteral("segment %1 is %2, expected %3")
                    .arg(PointText(r, c))
                    .arg(p.LineState)
                    .arg(Line(r, c));
            if (IsWall(r, c))
                WallSegments.push_back(TPoint{r, c});
            else if (p.GroupNo != 0)
                return QStringLiteral("segment %1 of state %2 has wall number %3")
                    .arg(PointText(r, c))
                    .arg(p.LineState)
                    .arg(p.GroupNo);
        }
    }

    RoomCount = LabelRooms();
    WallCount = LabelWalls();
    QString diff = CheckPool(game, game.RoomPool, Cells, RoomCount, true);
    if (!diff.isEmpty())
        return diff;
    if (game.RoomPool.LiveCount != RoomCount)
        return QStringLiteral("RoomPool.LiveCount is %1, expected %2")
            .arg(game.RoomPool.LiveCount)
            .arg(RoomCount);
    diff = CheckPool(game, game.WallPool, WallSegments, WallCount, false);
    if (!diff.isEmpty())
        return diff;

    for (int r = 0; r <= 2 * RowCount; r += 2) {
        for (int c = 0; c <= 2 * ColCount; c += 2) {
            std::uint8_t links = 0;
            TPoint wall{r, c};
            auto side = [&](int sr, int sc, std::uint8_t bit) {
                if (OnBoard(sr, sc) && IsWall(sr, sc)) {
                    links = static_cast<std::uint8_t>(links | bit);
                    wall = TPoint{sr, sc};
                }
            };
            side(r - 1, c, lkUp);
            side(r + 1, c, lkDown);
            side(r, c - 1, lkLeft);
            side(r, c + 1, lkRight);
            const TGridPoint& v = game.Grid(r, c);
            if (v.Links != links)
                return QStringLiteral("vertex %1 has Links %2, expected %3")
                    .arg(PointText(r, c))
                    .arg(v.Links)
                    .arg(links);
            const std::uint16_t g = links == 0 ? 0 : game.Grid(wall.Row, wall.Col).GroupNo;
            if (v.GroupNo != g)
                return QStringLiteral("vertex %1 has wall number %2, expected %3")
                    .arg(PointText(r, c))
                    .arg(v.GroupNo)
                    .arg(g);
        }
    }
    return {};
}
