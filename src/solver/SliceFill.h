#pragma once
// Big arrays filled a slice at a time with a look at a stop condition between slices. On a wide
// board of big rooms the engines' per-pair arrays are tens of megabytes, and the first touch of
// fresh memory is slow (page faults): filled in one go they would keep a cancelled check running
// for a few hundred milliseconds.

#include <algorithm>
#include <cstddef>
#include <vector>

// Elements per slice: well under a millisecond of work for any element type used.
inline constexpr std::size_t FillSlice = std::size_t{1} << 16;

// v becomes n copies of value; false (v then holds fewer) as soon as stop() says so.
template <class T, class TStop>
bool FillInSlices(std::vector<T>& v, std::size_t n, const T& value, const TStop& stop)
{
    v.clear();
    v.reserve(n);
    for (std::size_t done = 0; done < n;) {
        if (stop())
            return false;
        done = std::min(n, done + FillSlice);
        v.resize(done, value);
    }
    return true;
}
