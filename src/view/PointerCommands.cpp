#include "view/PointerCommands.h"

#include "board/BoardTypes.h"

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
