#pragma once
// A game controller on a scripted view and a scripted clock, its first game loaded as the
// window loads it, for stories played without a display; and the file helpers they use.

#include "CrLfFiles.h"
#include "ScriptedView.h"

#include "control/GameController.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

struct TStory {
    TScriptedView View;
    std::unique_ptr<TGameController> Control;
    double Clock = 46000.5;  // days since 30 December 1899

    // dataFolder: where the record book and the answer files go (the working folder, as the
    // program keeps them, unless a story says otherwise).
    explicit TStory(const QString& dataFolder = QStringLiteral("."));
    TPuzzleGame& Game() { return Control->Game(); }
    void Advance(double seconds) { Clock += seconds / 86400.0; }
    // Opens a file by the dialog of the panel (tag 1 problem, tag 2 game).
    void Open(const QString& name, int tag);
    // Opens the pictured problem, written to name, in the solving panel and starts it.
    bool StartPicture(const QString& name, const QStringList& picture);
    // A press of the button on the board point (row, col), as the window passes it on.
    void Press(std::uint8_t button, int row, int col);
};

QByteArray FileBytes(const QString& name);
// The line state of every point of the board, row by row.
QList<std::uint8_t> LineStates(const TPuzzleGame& game);
// The fill of every cell, row by row.
QList<TColor> CellColours(const TPuzzleGame& game);
