// Conversions between the puzzle text, the solvers' description and solutions.

#include "solver/SolverPuzzle.h"

#include "files/PuzzleText.h"

#include <algorithm>

// Turns puzzle text into the solvers' puzzle, and checks and describes solutions given as one
// owner per cell. Star and segment positions are in doubled coordinates, where cells sit at odd
// row and odd column, while owners are indexed by cell. The solution check takes each star's
// claimed cells from the touched-cell lookup, then counts rooms with the shared flood fill.
TSolverPuzzle MakeSolverPuzzle(const TPuzzleContents& contents) { return contents; }

TSolverPuzzle BuiltInSamplePuzzle()
{
    TPuzzleContents contents;
    TPuzzleFault fault;
    if (!ParsePuzzleLines(BuiltInSampleLines(), false, contents, fault))
        return {};
    return MakeSolverPuzzle(contents);
}

std::vector<int> TouchedCells(const TSolverPuzzle& puzzle, const TSolverStar& star)
{
    // The cells diagonal or beside the point; only those at odd row and odd column are cells.
    std::vector<int> cells;
    for (int dr = -1; dr <= 1; ++dr) {
        for (int dc = -1; dc <= 1; ++dc) {
            const int r = star.Row + dr;
            const int c = star.Col + dc;
            // A star at (2, 3) gives rows 1 and 3 with column 3, so two cells; the bounds drop
            // positions off the board.
            if (r % 2 == 1 && c % 2 == 1 && r > 0 && r < puzzle.Height() && c > 0 &&
                c < puzzle.Width())
                cells.push_back(puzzle.CellIndex(r, c));
        }
    }
    return cells;
}

bool IsSolution(const TSolverPuzzle& puzzle, const TCellOwners& owners)
{
    const int cellCount = puzzle.CellCount();
    const int starCount = static_cast<int>(puzzle.Stars.size());
    if (static_cast<int>(owners.size()) != cellCount || starCount == 0)
        return false;
    std::vector<int> claim(cellCount, -1);
    for (int s = 0; s < starCount; ++s) {
        for (int cell : TouchedCells(puzzle, puzzle.Stars[s])) {
            // Two stars touching one cell rule out every solution, whatever the owners say.
            if (claim[cell] >= 0 && claim[cell] != s)
                return false;
            claim[cell] = s;
        }
    }
    for (int cell = 0; cell < cellCount; ++cell) {
        const int owner = owners[cell];
        // Must come before Stars is indexed: it also turns away NoOwner, which lies past the last
        // star.
        if (owner >= starCount || (claim[cell] >= 0 && claim[cell] != owner))
            return false;
        const TSolverStar& star = puzzle.Stars[owner];
        // Twice the star minus an odd coordinate is odd again, so the mirror is a cell: star row 4
        // takes row 3 to row 5.
        const int mr = 2 * star.Row - puzzle.CellRow(cell);
        const int mc = 2 * star.Col - puzzle.CellCol(cell);
        if (mr < 1 || mr >= puzzle.Height() - 1 || mc < 1 || mc >= puzzle.Width() - 1)
            return false;
        if (owners[puzzle.CellIndex(mr, mc)] != owner)
            return false;
    }
    // Every room connected and not empty: one search per star from a touched cell.
    std::vector<std::uint8_t> seen(cellCount, 0);
    int reached = 0;
    for (int s = 0; s < starCount; ++s) {
        // One start is enough: the claims checked above give the star all its touched cells, and
        // these adjoin each other.
        std::vector<int> stack = {TouchedCells(puzzle, puzzle.Stars[s]).front()};
        seen[stack.back()] = 1;
        reached += GrowOwnedRoom(puzzle, owners, s, stack, seen);
    }
    // Rooms share no cells, so the counts add up to the board only when no cell is cut off from
    // its star.
    return reached == cellCount;
}

int GrowOwnedRoom(const TSolverPuzzle& puzzle, const TCellOwners& owners, int s,
                  std::vector<int>& stack, std::vector<std::uint8_t>& reached)
{
    int taken = 0;
    while (!stack.empty()) {
        const int cell = stack.back();
        stack.pop_back();
        ++taken;
        const int r = cell / puzzle.Cols;
        const int c = cell % puzzle.Cols;
        const int next[4][2] = {{r - 1, c}, {r + 1, c}, {r, c - 1}, {r, c + 1}};
        for (const auto& n : next) {
            if (n[0] < 0 || n[0] >= puzzle.Rows || n[1] < 0 || n[1] >= puzzle.Cols)
                continue;
            const int other = n[0] * puzzle.Cols + n[1];
            if (!reached[other] && owners[other] == s) {
                // Marked when pushed, not when popped, so a cell with several room neighbours is
                // counted once.
                reached[other] = 1;
                stack.push_back(other);
            }
        }
    }
    return taken;
}

std::vector<TSegment> BlackSegments(const TSolverPuzzle& puzzle, const TCellOwners& owners)
{
    std::vector<TSegment> segments;
    for (int r = 1; r < puzzle.Height() - 1; ++r) {
        for (int c = 1; c < puzzle.Width() - 1; ++c) {
            // An even sum is a cell or a vertex; (1, 2) is the segment between cells (1, 1) and
            // (1, 3).
            if ((r + c) % 2 == 0)
                continue;
            const auto [a, b] = puzzle.SegmentSides(r, c);
            if (owners[a] != owners[b])
                segments.push_back({static_cast<std::int16_t>(r), static_cast<std::int16_t>(c)});
        }
    }
    return segments;
}

std::vector<int> DifferingCells(const TCellOwners& a, const TCellOwners& b)
{
    std::vector<int> cells;
    // Only the common length is compared; a longer tail is not reported.
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i])
            cells.push_back(static_cast<int>(i));
    return cells;
}
