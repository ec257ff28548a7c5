// Placeholder until the star count report lands.
#include "board/PuzzleGame.h"
bool TPuzzleGame::WriteStarCountReport() { return false; }
