#pragma once
// Text at the file boundary. Every file the program reads or writes is Shift-JIS as Windows
// writes it (code page 932) with CR LF line ends; inside the program text is Unicode. Files are
// replaced atomically: a write that fails leaves the old file whole.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The name of a file as messages show it: the path without its folders.
QString DisplayName(const QString& path);

// The path of the file name in folder: name itself for an empty folder or ".", the working
// folder, so that the files written there keep their plain names in messages and records.
QString InDataFolder(const QString& folder, const QString& name);

// A message with the English texts of the system and of Qt's file and image readers that it
// holds ("No such file or directory", "Read-only file system", "Unsupported image format" …)
// put in Japanese; other text is left as it is. Every message that carries such a text passes
// through here before the window or the tool shows it.
QString JapaneseSystemText(const QString& message);

// True when this Qt can convert Shift-JIS at all (it needs ICU).
bool ShiftJisAvailable();

// Decodes Shift-JIS bytes; false (and text unspecified) when the bytes are not valid Shift-JIS.
bool DecodeShiftJis(const QByteArray& bytes, QString& text);

// Decodes a text file that may have been saved by an editor in UTF-8: bytes that begin with
// the UTF-8 byte-order mark are UTF-8 (the mark is dropped); otherwise Shift-JIS is taken when
// the bytes are valid Shift-JIS, and UTF-8 when they are not but are valid UTF-8. False (and
// text unspecified) when they are neither. The program itself always writes Shift-JIS.
bool DecodeTextFile(const QByteArray& bytes, QString& text);

// Encodes text as Shift-JIS. The forms that Linux input methods produce for characters of the
// Windows table (〜 − ‖ ¢ £ ¬ —) are written as their Windows forms. False when a character
// still has no code.
bool EncodeShiftJis(const QString& text, QByteArray& bytes);

// Splits text into lines as a multi-line text box takes it in: CR LF, a lone CR and a lone LF
// each end a line, and an empty last line is not counted.
QStringList SplitTextLines(const QString& text);
QList<QByteArray> SplitTextLines(const QByteArray& bytes);

// Line i of a list of lines, or an empty line at or past its end.
QString LineAt(const QStringList& lines, qsizetype i);

// Reads a whole file. On failure returns false with a message naming the file.
bool ReadWholeFile(const QString& path, QByteArray& bytes, QString& error);

// Reads a text file (Shift-JIS, or UTF-8 as DecodeTextFile takes it) into lines. On failure
// (unreadable, neither encoding) returns false with a message naming the file.
bool ReadTextFileLines(const QString& path, QStringList& lines, QString& error);

// Writes the bytes, replacing the file atomically. On failure returns false with a message
// naming the file; the old file is then unchanged.
bool WriteBytesAtomically(const QString& path, const QByteArray& bytes, QString& error);

// Writes the lines, each ended by CR LF, replacing the file atomically as above.
bool WriteLinesAtomically(const QString& path, const QList<QByteArray>& lines, QString& error);

// Encodes and writes lines of text as above; a line that cannot be encoded is a failure.
bool WriteTextFileLines(const QString& path, const QStringList& lines, QString& error);
