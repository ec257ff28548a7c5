// The exact engine's candidates: every pair (cell, star) that the star could own at all, found
// outwards from the star's cells, with the links to the mirror pair and to the pairs of the
// same star next door, and the claims of the stars' own cells applied.

#include "solver/ExactEngine.h"
#include "solver/SliceFill.h"

#include <algorithm>

int TExactEngine::FindPair(int cell, int star) const
{
    for (int p = CellStart[cell]; p < CellStart[cell + 1]; ++p)
        if (Pairs[p].Star == star)
            return p;
    return -1;
}

bool TExactEngine::Setup()
{
    Rows = Puzzle.Rows;
    Cols = Puzzle.Cols;
    CellCount = Puzzle.CellCount();
    StarCount = static_cast<int>(Puzzle.Stars.size());
    if (StarCount == 0 || Rows <= 0 || Cols <= 0)
        return false;

    // Claims: a cell touched by two stars has no owner that could satisfy both.
    std::vector<int> claim(CellCount, -1);
    CoreStart.assign(StarCount + 1, 0);
    for (int s = 0; s < StarCount; ++s) {
        CoreStart[s] = static_cast<int>(CoreCells.size());
        const TSolverStar& star = Puzzle.Stars[s];
        if (star.Row < 1 || star.Col < 1 || star.Row >= Puzzle.Height() - 1 ||
            star.Col >= Puzzle.Width() - 1)
            return false;  // on the frame or outside: not a puzzle
        // The cells around the point: rows and columns of odd coordinate next to it.
        const int top = (star.Row - 1) / 2;
        const int bottom = star.Row / 2;
        const int left = (star.Col - 1) / 2;
        const int right = star.Col / 2;
        for (int cell : {top * Cols + left, top * Cols + right, bottom * Cols + left,
                         bottom * Cols + right}) {
            if (static_cast<int>(CoreCells.size()) > CoreStart[s] &&
                std::find(CoreCells.begin() + CoreStart[s], CoreCells.end(), cell) !=
                    CoreCells.end())
                continue;
            if (claim[cell] >= 0)
                return false;
            claim[cell] = s;
            CoreCells.push_back(cell);
        }
        if (static_cast<int>(CoreCells.size()) == CoreStart[s])
            return false;  // a star outside the board
    }
    CoreStart[StarCount] = static_cast<int>(CoreCells.size());
    // Only a room whose star sits on a cell's centre has an odd number of cells (its mirror
    // pairs up every other cell): the board has none when the parities disagree. The groups
    // are checked the same way later (Components); this catches a wide board before its
    // candidates are set up.
    int centred = 0;
    for (int s = 0; s < StarCount; ++s)
        centred += CoreStart[s + 1] - CoreStart[s] == 1;
    if (centred % 2 != CellCount % 2)
        return false;

    // Candidates: from the star's cells outwards through cells that are free or its own and
    // whose mirror is too. A room holds the path to each of its cells and the mirror of that
    // path, so nothing beyond this reach can ever be the star's.
    //
    // On a wide board of big rooms the stars reach far and this is millions of pairs: the
    // cancel flag is read every SetupCheckEvery pairs, and the pairs are kept in slices (no
    // copy of them all when they outgrow their store), so that an edit never waits for it.
    std::vector<std::vector<std::pair<int, int>>> found(1);  // (cell, star), in slices
    std::vector<std::pair<int, int>>* filling = &found.back();
    filling->reserve(std::min<std::size_t>(FillSlice, 2 * std::size_t(CellCount)));
    std::size_t foundCount = 0;
    Stamp.assign(CellCount, -1);
    std::size_t nextCheck = 0;
    for (int s = 0; s < StarCount; ++s) {
        if (foundCount >= nextCheck) {
            if (CancelRequested())
                return false;
            nextCheck = foundCount + SetupCheckEvery;
        }
        const int sumRow = Puzzle.Stars[s].Row - 1;  // mirror of cell (i, j): (sumRow-i, sumCol-j)
        const int sumCol = Puzzle.Stars[s].Col - 1;
        Queue.clear();
        for (int k = CoreStart[s]; k < CoreStart[s + 1]; ++k) {
            Stamp[CoreCells[k]] = s;
            Queue.push_back(CoreCells[k]);
        }
        for (std::size_t head = 0; head < Queue.size(); ++head) {
            const int cell = Queue[head];
            if (filling->size() == FillSlice) {
                filling = &found.emplace_back();
                filling->reserve(FillSlice);
            }
            filling->emplace_back(cell, s);
            const int i = cell / Cols;
            const int j = cell % Cols;
            const int next[4][2] = {{i - 1, j}, {i + 1, j}, {i, j - 1}, {i, j + 1}};
            for (const auto& n : next) {
                const int mi = sumRow - n[0];
                const int mj = sumCol - n[1];
                if (n[0] < 0 || n[0] >= Rows || n[1] < 0 || n[1] >= Cols || mi < 0 ||
                    mi >= Rows || mj < 0 || mj >= Cols)
                    continue;
                const int a = n[0] * Cols + n[1];
                const int b = mi * Cols + mj;
                if (Stamp[a] == s || (claim[a] >= 0 && claim[a] != s) ||
                    (claim[b] >= 0 && claim[b] != s))
                    continue;
                Stamp[a] = s;
                Queue.push_back(a);
            }
        }
        foundCount += Queue.size();
    }

    // Order by cell (counting sort keeps stars ascending within a cell).
    CellStart.assign(CellCount + 1, 0);
    for (const auto& slice : found)
        for (const auto& f : slice)
            ++CellStart[f.first + 1];
    for (int c = 0; c < CellCount; ++c)
        CellStart[c + 1] += CellStart[c];
    // The pairs were found star by star, so within a cell they stay in star order.
    const auto stop = [this] { return CancelRequested(); };
    if (!FillInSlices(Pairs, foundCount, TPair{-1, -1, -1, {-1, -1, -1, -1}}, stop))
        return false;
    {
        std::vector<int> fill(CellStart.begin(), CellStart.end() - 1);
        for (const auto& slice : found) {
            if (CancelRequested())
                return false;
            for (const auto& f : slice)
                Pairs[fill[f.first]++] = {f.first, f.second, -1, {-1, -1, -1, -1}};
        }
    }
    found.clear();
    found.shrink_to_fit();
    StarStart.assign(StarCount + 1, 0);
    for (const TPair& pair : Pairs)
        ++StarStart[pair.Star + 1];
    for (int s = 0; s < StarCount; ++s)
        StarStart[s + 1] += StarStart[s];
    if (!FillInSlices(StarPairs, Pairs.size(), 0, stop))
        return false;
    {
        std::vector<int> fill(StarStart.begin(), StarStart.end() - 1);
        for (int p = 0; p < static_cast<int>(Pairs.size()); ++p)
            StarPairs[fill[Pairs[p].Star]++] = p;
    }
    // The links, star by star: the star's pairs are entered on a board of pair ids, read off
    // it and wiped again, so each link costs a lookup instead of a walk through a cell's pairs.
    if (CancelRequested())
        return false;
    std::vector<int> pairAt(CellCount, -1);
    nextCheck = 0;
    for (int s = 0; s < StarCount; ++s) {
        if (static_cast<std::size_t>(StarStart[s]) >= nextCheck) {
            if (CancelRequested())
                return false;
            nextCheck = static_cast<std::size_t>(StarStart[s]) + SetupCheckEvery;
        }
        const TSolverStar& star = Puzzle.Stars[s];
        for (int k = StarStart[s]; k < StarStart[s + 1]; ++k)
            pairAt[Pairs[StarPairs[k]].Cell] = StarPairs[k];
        for (int k = StarStart[s]; k < StarStart[s + 1]; ++k) {
            TPair& pair = Pairs[StarPairs[k]];
            const int i = pair.Cell / Cols;
            const int j = pair.Cell % Cols;
            pair.Mirror = pairAt[(star.Row - 1 - i) * Cols + (star.Col - 1 - j)];
            const int next[4][2] = {{i - 1, j}, {i + 1, j}, {i, j - 1}, {i, j + 1}};
            for (int n = 0; n < 4; ++n) {
                const int ni = next[n][0];
                const int nj = next[n][1];
                if (ni >= 0 && ni < Rows && nj >= 0 && nj < Cols)
                    pair.Next[n] = pairAt[ni * Cols + nj];
            }
        }
        for (int k = StarStart[s]; k < StarStart[s + 1]; ++k)
            pairAt[Pairs[StarPairs[k]].Cell] = -1;
    }

    if (CancelRequested())
        return false;
    if (!FillInSlices(Alive, Pairs.size(), std::uint8_t{1}, stop))
        return false;
    Domain.resize(CellCount);
    for (int c = 0; c < CellCount; ++c) {
        Domain[c] = CellStart[c + 1] - CellStart[c];
        if (Domain[c] == 0)
            return false;
    }
    Cuts.assign(StarCount, {});
    NeedFull.assign(StarCount, 1);
    IsCore.assign(CellCount, 0);
    for (int cell : CoreCells)
        IsCore[cell] = 1;
    // A claimed cell belongs to its star: every other candidate there goes.
    Dirty.assign(StarCount, 0);
    for (int c = 0; c < CellCount; ++c)
        if (claim[c] >= 0)
            for (int p = CellStart[c]; p < CellStart[c + 1]; ++p)
                if (Pairs[p].Star != claim[c])
                    Kill(p);
    Stamp.assign(CellCount, 0);
    StampNow = 0;
    Disc.assign(CellCount, 0);
    Low.assign(CellCount, 0);
    Holds.assign(CellCount, 0);
    return !Conflict;
}
