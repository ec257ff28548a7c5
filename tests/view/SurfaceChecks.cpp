/*
 * Reads images pixel by pixel so that tests can find, count and compare what was drawn. Colours
 * pass through ColorOf before they are compared, and both area searches clip through AreaIn, so
 * they stay within the image.
 */
#include "SurfaceChecks.h"

namespace {

QRect AreaIn(const QImage& image, QRect area)
{
    // An area wholly outside the image becomes an empty rectangle, whose loops do not run: no box
    // and a count of 0.
    return area.isNull() ? image.rect() : area.intersected(image.rect());
}

}  // namespace

QRect ColourBox(const QImage& image, TColor colour, QRect area)
{
    area = AreaIn(image, area);
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (ColorOf(image.pixel(x, y)) == colour)
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

int CountColour(const QImage& image, TColor colour, QRect area)
{
    area = AreaIn(image, area);
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += ColorOf(image.pixel(x, y)) == colour ? 1 : 0;
    return n;
}

QString FirstDifference(const QImage& actual, const QImage& expected)
{
    // Must come first, because the loops use the size of actual to read both images.
    if (actual.size() != expected.size())
        return QStringLiteral("sizes differ");
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (ColorOf(actual.pixel(x, y)) != ColorOf(expected.pixel(x, y)))
                return QStringLiteral("pixel (%1, %2) is %3, expected %4")
                    .arg(x)
                    .arg(y)
                    .arg(ColorOf(actual.pixel(x, y)), 6, 16, QChar('0'))
                    .arg(ColorOf(expected.pixel(x, y)), 6, 16, QChar('0'));
    return {};
}

QList<TColor> PixelRun(const QImage& image, int x, int y, int dx, int dy, int n)
{
    QList<TColor> run;
    // Nothing is clipped here, so the caller must keep the whole run inside the image.
    for (int i = 0; i < n; ++i)
        run << ColorOf(image.pixel(x + i * dx, y + i * dy));
    return run;
}
