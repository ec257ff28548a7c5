// The puzzle sheet as it comes out on paper: every page painted directly and through a PDF
// turned back into pixels, checked where the board must be (the frame, the stars as rings and
// discs, the black lines of the solution and no others), the refusal to draw a solution that is
// not the only one, and small boards sharing a page.

#include "SheetChecks.h"
#include "VerdictPuzzles.h"

#include "board/BoardTypes.h"
#include "sheet/PuzzleSheet.h"
#include "sheet/SheetFiles.h"
#include "solver/ExactSolver.h"
#include "solver/RandomPartition.h"

#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(TSolverPuzzle)

namespace {

constexpr int CheckDpi = 100;

// A 6 x 7 puzzle with one solution, known from the partition it was made from.
const TRoomPartition& UniqueFixture()
{
    static const TRoomPartition partition = UniquePartition(6, 7, 3, 12);
    return partition;
}

TSheetPuzzle Solved(const QString& name, const TSolverPuzzle& puzzle)
{
    TSheetPuzzle item;
    item.Name = name;
    item.Puzzle = puzzle;
    SolveSheetPuzzle(item);
    return item;
}

// The pages of sheet as images at CheckDpi, painted directly or through a PDF.
QList<QImage> Pages(const TPuzzleSheet& sheet, bool throughPdf, QString& error)
{
    QList<QImage> pages;
    if (!throughPdf) {
        for (int page = 0; page < sheet.PageCount(); ++page)
            pages << sheet.PageImage(page, CheckDpi);
        return pages;
    }
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sheet.pdf"));
    if (!WriteSheetPdf(sheet, path, 300, error))
        return pages;
    return PdfPages(path, CheckDpi, error);
}

// The band of the title above the board area of puzzle index.
QRect TitleBand(const TPuzzleSheet& sheet, int index, const QImage& page)
{
    const QRectF area = sheet.BoardAreaOf(index, QRectF(page.rect()));
    const double mm = page.width() / 210.0;
    return QRectF(area.left(), area.top() - 10 * mm, area.width(), 9 * mm).toRect();
}

}  // namespace

class TPuzzleSheetTest : public QObject {
    Q_OBJECT

private slots:
    void PagesShowTheBoardAndItsSolution_data();
    void PagesShowTheBoardAndItsSolution();
    void NoSolutionIsDrawnUnlessItIsTheOnlyOne_data();
    void NoSolutionIsDrawnUnlessItIsTheOnlyOne();
    void SmallBoardsShareAPage_data();
    void SmallBoardsShareAPage();
};

void TPuzzleSheetTest::PagesShowTheBoardAndItsSolution_data()
{
    QTest::addColumn<bool>("throughPdf");
    QTest::newRow("painted page") << false;
    QTest::newRow("PDF through pdftoppm") << true;
}

void TPuzzleSheetTest::PagesShowTheBoardAndItsSolution()
{
    QFETCH(bool, throughPdf);
    const TSolverPuzzle puzzle = PuzzleOfPartition(UniqueFixture());
    const std::vector<TSegment> black = SegmentsBetweenRooms(puzzle, UniqueFixture().Owners);
    TSheetPuzzle item = Solved(QStringLiteral("問題"), puzzle);
    QCOMPARE(int(item.Verdict), int(vdUnique));
    const TPuzzleSheet sheet({item}, true);
    QString error;
    const QList<QImage> pages = Pages(sheet, throughPdf, error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(pages.size(), 2);
    // pdftoppm may round the page's height the other way.
    QCOMPARE(pages[0].width(), TPuzzleSheet::PageSize(CheckDpi).width());
    QVERIFY(qAbs(pages[0].height() - TPuzzleSheet::PageSize(CheckDpi).height()) <= 1);

    const QRectF board = sheet.BoardRectOf(0, QRectF(pages[0].rect()));
    QString fault = BoardFault(pages[0], board, puzzle, nullptr);
    QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("puzzle page: ") + fault));
    fault = BoardFault(pages[1], board, puzzle, &black);
    QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("solution page: ") + fault));
    for (const QImage& page : pages)
        QVERIFY(InkIn(page, TitleBand(sheet, 0, page)) > 20);
}

void TPuzzleSheetTest::NoSolutionIsDrawnUnlessItIsTheOnlyOne_data()
{
    QTest::addColumn<TSolverPuzzle>("puzzle");
    QTest::addColumn<int>("verdict");
    QTest::newRow("several solutions") << SeveralPuzzle() << int(vdSeveral);
    QTest::newRow("no solution") << NoSolutionPuzzle() << int(vdNone);
}

void TPuzzleSheetTest::NoSolutionIsDrawnUnlessItIsTheOnlyOne()
{
    QFETCH(TSolverPuzzle, puzzle);
    QFETCH(int, verdict);
    const TSheetPuzzle item = Solved(QStringLiteral("問題"), puzzle);
    QCOMPARE(int(item.Verdict), verdict);
    QVERIFY(item.Solution.empty());
    const TPuzzleSheet sheet({item}, true);
    QCOMPARE(sheet.PageCount(), 2);
    const QImage puzzlePage = sheet.PageImage(0, CheckDpi);
    const QImage solutionPage = sheet.PageImage(1, CheckDpi);
    const QRectF board = sheet.BoardRectOf(0, QRectF(puzzlePage.rect()));
    const QString fault = BoardFault(puzzlePage, board, puzzle, nullptr);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // No frame where the board would be; a sentence instead, at the top of the area.
    for (int r = 1; r < 2 * puzzle.Rows; r += 2)
        QVERIFY(!IsInk(solutionPage.pixel(PixelOf(board, puzzle, r, 2 * puzzle.Cols))));
    for (int c = 1; c < 2 * puzzle.Cols; c += 2)
        QVERIFY(!IsInk(solutionPage.pixel(PixelOf(board, puzzle, 2 * puzzle.Rows, c))));
    const QRectF area = sheet.BoardAreaOf(0, QRectF(solutionPage.rect()));
    QVERIFY(InkIn(solutionPage, QRectF(area.topLeft(), QSizeF(area.width(), area.height() / 10))
                                    .toRect()) > 20);
}

void TPuzzleSheetTest::SmallBoardsShareAPage_data()
{
    QTest::addColumn<QList<int>>("sides");
    QTest::addColumn<int>("perPage");
    QTest::addColumn<int>("pages");
    QTest::newRow("a small board alone fills its page") << QList<int>{5} << 1 << 1;
    QTest::newRow("three small boards") << QList<int>{5, 5, 5} << 4 << 1;
    QTest::newRow("five small boards") << QList<int>{4, 5, 6, 7, 10} << 4 << 2;
    QTest::newRow("two middle-sized boards") << QList<int>{15, 15} << 2 << 1;
    QTest::newRow("three up to 20") << QList<int>{12, 20, 15} << 2 << 2;
    QTest::newRow("a large board among small ones") << QList<int>{5, 21} << 1 << 2;
}

void TPuzzleSheetTest::SmallBoardsShareAPage()
{
    QFETCH(QList<int>, sides);
    QFETCH(int, perPage);
    QFETCH(int, pages);
    std::vector<TSheetPuzzle> items;
    for (int side : sides) {
        TSheetPuzzle item;
        item.Name = QStringLiteral("盤%1").arg(side);
        item.Puzzle.Rows = side;
        item.Puzzle.Cols = side;
        const auto centre = static_cast<std::int16_t>(side);  // a vertex or a cell, inside
        item.Puzzle.Stars.push_back({centre, centre, side % 2 ? scBlack : scWhite});
        items.push_back(item);
    }
    const TPuzzleSheet sheet(items, false);
    QCOMPARE(BoardsPerPage(items), perPage);
    QCOMPARE(sheet.PageCount(), pages);
    QList<QImage> images;
    for (int page = 0; page < pages; ++page)
        images << sheet.PageImage(page, CheckDpi);
    const QRectF pageRect(images[0].rect());
    for (int i = 0; i < int(items.size()); ++i) {
        const QRectF board = sheet.BoardRectOf(i, pageRect);
        const int page = sheet.PageOfPuzzle(i, false);
        QCOMPARE(page, i / perPage);
        QVERIFY(pageRect.contains(board));
        for (int j = 0; j < i; ++j)
            if (sheet.PageOfPuzzle(j, false) == page)
                QVERIFY(!board.intersects(sheet.BoardRectOf(j, pageRect)));
        const QString fault = BoardFault(images[page], board, items[std::size_t(i)].Puzzle, nullptr);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("board %1: ").arg(i) + fault));
    }
}

QTEST_MAIN(TPuzzleSheetTest)
#include "tst_puzzlesheet.moc"
