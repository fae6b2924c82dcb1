// GDI+ pens, brushes, gradient shaders and paths, drawn into bitmap
// surfaces and read back. GDI+ under Wine does not anti-alias, so pixels are
// sampled inside shapes and away from their edges.
#include "PinxelTestSupport.h"

#include "GdiPlusPath.h"

#include <cmath>

namespace zarntest {
namespace {

const long kDrawing = 101;
const Gdiplus::ARGB kRed = 0xFFFF0000;
const Gdiplus::ARGB kNone = 0x00000000;
const ColorRGBA kRedColour(1, 0, 0, 1);
const ColorRGBA kBlueColour(0, 0, 1, 1);
const ColorRGBA kGreenColour(0, 1, 0, 1);

int Red(Gdiplus::ARGB c) { return int(c >> 16 & 0xFF); }
int Green(Gdiplus::ARGB c) { return int(c >> 8 & 0xFF); }
int Blue(Gdiplus::ARGB c) { return int(c & 0xFF); }

class PensBrushesPathsTest : public GdiPlusTest {
protected:
    PathP Path() const { return PathP(Supplier()); }

    PathP Line(long x0, long y0, long x1, long y1) const
    {
        PathP path(Supplier());
        path->MoveTo(PointT<long>(x0, y0));
        path->LineTo(PointT<long>(x1, y1));
        return path;
    }

    // Strokes the path with a pen of the width set up by the caller.
    SurfaceP Stroke(const PathP& path, const PenP& pen, long size = 40) const
    {
        SurfaceP s = NewBitmap(size, size);
        s->StrokePath(*pen, *path);
        return s;
    }
};

TEST_F(PensBrushesPathsTest, NewPenStartsWithMiterJoinsFlatCapsAndMiterLimitThree)
{
    PenP pen(Supplier(), kRedColour, 2.5f);
    EXPECT_FLOAT_EQ(2.5f, pen->GetWidth());
    EXPECT_FLOAT_EQ(3.0f, pen->GetMiterLimit());
    EXPECT_EQ(kLineJoinMiter, pen->GetLineJoin());
    EXPECT_EQ(kLineCapFlat, pen->GetLineCap());
    EXPECT_EQ(0, pen->GetDashCount());
}

TEST_F(PensBrushesPathsTest, CapsJoinsAndDashesReadBackAndBadValuesRaise)
{
    PenP pen(Supplier(), kRedColour, 1);
    for (LineCap cap : {kLineCapSquare, kLineCapRound, kLineCapFlat}) {
        pen->SetLineCap(cap);
        EXPECT_EQ(cap, pen->GetLineCap());
    }
    for (LineJoin join : {kLineJoinBevel, kLineJoinRound, kLineJoinMiter}) {
        pen->SetLineJoin(join);
        EXPECT_EQ(join, pen->GetLineJoin());
    }

    const float dashes[] = {1, 2, 3};
    pen->SetDashArray(dashes, 3);
    ASSERT_EQ(3, pen->GetDashCount());
    float back[3] = {};
    pen->GetDashArray(3, back);
    EXPECT_FLOAT_EQ(1, back[0]);
    EXPECT_FLOAT_EQ(2, back[1]);
    EXPECT_FLOAT_EQ(3, back[2]);

    EXPECT_TRUE(RaisesError([&] { pen->GetDashArray(0, back); }, kDrawing, 30));
    EXPECT_TRUE(RaisesError([&] { pen->GetDashArray(3, nullptr); }, kDrawing, 30));
    EXPECT_TRUE(RaisesError([&] { pen->SetLineCap(LineCap(3)); }, kDrawing, 26));
    EXPECT_TRUE(RaisesError([&] { pen->SetLineJoin(LineJoin(-1)); }, kDrawing, 27));
    // A refused value leaves the pen as it was.
    EXPECT_EQ(kLineCapFlat, pen->GetLineCap());
    EXPECT_EQ(kLineJoinMiter, pen->GetLineJoin());
}

TEST_F(PensBrushesPathsTest, PenWidthCoversRowsAroundTheLine)
{
    struct Case {
        const char* name;
        float width;
        int firstRow, lastRow; // covered rows of a horizontal line at y = 10
    };
    const Case cases[] = {
        {"width 1", 1, 10, 10},
        {"width 3", 3, 9, 11},
        {"width 5", 5, 8, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PenP pen(Supplier(), kRedColour, c.width);
        SurfaceP s = Stroke(Line(5, 10, 30, 10), pen);
        for (int y = c.firstRow; y <= c.lastRow; ++y)
            EXPECT_EQ(kRed, PixelAt(s.get(), 15, y)) << "row " << y;
        EXPECT_EQ(kNone, PixelAt(s.get(), 15, c.firstRow - 1));
        EXPECT_EQ(kNone, PixelAt(s.get(), 15, c.lastRow + 1));
    }
}

TEST_F(PensBrushesPathsTest, DashesAlternateInUnitsOfTheWidth)
{
    const float dashes[] = {1, 1};

    PenP thin(Supplier(), kRedColour, 1);
    thin->SetDashArray(dashes, 2);
    SurfaceP s = Stroke(Line(4, 4, 30, 4), thin);
    for (int x = 4; x < 28; ++x)
        EXPECT_EQ((x - 4) % 2 == 0 ? kRed : kNone, PixelAt(s.get(), x, 4)) << "x " << x;

    PenP wide(Supplier(), kRedColour, 2);
    wide->SetDashArray(dashes, 2);
    SurfaceP w = Stroke(Line(4, 10, 36, 10), wide);
    // Dash units scale with the width: two pixels on, two off.
    for (int x = 4; x < 32; ++x)
        EXPECT_EQ((x - 4) % 4 < 2 ? kRed : kNone, PixelAt(w.get(), x, 10)) << "x " << x;
}

TEST_F(PensBrushesPathsTest, SquareCapsReachPastTheEndsFlatCapsDoNot)
{
    struct Case {
        const char* name;
        LineCap cap;
        Gdiplus::ARGB beforeStart, afterEnd;
    };
    const Case cases[] = {
        {"flat", kLineCapFlat, kNone, kNone},
        {"square", kLineCapSquare, kRed, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PenP pen(Supplier(), kRedColour, 6);
        pen->SetLineCap(c.cap);
        SurfaceP s = Stroke(Line(10, 20, 25, 20), pen);
        EXPECT_EQ(kRed, PixelAt(s.get(), 17, 20));
        // Half the width (3 pixels) beyond either end.
        EXPECT_EQ(c.beforeStart, PixelAt(s.get(), 8, 20));
        EXPECT_EQ(c.afterEnd, PixelAt(s.get(), 26, 20));
        EXPECT_EQ(kNone, PixelAt(s.get(), 4, 20));
        EXPECT_EQ(kNone, PixelAt(s.get(), 31, 20));
    }
}

TEST_F(PensBrushesPathsTest, MiterJoinsFillTheCornerBevelJoinsCutIt)
{
    // A right-angled corner at (20, 20) drawn 8 wide: the miter fills the
    // outer square corner, the bevel cuts it diagonally.
    struct Case {
        const char* name;
        LineJoin join;
        Gdiplus::ARGB outerCorner;
    };
    const Case cases[] = {
        {"miter", kLineJoinMiter, kRed},
        {"bevel", kLineJoinBevel, kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PenP pen(Supplier(), kRedColour, 8);
        pen->SetLineJoin(c.join);
        PathP path = Path();
        path->MoveTo(PointT<long>(4, 20));
        path->LineTo(PointT<long>(20, 20));
        path->LineTo(PointT<long>(20, 36));
        SurfaceP s = Stroke(path, pen);
        EXPECT_EQ(kRed, PixelAt(s.get(), 12, 20));
        EXPECT_EQ(kRed, PixelAt(s.get(), 20, 28));
        EXPECT_EQ(c.outerCorner, PixelAt(s.get(), 23, 17));
    }
}

TEST_F(PensBrushesPathsTest, SolidBrushFillsPathsWithTheExactColour)
{
    BrushP brush(Supplier(), ColorRGBA(0, 0.5f, 1, 1));
    PathP path = Path();
    path->AddRect(RectT<long>(5, 6, 10, 8));
    SurfaceP s = NewBitmap(20, 20);
    s->FillPath(*brush, *path, kFillWinding);
    EXPECT_EQ(0xFF0080FFu, PixelAt(s.get(), 6, 7));
    EXPECT_EQ(0xFF0080FFu, PixelAt(s.get(), 14, 13));
    EXPECT_EQ(kNone, PixelAt(s.get(), 4, 10));
    EXPECT_EQ(kNone, PixelAt(s.get(), 15, 10));
    EXPECT_EQ(kNone, PixelAt(s.get(), 10, 14));
}

TEST_F(PensBrushesPathsTest, FillTypesDecideWhetherNestedFiguresLeaveAHole)
{
    struct Case {
        const char* name;
        FillType fill;
        Gdiplus::ARGB centre;
    };
    const Case cases[] = {
        {"alternate", kFillAlternate, kNone},
        {"winding", kFillWinding, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BrushP brush(Supplier(), kRedColour);
        PathP path = Path();
        path->AddRect(RectT<long>(2, 2, 26, 26));
        path->AddRect(RectT<long>(10, 10, 10, 10));
        SurfaceP s = NewBitmap(30, 30);
        s->FillPath(*brush, *path, c.fill);
        EXPECT_EQ(kRed, PixelAt(s.get(), 5, 5));
        EXPECT_EQ(c.centre, PixelAt(s.get(), 15, 15));
    }
}

TEST_F(PensBrushesPathsTest, LinearGradientRunsThroughItsStops)
{
    const ColorRGBA colours[] = {kRedColour, kGreenColour, kBlueColour};
    const float positions[] = {0, 0.5f, 1};
    intrusive_ptr<LinearShaderInterface> shader(
        Supplier()->NewLinearShader(PointT<float>(0, 0), PointT<float>(40, 0), colours, positions, 3));
    PathP path = Path();
    path->AddRect(RectT<long>(0, 0, 40, 10));
    SurfaceP s = NewBitmap(40, 10);
    s->ShadePath(*shader, *path, kFillWinding);

    const Gdiplus::ARGB start = PixelAt(s.get(), 0, 5);
    const Gdiplus::ARGB middle = PixelAt(s.get(), 20, 5);
    const Gdiplus::ARGB end = PixelAt(s.get(), 39, 5);
    EXPECT_GT(Red(start), 240);
    EXPECT_LT(Blue(start), 16);
    EXPECT_GT(Green(middle), 230);
    EXPECT_LT(Red(middle), 24);
    EXPECT_LT(Blue(middle), 24);
    EXPECT_GT(Blue(end), 240);
    EXPECT_LT(Red(end), 16);
    // Halfway between two stops the colour is halfway between them.
    const Gdiplus::ARGB quarter = PixelAt(s.get(), 10, 5);
    EXPECT_NEAR(128, Red(quarter), 12);
    EXPECT_NEAR(128, Green(quarter), 12);
}

TEST_F(PensBrushesPathsTest, ReversedGradientKeepsItsEndColourOnItsEndEdge)
{
    // Tiled gradients repeat beyond their end: without the half-pixel shift
    // of shading the end pixel would wrap round to the start colour.
    LinearShaderP shader(Supplier(), PointT<float>(20, 0), PointT<float>(0, 0), kRedColour, kBlueColour);
    PathP path = Path();
    path->AddRect(RectT<long>(0, 0, 20, 4));
    SurfaceP s = NewBitmap(20, 4);
    s->ShadePath(*shader, *path, kFillWinding);
    const Gdiplus::ARGB endEdge = PixelAt(s.get(), 0, 2);
    const Gdiplus::ARGB startEdge = PixelAt(s.get(), 19, 2);
    EXPECT_GT(Blue(endEdge), 220);
    EXPECT_LT(Red(endEdge), 35);
    EXPECT_GT(Red(startEdge), 220);
    EXPECT_LT(Blue(startEdge), 35);
}

TEST_F(PensBrushesPathsTest, LinearGradientStopsMustStartAtZeroAndEndAtOne)
{
    const ColorRGBA colours[] = {kRedColour, kBlueColour, kGreenColour};
    struct Case {
        const char* name;
        float positions[3];
        long count;
    };
    const Case cases[] = {
        {"one stop", {0, 1, 1}, 1},
        {"first not zero", {0.1f, 1, 1}, 2},
        {"last not one", {0, 0.9f, 1}, 2},
        {"no stops", {0, 1, 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RaisesError(
            [&] {
                intrusive_ptr<LinearShaderInterface> shader(Supplier()->NewLinearShader(
                    PointT<float>(0, 0), PointT<float>(10, 0), colours, c.positions, c.count));
            },
            kDrawing, 30));
    }
}

TEST_F(PensBrushesPathsTest, RadialGradientRunsFromTheCentreToTheCircleAndNoFurther)
{
    intrusive_ptr<RadialShaderInterface> shader(
        Supplier()->NewRadialShader(PointT<float>(20, 20), PointT<float>(32, 20), kRedColour, kBlueColour));
    PathP path = Path();
    path->AddRect(RectT<long>(0, 0, 40, 40));
    SurfaceP s = NewBitmap(40, 40);
    s->ShadePath(*shader, *path, kFillWinding);

    const Gdiplus::ARGB centre = PixelAt(s.get(), 20, 20);
    EXPECT_GT(Red(centre), 220);
    EXPECT_LT(Blue(centre), 35);
    // Most of the way out the surround colour dominates.
    const Gdiplus::ARGB nearRim = PixelAt(s.get(), 30, 20);
    EXPECT_GT(Blue(nearRim), Red(nearRim));
    // Half way out both colours share the pixel.
    const Gdiplus::ARGB halfWay = PixelAt(s.get(), 20, 26);
    EXPECT_GT(Red(halfWay), 60);
    EXPECT_GT(Blue(halfWay), 60);
    EXPECT_EQ(kNone, PixelAt(s.get(), 2, 2));
    EXPECT_EQ(kNone, PixelAt(s.get(), 20, 36));
}

TEST_F(PensBrushesPathsTest, OnlyIntegerOperationsKeepThePathOnWholePixels)
{
    struct Case {
        const char* name;
        void (*build)(PathInterface&);
        bool wholePixel;
    };
    const Case cases[] = {
        {"integer only",
         [](PathInterface& p) {
             p.MoveTo(PointT<long>(1, 1));
             p.LineTo(PointT<long>(5, 1));
             p.BezierTo(PointT<long>(6, 2), PointT<long>(6, 4), PointT<long>(5, 5));
             p.AddRect(RectT<long>(1, 2, 3, 4));
             p.Close();
         },
         true},
        {"one float line",
         [](PathInterface& p) {
             p.MoveTo(PointT<long>(1, 1));
             p.LineTo(PointT<float>(5, 1));
             p.LineTo(PointT<long>(5, 5));
         },
         false},
        {"float rectangle", [](PathInterface& p) { p.AddRect(RectT<float>(1, 1, 2, 2)); }, false},
        {"arc", [](PathInterface& p) { p.AddArc(PointT<float>(5, 5), 3, 0, 90); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PathP path = Path();
        c.build(*path);
        EXPECT_EQ(c.wholePixel, dynamic_cast<OSPathInterface&>(*path).IsWholePixel());
    }
}

TEST_F(PensBrushesPathsTest, MoveToClosesTheFigureBeforeItButNotTheLastOne)
{
    PenP pen(Supplier(), kRedColour, 1);
    PathP path = Path();
    path->MoveTo(PointT<long>(2, 2));
    path->LineTo(PointT<long>(20, 2));
    path->LineTo(PointT<long>(20, 20));
    path->MoveTo(PointT<long>(24, 4));
    path->LineTo(PointT<long>(36, 4));
    path->LineTo(PointT<long>(36, 16));
    SurfaceP s = Stroke(path, pen);
    // The first figure is a closed triangle: its diagonal back to (2, 2).
    EXPECT_EQ(kRed, PixelAt(s.get(), 11, 11));
    // The last figure stays open: no diagonal from (36, 16) to (24, 4).
    EXPECT_EQ(kNone, PixelAt(s.get(), 30, 10));
    EXPECT_EQ(kRed, PixelAt(s.get(), 30, 4));
    EXPECT_EQ(kRed, PixelAt(s.get(), 36, 10));
}

TEST_F(PensBrushesPathsTest, CloseReturnsToTheFigureStartAndLinesWithoutMoveStartAtTheOrigin)
{
    PathP path = Path();
    path->MoveTo(PointT<long>(4, 4));
    path->LineTo(PointT<long>(20, 4));
    path->Close();
    EXPECT_EQ(PointT<float>(4, 4), dynamic_cast<OSPathInterface&>(*path).GetCurrentPoint());
    path->LineTo(PointT<long>(4, 20));
    PenP pen(Supplier(), kRedColour, 1);
    SurfaceP s = Stroke(path, pen);
    EXPECT_EQ(kRed, PixelAt(s.get(), 4, 12));

    PathP fromOrigin = Path();
    fromOrigin->LineTo(PointT<long>(0, 16));
    SurfaceP o = Stroke(fromOrigin, pen);
    EXPECT_EQ(kRed, PixelAt(o.get(), 0, 8));
}

TEST_F(PensBrushesPathsTest, ArcAfterMoveToStartsAtTheCentre)
{
    PathP path = Path();
    path->MoveTo(PointT<long>(20, 20));
    path->AddArc(PointT<float>(20, 20), 15, 0, 90);
    const PointT<float> end = dynamic_cast<OSPathInterface&>(*path).GetCurrentPoint();
    EXPECT_NEAR(20, end.x, 0.01);
    EXPECT_NEAR(35, end.y, 0.01);
    path->Close();

    // The closed figure is a quarter pie: centre, (35, 20), the arc, back.
    BrushP brush(Supplier(), kRedColour);
    SurfaceP s = NewBitmap(40, 40);
    s->FillPath(*brush, *path, kFillWinding);
    EXPECT_EQ(kRed, PixelAt(s.get(), 24, 24));
    EXPECT_EQ(kRed, PixelAt(s.get(), 30, 27));
    EXPECT_EQ(kNone, PixelAt(s.get(), 16, 24)); // the quarter left of the centre
    EXPECT_EQ(kNone, PixelAt(s.get(), 24, 16)); // the quarter above it
    EXPECT_EQ(kNone, PixelAt(s.get(), 33, 33)); // outside the circle
}

TEST_F(PensBrushesPathsTest, BezierFiguresFillBetweenTheirCurveAndChord)
{
    // A curve bulging down from (4, 10) to (36, 10), closed by its chord.
    PathP path = Path();
    path->MoveTo(PointT<long>(4, 10));
    path->BezierTo(PointT<long>(4, 40), PointT<long>(36, 40), PointT<long>(36, 10));
    path->Close();
    BrushP brush(Supplier(), kRedColour);
    SurfaceP s = NewBitmap(40, 40);
    s->FillPath(*brush, *path, kFillWinding);
    EXPECT_EQ(kRed, PixelAt(s.get(), 20, 20));
    EXPECT_EQ(kRed, PixelAt(s.get(), 20, 30));
    EXPECT_EQ(kNone, PixelAt(s.get(), 20, 6));
    EXPECT_EQ(kNone, PixelAt(s.get(), 20, 36)); // the curve peaks at y = 32.5
    EXPECT_EQ(kNone, PixelAt(s.get(), 5, 30));
}

} // namespace
} // namespace zarntest
