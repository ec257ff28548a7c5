// The record book: puzzle names from paths, the byte-wise order and lookups of the book, storing
// new bests in place, the file byte for byte, and the failures that must leave the book alone.
//
// Every test runs in a fresh temporary working directory, where the book "RecBrindlemar.txt"
// lives as a bare file name. Expected lines are written out byte for byte in Shift-JIS
// (ソ is 83 5C and 表 is 95 5C: their second byte is the code of "\").

#include "FileSizeLimit.h"
#include "TestBoards.h"
#include "WorkFolder.h"

#include "board/GameConstants.h"

#include <QTest>


using namespace Qt::StringLiterals;

namespace {

// A bare name resolves against the current directory, so each test reads and writes the book
// inside its own work folder.
const QString BookName = u"RecBrindlemar.txt"_s;
const QString CaptionPrefix = u"ロワナパズル　ブリンドル　　　"_s;
// A puzzle without a record shows no time at all.
const QString NoRecordTime;

// Lines as the book holds them. Ruler of a record line:
//   name field (20 bytes)   seconds (10)           date (20)
//   12345678901234567890    1234567890    12345678901234567890
const QByteArray G1Record = "BrindlemarG1                75          2026/01/02";
// This name begins with the whole of the name in G1Record, so the pair shows whether a lookup
// compares the padded name field or only a prefix. Byte 13 decides their order: the blank (20) of
// the shorter name comes before the "2" (32).
const QByteArray G12Record = "BrindlemarG12               80          2026/01/02";
// A placeholder stops after the seconds field, 20 + 10 = 30 bytes, and has no date. Its 3600000
// reads back as NoRecordSeconds.
const QByteArray G1Placeholder = "BrindlemarG1           3600000";
const QByteArray G12Placeholder = "BrindlemarG12          3600000";
const QByteArray GPlaceholder = "BrindlemarG            3600000";
const QByteArray GRecord = "BrindlemarG                900          2026/01/02";
// "Brindlemar" is a prefix of the G, H and S names, and its padding blank sorts before those
// letters, so this line belongs ahead of theirs.
const QByteArray SmallRecord = "Brindlemar                 500          2026/01/02";
const QByteArray SmallPlaceholder = "Brindlemar             3600000";
const QByteArray HPlaceholder = "BrindlemarH            3600000";
// The name fills its field exactly (10 + 3 + 7 bytes), so no padding separates it from the seconds
// field.
const QByteArray Name20Record = "BrindlemarG05abcdefg       300          2026/01/02";
// With 21 bytes the name overruns its field and is kept whole, which moves the seconds and the
// date one byte to the right.
const QByteArray Name21Record = "BrindlemarG05abcdefgh       200          2026/01/02";
const QByteArray Name21Placeholder = "BrindlemarG05abcdefgh   3600000";
// Padding counts bytes, not characters: the one character takes 2 bytes, then come 18 blanks of
// name padding and 7 more in front of the three digits.
const QByteArray SoRecord = "\x83\x5C                         100          2026/01/02";
const QByteArray SoHyoRecord = "\x83\x5C\x95\x5C                       200          2026/01/02";
const QByteArray HyoRecord = "\x95\x5C                         300          2026/01/02";
const QByteArray SoPlaceholder = "\x83\x5C                     3600000";
// The lower-case "z" (7A) sorts after the "M" (4D) of Memo and before the lead bytes 83 and 95 of
// the double-byte names.
const QByteArray ZetaRecord = "zeta                        50          2026/01/02";
// This line has no fields at all, yet it takes part in the byte order like a name: "B" (42) sorts
// before its "M" (4D), "z" (7A) after it.
const QByteArray Memo = "MemoRecord";

// The last line gets its CR LF too, as in a book the game writes, and an empty list gives an empty
// file.
QByteArray Joined(const QList<QByteArray>& lines)
{
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

// The file is opened without the Text flag, so CR and LF reach the disk unchanged on every
// platform. Opening for writing drops any earlier content, and the file is closed when the
// function returns.
bool WriteBytes(const QString& name, const QByteArray& bytes)
{
    QFile file(name);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened gives the same empty array as an empty file, so compare against
// non-empty bytes where the existence of the book matters.
QByteArray ReadBytes(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The game records its calls as text, the kind of call first. Cutting the 6 characters of "Error "
// leaves the message alone, in the order the messages were reported.
QStringList Errors(TRecordingGame& game)
{
    QStringList errors;
    for (const QString& call : game.Calls()) {
        if (call.startsWith(u"Error "_s))
            errors << call.mid(6);
    }
    return errors;
}

// Searches from the newest call backwards, because one game may set several captions. The 12
// characters cut off are "FormCaption " with its blank; without any caption the result is a null
// string.
QString LastCaption(TRecordingGame& game)
{
    for (auto it = game.Calls().crbegin(); it != game.Calls().crend(); ++it) {
        if (it->startsWith(u"FormCaption "_s))
            return it->mid(12);
    }
    return {};
}

}  // namespace

// Qt Test runs the private slots as tests and feeds each one the rows of the slot with the same
// name plus "_data". It calls init and cleanup around every single row, so no row sees a book left
// by another.
class TestRecordBook : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void puzzleNameFromPath_data();
    void puzzleNameFromPath();
    void captionShowsBestTime_data();
    void captionShowsBestTime();
    void lookUpFindsOrInsertsInByteOrder_data();
    void lookUpFindsOrInsertsInByteOrder();
    void storeBestTimeReplacesLineInPlace_data();
    void storeBestTimeReplacesLineInPlace();
    void storeWritesPlaceholdersOfEarlierNames();
    void dateWithoutShiftJisCodeFallsBackToIsoDate();
    void bookIsLoadedBeforeFirstLookup();
    void openRecordBookReloadsAndDropsUnwrittenPlaceholders();
    void lineEndsAreReadAnyWayAndWrittenAsCrLf();
    void unreadableSecondsFieldIsReportedAndNeverStored_data();
    void unreadableSecondsFieldIsReportedAndNeverStored();
    void unreadableBookIsLeftAlone_data();
    void unreadableBookIsLeftAlone();
    void bookThatCannotBeCreatedIsReported();
    void failedRewriteLeavesOldBookWhole();
    void nameWithoutShiftJisCodeGetsNoRecord_data();
    void nameWithoutShiftJisCodeGetsNoRecord();
    void recordLineMustFitSixteenBits_data();
    void recordLineMustFitSixteenBits();

private:
    // Set by init and released by cleanup. Tests that need the folder's own path, after moving the
    // current directory elsewhere, get it from here.
    std::unique_ptr<TWorkFolder> WorkDir;
};

void TestRecordBook::init()
{
    // When this check fails, Qt Test skips the test body for that row, so no test runs outside a
    // fresh folder.
    QVERIFY(EnterFreshWorkFolder(WorkDir));
}

void TestRecordBook::cleanup()
{
    // The games are locals of the test functions, so they are already destroyed when the folder
    // object goes.
    WorkDir.reset();
}

// The rows fix the order of the cuts: folders first, then the tail from the underscore, then
// everything from the first dot that remains. For "a.b_c.txt" the underscore cut leaves "a.b" and
// the dot cut leaves "a".
void TestRecordBook::puzzleNameFromPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");

    QTest::newRow("bare name") << u"BrindlemarG"_s << u"BrindlemarG"_s;
    QTest::newRow("saved game under the offered name")
        << u"BrindlemarG05_.txt"_s << u"BrindlemarG05"_s;
    QTest::newRow("anything after the underscore")
        << u"BrindlemarG05_zweiter Versuch.txt"_s << u"BrindlemarG05"_s;
    QTest::newRow("first dot") << u"my.game.txt"_s << u"my"_s;
    QTest::newRow("underscore before dot") << u"a.b_c.txt"_s << u"a"_s;
    QTest::newRow("backslash path") << u"C:\\Puzzles\\BrindlemarH01.txt"_s << u"BrindlemarH01"_s;
    // Were the underscore cut made before the folders are removed, this path would shrink to
    // "C:\my" and the puzzle name would be lost.
    QTest::newRow("dots and underscores in folders")
        << u"C:\\my_puzzles.old\\BrindlemarS02.txt"_s << u"BrindlemarS02"_s;
    QTest::newRow("slash path") << u"/home/kana/puzzles_2026/BrindlemarS02_3.txt"_s
                                << u"BrindlemarS02"_s;
    QTest::newRow("mixed separators") << u"D:/pz\\sub/Brindlemar7.txt"_s << u"Brindlemar7"_s;
    // The separators have to be searched in characters, not in Shift-JIS bytes. In bytes, the 5C
    // that ends 表 would count as a backslash and leave only "_1.txt".
    QTest::newRow("double-byte names with 5C second bytes")
        << u"C:\\問題\\ソ表_1.txt"_s << u"ソ表"_s;
    QTest::newRow("double-byte folder with 5C second byte")
        << u"C:\\表\\ソ.txt"_s << u"ソ"_s;
    // 99 characters go from the "_" on, leaving 52 of the x and the ".txt", which the "." cut
    // then takes.
    QTest::newRow("long tail after the underscore")
        << (u"a_"_s + QString(150, u'x') + u".txt"_s) << (u"a"_s + QString(52, u'x'));
    QTest::newRow("long folder path")
        << (u"/"_s + QString(300, u'd') + u"/BrindlemarG7.txt"_s) << u"BrindlemarG7"_s;
}

// A fresh run without a book: every name gets the caption without a record.
void TestRecordBook::puzzleNameFromPath()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    auto game = std::make_unique<TRecordingGame>();

    QVERIFY(game->SetPuzzleName(path));
    QCOMPARE(game->PuzzleName, name);
    // The empty folder makes the lookup create the book first; that must happen without an error,
    // and the new name must count as having no record.
    QCOMPARE(game->BestSeconds, NoRecordSeconds);
    QCOMPARE(LastCaption(*game), CaptionPrefix + name + NoRecordTime);
    QVERIFY(Errors(*game).isEmpty());
}

// Minutes are right-aligned to 10 places and seconds to 2, so 4503 = 75 * 60 + 3 gives eight
// blanks before "75" and one before "3". The first and last rows hold the border: 3600000 shows
// nothing, while 3599999 = 59999 * 60 + 59 still shows a time.
void TestRecordBook::captionShowsBestTime_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("time");

    QTest::newRow("no record") << GPlaceholder << NoRecordTime;
    QTest::newRow("75 minutes 3 seconds")
        << QByteArray("BrindlemarG               4503") << u"　最高記録        75分 3秒"_s;
    QTest::newRow("under a minute")
        << QByteArray("BrindlemarG                 59          2026/01/02") << u"　最高記録         0分59秒"_s;
    QTest::newRow("just under no record")
        << QByteArray("BrindlemarG            3599999") << u"　最高記録     59999分59秒"_s;
}

void TestRecordBook::captionShowsBestTime()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, time);
    QVERIFY(WriteBytes(BookName, Joined({line})));
    auto game = std::make_unique<TRecordingGame>();

    QVERIFY(game->SetPuzzleName(u"BrindlemarG_.txt"_s));
    // Comparing the complete call list proves more than the text: naming a puzzle sets the caption
    // exactly once and reports nothing else.
    QCOMPARE(game->Calls(), QStringList{u"FormCaption "_s + CaptionPrefix + u"BrindlemarG"_s + time});
}

// recordLine is the zero-based index of the name's line in the list after the lookup, whether it
// was found or just inserted. A missing name gets a placeholder in front of the first line that
// sorts after it.
void TestRecordBook::lookUpFindsOrInsertsInByteOrder_data()
{
    QTest::addColumn<QList<QByteArray>>("book");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("recordLine");
    QTest::addColumn<int>("bestSeconds");
    QTest::addColumn<QList<QByteArray>>("listAfter");

    const QList<QByteArray> prefixBook = {G1Record, G12Record, Memo};

    QTest::newRow("empty book") << QList<QByteArray>{} << u"BrindlemarG"_s << 0 << NoRecordSeconds
                                << QList<QByteArray>{GPlaceholder};
    QTest::newRow("name sorting before MemoRecord")
        << QList<QByteArray>{Memo} << u"BrindlemarG"_s << 0 << NoRecordSeconds
        << QList<QByteArray>{GPlaceholder, Memo};
    QTest::newRow("name sorting after MemoRecord")
        << QList<QByteArray>{Memo} << u"zeta"_s << 1 << NoRecordSeconds
        << QList<QByteArray>{Memo, "zeta                   3600000"};
    QTest::newRow("record found") << prefixBook << u"BrindlemarG1"_s << 0 << 75 << prefixBook;
    QTest::newRow("longer of two prefix names found")
        << prefixBook << u"BrindlemarG12"_s << 1 << 80 << prefixBook;
    // The padded "BrindlemarG1" sorts before "BrindlemarG12", so its placeholder goes to index 0
    // and pushes the existing record to index 1.
    QTest::newRow("shorter name does not take the longer name's line")
        << QList<QByteArray>{G12Record} << u"BrindlemarG1"_s << 0 << NoRecordSeconds
        << QList<QByteArray>{G1Placeholder, G12Record};
    QTest::newRow("longer name does not take the shorter name's line")
        << QList<QByteArray>{G1Record, Memo} << u"BrindlemarG12"_s << 1 << NoRecordSeconds
        << QList<QByteArray>{G1Record, G12Placeholder, Memo};
    QTest::newRow("placeholder found, not doubled")
        << QList<QByteArray>{GPlaceholder, Memo} << u"BrindlemarG"_s << 0 << NoRecordSeconds
        << QList<QByteArray>{GPlaceholder, Memo};
    QTest::newRow("name of exactly 20 bytes")
        << QList<QByteArray>{Name20Record, Memo} << u"BrindlemarG05abcdefg"_s << 0 << 300
        << QList<QByteArray>{Name20Record, Memo};
    // Both lines start with the same 20 bytes, so comparing only the name field would stop at
    // index 0 and return 200. The "h" in byte 21, where a seconds field would start, tells the
    // longer name apart.
    QTest::newRow("20-byte name behind a longer name sharing its bytes")
        << QList<QByteArray>{Name21Record, Name20Record, Memo} << u"BrindlemarG05abcdefg"_s << 1
        << 300 << QList<QByteArray>{Name21Record, Name20Record, Memo};
    QTest::newRow("name longer than 20 bytes found again")
        << QList<QByteArray>{Name20Record, Name21Record, Memo} << u"BrindlemarG05abcdefgh"_s << 1
        << 200 << QList<QByteArray>{Name20Record, Name21Record, Memo};
    // Here the stored line equals the first 20 bytes of the wanted name. It must not be taken as a
    // match, and the new placeholder belongs behind it at index 1.
    QTest::newRow("longer name does not take its 20-byte prefix's line")
        << QList<QByteArray>{Name20Record, Memo} << u"BrindlemarG05abcdefgh"_s << 1
        << NoRecordSeconds << QList<QByteArray>{Name20Record, Name21Placeholder, Memo};
    // Sorted by unsigned bytes: 4D of Memo, then 83 5C 20, then 83 5C 95, then 95 5C. The blank of
    // the padding again puts the shorter of two prefix names first.
    const QList<QByteArray> kanaBook = {Memo, SoRecord, SoHyoRecord, HyoRecord};
    QTest::newRow("double-byte ソ") << kanaBook << u"ソ"_s << 1 << 100 << kanaBook;
    QTest::newRow("double-byte ソ表") << kanaBook << u"ソ表"_s << 2 << 200 << kanaBook;
    QTest::newRow("double-byte 表") << kanaBook << u"表"_s << 3 << 300 << kanaBook;
    // Bytes have to be compared as unsigned. As signed chars, 83 would be negative and the name
    // would land in front of "zeta" instead of at index 1.
    QTest::newRow("double-byte name sorts after every ASCII name")
        << QList<QByteArray>{ZetaRecord} << u"ソ"_s << 1 << NoRecordSeconds
        << QList<QByteArray>{ZetaRecord, SoPlaceholder};
    // U+301C is the character looked up, but the book holds it under the code 81 60 that Windows
    // uses for U+FF5E. The backquote in the expected line is that second byte, 60.
    QTest::newRow("Linux wave dash looked up as the Windows one")
        << QList<QByteArray>{Memo} << u"〜"_s << 1 << NoRecordSeconds
        << QList<QByteArray>{Memo, "\x81`                     3600000"};
}

// The book file is written, then the puzzle is named: the lookup loads the book itself.
void TestRecordBook::lookUpFindsOrInsertsInByteOrder()
{
    QFETCH(QList<QByteArray>, book);
    QFETCH(QString, name);
    QFETCH(int, recordLine);
    QFETCH(int, bestSeconds);
    QFETCH(QList<QByteArray>, listAfter);
    QVERIFY(WriteBytes(BookName, Joined(book)));
    auto game = std::make_unique<TRecordingGame>();

    QVERIFY(game->SetPuzzleName(name + u".txt"_s));
    QCOMPARE(game->MemoRecord, listAfter);
    // The index matters as much as the list, since a later store replaces the line it points to.
    QCOMPARE(int(game->RecordLine), recordLine);
    QCOMPARE(game->BestSeconds, bestSeconds);
    QVERIFY(Errors(*game).isEmpty());
    QCOMPARE(ReadBytes(BookName), Joined(book));  // a lookup never writes
}

// fileAfter is the complete book after the attempt. Rows with stored = false expect the bytes they
// started with, and the limit is strict: against a best of 900, 899 is stored and 900 is not.
void TestRecordBook::storeBestTimeReplacesLineInPlace_data()
{
    QTest::addColumn<QList<QByteArray>>("book");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("today");
    QTest::addColumn<int>("elapsed");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QList<QByteArray>>("fileAfter");

    const QString today = u"2026/12/15"_s;
    const QList<QByteArray> gBook = {GRecord, Memo};

    // The file starts with two lines and ends with three. Naming the puzzle has already put its
    // placeholder at index 1 in memory, so the store itself only replaces a line.
    QTest::newRow("placeholder replaced in place")
        << QList<QByteArray>{SmallRecord, Memo} << u"BrindlemarG"_s << today << 754 << true
        << QList<QByteArray>{SmallRecord, "BrindlemarG                754          2026/12/15",
                             Memo};
    QTest::newRow("older record replaced")
        << gBook << u"BrindlemarG"_s << today << 899 << true
        << QList<QByteArray>{"BrindlemarG                899          2026/12/15", Memo};
    QTest::newRow("equal time is no record") << gBook << u"BrindlemarG"_s << today << 900 << false
                                             << gBook;
    QTest::newRow("slower time is no record") << gBook << u"BrindlemarG"_s << today << 901 << false
                                              << gBook;
    // The date takes 14 bytes, four for the year and two for each of the other five units, so 6
    // blanks fill its field. The literal is split before "15" because the compiler would read
    // those digits as part of the escape \x8E.
    QTest::newRow("Japanese date right-aligned by bytes")
        << gBook << u"BrindlemarG"_s << u"2026年12月15日"_s << 899 << true
        << QList<QByteArray>{"BrindlemarG                899      2026\x94N12\x8C\x8E"
                             "15\x93\xFA",
                             Memo};
    // This date takes 24 bytes. It is not cut to 20 but starts directly behind the seconds, which
    // therefore must be read by position and not up to the next blank.
    QTest::newRow("date longer than its field written whole")
        << gBook << u"BrindlemarG"_s << u"2026年12月15日（火曜日）"_s << 899 << true
        << QList<QByteArray>{"BrindlemarG                8992026\x94N12\x8C\x8E"
                             "15\x93\xFA\x81i\x89\xCE\x97j\x93\xFA\x81j",
                             Memo};
    QTest::newRow("name of exactly 20 bytes")
        << QList<QByteArray>{Name20Record, Memo} << u"BrindlemarG05abcdefg"_s << today << 299
        << true
        << QList<QByteArray>{"BrindlemarG05abcdefg       299          2026/12/15", Memo};
    QTest::newRow("name longer than 20 bytes written whole")
        << QList<QByteArray>{Name20Record, Name21Record, Memo} << u"BrindlemarG05abcdefgh"_s
        << today << 199 << true
        << QList<QByteArray>{Name20Record, "BrindlemarG05abcdefgh       199          2026/12/15",
                             Memo};
    // The two characters take 4 bytes, so 16 blanks complete the name field.
    QTest::newRow("double-byte name padded by bytes")
        << QList<QByteArray>{Memo} << u"ソ表"_s << today << 42 << true
        << QList<QByteArray>{Memo,
                             "\x83\x5C\x95\x5C                        42          2026/12/15"};
}

// After a new best, a later run finds it again.
void TestRecordBook::storeBestTimeReplacesLineInPlace()
{
    QFETCH(QList<QByteArray>, book);
    QFETCH(QString, name);
    QFETCH(QString, today);
    QFETCH(int, elapsed);
    QFETCH(bool, stored);
    QFETCH(QList<QByteArray>, fileAfter);
    QVERIFY(WriteBytes(BookName, Joined(book)));
    auto game = std::make_unique<TRecordingGame>();
    game->Today = today;
    QVERIFY(game->OpenRecordBook());
    QVERIFY(game->SetPuzzleName(name));
    // Taken after the naming, which may insert a placeholder, and before the store, which must
    // change neither the number of lines nor the index.
    const qsizetype lines = game->MemoRecord.size();
    const int recordLine = game->RecordLine;
    const std::int32_t before = game->BestSeconds;

    game->ElapsedSeconds = elapsed;
    QCOMPARE(game->StoreBestTime(), stored);
    QCOMPARE(ReadBytes(BookName), Joined(fileAfter));
    QCOMPARE(game->MemoRecord.size(), lines);
    QCOMPARE(int(game->RecordLine), recordLine);
    QCOMPARE(game->BestSeconds, stored ? elapsed : before);
    QVERIFY(Errors(*game).isEmpty());

    // A second game starts with its own list and has to read the file, so this checks that the
    // written line can be found and parsed again, including those with an overlong name or date.
    auto nextRun = std::make_unique<TRecordingGame>();
    QVERIFY(nextRun->SetPuzzleName(name));
    QCOMPARE(nextRun->BestSeconds, stored ? elapsed : before);
}

// Each naming adds a placeholder to the list in memory only. The store writes the whole list, so
// the line for "Brindlemar" reaches the file although that puzzle was never solved. The expected
// date is the one the recording game starts with.
void TestRecordBook::storeWritesPlaceholdersOfEarlierNames()
{
    QVERIFY(WriteBytes(BookName, Joined({Memo})));
    auto game = std::make_unique<TRecordingGame>();
    QVERIFY(game->OpenRecordBook());
    QVERIFY(game->SetPuzzleName(u"Brindlemar"_s));
    QVERIFY(game->SetPuzzleName(u"BrindlemarS"_s));
    QCOMPARE(int(game->RecordLine), 1);

    game->ElapsedSeconds = 100;
    QVERIFY(game->StoreBestTime());
    QCOMPARE(ReadBytes(BookName),
             Joined({SmallPlaceholder, "BrindlemarS                100          2026/12/15",
                     Memo}));
}

void TestRecordBook::dateWithoutShiftJisCodeFallsBackToIsoDate()
{
    QVERIFY(WriteBytes(BookName, Joined({GRecord})));
    auto game = std::make_unique<TRecordingGame>();
    game->Today = u"🌟"_s;
    QVERIFY(game->SetPuzzleName(u"BrindlemarG"_s));
    game->ElapsedSeconds = 10;

    // The fallback uses the real clock, so the date is taken on both sides of the store and either
    // one is accepted in case midnight falls between.
    const QDate before = QDate::currentDate();
    QVERIFY(game->StoreBestTime());
    const QDate after = QDate::currentDate();
    const QByteArray written = ReadBytes(BookName);
    // The ISO date has 10 characters, so 10 blanks stand before it in the 20-byte field.
    const QByteArray start = "BrindlemarG                 10          ";
    QVERIFY(written == start + before.toString(Qt::ISODate).toLatin1() + "\r\n"
            || written == start + after.toString(Qt::ISODate).toLatin1() + "\r\n");
}

// A puzzle named by New before any Open: the lookup loads the book first. Without a book file
// that load creates it from the list as it is at start-up, the single line "MemoRecord".
void TestRecordBook::bookIsLoadedBeforeFirstLookup()
{
    auto game = std::make_unique<TRecordingGame>();
    // An empty RecordFileName means that no book is loaded; the lookup uses it to decide whether
    // to load first.
    QVERIFY(game->RecordFileName.isEmpty());

    QVERIFY(game->SetPuzzleName(u"BrindlemarG"_s));
    QCOMPARE(game->RecordFileName, BookName);
    // The file holds only the start-up line, because the book is created before the placeholder is
    // inserted and the lookup does not write it.
    QCOMPARE(ReadBytes(BookName), QByteArray("MemoRecord\r\n"));
    QCOMPARE(game->MemoRecord, (QList<QByteArray>{GPlaceholder, Memo}));
    QCOMPARE(int(game->RecordLine), 0);

    // Loaded once: a later naming uses the list, not the file.
    QVERIFY(WriteBytes(BookName, Joined({"BrindlemarH                 77"})));
    QVERIFY(game->SetPuzzleName(u"BrindlemarH"_s));
    // A second load would have found the 77 seconds just written to the file.
    QCOMPARE(game->BestSeconds, NoRecordSeconds);
    QCOMPARE(game->MemoRecord, (QList<QByteArray>{GPlaceholder, HPlaceholder, Memo}));

    game->ElapsedSeconds = 300;
    // The store writes the list over whatever the file holds by now, so the foreign line with 77
    // seconds disappears.
    QVERIFY(game->StoreBestTime());
    QCOMPARE(ReadBytes(BookName),
             Joined({GPlaceholder, "BrindlemarH                300          2026/12/15", Memo}));
}

// Opening again replaces the list with the lines of the file. Placeholders that no store has
// written are lost by this, and the file itself stays as it was.
void TestRecordBook::openRecordBookReloadsAndDropsUnwrittenPlaceholders()
{
    QVERIFY(WriteBytes(BookName, Joined({GRecord, Memo})));
    auto game = std::make_unique<TRecordingGame>();
    QVERIFY(game->SetPuzzleName(u"BrindlemarH"_s));
    QCOMPARE(game->MemoRecord, (QList<QByteArray>{GRecord, HPlaceholder, Memo}));

    QVERIFY(game->OpenRecordBook());
    QCOMPARE(game->MemoRecord, (QList<QByteArray>{GRecord, Memo}));
    QCOMPARE(ReadBytes(BookName), Joined({GRecord, Memo}));
}

void TestRecordBook::lineEndsAreReadAnyWayAndWrittenAsCrLf()
{
    // Covers a lone CR, a lone LF, CR LF as one line end, an empty line between two CR LF, and a
    // last line without any end. The lines are also out of byte order, which shows that neither
    // loading nor storing sorts them.
    QVERIFY(WriteBytes(BookName, Memo + "\r" + GRecord + "\n" + ZetaRecord + "\r\n\r\n"
                                     + SoRecord));
    auto game = std::make_unique<TRecordingGame>();
    QVERIFY(game->OpenRecordBook());
    QCOMPARE(game->MemoRecord, (QList<QByteArray>{Memo, GRecord, ZetaRecord, "", SoRecord}));

    QVERIFY(game->SetPuzzleName(u"ソ"_s));
    QCOMPARE(game->BestSeconds, 100);
    game->ElapsedSeconds = 99;
    QVERIFY(game->StoreBestTime());
    QCOMPARE(ReadBytes(BookName),
             Joined({Memo, GRecord, ZetaRecord, "",
                     "\x83\x5C                          99          2026/12/15"}));
}

// fileLine counts from 1, as the message does, and refers to the file rather than to the list.
void TestRecordBook::unreadableSecondsFieldIsReportedAndNeverStored_data()
{
    QTest::addColumn<QList<QByteArray>>("book");
    QTest::addColumn<QString>("namedFirst");
    QTest::addColumn<int>("fileLine");

    QTest::newRow("letters")
        << QList<QByteArray>{SmallRecord, "BrindlemarG                abc", Memo} << QString() << 2;
    // The line ends after its 20 name bytes, exactly where the seconds field would begin.
    QTest::newRow("no seconds field") << QList<QByteArray>{"BrindlemarG         ", Memo}
                                      << QString() << 1;
    QTest::newRow("blank inside the number")
        << QList<QByteArray>{"BrindlemarG             36 000", Memo} << QString() << 1;
    // All ten digits fit the field, but the value exceeds 2147483647 and has to be refused instead
    // of wrapping round.
    QTest::newRow("beyond 32 bits") << QList<QByteArray>{"BrindlemarG         9999999999"}
                                    << QString() << 1;
    QTest::newRow("placeholder named earlier does not shift the line number")
        << QList<QByteArray>{"BrindlemarG                abc", Memo} << u"Brindlemar"_s << 1;
}

void TestRecordBook::unreadableSecondsFieldIsReportedAndNeverStored()
{
    QFETCH(QList<QByteArray>, book);
    QFETCH(QString, namedFirst);
    QFETCH(int, fileLine);
    QVERIFY(WriteBytes(BookName, Joined(book)));
    auto game = std::make_unique<TRecordingGame>();
    if (!namedFirst.isEmpty())
        QVERIFY(game->SetPuzzleName(namedFirst));
    // Drops the calls of the earlier naming, so that the single error counted below belongs to the
    // second one.
    game->Calls().clear();

    QVERIFY(!game->SetPuzzleName(u"C:\\pz\\BrindlemarG_.txt"_s));
    const QStringList errors = Errors(*game);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].contains(BookName) && errors[0].contains(u"%1行目"_s.arg(fileLine)),
             qPrintable(errors[0]));
    // A failed lookup still sets the puzzle name and a caption without a time; only the record is
    // missing.
    QCOMPARE(game->PuzzleName, u"BrindlemarG"_s);
    QCOMPARE(LastCaption(*game), CaptionPrefix + u"BrindlemarG"_s);

    // Whatever the time, nothing is stored over the unreadable line.
    game->ElapsedSeconds = 1;
    QVERIFY(!game->StoreBestTime());
    QCOMPARE(ReadBytes(BookName), Joined(book));
}

void TestRecordBook::unreadableBookIsLeftAlone_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("directory");

    // 83 is the first half of a double-byte character, and the file ends before its second half.
    QTest::newRow("double-byte character cut off at the end")
        << (Joined({GRecord}) + "\x83") << false;
    QTest::newRow("byte that starts no character") << (Joined({GRecord}) + "\xFF\r\n") << false;
    QTest::newRow("name taken by a directory") << QByteArray() << true;
}

// A second Open finds the book damaged: the list read by the first stays, and neither a lookup
// nor a store writes it over the damaged file.
void TestRecordBook::unreadableBookIsLeftAlone()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, directory);
    QVERIFY(WriteBytes(BookName, Joined({ZetaRecord})));
    auto game = std::make_unique<TRecordingGame>();
    QVERIFY(game->OpenRecordBook());
    // The name has to be free before mkdir can take it.
    QVERIFY(QFile::remove(BookName));
    if (directory)
        QVERIFY(QDir().mkdir(BookName));
    else
        QVERIFY(WriteBytes(BookName, bytes));

    QVERIFY(!game->OpenRecordBook());
    QCOMPARE(Errors(*game).size(), 1);
    QVERIFY2(Errors(*game)[0].contains(BookName), qPrintable(Errors(*game)[0]));
    QCOMPARE(game->MemoRecord, QList<QByteArray>{ZetaRecord});
    // The first Open had set the name. The failed one clears it, which puts the game back into the
    // state of having no book loaded, even though the old list is kept.
    QVERIFY(game->RecordFileName.isEmpty());

    QVERIFY(!game->SetPuzzleName(u"BrindlemarG"_s));
    // No placeholder was inserted either: without a loaded book the lookup leaves the list alone.
    QCOMPARE(game->MemoRecord, QList<QByteArray>{ZetaRecord});
    QCOMPARE(LastCaption(*game), CaptionPrefix + u"BrindlemarG"_s);
    game->ElapsedSeconds = 1;
    QVERIFY(!game->StoreBestTime());
    // Even with a best time set by hand the store refuses to write a book it has not read.
    game->BestSeconds = 1000;
    // One second beats 1000, so the time comparison would let this through; only the missing book
    // can refuse it here.
    QVERIFY(!game->StoreBestTime());
    QCOMPARE(game->BestSeconds, 1000);
    QCOMPARE(game->MemoRecord, QList<QByteArray>{ZetaRecord});
    if (directory)
        QVERIFY(QFileInfo(BookName).isDir());
    else
        QCOMPARE(ReadBytes(BookName), bytes);
}

// The working directory is gone, so the book cannot be created in it.
void TestRecordBook::bookThatCannotBeCreatedIsReported()
{
    QVERIFY(QDir().mkdir(u"gone"_s));
    QVERIFY(QDir::setCurrent(u"gone"_s));
    // The folder is now the current directory, so it has to be removed through the work folder's
    // path. From here on a relative file name leads nowhere.
    QVERIFY(QDir(WorkDir->Path()).rmdir(u"gone"_s));
    auto game = std::make_unique<TRecordingGame>();

    QVERIFY(!game->SetPuzzleName(u"BrindlemarG"_s));
    QCOMPARE(Errors(*game).size(), 1);
    QVERIFY2(Errors(*game)[0].contains(BookName), qPrintable(Errors(*game)[0]));
    QVERIFY(game->RecordFileName.isEmpty());
    // Nothing was read, so the list still has its start-up content.
    QCOMPARE(game->MemoRecord, QList<QByteArray>{Memo});
    QCOMPARE(LastCaption(*game), CaptionPrefix + u"BrindlemarG"_s);
    game->ElapsedSeconds = 1;
    QVERIFY(!game->StoreBestTime());
}

// The disk fills up half-way through the rewrite: the old book stays whole, the new time stays
// in the list, and the next successful rewrite takes it along.
void TestRecordBook::failedRewriteLeavesOldBookWhole()
{
    const QByteArray oldBook = Joined({GRecord, Memo});
    QVERIFY(WriteBytes(BookName, oldBook));
    auto game = std::make_unique<TRecordingGame>();
    QVERIFY(game->SetPuzzleName(u"BrindlemarG"_s));
    game->ElapsedSeconds = 800;

    // Starts as true so that the check below can only succeed through a false returned by the
    // store.
    bool stored = true;
    {
        // The limit is far below the size of the book, whose first line alone has 50 bytes. It
        // lives only inside this block, so the later reads and the second store run without it.
        TFileSizeLimit limit(20);
        QVERIFY(limit.Active);
        stored = game->StoreBestTime();
    }
    QVERIFY(!stored);
    QCOMPARE(ReadBytes(BookName), oldBook);
    // Hidden entries are listed too, so a half-written temporary file left beside the book would
    // show up here.
    QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{BookName});
    const QStringList errors = Errors(*game);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].contains(BookName) && errors[0].contains(u"元のファイルはそのまま"_s),
             qPrintable(errors[0]));
    QCOMPARE(game->BestSeconds, 800);

    QVERIFY(game->SetPuzzleName(u"BrindlemarH"_s));
    game->ElapsedSeconds = 10;
    QVERIFY(game->StoreBestTime());
    QCOMPARE(ReadBytes(BookName),
             Joined({"BrindlemarG                800          2026/12/15",
                     "BrindlemarH                 10          2026/12/15", Memo}));
}

void TestRecordBook::nameWithoutShiftJisCodeGetsNoRecord_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("hangul") << u"한국"_s;
    // The first character has a Shift-JIS code and the second has none; one such character is
    // enough to refuse the whole name.
    QTest::newRow("emoji") << u"星🌟"_s;
}

void TestRecordBook::nameWithoutShiftJisCodeGetsNoRecord()
{
    QFETCH(QString, name);
    QVERIFY(WriteBytes(BookName, Joined({Memo})));
    auto game = std::make_unique<TRecordingGame>();

    QVERIFY(!game->SetPuzzleName(u"/pz/"_s + name + u"_.txt"_s));
    // The name is cut out of the path and kept as text even though it cannot be written in the
    // book's encoding.
    QCOMPARE(game->PuzzleName, name);
    QCOMPARE(Errors(*game).size(), 1);
    QVERIFY2(Errors(*game)[0].contains(name), qPrintable(Errors(*game)[0]));
    QCOMPARE(LastCaption(*game), CaptionPrefix + name);
    QCOMPARE(game->MemoRecord, QList<QByteArray>{Memo});

    game->ElapsedSeconds = 1;
    QVERIFY(!game->StoreBestTime());
    QCOMPARE(ReadBytes(BookName), Joined({Memo}));
}

void TestRecordBook::recordLineMustFitSixteenBits_data()
{
    QTest::addColumn<int>("linesBefore");
    QTest::addColumn<bool>("fits");

    // With 65535 lines in front, the new line gets index 65535, the largest value of 16 bits. One
    // line more would need 65536, which would wrap round to 0 and point at a foreign line.
    QTest::newRow("last index that fits") << 65535 << true;
    QTest::newRow("one past it") << 65536 << false;
}

void TestRecordBook::recordLineMustFitSixteenBits()
{
    QFETCH(int, linesBefore);
    QFETCH(bool, fits);
    QByteArray bytes;
    // Every "A" sorts before "B", so the lookup passes all lines and inserts at the very end, at
    // index linesBefore.
    for (int i = 0; i < linesBefore; ++i)
        bytes += "A\r\n";
    QVERIFY(WriteBytes(BookName, bytes));
    auto game = std::make_unique<TRecordingGame>();

    QCOMPARE(game->SetPuzzleName(u"B"_s), fits);
    QCOMPARE(Errors(*game).size(), fits ? 0 : 1);
    // When the index does not fit, the lookup refuses before inserting, so the list keeps its
    // length.
    QCOMPARE(game->MemoRecord.size(), linesBefore + (fits ? 1 : 0));
    if (fits)
        QCOMPARE(int(game->RecordLine), 65535);
    else
        QCOMPARE(game->BestSeconds, 0);
}

// The tests need no window system, only the core application object that this main function
// creates. Including the moc output below is required because the Q_OBJECT class is defined in a
// source file.
QTEST_GUILESS_MAIN(TestRecordBook)
#include "tst_recordbook.moc"
