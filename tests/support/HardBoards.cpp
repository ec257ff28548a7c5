// The hard-board maker: its own room growth on the shared mirror-pair step, and rectangles.

#include "HardBoards.h"

#include "board/BoardTypes.h"
#include "solver/RandomPartition.h"

#include <algorithm>

namespace {

// Stars in reading order, coloured by a simple pattern.
TSolverPuzzle PuzzleOfCentres(int rows, int cols, std::vector<std::pair<int, int>> centres)
{
    std::sort(centres.begin(), centres.end());
    TSolverPuzzle puzzle;
    puzzle.Rows = rows;
    puzzle.Cols = cols;
    for (const auto& [r, c] : centres)
        puzzle.Stars.push_back({static_cast<std::int16_t>(r), static_cast<std::int16_t>(c),
                                static_cast<std::uint8_t>((r / 2 + c / 2) % 2 == 0 ? scWhite
                                                                                   : scBlack)});
    return puzzle;
}

std::vector<std::pair<int, int>> SymmetricRooms(int rows, int cols, int mean,
                                                TSolverRandom& random)
{
    std::vector<int> room(static_cast<std::size_t>(rows * cols), -1);
    const auto free = [&](int i, int j) {
        return i >= 0 && i < rows && j >= 0 && j < cols && room[i * cols + j] < 0;
    };
    std::vector<int> order(room.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        order[k] = static_cast<int>(k);
    for (std::size_t k = order.size(); k-- > 1;)
        std::swap(order[k], order[random.Below(static_cast<int>(k + 1))]);
    std::vector<std::pair<int, int>> centres;
    std::vector<int> frontier;
    for (int seedCell : order) {
        if (room[seedCell] >= 0)
            continue;
        const int si = seedCell / cols;
        const int sj = seedCell % cols;
        int cr = 2 * si + 1;
        int cc = 2 * sj + 1;
        for (int attempt = 0; attempt < 3; ++attempt) {
            const auto [r, c] = RandomCentreNear(random, si, sj);
            bool ok = r > 0 && c > 0 && r < 2 * rows && c < 2 * cols;
            for (int dr = -1; dr <= 1 && ok; ++dr)
                for (int dc = -1; dc <= 1 && ok; ++dc)
                    if ((r + dr) % 2 != 0 && (c + dc) % 2 != 0)
                        ok = free((r + dr - 1) / 2, (c + dc - 1) / 2);
            if (ok) {
                cr = r;
                cc = c;
                break;
            }
        }
        const int id = static_cast<int>(centres.size());
        centres.emplace_back(cr, cc);
        frontier.clear();
        int size = 0;
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc)
                if ((cr + dr) % 2 != 0 && (cc + dc) % 2 != 0) {
                    const int cell = ((cr + dr - 1) / 2) * cols + (cc + dc - 1) / 2;
                    room[cell] = id;
                    frontier.push_back(cell);
                    ++size;
                }
        const int target = 1 + random.Below(2 * mean - 1);
        GrowByMirrorPairs(random, cols, cr, cc, size, target, frontier, free,
                          [&](int cell) { room[cell] = id; });
    }
    return centres;
}

std::vector<std::pair<int, int>> Rectangles(int rows, int cols, int mean, TSolverRandom& random)
{
    struct TRect {
        int Top, Left, Height, Width;
    };
    std::vector<TRect> todo = {{0, 0, rows, cols}};
    std::vector<std::pair<int, int>> centres;
    while (!todo.empty()) {
        const TRect rect = todo.back();
        todo.pop_back();
        const int area = rect.Height * rect.Width;
        if (area == 1 || area <= mean || (area <= 2 * mean && random.Below(3) == 0)) {
            centres.emplace_back(2 * rect.Top + rect.Height, 2 * rect.Left + rect.Width);
            continue;
        }
        const bool across = rect.Height > rect.Width ||
                            (rect.Height == rect.Width && random.Below(2) == 0);
        const int side = across ? rect.Height : rect.Width;
        const int cut = 1 + random.Below(side - 1);
        if (across) {
            todo.push_back({rect.Top, rect.Left, cut, rect.Width});
            todo.push_back({rect.Top + cut, rect.Left, rect.Height - cut, rect.Width});
        } else {
            todo.push_back({rect.Top, rect.Left, rect.Height, cut});
            todo.push_back({rect.Top, rect.Left + cut, rect.Height, rect.Width - cut});
        }
    }
    return centres;
}

}  // namespace

TSolverPuzzle MakeHardBoard(const THardBoardSpec& spec)
{
    TSolverRandom random(spec.Seed * 0x2545F4914F6CDD1Dull + static_cast<std::uint64_t>(spec.Kind));
    const int mean = std::max(1, spec.MeanRoom);
    TSolverPuzzle puzzle = PuzzleOfCentres(
        spec.Rows, spec.Cols,
        spec.Kind == hbRectangles ? Rectangles(spec.Rows, spec.Cols, mean, random)
                                  : SymmetricRooms(spec.Rows, spec.Cols, mean, random));
    for (int k = 0; k < spec.Removed && puzzle.Stars.size() > 1; ++k)
        puzzle.Stars.erase(puzzle.Stars.begin() +
                           random.Below(static_cast<int>(puzzle.Stars.size())));
    return puzzle;
}

std::string HardBoardName(const THardBoardSpec& spec)
{
    std::string name = std::to_string(spec.Rows) + "x" + std::to_string(spec.Cols) + "/" +
                       (spec.Kind == hbRectangles ? "rect" : "sym") +
                       std::to_string(spec.MeanRoom);
    if (spec.Removed > 0)
        name += "/-" + std::to_string(spec.Removed);
    return name + "/s" + std::to_string(spec.Seed);
}

std::vector<THardBoardSpec> HardBoardSet()
{
    std::vector<THardBoardSpec> set;
    for (const auto& [rows, cols] : {std::pair{30, 30}, {50, 64}, {125, 125}}) {
        for (int mean : {4, 12, 40})
            set.push_back({rows, cols, hbSymmetricRooms, mean, 0, 1});
        for (int mean : {25, 50})
            set.push_back({rows, cols, hbRectangles, mean, 0, 1});
        set.push_back({rows, cols, hbSymmetricRooms, 12, 3, 1});
        set.push_back({rows, cols, hbRectangles, 25, 3, 1});
    }
    return set;
}

THardBoardSpec SmallHardBoard(std::uint64_t seed, int maxSide)
{
    TSolverRandom random(seed);
    THardBoardSpec spec;
    spec.Rows = 2 + random.Below(std::max(1, maxSide - 1));
    spec.Cols = 2 + random.Below(std::max(1, maxSide - 1));
    spec.Kind = random.Below(2) == 0 ? hbSymmetricRooms : hbRectangles;
    spec.MeanRoom = 2 + random.Below(7);
    spec.Removed = random.Below(4) == 0 ? 1 : 0;
    spec.Seed = random.Next();
    return spec;
}
