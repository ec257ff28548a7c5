// Arbitrary bytes as a record book and a puzzle name: the first line is the file path that
// names the puzzle, the rest are the lines of the book. Looking the name up must never crash.

#include "TestBoards.h"

#include "files/TextFiles.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static TPuzzleGame* const game = new TPuzzleGame();

    QList<QByteArray> lines =
        SplitTextLines(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (lines.isEmpty())
        return 0;
    QString path;
    if (!DecodeShiftJis(lines.takeFirst(), path))
        return 0;

    game->MemoRecord = lines;
    game->RecordFileName = QStringLiteral("fuzz-record-book-that-does-not-exist.txt");
    game->SetPuzzleName(path);
    game->SetPuzzleName(path);  // a second lookup finds the line the first one made
    game->Changes.clear();
    return 0;
}
