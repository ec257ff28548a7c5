#include "surface/Canvas.h"

#include "surface/JapaneseFonts.h"

#include <QMouseEvent>
#include <QWheelEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();

// Keeps the part of the segment (x1, y1)-(x2, y2) that lies in the rectangle [lo, hi] in both
// coordinates; false when nothing does.
bool ClipSegment(double& x1, double& y1, double& x2, double& y2, double loX, double loY,
                 double hiX, double hiY)
{
    double t0 = 0.0;
    double t1 = 1.0;
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - loX, hiX - x1, y1 - loY, hiY - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const double ox = x1;
    const double oy = y1;
    x1 = ox + t0 * dx;
    y1 = oy + t0 * dy;
    x2 = ox + t1 * dx;
    y2 = oy + t1 * dy;
    return true;
}

// Fill policies of the scanline flood fill, for one run of a row at a time. Inside tells
// whether a pixel belongs to the area and has not been filled yet. FillRight fills from a
// pixel to the right while pixels are inside and returns where it stopped (at most limit);
// FillLeft fills to the left of a pixel while pixels are inside and returns the leftmost pixel
// filled (the pixel itself when none; at least low). Open areas are checked and filled four pixels at a time
// in one pass, so a flood costs little more than a plain fill of the same pixels.

#ifdef __SSE2__
inline __m128i LoadPixels(const QRgb* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void StorePixels(QRgb* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
inline int EqualLanes(__m128i a, __m128i b)
{
    return _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(a, b)));
}
#endif

// The connected area of one colour; the brush differs from it, so filled pixels are no longer
// inside.
struct TSurfaceFill {
    QRgb* Bits;
    QRgb Target;
    QRgb Brush;

    bool Inside(std::size_t i) const { return Bits[i] == Target; }

    std::int32_t FillRight(std::size_t row, std::int32_t x, std::int32_t limit) const
    {
        QRgb* line = Bits + row;
#ifdef __SSE2__
        const __m128i target = _mm_set1_epi32(static_cast<int>(Target));
        const __m128i brush = _mm_set1_epi32(static_cast<int>(Brush));
        while (x + 4 <= limit && EqualLanes(LoadPixels(line + x), target) == 0xF) {
            StorePixels(line + x, brush);
            x += 4;
        }
#endif
        while (x < limit && line[x] == Target)
            line[x++] = Brush;
        return x;
    }

    std::int32_t FillLeft(std::size_t row, std::int32_t x, std::int32_t low) const
    {
        QRgb* line = Bits + row;
        while (x > low && line[x - 1] == Target)
            line[--x] = Brush;
        return x;
    }
};

// Up to the border colour, when the brush is the border colour itself: filled pixels become
// border.
struct TBorderIsBrushFill {
    QRgb* Bits;
    QRgb Border;

    bool Inside(std::size_t i) const { return Bits[i] != Border; }

    std::int32_t FillRight(std::size_t row, std::int32_t x, std::int32_t limit) const
    {
        QRgb* line = Bits + row;
#ifdef __SSE2__
        const __m128i border = _mm_set1_epi32(static_cast<int>(Border));
        while (x + 4 <= limit && EqualLanes(LoadPixels(line + x), border) == 0) {
            StorePixels(line + x, border);
            x += 4;
        }
#endif
        while (x < limit && line[x] != Border)
            line[x++] = Border;
        return x;
    }

    std::int32_t FillLeft(std::size_t row, std::int32_t x, std::int32_t low) const
    {
        QRgb* line = Bits + row;
        while (x > low && line[x - 1] != Border)
            line[--x] = Border;
        return x;
    }
};

// Up to the border colour with any other brush. Pixels that already had the brush colour
// belong to the area too and lead on, so filled pixels carry this fill's mark; only pixels of
// the brush colour need the mark to be read.
struct TBorderFill {
    QRgb* Bits;
    std::uint8_t* Marks;
    QRgb Border;
    QRgb Brush;
    std::uint8_t Generation;

    bool Inside(std::size_t i) const
    {
        const QRgb p = Bits[i];
        return p != Border && (p != Brush || Marks[i] != Generation);
    }

    void Set(std::size_t i) const
    {
        Bits[i] = Brush;
        Marks[i] = Generation;
    }

    std::int32_t FillRight(std::size_t row, std::int32_t x, std::int32_t limit) const
    {
        for (;;) {
#ifdef __SSE2__
            // Four pixels at a time while none is border or brush.
            const __m128i border = _mm_set1_epi32(static_cast<int>(Border));
            const __m128i brush = _mm_set1_epi32(static_cast<int>(Brush));
            const std::uint32_t marks = 0x01010101u * Generation;
            const std::uint64_t marks8 = 0x0101010101010101u * Generation;
            while (x + 8 <= limit) {
                const __m128i first = LoadPixels(Bits + row + x);
                const __m128i second = LoadPixels(Bits + row + x + 4);
                const __m128i stops =
                    _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi32(first, border),
                                              _mm_cmpeq_epi32(first, brush)),
                                 _mm_or_si128(_mm_cmpeq_epi32(second, border),
                                              _mm_cmpeq_epi32(second, brush)));
                if (_mm_movemask_epi8(stops) != 0)
                    break;
                StorePixels(Bits + row + x, brush);
                StorePixels(Bits + row + x + 4, brush);
                std::memcpy(Marks + row + x, &marks8, 8);
                x += 8;
            }
            while (x + 4 <= limit) {
                const __m128i pixels = LoadPixels(Bits + row + x);
                if ((EqualLanes(pixels, border) | EqualLanes(pixels, brush)) != 0)
                    break;
                StorePixels(Bits + row + x, brush);
                std::memcpy(Marks + row + x, &marks, 4);
                x += 4;
            }
#endif
            // One pixel at a time over the next four.
            const std::int32_t stop = std::min(x + 4, limit);
            while (x < stop && Inside(row + x))
                Set(row + x++);
            if (x < stop || x >= limit)
                return x;
        }
    }

    std::int32_t FillLeft(std::size_t row, std::int32_t x, std::int32_t low) const
    {
        while (x > low && Inside(row + x - 1))
            Set(row + --x);
        return x;
    }
};

}  // namespace


// ---- TMyImage2 ------------------------------------------------------------------------------

TMyImage2::TMyImage2(QWidget* owner) : QWidget(owner)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    if (owner != nullptr)
        resize(owner->contentsRect().size());

    // Binary glyphs: drawing a glyph again over itself (the painter restores glyphs often)
    // leaves it exactly as it was.
    FontValue.setFamilies(JapaneseFamilies(PGothicName));
    FontValue.setStyleStrategy(QFont::NoAntialias);
    SetFontSize(12);
    ResetMatrix();
    AdoptControlSize();
    OriginX = width() / 2;
    OriginY = height() / 2;
}

void TMyImage2::SetOrigin(std::int32_t x, std::int32_t y)
{
    OriginX = x;
    OriginY = y;
}

bool TMyImage2::MoveOrigin(std::int32_t dx, std::int32_t dy)
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    if (__builtin_add_overflow(OriginX, dx, &x) || __builtin_add_overflow(OriginY, dy, &y))
        return false;
    OriginX = x;
    OriginY = y;
    return true;
}

void TMyImage2::ResetMatrix()
{
    Matrix = {};
    Matrix[1][1] = 1.0;
    Matrix[2][2] = 1.0;
}

void TMyImage2::ScaleAxes(double sx, double sy)
{
    for (int c = 1; c <= 3; ++c) {
        Matrix[1][c] *= sx;
        Matrix[2][c] *= sy;
    }
}

bool TMyImage2::WorldToScreen(double x, double y, std::int32_t& sx, std::int32_t& sy) const
{
    const double u = Matrix[1][1] * x + Matrix[1][2] * y + Matrix[1][3];
    const double v = Matrix[2][1] * x + Matrix[2][2] * y + Matrix[2][3];
    const bool xFits = RoundToInt32(OriginX + Unit * u, sx);
    const bool yFits = RoundToInt32(OriginY - Unit * v, sy);
    return xFits && yFits;
}

void TMyImage2::ScreenToWorld(std::int32_t sx, std::int32_t sy, double& x, double& y) const
{
    const double det = Matrix[1][1] * Matrix[2][2] - Matrix[1][2] * Matrix[2][1];
    const auto du = static_cast<std::int64_t>(sx) - OriginX;
    const auto dv = static_cast<std::int64_t>(OriginY) - sy;
    const double u = static_cast<double>(du) / Unit - Matrix[1][3];
    const double v = static_cast<double>(dv) / Unit - Matrix[2][3];
    x = (Matrix[2][2] * u - Matrix[1][2] * v) / det;
    y = (Matrix[1][1] * v - Matrix[2][1] * u) / det;
}

void TMyImage2::MoveToW(double x, double y)
{
    std::int32_t sx = 0;
    std::int32_t sy = 0;
    if (WorldToScreen(x, y, sx, sy))
        MoveTo(sx, sy);
}

void TMyImage2::LineToW(double x, double y)
{
    std::int32_t sx = 0;
    std::int32_t sy = 0;
    if (WorldToScreen(x, y, sx, sy))
        LineTo(sx, sy);
}

void TMyImage2::LineW(double x1, double y1, double x2, double y2)
{
    MoveToW(x1, y1);
    LineToW(x2, y2);
}

void TMyImage2::RectW(double x1, double x2, double y1, double y2)
{
    MoveToW(x1, y1);
    LineToW(x1, y2);
    LineToW(x2, y2);
    LineToW(x2, y1);
    LineToW(x1, y1);
}

void TMyImage2::FloodFillW(int style, double x, double y)
{
    std::int32_t sx = 0;
    std::int32_t sy = 0;
    if (WorldToScreen(x, y, sx, sy))
        FloodFill(style, sx, sy);
}

void TMyImage2::FillRectW(bool plainFill, double x1, double x2, double y1, double y2)
{
    const TColor remembered = PenColorValue;
    SetPenColor((plainFill ? BrushColorValue : PenColorValue) ^ 3);
    RectW(x1, x2, y1, y2);

    // The fill starts at the centre. When the centre lies off the image (or outside the clip)
    // but part of the rectangle is on it, it starts at the pixel nearest to the centre
    // instead, so that rectangles cut by the edge are filled as far as they show.
    std::int32_t sx = 0;
    std::int32_t sy = 0;
    if (WorldToScreen((x1 + x2) / 2, (y1 + y2) / 2, sx, sy)) {
        const std::int32_t cx = std::clamp(sx, Bounds.left(), Bounds.right());
        const std::int32_t cy = std::clamp(sy, Bounds.top(), Bounds.bottom());
        bool start = cx == sx && cy == sy;
        if (!start) {
            double wx = 0.0;
            double wy = 0.0;
            ScreenToWorld(cx, cy, wx, wy);
            start = wx > std::min(x1, x2) && wx < std::max(x1, x2) && wy > std::min(y1, y2) &&
                    wy < std::max(y1, y2);
        }
        if (start)
            FloodFill(fsBorder, cx, cy);
    }

    SetPenColor(PenColorValue ^ 3);
    RectW(x1, x2, y1, y2);
    SetPenColor(remembered);
}

void TMyImage2::FramedRectW(double x1, double x2, double y1, double y2)
{
    FillRectW(false, x1, x2, y1, y2);
}

void TMyImage2::FillArea(const QRect& area)
{
    if (BrushStyleValue == bsClear || area.isEmpty())
        return;
    FillPixels(area.left(), area.top(), area.right(), area.bottom(), PixelOf(BrushColorValue));
}

void TMyImage2::RingW(double x, double y, int outer, int inner)
{
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    if (outer <= 0 || !WorldToScreen(x, y, cx, cy))
        return;
    // Squared distances times four, so that half pixels stay whole numbers.
    const std::int64_t outer4 = std::int64_t{outer} * outer;
    const std::int64_t inner4 = std::int64_t{inner} * inner;
    const std::int32_t reach = outer / 2 + 1;
    const QRect area =
        QRect(cx - reach, cy - reach, 2 * reach + 1, 2 * reach + 1).intersected(Bounds);
    if (area.isEmpty())
        return;
    auto* bits = reinterpret_cast<QRgb*>(Bitmap.bits());
    const QRgb pixel = PixelOf(FontColorValue);
    for (int py = area.top(); py <= area.bottom(); ++py) {
        const std::int64_t dy = py - cy;
        QRgb* line = bits + static_cast<std::size_t>(py) * static_cast<std::size_t>(ImageWidth);
        for (int px = area.left(); px <= area.right(); ++px) {
            const std::int64_t dx = px - cx;
            const std::int64_t d4 = 4 * (dx * dx + dy * dy);
            if (d4 <= outer4 && (inner <= 0 || d4 > inner4))
                line[px] = pixel;
        }
    }
    Touched(area);
}

void TMyImage2::ShiftPixels(std::int32_t dx, std::int32_t dy)
{
    if ((dx == 0 && dy == 0) || std::abs(dx) >= ImageWidth || std::abs(dy) >= ImageHeight)
        return;
    auto* bits = reinterpret_cast<QRgb*>(Bitmap.bits());
    const auto stride = static_cast<std::size_t>(ImageWidth);
    const auto count = static_cast<std::size_t>(ImageWidth - std::abs(dx));
    const std::int32_t from = std::max(0, -dx);
    const std::int32_t to = std::max(0, dx);
    // Rows are moved in the order that reads each row before it is written.
    const auto moveRow = [&](std::int32_t y) {
        std::memmove(bits + static_cast<std::size_t>(y + dy) * stride + static_cast<std::size_t>(to),
                     bits + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(from),
                     count * sizeof(QRgb));
    };
    if (dy > 0) {
        for (std::int32_t y = ImageHeight - 1 - dy; y >= 0; --y)
            moveRow(y);
    } else {
        for (std::int32_t y = -dy; y < ImageHeight; ++y)
            moveRow(y);
    }
    Touched(Bitmap.rect());
}

void TMyImage2::ClearTo(TColor colour)
{
    if (Bounds != Bitmap.rect()) {
        FillPixels(Bounds.left(), Bounds.top(), Bounds.right(), Bounds.bottom(), PixelOf(colour));
        return;
    }
    Bitmap.fill(PixelOf(colour));
    Touched(Bitmap.rect());
}

void TMyImage2::SetClip(const QRect& area)
{
    ClipArea = area;
    Bounds = area.intersected(Bitmap.rect());
}

void TMyImage2::ClearClip()
{
    ClipArea = QRect();
    Bounds = Bitmap.rect();
}

void TMyImage2::MoveTo(std::int32_t x, std::int32_t y)
{
    PenX = x;
    PenY = y;
}

void TMyImage2::LineTo(std::int32_t x, std::int32_t y)
{
    const int w = std::max(1, PenWidthValue);
    const QRgb pixel = PixelOf(PenColorValue);
    const std::int64_t before = w / 2;
    const std::int64_t after = (w - 1) / 2;
    if (PenY == y) {
        FillPixels(std::int64_t{std::min(PenX, x)} - before, std::int64_t{y} - before,
                   std::int64_t{std::max(PenX, x)} + after, std::int64_t{y} + after, pixel);
    } else if (PenX == x) {
        FillPixels(std::int64_t{x} - before, std::int64_t{std::min(PenY, y)} - before,
                   std::int64_t{x} + after, std::int64_t{std::max(PenY, y)} + after, pixel);
    } else {
        // Slanted lines (the board has none) go through QPainter, clipped first so that far
        // away points stay within its coordinate range.
        double x1 = PenX;
        double y1 = PenY;
        double x2 = x;
        double y2 = y;
        const double margin = w + 2.0;
        if (ClipSegment(x1, y1, x2, y2, -margin, -margin, ImageWidth + margin,
                        ImageHeight + margin)) {
            QPainter painter(&Bitmap);
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setClipRect(Bounds);
            painter.setPen(QPen(QColor::fromRgb(pixel), w, Qt::SolidLine, Qt::SquareCap,
                                Qt::MiterJoin));
            painter.drawLine(QLineF(x1, y1, x2, y2));
            Touched(QRectF(QPointF(std::min(x1, x2), std::min(y1, y2)),
                           QPointF(std::max(x1, x2), std::max(y1, y2)))
                        .adjusted(-margin, -margin, margin, margin)
                        .toAlignedRect());
        }
    }
    PenX = x;
    PenY = y;
}

void TMyImage2::FillPixels(std::int64_t left, std::int64_t top, std::int64_t right,
                           std::int64_t bottom, QRgb pixel)
{
    left = std::max<std::int64_t>(left, Bounds.left());
    top = std::max<std::int64_t>(top, Bounds.top());
    right = std::min<std::int64_t>(right, Bounds.right());
    bottom = std::min<std::int64_t>(bottom, Bounds.bottom());
    if (left > right || top > bottom)
        return;
    auto* bits = reinterpret_cast<QRgb*>(Bitmap.bits());
    const std::size_t stride = static_cast<std::size_t>(ImageWidth);
    const auto n = static_cast<std::size_t>(right - left + 1);
    for (std::int64_t y = top; y <= bottom; ++y)
        std::fill_n(bits + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(left),
                    n, pixel);
    Touched(QRect(QPoint(static_cast<int>(left), static_cast<int>(top)),
                  QPoint(static_cast<int>(right), static_cast<int>(bottom))));
}

template <typename TFill>
void TMyImage2::ScanlineFill(std::int32_t x, std::int32_t y, TFill& fill)
{
    // Span filling: each entry is a run of pixels (X1..X2) on row Y whose neighbours in row
    // Y - Dy have been dealt with; runs are extended to the left and right while filling, and
    // the rows next to them are queued, with the overhangs queued back in the other direction.
    const std::int32_t w = ImageWidth;
    // The fill stays within the clip.
    const std::int32_t left = Bounds.left();
    const std::int32_t right = Bounds.right() + 1;
    const std::int32_t top = Bounds.top();
    const std::int32_t bottom = Bounds.bottom() + 1;
    // The rows and columns that this fill changes.
    std::int32_t changedTop = bottom;
    std::int32_t changedBottom = -1;
    std::int32_t changedLeft = right;
    std::int32_t changedRight = -1;
    FloodSpans.clear();
    FloodSpans.push_back({x, x, y, 1});
    FloodSpans.push_back({x, x, y - 1, -1});
    while (!FloodSpans.empty()) {
        const TSpan span = FloodSpans.back();
        FloodSpans.pop_back();
        if (span.Y < top || span.Y >= bottom)
            continue;
        const std::size_t row = static_cast<std::size_t>(span.Y) * static_cast<std::size_t>(w);
        std::int32_t x1 = span.X1;
        const std::int32_t x2 = span.X2;
        MarkedTop = std::min(MarkedTop, span.Y);
        MarkedBottom = std::max(MarkedBottom, span.Y);
        std::int32_t start = x1;
        if (fill.Inside(row + static_cast<std::size_t>(x1))) {
            start = fill.FillLeft(row, x1, left);
            if (start < x1)
                FloodSpans.push_back({start, x1 - 1, span.Y - span.Dy, -span.Dy});
        }
        while (x1 <= x2) {
            x1 = fill.FillRight(row, x1, right);
            if (x1 > start) {
                FloodSpans.push_back({start, x1 - 1, span.Y + span.Dy, span.Dy});
                MarkedLeft = std::min(MarkedLeft, start);
                MarkedRight = std::max(MarkedRight, x1 - 1);
                changedLeft = std::min(changedLeft, start);
                changedRight = std::max(changedRight, x1 - 1);
                changedTop = std::min(changedTop, span.Y);
                changedBottom = std::max(changedBottom, span.Y);
            }
            if (x1 - 1 > x2)
                FloodSpans.push_back({x2 + 1, x1 - 1, span.Y - span.Dy, -span.Dy});
            ++x1;
            while (x1 < x2 && !fill.Inside(row + static_cast<std::size_t>(x1)))
                ++x1;
            start = x1;
        }
    }
    if (changedRight >= changedLeft)
        Touched(QRect(QPoint(changedLeft, changedTop), QPoint(changedRight, changedBottom)));
}

void TMyImage2::FloodFill(int style, std::int32_t x, std::int32_t y)
{
    // A clear brush paints nothing.
    if (BrushStyleValue == bsClear)
        return;
    if (!Bounds.contains(x, y))
        return;
    auto* bits = reinterpret_cast<QRgb*>(Bitmap.bits());
    const std::size_t first =
        static_cast<std::size_t>(y) * static_cast<std::size_t>(ImageWidth) +
        static_cast<std::size_t>(x);
    const QRgb brush = PixelOf(BrushColorValue);
    if (style == fsBorder) {
        const QRgb border = PixelOf(PenColorValue);
        if (bits[first] == border)
            return;
        if (brush == border) {
            TBorderIsBrushFill fill{bits, border};
            ScanlineFill(x, y, fill);
        } else {
            NextFloodGeneration();
            TBorderFill fill{bits, FloodMarks.data(), border, brush, FloodGeneration};
            ScanlineFill(x, y, fill);
        }
    } else {
        const QRgb target = bits[first];
        if (target == brush)
            return;
        TSurfaceFill fill{bits, target, brush};
        ScanlineFill(x, y, fill);
    }
}

// Every 255 fills the generations start again, and the marks of the area that fills have
// covered since the last time are cleared.
void TMyImage2::NextFloodGeneration()
{
    if (++FloodGeneration != 0)
        return;
    const auto width = static_cast<std::size_t>(ImageWidth);
    for (std::int32_t y = std::max(MarkedTop, 0); y <= MarkedBottom; ++y)
        std::fill_n(FloodMarks.begin() + static_cast<std::ptrdiff_t>(y * width + MarkedLeft),
                    MarkedRight - MarkedLeft + 1, std::uint8_t{0});
    MarkedTop = ImageHeight;
    MarkedBottom = -1;
    MarkedLeft = ImageWidth;
    MarkedRight = -1;
    FloodGeneration = 1;
}

TColor TMyImage2::Pixel(std::int32_t x, std::int32_t y) const
{
    if (x < 0 || y < 0 || x >= ImageWidth || y >= ImageHeight)
        return clNoPixel;
    return ColorOf(Bitmap.pixel(x, y));
}

void TMyImage2::AdoptControlSize()
{
    const QSize wanted(std::max(1, width()), std::max(1, height()));
    if (Bitmap.size() == wanted)
        return;
    QImage next(wanted, QImage::Format_RGB32);
    next.fill(PixelOf(clWhite));
    if (!Bitmap.isNull()) {
        const int rows = std::min(Bitmap.height(), next.height());
        const auto bytes = static_cast<std::size_t>(std::min(Bitmap.width(), next.width())) * 4;
        for (int r = 0; r < rows; ++r)
            std::memcpy(next.scanLine(r), Bitmap.constScanLine(r), bytes);
    }
    Bitmap = std::move(next);
    ImageWidth = wanted.width();
    ImageHeight = wanted.height();
    Bounds = ClipArea.isNull() ? Bitmap.rect() : ClipArea.intersected(Bitmap.rect());
    FloodMarks.assign(static_cast<std::size_t>(wanted.width()) *
                          static_cast<std::size_t>(wanted.height()),
                      std::uint8_t{0});
    FloodGeneration = 0;
    MarkedTop = wanted.height();
    MarkedBottom = -1;
    MarkedLeft = wanted.width();
    MarkedRight = -1;
    FloodSpans.reserve(static_cast<std::size_t>(4 * wanted.height() + 64));
    Touched(Bitmap.rect());
}

// Only the changed rectangle is copied to the screen. The rectangle waiting for the next paint
// grows to cover every change until then; a change inside it asks for nothing more, so a full
// repaint (which starts by covering the whole image) costs one request.
void TMyImage2::Touched(const QRect& area)
{
    if (PendingUpdate.contains(area))
        return;
    PendingUpdate = PendingUpdate.united(area);
    update(PendingUpdate);
}

void TMyImage2::paintEvent(QPaintEvent* event)
{
    PendingUpdate = QRect();
    QPainter painter(this);
    const QRect area = event->rect();
    painter.drawImage(area.topLeft(), Bitmap, area);
}

void TMyImage2::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    AdoptControlSize();
}

void TMyImage2::Mouse(const TMouseEvent& handler, QMouseEvent* event, Qt::MouseButton button)
{
    if (!handler)
        return;
    const QPointF at = event->position();
    handler(this, button, event->modifiers(), static_cast<int>(std::lrint(at.x())),
            static_cast<int>(std::lrint(at.y())));
}

void TMyImage2::mousePressEvent(QMouseEvent* event) { Mouse(OnMouseDown, event, event->button()); }

void TMyImage2::mouseMoveEvent(QMouseEvent* event)
{
    if (!OnMouseMove)
        return;
    const QPointF at = event->position();
    OnMouseMove(this, event->buttons(), event->modifiers(), static_cast<int>(std::lrint(at.x())),
                static_cast<int>(std::lrint(at.y())));
}

void TMyImage2::mouseReleaseEvent(QMouseEvent* event)
{
    Mouse(OnMouseUp, event, event->button());
}

void TMyImage2::wheelEvent(QWheelEvent* event)
{
    if (!OnWheel) {
        QWidget::wheelEvent(event);
        return;
    }
    const QPointF at = event->position();
    OnWheel(event->modifiers(), static_cast<int>(std::lrint(at.x())),
            static_cast<int>(std::lrint(at.y())), event->angleDelta());
    event->accept();
}
