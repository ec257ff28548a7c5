/*
 * Builds one long saved game on first request and times loading it back without a window. The game
 * is made by clicking at random on a sparse board until its log is long enough, then saved to a
 * temporary folder. The timed loop reads that file, lays out the board and replays each logged
 * move through MarkLine, the call that first made it.
 */
#include "SavedGame.h"

#include <benchmark/benchmark.h>

#include "board/GameConstants.h"
#include "files/PuzzleText.h"

#include <QtGlobal>

#include <random>

namespace {

constexpr int Size = 125;

}  // namespace

const TSavedGame& SavedGame()
{
    static const std::unique_ptr<TSavedGame> saved = [] {
        auto s = std::make_unique<TSavedGame>();
        QStringList picture = BlankPicture(Size, Size);
        // Stars stand 40 points apart, on rows 5 to 245 and columns 7 to 247: 49 in all.
        for (int r = 5; r < 2 * Size; r += 40)
            for (int c = 7; c < 2 * Size; c += 40)
                PutStar(picture, r, c, (r + c) % 4 == 0 ? 'w' : 'b');
        s->Moves = qEnvironmentVariableIsEmpty("BRINDLEMAR_BENCH_SMOKE") ? MaxMoves : SmokeMoves;
        s->Played = std::make_unique<TPuzzleGame>();
        s->Played->MemoMondai = PuzzleText(picture);
        s->Played->LoadPuzzleLines(true);

        // Random clicks, mostly left, until the log holds the moves asked for.
        std::mt19937 random(2026);
        // Counts logged moves, not clicks, so a click that logs nothing costs another round.
        while (s->Played->MoveCount < s->Moves) {
            const int r = static_cast<int>(random() % (2 * Size - 1)) + 1;
            int c = static_cast<int>(random() % (2 * Size - 1)) + 1;
            // A segment's row and column add up to an odd number. An even sum moves the column on
            // by one, or back from 249 to 248, which keeps it off the frame.
            if ((r + c) % 2 == 0)
                c = c == 2 * Size - 1 ? c - 1 : c + 1;
            const auto button = static_cast<std::uint8_t>(random() % 3 == 0 ? mbRight : mbLeft);
            s->Played->MarkLine(button, static_cast<std::int16_t>(r), static_cast<std::int16_t>(c));
        }
        s->Path = s->Dir.filePath(QStringLiteral("BrindlemarS_game.txt"));
        s->Played->SavePuzzleFile(s->Path, true);
        return s;
    }();
    return *saved;
}

void OpenSavedGameInCore(benchmark::State& state)
{
    // Fetched before the loop, so that building the game is not timed.
    const TSavedGame& saved = SavedGame();
    auto game = std::make_unique<TPuzzleGame>();
    for (auto _ : state) {
        QStringList lines;
        TPuzzleContents contents;
        if (!game->ReadPuzzleFile(saved.Path, true, lines, contents)) {
            state.SkipWithError("the saved game was refused");
            return;
        }
        game->MemoMondai = lines;
        // As the controller does it: what each move did is read (here: dropped) at once.
        game->LayOutPuzzle(contents, true);
        for (const TMoveRec& move : game->LoadedMoves) {
            game->MarkLine(move.Button, move.Row, move.Col);
            game->Changes.clear();
        }
        game->FinishLoad();
        game->Changes.clear();
        benchmark::DoNotOptimize(game->MoveCount);
    }
    if (game->MoveCount != saved.Moves)
        state.SkipWithError("the replay did not log every move");
    state.SetItemsProcessed(state.iterations() * saved.Moves);
}
