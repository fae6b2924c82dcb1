// Conversions between the family's integer points and rectangles and the
// platform's POINT and RECT (right and bottom edges instead of a size).
#pragma once

#include "Geometry.h"

#include <windows.h>

namespace zarncore {
namespace utility {

inline POINT ZARNtoWIN(const PointT<long>& p)
{
    POINT w;
    w.x = p.x;
    w.y = p.y;
    return w;
}

inline RECT ZARNtoWIN(const RectT<long>& r)
{
    RECT w;
    w.left = r.left;
    w.top = r.top;
    w.right = r.left + r.width;
    w.bottom = r.top + r.height;
    return w;
}

inline PointT<long> WINtoZARN(const POINT& p) { return PointT<long>(p.x, p.y); }

inline RectT<long> WINtoZARN(const RECT& r)
{
    return RectT<long>(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

} // namespace utility
} // namespace zarncore
