// The solution hunt. The board as it stands is kept as Alive flags of the engine's pairs: a cell
// with an owner has only its owner's pair alive, a hole has none. A window gets back the pairs
// the engine left it, and the learning search, which takes cells outside its group as decided,
// fills it.

#include "solver/SolutionHunt.h"

#include "solver/RandomPartition.h"

#include <algorithm>
#include <queue>
#include <cstdio>
#include <cstdlib>

TSolutionHunt::TSolutionHunt(const TSolverPuzzle& puzzle, const TCandidateGraph& graph,
                             const std::atomic<bool>* stop)
    : Puzzle(puzzle), Root(graph), Stop(stop)
{
}

void TSolutionHunt::Fix(int cell, int star)
{
    Owner[cell] = static_cast<std::uint16_t>(star);
    for (int p = Root.CellStart[cell]; p < Root.CellStart[cell + 1]; ++p)
        Alive[p] = Root.Alive[p] && Root.Pairs[p].Star == star;
}

void TSolutionHunt::Free(int cell)
{
    Owner[cell] = NoOwner;
    for (int p = Root.CellStart[cell]; p < Root.CellStart[cell + 1]; ++p)
        Alive[p] = 0;
}

void TSolutionHunt::Grow(const std::vector<int>& cells, std::uint64_t seed)
{
    // All rooms at once, nearest cells first: a free neighbour of a room is taken together with
    // its mirror, so that every room stays symmetric and connected; among offers of the same
    // distance from their stars the order is random. Rooms come out compact, and the holes lie
    // where they meet.
    TSolverRandom random(seed);
    std::vector<std::uint8_t> inGroup(static_cast<std::size_t>(Puzzle.CellCount()), 0);
    for (int cell : cells)
        inGroup[cell] = 1;
    for (int cell : cells)
        Free(cell);
    using TOffer = std::pair<std::uint64_t, int>;  // (distance, random), pair
    std::priority_queue<TOffer, std::vector<TOffer>, std::greater<>> offers;
    const auto offer = [&](int pair) {
        for (int n : Root.Pairs[pair].Next) {
            if (n < 0 || !Root.Alive[n] || Owner[Root.Pairs[n].Cell] != NoOwner ||
                !inGroup[Root.Pairs[n].Cell])
                continue;
            const TSolverStar& star = Puzzle.Stars[Root.Pairs[n].Star];
            const int dr = Puzzle.CellRow(Root.Pairs[n].Cell) - star.Row;
            const int dc = Puzzle.CellCol(Root.Pairs[n].Cell) - star.Col;
            const auto distance = static_cast<std::uint64_t>(dr * dr + dc * dc);
            offers.emplace((distance << 32) | (random.Next() & 0xFFFFFFFFu), n);
        }
    };
    for (int cell : cells) {
        const int i = cell / Puzzle.Cols;
        const int j = cell % Puzzle.Cols;
        const int next[4][2] = {{i - 1, j}, {i + 1, j}, {i, j - 1}, {i, j + 1}};
        for (const auto& n : next) {
            if (n[0] < 0 || n[0] >= Puzzle.Rows || n[1] < 0 || n[1] >= Puzzle.Cols)
                continue;
            const int other = n[0] * Puzzle.Cols + n[1];
            if (inGroup[other] || Owner[other] == NoOwner)
                continue;
            for (int p = Root.CellStart[other]; p < Root.CellStart[other + 1]; ++p)
                if (Alive[p])
                    offer(p);
        }
    }
    int taken = 0;
    while (!offers.empty()) {
        if ((++taken & 1023) == 0 && Stopped())
            return;
        const int pair = offers.top().second;
        offers.pop();
        const int cell = Root.Pairs[pair].Cell;
        const int mirror = Root.Pairs[pair].Mirror;
        if (Owner[cell] != NoOwner || mirror < 0 || !Root.Alive[mirror])
            continue;
        const int mirrorCell = Root.Pairs[mirror].Cell;
        if ((Owner[mirrorCell] != NoOwner && mirrorCell != cell) || !inGroup[mirrorCell])
            continue;
        const int star = Root.Pairs[pair].Star;
        Fix(cell, star);
        Fix(mirrorCell, star);
        offer(pair);
        offer(mirror);
    }
}

std::vector<int> TSolutionHunt::Window(int cell, int radius,
                                       const std::vector<std::uint8_t>& inGroup)
{
    // The square around the cell, and the whole room of every cell in it: a room held fixed
    // in part would tie the freed cells to its mirror images outside.
    std::vector<int> window;
    const int i = cell / Puzzle.Cols;
    const int j = cell % Puzzle.Cols;
    ++WindowStamp;
    std::vector<int> stars;
    const auto add = [&](int c) {
        if (inGroup[c] && InWindow[c] != WindowStamp) {
            window.push_back(c);
            InWindow[c] = WindowStamp;
        }
    };
    for (int r = std::max(0, i - radius); r <= std::min(Puzzle.Rows - 1, i + radius); ++r) {
        for (int c = std::max(0, j - radius); c <= std::min(Puzzle.Cols - 1, j + radius); ++c) {
            const int at = r * Puzzle.Cols + c;
            if (!inGroup[at])
                continue;
            add(at);
            if (Owner[at] != NoOwner && StarStamp[Owner[at]] != WindowStamp) {
                StarStamp[Owner[at]] = WindowStamp;
                stars.push_back(Owner[at]);
            }
        }
    }
    // A hole can go to a star only together with its mirror image: free that too.
    const std::size_t squareEnd = window.size();
    for (std::size_t w = 0; w < squareEnd; ++w) {
        const int at = window[w];
        if (Owner[at] != NoOwner)
            continue;
        for (int p = Root.CellStart[at]; p < Root.CellStart[at + 1]; ++p) {
            if (!Root.Alive[p] || Root.Pairs[p].Mirror < 0)
                continue;
            const int mirror = Root.Pairs[Root.Pairs[p].Mirror].Cell;
            add(mirror);
            if (Owner[mirror] != NoOwner && StarStamp[Owner[mirror]] != WindowStamp) {
                StarStamp[Owner[mirror]] = WindowStamp;
                stars.push_back(Owner[mirror]);
            }
        }
    }
    for (int star : stars)
        for (int k = Root.StarStart[star]; k < Root.StarStart[star + 1]; ++k) {
            const int c = Root.Pairs[Root.StarPairs[k]].Cell;
            if (Owner[c] == star)
                add(c);
        }
    return window;
}

int TSolutionHunt::Fill(TLearningSearch& search, const std::vector<int>& window, bool wantTwo,
                        std::vector<std::uint16_t>& second)
{
    std::vector<std::uint16_t> before(window.size());
    for (std::size_t k = 0; k < window.size(); ++k) {
        const int cell = window[k];
        before[k] = Owner[cell];
        Owner[cell] = NoOwner;
        for (int p = Root.CellStart[cell]; p < Root.CellStart[cell + 1]; ++p)
            Alive[p] = Root.Alive[p];
    }
    const int found = search.Count(window, wantTwo, Owner, second);
    for (std::size_t k = 0; k < window.size(); ++k) {
        const int cell = window[k];
        if (found > 0)
            Fix(cell, Owner[cell]);
        else if (before[k] != NoOwner)
            Fix(cell, before[k]);
        else
            Free(cell);
    }
    return found;
}

bool TSolutionHunt::Run(const std::vector<int>& cells, bool wantTwo,
                        std::vector<std::uint16_t>& first, std::vector<std::uint16_t>& second)
{
    const int cellCount = Puzzle.CellCount();
    Alive = Root.Alive;
    Owner.assign(static_cast<std::size_t>(cellCount), NoOwner);
    for (int cell = 0; cell < cellCount; ++cell) {
        int alive = -1;
        for (int p = Root.CellStart[cell]; p < Root.CellStart[cell + 1]; ++p)
            if (Root.Alive[p])
                alive = alive == -1 ? Root.Pairs[p].Star : -2;
        if (alive >= 0)
            Owner[cell] = static_cast<std::uint16_t>(alive);
    }
    InWindow.assign(static_cast<std::size_t>(cellCount), 0);
    StarStamp.assign(Puzzle.Stars.size(), 0);
    std::vector<std::uint8_t> inGroup(static_cast<std::size_t>(cellCount), 0);
    for (int cell : cells)
        inGroup[cell] = 1;
    const TCandidateGraph graph{Root.Pairs,     Alive,          Root.Domain,
                                Root.CellStart, Root.StarPairs, Root.StarStart,
                                Root.CoreCells, Root.CoreStart};
    TLearningSearch search(Puzzle, graph, Stop);

    Grow(cells, 0x51ED2701u + cells.size());
    if (getenv("BRINDLEMAR_TRACE")) { int holes = 0; for (int c : cells) holes += Owner[c] == NoOwner; fprintf(stderr, "holes %d of %zu\n", holes, cells.size()); }
    // Mend the holes.
    const int largest = std::max(Puzzle.Rows, Puzzle.Cols);
    std::vector<std::uint16_t> spare(static_cast<std::size_t>(cellCount), NoOwner);
    for (int cell : cells) {
        if (Owner[cell] != NoOwner)
            continue;
        bool mended = false;
        for (int radius = 2; !mended; radius *= 2) {
            if (Stopped())
                return false;
            const auto w = Window(cell, radius, inGroup);
            mended = Fill(search, w, false, spare) > 0;
            if (getenv("BRINDLEMAR_TRACE")) fprintf(stderr, "mend %d radius %d window %zu -> %d conflicts %lld\n", cell, radius, w.size(), (int)mended, (long long)search.Conflicts());
            if (!mended && radius > largest)
                return false;  // no filling even of the whole group: leave it to the proof
        }
    }
    first = Owner;
    if (!wantTwo)
        return true;
    // A second filling of some window. Windows overlap by half their side; small ones first.
    for (int radius = 2; radius <= 8; radius *= 2) {
        std::vector<std::uint8_t> tried(static_cast<std::size_t>(cellCount), 0);
        for (int cell : cells) {
            if (Stopped())
                return false;
            const int i = cell / Puzzle.Cols;
            const int j = cell % Puzzle.Cols;
            const int step = radius;
            const int ci = std::min(Puzzle.Rows - 1, (i / step) * step + step / 2);
            const int cj = std::min(Puzzle.Cols - 1, (j / step) * step + step / 2);
            const int centre = ci * Puzzle.Cols + cj;
            if (tried[centre])
                continue;
            tried[centre] = 1;
            second = Owner;
            if (Fill(search, Window(centre, radius, inGroup), true, second) == 2) {
                // The window now holds the first filling; second holds the other.
                first = Owner;
                for (int k = 0; k < cellCount; ++k)
                    if (InWindow[k] != WindowStamp)
                        second[k] = Owner[k];
                return true;
            }
        }
    }
    return false;
}
