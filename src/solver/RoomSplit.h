#pragma once
// The generator's working split of a board into point-symmetric rooms, one star at each room's
// centre (doubled coordinates), and what is read off it: the puzzle it makes and the connected
// areas of marked cells.

#include "board/BoardTypes.h"
#include "solver/RandomPartition.h"
#include "solver/SolverPuzzle.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace Generation {

struct TRoom {
    int Row = 0;  // the centre, doubled coordinates
    int Col = 0;
    std::vector<int> Cells;  // empty: a free slot
};

// A split of the board into rooms; cells of no room (RoomOf -1) wait for one.
struct TSplit {
    int Rows = 0;
    int Cols = 0;
    std::vector<int> RoomOf;
    std::vector<TRoom> Rooms;
    int Live = 0;  // rooms that have cells

    bool Inside(int i, int j) const { return i >= 0 && i < Rows && j >= 0 && j < Cols; }

    // Adds a room; its cells are kept in ascending order.
    int Add(TRoom room)
    {
        std::sort(room.Cells.begin(), room.Cells.end());
        const int id = static_cast<int>(Rooms.size());
        for (int cell : room.Cells)
            RoomOf[cell] = id;
        Rooms.push_back(std::move(room));
        ++Live;
        return id;
    }

    // Takes a room off the board: its cells are free and its slot empty until Restore.
    TRoom Remove(int id)
    {
        TRoom room = std::move(Rooms[id]);
        Rooms[id].Cells.clear();
        for (int cell : room.Cells)
            RoomOf[cell] = -1;
        --Live;
        return room;
    }

    void Restore(int id, TRoom room)
    {
        for (int cell : room.Cells)
            RoomOf[cell] = id;
        Rooms[id] = std::move(room);
        ++Live;
    }

    // Drops the empty slots; room numbers change.
    void Compact()
    {
        std::vector<TRoom> kept;
        kept.reserve(static_cast<std::size_t>(Live));
        for (TRoom& room : Rooms) {
            if (room.Cells.empty())
                continue;
            for (int cell : room.Cells)
                RoomOf[cell] = static_cast<int>(kept.size());
            kept.push_back(std::move(room));
        }
        Rooms = std::move(kept);
    }

    double MeanRoom() const { return Live > 0 ? static_cast<double>(Rows * Cols) / Live : 0.0; }

    // The rooms beside a room, each once, in the order first met.
    std::vector<int> Neighbours(int id) const
    {
        std::vector<int> found;
        for (int cell : Rooms[id].Cells) {
            const int i = cell / Cols;
            const int j = cell % Cols;
            const int next[4][2] = {{i - 1, j}, {i + 1, j}, {i, j - 1}, {i, j + 1}};
            for (const auto& n : next) {
                if (!Inside(n[0], n[1]))
                    continue;
                const int other = RoomOf[n[0] * Cols + n[1]];
                if (other >= 0 && other != id &&
                    std::find(found.begin(), found.end(), other) == found.end())
                    found.push_back(other);
            }
        }
        return found;
    }
};

template <typename T>
void Shuffle(std::vector<T>& items, TSolverRandom& random)
{
    for (int i = static_cast<int>(items.size()) - 1; i > 0; --i)
        std::swap(items[i], items[random.Below(i + 1)]);
}

// The puzzle of a complete split: a star on every room's centre in reading order, coloured by
// colourOf(room) (scWhite or scBlack); owners gets the star of every cell.
template <typename TColourOf>
TSolverPuzzle PuzzleOfSplit(const TSplit& split, const TColourOf& colourOf, TCellOwners& owners)
{
    std::vector<int> order;
    for (int id = 0; id < static_cast<int>(split.Rooms.size()); ++id)
        if (!split.Rooms[id].Cells.empty())
            order.push_back(id);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const TRoom& x = split.Rooms[a];
        const TRoom& y = split.Rooms[b];
        return x.Row != y.Row ? x.Row < y.Row : x.Col < y.Col;
    });
    TSolverPuzzle puzzle;
    puzzle.Rows = split.Rows;
    puzzle.Cols = split.Cols;
    owners.assign(static_cast<std::size_t>(split.Rows * split.Cols), NoOwner);
    for (std::size_t k = 0; k < order.size(); ++k) {
        const TRoom& room = split.Rooms[order[k]];
        puzzle.Stars.push_back({static_cast<std::int16_t>(room.Row),
                                static_cast<std::int16_t>(room.Col), colourOf(room)});
        for (int cell : room.Cells)
            owners[cell] = static_cast<std::uint16_t>(k);
    }
    return puzzle;
}

// The connected areas of the marked cells (joined side by side).
std::vector<std::vector<int>> Areas(const std::vector<char>& marked, int rows, int cols);

}  // namespace Generation
