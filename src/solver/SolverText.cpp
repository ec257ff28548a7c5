// Puzzle texts of solved puzzles.

#include "solver/SolverText.h"

// Turns each black segment into one left-click move and appends the resulting game text to the
// problem's own lines.
QStringList SolvedGameTextLines(const TSolverPuzzle& puzzle, const TCellOwners& owners)
{
    std::vector<TMoveRec> moves;
    for (const TSegment& segment : BlackSegments(puzzle, owners))
        moves.push_back({mbLeft, segment.Row, segment.Col});
    return ProblemTextLines(puzzle) + GameTextLines(moves, 0, 0, 0);
}
