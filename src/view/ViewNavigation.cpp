// Which part of the board the surface shows, and at what zoom.
//
// The surface's y axis is flipped once at creation, so world point (x, y) shows at pixel
// (OriginX + Unit x, OriginY + Unit y). The view centre (ViewCentreX, ViewCentreY) is the world
// point at the surface's centre pixel (ScreenCentreX, ScreenCentreY); it always stays within
// the board's inner area, x in [1 - Game().Cols, Game().Cols - 1] and y in [1 - Game().Rows, Game().Rows - 1], so it lies
// inside the frame. The scroll bars show the view centre rounded; the zoom bar shows Unit.
//
// While the view moves continuously (a thumb dragged, a Ctrl-drag, an arrow key held) only the
// quick repaint is made; the full repaint follows when the gesture ends. A zoom, a resize and a
// fit always repaint in full.

#include "window/BrindlemarU.h"

#include "surface/MyImageU.h"
#include "view/BoardLook.h"

#include <QGridLayout>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <cmath>

namespace {

constexpr int LargestFitQuotient = 255;

}  // namespace

void TFormMain::SyncScrollBars()
{
    if (Image == nullptr)
        return;
    Image->ScreenToWorld(ScreenCentreX, ScreenCentreY, ViewCentreX, ViewCentreY);
    // Setting a position from here is no scroll event; the bars keep it within their range.
    std::int32_t x = 0;
    std::int32_t y = 0;
    RoundToInt32(ViewCentreX, x);
    RoundToInt32(ViewCentreY, y);
    const QSignalBlocker blockTate(ScrollBarTate);
    const QSignalBlocker blockYoko(ScrollBarYoko);
    ScrollBarTate->setValue(y);
    ScrollBarYoko->setValue(x);
}

void TFormMain::CentreViewOn(double x, double y)
{
    if (Image == nullptr)
        return;
    x = std::clamp(x, 1.0 - Game().Cols, Game().Cols - 1.0);
    y = std::clamp(y, 1.0 - Game().Rows, Game().Rows - 1.0);
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    RoundToInt32(Image->Unit * x, dx);
    RoundToInt32(Image->Unit * y, dy);
    Image->SetOrigin(ScreenCentreX - dx, ScreenCentreY - dy);
    SyncScrollBars();
    PaintGridLines();
}

void TFormMain::FitBoard()
{
    if (Image == nullptr)
        return;
    FitView();
    PaintBoard();
}

void TFormMain::FitView()
{
    if (Image == nullptr)
        return;
    Image->Clear();
    // The board with a margin of one world unit on each side fits both ways.
    const int a = std::min(Image->height() / (2 * Game().Rows + 2), LargestFitQuotient);
    const int b = std::min(Image->width() / (2 * Game().Cols + 2), LargestFitQuotient);
    {
        const QSignalBlocker blockTate(ScrollBarTate);
        const QSignalBlocker blockYoko(ScrollBarYoko);
        ScrollBarTate->setRange(1 - Game().Rows, Game().Rows - 1);
        ScrollBarTate->setValue(0);
        ScrollBarYoko->setRange(1 - Game().Cols, Game().Cols - 1);
        ScrollBarYoko->setValue(0);
    }
    ViewCentreX = 0.0;
    ViewCentreY = 0.0;
    {
        // The bar holds the zoom within its range; the zoom is applied below whether or not
        // the position changed.
        const QSignalBlocker blockUnit(TrackBarUnit);
        TrackBarUnit->setValue(std::min(a, b));
    }
    ApplyUnit();
}

void TFormMain::TrackBarUnitChange()
{
    if (Image == nullptr)
        return;
    ApplyUnit();
    PaintBoard();
}

void TFormMain::ApplyUnit()
{
    if (Image == nullptr)
        return;
    Image->SetUnit(TrackBarUnit->value());
    Image->SetFontSize(Image->Unit / 2);
    // Where the view centre falls at the new zoom with the old origin, back to the centre.
    std::int32_t sx = 0;
    std::int32_t sy = 0;
    Image->WorldToScreen(ViewCentreX, ViewCentreY, sx, sy);
    Image->MoveOrigin(ScreenCentreX - sx, ScreenCentreY - sy);
    SyncScrollBars();
}

void TFormMain::ScrollBarTateScroll(QScrollBar* /*sender*/, TScrollCode scrollCode,
                                    int /*scrollPos*/)
{
    if (Image == nullptr)
        return;
    // Both bars are read, whichever sent the event.
    const std::int64_t x = std::int64_t{ScreenCentreX} -
                           std::int64_t{ScrollBarYoko->value()} * Image->Unit;
    const std::int64_t y = std::int64_t{ScreenCentreY} -
                           std::int64_t{ScrollBarTate->value()} * Image->Unit;
    Image->SetOrigin(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
    SyncScrollBars();
    switch (scrollCode) {
    case sbThumbTrack:
        PaintGridLines();
        break;
    case sbThumbPosition:
    case sbEndScroll:
        PaintBoard();
        break;
    default:  // the end of the gesture repaints
        break;
    }
}

void TFormMain::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // Two world units are one cell. The view moves in the arrow's direction, the board the
    // other way.
    double dx = 0.0;
    double dy = 0.0;
    switch (key) {
    case Qt::Key_Left:
        dx = 2.0;
        break;
    case Qt::Key_Right:
        dx = -2.0;
        break;
    case Qt::Key_Up:
        dy = 2.0;
        break;
    case Qt::Key_Down:
        dy = -2.0;
        break;
    default:
        break;
    }
    if (shift.testFlag(Qt::ShiftModifier)) {
        dx *= 10.0;
        dy *= 10.0;
    }
    if (dx != 0.0 || dy != 0.0) {
        CentreViewOn(ViewCentreX - dx, ViewCentreY - dy);
        KeyPanned = true;
    }
    key = 0;  // no key press reaches the focused control
}

void TFormMain::FormKeyUp(int& /*key*/, Qt::KeyboardModifiers /*shift*/)
{
    if (KeyPanned)
        PaintBoard();
    KeyPanned = false;
}

void TFormMain::ImageMouseMove(QObject* /*sender*/, Qt::KeyboardModifiers /*shift*/, int x,
                               int y)
{
    if (!Panning || Image == nullptr)
        return;
    // The board follows the mouse until the view centre meets the edge of the board's inner
    // area; then it stops while the mouse goes on.
    const double unit = Image->Unit;
    CentreViewOn(ViewCentreX - (x - DragX) / unit, ViewCentreY - (y - DragY) / unit);
    DragX = x;
    DragY = y;
}

void TFormMain::CreateSurface()
{
    Image = new TMyImage(PanelImage);
    Image->setObjectName(QStringLiteral("Image"));
    static_cast<QGridLayout*>(PanelImage->layout())->addWidget(Image, 0, 1);
    // Before the window is first shown the layouts have not placed anything yet: place the
    // board area now, so that the surface has its size before the first game is laid out.
    for (QWidget* w : {centralWidget(), PanelImage}) {
        if (QLayout* layout = w->layout()) {
            layout->invalidate();
            layout->activate();
        }
    }
    Image->AdoptControlSize();
    Image->Clear();
    Image->SetUnit(StartUnit);
    Image->ScaleAxes(1.0, -1.0);
    Image->OnMouseDown = [this](QObject* sender, Qt::MouseButton button,
                                Qt::KeyboardModifiers shift, int x, int y) {
        ImageMouseDown(sender, button, shift, x, y);
    };
    Image->OnMouseMove = [this](QObject* sender, Qt::MouseButton, Qt::KeyboardModifiers shift,
                                int x, int y) { ImageMouseMove(sender, shift, x, y); };
    Image->OnMouseUp = [this](QObject* sender, Qt::MouseButton button,
                              Qt::KeyboardModifiers shift, int x, int y) {
        ImageMouseUp(sender, button, shift, x, y);
    };
}

void TFormMain::FormResize()
{
    if (Image == nullptr) {
        CreateSurface();
        ScreenCentreX = Image->width() / 2;
        ScreenCentreY = Image->height() / 2;
        StartFirstGame();
        return;
    }
    Image->AdoptControlSize();
    if (StartFitPending) {
        // The window is still coming up (a window manager maximises it after the first
        // resize): the first game fits the window as it is shown.
        ScreenCentreX = Image->width() / 2;
        ScreenCentreY = Image->height() / 2;
        FitBoard();
        return;
    }
    // The view centre moves to the new centre of the surface; the zoom stays.
    std::int32_t sx = 0;
    std::int32_t sy = 0;
    Image->WorldToScreen(ViewCentreX, ViewCentreY, sx, sy);
    ScreenCentreX = Image->width() / 2;
    ScreenCentreY = Image->height() / 2;
    Image->MoveOrigin(ScreenCentreX - sx, ScreenCentreY - sy);
    SyncScrollBars();
    PaintBoard();
}

// The game shown when the window first appears: the built-in sample, loaded as a game so that
// it can be solved at once; it is named without a record lookup.
void TFormMain::StartFirstGame()
{
    Control->StartFirstGame();
    StartFitPending = true;
}
