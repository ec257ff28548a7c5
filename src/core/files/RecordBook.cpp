// The record book: the best solving time of every puzzle, kept under the puzzle's name in
// "RecBrindlemar.txt" in the data folder that the controller passes (the working folder in the
// program).
//
// In memory the book is MemoRecord, one Shift-JIS byte string per line. A puzzle's line is
//
//   bytes  1-20  the name, left-aligned and padded with blanks (a longer name is written whole
//                and pushes the other fields to the right)
//   bytes 21-30  seconds, right-aligned
//   bytes 31-50  record lines only: the date the record was set, right-aligned
//
// All widths count bytes, a double-byte character counting two. New lines are only inserted
// where the lookup stops, so a book written here stays in ascending byte order of the lines'
// first 20 bytes; lines of any other shape (the first line "MemoRecord", notes) are kept as they
// are and passed over like the rest.
//
// The file is read only by OpenRecordBook and written whole (never appended to), atomically,
// by OpenRecordBook when it creates the file and by StoreBestTime. It is never written from a
// list that could not be read: a book whose file cannot be read leaves RecordFileName empty,
// and a puzzle whose line cannot be read gets no record.

#include "files/RecordBook.h"

#include "board/GameConstants.h"
#include "board/PuzzleGame.h"
#include "files/TextFiles.h"

#include <QDate>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <limits>

namespace {

constexpr qsizetype NameFieldWidth = 20;
constexpr qsizetype SecondsFieldWidth = 10;
constexpr qsizetype DateFieldWidth = 20;

// RecordLine is 16 bits wide: a line past this index cannot be the current puzzle's.
constexpr qsizetype LastRecordLine = std::numeric_limits<std::uint16_t>::max();


constexpr char16_t NameNotEncodableMessage[] =
    u"パズル名「%1」にはシフトJISで書けない文字があるため、このパズルの記録は付けられません。";
constexpr char16_t UnreadableSecondsMessage[] =
    u"記録ファイル「%1」の%2行目の秒数が数として読めません。\n%3\n"
    u"このパズルの記録は付けません。ファイルを直してから開き直してください。";
constexpr char16_t TooManyLinesMessage[] =
    u"記録ファイル「%1」の行が多すぎるため（%2行まで）、このパズルの記録は付けられません。";
constexpr char16_t NotShiftJisMessage[] =
    u"記録ファイル「%1」は文字コードが正しくありません（シフトJISではありません）。\n"
    u"記録は読み込まず、ファイルもそのままにします。";
constexpr char16_t CannotReadMessage[] = u"記録ファイルを読み込めません。\n%1";
constexpr char16_t CannotCreateMessage[] = u"記録ファイルを作れません。\n%1";
constexpr char16_t CannotStoreMessage[] = u"新しい記録を保存できませんでした。\n%1";
constexpr char16_t NoBookMessage[] =
    u"記録ファイルが読み込まれていないため、新しい記録を保存できません。";


// The puzzle name of a file path: the part after the last folder separator, less the 99
// characters from the first "_" on and then the 99 from the first "." on (all the rest when
// fewer remain). The path is Unicode here, so a double-byte character whose
// Shift-JIS second byte is 0x5C (ソ, 表) is one character and never taken for a "\". Both "\"
// and "/" separate folders: Qt hands paths over with "/" on every system.
QString NameFromPath(const QString& path)
{
    QString name = path;
    const qsizetype lastSeparator = std::max(name.lastIndexOf(u'\\'), name.lastIndexOf(u'/'));
    name.remove(0, lastSeparator + 1);
    constexpr qsizetype Cut = 99;
    if (const qsizetype underscore = name.indexOf(u'_'); underscore >= 0)
        name.remove(underscore, Cut);
    if (const qsizetype dot = name.indexOf(u'.'); dot >= 0)
        name.remove(dot, Cut);
    return name;
}

// Byte-wise order on unsigned bytes; a proper prefix is less than the longer string.
bool BytesLess(QByteArrayView a, QByteArrayView b)
{
    const auto less = [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    };
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), less);
}

// The name field of a line: the name padded with blanks to 20 bytes, or the whole name when it
// is longer.
QByteArray NameField(const QByteArray& name) { return name.leftJustified(NameFieldWidth, ' '); }

// Whether line is the line of the name whose field is nameField. A field of exactly the name's
// bytes (a name of 20 bytes or more) is followed by the seconds field, whose first byte is a
// blank for any time below 10^9 seconds; any other byte there means that the line belongs to a
// longer name beginning with this one.
bool IsLineOf(const QByteArray& line, const QByteArray& nameField, bool nameFillsField)
{
    if (!line.startsWith(nameField))
        return false;
    return !nameFillsField || line.size() == nameField.size() || line[nameField.size()] == ' ';
}

// Reads a seconds field: leading blanks, then a decimal integer with an optional sign that
// fills the rest of the field and fits 32 bits.
bool ReadSeconds(QByteArrayView field, std::int32_t& seconds)
{
    qsizetype start = 0;
    while (start < field.size() && field[start] == ' ')
        ++start;
    const QByteArrayView number = field.sliced(start);
    const qsizetype firstDigit = !number.isEmpty() && (number[0] == '-' || number[0] == '+') ? 1 : 0;
    if (number.size() == firstDigit)
        return false;
    for (qsizetype i = firstDigit; i < number.size(); ++i) {
        if (number[i] < '0' || number[i] > '9')
            return false;
    }
    bool ok = false;
    const int value = number.toInt(&ok);
    if (ok)
        seconds = value;
    return ok;
}

QByteArray RightAligned(const QByteArray& text, qsizetype width)
{
    return text.rightJustified(width, ' ', false);
}

QString DecodedForMessage(const QByteArray& line)
{
    QString text;
    return DecodeShiftJis(line, text) ? text : QString::fromLatin1(line);
}

// The number, counted from 1, of the file line that holds list line index. Placeholders
// inserted since the file was last read or written are in the list only, so the line is looked
// up in the file by its content (as the same occurrence of that content); the list position
// stands in when the file no longer has it.
qsizetype FileLineNumber(const QString& fileName, const QList<QByteArray>& list, qsizetype index)
{
    const QByteArray& line = list[index];
    auto occurrence = std::count(list.begin(), list.begin() + index, line);
    QByteArray bytes;
    QString error;
    if (ReadWholeFile(fileName, bytes, error)) {
        const QList<QByteArray> fileLines = SplitTextLines(bytes);
        for (qsizetype i = 0; i < fileLines.size(); ++i) {
            if (fileLines[i] == line && occurrence-- == 0)
                return i + 1;
        }
    }
    return index + 1;
}

}  // namespace

// A book that could not be loaded is not tried again by the lookups: it has been told, and
// records stay off until an Open loads the book again.
//
// A puzzle whose record cannot be looked up (the book cannot be loaded, its line does not read,
// its name has no Shift-JIS code) gets 0 seconds, as the built-in sample has: no solving time
// beats it, so nothing is ever stored for it and the book is not rewritten on its behalf. The
// caption then shows the name without a time.
bool TPuzzleGame::SetPuzzleName(const QString& path, const QString& dataFolder)
{
    const QString name = NameFromPath(path);
    PuzzleName = name;
    BestSeconds = NoRecordSeconds;
    const bool found = LookUpRecord(dataFolder);
    TChange& named = Changes.emplace_back();
    named.Kind = ckNamed;
    named.Text = name;
    named.WithRecord = found;
    named.BestSeconds = BestSeconds;
    return found;
}

// The book is loaded before the first lookup of the run: a puzzle named by New or Save before
// any Open finds its record and can store one. When no book file exists yet, that load creates
// it from the list as it stands at start-up, so a book created this way holds exactly the line
// "MemoRecord" until a record is stored; names sorting below "M" (every "Brindlemar" name) then
// take their lines before it.
//
// The scan compares each line's first max(20, name length) bytes with the name, so a name
// longer than 20 bytes finds its own line again. Lines whose first 20 bytes tie with the
// name's field may come from longer names that share them, in any order: the first of them
// that is this name's line is taken.
bool TPuzzleGame::LookUpRecord(const QString& dataFolder)
{
    if (RecordFileName.isEmpty() && (RecordBookRefused || !OpenRecordBook(dataFolder))) {
        BestSeconds = 0;
        return false;
    }
    QByteArray name;
    if (!EncodeShiftJis(PuzzleName, name)) {
        NoteText(ckError, QString::fromUtf16(NameNotEncodableMessage).arg(PuzzleName));
        BestSeconds = 0;
        return false;
    }
    const QByteArray nameField = NameField(name);
    const qsizetype width = nameField.size();
    const QByteArrayView sortKey = QByteArrayView(nameField).first(NameFieldWidth);
    const qsizetype count = MemoRecord.size();

    qsizetype i = 0;
    while (i < count && BytesLess(MemoRecord[i].left(width), name))
        ++i;
    qsizetype found = -1;
    for (qsizetype j = i; j < count && MemoRecord[j].startsWith(sortKey); ++j) {
        if (IsLineOf(MemoRecord[j], nameField, name.size() >= NameFieldWidth)) {
            found = j;
            break;
        }
    }
    const qsizetype index = found >= 0 ? found : i;
    if (index > LastRecordLine) {
        NoteText(ckError, QString::fromUtf16(TooManyLinesMessage)
                      .arg(DisplayName(RecordFileName))
                      .arg(LastRecordLine + 1));
        BestSeconds = 0;
        return false;
    }

    if (found >= 0) {
        std::int32_t seconds = 0;
        const QByteArray& line = MemoRecord[found];
        if (!ReadSeconds(line.mid(width, SecondsFieldWidth), seconds)) {
            RecordLine = static_cast<std::uint16_t>(index);
            BestSeconds = 0;
            NoteText(ckError, QString::fromUtf16(UnreadableSecondsMessage)
                          .arg(DisplayName(RecordFileName),
                               QString::number(FileLineNumber(RecordFileName, MemoRecord, found)),
                               DecodedForMessage(line)));
            return false;
        }
        BestSeconds = seconds;
    } else {
        MemoRecord.insert(
            i, nameField + RightAligned(QByteArray::number(BestSeconds), SecondsFieldWidth));
    }
    RecordLine = static_cast<std::uint16_t>(index);
    return true;
}

// RecordFileName is set only once the list and the file agree. A file that cannot be read or is
// not Shift-JIS leaves the list as it was and RecordFileName empty, so that nothing is ever
// written over a book that was not read.
bool TPuzzleGame::OpenRecordBook(const QString& dataFolder)
{
    const QString fileName = InDataFolder(dataFolder, QString::fromLatin1(RecordBookFileName));
    RecordFileName.clear();
    RecordBookRefused = true;
    QString error;
    if (QFileInfo::exists(fileName)) {
        QByteArray bytes;
        if (!ReadWholeFile(fileName, bytes, error)) {
            NoteText(ckError, QString::fromUtf16(CannotReadMessage).arg(error));
            return false;
        }
        QString text;
        if (!DecodeShiftJis(bytes, text)) {
            NoteText(ckError, QString::fromUtf16(NotShiftJisMessage).arg(DisplayName(fileName)));
            return false;
        }
        MemoRecord = SplitTextLines(bytes);
    } else if (!WriteLinesAtomically(fileName, MemoRecord, error)) {
        NoteText(ckError, QString::fromUtf16(CannotCreateMessage).arg(error));
        return false;
    } else {
        NoteText(ckFileWritten, fileName);
    }
    RecordFileName = fileName;
    RecordBookRefused = false;
    return true;
}

// The new record replaces line RecordLine in place, so the order of the book does not change.
// When the file cannot be written, the old file stays whole and the new time stays in the list
// and in BestSeconds; the next successful write takes it along.
bool TPuzzleGame::StoreBestTime()
{
    if (ElapsedSeconds >= BestSeconds)
        return false;
    QByteArray name;
    if (RecordFileName.isEmpty() || RecordLine >= MemoRecord.size()
        || !EncodeShiftJis(PuzzleName, name)) {
        NoteText(ckError, QString::fromUtf16(NoBookMessage));
        return false;
    }
    QByteArray date;
    if (!EncodeShiftJis(RecordDate(), date))
        date = QDate::currentDate().toString(Qt::ISODate).toLatin1();

    BestSeconds = ElapsedSeconds;
    MemoRecord[RecordLine] = NameField(name)
                             + RightAligned(QByteArray::number(BestSeconds), SecondsFieldWidth)
                             + RightAligned(date, DateFieldWidth);
    QString error;
    if (!WriteLinesAtomically(RecordFileName, MemoRecord, error)) {
        NoteText(ckError, QString::fromUtf16(CannotStoreMessage).arg(error));
        return false;
    }
    NoteText(ckFileWritten, RecordFileName);
    return true;
}

QString TodayInShortFormat()
{
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
}

QString PuzzleNameOfPath(const QString& path) { return NameFromPath(path); }

bool RecordedSeconds(const QList<QByteArray>& book, const QString& name, std::int32_t& seconds)
{
    QByteArray bytes;
    if (name.isEmpty() || !EncodeShiftJis(name, bytes))
        return false;
    const QByteArray nameField = NameField(bytes);
    for (const QByteArray& line : book) {
        if (IsLineOf(line, nameField, bytes.size() >= NameFieldWidth))
            return ReadSeconds(line.mid(nameField.size(), SecondsFieldWidth), seconds);
    }
    return false;
}
