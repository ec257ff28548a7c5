// The learning search's clauses: setting literals and following their reasons (the cells'
// exactly-one rules and the clause store, watched two literals a clause), the analysis of a
// contradiction into a learned clause, the cleaning of the learned clauses, and the order of
// the guesses by activity.

#include "solver/LearningSearch.h"

#include <algorithm>

// A literal is 2 * var for the variable true and 2 * var + 1 for it false. The result is 1 when
// the literal holds, -1 when it fails and 0 while the variable is open: with Value[3] = -1,
// literal 7 gives 1 and literal 6 gives -1.
int TLearningSearch::LitValue(int lit) const
{
    const int value = Value[lit >> 1];
    return (lit & 1) ? -value : value;
}

// The variable must still be open, which is not checked here. Only the value, level and reason are
// set: the counts per cell and star follow when PropagateLit takes the literal off the trail. What
// data means depends on kind: a variable for rkBinary, a cell for rkCell, a place in CutLits for
// rkCut, a clause for rkClause.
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
        // StarDirty keeps a star from being listed twice in DirtyStars.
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

// Draws the consequences of one literal that holds: first those of its cells, then those of the
// clauses. On false, Conflict holds literals that all fail, the form Analyse starts from.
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
                    // With variables 3 and 5 both true on one cell, Conflict becomes {7, 11}: not
                    // both can hold.
                    Conflict = {2 * var + 1, 2 * other + 1};
                    return false;
                }
                if (Value[other] == 0)
                    Assign(2 * other + 1, rkBinary, var);
            }
        }
    } else {
        const int star = VarStar[var];
        // The counts of the star and of both cells fall before any cell is tested. CancelUntil
        // gives them back in full for every literal before Head, so a return halfway through the
        // counting would leave them too high after the undo.
        LiveCount[star] -= pairCount;
        for (int k = 0; k < pairCount; ++k)
            --OpenCount[LocalCell[Graph.Pairs[pairs[k]].Cell]];
        for (int k = 0; k < pairCount; ++k) {
            const int cell = LocalCell[Graph.Pairs[pairs[k]].Cell];
            if (TrueVar[cell] >= 0)
                continue;
            // OpenCount falls only when a removal is propagated, so a candidate that is false but
            // still waits on the trail counts as open. At zero every candidate has failed, and
            // their positive literals are the contradiction.
            if (OpenCount[cell] == 0) {
                Conflict.clear();
                for (int i = CellVarStart[cell]; i < CellVarStart[cell + 1]; ++i)
                    Conflict.push_back(2 * CellVars[i]);
                return false;
            }
            // The one left may already have a value and wait on the trail. Then the loop finds no
            // open variable and assigns nothing; if that value is false, its own turn brings the
            // count to zero.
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

// Visits the clauses that watch a literal which has just failed. The watched literals are the
// first two of each clause. The list is compacted in place through keep, so watches that move
// elsewhere drop out.
bool TLearningSearch::PropagateClauses(int falseLit)
{
    std::vector<int>& watching = Watches[falseLit];
    std::size_t keep = 0;
    for (std::size_t i = 0; i < watching.size(); ++i) {
        const int c = watching[i];
        TClause& clause = Clauses[c];
        // ReduceLearnts leaves deleted clauses in the watch lists; they drop out here, before
        // their outdated Start is used.
        if (clause.Deleted)
            continue;
        int* lits = ClauseLits.data() + clause.Start;
        // The failed literal goes to place 1, so place 0 holds the other watch. A literal the
        // clause forces is thus at place 0, which ReduceLearnts relies on to find clauses in use
        // as reasons.
        if (lits[0] == falseLit)
            std::swap(lits[0], lits[1]);
        if (LitValue(lits[0]) > 0) {
            watching[keep++] = c;
            continue;
        }
        bool moved = false;
        for (int k = 2; k < clause.Size; ++k) {
            // A literal that is open or holds can take over the watch. It cannot be falseLit, so
            // the push goes to another list than the one being walked.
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
            // The watches not yet visited are kept before the list is cut to size, or their
            // clauses would no longer be watched.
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

// The cheap rules run until the trail is used up, and only then is one star's connection checked,
// since that may add literals. True means no contradiction was found, but after a cancel request
// stars may still wait unchecked.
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

// Undoes the guesses above level with all that followed from them, latest first. TrailLim[level]
// is the length of the trail to go back to.
void TLearningSearch::CancelUntil(int level)
{
    if (DecisionLevel() > level) {
        const int limit = TrailLim[level];
        for (int i = static_cast<int>(Trail.size()) - 1; i >= limit; --i) {
            const int lit = Trail[i];
            const int var = lit >> 1;
            // Literals from Head on were never propagated, so they changed no counts and there is
            // nothing to give back.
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
            // The last value is remembered past the undo: 1 for true, 0 for false.
            Phase[var] = (lit & 1) ? 0 : 1;
            Value[var] = 0;
            // HeapPop took guessed variables out; those still in the heap must not go in twice.
            if (HeapIndex[var] < 0)
                HeapInsert(var);
        }
        Trail.resize(limit);
        Head = static_cast<std::size_t>(limit);
        TrailLim.resize(level);
        // Cut reasons are stored in the order of the levels, so those of the undone levels are the
        // tail of CutLits.
        CutLits.resize(CutLim[level]);
        CutLim.resize(level);
    }
    for (int star : DirtyStars)
        StarDirty[star] = 0;
    DirtyStars.clear();
}

// Appends the literals that forced var, all of them failing, without var's own. A guess has no
// reason and adds nothing.
void TLearningSearch::ReasonLits(int var, std::vector<int>& out) const
{
    switch (ReasonKind[var]) {
    case rkBinary:
        // If variable 3 being true ruled out var, literal 7 is added.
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
        // CutLits[at] is the number of literals, and the literals follow it: a 3 there means the
        // next three entries.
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

// Conflict must hold failing literals, with at least one from the current level. Learnt gets the
// clause, its first literal being the one that turns over after going back to backLevel.
void TLearningSearch::Analyse(int& backLevel)
{
    // The first point where all paths from the last guess to the contradiction meet: the
    // learned clause holds its negation and the literals of earlier levels that led there.
    Learnt.assign(1, -1);
    std::vector<int> marked;
    // Marked variables of the current level that are not yet replaced by their reasons.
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
        // Reasons lie earlier on the trail than what they force, so one pass backwards meets each
        // marked variable after everything that depends on it.
        while (!Seen[Trail[index] >> 1])
            --index;
        lit = Trail[index--];
        // From here Seen stays set only for variables of earlier levels, those in the clause, as
        // Redundant expects.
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
    // Levels share 32 bits, so 3 and 35 set the same one. The mask only lets Redundant give up
    // early; a false match costs time, not correctness.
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
        // The literal of the highest remaining level goes to place 1, which AddClause watches: of
        // the others, it is among the first to open again on going back. A clause of one literal
        // goes back to level 0.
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
            // A guess, or a level with no literal in the clause, cannot be explained by the
            // clause's other literals.
            if (ReasonKind[w] == rkNone || !(levels >> (VarLevel[w] & 31) & 1u)) {
                // Only this call's marks are taken back; those of earlier successful calls stay
                // and shorten later ones.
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

// Needs at least two literals, as the first two are watched. The index returned stays valid for
// good, since ReduceLearnts never removes entries from Clauses.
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
        // Clauses that may go sort first, the least active leading. Of 10 clauses with only 3
        // above two levels, those 3 come first and at most they go, though half would be 5.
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
        // Only the first literal needs a look, because PropagateClauses forces just the literal at
        // place 0.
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
            // The entry stays as an empty slot, so the clause numbers in Watches and ReasonData
            // keep their meaning.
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
    // All activities and the step shrink by the same factor, so the order, and with it the heap,
    // holds.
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
    // Scaled down well before a float overflows, with ClauseStep, so new bumps keep their weight
    // against old ones.
    if (Clauses[clause].Activity > 1e20f) {
        for (int c : Learnts)
            Clauses[c].Activity *= 1e-20f;
        ClauseStep *= 1e-20;
    }
}

// The variable must not be in the heap yet. HeapIndex gives its place there, or -1 when it is out.
void TLearningSearch::HeapInsert(int var)
{
    HeapIndex[var] = static_cast<int>(Heap.size());
    Heap.push_back(var);
    HeapUp(HeapIndex[var]);
}

// Moves an entry towards the root while its parent is less active: from place 6 to 2, then to 0.
// The entry itself is written once, at the end; those passed move down with their HeapIndex.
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

// The counterpart of HeapUp: the more active child moves up until neither is more active than the
// entry.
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

// Takes out the most active variable; the heap must not be empty. Assign leaves variables in the
// heap, so the one returned may already have a value.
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
