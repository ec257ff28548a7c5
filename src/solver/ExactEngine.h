#pragma once
// The exact engine's state and steps, shared by its files: ExactCandidates.cpp sets up the
// candidates, ExactSearch.cpp removes and restores them (mirror, claims, connection) and
// searches by probing and guessing, ExactSolver.cpp counts the groups and runs the helpers.
// Seen by these files only.

#include "solver/LearningSearch.h"
#include "solver/SolverPuzzle.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

using TPair = TCandidatePair;

// Groups of more open cells than this may get a helper thread; smaller ones are counted by
// probing and guessing alone, which needs no setting up.
inline constexpr std::size_t LearningFromCells = 160;
// Pairs set up between two reads of the cancel flag (well under a millisecond of work).
inline constexpr std::size_t SetupCheckEvery = 1 << 15;
// Stars with fewer candidate pairs are searched as a whole at every connection check: that is
// cheap, and the searches beside the lost pairs would cost as much.
inline constexpr int CutsFromPairs = 128;

class TExactEngine {
public:
    TExactEngine(const TSolverPuzzle& puzzle, const std::atomic<bool>* cancel,
                 std::size_t learningFrom = LearningFromCells, int cutsFrom = CutsFromPairs)
        : Puzzle(puzzle), Cancel(cancel), LearningFrom(learningFrom), CutsFrom(cutsFrom)
    {
    }

    TVerdictResult Run();
    std::size_t PairCount() const { return Pairs.size(); }
    bool Settle(TCellOwners& owners);

private:
    const TSolverPuzzle& Puzzle;
    const std::atomic<bool>* Cancel;
    const std::atomic<bool>* Stop = nullptr;  // raised when the learning search has the count
    std::size_t LearningFrom;  // groups of more open cells go to the learning search
    int CutsFrom;              // stars with this many pairs are checked beside the lost ones
    int Rows = 0;
    int Cols = 0;
    int CellCount = 0;
    int StarCount = 0;

    std::vector<TPair> Pairs;        // ordered by cell
    std::vector<int> CellStart;      // pairs of cell c: CellStart[c] .. CellStart[c + 1] - 1
    std::vector<int> StarPairs;      // pair ids ordered by star
    std::vector<int> StarStart;      // pairs of star s: StarStart[s] .. StarStart[s + 1] - 1
    std::vector<int> CoreCells;      // cells touched by the stars, ordered by star
    std::vector<int> CoreStart;

    std::vector<std::uint8_t> Alive;  // per pair
    std::vector<int> Domain;          // live candidates per cell
    std::vector<int> Trail;           // pairs removed, in order
    std::vector<int> DirtyStars;      // stars that lost a pair since their last connection check
    std::vector<std::uint8_t> Dirty;  // 1: searched as a whole; 2: beside the pairs in Cuts
    // Per star with many candidates, the pairs lost since its last connection check, from the
    // first that may have cut it on (CheckCuts searches beside them).
    std::vector<std::vector<int>> Cuts;
    std::vector<std::uint8_t> NeedFull;  // per star: searched as a whole at its next check
    std::vector<std::uint8_t> IsCore;    // per cell: touched by its star
    bool Conflict = false;
    int CheckingStar = -1;            // the star whose connection is being checked

    std::vector<int> DecidedCells;    // cells left with one candidate, not yet followed up
    std::vector<int> Forced;          // cells found to lie on every path to a decided cell

    std::vector<int> Stamp;  // per cell, for searches
    int StampNow = 0;
    std::vector<int> Queue;
    std::vector<int> Disc;  // per cell, the depth-first search's visit order and low points
    std::vector<int> Low;
    std::vector<std::uint8_t> Holds;  // per cell: its subtree holds a decided cell
    std::vector<std::pair<int, int>> Walk;  // the search's stack: pair, next neighbour
    std::vector<std::vector<int>> Sides;    // CheckCuts: the pairs found by each search
    std::vector<std::vector<int>> Stacks;   // the pairs each search has still to look beyond
    int SideCount = 0;                      // searches in use
    std::vector<int> Active;                // the searches still going
    std::vector<int> SideOf;                // the search that took this one over, or itself
    std::vector<std::uint8_t> SideState;    // 0 searching, 1 reached the star, 2 cut off

    bool Setup();
    bool Start();
    int FindPair(int cell, int star) const;
    void Kill(int pair);
    void KillOne(int pair);
    bool MayCut(int pair) const;
    bool Propagate();
    void CheckConnection(int star);
    void CheckCuts(int star);
    bool NeedsWhole(int star);
    int LiveNow = 0;  // live pairs of the star NeedsWhole looked at
    void Decide(int cell);
    void UndoTo(std::size_t mark);
    int OwnerOf(int cell) const;
    bool Components(const std::vector<int>& cells, std::size_t from,
                    std::vector<std::vector<int>>& parts);
    int Count(const std::vector<int>& cells, std::size_t from, int formedAt,
              std::vector<std::uint16_t>& out, bool needTwo);
    bool Probe(const std::vector<int>& cells, std::size_t from, int& best);
    bool CancelRequested();
    int CountBeside(const std::vector<int>& part, const TCandidateGraph& graph,
                    std::unique_ptr<TLearningSearch>& learning, bool needTwo);
    // The helper of CountBeside, started once probing has used up WorkLeft (pairs visited by
    // connection checks).
    std::function<void()> StartHelper;
    std::int64_t WorkLeft = 0;

    int Undecided = 0;           // cells with more than one candidate (kept from the search on)
    std::vector<int> StarStamp;  // per star, for Components
    int StarStampNow = 0;
    std::vector<std::uint16_t> FirstOwner;   // per cell: the owner in the first solution
    std::vector<std::uint16_t> SecondOwner;  // per cell: the owner in the second, see Count
    std::vector<int> SecondCells;            // the cells where SecondOwner holds the second
    bool Cancelled = false;
    void DropQueues();
};
