#pragma once
// Looking at a drawn puzzle sheet from outside: where its ink is. A board is checked point by
// point against what must be there (the frame, stars as rings or discs, black lines exactly
// where a solution has them) in an image of a page, however it was made (painted directly, or
// a PDF turned into pixels by pdftoppm).

#include "sheet/PuzzleSheet.h"
#include "solver/SolverPuzzle.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

// Ink is dark, paper and the grid's grey are light.
bool IsInk(QRgb pixel);
bool IsLight(QRgb pixel);

// The pixel of a point (row, col) in doubled coordinates of a board drawn in rect.
QPoint PixelOf(const QRectF& rect, const TSolverPuzzle& puzzle, int row, int col);

// Empty when the board in rect of image looks as it must: the frame inked along all four
// sides, every star a ring (white) or a disc (black) at its point, and every inner segment not
// under a star inked exactly when it is one of black (none when black is null). Otherwise the
// first fault found, with its place.
QString BoardFault(const QImage& image, const QRectF& rect, const TSolverPuzzle& puzzle,
                   const std::vector<TSegment>* black);

// The same for the part of a board that a page of a split board shows in rect (its cells): the
// frame only along the board's own edges, the edges where the board goes on inked only under
// black lines, the part's stars and black lines, and the cells shared with a neighbouring part
// shaded (only those).
QString PartFault(const QImage& image, const QRectF& rect, const TSolverPuzzle& puzzle,
                  const TSheetPart& part, const std::vector<TSegment>* black);

// The number of ink pixels in rect of image.
int InkIn(const QImage& image, const QRect& rect);

// The inner segments between cells of different rooms, found from the owners alone.
std::vector<TSegment> SegmentsBetweenRooms(const TSolverPuzzle& puzzle, const TCellOwners& owners);

// The pages of a PDF file as images at dpi (pdftoppm); empty with error set when it fails.
QList<QImage> PdfPages(const QString& path, int dpi, QString& error);

// A puzzle as the lines of a puzzle file.
QStringList PuzzleFileLines(const TSolverPuzzle& puzzle);
