// Points, rectangles, the scale-and-offset matrix and the affine matrix.
#include "Geometry.h"
#include "TestSupport.h"
#include "WinGeometry.h"

#include <ostream>

using namespace zarncore;
using zarntest::RaisesError;

typedef PointT<float> PointF;
typedef RectT<float> RectF;
typedef RectT<long> RectL;
typedef MatrixT<float> Matrix;

namespace {

void ExpectPoint(const PointF& p, float x, float y)
{
    EXPECT_FLOAT_EQ(p.x, x);
    EXPECT_FLOAT_EQ(p.y, y);
}

PointF Mapped(const Matrix& m, float x, float y)
{
    PointF p(x, y);
    m.TransformPoint(&p);
    return p;
}

} // namespace

TEST(ScaleMatrix, InvertUndoesTheMapping)
{
    ScaleMatrixT<float> m(10, -20, 2, 4);
    ASSERT_TRUE(m.Invert(true));
    EXPECT_EQ(m, ScaleMatrixT<float>(-5, 5, 0.5f, 0.25f));
    const PointF back = m.Transform(ScaleMatrixT<float>(10, -20, 2, 4).Transform(PointF(3, 7)));
    ExpectPoint(back, 3, 7);
}

TEST(ScaleMatrix, ZeroScaleIsNotInvertible)
{
    EXPECT_TRUE(RaisesError([] { ScaleMatrixT<float>(3, 4, 0, 2).Invert(true); }, 107, 0));
    EXPECT_TRUE(RaisesError([] { ScaleMatrixT<float>(3, 4, 2, 0).Invert(true); }, 107, 0));

    // Without raising: the other axis is still inverted, the zero one stays 0.
    ScaleMatrixT<float> m(3, 4, 0, 2);
    EXPECT_FALSE(m.Invert(false));
    EXPECT_EQ(m.xScale, 0.0f);
    EXPECT_EQ(m.xOffset, 0.0f);
    EXPECT_EQ(m.yScale, 0.5f);
    EXPECT_EQ(m.yOffset, -2.0f);
}

TEST(Rect, InequalityComparesEveryFieldExactly)
{
    const RectF r(1, 2, 3, 4);
    EXPECT_FALSE(r != RectF(1, 2, 3, 4));
    EXPECT_TRUE(r != RectF(1.0001f, 2, 3, 4));
    EXPECT_TRUE(r != RectF(1, 2.5f, 3, 4));
    EXPECT_TRUE(r != RectF(1, 2, 3, 4.5f));
    EXPECT_TRUE(r != RectF(1, 2, -3, 4));
}

TEST(Rect, Intersect)
{
    struct Case {
        const char* name;
        RectL a, b, expected;
    } cases[] = {
        {"overlap", RectL(0, 0, 10, 10), RectL(5, 5, 10, 10), RectL(5, 5, 5, 5)},
        {"touching edges are empty", RectL(0, 0, 10, 10), RectL(10, 0, 5, 5), RectL(0, 0, 0, 0)},
        {"touching bottom is empty", RectL(0, 0, 10, 10), RectL(2, 10, 5, 5), RectL(0, 0, 0, 0)},
        {"apart", RectL(0, 0, 10, 10), RectL(-30, -30, 5, 5), RectL(0, 0, 0, 0)},
        {"contained", RectL(0, 0, 10, 10), RectL(2, 3, 4, 5), RectL(2, 3, 4, 5)},
        {"negative coordinates", RectL(-10, -10, 8, 8), RectL(-5, -20, 20, 20), RectL(-5, -10, 3, 8)},
        {"empty operand", RectL(0, 0, 10, 10), RectL(3, 3, 0, 4), RectL(0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectL r = c.a;
        r.Intersect(c.b);
        EXPECT_EQ(r, c.expected);
        RectL s = c.b;
        s.Intersect(c.a);
        EXPECT_EQ(s, c.expected);
    }
}

TEST(Rect, Union)
{
    struct Case {
        const char* name;
        RectF a, b, expected;
    } cases[] = {
        {"bounding box", RectF(0, 0, 300, 200), RectF(0, 0, 250, 260), RectF(0, 0, 300, 260)},
        {"apart", RectF(-10, 5, 4, 4), RectF(20, -5, 2, 3), RectF(-10, -5, 32, 14)},
        {"contained", RectF(0, 0, 10, 10), RectF(2, 3, 4, 5), RectF(0, 0, 10, 10)},
        {"empty takes the other", RectF(7, 7, 0, 5), RectF(1, 2, 3, 4), RectF(1, 2, 3, 4)},
        {"negative height takes the other", RectF(0, 0, 5, -1), RectF(1, 2, 3, 4), RectF(1, 2, 3, 4)},
        {"empty other changes nothing", RectF(1, 2, 3, 4), RectF(-50, -50, 100, 0), RectF(1, 2, 3, 4)},
        {"both empty", RectF(0, 0, 0, 0), RectF(9, 9, -1, 2), RectF(9, 9, -1, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectF r = c.a;
        r.Union(c.b);
        EXPECT_EQ(r, c.expected);
    }
}

TEST(Matrix, ConstructionAndZero)
{
    Matrix m(true);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(m[r][c], r == c ? 1.0f : 0.0f) << r << "," << c;
    m.SetZero();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(m[r][c], 0.0f);
    m.SetIdentity();
    EXPECT_EQ(m, Matrix(true));

    // Rows are contiguous: row 2 holds the translation.
    const Matrix t(1, 0, 0, 1, 5, 6);
    EXPECT_EQ(t[2][0], 5.0f);
    EXPECT_EQ(t[2][1], 6.0f);
    EXPECT_EQ(&t[1][0], &t[0][0] + 3);
}

TEST(Matrix, ScaleAboutACentre)
{
    Matrix unchanged(2, 1, -1, 3, 5, 7);
    const Matrix before = unchanged;
    unchanged.Scale(1, 1, 123, -45);
    EXPECT_EQ(unchanged, before);

    Matrix m(true);
    m.Scale(2, 2, 10, 10);
    ExpectPoint(Mapped(m, 10, 10), 10, 10);
    ExpectPoint(Mapped(m, 11, 10), 12, 10);

    Matrix mirror(true);
    mirror.Scale(PointF(-1, 1), PointF(5, 0));
    ExpectPoint(Mapped(mirror, 0, 0), 10, 0);
    ExpectPoint(Mapped(mirror, 5, 3), 5, 3);
}

TEST(Matrix, CallsApplyInCallOrder)
{
    // The unit square onto the rectangle (10, 20, 4, 3).
    Matrix m(true);
    m.Scale(4, 3, 0, 0);
    m.Translate(PointF(10, 20));
    ExpectPoint(Mapped(m, 1, 1), 14, 23);
    ExpectPoint(Mapped(m, 0, 0), 10, 20);

    // The other order scales the translation too.
    Matrix n(true);
    n.Translate(PointF(10, 20));
    n.Scale(4, 3, 0, 0);
    ExpectPoint(Mapped(n, 0, 0), 40, 60);
}

TEST(Matrix, RotateTurnsAboutTheCentre)
{
    struct Case {
        float angle;
        float x, y;        // a point
        float tx, ty;      // where it goes when turned about (10, 20)
    } cases[] = {
        {90, 11, 20, 10, 21},     // clockwise on a screen: +x goes to +y
        {-90, 11, 20, 10, 19},
        {180, 11, 21, 9, 19},
        {270, 11, 20, 10, 19},
        {450, 11, 20, 10, 21},    // modulo a whole turn
        {-450, 11, 20, 10, 19},
        {45, 12, 20, 10 + 1.41421356f, 20 + 1.41421356f},
        {360, 11, 21, 11, 21},
        {0, 11, 21, 11, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        Matrix m(true);
        m.Rotate(c.angle, 10, 20);
        ExpectPoint(Mapped(m, c.x, c.y), c.tx, c.ty);
        ExpectPoint(Mapped(m, 10, 20), 10, 20);
    }

    // A zero angle, a whole turn or an angle that is not finite leave the
    // matrix exactly as it was.
    for (float angle : {0.0f, 360.0f, -720.0f, INFINITY, NAN}) {
        Matrix m(2, 1, -1, 3, 5, 7);
        const Matrix before = m;
        m.Rotate(angle, 3, 4);
        EXPECT_TRUE(m == before) << angle;
    }

    // A quarter turn is exact: the arrow painters rely on whole pixels.
    Matrix quarter(true);
    quarter.Rotate(-90, 0, 0);
    quarter.Translate(0, 1);
    const PointF p = Mapped(quarter, 0.25f, 0.75f);
    EXPECT_EQ(p.x, 0.75f);
    EXPECT_EQ(p.y, 0.75f);
}

TEST(Matrix, TranslateByTwoNumbersMatchesThePointForm)
{
    Matrix a(2, 1, -1, 3, 5, 7), b(2, 1, -1, 3, 5, 7);
    a.Translate(3.5f, -2);
    b.Translate(PointF(3.5f, -2));
    EXPECT_TRUE(a == b);
    const Matrix copy(a);
    EXPECT_TRUE(copy == a);
}

TEST(Matrix, ProductWithItselfIsTheSquare)
{
    Matrix m(2, 1, -1, 3, 5, 7);
    const Matrix original = m;
    m *= m;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const float expected =
                original[r][0] * original[0][c] + original[r][1] * original[1][c] + original[r][2] * original[2][c];
            EXPECT_FLOAT_EQ(m[r][c], expected) << r << "," << c;
        }
    // Mapping twice through the original is mapping once through the square.
    const PointF once = Mapped(original, 1.5f, -2);
    const PointF twice = Mapped(original, once.x, once.y);
    const PointF squared = Mapped(m, 1.5f, -2);
    ExpectPoint(squared, twice.x, twice.y);
}

TEST(Matrix, TransformPoints)
{
    const Matrix m(2, 0, 0, 3, 1, 1);
    PointF points[3] = {PointF(0, 0), PointF(1, 1), PointF(-2, 4)};
    m.TransformPoints(2, points);
    ExpectPoint(points[0], 1, 1);
    ExpectPoint(points[1], 3, 4);
    ExpectPoint(points[2], -2, 4); // beyond the count
    m.TransformPoints(0, points);
    m.TransformPoints(-1, points);
    ExpectPoint(points[0], 1, 1);
}

TEST(Matrix, TransformRectUnderRotationGivesBoundsAndCornersInOrder)
{
    // 90 degrees: (x, y) to (-y, x).
    const Matrix rotation(0, 1, -1, 0, 0, 0);
    RectF r(0, 0, 10, 20);
    PointF corners[4];
    rotation.TransformRect(&r, corners);
    EXPECT_EQ(r, RectF(-20, 0, 20, 10));
    ExpectPoint(corners[0], 0, 0);   // top-left
    ExpectPoint(corners[1], 0, 10);  // top-right
    ExpectPoint(corners[2], -20, 10); // bottom-right
    ExpectPoint(corners[3], -20, 0); // bottom-left

    RectF same(0, 0, 10, 20);
    rotation.TransformRect(&same, nullptr);
    EXPECT_EQ(same, r);

    RectF mirrored(1, 2, 3, 4);
    Matrix flip(true);
    flip.Scale(-1, -1, 0, 0);
    flip.TransformRect(&mirrored);
    EXPECT_EQ(mirrored, RectF(-4, -6, 3, 4));
}

TEST(Matrix, IsIdentityWithinEpsilon)
{
    struct Case {
        const char* name;
        int row, col;
        float value;
        bool expected;
    } cases[] = {
        {"m00 slightly off", 0, 0, 1.0005f, true},
        {"m00 too far", 0, 0, 1.002f, false},
        {"translation", 2, 0, 5, false},
        {"small shear", 1, 0, -0.0009f, true},
        {"third column", 0, 2, 0.01f, false},
        {"m22", 2, 2, 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Matrix m(true);
        m[c.row][c.col] = c.value;
        EXPECT_EQ(m.IsIdentityWithinEpsilon(0.001f), c.expected);
    }
    EXPECT_TRUE(Matrix(true).IsIdentityWithinEpsilon(0));
}

TEST(Matrix, InvertGeneralAffine)
{
    Matrix m(true);
    m.Scale(3, -2, 1, 1);
    m *= Matrix(0.8f, 0.6f, -0.6f, 0.8f, 0, 0); // rotation
    m.Translate(PointF(-7, 11));
    const Matrix original = m;
    ASSERT_TRUE(m.Invert(true));

    Matrix product = original;
    product *= m;
    EXPECT_TRUE(product.IsIdentityWithinEpsilon(1e-5f));

    const PointF there = Mapped(original, 4, -9);
    const PointF back = Mapped(m, there.x, there.y);
    EXPECT_NEAR(back.x, 4, 1e-4);
    EXPECT_NEAR(back.y, -9, 1e-4);
    EXPECT_NEAR(m[0][2], 0, 1e-6);
    EXPECT_NEAR(m[2][2], 1, 1e-6);
}

TEST(Matrix, SingularIsNotInvertedAndLeftAlone)
{
    const Matrix singular(1, 2, 2, 4, 3, 3); // rows of the linear part are parallel
    Matrix m = singular;
    EXPECT_FALSE(m.Invert(false));
    EXPECT_EQ(m, singular);
    EXPECT_TRUE(RaisesError([&m] { m.Invert(true); }, 107, 0));
    EXPECT_EQ(m, singular);

    Matrix zero;
    EXPECT_FALSE(zero.Invert(false));
}

TEST(WinGeometry, RoundTripsPointsAndRects)
{
    const POINT p = utility::ZARNtoWIN(PointT<long>(-3, 7));
    EXPECT_EQ(p.x, -3);
    EXPECT_EQ(p.y, 7);
    EXPECT_EQ(utility::WINtoZARN(p), PointT<long>(-3, 7));

    const RECT r = utility::ZARNtoWIN(RectL(-5, 10, 20, 30));
    EXPECT_EQ(r.left, -5);
    EXPECT_EQ(r.top, 10);
    EXPECT_EQ(r.right, 15);
    EXPECT_EQ(r.bottom, 40);
    EXPECT_EQ(utility::WINtoZARN(r), RectL(-5, 10, 20, 30));

    RECT inverted = {10, 10, 4, 2};
    EXPECT_EQ(utility::WINtoZARN(inverted), RectL(10, 10, -6, -8));
}
