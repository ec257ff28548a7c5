// Puzzle texts of solver puzzles.

#include "solver/SolverText.h"

#include "board/BoardTypes.h"

namespace {

// Right-aligns in four columns, so 10 becomes two spaces and 10; longer numbers are not cut.
QString Field4(int value) { return QStringLiteral("%1").arg(value, 4); }

}  // namespace

QStringList ProblemTextLines(const TSolverPuzzle& puzzle)
{
    QStringList lines;
    lines << Field4(puzzle.Rows) + Field4(puzzle.Cols);
    // The grid is indexed by doubled coordinates, so a star's Row and Col address its character
    // directly.
    QStringList grid(puzzle.Height(), QString(puzzle.Width(), QLatin1Char('.')));
    for (const TSolverStar& star : puzzle.Stars)
        grid[star.Row][star.Col] = QLatin1Char(star.Colour == scBlack ? 'b' : 'w');
    lines << grid;
    return lines;
}

QStringList SolvedGameTextLines(const TSolverPuzzle& puzzle, const TCellOwners& owners)
{
    QStringList lines = ProblemTextLines(puzzle);
    const std::vector<TSegment> segments = BlackSegments(puzzle, owners);
    // The count must equal the number of move lines that follow, hence both come from segments.
    lines << Field4(static_cast<int>(segments.size())) + QStringLiteral(" 0");
    for (const TSegment& segment : segments)
        lines << Field4(1) + Field4(segment.Row) + Field4(segment.Col);
    return lines;
}
