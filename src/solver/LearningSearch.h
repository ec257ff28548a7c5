#pragma once
// The learning search of the exact engine: counts the solutions of one group of open cells, up
// to two, by conflict-driven search over the cells' owners.
//
// The engine's reasoning before any guess leaves every cell with its candidate stars (pairs of
// cell and star, closed under the star's mirror and connected to the star's cells). A group is
// a set of open cells (more than one candidate) that share no candidate star with any other
// open cell. Here every candidate pair of the group and its mirror pair form one variable, "the
// star owns both cells"; the cells of the group are the constraints "exactly one of my
// variables holds"; and every star of the group must stay connected: a pair that can no longer
// reach the star's cells through pairs of the star that still may hold is ruled out.
//
// Every conclusion carries its reason as a clause over the variables: the other candidates of a
// cell ("this one holds, so that one cannot"), a cell's candidates ("all others are gone"), or
// a cut ("this part is cut off from the star by these ruled-out pairs"). A contradiction is
// traced back through those reasons to a learned clause (a nogood), the search jumps back to the
// last guess that it involves, and goes on from there. Guesses follow the variables that took
// part in recent contradictions; the search restarts now and then and keeps what it learned.
//
// To count to two, the first solution is forbidden by a clause ("some cell has another owner")
// and the search goes on.

#include "solver/SolverPuzzle.h"

#include <atomic>
#include <cstdint>
#include <vector>

// A candidate pair of the engine: the star may own the cell.
struct TCandidatePair {
    int Cell;
    int Star;
    int Mirror;   // the pair of the mirror cell about the same star
    int Next[4];  // pairs of the same star on the four neighbouring cells, -1 for none
};

// The engine's candidates as the learning search reads them; it changes none of them. Pairs
// that are not Alive are ruled out for good; a cell outside the group counts as decided (its
// live pairs hold), and a pair whose mirror pair is not Alive is ruled out with it.
struct TCandidateGraph {
    const std::vector<TCandidatePair>& Pairs;
    const std::vector<std::uint8_t>& Alive;
    const std::vector<int>& Domain;
    const std::vector<int>& CellStart;  // pairs of cell c: CellStart[c] .. CellStart[c + 1] - 1
    const std::vector<int>& StarPairs;  // pair ids ordered by star
    const std::vector<int>& StarStart;
    const std::vector<int>& CoreCells;  // cells touched by the stars, ordered by star
    const std::vector<int>& CoreStart;
};

class TLearningSearch {
public:
    TLearningSearch(const TSolverPuzzle& puzzle, const TCandidateGraph& graph,
                    const std::atomic<bool>* cancel);

    // The solutions of the group of open cells, counted up to two (up to one without needTwo).
    // The owners of the first solution go to first[cell], those of the second to second[cell],
    // for the group's cells only. 0 also when cancelled (see Cancelled).
    //
    // With known, a solution (the owner of every cell of the board) found by other means: it is
    // forbidden from the start and the search only looks for another, so the count is 1 when
    // there is none; first receives known.
    int Count(const std::vector<int>& cells, bool needTwo, std::vector<std::uint16_t>& first,
              std::vector<std::uint16_t>& second, const TCellOwners* known = nullptr);
    bool Cancelled() const { return WasCancelled; }
    // A second flag that stops a Count as the cancel flag does (another search has the answer).
    void SetStop(const std::atomic<bool>* stop) { Stop = stop; }

    // Figures of the last Count, for measurements.
    std::int64_t Conflicts() const { return ConflictCount; }
    std::int64_t Decisions() const { return DecisionCount; }

private:
    enum : std::uint8_t { rkNone, rkBinary, rkCell, rkCut, rkClause };
    struct TClause {
        int Start;  // into ClauseLits
        int Size;
        int Lbd;
        float Activity;
        bool Learnt;
        bool Deleted;
    };

    const TSolverPuzzle& Puzzle;
    const TCandidateGraph& Graph;
    const std::atomic<bool>* Cancel;
    const std::atomic<bool>* Stop = nullptr;
    bool WasCancelled = false;
    static constexpr int DeadPair = -2;

    // Sized once for the whole board (SizeForBoard), reset after each group.
    std::vector<int> VarOfPair;   // -1 when the pair is not a variable of the group, DeadPair
                                  // when it is ruled out for it
    std::vector<int> Dead;        // pairs marked DeadPair
    std::vector<int> LocalCell;   // per board cell: index among the group's cells, or -1
    std::vector<int> LocalStar;   // per star: index among the group's stars, or -1
    std::vector<int> PairStamp;   // visit marks of the connection checks
    int PairStampNow = 0;
    std::vector<int> Disc;        // per pair: the depth-first walk's visit order, low point,
    std::vector<int> Low;         // last visit within its subtree, and a variable that holds
    std::vector<int> SubtreeEnd;  // in the subtree (-1 a decided cell, -2 none)
    std::vector<int> Holds;
    std::vector<std::pair<int, int>> Walk;           // the walk's stack: pair, next neighbour
    std::vector<std::pair<int, int>> Articulations;  // (pair on every path, its child)

    // The group.
    std::vector<int> Cells;       // board cells of the group
    std::vector<int> CellVarStart;
    std::vector<int> CellVars;    // variables of each cell
    std::vector<int> OpenCount;   // per cell: variables not ruled out
    std::vector<int> TrueVar;     // per cell: the variable that holds, or -1
    std::vector<int> Stars;       // board stars of the group
    std::vector<int> LiveCount;   // per star: its pairs that may still hold
    std::vector<std::uint8_t> StarDirty;
    std::vector<int> DirtyStars;
    int CheckingStar = -1;        // the star whose connection is being checked

    // Variables: a pair and its mirror pair (the same pair for a cell on its own mirror).
    std::vector<int> VarPairA;
    std::vector<int> VarPairB;
    std::vector<int> VarStar;     // local star
    std::vector<std::int8_t> Value;  // 1 holds, -1 ruled out, 0 open
    std::vector<int> VarLevel;
    std::vector<std::uint8_t> ReasonKind;
    std::vector<int> ReasonData;
    std::vector<std::uint8_t> Phase;
    std::vector<double> Activity;
    double ActivityStep = 1.0;
    std::vector<std::uint8_t> Seen;

    std::vector<int> Trail;       // literals in the order they were set
    std::vector<int> TrailLim;    // trail size at the start of each level
    std::vector<int> CutLim;      // cut-reason arena size at the start of each level
    std::size_t Head = 0;

    std::vector<int> CutLits;     // reasons of cuts: size, then the literals
    std::vector<TClause> Clauses;
    std::vector<int> ClauseLits;
    std::vector<std::vector<int>> Watches;  // per literal: clauses watching it
    std::vector<int> Learnts;
    double ClauseStep = 1.0;

    std::vector<int> Heap;        // variables by activity
    std::vector<int> HeapIndex;

    std::vector<int> Conflict;    // the literals of the clause found false
    std::vector<int> Learnt;
    std::vector<int> Scratch;
    std::vector<int> Forced;      // variables that hold before any guess
    std::vector<int> Queue;       // pairs, in the connection checks
    std::vector<int> Marks;       // variables marked while a learned clause is shortened

    std::int64_t ConflictCount = 0;
    std::int64_t DecisionCount = 0;

    bool CancelRequested();
    bool SizeForBoard();  // false when cancelled on the way
    bool Build(const std::vector<int>& cells);  // false when cancelled on the way
    void Reset();
    bool PairLive(int pair) const;
    bool MayCut(int pair, int liveVar) const;

    int LitValue(int lit) const;
    void Assign(int lit, std::uint8_t kind, int data);
    bool Propagate();
    bool PropagateLit(int lit);
    bool PropagateClauses(int falseLit);
    bool CheckConnection(int star);
    void CancelUntil(int level);
    int DecisionLevel() const { return static_cast<int>(TrailLim.size()); }
    void ReasonLits(int var, std::vector<int>& out) const;
    void Analyse(int& backLevel);
    bool Redundant(int lit, std::uint32_t levels);
    int AddClause(const std::vector<int>& lits, bool learnt, int lbd);
    void ReduceLearnts();
    void BumpVar(int var);
    void BumpClause(int clause);

    void HeapInsert(int var);
    void HeapUp(int pos);
    void HeapDown(int pos);
    int HeapPop();

    int Solve();  // 10 a solution, 20 none, 0 cancelled
    void ReadSolution(std::vector<std::uint16_t>& owners) const;
};
