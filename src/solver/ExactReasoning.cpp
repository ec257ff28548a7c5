// The exact engine's reasoning: removing a candidate removes its mirror pair, a cell left with
// one candidate decides its mirror cell, and a star that lost a pair gets its connection
// checked; every removal goes on the trail so that a step back restores it exactly.

#include "solver/ExactEngine.h"

#include <algorithm>

void TExactEngine::KillOne(int pair)
{
    Alive[pair] = 0;
    Trail.push_back(pair);
    const TPair& p = Pairs[pair];
    const int left = --Domain[p.Cell];
    if (left == 0) {
        Conflict = true;
    } else if (left == 1) {
        DecidedCells.push_back(p.Cell);
        --Undecided;
    }
    if (p.Star != CheckingStar && !Dirty[p.Star] && MayCut(pair)) {
        Dirty[p.Star] = 1;
        DirtyStars.push_back(p.Star);
    }
}

bool TExactEngine::MayCut(int pair) const
{
    // Whether removing the pair may leave some of the star's live pairs cut off from its cells.
    // Its eight neighbours are walked round in order (consecutive ones are side by side): when
    // the live side neighbours all lie on one run of live neighbours, they stay joined without
    // it, so every other pair keeps a path and the connection check can wait. A pair with no
    // live side neighbour was a dead end. What the check would also find, a cell on every path
    // to a decided one, is found at the next check of the star (a decided cell always asks).
    const int* next = Pairs[pair].Next;  // up, down, left, right
    const auto corner = [&](int a, int b) {
        if (next[a] >= 0)
            return Pairs[next[a]].Next[b];
        return next[b] >= 0 ? Pairs[next[b]].Next[a] : -1;
    };
    const int ring[8] = {next[0], corner(0, 3), next[3], corner(1, 3),
                         next[1], corner(1, 2), next[2], corner(0, 2)};
    bool live[8];
    for (int k = 0; k < 8; ++k)
        live[k] = ring[k] >= 0 && Alive[ring[k]];
    int runs = 0;  // runs of live neighbours that hold a side neighbour
    for (int k = 0; k < 8; ++k) {
        if (!live[k] || live[(k + 7) % 8])
            continue;
        bool side = false;
        for (int m = k; m < k + 8 && live[m % 8]; ++m)
            side = side || m % 2 == 0;
        runs += side ? 1 : 0;
    }
    // No run at all: no live neighbour, or all eight live and joined round the ring.
    return runs > 1;
}

void TExactEngine::Kill(int pair)
{
    if (!Alive[pair])
        return;
    KillOne(pair);
    const int mirror = Pairs[pair].Mirror;
    if (mirror >= 0 && Alive[mirror])
        KillOne(mirror);
}

void TExactEngine::CheckConnection(int star)
{
    // A depth-first search from the star's cells (taken together as one root) through its live
    // pairs. What it does not reach goes; the reached set is symmetric, so removing the rest
    // keeps the pairs closed under the mirror. A cell whose removal would cut a decided cell of
    // the star off from the root lies on every path to it: it must be the star's too.
    ++StampNow;
    int time = 0;
    int reached = 0;
    Forced.clear();
    for (int k = CoreStart[star]; k < CoreStart[star + 1]; ++k) {
        const int cell = CoreCells[k];
        const int p = FindPair(cell, star);
        if (p < 0 || !Alive[p]) {
            Conflict = true;
            return;
        }
        Stamp[cell] = StampNow;
        Disc[cell] = 0;
        Low[cell] = 0;
        ++reached;
    }
    const auto visit = [&](int p) {
        const int cell = Pairs[p].Cell;
        Stamp[cell] = StampNow;
        Disc[cell] = Low[cell] = ++time;
        Holds[cell] = Domain[cell] == 1;
        ++reached;
        Walk.push_back({p, 0});
    };
    for (int k = CoreStart[star]; k < CoreStart[star + 1]; ++k) {
        const int corePair = FindPair(CoreCells[k], star);
        for (int first : Pairs[corePair].Next) {
            if (first < 0 || !Alive[first] || Stamp[Pairs[first].Cell] == StampNow)
                continue;
            visit(first);
            while (!Walk.empty()) {
                auto& [p, next] = Walk.back();
                const int cell = Pairs[p].Cell;
                if (next < 4) {
                    const int n = Pairs[p].Next[next++];
                    if (n < 0 || !Alive[n])
                        continue;
                    const int other = Pairs[n].Cell;
                    if (Stamp[other] == StampNow)
                        Low[cell] = std::min(Low[cell], Disc[other]);
                    else
                        visit(n);
                    continue;
                }
                Walk.pop_back();
                if (Walk.empty())
                    break;
                const int parent = Pairs[Walk.back().first].Cell;
                Low[parent] = std::min(Low[parent], Low[cell]);
                if (Holds[cell]) {
                    if (Low[cell] >= Disc[parent] && Domain[parent] > 1)
                        Forced.push_back(parent);
                    Holds[parent] = 1;
                }
            }
        }
    }
    WorkLeft -= reached;
    CheckingStar = star;
    if (reached != StarStart[star + 1] - StarStart[star]) {
        for (int k = StarStart[star]; k < StarStart[star + 1]; ++k) {
            const int p = StarPairs[k];
            if (Alive[p] && Stamp[Pairs[p].Cell] != StampNow)
                Kill(p);
        }
    }
    for (int cell : Forced)
        for (int p = CellStart[cell]; p < CellStart[cell + 1]; ++p)
            if (Pairs[p].Star != star)
                Kill(p);
    CheckingStar = -1;
}

void TExactEngine::Decide(int cell)
{
    // The cell's owner is known: so is its mirror's, and the owner may have new cells to hold.
    int pair = CellStart[cell];
    while (!Alive[pair])
        ++pair;
    const int star = Pairs[pair].Star;
    const int mirrorCell = Pairs[Pairs[pair].Mirror].Cell;
    if (Domain[mirrorCell] > 1)
        for (int p = CellStart[mirrorCell]; p < CellStart[mirrorCell + 1]; ++p)
            if (Pairs[p].Star != star)
                Kill(p);
    if (!Dirty[star]) {
        Dirty[star] = 1;
        DirtyStars.push_back(star);
    }
}

void TExactEngine::DropQueues()
{
    for (int star : DirtyStars)
        Dirty[star] = 0;
    DirtyStars.clear();
    DecidedCells.clear();
    Walk.clear();
}

bool TExactEngine::Propagate()
{
    // A cancel request ends the reasoning as a contradiction would; the callers look at
    // Cancelled before they believe one. The flag is read before every eighth connection check
    // (each a walk over one star's candidates), so a cancel is seen within a millisecond.
    int checks = 0;
    while (!Conflict) {
        if (!DecidedCells.empty()) {
            const int cell = DecidedCells.back();
            DecidedCells.pop_back();
            if (Domain[cell] == 1)
                Decide(cell);
        } else if (!DirtyStars.empty()) {
            const int star = DirtyStars.back();
            DirtyStars.pop_back();
            Dirty[star] = 0;
            if (Cancelled || ((++checks & 7) == 0 && CancelRequested()))
                break;
            CheckConnection(star);
        } else {
            return true;
        }
    }
    DropQueues();
    return false;
}

void TExactEngine::UndoTo(std::size_t mark)
{
    while (Trail.size() > mark) {
        const int pair = Trail.back();
        Trail.pop_back();
        Alive[pair] = 1;
        if (++Domain[Pairs[pair].Cell] == 2)
            ++Undecided;
    }
    Conflict = false;
}

int TExactEngine::OwnerOf(int cell) const
{
    for (int p = CellStart[cell]; p < CellStart[cell + 1]; ++p)
        if (Alive[p])
            return Pairs[p].Star;
    return NoOwner;
}
