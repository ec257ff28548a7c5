// Consistency of the room and wall upkeep under long runs of random clicks.
//
// Every run plays the same clicks on the game and on a small oracle kept in this file: a plain
// array of segment states with its own click rules, rooms found by a flood over the cells and
// walls by a flood over the black and frame segments. After each click (every Nth one on the
// largest board, and at the end) the game's line states, group numbers, member lists with their
// back links, vertex links and pool records must agree with the oracle. The oracle only reads
// the game's state to compare it; it never asks the game to compute anything.
//
// The clicks come from std::mt19937 with a fixed seed per row, so a failure names a click that
// the same row reproduces.

#include "TestBoards.h"

#include <QTest>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int LogCapacity = 65535;  // the move log holds entries 1..65535

using TRng = std::mt19937;

// A number in 0..n-1. Plain modulo keeps the runs the same with every standard library.
int Pick(TRng& rng, int n) { return static_cast<int>(rng() % static_cast<std::uint32_t>(n)); }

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

QString PointText(int row, int col) { return QStringLiteral("(%1,%2)").arg(row).arg(col); }
QString PointText(TPoint p) { return PointText(p.Row, p.Col); }

QString ClickText(const TClick& click)
{
    return QStringLiteral("button %1 at %2").arg(click.Button).arg(PointText(click.Row, click.Col));
}

// ---- Boards ---------------------------------------------------------------------------------

enum class TKind { Cell, Segment, Vertex };

// The kind of a point with non-negative doubled coordinates.
TKind KindOf(int row, int col)
{
    if (row % 2 != 0 && col % 2 != 0)
        return TKind::Cell;
    return (row + col) % 2 != 0 ? TKind::Segment : TKind::Vertex;
}

bool HasInnerPoint(int rows, int cols, TKind kind)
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
TPoint RandomInnerPoint(int rows, int cols, TKind kind, TRng& rng)
{
    for (;;) {
        const TPoint p{1 + Pick(rng, 2 * rows - 1), 1 + Pick(rng, 2 * cols - 1)};
        if (KindOf(p.Row, p.Col) == kind)
            return p;
    }
}

// Stars on about perMille of the points inside the frame, white or black, and at least one on
// a cell, one on a segment and one on a vertex when the board has such points.
QStringList ScatterStars(int rows, int cols, int perMille, TRng& rng)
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

TBoardOracle::TBoardOracle(const QStringList& picture)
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

bool TBoardOracle::IsSegment(int row, int col) const
{
    return OnBoard(row, col) && KindOf(row, col) == TKind::Segment;
}

std::array<TPoint, 2> TBoardOracle::Ends(int row, int col)
{
    if (row % 2 != 0)
        return {TPoint{row - 1, col}, TPoint{row + 1, col}};
    return {TPoint{row, col - 1}, TPoint{row, col + 1}};
}

TOutcome TBoardOracle::Click(const TClick& click)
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
int TBoardOracle::LabelRooms()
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
int TBoardOracle::LabelWalls()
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
QString TBoardOracle::CheckPool(const TPuzzleGame& game, const TGroupPool& pool,
                                const std::vector<TPoint>& members, int count, bool cellMembers)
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

QString TBoardOracle::Compare(const TPuzzleGame& game)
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

// ---- Clicks ---------------------------------------------------------------------------------

TPoint FrameSegment(int rows, int cols, TRng& rng)
{
    if (Pick(rng, 2) == 0)
        return TPoint{Pick(rng, 2) * 2 * rows, 2 * Pick(rng, cols) + 1};
    return TPoint{2 * Pick(rng, rows) + 1, Pick(rng, 2) * 2 * cols};
}

// A cell, a vertex, or a point off the board (some with the parity of a segment).
TPoint NonSegmentPoint(int rows, int cols, TRng& rng)
{
    constexpr int Low = std::numeric_limits<std::int16_t>::min();
    constexpr int High = std::numeric_limits<std::int16_t>::max();
    switch (Pick(rng, 4)) {
    case 0:
        return RandomInnerPoint(rows, cols, TKind::Cell, rng);
    case 1:
        return TPoint{2 * Pick(rng, rows + 1), 2 * Pick(rng, cols + 1)};
    case 2: {
        const std::array<TPoint, 4> beside = {{{-1, 2 * Pick(rng, cols + 1)},
                                               {2 * rows + 1, 2 * Pick(rng, cols + 1)},
                                               {2 * Pick(rng, rows + 1), -1},
                                               {2 * Pick(rng, rows + 1), 2 * cols + 1}}};
        return beside[static_cast<std::size_t>(Pick(rng, 4))];
    }
    default: {
        const std::array<TPoint, 5> far = {
            {{Low, 1}, {1, High}, {-2, 1}, {2 * rows + 2, 1}, {1, 2 * cols + 2}}};
        return far[static_cast<std::size_t>(Pick(rng, 5))];
    }
    }
}

// A segment that shares an end with the given one; off the board when that end is on the frame
// and the step leads outwards.
TPoint SegmentNear(TPoint segment, TRng& rng)
{
    const TPoint v = segment.Row % 2 != 0
                         ? TPoint{segment.Row - 1 + 2 * Pick(rng, 2), segment.Col}
                         : TPoint{segment.Row, segment.Col - 1 + 2 * Pick(rng, 2)};
    const std::array<TPoint, 4> around = {
        {{v.Row - 1, v.Col}, {v.Row + 1, v.Col}, {v.Row, v.Col - 1}, {v.Row, v.Col + 1}}};
    return around[static_cast<std::size_t>(Pick(rng, 4))];
}

// Random clicks that make rooms split and merge. The buttons lean towards drawing in one
// stretch of the run, are even in the next and lean towards erasing in the third. Often a
// straight stroke starts from a vertex and goes on click by click with one button, so that lines
// cross and cut the board into many rooms; an erasing stroke mostly goes over a line drawn
// earlier and joins the rooms again. Of the other clicks half land next to a segment that
// turned black lately, and a few land on the frame or off the segments.
class TClickSource {
public:
    TClickSource(int rows, int cols, int clicks) : Rows(rows), Cols(cols), Clicks(clicks) {}

    TClick Next(const TBoardOracle& oracle, int index, TRng& rng);

private:
    struct TStroke {
        TPoint At;    // the vertex the stroke has reached
        TPoint Step;  // one of (-1,0), (1,0), (0,-1), (0,1)
        int Left;     // segments still to click
        std::uint8_t Button;
    };

    void StartStroke(std::uint8_t button, TRng& rng);

    int Rows;
    int Cols;
    int Clicks;
    TStroke Stroke{};
    std::vector<TStroke> Drawn;  // the last strokes of the left button, as they started
};

void TClickSource::StartStroke(std::uint8_t button, TRng& rng)
{
    static constexpr std::array<TPoint, 4> Steps = {{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
    if (button != mbLeft && !Drawn.empty() && Pick(rng, 3) != 0) {
        Stroke = Drawn[static_cast<std::size_t>(Pick(rng, static_cast<int>(Drawn.size())))];
        Stroke.Button = button;
        return;
    }
    // Half of the strokes run on to the frame.
    const int longest = std::max(Rows, Cols);
    const int length = Pick(rng, 2) == 0 ? 2 * longest : 1 + Pick(rng, longest);
    Stroke = TStroke{TPoint{2 * Pick(rng, Rows + 1), 2 * Pick(rng, Cols + 1)},
                     Steps[static_cast<std::size_t>(Pick(rng, 4))], length, button};
    if (button == mbLeft) {
        if (Drawn.size() == 8)
            Drawn.erase(Drawn.begin());
        Drawn.push_back(Stroke);
    }
}

TClick TClickSource::Next(const TBoardOracle& oracle, int index, TRng& rng)
{
    static constexpr std::array<int, 3> LeftPercent = {90, 50, 20};
    const auto stretch = static_cast<std::size_t>(static_cast<long long>(index) * 6 / Clicks % 3);
    auto button = [&]() -> std::uint8_t {
        if (Pick(rng, 100) < LeftPercent[stretch])
            return mbLeft;
        return Pick(rng, 4) == 0 ? mbMiddle : mbRight;
    };

    if (Stroke.Left == 0 && HasInnerPoint(Rows, Cols, TKind::Segment) && Pick(rng, 3) == 0)
        StartStroke(button(), rng);
    if (Stroke.Left > 0) {
        const TClick click{Stroke.Button, Stroke.At.Row + Stroke.Step.Row,
                           Stroke.At.Col + Stroke.Step.Col};
        Stroke.At = TPoint{click.Row + Stroke.Step.Row, click.Col + Stroke.Step.Col};
        --Stroke.Left;
        if (oracle.IsSegment(click.Row, click.Col))
            return click;
        Stroke.Left = 0;  // it ran off the board
    }

    TClick click{};
    click.Button = button();
    const int where = Pick(rng, 100);
    TPoint p{};
    if (where < 4)
        p = NonSegmentPoint(Rows, Cols, rng);
    else if (where < 8 || !HasInnerPoint(Rows, Cols, TKind::Segment))
        p = FrameSegment(Rows, Cols, rng);
    else if (where < 58 && !oracle.RecentBlack().empty())
        p = SegmentNear(oracle.RecentBlack()[static_cast<std::size_t>(
                            Pick(rng, static_cast<int>(oracle.RecentBlack().size())))],
                        rng);
    else
        p = RandomInnerPoint(Rows, Cols, TKind::Segment, rng);
    click.Row = p.Row;
    click.Col = p.Col;
    return click;
}

// Plays one click on the game and the oracle and checks what the game made of it: the beep,
// the clicked segment, the move count, the logged move and the modified flag.
QString PlayClick(TRecordingGame& game, TBoardOracle& oracle, const TClick& click,
                  TOutcome& outcome)
{
    const int movesBefore = game.MoveCount;
    const bool modifiedBefore = game.Modified;
    game.Calls().clear();
    game.MarkLine(click.Button, static_cast<std::int16_t>(click.Row),
                  static_cast<std::int16_t>(click.Col));
    outcome = oracle.Click(click);

    switch (outcome) {
    case TOutcome::Ignored:
        if (!game.Calls().isEmpty())
            return QStringLiteral("a point that is no segment was answered with: %1")
                .arg(game.Calls().join(QStringLiteral(", ")));
        break;
    case TOutcome::Refused:
        if (game.Calls() != QStringList{QStringLiteral("Beep")})
            return QStringLiteral("expected a refusal with a lone beep, the game called: %1")
                .arg(game.Calls().join(QStringLiteral(", ")));
        break;
    case TOutcome::Accepted:
        if (game.Calls().contains(QStringLiteral("Beep")))
            return QStringLiteral("the game refused the click with a beep");
        if (game.MoveCount != movesBefore + 1)
            return QStringLiteral("MoveCount went from %1 to %2 on a move")
                .arg(movesBefore)
                .arg(game.MoveCount);
        {
            const TMoveRec logged = game.Moves[game.MoveCount];
            if (!(logged == oracle.Log().back()))
                return QStringLiteral("move %1 was logged as button %2 at %3")
                    .arg(game.MoveCount)
                    .arg(logged.Button)
                    .arg(PointText(logged.Row, logged.Col));
        }
        if (!game.Modified)
            return QStringLiteral("Modified stayed false after a move");
        break;
    }
    if (outcome != TOutcome::Accepted) {
        if (game.MoveCount != movesBefore)
            return QStringLiteral("MoveCount went from %1 to %2 without a move")
                .arg(movesBefore)
                .arg(game.MoveCount);
        if (game.Modified != modifiedBefore)
            return QStringLiteral("Modified changed without a move");
    }
    if (outcome != TOutcome::Ignored &&
        game.Grid(click.Row, click.Col).LineState != oracle.Line(click.Row, click.Col))
        return QStringLiteral("the segment is %1 afterwards, expected %2")
            .arg(game.Grid(click.Row, click.Col).LineState)
            .arg(oracle.Line(click.Row, click.Col));
    return {};
}

QString AtClick(int index, int clicks, const TClick& click, const QString& diff)
{
    return QStringLiteral("click %1 of %2, %3: %4")
        .arg(index)
        .arg(clicks)
        .arg(ClickText(click), diff);
}

struct TRunStats {
    int Accepted = 0;
    int Refused = 0;
    int Ignored = 0;
    int RoomSplits = 0;  // checks that found more rooms than the check before
    int RoomMerges = 0;  // checks that found fewer
};

// Plays random clicks on the game and the oracle alike, compares each click and, every
// checkEvery clicks and after the last, the whole board; finally the whole move log. Returns the
// first difference, naming the click, or an empty string.
QString PlayRandomClicks(TRecordingGame& game, TBoardOracle& oracle, TRng& rng, int clicks,
                         int checkEvery, TRunStats& stats)
{
    TClickSource source(oracle.Rows(), oracle.Cols(), clicks);
    int rooms = oracle.RoomCount;
    for (int i = 1; i <= clicks; ++i) {
        const TClick click = source.Next(oracle, i, rng);
        TOutcome outcome{};
        QString diff = PlayClick(game, oracle, click, outcome);
        stats.Accepted += outcome == TOutcome::Accepted ? 1 : 0;
        stats.Refused += outcome == TOutcome::Refused ? 1 : 0;
        stats.Ignored += outcome == TOutcome::Ignored ? 1 : 0;
        if (diff.isEmpty() && (i % checkEvery == 0 || i == clicks)) {
            diff = oracle.Compare(game);
            stats.RoomSplits += oracle.RoomCount > rooms ? 1 : 0;
            stats.RoomMerges += oracle.RoomCount < rooms ? 1 : 0;
            rooms = oracle.RoomCount;
        }
        if (!diff.isEmpty())
            return AtClick(i, clicks, click, diff);
    }

    const std::vector<TMoveRec>& log = oracle.Log();
    if (game.MoveCount != static_cast<int>(log.size()))
        return QStringLiteral("after the run MoveCount is %1, expected %2")
            .arg(game.MoveCount)
            .arg(log.size());
    for (std::size_t n = 1; n <= log.size(); ++n)
        if (!(game.Moves[n] == log[n - 1]))
            return QStringLiteral("after the run move %1 of the log differs").arg(n);
    return {};
}

// The table of boards shared by the runs.
void AddBoardColumns()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("perMille");  // stars per 1000 points inside the frame
    QTest::addColumn<int>("seed");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("checkEvery");  // whole-board comparison every so many clicks
}

void AddBoardRows()
{
    QTest::newRow("1x1 bare") << 1 << 1 << 0 << 11 << 400 << 1;
    QTest::newRow("1x1 star on the cell") << 1 << 1 << 1000 << 12 << 400 << 1;
    QTest::newRow("1x7 stars") << 1 << 7 << 150 << 17 << 2000 << 1;
    QTest::newRow("3x3 bare") << 3 << 3 << 0 << 33 << 3000 << 1;
    QTest::newRow("3x3 crowded") << 3 << 3 << 200 << 34 << 3000 << 1;
    QTest::newRow("6x9 stars") << 6 << 9 << 60 << 69 << 4000 << 1;
    QTest::newRow("10x10 stars") << 10 << 10 << 40 << 1010 << 5000 << 1;
    QTest::newRow("25x25 stars") << 25 << 25 << 20 << 2525 << 2500 << 1;
    QTest::newRow("125x125 stars") << 125 << 125 << 1 << 125125 << 8000 << 500;
}

// A board of the current row with its stars, the game started on it and the oracle beside it.
struct TRun {
    QStringList Picture;
    std::unique_ptr<TRecordingGame> Game;
    std::unique_ptr<TBoardOracle> Oracle;
    TRng Rng;
};

TRun StartRun(int rows, int cols, int perMille, int seed)
{
    TRun run;
    run.Rng.seed(static_cast<std::uint32_t>(seed));
    run.Picture = ScatterStars(rows, cols, perMille, run.Rng);
    run.Game = StartGame(run.Picture);
    run.Oracle = std::make_unique<TBoardOracle>(run.Picture);
    return run;
}

}  // namespace

class TstBoardConsistency : public QObject {
    Q_OBJECT

private slots:
    void randomClicks_data();
    void randomClicks();
    void replayLog_data();
    void replayLog();
    void undoToStart_data();
    void undoToStart();
};

void TstBoardConsistency::randomClicks_data()
{
    AddBoardColumns();
    AddBoardRows();
    // More clicks than the log holds: once it is full every segment click is refused.
    QTest::newRow("3x3 full log") << 3 << 3 << 0 << 35 << 150000 << 50;
}

void TstBoardConsistency::randomClicks()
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

void TstBoardConsistency::replayLog_data()
{
    AddBoardColumns();
    AddBoardRows();
}

void TstBoardConsistency::replayLog()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(int, perMille);
    QFETCH(int, seed);
    QFETCH(int, clicks);

    // randomClicks compares the board after each of these very clicks; here once at the end.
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

void TstBoardConsistency::undoToStart_data()
{
    AddBoardColumns();
    AddBoardRows();
}

void TstBoardConsistency::undoToStart()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(int, perMille);
    QFETCH(int, seed);
    QFETCH(int, clicks);
    QFETCH(int, checkEvery);

    // randomClicks compares the board after each of these very clicks; here once at the end.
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

QTEST_GUILESS_MAIN(TstBoardConsistency)
#include "tst_boardconsistency.moc"
