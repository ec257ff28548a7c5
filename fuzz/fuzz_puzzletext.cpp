// Arbitrary bytes as a puzzle file: whatever the reader accepts must load and replay without
// a crash, a hang or a sanitizer report.

#include "TestBoards.h"

#include "files/PuzzleText.h"
#include "files/TextFiles.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One game for the whole run, as the window keeps one.
    static TPuzzleGame* const game = new TPuzzleGame();

    QString text;
    if (!DecodeShiftJis(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
                        text))
        return 0;
    const QStringList lines = SplitTextLines(text);

    TPuzzleContents contents;
    TPuzzleFault fault;
    ParsePuzzleLines(lines, false, contents, fault);
    if (!ParsePuzzleLines(lines, true, contents, fault))
        return 0;
    game->MemoMondai = lines;
    game->LoadPuzzleLines(true);
    // A game that loaded can be played on and saved in memory like any other.
    game->JudgeAllStars();
    TMoveRec undone{};
    game->UndoMove(undone);
    game->Changes.clear();
    return 0;
}
