// Float, rounding, point and rectangle helpers shared by the node tree, the
// native windows, the drawing layer and the controls. Every invalidation and
// clip test turns float rectangles into pixels through RoundRectToLong, so
// its modes decide which pixels a control repaints.
#pragma once

#include "UI_CoreTypes.h"

#include <cmath>

namespace zarnui {

using zarncore::kRoundInward;
using zarncore::kRoundNearest;
using zarncore::kRoundOutward;
using zarncore::RectRounding;

inline float CeilFloat(float x) { return float(zarncore::detail::Ceil(x)); }
inline float FloorFloat(float x) { return float(zarncore::detail::Floor(x)); }

// Halves upward: floor(x + 0.5), so 2.5 gives 3 and -2.5 gives -2.
inline int RoundToInt(double x) { return int(zarncore::detail::Floor(x + 0.5)); }
// Worked in double, where x + 0.5 is exact for every float.
inline int RoundToInt(float x) { return RoundToInt(double(x)); }

inline long RoundToLong(float x) { return zarncore::detail::NearestToLong(x); }

inline PointT<float> AddPoints(PointT<float> a, PointT<float> b) { return PointT<float>(a.x + b.x, a.y + b.y); }

inline PointT<float> RectBottomRight(RectT<float> r)
{
    return PointT<float>(r.left + r.width, r.top + r.height);
}

// The halves are taken by an arithmetic shift, so they round toward minus
// infinity: (0, 0, -3, 5) has its centre at (-2, 2).
inline PointT<long> RectCenter(RectT<long> r)
{
    return PointT<long>(r.left + (r.width >> 1), r.top + (r.height >> 1));
}

inline PointT<float> RectCenter(const RectT<float>& r)
{
    return PointT<float>(r.left + r.width * 0.5f, r.top + r.height * 0.5f);
}

// Anchors of RectAnchorPoint and ResizeRectAnchored.
enum RectAnchor {
    kAnchorTopLeft = 0,
    kAnchorCenter = 1,
    kAnchorBottomRight = 2
};

// out = the top-left (0), centre (1) or bottom-right (2) of r; any other
// anchor counts as 0. Returns the anchor used.
inline int RectAnchorPoint(int anchor, RectT<float> r, PointT<float>* out)
{
    ZARN_REQUIRE(out != nullptr);
    switch (anchor) {
    case kAnchorCenter:
        *out = RectCenter(r);
        return kAnchorCenter;
    case kAnchorBottomRight:
        *out = RectBottomRight(r);
        return kAnchorBottomRight;
    default:
        *out = PointT<float>(r.left, r.top);
        return kAnchorTopLeft;
    }
}

namespace detail {

template <class T>
bool ApproxEqual(T a, T b, T tolerance)
{
    if (a == b)
        return true;
    const T hi = a > b ? a : b;
    const T lo = a > b ? b : a;
    T big, diff;
    if (hi < 0) {
        big = -lo;
        diff = big - (-hi);
    } else {
        big = hi;
        diff = hi - lo;
    }
    if (tolerance == 0)
        return false;
    return diff < big * tolerance;
}

// Rounds a float intermediate to float on the x87 unit; a no-op for double.
inline float Keep(float v) { return zarncore::detail::StoreFloat(v); }
inline double Keep(double v) { return v; }

// One axis of ResizeRectAnchored: origin and size become the new size about
// the anchor.
template <class T>
void ResizeAnchored(int anchor, T& origin, T& size, T wanted, T tolerance)
{
    if (ApproxEqual(wanted, size, tolerance))
        return;
    switch (anchor) {
    case kAnchorTopLeft:
        size = wanted;
        break;
    case kAnchorCenter: {
        const T c = Keep(T(origin + size * T(0.5)));
        const T lo = Keep(T(c - wanted * T(0.5)));
        const T hi = Keep(T(c + wanted * T(0.5)));
        origin = lo;
        size = hi - lo;
        break;
    }
    case kAnchorBottomRight: {
        const T e = Keep(T(origin + size));
        const T lo = Keep(T(e - wanted));
        origin = lo;
        size = e - lo;
        break;
    }
    default:
        break;
    }
}

} // namespace detail

// True when a equals b, or when they differ by less than the tolerance
// times the larger magnitude. A tolerance of 0 asks for equality.
inline bool ApproxEqual(float a, float b, float tolerance) { return detail::ApproxEqual(a, b, tolerance); }
inline bool ApproxEqual(double a, double b, double tolerance) { return detail::ApproxEqual(a, b, tolerance); }

// r with the width and height changed, keeping the anchor (top-left 0,
// centre 1, bottom-right 2) in place; any other anchor keeps the size. A
// size that already matches within 1e-12 is left exactly as it is.
inline RectT<float> ResizeRectAnchored(int anchor, RectT<float> r, float width, float height)
{
    detail::ResizeAnchored(anchor, r.left, r.width, width, 1e-12f);
    detail::ResizeAnchored(anchor, r.top, r.height, height, 1e-12f);
    return r;
}

inline RectT<double> ResizeRectAnchored(int anchor, RectT<double> r, double width, double height)
{
    detail::ResizeAnchored(anchor, r.left, r.width, width, 1e-12);
    detail::ResizeAnchored(anchor, r.top, r.height, height, 1e-12);
    return r;
}

// Mode 0: ceiling of each coordinate; 1: floor; any other: nearest, halves
// upward.
inline PointT<long> RoundPointToLong(PointT<float> p, int mode)
{
    switch (mode) {
    case 0:
        return PointT<long>(zarncore::detail::CeilToLong(p.x), zarncore::detail::CeilToLong(p.y));
    case 1:
        return PointT<long>(zarncore::detail::FloorToLong(p.x), zarncore::detail::FloorToLong(p.y));
    default:
        return PointT<long>(RoundToLong(p.x), RoundToLong(p.y));
    }
}

// The pixel rectangle of in, rounded by the mode (kRoundOutward,
// kRoundInward, kRoundNearest; any other value counts as outward).
inline RectT<long>& RoundRectToLong(RectT<long>& out, const RectT<float>& in, int mode)
{
    out = RectT<long>(in, mode);
    return out;
}

inline bool RectIsEmpty(const RectT<long>& r) { return r.width <= 0 || r.height <= 0; }

inline PointT<float> ToFloatPoint(const PointT<long>& p) { return PointT<float>(float(p.x), float(p.y)); }

// Left and top edges inside, right and bottom outside, so that rectangles
// side by side never both hold a point.
inline bool RectContainsPoint(const RectT<float>& r, const PointT<float>& p)
{
    return p.x >= r.left && p.x < r.left + r.width && p.y >= r.top && p.y < r.top + r.height;
}

// The parts of the rectangle left and right of x. An x left of the rectangle
// leaves the left part empty, one right of it the right part; a rectangle of
// negative width is taken as empty.
inline void SplitRectAtX(const RectT<float>& r, float x, RectT<float>* left, RectT<float>* right)
{
    const float width = r.width > 0 ? r.width : 0;
    const float cut = x < r.left ? r.left : (x > r.left + width ? r.left + width : x);
    if (left)
        *left = RectT<float>(r.left, r.top, cut - r.left, r.height);
    if (right)
        *right = RectT<float>(cut, r.top, r.left + width - cut, r.height);
}

// The rectangle moved in by an amount on each edge; negative amounts move an
// edge out. Too large amounts give a negative width or height, left as it is.
inline RectT<float> InsetRectByEdges(const RectT<float>& r, float left, float top, float right, float bottom)
{
    return RectT<float>(r.left + left, r.top + top, r.width - left - right, r.height - top - bottom);
}

// Maps the rectangle through the matrix edge by edge. A negative scale gives
// a negative width or height; it is not normalised.
inline void ScaleOffsetRect(const ScaleMatrixT<float>& m, RectT<float>& r)
{
    using detail::Keep;
    const float right = Keep(r.left + r.width);
    const float bottom = Keep(r.top + r.height);
    const float l = Keep(Keep(m.xScale * r.left) + m.xOffset);
    const float t = Keep(Keep(m.yScale * r.top) + m.yOffset);
    const float rr = Keep(Keep(m.xScale * right) + m.xOffset);
    const float b = Keep(Keep(m.yScale * bottom) + m.yOffset);
    r = RectT<float>(l, t, rr - l, b - t);
}

} // namespace zarnui
