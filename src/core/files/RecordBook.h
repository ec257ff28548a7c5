#pragma once
// Reading the record book from outside a game: the name a puzzle file is kept under, and the
// best time the book's lines hold for it. The engine's own use of the book (lookup on Open,
// storing a new best time) is in PuzzleGame.h.

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

// The name a puzzle is kept under: the file name without its folders, cut at its first "_" and
// then at its first "." (a game saved as BrindlemarG05_mine.txt keeps the name BrindlemarG05).
QString PuzzleNameOfPath(const QString& path);

// The seconds of the line the book's lines hold for name; false when there is no such line or
// its seconds do not read. A puzzle that was opened but never solved has a line that holds
// NoRecordSeconds.
bool RecordedSeconds(const QList<QByteArray>& book, const QString& name, std::int32_t& seconds);
