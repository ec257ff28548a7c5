// Placeholder until the puzzle text file lands.
#include "board/PuzzleGame.h"
bool TPuzzleGame::LoadPuzzleLines(bool) { return false; }
bool TPuzzleGame::SavePuzzleFile(const QString&, bool) { return false; }
bool TPuzzleGame::ReadPuzzleFile(const QString&, bool, QStringList&) { return false; }
