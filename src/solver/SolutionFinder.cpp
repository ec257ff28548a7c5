// The finder: a first solution by growing rooms and repairing the holes in windows, a second
// one by re-solving windows of rooms of the first. See SolutionFinder.h.
//
// A window is a SAT model (CaDiCaL) of some cells with every other cell kept: one variable per
// pair (cell, star) offered there, a pair and its mirror pair about the star one variable, a
// pair whose mirror lies outside allowed only when the star owns that mirror (and then forced),
// each cell exactly one owner, claims held. Connection is added lazily: a part of a room cut off
// from its star gets clauses "some cell around the part is the star's" and "some cell around
// what the star reaches is the star's" (for each cell of the part when the part lies inside,
// plainly when it holds cells outside, which cannot change), and the model is solved again.

#include "solver/SolutionFinder.h"

#include <cadical.hpp>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <mutex>
#include <queue>
#include <thread>
#include <tuple>
#include <vector>

namespace {

// Boards of fewer cells are left to the complete search alone.
constexpr int FinderFromCells = 400;
// The complete search has this long to end alone before the finder starts.
constexpr auto FinderDelay = std::chrono::milliseconds(5);
// Conflicts a window may take per solve, and rounds of connection cuts it may take.
constexpr int RepairConflicts = 20000;
constexpr int RepairRounds = 60;
constexpr int WindowConflicts = 2000;
// The monotone first solution offers each cell this many nearest stars, then twice as many.
constexpr int MonotoneNearest = 8;
constexpr int MonotoneConflicts = 200000;
constexpr int WindowRounds = 40;

class TFlagWatch final : public CaDiCaL::Terminator {
public:
    TFlagWatch(const std::atomic<bool>* cancel, const std::atomic<bool>* stop)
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

// The board's geometry and claims, and scratch arrays over its cells.
struct TBoard {
    explicit TBoard(const TSolverPuzzle& puzzle)
        : Puzzle(puzzle), Rows(puzzle.Rows), Cols(puzzle.Cols), CellCount(puzzle.CellCount()),
          StarCount(static_cast<int>(puzzle.Stars.size())), Claim(CellCount, -1),
          LocalOf(CellCount, -1), Stamp(CellCount, 0)
    {
        Valid = StarCount > 0;
        for (int s = 0; s < StarCount; ++s) {
            StarCells.push_back(TouchedCells(puzzle, puzzle.Stars[s]));
            for (int cell : StarCells.back()) {
                if (Claim[cell] >= 0)
                    Valid = false;
                Claim[cell] = s;
            }
        }
    }

    // The mirror of cell about star, or -1 off the board.
    int Mirror(int cell, int star) const
    {
        const int mi = Puzzle.Stars[star].Row - 1 - cell / Cols;
        const int mj = Puzzle.Stars[star].Col - 1 - cell % Cols;
        if (mi < 0 || mj < 0 || mi >= Rows || mj >= Cols)
            return -1;
        return mi * Cols + mj;
    }
    // Manhattan distance between the cell's centre and the star, in doubled coordinates.
    int Distance(int cell, int star) const
    {
        return std::abs(2 * (cell / Cols) + 1 - Puzzle.Stars[star].Row) +
               std::abs(2 * (cell % Cols) + 1 - Puzzle.Stars[star].Col);
    }
    // True when the claims let star own cell: the mirror is on the board and neither it nor the
    // cell is another star's.
    bool MayOwn(int cell, int star) const
    {
        const int m = Mirror(cell, star);
        return m >= 0 && (Claim[cell] < 0 || Claim[cell] == star) &&
               (Claim[m] < 0 || Claim[m] == star);
    }
    template <typename F>
    void ForNeighbours(int cell, F f) const
    {
        const int i = cell / Cols;
        const int j = cell % Cols;
        if (i > 0)
            f(cell - Cols);
        if (i + 1 < Rows)
            f(cell + Cols);
        if (j > 0)
            f(cell - 1);
        if (j + 1 < Cols)
            f(cell + 1);
    }
    int NewStamp() { return ++StampNow; }

    const TSolverPuzzle& Puzzle;
    int Rows;
    int Cols;
    int CellCount;
    int StarCount;
    bool Valid = true;
    std::vector<int> Claim;  // the star that touches each cell, or -1
    std::vector<std::vector<int>> StarCells;
    std::vector<int> LocalOf;  // a cell's index in the window being built, or -1
    std::vector<int> Stamp;    // marks of walks, one value a walk
    int StampNow = 0;
};

// A window: a SAT model of some cells, every other cell keeping its owner in Fixed (NoOwner
// for a hole, which no star may take).
class TWindowModel {
public:
    TWindowModel(TBoard& board, TFlagWatch& flags, const TCellOwners& fixed)
        : Board(board), Flags(flags), Fixed(fixed)
    {
    }
    ~TWindowModel()
    {
        if (Solver)
            Solver->disconnect_terminator();
        for (int cell : Cells)
            Board.LocalOf[cell] = -1;
    }
    TWindowModel(const TWindowModel&) = delete;
    TWindowModel& operator=(const TWindowModel&) = delete;

    // The model of cells, with offers[k] the stars that may own cells[k], the likeliest first
    // (its phase). False when a cell is left no star.
    // With monotone, every cell of a room that its star does not touch must have a neighbour in
    // the room nearer the star (by walks through the star's open pairs): rooms joined by
    // construction, fewer of them.
    bool Build(std::vector<int> cells, std::vector<std::vector<int>> offers, bool monotone);
    // Adds "some cell of the window has another owner than in from".
    void Differ(const TCellOwners& from);
    // 10 with the window's owners written into owners (which holds Fixed outside), 20 when the
    // window has no solution, 0 when a flag was raised or the budget (conflicts a solve, rounds
    // of cuts) ran out.
    int Solve(TCellOwners& owners, int conflicts, int rounds);

private:
    int Offered(int local, int star) const
    {
        const std::vector<int>& stars = Offers[local];
        for (std::size_t k = 0; k < stars.size(); ++k)
            if (stars[k] == star)
                return static_cast<int>(k);
        return -1;
    }
    int VarOf(int local, int star) const
    {
        const int k = Offered(local, star);
        return k < 0 ? 0 : Vars[local][k];
    }
    // May star own cell, for the window? Inside when offered; outside when it does.
    bool Open(int cell, int star) const
    {
        const int local = Board.LocalOf[cell];
        return local >= 0 ? Offered(local, star) >= 0 : Fixed[cell] == star;
    }
    bool Prune();
    void Encode();
    void AddMonotone();
    // Reads the owners; for each part of a room cut off from its star adds cuts and returns
    // false.
    bool Read(TCellOwners& owners);
    // The window's variables of star on cells beside what the walk stamped reached.
    void Around(const std::vector<int>& cells, int star, int stamp,
                const TCellOwners& owners, std::vector<int>& vars) const;
    void AddCut(int star, const std::vector<int>& part, bool plain, const std::vector<int>& vars);

    TBoard& Board;
    TFlagWatch& Flags;
    const TCellOwners& Fixed;
    std::vector<int> Cells;
    std::vector<int> Border;  // cells outside beside the window
    std::vector<std::vector<int>> Offers;
    std::vector<std::vector<int>> Vars;
    std::vector<int> Stars;      // the stars offered anywhere, in order
    std::vector<char> IsStar;    // per star of the board
    std::unique_ptr<CaDiCaL::Solver> Solver;
};

bool TWindowModel::Build(std::vector<int> cells, std::vector<std::vector<int>> offers,
                         bool monotone)
{
    Cells = std::move(cells);
    Offers = std::move(offers);
    for (std::size_t k = 0; k < Cells.size(); ++k)
        Board.LocalOf[Cells[k]] = static_cast<int>(k);
    const int stamp = Board.NewStamp();
    for (int cell : Cells)
        Board.ForNeighbours(cell, [&](int n) {
            if (Board.LocalOf[n] < 0 && Board.Stamp[n] != stamp) {
                Board.Stamp[n] = stamp;
                Border.push_back(n);
            }
        });
    IsStar.assign(Board.StarCount, 0);
    for (const std::vector<int>& stars : Offers)
        for (int s : stars)
            IsStar[s] = 1;
    for (int s = 0; s < Board.StarCount; ++s)
        if (IsStar[s])
            Stars.push_back(s);
    if (!Prune())
        return false;
    Encode();
    if (monotone)
        AddMonotone();
    return true;
}

void TWindowModel::AddMonotone()
{
    // Walk distances from each star through its open pairs, then "a pair holds only if a
    // nearer neighbour pair does" for every pair off the star's cells.
    std::vector<int> distance(Board.CellCount, -1);
    std::vector<int> queue;
    std::vector<int> clause;
    std::vector<std::vector<int>> starLocals(Stars.size());
    for (std::size_t k = 0; k < Cells.size(); ++k)
        for (int s : Offers[k])
            starLocals[std::lower_bound(Stars.begin(), Stars.end(), s) - Stars.begin()]
                .push_back(static_cast<int>(k));
    for (std::size_t x = 0; x < Stars.size(); ++x) {
        const int s = Stars[x];
        queue.clear();
        for (int cell : Board.StarCells[s]) {
            distance[cell] = 0;
            queue.push_back(cell);
        }
        for (std::size_t head = 0; head < queue.size(); ++head) {
            const int cell = queue[head];
            Board.ForNeighbours(cell, [&](int n) {
                if (distance[n] < 0 && Open(n, s)) {
                    distance[n] = distance[cell] + 1;
                    queue.push_back(n);
                }
            });
        }
        for (int local : starLocals[x]) {
            const int cell = Cells[local];
            if (Board.Claim[cell] == s)
                continue;
            clause.assign(1, -VarOf(local, s));
            bool held = false;
            Board.ForNeighbours(cell, [&](int n) {
                if (distance[n] < 0 || distance[n] >= distance[cell])
                    return;
                if (const int ln = Board.LocalOf[n]; ln >= 0)
                    clause.push_back(VarOf(ln, s));
                else
                    held = true;  // a cell outside that the star owns
            });
            if (held)
                continue;
            for (int lit : clause)
                Solver->add(lit);
            Solver->add(0);
        }
        for (int cell : queue)
            distance[cell] = -1;
    }
}

bool TWindowModel::Prune()
{
    // A pair goes when its mirror pair is not open, or when no walk through open pairs of its
    // star joins it to the star's cells; repeated until nothing more goes.
    const int count = static_cast<int>(Cells.size());
    std::vector<int> todo;
    std::vector<std::vector<int>> starLocals(Stars.size());
    for (bool changed = true; changed;) {
        changed = false;
        for (int k = 0; k < count; ++k) {
            std::vector<int>& stars = Offers[k];
            const auto gone = std::remove_if(stars.begin(), stars.end(), [&](int s) {
                const int m = Board.Mirror(Cells[k], s);
                return m < 0 || !Open(m, s);
            });
            if (gone != stars.end()) {
                changed = true;
                stars.erase(gone, stars.end());
            }
        }
        for (std::vector<int>& locals : starLocals)
            locals.clear();
        for (int k = 0; k < count; ++k)
            for (int s : Offers[k])
                starLocals[std::lower_bound(Stars.begin(), Stars.end(), s) - Stars.begin()]
                    .push_back(k);
        for (std::size_t x = 0; x < Stars.size(); ++x) {
            const int s = Stars[x];
            const int stamp = Board.NewStamp();
            for (int cell : Board.StarCells[s]) {
                if (Open(cell, s) && Board.Stamp[cell] != stamp) {
                    Board.Stamp[cell] = stamp;
                    todo.push_back(cell);
                }
            }
            while (!todo.empty()) {
                const int cell = todo.back();
                todo.pop_back();
                Board.ForNeighbours(cell, [&](int n) {
                    if (Board.Stamp[n] != stamp && Open(n, s)) {
                        Board.Stamp[n] = stamp;
                        todo.push_back(n);
                    }
                });
            }
            for (int local : starLocals[x]) {
                if (Board.Stamp[Cells[local]] == stamp)
                    continue;
                std::vector<int>& stars = Offers[local];
                stars.erase(std::find(stars.begin(), stars.end(), s));
                changed = true;
            }
        }
        for (int k = 0; k < count; ++k)
            if (Offers[k].empty())
                return false;
        if (Flags.Raised())
            return false;
    }
    return true;
}

void TWindowModel::Encode()
{
    Solver = std::make_unique<CaDiCaL::Solver>();
    Solver->set("quiet", 1);
    Solver->connect_terminator(&Flags);
    const int count = static_cast<int>(Cells.size());
    // A pair and its mirror pair are one variable; a pair whose mirror lies outside holds.
    int next = 0;
    Vars.resize(count);
    std::vector<int> forced;
    for (int k = 0; k < count; ++k) {
        Vars[k].assign(Offers[k].size(), 0);
        for (std::size_t x = 0; x < Offers[k].size(); ++x) {
            const int s = Offers[k][x];
            const int m = Board.LocalOf[Board.Mirror(Cells[k], s)];
            Vars[k][x] = m >= 0 && m < k ? VarOf(m, s) : ++next;
            if (m < 0)
                forced.push_back(Vars[k][x]);
        }
    }
    for (int v : forced) {
        Solver->add(v);
        Solver->add(0);
    }
    for (int k = 0; k < count; ++k) {
        const std::vector<int>& vars = Vars[k];
        for (int v : vars)
            Solver->add(v);
        Solver->add(0);
        const int claim = Board.Claim[Cells[k]];
        if (claim >= 0) {
            Solver->add(VarOf(k, claim));
            Solver->add(0);
        }
        // At most one: pairwise for a few, a sequential counter for more.
        if (vars.size() <= 6) {
            for (std::size_t a = 0; a < vars.size(); ++a)
                for (std::size_t b = a + 1; b < vars.size(); ++b) {
                    Solver->add(-vars[a]);
                    Solver->add(-vars[b]);
                    Solver->add(0);
                }
            continue;
        }
        int previous = 0;  // "some earlier variable is true"
        for (std::size_t x = 0; x < vars.size(); ++x) {
            if (previous != 0) {
                Solver->add(-vars[x]);
                Solver->add(-previous);
                Solver->add(0);
            }
            if (x + 1 < vars.size()) {
                const int current = ++next;
                Solver->add(-vars[x]);
                Solver->add(current);
                Solver->add(0);
                if (previous != 0) {
                    Solver->add(-previous);
                    Solver->add(current);
                    Solver->add(0);
                }
                previous = current;
            }
        }
    }
    // Phases: each cell's likeliest star.
    for (int k = 0; k < count; ++k)
        for (std::size_t x = 1; x < Vars[k].size(); ++x)
            Solver->phase(-Vars[k][x]);
    for (int k = 0; k < count; ++k)
        Solver->phase(Vars[k][0]);
}

void TWindowModel::Differ(const TCellOwners& from)
{
    std::vector<int> clause;
    for (std::size_t k = 0; k < Cells.size(); ++k) {
        const int v = VarOf(static_cast<int>(k), from[Cells[k]]);
        if (v == 0)
            return;  // that cell differs in every model
        clause.push_back(-v);
    }
    for (int lit : clause)
        Solver->add(lit);
    Solver->add(0);
}

int TWindowModel::Solve(TCellOwners& owners, int conflicts, int rounds)
{
    for (int round = 0; round < rounds; ++round) {
        Solver->limit("conflicts", conflicts);
        const int status = Solver->solve();
        if (status != 10)
            return status;
        if (Read(owners))
            return 10;
    }
    return 0;
}

void TWindowModel::Around(const std::vector<int>& cells, int star, int stamp,
                          const TCellOwners& owners, std::vector<int>& vars) const
{
    vars.clear();
    for (int cell : cells)
        Board.ForNeighbours(cell, [&](int n) {
            const int local = Board.LocalOf[n];
            if (local >= 0 && Board.Stamp[n] != stamp && owners[n] != star)
                if (const int v = VarOf(local, star); v != 0)
                    vars.push_back(v);
        });
    std::sort(vars.begin(), vars.end());
    vars.erase(std::unique(vars.begin(), vars.end()), vars.end());
}

void TWindowModel::AddCut(int star, const std::vector<int>& part, bool plain,
                          const std::vector<int>& vars)
{
    if (plain) {
        for (int v : vars)
            Solver->add(v);
        Solver->add(0);
        return;
    }
    for (int cell : part) {
        Solver->add(-VarOf(Board.LocalOf[cell], star));
        for (int v : vars)
            Solver->add(v);
        Solver->add(0);
    }
}

bool TWindowModel::Read(TCellOwners& owners)
{
    const int count = static_cast<int>(Cells.size());
    for (int k = 0; k < count; ++k)
        for (std::size_t x = 0; x < Vars[k].size(); ++x)
            if (Solver->val(Vars[k][x]) > 0)
                owners[Cells[k]] = static_cast<std::uint16_t>(Offers[k][x]);
    // Every room of a window star walked from its star's cells, all with one stamp.
    const int reached = Board.NewStamp();
    std::vector<int> todo;
    const auto walk = [&](int star, int stamp, std::vector<int>* cells) {
        while (!todo.empty()) {
            const int cell = todo.back();
            todo.pop_back();
            if (cells)
                cells->push_back(cell);
            Board.ForNeighbours(cell, [&](int n) {
                if (Board.Stamp[n] != stamp && owners[n] == star) {
                    Board.Stamp[n] = stamp;
                    todo.push_back(n);
                }
            });
        }
    };
    for (int s : Stars) {
        for (int cell : Board.StarCells[s]) {
            Board.Stamp[cell] = reached;
            todo.push_back(cell);
        }
        walk(s, reached, nullptr);
    }
    // A part cut off has a cell in the window or beside it (the room was joined before).
    bool connected = true;
    std::vector<int> part;
    std::vector<int> vars;
    std::vector<int> starSide;
    const auto look = [&](int cell) {
        const int s = owners[cell];
        if (s == NoOwner || !IsStar[s] || Board.Stamp[cell] == reached)
            return;
        connected = false;
        const int stamp = Board.NewStamp();
        part.clear();
        Board.Stamp[cell] = stamp;
        todo.push_back(cell);
        walk(s, stamp, &part);
        bool plain = false;
        for (int c : part)
            plain = plain || Board.LocalOf[c] < 0;
        Around(part, s, stamp, owners, vars);
        // What the star reaches: walked again with a stamp of its own.
        const int from = Board.NewStamp();
        std::vector<int> room;
        for (int c : Board.StarCells[s]) {
            Board.Stamp[c] = from;
            todo.push_back(c);
        }
        walk(s, from, &room);
        Around(room, s, from, owners, starSide);
        // Both walks leave their stamps; the part's cells must count as reached from now on.
        for (int c : part)
            Board.Stamp[c] = reached;
        for (int c : room)
            Board.Stamp[c] = reached;
        std::vector<int> inside;
        for (int c : part)
            if (Board.LocalOf[c] >= 0)
                inside.push_back(c);
        AddCut(s, inside, plain, vars);
        AddCut(s, inside, plain, starSide);
    };
    for (int cell : Cells)
        look(cell);
    for (int cell : Border)
        look(cell);
    return connected;
}

// Each cell offered to the first nearest stars that reach it, counted outwards from all stars
// at once in order of distance through cells that were offered.
std::vector<std::vector<int>> NearestOffers(const TBoard& board, int nearest)
{
    std::vector<std::vector<int>> offers(board.CellCount);
    using TEntry = std::tuple<int, int, int>;  // distance, cell, star
    std::priority_queue<TEntry, std::vector<TEntry>, std::greater<>> queue;
    for (int s = 0; s < board.StarCount; ++s)
        for (int cell : board.StarCells[s])
            queue.emplace(board.Distance(cell, s), cell, s);
    const auto has = [&](int cell, int star) {
        return std::find(offers[cell].begin(), offers[cell].end(), star) != offers[cell].end();
    };
    while (!queue.empty()) {
        const auto [distance, cell, s] = queue.top();
        queue.pop();
        if (static_cast<int>(offers[cell].size()) >= nearest || has(cell, s) ||
            !board.MayOwn(cell, s))
            continue;
        offers[cell].push_back(s);
        board.ForNeighbours(cell, [&](int n) {
            if (static_cast<int>(offers[n].size()) < nearest && !has(n, s))
                queue.emplace(board.Distance(n, s), n, s);
        });
    }
    return offers;
}

// A first solution with rooms monotone about their stars over the nearest stars of each cell,
// more stars when that has none. False when none was found.
bool FindMonotone(TBoard& board, TFlagWatch& flags, TCellOwners& owners)
{
    const TCellOwners none(board.CellCount, NoOwner);
    std::vector<int> cells(board.CellCount);
    for (int c = 0; c < board.CellCount; ++c)
        cells[c] = c;
    for (int nearest : {MonotoneNearest, 2 * MonotoneNearest}) {
        TWindowModel model(board, flags, none);
        owners = none;
        if (model.Build(cells, NearestOffers(board, nearest), true)) {
            const int status = model.Solve(owners, MonotoneConflicts, 2);
            if (std::getenv("FINDER_DEBUG"))
                std::fprintf(stderr, "monotone %d status %d\n", nearest, status);
            if (status == 10)
                return true;
        }
        if (flags.Raised())
            return false;
    }
    return false;
}

// Rooms grown outwards from all stars at once in order of distance, a cell and its mirror
// together, each beside what its star has: every room symmetric and joined, with holes where
// no star could go on.
TCellOwners GrowRooms(const TBoard& board)
{
    TCellOwners owners(board.CellCount, NoOwner);
    using TEntry = std::tuple<int, int, int>;  // distance, cell, star
    std::priority_queue<TEntry, std::vector<TEntry>, std::greater<>> queue;
    const auto offer = [&](int cell, int star) {
        board.ForNeighbours(cell, [&](int n) {
            if (owners[n] == NoOwner)
                queue.emplace(board.Distance(n, star), n, star);
        });
    };
    for (int s = 0; s < board.StarCount; ++s)
        for (int cell : board.StarCells[s])
            owners[cell] = static_cast<std::uint16_t>(s);
    for (int s = 0; s < board.StarCount; ++s)
        for (int cell : board.StarCells[s])
            offer(cell, s);
    while (!queue.empty()) {
        const auto [distance, cell, s] = queue.top();
        queue.pop();
        if (owners[cell] != NoOwner || !board.MayOwn(cell, s))
            continue;
        const int m = board.Mirror(cell, s);
        if (owners[m] != NoOwner)
            continue;
        owners[cell] = owners[m] = static_cast<std::uint16_t>(s);
        offer(cell, s);
        offer(m, s);
    }
    return owners;
}

// The offers of a window: each cell's owner first, then the other stars by distance.
std::vector<std::vector<int>> WindowOffers(const TBoard& board, const std::vector<int>& cells,
                                           const std::vector<int>& stars,
                                           const TCellOwners& owners)
{
    std::vector<std::vector<int>> offers(cells.size());
    std::vector<std::pair<int, int>> byDistance;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const int owner = owners[cells[k]];
        byDistance.clear();
        for (int t : stars)
            if (t != owner && board.MayOwn(cells[k], t))
                byDistance.emplace_back(board.Distance(cells[k], t), t);
        std::sort(byDistance.begin(), byDistance.end());
        if (owner != NoOwner)
            offers[k].push_back(owner);
        for (const auto& [distance, t] : byDistance)
            offers[k].push_back(t);
    }
    return offers;
}

// Fills every hole of owners by re-solving a window about it with the rest kept: the rooms
// beside the hole and those that hold its mirror cells about their stars, then the rooms beside
// those, ring by ring, until the window has a solution. False when a flag was raised or a hole
// could not be filled.
bool RepairHoles(TBoard& board, TFlagWatch& flags, TCellOwners& owners)
{
    std::vector<std::vector<int>> rooms(board.StarCount);
    std::vector<char> isStar(board.StarCount, 0);
    std::vector<int> stars;
    std::vector<int> cells;
    std::vector<int> holes;
    const auto take = [&](int star) {
        if (star != NoOwner && !isStar[star]) {
            isStar[star] = 1;
            stars.push_back(star);
        }
    };
    for (int hole = 0; hole < board.CellCount; ++hole) {
        if (owners[hole] != NoOwner)
            continue;
        for (std::vector<int>& room : rooms)
            room.clear();
        for (int c = 0; c < board.CellCount; ++c)
            if (owners[c] != NoOwner)
                rooms[owners[c]].push_back(c);
        std::fill(isStar.begin(), isStar.end(), 0);
        stars.clear();
        // The holes joined to this one, the rooms beside them and their mirror cells' rooms.
        std::vector<char> inWindow(board.CellCount, 0);
        holes.assign(1, hole);
        inWindow[hole] = 1;
        for (std::size_t k = 0; k < holes.size(); ++k)
            board.ForNeighbours(holes[k], [&](int n) {
                if (owners[n] == NoOwner && !inWindow[n]) {
                    inWindow[n] = 1;
                    holes.push_back(n);
                }
                take(owners[n]);
            });
        const std::size_t besideCount = stars.size();
        for (std::size_t x = 0; x < besideCount; ++x)
            for (int h : holes)
                if (const int m = board.Mirror(h, stars[x]); m >= 0)
                    take(owners[m]);
        bool filled = false;
        for (std::size_t from = 0; !filled;) {
            if (flags.Raised())
                return false;
            cells = holes;
            for (int t : stars)
                cells.insert(cells.end(), rooms[t].begin(), rooms[t].end());
            std::vector<int> sorted = stars;
            std::sort(sorted.begin(), sorted.end());
            std::vector<std::vector<int>> offers = WindowOffers(board, cells, sorted, owners);
            const std::vector<int> window = cells;
            TCellOwners solved = owners;
            {
                TWindowModel model(board, flags, owners);
                const bool built = model.Build(std::move(cells), std::move(offers), false);
                const int status =
                    built ? model.Solve(solved, RepairConflicts, RepairRounds) : -1;
                if (std::getenv("FINDER_DEBUG"))
                    std::fprintf(stderr, "hole %d cluster %zu stars %zu cells %zu status %d\n",
                                 hole, holes.size(), stars.size(), window.size(), status);
                filled = status == 10;
            }
            if (filled) {
                owners = std::move(solved);
                break;
            }
            // One ring of rooms more.
            const std::size_t to = stars.size();
            if (to == static_cast<std::size_t>(board.StarCount))
                return false;
            for (std::size_t x = from; x < to; ++x)
                for (int c : rooms[stars[x]])
                    board.ForNeighbours(c, [&](int n) { take(owners[n]); });
            for (int c : window)
                board.ForNeighbours(c, [&](int n) {
                    if (owners[n] == NoOwner && !inWindow[n]) {
                        inWindow[n] = 1;
                        holes.push_back(n);
                    }
                });
            from = to;
        }
    }
    return true;
}

// The stars of the window about star: the rooms of first within rings steps of its room.
std::vector<int> WindowStars(const std::vector<std::vector<int>>& beside, int star, int rings)
{
    std::vector<int> stars = {star};
    std::size_t from = 0;
    for (int ring = 0; ring < rings; ++ring) {
        const std::size_t to = stars.size();
        for (std::size_t k = from; k < to; ++k)
            for (int t : beside[stars[k]])
                if (std::find(stars.begin(), stars.end(), t) == stars.end())
                    stars.push_back(t);
        from = to;
    }
    std::sort(stars.begin(), stars.end());
    return stars;
}

bool FindSecond(TBoard& board, TFlagWatch& flags, const TCellOwners& first,
                TCellOwners& second)
{
    std::vector<std::vector<int>> rooms(board.StarCount);
    std::vector<std::vector<int>> beside(board.StarCount);
    for (int c = 0; c < board.CellCount; ++c) {
        rooms[first[c]].push_back(c);
        board.ForNeighbours(c, [&](int n) {
            if (first[n] != first[c])
                beside[first[c]].push_back(first[n]);
        });
    }
    for (std::vector<int>& stars : beside) {
        std::sort(stars.begin(), stars.end());
        stars.erase(std::unique(stars.begin(), stars.end()), stars.end());
    }
    for (int rings = 1; rings <= 2; ++rings) {
        for (int s = 0; s < board.StarCount; ++s) {
            if (flags.Raised())
                return false;
            const std::vector<int> stars = WindowStars(beside, s, rings);
            std::vector<int> cells;
            for (int t : stars)
                cells.insert(cells.end(), rooms[t].begin(), rooms[t].end());
            std::vector<std::vector<int>> offers = WindowOffers(board, cells, stars, first);
            TWindowModel model(board, flags, first);
            if (!model.Build(std::move(cells), std::move(offers), false))
                continue;
            model.Differ(first);
            second = first;
            if (model.Solve(second, WindowConflicts, WindowRounds) == 10)
                return true;
        }
    }
    return false;
}

}  // namespace

TFinderResult FindTwoSolutions(const TSolverPuzzle& puzzle, const std::atomic<bool>* cancel,
                               const std::atomic<bool>* stop)
{
    TFinderResult result;
    TBoard board(puzzle);
    if (!board.Valid)
        return result;
    TFlagWatch flags(cancel, stop);
    TCellOwners first;
    if (!FindMonotone(board, flags, first))
        first = GrowRooms(board);
    if (std::getenv("FINDER_DEBUG"))
        std::fprintf(stderr, "holes %d\n", int(std::count(first.begin(), first.end(), NoOwner)));
    if (!RepairHoles(board, flags, first))
        return result;
    if (std::getenv("FINDER_DEBUG"))
        std::fprintf(stderr, "first is solution %d\n", IsSolution(puzzle, first));
    if (!IsSolution(puzzle, first))
        return result;
    result.Found = 1;
    result.First = std::move(first);
    TCellOwners second;
    if (FindSecond(board, flags, result.First, second) && second != result.First &&
        IsSolution(puzzle, second)) {
        result.Found = 2;
        result.Second = std::move(second);
    }
    return result;
}

TVerdictResult CheckWithFinder(const TSolverPuzzle& puzzle, const std::atomic<bool>* cancel,
                               TExactCheck exact)
{
    if (puzzle.CellCount() < FinderFromCells)
        return exact(puzzle, cancel);
    const auto cancelled = [cancel] { return cancel && cancel->load(std::memory_order_relaxed); };
    std::atomic<bool> exactStop{false};
    std::atomic<bool> exactDone{false};
    std::mutex mutex;
    std::condition_variable ended;
    TFinderResult found;
    std::thread finder([&] {
        {
            std::unique_lock lock(mutex);
            if (ended.wait_for(lock, FinderDelay, [&] { return exactDone.load(); }))
                return;
        }
        if (!cancelled())
            found = FindTwoSolutions(puzzle, cancel, &exactDone);
        if (found.Found == 2) {
            exactStop = true;
            return;
        }
        // The complete search watches exactStop alone: a cancel is passed on until it ends.
        std::unique_lock lock(mutex);
        while (!ended.wait_for(lock, std::chrono::microseconds(500),
                               [&] { return exactDone.load(); })) {
            if (cancelled()) {
                exactStop = true;
                return;
            }
        }
    });
    TVerdictResult result = exact(puzzle, &exactStop);
    {
        std::lock_guard lock(mutex);
        exactDone = true;
    }
    ended.notify_all();
    finder.join();
    if (result.Verdict == vdCancelled && found.Found == 2) {
        result.Verdict = vdSeveral;
        result.Solution = std::move(found.First);
        result.Second = std::move(found.Second);
        result.DiffCells = DifferingCells(result.Solution, result.Second);
    }
    return result;
}
