// The SAT cross-check. Variables: x(c, s), "star s owns cell c", only for pairs that a
// symmetric walk from the star can reach at all (the same bound a room's own shape gives: the
// path to a cell and its mirror image avoid other stars' cells). Clauses: every cell has
// exactly one owner; a claimed cell belongs to its star; x(c, s) implies x(mirror of c, s).
// Connection is added lazily, and a found solution is blocked to look for a second.

#include "solver/SatSolver.h"
#include "solver/SatClauses.h"

#include <cadical.hpp>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

class TCancelFlag final : public CaDiCaL::Terminator {
public:
    explicit TCancelFlag(const std::atomic<bool>* cancel) : Cancel(cancel) {}
    bool terminate() override { return Cancel->load(std::memory_order_relaxed); }

private:
    const std::atomic<bool>* Cancel;
};

struct TSatModel {
    int Rows = 0;
    int Cols = 0;
    int StarCount = 0;
    // Variables of cell c: CellVars[CellStart[c] ..], with their stars in CellStars.
    std::vector<int> CellStart;
    std::vector<int> CellVars;
    std::vector<int> CellStars;
    std::vector<std::vector<int>> StarCells;  // touched cells per star

    int Var(int cell, int star) const
    {
        for (int k = CellStart[cell]; k < CellStart[cell + 1]; ++k)
            if (CellStars[k] == star)
                return CellVars[k];
        return 0;
    }
};

// The candidate pairs and the clauses that need no search. False when the puzzle plainly has
// no solution (no stars, two stars on one cell, a cell no star can reach).
bool BuildModel(const TSolverPuzzle& puzzle, TSatModel& model, CaDiCaL::Solver& solver)
{
    model.Rows = puzzle.Rows;
    model.Cols = puzzle.Cols;
    model.StarCount = static_cast<int>(puzzle.Stars.size());
    const int cellCount = puzzle.CellCount();
    if (model.StarCount == 0)
        return false;
    std::vector<int> claim(cellCount, -1);
    for (int s = 0; s < model.StarCount; ++s) {
        model.StarCells.push_back(TouchedCells(puzzle, puzzle.Stars[s]));
        for (int cell : model.StarCells.back()) {
            if (claim[cell] >= 0)
                return false;
            claim[cell] = s;
        }
    }
    std::vector<std::vector<int>> starsOf(cellCount);
    std::vector<int> seen(cellCount, -1);
    for (int s = 0; s < model.StarCount; ++s) {
        const TSolverStar& star = puzzle.Stars[s];
        std::vector<int> todo = model.StarCells[s];
        for (int cell : todo)
            seen[cell] = s;
        while (!todo.empty()) {
            const int cell = todo.back();
            todo.pop_back();
            starsOf[cell].push_back(s);
            const int i = cell / model.Cols;
            const int j = cell % model.Cols;
            for (const auto& [ni, nj] : {std::pair{i - 1, j}, {i + 1, j}, {i, j - 1}, {i, j + 1}}) {
                const int mi = star.Row - 1 - ni;
                const int mj = star.Col - 1 - nj;
                if (ni < 0 || nj < 0 || ni >= model.Rows || nj >= model.Cols || mi < 0 ||
                    mj < 0 || mi >= model.Rows || mj >= model.Cols)
                    continue;
                const int n = ni * model.Cols + nj;
                const int m = mi * model.Cols + mj;
                if (seen[n] == s || (claim[n] >= 0 && claim[n] != s) ||
                    (claim[m] >= 0 && claim[m] != s))
                    continue;
                seen[n] = s;
                todo.push_back(n);
            }
        }
    }
    int next = 0;
    model.CellStart.assign(cellCount + 1, 0);
    for (int c = 0; c < cellCount; ++c) {
        model.CellStart[c] = static_cast<int>(model.CellVars.size());
        std::sort(starsOf[c].begin(), starsOf[c].end());
        for (int s : starsOf[c]) {
            model.CellVars.push_back(++next);
            model.CellStars.push_back(s);
        }
    }
    model.CellStart[cellCount] = static_cast<int>(model.CellVars.size());

    for (int c = 0; c < cellCount; ++c) {
        const int from = model.CellStart[c];
        const int to = model.CellStart[c + 1];
        if (from == to)
            return false;
        if (claim[c] >= 0) {
            solver.add(model.Var(c, claim[c]));
            solver.add(0);
        }
        for (int k = from; k < to; ++k)
            solver.add(model.CellVars[k]);
        solver.add(0);
        AddAtMostOne(solver, std::span<const int>(model.CellVars).subspan(from, to - from), 6,
                     next);
        for (int k = from; k < to; ++k) {
            const TSolverStar& star = puzzle.Stars[model.CellStars[k]];
            const int mi = star.Row - 1 - c / model.Cols;
            const int mj = star.Col - 1 - c % model.Cols;
            const int mirror = model.Var(mi * model.Cols + mj, model.CellStars[k]);
            solver.add(-model.CellVars[k]);
            if (mirror != 0)
                solver.add(mirror);
            solver.add(0);
        }
    }
    return true;
}

// Reads the owners of a model. For every part of a room that lies cut off from its star it adds
// the clauses "a cell of that part is the star's only if one of the star's candidates around
// the part is" and returns false.
bool ReadModel(const TSatModel& model, CaDiCaL::Solver& solver, TCellOwners& owners)
{
    const int cellCount = model.Rows * model.Cols;
    owners.assign(cellCount, NoOwner);
    for (int c = 0; c < cellCount; ++c)
        for (int k = model.CellStart[c]; k < model.CellStart[c + 1]; ++k)
            if (solver.val(model.CellVars[k]) > 0)
                owners[c] = static_cast<std::uint16_t>(model.CellStars[k]);
    std::vector<char> reached(cellCount, 0);
    const auto neighbours = [&](int cell) {
        const int i = cell / model.Cols;
        const int j = cell % model.Cols;
        std::vector<int> result;
        if (i > 0)
            result.push_back(cell - model.Cols);
        if (i + 1 < model.Rows)
            result.push_back(cell + model.Cols);
        if (j > 0)
            result.push_back(cell - 1);
        if (j + 1 < model.Cols)
            result.push_back(cell + 1);
        return result;
    };
    for (int s = 0; s < model.StarCount; ++s) {
        std::vector<int> todo = model.StarCells[s];
        for (int cell : todo)
            reached[cell] = 1;
        while (!todo.empty()) {
            const int cell = todo.back();
            todo.pop_back();
            for (int n : neighbours(cell))
                if (!reached[n] && owners[n] == s) {
                    reached[n] = 1;
                    todo.push_back(n);
                }
        }
    }
    bool connected = true;
    for (int c = 0; c < cellCount; ++c) {
        if (reached[c])
            continue;
        connected = false;
        const int s = owners[c];
        std::vector<int> part = {c};
        std::vector<int> around;
        reached[c] = 1;
        for (std::size_t head = 0; head < part.size(); ++head) {
            for (int n : neighbours(part[head])) {
                if (owners[n] == s) {
                    if (!reached[n]) {
                        reached[n] = 1;
                        part.push_back(n);
                    }
                } else if (const int v = model.Var(n, s); v != 0) {
                    around.push_back(v);
                }
            }
        }
        std::sort(around.begin(), around.end());
        around.erase(std::unique(around.begin(), around.end()), around.end());
        for (int cell : part) {
            solver.add(-model.Var(cell, s));
            for (int v : around)
                solver.add(v);
            solver.add(0);
        }
    }
    return connected;
}

}  // namespace

TVerdictResult CheckUniquenessSat(const TSolverPuzzle& puzzle, const std::atomic<bool>* cancel)
{
    TVerdictResult result;
    TCancelFlag flag(cancel);  // outlives the solver that holds it
    auto solver = std::make_unique<CaDiCaL::Solver>();
    solver->set("quiet", 1);
    if (cancel)
        solver->connect_terminator(&flag);
    TSatModel model;
    if (!BuildModel(puzzle, model, *solver))
        return result;
    int found = 0;
    TCellOwners owners;
    for (;;) {
        const int status = solver->solve();
        if (status == 0) {
            result = TVerdictResult();
            result.Verdict = vdCancelled;
            return result;
        }
        if (status != 10)
            break;
        if (!ReadModel(model, *solver, owners))
            continue;
        ++found;
        if (found == 1) {
            result.Solution = owners;
            // Any other solution differs from this one somewhere.
            for (int c = 0; c < puzzle.CellCount(); ++c)
                solver->add(-model.Var(c, owners[c]));
            solver->add(0);
        } else {
            result.Second = owners;
            break;
        }
    }
    if (cancel)
        solver->disconnect_terminator();
    result.Verdict = found == 0 ? vdNone : found == 1 ? vdUnique : vdSeveral;
    if (found == 2)
        result.DiffCells = DifferingCells(result.Solution, result.Second);
    else if (found == 0)
        result.Solution.clear();
    return result;
}
