// The learning search. Literals: 2 * variable for "the star owns the variable's cells", one more
// for its negation. A clause is a disjunction of literals; a reason is the clause that forced a
// literal (all its other literals false), kept in one of four forms: the binary clause of two
// candidates of one cell, a cell's list of candidates, a cut (its literals in CutLits) or a
// clause of the clause store. Cut reasons live only as long as the level that made them.

#include "solver/LearningSearch.h"
#include "solver/SliceFill.h"

#include <algorithm>

namespace {

// The Luby sequence 1 1 2 1 1 2 4 1 1 2 ..., index from 0.
int Luby(int index)
{
    int size = 1;
    int power = 0;
    while (size < index + 1) {
        ++power;
        size = 2 * size + 1;
    }
    while (size - 1 != index) {
        size = (size - 1) / 2;
        --power;
        index %= size;
    }
    return 1 << power;
}

constexpr int RestartUnit = 64;  // conflicts per unit of the restart sequence
constexpr double Decay = 0.95;   // of the variables' activity, per conflict

}  // namespace

TLearningSearch::TLearningSearch(const TSolverPuzzle& puzzle, const TCandidateGraph& graph,
                                 const std::atomic<bool>* cancel)
    : Puzzle(puzzle), Graph(graph), Cancel(cancel)
{
    LocalCell.assign(static_cast<std::size_t>(Puzzle.CellCount()), -1);
    LocalStar.assign(Puzzle.Stars.size(), -1);
}

bool TLearningSearch::CancelRequested()
{
    if ((Cancel && Cancel->load(std::memory_order_relaxed)) ||
        (Stop && Stop->load(std::memory_order_relaxed)))
        WasCancelled = true;
    return WasCancelled;
}

bool TLearningSearch::SizeForBoard()
{
    // Once, on the first count: a few arrays per pair of the whole board, filled in slices so
    // that a cancel is not kept waiting. Cancelled half-way, they are sized again next time.
    const std::size_t pairs = Graph.Pairs.size();
    if (VarOfPair.size() == pairs)
        return true;
    const auto stop = [this] { return CancelRequested(); };
    if (FillInSlices(PairStamp, pairs, 0, stop) && FillInSlices(Disc, pairs, 0, stop) &&
        FillInSlices(Low, pairs, 0, stop) && FillInSlices(SubtreeEnd, pairs, 0, stop) &&
        FillInSlices(Holds, pairs, -2, stop) && FillInSlices(VarOfPair, pairs, -1, stop))
        return true;
    VarOfPair.clear();
    return false;
}

bool TLearningSearch::Build(const std::vector<int>& cells)
{
    Cells = cells;
    const auto cellCount = static_cast<int>(Cells.size());
    for (int k = 0; k < cellCount; ++k)
        LocalCell[Cells[k]] = k;
    VarPairA.clear();
    VarPairB.clear();
    VarStar.clear();
    Stars.clear();
    CellVarStart.assign(1, 0);
    CellVars.clear();
    Forced.clear();
    for (int k = 0; k < cellCount; ++k) {
        if (k % 256 == 0 && CancelRequested())
            return false;
        const int cell = Cells[k];
        for (int p = Graph.CellStart[cell]; p < Graph.CellStart[cell + 1]; ++p) {
            if (!Graph.Alive[p])
                continue;
            if (VarOfPair[p] == DeadPair)
                continue;
            if (VarOfPair[p] < 0) {
                const int var = static_cast<int>(VarPairA.size());
                int mirror = Graph.Pairs[p].Mirror;
                if (mirror < 0 || !Graph.Alive[mirror]) {
                    // A pair whose mirror is gone is gone too (not met after the engine's
                    // reasoning; met when the group is a window of a fixed board).
                    VarOfPair[p] = DeadPair;
                    Dead.push_back(p);
                    continue;
                }
                if (LocalCell[Graph.Pairs[mirror].Cell] < 0) {
                    // The mirror lies outside the group: it is the star's, so this is too.
                    Forced.push_back(var);
                    mirror = p;
                }
                VarOfPair[p] = var;
                VarOfPair[mirror] = var;
                VarPairA.push_back(p);
                VarPairB.push_back(mirror);
                const int star = Graph.Pairs[p].Star;
                if (LocalStar[star] < 0) {
                    LocalStar[star] = static_cast<int>(Stars.size());
                    Stars.push_back(star);
                }
                VarStar.push_back(LocalStar[star]);
            }
            CellVars.push_back(VarOfPair[p]);
        }
        CellVarStart.push_back(static_cast<int>(CellVars.size()));
    }
    const auto varCount = static_cast<int>(VarPairA.size());
    OpenCount.resize(cellCount);
    for (int k = 0; k < cellCount; ++k)
        OpenCount[k] = CellVarStart[k + 1] - CellVarStart[k];
    TrueVar.assign(cellCount, -1);
    const auto starCount = static_cast<int>(Stars.size());
    LiveCount.assign(starCount, 0);
    for (int s = 0; s < starCount; ++s)
        for (int k = Graph.StarStart[Stars[s]]; k < Graph.StarStart[Stars[s] + 1]; ++k)
            LiveCount[s] += Graph.Alive[Graph.StarPairs[k]];
    StarDirty.assign(starCount, 0);
    DirtyStars.clear();

    Value.assign(varCount, 0);
    VarLevel.assign(varCount, 0);
    ReasonKind.assign(varCount, rkNone);
    ReasonData.assign(varCount, 0);
    Phase.assign(varCount, 1);
    Seen.assign(varCount, 0);
    // First guesses go to the pairs nearest their stars: rooms grow outwards from their stars.
    Activity.resize(varCount);
    const auto distanceOf = [&](int pair) {
        const TCandidatePair& p = Graph.Pairs[pair];
        const TSolverStar& star = Puzzle.Stars[p.Star];
        const int dr = Puzzle.CellRow(p.Cell) - star.Row;
        const int dc = Puzzle.CellCol(p.Cell) - star.Col;
        return dr * dr + dc * dc;
    };
    for (int v = 0; v < varCount; ++v)
        Activity[v] = 1e-3 / (1.0 + distanceOf(VarPairA[v]));
    ActivityStep = 1.0;
    ClauseStep = 1.0;
    Trail.clear();
    TrailLim.clear();
    CutLim.clear();
    CutLits.clear();
    Head = 0;
    Clauses.clear();
    ClauseLits.clear();
    Learnts.clear();
    Watches.assign(static_cast<std::size_t>(2 * varCount), {});
    Heap.clear();
    HeapIndex.assign(varCount, -1);
    for (int v = 0; v < varCount; ++v)
        HeapInsert(v);
    ConflictCount = 0;
    DecisionCount = 0;
    return !CancelRequested();
}

void TLearningSearch::Reset()
{
    for (int pair : Dead)
        VarOfPair[pair] = -1;
    Dead.clear();
    for (std::size_t v = 0; v < VarPairA.size(); ++v) {
        VarOfPair[VarPairA[v]] = -1;
        VarOfPair[VarPairB[v]] = -1;
    }
    for (int cell : Cells)
        LocalCell[cell] = -1;
    for (int star : Stars)
        LocalStar[star] = -1;
}

bool TLearningSearch::PairLive(int pair) const
{
    if (!Graph.Alive[pair])
        return false;
    const int var = VarOfPair[pair];
    return var == -1 || (var >= 0 && Value[var] >= 0);
}

bool TLearningSearch::MayCut(int pair, int liveVar) const
{
    // Whether losing the pair may cut some of the star's pairs off: its eight neighbours are
    // walked round in order; when the live side neighbours all lie on one run of live
    // neighbours, they stay joined without it.
    const int* next = Graph.Pairs[pair].Next;  // up, down, left, right
    const auto corner = [&](int a, int b) {
        if (next[a] >= 0)
            return Graph.Pairs[next[a]].Next[b];
        return next[b] >= 0 ? Graph.Pairs[next[b]].Next[a] : -1;
    };
    const int ring[8] = {next[0], corner(0, 3), next[3], corner(1, 3),
                         next[1], corner(1, 2), next[2], corner(0, 2)};
    bool live[8];
    for (int k = 0; k < 8; ++k)
        live[k] = ring[k] >= 0 && (PairLive(ring[k]) || (liveVar >= 0 && VarOfPair[ring[k]] == liveVar));
    int runs = 0;
    for (int k = 0; k < 8; ++k) {
        if (!live[k] || live[(k + 7) % 8])
            continue;
        bool side = false;
        for (int m = k; m < k + 8 && live[m % 8]; ++m)
            side = side || m % 2 == 0;
        runs += side ? 1 : 0;
    }
    return runs > 1;
}

int TLearningSearch::LitValue(int lit) const
{
    const int value = Value[lit >> 1];
    return (lit & 1) ? -value : value;
}

void TLearningSearch::Assign(int lit, std::uint8_t kind, int data)
{
    const int var = lit >> 1;
    Value[var] = (lit & 1) ? -1 : 1;
    VarLevel[var] = DecisionLevel();
    ReasonKind[var] = kind;
    ReasonData[var] = data;
    Trail.push_back(lit);
    if ((lit & 1) == 0) {
        // A pair that holds may make others the only way to it.
        const int star = VarStar[var];
        if (!StarDirty[star] && star != CheckingStar) {
            StarDirty[star] = 1;
            DirtyStars.push_back(star);
        }
        return;
    }
    // Whether the star may have lost its connection, judged now, one removal after another (a
    // test made later, with more pairs gone, would miss cuts of two neighbours together): the
    // variable's first pair goes while its mirror pair still counts, then the mirror pair.
    const int star = VarStar[var];
    if (StarDirty[star] || star == CheckingStar)
        return;
    if (MayCut(VarPairA[var], var) ||
        (VarPairB[var] != VarPairA[var] && MayCut(VarPairB[var], -1))) {
        StarDirty[star] = 1;
        DirtyStars.push_back(star);
    }
}

bool TLearningSearch::PropagateLit(int lit)
{
    const int var = lit >> 1;
    const int pairs[2] = {VarPairA[var], VarPairB[var]};
    const int pairCount = pairs[0] == pairs[1] ? 1 : 2;
    if ((lit & 1) == 0) {
        // The star owns the cells: every other candidate of them goes.
        for (int k = 0; k < pairCount; ++k) {
            const int cell = LocalCell[Graph.Pairs[pairs[k]].Cell];
            if (TrueVar[cell] < 0)
                TrueVar[cell] = var;
        }
        for (int k = 0; k < pairCount; ++k) {
            const int cell = LocalCell[Graph.Pairs[pairs[k]].Cell];
            for (int i = CellVarStart[cell]; i < CellVarStart[cell + 1]; ++i) {
                const int other = CellVars[i];
                if (other == var)
                    continue;
                if (Value[other] > 0) {
                    Conflict = {2 * var + 1, 2 * other + 1};
                    return false;
                }
                if (Value[other] == 0)
                    Assign(2 * other + 1, rkBinary, var);
            }
        }
    } else {
        const int star = VarStar[var];
        LiveCount[star] -= pairCount;
        for (int k = 0; k < pairCount; ++k)
            --OpenCount[LocalCell[Graph.Pairs[pairs[k]].Cell]];
        for (int k = 0; k < pairCount; ++k) {
            const int cell = LocalCell[Graph.Pairs[pairs[k]].Cell];
            if (TrueVar[cell] >= 0)
                continue;
            if (OpenCount[cell] == 0) {
                Conflict.clear();
                for (int i = CellVarStart[cell]; i < CellVarStart[cell + 1]; ++i)
                    Conflict.push_back(2 * CellVars[i]);
                return false;
            }
            if (OpenCount[cell] == 1) {
                for (int i = CellVarStart[cell]; i < CellVarStart[cell + 1]; ++i) {
                    if (Value[CellVars[i]] == 0) {
                        Assign(2 * CellVars[i], rkCell, cell);
                        break;
                    }
                }
            }
        }
    }
    return PropagateClauses(lit ^ 1);
}

bool TLearningSearch::PropagateClauses(int falseLit)
{
    std::vector<int>& watching = Watches[falseLit];
    std::size_t keep = 0;
    for (std::size_t i = 0; i < watching.size(); ++i) {
        const int c = watching[i];
        TClause& clause = Clauses[c];
        if (clause.Deleted)
            continue;
        int* lits = ClauseLits.data() + clause.Start;
        if (lits[0] == falseLit)
            std::swap(lits[0], lits[1]);
        if (LitValue(lits[0]) > 0) {
            watching[keep++] = c;
            continue;
        }
        bool moved = false;
        for (int k = 2; k < clause.Size; ++k) {
            if (LitValue(lits[k]) >= 0) {
                std::swap(lits[1], lits[k]);
                Watches[lits[1]].push_back(c);
                moved = true;
                break;
            }
        }
        if (moved)
            continue;
        watching[keep++] = c;
        if (LitValue(lits[0]) < 0) {
            for (++i; i < watching.size(); ++i)
                watching[keep++] = watching[i];
            watching.resize(keep);
            Conflict.assign(lits, lits + clause.Size);
            return false;
        }
        Assign(lits[0], rkClause, c);
    }
    watching.resize(keep);
    return true;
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

bool TLearningSearch::Propagate()
{
    for (;;) {
        while (Head < Trail.size()) {
            if (!PropagateLit(Trail[Head++]))
                return false;
        }
        if (DirtyStars.empty())
            return true;
        const int star = DirtyStars.back();
        DirtyStars.pop_back();
        StarDirty[star] = 0;
        if (!CheckConnection(star))
            return false;
        if (CancelRequested())
            return true;
    }
}

void TLearningSearch::CancelUntil(int level)
{
    if (DecisionLevel() > level) {
        const int limit = TrailLim[level];
        for (int i = static_cast<int>(Trail.size()) - 1; i >= limit; --i) {
            const int lit = Trail[i];
            const int var = lit >> 1;
            if (static_cast<std::size_t>(i) < Head) {
                const int pairs[2] = {VarPairA[var], VarPairB[var]};
                const int pairCount = pairs[0] == pairs[1] ? 1 : 2;
                if ((lit & 1) == 0) {
                    for (int k = 0; k < pairCount; ++k) {
                        const int cell = LocalCell[Graph.Pairs[pairs[k]].Cell];
                        if (TrueVar[cell] == var)
                            TrueVar[cell] = -1;
                    }
                } else {
                    LiveCount[VarStar[var]] += pairCount;
                    for (int k = 0; k < pairCount; ++k)
                        ++OpenCount[LocalCell[Graph.Pairs[pairs[k]].Cell]];
                }
            }
            Phase[var] = (lit & 1) ? 0 : 1;
            Value[var] = 0;
            if (HeapIndex[var] < 0)
                HeapInsert(var);
        }
        Trail.resize(limit);
        Head = static_cast<std::size_t>(limit);
        TrailLim.resize(level);
        CutLits.resize(CutLim[level]);
        CutLim.resize(level);
    }
    for (int star : DirtyStars)
        StarDirty[star] = 0;
    DirtyStars.clear();
}

void TLearningSearch::ReasonLits(int var, std::vector<int>& out) const
{
    switch (ReasonKind[var]) {
    case rkBinary:
        out.push_back(2 * ReasonData[var] + 1);
        break;
    case rkCell: {
        const int cell = ReasonData[var];
        for (int i = CellVarStart[cell]; i < CellVarStart[cell + 1]; ++i)
            if (CellVars[i] != var)
                out.push_back(2 * CellVars[i]);
        break;
    }
    case rkCut: {
        const int at = ReasonData[var];
        out.insert(out.end(), CutLits.begin() + at + 1, CutLits.begin() + at + 1 + CutLits[at]);
        break;
    }
    case rkClause: {
        const TClause& clause = Clauses[ReasonData[var]];
        for (int k = 0; k < clause.Size; ++k) {
            const int lit = ClauseLits[clause.Start + k];
            if ((lit >> 1) != var)
                out.push_back(lit);
        }
        break;
    }
    default:
        break;
    }
}

void TLearningSearch::Analyse(int& backLevel)
{
    // The first point where all paths from the last guess to the contradiction meet: the
    // learned clause holds its negation and the literals of earlier levels that led there.
    Learnt.assign(1, -1);
    std::vector<int> marked;
    int open = 0;
    int lit = -1;
    auto index = static_cast<int>(Trail.size()) - 1;
    Scratch = Conflict;
    const int level = DecisionLevel();
    for (;;) {
        for (int q : Scratch) {
            const int v = q >> 1;
            if (Seen[v] || VarLevel[v] == 0)
                continue;
            Seen[v] = 1;
            marked.push_back(v);
            BumpVar(v);
            if (VarLevel[v] >= level)
                ++open;
            else
                Learnt.push_back(q);
        }
        while (!Seen[Trail[index] >> 1])
            --index;
        lit = Trail[index--];
        Seen[lit >> 1] = 0;
        if (--open <= 0)
            break;
        Scratch.clear();
        if (ReasonKind[lit >> 1] == rkClause)
            BumpClause(ReasonData[lit >> 1]);
        ReasonLits(lit >> 1, Scratch);
    }
    Learnt[0] = lit ^ 1;

    // Literals whose reason lies wholly within the clause add nothing.
    std::uint32_t levels = 0;
    for (std::size_t k = 1; k < Learnt.size(); ++k)
        levels |= 1u << (VarLevel[Learnt[k] >> 1] & 31);
    std::size_t kept = 1;
    for (std::size_t k = 1; k < Learnt.size(); ++k) {
        const int v = Learnt[k] >> 1;
        if (ReasonKind[v] == rkNone || !Redundant(Learnt[k], levels))
            Learnt[kept++] = Learnt[k];
    }
    Learnt.resize(kept);
    for (int v : marked)
        Seen[v] = 0;
    for (int v : Marks)
        Seen[v] = 0;
    Marks.clear();

    backLevel = 0;
    if (Learnt.size() > 1) {
        std::size_t highest = 1;
        for (std::size_t k = 2; k < Learnt.size(); ++k)
            if (VarLevel[Learnt[k] >> 1] > VarLevel[Learnt[highest] >> 1])
                highest = k;
        std::swap(Learnt[1], Learnt[highest]);
        backLevel = VarLevel[Learnt[1] >> 1];
    }
}

bool TLearningSearch::Redundant(int lit, std::uint32_t levels)
{
    // Whether the literal follows from the others of the learned clause: every literal of its
    // reasons, followed back, is in the clause or at level 0. Marks are left in Seen (listed in
    // Marks) for the caller to clear.
    std::vector<int> stack = {lit};
    const std::size_t top = Marks.size();
    while (!stack.empty()) {
        const int v = stack.back() >> 1;
        stack.pop_back();
        Scratch.clear();
        ReasonLits(v, Scratch);
        for (int q : Scratch) {
            const int w = q >> 1;
            if (Seen[w] || VarLevel[w] == 0)
                continue;
            if (ReasonKind[w] == rkNone || !(levels >> (VarLevel[w] & 31) & 1u)) {
                for (std::size_t k = top; k < Marks.size(); ++k)
                    Seen[Marks[k]] = 0;
                Marks.resize(top);
                return false;
            }
            Seen[w] = 1;
            Marks.push_back(w);
            stack.push_back(q);
        }
    }
    return true;
}

int TLearningSearch::AddClause(const std::vector<int>& lits, bool learnt, int lbd)
{
    const auto c = static_cast<int>(Clauses.size());
    Clauses.push_back({static_cast<int>(ClauseLits.size()), static_cast<int>(lits.size()), lbd,
                       0.0f, learnt, false});
    ClauseLits.insert(ClauseLits.end(), lits.begin(), lits.end());
    Watches[lits[0]].push_back(c);
    Watches[lits[1]].push_back(c);
    if (learnt)
        Learnts.push_back(c);
    return c;
}

void TLearningSearch::ReduceLearnts()
{
    // Half of the learned clauses go: those of many levels and little recent use first. Clauses
    // of two levels or fewer stay, and so does every clause that is the reason of a literal.
    std::sort(Learnts.begin(), Learnts.end(), [&](int a, int b) {
        const TClause& x = Clauses[a];
        const TClause& y = Clauses[b];
        if ((x.Lbd > 2) != (y.Lbd > 2))
            return x.Lbd > 2;
        return x.Activity < y.Activity;
    });
    std::size_t kept = 0;
    const std::size_t half = Learnts.size() / 2;
    for (std::size_t k = 0; k < Learnts.size(); ++k) {
        const int c = Learnts[k];
        TClause& clause = Clauses[c];
        const int first = ClauseLits[clause.Start] >> 1;
        const bool locked = Value[first] != 0 && ReasonKind[first] == rkClause &&
                            ReasonData[first] == c;
        if (k < half && clause.Lbd > 2 && !locked)
            clause.Deleted = true;
        else
            Learnts[kept++] = c;
    }
    Learnts.resize(kept);
    // Compact the literal store: the kept clauses move down, their indices stay.
    std::size_t to = 0;
    for (TClause& clause : Clauses) {
        if (clause.Deleted) {
            clause.Size = 0;
            continue;
        }
        std::copy(ClauseLits.begin() + clause.Start,
                  ClauseLits.begin() + clause.Start + clause.Size, ClauseLits.begin() + to);
        clause.Start = static_cast<int>(to);
        to += static_cast<std::size_t>(clause.Size);
    }
    ClauseLits.resize(to);
}

void TLearningSearch::BumpVar(int var)
{
    Activity[var] += ActivityStep;
    if (Activity[var] > 1e100) {
        for (double& a : Activity)
            a *= 1e-100;
        ActivityStep *= 1e-100;
    }
    if (HeapIndex[var] >= 0)
        HeapUp(HeapIndex[var]);
}

void TLearningSearch::BumpClause(int clause)
{
    Clauses[clause].Activity += static_cast<float>(ClauseStep);
    if (Clauses[clause].Activity > 1e20f) {
        for (int c : Learnts)
            Clauses[c].Activity *= 1e-20f;
        ClauseStep *= 1e-20;
    }
}

void TLearningSearch::HeapInsert(int var)
{
    HeapIndex[var] = static_cast<int>(Heap.size());
    Heap.push_back(var);
    HeapUp(HeapIndex[var]);
}

void TLearningSearch::HeapUp(int pos)
{
    const int var = Heap[pos];
    while (pos > 0) {
        const int parent = (pos - 1) / 2;
        if (Activity[Heap[parent]] >= Activity[var])
            break;
        Heap[pos] = Heap[parent];
        HeapIndex[Heap[pos]] = pos;
        pos = parent;
    }
    Heap[pos] = var;
    HeapIndex[var] = pos;
}

void TLearningSearch::HeapDown(int pos)
{
    const int var = Heap[pos];
    const auto size = static_cast<int>(Heap.size());
    for (;;) {
        int child = 2 * pos + 1;
        if (child >= size)
            break;
        if (child + 1 < size && Activity[Heap[child + 1]] > Activity[Heap[child]])
            ++child;
        if (Activity[Heap[child]] <= Activity[var])
            break;
        Heap[pos] = Heap[child];
        HeapIndex[Heap[pos]] = pos;
        pos = child;
    }
    Heap[pos] = var;
    HeapIndex[var] = pos;
}

int TLearningSearch::HeapPop()
{
    const int top = Heap[0];
    HeapIndex[top] = -1;
    const int last = Heap.back();
    Heap.pop_back();
    if (!Heap.empty()) {
        Heap[0] = last;
        HeapIndex[last] = 0;
        HeapDown(0);
    }
    return top;
}

int TLearningSearch::Solve()
{
    int restarts = 0;
    std::int64_t nextRestart = ConflictCount + RestartUnit * Luby(restarts);
    std::size_t learntLimit = 2000 + Learnts.size();
    for (;;) {
        if (!Propagate()) {
            ++ConflictCount;
            // The contradiction may lie wholly below the current level (a cut found late).
            int level = 0;
            for (int lit : Conflict)
                level = std::max(level, VarLevel[lit >> 1]);
            if (level == 0)
                return 20;
            CancelUntil(level);
            int backLevel = 0;
            Analyse(backLevel);
            CancelUntil(backLevel);
            if (Learnt.size() == 1) {
                Assign(Learnt[0], rkNone, 0);
            } else {
                std::uint32_t levels = 0;
                int lbd = 0;
                for (int lit : Learnt) {
                    const std::uint32_t bit = 1u << (VarLevel[lit >> 1] & 31);
                    lbd += (levels & bit) == 0;
                    levels |= bit;
                }
                const int c = AddClause(Learnt, true, lbd);
                BumpClause(c);
                Assign(Learnt[0], rkClause, c);
            }
            ActivityStep /= Decay;
            ClauseStep /= 0.999;
            if ((ConflictCount & 15) == 0 && CancelRequested())
                return 0;
            continue;
        }
        if (WasCancelled || ((DecisionCount & 15) == 0 && CancelRequested()))
            return 0;
        if (ConflictCount >= nextRestart) {
            CancelUntil(0);
            nextRestart = ConflictCount + RestartUnit * Luby(++restarts);
        }
        if (Learnts.size() >= learntLimit) {
            ReduceLearnts();
            learntLimit += 1000;
        }
        int var = -1;
        while (!Heap.empty()) {
            const int v = HeapPop();
            if (Value[v] == 0) {
                var = v;
                break;
            }
        }
        if (var < 0)
            return 10;
        ++DecisionCount;
        TrailLim.push_back(static_cast<int>(Trail.size()));
        CutLim.push_back(static_cast<int>(CutLits.size()));
        Assign(Phase[var] ? 2 * var : 2 * var + 1, rkNone, 0);
    }
}

void TLearningSearch::ReadSolution(std::vector<std::uint16_t>& owners) const
{
    for (std::size_t k = 0; k < Cells.size(); ++k)
        owners[Cells[k]] = static_cast<std::uint16_t>(Stars[VarStar[TrueVar[k]]]);
}

int TLearningSearch::Count(const std::vector<int>& cells, bool needTwo,
                           std::vector<std::uint16_t>& first, std::vector<std::uint16_t>& second,
                           const TCellOwners* known)
{
    WasCancelled = false;
    if (CancelRequested() || !SizeForBoard())
        return 0;
    if (!Build(cells)) {
        Reset();
        return 0;
    }
    int found = 0;
    for (int var : Forced)
        if (Value[var] == 0)
            Assign(2 * var, rkNone, 0);
    // Every star is checked once before the search: a group need not come connected.
    for (std::size_t star = 0; star < Stars.size(); ++star) {
        if (!StarDirty[star]) {
            StarDirty[star] = 1;
            DirtyStars.push_back(static_cast<int>(star));
        }
    }
    // Some cell of the group has another owner in any other solution than the one given.
    const auto forbid = [&](std::vector<int>& block) {
        for (int lit : block)
            Seen[lit >> 1] = 0;
        CancelUntil(0);
        block.erase(std::remove_if(block.begin(), block.end(),
                                   [&](int lit) { return LitValue(lit) < 0; }),
                    block.end());
        if (block.empty())
            return false;
        if (block.size() == 1)
            Assign(block[0], rkNone, 0);
        else
            AddClause(block, false, 0);
        return true;
    };
    if (known) {
        found = 1;
        std::vector<int> block;
        for (int cell : Cells) {
            first[cell] = (*known)[cell];
            int var = -1;
            for (int p = Graph.CellStart[cell]; p < Graph.CellStart[cell + 1]; ++p)
                if (Graph.Pairs[p].Star == (*known)[cell])
                    var = VarOfPair[p];
            if (var < 0) {
                // Not a candidate that can hold: the known owners are no solution here.
                for (int lit : block)
                    Seen[lit >> 1] = 0;
                block.clear();
                found = -1;
                break;
            }
            if (!Seen[var]) {
                Seen[var] = 1;
                block.push_back(2 * var + 1);
            }
        }
        if (found < 0) {
            found = 0;
        } else if (!needTwo || !forbid(block)) {
            Reset();
            return WasCancelled ? 0 : found;
        } else if (Solve() == 10) {
            found = 2;
            ReadSolution(second);
        }
        if (found != 0) {
            Reset();
            return WasCancelled ? 0 : found;
        }
    }
    if (Solve() == 10) {
        found = 1;
        ReadSolution(first);
        if (needTwo) {
            std::vector<int> block;
            for (int var : TrueVar)
                if (!Seen[var]) {
                    Seen[var] = 1;
                    block.push_back(2 * var + 1);
                }
            if (forbid(block) && Solve() == 10) {
                found = 2;
                ReadSolution(second);
            }
        }
    }
    Reset();
    return WasCancelled ? 0 : found;
}
