#pragma once
// What the problem editor's background check says of the stars on the board, as the editor
// keeps it and as its view shows it (TGameView::ShowEditorCheck).

#include "control/BoardMarks.h"
#include "solver/LogicSolver.h"

#include <QString>

#include <cstdint>

// evStopped: the check was stopped before it knew.
enum TEditorVerdict : std::uint8_t { evChecking, evUnique, evSeveral, evNone, evStopped };

struct TEditorCheck {
    TEditorVerdict Verdict = evChecking;
    TGrade Grade = gdEasy;    // evUnique: the grade logic gives it
    int Points = -1;          // evUnique solved by logic: its score's points, else -1
    TBoardMarks Differences;  // evSeveral: the cells where two solutions differ
    TBoardMarks Causes;       // evNone: where logic finds the contradiction, if it does
};

// The verdict as the editor's panel shows it: 一意 with the grade, 解が複数, 解なし,
// 調べています… or 調べきれませんでした.
QString EditorVerdictText(const TEditorCheck& check);
