#pragma once
// The puzzle sheet: puzzles laid out on paper pages for printing, PDF and images, drawn with
// QPainter on any paint device (no window needed). A page shows each puzzle's name and size
// above its board: the frame and the grid in black and grey on white, white stars as rings (○)
// and black stars as discs (●), so the two are told apart without colour. Small boards share a
// page (two or four to a page). With solutions, the puzzle pages are followed by pages in the
// same layout where each board carries its black lines; a puzzle without exactly one solution
// gets a sentence saying so in place of a board, never a guessed solution.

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

class TPuzzleSheet {
public:
    TPuzzleSheet(std::vector<TSheetPuzzle> puzzles, bool withSolutions);

    const std::vector<TSheetPuzzle>& Puzzles() const { return Items; }
    bool WithSolutions() const { return Solutions; }
    int PageCount() const;

    // The slot of puzzle index on its page (page number from 0 and the board's area) for a
    // page of the given size; solution slots lie on the pages after the puzzles'.
    int PageOfPuzzle(int index, bool solution) const;
    QRectF BoardAreaOf(int index, const QRectF& page) const;
    // The frame rectangle of the board of puzzle index on a page of the given size.
    QRectF BoardRectOf(int index, const QRectF& page) const;

    // Paints page (0 .. PageCount()-1) into rectangle page of painter's device. The painter's
    // pen, brush and font are left as they were found.
    void PaintPage(QPainter& painter, const QRectF& page, int pageNo) const;

    // Every page on a paged device (a QPdfWriter or a QPrinter), one device page each. False
    // when the painter could not start on the device.
    bool Print(QPagedPaintDevice& device) const;

    // One page as an A4 image at dpi dots per inch, white paper; and every page stacked one
    // under the other in one image (a PNG of the whole sheet).
    QImage PageImage(int pageNo, int dpi) const;
    QImage SheetImage(int dpi) const;
    // The size in pixels of an A4 page at dpi.
    static QSize PageSize(int dpi);

private:
    std::vector<TSheetPuzzle> Items;
    bool Solutions = false;
    int PerPage = 1;
};

// Paints one board into rect (its frame's rectangle): grid, frame, stars, and the black lines
// of solution when given.
void PaintSheetBoard(QPainter& painter, const QRectF& rect, const TSolverPuzzle& puzzle,
                     const std::vector<TSegment>* solution);
