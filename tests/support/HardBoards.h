#pragma once
// Hard boards for the exact engines: boards as an author has them while making a puzzle, not
// made unique and mostly far from it. Seeded, the same on every platform.
//
//   hbSymmetricRooms  a random partition into point-symmetric rooms grown compactly about
//                     evenly spread centres, then windows of it cut again wherever that makes
//                     fewer rooms: rooms of up to three times the size aimed at, with small
//                     ones between them (the mean comes out at about 4.5, 7 and 12 cells for
//                     4, 12 and 40 aimed at)
//   hbRectangles      a partition into rectangles, cut again and again at random until each is
//                     near the mean, with a star at each centre: the big rooms of a hand-made
//                     puzzle
// With Removed > 0, that many stars (drawn at random) are taken away afterwards: the rooms of
// the others must then take over their cells, which usually leaves no solution, sometimes a few.

#include "solver/SolverPuzzle.h"

#include <cstdint>
#include <string>
#include <vector>

enum THardKind : std::uint8_t { hbSymmetricRooms, hbRectangles };

struct THardBoardRecipe {
    int Rows = 30;
    int Cols = 30;
    THardKind Kind = hbSymmetricRooms;
    int MeanRoom = 8;  // the room size aimed at, in cells
    int Removed = 0;   // stars taken away
    std::uint64_t Seed = 1;
};

// The board of recipe. With partition, also the rooms it was cut into: the star (index into the
// board's stars before any was removed) of every cell; with no star removed, a solution.
TSolverPuzzle MakeHardBoard(const THardBoardRecipe& recipe, TCellOwners* partition = nullptr);

// A short name for tables: "30x30/sym8/s1", "50x64/rect40/-2/s3".
std::string HardBoardName(const THardBoardRecipe& recipe);

// The boards every engine must decide quickly, at 30 x 30, 50 x 64 and 125 x 125: rooms of mean
// 4 to 40 cells, rectangles of mean 25 and 50, and both with a few stars removed.
std::vector<THardBoardRecipe> HardBoardSet();

// Small boards of the same kinds (up to 4 x 4 cells for a brute-force count with sides and
// means drawn from the seed), for agreement tests.
THardBoardRecipe SmallHardBoard(std::uint64_t seed, int maxSide);
