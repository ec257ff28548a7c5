// The star count report "CrossCheck.txt": compared byte for byte with fixtures written
// independently in code page 932, its lines for every doubled row and column, and writes that
// fail without harming the report already there.

#include "FileSizeLimit.h"
#include "TestBoards.h"
#include "WorkFolder.h"

#include "files/TextFiles.h"

#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Runs the game's report writer in an empty folder and checks the file it leaves there. Before
// each data row init() enters a new work folder, and cleanup() drops it afterwards, so the
// relative report name below always means a file of that row alone. A test sets up a board with
// StartGame(), sometimes puts an older report or a blocked name in the way, calls
// WriteStarCountReport() and then reads the bytes or lines back. Error messages are taken from the
// calls the recording game has logged.
const QString ReportName = u"CrossCheck.txt"_s;

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opening with WriteOnly alone truncates, so nothing of an earlier file of that name stays. A
// short write counts as failure.
bool WriteBytes(const QString& name, const QByteArray& bytes)
{
    QFile file(name);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Keeps the order of the calls and cuts off the six characters of "Error ", leaving just the
// message.
QStringList Errors(TRecordingGame& game)
{
    QStringList errors;
    for (const QString& call : game.Calls()) {
        if (call.startsWith(u"Error "_s))
            errors << call.mid(6);
    }
    return errors;
}

// A 3 x 4 board with stars on cells (1,1), (1,3), (5,7), on a vertical side (3,4), on a
// horizontal side (2,5) and on the corners (4,2) and (4,6).
QStringList MixedPicture()
{
    // Positions are in doubled coordinates: odd, odd is the middle of a cell, one even number a
    // side, two even numbers a corner. A 3 x 4 board thus has inner rows 1 to 5 and inner columns
    // 1 to 7, and (5,7) is the last position of both.
    QStringList picture = BlankPicture(3, 4);
    PutStar(picture, 1, 1, u'w');
    PutStar(picture, 1, 3, u'w');
    PutStar(picture, 5, 7, u'b');
    PutStar(picture, 3, 4, u'b');
    PutStar(picture, 2, 5, u'w');
    PutStar(picture, 4, 2, u'w');
    PutStar(picture, 4, 6, u'b');
    return picture;
}

}  // namespace

class TestStarCountReport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void reportMatchesFixture_data();
    void reportMatchesFixture();
    void oneLinePerDoubledRowAndColumn_data();
    void oneLinePerDoubledRowAndColumn();
    void largeCountsTakeMoreCharacters();
    void failedWriteKeepsOldReport_data();
    void failedWriteKeepsOldReport();

private:
    // Absolute, because the current folder changes before every test.
    QString DataDir;
    std::unique_ptr<TWorkFolder> WorkDir;
};

void TestStarCountReport::initTestCase()
{
    DataDir = QFileInfo(QFINDTESTDATA("../data/crosscheck-3x4.txt")).absolutePath();
    QVERIFY(!DataDir.isEmpty());
}

void TestStarCountReport::init()
{
    QVERIFY(EnterFreshWorkFolder(WorkDir));
}

void TestStarCountReport::cleanup()
{
    WorkDir.reset();
}

void TestStarCountReport::reportMatchesFixture_data()
{
    QTest::addColumn<QStringList>("picture");
    QTest::addColumn<bool>("frameStars");
    QTest::addColumn<QByteArray>("oldReport");
    QTest::addColumn<QString>("fixture");

    QTest::newRow("stars on cells, sides and corners")
        << MixedPicture() << false << QByteArray() << u"crosscheck-3x4.txt"_s;
    // Shares the fixture of the row above, so one frame star too many in a count breaks the
    // comparison.
    QTest::newRow("stars on the frame not counted")
        << MixedPicture() << true << QByteArray() << u"crosscheck-3x4.txt"_s;
    // If the writer did not truncate, the tail of these 4000 bytes would follow the new report.
    QTest::newRow("longer old report replaced")
        << MixedPicture() << false << QByteArray(4000, 'x') << u"crosscheck-3x4.txt"_s;
    QTest::newRow("1 x 1 board without stars")
        << BlankPicture(1, 1) << false << QByteArray() << u"crosscheck-1x1.txt"_s;
}

void TestStarCountReport::reportMatchesFixture()
{
    QFETCH(QStringList, picture);
    QFETCH(bool, frameStars);
    QFETCH(QByteArray, oldReport);
    QFETCH(QString, fixture);
    if (!oldReport.isEmpty())
        QVERIFY(WriteBytes(ReportName, oldReport));
    auto game = StartGame(picture);
    QVERIFY(game);
    if (frameStars) {
        // The editor never puts stars there; a report must not count them if they are there.
        const int lastRow = 2 * game->Rows;
        const int lastCol = 2 * game->Cols;
        game->Grid(0, 0).Star = scBlack;
        game->Grid(0, 3).Star = scWhite;
        game->Grid(lastRow, 5).Star = scBlack;
        // These two stars stand in doubled row 3, which is reported, so leaving out rows 0 and 6
        // is not enough: the count along a row must skip columns 0 and 8 too.
        game->Grid(3, 0).Star = scWhite;
        game->Grid(3, lastCol).Star = scBlack;
        game->Grid(lastRow, lastCol).Star = scWhite;
    }

    QVERIFY(game->WriteStarCountReport());
    QCOMPARE(ReadBytes(ReportName), ReadBytes(DataDir + u'/' + fixture));
    QVERIFY(Errors(*game).isEmpty());
}

void TestStarCountReport::oneLinePerDoubledRowAndColumn_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("rowLines");
    QTest::addColumn<int>("colLines");

    // n cells in a direction have 2n - 1 inner lines: 10 cells and the 9 sides between them make
    // 19.
    QTest::newRow("small 10 x 10") << 10 << 10 << 19 << 19;
    QTest::newRow("medium 25 x 25") << 25 << 25 << 49 << 49;
    QTest::newRow("large 31 x 45") << 31 << 45 << 61 << 89;
    QTest::newRow("largest 125 x 125") << 125 << 125 << 249 << 249;
}

void TestStarCountReport::oneLinePerDoubledRowAndColumn()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(int, rowLines);
    QFETCH(int, colLines);
    auto game = StartGame(rows, cols);
    QVERIFY(game);

    QVERIFY(game->WriteStarCountReport());
    QStringList lines;
    QString error;
    QVERIFY2(ReadTextFileLines(ReportName, lines, error), qPrintable(error));
    // The 2 stands for the two headings; no blank line separates the parts.
    QCOMPARE(lines.size(), 2 + rowLines + colLines);
    QCOMPARE(lines[0], u"各行の星の数"_s);
    // The line number is padded with spaces to four places, so row 1 starts with three spaces.
    for (int r = 1; r <= rowLines; ++r)
        QCOMPARE(lines[r], u"%1行目：　○ 0個，● 0個"_s.arg(r, 4));
    QCOMPARE(lines[1 + rowLines], u"各列の星の数"_s);
    for (int c = 1; c <= colLines; ++c)
        QCOMPARE(lines[1 + rowLines + c], u"%1列目：　○ 0個，● 0個"_s.arg(c, 4));
}

// 119 white stars along the first doubled row of a 2 x 60 board, 12 black cells in its third.
void TestStarCountReport::largeCountsTakeMoreCharacters()
{
    auto game = StartGame(2, 60);
    QVERIFY(game);
    // Even columns are sides between cells, so 60 cells give 2 * 60 - 1 = 119 places for a star.
    for (int c = 1; c <= 119; ++c)
        game->Grid(1, c).Star = scWhite;
    for (int c = 1; c <= 23; c += 2)
        game->Grid(3, c).Star = scBlack;

    QVERIFY(game->WriteStarCountReport());
    QStringList lines;
    QString error;
    QVERIFY2(ReadTextFileLines(ReportName, lines, error), qPrintable(error));
    QCOMPARE(lines.size(), 2 + 3 + 119);
    // Counts are padded to two places, and a third digit widens the line instead of being cut.
    QCOMPARE(lines[1], u"   1行目：　○119個，● 0個"_s);
    QCOMPARE(lines[2], u"   2行目：　○ 0個，● 0個"_s);
    QCOMPARE(lines[3], u"   3行目：　○ 0個，●12個"_s);
    // Index 4 is the column heading, so column c stands at index 4 + c. Column 1 has a white star
    // in row 1 and a black one in row 3.
    QCOMPARE(lines[5], u"   1列目：　○ 1個，● 1個"_s);
    QCOMPARE(lines[6], u"   2列目：　○ 1個，● 0個"_s);
    QCOMPARE(lines[5 + 24], u"  25列目：　○ 1個，● 0個"_s);
}

void TestStarCountReport::failedWriteKeepsOldReport_data()
{
    QTest::addColumn<bool>("nameTakenByDirectory");

    QTest::newRow("name taken by a directory") << true;
    QTest::newRow("disk full half-way") << false;
}

void TestStarCountReport::failedWriteKeepsOldReport()
{
    QFETCH(bool, nameTakenByDirectory);
    const QByteArray oldReport = "old report\r\n";
    if (nameTakenByDirectory)
        QVERIFY(QDir().mkdir(ReportName));
    else
        QVERIFY(WriteBytes(ReportName, oldReport));
    auto game = StartGame(MixedPicture());
    QVERIFY(game);

    std::optional<TFileSizeLimit> limit;
    if (!nameTakenByDirectory) {
        // Set only after the old report is written and the game started, so that the limit meets
        // nothing but the new report.
        limit.emplace(40);
        QVERIFY(limit->Active);
    }
    const bool written = game->WriteStarCountReport();
    // Lifted before any check, since a failing check returns at once and the later ones use files
    // again.
    limit.reset();
    QVERIFY(!written);
    const QStringList errors = Errors(*game);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].contains(ReportName), qPrintable(errors[0]));
    if (nameTakenByDirectory)
        QVERIFY(QFileInfo(ReportName).isDir());
    else
        QCOMPARE(ReadBytes(ReportName), oldReport);
    // Hidden entries are listed too, so a temporary file left behind by the failed write shows up
    // here.
    QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{ReportName});
}

QTEST_GUILESS_MAIN(TestStarCountReport)
#include "tst_starcountreport.moc"
