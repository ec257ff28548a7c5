/*
 * Rounds in 64 bits first and compares with the 32-bit bounds afterwards, so overflow is detected
 * instead of wrapping.
 */
#include "board/Rounding.h"

#include <cmath>
#include <limits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr long long Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr long long Int32Max = std::numeric_limits<std::int32_t>::max();

}  // namespace

bool RoundToInt32(double value, std::int32_t& result)
{
    if (std::isnan(value)) {
        result = 0;
        return false;
    }
    // Far outside the range the 64-bit conversion could itself overflow, so such values are
    // settled first. Nearer ones are rounded before the exact check: 2147483647.4 fits,
    // 2147483647.5 becomes 2147483648 and does not.
    if (value < -4.0e9) {
        result = Int32Min;
        return false;
    }
    if (value > 4.0e9) {
        result = Int32Max;
        return false;
    }
    // To nearest, ties to even: the default rounding mode.
#ifdef __SSE2__
    const long long rounded = _mm_cvtsd_si64(_mm_set_sd(value));
#else
    const long long rounded = std::llrint(value);
#endif
    if (rounded < Int32Min) {
        result = Int32Min;
        return false;
    }
    if (rounded > Int32Max) {
        result = Int32Max;
        return false;
    }
    result = static_cast<std::int32_t>(rounded);
    return true;
}
