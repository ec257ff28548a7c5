/*
 * Holds a path and a name, set together by Remember or NameUnrecorded, which PutBackName later
 * compares with the engine's name and restores from.
 */
#include "control/LoadedPuzzle.h"

#include "control/GameView.h"

#include "board/PuzzleGame.h"

TLoadedPuzzle::TLoadedPuzzle(TPuzzleGame& engine, TGameView& view, const QString& dataFolder)
    : Engine(engine), View(view), DataFolder(dataFolder)
{
}

void TLoadedPuzzle::Remember(const QString& path)
{
    Path = path;
    Name = Engine.PuzzleName;
}

void TLoadedPuzzle::NameUnrecorded(const QString& name)
{
    Engine.NameWithoutRecord(name);
    // With no path, PutBackName later restores the name without a record instead of naming from a
    // file.
    Path.clear();
    Name = name;
    View.SetFormCaption(PuzzleCaption(name, false, 0));
}

// The built-in sample is named without a record, under the window's own caption.
void TLoadedPuzzle::PutBackName()
{
    if (Engine.PuzzleName == Name)
        return;
    if (Path.isEmpty()) {
        Engine.NameWithoutRecord(Name);
        View.SetFormCaption(FormCaption);
        return;
    }
    Engine.SetPuzzleName(Path, DataFolder);
}
