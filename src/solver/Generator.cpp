// The generator: large symmetric rooms, logic as the judge of uniqueness and difficulty, local
// splits where logic stalls and merges while it does not.

#include "solver/Generator.h"

#include "board/BoardTypes.h"
#include "solver/RandomPartition.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

int TToneMask::DarkCount() const
{
    return static_cast<int>(std::count(Dark.begin(), Dark.end(), std::uint8_t{1}));
}

namespace {

constexpr int MaxBoardSide = 125;

constexpr std::array<const char*, RoomSizeCount> RoomSizeNames = {"小さめ", "標準", "大きめ"};

// What each room size aims at, and the sizes a fresh split's rooms are drawn from: most rooms
// from Least to Most cells, one in BigOneIn from BigLeast to BigMost.
struct TRoomPlan {
    TRoomBand Band;
    int Least;
    int Most;
    int BigOneIn;
    int BigLeast;
    int BigMost;
    int Largest;  // no merge makes a room larger
};

constexpr std::array<TRoomPlan, RoomSizeCount> RoomPlans = {{
    {{3.5, 4.5, 6.0}, 3, 8, 12, 10, 20, 20},
    {{6.0, 7.2, 9.5}, 8, 22, 5, 22, 44, 40},
    {{8.0, 9.5, 13.0}, 12, 32, 4, 32, 56, 64},
}};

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

std::string Refusal(TGenerateStatus status, const TGenerateRequest& request)
{
    switch (status) {
    case gsBadSize:
        return "盤の大きさは縦・横とも1から125までです。";
    case gsBadDifficulty:
        return "難しさは「易しい」「普通」「難しい」のどれかです。";
    case gsBadRoomSize:
        return "部屋の大きさは「小さめ」「標準」「大きめ」のどれかです。";
    case gsBadPicture:
        if (request.Picture.Rows != request.Rows || request.Picture.Cols != request.Cols ||
            request.Picture.Dark.size() !=
                static_cast<std::size_t>(request.Rows) * static_cast<std::size_t>(request.Cols))
            return "絵の大きさが盤の大きさと合いません。";
        if (request.Picture.DarkCount() == 0)
            return "絵に暗い部分がありません。";
        return "絵に明るい部分がありません。";
    case gsCancelled:
        return "問題作りを中止しました。";
    case gsGaveUp:
        return std::string("この大きさでは「") + GradeName(request.Difficulty) +
               "」の問題を作れませんでした。";
    default:
        return {};
    }
}

TGenerateStatus CheckRequest(const TGenerateRequest& request)
{
    if (request.Rows < 1 || request.Rows > MaxBoardSide || request.Cols < 1 ||
        request.Cols > MaxBoardSide)
        return gsBadSize;
    if (request.Difficulty != gdEasy && request.Difficulty != gdMedium &&
        request.Difficulty != gdHard)
        return gsBadDifficulty;
    if (request.RoomSize >= RoomSizeCount)
        return gsBadRoomSize;
    if (!request.Picture.Empty()) {
        const TToneMask& picture = request.Picture;
        const int cells = request.Rows * request.Cols;
        if (picture.Rows != request.Rows || picture.Cols != request.Cols ||
            picture.Dark.size() != static_cast<std::size_t>(cells))
            return gsBadPicture;
        const int dark = picture.DarkCount();
        if (dark == 0 || dark == cells)
            return gsBadPicture;
    }
    return gsDone;
}

// The connected areas of the marked cells (joined side by side).
std::vector<std::vector<int>> Areas(const std::vector<char>& marked, int rows, int cols)
{
    std::vector<std::vector<int>> areas;
    std::vector<char> seen(marked.size(), 0);
    for (int start = 0; start < rows * cols; ++start) {
        if (seen[start] || !marked[start])
            continue;
        std::vector<int> area{start};
        seen[start] = 1;
        for (std::size_t k = 0; k < area.size(); ++k) {
            const int i = area[k] / cols;
            const int j = area[k] % cols;
            const int next[4][2] = {{i - 1, j}, {i + 1, j}, {i, j - 1}, {i, j + 1}};
            for (const auto& n : next) {
                if (n[0] < 0 || n[0] >= rows || n[1] < 0 || n[1] >= cols)
                    continue;
                const int cell = n[0] * cols + n[1];
                if (!seen[cell] && marked[cell]) {
                    seen[cell] = 1;
                    area.push_back(cell);
                }
            }
        }
        areas.push_back(std::move(area));
    }
    return areas;
}

// The suppositions of the hard rules run only when no open area is wider than this: over wide
// areas they are slow, and a hard step that needs a wide area is hardly fair.
constexpr int MaxTrialArea = 24;
// Where logic stalls, one room is split for every so many open cells of an area.
constexpr int RepairSpan = 40;
// A merge of neighbouring rooms cut anew takes at most this many cells more than the largest
// room of the size.
constexpr int MergeMargin = 8;
// Boards of at most this many cells are made again, up to MostRemakes times, when their rooms
// come out smaller than the size's band.
constexpr int MostCellsToRemake = 400;
constexpr int MostRemakes = 2;
// The merges tried on a board, at most: this many divided by its cells (each try is one run of
// the logical engine over the whole board, whose time grows with the board).
constexpr int MergeWork = 2400000;
constexpr int MinMergeTries = 400;

// What logic makes of a split: solved with rules up to the asked level (the hard ones only
// where every open area is small), the hardest level used, the score, and the cells left open.
struct TJudgement {
    bool Solved = false;
    bool Cancelled = false;
    bool Contradiction = false;
    int Hardest = 0;
    TLogicScore Score;
    std::vector<char> Open;
};

TJudgement Judge(const TSplit& split, int level, const std::atomic<bool>* cancel)
{
    TCellOwners owners;
    const TSolverPuzzle puzzle =
        PuzzleOfSplit(split, [](const TRoom&) { return std::uint8_t{scWhite}; }, owners);
    TLogicState state(puzzle, false);
    TJudgement judgement;
    RunScored(state, std::min(level, 2), judgement.Score, cancel);
    const int cellCount = split.Rows * split.Cols;
    judgement.Open.assign(static_cast<std::size_t>(cellCount), 0);
    const auto markOpen = [&] {
        for (int cell = 0; cell < cellCount; ++cell)
            judgement.Open[cell] = state.Owner(cell) == NoOwner ? 1 : 0;
    };
    markOpen();
    if (level >= 3 && !state.Solved() && !state.Contradiction() && !state.Cancelled()) {
        std::size_t widest = 0;
        for (const std::vector<int>& area : Areas(judgement.Open, split.Rows, split.Cols))
            widest = std::max(widest, area.size());
        if (widest <= static_cast<std::size_t>(MaxTrialArea)) {
            RunScored(state, 3, judgement.Score, cancel);
            markOpen();
        }
    }
    judgement.Solved = state.Solved();
    judgement.Cancelled = state.Cancelled();
    judgement.Contradiction = state.Contradiction();
    judgement.Hardest = state.HardestLevel();
    return judgement;
}

// One attempt at a puzzle: a split grown, repaired and merged.
class TAttempt {
public:
    TAttempt(const TGenerateRequest& request, const TToneMask& tones, std::uint64_t seed,
             const std::atomic<bool>* cancel, const std::function<void(double)>& report)
        : Plan(RoomPlans[request.RoomSize]), Level(static_cast<int>(request.Difficulty) + 1),
          Cancel(cancel), Report(report), Tones(tones), Random(seed),
          Split{request.Rows, request.Cols,
                std::vector<int>(static_cast<std::size_t>(request.Rows * request.Cols), -1),
                {},
                0},
          Grower(request.Rows, request.Cols, tones, Random, cancel),
          Covers(request.Rows, request.Cols, tones, Random),
          Mark(static_cast<std::size_t>(request.Rows * request.Cols), 0),
          Seen(static_cast<std::size_t>(request.Rows * request.Cols), 0)
    {
    }

    enum TOutcome { aoDone, aoTooEasy, aoCancelled, aoFailed };

    TOutcome Run()
    {
        Start();
        if (Stopped())
            return aoCancelled;
        for (;;) {
            Last = Judge(Split, Level, Cancel);
            if (Last.Cancelled || Stopped())
                return aoCancelled;
            if (Last.Contradiction)
                return aoFailed;  // cannot happen with sound rules and a known solution
            if (Last.Solved)
                break;
            const int open = static_cast<int>(std::count(Last.Open.begin(), Last.Open.end(), 1));
            Report(0.4 * (1.0 - static_cast<double>(open) / CellCount()));
            if (!RepairWhereOpen())
                return aoFailed;  // cannot happen: a room with an open cell can be split
        }
        return MergeRooms() ? (Last.Hardest == Level ? aoDone : aoTooEasy) : aoCancelled;
    }

    const TSplit& Result() const { return Split; }
    const TJudgement& Judgement() const { return Last; }
    int Repairs = 0;
    int Merges = 0;

private:
    const TRoomPlan& Plan;
    const int Level;
    const std::atomic<bool>* Cancel;
    const std::function<void(double)>& Report;
    const TToneMask& Tones;
    TSolverRandom Random;
    TSplit Split;
    TGrower Grower;
    TCoverSearch Covers;
    TJudgement Last;
    std::vector<int> Mark;  // == MarkNow: a cell of the room being merged
    int MarkNow = 0;
    std::vector<int> Seen;  // == SeenNow: reached by the connection check
    int SeenNow = 0;
    // The split with the largest rooms so far that has the asked difficulty: merges may make a
    // puzzle easier again, and then this one is taken.
    TSplit Best;
    TJudgement BestJudgement;
    double BestMean = 0.0;

    int CellCount() const { return Split.Rows * Split.Cols; }
    bool Stopped() const { return Cancel && Cancel->load(std::memory_order_relaxed); }

    // A fresh split of large rooms, then the smallest rooms merged into their neighbours.
    void Start()
    {
        std::vector<int> all(static_cast<std::size_t>(CellCount()));
        for (int cell = 0; cell < CellCount(); ++cell)
            all[cell] = cell;
        const auto target = [&] {
            if (Random.Below(Plan.BigOneIn) == 0)
                return Plan.BigLeast + Random.Below(Plan.BigMost - Plan.BigLeast + 1);
            return Plan.Least + Random.Below(Plan.Most - Plan.Least + 1);
        };
        for (TRoom& room : Grower.Cover(all, false, target))
            Split.Add(std::move(room));
        std::vector<int> order;
        for (int id = 0; id < static_cast<int>(Split.Rooms.size()); ++id)
            if (Split.Rooms[id].Cells.size() <= 2)
                order.push_back(id);
        Shuffle(order, Random);
        for (int id : order) {
            if (Stopped())
                return;
            if (Split.Rooms[id].Cells.empty() || Split.Rooms[id].Cells.size() > 2)
                continue;
            std::vector<int> rooms = Split.Neighbours(id);
            rooms.insert(rooms.begin(), id);
            std::vector<int> region;
            for (int room : rooms)
                region.insert(region.end(), Split.Rooms[room].Cells.begin(),
                              Split.Rooms[room].Cells.end());
            const int cap = std::min(static_cast<int>(region.size()), Plan.BigMost);
            std::vector<TRoom> cover =
                Grower.FewestRooms(region, 4, 1, rooms.size() - 1, [&] { return cap; });
            if (cover.empty() || cover.size() >= rooms.size())
                continue;
            for (int room : rooms)
                Split.Remove(room);
            for (TRoom& room : cover)
                Split.Add(std::move(room));
        }
        Split.Compact();
    }

    // Splits rooms where logic left cells open: in every open area, the room that holds most of
    // its open cells, and one more room (not beside one chosen) for every RepairSpan open cells.
    // False when no room could be split.
    bool RepairWhereOpen()
    {
        std::vector<int> chosen;
        std::vector<char> blocked(Split.Rooms.size(), 0);
        std::vector<int> openIn(Split.Rooms.size(), 0);
        for (const std::vector<int>& area : Areas(Last.Open, Split.Rows, Split.Cols)) {
            std::vector<int> rooms;
            for (int cell : area)
                if (openIn[Split.RoomOf[cell]]++ == 0)
                    rooms.push_back(Split.RoomOf[cell]);
            Shuffle(rooms, Random);
            std::stable_sort(rooms.begin(), rooms.end(),
                             [&](int a, int b) { return openIn[a] > openIn[b]; });
            int pieces = 1 + static_cast<int>(area.size()) / RepairSpan;
            for (int room : rooms) {
                if (pieces == 0)
                    break;
                if (blocked[room])
                    continue;
                chosen.push_back(room);
                --pieces;
                blocked[room] = 1;
                for (int other : Split.Neighbours(room))
                    blocked[other] = 1;
            }
            for (int room : rooms)
                openIn[room] = 0;
        }
        const int before = Repairs;
        for (int id : chosen) {
            const std::vector<int> region = Split.Rooms[id].Cells;
            // At most two thirds of the room in one piece, so that the room really splits.
            const int cap = std::max(1, static_cast<int>(region.size() * 2 + 2) / 3);
            std::vector<TRoom> cover = Grower.FewestRooms(region, 8, 2, 2, [&] { return cap; });
            if (cover.size() < 2)
                continue;
            Split.Remove(id);
            for (TRoom& room : cover)
                Split.Add(std::move(room));
            ++Repairs;
        }
        Split.Compact();
        return Repairs > before;
    }

    void KeepIfBest()
    {
        if (Last.Hardest == Level && Split.MeanRoom() > BestMean) {
            Best = Split;
            BestJudgement = Last;
            BestMean = Split.MeanRoom();
        }
    }

    // Merges one place at a time and keeps a merge when logic still solves the board at the
    // asked level (and, once the puzzle has its difficulty, still needs that level). A stall
    // anywhere after a merge usually spreads over much of the board, so a merge is only judged
    // on its own. Stops once the rooms have the size aimed at and the puzzle its difficulty,
    // when merges keep failing, or after the board's share of MergeWork. False when cancelled.
    bool MergeRooms()
    {
        const double startMean = Split.MeanRoom();
        const int budget = std::max(MinMergeTries, MergeWork / CellCount());
        KeepIfBest();
        int tried = 0;
        int fruitless = 0;
        bool proposedThisPass = true;
        std::vector<int> queue;
        while (tried < budget) {
            if (Split.MeanRoom() >= Plan.Band.Aim && Last.Hardest == Level)
                break;
            if (Split.MeanRoom() >= Plan.Band.High || fruitless >= std::max(80, Split.Live))
                break;
            if (queue.empty()) {
                if (!proposedThisPass)
                    break;  // a whole pass over the rooms found nothing to merge
                proposedThisPass = false;
                Split.Compact();
                for (int id = 0; id < static_cast<int>(Split.Rooms.size()); ++id)
                    queue.push_back(id);
                Shuffle(queue, Random);
            }
            const int id = queue.back();
            queue.pop_back();
            std::vector<int> rooms;
            std::vector<TRoom> cover;
            if (Split.Rooms[id].Cells.empty() || !ProposeMerge(id, rooms, cover))
                continue;
            proposedThisPass = true;
            ++tried;
            std::vector<std::pair<int, TRoom>> old;
            for (int room : rooms)
                old.emplace_back(room, Split.Remove(room));
            std::vector<int> added;
            for (TRoom& room : cover)
                added.push_back(Split.Add(std::move(room)));
            TJudgement judgement = Judge(Split, Level, Cancel);
            if (judgement.Cancelled || Stopped())
                return false;
            if (judgement.Solved && !(Last.Hardest == Level && judgement.Hardest < Level)) {
                Merges += static_cast<int>(old.size() - added.size());
                Last = std::move(judgement);
                fruitless = 0;
                KeepIfBest();
            } else {
                for (int room : added)
                    Split.Remove(room);
                for (auto& [slot, room] : old)
                    Split.Restore(slot, std::move(room));
                ++fruitless;
            }
            const double sizeShare = Plan.Band.Aim > startMean
                                         ? (Split.MeanRoom() - startMean) /
                                               (Plan.Band.Aim - startMean)
                                         : 1.0;
            Report(0.4 + 0.59 * std::clamp(std::max(sizeShare,
                                                    static_cast<double>(tried) / budget),
                                           0.0, 1.0));
        }
        if (Last.Hardest != Level && BestMean > 0.0) {
            Split = std::move(Best);
            Last = std::move(BestJudgement);
        }
        Split.Compact();
        return true;
    }

    // A merge at room id: the rooms to take off and the rooms, at least one fewer, that cover
    // their cells. First one room is made of id and a neighbour, then id and one or two
    // neighbours are cut anew; false when neither saves a room.
    bool ProposeMerge(int id, std::vector<int>& rooms, std::vector<TRoom>& cover)
    {
        std::vector<int> neighbours = Split.Neighbours(id);
        if (neighbours.empty())
            return false;
        Shuffle(neighbours, Random);
        for (std::size_t k = 0; k < neighbours.size() && k < 3; ++k)
            if (PairMerge(id, neighbours[k], rooms, cover))
                return true;
        rooms.assign(1, id);
        std::vector<int> region = Split.Rooms[id].Cells;
        const std::size_t joined = 1 + static_cast<std::size_t>(Random.Below(
                                           std::min<int>(2, static_cast<int>(neighbours.size()))));
        for (std::size_t k = 0; k < joined; ++k) {
            const std::vector<int>& cells = Split.Rooms[neighbours[k]].Cells;
            rooms.push_back(neighbours[k]);
            region.insert(region.end(), cells.begin(), cells.end());
        }
        if (static_cast<int>(region.size()) > Plan.Largest + MergeMargin)
            return false;
        cover = Covers.Cover(region, 1, rooms.size() - 1, Plan.Largest);
        return !cover.empty() && cover.size() < rooms.size();
    }

    // One room made of rooms id and other, symmetric about a point halfway between their
    // centres or about either centre: their cells and the mirror images of those. The cells it
    // takes from third rooms leave the rest of those to be cut anew; kept when that saves rooms
    // (the centre that saves most).
    bool PairMerge(int id, int other, std::vector<int>& rooms, std::vector<TRoom>& cover)
    {
        const TRoom& a = Split.Rooms[id];
        const TRoom& b = Split.Rooms[other];
        const std::uint8_t tone = Tones.Dark[a.Cells.front()];
        if (Tones.Dark[b.Cells.front()] != tone)
            return false;
        const int rowSum = a.Row + b.Row;
        const int colSum = a.Col + b.Col;
        int centres[6][2];
        int count = 0;
        for (int r = rowSum / 2; r <= (rowSum + 1) / 2; ++r)
            for (int c = colSum / 2; c <= (colSum + 1) / 2; ++c) {
                centres[count][0] = r;
                centres[count][1] = c;
                ++count;
            }
        centres[count][0] = a.Row;
        centres[count][1] = a.Col;
        ++count;
        centres[count][0] = b.Row;
        centres[count][1] = b.Col;
        ++count;
        const int first = Random.Below(count);
        std::size_t bestSaved = 0;
        std::vector<int> tryRooms;
        std::vector<TRoom> tryCover;
        for (int k = 0; k < count; ++k) {
            const int r = centres[(first + k) % count][0];
            const int c = centres[(first + k) % count][1];
            if (MergedAbout(id, other, r, c, tone, tryRooms, tryCover) &&
                tryRooms.size() - tryCover.size() > bestSaved) {
                bestSaved = tryRooms.size() - tryCover.size();
                rooms = tryRooms;
                cover = std::move(tryCover);
            }
        }
        return bestSaved > 0;
    }

    bool MergedAbout(int id, int other, int r, int c, std::uint8_t tone, std::vector<int>& rooms,
                     std::vector<TRoom>& cover)
    {
        const int cols = Split.Cols;
        ++MarkNow;
        TRoom merged{r, c, {}};
        const auto add = [&](int cell) {
            if (Mark[cell] != MarkNow) {
                Mark[cell] = MarkNow;
                merged.Cells.push_back(cell);
            }
        };
        for (int room : {id, other})
            for (int cell : Split.Rooms[room].Cells) {
                const int mi = r - 1 - cell / cols;
                const int mj = c - 1 - cell % cols;
                if (!Split.Inside(mi, mj) || Tones.Dark[mi * cols + mj] != tone)
                    return false;
                add(cell);
                add(mi * cols + mj);
            }
        if (static_cast<int>(merged.Cells.size()) > Plan.Largest)
            return false;
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc)
                if ((r + dr) % 2 != 0 && (c + dc) % 2 != 0 &&
                    Mark[((r + dr - 1) / 2) * cols + (c + dc - 1) / 2] != MarkNow)
                    return false;  // the star would touch a cell outside its room
        if (!Connected(merged.Cells))
            return false;
        rooms.assign({id, other});
        for (int cell : merged.Cells) {
            const int owner = Split.RoomOf[cell];
            if (std::find(rooms.begin(), rooms.end(), owner) == rooms.end())
                rooms.push_back(owner);
        }
        std::vector<int> rest;
        for (std::size_t k = 2; k < rooms.size(); ++k)
            for (int cell : Split.Rooms[rooms[k]].Cells)
                if (Mark[cell] != MarkNow)
                    rest.push_back(cell);
        cover.clear();
        if (!rest.empty()) {
            cover = Covers.Cover(rest, 1, rooms.size() - 2, Plan.Largest);
            if (cover.empty() || cover.size() + 1 >= rooms.size())
                return false;
        }
        std::sort(merged.Cells.begin(), merged.Cells.end());
        cover.push_back(std::move(merged));
        return true;
    }

    // Whether cells (all marked with MarkNow) are joined side by side.
    bool Connected(const std::vector<int>& cells)
    {
        const int cols = Split.Cols;
        ++SeenNow;
        std::vector<int> stack{cells.front()};
        Seen[cells.front()] = SeenNow;
        std::size_t reached = 1;
        while (!stack.empty()) {
            const int cell = stack.back();
            stack.pop_back();
            const int i = cell / cols;
            const int j = cell % cols;
            const int next[4][2] = {{i - 1, j}, {i + 1, j}, {i, j - 1}, {i, j + 1}};
            for (const auto& n : next) {
                if (!Split.Inside(n[0], n[1]))
                    continue;
                const int neighbour = n[0] * cols + n[1];
                if (Mark[neighbour] == MarkNow && Seen[neighbour] != SeenNow) {
                    Seen[neighbour] = SeenNow;
                    stack.push_back(neighbour);
                    ++reached;
                }
            }
        }
        return reached == cells.size();
    }
};

}  // namespace

const char* RoomSizeName(TRoomSize size) { return RoomSizeNames[size]; }

TRoomBand RoomSizeBand(TRoomSize size) { return RoomPlans[size].Band; }

TRoomStats RoomStatsOf(const TCellOwners& owners, int starCount)
{
    TRoomStats stats;
    if (starCount <= 0)
        return stats;
    std::vector<int> sizes(static_cast<std::size_t>(starCount), 0);
    for (std::uint16_t owner : owners)
        if (owner < starCount)
            ++sizes[owner];
    stats.Mean = static_cast<double>(owners.size()) / starCount;
    stats.Largest = *std::max_element(sizes.begin(), sizes.end());
    return stats;
}

TGenerateResult GeneratePuzzle(const TGenerateRequest& request, const std::atomic<bool>* cancel,
                               const TGenerateProgress& progress)
{
    TGenerateResult result;
    result.Status = CheckRequest(request);
    if (result.Status != gsDone) {
        result.Message = Refusal(result.Status, request);
        return result;
    }

    const int rows = request.Rows;
    const int cols = request.Cols;
    const int cellCount = rows * cols;
    const bool picture = !request.Picture.Empty();
    // Random puzzles grow their rooms freely (one tone everywhere) and are coloured afterwards.
    TToneMask tones = request.Picture;
    if (!picture) {
        tones.Rows = rows;
        tones.Cols = cols;
        tones.Dark.assign(static_cast<std::size_t>(cellCount), 0);
    }
    // Small boards are cheap to make again, and often come out too easy; large ones almost never.
    const int maxAttempts = std::max(6, std::min(600, 60000 / cellCount));

    double shown = 0.0;
    const std::function<void(double)> report = [&](double fraction) {
        if (progress && fraction > shown) {
            shown = fraction;
            progress(fraction);
        }
    };

    // A puzzle of the asked difficulty whose rooms came out smaller than its size's band is
    // made again from another split, on boards small enough for that to be quick, and the one
    // with the largest rooms is taken.
    const bool retrySmallRooms = cellCount <= MostCellsToRemake;
    int remakes = 0;
    TSplit best;
    TJudgement bestJudgement;
    for (int attempt = 0; attempt < maxAttempts; ++attempt) {
        ++result.Attempts;
        // One random source per attempt, so an attempt does not depend on how much randomness
        // the earlier ones drew.
        TAttempt made(request, tones,
                      request.Seed * 0x9E3779B97F4A7C15ull +
                          static_cast<std::uint64_t>(attempt) * 0xD1B54A32D192ED03ull + 1,
                      cancel, report);
        const TAttempt::TOutcome outcome = made.Run();
        result.Repairs += made.Repairs;
        result.Merges += made.Merges;
        if (outcome == TAttempt::aoCancelled) {
            result.Status = gsCancelled;
            result.Message = Refusal(gsCancelled, request);
            return result;
        }
        if (outcome != TAttempt::aoDone)
            continue;
        if (best.Live == 0 || made.Result().MeanRoom() > best.MeanRoom()) {
            best = made.Result();
            bestJudgement = made.Judgement();
        }
        if (!retrySmallRooms || best.MeanRoom() >= RoomPlans[request.RoomSize].Band.Low ||
            ++remakes > MostRemakes)
            break;
    }
    if (best.Live > 0) {
        // Colours: a picture's rooms take their tone; a random puzzle's rooms the tone most of
        // their cells have in the seed's pattern (the first cell's on a tie).
        const TToneMask pattern = picture ? TToneMask{} : PatternMask(rows, cols, request.Seed);
        const auto colourOf = [&](const TRoom& room) {
            if (picture)
                return std::uint8_t(tones.Dark[room.Cells.front()] != 0 ? scBlack : scWhite);
            int dark = 0;
            for (int cell : room.Cells)
                dark += pattern.Dark[cell];
            const int light = static_cast<int>(room.Cells.size()) - dark;
            const bool black =
                dark > light || (dark == light && pattern.Dark[room.Cells.front()] != 0);
            return std::uint8_t(black ? scBlack : scWhite);
        };
        result.Status = gsDone;
        result.Puzzle = PuzzleOfSplit(best, colourOf, result.Solution);
        result.Grade = request.Difficulty;
        result.Score = bestJudgement.Score;
        if (!picture) {
            for (int cell = 0; cell < cellCount; ++cell)
                tones.Dark[cell] =
                    result.Puzzle.Stars[result.Solution[cell]].Colour == scBlack ? 1 : 0;
        }
        result.Tones = tones;
        for (int cell = 0; cell < cellCount; ++cell) {
            const bool dark = result.Puzzle.Stars[result.Solution[cell]].Colour == scBlack;
            if (dark != (tones.Dark[cell] != 0))
                result.OffTone.push_back(cell);
        }
        report(1.0);
        return result;
    }
    result.Status = gsGaveUp;
    result.Message = Refusal(gsGaveUp, request);
    return result;
}

int PatternBand(int rows, int cols) { return std::max(3, (std::min(rows, cols) + 4) / 5); }

TToneMask PatternMask(int rows, int cols, std::uint64_t seed, int band)
{
    TToneMask mask;
    mask.Rows = rows;
    mask.Cols = cols;
    mask.Dark.assign(static_cast<std::size_t>(std::max(0, rows * cols)), 0);
    TSolverRandom random(seed ^ 0x5DEECE66Dull);
    const int kind = random.Below(3);
    if (band <= 0)
        band = PatternBand(rows, cols);
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < cols; ++j) {
            int d = 0;
            if (kind == 0)  // rings parallel to the frame
                d = std::min(std::min(i, rows - 1 - i), std::min(j, cols - 1 - j));
            else if (kind == 1)  // diamonds about the centre (doubled distances, halved)
                d = (std::abs(2 * i - (rows - 1)) + std::abs(2 * j - (cols - 1))) / 2;
            else  // a chequer of square blocks
                d = i / band + j / band;
            const int bandNo = kind == 2 ? d : d / band;
            mask.Dark[i * cols + j] = static_cast<std::uint8_t>(bandNo % 2);
        }
    }
    return mask;
}

bool ParseToneMask(const std::vector<std::string>& lines, TToneMask& mask, std::string& message)
{
    std::vector<std::string> rows;
    for (std::string line : lines) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
            line.pop_back();
        rows.push_back(std::move(line));
    }
    while (!rows.empty() && rows.back().find_first_not_of(' ') == std::string::npos)
        rows.pop_back();
    if (rows.empty()) {
        message = "絵の行がありません。";
        return false;
    }
    TToneMask result;
    result.Rows = static_cast<int>(rows.size());
    result.Cols = static_cast<int>(rows.front().size());
    if (result.Cols == 0) {
        message = "1行目が空です。";
        return false;
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string lineNo = std::to_string(r + 1);
        if (static_cast<int>(rows[r].size()) != result.Cols) {
            message = lineNo + "行目の長さが1行目と違います。";
            return false;
        }
        for (char ch : rows[r]) {
            if (ch != '#' && ch != '.') {
                message = lineNo + "行目に「#」「.」以外の文字があります。";
                return false;
            }
            result.Dark.push_back(ch == '#' ? 1 : 0);
        }
    }
    mask = std::move(result);
    return true;
}

TToneMask ScaleToneMask(const TToneMask& mask, int rows, int cols)
{
    TToneMask scaled;
    scaled.Rows = rows;
    scaled.Cols = cols;
    scaled.Dark.resize(static_cast<std::size_t>(rows * cols));
    for (int i = 0; i < rows; ++i) {
        const int si = ((2 * i + 1) * mask.Rows) / (2 * rows);
        for (int j = 0; j < cols; ++j) {
            const int sj = ((2 * j + 1) * mask.Cols) / (2 * cols);
            scaled.Dark[i * cols + j] = mask.Dark[si * mask.Cols + sj];
        }
    }
    return scaled;
}
