/*
 * Converts mouse buttons to command numbers and back, so a stroke can store its number and later
 * check that button is still held.
 */
#include "view/PointerCommands.h"

#include "board/BoardTypes.h"

Qt::MouseButton MouseButtonOf(std::uint8_t number)
{
    switch (number) {
    case mbLeft:
        return Qt::LeftButton;
    case mbRight:
        return Qt::RightButton;
    case mbMiddle:
        return Qt::MiddleButton;
    default:
        return Qt::NoButton;
    }
}

std::uint8_t ButtonNumber(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return mbLeft;
    case Qt::RightButton:
        return mbRight;
    case Qt::MiddleButton:
        return mbMiddle;
    // The window's StrokeButton uses 0 for no stroke, so a supported button must never yield it.
    default:
        return 0;
    }
}
