// Makes the built-in sample: a 25 x 25 problem whose solved board shows a cat's face in pale
// blue on pale yellow.
//
// The picture is fixed below. The board is split into rooms that are point-symmetric about their
// centre and lie wholly inside the face (black star, blue fill) or wholly outside it (white star,
// yellow fill). A large-neighbourhood search reworks that split until it holds exactly the wanted
// numbers of rooms per side and of stars per kind of point; each room's centre then gives its
// star. The exact engine then checks that the problem has only this one solution; where it
// finds a second, the rooms around a cell where the two differ are reworked and the numbers met
// again, until the solution is unique. Everything comes from one fixed seed, so every run
// writes the same files.
//
// Usage: make_sample SOURCE_ROOT
// Writes SOURCE_ROOT/src/core/files/SamplePuzzle.inc (the 53 lines of the problem text as string
// literals), SOURCE_ROOT/tests/data/sample-solution.txt (the problem with every room boundary
// drawn as a left click, a saved game that replays to the solved board) and
// SOURCE_ROOT/tests/data/sample-picture.txt (the colour each cell gets: "Y" yellow, "B" blue),
// and prints the numbers it reached.

#include "board/BoardTypes.h"
#include "solver/ExactSolver.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int Size = 25;
constexpr int CellCount = Size * Size;

// The picture: "#" inside the face (blue), "." outside (yellow).
constexpr std::array<const char*, Size> Picture = {
    ".........................",
    ".........................",
    ".........................",
    "....#...............#....",
    "....##.............##....",
    "....###...........###....",
    "....####.........####....",
    "....#####.......#####....",
    "...###################...",
    "...###################...",
    "..#####..#######..#####..",
    "..####....#####....####..",
    "..####....#####....####..",
    "..#####..#######..#####..",
    "..#####################..",
    "..#########...#########..",
    "..##########.##########..",
    "..#######.##.##.#######..",
    "...#######..#..#######...",
    "....#################....",
    ".....###############.....",
    ".......###########.......",
    ".........................",
    ".........................",
    ".........................",
};

// Kinds of the point a star stands on, by the parity of its room's height and width.
enum TKind { kdCell, kdHSide, kdVSide, kdVertex, KindCount };
constexpr std::array<const char*, KindCount> KindNames = {"cells", "horizontal sides",
                                                          "vertical sides", "vertices"};

// What the sample must hold.
constexpr int WantedOutside = 118;  // white stars, yellow rooms
constexpr int WantedInside = 67;    // black stars, blue rooms
constexpr std::array<int, KindCount> WantedKinds = {59, 54, 47, 25};

constexpr std::uint64_t Seed = 20250525;
constexpr int MaxShapeSide = 5;
constexpr int MaxShapeCells = 9;

bool Inside(int cell) { return Picture[cell / Size][cell % Size] == '#'; }

// A deterministic random source: the engine's sequence is fixed by the standard, and the
// reductions below are our own, so every standard library gives the same board.
class TRandom {
public:
    explicit TRandom(std::uint64_t seed) : Engine(seed) {}
    std::uint64_t Below(std::uint64_t n) { return Engine() % n; }

private:
    std::mt19937_64 Engine;
};

// A point-symmetric polyomino in its bounding box; Cells in reading order, so Cells[0] is the
// cell that a left-to-right, top-to-bottom fill reaches first.
struct TShape {
    int Height = 0;
    int Width = 0;
    std::vector<std::array<int, 2>> Cells;
    std::uint64_t Weight = 0;
};

TKind KindOf(int height, int width)
{
    if (height % 2 != 0)
        return width % 2 != 0 ? kdCell : kdVSide;
    return width % 2 != 0 ? kdHSide : kdVertex;
}

bool Connected(const std::vector<std::array<int, 2>>& cells)
{
    std::vector<bool> seen(cells.size(), false);
    std::vector<std::size_t> stack = {0};
    seen[0] = true;
    std::size_t reached = 1;
    while (!stack.empty()) {
        const auto [r, c] = cells[stack.back()];
        stack.pop_back();
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (seen[i] || std::abs(cells[i][0] - r) + std::abs(cells[i][1] - c) != 1)
                continue;
            seen[i] = true;
            ++reached;
            stack.push_back(i);
        }
    }
    return reached == cells.size();
}

bool Contains(const std::vector<std::array<int, 2>>& cells, int r, int c)
{
    return std::find(cells.begin(), cells.end(), std::array<int, 2>{r, c}) != cells.end();
}

// The star of a room claims the cells it touches (one, two or four around the centre): they
// must all belong to the room.
bool HoldsItsCentre(const TShape& s)
{
    const int r0 = (s.Height - 1) / 2, r1 = s.Height / 2;
    const int c0 = (s.Width - 1) / 2, c1 = s.Width / 2;
    return Contains(s.Cells, r0, c0) && Contains(s.Cells, r0, c1) && Contains(s.Cells, r1, c0) &&
           Contains(s.Cells, r1, c1);
}

// Every connected point-symmetric shape that fills a bounding box of up to MaxShapeSide on each
// side with up to MaxShapeCells cells and holds its centre. Small shapes are drawn more often;
// within one size, every shape alike.
std::vector<TShape> MakeShapes()
{
    std::vector<TShape> shapes;
    for (int h = 1; h <= MaxShapeSide; ++h) {
        for (int w = 1; w <= MaxShapeSide; ++w) {
            // Orbits of the half turn: a cell and its mirror, listed once.
            std::vector<std::array<int, 2>> orbits;
            for (int r = 0; r < h; ++r)
                for (int c = 0; c < w; ++c)
                    if (r * w + c <= (h - 1 - r) * w + (w - 1 - c))
                        orbits.push_back({r, c});
            for (std::uint32_t mask = 1; mask < (1u << orbits.size()); ++mask) {
                TShape s{h, w, {}, 0};
                for (std::size_t i = 0; i < orbits.size(); ++i) {
                    if ((mask >> i & 1u) == 0)
                        continue;
                    const auto [r, c] = orbits[i];
                    s.Cells.push_back({r, c});
                    if (r != h - 1 - r || c != w - 1 - c)
                        s.Cells.push_back({h - 1 - r, w - 1 - c});
                }
                if (static_cast<int>(s.Cells.size()) > MaxShapeCells)
                    continue;
                std::sort(s.Cells.begin(), s.Cells.end());
                bool top = false, bottom = false, left = false, right = false;
                for (const auto& [r, c] : s.Cells) {
                    top = top || r == 0;
                    bottom = bottom || r == h - 1;
                    left = left || c == 0;
                    right = right || c == w - 1;
                }
                if (top && bottom && left && right && Connected(s.Cells) && HoldsItsCentre(s))
                    shapes.push_back(std::move(s));
            }
        }
    }
    // How often each size is drawn, shared by the shapes of that size.
    constexpr std::array<std::uint64_t, MaxShapeCells + 1> SizeWeights = {0,   600, 600, 300, 300,
                                                                          200, 150, 100, 80,  60};
    std::array<std::uint64_t, MaxShapeCells + 1> perSize{};
    for (const TShape& s : shapes)
        ++perSize[s.Cells.size()];
    for (TShape& s : shapes)
        s.Weight = SizeWeights[s.Cells.size()] * 1000 / perSize[s.Cells.size()] + 1;
    return shapes;
}

struct TRoom {
    std::vector<int> Cells;  // cell = row * Size + col
    TKind Kind = kdCell;
    bool InsideFace = false;
    int CentreRow = 0;  // doubled coordinates of the star
    int CentreCol = 0;
};

// A split of the whole board into rooms.
struct TSplit {
    std::array<int, CellCount> RoomOf{};  // -1: not in a room
    std::vector<TRoom> Rooms;             // empty Cells: a free slot
};

int Cost(const TSplit& split)
{
    std::array<int, KindCount> kinds{};
    int inside = 0, outside = 0;
    for (const TRoom& room : split.Rooms) {
        if (room.Cells.empty())
            continue;
        ++kinds[room.Kind];
        ++(room.InsideFace ? inside : outside);
    }
    int cost = std::abs(inside - WantedInside) + std::abs(outside - WantedOutside);
    for (int k = 0; k < KindCount; ++k)
        cost += std::abs(kinds[k] - WantedKinds[k]);
    return cost;
}

class TSampleMaker {
public:
    TSampleMaker() : Shapes(MakeShapes()), Random(Seed)
    {
        for (const TShape& s : Shapes)
            TotalWeight += s.Weight;
        Split.RoomOf.fill(-1);
        std::vector<int> all(CellCount);
        for (int i = 0; i < CellCount; ++i)
            all[i] = i;
        Fill(all);
    }

    std::size_t ShapeCount() const { return Shapes.size(); }

    // Reworks random windows of the board until the numbers are met. Returns the steps taken,
    // or -1 when the budget ran out.
    long Search(long budget)
    {
        int cost = Cost(Split);
        for (long step = 0; step < budget; ++step) {
            if (cost == 0)
                return step;
            const TSplit before = Split;
            Rework();
            const int now = Cost(Split);
            // Worse splits are taken now and then, so the search does not stall.
            const std::uint64_t chance = now - cost == 1 ? 30 : now - cost == 2 ? 3 : 0;
            if (now <= cost || Random.Below(1000) < chance)
                cost = now;
            else
                Split = before;
        }
        return cost == 0 ? budget : -1;
    }

    const TSplit& Result() const { return Split; }

    // Reworks a random window of up to 4 x 4 cells that holds the given cell.
    void ReworkAround(int cell)
    {
        const int height = 1 + static_cast<int>(Random.Below(4));
        const int width = 1 + static_cast<int>(Random.Below(4));
        const int top = std::clamp(cell / Size - static_cast<int>(Random.Below(height)), 0,
                                   Size - height);
        const int left = std::clamp(cell % Size - static_cast<int>(Random.Below(width)), 0,
                                    Size - width);
        ReworkWindow(top, left, height, width);
    }

private:
    std::vector<TShape> Shapes;
    std::uint64_t TotalWeight = 0;
    TRandom Random;
    TSplit Split;

    const TShape& DrawShape()
    {
        std::uint64_t pick = Random.Below(TotalWeight);
        for (const TShape& s : Shapes) {
            if (pick < s.Weight)
                return s;
            pick -= s.Weight;
        }
        return Shapes.front();
    }

    // Frees every room that meets a random window of up to 4 x 4 cells and fills the freed
    // cells anew.
    void Rework()
    {
        const int height = 1 + static_cast<int>(Random.Below(4));
        const int width = 1 + static_cast<int>(Random.Below(4));
        const int top = static_cast<int>(Random.Below(Size - height + 1));
        const int left = static_cast<int>(Random.Below(Size - width + 1));
        ReworkWindow(top, left, height, width);
    }

    void ReworkWindow(int top, int left, int height, int width)
    {
        std::vector<int> freed;
        for (int r = top; r < top + height; ++r) {
            for (int c = left; c < left + width; ++c) {
                const int id = Split.RoomOf[r * Size + c];
                if (id < 0)
                    continue;
                for (int cell : Split.Rooms[id].Cells) {
                    Split.RoomOf[cell] = -1;
                    freed.push_back(cell);
                }
                Split.Rooms[id].Cells.clear();
            }
        }
        std::sort(freed.begin(), freed.end());
        Fill(freed);
    }

    // Covers the free cells, in reading order, with rooms of random shapes that stay on the
    // side of the picture where they start; a single cell always fits.
    void Fill(const std::vector<int>& freeCells)
    {
        for (int anchor : freeCells) {
            if (Split.RoomOf[anchor] >= 0)
                continue;
            const int ar = anchor / Size, ac = anchor % Size;
            const bool side = Inside(anchor);
            std::vector<int> cells = {anchor};
            int top = ar, left = ac, height = 1, width = 1;
            for (int attempt = 0; attempt < 12; ++attempt) {
                const TShape& s = DrawShape();
                const int r0 = ar - s.Cells[0][0], c0 = ac - s.Cells[0][1];
                if (r0 < 0 || c0 < 0 || r0 + s.Height > Size || c0 + s.Width > Size)
                    continue;
                std::vector<int> placed;
                for (const auto& [r, c] : s.Cells) {
                    const int cell = (r0 + r) * Size + (c0 + c);
                    if (Split.RoomOf[cell] >= 0 || Inside(cell) != side)
                        break;
                    placed.push_back(cell);
                }
                if (placed.size() != s.Cells.size())
                    continue;
                cells = std::move(placed);
                top = r0;
                left = c0;
                height = s.Height;
                width = s.Width;
                break;
            }
            AddRoom(std::move(cells), top, left, height, width, side);
        }
    }

    void AddRoom(std::vector<int> cells, int top, int left, int height, int width, bool side)
    {
        int id = 0;
        while (id < static_cast<int>(Split.Rooms.size()) && !Split.Rooms[id].Cells.empty())
            ++id;
        if (id == static_cast<int>(Split.Rooms.size()))
            Split.Rooms.emplace_back();
        for (int cell : cells)
            Split.RoomOf[cell] = id;
        TRoom& room = Split.Rooms[id];
        room.Cells = std::move(cells);
        room.Kind = KindOf(height, width);
        room.InsideFace = side;
        room.CentreRow = 2 * top + height;  // cell i spans doubled 2i .. 2i+2
        room.CentreCol = 2 * left + width;
    }
};

// Checks the finished split on its own terms: every cell in one room, every room on one side of
// the picture, connected, symmetric about its star, holding the cells its star touches.
bool CheckSplit(const TSplit& split)
{
    std::array<int, CellCount> owner;
    owner.fill(-1);
    for (std::size_t id = 0; id < split.Rooms.size(); ++id) {
        const TRoom& room = split.Rooms[id];
        for (int cell : room.Cells) {
            if (owner[cell] >= 0 || Inside(cell) != room.InsideFace)
                return false;
            owner[cell] = static_cast<int>(id);
        }
    }
    for (int cell = 0; cell < CellCount; ++cell)
        if (owner[cell] < 0)
            return false;
    for (std::size_t id = 0; id < split.Rooms.size(); ++id) {
        const TRoom& room = split.Rooms[id];
        if (room.Cells.empty())
            continue;
        std::vector<std::array<int, 2>> cells;
        for (int cell : room.Cells) {
            const int r = 2 * (cell / Size) + 1, c = 2 * (cell % Size) + 1;  // doubled centre
            const int mr = 2 * room.CentreRow - r, mc = 2 * room.CentreCol - c;
            if (mr < 1 || mr > 2 * Size - 1 || mc < 1 || mc > 2 * Size - 1 ||
                owner[(mr / 2) * Size + mc / 2] != static_cast<int>(id))
                return false;
            cells.push_back({cell / Size, cell % Size});
        }
        if (!Connected(cells))
            return false;
        for (int dr : {-1, 1})
            for (int dc : {-1, 1}) {
                const int r = room.CentreRow + dr * (room.CentreRow % 2 == 0 ? 1 : 0);
                const int c = room.CentreCol + dc * (room.CentreCol % 2 == 0 ? 1 : 0);
                if (owner[(r / 2) * Size + c / 2] != static_cast<int>(id))
                    return false;
            }
    }
    return true;
}

std::vector<std::string> ProblemLines(const TSplit& split)
{
    std::vector<std::string> lines = {"  25  25"};
    std::vector<std::string> grid(2 * Size + 1, std::string(2 * Size + 1, '.'));
    for (const TRoom& room : split.Rooms)
        if (!room.Cells.empty())
            grid[room.CentreRow][room.CentreCol] = room.InsideFace ? 'b' : 'w';
    lines.insert(lines.end(), grid.begin(), grid.end());
    return lines;
}

// The problem as the solvers see it: the stars of the problem lines in reading order.
TSolverPuzzle SolverPuzzleOf(const std::vector<std::string>& problem)
{
    TSolverPuzzle puzzle;
    puzzle.Rows = Size;
    puzzle.Cols = Size;
    for (int r = 0; r <= 2 * Size; ++r)
        for (int c = 0; c <= 2 * Size; ++c) {
            const char ch = problem[r + 1][c];
            if (ch == 'w' || ch == 'b')
                puzzle.Stars.push_back({static_cast<std::int16_t>(r), static_cast<std::int16_t>(c),
                                        ch == 'b' ? scBlack : scWhite});
        }
    return puzzle;
}

// The left clicks that draw every segment between two rooms, row by row.
std::vector<std::string> BoundaryMoves(const TSplit& split)
{
    std::vector<std::string> moves;
    char text[32];
    for (int r = 1; r < 2 * Size; ++r) {
        for (int c = 1; c < 2 * Size; ++c) {
            if ((r + c) % 2 == 0)
                continue;
            int a, b;
            if (r % 2 != 0) {  // vertical segment between the cells left and right
                a = (r / 2) * Size + (c / 2 - 1);
                b = (r / 2) * Size + c / 2;
            } else {  // horizontal segment between the cells above and below
                a = (r / 2 - 1) * Size + c / 2;
                b = (r / 2) * Size + c / 2;
            }
            if (split.RoomOf[a] != split.RoomOf[b]) {
                std::snprintf(text, sizeof text, "%4d%4d%4d", 1, r, c);
                moves.emplace_back(text);
            }
        }
    }
    return moves;
}

bool WriteLines(const std::string& path, const std::vector<std::string>& lines, const char* end)
{
    std::ofstream out(path, std::ios::binary);
    for (const std::string& line : lines)
        out << line << end;
    out.close();
    if (!out) {
        std::fprintf(stderr, "make_sample: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sample SOURCE_ROOT\n");
        return 2;
    }
    const std::string root = argv[1];

    TSampleMaker maker;
    const long steps = maker.Search(5'000'000);
    if (steps < 0) {
        std::fprintf(stderr, "make_sample: the search did not meet the numbers\n");
        return 1;
    }
    // Rework around a cell where a second solution differs until there is none.
    int reworks = 0;
    for (;;) {
        const TVerdictResult verdict = CheckUniqueness(SolverPuzzleOf(ProblemLines(maker.Result())));
        if (verdict.Verdict == vdUnique)
            break;
        if (verdict.Verdict != vdSeveral || ++reworks > 10000) {
            std::fprintf(stderr, "make_sample: no unique problem (verdict %d)\n", verdict.Verdict);
            return 1;
        }
        maker.ReworkAround(verdict.DiffCells[reworks % verdict.DiffCells.size()]);
        if (maker.Search(5'000'000) < 0) {
            std::fprintf(stderr, "make_sample: the search did not meet the numbers again\n");
            return 1;
        }
    }
    std::printf("reworks for a unique solution: %d\n", reworks);
    const TSplit& split = maker.Result();
    if (!CheckSplit(split)) {
        std::fprintf(stderr, "make_sample: the split is not a valid solution\n");
        return 1;
    }

    std::array<int, KindCount> kinds{};
    int inside = 0, outside = 0, rooms = 0;
    for (const TRoom& room : split.Rooms) {
        if (room.Cells.empty())
            continue;
        ++rooms;
        ++kinds[room.Kind];
        ++(room.InsideFace ? inside : outside);
    }
    std::printf("shapes in the library: %zu; search steps: %ld\n", maker.ShapeCount(), steps);
    std::printf("stars: %d (white %d, black %d)\n", rooms, outside, inside);
    for (int k = 0; k < KindCount; ++k)
        std::printf("  on %s: %d\n", KindNames[k], kinds[k]);

    std::vector<std::string> problem = ProblemLines(split);
    problem.push_back(" ");  // the blank last line: a game of no moves and no seconds

    std::vector<std::string> literals = {
        "// The built-in sample: 25 x 25, 185 stars; solved, it shows a cat's face.",
        "// Written by tools/make_sample.cpp; make it anew instead of editing it."};
    for (const std::string& line : problem)
        literals.push_back("\"" + line + "\",");

    std::vector<std::string> game(problem.begin(), problem.end() - 1);
    const std::vector<std::string> moves = BoundaryMoves(split);
    char header[32];
    std::snprintf(header, sizeof header, "%4d %d", static_cast<int>(moves.size()), 0);
    game.emplace_back(header);
    game.insert(game.end(), moves.begin(), moves.end());

    std::vector<std::string> colours;
    for (const char* row : Picture) {
        std::string line(row);
        for (char& ch : line)
            ch = ch == '#' ? 'B' : 'Y';
        colours.push_back(line);
    }

    if (!WriteLines(root + "/src/core/files/SamplePuzzle.inc", literals, "\n") ||
        !WriteLines(root + "/tests/data/sample-solution.txt", game, "\r\n") ||
        !WriteLines(root + "/tests/data/sample-picture.txt", colours, "\n"))
        return 1;
    std::printf("boundary moves: %zu\n", moves.size());
    return 0;
}
