// One attempt at a puzzle: large symmetric rooms, logic as the judge of uniqueness and
// difficulty, local splits where logic stalls and merges while it does not.

#include "solver/GenerationAttempt.h"

#include "solver/RoomGrowth.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace Generation {

namespace {

// The suppositions of the hard rules run only when no open area is wider than this: over wide
// areas they are slow, and a hard step that needs a wide area is hardly fair.
constexpr int MaxTrialArea = 24;
// Where logic stalls, one room is split for every so many open cells of an area.
constexpr int RepairSpan = 40;
// A merge of neighbouring rooms cut anew takes at most this many cells more than the largest
// room of the size.
constexpr int MergeMargin = 8;
// The merges tried on a board, at most: this many divided by its cells (each try is one run of
// the logical engine over the whole board, whose time grows with the board).
constexpr int MergeWork = 3400000;
constexpr int MinMergeTries = 600;
// A reshape may add a room while the mean room stays at least this many cells.
constexpr double ReshapeMean = 9.0;

}  // namespace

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

namespace {

// One attempt at a puzzle: a split grown, repaired and merged.
class TAttempt {
public:
    TAttempt(const TGenerateRequest& request, const TRoomPlan& plan, const TToneMask& tones,
             std::uint64_t seed, const std::atomic<bool>* cancel,
             const std::function<void(double)>& report)
        : Plan(plan), Level(static_cast<int>(request.Difficulty) + 1),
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

    TAttemptOutcome Run()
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
        // Reshaped before the merges too: the merges keep the shapes of the rooms they join.
        if (!ReshapeRooms(false) || !MergeRooms())
            return aoCancelled;
        if (Last.Hardest != Level)
            return aoTooEasy;
        return ReshapeRooms(true) ? aoDone : aoCancelled;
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
    // The keys (KeyOf) of the merges logic refused. A refused merge is not tried again: the
    // rest of the board changes around it, but hardly ever so that logic takes it then.
    std::unordered_set<std::uint64_t> Refused;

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
        if (Plan.CutTries > 0)
            CutLargeRooms();
        Split.Compact();
    }

    // Cuts every room of more than Plan.Largest cells into rooms of at most that many.
    void CutLargeRooms()
    {
        const int count = static_cast<int>(Split.Rooms.size());
        for (int id = 0; id < count; ++id) {
            if (Stopped())
                return;
            if (static_cast<int>(Split.Rooms[id].Cells.size()) <= Plan.Largest)
                continue;
            const std::vector<int> region = Split.Rooms[id].Cells;
            std::vector<TRoom> cover =
                Grower.FewestRooms(region, Plan.CutTries, 2, 2, [&] { return Plan.Largest; });
            if (cover.size() < 2)
                continue;  // only when cancelled: a cut of more than Largest cells has two rooms
            Split.Remove(id);
            for (TRoom& room : cover)
                Split.Add(std::move(room));
        }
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
    // on its own, and over the whole board: judged near its rooms alone, with the rest of the
    // board taken as solved, most merges that the whole board refuses pass (the rooms around a
    // merge are solved from it, not it from them). Stops once the rooms have the size aimed at
    // and the puzzle its difficulty, when merges keep failing (twice as many in a row as there
    // are rooms), or after the board's share of MergeWork. False when cancelled.
    bool MergeRooms()
    {
        const double startMean = Split.MeanRoom();
        const int budget = std::max(MinMergeTries, MergeWork / CellCount());
        KeepIfBest();
        int tried = 0;
        int fruitless = 0;
        bool proposedThisPass = true;
        bool keptSinceRefusals = false;  // a merge was kept since Refused was last cleared
        std::vector<int> queue;
        while (tried < budget) {
            if (Split.MeanRoom() >= Plan.Band.Aim && Last.Hardest == Level)
                break;
            if (Split.MeanRoom() >= Plan.Band.High || fruitless >= std::max(80, 2 * Split.Live))
                break;
            if (queue.empty()) {
                if (!proposedThisPass) {
                    if (!keptSinceRefusals)
                        break;  // a whole pass over the rooms found nothing to merge
                    // Only refused merges were left: the board has changed since some were
                    // refused, so they are tried once more.
                    Refused.clear();
                    keptSinceRefusals = false;
                }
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
            const std::uint64_t key = KeyOf(cover);
            if (Refused.count(key) != 0)
                continue;  // refused before: tried again, it would almost always fail again
            proposedThisPass = true;
            ++tried;
            const double meanBefore = Split.MeanRoom();
            TExchange exchange = Exchange(rooms, cover);
            // With the rooms at the size aimed at but the puzzle still too easy, only a merge
            // that brings the asked difficulty is worth keeping: more merges of an easy puzzle
            // would only take it on towards Band.High and end the attempt too easy.
            const bool gradeOnly =
                Plan.GradeFirst && Last.Hardest < Level && meanBefore >= Plan.Band.Aim;
            TJudgement judgement = Judge(Split, Level, Cancel);
            if (judgement.Cancelled || Stopped())
                return false;
            const bool easier = judgement.Hardest < Level;
            if (judgement.Solved && !(Last.Hardest == Level && easier) && !(gradeOnly && easier)) {
                Merges += static_cast<int>(exchange.Old.size() - exchange.Added.size());
                Last = std::move(judgement);
                fruitless = 0;
                keptSinceRefusals = true;
                KeepIfBest();
            } else {
                TakeBack(exchange);
                ++fruitless;
                Refused.insert(key);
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

    // A key of the rooms a merge makes: their centres and cells.
    static std::uint64_t KeyOf(const std::vector<TRoom>& cover)
    {
        std::uint64_t key = 0x9E3779B97F4A7C15ull;
        for (const TRoom& room : cover) {
            std::uint64_t part = static_cast<std::uint64_t>(room.Row) * 1000003u +
                                 static_cast<std::uint64_t>(room.Col);
            for (int cell : room.Cells)
                part = (part ^ static_cast<std::uint64_t>(cell)) * 0x100000001B3ull;
            key += part * 0xD1B54A32D192ED03ull;  // the order of the rooms does not count
        }
        return key;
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

    // Reshapes rooms of the split (see ProposeReshape), each kept when logic still solves the
    // board at the asked level and, with keepLevel, still needs that level. Stops after the
    // board's share of ReshapeWork judged reshapes or twice as many as there are rooms, or when
    // they keep failing (as many in a row as there are rooms, at least 100). False when
    // cancelled.
    bool ReshapeRooms(bool keepLevel)
    {
        if (Plan.ReshapeWork <= 0)
            return true;
        const int budget = std::min(Plan.ReshapeWork / CellCount(), 2 * Split.Live);
        int tried = 0;
        int fruitless = 0;
        for (int proposed = 0; tried < budget && proposed < 40 * budget &&
                               fruitless < std::max(100, Split.Live);
             ++proposed) {
            if (Stopped())
                return false;
            const int id = Random.Below(static_cast<int>(Split.Rooms.size()));
            if (Split.Rooms[id].Cells.empty())
                continue;
            std::vector<int> rooms;
            std::vector<TRoom> cover;
            if (!ProposeReshape(id, !keepLevel, rooms, cover))
                continue;
            ++tried;
            TExchange exchange = Exchange(rooms, cover);
            TJudgement judgement = Judge(Split, Level, Cancel);
            if (judgement.Cancelled || Stopped())
                return false;
            if (judgement.Solved && (!keepLevel || judgement.Hardest == Level)) {
                Last = std::move(judgement);
                fruitless = 0;
            } else {
                ++fruitless;
                TakeBack(exchange);
            }
        }
        Split.Compact();
        return true;
    }

    // Rooms of the split given up for others, and how to take that back.
    struct TExchange {
        std::vector<std::pair<int, TRoom>> Old;  // the slots and rooms given up
        std::vector<int> Added;                  // the slots of the rooms put in their place
    };

    // Puts cover in the place of rooms.
    TExchange Exchange(const std::vector<int>& rooms, std::vector<TRoom>& cover)
    {
        TExchange exchange;
        for (int room : rooms)
            exchange.Old.emplace_back(room, Split.Remove(room));
        for (TRoom& room : cover)
            exchange.Added.push_back(Split.Add(std::move(room)));
        return exchange;
    }

    // Gives the rooms of an exchange back their places.
    void TakeBack(TExchange& exchange)
    {
        for (int room : exchange.Added)
            Split.Remove(room);
        for (auto& [slot, room] : exchange.Old)
            Split.Restore(slot, std::move(room));
    }

    // Whether a room's cells fill its bounding box.
    bool FillsBox(const std::vector<int>& cells) const
    {
        int top = Split.Rows;
        int bottom = -1;
        int left = Split.Cols;
        int right = -1;
        for (int cell : cells) {
            top = std::min(top, cell / Split.Cols);
            bottom = std::max(bottom, cell / Split.Cols);
            left = std::min(left, cell % Split.Cols);
            right = std::max(right, cell % Split.Cols);
        }
        return static_cast<int>(cells.size()) == (bottom - top + 1) * (right - left + 1);
    }

    // A reshape at room id: the room takes a cell beside it and that cell's mirror image, and
    // the rooms that lose them are cut anew into no more rooms than they were (one more with
    // spare, or while the mean room stays at least ReshapeMean). Proposed only when fewer of
    // the rooms then fill their bounding box; false when the chosen cell allows no such
    // reshape.
    bool ProposeReshape(int id, bool spare, std::vector<int>& rooms, std::vector<TRoom>& cover)
    {
        const TRoom& a = Split.Rooms[id];
        const int cols = Split.Cols;
        const std::uint8_t tone = Tones.Dark[a.Cells.front()];
        const auto usable = [&](int i, int j) {
            return Split.Inside(i, j) && Split.RoomOf[i * cols + j] != id &&
                   Tones.Dark[i * cols + j] == tone;
        };
        std::vector<int> beside;
        for (int cell : a.Cells) {
            const int i = cell / cols;
            const int j = cell % cols;
            const int next[4][2] = {{i - 1, j}, {i + 1, j}, {i, j - 1}, {i, j + 1}};
            for (const auto& n : next)
                if (usable(n[0], n[1]) && usable(a.Row - 1 - n[0], a.Col - 1 - n[1]))
                    beside.push_back(n[0] * cols + n[1]);
        }
        if (beside.empty() ||
            static_cast<int>(a.Cells.size()) + 2 > Plan.Largest)
            return false;
        const int taken = beside[Random.Below(static_cast<int>(beside.size()))];
        const int mirror = (a.Row - 1 - taken / cols) * cols + (a.Col - 1 - taken % cols);
        rooms.assign(1, id);
        for (int cell : {taken, mirror})
            if (std::find(rooms.begin(), rooms.end(), Split.RoomOf[cell]) == rooms.end())
                rooms.push_back(Split.RoomOf[cell]);
        int boxesBefore = 0;
        for (int room : rooms)
            boxesBefore += int(FillsBox(Split.Rooms[room].Cells));
        TRoom grown = a;
        grown.Cells.push_back(taken);
        grown.Cells.push_back(mirror);
        std::vector<int> rest;
        for (std::size_t k = 1; k < rooms.size(); ++k)
            for (int cell : Split.Rooms[rooms[k]].Cells)
                if (cell != taken && cell != mirror)
                    rest.push_back(cell);
        cover.clear();
        if (!rest.empty()) {
            // One room more than before: with spare (the merges are still to come), or while
            // the mean room stays at least ReshapeMean.
            const bool roomToSpare =
                spare || static_cast<double>(CellCount()) / (Split.Live + 1) >= ReshapeMean;
            cover = Covers.Cover(rest, 1, rooms.size() - (roomToSpare ? 0 : 1), Plan.Largest);
            if (cover.empty())
                return false;
        }
        int boxesAfter = int(FillsBox(grown.Cells));
        for (const TRoom& room : cover)
            boxesAfter += int(FillsBox(room.Cells));
        if (boxesAfter >= boxesBefore)
            return false;
        cover.push_back(std::move(grown));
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

TAttemptResult RunAttempt(const TGenerateRequest& request, const TRoomPlan& plan,
                          const TToneMask& tones, std::uint64_t seed,
                          const std::atomic<bool>* cancel,
                          const std::function<void(double)>& report)
{
    TAttempt attempt(request, plan, tones, seed, cancel, report);
    TAttemptResult result;
    result.Outcome = attempt.Run();
    result.Repairs = attempt.Repairs;
    result.Merges = attempt.Merges;
    result.Split = attempt.Result();
    result.Judgement = attempt.Judgement();
    return result;
}

}  // namespace Generation
