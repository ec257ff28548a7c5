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
// candidates exactly. Groups of undecided cells that share no candidate star are independent
// and counted apart, so a second solution in one corner does not make the search redo another.
// Counting stops at two. A room has an odd number of cells exactly when its star sits on a
// cell's centre, so a group (with its stars' decided cells) whose parity disagrees with its
// stars has no solution, however open it is: a board with a star taken away is often refuted
// so, where the search would try every way round.

#include "solver/ExactSolver.h"
#include "solver/ExactEngine.h"
#include "solver/MonotoneRooms.h"
#include "solver/SolutionFinder.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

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

}  // namespace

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
    if (!Components(all, 0, parts))
        return result;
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

namespace {

// The complete search alone, without the finder beside it.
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

TVerdictResult CheckUniquenessCutsFrom(const TSolverPuzzle& puzzle, int pairs,
                                       const std::atomic<bool>* cancel)
{
    TExactEngine engine(puzzle, cancel, LearningFromCells, pairs);
    return engine.Run();
}

bool SettledOwners(const TSolverPuzzle& puzzle, TCellOwners& owners)
{
    TExactEngine engine(puzzle, nullptr);
    return engine.Settle(owners);
}
