#pragma once
// The saved game that the opening benchmarks load: a 125 x 125 problem with a few stars and a
// game of 65,535 accepted clicks on it (random, mostly left), written to a temporary folder.

#include "TestBoards.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

struct TSavedGame {
    QTemporaryDir Dir;
    QString Path;
    std::unique_ptr<TPuzzleGame> Played;  // the game as it was saved
};

// Built once, on first use.
const TSavedGame& SavedGame();

namespace benchmark {
class State;
}

// The benchmark loop of an Open of the saved game in the core alone: read, check and load with
// every move replayed.
void OpenSavedGameInCore(benchmark::State& state);
