#pragma once
// The drawing surface: a widget that owns a pixel image and draws into it in world coordinates.
//
// World points (64-bit floats) reach the pixel grid through an affine matrix, a zoom Unit
// (pixels per world unit) and an integer origin. The canvas keeps its pen (colour, width), brush
// (colour, solid or clear) and font (size, colour) from one call to the next; no operation resets
// them unless it says so. Everything is drawn straight into the image; paintEvent only copies
// the image to the screen. Lines, fills and text are our own pixel work on the image (text
// glyphs are rendered once per text and size and then stamped), so the many small drawing calls
// of a board repaint stay cheap.
//
// Names: TMyImage2 is the canvas (the plane surface with its pen, brush and font) and TMyImage
// the canvas as the window creates it; the program has always called them so, and the names
// stay. The text operations are defined in SurfaceText.cpp.

#include "board/BoardTypes.h"
#include "board/Rounding.h"

#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

// The named colours of the window, $BBGGRR like TColor.
constexpr TColor clBlack = 0x000000;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clGreen = 0x008000;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clOlive = 0x008080;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clTeal = 0x808000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clYellow = 0x00FFFF;

// What Pixel answers for a point outside the image: no 24-bit colour has this value.
constexpr TColor clNoPixel = 0xFFFFFFFF;

// Brush styles: solid, or clear (text then has no background).
enum : std::uint8_t { bsSolid = 0, bsClear = 1 };

// Flood fill styles: surface (the connected area of the start pixel's colour) or border (up to
// pixels of the pen's colour).
enum : std::uint8_t { fsSurface = 0, fsBorder = 1 };

// A TColor as the image's pixel value, and back.
constexpr QRgb PixelOf(TColor colour)
{
    return 0xFF000000u | ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
}

constexpr TColor ColorOf(QRgb pixel)
{
    return ((pixel & 0xFFu) << 16) | (pixel & 0xFF00u) | ((pixel >> 16) & 0xFFu);
}

// A press or release on the surface: the sender, the button, the held keys and the pixel
// position.
using TMouseEvent = std::function<void(QObject* sender, Qt::MouseButton button,
                                       Qt::KeyboardModifiers shift, int x, int y)>;
// A move over the surface: the sender, the buttons held down, the held keys and the pixel
// position. The buttons held say whether a press is still going on, whatever became of the
// release (a box that came up may have taken it).
using TMouseMoveEvent = std::function<void(QObject* sender, Qt::MouseButtons held,
                                           Qt::KeyboardModifiers shift, int x, int y)>;

// A wheel turn on the surface: the held keys, the pixel position and the turn in eighths of a
// degree (one notch is 120), down and right negative.
using TWheelEvent =
    std::function<void(Qt::KeyboardModifiers shift, int x, int y, QPoint angleDelta)>;

class TMyImage2 : public QWidget {
public:
    // Makes the surface a child of owner with owner's size (the owner's layout then places
    // it); the image takes the surface's size and is white.
    explicit TMyImage2(QWidget* owner);

    std::int32_t OriginX = 0;  // pixel column of the plane's u = 0
    std::int32_t OriginY = 0;  // pixel row of the plane's v = 0 (v grows upward)
    std::int32_t Unit = 60;    // pixels per world unit
    // Matrix[1..2][1..3]: u = M11 x + M12 y + M13, v = M21 x + M22 y + M23. Row and column 0
    // are not used.
    std::array<std::array<double, 4>, 3> Matrix{};

    // Mouse events on the surface, attached by the window.
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TWheelEvent OnWheel;

    // ---- Canvas state -----------------------------------------------------------------------

    void SetPenColor(TColor colour) { PenColorValue = colour & 0xFFFFFF; }
    void SetPenWidth(int width) { PenWidthValue = width; }
    void SetBrushColor(TColor colour) { BrushColorValue = colour & 0xFFFFFF; }
    void SetBrushStyle(int style) { BrushStyleValue = style == bsClear ? bsClear : bsSolid; }
    void SetFontSize(int points);
    void SetFontColor(TColor colour) { FontColorValue = colour & 0xFFFFFF; }

    TColor PenColor() const { return PenColorValue; }
    int PenWidth() const { return PenWidthValue; }
    TColor BrushColor() const { return BrushColorValue; }
    int BrushStyle() const { return BrushStyleValue; }
    int FontSize() const { return FontSizeValue; }
    TColor FontColor() const { return FontColorValue; }
    const QFont& Font() const { return FontValue; }

    // ---- Transform --------------------------------------------------------------------------

    void SetOrigin(std::int32_t x, std::int32_t y);
    // False, and the origin unchanged, when a sum would not fit 32 bits.
    bool MoveOrigin(std::int32_t dx, std::int32_t dy);
    void SetUnit(std::int32_t unit) { Unit = unit; }
    void ResetMatrix();
    // Multiplies row 1 of the matrix by sx and row 2 by sy.
    void ScaleAxes(double sx, double sy);

    // The pixel of a world point, rounded to nearest with ties to even. False when a coordinate
    // does not fit 32 bits (see RoundToInt32 for the values then); drawing calls skip such
    // points.
    bool WorldToScreen(double x, double y, std::int32_t& sx, std::int32_t& sy) const;
    // The world point of a pixel, without rounding. Unit and the matrix's determinant must not
    // be 0.
    void ScreenToWorld(std::int32_t sx, std::int32_t sy, double& x, double& y) const;

    // ---- Drawing in world coordinates -------------------------------------------------------

    void MoveToW(double x, double y);
    void LineToW(double x, double y);
    void LineW(double x1, double y1, double x2, double y2);
    // The outline through (x1, y1), (x1, y2), (x2, y2), (x2, y1) and back: both x first.
    void RectW(double x1, double x2, double y1, double y2);
    void FloodFillW(int style, double x, double y);
    // Text at a world point: hAlign "L" puts its left edge there, "R" its right edge, anything
    // else its middle; vAlign "B" its bottom, "T" its top, anything else its middle; letters
    // in either case. dx moves the text right and dy moves it up, in pixels.
    void TextAlignedW(QChar hAlign, QChar vAlign, double x, double y, int dx, int dy,
                      const QString& text);
    // Text beside a world point, on the side that the signs of dx and dy give; 0, 0 centres it.
    void TextNearW(int dx, int dy, double x, double y, const QString& text);
    // A filled rectangle in the brush colour: outlined in a colour that differs from the wanted
    // one in the two lowest bits of red, flooded up to that outline, outlined again in the
    // brush colour (plainFill) or the pen colour (a framed rectangle).
    void FillRectW(bool plainFill, double x1, double x2, double y1, double y2);
    void FramedRectW(double x1, double x2, double y1, double y2);
    // The pixels of an area in the brush colour (nothing with a clear brush).
    void FillArea(const QRect& area);
    // A ring in the font colour centred on the pixel of a world point: the pixels whose centres
    // lie within outer / 2 of that pixel's centre and not within inner / 2 (inner 0: a disc).
    // Diameters in pixels; no background.
    void RingW(double x, double y, int outer, int inner);

    // Moves the whole picture by (dx, dy) pixels; the pixels it leaves keep what they held,
    // for the caller to paint. The clip does not apply.
    void ShiftPixels(std::int32_t dx, std::int32_t dy);
    // The whole image (within the clip) in colour; the brush is left as it was.
    void ClearTo(TColor colour);

    // ---- Clip -------------------------------------------------------------------------------

    // Every drawing call (lines, fills, floods, text, clearing) changes only pixels inside
    // area until the clip is cleared; a flood stops at its edge.
    void SetClip(const QRect& area);
    void ClearClip();
    void Clear() { ClearTo(clWhite); }

    // ---- Drawing in pixels ------------------------------------------------------------------

    void MoveTo(std::int32_t x, std::int32_t y);
    // A line from the pen position with the pen; the pen position moves to (x, y). A line of
    // width w covers w pixels across; it reaches w div 2 pixels before its start and
    // (w - 1) div 2 past its end, so thick lines meet without notches at corners.
    void LineTo(std::int32_t x, std::int32_t y);
    // Flood fill with the brush from pixel (x, y); nothing happens for a point outside the
    // image, for a border fill that starts on the pen's colour or a surface fill whose start
    // already has the brush colour.
    void FloodFill(int style, std::int32_t x, std::int32_t y);
    // Text with the top-left corner of its box at (x, y), in the font colour; with a solid
    // brush the box is filled with the brush colour first. The box is the ink of the text,
    // or, for text without ink (blanks), its advance by the font's line height.
    void TextOut(std::int32_t x, std::int32_t y, const QString& text);
    // The colour of a pixel, clNoPixel outside the image.
    TColor Pixel(std::int32_t x, std::int32_t y) const;

    const QImage& Picture() const { return Bitmap; }

    // Makes the image follow the surface's size: what is drawn stays in the top-left corner,
    // new parts are white. Called on every resize of the surface.
    void AdoptControlSize();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // One text as rendered in one font size: its ink as a mask of set pixels.
    struct TTextStamp {
        int Width = 0;
        int Height = 0;
        std::vector<std::uint8_t> Ink;  // Width * Height, 1 where the text has ink
    };

    QImage Bitmap;
    std::int32_t ImageWidth = 0;  // the image's size
    std::int32_t ImageHeight = 0;
    QRect ClipArea;  // null: no clip
    QRect Bounds;    // the pixels that drawing may change: the image within the clip
    std::vector<std::uint8_t> FloodMarks;  // per pixel: the fill that last visited it
    std::uint8_t FloodGeneration = 0;
    // The rows and columns that fills have marked since the marks were last cleared.
    std::int32_t MarkedTop = 0;
    std::int32_t MarkedBottom = -1;
    std::int32_t MarkedLeft = 0;
    std::int32_t MarkedRight = -1;
    struct TSpan {
        std::int32_t X1, X2, Y, Dy;
    };
    std::vector<TSpan> FloodSpans;

    TColor PenColorValue = clBlack;
    int PenWidthValue = 1;
    TColor BrushColorValue = clWhite;
    int BrushStyleValue = bsSolid;
    int FontSizeValue = 12;
    TColor FontColorValue = clBlack;
    QFont FontValue;
    std::int32_t PenX = 0;
    std::int32_t PenY = 0;
    // Rendered texts by font pixel size; CurrentStamps belongs to the current size.
    std::unordered_map<int, std::unordered_map<QString, TTextStamp>> StampsBySize;
    std::unordered_map<QString, TTextStamp>* CurrentStamps = nullptr;
    struct TRecentText {
        QString Text;
        const TTextStamp* Stamp = nullptr;
    };
    std::array<TRecentText, 4> RecentTexts;  // the last texts looked up, newest first
    QRect PendingUpdate;  // changed since the last paint, to be copied to the screen

    // Asks for the changed pixels to be copied to the screen.
    void Touched(const QRect& area);
    void FillPixels(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                    QRgb pixel);
    const TTextStamp& Stamp(const QString& text);
    const TTextStamp& RenderStamp(const QString& text);
    // Fills the area of the pixel (x, y); the rows and columns it covered are added to the
    // marked area.
    template <typename TFill>
    void ScanlineFill(std::int32_t x, std::int32_t y, TFill& fill);
    void NextFloodGeneration();
    void Mouse(const TMouseEvent& handler, QMouseEvent* event, Qt::MouseButton button);
};

class TMyImage : public TMyImage2 {
public:
    using TMyImage2::TMyImage2;
};
