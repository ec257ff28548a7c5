// Puzzle texts of solved puzzles.

#include "solver/SolverText.h"

namespace {

QString Field4(int value) { return QStringLiteral("%1").arg(value, 4); }

}  // namespace

QStringList SolvedGameTextLines(const TSolverPuzzle& puzzle, const TCellOwners& owners)
{
    QStringList lines = ProblemTextLines(puzzle);
    const std::vector<TSegment> segments = BlackSegments(puzzle, owners);
    lines << Field4(static_cast<int>(segments.size())) + QStringLiteral(" 0");
    for (const TSegment& segment : segments)
        lines << Field4(1) + Field4(segment.Row) + Field4(segment.Col);
    return lines;
}
