#pragma once
// Rounding of real values (world coordinates, seconds) to integers.

#include <cstdint>

// Rounds to the nearest integer, ties to even. False, with the result saturated at the nearer
// bound (0 for NaN), when the value does not fit a 32-bit signed integer.
bool RoundToInt32(double value, std::int32_t& result);
