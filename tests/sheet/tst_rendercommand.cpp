// brindlemar-tool render as a user runs it: the PNG and the PDF hold the sheet where it must be,
// a solution page says so when the puzzle has no unique solution (exit 1), and every refused
// request exits with 2, says why in Japanese and writes nothing.

#include "SheetChecks.h"
#include "ToolRun.h"
#include "WorkFolder.h"

#include "board/BoardTypes.h"
#include "files/TextFiles.h"
#include "sheet/PuzzleSheet.h"
#include "sheet/SheetFiles.h"
#include "solver/RandomPartition.h"

#include <QFile>
#include <QtTest>

namespace {

const TRoomPartition& UniqueFixture()
{
    static const TRoomPartition partition = UniquePartition(5, 6, 11, 10);
    return partition;
}

// One star on the left cell of a 1 x 3 board: the other cells mirror off the board.
TSolverPuzzle NoSolutionPuzzle()
{
    TSolverPuzzle puzzle;
    puzzle.Rows = 1;
    puzzle.Cols = 3;
    puzzle.Stars.push_back({1, 1, scWhite});
    return puzzle;
}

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
    QFile old(QStringLiteral("old.png"));
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
}

QByteArray Bytes(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class TRenderCommandTest : public QObject {
    Q_OBJECT

private slots:
    void WritesTheSheet_data();
    void WritesTheSheet();
    void SolutionPageOfAPuzzleWithoutOne();
    void RefusedRequestsWriteNothing_data();
    void RefusedRequestsWriteNothing();
};

void TRenderCommandTest::WritesTheSheet_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("dpi");  // of the image checked
    QTest::addColumn<bool>("solution");
    QTest::newRow("PNG at the default resolution") << QStringList{"-o", "sheet.png"} << SheetPngDpi
                                                   << false;
    QTest::newRow("PNG at 72 dpi with its solution")
        << QStringList{"--dpi", "72", "-o", "sheet.png", "--solution"} << 72 << true;
    QTest::newRow("PDF with its solution") << QStringList{"--solution", "-o", "sheet.pdf"} << 100
                                           << true;
    QTest::newRow("an existing file replaced with --force")
        << QStringList{"-o", "old.png", "--force"} << SheetPngDpi << false;
}

void TRenderCommandTest::WritesTheSheet()
{
    QFETCH(QStringList, args);
    QFETCH(int, dpi);
    QFETCH(bool, solution);
    TWorkFolder folder;
    QVERIFY(folder.IsEntered());
    WriteFixtures();
    const TToolRun run = RunTool(QStringList{"render", "unique.txt"} + args);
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
        QVERIFY(image.height() >= (solution ? 2 : 1) * page.height());
        QVERIFY(image.height() < (solution ? 3 : 2) * page.height());
        pages << image.copy(QRect(QPoint(0, 0), page)).convertToFormat(QImage::Format_RGB32);
        if (solution)
            pages << image.copy(QRect(QPoint(0, image.height() - page.height()), page))
                         .convertToFormat(QImage::Format_RGB32);
    }
    QCOMPARE(pages.size(), solution ? 2 : 1);
    const TSolverPuzzle puzzle = PuzzleOfPartition(UniqueFixture());
    const TPuzzleSheet layout({TSheetPuzzle{QString(), puzzle, vdCancelled, {}}}, solution);
    const QRectF board = layout.BoardRectOf(0, QRectF(pages[0].rect()));
    QString fault = BoardFault(pages[0], board, puzzle, nullptr);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    if (solution) {
        const std::vector<TSegment> black = SegmentsBetweenRooms(puzzle, UniqueFixture().Owners);
        fault = BoardFault(pages[1], board, puzzle, &black);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("solution page: ") + fault));
    }
}

void TRenderCommandTest::SolutionPageOfAPuzzleWithoutOne()
{
    TWorkFolder folder;
    QVERIFY(folder.IsEntered());
    WriteFixtures();
    const TToolRun run = RunTool({"render", "none.txt", "--solution", "-o", "none.pdf"});
    QCOMPARE(run.Status, 1);
    QVERIFY2(run.Err.contains(QStringLiteral("解がありません")), qPrintable(run.Err));
    QString error;
    QCOMPARE(PdfPages(QStringLiteral("none.pdf"), 50, error).size(), 2);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TRenderCommandTest::RefusedRequestsWriteNothing_data()
{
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
    QTest::newRow("two puzzles") << QStringList{"unique.txt", "none.txt", "-o", "a.png"}
                                 << QStringLiteral("一つ");
    QTest::newRow("resolution not a number") << QStringList{"unique.txt", "--dpi", "x", "-o", "a.png"}
                                             << QStringLiteral("--dpi");
    QTest::newRow("resolution too high") << QStringList{"unique.txt", "--dpi", "5000", "-o", "a.png"}
                                         << QStringLiteral("--dpi");
    QTest::newRow("unknown option") << QStringList{"unique.txt", "--colour", "-o", "a.png"}
                                    << QStringLiteral("知らないオプション");
    QTest::newRow("existing output") << QStringList{"unique.txt", "-o", "old.png"}
                                     << QStringLiteral("--force");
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
    const QStringList before = QDir().entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    const TToolRun run = RunTool(QStringList{"render"} + args);
    QCOMPARE(run.Status, 2);
    QVERIFY2(run.Err.contains(said), qPrintable(run.Err));
    QVERIFY(run.Out.isEmpty());
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), before);
    QCOMPARE(Bytes(QStringLiteral("old.png")), QByteArray("old"));
}

QTEST_MAIN(TRenderCommandTest)
#include "tst_rendercommand.moc"
