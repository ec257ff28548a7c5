#pragma once
// Pictures for picture puzzles: an image (any format QImage reads) or a text mask of '#' and '.'
// reduced to two tones on the board's cells. Kept out of the solver library so that it stays
// free of QtGui.

#include "solver/Generator.h"

#include <QImage>
#include <QSize>
#include <QString>

// The board size for a picture when none is asked: its own aspect, as large as it is but at most
// 125 cells on either side (and at least 1).
QSize DefaultBoardSize(QSize picture);

// The image on rows x cols cells: each cell the mean grey of its part of the image (transparent
// parts count as white), dark when below the threshold that best separates the greys (Otsu).
TToneMask ToneMaskOfImage(const QImage& image, int rows, int cols);

// Reads a picture file into a mask of rows x cols (0 x 0: DefaultBoardSize). A file whose
// name ends in ".txt" is a text mask, anything else an image. False with a Japanese message
// naming the file when it cannot be read.
bool ReadPicture(const QString& path, int rows, int cols, TToneMask& mask, QString& message);
