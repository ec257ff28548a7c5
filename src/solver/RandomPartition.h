#pragma once
// Seeded random boards cut into rooms that obey the rules: every room connected, point-symmetric
// about a centre that lies on a cell centre, a cell side or a lattice corner inside the frame.
// Putting a star on every centre gives a puzzle with at least this one solution. The same seed
// gives the same partition on every platform and library (our own generator, no standard
// distributions).

#include "solver/SolverPuzzle.h"

#include <cstdint>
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

// The partition with every room that holds one of cells cut into smaller rooms: the first such
// cell becomes a room of its own (a star on the cell), the rest of the room is cut at random
// into rooms of at most half its size. Other rooms stay as they are.
TRoomPartition SplitRooms(const TRoomPartition& partition, const std::vector<int>& cells,
                          std::uint64_t seed);

// A random partition whose puzzle has exactly one solution: while the exact engine finds two,
// the rooms where they differ are split. Deterministic for a seed.
TRoomPartition UniquePartition(int rows, int cols, std::uint64_t seed, int maxRoomCells = 12);
