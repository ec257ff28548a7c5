#pragma once
// Rooms grown into regions of a board: compact symmetric rooms of one tone grown from seed cells
// (TGrower), and exact covers of small regions by few rooms found by search (TCoverSearch).

#include "solver/Generator.h"
#include "solver/RoomSplit.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

namespace Generation {

// Grows rooms in regions of the board: symmetric, inside one tone and compact. It never
// touches a split: a region is any set of cells the caller means to give new rooms.
class TGrower {
public:
    TGrower(int rows, int cols, const TToneMask& tones, TSolverRandom& random,
            const std::atomic<bool>* cancel)
        : Rows(rows), Cols(cols), Tones(tones), Random(random), Cancel(cancel),
          InRegion(static_cast<std::size_t>(rows * cols), 0),
          Taken(static_cast<std::size_t>(rows * cols), 0)
    {
    }

    // Rooms that cover the cells of region exactly. Each room starts at a free cell: with tight,
    // the one with the fewest free neighbours of its tone (so that no cell in a nook is left
    // alone), else the next in a random order. Of the centres at that cell (its centre, the
    // middle of a side, a corner) whose touched cells are free and of the cell's tone, each is
    // grown towards target() cells and the largest room is kept. Once the cancel flag is up,
    // the cover stops short (the caller sees the flag).
    template <typename TTarget>
    std::vector<TRoom> Cover(const std::vector<int>& region, bool tight, const TTarget& target)
    {
        ++Now;
        for (int cell : region)
            InRegion[cell] = Now;
        std::vector<int> order = region;
        if (!tight)
            Shuffle(order, Random);
        std::vector<TRoom> rooms;
        std::size_t next = 0;
        for (;;) {
            int seed = -1;
            if (tight) {
                seed = TightestFree(region);
            } else {
                while (next < order.size() && !Free(order[next]))
                    ++next;
                if (next < order.size())
                    seed = order[next];
            }
            if (seed < 0 || (Cancel && Cancel->load(std::memory_order_relaxed)))
                break;
            rooms.push_back(Grow(seed, target()));
        }
        return rooms;
    }

    // Of tries covers of region, the one with the fewest rooms but at least least of them (ties:
    // the larger smallest room), stopping early at enough rooms; empty when no try has least.
    template <typename TTarget>
    std::vector<TRoom> FewestRooms(const std::vector<int>& region, int tries, std::size_t least,
                                   std::size_t enough, const TTarget& target)
    {
        std::vector<TRoom> best;
        std::size_t bestSmallest = 0;
        for (int attempt = 0; attempt < tries; ++attempt) {
            std::vector<TRoom> rooms = Cover(region, true, target);
            if (rooms.size() < least)
                continue;
            std::size_t smallest = region.size();
            for (const TRoom& room : rooms)
                smallest = std::min(smallest, room.Cells.size());
            if (best.empty() || rooms.size() < best.size() ||
                (rooms.size() == best.size() && smallest > bestSmallest)) {
                best = std::move(rooms);
                bestSmallest = smallest;
            }
            if (best.size() <= enough)
                break;
        }
        return best;
    }

private:
    int Rows;
    int Cols;
    const TToneMask& Tones;
    TSolverRandom& Random;
    const std::atomic<bool>* Cancel;
    std::vector<int> InRegion;  // == Now: a cell of the region being covered
    std::vector<int> Taken;     // == Now: given to a room of this cover
    int Now = 0;

    bool Free(int cell) const { return InRegion[cell] == Now && Taken[cell] != Now; }

    bool FreeOfTone(int i, int j, std::uint8_t tone) const
    {
        return i >= 0 && i < Rows && j >= 0 && j < Cols && Free(i * Cols + j) &&
               Tones.Dark[i * Cols + j] == tone;
    }

    // Taken by a room of this cover, this one or one before.
    bool TakenHere(int i, int j) const
    {
        return i >= 0 && i < Rows && j >= 0 && j < Cols && InRegion[i * Cols + j] == Now &&
               Taken[i * Cols + j] == Now;
    }

    int FreeNeighbours(int cell) const
    {
        const int i = cell / Cols;
        const int j = cell % Cols;
        const std::uint8_t tone = Tones.Dark[cell];
        return int(FreeOfTone(i - 1, j, tone)) + int(FreeOfTone(i + 1, j, tone)) +
               int(FreeOfTone(i, j - 1, tone)) + int(FreeOfTone(i, j + 1, tone));
    }

    int TightestFree(const std::vector<int>& region)
    {
        int best = -1;
        int bestCount = 5;
        int ties = 0;
        for (int cell : region) {
            if (!Free(cell))
                continue;
            const int count = FreeNeighbours(cell);
            if (count < bestCount) {
                best = cell;
                bestCount = count;
                ties = 1;
            } else if (count == bestCount && Random.Below(++ties) == 0) {
                best = cell;
            }
        }
        return best;
    }

    // The room about the centre (r, c), grown towards target cells from the cells the centre
    // touches; empty when one of those is off the board, taken or of another tone. Its cells
    // are taken. It grows by a free cell beside it together with that cell's mirror image, the
    // pair whose first cell has the most taken neighbours (ties at random): rooms come out
    // compact and snug against the rooms grown before them.
    std::vector<int> GrowAbout(int r, int c, int target, std::uint8_t tone)
    {
        std::vector<int> cells;
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc)
                if ((r + dr) % 2 != 0 && (c + dc) % 2 != 0) {
                    const int i = (r + dr - 1) / 2;
                    const int j = (c + dc - 1) / 2;
                    if (r + dr < 0 || c + dc < 0 || !FreeOfTone(i, j, tone)) {
                        for (int cell : cells)
                            Taken[cell] = 0;
                        return {};
                    }
                    cells.push_back(i * Cols + j);
                    Taken[cells.back()] = Now;
                }
        while (static_cast<int>(cells.size()) + 2 <= target) {
            int best = -1;
            int bestScore = -1;
            int ties = 0;
            for (int cell : cells) {
                const int ci = cell / Cols;
                const int cj = cell % Cols;
                const int next[4][2] = {{ci - 1, cj}, {ci + 1, cj}, {ci, cj - 1}, {ci, cj + 1}};
                for (const auto& n : next) {
                    const int mi = r - 1 - n[0];
                    const int mj = c - 1 - n[1];
                    if ((mi == n[0] && mj == n[1]) || !FreeOfTone(n[0], n[1], tone) ||
                        !FreeOfTone(mi, mj, tone))
                        continue;
                    const int score = int(TakenHere(n[0] - 1, n[1])) +
                                      int(TakenHere(n[0] + 1, n[1])) +
                                      int(TakenHere(n[0], n[1] - 1)) +
                                      int(TakenHere(n[0], n[1] + 1));
                    if (score > bestScore) {
                        best = n[0] * Cols + n[1];
                        bestScore = score;
                        ties = 1;
                    } else if (score == bestScore && Random.Below(++ties) == 0) {
                        best = n[0] * Cols + n[1];
                    }
                }
            }
            if (best < 0)
                break;
            const int mirror = (r - 1 - best / Cols) * Cols + (c - 1 - best % Cols);
            for (int cell : {best, mirror}) {
                Taken[cell] = Now;
                cells.push_back(cell);
            }
        }
        return cells;
    }

    TRoom Grow(int seed, int target)
    {
        const int si = seed / Cols;
        const int sj = seed % Cols;
        const std::uint8_t tone = Tones.Dark[seed];
        std::array<int, 9> centres = {0, 1, 2, 3, 4, 5, 6, 7, 8};
        for (int i = 8; i > 0; --i)
            std::swap(centres[i], centres[Random.Below(i + 1)]);
        TRoom best{2 * si + 1, 2 * sj + 1, {}};
        for (int k : centres) {
            const int r = 2 * si + 1 + k / 3 - 1;
            const int c = 2 * sj + 1 + k % 3 - 1;
            std::vector<int> cells = GrowAbout(r, c, target, tone);
            if (cells.size() > best.Cells.size())
                best = {r, c, cells};
            for (int cell : cells)
                Taken[cell] = 0;
        }
        for (int cell : best.Cells)
            Taken[cell] = Now;
        std::sort(best.Cells.begin(), best.Cells.end());
        return best;
    }
};

// Exact covers of small regions by few symmetric rooms, found by a search that always fills the
// cell with the fewest free neighbours next, with one of the largest rooms that hold it.
//
// The largest room about a centre that holds a cell: of the free cells whose mirror image is free
// too (a set symmetric about the centre), the part joined to the cells the centre touches. Every
// symmetric room about that centre inside the free cells lies in it, so trying every centre
// finds the largest room that holds the cell.
class TCoverSearch {
public:
    TCoverSearch(int rows, int cols, const TToneMask& tones, TSolverRandom& random)
        : Rows(rows), Cols(cols), Tones(tones), Random(random),
          Free(static_cast<std::size_t>(rows * cols), 0),
          Reached(static_cast<std::size_t>(rows * cols), 0)
    {
    }

    // A cover of region by at least least and at most most rooms, none larger than largest
    // cells; empty when the search finds none within its budget.
    std::vector<TRoom> Cover(const std::vector<int>& region, std::size_t least, std::size_t most,
                             int largest)
    {
        ++FreeNow;
        for (int cell : region)
            Free[cell] = FreeNow;
        Left = static_cast<int>(region.size());
        Region = &region;
        Least = least;
        Largest = largest;
        Budget = 60;
        Found.clear();
        std::vector<TRoom> rooms;
        if (!Search(rooms, most))
            rooms.clear();
        return rooms;
    }

private:
    int Rows;
    int Cols;
    const TToneMask& Tones;
    TSolverRandom& Random;
    std::vector<int> Free;  // == FreeNow: a cell of the region not yet in a room
    int FreeNow = 0;
    std::vector<int> Reached;
    int ReachedNow = 0;
    int Left = 0;
    const std::vector<int>* Region = nullptr;
    std::size_t Least = 1;
    int Largest = 0;
    int Budget = 0;
    std::vector<TRoom> Found;

    bool IsFree(int i, int j, std::uint8_t tone) const
    {
        return i >= 0 && i < Rows && j >= 0 && j < Cols && Free[i * Cols + j] == FreeNow &&
               Tones.Dark[i * Cols + j] == tone;
    }

    int Tightest() const
    {
        int best = -1;
        int bestCount = 5;
        for (int cell : *Region) {
            if (Free[cell] != FreeNow)
                continue;
            const int i = cell / Cols;
            const int j = cell % Cols;
            const std::uint8_t tone = Tones.Dark[cell];
            const int count = int(IsFree(i - 1, j, tone)) + int(IsFree(i + 1, j, tone)) +
                              int(IsFree(i, j - 1, tone)) + int(IsFree(i, j + 1, tone));
            if (count < bestCount) {
                best = cell;
                bestCount = count;
            }
        }
        return best;
    }

    // The largest room about the centre (r, c) that holds cell, or an empty room.
    TRoom LargestAbout(int cell, int r, int c)
    {
        const int i = cell / Cols;
        const int j = cell % Cols;
        const std::uint8_t tone = Tones.Dark[cell];
        TRoom room{r, c, {}};
        if (!IsFree(r - 1 - i, c - 1 - j, tone))
            return room;
        ++ReachedNow;
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc)
                if ((r + dr) % 2 != 0 && (c + dc) % 2 != 0) {
                    const int ti = (r + dr - 1) / 2;
                    const int tj = (c + dc - 1) / 2;
                    if (r + dr < 0 || c + dc < 0 || !IsFree(ti, tj, tone)) {
                        room.Cells.clear();
                        return room;
                    }
                    Reached[ti * Cols + tj] = ReachedNow;
                    room.Cells.push_back(ti * Cols + tj);
                }
        for (std::size_t k = 0; k < room.Cells.size(); ++k) {
            const int ci = room.Cells[k] / Cols;
            const int cj = room.Cells[k] % Cols;
            const int next[4][2] = {{ci - 1, cj}, {ci + 1, cj}, {ci, cj - 1}, {ci, cj + 1}};
            for (const auto& n : next) {
                if (!IsFree(n[0], n[1], tone) || !IsFree(r - 1 - n[0], c - 1 - n[1], tone) ||
                    Reached[n[0] * Cols + n[1]] == ReachedNow)
                    continue;
                Reached[n[0] * Cols + n[1]] = ReachedNow;
                room.Cells.push_back(n[0] * Cols + n[1]);
            }
        }
        if (Reached[cell] != ReachedNow || static_cast<int>(room.Cells.size()) > Largest)
            room.Cells.clear();
        return room;
    }

    bool Search(std::vector<TRoom>& rooms, std::size_t most)
    {
        if (Left == 0)
            return rooms.size() >= Least;
        if (rooms.size() >= most || --Budget < 0)
            return false;
        const int cell = Tightest();
        const int i = cell / Cols;
        const int j = cell % Cols;
        // The centre lies halfway between the cell and its mirror image, a free cell of the
        // region; the three largest rooms are tried, largest first (ties in random order).
        std::vector<TRoom> options;
        for (int other : *Region) {
            if (Free[other] != FreeNow || Tones.Dark[other] != Tones.Dark[cell])
                continue;
            TRoom room = LargestAbout(cell, i + other / Cols + 1, j + other % Cols + 1);
            if (room.Cells.empty() ||
                (rooms.empty() && Least > 1 && static_cast<int>(room.Cells.size()) == Left))
                continue;
            options.push_back(std::move(room));
        }
        Shuffle(options, Random);
        std::stable_sort(options.begin(), options.end(), [](const TRoom& a, const TRoom& b) {
            return a.Cells.size() > b.Cells.size();
        });
        if (options.size() > 3)
            options.resize(3);
        for (TRoom& room : options) {
            for (int taken : room.Cells)
                Free[taken] = 0;
            Left -= static_cast<int>(room.Cells.size());
            rooms.push_back(room);
            if (Search(rooms, most))
                return true;
            rooms.pop_back();
            Left += static_cast<int>(room.Cells.size());
            for (int taken : room.Cells)
                Free[taken] = FreeNow;
        }
        return false;
    }
};

}  // namespace Generation
