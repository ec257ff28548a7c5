#pragma once
// The puzzle that a restart of the game session puts back: the file it was loaded from (empty
// for the built-in sample or a board played unsaved) and the name it was given. It names the
// engine's puzzle and sets the window's caption to match; the session alone uses it.

#include <QString>

class TGameView;
class TPuzzleGame;

class TLoadedPuzzle {
public:
    // dataFolder: where the record book is looked up for a puzzle named after its file.
    TLoadedPuzzle(TPuzzleGame& engine, TGameView& view, const QString& dataFolder);

    // The file of the puzzle a restart puts back; empty when it has none.
    const QString& File() const { return Path; }
    // The puzzle on the board, loaded from path (empty for the built-in sample) and named
    // already, is the one a restart puts back under its present name.
    void Remember(const QString& path);
    // The puzzle on the board is named without a record and becomes the one a restart puts
    // back: no time is stored for it, nor an answer file written.
    void NameUnrecorded(const QString& name);
    // A restart put the loaded puzzle back: when a new problem or a saved one has been named
    // since, the name goes back too, so that a solving time is never recorded (nor an answer
    // file written) under the name of another board.
    void PutBackName();

private:
    TPuzzleGame& Engine;
    TGameView& View;
    const QString DataFolder;
    QString Path;
    QString Name;
};
