#pragma once
// The windows of the solution finder (SolutionFinder.h), and its walk of holes (at the end).
// A window is a SAT model (CaDiCaL) of some cells of a board with every other cell kept. One
// variable per pair (cell, star) offered there, a pair and its mirror pair about the star one
// variable, a pair whose mirror lies outside allowed only when the star owns that mirror (and
// then forced), each cell exactly one owner, claims held. Connection is added lazily: a part of
// a room cut off from its star gets clauses "some cell around the part is the star's" and "some
// cell around what the star reaches is the star's" (for each cell of the part when the part
// lies inside, plainly when it holds cells outside, which cannot change), and the model is
// solved again.

#include "solver/SolverPuzzle.h"

#include <cadical.hpp>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

class TFinderFlags final : public CaDiCaL::Terminator {
public:
    // watch, when given, is asked too (and may pass the request on elsewhere).
    TFinderFlags(const std::atomic<bool>* cancel, const std::atomic<bool>* stop,
                 const std::function<bool()>* watch = nullptr)
        : Cancel(cancel), Stop(stop), Watch(watch)
    {
    }
    bool terminate() override { return Raised(); }
    bool Raised() const
    {
        return (Cancel && Cancel->load(std::memory_order_relaxed)) ||
               (Stop && Stop->load(std::memory_order_relaxed)) || (Watch && (*Watch)());
    }

private:
    const std::atomic<bool>* Cancel;
    const std::atomic<bool>* Stop;
    const std::function<bool()>* Watch;
};

// The board's geometry and claims, and scratch arrays over its cells.
struct TFinderBoard {
    explicit TFinderBoard(const TSolverPuzzle& puzzle)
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
    TWindowModel(TFinderBoard& board, TFinderFlags& flags, const TCellOwners& fixed)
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
    // construction, fewer of them. With levels > 0 instead, each pair has a level from its walk
    // distance d up to d + levels - 1 (the star's cells 0), and a pair at level k needs a
    // neighbour pair of its star at a level below k: every room joined, winding ones too.
    bool Build(std::vector<int> cells, std::vector<std::vector<int>> offers, bool monotone,
               int levels = 0);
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
    void AddLevels(int levels);
    // Walk distances of star through its open pairs, written into distance (-1 unreached, and
    // so left for the cells outside queue, which gets the cells reached).
    void Walk(int star, std::vector<int>& distance, std::vector<int>& queue) const;
    // Reads the owners; for each part of a room cut off from its star adds cuts and returns
    // false.
    bool Read(TCellOwners& owners);
    // The window's variables of star on cells beside what the walk stamped reached.
    void Around(const std::vector<int>& cells, int star, int stamp,
                const TCellOwners& owners, std::vector<int>& vars) const;
    void AddCut(int star, const std::vector<int>& part, bool plain, const std::vector<int>& vars);

    TFinderBoard& Board;
    TFinderFlags& Flags;
    const TCellOwners& Fixed;
    std::vector<int> Cells;
    std::vector<int> Border;  // cells outside beside the window
    std::vector<std::vector<int>> Offers;
    std::vector<std::vector<int>> Vars;
    std::vector<int> Stars;      // the stars offered anywhere, in order
    std::vector<char> IsStar;    // per star of the board
    std::unique_ptr<CaDiCaL::Solver> Solver;
};


// Fills the holes (NoOwner) of owners, whose rooms are symmetric and joined, by a walk that
// keeps them so. A hole beside a room whose mirror about that room's star is a hole too is
// filled with it. Else the hole takes its mirror cell from the room that has it, which gives
// up that cell's mirror about its own star in turn: the hole moves on, and two holes that meet
// fill each other. A move that cuts a part off the giving room gives up that part too, and a
// hole may push a neighbour's cell out with its mirror; such moves make new holes, and are
// taken with a chance that falls steeply with their number. Now and then the walk looks, on
// the side, for paths of moves that make no new hole and carry one hole to where it fills
// with another, or with a place another hole can be carried to. True when no hole is left
// within steps moves; else owners ends as the state with the fewest holes seen.
bool WalkHoles(const TFinderBoard& board, const TFinderFlags& flags, TCellOwners& owners,
               long long steps, std::uint64_t seed);
