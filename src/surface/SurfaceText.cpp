// The text of the drawing surface: texts rendered once per text and font size into a mask of
// ink (a stamp), then stamped into the image in the font colour, over a box in the brush colour
// when the brush is solid.

#include "surface/Canvas.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Places text beside world points and paints it into the image. TextNearW picks alignment letters
// for TextAlignedW, which measures the text's stamp, works out the top-left corner and passes it
// to TextOut for painting within Bounds. Both get the stamp from Stamp, which looks in the recent
// texts, then in the map of the current font size, and renders on a miss. CurrentStamps starts out
// null and SetFontSize points it at a map, so a size must be set before the first lookup.
constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();

// Font sizes are points at 96 pixels per inch.
int PixelsOfPoints(int points)
{
    // 12 points give 16 pixels and 10 points give 13 (13.33 rounded). The lower bound of 1 is
    // needed because QFont takes only pixel sizes above zero.
    return std::max(1, static_cast<int>(std::lrint(points * 96.0 / 72.0)));
}

}  // namespace

void TMyImage2::SetFontSize(int points)
{
    FontSizeValue = points;
    const int pixels = PixelsOfPoints(points);
    FontValue.setPixelSize(pixels);
    // These entries point at stamps of the old size, and the clearing below may destroy them, so
    // they must be dropped first.
    RecentTexts = {};
    // The rendered texts of a few dozen sizes are kept; more only come from unusual callers.
    if (StampsBySize.size() > 64 && !StampsBySize.contains(pixels))
        StampsBySize.clear();
    // Creates an empty map for a new size. Adding further sizes does not move the existing maps,
    // so the pointer holds until the next clearing, which is followed by this assignment.
    CurrentStamps = &StampsBySize[pixels];
}

void TMyImage2::TextAlignedW(QChar hAlign, QChar vAlign, double x, double y, int dx, int dy,
                             const QString& text)
{
    const TTextStamp& stamp = Stamp(text);
    // Text without ink and without background changes no pixel.
    if (BrushStyleValue == bsClear && stamp.Ink.empty())
        return;
    std::int32_t sx = 0;
    std::int32_t sy = 0;
    if (!WorldToScreen(x, y, sx, sy))
        return;
    const std::int64_t w = stamp.Width;
    const std::int64_t h = stamp.Height;
    const QChar hLetter = hAlign.toUpper();
    const QChar vLetter = vAlign.toUpper();
    // The width is 64-bit, so this sum cannot overflow; the "L" case has no width in it and needs
    // its cast. A width of 5 centred on column 100 covers columns 98 to 102.
    std::int64_t left = sx - w / 2 + dx;
    if (hLetter == QLatin1Char('L'))
        left = std::int64_t{sx} + dx;
    else if (hLetter == QLatin1Char('R'))
        left = sx - w + dx;
    // Rows grow downward, so moving up subtracts dy. With "B", a height of 10 at row 50 and dy 0
    // gives top 40: the text covers rows 40 to 49, just above the point.
    std::int64_t top = sy - h / 2 - dy;
    if (vLetter == QLatin1Char('B'))
        top = sy - h - dy;
    else if (vLetter == QLatin1Char('T'))
        top = std::int64_t{sy} - dy;
    if (left < Int32Min || left > Int32Max || top < Int32Min || top > Int32Max)
        return;
    TextOut(static_cast<std::int32_t>(left), static_cast<std::int32_t>(top), text);
}

void TMyImage2::TextNearW(int dx, int dy, double x, double y, const QString& text)
{
    // The sign selects the edge that faces the point, so dx is the gap between them. With dx -3, a
    // text 10 wide at column 100 is right-aligned and starts at 87.
    const QChar h = dx == 0 ? QLatin1Char('C') : (dx > 0 ? QLatin1Char('L') : QLatin1Char('R'));
    const QChar v = dy == 0 ? QLatin1Char('C') : (dy > 0 ? QLatin1Char('B') : QLatin1Char('T'));
    TextAlignedW(h, v, x, y, dx, dy, text);
}

const TMyImage2::TTextStamp& TMyImage2::Stamp(const QString& text)
{
    // The same few texts (the star glyphs) come again and again: look at the last ones by
    // the identity of their characters first. Each entry holds its text, so the characters
    // stay alive and their address is not reused for another text.
    for (const TRecentText& recent : RecentTexts)
        if (recent.Stamp != nullptr && recent.Text.constData() == text.constData() &&
            recent.Text.size() == text.size())
            return *recent.Stamp;
    const TTextStamp* stamp = nullptr;
    const auto found = CurrentStamps->find(text);
    if (found != CurrentStamps->end())
        stamp = &found->second;
    else
        stamp = &RenderStamp(text);
    // Moves the entries back one place, dropping the oldest. A hit in the loop above returns
    // without reordering.
    std::move_backward(RecentTexts.begin(), RecentTexts.end() - 1, RecentTexts.end());
    RecentTexts.front() = {text, stamp};
    return *stamp;
}

const TMyImage2::TTextStamp& TMyImage2::RenderStamp(const QString& text)
{

    const QFontMetrics metrics(FontValue);
    const int advance = std::max(0, metrics.horizontalAdvance(text));
    const int lineHeight = metrics.ascent() + metrics.descent();
    // Ink can reach beyond the advance and line height, as with slanted or overhanging glyphs. The
    // margin catches it, and also keeps the scratch image from being empty for an empty text.
    const int margin = FontValue.pixelSize() + 2;
    QImage scratch(advance + 2 * margin, lineHeight + 2 * margin,
                   QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);
    {
        QPainter painter(&scratch);
        painter.setFont(FontValue);
        painter.setPen(Qt::black);
        painter.drawText(margin, margin + metrics.ascent(), text);
    }
    // The box starts inside out, so the first ink pixel sets all four edges; right stays -1 if
    // there is none.
    int left = scratch.width();
    int right = -1;
    int top = scratch.height();
    int bottom = -1;
    for (int r = 0; r < scratch.height(); ++r) {
        const auto* line = reinterpret_cast<const QRgb*>(scratch.constScanLine(r));
        for (int c = 0; c < scratch.width(); ++c) {
            if (qAlpha(line[c]) >= 128) {
                left = std::min(left, c);
                right = std::max(right, c);
                top = std::min(top, r);
                bottom = std::max(bottom, r);
            }
        }
    }
    TTextStamp stamp;
    // Ink stays empty here, which is how TextAlignedW and TextOut recognise a text that has a box
    // but nothing to stamp.
    if (right < 0) {
        stamp.Width = advance;
        stamp.Height = lineHeight;
    } else {
        stamp.Width = right - left + 1;
        stamp.Height = bottom - top + 1;
        stamp.Ink.resize(static_cast<std::size_t>(stamp.Width) *
                         static_cast<std::size_t>(stamp.Height));
        for (int r = 0; r < stamp.Height; ++r) {
            const auto* line = reinterpret_cast<const QRgb*>(scratch.constScanLine(top + r));
            for (int c = 0; c < stamp.Width; ++c)
                stamp.Ink[static_cast<std::size_t>(r * stamp.Width + c)] =
                    qAlpha(line[left + c]) >= 128 ? 1 : 0;
        }
    }
    return CurrentStamps->emplace(text, std::move(stamp)).first->second;
}

void TMyImage2::TextOut(std::int32_t x, std::int32_t y, const QString& text)
{
    const TTextStamp& stamp = Stamp(text);
    if (BrushStyleValue == bsSolid)
        FillPixels(x, y, std::int64_t{x} + stamp.Width - 1, std::int64_t{y} + stamp.Height - 1,
                   PixelOf(BrushColorValue));
    if (stamp.Ink.empty())
        return;
    // Half-open ranges of stamp rows and columns inside Bounds; QRect's bottom and right are
    // inclusive, hence the + 1. With y 95, height 10 and a last row of 99, r1 is 5.
    const std::int64_t r0 = std::max<std::int64_t>(0, Bounds.top() - std::int64_t{y});
    const std::int64_t r1 =
        std::min<std::int64_t>(stamp.Height, Bounds.bottom() + 1 - std::int64_t{y});
    const std::int64_t c0 = std::max<std::int64_t>(0, Bounds.left() - std::int64_t{x});
    const std::int64_t c1 =
        std::min<std::int64_t>(stamp.Width, Bounds.right() + 1 - std::int64_t{x});
    if (r0 >= r1 || c0 >= c1)
        return;
    auto* bits = reinterpret_cast<QRgb*>(Bitmap.bits());
    const auto stride = static_cast<std::int64_t>(ImageWidth);
    const QRgb pixel = PixelOf(FontColorValue);
    for (std::int64_t r = r0; r < r1; ++r) {
        const std::uint8_t* ink = stamp.Ink.data() + r * stamp.Width;
        QRgb* line = bits + (y + r) * stride + x;
        for (std::int64_t c = c0; c < c1; ++c) {
            if (ink[c] != 0)
                line[c] = pixel;
        }
    }
    Touched(QRect(static_cast<int>(x + c0), static_cast<int>(y + r0), static_cast<int>(c1 - c0),
                  static_cast<int>(r1 - r0)));
}
