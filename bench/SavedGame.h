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
    std::unique_ptr<TQuietGame> Played;  // the game as it was saved
};

// Built once, on first use.
const TSavedGame& SavedGame();
