// The list of puzzles a player picks from: which files of the two folders it holds, in what
// order, what the record book says of each, and which one comes next.

#include "CrLfFiles.h"
#include "TestBoards.h"
#include "WorkFolder.h"

#include "board/GameConstants.h"
#include "control/PuzzleLibrary.h"
#include "files/RecordBook.h"
#include "files/TextFiles.h"

#include <QDir>
#include <QTest>

#include <array>

namespace {

// Checks how the puzzle list is read, searched and graded. The folder test writes small puzzle
// files into a scratch folder, passes two folders and record book lines held in memory to
// ReadLibrary, and compares the entries as short strings that show order, origin and solved state
// together. The other tests call the name lookup, the search for the next puzzle and the grading
// directly, on lines and entries made by hand. Paths are relative to the working directory, so
// init must have entered the scratch folder first.
const QStringList TwoCells = {".....", ".w.b.", "....."};
const QStringList OneStar = {".....", ".w...", ".....", ".....", "....."};

// The name is padded to 20 bytes but not cut: a 22-byte name pushes the seconds and the date two
// bytes to the right. The result is Latin-1, so a Japanese name cannot be built here.
QByteArray BookLine(const char* name, int seconds)
{
    return QString::asprintf("%-20s%10d%20s", name, seconds, "2026/12/16").toLatin1();
}

// Marks a shipped entry with * and a solved one with !, so "BrindlemarQ02*!" checks name, folder,
// record and position in one comparison.
QStringList Names(const std::vector<TLibraryEntry>& entries)
{
    QStringList names;
    for (const TLibraryEntry& entry : entries)
        names << entry.Name + (entry.Shipped ? QStringLiteral("*") : QString())
                     + (entry.Solved() ? QStringLiteral("!") : QString());
    return names;
}

}  // namespace

class TestPuzzleLibrary : public QObject {
    Q_OBJECT

private slots:
    // Qt calls init before each test function and each data row, so files of an earlier test
    // cannot turn up in a later list.
    void init() { QVERIFY(EnterFreshWorkFolder(WorkDir)); }
    void holdsTheProblemsOfBothFoldersInOrder();
    void recordBookLinesAreFoundByName_data();
    void recordBookLinesAreFoundByName();
    void nextUnsolvedGoesRound();
    void entriesAreGraded();

private:
    std::unique_ptr<TWorkFolder> WorkDir;
};

// Shipped: two problems, a saved game, an answer file, a text that is no puzzle and a file of
// another kind. Own: one problem. The book has a time for one problem and the line of another
// that was opened but never solved.
void TestPuzzleLibrary::holdsTheProblemsOfBothFoldersInOrder()
{
    QVERIFY(QDir().mkpath(QStringLiteral("shipped")) && QDir().mkpath(QStringLiteral("own")));
    QVERIFY(WriteCrLfLines(QStringLiteral("shipped/BrindlemarQ02.txt"), PuzzleText(TwoCells)));
    // Written after BrindlemarQ02 but expected before it, so the order of creation does not pass
    // for the order of the list.
    QVERIFY(WriteCrLfLines(QStringLiteral("shipped/BrindlemarQ01.txt"), PuzzleText(OneStar)));
    QVERIFY(WriteCrLfLines(QStringLiteral("shipped/BrindlemarG01_mine.txt"),
                           GameText(TwoCells, {{1, 1, 2}}, 30)));
    // Both this answer file and the saved game above begin with a proper grid; a list of all texts
    // with a readable grid would wrongly hold them.
    QVERIFY(WriteCrLfLines(QStringLiteral("shipped/BrindlemarQ02_Kotae.txt"),
                           GameText(TwoCells, {{1, 1, 2}}, 12)));
    QVERIFY(WriteCrLfLines(QStringLiteral("shipped/notes.txt"), {QStringLiteral("hello")}));
    QVERIFY(WriteCrLfLines(QStringLiteral("shipped/BrindlemarQ03.dat"), PuzzleText(TwoCells)));
    QVERIFY(WriteCrLfLines(QStringLiteral("own/Mine.txt"), PuzzleText(TwoCells)));
    // The 3600000 seconds of BrindlemarQ01 must come out as NoRecordSeconds, so its name gets no
    // !, while the 125 of BrindlemarQ02 count as a time.
    const QList<QByteArray> book = {"MemoRecord", BookLine("BrindlemarQ01", 3600000),
                                    BookLine("BrindlemarQ02", 125)};

    const std::vector<TLibraryEntry> entries =
        ReadLibrary(QStringLiteral("shipped"), QStringLiteral("own"), book);
    QCOMPARE(Names(entries), (QStringList{"BrindlemarQ01*", "BrindlemarQ02*!", "Mine"}));
    QCOMPARE(entries[1].BestSeconds, 125);
    QCOMPARE(entries[0].BestSeconds, NoRecordSeconds);
    QCOMPARE(entries[2].BestSeconds, NoRecordSeconds);  // no line at all
    // The picture is 3 lines of 5 characters, and a board of R x C cells takes 2R+1 lines of 2C+1:
    // hence 1 row and 2 columns.
    QCOMPARE(entries[1].Puzzle.Rows, 1);
    QCOMPARE(entries[1].Puzzle.Cols, 2);
    QCOMPARE(int(entries[1].Puzzle.Stars.size()), 2);
    QCOMPARE(entries[2].Path, QDir(QStringLiteral("own")).absoluteFilePath(QStringLiteral("Mine.txt")));

    // One folder given as both, or not at all.
    QCOMPARE(Names(ReadLibrary(QStringLiteral("own"), QStringLiteral("./own/"), book)),
             QStringList{"Mine*"});
    // With no shipped folder the same file counts as the player's own and loses its *; a missing
    // folder gives an empty list, not a failure.
    QCOMPARE(Names(ReadLibrary(QString(), QStringLiteral("own"), book)), QStringList{"Mine"});
    QVERIFY(ReadLibrary(QStringLiteral("missing"), QString(), book).empty());
}

void TestPuzzleLibrary::recordBookLinesAreFoundByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("seconds");

    QTest::newRow("short name") << "BrindlemarQ01" << true << 95;
    QTest::newRow("a longer name that starts alike") << "BrindlemarQ010" << true << 7;
    QTest::newRow("name of 20 bytes and more") << "BrindlemarLongName2026" << true << 300;
    // The book line of the 22-byte name starts with exactly these 20 bytes, so comparing the
    // padded name column alone would find a record that is not there.
    QTest::newRow("its 20-byte start alone") << "BrindlemarLongName20" << false << 0;
    QTest::newRow("not in the book") << "BrindlemarQ09" << false << 0;
    QTest::newRow("unreadable seconds") << "BrindlemarBad" << false << 0;
    QTest::newRow("Japanese name") << QStringLiteral("星のパズル") << true << 42;
}

void TestPuzzleLibrary::recordBookLinesAreFoundByName()
{
    QFETCH(QString, name);
    QFETCH(bool, found);
    QFETCH(int, seconds);

    QByteArray japanese;
    QVERIFY(EncodeShiftJis(QStringLiteral("星のパズル"), japanese));
    // The replacement is ten characters like the number it replaces, so the columns stay and the
    // seconds alone become unreadable. The Japanese name is padded after encoding, since the width
    // counts bytes: its five characters take ten.
    const QList<QByteArray> book = {
        "MemoRecord", BookLine("BrindlemarBad", 0).replace("         0", "      12x3"),
        BookLine("BrindlemarLongName2026", 300), BookLine("BrindlemarQ01", 95),
        BookLine("BrindlemarQ010", 7), japanese.leftJustified(20, ' ') + "        42"};
    std::int32_t read = 0;
    QCOMPARE(RecordedSeconds(book, name, read), found);
    if (found)
        QCOMPARE(read, seconds);
    // The name ends at the first underscore of the file name; the one in the folder b_c must not
    // count.
    QCOMPARE(PuzzleNameOfPath(QStringLiteral("/a/b_c/BrindlemarQ01_mine.game.txt")),
             QStringLiteral("BrindlemarQ01"));
}

void TestPuzzleLibrary::nextUnsolvedGoesRound()
{
    std::vector<TLibraryEntry> entries(4);
    // Entries 0 and 2 are unsolved. The search starts after the given entry, so from 0 it passes
    // the solved 1 and gives 2, and from 2 it passes 3 and wraps to 0.
    const std::array<int, 4> best = {NoRecordSeconds, 30, NoRecordSeconds, 45};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i].Path = QDir::current().absoluteFilePath(QStringLiteral("P%1.txt").arg(i));
        entries[i].BestSeconds = best[i];
    }
    QCOMPARE(NextUnsolvedEntry(entries, entries[0].Path), 2);
    QCOMPARE(NextUnsolvedEntry(entries, entries[1].Path), 2);
    QCOMPARE(NextUnsolvedEntry(entries, entries[2].Path), 0);
    QCOMPARE(NextUnsolvedEntry(entries, entries[3].Path), 0);  // round to the start
    QCOMPARE(NextUnsolvedEntry(entries, QStringLiteral("P2.txt")), 0);  // a relative path
    // A path that is not in the list starts the search at the first entry.
    QCOMPARE(NextUnsolvedEntry(entries, QStringLiteral("elsewhere.txt")), 0);
    entries[0].BestSeconds = 10;
    QCOMPARE(NextUnsolvedEntry(entries, entries[2].Path), -1);  // the only one left is this
    entries[2].BestSeconds = 10;
    QCOMPARE(NextUnsolvedEntry(entries, QString()), -1);
    QCOMPARE(NextUnsolvedEntry({}, QString()), -1);
}

void TestPuzzleLibrary::entriesAreGraded()
{
    TLibraryEntry entry;
    TPuzzleFault fault;
    // Grading needs the parsed puzzle alone; name, path and record stay at their defaults. The
    // entry is used again below, so the second parse has to replace the first puzzle's stars.
    QVERIFY(ParsePuzzleLines(PuzzleText(TwoCells), false, entry.Puzzle, fault));
    QCOMPARE(GradeOfEntry(entry), gdEasy);
    // Two stars in one cell's row of three: no room can hold the middle cell.
    QVERIFY(ParsePuzzleLines(PuzzleText({".......", ".w...b.", "......."}), false, entry.Puzzle, fault));
    QCOMPARE(GradeOfEntry(entry), gdNoSolution);
}

// The guiless main creates a QCoreApplication, so the tests need no display. The moc include that
// follows is needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestPuzzleLibrary)
#include "tst_puzzlelibrary.moc"
