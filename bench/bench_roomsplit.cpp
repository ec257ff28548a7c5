// Room upkeep against a plain walk over the same cells.
//
// A board of size x size gets a black line straight across its middle, all but one segment.
// Clicking that segment closes the line: the room splits and the cells on one side (about half
// the board) move to a new room. Clicking it back merges the two rooms again. Both should cost
// time in proportion to the cells moved, close to what a simple breadth-first walk over the same
// cells costs. Every benchmark reports the cells moved (or walked) as items, so items per second
// compare directly across benchmarks and board sizes.
//
//   BM_SplitHalves        the left click that closes the line, as the window makes it
//   BM_MergeHalves        the right click that opens it again
//   BM_BreadthFirstWalk   a plain breadth-first walk over the cells that move, own queue and
//                         visited marks, on the split board; the baseline
//   BM_FloodRoomHalves    the game's FloodRoom alone, on a room list rebuilt in reading order
//   BM_SplitHalvesWalkingRemove
//                         the same flood, but unlinking each cell by walking its room's member
//                         list from the head (RemoveMemberByWalk), as a room list without back
//                         links would have to: quadratic in the cells moved
//
// The two click benchmarks and the walk take a line that is horizontal (vertical:0) or
// vertical (vertical:1). Only the click or the walk is timed; putting the board back runs with
// the timers paused, and every benchmark pays the same pause/resume once per iteration.

#include "TestBoards.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {


// The line across the middle of the board and the one segment left out of it.
struct TCut {
    int Size;
    bool Vertical;
    std::int16_t GapRow, GapCol;    // the segment that closes the line
    std::int16_t SideRow, SideCol;  // the cell below (right of) the gap: its side moves on a split
    std::int16_t StayRow, StayCol;  // the cell above (left of) the gap: its side keeps the room
};

std::int16_t S16(int v) { return static_cast<std::int16_t>(v); }

TCut MiddleCut(int size, bool vertical)
{
    const int line = 2 * (size / 2);        // even: the row (column) the line runs along
    const int gap = 2 * ((size + 1) / 2) - 1;  // odd: the middle segment of the line
    if (vertical)
        return {size, true, S16(gap), S16(line), S16(gap), S16(line + 1), S16(gap), S16(line - 1)};
    return {size, false, S16(line), S16(gap), S16(line + 1), S16(gap), S16(line - 1), S16(gap)};
}

// An empty board with the line drawn, all but the gap. The rooms are still one.
std::unique_ptr<TPuzzleGame> StartCutBoard(const TCut& cut)
{
    auto game = std::make_unique<TPuzzleGame>();
    if (!game->SetBoardSize(cut.Size, cut.Size))
        return nullptr;
    game->InitBoard();
    game->TakeSnapshot();
    game->RestartPuzzle();
    for (int k = 1; k < 2 * cut.Size; k += 2) {
        if (cut.Vertical && k != cut.GapRow)
            game->MarkLine(mbLeft, S16(k), cut.GapCol);
        else if (!cut.Vertical && k != cut.GapCol)
            game->MarkLine(mbLeft, cut.GapRow, S16(k));
    }
    game->MoveCount = 0;
    game->Changes.clear();
    if (game->RoomPool.LiveCount != 1)
        return nullptr;
    return game;
}

// Closes the gap and returns the number of cells that moved to the new room, or 0 when the
// click did not split the room as it should.
int SplitAndCount(TPuzzleGame& game, const TCut& cut)
{
    game.MarkLine(mbLeft, cut.GapRow, cut.GapCol);
    const std::uint16_t moved = game.Grid(cut.SideRow, cut.SideCol).GroupNo;
    const std::uint16_t stayed = game.Grid(cut.StayRow, cut.StayCol).GroupNo;
    if (game.RoomPool.LiveCount != 2 || moved == stayed)
        return 0;
    return game.RoomPool.Groups[moved].Count;
}

void ReportCells(benchmark::State& state, int cells)
{
    state.SetItemsProcessed(state.iterations() * cells);
    state.counters["cells"] = cells;
}

void BM_SplitHalves(benchmark::State& state)
{
    const TCut cut = MiddleCut(static_cast<int>(state.range(0)), state.range(1) != 0);
    const auto game = StartCutBoard(cut);
    const int cells = game ? SplitAndCount(*game, cut) : 0;
    if (cells == 0) {
        state.SkipWithError("the line did not split the board");
        return;
    }
    game->MarkLine(mbRight, cut.GapRow, cut.GapCol);
    game->MoveCount = 0;
    game->Changes.clear();

    for (auto _ : state) {
        game->MarkLine(mbLeft, cut.GapRow, cut.GapCol);
        state.PauseTiming();
        game->MarkLine(mbRight, cut.GapRow, cut.GapCol);
        game->MoveCount = 0;
        game->Changes.clear();
        state.ResumeTiming();
    }

    if (game->RoomPool.LiveCount != 1 || game->Grid(cut.GapRow, cut.GapCol).LineState != lsGray)
        state.SkipWithError("the board did not come back to one room");
    ReportCells(state, cells);
}

void BM_MergeHalves(benchmark::State& state)
{
    const TCut cut = MiddleCut(static_cast<int>(state.range(0)), state.range(1) != 0);
    const auto game = StartCutBoard(cut);
    const int cells = game ? SplitAndCount(*game, cut) : 0;
    if (cells == 0) {
        state.SkipWithError("the line did not split the board");
        return;
    }
    game->MoveCount = 0;
    game->Changes.clear();

    for (auto _ : state) {
        game->MarkLine(mbRight, cut.GapRow, cut.GapCol);
        state.PauseTiming();
        game->MarkLine(mbLeft, cut.GapRow, cut.GapCol);
        game->MoveCount = 0;
        game->Changes.clear();
        state.ResumeTiming();
    }

    if (game->RoomPool.LiveCount != 2)
        state.SkipWithError("the board did not come back to two rooms");
    ReportCells(state, cells);
}

// The baseline: a textbook breadth-first walk from the cell beside the gap on the split board,
// crossing every segment that is not black or frame. It keeps its own visited marks (one byte
// per point of the doubled grid) and its own queue, both allocated before the timing starts.
void BM_BreadthFirstWalk(benchmark::State& state)
{
    const TCut cut = MiddleCut(static_cast<int>(state.range(0)), state.range(1) != 0);
    const auto game = StartCutBoard(cut);
    const int cells = game ? SplitAndCount(*game, cut) : 0;
    if (cells == 0) {
        state.SkipWithError("the line did not split the board");
        return;
    }

    const TGridArray& grid = game->Grid;
    const int width = 2 * cut.Size + 1;
    std::vector<std::uint8_t> visited(static_cast<std::size_t>(width) * width, 0);
    std::vector<TRowCol> queue(static_cast<std::size_t>(cut.Size) * cut.Size);
    auto at = [width](int row, int col) { return static_cast<std::size_t>(row * width + col); };

    std::size_t walked = 0;
    for (auto _ : state) {
        std::size_t head = 0;
        std::size_t tail = 0;
        visited[at(cut.SideRow, cut.SideCol)] = 1;
        queue[tail++] = PackRowCol(cut.SideRow, cut.SideCol);
        while (head < tail) {
            const TRowCol p = queue[head++];
            const int r = p.Row;
            const int c = p.Col;
            auto step = [&](int segRow, int segCol, int row, int col) {
                if (grid(segRow, segCol).LineState < lsBlack && visited[at(row, col)] == 0) {
                    visited[at(row, col)] = 1;
                    queue[tail++] = PackRowCol(row, col);
                }
            };
            step(r - 1, c, r - 2, c);
            step(r, c - 1, r, c - 2);
            step(r, c + 1, r, c + 2);
            step(r + 1, c, r + 2, c);
        }
        walked = tail;
        benchmark::DoNotOptimize(walked);
        state.PauseTiming();
        std::fill(visited.begin(), visited.end(), std::uint8_t{0});
        state.ResumeTiming();
    }

    if (walked != static_cast<std::size_t>(cells))
        state.SkipWithError("the walk did not cover the cells that the split moves");
    ReportCells(state, cells);
}

// FloodRoom as the game has it, but unlinking with the walk from the room's head.
void FloodRoomWalkingRemove(TPuzzleGame& game, std::int16_t row, std::int16_t col,
                            std::uint16_t g)
{
    auto visit = [&](std::int16_t r, std::int16_t c) {
        if (game.Grid(r, c).GroupNo == g)
            return;
        RemoveMemberByWalk(game, game.RoomPool, r, c);
        game.AddMember(game.RoomPool, g, r, c);
        game.PushPoint(game.FloodStack, r, c);
    };

    game.ClearStack(game.FloodStack);
    visit(row, col);
    std::int16_t r = 0;
    std::int16_t c = 0;
    while (game.PopPoint(game.FloodStack, r, c)) {
        if (game.Grid(r - 1, c).LineState < lsBlack)
            visit(S16(r - 2), c);
        if (game.Grid(r, c - 1).LineState < lsBlack)
            visit(r, S16(c - 2));
        if (game.Grid(r, c + 1).LineState < lsBlack)
            visit(r, S16(c + 2));
        if (game.Grid(r + 1, c).LineState < lsBlack)
            visit(S16(r + 2), c);
    }
}

// The room flood of a split on its own, with either way of unlinking. Before every flood the
// room list is rebuilt in reading order (untimed). Without that, the list would come out of the
// previous merge in exactly the order the next flood visits the cells, and a walk from the head
// would find every cell at once; in play the order of a room list follows the clicks made, not
// the next flood.
template <bool WalkingRemove>
void RunRoomFlood(benchmark::State& state)
{
    const TCut cut = MiddleCut(static_cast<int>(state.range(0)), false);
    const auto game = StartCutBoard(cut);
    if (!game) {
        state.SkipWithError("no board");
        return;
    }
    // Only the flood runs, so only the line state of the gap has to be black for it.
    game->Grid(cut.GapRow, cut.GapCol).LineState = lsBlack;

    int cells = 0;
    for (auto _ : state) {
        const std::uint16_t g = game->AllocGroup(game->RoomPool);
        if constexpr (WalkingRemove)
            FloodRoomWalkingRemove(*game, cut.SideRow, cut.SideCol, g);
        else
            game->FloodRoom(cut.SideRow, cut.SideCol, g);
        state.PauseTiming();
        cells = game->RoomPool.Groups[g].Count;
        game->RebuildRooms();
        state.ResumeTiming();
    }

    if (cells != cut.Size * (cut.Size - cut.Size / 2))
        state.SkipWithError("the flood did not move the cells below the line");
    ReportCells(state, cells);
}

void BM_FloodRoomHalves(benchmark::State& state) { RunRoomFlood<false>(state); }
void BM_SplitHalvesWalkingRemove(benchmark::State& state) { RunRoomFlood<true>(state); }

void BoardsBothWays(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"size", "vertical"});
    for (int vertical : {0, 1})
        for (int size : {25, 50, 125})
            b->Args({size, vertical});
    b->Unit(benchmark::kMicrosecond);
}

void Boards(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"size"});
    for (int size : {25, 50, 125})
        b->Args({size});
    b->Unit(benchmark::kMicrosecond);
}

}  // namespace

BENCHMARK(BM_SplitHalves)->Apply(BoardsBothWays);
BENCHMARK(BM_MergeHalves)->Apply(BoardsBothWays);
BENCHMARK(BM_BreadthFirstWalk)->Apply(BoardsBothWays);
BENCHMARK(BM_FloodRoomHalves)->Apply(Boards);
BENCHMARK(BM_SplitHalvesWalkingRemove)->Apply(Boards);

BENCHMARK_MAIN();
