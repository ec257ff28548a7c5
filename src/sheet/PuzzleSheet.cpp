#include "sheet/PuzzleSheet.h"

#include "board/PuzzleGame.h"
#include "files/PuzzleText.h"
#include "solver/ExactSolver.h"
#include "surface/JapaneseFonts.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The look of the sheet, in parts of a cell side unless said otherwise.
constexpr QRgb PaperColour = 0xFFFFFFFF;
constexpr QRgb InkColour = 0xFF000000;
constexpr QRgb GridColour = 0xFFA0A0A0;    // the inner grid lines: light, never taken for ink
constexpr QRgb PageGapColour = 0xFFC0C0C0;  // between the pages of a sheet image
constexpr double GridWidth = 0.03;
constexpr double SolutionWidth = 0.12;
constexpr double FrameWidth = 0.14;
constexpr double StarRadius = 0.3;
constexpr double StarRingWidth = 0.08;
// Lines are never thinner than this many device pixels, so that they show at any resolution.
constexpr double ThinnestLine = 1.0;

// The page, in millimetres of an A4 sheet: margin, title band and the gap below it.
constexpr double PageWidthMm = 210.0;
constexpr double PageHeightMm = 297.0;
constexpr double MarginMm = 15.0;
constexpr double TitleMm = 9.0;
constexpr double TitleTextMm = 5.0;
constexpr double SlotGapMm = 8.0;

// Boards whose larger side is at most the first value share a page by the second.
constexpr int FourPerPageSide = 10;
constexpr int TwoPerPageSide = 20;

QPointF PointAt(const QRectF& rect, double half, int row, int col)
{
    return {rect.left() + col * half, rect.top() + row * half};
}

}  // namespace

TSheetPuzzle SheetPuzzleOf(const QString& name, const TPuzzleContents& contents)
{
    TSheetPuzzle sheet;
    sheet.Name = name;
    sheet.Puzzle = MakeSolverPuzzle(contents);
    return sheet;
}

TSheetPuzzle SheetPuzzleOf(const QString& name, const TPuzzleGame& game)
{
    TSheetPuzzle sheet;
    sheet.Name = name;
    sheet.Puzzle.Rows = game.Rows;
    sheet.Puzzle.Cols = game.Cols;
    for (int r = 1; r < 2 * game.Rows; ++r)
        for (int c = 1; c < 2 * game.Cols; ++c)
            if (HoldsStar(game.Grid(r, c)))
                sheet.Puzzle.Stars.push_back({static_cast<std::int16_t>(r),
                                              static_cast<std::int16_t>(c), game.Grid(r, c).Star});
    return sheet;
}

bool SolveSheetPuzzle(TSheetPuzzle& puzzle, const std::atomic<bool>* cancel)
{
    const TVerdictResult result = CheckUniqueness(puzzle.Puzzle, cancel);
    puzzle.Verdict = result.Verdict;
    puzzle.Solution.clear();
    if (result.Verdict == vdUnique)
        puzzle.Solution = BlackSegments(puzzle.Puzzle, result.Solution);
    return result.Verdict != vdCancelled;
}

QString SheetTitle(const TSheetPuzzle& puzzle)
{
    return QStringLiteral("%1　%2行 × %3列").arg(puzzle.Name).arg(puzzle.Puzzle.Rows).arg(
        puzzle.Puzzle.Cols);
}

QString SolutionTitle(const TSheetPuzzle& puzzle)
{
    return QStringLiteral("%1　解答").arg(puzzle.Name);
}

QString NoSolutionText(std::uint8_t verdict)
{
    switch (verdict) {
    case vdNone:
        return QStringLiteral("この問題には解がありません。");
    case vdSeveral:
        return QStringLiteral("この問題には解が複数あるため、解答は載せていません。");
    default:
        return QStringLiteral("解答を調べられませんでした。");
    }
}

int BoardsPerPage(const std::vector<TSheetPuzzle>& puzzles)
{
    int side = 0;
    for (const TSheetPuzzle& puzzle : puzzles)
        side = std::max({side, puzzle.Puzzle.Rows, puzzle.Puzzle.Cols});
    const int bySize = side <= FourPerPageSide ? 4 : side <= TwoPerPageSide ? 2 : 1;
    const int wanted = std::min<int>(bySize, static_cast<int>(puzzles.size()));
    return wanted <= 1 ? 1 : wanted == 2 ? 2 : 4;
}

QRectF BoardRectIn(const QRectF& area, int rows, int cols)
{
    const double cell = std::min(area.width() / cols, area.height() / rows);
    const QSizeF size(cell * cols, cell * rows);
    return {QPointF(area.center().x() - size.width() / 2, area.top()), size};
}

void PaintSheetBoard(QPainter& painter, const QRectF& rect, const TSolverPuzzle& puzzle,
                     const std::vector<TSegment>* solution)
{
    const double cell = rect.width() / puzzle.Cols;
    const double half = cell / 2;
    const auto width = [cell](double part) { return std::max(ThinnestLine, part * cell); };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect, QColor(PaperColour));

    QPen pen(QColor(GridColour), width(GridWidth), Qt::SolidLine, Qt::FlatCap);
    painter.setPen(pen);
    for (int c = 1; c < puzzle.Cols; ++c)
        painter.drawLine(PointAt(rect, half, 0, 2 * c), PointAt(rect, half, 2 * puzzle.Rows, 2 * c));
    for (int r = 1; r < puzzle.Rows; ++r)
        painter.drawLine(PointAt(rect, half, 2 * r, 0), PointAt(rect, half, 2 * r, 2 * puzzle.Cols));

    if (solution) {
        // Square caps close the corners where two black segments meet.
        painter.setPen(QPen(QColor(InkColour), width(SolutionWidth), Qt::SolidLine, Qt::SquareCap));
        for (const TSegment& segment : *solution) {
            const bool vertical = segment.Row % 2 != 0;
            const int dr = vertical ? 1 : 0;
            const int dc = vertical ? 0 : 1;
            painter.drawLine(PointAt(rect, half, segment.Row - dr, segment.Col - dc),
                             PointAt(rect, half, segment.Row + dr, segment.Col + dc));
        }
    }

    painter.setPen(QPen(QColor(InkColour), width(FrameWidth), Qt::SolidLine, Qt::SquareCap,
                        Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect);

    // A white star is a ring on white paper, a black one a disc: told apart by shape.
    const double radius = StarRadius * cell;
    for (const TSolverStar& star : puzzle.Stars) {
        const bool black = star.Colour == scBlack;
        painter.setPen(QPen(QColor(InkColour), width(StarRingWidth)));
        painter.setBrush(QColor(black ? InkColour : PaperColour));
        painter.drawEllipse(PointAt(rect, half, star.Row, star.Col), radius, radius);
    }
    painter.restore();
}

TPuzzleSheet::TPuzzleSheet(std::vector<TSheetPuzzle> puzzles, bool withSolutions)
    : Items(std::move(puzzles)), Solutions(withSolutions), PerPage(BoardsPerPage(Items))
{
}

int TPuzzleSheet::PageCount() const
{
    const int puzzlePages = (static_cast<int>(Items.size()) + PerPage - 1) / PerPage;
    return Solutions ? 2 * puzzlePages : puzzlePages;
}

int TPuzzleSheet::PageOfPuzzle(int index, bool solution) const
{
    const int page = index / PerPage;
    return solution ? page + PageCount() / 2 : page;
}

QRectF TPuzzleSheet::BoardAreaOf(int index, const QRectF& page) const
{
    const double mm = page.width() / PageWidthMm;
    const QRectF content = page.adjusted(MarginMm * mm, MarginMm * mm, -MarginMm * mm,
                                         -MarginMm * mm);
    // Slots: one, two one above the other, or two by two.
    const int columns = PerPage == 4 ? 2 : 1;
    const int rows = PerPage == 1 ? 1 : 2;
    const int slot = index % PerPage;
    const double gap = SlotGapMm * mm;
    const double slotWidth = (content.width() - (columns - 1) * gap) / columns;
    const double slotHeight = (content.height() - (rows - 1) * gap) / rows;
    const QRectF slotRect(content.left() + (slot % columns) * (slotWidth + gap),
                          content.top() + (slot / columns) * (slotHeight + gap), slotWidth,
                          slotHeight);
    // Below the title band; the frame's ink reaches a little outside the board's rectangle.
    return slotRect.adjusted(mm, (TitleMm + 1) * mm, -mm, -mm);
}

QRectF TPuzzleSheet::BoardRectOf(int index, const QRectF& page) const
{
    const TSolverPuzzle& puzzle = Items[static_cast<std::size_t>(index)].Puzzle;
    return BoardRectIn(BoardAreaOf(index, page), puzzle.Rows, puzzle.Cols);
}

void TPuzzleSheet::PaintPage(QPainter& painter, const QRectF& page, int pageNo) const
{
    const int puzzlePages = Solutions ? PageCount() / 2 : PageCount();
    const bool solutionPage = pageNo >= puzzlePages;
    const int first = (solutionPage ? pageNo - puzzlePages : pageNo) * PerPage;
    const int last = std::min(first + PerPage, static_cast<int>(Items.size()));
    const double mm = page.width() / PageWidthMm;

    painter.save();
    painter.fillRect(page, QColor(PaperColour));
    QFont font = JapaneseFont(PGothicName, std::max(1, static_cast<int>(std::lrint(TitleTextMm * mm))));
    painter.setFont(QFont(font, painter.device()));
    for (int i = first; i < last; ++i) {
        const TSheetPuzzle& item = Items[static_cast<std::size_t>(i)];
        const QRectF area = BoardAreaOf(i, page);
        const QRectF title(area.left(), area.top() - (TitleMm + 1) * mm, area.width(), TitleMm * mm);
        painter.setPen(QColor(InkColour));
        painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
                         solutionPage ? SolutionTitle(item) : SheetTitle(item));
        const QRectF board = BoardRectIn(area, item.Puzzle.Rows, item.Puzzle.Cols);
        if (!solutionPage)
            PaintSheetBoard(painter, board, item.Puzzle, nullptr);
        else if (item.Verdict == vdUnique)
            PaintSheetBoard(painter, board, item.Puzzle, &item.Solution);
        else {
            painter.setPen(QColor(InkColour));
            painter.drawText(area, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                             NoSolutionText(item.Verdict));
        }
    }
    painter.restore();
}

bool TPuzzleSheet::Print(QPagedPaintDevice& device) const
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QRectF page(0, 0, device.width(), device.height());
    for (int pageNo = 0; pageNo < PageCount(); ++pageNo) {
        if (pageNo > 0 && !device.newPage())
            return false;
        PaintPage(painter, page, pageNo);
    }
    return painter.end();
}

QSize TPuzzleSheet::PageSize(int dpi)
{
    return {static_cast<int>(std::lrint(PageWidthMm / 25.4 * dpi)),
            static_cast<int>(std::lrint(PageHeightMm / 25.4 * dpi))};
}

QImage TPuzzleSheet::PageImage(int pageNo, int dpi) const
{
    QImage image(PageSize(dpi), QImage::Format_RGB32);
    image.fill(PaperColour);
    const int dotsPerMetre = static_cast<int>(std::lrint(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    QPainter painter(&image);
    PaintPage(painter, QRectF(QPointF(0, 0), QSizeF(image.size())), pageNo);
    return image;
}

QImage TPuzzleSheet::SheetImage(int dpi) const
{
    const QSize page = PageSize(dpi);
    const int gap = std::max(1, dpi / 20);
    const int count = std::max(1, PageCount());
    QImage image(page.width(), count * page.height() + (count - 1) * gap, QImage::Format_RGB32);
    image.fill(PageGapColour);
    const int dotsPerMetre = static_cast<int>(std::lrint(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    QPainter painter(&image);
    for (int pageNo = 0; pageNo < PageCount(); ++pageNo)
        PaintPage(painter, QRectF(QPointF(0, pageNo * (page.height() + gap)), QSizeF(page)),
                  pageNo);
    return image;
}
