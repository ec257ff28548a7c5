#pragma once
// Looking at the pixels of a drawing surface in tests.

#include "surface/Canvas.h"

#include <QImage>
#include <QRect>
#include <QString>

// The bounding box of the pixels of one colour within an area (the whole image by default);
// empty when there are none.
QRect ColourBox(const QImage& image, TColor colour, QRect area = {});

// The number of pixels of one colour within an area (the whole image by default).
int CountColour(const QImage& image, TColor colour, QRect area = {});

// Where two images first differ, or an empty text when they are equal.
QString FirstDifference(const QImage& actual, const QImage& expected);

// The colours of a row of pixels from (x, y) for n pixels in the direction (dx, dy).
QList<TColor> PixelRun(const QImage& image, int x, int y, int dx, int dy, int n);
