// The puzzle text file: number reading, line splitting, loading with and without a game,
// refusing broken texts, saving, and round trips.

#include "FileSizeLimit.h"
#include "TestBoards.h"
#include "WorkFolder.h"

#include "board/GameConstants.h"
#include "files/PuzzleText.h"
#include "files/TextFiles.h"

#include <QTemporaryDir>
#include <QTest>

// Drives the puzzle text reader and writer from single numbers up to whole files. Most tests build
// a text from a small picture, load it into a game that records its calls to the window, and then
// compare the grid, the moves, the recorded calls or the bytes on disk. Reading a file fills a
// list of lines; the test puts these into MemoMondai, and LoadPuzzleLines then builds the board
// and replays the moves. Rows and columns are in doubled coordinates: cells are odd in both,
// vertices even in both, and a side is odd in one.
class TestPuzzleText : public QObject {
    Q_OBJECT

private slots:
    void init();
    void takeNumberReadsFromTheFront_data();
    void takeNumberReadsFromTheFront();
    void linesEndAtCrLfCrOrLf_data();
    void linesEndAtCrLfCrOrLf();
    void headerForms_data();
    void headerForms();
    void onlyLowercaseWAndBAreStars();
    void problemWithoutMovesWritesTheReportAndEnablesStart();
    void problemOpenedForSolvingReadsNoMovesAndNoSeconds();
    void builtInSampleLoadsAsAGame();
    void builtInSampleHasTheFileShape();
    void builtInSampleStars_data();
    void builtInSampleStars();
    void sampleSolutionReplaysToThePicture();
    void savedGameIsWrittenByteForByte();
    void savedGameOpensToTheSameState();
    void helpLineFollowsTheMoves_data();
    void helpLineFollowsTheMoves();
    void problemIsSavedWithoutMoves();
    void replayPassingAJudgedStateShowsTheFailure();
    void whatFollowsTheGridIsAGameOrNothing_data();
    void whatFollowsTheGridIsAGameOrNothing();
    void brokenTextsAreRefusedAndChangeNothing_data();
    void brokenTextsAreRefusedAndChangeNothing();
    void unreadableFilesAreRefusedWithTheirName();
    void systemTextsAreJapanese_data();
    void systemTextsAreJapanese();
    void textFilesAreShiftJisOrUtf8_data();
    void textFilesAreShiftJisOrUtf8();
    void utf8PuzzleFileOpensAndIsSavedAsShiftJis();
    void failedSaveKeepsTheChangesUnsaved();
    void fuzzSeedsAreValidPuzzleFiles();

private:
    // Owns the scratch folder for as long as a test runs; init replaces it before the next test or
    // data row.
    std::unique_ptr<TWorkFolder> WorkDir;
};

namespace {

// A 2 x 2 board: a white star between the top cells, a black one between the bottom cells.
const QStringList TwoRows = {".....", "..w..", ".....", "..b..", "....."};
// The two lines that solve it.
const QList<TMoveRec> TwoRowsSolution = {{1, 2, 1}, {1, 2, 3}};

// A file that cannot be opened gives a marker text, not an empty array, so a missing file is not
// mistaken for an empty one and the failure output shows which it was.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Lists the state of all points row by row, cells and vertices included: 25 values for a 2 x 2
// board. Two lists can be compared by position only when the boards have the same size.
QList<int> LineStates(const TPuzzleGame& game)
{
    QList<int> states;
    for (int r = 0; r <= 2 * game.Rows; ++r)
        for (int c = 0; c <= 2 * game.Cols; ++c)
            states << game.Grid(r, c).LineState;
    return states;
}

}  // namespace

void TestPuzzleText::init()
{
    // Report, record book and answer files are bare names in the working directory.
    QVERIFY(EnterFreshWorkFolder(WorkDir));
}

void TestPuzzleText::takeNumberReadsFromTheFront_data()
{
    // The two expected values are those of two calls in a row on the same text, so a row checks
    // both the number and what the first call leaves behind.
    QTest::addColumn<QString>("line");
    QTest::addColumn<qint64>("first");
    QTest::addColumn<qint64>("second");

    QTest::newRow("right-aligned pair") << "  25  25" << qint64(25) << qint64(25);
    QTest::newRow("one blank between") << "25 25" << qint64(25) << qint64(25);
    QTest::newRow("comma between") << "25,25" << qint64(25) << qint64(25);
    // A number that runs to the end of the line is not used up, so the second call reads it again.
    // That is how a header with a single number gives a square board.
    QTest::newRow("one number is read twice") << "  31" << qint64(31) << qint64(31);
    QTest::newRow("empty line") << "" << qint64(0) << qint64(0);
    QTest::newRow("blanks only") << "    " << qint64(0) << qint64(0);
    QTest::newRow("minus at the end counts") << " -5" << qint64(-5) << qint64(-5);
    // The sign counts only when the number is the last thing in the line: " -5" gives -5, but here
    // the first call gives 5 and the second goes on to 3.
    QTest::newRow("minus before more text does not") << "-5 3" << qint64(5) << qint64(3);
    QTest::newRow("plus sign") << "+7 8" << qint64(7) << qint64(8);
    QTest::newRow("dollar hexadecimal") << "$1F 2" << qint64(31) << qint64(2);
    QTest::newRow("x hexadecimal") << "x10" << qint64(16) << qint64(16);
    QTest::newRow("X hexadecimal") << "X1f" << qint64(31) << qint64(31);
    QTest::newRow("0x hexadecimal") << "0x1A 1" << qint64(26) << qint64(1);
    QTest::newRow("prefix without digits") << "0X" << qint64(0) << qint64(0);
    // Reading stops at the first letter: the first call gives 12, and the second meets "abc",
    // which is no number, and gives 0.
    QTest::newRow("letters after digits") << "12abc" << qint64(12) << qint64(0);
    // Only blanks are skipped in front. The tab counts as text without digits, so it costs the
    // first call a 0 and the 5 comes second.
    QTest::newRow("a tab is not a blank") << "\t5" << qint64(0) << qint64(5);
    QTest::newRow("sign without digits") << "- 5" << qint64(0) << qint64(5);
    QTest::newRow("sign after digits") << "5-" << qint64(5) << qint64(0);
    QTest::newRow("leading zeros") << "007 8" << qint64(7) << qint64(8);
    // The result is held at 2 to the power of 40, which is beyond 32 bits, so later range checks
    // still see the number as too big and it cannot wrap round to a small valid one.
    QTest::newRow("huge number stays huge") << "99999999999999999999 1" << (qint64(1) << 40)
                                            << qint64(1);
}

void TestPuzzleText::takeNumberReadsFromTheFront()
{
    QFETCH(QString, line);
    QFETCH(qint64, first);
    QFETCH(qint64, second);
    // TakeNumber shortens the line it is given, so the order of these two calls matters and the
    // second one sees the rest.
    QCOMPARE(TakeNumber(line), first);
    QCOMPARE(TakeNumber(line), second);
}

void TestPuzzleText::linesEndAtCrLfCrOrLf_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("CR LF, no end") << "a\r\nb" << QStringList{"a", "b"};
    QTest::newRow("CR LF at the end") << "a\r\nb\r\n" << QStringList{"a", "b"};
    QTest::newRow("lone LF") << "a\nb\n" << QStringList{"a", "b"};
    QTest::newRow("lone CR") << "a\rb" << QStringList{"a", "b"};
    QTest::newRow("empty line before the end") << "a\r\n\r\n" << QStringList{"a", ""};
    // CR LF is one line end, but LF CR is two, which leaves an empty line between a and b.
    QTest::newRow("LF then CR") << "a\n\rb" << QStringList{"a", "", "b"};
    QTest::newRow("empty text") << "" << QStringList{};
    // A line end closes a line even when nothing stands before it, so this gives one empty line
    // where the empty text gives none.
    QTest::newRow("one line end") << "\r\n" << QStringList{""};
    // Text after the last line end is a line of its own, even a single blank.
    QTest::newRow("blank last line") << "a\r\n " << QStringList{"a", " "};
}

void TestPuzzleText::linesEndAtCrLfCrOrLf()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(SplitTextLines(text), lines);
    QList<QByteArray> bytes;
    for (const QString& line : lines)
        bytes << line.toLatin1();
    // The byte version must split exactly as the text version does; the samples are plain ASCII,
    // so Latin-1 keeps them unchanged.
    QCOMPARE(SplitTextLines(text.toLatin1()), bytes);
    // The index one past the last line gives an empty string, so a reader may ask for a line that
    // is not there.
    QCOMPARE(LineAt(lines, lines.size()), QString());
}

void TestPuzzleText::headerForms_data()
{
    QTest::addColumn<QString>("header");
    QTest::newRow("right-aligned") << "   3   3";
    QTest::newRow("one blank") << "3 3";
    QTest::newRow("comma") << "3,3";
    // Both sizes are read from the same 3, which makes a 3 x 3 board.
    QTest::newRow("one number") << "3";
}

void TestPuzzleText::headerForms()
{
    QFETCH(QString, header);
    QStringList text = PuzzleText(BlankPicture(3, 3));
    // The first line holds the size and the grid lines stay as they are, so the four header forms
    // are tested over the same 3 x 3 picture.
    text[0] = header;
    auto game = LoadGame(text, false);
    QVERIFY(game);
    QCOMPARE(int(game->Rows), 3);
    QCOMPARE(int(game->Cols), 3);
}

void TestPuzzleText::onlyLowercaseWAndBAreStars()
{
    auto game = std::make_unique<TRecordingGame>();
    // Capitals, other letters and a full-width character read as empty points, not as faults. Of
    // the five letters in the second line just w at column 1 and b at column 3 become stars.
    game->MemoMondai = PuzzleText({".......", ".wWbBx.", ".......", ".・.....", "......."});
    QVERIFY2(game->LoadPuzzleLines(false), qPrintable(game->Calls().join('\n')));
    QCOMPARE(int(game->StarCount), 2);
    // Stars are numbered from 1 in reading order; the position packs row and column in doubled
    // coordinates.
    QCOMPARE(game->Stars[1], PackRowCol(1, 1));
    QCOMPARE(game->Stars[2], PackRowCol(1, 3));
    QCOMPARE(int(game->Grid(1, 1).Star), int(scWhite));
    QCOMPARE(int(game->Grid(1, 3).Star), int(scBlack));
    QCOMPARE(int(game->Grid(1, 2).Star), int(scNone));
}

void TestPuzzleText::problemWithoutMovesWritesTheReportAndEnablesStart()
{
    // The text carries two moves and 75 seconds, but false opens it as a problem, so the move
    // count must stay 0.
    auto game = LoadGame(GameText(TwoRows, TwoRowsSolution, 75), false);
    QVERIFY(game);
    QCOMPARE(int(game->MoveCount), 0);  // the game part is not read
    QVERIFY(!game->Modified);
    QCOMPARE(game->Calls().last(), QStringLiteral("Written CrossCheck.txt"));
    QVERIFY(game->Calls().contains(QStringLiteral("Caption    1/2")));
    QVERIFY(QFile::exists(QString::fromLatin1(StarCountReportFileName)));
    QCOMPARE(int(game->InitialGrid(1, 1).GroupNo), 0);  // the snapshot holds no rooms
    // Point (1, 2) is the side under the white star. It is silver from the start, before any
    // click.
    QCOMPARE(int(game->InitialGrid(1, 2).LineState), int(lsSilver));
}

void TestPuzzleText::problemOpenedForSolvingReadsNoMovesAndNoSeconds()
{
    // Opened for solving, the text needs no moves line: moves and seconds become 0. Unlike opening
    // as a problem, this writes no star count report.
    auto game = LoadGame(PuzzleText(TwoRows), true);
    QVERIFY(game);
    QCOMPARE(int(game->MoveCount), 0);
    QCOMPARE(game->ElapsedSeconds, 0);
    QVERIFY(!QFile::exists(QString::fromLatin1(StarCountReportFileName)));
}

void TestPuzzleText::builtInSampleLoadsAsAGame()
{
    const QStringList sample = BuiltInSampleLines();
    // One header line, 51 grid lines for 25 rows (2 x 25 + 1) and one blank line make 53.
    QCOMPARE(sample.size(), 53);
    QCOMPARE(sample.first(), QStringLiteral("  25  25"));
    // The blank last line stands where the moves line would be and is read as no moves.
    auto game = LoadGame(sample, true);
    QVERIFY(game);
    QCOMPARE(int(game->Rows), 25);
    QCOMPARE(int(game->MoveCount), 0);
    QCOMPARE(game->BestSeconds, 0);
    QCOMPARE(game->Count(QStringLiteral("Message")), 0);
}

void TestPuzzleText::builtInSampleHasTheFileShape()
{
    const QStringList sample = BuiltInSampleLines();
    QCOMPARE(sample.size(), 53);
    QCOMPARE(sample.first(), QStringLiteral("  25  25"));
    for (int r = 0; r <= 50; ++r) {
        // Grid row r is at index r + 1, since the header comes first.
        const QString& line = sample[r + 1];
        QCOMPARE(line.size(), 51);
        for (int c = 0; c <= 50; ++c) {
            const QChar ch = line[c];
            // Stars on the frame are refused by the reader, so the sample may have them only
            // inside it.
            const bool frame = r == 0 || r == 50 || c == 0 || c == 50;
            QVERIFY2(ch == u'.' || (!frame && (ch == u'w' || ch == u'b')),
                     qPrintable(QStringLiteral("%1 at (%2, %3)").arg(ch).arg(r).arg(c)));
        }
    }
    QCOMPARE(sample.last(), QStringLiteral(" "));
}

void TestPuzzleText::builtInSampleStars_data()
{
    // The stars to count: a colour ("w", "b" or either) and the parity of the row and the
    // column in doubled coordinates (odd 1, even 0, either -1).
    QTest::addColumn<QString>("colours");
    QTest::addColumn<int>("rowParity");
    QTest::addColumn<int>("colParity");
    QTest::addColumn<int>("expected");

    // The rows check each other: 118 white and 67 black make 185, and so do 59 on cells, 54 and 47
    // on sides and 25 on vertices.
    QTest::newRow("all stars") << "wb" << -1 << -1 << 185;
    QTest::newRow("white") << "w" << -1 << -1 << 118;
    QTest::newRow("black") << "b" << -1 << -1 << 67;
    QTest::newRow("on cells") << "wb" << 1 << 1 << 59;
    QTest::newRow("on horizontal sides") << "wb" << 0 << 1 << 54;
    QTest::newRow("on vertical sides") << "wb" << 1 << 0 << 47;
    QTest::newRow("on vertices") << "wb" << 0 << 0 << 25;
}

void TestPuzzleText::builtInSampleStars()
{
    QFETCH(QString, colours);
    QFETCH(int, rowParity);
    QFETCH(int, colParity);
    QFETCH(int, expected);

    const QStringList sample = BuiltInSampleLines();
    // The loop reads up to index 51, so a shorter sample has to stop the test here before it is
    // indexed out of range.
    QVERIFY(sample.size() >= 52);
    int count = 0;
    // A parity of -1 switches that condition off. With 0 and 1, for example, just points on an
    // even row and an odd column count, which are the horizontal sides.
    for (int r = 0; r <= 50; ++r)
        for (int c = 0; c < sample[r + 1].size(); ++c)
            if (colours.contains(sample[r + 1][c]) && (rowParity < 0 || r % 2 == rowParity) &&
                (colParity < 0 || c % 2 == colParity))
                ++count;
    QCOMPARE(count, expected);
}

void TestPuzzleText::sampleSolutionReplaysToThePicture()
{
    // The intended solution of the built-in sample: every room boundary drawn with a left click.
    // Opened as a saved game, it must replay to a solved board whose colours are the picture the
    // sample was made from ("Y" pale yellow, "B" pale blue, one line per row of cells).
    const QString dataDir = QStringLiteral(QT_TESTCASE_SOURCEDIR "/data/");
    auto game = std::make_unique<TRecordingGame>();
    QStringList lines;
    TPuzzleContents contents;
    QVERIFY2(game->ReadPuzzleFile(dataDir + QStringLiteral("sample-solution.txt"), true, lines, contents),
             qPrintable(game->Calls().join('\n')));
    const QStringList sample = BuiltInSampleLines();
    // The header and the 51 grid lines must agree. The line after them is left out, because it is
    // blank in the sample and the moves line in the solution.
    QCOMPARE(lines.mid(0, 52), sample.mid(0, 52));  // the same problem

    game->MemoMondai = lines;
    QVERIFY(game->LoadPuzzleLines(true));
    QCOMPARE(game->Count(QStringLiteral("Beep")), 0);  // every click was taken
    // The header, 51 grid lines and the moves line make 53; all lines after them are moves, so
    // each must have been replayed.
    QCOMPARE(int(game->MoveCount), int(lines.size()) - 53);
    // Solved in the saved time, which is no new best: nothing to write.
    QCOMPARE(game->Calls().filter(QRegularExpression(QStringLiteral("^(Message|Solved|Written) "))),
             QStringList{QStringLiteral("Solved %1").arg(roNoNewBest)});

    const QStringList picture = SplitTextLines(
        QString::fromLatin1(FileBytes(dataDir + QStringLiteral("sample-picture.txt"))));
    QCOMPARE(picture.size(), 25);
    int uncoloured = 0;
    int blue = 0;
    // Wrong cells are collected and reported together after the loop; a comparison inside it would
    // stop at the first one.
    QStringList wrong;
    for (int row = 0; row < 25; ++row) {
        QCOMPARE(picture[row].size(), 25);
        for (int col = 0; col < 25; ++col) {
            // Cell (0, 0) of the picture is grid point (1, 1) and cell (24, 24) is (49, 49).
            const TColor fill = game->Grid(2 * row + 1, 2 * col + 1).FillColor;
            const QChar want = picture[row][col];
            QVERIFY(want == u'Y' || want == u'B');
            blue += want == u'B' ? 1 : 0;
            if (fill == clWhite)
                ++uncoloured;
            // Y stands for the colour of a room with a white star and B for that of a black one. A
            // cell still clWhite belongs to no room that passed and is counted apart as well.
            if (fill != RoomFillColours[want == u'Y' ? scWhite : scBlack])
                wrong << QStringLiteral("(%1, %2)").arg(row).arg(col);
        }
    }
    QCOMPARE(uncoloured, 0);
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("cells of the wrong colour: ") +
                                         wrong.join(u' ')));
    QVERIFY(blue > 0 && blue < 25 * 25);  // a picture, not a plain board
}

void TestPuzzleText::savedGameIsWrittenByteForByte()
{
    auto game = LoadGame(PuzzleText(TwoRows), true);
    QVERIFY(game);
    // Three clicks on one side take it through three states. The file keeps the clicks and not the
    // final state, so all three must appear in it.
    game->MarkLine(mbRight, 2, 1);  // silver
    game->MarkLine(mbLeft, 2, 1);   // gray
    game->MarkLine(mbLeft, 2, 1);   // black
    game->ElapsedSeconds = 4321;
    // Drops the calls made by loading and clicking, so the exact comparison below sees those of
    // the save alone.
    game->Calls().clear();

    QVERIFY(game->SavePuzzleFile(QStringLiteral("BrindlemarT_.txt"), true));
    // The moves line is the count in four columns, a blank and the seconds unpadded: "   3 4321".
    // A move is button, row and column in four columns each, so the right click on (2, 1) is "   2
    // 2   1".
    QCOMPARE(FileBytes(QStringLiteral("BrindlemarT_.txt")),
             QByteArray("   2   2\r\n.....\r\n..w..\r\n.....\r\n..b..\r\n.....\r\n"
                        "   3 4321\r\n   2   2   1\r\n   1   2   1\r\n   1   2   1\r\n"));
    QVERIFY(!game->Modified);
    QCOMPARE(game->Calls(), QStringList{"Written BrindlemarT_.txt"});
}

void TestPuzzleText::savedGameOpensToTheSameState()
{
    auto game = LoadGame(PuzzleText(TwoRows), true);
    QVERIFY(game);
    // Uses all three button numbers and clicks side (2, 3) three times, so the final state depends
    // on the order of the moves and not just on which sides were touched.
    for (auto [button, row, col] : {std::tuple{1, 2, 1}, {2, 2, 1}, {3, 2, 3}, {1, 2, 3}, {1, 2, 3}})
        game->MarkLine(static_cast<std::uint8_t>(button), static_cast<std::int16_t>(row),
                       static_cast<std::int16_t>(col));
    game->ElapsedSeconds = 99;
    QVERIFY(game->SavePuzzleFile(QStringLiteral("saved.txt"), true));

    // A new game object makes sure that what is compared below comes from the file.
    auto again = std::make_unique<TRecordingGame>();
    QStringList lines;
    TPuzzleContents contents;
    QVERIFY(again->ReadPuzzleFile(QStringLiteral("saved.txt"), true, lines, contents));
    again->MemoMondai = lines;
    QVERIFY(again->LoadPuzzleLines(true));

    QCOMPARE(again->MoveCount, game->MoveCount);
    // Moves are numbered from 1.
    for (int i = 1; i <= game->MoveCount; ++i)
        QCOMPARE(again->Moves[i], game->Moves[i]);
    QCOMPARE(LineStates(*again), LineStates(*game));
    QCOMPARE(again->ElapsedSeconds, 99);
    // The saved 99 seconds become both the elapsed time and the base the clock goes on from.
    QCOMPARE(again->BaseSeconds, 99);
    QCOMPARE(again->RoomPool.LiveCount, game->RoomPool.LiveCount);
    // The replay goes through the moves again but must not leave the game marked as changed, as it
    // equals the file.
    QVERIFY(!again->Modified);
}

void TestPuzzleText::helpLineFollowsTheMoves_data()
{
    QTest::addColumn<QStringList>("after");  // lines after the moves
    QTest::addColumn<int>("hints");
    QTest::addColumn<int>("checks");

    QTest::newRow("none") << QStringList{} << 0 << 0;
    QTest::newRow("as written") << QStringList{"HELP   3   1"} << 3 << 1;
    // One count above 0 is enough for the line to exist; the numbers are four columns wide, so 12
    // has two blanks before it.
    QTest::newRow("checks only") << QStringList{"HELP   0  12"} << 0 << 12;
    QTest::newRow("blank lines after it") << QStringList{"HELP   2   0", "", " "} << 2 << 0;
}

// The help a game used is read from the line after its moves and written back the same way;
// a game without help is written as before, without the line.
void TestPuzzleText::helpLineFollowsTheMoves()
{
    QFETCH(QStringList, after);
    QFETCH(int, hints);
    QFETCH(int, checks);

    auto game = LoadGame(GameText(TwoRows, {TwoRowsSolution[0]}, 75) + after, true);
    QVERIFY(game);
    QCOMPARE(game->HintsUsed, hints);
    QCOMPARE(game->ChecksUsed, checks);
    QCOMPARE(int(game->MoveCount), 1);

    QVERIFY(game->SavePuzzleFile(QStringLiteral("BrindlemarG_help.txt"), true));
    QByteArray expected = "   2   2\r\n.....\r\n..w..\r\n.....\r\n..b..\r\n.....\r\n   1 75\r\n   1   2   1\r\n";
    // The line is written when either count is above 0. Blank lines read after it are not written
    // back: "HELP   2   0" and two blank lines come out as the help line alone.
    if (hints + checks > 0)
        expected += QString::asprintf("HELP%4d%4d\r\n", hints, checks).toLatin1();
    QCOMPARE(FileBytes(QStringLiteral("BrindlemarG_help.txt")), expected);
}

void TestPuzzleText::problemIsSavedWithoutMoves()
{
    auto game = LoadGame(PuzzleText(TwoRows), true);
    QVERIFY(game);
    game->MarkLine(mbLeft, 2, 1);
    game->Calls().clear();
    // With false the save leaves out the moves line and the move, although the game holds one.
    QVERIFY(game->SavePuzzleFile(QStringLiteral("problem.txt"), false));
    QCOMPARE(FileBytes(QStringLiteral("problem.txt")),
             QByteArray("   2   2\r\n.....\r\n..w..\r\n.....\r\n..b..\r\n.....\r\n"));
    QCOMPARE(game->Calls(), QStringList{"Written problem.txt"});

    auto empty = LoadGame(PuzzleText(TwoRows), true);
    // With true the moves line is written even for no moves, as "   0 0", so the text still has
    // its game part.
    QVERIFY(empty->SavePuzzleFile(QStringLiteral("nomoves.txt"), true));
    QVERIFY(FileBytes(QStringLiteral("nomoves.txt")).endsWith(".....\r\n   0 0\r\n"));
}

void TestPuzzleText::replayPassingAJudgedStateShowsTheFailure()
{
    // 1 x 3 cells, stars in the outer cells. Cutting off the left cell makes two rooms for two
    // stars; the right room of two cells is not symmetric about its star.
    const QStringList picture = {".......", ".w...b.", "......."};
    // The single move cuts side (1, 2), between cells 1 and 2. Two rooms then stand against two
    // stars, which is when the board is judged as a whole.
    auto game = LoadGame(GameText(picture, {{1, 1, 2}}, 30), true);
    QVERIFY(game);
    QCOMPARE(game->Count(QStringLiteral("Message")), 1);
    QVERIFY(game->Calls().contains(QStringLiteral("Message 　　　失　敗　　　\n条件に合わない部屋が 1 個あります。")));
    const auto message = game->Calls().indexOf(QStringLiteral("Message 　　　失　敗　　　\n条件に合わない部屋が 1 個あります。"));
    // The board call comes directly after the message, so the colours of the judged rooms are
    // shown once the message is dealt with.
    QCOMPARE(game->Calls()[message + 1], QStringLiteral("Board"));
    QCOMPARE(game->Grid(1, 1).FillColor, RoomFillColours[scWhite]);  // it passed on its own
    // The cells of the failed room keep clWhite while the left room is coloured: rooms are
    // coloured one by one, even when the board as a whole fails.
    QCOMPARE(game->Grid(1, 3).FillColor, clWhite);
    QVERIFY(!game->Modified);
}

void TestPuzzleText::whatFollowsTheGridIsAGameOrNothing_data()
{
    QTest::addColumn<QStringList>("text");
    QTest::addColumn<int>("faultLine");  // 0: the text is read, as a problem and as a game
    QTest::addColumn<int>("moves");      // of the game read

    const QStringList problem = PuzzleText(TwoRows);  // 6 lines
    const QStringList game = GameText(TwoRows, TwoRowsSolution, 75);
    const QStringList blanks{"", "  ", ""};
    QTest::newRow("a problem") << problem << 0 << 0;
    QTest::newRow("a problem and blank lines") << problem + blanks << 0 << 0;
    QTest::newRow("a game") << game << 0 << 2;
    QTest::newRow("a game and blank lines") << game + blanks << 0 << 2;
    QTest::newRow("a game of no moves") << problem + QStringList{"   0 0"} << 0 << 0;
    QTest::newRow("a blank moves line") << problem + QStringList{" "} << 0 << 0;
    // The last line reads as 1, 2, 3 with two of its numbers in hexadecimal, so both moves are the
    // same as in the plain game.
    QTest::newRow("moves apart by commas and in hexadecimal")
        << problem + QStringList{"2,75", "1,2,1", "$1 2 x3"} << 0 << 2;
    QTest::newRow("one junk line") << problem + QStringList{"hello"} << 7 << 0;
    QTest::newRow("junk after blank lines") << problem + blanks + QStringList{"junk"} << 7 << 0;
    QTest::newRow("junk after the moves") << game + QStringList{"   1   2   1", "junk"} << 10 << 0;
    // The moves line says two, so a third move is as much a fault as junk, even though it is well
    // formed.
    QTest::newRow("a line more than the moves") << game + QStringList{"   1   2   1"} << 10 << 0;
    QTest::newRow("words in the moves line") << problem + QStringList{"手数 2"} << 7 << 0;
    QTest::newRow("digits and letters in the moves line") << problem + QStringList{"2 75s"} << 7 << 0;
    QTest::newRow("three numbers in the moves line") << problem + QStringList{"2 75 1"} << 7 << 0;
    QTest::newRow("four numbers in a move")
        << problem + QStringList{"   1 0", "   1   2   1   4"} << 8 << 0;
    QTest::newRow("a move in words") << problem + QStringList{"   1 0", "left 2 1"} << 8 << 0;
    // A 10 x 10 header over lines of junk: the first 21 make a grid without stars, and the
    // rest is no game.
    QStringList junk{"  10  10"};
    for (int i = 0; i < 2000; ++i)
        junk << QStringLiteral("zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz %1").arg(i);
    QTest::newRow("a 10 x 10 header over junk") << junk << 23 << 0;
}

// A text is read only when what follows its grid is a game part (the moves line and one line
// per move) followed by blank lines at most, or nothing: as a problem and as a game alike.
void TestPuzzleText::whatFollowsTheGridIsAGameOrNothing()
{
    QFETCH(QStringList, text);
    QFETCH(int, faultLine);
    QFETCH(int, moves);
    // Both ways of opening must agree on the verdict and on the fault line, so a broken game part
    // is refused even when the moves are not wanted.
    for (const bool withMoves : {false, true}) {
        TPuzzleContents contents;
        TPuzzleFault fault;
        const bool read = ParsePuzzleLines(text, withMoves, contents, fault);
        QVERIFY2(read == (faultLine == 0), qPrintable(fault.Reason));
        if (!read) {
            QCOMPARE(fault.Line, faultLine);
            // The window's refusal says that its board stays; the tool's names the file only.
            QVERIFY(!PuzzleFaultMessage(QStringLiteral("a.txt"), fault).contains(QStringLiteral("盤はそのまま")));
            QVERIFY(BoardKeptMessage(QStringLiteral("a.txt"), fault).endsWith(QStringLiteral("\n盤はそのままです。")));
            continue;
        }
        // Opened as a game, a bare problem counts as a game of no moves; opened as a problem, the
        // moves are checked but not handed out.
        QCOMPARE(contents.HasGame, withMoves);
        QCOMPARE(int(contents.Moves.size()), withMoves ? moves : 0);
        QCOMPARE(int(contents.Stars.size()), 2);
    }
}

void TestPuzzleText::brokenTextsAreRefusedAndChangeNothing_data()
{
    QTest::addColumn<QStringList>("text");
    QTest::addColumn<int>("line");

    const QStringList good = GameText(TwoRows, TwoRowsSolution, 75);
    auto with = [&](int index, const QString& replacement) {
        QStringList text = good;
        text[index] = replacement;
        return text;
    };

    // There is no line to name, and 0 tells the test not to look for one in the message.
    QTest::newRow("empty text") << QStringList{} << 0;
    QTest::newRow("no rows") << with(0, "   0   2") << 1;
    QTest::newRow("126 columns") << with(0, "   2 126") << 1;
    QTest::newRow("negative size") << with(0, "-3") << 1;
    QTest::newRow("huge size") << with(0, "99999999999 2") << 1;
    QTest::newRow("not a number") << with(0, "abc") << 1;
    QTest::newRow("short grid line") << with(3, "....") << 4;
    QTest::newRow("missing grid lines") << good.mid(0, 4) << 5;
    QTest::newRow("star on the top frame line") << with(1, "..w..") << 2;
    QTest::newRow("star on the bottom frame line") << with(5, "...b.") << 6;
    QTest::newRow("star on the left frame") << with(2, "w.w..") << 3;
    QTest::newRow("star on the right frame") << with(4, "..b.b") << 5;
    QTest::newRow("fewer move lines than moves") << with(6, "   3 75") << 10;
    QTest::newRow("negative move count") << with(6, "  -2") << 7;
    QTest::newRow("negative seconds") << with(6, "   2 -75") << 7;
    QTest::newRow("too many moves") << with(6, "65536 0") << 7;
    // One more than 2147483647, the largest signed 32-bit number.
    QTest::newRow("seconds beyond 32 bits") << with(6, "   2 2147483648") << 7;
    // A move must name a side, with one coordinate odd and the other even. (1, 1) is a cell, and
    // (2, 2) in the next row is a vertex.
    QTest::newRow("move on a cell") << with(7, "   1   1   1") << 8;
    QTest::newRow("move on a vertex") << with(8, "   1   2   2") << 9;
    // Row 2 with column 7 has the parity of a side, but the columns of a 2 x 2 board end at 4.
    QTest::newRow("move off the board") << with(8, "   1   2   7") << 9;
    QTest::newRow("empty move line") << with(7, "") << 8;
    // Cut to one byte, 300 would turn into 44, so the range has to be checked on the full number.
    QTest::newRow("huge button") << with(7, " 300   2   1") << 8;
    QTest::newRow("negative help count") << (good + QStringList{"HELP   2  -1"}) << 10;
    // Five digits fill more than the four columns, so no blank is left after HELP; the line is
    // still refused for its count.
    QTest::newRow("huge help count") << (good + QStringList{"HELP99999   0"}) << 10;
    QTest::newRow("help line of one word") << (good + QStringList{"HELP me"}) << 10;
    QTest::newRow("a line after the help line") << (good + QStringList{"HELP   1   1", "   3"}) << 11;
}

void TestPuzzleText::brokenTextsAreRefusedAndChangeNothing()
{
    QFETCH(QStringList, text);
    QFETCH(int, line);

    // The loaded game differs from the broken texts in size, moves and seconds, so anything taken
    // over from a refused text would show below.
    auto game = LoadGame(GameText(BlankPicture(3, 3), {{1, 2, 1}}, 12), true);
    QVERIFY(game);
    // The copy must be taken before the refused load, as it is what the board is compared with.
    auto before = std::make_unique<TRecordingGame>(*game);
    game->Calls().clear();

    game->MemoMondai = text;
    QVERIFY(!game->LoadPuzzleLines(true));

    // The error is the one call to the window: no redraw, no caption and no file written.
    QCOMPARE(game->Calls().size(), 1);
    QVERIFY2(game->Calls()[0].startsWith(QStringLiteral("Error 問題の文章")), qPrintable(game->Calls()[0]));
    if (line > 0)
        QVERIFY2(game->Calls()[0].contains(QStringLiteral("の%1行目").arg(line)),
                 qPrintable(game->Calls()[0]));
    // Besides the grid, the snapshot, the sizes, the moves, the seconds and the room groups are
    // compared, so a text refused late, as for its last move, must not have changed any of them
    // either.
    QVERIFY(game->Grid == before->Grid);
    QVERIFY(game->InitialGrid == before->InitialGrid);
    QCOMPARE(game->Rows, before->Rows);
    QCOMPARE(game->Cols, before->Cols);
    QCOMPARE(game->MoveCount, before->MoveCount);
    QCOMPARE(game->ElapsedSeconds, before->ElapsedSeconds);
    QVERIFY(game->RoomPool.Groups == before->RoomPool.Groups);
}

void TestPuzzleText::unreadableFilesAreRefusedWithTheirName()
{
    QFile binary(QStringLiteral("binary.txt"));
    QVERIFY(binary.open(QIODevice::WriteOnly));
    // The length is given because the data holds a zero byte, at which a plain literal would end.
    // The 16 bytes stop before the last line end.
    binary.write(QByteArray("   2   2\r\n\x81\x20\xff\x00..\r\n", 16));
    binary.close();
    QFile broken(QStringLiteral("broken.txt"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("   2   2\r\n.....\r\n");
    broken.close();

    auto game = std::make_unique<TRecordingGame>();
    // The marker shows that a refused read leaves the caller's lines untouched.
    QStringList lines{QStringLiteral("kept")};
    TPuzzleContents contents;
    QVERIFY(!game->ReadPuzzleFile(QStringLiteral("binary.txt"), true, lines, contents));
    QVERIFY(!game->ReadPuzzleFile(QStringLiteral("broken.txt"), true, lines, contents));
    QVERIFY(!game->ReadPuzzleFile(QStringLiteral("missing.txt"), true, lines, contents));
    QCOMPARE(lines, QStringList{QStringLiteral("kept")});
    // One error for each refused file, in the order of the calls; the checks below rely on that
    // order.
    QCOMPARE(game->Calls().size(), 3);
    QVERIFY(game->Calls()[0].contains(QStringLiteral("binary.txt")));
    QVERIFY(game->Calls()[1].contains(QStringLiteral("ファイル「broken.txt」の3行目")));
    QVERIFY(game->Calls()[2].contains(QStringLiteral("missing.txt")));
    // The system's reason is given in Japanese.
    QVERIFY2(game->Calls()[2].contains(QStringLiteral("ファイルかフォルダがありません")),
             qPrintable(game->Calls()[2]));
    QVERIFY2(!game->Calls()[2].contains(QStringLiteral("No such file")), qPrintable(game->Calls()[2]));
    QString error;
    // The folder does not exist, so the write fails, and the system's reason stands on the last
    // line of the error, already in Japanese.
    QVERIFY(!WriteBytesAtomically(QStringLiteral("nowhere/a.txt"), "a", error));
    QVERIFY2(error.endsWith(QStringLiteral("\nファイルかフォルダがありません")), qPrintable(error));
}

void TestPuzzleText::systemTextsAreJapanese_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("japanese");
    // The Japanese part and the line break stay; just the English reason is exchanged.
    QTest::newRow("no file") << "ファイル「a.txt」を開けません。\nNo such file or directory"
                             << "ファイル「a.txt」を開けません。\nファイルかフォルダがありません";
    QTest::newRow("read-only") << "…書き込めません。\nRead-only file system"
                               << "…書き込めません。\n読み出し専用の場所です";
    QTest::newRow("full disk") << "No space left on device" << "ディスクに空きがありません";
    QTest::newRow("no permission") << "Permission denied" << "使う権限がありません";
    QTest::newRow("image format") << "画像 a.png を読めません（Unsupported image format）。"
                                  << "画像 a.png を読めません（この形式の画像は読めません）。";
    QTest::newRow("image data") << "Unable to read image data" << "画像のデータが壊れているか、読めません";
    // The path sits in the middle of the sentence, so the words on both sides are translated and
    // the path is carried over.
    QTest::newRow("Qt's own sentence") << "Existing file /tmp/a.txt is not writable"
                                       << "今のファイル /tmp/a.txt に書き込めません";
    QTest::newRow("a Japanese message stays") << "盤の行が短すぎます。" << "盤の行が短すぎます。";
    QTest::newRow("a file named like an error stays")
        << "ファイル「Permission.txt」" << "ファイル「Permission.txt」";
}

// The English of the system and of Qt's readers, one table for the window and the tool.
void TestPuzzleText::systemTextsAreJapanese()
{
    QFETCH(QString, message);
    QFETCH(QString, japanese);
    QCOMPARE(JapaneseSystemText(message), japanese);
}

void TestPuzzleText::textFilesAreShiftJisOrUtf8_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QString>("text");

    // The second byte of the first character is the code of an ASCII backslash, so the text comes
    // out right only if bytes are decoded in pairs.
    QTest::newRow("Shift-JIS") << QByteArray("\x83\x5C\x90\xAF") << true << QStringLiteral("ソ星");
    // Bytes that read both ways are Shift-JIS: "ソ" in UTF-8 reads as two Shift-JIS characters.
    QTest::newRow("valid both ways") << QByteArray("\xE3\x82\xBD") << true << QStringLiteral("繧ｽ");
    // The mark itself does not become part of the text; left in, it would stand before the first
    // number of the header.
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF   1   2\r\n") << true
                                     << QStringLiteral("   1   2\r\n");
    QTest::newRow("mark, then both ways") << QByteArray("\xEF\xBB\xBF\xE3\x82\xBD") << true
                                          << QStringLiteral("ソ");
    // The third byte, 9F, opens a Shift-JIS pair that the CR cannot close. The bytes are therefore
    // no Shift-JIS and are read as UTF-8.
    QTest::newRow("UTF-8, not Shift-JIS") << QByteArray("\xE6\x98\x9F\r\n") << true
                                          << QStringLiteral("星\r\n");
    // The mark settles the matter: what follows must be UTF-8, and there is no second try as
    // Shift-JIS.
    QTest::newRow("mark, then Shift-JIS") << QByteArray("\xEF\xBB\xBF\x83\x5C") << false << QString();
    QTest::newRow("neither") << QByteArray("\x81\x20\xFF") << false << QString();
}

void TestPuzzleText::textFilesAreShiftJisOrUtf8()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, readable);
    QFETCH(QString, text);
    QString read;
    QCOMPARE(DecodeTextFile(bytes, read), readable);
    // On a refusal just the result counts; what is left in the text is not checked.
    if (readable)
        QCOMPARE(read, text);
}

void TestPuzzleText::utf8PuzzleFileOpensAndIsSavedAsShiftJis()
{
    // The puzzle is plain ASCII, so its Shift-JIS bytes equal the Latin-1 ones. Joining puts line
    // ends between the lines, and the last one is added by hand.
    const QByteArray shiftJis = PuzzleText(TwoRows).join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
    QFile file(QStringLiteral("utf8.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("\xEF\xBB\xBF" + shiftJis);
    file.close();

    auto game = std::make_unique<TRecordingGame>();
    QStringList lines;
    TPuzzleContents contents;
    QVERIFY2(game->ReadPuzzleFile(QStringLiteral("utf8.txt"), false, lines, contents),
             qPrintable(game->Calls().join('\n')));
    QCOMPARE(lines, PuzzleText(TwoRows));
    game->MemoMondai = lines;
    QVERIFY(game->LoadPuzzleLines(false));
    QVERIFY(game->SavePuzzleFile(QStringLiteral("saved.txt"), false));
    // The saved bytes equal the input without its mark, so the file is not written back in the
    // encoding it came in.
    QCOMPARE(FileBytes(QStringLiteral("saved.txt")), shiftJis);
}

void TestPuzzleText::failedSaveKeepsTheChangesUnsaved()
{
    auto game = LoadGame(PuzzleText(TwoRows), true);
    QVERIFY(game);
    // The click gives the game a change to lose; the flag must still be set after both failed
    // saves.
    game->MarkLine(mbLeft, 2, 1);
    QVERIFY(QDir().mkdir(QStringLiteral("taken.txt")));  // a folder where the file should go
    game->Calls().clear();

    QVERIFY(!game->SavePuzzleFile(QStringLiteral("taken.txt"), true));
    QVERIFY(!game->SavePuzzleFile(QStringLiteral("no/such/folder/game.txt"), true));
    QVERIFY(game->Modified);
    QCOMPARE(game->Count(QStringLiteral("Error")), 2);
    QCOMPARE(game->Count(QStringLiteral("Written")), 0);

    // A disk that fills up half-way through the write leaves the old file whole.
    QVERIFY(game->SavePuzzleFile(QStringLiteral("old.txt"), false));
    const QByteArray old = FileBytes(QStringLiteral("old.txt"));
    game->MarkLine(mbLeft, 2, 3);
    {
        // The problem alone takes 45 bytes, 10 for the header and 7 for each of five grid lines,
        // so a limit of 20 breaks off the write partway.
        TFileSizeLimit limit(20);
        // Without an active limit the save would go through, and the checks after it would say
        // nothing about a full disk.
        QVERIFY(limit.Active);
        QVERIFY(!game->SavePuzzleFile(QStringLiteral("old.txt"), true));
    }
    QCOMPARE(FileBytes(QStringLiteral("old.txt")), old);
    QVERIFY(game->Modified);
}

// The fuzzer starts from these files; they only help while the reader accepts them.
void TestPuzzleText::fuzzSeedsAreValidPuzzleFiles()
{
    const QDir seeds(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../fuzz/corpus/puzzletext"));
    const QStringList names = seeds.entryList(QDir::Files);
    // An empty or misplaced folder would let the loop below pass without testing a single file.
    QVERIFY(names.size() >= 3);
    for (const QString& name : names) {
        auto game = std::make_unique<TRecordingGame>();
        QStringList lines;
        TPuzzleContents contents;
        // A seed has to pass twice: parsed from its bytes here, then loaded below with its moves
        // replayed on a board.
        QVERIFY2(game->ReadPuzzleFile(seeds.filePath(name), true, lines, contents),
                 qPrintable(game->Calls().join('\n')));
        game->MemoMondai = lines;
        QVERIFY(game->LoadPuzzleLines(true));
    }
}

// Qt runs the private slots as tests in the order they are declared. A slot whose name ends in
// _data is not a test but fills the table for the one of the same name, so the two names must be
// changed together.
QTEST_GUILESS_MAIN(TestPuzzleText)
#include "tst_puzzletext.moc"
