// The star count report "CrossCheck.txt": the white and black stars of every doubled row and
// every doubled column strictly inside the frame (cells, inner segments and inner vertices
// alike), written when a problem is opened for editing so that it can be checked row by row
// and column by column. Nothing in the program reads it back.

#include "board/GameConstants.h"
#include "board/PuzzleGame.h"
#include "files/TextFiles.h"


#include <array>

namespace {

constexpr char16_t RowHeading[] = u"各行の星の数";
constexpr char16_t RowLineFormat[] = u"%1行目：　○%2個，●%3個";
constexpr char16_t ColumnHeading[] = u"各列の星の数";
constexpr char16_t ColumnLineFormat[] = u"%1列目：　○%2個，●%3個";

// Counts per Star value (scNone, scWhite, scBlack) for doubled rows or columns 0..2*125.
using TStarCounts = std::array<std::array<int, 3>, 2 * MaxBoardSize + 1>;

// The number is right-aligned in 4 characters and each count in 2; larger values take more.
QString CountLine(const char16_t* format, int number, const std::array<int, 3>& counts)
{
    return QString::fromUtf16(format)
        .arg(number, 4)
        .arg(counts[scWhite], 2)
        .arg(counts[scBlack], 2);
}

}  // namespace

QStringList TPuzzleGame::StarCountReportLines() const
{
    const int lastRow = 2 * Rows - 1;
    const int lastCol = 2 * Cols - 1;
    TStarCounts rowCounts{};
    TStarCounts colCounts{};
    for (int r = 1; r <= lastRow; ++r) {
        for (int c = 1; c <= lastCol; ++c) {
            const std::uint8_t star = Grid(r, c).Star;
            if (star == scWhite || star == scBlack) {
                ++rowCounts[r][star];
                ++colCounts[c][star];
            }
        }
    }

    QStringList lines;
    lines.reserve(lastRow + lastCol + 2);
    lines.append(QString::fromUtf16(RowHeading));
    for (int r = 1; r <= lastRow; ++r)
        lines.append(CountLine(RowLineFormat, r, rowCounts[r]));
    lines.append(QString::fromUtf16(ColumnHeading));
    for (int c = 1; c <= lastCol; ++c)
        lines.append(CountLine(ColumnLineFormat, c, colCounts[c]));
    return lines;
}

bool TPuzzleGame::WriteStarCountReport(const QString& dataFolder)
{
    const QStringList lines = StarCountReportLines();
    const QString fileName = InDataFolder(dataFolder, QString::fromLatin1(StarCountReportFileName));
    QString error;
    if (!WriteTextFileLines(fileName, lines, error)) {
        NoteText(ckError, error);
        return false;
    }
    NoteText(ckFileWritten, fileName);
    return true;
}
