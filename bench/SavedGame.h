#pragma once
// The saved game that the opening benchmarks load: a 125 x 125 problem with a few stars and a
// game of 65,535 accepted clicks on it (random, mostly left), written to a temporary folder.
// With BRINDLEMAR_BENCH_SMOKE set (the short runs in the tests, which only show that the
// benchmarks still run) the game has SmokeMoves clicks instead.

#include "TestBoards.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

// Enough for the boards judged on the way (as many rooms as stars, all failing) to come up.
inline constexpr int SmokeMoves = 12000;

struct TSavedGame {
    QTemporaryDir Dir;
    QString Path;
    std::unique_ptr<TPuzzleGame> Played;  // the game as it was saved
    int Moves = 0;                        // its moves: MaxMoves, or SmokeMoves in a smoke run
};

// Built once, on first use.
const TSavedGame& SavedGame();

namespace benchmark {
class State;
}

// The benchmark loop of an Open of the saved game in the core alone: read, check and load with
// every move replayed.
void OpenSavedGameInCore(benchmark::State& state);
