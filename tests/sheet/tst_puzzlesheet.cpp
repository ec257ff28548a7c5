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
    void LargeBoardsTurnOrSplit_data();
    void LargeBoardsTurnOrSplit();
    void PrintedPagesAreTurnedToo();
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

void TPuzzleSheetTest::LargeBoardsTurnOrSplit_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<int>("parts");
    // An upright page gives a board alone 178 x 256 mm (less 6 mm each way for the numbers of a
    // split board), a turned one 265 x 168 mm.
    QTest::newRow("5 x 6: upright, big enough") << 5 << 6 << false << 1;
    QTest::newRow("21 x 21: upright, 8.5 mm") << 21 << 21 << false << 1;
    QTest::newRow("15 x 30: turned, 8.8 mm instead of 5.9") << 15 << 30 << true << 1;
    QTest::newRow("21 x 40: turned, 6.6 mm instead of 4.4") << 21 << 40 << true << 1;
    QTest::newRow("24 x 60: two parts side by side, turned") << 24 << 60 << true << 2;
    QTest::newRow("60 x 24: two parts one above the other, upright") << 60 << 24 << false << 2;
    QTest::newRow("50 x 64: two parts, upright") << 50 << 64 << false << 2;
    QTest::newRow("125 x 125: four by three, upright") << 125 << 125 << false << 12;
}

// Every cell of a large board is printed on some page, none smaller than 5 mm; the parts of a
// split board overlap, and each page shows its part with its stars, its solution lines and the
// shared cells shaded.
void TPuzzleSheetTest::LargeBoardsTurnOrSplit()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(bool, landscape);
    QFETCH(int, parts);
    const TRoomPartition partition = RandomPartition(rows, cols, 5, 30);
    TSheetPuzzle item;
    item.Name = QStringLiteral("大きい盤");
    item.Puzzle = PuzzleOfPartition(partition);
    item.Verdict = vdUnique;  // the partition's rooms stand for the solution
    item.Solution = SegmentsBetweenRooms(item.Puzzle, partition.Owners);
    const TPuzzleSheet sheet({item}, true);
    QCOMPARE(sheet.PageCount(), 2 * parts);

    std::vector<int> coverings(static_cast<std::size_t>(rows * cols), 0);
    for (int pageNo = 0; pageNo < sheet.PageCount(); ++pageNo) {
        const TSheetPage& page = sheet.Page(pageNo);
        QCOMPARE(page.Landscape, landscape);
        QCOMPARE(page.Solution, pageNo >= parts);
        QCOMPARE(page.Split, parts > 1);
        const QImage image = sheet.PageImage(pageNo, CheckDpi);
        QCOMPARE(image.width() > image.height(), landscape);
        const QRectF pageRect(image.rect());
        const QRectF cells = parts > 1 ? sheet.PartRectOf(pageNo, pageRect)
                                       : sheet.BoardRectOf(0, pageRect);
        const double pixelsPerMm = CheckDpi / 25.4;
        const TSheetPart part = page.Part;
        QVERIFY2(cells.width() / part.Cols() >= MinSheetCellMm * pixelsPerMm - 0.01,
                 qPrintable(QString::number(cells.width() / part.Cols() / pixelsPerMm)));
        QVERIFY(pageRect.contains(cells));
        const QString fault =
            PartFault(image, cells, item.Puzzle, part, page.Solution ? &item.Solution : nullptr);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("page %1: ").arg(pageNo) + fault));
        if (page.Solution)
            continue;
        QCOMPARE(part.Count, parts);
        QCOMPARE(part.Number, pageNo + 1);
        for (int r = part.FirstRow; r <= part.LastRow; ++r)
            for (int c = part.FirstCol; c <= part.LastCol; ++c)
                ++coverings[static_cast<std::size_t>(r * cols + c)];
        // Neighbours share at least SheetPartOverlap rows or columns, as the part says.
        if (part.SharedLeft > 0) {
            const TSheetPart& left = sheet.Page(pageNo - 1).Part;
            QCOMPARE(part.SharedLeft, left.LastCol - part.FirstCol + 1);
            QVERIFY(part.SharedLeft >= SheetPartOverlap);
        }
        if (part.SharedTop > 0) {
            int across = 0;  // the parts of a row
            while (across < parts && sheet.Page(across).Part.FirstRow == 0)
                ++across;
            const TSheetPart& above = sheet.Page(pageNo - across).Part;
            QCOMPARE(above.FirstCol, part.FirstCol);
            QCOMPARE(part.SharedTop, above.LastRow - part.FirstRow + 1);
            QVERIFY(part.SharedTop >= SheetPartOverlap);
        }
        QVERIFY(InkIn(image, TitleBand(sheet, 0, image)) > 20);
    }
    for (int cell = 0; cell < rows * cols; ++cell)
        QVERIFY2(coverings[static_cast<std::size_t>(cell)] >= 1,
                 qPrintable(QStringLiteral("cell (%1, %2) is on no page").arg(cell / cols).arg(cell % cols)));
}

// The printer and the PDF turn each page as the sheet lays it out: a small board upright, then
// the two parts of a 24 x 60 board on landscape pages.
void TPuzzleSheetTest::PrintedPagesAreTurnedToo()
{
    std::vector<TSheetPuzzle> items(2);
    items[0].Name = QStringLiteral("小");
    items[0].Puzzle = PuzzleOfPartition(UniqueFixture());
    items[1].Name = QStringLiteral("大");
    items[1].Puzzle = PuzzleOfPartition(RandomPartition(24, 60, 2, 20));
    const TPuzzleSheet sheet(items, false);
    QCOMPARE(sheet.PageCount(), 3);
    QString error;
    const QList<QImage> pages = Pages(sheet, true, error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(pages.size(), 3);
    const QSize upright = TPuzzleSheet::PageSize(CheckDpi);
    QVERIFY(qAbs(pages[0].width() - upright.width()) <= 1);
    for (int pageNo = 1; pageNo < 3; ++pageNo) {
        QVERIFY2(qAbs(pages[pageNo].width() - upright.height()) <= 1, "a landscape page");
        QVERIFY(qAbs(pages[pageNo].height() - upright.width()) <= 1);
        const QRectF cells = sheet.PartRectOf(pageNo, QRectF(pages[pageNo].rect()));
        const QString fault = PartFault(pages[pageNo], cells, items[1].Puzzle,
                                        sheet.Page(pageNo).Part, nullptr);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("page %1: ").arg(pageNo) + fault));
    }
    const QString fault =
        BoardFault(pages[0], sheet.BoardRectOf(0, QRectF(pages[0].rect())), items[0].Puzzle, nullptr);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

QTEST_MAIN(TPuzzleSheetTest)
#include "tst_puzzlesheet.moc"
