#pragma once
// Presses on the board surface as the controller takes them.

#include <QtCore/qnamespace.h>

#include <cstdint>

// The command number of a mouse button: left 1, right 2, middle 3; 0 for any other button,
// which the board ignores.
std::uint8_t ButtonNumber(Qt::MouseButton button);
