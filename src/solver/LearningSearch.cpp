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
