// Geometry types of the family: points, rectangles (left, top, width,
// height), the scale-and-offset matrix every node's transform is, and the
// 3 x 3 affine matrix of the drawing layer.
#pragma once

#include "ZarnCoreAPI.h"

#include <climits>
#include <cmath>
#include <type_traits>

namespace zarncore {

namespace detail {

// floor(v), exact for every double. The C runtime's floor is an imported
// call that costs as much as a hundred conversions in some runtimes, and
// pixel rounding runs it for every node of every paint; a conversion that
// truncates toward zero does the same work inline.
inline double Floor(double v)
{
    // Beyond 2^52 every double is whole; NaN and infinities pass unchanged.
    if (!(std::fabs(v) < 4503599627370496.0))
        return v;
    const double t = double(static_cast<long long>(v));
    return t > v ? t - 1 : t;
}

inline double Ceil(double v) { return -Floor(-v); }

// True when v is a whole number.
inline bool IsWhole(double v) { return Floor(v) == v; }

// The x87 unit keeps float intermediates in extended precision; a value
// whose rounding decides a pixel goes through memory so that it is the float
// every other build would compute.
inline float StoreFloat(float v)
{
    volatile float stored = v;
    return stored;
}

// floor(v) as an integer, bounded so that differences of two results cannot
// overflow; NaN gives 0.
inline long FloorToLong(double v)
{
    const double kLimit = double(LONG_MAX / 2);
    if (!(v == v))
        return 0;
    const double f = Floor(v);
    if (f > kLimit)
        return long(kLimit);
    if (f < -kLimit)
        return -long(kLimit);
    return long(f);
}

inline long CeilToLong(double v) { return -FloorToLong(-v); }

// Halves go up: 2.5 gives 3, -2.5 gives -2. Computed in double, where
// v + 0.5 is exact for every float that fits in a long.
inline long NearestToLong(double v) { return FloorToLong(v + 0.5); }

} // namespace detail

// How a float rectangle becomes a pixel rectangle.
enum RectRounding {
    kRoundOutward = 0, // floor of the left and top, ceiling of the right and bottom
    kRoundInward = 1,  // ceiling of the left and top, floor of the right and bottom
    kRoundNearest = 2  // each edge to its nearest integer, halves upward
};

template <class T>
struct PointT {
    T x;
    T y;

    PointT() : x(0), y(0) {}
    PointT(T x_, T y_) : x(x_), y(y_) {}

    bool operator==(const PointT& o) const { return x == o.x && y == o.y; }
    bool operator!=(const PointT& o) const { return !(*this == o); }
};

template <class T>
struct RectT {
    T left;
    T top;
    T width;
    T height;

    RectT() : left(0), top(0), width(0), height(0) {}
    RectT(T l, T t, T w, T h) : left(l), top(t), width(w), height(h) {}

    // The pixel rectangle of a float rectangle, its edges rounded by the
    // mode (RectRounding; any other value counts as outward).
    template <class U = T, class = typename std::enable_if<std::is_integral<U>::value>::type>
    RectT(const RectT<float>& in, int mode)
    {
        const float right = detail::StoreFloat(in.left + in.width);
        const float bottom = detail::StoreFloat(in.top + in.height);
        long l, t, r, b;
        switch (mode) {
        case kRoundInward:
            l = detail::CeilToLong(in.left);
            t = detail::CeilToLong(in.top);
            r = detail::FloorToLong(right);
            b = detail::FloorToLong(bottom);
            break;
        case kRoundNearest:
            l = detail::NearestToLong(in.left);
            t = detail::NearestToLong(in.top);
            r = detail::NearestToLong(right);
            b = detail::NearestToLong(bottom);
            break;
        default:
            l = detail::FloorToLong(in.left);
            t = detail::FloorToLong(in.top);
            r = detail::CeilToLong(right);
            b = detail::CeilToLong(bottom);
            break;
        }
        left = T(l);
        top = T(t);
        width = T(r - l);
        height = T(b - t);
    }

    T Right() const { return left + width; }
    T Bottom() const { return top + height; }
    PointT<T> TopLeft() const { return PointT<T>(left, top); }

    // Exact comparison of all four fields.
    bool operator==(const RectT& o) const
    {
        return left == o.left && top == o.top && width == o.width && height == o.height;
    }
    bool operator!=(const RectT& o) const { return !(*this == o); }

    // Becomes the overlap of both rectangles; no overlap (touching edges
    // included) leaves all four fields 0.
    void Intersect(const RectT& other)
    {
        const T r = Right() < other.Right() ? Right() : other.Right();
        const T b = Bottom() < other.Bottom() ? Bottom() : other.Bottom();
        left = left > other.left ? left : other.left;
        top = top > other.top ? top : other.top;
        width = r - left;
        height = b - top;
        if (width <= 0 || height <= 0)
            left = top = width = height = 0;
    }

    // Becomes the bounding box of both rectangles. An empty rectangle (width
    // or height not above 0) takes the other as it is; an empty other leaves
    // this one as it was.
    void Union(const RectT& other)
    {
        if (width <= 0 || height <= 0) {
            *this = other;
            return;
        }
        if (other.width <= 0 || other.height <= 0)
            return;
        const T r = Right() > other.Right() ? Right() : other.Right();
        const T b = Bottom() > other.Bottom() ? Bottom() : other.Bottom();
        left = left < other.left ? left : other.left;
        top = top < other.top ? top : other.top;
        width = r - left;
        height = b - top;
    }
};

// Maps p to p * scale + offset on each axis.
template <class T>
struct ScaleMatrixT {
    T xOffset;
    T yOffset;
    T xScale;
    T yScale;

    ScaleMatrixT() : xOffset(0), yOffset(0), xScale(1), yScale(1) {}
    ScaleMatrixT(T ox, T oy, T sx, T sy) : xOffset(ox), yOffset(oy), xScale(sx), yScale(sy) {}

    bool operator==(const ScaleMatrixT& o) const
    {
        return xOffset == o.xOffset && yOffset == o.yOffset && xScale == o.xScale && yScale == o.yScale;
    }
    bool operator!=(const ScaleMatrixT& o) const { return !(*this == o); }

    PointT<T> Transform(const PointT<T>& p) const
    {
        return PointT<T>(p.x * xScale + xOffset, p.y * yScale + yOffset);
    }

    // Each scale becomes its reciprocal and each offset -offset * new scale.
    // A zero scale becomes 0 and makes the matrix not invertible: then, with
    // raise set, "Matrix cannot be inverted." (107/0) is raised, else false.
    bool Invert(bool raise);
};

// Raises the geometry error 107/0.
[[noreturn]] ZARNCORE_API void ThrowNonInvertibleMatrix();

template <class T>
bool ScaleMatrixT<T>::Invert(bool raise)
{
    bool ok = true;
    if (xScale != 0) {
        xScale = T(1) / xScale;
        xOffset = -xOffset * xScale;
    } else {
        xOffset = 0;
        ok = false;
    }
    if (yScale != 0) {
        yScale = T(1) / yScale;
        yOffset = -yOffset * yScale;
    } else {
        yOffset = 0;
        ok = false;
    }
    if (!ok && raise)
        ThrowNonInvertibleMatrix();
    return ok;
}

// A 2-D affine matrix of nine elements stored row by row, used with row
// vectors: (x, y) maps to (x*m00 + y*m10 + m20, x*m01 + y*m11 + m21). The
// third row holds the translation; the mapping members ignore the third
// column. Each member that combines multiplies on the right, so a sequence of
// calls applies to points in call order.
template <class T>
class MatrixT {
public:
    // The identity when asked for, else all zero.
    explicit MatrixT(bool identity = false)
    {
        if (identity)
            SetIdentity();
        else
            SetZero();
    }
    // (a b 0; c d 0; tx ty 1).
    MatrixT(T a, T b, T c, T d, T tx, T ty)
    {
        T* e = mElements[0];
        e[0] = a; e[1] = b; e[2] = 0;
        e[3] = c; e[4] = d; e[5] = 0;
        e[6] = tx; e[7] = ty; e[8] = 1;
    }

    void SetZero()
    {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                mElements[r][c] = 0;
    }
    void SetIdentity()
    {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                mElements[r][c] = r == c ? T(1) : T(0);
    }

    // The three elements of a row.
    T* operator[](int row) { return mElements[row]; }
    const T* operator[](int row) const { return mElements[row]; }

    MatrixT& operator=(const MatrixT& m)
    {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                mElements[r][c] = m.mElements[r][c];
        return *this;
    }
    MatrixT(const MatrixT& m) { *this = m; }

    bool operator==(const MatrixT& m) const
    {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                if (mElements[r][c] != m.mElements[r][c])
                    return false;
        return true;
    }
    bool operator!=(const MatrixT& m) const { return !(*this == m); }

    // this = this x m; m may be this matrix.
    MatrixT& operator*=(const MatrixT& m)
    {
        T product[3][3];
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                product[r][c] = mElements[r][0] * m.mElements[0][c] + mElements[r][1] * m.mElements[1][c]
                                + mElements[r][2] * m.mElements[2][c];
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                mElements[r][c] = product[r][c];
        return *this;
    }

    void Translate(PointT<float> by) { pTranslate(by.x, by.y); }
    void Translate(float x, float y) { pTranslate(x, y); }
    // Scales by (sx, sy) about the centre (cx, cy), which maps onto itself.
    void Scale(float sx, float sy, float cx, float cy) { pScale(sx, sy, cx, cy); }
    void Scale(PointT<float> scale, PointT<float> centre) { pScale(scale.x, scale.y, centre.x, centre.y); }
    // Turns by angle degrees about the centre (cx, cy), which maps onto
    // itself; positive angles turn clockwise on a screen whose y grows
    // downward. Whole turns change nothing, so the angle is taken modulo 360.
    void Rotate(float angle, float cx, float cy) { pRotate(angle, cx, cy); }

    void TransformPoint(PointT<float>* point) const
    {
        const T x = point->x;
        const T y = point->y;
        point->x = float(x * mElements[0][0] + y * mElements[1][0] + mElements[2][0]);
        point->y = float(x * mElements[0][1] + y * mElements[1][1] + mElements[2][1]);
    }
    void TransformPoints(int count, PointT<float>* points) const
    {
        for (int i = 0; i < count; ++i)
            TransformPoint(&points[i]);
    }
    // The rectangle becomes the bounding box of its mapped corners. When
    // corners is not null it receives the four mapped corners in the order
    // top-left, top-right, bottom-right, bottom-left of the original.
    void TransformRect(RectT<float>* rect, PointT<float>* corners = nullptr) const
    {
        PointT<float> local[4];
        PointT<float>* p = corners ? corners : local;
        const float right = rect->left + rect->width;
        const float bottom = rect->top + rect->height;
        p[0] = PointT<float>(rect->left, rect->top);
        p[1] = PointT<float>(right, rect->top);
        p[2] = PointT<float>(right, bottom);
        p[3] = PointT<float>(rect->left, bottom);
        TransformPoints(4, p);
        float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
        for (int i = 1; i < 4; ++i) {
            minX = p[i].x < minX ? p[i].x : minX;
            maxX = p[i].x > maxX ? p[i].x : maxX;
            minY = p[i].y < minY ? p[i].y : minY;
            maxY = p[i].y > maxY ? p[i].y : maxY;
        }
        *rect = RectT<float>(minX, minY, maxX - minX, maxY - minY);
    }

    // Every diagonal element within epsilon of 1, every other within epsilon
    // of 0.
    bool IsIdentityWithinEpsilon(float epsilon) const
    {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                const T expected = r == c ? T(1) : T(0);
                const T d = mElements[r][c] - expected;
                if (!((d < 0 ? -d : d) <= epsilon))
                    return false;
            }
        return true;
    }

    // The squared horizontal (x) and vertical (y) scale factors of the map:
    // the sums of the squares of the first and of the second row. Drawing
    // code compares x with 1 to know whether it draws at unit scale.
    PointT<float> GetScaleSquared() const
    {
        const T* a = mElements[0];
        const T* b = mElements[1];
        return PointT<float>(float(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]),
                             float(b[0] * b[0] + b[1] * b[1] + b[2] * b[2]));
    }

    // Replaces the matrix by its inverse. A singular matrix is left as it
    // is; then, with raise set, "Matrix cannot be inverted." (107/0) is
    // raised, else false is returned.
    bool Invert(bool raise);

private:
    void pTranslate(float tx, float ty)
    {
        MatrixT t(true);
        t.mElements[2][0] = tx;
        t.mElements[2][1] = ty;
        *this *= t;
    }
    void pScale(float sx, float sy, float cx, float cy)
    {
        if (sx == 1 && sy == 1)
            return;
        MatrixT s(true);
        s.mElements[0][0] = sx;
        s.mElements[1][1] = sy;
        s.mElements[2][0] = (1 - sx) * cx;
        s.mElements[2][1] = (1 - sy) * cy;
        *this *= s;
    }

    void pRotate(float angle, float cx, float cy)
    {
        const double degrees = std::fmod(double(angle), 360.0);
        if (degrees == 0 || !std::isfinite(degrees))
            return;
        // Quarter turns are exact, so a turned shape lands on whole pixels.
        double c, s;
        if (degrees == 90 || degrees == -270) {
            c = 0; s = 1;
        } else if (degrees == 180 || degrees == -180) {
            c = -1; s = 0;
        } else if (degrees == 270 || degrees == -90) {
            c = 0; s = -1;
        } else {
            const double radians = degrees * 3.14159265358979323846 / 180.0;
            c = std::cos(radians);
            s = std::sin(radians);
        }
        MatrixT r(true);
        r.mElements[0][0] = T(c);
        r.mElements[0][1] = T(s);
        r.mElements[1][0] = T(-s);
        r.mElements[1][1] = T(c);
        r.mElements[2][0] = T(cx - cx * c + cy * s);
        r.mElements[2][1] = T(cy - cx * s - cy * c);
        *this *= r;
    }

    T mElements[3][3];
};

template <>
ZARNCORE_API bool MatrixT<float>::Invert(bool raise);

} // namespace zarncore
