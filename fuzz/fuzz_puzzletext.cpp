// Arbitrary bytes as a puzzle file: whatever the reader accepts must load and replay without
// a crash, a hang or a sanitizer report. Boards of up to 64 cells also go through both exact
// engines, which must agree and hand back true solutions.

#include "TestBoards.h"

#include "files/PuzzleText.h"
#include "files/TextFiles.h"
#include "solver/ExactSolver.h"
#include "solver/SatSolver.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void CheckSolvers(const TPuzzleContents& contents)
{
    if (contents.Rows * contents.Cols > 64)
        return;
    const TSolverPuzzle puzzle = MakeSolverPuzzle(contents);
    const TVerdictResult exact = CheckUniqueness(puzzle);
    const TVerdictResult sat = CheckUniquenessSat(puzzle);
    if (exact.Verdict != sat.Verdict)
        std::abort();
    for (const TVerdictResult* result : {&exact, &sat}) {
        if (result->Verdict != vdNone && !IsSolution(puzzle, result->Solution))
            std::abort();
        if (result->Verdict == vdSeveral &&
            (!IsSolution(puzzle, result->Second) || result->Second == result->Solution))
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One game for the whole run, as the window keeps one.
    static TPuzzleGame* const game = new TPuzzleGame();

    QString text;
    if (!DecodeTextFile(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
                        text))
        return 0;
    const QStringList lines = SplitTextLines(text);

    TPuzzleContents contents;
    TPuzzleFault fault;
    ParsePuzzleLines(lines, false, contents, fault);
    if (!ParsePuzzleLines(lines, true, contents, fault))
        return 0;
    CheckSolvers(contents);
    game->MemoMondai = lines;
    game->LoadPuzzleLines(true);
    // A game that loaded can be played on and saved in memory like any other.
    game->JudgeAllStars();
    TMoveRec undone{};
    game->UndoMove(undone);
    game->Changes.clear();
    return 0;
}
