// The monotone-room model. Pairs are offered star by star in order of distance from the star
// (one queue over all stars, nearest first): a pair is offered when a nearer neighbour pair of
// the same star was, as long as the cell has fewer than Nearest stars so far, the cell and its
// mirror lie on the board, no other star touches either, and the filter allows both. Then a pair
// whose mirror pair was not offered goes, and with it every pair whose only nearer support it
// was; done in order of distance that is one pass, and the pairs left are closed under the
// mirror (a pair and its mirror have the same distance and mirrored supports).
//
// Variables: one per pair and mirror pair. Clauses: each cell at least one and at most one of its
// pairs (pairwise for a few, a sequential counter for more), the star's own cells, and for each
// pair off the star's cells "it holds only if a nearer neighbour pair holds" (written for one
// cell of the two; the mirror's clause is the same clause).

#include "solver/MonotoneRooms.h"
#include "solver/SatClauses.h"

#include <cadical.hpp>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// The stars a cell is offered to: first this many, then twice as many and so on up to the last;
// each model gets at most ConflictLimit conflicts per solve.
constexpr int FirstNearest = 4;
constexpr int LastNearest = 16;
constexpr int ConflictLimit = 20000;

class TFlags final : public CaDiCaL::Terminator {
public:
    TFlags(const std::atomic<bool>* cancel, const std::atomic<bool>* stop)
        : Cancel(cancel), Stop(stop)
    {
    }
    bool terminate() override { return Raised(); }
    bool Raised() const
    {
        return (Cancel && Cancel->load(std::memory_order_relaxed)) ||
               (Stop && Stop->load(std::memory_order_relaxed));
    }

private:
    const std::atomic<bool>* Cancel;
    const std::atomic<bool>* Stop;
};

class TMonotoneModel {
public:
    TMonotoneModel(const TSolverPuzzle& puzzle, const TPairFilter* filter, const TFlags& flags)
        : Puzzle(puzzle), Filter(filter), Flags(flags), Cols(puzzle.Cols),
          CellCount(puzzle.CellCount()), StarCount(static_cast<int>(puzzle.Stars.size()))
    {
    }

    // The model with at most nearest stars a cell. False when some cell is offered no pair (no
    // model at this limit), on a board that is no puzzle, or when a flag was raised.
    bool Build(int nearest);
    // 10 a model, 20 none, 0 stopped (a flag or the conflict limit).
    int Solve(int conflictLimit);
    void ReadOwners(TCellOwners& owners) const;
    // Forbids the owners (a solution): some cell has another owner. False when they cannot be
    // written in this model's pairs (then every model differs from them already).
    bool Block(const TCellOwners& owners);

private:
    const TSolverPuzzle& Puzzle;
    const TPairFilter* Filter;
    const TFlags& Flags;
    const int Cols;
    const int CellCount;
    const int StarCount;
    int Nearest = 0;

    std::vector<int> Claim;            // per cell: the star that touches it, or -1
    std::vector<std::int32_t> Slots;   // per cell, Nearest slots: star offered, or -1
    std::vector<std::uint8_t> Kept;    // per slot: the pair stays after the mirror pass
    std::vector<int> Var;              // per slot: the variable of a kept pair
    std::unique_ptr<CaDiCaL::Solver> Solver;

    int Distance(int cell, int star) const
    {
        const TSolverStar& s = Puzzle.Stars[star];
        return std::abs(Puzzle.CellRow(cell) - s.Row) + std::abs(Puzzle.CellCol(cell) - s.Col);
    }
    int MirrorOf(int cell, int star) const
    {
        const TSolverStar& s = Puzzle.Stars[star];
        const int i = s.Row - 1 - cell / Cols;
        const int j = s.Col - 1 - cell % Cols;
        if (i < 0 || i >= Puzzle.Rows || j < 0 || j >= Cols)
            return -1;
        return i * Cols + j;
    }
    int SlotOf(int cell, int star) const
    {
        const std::int32_t* slots = Slots.data() + static_cast<std::size_t>(cell) * Nearest;
        for (int k = 0; k < Nearest && slots[k] >= 0; ++k)
            if (slots[k] == star)
                return cell * Nearest + k;
        return -1;
    }
    template <class TVisit>
    void Neighbours(int cell, const TVisit& visit) const
    {
        const int i = cell / Cols;
        const int j = cell % Cols;
        if (i > 0)
            visit(cell - Cols);
        if (i + 1 < Puzzle.Rows)
            visit(cell + Cols);
        if (j > 0)
            visit(cell - 1);
        if (j + 1 < Cols)
            visit(cell + 1);
    }
};

bool TMonotoneModel::Build(int nearest)
{
    Nearest = nearest;
    Solver.reset();
    if (StarCount == 0 || CellCount == 0)
        return false;
    Claim.assign(CellCount, -1);
    std::vector<std::vector<int>> core(StarCount);
    for (int s = 0; s < StarCount; ++s) {
        core[s] = TouchedCells(Puzzle, Puzzle.Stars[s]);
        if (core[s].empty())
            return false;
        for (int cell : core[s]) {
            if (Claim[cell] >= 0)
                return false;
            Claim[cell] = s;
        }
    }

    // The offers, nearest first. A pair enters a bucket once for each nearer neighbour that was
    // offered, so the queue holds at most three entries per offered pair.
    struct TEntry {
        int Cell;
        int Star;
    };
    const int maxDistance = 2 * (Puzzle.Rows + Puzzle.Cols) + 4;
    std::vector<std::vector<TEntry>> buckets(static_cast<std::size_t>(maxDistance + 1));
    for (int s = 0; s < StarCount; ++s)
        for (int cell : core[s])
            buckets[Distance(cell, s)].push_back({cell, s});
    Slots.assign(static_cast<std::size_t>(CellCount) * Nearest, -1);
    std::vector<std::uint8_t> filled(CellCount, 0);
    std::vector<TEntry> offered;  // in order of distance
    for (int d = 0; d <= maxDistance; ++d) {
        if (Flags.Raised())
            return false;
        for (const TEntry& entry : buckets[d]) {
            const int cell = entry.Cell;
            const int star = entry.Star;
            if (filled[cell] >= Nearest || SlotOf(cell, star) >= 0)
                continue;
            const int mirror = MirrorOf(cell, star);
            if (mirror < 0 || (Claim[cell] >= 0 && Claim[cell] != star) ||
                (Claim[mirror] >= 0 && Claim[mirror] != star))
                continue;
            if (Filter && (!Filter->InModel(cell) || !Filter->Allowed(cell, star) ||
                           !Filter->Allowed(mirror, star)))
                continue;
            Slots[static_cast<std::size_t>(cell) * Nearest + filled[cell]++] = star;
            offered.push_back(entry);
            Neighbours(cell, [&](int next) {
                const int nd = Distance(next, star);
                if (nd > d)
                    buckets[nd].push_back({next, star});
            });
        }
        std::vector<TEntry>().swap(buckets[d]);
    }

    // The mirror pass, nearest first: a pair stays when its mirror pair was offered and a nearer
    // neighbour pair stays (or the star touches its cell).
    Kept.assign(Slots.size(), 0);
    for (const TEntry& entry : offered) {
        const int cell = entry.Cell;
        const int star = entry.Star;
        const int slot = SlotOf(cell, star);
        if (Claim[cell] == star) {
            Kept[slot] = 1;
            continue;
        }
        if (SlotOf(MirrorOf(cell, star), star) < 0)
            continue;
        const int d = Distance(cell, star);
        bool supported = false;
        Neighbours(cell, [&](int next) {
            if (!supported && Distance(next, star) < d) {
                const int s = SlotOf(next, star);
                supported = s >= 0 && Kept[s];
            }
        });
        Kept[slot] = supported;
    }

    // Variables: one per pair and its mirror pair.
    Var.assign(Slots.size(), 0);
    int pairVars = 0;
    for (std::size_t slot = 0; slot < Slots.size(); ++slot) {
        if (!Kept[slot] || Var[slot] != 0)
            continue;
        const int cell = static_cast<int>(slot) / Nearest;
        Var[slot] = ++pairVars;
        Var[SlotOf(MirrorOf(cell, Slots[slot]), Slots[slot])] = pairVars;
    }
    int aux = pairVars;  // the sequential counters' variables come after the pairs'

    // Clauses.
    Solver = std::make_unique<CaDiCaL::Solver>();
    Solver->set("quiet", 1);
    std::vector<std::uint8_t> written(static_cast<std::size_t>(pairVars) + 1, 0);
    std::vector<int> lits;
    for (int cell = 0; cell < CellCount; ++cell) {
        if (cell % 1024 == 0 && Flags.Raised())
            return false;
        lits.clear();
        for (int k = 0; k < Nearest; ++k) {
            const int slot = cell * Nearest + k;
            const int star = Slots[slot];
            if (star < 0)
                break;
            if (!Kept[slot])
                continue;
            const int var = Var[slot];
            lits.push_back(var);
            if (written[var])
                continue;
            written[var] = 1;
            if (Claim[cell] == star) {
                Solver->add(var);
                Solver->add(0);
                continue;
            }
            // Held only with a nearer neighbour pair.
            const int d = Distance(cell, star);
            Solver->add(-var);
            Neighbours(cell, [&](int n) {
                const int s = SlotOf(n, star);
                if (s >= 0 && Kept[s] && Distance(n, star) < d)
                    Solver->add(Var[s]);
            });
            Solver->add(0);
        }
        if (lits.empty()) {
            if (Filter && !Filter->InModel(cell))
                continue;
            return false;
        }
        for (int lit : lits)
            Solver->add(lit);
        Solver->add(0);
        AddAtMostOne(*Solver, lits, 4, aux);
    }
    return true;
}

int TMonotoneModel::Solve(int conflictLimit)
{
    if (Flags.Raised())
        return 0;
    Solver->connect_terminator(const_cast<TFlags*>(&Flags));
    if (conflictLimit > 0)
        Solver->limit("conflicts", conflictLimit);
    const int status = Solver->solve();
    Solver->disconnect_terminator();
    return status;
}

void TMonotoneModel::ReadOwners(TCellOwners& owners) const
{
    owners.assign(CellCount, NoOwner);
    for (int cell = 0; cell < CellCount; ++cell)
        for (int k = 0; k < Nearest; ++k) {
            const int slot = cell * Nearest + k;
            if (Slots[slot] < 0)
                break;
            if (Kept[slot] && Solver->val(Var[slot]) > 0) {
                owners[cell] = static_cast<std::uint16_t>(Slots[slot]);
                break;
            }
        }
}

bool TMonotoneModel::Block(const TCellOwners& owners)
{
    std::vector<int> lits;
    for (int cell = 0; cell < CellCount; ++cell) {
        if (owners[cell] == NoOwner)
            continue;
        const int slot = SlotOf(cell, owners[cell]);
        if (slot < 0 || !Kept[slot])
            return false;
        lits.push_back(-Var[slot]);
    }
    std::sort(lits.begin(), lits.end());
    lits.erase(std::unique(lits.begin(), lits.end()), lits.end());
    for (int lit : lits)
        Solver->add(lit);
    Solver->add(0);
    return true;
}

// Whether owners (NoOwner outside the model) give every star that owns a cell a room that holds
// the star's cells, lies symmetric about it and is connected: an independent check of a model.
bool RoomsHold(const TSolverPuzzle& puzzle, const TCellOwners& owners)
{
    const int cellCount = puzzle.CellCount();
    const int starCount = static_cast<int>(puzzle.Stars.size());
    std::vector<std::uint8_t> reached(cellCount, 0);
    std::vector<int> stack;
    std::vector<std::uint8_t> present(starCount, 0);
    for (int cell = 0; cell < cellCount; ++cell) {
        const int owner = owners[cell];
        if (owner == NoOwner)
            continue;
        if (owner >= starCount)
            return false;
        present[owner] = 1;
        const TSolverStar& star = puzzle.Stars[owner];
        const int mr = 2 * star.Row - puzzle.CellRow(cell);
        const int mc = 2 * star.Col - puzzle.CellCol(cell);
        if (mr < 1 || mr >= puzzle.Height() - 1 || mc < 1 || mc >= puzzle.Width() - 1 ||
            owners[puzzle.CellIndex(mr, mc)] != owner)
            return false;
    }
    for (int s = 0; s < starCount; ++s) {
        if (!present[s])
            continue;
        for (int cell : TouchedCells(puzzle, puzzle.Stars[s])) {
            if (owners[cell] != s)
                return false;
            if (!reached[cell]) {
                reached[cell] = 1;
                stack.push_back(cell);
            }
        }
        GrowOwnedRoom(puzzle, owners, s, stack, reached);
    }
    for (int cell = 0; cell < cellCount; ++cell)
        if (owners[cell] != NoOwner && !reached[cell])
            return false;
    return true;
}

}  // namespace

TMonotoneResult FindMonotoneSolutions(const TSolverPuzzle& puzzle, bool needTwo,
                                      const TPairFilter* filter, const std::atomic<bool>* cancel,
                                      const std::atomic<bool>* stop)
{
    TMonotoneResult result;
    const TFlags flags(cancel, stop);
    TMonotoneModel model(puzzle, filter, flags);
    const int wanted = needTwo ? 2 : 1;
    for (int nearest = FirstNearest; nearest <= LastNearest && result.Found < wanted; nearest *= 2) {
        if (!model.Build(nearest)) {
            if (flags.Raised())
                break;
            continue;
        }
        if (result.Found == 0) {
            const int status = model.Solve(ConflictLimit);
            if (status != 10)
                continue;
            model.ReadOwners(result.First);
            if (!RoomsHold(puzzle, result.First)) {
                result.First.clear();
                break;
            }
            result.Found = 1;
            if (!needTwo)
                break;
        }
        if (model.Block(result.First)) {
            const int status = model.Solve(ConflictLimit);
            if (status != 10)
                continue;
        } else if (model.Solve(ConflictLimit) != 10) {
            continue;
        }
        model.ReadOwners(result.Second);
        if (!RoomsHold(puzzle, result.Second) || result.Second == result.First) {
            result.Second.clear();
            break;
        }
        result.Found = 2;
    }
    result.Cancelled = flags.Raised() && result.Found < wanted;
    return result;
}
