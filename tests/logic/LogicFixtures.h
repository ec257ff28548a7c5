#pragma once
// What the tests of the logical engine share: boards read from pictures, owners shown as
// letters, empty and partial positions, and the check of a step against a known solution.

#include "solver/LogicSolver.h"
#include "solver/RandomPartition.h"

#include "board/BoardTypes.h"
#include "files/PuzzleText.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>


// A board as a picture in doubled coordinates, the puzzle file's grid lines: "w" and "b" are
// stars; on segments "#" marks a black line and "s" a silver one of a position in play.
// Stars are read through the program's own reader.
inline TSolverPuzzle ReadBoard(const QStringList& picture)
{
    const int rows = static_cast<int>(picture.size() / 2);
    const int cols = static_cast<int>(picture.front().size() / 2);
    QStringList text = {QStringLiteral("%1%2").arg(rows, 4).arg(cols, 4)};
    bool marked = false;
    for (QString line : picture) {
        marked = marked || line.contains('#') || line.contains('s');
        text << line.replace('#', '.').replace('s', '.');
    }
    TPuzzleContents contents;
    TPuzzleFault fault;
    if (!ParsePuzzleLines(text, false, contents, fault))
        qFatal("bad fixture: %s", qPrintable(fault.Reason));
    TSolverPuzzle puzzle = MakeSolverPuzzle(contents);
    if (marked) {
        puzzle.Lines.assign(static_cast<std::size_t>(puzzle.Width()) * puzzle.Height(), lsGray);
        for (int r = 0; r < puzzle.Height(); ++r) {
            for (int c = 0; c < puzzle.Width(); ++c) {
                const QChar ch = picture[r][c];
                if ((ch == '#' || ch == 's') && (r + c) % 2 == 0)
                    qFatal("fixture marks a point that is no segment: %d %d", r, c);
                std::uint8_t& state = puzzle.Lines[puzzle.PointIndex(r, c)];
                if (r == 0 || c == 0 || r == puzzle.Height() - 1 || c == puzzle.Width() - 1)
                    state = lsFrame;
                else if (ch == '#')
                    state = lsBlack;
                else if (ch == 's')
                    state = lsSilver;
            }
        }
    }
    return puzzle;
}

// The owners as letters, one row of cells per line joined by "/"; "?" for no owner.
inline QString OwnerPicture(const TSolverPuzzle& puzzle, const TCellOwners& owners)
{
    QString text;
    for (int cell = 0; cell < puzzle.CellCount(); ++cell) {
        if (cell > 0 && cell % puzzle.Cols == 0)
            text += '/';
        text += owners[cell] == NoOwner ? QChar('?') : QChar('A' + owners[cell] % 26);
    }
    return text;
}

// The lines of a position: every inner segment gray, the frame as the frame, the segments under
// stars silver (as the reader leaves them).
inline std::vector<std::uint8_t> EmptyPosition(const TSolverPuzzle& puzzle)
{
    std::vector<std::uint8_t> lines(static_cast<std::size_t>(puzzle.Width()) * puzzle.Height(),
                                    lsGray);
    for (int r = 0; r < puzzle.Height(); ++r)
        for (int c = 0; c < puzzle.Width(); ++c)
            if (r == 0 || c == 0 || r == puzzle.Height() - 1 || c == puzzle.Width() - 1)
                lines[puzzle.PointIndex(r, c)] = lsFrame;
    for (const TSolverStar& star : puzzle.Stars)
        for (int dr = -1; dr <= 1 && (star.Row % 2 == 0 || star.Col % 2 == 0); ++dr)
            for (int dc = -1; dc <= 1; ++dc)
                if ((star.Row + dr + star.Col + dc) % 2 == 1 && (dr == 0 || dc == 0))
                    lines[puzzle.PointIndex(star.Row + dr, star.Col + dc)] = lsSilver;
    return lines;
}

inline std::pair<int, int> Sides(const TSolverPuzzle& puzzle, TSegment segment)
{
    if (segment.Row % 2 == 1)
        return {puzzle.CellIndex(segment.Row, segment.Col - 1),
                puzzle.CellIndex(segment.Row, segment.Col + 1)};
    return {puzzle.CellIndex(segment.Row - 1, segment.Col),
            puzzle.CellIndex(segment.Row + 1, segment.Col)};
}

inline bool Boundary(const TSolverPuzzle& puzzle, const TCellOwners& owners, TSegment segment)
{
    const auto [a, b] = Sides(puzzle, segment);
    return owners[a] != owners[b];
}

inline bool Adjacent(const TSolverPuzzle& puzzle, int a, int b)
{
    const int dr = a / puzzle.Cols - b / puzzle.Cols;
    const int dc = a % puzzle.Cols - b % puzzle.Cols;
    return std::abs(dr) + std::abs(dc) == 1;
}

inline int MirrorCell(const TSolverPuzzle& puzzle, int star, int cell)
{
    const int r = 2 * puzzle.Stars[star].Row - puzzle.CellRow(cell);
    const int c = 2 * puzzle.Stars[star].Col - puzzle.CellCol(cell);
    if (r < 1 || c < 1 || r >= puzzle.Height() - 1 || c >= puzzle.Width() - 1)
        return -1;
    return puzzle.CellIndex(r, c);
}

// Why a step's conclusion or reason is false in a solution, or empty when it all holds.
inline QString CheckStep(const TSolverPuzzle& puzzle, const TCellOwners& owners,
                         const TLogicStep& step)
{
    const int a = step.ReasonCells[0];
    const int b = step.ReasonCells[1];
    if (step.Kind == skOwner) {
        if (owners[step.Cell] != step.Star)
            return QStringLiteral("wrong owner");
        switch (step.Rule) {
        case lrTouched: {
            const std::vector<int> touched = TouchedCells(puzzle, puzzle.Stars[step.Star]);
            if (std::find(touched.begin(), touched.end(), step.Cell) == touched.end())
                return QStringLiteral("not touched");
            break;
        }
        case lrMirrorOwner:
            if (owners[a] != step.Star || MirrorCell(puzzle, step.Star, a) != step.Cell)
                return QStringLiteral("bad mirror reason");
            break;
        case lrAcrossOpen:
            if (owners[a] != step.Star || !Adjacent(puzzle, a, step.Cell) ||
                Boundary(puzzle, owners, step.ReasonLine))
                return QStringLiteral("bad open-line reason");
            break;
        case lrOnlyExit:
            if (owners[a] != step.Star)
                return QStringLiteral("bad exit reason");
            break;
        case lrOnlyStar:
            if (step.OtherStar == step.Star || (step.OtherStar >= 0 && owners[step.Cell] ==
                                                                           step.OtherStar))
                return QStringLiteral("bad ruled-out star");
            break;
        default:
            return QStringLiteral("rule cannot name an owner");
        }
        return {};
    }
    const bool boundary = Boundary(puzzle, owners, step.Segment);
    if (boundary != (step.Kind == skBoundary))
        return QStringLiteral("wrong segment");
    const auto [x, y] = Sides(puzzle, step.Segment);
    if (!((a == x && b == y) || (a == y && b == x)))
        return QStringLiteral("reason cells are not beside the segment");
    switch (step.Rule) {
    case lrDifferentOwners:
        if (owners[a] != step.Star || owners[b] != step.OtherStar)
            return QStringLiteral("bad owners");
        break;
    case lrSameOwner:
        if (owners[a] != step.Star || owners[b] != step.Star)
            return QStringLiteral("bad owners");
        break;
    case lrCannotJoin:
        if (owners[a] != step.Star)
            return QStringLiteral("bad owner");
        break;
    case lrNoCommonStar:
        break;
    case lrTrial:
        if (step.Cell != a || owners[a] != step.Star ||
            (step.Kind == skBoundary && owners[b] != step.OtherStar))
            return QStringLiteral("bad trial");
        break;
    default:
        return QStringLiteral("rule cannot name a segment");
    }
    return {};
}

// The position of a partial solution: every boundary of the solution with its cells' chance,
// every open line with half of it as silver.
inline std::vector<std::uint8_t> PartialPosition(const TSolverPuzzle& puzzle,
                                                 const TCellOwners& owners, TSolverRandom& random,
                                                 int percent)
{
    std::vector<std::uint8_t> lines = EmptyPosition(puzzle);
    for (int r = 1; r < puzzle.Height() - 1; ++r) {
        for (int c = 1 + r % 2; c < puzzle.Width() - 1; c += 2) {
            std::uint8_t& state = lines[puzzle.PointIndex(r, c)];
            if (state != lsGray || random.Below(100) >= percent)
                continue;
            const TSegment segment{static_cast<std::int16_t>(r), static_cast<std::int16_t>(c)};
            if (Boundary(puzzle, owners, segment))
                state = lsBlack;
            else if (random.Below(2) == 0)
                state = lsSilver;
        }
    }
    return lines;
}
