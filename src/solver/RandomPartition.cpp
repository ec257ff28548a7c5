// Random partitions: rooms are seeded at free cells in a random order and grown by mirror pairs.

#include "solver/RandomPartition.h"

#include "board/BoardTypes.h"
#include "solver/ExactSolver.h"

#include <algorithm>
#include <utility>

std::pair<int, int> RandomCentreNear(TSolverRandom& random, int i, int j)
{
    const int kind = random.Below(10);  // 0..3 cell, 4..7 side, 8..9 corner
    int r = 2 * i + 1;
    int c = 2 * j + 1;
    if (kind >= 4 && kind < 8) {
        const int side = random.Below(4);
        r += side == 0 ? -1 : side == 1 ? 1 : 0;
        c += side == 2 ? -1 : side == 3 ? 1 : 0;
    } else if (kind >= 8) {
        r += random.Below(2) * 2 - 1;
        c += random.Below(2) * 2 - 1;
    }
    return {r, c};
}

namespace {

// A board being cut into rooms. The cell (row i, column j, from 0) mirrored about a centre at
// doubled (r, c) is (r - 1 - i, c - 1 - j).
struct TGrower {
    int Rows;
    int Cols;
    std::vector<int> Room;                     // per cell, -1 while free
    std::vector<std::pair<int, int>> Centres;  // per room, doubled coordinates

    bool Inside(int i, int j) const { return i >= 0 && i < Rows && j >= 0 && j < Cols; }
    bool Free(int i, int j) const { return Inside(i, j) && Room[i * Cols + j] < 0; }

    void Grow(TSolverRandom& random, int seedCell, int maxRoomCells, bool centreAtSeed);
    TRoomPartition Finish() const;

    std::vector<int> Frontier;  // scratch of Grow
};

// Makes a room at the free cell seedCell and grows it to a random size of at most maxRoomCells.
// Its centre is the cell itself with centreAtSeed, else one of the nine points of and around
// it whose cells are all free (a few tries, then the cell itself); cell centres and sides come
// more often than corners.
void TGrower::Grow(TSolverRandom& random, int seedCell, int maxRoomCells, bool centreAtSeed)
{
    const int si = seedCell / Cols;
    const int sj = seedCell % Cols;
    const int room = static_cast<int>(Centres.size());
    int cr = 2 * si + 1;
    int cc = 2 * sj + 1;
    for (int attempt = 0; attempt < 3 && !centreAtSeed; ++attempt) {
        const auto [r, c] = RandomCentreNear(random, si, sj);
        bool ok = true;
        for (int dr = -1; dr <= 1 && ok; ++dr)
            for (int dc = -1; dc <= 1 && ok; ++dc)
                if ((r + dr) % 2 != 0 && (c + dc) % 2 != 0 && (r + dr) >= 0 && (c + dc) >= 0)
                    ok = Free((r + dr - 1) / 2, (c + dc - 1) / 2);
        if (ok && r > 0 && c > 0 && r < 2 * Rows && c < 2 * Cols) {
            cr = r;
            cc = c;
            break;
        }
    }
    Centres.emplace_back(cr, cc);
    int size = 0;
    Frontier.clear();
    for (int dr = -1; dr <= 1; ++dr) {
        for (int dc = -1; dc <= 1; ++dc) {
            if ((cr + dr) % 2 == 0 || (cc + dc) % 2 == 0)
                continue;
            const int cell = ((cr + dr - 1) / 2) * Cols + (cc + dc - 1) / 2;
            Room[cell] = room;
            Frontier.push_back(cell);
            ++size;
        }
    }
    const int target = 1 + random.Below(std::max(1, maxRoomCells));
    GrowByMirrorPairs(
        random, Cols, cr, cc, size, target, Frontier, [&](int i, int j) { return Free(i, j); },
        [&](int cell) { Room[cell] = room; });
}

TRoomPartition TGrower::Finish() const
{
    // Rooms are numbered by their centres in reading order, as the stars of a puzzle are;
    // rooms left without cells (split away) are dropped.
    std::vector<int> cellsOf(Centres.size(), 0);
    for (int room : Room)
        ++cellsOf[room];
    std::vector<int> byPosition;
    for (std::size_t i = 0; i < Centres.size(); ++i)
        if (cellsOf[i] > 0)
            byPosition.push_back(static_cast<int>(i));
    std::sort(byPosition.begin(), byPosition.end(),
              [&](int a, int b) { return Centres[a] < Centres[b]; });
    std::vector<std::uint16_t> renumber(Centres.size(), NoOwner);
    TRoomPartition partition;
    partition.Rows = Rows;
    partition.Cols = Cols;
    for (std::size_t k = 0; k < byPosition.size(); ++k) {
        const auto [r, c] = Centres[byPosition[k]];
        renumber[byPosition[k]] = static_cast<std::uint16_t>(k);
        const std::uint8_t colour = ((r / 2 + c / 2) % 2 == 0) ? scWhite : scBlack;
        partition.Centres.push_back(
            {static_cast<std::int16_t>(r), static_cast<std::int16_t>(c), colour});
    }
    partition.Owners.resize(Room.size());
    for (std::size_t cell = 0; cell < Room.size(); ++cell)
        partition.Owners[cell] = renumber[Room[cell]];
    return partition;
}

std::vector<int> ShuffledCells(TSolverRandom& random, int cellCount)
{
    std::vector<int> order(cellCount);
    for (int i = 0; i < cellCount; ++i)
        order[i] = i;
    for (int i = cellCount - 1; i > 0; --i)
        std::swap(order[i], order[random.Below(i + 1)]);
    return order;
}

}  // namespace

TRoomPartition RandomPartition(int rows, int cols, std::uint64_t seed, int maxRoomCells)
{
    TSolverRandom random(seed);
    TGrower grower{rows, cols, std::vector<int>(static_cast<std::size_t>(rows * cols), -1), {}, {}};
    for (int seedCell : ShuffledCells(random, rows * cols))
        if (grower.Room[seedCell] < 0)
            grower.Grow(random, seedCell, maxRoomCells, false);
    return grower.Finish();
}

TSolverPuzzle PuzzleOfPartition(const TRoomPartition& partition)
{
    TSolverPuzzle puzzle;
    puzzle.Rows = partition.Rows;
    puzzle.Cols = partition.Cols;
    puzzle.Stars = partition.Centres;
    return puzzle;
}

TSolvedPuzzle RandomSolvedPuzzle(int rows, int cols, std::uint64_t seed, int maxRoomCells)
{
    TRoomPartition partition = RandomPartition(rows, cols, seed, maxRoomCells);
    return {PuzzleOfPartition(partition), std::move(partition.Owners)};
}

TRoomPartition SplitRooms(const TRoomPartition& partition, const std::vector<int>& cells,
                          std::uint64_t seed)
{
    TSolverRandom random(seed);
    TGrower grower{partition.Rows, partition.Cols, {}, {}, {}};
    grower.Room.assign(partition.Owners.begin(), partition.Owners.end());
    for (const TSolverStar& star : partition.Centres)
        grower.Centres.emplace_back(star.Row, star.Col);
    std::vector<int> roomSize(partition.Centres.size(), 0);
    for (std::uint16_t owner : partition.Owners)
        ++roomSize[owner];
    // Free every room to be split, remembering its size and the cell to split it at.
    std::vector<int> splitAt(partition.Centres.size(), -1);
    for (int cell : cells)
        if (splitAt[partition.Owners[cell]] < 0)
            splitAt[partition.Owners[cell]] = cell;
    std::vector<int> limit(partition.Owners.size(), 0);
    for (std::size_t cell = 0; cell < partition.Owners.size(); ++cell) {
        const int room = partition.Owners[cell];
        if (splitAt[room] >= 0) {
            grower.Room[cell] = -1;
            limit[cell] = std::max(1, roomSize[room] / 2);
        }
    }
    // The split cell becomes a room of its own with its star on it, so the split room always
    // falls into more than one; the rest of the freed cells are cut up as usual.
    for (int cell : splitAt)
        if (cell >= 0)
            grower.Grow(random, cell, 1, true);
    for (int cell : ShuffledCells(random, partition.Rows * partition.Cols))
        if (grower.Room[cell] < 0)
            grower.Grow(random, cell, limit[cell], false);
    return grower.Finish();
}

TRoomPartition UniquePartition(int rows, int cols, std::uint64_t seed, int maxRoomCells)
{
    TRoomPartition partition = RandomPartition(rows, cols, seed, maxRoomCells);
    TSolverRandom random(seed ^ 0x5DEECE66Dull);
    // While more than a twentieth of the cells stay open before any guess, split at one in
    // sixteen of them: a full count on a big open board costs far more than a few such rounds.
    for (;;) {
        TCellOwners settled;
        SettledOwners(PuzzleOfPartition(partition), settled);
        std::vector<int> open;
        int openCount = 0;
        for (int cell = 0; cell < rows * cols; ++cell) {
            if (settled[cell] == NoOwner) {
                ++openCount;
                if (random.Below(16) == 0)
                    open.push_back(cell);
            }
        }
        if (openCount * 20 <= rows * cols || open.empty())
            break;
        partition = SplitRooms(partition, open, random.Next());
    }
    for (;;) {
        const TVerdictResult verdict = CheckUniqueness(PuzzleOfPartition(partition));
        if (verdict.Verdict != vdSeveral)
            return partition;  // unique (the partition itself is always a solution)
        // Where the two solutions differ, at least one of them leaves the partition: split the
        // partition's rooms there.
        partition = SplitRooms(partition, verdict.DiffCells, random.Next());
    }
}
