/*
 * Builds the list of puzzles a player can pick from and finds the next one to solve. ReadLibrary
 * resolves the two folder names and lets ReadFolder append to one shared vector, so the shipped
 * entries come first. ReadFolder parses each text file, keeps the plain problems and looks up
 * their best times in the record book lines, which the caller has to read beforehand.
 * NextUnsolvedEntry then relies on that order and on Solved.
 */
#include "control/PuzzleLibrary.h"

#include "board/GameConstants.h"
#include "files/RecordBook.h"
#include "files/TextFiles.h"
#include "solver/SolverPuzzle.h"

#include <QDir>
#include <QFileInfo>

namespace {

void ReadFolder(const QString& folder, bool shipped, const QList<QByteArray>& recordBook,
                std::vector<TLibraryEntry>& entries)
{
    const QDir dir(folder);
    const QFileInfoList files =
        dir.entryInfoList({QStringLiteral("*.txt")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo& file : files) {
        QStringList lines;
        QString error;
        if (!ReadTextFileLines(file.absoluteFilePath(), lines, error))
            continue;
        TLibraryEntry entry;
        TPuzzleFault fault;
        // Read as a game, so that a game in progress (moves or time) shows itself and stays out.
        if (!ParsePuzzleLines(lines, true, entry.Puzzle, fault) || !entry.Puzzle.Moves.empty()
            || entry.Puzzle.Seconds > 0 || entry.Puzzle.Stars.empty())
            continue;
        entry.Puzzle.HasGame = false;
        entry.Path = file.absoluteFilePath();
        entry.Name = PuzzleNameOfPath(entry.Path);
        entry.Shipped = shipped;
        // BestSeconds has no default in the struct, so a failed lookup has to set it here.
        if (!RecordedSeconds(recordBook, entry.Name, entry.BestSeconds))
            entry.BestSeconds = NoRecordSeconds;
        entries.push_back(std::move(entry));
    }
}

}  // namespace

// 0 up to 3599999 seconds counts as solved; NoRecordSeconds (3600000) and negative values do not.
bool TLibraryEntry::Solved() const { return BestSeconds >= 0 && BestSeconds < NoRecordSeconds; }

std::vector<TLibraryEntry> ReadLibrary(const QString& shippedFolder, const QString& ownFolder,
                                       const QList<QByteArray>& recordBook)
{
    std::vector<TLibraryEntry> entries;
    // canonicalPath gives an empty string for a folder that does not exist, which skips it below,
    // and one spelling for links and "..", so that own != shipped compares real folders. The
    // isEmpty test comes first because QDir of an empty name means the current directory.
    const QString shipped = shippedFolder.isEmpty() ? QString() : QDir(shippedFolder).canonicalPath();
    const QString own = ownFolder.isEmpty() ? QString() : QDir(ownFolder).canonicalPath();
    if (!shipped.isEmpty())
        ReadFolder(shipped, true, recordBook, entries);
    if (!own.isEmpty() && own != shipped)
        ReadFolder(own, false, recordBook, entries);
    return entries;
}

QList<QByteArray> ReadRecordBookLines(const QString& path)
{
    QByteArray bytes;
    QString error;
    QString text;
    // The decoded text only proves that the bytes are Shift-JIS; the lines returned are still the
    // raw bytes.
    if (!QFileInfo::exists(path) || !ReadWholeFile(path, bytes, error) || !DecodeShiftJis(bytes, text))
        return {};
    return SplitTextLines(bytes);
}

int NextUnsolvedEntry(const std::vector<TLibraryEntry>& entries, const QString& path)
{
    const int count = static_cast<int>(entries.size());
    int current = -1;
    const QString wanted = QFileInfo(path).absoluteFilePath();
    for (int i = 0; i < count && !path.isEmpty(); ++i) {
        if (entries[static_cast<std::size_t>(i)].Path == wanted) {
            current = i;
            break;
        }
    }
    // With 4 entries and current 2 the order is 3, 0, 1, 2, and the last is rejected as current
    // itself. With current -1 it is 0, 1, 2, 3. An empty list never reaches the % count.
    for (int step = 1; step <= count; ++step) {
        const int i = (current + step) % count;
        if (!entries[static_cast<std::size_t>(i)].Solved() && i != current)
            return i;
    }
    return -1;
}

TGrade GradeOfEntry(const TLibraryEntry& entry, const std::atomic<bool>* cancel)
{
    return GradePuzzle(entry.Puzzle, cancel).Grade;
}
