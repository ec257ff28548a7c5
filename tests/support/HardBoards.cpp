// The hard-board maker: its own room growth on the shared mirror-pair step, and rectangles.

#include "HardBoards.h"

#include "board/BoardTypes.h"
#include "solver/RandomPartition.h"

#include <algorithm>
#include <cmath>

namespace {

// Stars in reading order, coloured by a simple pattern.
TSolverPuzzle PuzzleOfCentres(int rows, int cols, std::vector<std::pair<int, int>> centres)
{
    // Pairs compare by row and then by column, which gives the reading order that MakeHardBoard
    // rebuilds when it numbers the partition.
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

// A centre near the free cell (i, j) whose touched cells are all free (a few tries of
// RandomCentreNear, then the cell's own centre).
std::pair<int, int> FreeCentreNear(TSolverRandom& random, int rows, int cols, int i, int j,
                                   const std::vector<int>& room)
{
    // Centres are in doubled coordinates: cell (i, j) has its centre at (2i + 1, 2j + 1), and an
    // even coordinate lies on a border between cells.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const auto [r, c] = RandomCentreNear(random, i, j);
        // The strict bounds keep the room indexes below within the board; when they fail, ok stops
        // both loops before the first lookup.
        bool ok = r > 0 && c > 0 && r < 2 * rows && c < 2 * cols;
        // Only points with both coordinates odd are cell centres. For the centre (4, 3) they are
        // (3, 3) and (5, 3), so cells (1, 1) and (2, 1) must be free.
        for (int dr = -1; dr <= 1 && ok; ++dr)
            for (int dc = -1; dc <= 1 && ok; ++dc)
                if ((r + dr) % 2 != 0 && (c + dc) % 2 != 0)
                    ok = room[((r + dr - 1) / 2) * cols + (c + dc - 1) / 2] < 0;
        if (ok)
            return {r, c};
    }
    // This is free only because the callers pass a free cell; on a taken one, Seed would overwrite
    // another room.
    return {2 * i + 1, 2 * j + 1};
}

// A board being cut into point-symmetric rooms. Rooms grow compactly: of the free mirror pairs
// beside a room, the one nearest its centre is taken (ties and near ties at random).
class TSymmetricMaker {
public:
    TSymmetricMaker(int rows, int cols, int mean, TSolverRandom& random)
        : Rows(rows), Cols(cols), Mean(mean), Random(random),
          Room(static_cast<std::size_t>(rows * cols), -1)
    {
    }

    std::vector<std::pair<int, int>> Make(std::vector<int>& room);

private:
    int Rows;
    int Cols;
    int Mean;
    TSolverRandom& Random;
    std::vector<int> Room;                     // per cell, -1 while free
    std::vector<std::pair<int, int>> Centres;  // per room, doubled; rooms may die (no cells)
    std::vector<int> Size;                     // per room

    bool Free(int i, int j) const
    {
        return i >= 0 && i < Rows && j >= 0 && j < Cols && Room[i * Cols + j] < 0;
    }
    int Seed(int cell, std::vector<int>& cells);
    bool GrowOnce(int id, std::vector<int>& cells);
    int Regrow(int top, int left, int bottom, int right);
};

int TSymmetricMaker::Seed(int cell, std::vector<int>& cells)
{
    // cells: the new room's cells, in reading order.
    const auto [cr, cc] = FreeCentreNear(Random, Rows, Cols, cell / Cols, cell % Cols, Room);
    const int id = static_cast<int>(Centres.size());
    Centres.emplace_back(cr, cc);
    Size.push_back(0);
    cells.clear();
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc)
            if ((cr + dr) % 2 != 0 && (cc + dc) % 2 != 0) {
                cells.push_back(((cr + dr - 1) / 2) * Cols + (cc + dc - 1) / 2);
                Room[cells.back()] = id;
                ++Size[id];
            }
    return id;
}

bool TSymmetricMaker::GrowOnce(int id, std::vector<int>& cells)
{
    // cells: the room's cells in reading order. One mirror pair more, if the room has one to
    // take; the pair joins cells in its place (the order of the cells draws the random ties).
    const auto [cr, cc] = Centres[id];
    int best = -1;
    int bestMirror = -1;
    int bestScore = 0;
    for (int cell : cells) {
        const int i = cell / Cols;
        const int j = cell % Cols;
        const int next[4][2] = {{i - 1, j}, {i + 1, j}, {i, j - 1}, {i, j + 1}};
        for (const auto& n : next) {
            const int mi = cr - 1 - n[0];
            const int mj = cc - 1 - n[1];
            if ((mi == n[0] && mj == n[1]) || !Free(n[0], n[1]) || !Free(mi, mj))
                continue;
            const int d = std::abs(2 * n[0] + 1 - cr) + std::abs(2 * n[1] + 1 - cc);
            const int score = d * 4 + Random.Below(6);
            if (best < 0 || score < bestScore) {
                best = n[0] * Cols + n[1];
                bestMirror = mi * Cols + mj;
                bestScore = score;
            }
        }
    }
    if (best < 0)
        return false;
    Room[best] = id;
    Room[bestMirror] = id;
    Size[id] += 2;
    for (int cell : {best, bestMirror})
        cells.insert(std::lower_bound(cells.begin(), cells.end(), cell), cell);
    return true;
}

int TSymmetricMaker::Regrow(int top, int left, int bottom, int right)
{
    // The free cells of the window get rooms: seeds about one per Mean cells, grown together
    // up to three times the mean, then what is left, room by room. Returns the rooms made.
    std::vector<int> freeCells;
    for (int i = top; i < bottom; ++i)
        for (int j = left; j < right; ++j)
            if (Room[i * Cols + j] < 0)
                freeCells.push_back(i * Cols + j);
    for (std::size_t k = freeCells.size(); k-- > 1;)
        std::swap(freeCells[k], freeCells[Random.Below(static_cast<int>(k + 1))]);
    // A room of the window stays within the window: its mirror pairs come from free cells, and
    // the window's free cells are all there is around it.
    std::vector<int> grown;
    std::vector<std::vector<int>> cells;  // of each room grown, in reading order
    const std::size_t seeds = std::max<std::size_t>(1, freeCells.size() / Mean);
    for (std::size_t k = 0; k < freeCells.size() && grown.size() < seeds; ++k)
        if (Room[freeCells[k]] < 0) {
            cells.emplace_back();
            grown.push_back(Seed(freeCells[k], cells.back()));
        }
    std::vector<std::size_t> active(grown.size());
    for (std::size_t k = 0; k < active.size(); ++k)
        active[k] = k;
    while (!active.empty()) {
        std::size_t kept = 0;
        for (std::size_t k : active) {
            if (Size[grown[k]] + 2 > 3 * Mean || !GrowOnce(grown[k], cells[k]))
                continue;
            active[kept++] = k;
        }
        active.resize(kept);
    }
    int made = static_cast<int>(grown.size());
    for (int cell : freeCells) {
        if (Room[cell] >= 0)
            continue;
        std::vector<int> own;
        const int id = Seed(cell, own);
        ++made;
        while (Size[id] + 2 <= Mean && GrowOnce(id, own)) {
        }
    }
    return made;
}

std::vector<std::pair<int, int>> TSymmetricMaker::Make(std::vector<int>& room)
{
    // A first cut of the whole board, then windows cut again: the rooms that lie wholly in a
    // random window are taken away and the window is regrown; the new cut is kept when it has
    // no more rooms than the old, so small rooms between big ones die out and the mean nears
    // the size aimed at.
    Regrow(0, 0, Rows, Cols);
    // The window is about three average rooms wide: Mean 12 gives side 10, and the minimum is 3.
    // The number of tries grows with the board: 30 x 30 at Mean 12 makes 1200.
    const int side = std::max(3, static_cast<int>(3 * std::sqrt(static_cast<double>(Mean))));
    const int tries = 16 * Rows * Cols / Mean;
    std::vector<int> savedRoom;
    std::vector<int> savedSize;
    for (int attempt = 0; attempt < tries; ++attempt) {
        // On a board smaller than side the only start is 0, and the min below cuts the window to
        // the board.
        const int top = Random.Below(std::max(1, Rows - side + 1));
        const int left = Random.Below(std::max(1, Cols - side + 1));
        const int bottom = std::min(Rows, top + side);
        const int right = std::min(Cols, left + side);
        // The rooms wholly inside: each of their cells lies in the window.
        std::vector<int> inside;
        for (int i = top; i < bottom; ++i)
            for (int j = left; j < right; ++j)
                inside.push_back(Room[i * Cols + j]);
        // The sorted distinct ids give each room in the window a slot in count, found by binary
        // search. No -1 can occur, as the last Regrow filled the board.
        std::sort(inside.begin(), inside.end());
        inside.erase(std::unique(inside.begin(), inside.end()), inside.end());
        std::vector<int> count(inside.size(), 0);
        for (int i = top; i < bottom; ++i)
            for (int j = left; j < right; ++j)
                ++count[std::lower_bound(inside.begin(), inside.end(), Room[i * Cols + j]) -
                        inside.begin()];
        int removed = 0;
        // A room is wholly inside when its cells counted in the window equal its full Size.
        for (std::size_t k = 0; k < inside.size(); ++k)
            removed += count[k] == Size[inside[k]];
        // With fewer than two rooms to take away, a new cut could not lower their number.
        if (removed < 2)
            continue;
        savedRoom = Room;
        savedSize = Size;
        // Centres is only appended to, so its old length is enough to undo a try, while Room and
        // Size change in place and need copies.
        const std::size_t roomsBefore = Centres.size();
        for (std::size_t k = 0; k < inside.size(); ++k) {
            if (count[k] != Size[inside[k]])
                continue;
            for (int i = top; i < bottom; ++i)
                for (int j = left; j < right; ++j)
                    if (Room[i * Cols + j] == inside[k])
                        Room[i * Cols + j] = -1;
            // Size 0 marks the room as dead. Its centre stays in the list, so the ids of the other
            // rooms remain valid.
            Size[inside[k]] = 0;
        }
        // An equal number is kept as well, which lets the cut change shape without gaining rooms.
        if (Regrow(top, left, bottom, right) > removed) {
            Room = savedRoom;
            Size = savedSize;
            Centres.resize(roomsBefore);
        }
    }
    std::vector<std::pair<int, int>> centres;
    // Closes the gaps left by dead rooms: sizes 5, 0, 4 map ids 0, 1, 2 to 0, -1, 1. No cell holds
    // a dead id, so room gets no -1.
    std::vector<int> renumber(Centres.size(), -1);
    for (std::size_t id = 0; id < Centres.size(); ++id) {
        if (Size[id] == 0)
            continue;
        renumber[id] = static_cast<int>(centres.size());
        centres.push_back(Centres[id]);
    }
    room.resize(Room.size());
    for (std::size_t c = 0; c < Room.size(); ++c)
        room[c] = renumber[Room[c]];
    return centres;
}

std::vector<std::pair<int, int>> SymmetricRooms(int rows, int cols, int mean,
                                                TSolverRandom& random, std::vector<int>& room)
{
    TSymmetricMaker maker(rows, cols, mean, random);
    return maker.Make(room);
}

// Cuts the board in two again and again, with a stack of pieces still to do, until each is small
// enough to become a room. A rectangle is symmetric about its middle, so no mirror check is
// needed.
std::vector<std::pair<int, int>> Rectangles(int rows, int cols, int mean, TSolverRandom& random,
                                            std::vector<int>& room)
{
    room.assign(static_cast<std::size_t>(rows * cols), -1);
    struct TRect {
        int Top, Left, Height, Width;
    };
    std::vector<TRect> todo = {{0, 0, rows, cols}};
    std::vector<std::pair<int, int>> centres;
    while (!todo.empty()) {
        // A copy, because pop_back ends the life of the element.
        const TRect rect = todo.back();
        todo.pop_back();
        const int area = rect.Height * rect.Width;
        // Up to mean a piece always stays whole, and up to twice the mean it does so one time in
        // three, which varies the sizes. A single cell must stop here, as it has no place to cut.
        if (area == 1 || area <= mean || (area <= 2 * mean && random.Below(3) == 0)) {
            for (int i = rect.Top; i < rect.Top + rect.Height; ++i)
                for (int j = rect.Left; j < rect.Left + rect.Width; ++j)
                    room[i * cols + j] = static_cast<int>(centres.size());
            // The doubled middle of the rectangle: Top 3 and Height 4 cover rows 3 to 6, whose
            // centre is 10. It is added after the fill, which used the list's size as the room's
            // number.
            centres.emplace_back(2 * rect.Top + rect.Height, 2 * rect.Left + rect.Width);
            continue;
        }
        const bool across = rect.Height > rect.Width ||
                            (rect.Height == rect.Width && random.Below(2) == 0);
        const int side = across ? rect.Height : rect.Width;
        // The longer side is at least 2 here, so the cut falls in 1 to side - 1 and neither part
        // is empty.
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

TSolverPuzzle MakeHardBoard(const THardBoardRecipe& recipe, TCellOwners* partition)
{
    // Kind shifts the seed, so the two kinds do not share one random sequence for the same Seed.
    // The cut and the star removal below draw from this one generator in turn.
    TSolverRandom random(recipe.Seed * 0x2545F4914F6CDD1Dull + static_cast<std::uint64_t>(recipe.Kind));
    // Regrow and Make divide by the mean, so 0 or less must become 1.
    const int mean = std::max(1, recipe.MeanRoom);
    std::vector<int> room;
    const std::vector<std::pair<int, int>> centres =
        recipe.Kind == hbRectangles ? Rectangles(recipe.Rows, recipe.Cols, mean, random, room)
                                  : SymmetricRooms(recipe.Rows, recipe.Cols, mean, random, room);
    TSolverPuzzle puzzle = PuzzleOfCentres(recipe.Rows, recipe.Cols, centres);
    if (partition) {
        // Rooms are numbered in the order they were made; stars are in reading order.
        std::vector<int> order(centres.size());
        for (std::size_t k = 0; k < order.size(); ++k)
            order[k] = static_cast<int>(k);
        // order lists rooms by star position and starOf is its inverse. Centres (5, 1), (1, 3),
        // (3, 3) give order 1, 2, 0 and starOf 2, 0, 1, so cells of room 0 belong to star 2.
        std::sort(order.begin(), order.end(),
                  [&](int a, int b) { return centres[a] < centres[b]; });
        std::vector<std::uint16_t> starOf(centres.size());
        for (std::size_t k = 0; k < order.size(); ++k)
            starOf[order[k]] = static_cast<std::uint16_t>(k);
        partition->resize(room.size());
        for (std::size_t c = 0; c < room.size(); ++c)
            (*partition)[c] = starOf[room[c]];
    }
    // Removal comes after the partition is written, so its numbers refer to the full list of
    // stars. At least one star is left however large Removed is.
    for (int k = 0; k < recipe.Removed && puzzle.Stars.size() > 1; ++k)
        puzzle.Stars.erase(puzzle.Stars.begin() +
                           random.Below(static_cast<int>(puzzle.Stars.size())));
    return puzzle;
}

// Builds a name such as 30x30/sym12/-3/s1; the removal part appears only when stars are taken
// away.
std::string HardBoardName(const THardBoardRecipe& recipe)
{
    std::string name = std::to_string(recipe.Rows) + "x" + std::to_string(recipe.Cols) + "/" +
                       (recipe.Kind == hbRectangles ? "rect" : "sym") +
                       std::to_string(recipe.MeanRoom);
    if (recipe.Removed > 0)
        name += "/-" + std::to_string(recipe.Removed);
    return name + "/s" + std::to_string(recipe.Seed);
}

std::vector<THardBoardRecipe> HardBoardSet()
{
    std::vector<THardBoardRecipe> set;
    // Each size gets seven recipes, 21 in all.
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

// Derives a whole recipe from one seed. The order of the draws matters: moving or adding one
// changes the boards that existing seeds give.
THardBoardRecipe SmallHardBoard(std::uint64_t seed, int maxSide)
{
    TSolverRandom random(seed);
    THardBoardRecipe recipe;
    // With maxSide 8 this gives 2 to 8; at 2 or less the side is always 2.
    recipe.Rows = 2 + random.Below(std::max(1, maxSide - 1));
    recipe.Cols = 2 + random.Below(std::max(1, maxSide - 1));
    recipe.Kind = random.Below(2) == 0 ? hbSymmetricRooms : hbRectangles;
    recipe.MeanRoom = 2 + random.Below(7);
    recipe.Removed = random.Below(4) == 0 ? 1 : 0;
    recipe.Seed = random.Next();
    return recipe;
}
