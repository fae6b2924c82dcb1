// The drawing utilities: the figures they build (recorded by a back end of
// the tests' own) and what they paint on GDI+ surfaces (read back pixel by
// pixel, inside shapes only: GDI+ under Wine does not anti-alias).
#include "DrawingTestSupport.h"
#include "RecordingDrawing.h"

#include "DrawingUtils.h"

#include <cmath>
#include <functional>

namespace zarntest {
namespace {

using zarnui::utils::FourEdgeTupleT;

typedef FourEdgeTupleT<bool> Edges;
typedef std::vector<PathOp> Ops;

const Edges kAll(true, true, true, true);
const ColorRGBA kInk(0.2f, 0.4f, 0.6f, 1.0f);
const ColorRGBA kStart(0x20 / 255.0f, 0x50 / 255.0f, 0x60 / 255.0f, 1.0f);
const ColorRGBA kEnd(0xE0 / 255.0f, 0x50 / 255.0f, 0x60 / 255.0f, 1.0f);
const UTF16Char kFamily[] = {'F', 'a', 'm', 0};
const UTF16Char kHi[] = {'H', 'i', 0};

Ops Formed(const std::function<void(PathP&)>& form)
{
    PathP path;
    path.SetImpl(new RecPath);
    form(path);
    return dynamic_cast<RecPath*>(path.get())->ops;
}

// Red of a three-stop gradient from 0x20 over 0x80 at the middle to 0xE0, at
// the position (0 to 1) along it, and how far one pixel moves it there.
double GradientRed(double pos, double middle)
{
    return pos < middle ? 0x20 + 0x60 * pos / middle : 0x80 + 0x60 * (pos - middle) / (1 - middle);
}

double GradientSlope(double pos, double middle, double length)
{
    return 0x60 / ((pos < middle ? middle : 1 - middle) * length);
}

// --- Paths -------------------------------------------------------------------------------

TEST(DrawingPathsTest, FormRectIsOneClosedFigureClockwiseFromTopLeft)
{
    const Ops ops = Formed([](PathP& p) { utils::FormRect(p, RectT<float>(10, 20, 40, 30)); });
    EXPECT_EQ(Ops({Move(10, 20), Line(50, 20), Line(50, 50), Line(10, 50), Close()}), ops);
}

TEST(DrawingPathsTest, FormRoundedRectRoundsTheCornersBothOfWhoseEdgesAreSet)
{
    const RectT<float> r(10, 20, 40, 30); // right 50, bottom 50
    struct Case {
        const char* name;
        float radius;
        Edges edges;
        Ops expected;
    } cases[] = {
        {"all corners", 4, kAll,
         {Move(10, 46), Line(10, 24), Arc(14, 24, 4, 180, 90), Line(46, 20), Arc(46, 24, 4, 270, 90),
          Line(50, 46), Arc(46, 46, 4, 0, 90), Line(14, 50), Arc(14, 46, 4, 90, 90), Close()}},
        {"left corners square", 4, Edges(false, true, true, true),
         {Move(10, 50), Line(10, 20), Line(46, 20), Arc(46, 24, 4, 270, 90), Line(50, 46), Arc(46, 46, 4, 0, 90),
          Line(10, 50), Close()}},
        {"no two neighbouring edges", 4, Edges(true, false, true, false),
         {Move(10, 50), Line(10, 20), Line(50, 20), Line(50, 50), Line(10, 50), Close()}},
        {"only bottom right", 4, Edges(false, false, true, true),
         {Move(10, 50), Line(10, 20), Line(50, 20), Line(50, 46), Arc(46, 46, 4, 0, 90), Line(10, 50), Close()}},
        {"radius beyond half the side is kept", 25, kAll,
         {Move(10, 25), Line(10, 45), Arc(35, 45, 25, 180, 90), Line(25, 20), Arc(25, 45, 25, 270, 90),
          Line(50, 25), Arc(25, 25, 25, 0, 90), Line(35, 50), Arc(35, 25, 25, 90, 90), Close()}},
        {"radius below the float epsilon", 1e-8f, kAll,
         {Move(10, 20), Line(50, 20), Line(50, 50), Line(10, 50), Close()}},
        {"negative radius", -3, kAll, {Move(10, 20), Line(50, 20), Line(50, 50), Line(10, 50), Close()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, Formed([&](PathP& p) { controls::FormRoundedRect(p, r, c.radius, c.edges); }));
    }
    EXPECT_EQ(cases[0].expected, Formed([&](PathP& p) { controls::FormRoundedRect(p, r, 4); }));
}

TEST(DrawingPathsTest, GetRoundedRectPathClampsEachRadiusAndUsesHalfRadiusBezierControls)
{
    RecSupplier supplier;
    supplier.SetKeepAlive(true);
    struct Case {
        const char* name;
        RectT<float> r;
        float radius;
        Ops expected;
    } cases[] = {
        {"zero radius", RectT<float>(10, 20, 10, 30), 0, {Rect(10, 20, 10, 30)}},
        {"negative radius", RectT<float>(10, 20, 10, 30), -2, {Rect(10, 20, 10, 30)}},
        // rx = 5 (half the width), ry = 8: the top and bottom edges are points.
        {"narrow", RectT<float>(10, 20, 10, 30), 8,
         {Move(15, 20), Line(15, 20), Bezier(17.5f, 20, 20, 24, 20, 28), Line(20, 42),
          Bezier(20, 46, 17.5f, 50, 15, 50), Line(15, 50), Bezier(12.5f, 50, 10, 46, 10, 42), Line(10, 28),
          Bezier(10, 24, 12.5f, 20, 15, 20), Close()}},
        {"wide", RectT<float>(0, 0, 40, 20), 4,
         {Move(4, 0), Line(36, 0), Bezier(38, 0, 40, 2, 40, 4), Line(40, 16), Bezier(40, 18, 38, 20, 36, 20),
          Line(4, 20), Bezier(2, 20, 0, 18, 0, 16), Line(0, 4), Bezier(0, 2, 2, 0, 4, 0), Close()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PathP path; // its path is replaced, and released, by the new one
        path.SetImpl(new RecPath);
        GetRoundedRectPath(&supplier, c.r, c.radius, &path);
        ASSERT_TRUE(path);
        EXPECT_EQ(c.expected, dynamic_cast<RecPath*>(path.get())->ops);
    }
    EXPECT_EQ(0, LiveObject::Count());
}

TEST(DrawingPathsTest, GetScaleSquaredSumsTheSquaresOfTheFirstTwoRows)
{
    const PointT<float> rotated = MatrixT<float>(0, 2, -3, 0, 5, 7).GetScaleSquared();
    EXPECT_FLOAT_EQ(4, rotated.x);
    EXPECT_FLOAT_EQ(9, rotated.y);
    const PointT<float> unit = MatrixT<float>(true).GetScaleSquared();
    EXPECT_FLOAT_EQ(1, unit.x);
    EXPECT_FLOAT_EQ(1, unit.y);
    const PointT<float> sheared = MatrixT<float>(1, 1, 0, 2, 0, 0).GetScaleSquared();
    EXPECT_FLOAT_EQ(2, sheared.x);
    EXPECT_FLOAT_EQ(4, sheared.y);
}

// --- Fills and strokes, recorded ----------------------------------------------------------

TEST(DrawingRecordedTest, OutlineStrokeLiesInsideTheRectangle)
{
    Recording rec;
    utils::DrawOutline(&rec.context, RectT<float>(0, 0, 20, 10), kInk, 3, Edges(false, true, true, true), 2);
    ASSERT_EQ(1u, rec.surface.calls.size());
    const SurfaceCall& stroke = rec.surface.calls[0];
    EXPECT_EQ(SurfaceCall::kStroke, stroke.kind);
    EXPECT_EQ(kInk, stroke.colour);
    EXPECT_FLOAT_EQ(2, stroke.width);
    EXPECT_EQ(Formed([](PathP& p) {
                  controls::FormRoundedRect(p, RectT<float>(1, 1, 18, 8), 3, Edges(false, true, true, true));
              }),
              stroke.path);
    EXPECT_EQ(0, LiveObject::Count());
}

TEST(DrawingRecordedTest, SolidFillsAndTheLineRectangle)
{
    Recording rec;
    utils::DrawRoundedFill(&rec.context, RectT<float>(10, 20, 40, 30), kInk, 4, kAll);
    controls::FillRectColor(&rec.context, RectT<float>(1, 2, 3, 4), kEnd);
    utils::DrawLineRect(&rec.context, RectT<float>(5, 6, 20, 4), kStart);
    ASSERT_EQ(3u, rec.surface.calls.size());

    const SurfaceCall& rounded = rec.surface.calls[0];
    EXPECT_EQ(SurfaceCall::kFill, rounded.kind);
    EXPECT_EQ(kFillWinding, rounded.fill);
    EXPECT_EQ(kInk, rounded.colour);
    EXPECT_EQ(Formed([](PathP& p) { controls::FormRoundedRect(p, RectT<float>(10, 20, 40, 30), 4); }),
              rounded.path);

    const SurfaceCall& rect = rec.surface.calls[1];
    EXPECT_EQ(kFillWinding, rect.fill);
    EXPECT_EQ(kEnd, rect.colour);
    EXPECT_EQ(Ops({Move(1, 2), Line(4, 2), Line(4, 6), Line(1, 6), Close()}), rect.path);

    const SurfaceCall& line = rec.surface.calls[2];
    EXPECT_EQ(SurfaceCall::kStroke, line.kind);
    EXPECT_FLOAT_EQ(4, line.width);
    EXPECT_EQ(Ops({Move(5, 8), Line(25, 8)}), line.path);
    EXPECT_EQ(0, LiveObject::Count());
}

TEST(DrawingRecordedTest, AngleGradientsRunFromTheNamedEdgeWithThreeStops)
{
    const RectT<float> r(10, 20, 40, 30); // right 50, bottom 50
    struct Case {
        int angle;
        PointT<float> start, end;
    } cases[] = {
        {0, {10, 20}, {50, 20}},   {90, {10, 50}, {10, 20}}, {180, {50, 20}, {10, 20}},
        {270, {10, 20}, {10, 50}}, {-90, {10, 20}, {10, 50}}, {360, {10, 20}, {50, 20}},
        {-270, {10, 50}, {10, 20}},
    };
    const ColorRGBA mid(0x80 / 255.0f, 0x50 / 255.0f, 0x60 / 255.0f, 1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        Recording rec;
        utils::DrawGradient(&rec.context, r, kStart, kEnd, 0.3f, c.angle);
        utils::DrawRoundedGradient(&rec.context, r, 4, kStart, kEnd, 0.3f, c.angle, Edges(false, true, true, true));
        const std::vector<const SurfaceCall*> shades = rec.surface.Of(SurfaceCall::kShade);
        ASSERT_EQ(2u, shades.size());
        ASSERT_EQ(2u, rec.surface.calls.size());
        for (const SurfaceCall* shade : shades) {
            EXPECT_EQ(kFillWinding, shade->fill);
            EXPECT_EQ(c.start, shade->shader.start);
            EXPECT_EQ(c.end, shade->shader.end);
            ASSERT_EQ(3u, shade->shader.colours.size());
            EXPECT_EQ(kStart, shade->shader.colours[0]);
            EXPECT_FLOAT_EQ(mid.red, shade->shader.colours[1].red);
            EXPECT_FLOAT_EQ(mid.green, shade->shader.colours[1].green);
            EXPECT_FLOAT_EQ(mid.alpha, shade->shader.colours[1].alpha);
            EXPECT_EQ(kEnd, shade->shader.colours[2]);
            EXPECT_EQ(std::vector<float>({0.0f, 0.3f, 1.0f}), shade->shader.positions);
        }
        EXPECT_EQ(Formed([&](PathP& p) { utils::FormRect(p, r); }), shades[0]->path);
        EXPECT_EQ(Formed([&](PathP& p) { controls::FormRoundedRect(p, r, 4, Edges(false, true, true, true)); }),
                  shades[1]->path);
    }
    EXPECT_EQ(0, LiveObject::Count());
}

TEST(DrawingRecordedTest, AnglesBetweenTheRightAnglesAreRefused)
{
    Recording rec;
    for (int angle : {45, 1, -100}) {
        SCOPED_TRACE(angle);
        EXPECT_TRUE(RaisesError([&] { utils::DrawGradient(&rec.context, RectT<float>(0, 0, 10, 10), kStart, kEnd,
                                                          0.5f, angle); },
                                105, 25));
    }
    EXPECT_TRUE(rec.surface.calls.empty());
    EXPECT_EQ(0, LiveObject::Count());
}

TEST(DrawingRecordedTest, DegenerateRectangleDrawsNoGradientButStillTheFallbackFill)
{
    ScTestTheme theme(0.25f);
    for (RectT<float> r : {RectT<float>(0, 0, 0, 10), RectT<float>(0, 0, 10, 1e-13f), RectT<float>(0, 0, -5, 10)}) {
        Recording rec;
        utils::DrawGradient(&rec.context, r, kStart, kEnd, 0.5f, 90);
        EXPECT_TRUE(rec.surface.calls.empty());

        rec.supplier.SetShadersEnabled(false);
        utils::DrawGradient(&rec.context, r, kStart, kEnd, 0.5f, 90);
        ASSERT_EQ(1u, rec.surface.Of(SurfaceCall::kFill).size());
    }
}

TEST(DrawingRecordedTest, WithoutGradientsEachRoutineFillsItsFirstColourBlendedTowardsItsLast)
{
    ScTestTheme theme(0.25f);
    const ColorRGBA a(0.0f, 0.2f, 1.0f, 1.0f);
    const ColorRGBA b(1.0f, 0.6f, 0.0f, 0.2f);
    const ColorRGBA expected(0.25f, 0.3f, 0.75f, 0.8f);
    const ColorRGBA three[3] = {a, ColorRGBA(0.5f, 0.5f, 0.5f, 0.5f), b};
    const float positions[3] = {0, 0.5f, 1};
    const RectT<float> r(0, 0, 20, 10);
    struct Case {
        const char* name;
        std::function<void(Pinxel*)> draw;
    } cases[] = {
        {"FillPathGradient",
         [&](Pinxel* c) {
             PathP p(c->GetSupplier());
             utils::FormRect(p, r);
             controls::FillPathGradient(c, p, PointT<float>(0, 0), PointT<float>(20, 0), a, b);
         }},
        {"FillPathMultiGradient",
         [&](Pinxel* c) {
             PathP p(c->GetSupplier());
             utils::FormRect(p, r);
             controls::FillPathMultiGradient(c, p, PointT<float>(0, 0), PointT<float>(20, 0), three, positions, 3);
         }},
        {"FillPathAngleGradient",
         [&](Pinxel* c) {
             PathP p(c->GetSupplier());
             utils::FormRect(p, r);
             controls::FillPathAngleGradient(c, r, p, a, b, 0.4f, 180);
         }},
        {"DrawGradient", [&](Pinxel* c) { utils::DrawGradient(c, r, a, b, 0.4f, 270); }},
        {"DrawRoundedGradient", [&](Pinxel* c) { utils::DrawRoundedGradient(c, r, 3, a, b, 0.4f, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recording rec;
        c.draw(&rec.context);
        ASSERT_EQ(1u, rec.surface.Of(SurfaceCall::kShade).size());
        EXPECT_TRUE(rec.surface.Of(SurfaceCall::kFill).empty());

        Recording flat;
        flat.supplier.SetShadersEnabled(false);
        c.draw(&flat.context);
        EXPECT_TRUE(flat.surface.Of(SurfaceCall::kShade).empty());
        const std::vector<const SurfaceCall*> fills = flat.surface.Of(SurfaceCall::kFill);
        ASSERT_EQ(1u, fills.size());
        EXPECT_EQ(kFillWinding, fills[0]->fill);
        EXPECT_NEAR(expected.red, fills[0]->colour.red, 1e-6);
        EXPECT_NEAR(expected.green, fills[0]->colour.green, 1e-6);
        EXPECT_NEAR(expected.blue, fills[0]->colour.blue, 1e-6);
        EXPECT_NEAR(expected.alpha, fills[0]->colour.alpha, 1e-6);
    }
    EXPECT_EQ(0, LiveObject::Count());
}

TEST(DrawingRecordedTest, BandPathAndTransformForEachOrientation)
{
    const PointT<float> anchor(60, 20);
    // r = 3, length 40: the straight part is e = 34 long.
    const Ops expected = {Move(60, 20),           Line(63, 20), Arc(63, 23, 3, 270, 90), Line(66, 57),
                          Arc(63, 57, 3, 0, 90),  Line(60, 60), Arc(60, 57, 3, 90, -90), Move(63, 57),
                          Line(63, 23),           Arc(60, 23, 3, 0, -90), Close()};
    // Where the point 3 across and 5 along the band from the anchor lands.
    struct Case {
        const char* name;
        bool vertical, mirrored;
        PointT<float> lands;
    } cases[] = {
        {"down, bulging right", true, false, {63, 25}},
        {"down, bulging left", true, true, {57, 25}},
        {"leftwards, bulging down", false, false, {55, 23}},
        {"leftwards, bulging up", false, true, {55, 17}},
    };
    const ColorRGBA colour(0.1f, 0.2f, 0.3f, 0.4f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recording rec;
        controls::DrawBand(&rec.context, anchor, 3, 40, c.vertical, c.mirrored, colour);
        const std::vector<const SurfaceCall*> fills = rec.surface.Of(SurfaceCall::kFill);
        ASSERT_EQ(1u, fills.size());
        EXPECT_EQ(expected, fills[0]->path);
        EXPECT_EQ(colour, fills[0]->colour);
        EXPECT_EQ(kFillWinding, fills[0]->fill);
        EXPECT_EQ(1, fills[0]->depth);
        PointT<float> p(63, 25);
        fills[0]->matrix.TransformPoint(&p);
        EXPECT_NEAR(c.lands.x, p.x, 1e-4);
        EXPECT_NEAR(c.lands.y, p.y, 1e-4);
        PointT<float> a = anchor;
        fills[0]->matrix.TransformPoint(&a);
        EXPECT_NEAR(anchor.x, a.x, 1e-4);
        EXPECT_NEAR(anchor.y, a.y, 1e-4);

        EXPECT_EQ(SurfaceCall::kPush, rec.surface.calls.front().kind);
        EXPECT_EQ(SurfaceCall::kPop, rec.surface.calls.back().kind);
        EXPECT_EQ(0, rec.surface.Depth());
        EXPECT_EQ(MatrixT<float>(true), rec.surface.transform);
    }
    EXPECT_EQ(0, LiveObject::Count());
}

TEST(DrawingRecordedTest, BandRestoresTheStateAndReleasesItsObjectsWhenTheFillFails)
{
    Recording rec;
    rec.surface.failing = true;
    rec.surface.failKind = SurfaceCall::kFill;
    EXPECT_THROW(controls::DrawBand(&rec.context, PointT<float>(10, 10), 2, 20, false, true, kInk),
                 std::runtime_error);
    EXPECT_EQ(0, rec.surface.Depth());
    EXPECT_EQ(MatrixT<float>(true), rec.surface.transform);
    EXPECT_EQ(0, LiveObject::Count());
}

TEST(DrawingRecordedTest, ListBoxShadowDrawsNothing)
{
    Recording rec;
    DrawListBoxShadow(RectT<float>(0, 0, 50, 50), &rec.context);
    EXPECT_TRUE(rec.surface.calls.empty());
}

// --- Text -----------------------------------------------------------------------------------

TEST(DrawingTextTest, BaselinesCentreTheFontAndRoundHalvesUp)
{
    struct Case {
        const char* name;
        RectT<float> r;
        float ascent, descent;
        float font, label;
    } cases[] = {
        {"descent 2.9", RectT<float>(0, 0, 100, 15), 10, 2.9f, 11, 11},
        {"the tenth crosses the half", RectT<float>(0, 0, 100, 15), 10.4f, 2.5f, 11, 12},
        {"exact half goes up", RectT<float>(0, 0, 100, 16), 10, 3, 12, 12},
        {"whole value", RectT<float>(0, 0, 50, 14), 9, 3, 10, 10},
        {"offset rectangle", RectT<float>(7, 20.5f, 50, 20), 12, 3, 35, 35},
        {"font taller than the rectangle", RectT<float>(0, 10, 50, 8), 12, 4, 18, 18},
        {"negative half goes up, not away from 0", RectT<float>(0, -11, 50, 15), 10, 4, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FontP font;
        font.SetImpl(new RecFont(c.ascent, c.descent));
        EXPECT_EQ(c.font, GetFontBaseline(font, c.r));
        EXPECT_EQ(c.label, controls::GetLabelBaseline(font, c.r));
    }
    EXPECT_EQ(0, LiveObject::Count());
}

TEST(DrawingTextTest, TextSitsOnTheLabelBaselineAtTheAlignmentsAnchor)
{
    const RectT<float> r(10, 20, 100, 15); // label baseline for ascent 9, descent 3: 31
    struct Case {
        TextAlignment align;
        float x;
    } cases[] = {{kTextAlignLeft, 10}, {kTextAlignCenter, 60}, {kTextAlignRight, 110}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.align));
        Recording rec;
        utils::DrawTextW(&rec.context, kFamily, kInk, kHi, r, 12, c.align, kTruncateEndEllipsis);
        ASSERT_EQ(1u, rec.surface.calls.size());
        const SurfaceCall& text = rec.surface.calls[0];
        EXPECT_EQ(SurfaceCall::kText, text.kind);
        EXPECT_EQ(u"Hi", text.text);
        EXPECT_EQ(u"Fam", text.fontFamily);
        EXPECT_FALSE(text.fontStyled);
        EXPECT_FLOAT_EQ(12, text.fontSize);
        EXPECT_EQ(kInk, text.colour);
        EXPECT_EQ(PointT<float>(c.x, 31), text.point);
        EXPECT_EQ(c.align, text.align);
        EXPECT_EQ(kTruncateEndEllipsis, text.truncation);
        EXPECT_FLOAT_EQ(100, text.width);

        Recording shadowed;
        utils::DrawTextWithShadow(&shadowed.context, kFamily, kInk, kEnd, kHi, r, 12, 1.5f, c.align,
                                  kTruncatePathEllipsis);
        const std::vector<const SurfaceCall*> texts = shadowed.surface.Of(SurfaceCall::kText);
        ASSERT_EQ(2u, texts.size());
        EXPECT_EQ(kEnd, texts[0]->colour);
        EXPECT_EQ(PointT<float>(c.x, 32.5f), texts[0]->point);
        EXPECT_EQ(kInk, texts[1]->colour);
        EXPECT_EQ(PointT<float>(c.x, 31), texts[1]->point);
        for (const SurfaceCall* t : texts) {
            EXPECT_EQ(c.align, t->align);
            EXPECT_EQ(kTruncatePathEllipsis, t->truncation);
            EXPECT_FLOAT_EQ(100, t->width);
        }
    }
    EXPECT_EQ(0, LiveObject::Count());
}

TEST(DrawingTextTest, NullTextOrZeroSizeDrawsNothingAndMakesNoFont)
{
    Recording rec;
    const RectT<float> r(0, 0, 50, 15);
    utils::DrawTextW(&rec.context, kFamily, kInk, nullptr, r, 12, kTextAlignLeft, kTruncateNone);
    utils::DrawTextW(&rec.context, kFamily, kInk, kHi, r, 0, kTextAlignLeft, kTruncateNone);
    utils::DrawTextWithShadow(&rec.context, kFamily, kInk, kEnd, nullptr, r, 12, 1, kTextAlignLeft, kTruncateNone);
    utils::DrawTextWithShadow(&rec.context, kFamily, kInk, kEnd, kHi, r, 0, 1, kTextAlignLeft, kTruncateNone);
    EXPECT_TRUE(rec.surface.calls.empty());
    EXPECT_EQ(0, rec.supplier.fontsMade);
}

TEST(DrawingTextTest, TextErrorsReleaseTheFontAndBrushes)
{
    Recording rec;
    rec.surface.failing = true;
    rec.surface.failKind = SurfaceCall::kText;
    EXPECT_THROW(utils::DrawTextWithShadow(&rec.context, kFamily, kInk, kEnd, kHi, RectT<float>(0, 0, 50, 15), 12, 1,
                                           kTextAlignLeft, kTruncateNone),
                 std::runtime_error);
    EXPECT_EQ(0, LiveObject::Count());
}

// --- On GDI+ ---------------------------------------------------------------------------------

class DrawingPixelsTest : public GdiDrawingTest {};

TEST_F(DrawingPixelsTest, RoundedFillLeavesOnlyTheSelectedCornersOpen)
{
    // Radius 4: the corner pixel lies outside the arc, the pixel two in
    // from it inside.
    const RectT<float> r(4, 4, 30, 20); // corner pixels (4, 4), (33, 4), (33, 23), (4, 23)
    struct Corner {
        int x, y;
        bool (*rounded)(const Edges&);
    } corners[] = {
        {4, 4, [](const Edges& e) { return e.left && e.top; }},
        {33, 4, [](const Edges& e) { return e.top && e.right; }},
        {33, 23, [](const Edges& e) { return e.right && e.bottom; }},
        {4, 23, [](const Edges& e) { return e.bottom && e.left; }},
    };
    const Argb ink = ToArgb(kInk);
    for (Edges edges : {kAll, Edges(false, true, true, true), Edges(true, false, true, false),
                        Edges(false, false, false, false), Edges(true, true, false, false)}) {
        SCOPED_TRACE(testing::Message() << edges.left << edges.top << edges.right << edges.bottom);
        Canvas canvas(Supplier(), 40, 30);
        Pinxel context(Supplier(), canvas.Surface());
        utils::DrawRoundedFill(&context, r, kInk, 4, edges);
        EXPECT_EQ(ink, canvas.Pixel(18, 14));
        EXPECT_EQ(ink, canvas.Pixel(6, 14));
        for (const Corner& c : corners) {
            SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
            EXPECT_EQ(c.rounded(edges) ? 0u : ink, canvas.Pixel(c.x, c.y));
            EXPECT_EQ(ink, canvas.Pixel(c.x < 18 ? c.x + 2 : c.x - 2, c.y < 14 ? c.y + 2 : c.y - 2));
        }
    }
}

TEST_F(DrawingPixelsTest, OutlineCoversTheRectanglesOuterBandOnly)
{
    Canvas canvas(Supplier(), 40, 30);
    Pinxel context(Supplier(), canvas.Surface());
    utils::DrawOutline(&context, RectT<float>(5, 5, 30, 20), kInk, 0, kAll, 2); // stroke over x 5..7, 33..35
    const Argb ink = ToArgb(kInk);
    EXPECT_EQ(ink, canvas.Pixel(6, 15));
    EXPECT_EQ(ink, canvas.Pixel(34, 15));
    EXPECT_EQ(ink, canvas.Pixel(20, 6));
    EXPECT_EQ(ink, canvas.Pixel(20, 24));
    EXPECT_EQ(0u, canvas.Pixel(3, 15));
    EXPECT_EQ(0u, canvas.Pixel(8, 15));
    EXPECT_EQ(0u, canvas.Pixel(20, 15));
    EXPECT_EQ(0u, canvas.Pixel(36, 15));
}

TEST_F(DrawingPixelsTest, LineRectCoversTheRectangleWithoutCapsBeyondItsEnds)
{
    Canvas canvas(Supplier(), 40, 20);
    Pinxel context(Supplier(), canvas.Surface());
    utils::DrawLineRect(&context, RectT<float>(5, 6, 20, 4), kInk);
    const Argb ink = ToArgb(kInk);
    EXPECT_EQ(ink, canvas.Pixel(6, 7));
    EXPECT_EQ(ink, canvas.Pixel(15, 8));
    EXPECT_EQ(ink, canvas.Pixel(23, 8));
    EXPECT_EQ(0u, canvas.Pixel(15, 4));
    EXPECT_EQ(0u, canvas.Pixel(15, 11));
    // A square cap would reach two pixels past the end.
    EXPECT_EQ(0u, canvas.Pixel(26, 8));
    EXPECT_EQ(0u, canvas.Pixel(3, 8));
}

TEST_F(DrawingPixelsTest, GradientFollowsItsThreeStopsInTheAnglesDirection)
{
    const float middle = 0.25f;
    const int size = 80;
    struct Case {
        int angle;
        // Pixel at the position along the gradient, in the middle across it.
        int (*x)(int along);
        int (*y)(int along);
    } cases[] = {
        {0, [](int a) { return a; }, [](int) { return 40; }},
        {90, [](int) { return 40; }, [](int a) { return 79 - a; }},
        {180, [](int a) { return 79 - a; }, [](int) { return 40; }},
        {270, [](int) { return 40; }, [](int a) { return a; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        Canvas canvas(Supplier(), size, size);
        Pinxel context(Supplier(), canvas.Surface());
        utils::DrawGradient(&context, RectT<float>(0, 0, float(size), float(size)), kStart, kEnd, middle, c.angle);
        for (int along : {6, 14, 20, 33, 50, 70}) {
            SCOPED_TRACE(along);
            const Argb p = canvas.Pixel(c.x(along), c.y(along));
            const double pos = (along + 0.5) / size;
            EXPECT_NEAR(GradientRed(pos, middle), RedOf(p), GradientSlope(pos, middle, size) * 0.6 + 3)
                << ArgbText(p);
            EXPECT_EQ(0xFF005060u, p & 0xFF00FFFFu) << ArgbText(p);
        }
    }
}

TEST_F(DrawingPixelsTest, WithoutGradientsTheFillBlendsByTheThemeBrightness)
{
    Canvas canvas(Supplier(), 40, 40);
    Pinxel context(Supplier(), canvas.Surface());
    ScTestTheme theme(0.25f);
    mSupplier->SetShadersEnabled(false);
    utils::DrawGradient(&context, RectT<float>(0, 0, 40, 20), kStart, kEnd, 0.5f, 90);
    utils::DrawRoundedGradient(&context, RectT<float>(0, 20, 40, 20), 3, kStart, kEnd, 0.5f, 0);
    // 0x20 + (0xE0 - 0x20) x 0.25
    for (int y : {2, 10, 18, 25, 35}) {
        SCOPED_TRACE(y);
        EXPECT_EQ(0xFF505060u, canvas.Pixel(20, y));
        EXPECT_EQ(0xFF505060u, canvas.Pixel(5, y));
    }
}

TEST_F(DrawingPixelsTest, BandCoversItsStripBesideTheAnchor)
{
    struct Case {
        const char* name;
        PointT<float> anchor;
        bool vertical, mirrored;
        std::vector<std::pair<int, int>> in, out;
    } cases[] = {
        {"down, bulging right", {30, 10}, true, false, {{34, 30}, {35, 20}}, {{31, 30}, {38, 30}, {25, 30}}},
        {"down, bulging left", {30, 10}, true, true, {{25, 30}, {26, 20}}, {{28, 30}, {21, 30}, {34, 30}}},
        {"leftwards, bulging down", {60, 20}, false, false, {{40, 24}, {30, 25}}, {{40, 21}, {40, 28}, {40, 15}}},
        {"leftwards, bulging up", {60, 20}, false, true, {{40, 15}, {30, 16}}, {{40, 18}, {40, 12}, {40, 24}}},
    };
    const Argb ink = ToArgb(kInk);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(Supplier(), 80, 80);
        Pinxel context(Supplier(), canvas.Surface());
        controls::DrawBand(&context, c.anchor, 3, 40, c.vertical, c.mirrored, kInk);
        for (const auto& p : c.in)
            EXPECT_EQ(ink, canvas.Pixel(p.first, p.second)) << p.first << "," << p.second;
        for (const auto& p : c.out)
            EXPECT_EQ(0u, canvas.Pixel(p.first, p.second)) << p.first << "," << p.second;
        MatrixT<float> m;
        canvas.Surface()->GetTransform(m);
        EXPECT_TRUE(m.IsIdentityWithinEpsilon(0));
    }
}

TEST_F(DrawingPixelsTest, TextInkStandsOnTheLabelBaseline)
{
    const UTF16String family = zarncore::utility::UTF8to16("Tahoma");
    const UTF16Char text[] = {'H', 'H', 'H', 0};
    const RectT<float> r(4, 6, 90, 30);
    Canvas canvas(Supplier(), 100, 44);
    Pinxel context(Supplier(), canvas.Surface());
    utils::DrawTextW(&context, family.c_str(), kInk, text, r, 20, kTextAlignLeft, kTruncateNone);

    FontP font(Supplier(), family.c_str(), nullptr, 20);
    const int baseline = int(controls::GetLabelBaseline(font, r));
    int top = -1, bottom = -1, left = -1;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            if (canvas.Pixel(x, y) >> 24 != 0) {
                if (top < 0)
                    top = y;
                bottom = y;
                if (left < 0 || x < left)
                    left = x;
            }
    ASSERT_GE(top, 0) << "no ink";
    // Capital H has no descender: its ink ends on the row above the baseline.
    EXPECT_NEAR(baseline - 1, bottom, 1);
    EXPECT_GT(baseline - top, 10);
    EXPECT_NEAR(4, left, 3);
}

} // namespace
} // namespace zarntest
