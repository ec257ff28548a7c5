// The exact engine. A candidate is a pair (cell, star): the star may still own the cell. The
// candidates of a star are always closed under its mirror (a pair dies together with its mirror
// pair) and connected to the cells the star touches through live candidates of the same star
// (a pair cut off from them dies). A cell left with one candidate is decided; a cell left with
// none is a contradiction. When every cell is decided the owners are a solution: each room is
// symmetric, holds its star's cells, no other star's cells, and is connected.
//
// Beyond that reasoning a cell decided at a cut of a star's candidates pulls the cut cell in,
// and the rest is a search. Before each guess every candidate of the group's undecided cells is
// probed (taken alone and reasoned out): one that ends in a contradiction goes, and the guess
// goes to the cell whose candidates each remove the most. The chosen cell takes each of its
// candidates in turn; every removal is written to a trail so that a step back restores the
// candidates exactly. Groups
// of undecided cells that share no candidate star are independent and counted apart, so a
// second solution in one corner does not make the search redo another. Counting stops at two.

#include "solver/ExactSolver.h"
#include "solver/LearningSearch.h"
#include "solver/MonotoneRooms.h"
#include "solver/SliceFill.h"
#include "solver/SolutionFinder.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

using TPair = TCandidatePair;

// Groups of more open cells than this may get a helper thread; smaller ones are counted by
// probing and guessing alone, which needs no setting up.
constexpr std::size_t LearningFromCells = 160;
// The connection work (pairs visited) that probing does on a big group before the helper starts:
// a few milliseconds, more than the program's own puzzles need for the whole count.
constexpr std::int64_t HelperWork = 4'000'000;
// The helper takes groups of up to this many live pairs. The learning search keeps about 60
// bytes a pair (variables, watches, connection-walk marks) beside the engine's own 30, and the
// monotone rooms' SAT model grows to 150 MB on a wide board: a group of 125 x 125 cells whose
// stars reach far has 3.5 million pairs, over 300 MB with both, and neither decided such a board
// in 10 s (the learning search did not reach its first contradiction in 3 s).
constexpr std::int64_t HelperPairs = 500'000;
// Engines of more pairs than this (over 30 MB) are freed on a thread of their own after a cancel.
constexpr std::size_t ReleaseAsideFrom = 1'000'000;
// Pairs set up between two reads of the cancel flag (well under a millisecond of work).
constexpr std::size_t SetupCheckEvery = 1 << 15;

// The engine's candidates of one group for the monotone rooms: the pairs of the group's stars
// that are still live. The model is about the cells that such a pair may own.
class TGroupFilter final : public TPairFilter {
public:
    TGroupFilter(const TCandidateGraph& graph, const std::vector<int>& part) : Graph(graph)
    {
        InGroup.assign(graph.Domain.size(), 0);
        GroupStar.assign(graph.StarStart.size() - 1, 0);
        for (int cell : part)
            for (int p = graph.CellStart[cell]; p < graph.CellStart[cell + 1]; ++p)
                if (graph.Alive[p])
                    GroupStar[graph.Pairs[p].Star] = 1;
        for (std::size_t star = 0; star < GroupStar.size(); ++star) {
            if (!GroupStar[star])
                continue;
            for (int k = graph.StarStart[star]; k < graph.StarStart[star + 1]; ++k)
                if (graph.Alive[graph.StarPairs[k]])
                    InGroup[graph.Pairs[graph.StarPairs[k]].Cell] = 1;
        }
    }
    bool InModel(int cell) const override { return InGroup[cell] != 0; }
    bool Allowed(int cell, int star) const override
    {
        if (!GroupStar[star])
            return false;
        for (int p = Graph.CellStart[cell]; p < Graph.CellStart[cell + 1]; ++p)
            if (Graph.Pairs[p].Star == star)
                return Graph.Alive[p] != 0;
        return false;
    }

private:
    const TCandidateGraph& Graph;
    std::vector<std::uint8_t> InGroup;
    std::vector<std::uint8_t> GroupStar;
};

std::int64_t LivePairs(const TCandidateGraph& graph, const std::vector<int>& part)
{
    std::int64_t live = 0;
    for (int cell : part)
        for (int p = graph.CellStart[cell]; p < graph.CellStart[cell + 1]; ++p)
            live += graph.Alive[p];
    return live;
}

class TExactEngine {
public:
    TExactEngine(const TSolverPuzzle& puzzle, const std::atomic<bool>* cancel,
                 std::size_t learningFrom = LearningFromCells)
        : Puzzle(puzzle), Cancel(cancel), LearningFrom(learningFrom)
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
    std::vector<std::uint8_t> Dirty;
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

    bool Setup();
    bool Start();
    int FindPair(int cell, int star) const;
    void Kill(int pair);
    void KillOne(int pair);
    bool MayCut(int pair) const;
    bool Propagate();
    void CheckConnection(int star);
    void Decide(int cell);
    void UndoTo(std::size_t mark);
    int OwnerOf(int cell) const;
    void Components(const std::vector<int>& cells, std::size_t from,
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

void TExactEngine::Components(const std::vector<int>& cells, std::size_t from,
                              std::vector<std::vector<int>>& parts)
{
    // Undecided cells that share a candidate star belong together; nothing else links them, as
    // every rule speaks of one star's cells or of one cell's stars.
    parts.clear();
    ++StampNow;
    ++StarStampNow;
    for (std::size_t k = from; k < cells.size(); ++k) {
        const int start = cells[k];
        if (Domain[start] <= 1 || Stamp[start] == StampNow)
            continue;
        std::vector<int> part = {start};
        Stamp[start] = StampNow;
        for (std::size_t head = 0; head < part.size(); ++head) {
            const int cell = part[head];
            for (int p = CellStart[cell]; p < CellStart[cell + 1]; ++p) {
                const int star = Pairs[p].Star;
                if (!Alive[p] || StarStamp[star] == StarStampNow)
                    continue;
                StarStamp[star] = StarStampNow;
                for (int q = StarStart[star]; q < StarStart[star + 1]; ++q) {
                    const int other = Pairs[StarPairs[q]].Cell;
                    if (Alive[StarPairs[q]] && Domain[other] > 1 && Stamp[other] != StampNow) {
                        Stamp[other] = StampNow;
                        part.push_back(other);
                    }
                }
            }
        }
        std::sort(part.begin(), part.end());
        parts.push_back(std::move(part));
    }
    std::sort(parts.begin(), parts.end(),
              [](const auto& a, const auto& b) { return a.size() < b.size(); });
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
                Components(cells, at, parts);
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

bool TExactEngine::Start()
{
    // The candidates and what follows from them before any guess; false on a contradiction.
    if (!Setup())
        return false;
    // Stars with candidates beyond their own cells get their connection checked; the others
    // have nothing to lose (a conflict on their own cells shows as an empty cell).
    for (int s = 0; s < StarCount; ++s) {
        if (!Dirty[s] && StarStart[s + 1] - StarStart[s] > CoreStart[s + 1] - CoreStart[s]) {
            Dirty[s] = 1;
            DirtyStars.push_back(s);
        }
    }
    return Propagate();
}

bool TExactEngine::Settle(TCellOwners& owners)
{
    owners.assign(Puzzle.CellCount(), NoOwner);
    if (!Start())
        return false;
    for (int c = 0; c < CellCount; ++c)
        if (Domain[c] == 1)
            owners[c] = static_cast<std::uint16_t>(OwnerOf(c));
    return true;
}

int TExactEngine::CountBeside(const std::vector<int>& part, const TCandidateGraph& graph,
                              std::unique_ptr<TLearningSearch>& learning, bool needTwo)
{
    // Probing counts the group on this thread. Once it has done HelperWork of connection work
    // without an answer, a helper thread starts beside it: the monotone rooms first (two
    // solutions there are the answer), then the learning search, told of a solution the
    // monotone rooms found. The first to finish stops the other; a group that probing settles
    // quickly (the program's own puzzles) never starts the helper.
    std::atomic<bool> probeDone{false};
    std::atomic<bool> helperDone{false};
    std::vector<std::uint16_t> helperFirst(FirstOwner.size(), NoOwner);
    std::vector<std::uint16_t> helperSecond(FirstOwner.size(), NoOwner);
    int helperCount = 0;
    bool helperStopped = false;
    std::thread helper;
    const auto startHelper = [&] {
        // Everything the helper sets up (its own copy of the candidates for a big group is
        // tens of megabytes on a wide board) is done on its thread, so that this one goes on.
        helper = std::thread([&] {
            if (LivePairs(graph, part) > HelperPairs) {
                // Too big for either: probing goes on alone.
                helperStopped = true;
                return;
            }
            const TGroupFilter filter(graph, part);
            const TMonotoneResult monotone =
                FindMonotoneSolutions(Puzzle, needTwo, &filter, Cancel, &probeDone);
            if (monotone.Found == 2 || (monotone.Found == 1 && !needTwo)) {
                helperCount = monotone.Found;
                for (int cell : part) {
                    helperFirst[cell] = monotone.First[cell];
                    if (monotone.Found == 2)
                        helperSecond[cell] = monotone.Second[cell];
                }
            } else if (!monotone.Cancelled) {
                if (!learning)
                    learning = std::make_unique<TLearningSearch>(Puzzle, graph, Cancel);
                learning->SetStop(&probeDone);
                helperCount = learning->Count(part, needTwo, helperFirst, helperSecond,
                                              monotone.Found == 1 ? &monotone.First : nullptr);
                helperStopped = learning->Cancelled();
            } else {
                helperStopped = true;
            }
            if (!helperStopped)
                helperDone = true;
        });
        Stop = &helperDone;
    };
    WorkLeft = HelperWork;
    StartHelper = startHelper;
    int n = Count(part, 0, Undecided, FirstOwner, needTwo);
    StartHelper = nullptr;
    Stop = nullptr;
    probeDone = true;
    if (helper.joinable()) {
        helper.join();
        if (Cancelled && !helperStopped) {
            // The helper finished first: its count stands.
            Cancelled = false;
            n = helperCount;
            for (int cell : part) {
                FirstOwner[cell] = helperFirst[cell];
                SecondOwner[cell] = helperSecond[cell];
            }
            if (n == 2)
                SecondCells = part;
        }
    }
    CancelRequested();
    return n;
}

TVerdictResult TExactEngine::Run()
{
    TVerdictResult result;
    if (!Start()) {
        if (Cancelled)
            result.Verdict = vdCancelled;
        return result;
    }
    Undecided = 0;
    std::vector<int> all(CellCount);
    for (int c = 0; c < CellCount; ++c) {
        all[c] = c;
        Undecided += Domain[c] > 1;
    }
    FirstOwner.assign(CellCount, NoOwner);
    SecondOwner.assign(CellCount, NoOwner);
    StarStamp.assign(StarCount, 0);
    for (int c = 0; c < CellCount; ++c)
        if (Domain[c] == 1)
            FirstOwner[c] = static_cast<std::uint16_t>(OwnerOf(c));
    std::vector<std::vector<int>> parts;
    Components(all, 0, parts);
    bool two = false;
    // The learning search reads the candidates as they stand now, in a copy of its own: the
    // probing search beside it changes them as it goes.
    const std::vector<std::uint8_t> rootAlive = Alive;
    const TCandidateGraph graph{Pairs,     rootAlive, Domain,    CellStart,
                                StarPairs, StarStart, CoreCells, CoreStart};
    std::unique_ptr<TLearningSearch> learning;
    for (const std::vector<int>& part : parts) {
        int n = 0;
        if (part.size() > LearningFrom && LearningFrom == 0) {
            if (!learning)
                learning = std::make_unique<TLearningSearch>(Puzzle, graph, Cancel);
            n = learning->Count(part, !two, FirstOwner, SecondOwner);
            Cancelled = Cancelled || learning->Cancelled();
            if (n == 2)
                SecondCells = part;
        } else if (part.size() > LearningFrom) {
            n = CountBeside(part, graph, learning, !two);
        } else {
            n = Count(part, 0, Undecided, FirstOwner, !two);
        }
        if (Cancelled) {
            result.Verdict = vdCancelled;
            return result;
        }
        if (n == 0)
            return result;
        two = two || n == 2;
    }
    result.Solution = FirstOwner;
    if (!two) {
        result.Verdict = vdUnique;
        return result;
    }
    // The other solution differs from the first only where SecondOwner holds it.
    result.Second = FirstOwner;
    for (int c : SecondCells)
        result.Second[c] = SecondOwner[c];
    result.Verdict = vdSeveral;
    result.DiffCells = DifferingCells(result.Solution, result.Second);
    return result;
}

TVerdictResult CheckAlone(const TSolverPuzzle& puzzle, const std::atomic<bool>* cancel)
{
    auto engine = std::make_unique<TExactEngine>(puzzle, cancel);
    TVerdictResult result = engine->Run();
    if (result.Verdict == vdCancelled && engine->PairCount() > ReleaseAsideFrom) {
        // A cancelled check of a wide board returns at once: giving back its memory (tens of
        // megabytes, unmapped page by page) takes tens of milliseconds, done on a thread of its
        // own.
        std::thread([doomed = std::move(engine)] {}).detach();
    }
    return result;
}

}  // namespace

TVerdictResult CheckUniqueness(const TSolverPuzzle& puzzle, const std::atomic<bool>* cancel)
{
    // On a big board the finder looks for two solutions beside the complete search.
    return CheckWithFinder(puzzle, cancel, CheckAlone);
}

TVerdictResult CheckUniquenessLearning(const TSolverPuzzle& puzzle,
                                       const std::atomic<bool>* cancel)
{
    TExactEngine engine(puzzle, cancel, 0);
    return engine.Run();
}

bool SettledOwners(const TSolverPuzzle& puzzle, TCellOwners& owners)
{
    TExactEngine engine(puzzle, nullptr);
    return engine.Settle(owners);
}
