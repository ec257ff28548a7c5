// Presses on the board surface: a pixel becomes a world point (ScreenToWorld), which the
// controller turns into a command (see TGameController::BoardMouseDown). A press with Ctrl held
// drags the board in every mode instead.

#include "window/BrindlemarU.h"

#include "surface/MyImageU.h"

namespace {

// The command number of a mouse button: left 1, right 2, middle 3; 0 for any other button,
// which the board ignores.
std::uint8_t ButtonNumber(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return mbLeft;
    case Qt::RightButton:
        return mbRight;
    case Qt::MiddleButton:
        return mbMiddle;
    default:
        return 0;
    }
}

}  // namespace

void TFormMain::ImageMouseDown(QObject* /*sender*/, Qt::MouseButton button,
                               Qt::KeyboardModifiers shift, int x, int y)
{
    if (shift.testFlag(Qt::ControlModifier) || Image == nullptr) {
        Control->BoardMouseUp();  // a lit mirror cell goes out with any press
        if (Image == nullptr)
            return;
        // With any button; nothing else happens for this press.
        Panning = true;
        DragX = x;
        DragY = y;
        return;
    }
    double wx = 0.0;
    double wy = 0.0;
    Image->ScreenToWorld(x, y, wx, wy);
    Control->BoardMouseDown(ButtonNumber(button), shift.testFlag(Qt::ShiftModifier), wx, wy);
}

void TFormMain::ImageMouseUp(QObject* /*sender*/, Qt::MouseButton /*button*/,
                             Qt::KeyboardModifiers /*shift*/, int /*x*/, int /*y*/)
{
    if (Panning) {
        // The release of any button ends the drag; nothing else happens for it.
        Panning = false;
        PaintBoard();
        return;
    }
    Control->BoardMouseUp();
}
