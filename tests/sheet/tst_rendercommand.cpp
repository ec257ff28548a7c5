// brindlemar-tool render as a user runs it: the PNG and the PDF hold the sheet where it must be,
// a solution page says so when the puzzle has no unique solution (exit 1), and every refused
// request exits with 2, says why in Japanese and writes nothing.

#include "SheetChecks.h"
#include "ToolRun.h"
#include "VerdictPuzzles.h"
#include "WorkFolder.h"

#include "board/BoardTypes.h"
#include "files/TextFiles.h"
#include "sheet/PuzzleSheet.h"
#include "sheet/SheetFiles.h"
#include "solver/RandomPartition.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// Made once per run and kept: WriteFixtures writes this partition's puzzle to unique.txt, and
// WritesTheSheet takes the expected black lines from its Owners, so both must see the same rooms.
const TRoomPartition& UniqueFixture()
{
    static const TRoomPartition partition = UniquePartition(5, 6, 11, 10);
    return partition;
}

// Puts the input files in the current folder under relative names, so a test enters its
// TWorkFolder before calling this. A QVERIFY that fails here marks the test as failed but returns
// from this helper only.
void WriteFixtures()
{
    QString error;
    QVERIFY2(WriteTextFileLines(QStringLiteral("unique.txt"),
                                PuzzleFileLines(PuzzleOfPartition(UniqueFixture())), error),
             qPrintable(error));
    QVERIFY2(WriteTextFileLines(QStringLiteral("none.txt"), PuzzleFileLines(NoSolutionPuzzle()),
                                error),
             qPrintable(error));
    // The third grid line (line 4 of the file) is too short.
    QVERIFY2(WriteTextFileLines(QStringLiteral("malformed.txt"),
                                {QStringLiteral("   2   2"), QStringLiteral("....."),
                                 QStringLiteral("..w.."), QStringLiteral("..")},
                                error),
             qPrintable(error));
    // Three bytes that are no image. The --force row can load old.png as a page only if the tool
    // really replaced it, and the refused requests compare these bytes to see that it was left
    // alone. The file is closed when the helper returns, before the tool runs.
    QFile old(QStringLiteral("old.png"));
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
}

// A file that can't be opened gives an empty array, which differs from the expected "old", so a
// deleted old.png fails the comparison too.
QByteArray Bytes(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Qt Test calls a slot once for each row of its _data slot. Each call enters a work folder of its
// own and writes its own inputs, so no test builds on the output of another.
class TRenderCommandTest : public QObject {
    Q_OBJECT

private slots:
    void WritesTheSheet_data();
    void WritesTheSheet();
    void SolutionPageOfAPuzzleWithoutOne();
    void SolutionGivenUpAfterTheLimit();
    void RefusedRequestsWriteNothing_data();
    void RefusedRequestsWriteNothing();
    void JsonTellsWhatWasWritten();
    void LargeBoardTurnsAndSplitsItsPages_data();
    void LargeBoardTurnsAndSplitsItsPages();
};

void TRenderCommandTest::WritesTheSheet_data()
{
    // The test reads the output name from args as the word after "-o", so a new row needs both,
    // with the name directly behind the option.
    QTest::addColumn<QStringList>("args");  // after the input files
    QTest::addColumn<int>("dpi");           // of the images checked
    QTest::addColumn<bool>("solution");
    QTest::addColumn<QStringList>("inputs");
    const QStringList unique{"unique.txt"};
    QTest::newRow("PNG at the default resolution")
        << QStringList{"-o", "sheet.png"} << SheetPngDpi << false << unique;
    QTest::newRow("PNG at 72 dpi with its solution")
        << QStringList{"--dpi", "72", "-o", "sheet.png", "--solution"} << 72 << true << unique;
    // For a PDF the dpi column isn't passed to the tool: it is the resolution at which pdftoppm
    // turns the pages into pixels for checking.
    QTest::newRow("PDF with its solution")
        << QStringList{"--solution", "-o", "sheet.pdf"} << 100 << true << unique;
    QTest::newRow("an existing file replaced with --force")
        << QStringList{"-o", "old.png", "--force"} << SheetPngDpi << false << unique;
    // none.txt stands between two copies of unique.txt, so the boards differ within one page.
    // Without --solution its lack of a solution doesn't matter, and the status expected is still
    // 0.
    QTest::newRow("three puzzles on one PDF page")
        << QStringList{"-o", "three.pdf"} << 100 << false
        << QStringList{"unique.txt", "none.txt", "unique.txt"};
}

void TRenderCommandTest::WritesTheSheet()
{
    QFETCH(QStringList, args);
    QFETCH(int, dpi);
    QFETCH(bool, solution);
    QFETCH(QStringList, inputs);
    TWorkFolder folder;
    QVERIFY(folder.IsEntered());
    WriteFixtures();
    const TToolRun run = RunTool(QStringList{"render"} + inputs + args);
    QVERIFY2(run.Status == 0, qPrintable(run.Err));
    const QString out = args[args.indexOf(QStringLiteral("-o")) + 1];
    QList<QImage> pages;
    if (out.endsWith(QLatin1String(".pdf"))) {
        QString error;
        pages = PdfPages(out, dpi, error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    } else {
        // The pages stand one under the other in one image.
        const QImage image(out);
        const QSize page = TPuzzleSheet::PageSize(dpi);
        QCOMPARE(image.width(), page.width());
        // The image may be higher than its pages together, but by less than one page: with a
        // solution the height is at least two page heights and below three, without one at least
        // one and below two. This fixes the number of pages without fixing the space between them.
        QVERIFY(image.height() >= (solution ? 2 : 1) * page.height());
        QVERIFY(image.height() < (solution ? 3 : 2) * page.height());
        pages << image.copy(QRect(QPoint(0, 0), page)).convertToFormat(QImage::Format_RGB32);
        // The solution page is cut from the bottom edge upwards, so the space between the two
        // pages needn't be known here.
        if (solution)
            pages << image.copy(QRect(QPoint(0, image.height() - page.height()), page))
                         .convertToFormat(QImage::Format_RGB32);
    }
    QCOMPARE(pages.size(), solution ? 2 : 1);
    // Where the boards must be, by the sheet's layout of the same puzzles.
    std::vector<TSheetPuzzle> puzzles;
    // This layout is asked only for rectangles and page numbers and is never painted, so the name
    // and the solution stay empty and the verdict is just a value to fill the field.
    for (const QString& input : inputs)
        puzzles.push_back({QString(),
                           input == QLatin1String("unique.txt") ? PuzzleOfPartition(UniqueFixture())
                                                                : NoSolutionPuzzle(),
                           vdCancelled,
                           {}});
    const TPuzzleSheet layout(puzzles, solution);
    // Taken from the first puzzle, which is unique.txt in every row. The rows with a solution have
    // no other input, so these lines fit each solution page checked below.
    const std::vector<TSegment> black =
        SegmentsBetweenRooms(puzzles[0].Puzzle, UniqueFixture().Owners);
    for (int i = 0; i < int(puzzles.size()); ++i) {
        const TSolverPuzzle& puzzle = puzzles[std::size_t(i)].Puzzle;
        // The board is placed by the size the page image really has, not by the nominal page size,
        // so a pixel of rounding by pdftoppm moves the expected points along with it.
        const QRectF board = layout.BoardRectOf(i, QRectF(pages[0].rect()));
        QString fault = BoardFault(pages[layout.PageOfPuzzle(i, false)], board, puzzle, nullptr);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("puzzle %1: ").arg(i) + fault));
        if (solution) {
            fault = BoardFault(pages[layout.PageOfPuzzle(i, true)], board, puzzle, &black);
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("solution page: ") + fault));
        }
    }
}

void TRenderCommandTest::SolutionPageOfAPuzzleWithoutOne()
{
    TWorkFolder folder;
    QVERIFY(folder.IsEntered());
    WriteFixtures();
    // Status 1 goes with a finished file: the PDF must still hold the puzzle page and a solution
    // page. Only the pages are counted, so 50 dpi is enough.
    const TToolRun run = RunTool({"render", "none.txt", "--solution", "-o", "none.pdf"});
    QCOMPARE(run.Status, 1);
    QVERIFY2(run.Err.contains(QStringLiteral("解がありません")), qPrintable(run.Err));
    QString error;
    QCOMPARE(PdfPages(QStringLiteral("none.pdf"), 50, error).size(), 2);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TRenderCommandTest::SolutionGivenUpAfterTheLimit()
{
    // A 50 x 64 board of big rooms keeps the search busy for minutes: with a limit the sheet is
    // still written, its solution page says the search was given up, and the status is 1.
    TWorkFolder folder;
    QVERIFY(folder.IsEntered());
    QString error;
    QVERIFY2(WriteTextFileLines(QStringLiteral("hard.txt"),
                                PuzzleFileLines(PuzzleOfPartition(RandomPartition(50, 64, 5, 40))),
                                error),
             qPrintable(error));
    // Nothing looks at the pixels of this sheet, so a low resolution keeps the painting small and
    // the time goes to the search.
    const TToolRun run = RunTool(
        {"render", "hard.txt", "--solution", "--limit", "0.2", "--dpi", "36", "-o", "hard.png"});
    QCOMPARE(run.Status, 1);
    // Compared with the text the program itself supplies for vdCancelled, so a new wording there
    // needs no change here.
    QVERIFY2(run.Err.contains(NoSolutionText(vdCancelled)), qPrintable(run.Err));
    QVERIFY(QFile::exists(QStringLiteral("hard.png")));
}

void TRenderCommandTest::RefusedRequestsWriteNothing_data()
{
    // args follow the word "render"; said is a piece of the message expected on the error output,
    // enough to tell which refusal took place.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("said");
    QTest::newRow("missing file") << QStringList{"missing.txt", "-o", "a.png"}
                                  << QStringLiteral("missing.txt");
    QTest::newRow("malformed file") << QStringList{"malformed.txt", "-o", "a.png"}
                                    << QStringLiteral("4行目");
    QTest::newRow("unknown kind of output") << QStringList{"unique.txt", "-o", "a.jpg"}
                                            << QStringLiteral(".png か .pdf");
    QTest::newRow("no output") << QStringList{"unique.txt"} << QStringLiteral("-o");
    QTest::newRow("no puzzle") << QStringList{"-o", "a.png"} << QStringLiteral("問題ファイル");
    // The good puzzle comes first, so a tool that wrote its output before reading every input
    // would leave a.png behind and be caught.
    QTest::newRow("one of two puzzles malformed")
        << QStringList{"unique.txt", "malformed.txt", "-o", "a.png"} << QStringLiteral("4行目");
    QTest::newRow("resolution not a number") << QStringList{"unique.txt", "--dpi", "x", "-o", "a.png"}
                                             << QStringLiteral("--dpi");
    QTest::newRow("resolution too high") << QStringList{"unique.txt", "--dpi", "5000", "-o", "a.png"}
                                         << QStringLiteral("--dpi");
    // --solution is given here so that the value 0 is the only ground for refusal; the next row
    // has a valid limit and lacks --solution instead.
    QTest::newRow("limit of nothing")
        << QStringList{"unique.txt", "--solution", "--limit", "0", "-o", "a.png"}
        << QStringLiteral("--limit");
    QTest::newRow("limit without a solution") << QStringList{"unique.txt", "--limit", "5", "-o", "a.png"}
                                              << QStringLiteral("--solution");
    QTest::newRow("unknown option") << QStringList{"unique.txt", "--colour", "-o", "a.png"}
                                    << QStringLiteral("知らないオプション");
    QTest::newRow("existing output") << QStringList{"unique.txt", "-o", "old.png"}
                                     << QStringLiteral("--force");
    // The listing compared by the test includes folders, so creating "nowhere" on the way to the
    // refusal would fail as well.
    QTest::newRow("folder that does not exist")
        << QStringList{"unique.txt", "-o", "nowhere/a.png"} << QStringLiteral("書き込めません");
}

void TRenderCommandTest::RefusedRequestsWriteNothing()
{
    QFETCH(QStringList, args);
    QFETCH(QString, said);
    TWorkFolder folder;
    QVERIFY(folder.IsEntered());
    WriteFixtures();
    // Taken after the fixtures are written, so that the only difference the second listing could
    // show comes from the tool. QDir sorts by name by default, which lets the two lists be
    // compared directly.
    const QStringList before = QDir().entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    const TToolRun run = RunTool(QStringList{"render"} + args);
    QCOMPARE(run.Status, 2);
    QVERIFY2(run.Err.contains(said), qPrintable(run.Err));
    QVERIFY(run.Out.isEmpty());
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), before);
    // The listing holds names only; an old.png overwritten in place would show up only in its
    // content.
    QCOMPARE(Bytes(QStringLiteral("old.png")), QByteArray("old"));
}

void TRenderCommandTest::JsonTellsWhatWasWritten()
{
    TWorkFolder folder;
    QVERIFY(folder.IsEntered());
    WriteFixtures();
    // One puzzle with a unique solution and one with none: the second alone makes the status 1,
    // while the sheet is written for both.
    TToolRun run = RunTool(
        {"render", "--json", "unique.txt", "none.txt", "--solution", "-o", "sheet.pdf"});
    QCOMPARE(run.Status, 1);
    // With --json the remark on the unsolvable puzzle belongs in the "note" of its entry, and the
    // error output stays empty.
    QVERIFY2(run.Err.isEmpty(), qPrintable(run.Err));
    QJsonParseError parseError;
    QJsonObject root = QJsonDocument::fromJson(run.Out.toUtf8(), &parseError).object();
    // Checked before any field is read: text that doesn't parse gives an empty object, whose
    // fields would fail one by one without saying why.
    QCOMPARE(parseError.error, QJsonParseError::NoError);
    QCOMPARE(root["output"].toString(), QStringLiteral("sheet.pdf"));
    QCOMPARE(root["pages"].toInt(), 2);  // the two puzzles share a page, and their solutions
    QCOMPARE(root["status"].toInt(), 1);
    const QJsonArray files = root["files"].toArray();
    QCOMPARE(files.size(), 2);
    // The entries stand in the order of the inputs on the command line, unique.txt and then
    // none.txt.
    QCOMPARE(files[0]["verdict"].toString(), QStringLiteral("unique"));
    QCOMPARE(files[1]["verdict"].toString(), QStringLiteral("none"));
    QCOMPARE(files[1]["note"].toString(), NoSolutionText(vdNone));
    QVERIFY(QFile::exists(QStringLiteral("sheet.pdf")));

    // A refusal is JSON too, wherever --json stands, and writes nothing.
    run = RunTool({"render", "malformed.txt", "-o", "a.png", "--json"});
    QCOMPARE(run.Status, 2);
    QVERIFY2(run.Err.isEmpty(), qPrintable(run.Err));
    root = QJsonDocument::fromJson(run.Out.toUtf8(), &parseError).object();
    QCOMPARE(parseError.error, QJsonParseError::NoError);
    QCOMPARE(root["status"].toInt(), 2);
    QVERIFY(root["error"].toString().contains(QStringLiteral("4行目")));
    QVERIFY(!QFile::exists(QStringLiteral("a.png")));
}

void TRenderCommandTest::LargeBoardTurnsAndSplitsItsPages_data()
{
    QTest::addColumn<QString>("out");
    // Only the extension differs between the rows; it selects the kind of output, and the test
    // chooses its way of measuring the pages by it.
    QTest::newRow("PNG") << "big.png";
    QTest::newRow("PDF") << "big.pdf";
}

// A 24 x 60 board would get cells of 3 mm on an upright page: it is split in two parts side by
// side on landscape pages.
void TRenderCommandTest::LargeBoardTurnsAndSplitsItsPages()
{
    QFETCH(QString, out);
    TWorkFolder folder;
    QVERIFY(folder.IsEntered());
    WriteFixtures();
    QString error;
    QVERIFY2(WriteTextFileLines(QStringLiteral("big.txt"),
                                PuzzleFileLines(PuzzleOfPartition(RandomPartition(24, 60, 3, 12))),
                                error),
             qPrintable(error));
    // The large board comes first, so the expected order is two landscape parts and then an
    // upright page for the small board, which doesn't share a page with a large one.
    const TToolRun run = RunTool({"render", "big.txt", "unique.txt", "--dpi", "50", "-o", out});
    QVERIFY2(run.Status == 0, qPrintable(run.Err));
    QVERIFY2(run.Err.isEmpty(), qPrintable(run.Err));
    QVERIFY2(run.Out.contains(QStringLiteral("3 ページ")), qPrintable(run.Out));
    const QSize upright = TPuzzleSheet::PageSize(50);
    QList<QSize> sizes;
    if (out.endsWith(QLatin1String(".pdf"))) {
        // Rendered at the same 50 dpi as the upright size above, so the pixel sizes can be
        // compared directly.
        for (const QImage& page : PdfPages(out, 50, error))
            sizes << page.size();
        QVERIFY2(error.isEmpty(), qPrintable(error));
    } else {
        // The pages one under the other, as wide as the widest.
        const QImage image(out);
        // The widest pages are the landscape ones, and their width is the height of an upright
        // page.
        QCOMPARE(image.width(), upright.height());
        QVERIFY(image.height() >= 2 * upright.width() + upright.height());
        // Integer arithmetic: 3 * 50 / 20 is 7, plus 1 is 8, so the image may exceed its three
        // pages by at most 7 pixels in height.
        QVERIFY(image.height() < 2 * upright.width() + upright.height() + 3 * 50 / 20 + 1);
        // One image doesn't tell where its pages end, so the sizes are filled in from the layout
        // that the width and height checks have just confirmed. The comparisons below therefore
        // test something new only for the PDF.
        sizes = {upright.transposed(), upright.transposed(), upright};
    }
    QCOMPARE(sizes.size(), 3);
    // The first two pages are the parts of the large board. One pixel either way is allowed
    // because pdftoppm may round a page's size differently.
    for (int i = 0; i < 2; ++i) {
        QVERIFY2(qAbs(sizes[i].width() - upright.height()) <= 1, "a landscape page");
        QVERIFY2(qAbs(sizes[i].height() - upright.width()) <= 1, "a landscape page");
    }
    QVERIFY(qAbs(sizes[2].width() - upright.width()) <= 1);
}

// The class with Q_OBJECT is defined in this .cpp file, so the code moc generates for it has to be
// included here, after the class.
QTEST_MAIN(TRenderCommandTest)
#include "tst_rendercommand.moc"
