#pragma once
// Long runs of random clicks played on the game and on the oracle alike (BoardOracle.h), the
// table of boards they run on, and the start of a run.
//
// The clicks come from std::mt19937 with a fixed seed per row, so a failure names a click that
// the same row reproduces.

#include "BoardOracle.h"

#include <QTest>

#include <limits>
#include <memory>

// ---- Clicks ---------------------------------------------------------------------------------

inline TPoint FrameSegment(int rows, int cols, TRng& rng)
{
    if (Pick(rng, 2) == 0)
        return TPoint{Pick(rng, 2) * 2 * rows, 2 * Pick(rng, cols) + 1};
    return TPoint{2 * Pick(rng, rows) + 1, Pick(rng, 2) * 2 * cols};
}

// A cell, a vertex, or a point off the board (some with the parity of a segment).
inline TPoint NonSegmentPoint(int rows, int cols, TRng& rng)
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
inline TPoint SegmentNear(TPoint segment, TRng& rng)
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

inline void TClickSource::StartStroke(std::uint8_t button, TRng& rng)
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

inline TClick TClickSource::Next(const TBoardOracle& oracle, int index, TRng& rng)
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
inline QString PlayClick(TRecordingGame& game, TBoardOracle& oracle, const TClick& click,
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

inline QString AtClick(int index, int clicks, const TClick& click, const QString& diff)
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
inline QString PlayRandomClicks(TRecordingGame& game, TBoardOracle& oracle, TRng& rng, int clicks,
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
inline void AddBoardColumns()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("perMille");  // stars per 1000 points inside the frame
    QTest::addColumn<int>("seed");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("checkEvery");  // whole-board comparison every so many clicks
}

inline void AddBoardRows()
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

inline TRun StartRun(int rows, int cols, int perMille, int seed)
{
    TRun run;
    run.Rng.seed(static_cast<std::uint32_t>(seed));
    run.Picture = ScatterStars(rows, cols, perMille, run.Rng);
    run.Game = StartGame(run.Picture);
    run.Oracle = std::make_unique<TBoardOracle>(run.Picture);
    return run;
}

