#pragma once
// The puzzle sheet: puzzles laid out on paper pages for printing, PDF and images, drawn with
// QPainter on any paint device (no window needed). A page shows each puzzle's name and size
// above its board: the frame and the grid in black and grey on white, white stars as rings (○)
// and black stars as discs (●), so the two are told apart without colour. Small boards share a
// page (two or four to a page); a large board gets a page of its own, turned to landscape or
// split over several pages when its cells would be too small to draw in (see MinSheetCellMm).
// With solutions, the puzzle pages are followed by pages in the same layout where each board
// carries its black lines; a puzzle without exactly one solution gets a sentence saying so in
// place of a board, never a guessed solution.

#include "solver/SolverPuzzle.h"

#include <QImage>
#include <QRectF>
#include <QString>

#include <atomic>
#include <cstdint>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class TPuzzleGame;
struct TPuzzleContents;

// One puzzle on the sheet, and its solution when one was asked for.
struct TSheetPuzzle {
    QString Name;
    TSolverPuzzle Puzzle;                // size and stars
    std::uint8_t Verdict = vdCancelled;  // vd*; vdCancelled when no solution was asked for
    std::vector<TSegment> Solution;      // the black inner segments when Verdict is vdUnique
};

// The puzzle of a checked puzzle text, or of the board of a game (the stars as the grid holds
// them, those placed in the editor included).
TSheetPuzzle SheetPuzzleOf(const QString& name, const TPuzzleContents& contents);
TSheetPuzzle SheetPuzzleOf(const QString& name, const TPuzzleGame& game);

// Decides the puzzle with the exact engine and keeps its solution when it is the only one.
// Returns false only when cancel was set before the verdict was reached.
bool SolveSheetPuzzle(TSheetPuzzle& puzzle, const std::atomic<bool>* cancel = nullptr);

// The captions of the sheet.
QString SheetTitle(const TSheetPuzzle& puzzle);          // name and size
QString SolutionTitle(const TSheetPuzzle& puzzle);       // name and "解答"
QString NoSolutionText(std::uint8_t verdict);            // why a solution is not shown

// The layout: how many boards share a page, by the larger side of the largest board.
int BoardsPerPage(const std::vector<TSheetPuzzle>& puzzles);

// Where a board of rows x cols lands in its area on the page: the rectangle of its frame,
// as large as fits with square cells, centred across and at the top (below its title). Tests use it to find the board in the output.
QRectF BoardRectIn(const QRectF& area, int rows, int cols);

// Cells are never printed smaller than MinSheetCellMm millimetres. A board alone on an upright
// page whose cells would be smaller than ComfortableSheetCellMm is turned to landscape when that
// makes them bigger (bigger cells than that are kept upright: they are easy to draw in
// already); one whose cells stay under MinSheetCellMm either way is split over several pages.
constexpr double MinSheetCellMm = 5.0;
constexpr double ComfortableSheetCellMm = 7.0;
// The cells at the cut between two parts of a split board are shown on both pages, shaded.
constexpr int SheetPartOverlap = 2;

// The cells of a board that one page shows: rows FirstRow..LastRow and columns
// FirstCol..LastCol, counted from 0 and inclusive. A board that is not split is one part.
struct TSheetPart {
    int FirstRow = 0;
    int LastRow = 0;
    int FirstCol = 0;
    int LastCol = 0;
    int Number = 1;  // 1 .. Count, row by row
    int Count = 1;
    // The rows (columns) at each edge that the neighbouring part there shows too.
    int SharedTop = 0;
    int SharedBottom = 0;
    int SharedLeft = 0;
    int SharedRight = 0;
    int Rows() const { return LastRow - FirstRow + 1; }
    int Cols() const { return LastCol - FirstCol + 1; }
};

// What one page of a sheet shows: puzzles First .. First+Count-1 (whole, sharing the page), or
// one part of a split board.
struct TSheetPage {
    bool Landscape = false;
    bool Solution = false;  // a page of solutions; these follow all the puzzle pages
    int First = 0;
    int Count = 1;
    bool Split = false;  // Part is a part of puzzle First, which is split over pages
    TSheetPart Part;
};

// How a board that has a page of its own is laid out: the page's orientation, and the parts it
// is split into (one when it is not).
struct TBoardLayout {
    bool Landscape = false;
    std::vector<TSheetPart> Parts;
};
TBoardLayout LayoutOfBoard(int rows, int cols);

class TPuzzleSheet {
public:
    TPuzzleSheet(std::vector<TSheetPuzzle> puzzles, bool withSolutions);

    const std::vector<TSheetPuzzle>& Puzzles() const { return Items; }
    bool WithSolutions() const { return Solutions; }
    int PageCount() const { return static_cast<int>(Pages.size()); }
    const TSheetPage& Page(int pageNo) const { return Pages[static_cast<std::size_t>(pageNo)]; }

    // The first page that shows puzzle index (or its solution); its board's area on a page of
    // the given size (below its title, and on a page of a split board also below and right of
    // the row and column numbers).
    int PageOfPuzzle(int index, bool solution) const;
    QRectF BoardAreaOf(int index, const QRectF& page) const;
    // The frame rectangle of the board of puzzle index on a page of the given size, when the
    // board is not split.
    QRectF BoardRectOf(int index, const QRectF& page) const;
    // The rectangle of the cells of the part that a page of a split board shows, on a page of
    // the given size.
    QRectF PartRectOf(int pageNo, const QRectF& page) const;

    // Paints page (0 .. PageCount()-1) into rectangle page of painter's device. The painter's
    // pen, brush and font are left as they were found.
    void PaintPage(QPainter& painter, const QRectF& page, int pageNo) const;

    // Every page on a paged device (a QPdfWriter or a QPrinter), one device page each, each
    // page turned as the sheet lays it out. False when the painter could not start on the
    // device.
    bool Print(QPagedPaintDevice& device) const;

    // One page as an A4 image at dpi dots per inch, white paper; and every page stacked one
    // under the other in one image (a PNG of the whole sheet), as wide as the widest page.
    QImage PageImage(int pageNo, int dpi) const;
    QImage SheetImage(int dpi) const;
    // The size in pixels of an upright A4 page at dpi, and of page pageNo as it is turned.
    static QSize PageSize(int dpi);
    QSize PageSizeOf(int pageNo, int dpi) const;

private:
    // The area of puzzle index below its title, numbers or not.
    QRectF SlotAreaOf(int index, const QRectF& page) const;

    std::vector<TSheetPuzzle> Items;
    bool Solutions = false;
    int PerPage = 1;
    std::vector<TSheetPage> Pages;
};

// Paints one board into rect (its frame's rectangle): grid, frame, stars, and the black lines
// of solution when given.
void PaintSheetBoard(QPainter& painter, const QRectF& rect, const TSolverPuzzle& puzzle,
                     const std::vector<TSegment>* solution);
// Paints the cells of part of a board into rect: the frame only along the board's own edges,
// the cells shared with a neighbouring part shaded, the stars and solution lines of the part.
void PaintSheetPart(QPainter& painter, const QRectF& rect, const TSolverPuzzle& puzzle,
                    const TSheetPart& part, const std::vector<TSegment>* solution);
