// The learning search's connection check: a star's pairs that can no longer reach the star's
// cells through pairs that may still hold are ruled out, each with the cut that separates it as
// its reason, and a pair on every path to a pair that holds must hold too.

#include "solver/LearningSearch.h"
#include "solver/PairRing.h"

#include <algorithm>

bool TLearningSearch::PairLive(int pair) const
{
    if (!Graph.Alive[pair])
        return false;
    const int var = VarOfPair[pair];
    return var == -1 || (var >= 0 && Value[var] >= 0);
}

bool TLearningSearch::MayCut(int pair, int liveVar) const
{
    // Whether losing the pair may cut some of the star's pairs off; a pair of liveVar counts as
    // live whatever its value.
    return RingMayCut(Graph.Pairs, pair, [&](int p) {
        return PairLive(p) || (liveVar >= 0 && VarOfPair[p] == liveVar);
    });
}

bool TLearningSearch::CheckConnection(int star)
{
    // A depth-first walk from the star's cells (taken together as one root) through its live
    // pairs. Every part it does not reach is cut off by ruled-out pairs of the star around it
    // (pairs that were never candidates count as given): those pairs are the reason that the
    // part goes. A pair whose loss would cut a pair that holds (or a decided cell) off from the
    // root lies on every path to it: it holds too, for the holding pair and the ruled-out pairs
    // around the part beyond it.
    const int boardStar = Stars[star];
    ++PairStampNow;
    Queue.clear();
    Articulations.clear();
    for (int k = Graph.CoreStart[boardStar]; k < Graph.CoreStart[boardStar + 1]; ++k) {
        const int cell = Graph.CoreCells[k];
        for (int p = Graph.CellStart[cell]; p < Graph.CellStart[cell + 1]; ++p) {
            if (Graph.Pairs[p].Star == boardStar && PairStamp[p] != PairStampNow) {
                PairStamp[p] = PairStampNow;
                Disc[p] = 0;
                Queue.push_back(p);
            }
        }
    }
    const std::size_t coreCount = Queue.size();
    int time = 0;
    const auto visit = [&](int p) {
        PairStamp[p] = PairStampNow;
        Disc[p] = Low[p] = ++time;
        const int var = VarOfPair[p];
        Holds[p] = var < 0 ? -1 : Value[var] > 0 ? var : -2;
        Queue.push_back(p);
        Walk.emplace_back(p, 0);
    };
    for (std::size_t r = 0; r < coreCount; ++r) {
        for (int first : Graph.Pairs[Queue[r]].Next) {
            if (first < 0 || PairStamp[first] == PairStampNow || !PairLive(first))
                continue;
            visit(first);
            while (!Walk.empty()) {
                auto& [p, next] = Walk.back();
                if (next < 4) {
                    const int n = Graph.Pairs[p].Next[next++];
                    if (n < 0 || !PairLive(n))
                        continue;
                    if (PairStamp[n] == PairStampNow)
                        Low[p] = std::min(Low[p], Disc[n]);
                    else
                        visit(n);
                    continue;
                }
                const int done = p;
                SubtreeEnd[done] = time;
                Walk.pop_back();
                if (Walk.empty())
                    break;
                const int parent = Walk.back().first;
                Low[parent] = std::min(Low[parent], Low[done]);
                if (Holds[done] != -2) {
                    const int parentVar = VarOfPair[parent];
                    if (Low[done] >= Disc[parent] && parentVar >= 0 && Value[parentVar] == 0)
                        Articulations.emplace_back(parent, done);
                    if (Holds[parent] == -2)
                        Holds[parent] = Holds[done];
                }
            }
        }
    }
    const auto forceArticulations = [&] {
        for (const auto& [cut, child] : Articulations) {
            const int var = VarOfPair[cut];
            if (Value[var] != 0)
                continue;
            Scratch.clear();
            if (Holds[child] >= 0)
                Scratch.push_back(2 * Holds[child] + 1);
            const auto from = static_cast<int>(coreCount) + Disc[child] - 1;
            const auto to = static_cast<int>(coreCount) + SubtreeEnd[child];
            for (int k = from; k < to; ++k) {
                for (int n : Graph.Pairs[Queue[k]].Next) {
                    if (n < 0 || !Graph.Alive[n] || PairLive(n))
                        continue;
                    if (const int w = VarOfPair[n]; w >= 0 && !Seen[w]) {
                        Seen[w] = 1;
                        Scratch.push_back(2 * w);
                    }
                }
            }
            for (int lit : Scratch)
                Seen[lit >> 1] = 0;
            const int reason = static_cast<int>(CutLits.size());
            CutLits.push_back(static_cast<int>(Scratch.size()));
            CutLits.insert(CutLits.end(), Scratch.begin(), Scratch.end());
            Assign(2 * var, rkCut, reason);
        }
    };
    if (static_cast<int>(Queue.size()) == LiveCount[star]) {
        CheckingStar = star;
        forceArticulations();
        CheckingStar = -1;
        return true;
    }
    CheckingStar = star;
    // The parts cut off, each with its reason; they are ruled out once all are found, so that
    // one part's removal does not enter another's reason.
    const std::size_t reachedCount = Queue.size();
    std::vector<std::pair<std::size_t, int>> parts;  // (end in Queue, start in CutLits)
    for (int k = Graph.StarStart[boardStar]; k < Graph.StarStart[boardStar + 1]; ++k) {
        const int start = Graph.StarPairs[k];
        if (PairStamp[start] == PairStampNow || !PairLive(start))
            continue;
        const std::size_t from = Queue.size();
        PairStamp[start] = PairStampNow;
        Queue.push_back(start);
        Scratch.clear();
        int holding = -2;  // -1: a decided cell cut off; >= 0: a variable that holds
        for (std::size_t head = from; head < Queue.size(); ++head) {
            const int p = Queue[head];
            const int var = VarOfPair[p];
            if (var < 0)
                holding = -1;
            else if (Value[var] > 0 && holding == -2)
                holding = var;
            for (int n : Graph.Pairs[p].Next) {
                if (n < 0 || !Graph.Alive[n])
                    continue;
                if (PairLive(n)) {
                    if (PairStamp[n] != PairStampNow) {
                        PairStamp[n] = PairStampNow;
                        Queue.push_back(n);
                    }
                } else if (const int w = VarOfPair[n]; w >= 0) {
                    if (!Seen[w]) {
                        Seen[w] = 1;
                        Scratch.push_back(2 * w);
                    }
                }
            }
        }
        for (int lit : Scratch)
            Seen[lit >> 1] = 0;
        if (holding != -2) {
            CheckingStar = -1;
            Conflict = Scratch;
            if (holding >= 0)
                Conflict.push_back(2 * holding + 1);
            return false;
        }
        parts.emplace_back(Queue.size(), static_cast<int>(CutLits.size()));
        CutLits.push_back(static_cast<int>(Scratch.size()));
        CutLits.insert(CutLits.end(), Scratch.begin(), Scratch.end());
    }
    std::size_t from = reachedCount;
    for (const auto& [end, reason] : parts) {
        for (std::size_t k = from; k < end; ++k) {
            const int var = VarOfPair[Queue[k]];
            if (Value[var] == 0)
                Assign(2 * var + 1, rkCut, reason);
        }
        from = end;
    }
    forceArticulations();
    CheckingStar = -1;
    return true;
}
