// The exact engine's reasoning and its search by probing and guessing, in one file so that the
// removals inline into the probes. Removing a candidate removes its mirror pair, a cell left
// with one candidate decides its mirror cell, and a star that lost a pair gets its connection
// checked; every removal goes on the trail so that a step back restores it exactly.

#include "solver/ExactEngine.h"
#include "solver/PairRing.h"

#include <algorithm>
#include <cstdlib>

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
    if (p.Star == CheckingStar)
        return;
    if (!Dirty[p.Star]) {
        if (MayCut(pair)) {
            DirtyStars.push_back(p.Star);
            if (StarStart[p.Star + 1] - StarStart[p.Star] >= CutsFrom) {
                Dirty[p.Star] = 2;
                Cuts[p.Star].push_back(pair);
            } else {
                Dirty[p.Star] = 1;
            }
        }
    } else if (Dirty[p.Star] == 2) {
        // Every later loss too, even one that cuts nothing: it may be what a part cut off
        // before still touched, so that the part now borders only this pair.
        Cuts[p.Star].push_back(pair);
    }
}

bool TExactEngine::NeedsWhole(int star)
{
    // A decided cell of the star beyond its own cells asks for the cells on every path to it,
    // and a lost pair on its own cells is a contradiction: both are the whole check's to find.
    // LiveNow counts its live pairs, the work the whole check would have done.
    if (NeedFull[star])
        return true;
    LiveNow = 0;
    for (int k = StarStart[star]; k < StarStart[star + 1]; ++k) {
        const int p = StarPairs[k];
        const int cell = Pairs[p].Cell;
        if (Alive[p] ? Domain[cell] == 1 && !IsCore[cell] : IsCore[cell] != 0)
            return true;
        LiveNow += Alive[p];
    }
    return false;
}

bool TExactEngine::MayCut(int pair) const
{
    // Whether removing the pair may leave some of the star's live pairs cut off from its cells.
    // When it cannot, every other pair keeps a path and the connection check can wait. A pair
    // with no live side neighbour was a dead end. What the check would also find, a cell on
    // every path to a decided one, is found at the next check of the star (a decided cell
    // always asks).
    return RingMayCut(Pairs, pair, [this](int p) { return Alive[p] != 0; });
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

void TExactEngine::CheckCuts(int star)
{
    // Only what the lost pairs cut off can have gone, and nothing of the star can have been
    // cut off before (its last check removed all that was): a search starts beside each lost
    // pair, and the searches take one step each in turn, each going first towards the star. A
    // search that meets the star's cells, or a search that did, is joined; one that meets
    // another still searching takes it over; one that runs out is a part cut off, and goes. So
    // a small part cut off costs about its own size, and the side joined to the star about its
    // way back there. The mirror of a part cut off is cut off too, which keeps the pairs closed
    // under the mirror.
    ++StampNow;
    SideCount = 0;
    SideOf.clear();
    SideState.clear();
    Active.clear();
    // The star's place, doubled: its cells lie symmetric about it.
    int centreRow = 0;
    int centreCol = 0;
    {
        int top = Rows, bottom = -1, left = Cols, right = -1;
        for (int k = CoreStart[star]; k < CoreStart[star + 1]; ++k) {
            top = std::min(top, CoreCells[k] / Cols);
            bottom = std::max(bottom, CoreCells[k] / Cols);
            left = std::min(left, CoreCells[k] % Cols);
            right = std::max(right, CoreCells[k] % Cols);
        }
        centreRow = top + bottom;
        centreCol = left + right;
    }
    const auto away = [&](int pair) {
        const int cell = Pairs[pair].Cell;
        return std::abs(2 * (cell / Cols) - centreRow) + std::abs(2 * (cell % Cols) - centreCol);
    };
    const auto open = [&](int pair) {
        if (static_cast<int>(Sides.size()) == SideCount) {
            Sides.emplace_back();
            Stacks.emplace_back();
        }
        Sides[SideCount].assign(1, pair);
        Stacks[SideCount].assign(1, pair);
        SideOf.push_back(SideCount);
        SideState.push_back(0);
        Active.push_back(SideCount);
        ++SideCount;
    };
    for (int lost : Cuts[star]) {
        for (int n : Pairs[lost].Next) {
            if (n < 0 || !Alive[n] || IsCore[Pairs[n].Cell] || Stamp[Pairs[n].Cell] == StampNow)
                continue;
            Stamp[Pairs[n].Cell] = StampNow;
            Disc[Pairs[n].Cell] = SideCount;
            open(n);
        }
    }
    const auto root = [&](int k) {
        while (SideOf[k] != k)
            k = SideOf[k] = SideOf[SideOf[k]];
        return k;
    };
    CheckingStar = star;
    while (!Active.empty()) {
        std::size_t kept = 0;
        for (std::size_t at = 0; at < Active.size(); ++at) {
            const int k = Active[at];
            if (SideOf[k] != k || SideState[k] != 0)
                continue;
            std::vector<int>& stack = Stacks[k];
            if (stack.empty()) {
                SideState[k] = 2;
                for (int j = 0; j < SideCount; ++j)
                    if (root(j) == k)
                        for (int p : Sides[j])
                            Kill(p);
                continue;
            }
            const int p = stack.back();
            stack.pop_back();
            Active[kept++] = k;
            if (!Alive[p])
                continue;
            int fresh[4];
            int freshCount = 0;
            bool joined = false;
            for (int n : Pairs[p].Next) {
                if (n < 0 || !Alive[n])
                    continue;
                const int cell = Pairs[n].Cell;
                if (IsCore[cell]) {
                    joined = true;
                    break;
                }
                if (Stamp[cell] != StampNow) {
                    Stamp[cell] = StampNow;
                    Disc[cell] = k;
                    Sides[k].push_back(n);
                    fresh[freshCount++] = n;
                    continue;
                }
                const int met = root(Disc[cell]);
                if (met == k)
                    continue;
                if (SideState[met] == 1) {
                    joined = true;
                    break;
                }
                // Another search still going: this one takes over what is left there (a part
                // runs out only when every search that met it has).
                std::vector<int>& from = Stacks[met];
                stack.insert(stack.end(), from.begin(), from.end());
                from.clear();
                SideOf[met] = k;
            }
            // The neighbour nearest the star is looked at first.
            int far[4];
            for (int i = 0; i < freshCount; ++i) {
                far[i] = away(fresh[i]);
                for (int j = i; j > 0 && far[j - 1] < far[j]; --j) {
                    std::swap(far[j - 1], far[j]);
                    std::swap(fresh[j - 1], fresh[j]);
                }
            }
            stack.insert(stack.end(), fresh, fresh + freshCount);
            if (joined) {
                SideState[k] = 1;
                --kept;
            }
        }
        Active.resize(kept);
    }
    CheckingStar = -1;
    // The helper's start is measured in the whole check's work, so that it starts after as
    // much probing as before.
    WorkLeft -= LiveNow;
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
    for (int star : DirtyStars) {
        if (Dirty[star] == 2)
            Cuts[star].clear();
        Dirty[star] = 0;
    }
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
            const bool tracked = Dirty[star] == 2;
            Dirty[star] = 0;
            if (Cancelled || ((++checks & 7) == 0 && CancelRequested())) {
                if (tracked)
                    Cuts[star].clear();
                break;
            }
            if (!tracked || NeedsWhole(star)) {
                NeedFull[star] = 0;
                CheckConnection(star);
            } else {
                CheckCuts(star);
            }
            if (tracked)
                Cuts[star].clear();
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

bool TExactEngine::Components(const std::vector<int>& cells, std::size_t from,
                              std::vector<std::vector<int>>& parts)
{
    // Undecided cells that share a candidate star belong together; nothing else links them, as
    // every rule speaks of one star's cells or of one cell's stars.
    //
    // A group and the decided cells of its stars are exactly the rooms of those stars. A room
    // is symmetric about its star, and only a star on a cell's centre has a cell that is its own
    // mirror, so a room has an odd number of cells exactly when its star sits on a centre. The
    // group's cells, its stars' decided cells and its stars on a centre must therefore agree in
    // parity: when they do not, no choice within the group helps, and the answer is false.
    bool even = true;
    parts.clear();
    ++StampNow;
    ++StarStampNow;
    for (std::size_t k = from; k < cells.size(); ++k) {
        const int start = cells[k];
        if (Domain[start] <= 1 || Stamp[start] == StampNow)
            continue;
        std::vector<int> part = {start};
        bool odd = false;
        Stamp[start] = StampNow;
        for (std::size_t head = 0; head < part.size(); ++head) {
            const int cell = part[head];
            for (int p = CellStart[cell]; p < CellStart[cell + 1]; ++p) {
                const int star = Pairs[p].Star;
                if (!Alive[p] || StarStamp[star] == StarStampNow)
                    continue;
                StarStamp[star] = StarStampNow;
                odd ^= CoreStart[star + 1] - CoreStart[star] == 1;
                for (int q = StarStart[star]; q < StarStart[star + 1]; ++q) {
                    const int other = Pairs[StarPairs[q]].Cell;
                    if (!Alive[StarPairs[q]])
                        continue;
                    if (Domain[other] == 1) {
                        odd ^= true;
                    } else if (Stamp[other] != StampNow) {
                        Stamp[other] = StampNow;
                        part.push_back(other);
                    }
                }
            }
        }
        // odd: the stars on a centre and the decided cells, so far without the group's cells.
        if (odd != (part.size() % 2 == 1))
            even = false;
        std::sort(part.begin(), part.end());
        parts.push_back(std::move(part));
    }
    std::sort(parts.begin(), parts.end(),
              [](const auto& a, const auto& b) { return a.size() < b.size(); });
    return even;
}

bool TExactEngine::CancelRequested()
{
    if (StartHelper && WorkLeft < 0) {
        StartHelper();
        StartHelper = nullptr;
    }
    if ((Cancel && Cancel->load(std::memory_order_relaxed)) ||
        (Stop && Stop->load(std::memory_order_relaxed)))
        Cancelled = true;
    return Cancelled;
}

bool TExactEngine::Probe(const std::vector<int>& cells, std::size_t from, int& best)
{
    // Every candidate of the undecided cells in cells[from..] is tried on its own: one that
    // leads the reasoning into a contradiction goes. False when a cell is left with no
    // candidate that survives. best is the cell whose every surviving candidate removes the
    // most (the least of its candidates' removals, then their sum): the guess that narrows
    // the search most whichever way it goes. -1 when every cell got decided.
    best = -1;
    std::int64_t bestScore = -1;
    for (std::size_t k = from; k < cells.size(); ++k) {
        const int cell = cells[k];
        std::int64_t least = -1;
        std::int64_t sum = 0;
        for (int p = CellStart[cell]; p < CellStart[cell + 1] && Domain[cell] > 1; ++p) {
            if (!Alive[p])
                continue;
            const std::size_t mark = Trail.size();
            for (int q = CellStart[cell]; q < CellStart[cell + 1]; ++q)
                if (q != p)
                    Kill(q);
            const bool holds = Propagate();
            const auto removed = static_cast<std::int64_t>(Trail.size() - mark);
            UndoTo(mark);
            if (Cancelled)
                return false;
            if (holds) {
                least = least < 0 ? removed : std::min(least, removed);
                sum += removed;
                continue;
            }
            Kill(p);
            if (!Propagate())
                return false;
            // What was measured before the removal no longer holds: measure the cell again.
            least = -1;
            sum = 0;
            p = CellStart[cell] - 1;
        }
        if (Domain[cell] > 1 && least >= 0) {
            const std::int64_t score = least * (std::int64_t{1} << 32) + sum;
            if (score > bestScore) {
                bestScore = score;
                best = cell;
            }
        }
        if (CancelRequested())
            return false;
    }
    if (best >= 0 && Domain[best] <= 1)
        best = -1;
    return true;
}

int TExactEngine::Count(const std::vector<int>& cells, std::size_t from, int formedAt,
                        std::vector<std::uint16_t>& out, bool needTwo)
{
    // The solutions of a group of cells (cells[from..], in reading order; those before are
    // decided), counted up to two, or up to one without needTwo. The owners of the first
    // solution are written to out, those of the second (needTwo only) to SecondOwner, for the
    // cells decided on the way; SecondCells then names the cells where SecondOwner holds it.
    // The first undecided cell takes each of its candidates in turn. Once enough has been
    // decided since the group was formed, what is left undecided may fall apart into groups
    // whose counts multiply; they are counted one by one, smallest first.
    if (CancelRequested())
        return 0;
    std::size_t at = from;
    while (at < cells.size() && Domain[cells[at]] == 1)
        ++at;
    if (at == cells.size())
        return 1;
    int probed = -1;
    {
        const std::size_t mark = Trail.size();
        if (!Probe(cells, at, probed))
            return 0;
        for (std::size_t k = mark; k < Trail.size(); ++k) {
            const int c = Pairs[Trail[k]].Cell;
            if (Domain[c] == 1)
                out[c] = static_cast<std::uint16_t>(OwnerOf(c));
        }
        while (at < cells.size() && Domain[cells[at]] == 1)
            ++at;
        if (at == cells.size())
            return 1;
    }
    // The guess goes to the cell the probes found narrowing most; failing that (the probes
    // decided it since) to the first open cell.
    const int cell = probed >= 0 && Domain[probed] > 1 ? probed : cells[at];
    const int remaining = static_cast<int>(cells.size() - at);
    int total = 0;
    std::vector<std::vector<int>> parts;
    for (int chosen = CellStart[cell]; chosen < CellStart[cell + 1]; ++chosen) {
        if (!Alive[chosen])
            continue;
        const std::size_t mark = Trail.size();
        for (int p = CellStart[cell]; p < CellStart[cell + 1]; ++p)
            if (p != chosen)
                Kill(p);
        if (Propagate()) {
            std::vector<std::uint16_t>& target = total == 0 ? out : SecondOwner;
            for (std::size_t k = mark; k < Trail.size(); ++k) {
                const int c = Pairs[Trail[k]].Cell;
                if (Domain[c] == 1)
                    target[c] = static_cast<std::uint16_t>(OwnerOf(c));
            }
            const bool wantTwo = needTwo && total == 0;
            int product = 1;
            bool two = false;
            if (remaining <= 64 || 4 * (formedAt - Undecided) >= remaining) {
                if (!Components(cells, at, parts)) {
                    parts.clear();
                    product = 0;
                }
                for (const std::vector<int>& part : parts) {
                    const int n = Count(part, 0, Undecided, target, wantTwo && !two);
                    if (n == 0) {
                        product = 0;
                        break;
                    }
                    two = two || n == 2;
                }
            } else {
                product = Count(cells, at, formedAt, target, wantTwo);
                two = product == 2;
            }
            if (product == 0) {
                if (two)
                    SecondCells.clear();  // that second solution went with the failed choice
            } else if (two) {
                total = 2;
            } else if (total == 0) {
                total = 1;
            } else {
                total = 2;
                UndoTo(mark);
                SecondCells.clear();
                for (std::size_t k = at; k < cells.size(); ++k)
                    if (Domain[cells[k]] > 1)
                        SecondCells.push_back(cells[k]);
            }
        }
        UndoTo(mark);
        if (Cancelled || total == 2 || (total == 1 && !needTwo))
            break;
    }
    return Cancelled ? 0 : total;
}
