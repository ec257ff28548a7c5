#include "view/ViewNavigation.h"

#include "board/PuzzleGame.h"
#include "surface/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int LargestFitQuotient = 255;

int Rounded(double value)
{
    std::int32_t rounded = 0;
    RoundToInt32(value, rounded);
    return rounded;
}

}  // namespace

TViewNavigation::TViewNavigation(const TPuzzleGame& game, TMyImage& image)
    : Game(game), Image(image)
{
}

int TViewNavigation::Unit() const { return Image.Unit; }

int TViewNavigation::ScrollX() const { return Rounded(ViewCentreX); }

int TViewNavigation::ScrollY() const { return Rounded(ViewCentreY); }

void TViewNavigation::SyncViewCentre()
{
    Image.ScreenToWorld(ScreenCentreX, ScreenCentreY, ViewCentreX, ViewCentreY);
}

void TViewNavigation::TakeScreenCentre()
{
    ScreenCentreX = Image.width() / 2;
    ScreenCentreY = Image.height() / 2;
}

TRepaint TViewNavigation::CentreViewOn(double x, double y)
{
    Fitted = false;
    x = std::clamp(x, 1.0 - Game.Cols, Game.Cols - 1.0);
    y = std::clamp(y, 1.0 - Game.Rows, Game.Rows - 1.0);
    Image.SetOrigin(ScreenCentreX - Rounded(Image.Unit * x), ScreenCentreY - Rounded(Image.Unit * y));
    SyncViewCentre();
    return rpQuick;
}

void TViewNavigation::FitView()
{
    Image.Clear();
    // The board with a margin of one world unit on each side fits both ways.
    const int a = std::min(Image.height() / (2 * Game.Rows + 2), LargestFitQuotient);
    const int b = std::min(Image.width() / (2 * Game.Cols + 2), LargestFitQuotient);
    ViewCentreX = 0.0;
    ViewCentreY = 0.0;
    // The zoom is applied whether or not it changed.
    Zoom(std::min(a, b));
    Fitted = true;
}

TRepaint TViewNavigation::Zoom(int unit)
{
    Fitted = false;
    Image.SetUnit(std::clamp(unit, MinUnit, MaxUnit));
    Image.SetFontSize(Image.Unit / 2);
    // Where the view centre falls at the new zoom with the old origin, back to the centre.
    std::int32_t sx = 0;
    std::int32_t sy = 0;
    Image.WorldToScreen(ViewCentreX, ViewCentreY, sx, sy);
    Image.MoveOrigin(ScreenCentreX - sx, ScreenCentreY - sy);
    SyncViewCentre();
    return rpFull;
}

TRepaint TViewNavigation::Scroll(int x, int y, TScrollCode scrollCode)
{
    Fitted = false;
    const std::int64_t originX = std::int64_t{ScreenCentreX} - std::int64_t{x} * Image.Unit;
    const std::int64_t originY = std::int64_t{ScreenCentreY} - std::int64_t{y} * Image.Unit;
    Image.SetOrigin(static_cast<std::int32_t>(originX), static_cast<std::int32_t>(originY));
    SyncViewCentre();
    switch (scrollCode) {
    case sbThumbTrack:
        return rpQuick;
    case sbThumbPosition:
    case sbEndScroll:
        return rpFull;
    default:  // the end of the gesture repaints
        return rpNone;
    }
}

bool ArrowKeyStep(int key, int& rowStep, int& colStep)
{
    rowStep = 0;
    colStep = 0;
    switch (key) {
    case Qt::Key_Left:
        colStep = -1;
        return true;
    case Qt::Key_Right:
        colStep = 1;
        return true;
    case Qt::Key_Up:
        rowStep = -1;
        return true;
    case Qt::Key_Down:
        rowStep = 1;
        return true;
    default:
        return false;
    }
}

TRepaint TViewNavigation::KeyDown(int key, Qt::KeyboardModifiers shift)
{
    // Two world units are one cell. The view moves in the arrow's direction, the board the
    // other way.
    int rowStep = 0;
    int colStep = 0;
    if (!ArrowKeyStep(key, rowStep, colStep))
        return rpNone;
    double dx = 2.0 * -colStep;
    double dy = 2.0 * -rowStep;
    if (shift.testFlag(Qt::ShiftModifier)) {
        dx *= 10.0;
        dy *= 10.0;
    }
    KeyPanned = true;
    return CentreViewOn(ViewCentreX - dx, ViewCentreY - dy);
}

TRepaint TViewNavigation::KeyUp()
{
    const bool panned = KeyPanned;
    KeyPanned = false;
    return panned ? rpFull : rpNone;
}

void TViewNavigation::StartPan(int x, int y)
{
    Panning = true;
    DragX = x;
    DragY = y;
}

TRepaint TViewNavigation::PanTo(int x, int y)
{
    if (!Panning)
        return rpNone;
    // The board follows the mouse until the view centre meets the edge of the board's inner
    // area; then it stops while the mouse goes on.
    const double unit = Image.Unit;
    const TRepaint repaint =
        CentreViewOn(ViewCentreX - (x - DragX) / unit, ViewCentreY - (y - DragY) / unit);
    DragX = x;
    DragY = y;
    return repaint;
}

TRepaint TViewNavigation::EndPan()
{
    if (!Panning)
        return rpNone;
    Panning = false;
    return rpFull;
}

TRepaint TViewNavigation::SurfaceResized()
{
    if (Fitted) {
        TakeScreenCentre();
        FitView();
        return rpFull;
    }
    // The view centre moves to the new centre of the surface; the zoom stays.
    std::int32_t sx = 0;
    std::int32_t sy = 0;
    Image.WorldToScreen(ViewCentreX, ViewCentreY, sx, sy);
    TakeScreenCentre();
    Image.MoveOrigin(ScreenCentreX - sx, ScreenCentreY - sy);
    SyncViewCentre();
    return rpFull;
}

int TViewNavigation::ZoomStep(int steps) const
{
    // A step is an eighth of the zoom, at least one pixel per world unit.
    int unit = Image.Unit;
    for (int i = 0; i < std::abs(steps); ++i)
        unit += (steps > 0 ? 1 : -1) * std::max(1, unit / 8);
    return std::clamp(unit, MinUnit, MaxUnit);
}

TRepaint TViewNavigation::ZoomAt(int unit, int x, int y)
{
    double wx = 0.0;
    double wy = 0.0;
    Image.ScreenToWorld(x, y, wx, wy);
    Zoom(unit);
    CentreViewOn(wx - double(x - ScreenCentreX) / Image.Unit,
                 wy - double(y - ScreenCentreY) / Image.Unit);
    return rpFull;
}

TRepaint TViewNavigation::Wheel(Qt::KeyboardModifiers shift, int x, int y, int angleX, int angleY)
{
    // Some systems turn a Shift+wheel into a sideways turn already.
    const int turn = angleY != 0 ? angleY : angleX;
    constexpr int Notch = 120;
    if (shift.testFlag(Qt::ControlModifier)) {
        const int steps = turn / Notch != 0 ? turn / Notch : (turn > 0 ? 1 : -1);
        return turn == 0 ? rpNone : ZoomAt(ZoomStep(steps), x, y);
    }
    // Two cells (four world units) a notch; a turn away from the user shows what lies above
    // (or to the left).
    const double move = -4.0 * turn / Notch;
    if (shift.testFlag(Qt::ShiftModifier) || (angleY == 0 && angleX != 0))
        return CentreViewOn(ViewCentreX + move, ViewCentreY);
    return CentreViewOn(ViewCentreX, ViewCentreY + move);
}
