#pragma once
// Presses on the board surface as the controller takes them.

#include <QtCore/qnamespace.h>

#include <cstdint>

// The command number of a mouse button: left 1, right 2, middle 3; 0 for any other button,
// which the board ignores.
std::uint8_t ButtonNumber(Qt::MouseButton button);
// The mouse button of a logged button number; Qt::NoButton for 0 and others.
Qt::MouseButton MouseButtonOf(std::uint8_t number);
