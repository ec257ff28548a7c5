#pragma once
// The puzzles a player picks from: the collection shipped with the program and a folder of the
// player's own. The list is read from the puzzle files of the two folders (problems only: saved
// games and answer files, which hold moves, stay out) and from the lines of the record book, so
// that each entry knows its size, its stars (for a picture of the empty board) and its best
// time. The difficulty is the logical engine's grade, worked out on demand (GradeOfEntry), which
// for a shipped puzzle is the difficulty it was made for.

#include "files/PuzzleText.h"
#include "solver/LogicSolver.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <cstdint>
#include <vector>

struct TLibraryEntry {
    QString Path;             // absolute
    QString Name;             // the name the record book keeps it under
    bool Shipped = false;     // from the shipped collection
    TPuzzleContents Puzzle;   // size and stars
    std::int32_t BestSeconds; // NoRecordSeconds while it has not been solved
    bool Solved() const;
};

// The entries of the shipped folder, then those of the player's own folder (a folder given
// twice, or an empty name, is read once or not at all), each folder's files in name order;
// files that are not readable problems are left out.
std::vector<TLibraryEntry> ReadLibrary(const QString& shippedFolder, const QString& ownFolder,
                                       const QList<QByteArray>& recordBook);

// The lines of the record book at path; none when it is missing or cannot be read.
QList<QByteArray> ReadRecordBookLines(const QString& path);

// The index of the first unsolved entry after the one whose file is path (from the first entry
// when path is not in the list), going round to the start; -1 when no other entry is unsolved.
int NextUnsolvedEntry(const std::vector<TLibraryEntry>& entries, const QString& path);

// The grade of an entry's puzzle (a few milliseconds for the puzzles the program makes; boards
// that logic cannot finish come back as gdNeedsTrial).
TGrade GradeOfEntry(const TLibraryEntry& entry, const std::atomic<bool>* cancel = nullptr);
