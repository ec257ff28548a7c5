// Random partitions: rooms are seeded at free cells in a random order and grown by mirror pairs.

#include "solver/RandomPartition.h"

#include "board/BoardTypes.h"

#include <algorithm>
#include <utility>

namespace {

// The cell (row i, column j, from 0) mirrored about a centre at doubled (r, c) is
// (r - 1 - i, c - 1 - j).
struct TGrower {
    int Rows;
    int Cols;
    std::vector<int> Room;  // -1 while free

    bool Inside(int i, int j) const { return i >= 0 && i < Rows && j >= 0 && j < Cols; }
    bool Free(int i, int j) const { return Inside(i, j) && Room[i * Cols + j] < 0; }
};

}  // namespace

TRoomPartition RandomPartition(int rows, int cols, std::uint64_t seed, int maxRoomCells)
{
    TSolverRandom random(seed);
    TGrower grower{rows, cols, std::vector<int>(static_cast<std::size_t>(rows * cols), -1)};
    const int cellCount = rows * cols;
    maxRoomCells = std::max(1, maxRoomCells);

    std::vector<int> order(cellCount);
    for (int i = 0; i < cellCount; ++i)
        order[i] = i;
    for (int i = cellCount - 1; i > 0; --i)
        std::swap(order[i], order[random.Below(i + 1)]);

    std::vector<std::pair<int, int>> centres;  // doubled coordinates per room
    std::vector<int> frontier;
    for (int seedCell : order) {
        if (grower.Room[seedCell] >= 0)
            continue;
        const int si = seedCell / cols;
        const int sj = seedCell % cols;
        const int room = static_cast<int>(centres.size());
        // The centre: one of the nine points of and around the seed cell, all of whose cells
        // are free; a few tries, then the cell itself. Cell centres and sides come more often
        // than corners.
        int cr = 2 * si + 1;
        int cc = 2 * sj + 1;
        for (int attempt = 0; attempt < 3; ++attempt) {
            const int kind = random.Below(10);  // 0..3 cell, 4..7 side, 8..9 corner
            int r = 2 * si + 1;
            int c = 2 * sj + 1;
            if (kind >= 4 && kind < 8) {
                const int side = random.Below(4);
                r += side == 0 ? -1 : side == 1 ? 1 : 0;
                c += side == 2 ? -1 : side == 3 ? 1 : 0;
            } else if (kind >= 8) {
                r += random.Below(2) * 2 - 1;
                c += random.Below(2) * 2 - 1;
            }
            bool ok = true;
            for (int dr = -1; dr <= 1 && ok; ++dr)
                for (int dc = -1; dc <= 1 && ok; ++dc)
                    if ((r + dr) % 2 != 0 && (c + dc) % 2 != 0 && (r + dr) >= 0 && (c + dc) >= 0)
                        ok = grower.Free((r + dr - 1) / 2, (c + dc - 1) / 2);
            if (ok && r > 0 && c > 0 && r < 2 * rows && c < 2 * cols) {
                cr = r;
                cc = c;
                break;
            }
        }
        centres.emplace_back(cr, cc);
        int size = 0;
        frontier.clear();
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dc = -1; dc <= 1; ++dc) {
                if ((cr + dr) % 2 == 0 || (cc + dc) % 2 == 0)
                    continue;
                const int cell = ((cr + dr - 1) / 2) * cols + (cc + dc - 1) / 2;
                grower.Room[cell] = room;
                frontier.push_back(cell);
                ++size;
            }
        }
        const int target = 1 + random.Below(maxRoomCells);
        // Growing by a free neighbour n of the room together with its mirror keeps the room
        // connected (the mirror is a neighbour of the mirrored room, which is the room) and
        // symmetric. The frontier holds room cells whose neighbours may still be free.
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
                if (grower.Free(n[0], n[1]) && grower.Free(mi, mj) &&
                    (mi != n[0] || mj != n[1])) {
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
            grower.Room[a] = room;
            grower.Room[b] = room;
            frontier.push_back(a);
            frontier.push_back(b);
            size += 2;
        }
    }

    // Number the rooms by their centres in reading order, as the stars of a puzzle are.
    std::vector<int> byPosition(centres.size());
    for (std::size_t i = 0; i < centres.size(); ++i)
        byPosition[i] = static_cast<int>(i);
    std::sort(byPosition.begin(), byPosition.end(),
              [&](int a, int b) { return centres[a] < centres[b]; });
    std::vector<std::uint16_t> renumber(centres.size());
    TRoomPartition partition;
    partition.Rows = rows;
    partition.Cols = cols;
    for (std::size_t k = 0; k < byPosition.size(); ++k) {
        const auto [r, c] = centres[byPosition[k]];
        renumber[byPosition[k]] = static_cast<std::uint16_t>(k);
        const std::uint8_t colour = ((r / 2 + c / 2) % 2 == 0) ? scWhite : scBlack;
        partition.Centres.push_back(
            {static_cast<std::int16_t>(r), static_cast<std::int16_t>(c), colour});
    }
    partition.Owners.resize(cellCount);
    for (int cell = 0; cell < cellCount; ++cell)
        partition.Owners[cell] = renumber[grower.Room[cell]];
    return partition;
}

TSolverPuzzle PuzzleOfPartition(const TRoomPartition& partition)
{
    TSolverPuzzle puzzle;
    puzzle.Rows = partition.Rows;
    puzzle.Cols = partition.Cols;
    puzzle.Stars = partition.Centres;
    return puzzle;
}
