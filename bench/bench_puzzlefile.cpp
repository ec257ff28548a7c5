// Opening a saved game and judging a solved board, against plain work on the same data.
//
//   BM_OpenSavedGame      read, check and load a 125 x 125 game file of 65,535 moves: the file
//                         is decoded, every move is replayed through MarkLine
//   BM_ReplayMovesDirectly  the same 65,535 MarkLine calls on the restarted board
//   BM_JudgeAllStars      judging every star of a solved 125 x 125 board of square rooms with
//                         sides of 1, 5 or 25 cells
//   BM_PlainPassOverCells one pass over every cell doing the same per-cell work without the
//                         room lists: mirror look-up, compare, claim and fill

#include "SavedGame.h"
#include "TestBoards.h"

#include "board/GameConstants.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Size = 125;

void BM_OpenSavedGame(benchmark::State& state) { OpenSavedGameInCore(state); }

void BM_ReplayMovesDirectly(benchmark::State& state)
{
    const TSavedGame& saved = SavedGame();
    auto game = std::make_unique<TPuzzleGame>(*saved.Played);
    for (auto _ : state) {
        game->RestartPuzzle();
        for (int i = 1; i <= saved.Moves; ++i) {
            const TMoveRec& m = saved.Played->Moves[i];
            game->MarkLine(m.Button, m.Row, m.Col);
        }
        game->Changes.clear();
        benchmark::DoNotOptimize(game->MoveCount);
    }
    if (game->MoveCount != saved.Moves)
        state.SkipWithError("a move was refused");
    state.SetItemsProcessed(state.iterations() * saved.Moves);
}

// A 125 x 125 board cut into square rooms of the given side (an odd divisor of 125), each with
// a star in its centre cell, solved.
std::unique_ptr<TPuzzleGame> SolvedBoard(int side)
{
    QStringList picture = BlankPicture(Size, Size);
    for (int i = 0; i < Size / side; ++i)
        for (int j = 0; j < Size / side; ++j)
            PutStar(picture, 2 * side * i + side, 2 * side * j + side, (i + j) % 2 == 0 ? 'w' : 'b');
    auto game = std::make_unique<TPuzzleGame>();
    game->MemoMondai = PuzzleText(picture);
    game->LoadPuzzleLines(true);
    for (int k = 2 * side; k < 2 * Size; k += 2 * side) {
        for (int t = 1; t < 2 * Size; t += 2) {
            game->MarkLine(mbLeft, static_cast<std::int16_t>(k), static_cast<std::int16_t>(t));
            game->MarkLine(mbLeft, static_cast<std::int16_t>(t), static_cast<std::int16_t>(k));
        }
    }
    return game;
}

void BM_JudgeAllStars(benchmark::State& state)
{
    auto game = SolvedBoard(static_cast<int>(state.range(0)));
    if (game->RoomPool.LiveCount != game->StarCount) {
        state.SkipWithError("the board is not cut into one room per star");
        return;
    }
    for (auto _ : state) {
        game->JudgeAllStars();
        benchmark::DoNotOptimize(game->Grid(1, 1).FillColor);
    }
    if (game->Grid(1, 1).FillColor == clWhite)
        state.SkipWithError("the rooms did not pass");
    state.SetItemsProcessed(state.iterations() * Size * Size);
}

void BM_PlainPassOverCells(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    auto game = SolvedBoard(side);
    TGridArray& grid = game->Grid;
    for (auto _ : state) {
        // Each cell against its mirror about the centre of its room.
        for (int r = 1; r < 2 * Size; r += 2) {
            const int centreRow = (r / (2 * side)) * 2 * side + side;
            for (int c = 1; c < 2 * Size; c += 2) {
                const int centreCol = (c / (2 * side)) * 2 * side + side;
                TGridPoint& cell = grid(r, c);
                const TGridPoint& mirror = grid(2 * centreRow - r, 2 * centreCol - c);
                if (mirror.GroupNo == cell.GroupNo) {
                    cell.StarNo = grid(centreRow, centreCol).StarNo;
                    cell.FillColor = RoomFillColours[grid(centreRow, centreCol).Star];
                }
            }
        }
        benchmark::DoNotOptimize(grid(1, 1).FillColor);
    }
    state.SetItemsProcessed(state.iterations() * Size * Size);
}

}  // namespace

BENCHMARK(BM_OpenSavedGame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplayMovesDirectly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JudgeAllStars)->ArgName("side")->Arg(1)->Arg(5)->Arg(25)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainPassOverCells)->ArgName("side")->Arg(1)->Arg(5)->Arg(25)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
