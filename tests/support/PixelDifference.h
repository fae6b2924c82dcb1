// Where two captures of a window's pixels part: for tests that compare what
// a partial repaint left with what a repaint of the whole window shows.
#pragma once

#include "WindowPixels.h"

#include <windows.h>

#include <sstream>
#include <string>

namespace zarntest {

// The first pixel (in rows from the top) where the captures differ, with
// both colours and how many pixels differ in all; empty when none does.
// Pixels inside hole (a window over the captured one) are not compared.
inline std::string FirstPixelDifference(const WindowPixels& a, const WindowPixels& b,
                                        const RECT& hole = RECT{0, 0, 0, 0})
{
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return "the captures differ in size";
    int count = 0;
    std::ostringstream first;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            const POINT p = {x, y};
            if (a.At(x, y) == b.At(x, y) || PtInRect(&hole, p))
                continue;
            if (count++ == 0)
                first << "at " << x << "," << y << " " << std::hex << a.At(x, y) << " against a repaint's "
                      << b.At(x, y) << std::dec;
        }
    if (count == 0)
        return std::string();
    first << " (" << count << " pixels differ)";
    return first.str();
}

} // namespace zarntest
