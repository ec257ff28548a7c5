#pragma once
// Seeded random boards cut into rooms that obey the rules: every room connected, point-symmetric
// about a centre that lies on a cell centre, a cell side or a lattice corner inside the frame.
// Putting a star on every centre gives a puzzle with at least this one solution. The same seed
// gives the same partition on every platform and library (our own generator, no standard
// distributions).

#include "solver/SolverPuzzle.h"

#include <cstdint>
#include <utility>
#include <vector>

// splitmix64: small, fast and the same everywhere.
class TSolverRandom {
public:
    explicit TSolverRandom(std::uint64_t seed) : State(seed) {}

    std::uint64_t Next()
    {
        std::uint64_t z = (State += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // A number in 0 .. bound-1 (bound >= 1); the tiny modulo bias does not matter here.
    int Below(int bound) { return static_cast<int>(Next() % static_cast<std::uint64_t>(bound)); }

private:
    std::uint64_t State;
};

// Room growth shared by the random partitions and the generator. Cells are counted from 0 as
// (row i, column j), numbered i * cols + j; a centre is in doubled coordinates, and the cell
// (i, j) mirrored about a centre (cr, cc) is (cr - 1 - i, cc - 1 - j).

// A centre drawn near the cell (i, j): its centre, the middle of one of its sides or one of its
// corners; cell centres and sides come more often than corners. The caller checks that the
// cells the centre touches are free.
std::pair<int, int> RandomCentreNear(TSolverRandom& random, int i, int j);

// Grows a room about the centre (cr, cc) towards target cells (it stops short where no free
// neighbour has a free mirror). frontier holds the room's cells so far (size of them), those
// whose neighbours may still be free; free(i, j) says whether a cell is on the board and free,
// take(cell) gives a cell to the room. Returns the room's size. Adding a free neighbour together
// with its mirror keeps the room connected (the mirror is a neighbour of the mirrored room,
// which is the room) and symmetric.
template <class TFree, class TTake>
int GrowByMirrorPairs(TSolverRandom& random, int cols, int cr, int cc, int size, int target,
                      std::vector<int>& frontier, const TFree& free, const TTake& take)
{
    while (size + 2 <= target && !frontier.empty()) {
        const int pick = random.Below(static_cast<int>(frontier.size()));
        const int cell = frontier[pick];
        const int i = cell / cols;
        const int j = cell % cols;
        int options[4][2];
        int optionCount = 0;
        const int next[4][2] = {{i - 1, j}, {i + 1, j}, {i, j - 1}, {i, j + 1}};
        for (const auto& n : next) {
            const int mi = cr - 1 - n[0];
            const int mj = cc - 1 - n[1];
            if ((mi != n[0] || mj != n[1]) && free(n[0], n[1]) && free(mi, mj)) {
                options[optionCount][0] = n[0];
                options[optionCount][1] = n[1];
                ++optionCount;
            }
        }
        if (optionCount == 0) {
            frontier[pick] = frontier.back();
            frontier.pop_back();
            continue;
        }
        const auto& n = options[random.Below(optionCount)];
        const int a = n[0] * cols + n[1];
        const int b = (cr - 1 - n[0]) * cols + (cc - 1 - n[1]);
        take(a);
        take(b);
        frontier.push_back(a);
        frontier.push_back(b);
        size += 2;
    }
    return size;
}

// A board cut into rooms: the centre of every room as a star (in reading order, coloured by a
// simple pattern) and the room of every cell. As a puzzle, Owners is one of its solutions.
struct TRoomPartition {
    int Rows = 0;
    int Cols = 0;
    std::vector<TSolverStar> Centres;  // room i's centre, doubled coordinates, reading order
    TCellOwners Owners;                // room of every cell, row-major
};

// A random partition of a rows x cols board (1..125 each) into rooms of at most maxRoomCells
// cells (a room may come out smaller; at least 1). Room centres never lie on the frame.
TRoomPartition RandomPartition(int rows, int cols, std::uint64_t seed, int maxRoomCells = 12);

// The puzzle with a star on every room centre; partition.Owners is a solution of it.
TSolverPuzzle PuzzleOfPartition(const TRoomPartition& partition);

// A puzzle and one of its solutions (it may have others).
struct TSolvedPuzzle {
    TSolverPuzzle Puzzle;
    TCellOwners Owners;
};

// The puzzle of RandomPartition(rows, cols, seed, maxRoomCells) with that partition as its
// solution.
TSolvedPuzzle RandomSolvedPuzzle(int rows, int cols, std::uint64_t seed, int maxRoomCells);

// The partition with every room that holds one of cells cut into smaller rooms: the first such
// cell becomes a room of its own (a star on the cell), the rest of the room is cut at random
// into rooms of at most half its size. Other rooms stay as they are.
TRoomPartition SplitRooms(const TRoomPartition& partition, const std::vector<int>& cells,
                          std::uint64_t seed);

// A random partition whose puzzle has exactly one solution: while the exact engine finds two,
// the rooms where they differ are split. Deterministic for a seed.
TRoomPartition UniquePartition(int rows, int cols, std::uint64_t seed, int maxRoomCells = 12);
