#include "sheet/PuzzleSheet.h"

#include "board/PuzzleGame.h"
#include "files/PuzzleText.h"
#include "solver/ExactSolver.h"
#include "surface/JapaneseFonts.h"

#include <QPageLayout>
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
// These shares become device units in PaintCells, where ThinnestLine sets the lower limit for the
// line widths.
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
// Taken off on all four sides, which leaves 180 x 267 mm of an upright page.
constexpr double MarginMm = 15.0;
constexpr double TitleMm = 9.0;
constexpr double TitleTextMm = 5.0;
constexpr double SlotGapMm = 8.0;

// Boards whose larger side is at most the first value share a page by the second.
constexpr int FourPerPageSide = 10;
constexpr int TwoPerPageSide = 20;

constexpr QRgb OverlapColour = 0xFFE6E6E6;  // the cells a split board shows on two pages

// A page of a split board: the row and column numbers left of and above the part, in this
// band, in letters this high; numbered are the first and last row (column) of the part, the
// first of the board and every fifth.
constexpr double NumberBandMm = 6.0;
constexpr double NumberTextMm = 2.6;

// Turning a page only swaps its two sides.
double PageWidthMmOf(bool landscape) { return landscape ? PageHeightMm : PageWidthMm; }
double PageHeightMmOf(bool landscape) { return landscape ? PageWidthMm : PageHeightMm; }

// Pixels per millimetre of a page drawn in rect (a page wider than high lies on its side).
double MmOf(const QRectF& page)
{
    // The shape of the rectangle alone tells the orientation, so a landscape page must be passed a
    // rectangle wider than high. A page 2100 units wide and 2970 high gives 10 units per
    // millimetre.
    return page.width() / PageWidthMmOf(page.width() > page.height());
}

// The area in millimetres that a board alone on a page gets (see BoardAreaOf), and a part of a
// split board (less the bands of the numbers).
QSizeF LoneAreaMm(bool landscape, bool split)
{
    // The deductions repeat those of SlotAreaOf and BoardAreaOf and must change together with
    // them, or the layout would be chosen for another size than the one painted. Upright and whole
    // this gives 178 x 256 mm, on its side 265 x 169 mm; a split board has 6 mm less each way.
    const double band = split ? NumberBandMm : 0.0;
    return {PageWidthMmOf(landscape) - 2 * MarginMm - 2.0 - band,
            PageHeightMmOf(landscape) - 2 * MarginMm - (TitleMm + 1) - 1.0 - band};
}

double CellMm(const QSizeF& area, int rows, int cols)
{
    // Cells are square, so the tighter direction decides: 20 rows by 10 columns in 178 x 256 mm
    // get min(17.8, 12.8) = 12.8 mm.
    return std::min(area.width() / cols, area.height() / rows);
}

// Parts of at most `most` cells that cover n cells, neighbours sharing SheetPartOverlap cells
// (the last pair perhaps more), all of one size: the first and last cell of each.
std::vector<std::pair<int, int>> SplitCells(int n, int most)
{
    if (n <= most)
        return {{0, n - 1}};
    // The number of new cells that each further part adds; at least 1, so that the division below
    // never meets zero.
    const int step = std::max(1, most - SheetPartOverlap);
    // Rounds up the number of parts, then evens out their size. With an overlap of 2, n = 51 and
    // most = 30: the step is 28, count = 76 / 28 = 2 and size = 54 / 2 = 27, so the parts are
    // nearly as small as two parts can be, not one of 30 and a short rest.
    const int count = (n - SheetPartOverlap + step - 1) / step;
    const int size = std::min(n, (n + (count - 1) * SheetPartOverlap + count - 1) / count);
    std::vector<std::pair<int, int>> parts;
    for (int k = 0; k < count; ++k) {
        // The minimum keeps the last part inside the board. In the example above the second part
        // would start at 25 but is moved to 24, giving 0..26 and 24..50, which share three cells
        // instead of two.
        const int first = std::min(k * (size - SheetPartOverlap), n - size);
        parts.emplace_back(first, first + size - 1);
    }
    return parts;
}

QPointF PointAt(const QRectF& rect, double half, int row, int col)
{
    // Doubled coordinates advance half a cell each: column 3 lies one and a half cells from the
    // left edge.
    return {rect.left() + col * half, rect.top() + row * half};
}

// The board's cells of part in rect: the part's own doubled coordinates start at its first
// row and column.
void PaintCells(QPainter& painter, const QRectF& rect, const TSolverPuzzle& puzzle,
                const TSheetPart& part, const std::vector<TSegment>* solution)
{
    // The cell side comes from the width alone, so rect must have the proportions of the part, as
    // BoardRectIn makes it.
    const double cell = rect.width() / part.Cols();
    const double half = cell / 2;
    const int top = 2 * part.FirstRow;     // the doubled row of the part's top edge
    const int left = 2 * part.FirstCol;    // and column of its left edge
    // The far edge of the last cell, hence the + 1: rows 24..50 span the doubled rows 48..102.
    const int bottom = 2 * (part.LastRow + 1);
    const int right = 2 * (part.LastCol + 1);
    const auto at = [&](int row, int col) { return PointAt(rect, half, row - top, col - left); };
    // Both edges count as inside, so a star or a segment lying exactly on a cut is drawn on both
    // pages.
    const auto inside = [&](int row, int col) {
        return row >= top && row <= bottom && col >= left && col <= right;
    };
    // For cells of 20 units a grid line would be 0.6 wide and is raised to 1.
    const auto width = [cell](double share) { return std::max(ThinnestLine, share * cell); };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The painting order matters from here on: paper, shading, grid, solution, frame, and the
    // stars last so that nothing crosses them.
    painter.fillRect(rect, QColor(PaperColour));

    // The cells that the neighbouring parts show too.
    const QColor shared(OverlapColour);
    // The shaded strips may overlap in the corners; the colour is opaque, so they do not darken
    // there.
    if (part.SharedTop > 0)
        painter.fillRect(QRectF(rect.left(), rect.top(), rect.width(), part.SharedTop * cell), shared);
    if (part.SharedBottom > 0)
        painter.fillRect(QRectF(rect.left(), rect.bottom() - part.SharedBottom * cell, rect.width(),
                                part.SharedBottom * cell),
                         shared);
    if (part.SharedLeft > 0)
        painter.fillRect(QRectF(rect.left(), rect.top(), part.SharedLeft * cell, rect.height()), shared);
    if (part.SharedRight > 0)
        painter.fillRect(QRectF(rect.right() - part.SharedRight * cell, rect.top(),
                                part.SharedRight * cell, rect.height()),
                         shared);

    // The grid, and the edges where the board goes on on another page.
    QPen pen(QColor(GridColour), width(GridWidth), Qt::SolidLine, Qt::FlatCap);
    painter.setPen(pen);
    const bool cutTop = part.FirstRow > 0;
    const bool cutBottom = part.LastRow < puzzle.Rows - 1;
    const bool cutLeft = part.FirstCol > 0;
    const bool cutRight = part.LastCol < puzzle.Cols - 1;
    for (int c = part.FirstCol + (cutLeft ? 0 : 1); c <= part.LastCol + (cutRight ? 1 : 0); ++c)
        painter.drawLine(at(top, 2 * c), at(bottom, 2 * c));
    for (int r = part.FirstRow + (cutTop ? 0 : 1); r <= part.LastRow + (cutBottom ? 1 : 0); ++r)
        painter.drawLine(at(2 * r, left), at(2 * r, right));

    if (solution) {
        // Square caps close the corners where two black segments meet.
        painter.setPen(QPen(QColor(InkColour), width(SolutionWidth), Qt::SolidLine, Qt::SquareCap));
        for (const TSegment& segment : *solution) {
            if (!inside(segment.Row, segment.Col))
                continue;
            // A segment is given by its middle point, and an odd row means that it runs
            // vertically: (3, 4) goes from (2, 4) to (4, 4), and (4, 3) from (4, 2) to (4, 4). The
            // part's edges are even, so a segment whose middle is inside has both ends inside.
            const bool vertical = segment.Row % 2 != 0;
            const int dr = vertical ? 1 : 0;
            const int dc = vertical ? 0 : 1;
            painter.drawLine(at(segment.Row - dr, segment.Col - dc),
                             at(segment.Row + dr, segment.Col + dc));
        }
    }

    painter.setPen(QPen(QColor(InkColour), width(FrameWidth), Qt::SolidLine, Qt::SquareCap,
                        Qt::MiterJoin));
    // Without this a brush left in the painter would fill the frame's rectangle and cover the
    // board.
    painter.setBrush(Qt::NoBrush);
    if (!cutTop && !cutBottom && !cutLeft && !cutRight) {
        painter.drawRect(rect);
    } else {
        // A part gets the heavy line only on the sides where the board really ends; the thin line
        // on the other sides shows that it goes on.
        if (!cutTop)
            painter.drawLine(rect.topLeft(), rect.topRight());
        if (!cutBottom)
            painter.drawLine(rect.bottomLeft(), rect.bottomRight());
        if (!cutLeft)
            painter.drawLine(rect.topLeft(), rect.bottomLeft());
        if (!cutRight)
            painter.drawLine(rect.topRight(), rect.bottomRight());
    }

    // A white star is a ring on white paper, a black one a disc: told apart by shape.
    const double radius = StarRadius * cell;
    for (const TSolverStar& star : puzzle.Stars) {
        if (!inside(star.Row, star.Col))
            continue;
        const bool black = star.Colour == scBlack;
        painter.setPen(QPen(QColor(InkColour), width(StarRingWidth)));
        // The white filling is needed as well: a star on a grid line or vertex would otherwise
        // show the lines through its ring.
        painter.setBrush(QColor(black ? InkColour : PaperColour));
        painter.drawEllipse(at(star.Row, star.Col), radius, radius);
    }
    painter.restore();
}

// The first row and column and the shared counts keep the defaults of TSheetPart; PaintCells draws
// the closed frame only if the part starts at row and column 0.
TSheetPart WholeBoard(const TSolverPuzzle& puzzle)
{
    TSheetPart part;
    part.LastRow = puzzle.Rows - 1;
    part.LastCol = puzzle.Cols - 1;
    return part;
}

}  // namespace

TSheetPuzzle SheetPuzzleOf(const QString& name, const TPuzzleContents& contents)
{
    TSheetPuzzle sheet;
    sheet.Name = name;
    sheet.Puzzle = contents;
    return sheet;
}

TSheetPuzzle SheetPuzzleOf(const QString& name, const TPuzzleGame& game)
{
    TSheetPuzzle sheet;
    sheet.Name = name;
    sheet.Puzzle = game.BoardPuzzle();
    return sheet;
}

bool SolveSheetPuzzle(TSheetPuzzle& puzzle, const std::atomic<bool>* cancel)
{
    const TVerdictResult result = CheckUniqueness(puzzle.Puzzle, cancel);
    puzzle.Verdict = result.Verdict;
    // Cleared first, so that a puzzle solved again without a unique result does not keep the
    // segments of an earlier run.
    puzzle.Solution.clear();
    if (result.Verdict == vdUnique)
        puzzle.Solution = BlackSegments(puzzle.Puzzle, result.Solution);
    // True means that the search was not cancelled, not that a solution exists; the verdict tells
    // that.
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

// Stands in the board's place on a solution page. The default case takes in a cancelled search.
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

// The largest side among all puzzles decides, so every page of a sheet has the same slots: three
// 10 x 10 boards go on one page of four slots, but with a side of 12 among them the sheet has two
// slots per page.
int BoardsPerPage(const std::vector<TSheetPuzzle>& puzzles)
{
    int side = 0;
    for (const TSheetPuzzle& puzzle : puzzles)
        side = std::max({side, puzzle.Puzzle.Rows, puzzle.Puzzle.Cols});
    const int bySize = side <= FourPerPageSide ? 4 : side <= TwoPerPageSide ? 2 : 1;
    const int wanted = std::min<int>(bySize, static_cast<int>(puzzles.size()));
    // Three boards take the layout of four and leave a slot empty. An empty list gives 1, never 0,
    // because the result serves as a loop step and a divisor.
    return wanted <= 1 ? 1 : wanted == 2 ? 2 : 4;
}

// The board is centred across the area but starts at its top, close under the title. For 10 rows
// by 20 columns in 178 x 256 the cell is 8.9 and the rectangle 178 x 89. Both counts must be above
// zero.
QRectF BoardRectIn(const QRectF& area, int rows, int cols)
{
    const double cell = std::min(area.width() / cols, area.height() / rows);
    const QSizeF size(cell * cols, cell * rows);
    return {QPointF(area.center().x() - size.width() / 2, area.top()), size};
}

void PaintSheetBoard(QPainter& painter, const QRectF& rect, const TSolverPuzzle& puzzle,
                     const std::vector<TSegment>* solution)
{
    PaintCells(painter, rect, puzzle, WholeBoard(puzzle), solution);
}

void PaintSheetPart(QPainter& painter, const QRectF& rect, const TSolverPuzzle& puzzle,
                    const TSheetPart& part, const std::vector<TSegment>* solution)
{
    PaintCells(painter, rect, puzzle, part, solution);
}

TBoardLayout LayoutOfBoard(int rows, int cols)
{
    // Whole, upright, or turned when that gives the bigger cells where they are small.
    const double upright = CellMm(LoneAreaMm(false, false), rows, cols);
    const double turned = CellMm(LoneAreaMm(true, false), rows, cols);
    TBoardLayout layout;
    // A page is turned only when the upright cells are small and turning helps. A board of 20 rows
    // by 40 columns has 4.45 mm upright and about 6.6 mm turned, so it turns if 4.45 is below
    // ComfortableSheetCellMm.
    layout.Landscape = upright < ComfortableSheetCellMm && turned > upright;
    // The larger of the two cells is tested although an upright page may have been kept, so
    // ComfortableSheetCellMm must not be below MinSheetCellMm.
    if (std::max(upright, turned) >= MinSheetCellMm) {
        TSheetPart whole;
        whole.LastRow = rows - 1;
        whole.LastCol = cols - 1;
        layout.Parts.push_back(whole);
        return layout;
    }
    // Split: the way that needs fewer pages, and then the one with the bigger cells.
    std::vector<std::pair<int, int>> bestRows;
    std::vector<std::pair<int, int>> bestCols;
    std::size_t bestPages = 0;
    double bestCell = 0.0;
    // Upright is tried first and replaced only by something strictly better, so a full tie stays
    // upright.
    for (const bool landscape : {false, true}) {
        const QSizeF area = LoneAreaMm(landscape, true);
        // The division rounds down to the most cells that fit without going below the smallest
        // side. The lower limit of overlap + 1 lets each part add at least one new cell.
        const auto rowParts =
            SplitCells(rows, std::max(SheetPartOverlap + 1, static_cast<int>(area.height() / MinSheetCellMm)));
        const auto colParts =
            SplitCells(cols, std::max(SheetPartOverlap + 1, static_cast<int>(area.width() / MinSheetCellMm)));
        const std::size_t pages = rowParts.size() * colParts.size();
        // All parts of one direction have the same size, so the first stands for the rest.
        const double cell = CellMm(area, rowParts[0].second - rowParts[0].first + 1,
                                   colParts[0].second - colParts[0].first + 1);
        // Zero pages marks that nothing has been tried yet; a real split has at least one part
        // each way.
        if (bestPages == 0 || pages < bestPages || (pages == bestPages && cell > bestCell)) {
            layout.Landscape = landscape;
            bestRows = rowParts;
            bestCols = colParts;
            bestPages = pages;
            bestCell = cell;
        }
    }
    const int count = static_cast<int>(bestPages);
    // Parts are numbered in reading order, left to right and then down, and the pages follow in
    // that order.
    for (std::size_t i = 0; i < bestRows.size(); ++i) {
        for (std::size_t j = 0; j < bestCols.size(); ++j) {
            TSheetPart part;
            part.FirstRow = bestRows[i].first;
            part.LastRow = bestRows[i].second;
            part.FirstCol = bestCols[j].first;
            part.LastCol = bestCols[j].second;
            part.Number = static_cast<int>(layout.Parts.size()) + 1;
            part.Count = count;
            // Counted from the real neighbours, since the last pair may share more than
            // SheetPartOverlap: for rows 0..26 and 24..50 the upper part's SharedBottom and the
            // lower part's SharedTop are both 26 - 24 + 1 = 3.
            if (i > 0)
                part.SharedTop = bestRows[i - 1].second - part.FirstRow + 1;
            if (i + 1 < bestRows.size())
                part.SharedBottom = part.LastRow - bestRows[i + 1].first + 1;
            if (j > 0)
                part.SharedLeft = bestCols[j - 1].second - part.FirstCol + 1;
            if (j + 1 < bestCols.size())
                part.SharedRight = part.LastCol - bestCols[j + 1].first + 1;
            layout.Parts.push_back(part);
        }
    }
    return layout;
}

// PerPage is computed from Items, as the parameter has been moved from by then; Items must
// therefore be declared before PerPage in the class.
TPuzzleSheet::TPuzzleSheet(std::vector<TSheetPuzzle> puzzles, bool withSolutions)
    : Items(std::move(puzzles)), Solutions(withSolutions), PerPage(BoardsPerPage(Items))
{
    const int count = static_cast<int>(Items.size());
    for (const bool solution : {false, true}) {
        if (solution && !Solutions)
            break;
        // Each page starts at a multiple of PerPage, which SlotAreaOf relies on to find a board's
        // slot. The last page may hold fewer boards.
        for (int first = 0; first < count; first += PerPage) {
            TSheetPage page;
            page.Solution = solution;
            page.First = first;
            page.Count = std::min(PerPage, count - first);
            const TSheetPuzzle& item = Items[static_cast<std::size_t>(first)];
            // A board alone on its page; on a solution page only when it is drawn there.
            if (PerPage > 1 || (solution && item.Verdict != vdUnique)) {
                // Added without a layout: boards that share a page, and a solution page that shows
                // a sentence instead of a board.
                Pages.push_back(page);
                continue;
            }
            const TBoardLayout layout = LayoutOfBoard(item.Puzzle.Rows, item.Puzzle.Cols);
            page.Landscape = layout.Landscape;
            page.Split = layout.Parts.size() > 1;
            // A lone board gets one page per part. Problem and solution use the same layout, so
            // their pages match part for part.
            for (const TSheetPart& part : layout.Parts) {
                page.Part = part;
                Pages.push_back(page);
            }
        }
    }
}

// For a split board this is the page of its first part. The result is -1 when no page holds the
// puzzle, as for solutions that were not asked for.
int TPuzzleSheet::PageOfPuzzle(int index, bool solution) const
{
    for (int pageNo = 0; pageNo < PageCount(); ++pageNo) {
        const TSheetPage& page = Page(pageNo);
        if (page.Solution == solution && index >= page.First && index < page.First + page.Count)
            return pageNo;
    }
    return -1;
}

QRectF TPuzzleSheet::BoardAreaOf(int index, const QRectF& page) const
{
    const QRectF area = SlotAreaOf(index, page);
    // The problem page is asked even when a solution is painted, because both are split alike.
    const int pageNo = PageOfPuzzle(index, false);
    if (pageNo < 0 || !Page(pageNo).Split)
        return area;
    const double band = NumberBandMm * MmOf(page);
    // Only the left and top sides move in, where the row and column numbers stand.
    return area.adjusted(band, band, 0, 0);
}

QRectF TPuzzleSheet::SlotAreaOf(int index, const QRectF& page) const
{
    const double mm = MmOf(page);
    const QRectF content = page.adjusted(MarginMm * mm, MarginMm * mm, -MarginMm * mm,
                                         -MarginMm * mm);
    // Slots: one, two one above the other, or two by two.
    const int columns = PerPage == 4 ? 2 : 1;
    const int rows = PerPage == 1 ? 1 : 2;
    // The puzzle's index in the whole sheet is enough: with four slots, puzzle 6 is in slot 2, the
    // lower left one.
    const int slot = index % PerPage;
    const double gap = SlotGapMm * mm;
    // On an upright page of four, a slot is (180 - 8) / 2 = 86 mm wide and (267 - 8) / 2 = 129.5
    // mm high, before the title band is taken off.
    const double slotWidth = (content.width() - (columns - 1) * gap) / columns;
    const double slotHeight = (content.height() - (rows - 1) * gap) / rows;
    const QRectF slotRect(content.left() + (slot % columns) * (slotWidth + gap),
                          content.top() + (slot / columns) * (slotHeight + gap), slotWidth,
                          slotHeight);
    // Below the title band; the frame's ink reaches a little outside the board's rectangle.
    return slotRect.adjusted(mm, (TitleMm + 1) * mm, -mm, -mm);
}

// The rectangle is for the whole board, even when it is split; PartRectOf gives the one that a
// split page really draws in.
QRectF TPuzzleSheet::BoardRectOf(int index, const QRectF& page) const
{
    const TSolverPuzzle& puzzle = Items[static_cast<std::size_t>(index)].Puzzle;
    return BoardRectIn(BoardAreaOf(index, page), puzzle.Rows, puzzle.Cols);
}

// Meant for the pages of a lone board, since only those have their Part filled in from a layout.
QRectF TPuzzleSheet::PartRectOf(int pageNo, const QRectF& page) const
{
    const TSheetPart& part = Page(pageNo).Part;
    return BoardRectIn(BoardAreaOf(Page(pageNo).First, page), part.Rows(), part.Cols());
}

// The page may lie anywhere on the painter's surface; positions are taken from its rectangle,
// which lets SheetImage stack pages.
void TPuzzleSheet::PaintPage(QPainter& painter, const QRectF& page, int pageNo) const
{
    const TSheetPage& sheetPage = Page(pageNo);
    const double mm = MmOf(page);

    painter.save();
    painter.fillRect(page, QColor(PaperColour));
    const QFont font = JapaneseFont(PGothicName, std::max(1, static_cast<int>(std::lrint(TitleTextMm * mm))));
    // Bound to the painter's device so that the letters are measured at its resolution and not at
    // the screen's.
    painter.setFont(QFont(font, painter.device()));
    for (int i = sheetPage.First; i < sheetPage.First + sheetPage.Count; ++i) {
        const TSheetPuzzle& item = Items[static_cast<std::size_t>(i)];
        const QRectF area = SlotAreaOf(i, page);
        // Goes back up into the band that SlotAreaOf left free, and ends 1 mm above the board's
        // area.
        const QRectF title(area.left(), area.top() - (TitleMm + 1) * mm, area.width(), TitleMm * mm);
        QString caption = sheetPage.Solution ? SolutionTitle(item) : SheetTitle(item);
        const TSheetPart& part = sheetPage.Part;
        if (sheetPage.Split)
            caption += QStringLiteral("　（%1/%2枚目：%3〜%4行・%5〜%6列）")
                           .arg(part.Number)
                           .arg(part.Count)
                           .arg(part.FirstRow + 1)
                           .arg(part.LastRow + 1)
                           .arg(part.FirstCol + 1)
                           .arg(part.LastCol + 1);
        painter.setPen(QColor(InkColour));
        painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter, caption);
        // Without a unique solution there are no segments to draw, so the sentence replaces the
        // board and the loop goes on to the next slot.
        if (sheetPage.Solution && item.Verdict != vdUnique) {
            painter.setPen(QColor(InkColour));
            painter.drawText(area, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                             NoSolutionText(item.Verdict));
            continue;
        }
        // A null pointer makes PaintCells leave the solution out, so problem and solution pages
        // share one path.
        const std::vector<TSegment>* solution = sheetPage.Solution ? &item.Solution : nullptr;
        if (!sheetPage.Split) {
            PaintSheetBoard(painter, BoardRectIn(area, item.Puzzle.Rows, item.Puzzle.Cols),
                            item.Puzzle, solution);
            continue;
        }
        const QRectF cells = PartRectOf(pageNo, page);
        PaintSheetPart(painter, cells, item.Puzzle, part, solution);
        // The numbers of the first and last row and column of the part, of the board's first
        // and of every fifth, so that the pages can be laid side by side.
        const double cell = cells.width() / part.Cols();
        QFont small = JapaneseFont(PGothicName, std::max(1, static_cast<int>(std::lrint(NumberTextMm * mm))));
        painter.setFont(QFont(small, painter.device()));
        painter.setPen(QColor(InkColour));
        const auto numbered = [](int k, int first, int last) {
            // k counts from 0 while the printed numbers count from 1, hence k + 1. A part of rows
            // 24..50 shows 25, 30, 35, 40, 45, 50 and 51.
            return k == first || k == last || (k + 1) % 5 == 0;
        };
        // The text box is three cells wide and centred on its column, so that a number broader
        // than a small cell still has room. It ends 1 mm above the board.
        for (int c = part.FirstCol; c <= part.LastCol; ++c)
            if (numbered(c, part.FirstCol, part.LastCol))
                painter.drawText(QRectF(cells.left() + (c - part.FirstCol) * cell - cell,
                                        cells.top() - NumberBandMm * mm, 3 * cell,
                                        NumberBandMm * mm - mm),
                                 Qt::AlignHCenter | Qt::AlignBottom, QString::number(c + 1));
        for (int r = part.FirstRow; r <= part.LastRow; ++r)
            if (numbered(r, part.FirstRow, part.LastRow))
                painter.drawText(QRectF(cells.left() - NumberBandMm * mm,
                                        cells.top() + (r - part.FirstRow) * cell, NumberBandMm * mm - mm,
                                        cell),
                                 Qt::AlignRight | Qt::AlignVCenter, QString::number(r + 1));
        painter.setFont(QFont(font, painter.device()));
    }
    painter.restore();
}

bool TPuzzleSheet::Print(QPagedPaintDevice& device) const
{
    // Each page is turned before it begins: before the painter starts, and before each new page.
    const auto turn = [&device](bool landscape) {
        device.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    };
    // With no pages the device stays upright and is still begun and ended.
    turn(!Pages.empty() && Pages.front().Landscape);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (int pageNo = 0; pageNo < PageCount(); ++pageNo) {
        if (pageNo > 0) {
            turn(Page(pageNo).Landscape);
            // On this early return the painter's destructor ends the painting.
            if (!device.newPage())
                return false;
        }
        // The size is read again for each page, because turning the page swaps the device's width
        // and height.
        PaintPage(painter, QRectF(0, 0, device.width(), device.height()), pageNo);
    }
    return painter.end();
}

// Millimetres go through inches to dots: at 300 dpi an A4 page is 2480 x 3508 pixels.
QSize TPuzzleSheet::PageSize(int dpi)
{
    return {static_cast<int>(std::lrint(PageWidthMm / 25.4 * dpi)),
            static_cast<int>(std::lrint(PageHeightMm / 25.4 * dpi))};
}

QSize TPuzzleSheet::PageSizeOf(int pageNo, int dpi) const
{
    const QSize upright = PageSize(dpi);
    return Page(pageNo).Landscape ? upright.transposed() : upright;
}

QImage TPuzzleSheet::PageImage(int pageNo, int dpi) const
{
    QImage image(PageSizeOf(pageNo, dpi), QImage::Format_RGB32);
    image.fill(PaperColour);
    // An inch is 0.0254 m, so 300 dpi is stored as 11811 dots per metre. It is set before the
    // painter starts, so that fonts bound to the image see this resolution.
    const int dotsPerMetre = static_cast<int>(std::lrint(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    QPainter painter(&image);
    PaintPage(painter, QRectF(QPointF(0, 0), QSizeF(image.size())), pageNo);
    return image;
}

QImage TPuzzleSheet::SheetImage(int dpi) const
{
    // A twentieth of an inch, 4 pixels at 96 dpi, and never less than one pixel.
    const int gap = std::max(1, dpi / 20);
    // The widest page decides, so one landscape page widens the image; upright pages then stand at
    // the left with the gap colour beside them.
    int width = PageSize(dpi).width();
    int height = 0;
    for (int pageNo = 0; pageNo < PageCount(); ++pageNo) {
        const QSize page = PageSizeOf(pageNo, dpi);
        width = std::max(width, page.width());
        height += (pageNo > 0 ? gap : 0) + page.height();
    }
    // Keeps the image from having no height when the sheet has no pages.
    if (PageCount() == 0)
        height = PageSize(dpi).height();
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(PageGapColour);
    const int dotsPerMetre = static_cast<int>(std::lrint(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    QPainter painter(&image);
    int top = 0;
    for (int pageNo = 0; pageNo < PageCount(); ++pageNo) {
        const QSize page = PageSizeOf(pageNo, dpi);
        PaintPage(painter, QRectF(QPointF(0, top), QSizeF(page)), pageNo);
        // Advances by the same gap that the height above was summed with; after the last page the
        // value is not used again.
        top += page.height() + gap;
    }
    return image;
}
