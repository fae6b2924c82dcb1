// The arrow face and the slider painters. A recording back end shows where
// each shape lands on screen (its vertices through the transform in force),
// which theme colours each layer takes in every state, and that states are
// restored and objects released when a drawing call fails; GDI+ pixels read
// back inside the shapes show that the transforms and fills really draw
// there.
#include "DrawingTestSupport.h"
#include "RecordingDrawing.h"

#include "ArrowButtonFace.h"
#include "DrawingUtils.h"
#include "SliderDrawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace zarntest {
namespace {

using namespace zarnui::controls;

typedef PointT<float> Pt;

const unsigned long kDown = 1, kOver = 2, kDisabled = 4, kFocus = 8;

// The theme id whose test colour this is, as text; "?" for none.
std::string IdOf(const ColorRGBA& c)
{
    const Argb argb = ToArgb(c);
    for (unsigned id = 0; id < unsigned(zarnui::ui::kUIColorCount); ++id)
        if (ToArgb(TestColour(id)) == argb)
            return std::to_string(id);
    return "?";
}

// Every fill and shade in order: "171" for a solid fill, "162-163" for a
// gradient from its first colour to its last.
std::vector<std::string> Paints(const Recording& rec)
{
    std::vector<std::string> out;
    for (const SurfaceCall& c : rec.surface.calls) {
        if (c.kind == SurfaceCall::kFill)
            out.push_back(IdOf(c.colour));
        else if (c.kind == SurfaceCall::kShade)
            out.push_back(IdOf(c.shader.colours.front()) + "-" + IdOf(c.shader.colours.back()));
    }
    return out;
}

Pt Mapped(const MatrixT<float>& m, Pt p)
{
    m.TransformPoint(&p);
    return p;
}

// The vertices of a call's path where they land on the surface.
std::vector<Pt> Vertices(const SurfaceCall& call)
{
    std::vector<Pt> out;
    for (const PathOp& op : call.path)
        if (op.kind == PathOp::kMove || op.kind == PathOp::kLine)
            out.push_back(Mapped(call.matrix, Pt(op.v[0], op.v[1])));
    return out;
}

// The fills and shades of a recording.
std::vector<const SurfaceCall*> Painted(const Recording& rec)
{
    std::vector<const SurfaceCall*> out;
    for (const SurfaceCall& c : rec.surface.calls)
        if (c.kind == SurfaceCall::kFill || c.kind == SurfaceCall::kShade)
            out.push_back(&c);
    return out;
}

void ExpectNear(Pt expected, Pt actual, const char* what)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-4) << what;
    EXPECT_NEAR(expected.y, actual.y, 1e-4) << what;
}

void UseDarkIcons(ScTestTheme& theme)
{
    theme.Get().SetColor(zarnui::ui::kUIColorIconReference, ColorRGBA(1, 1, 1, 1));
    ASSERT_EQ(zarnui::ui::kIconTypeDark, zarnui::ui::GetIconType());
}

// --- Arrow button face ---------------------------------------------------

struct ArrowDirection {
    const char* name;
    bool vertical, reversed;
};

const ArrowDirection kArrows[] = {
    {"down", true, false},
    {"up", true, true},
    {"right", false, false},
    {"left", false, true},
};

// Where a point of the unit design (arrow pointing down) lands for the
// direction in the rectangle.
Pt ArrowPoint(const ArrowDirection& d, const RectT<float>& r, float x, float y)
{
    Pt u(x, y);
    if (d.vertical && d.reversed)
        u = Pt(x, 1 - y);
    else if (!d.vertical)
        u = d.reversed ? Pt(1 - y, 1 - x) : Pt(y, 1 - x);
    return Pt(r.left + u.x * r.width, r.top + u.y * r.height);
}

TEST(ArrowButtonFaceCalls, TheArrowPointsItsWayWithItsShadowBelowOrAboveForDarkIcons)
{
    const RectT<float> r(10, 20, 30, 45);
    for (bool dark : {false, true}) {
        for (const ArrowDirection& d : kArrows) {
            SCOPED_TRACE(std::string(d.name) + (dark ? ", dark icons" : ""));
            ScTestTheme theme;
            if (dark)
                UseDarkIcons(theme);
            Recording rec;
            DrawArrowButtonFace(false, d.vertical, d.reversed, r, &rec.context);
            ASSERT_EQ(Paints(rec), (std::vector<std::string>{"159", "155-156"}));
            const std::vector<const SurfaceCall*> paints = Painted(rec);
            const std::vector<Pt> shadow = Vertices(*paints[0]);
            const std::vector<Pt> arrow = Vertices(*paints[1]);
            ASSERT_EQ(arrow.size(), 3u);
            ASSERT_EQ(shadow.size(), 3u);
            ExpectNear(ArrowPoint(d, r, 0.5f, 0.73f), arrow[2], "tip");
            ExpectNear(ArrowPoint(d, r, 0.18f, 0.4f), arrow[0], "base");
            // On screen the shadow is the arrow moved straight down (up for
            // dark icons) by a fifteenth or an eleventh of the height.
            const float drop = (dark ? -1.0f : 1.0f) * r.height / (d.vertical ? 15.0f : 11.0f);
            for (int i = 0; i < 3; ++i)
                ExpectNear(Pt(arrow[i].x, arrow[i].y + drop), shadow[i], "shadow");
            // The gradient runs from the tip's colour at the tip to the
            // base's at the middle of the base.
            const GradientData& g = paints[1]->shader;
            ExpectNear(ArrowPoint(d, r, 0.5f, 0.73f), Mapped(paints[1]->matrix, g.start), "gradient start");
            ExpectNear(ArrowPoint(d, r, 0.5f, 0.4f), Mapped(paints[1]->matrix, g.end), "gradient end");
            EXPECT_EQ(rec.surface.Depth(), 0);
        }
    }
}

TEST(ArrowButtonFaceCalls, ARightArrowInAnElevenUnitSquareHasItsTipAtEightAndAHalf)
{
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark icons" : "light icons");
        ScTestTheme theme;
        if (dark)
            UseDarkIcons(theme);
        Recording rec;
        DrawArrowButtonFace(false, false, false, RectT<float>(0, 0, 11, 11), &rec.context);
        const std::vector<const SurfaceCall*> paints = Painted(rec);
        ASSERT_EQ(paints.size(), 2u);
        ExpectNear(Pt(8.03f, 5.5f), Vertices(*paints[1])[2], "tip");
        ExpectNear(Pt(8.03f, dark ? 4.5f : 6.5f), Vertices(*paints[0])[2], "shadow's tip");
    }
}

TEST(ArrowButtonFaceCalls, ADisabledArrowTakesItsOwnColoursAndAFaceOfNoSizeDrawsNothing)
{
    ScTestTheme theme;
    Recording rec;
    DrawArrowButtonFace(true, true, false, RectT<float>(0, 0, 11, 11), &rec.context);
    EXPECT_EQ(Paints(rec), (std::vector<std::string>{"160", "157-158"}));

    for (const RectT<float>& empty : {RectT<float>(0, 0, 11, 0), RectT<float>(0, 0, 0, 11),
                                      RectT<float>(5, 5, 11, -3)}) {
        Recording none;
        DrawArrowButtonFace(false, false, false, empty, &none.context);
        EXPECT_TRUE(none.surface.calls.empty());
    }
}

TEST_F(GdiDrawingTest, ArrowFacesShowTheirGradientAndShadowInEveryDirection)
{
    Canvas canvas(Supplier(), 200, 200);
    Pinxel context(Supplier(), canvas.Surface());
    const RectT<float> boxes[] = {RectT<float>(4, 4, 88, 88), RectT<float>(104, 4, 88, 88),
                                  RectT<float>(4, 104, 88, 88), RectT<float>(104, 104, 88, 88)};
    for (int i = 0; i < 4; ++i)
        DrawArrowButtonFace(false, kArrows[i].vertical, kArrows[i].reversed, boxes[i], &context);
    for (int i = 0; i < 4; ++i) {
        const ArrowDirection& d = kArrows[i];
        SCOPED_TRACE(d.name);
        // Inside the arrow: between the base's colour and the tip's.
        const Pt face = ArrowPoint(d, boxes[i], 0.5f, 0.55f);
        const Argb inside = canvas.Pixel(int(face.x), int(face.y));
        const Argb tip = ToArgb(TestColour(155)), base = ToArgb(TestColour(156));
        EXPECT_TRUE(inside == tip || inside == base) << ArgbText(inside);
        // Below the tip of a down arrow, below the base of an up arrow,
        // below the lower edge of a horizontal one: shadow only.
        const Pt shade = !d.vertical ? ArrowPoint(d, boxes[i], 0.183f, 0.45f)
                         : d.reversed ? ArrowPoint(d, boxes[i], 0.5f, 0.367f)
                                      : ArrowPoint(d, boxes[i], 0.5f, 0.765f);
        EXPECT_EQ(ArgbText(ToArgb(TestColour(159))), ArgbText(canvas.Pixel(int(shade.x), int(shade.y))));
        // Outside both: untouched.
        const Pt outside = ArrowPoint(d, boxes[i], 0.5f, 0.2f);
        EXPECT_EQ(0u, canvas.Pixel(int(outside.x), int(outside.y)));
    }
}

// --- Slider track geometry -----------------------------------------------

TEST(SliderTrackGeometry, PointerMarginsAreFourUnitsAlongAHorizontalAxisAndTwoAndFourAlongAVerticalOne)
{
    EXPECT_EQ(GetSliderPointerSize(false), Pt(4, 4));
    EXPECT_EQ(GetSliderPointerSize(true), Pt(2, 4));
}

TEST(SliderTrackGeometry, TheGrooveLiesFourUnitsThickWhereTheDirectionPlacesItAboutTheAreasCentre)
{
    const RectT<float> wide(10, 20, 100, 20); // area centre y 29.5 without margins
    const RectT<float> tall(10, 20, 21, 100); // area centre x 20.5 without margins
    struct Case {
        const char* name;
        int direction;
        bool margins;
        RectT<float> area;
        float cross; // groove top (horizontal) or left (vertical)
    } const cases[] = {
        {"up: floor", 0, false, RectT<float>(11, 21, 98, 17), 29},
        {"up, margins", 0, true, RectT<float>(11, 23, 98, 8), 27},
        {"down: ceiling less 4", 1, false, RectT<float>(11, 21, 98, 17), 26},
        {"down, margins", 1, true, RectT<float>(11, 25, 98, 8), 25},
        {"up and down: nearest less 2, halves up", 2, false, RectT<float>(11, 21, 98, 17), 28},
        {"up and down, margins", 2, true, RectT<float>(11, 21, 98, 15), 27},
        {"left: floor", 3, false, RectT<float>(11, 21, 19, 97), 20},
        {"left, margins", 3, true, RectT<float>(15, 21, 7, 97), 18},
        {"right: ceiling less 4", 4, false, RectT<float>(11, 21, 19, 97), 17},
        {"right, margins: none", 4, true, RectT<float>(11, 21, 19, 97), 17},
        {"left and right: nearest less 2", 5, false, RectT<float>(11, 21, 19, 97), 19},
        {"left and right, margins", 5, true, RectT<float>(13.5f, 21, 14, 97), 19},
        {"an unknown value is right", 9, true, RectT<float>(11, 21, 19, 97), 17},
        {"a negative value is right", -1, false, RectT<float>(11, 21, 19, 97), 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool vertical = c.direction < 0 || c.direction >= 3;
        const RectT<float>& rect = vertical ? tall : wide;
        RectT<float> area, groove;
        GetSliderTrackRects(area, rect, SliderDirection(c.direction), c.margins, groove);
        EXPECT_EQ(area, c.area);
        EXPECT_EQ(groove, vertical ? RectT<float>(c.cross, 20, 4, 100) : RectT<float>(10, c.cross, 100, 4));
    }
    // At the origin, with and without the pointer's room.
    RectT<float> area, groove;
    GetSliderTrackRects(area, RectT<float>(0, 0, 100, 20), kSliderXPointerUp, false, groove);
    EXPECT_EQ(area, RectT<float>(1, 1, 98, 17));
    EXPECT_EQ(groove, RectT<float>(0, 9, 100, 4));
    GetSliderTrackRects(area, RectT<float>(0, 0, 100, 20), kSliderXPointerUp, true, groove);
    EXPECT_EQ(area, RectT<float>(1, 3, 98, 8));
    EXPECT_EQ(groove, RectT<float>(0, 7, 100, 4));
}

TEST(SliderTrackGeometry, TheGrooveRectTakesTheSlideableExtentAlongTheAxis)
{
    RectT<float> groove;
    GetSliderGrooveRect(RectT<float>(14, 0, 80, 3), RectT<float>(10, 20, 100, 20), groove, kSliderXPointerUp, false);
    EXPECT_EQ(groove, RectT<float>(14, 29, 80, 4));
    GetSliderGrooveRect(RectT<float>(0, 22, 3, 94), RectT<float>(10, 20, 21, 100), groove, kSliderYPointerLeft,
                        true);
    EXPECT_EQ(groove, RectT<float>(18, 22, 4, 94));
}

TEST(SliderDirectionNames, EachNameGivesItsValueAndBack)
{
    const char* const names[] = {"X_POINTER_UP",   "X_POINTER_DOWN",  "X_POINTER_UP_AND_DOWN",
                                 "Y_POINTER_LEFT", "Y_POINTER_RIGHT", "Y_POINTER_LEFT_AND_RIGHT"};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(names[i]);
        SliderDirection d = kSliderXPointerUp;
        ASSERT_TRUE(FindSliderDirection(names[i], &d));
        EXPECT_EQ(int(d), i);
        EXPECT_STREQ(GetSliderDirectionName(d), names[i]);
    }
    SliderDirection d = kSliderYPointerLeft;
    for (const char* unknown : {"x_pointer_up", "X_POINTER", "", "X_POINTER_UP "})
        EXPECT_FALSE(FindSliderDirection(unknown, &d)) << unknown;
    EXPECT_EQ(d, kSliderYPointerLeft);
    EXPECT_EQ(GetSliderDirectionName(SliderDirection(6)), nullptr);
    EXPECT_EQ(GetSliderDirectionName(SliderDirection(-1)), nullptr);
}

// --- Slider track drawing ------------------------------------------------

TEST(SliderTrackCalls, AnInactiveTrackDimsTheGrooveAndShowsOnlyTheWellsInnerLayers)
{
    struct Case {
        const char* name;
        unsigned long state;
        bool valueUnknown, well;
        std::vector<std::string> paints;
    } const cases[] = {
        {"active with a well", 0, false, true,
         {"171", "172", "162-163", "165-166", "169", "173-174", "177", "179", "181"}},
        {"pressed and focused is active", kDown | kOver | kFocus, false, true,
         {"171", "172", "162-163", "165-166", "169", "173-174", "177", "179", "181"}},
        {"disabled", kDisabled, false, true, {"167-168", "169", "175-176", "178", "180", "182"}},
        {"value unknown", 0, true, true, {"167-168", "169", "175-176", "178", "180", "182"}},
        {"no well", 0, false, false, {"173-174", "177", "179", "181"}},
        {"no well, disabled", kDisabled, false, false, {"175-176", "178", "180", "182"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScTestTheme theme;
        Recording rec;
        DrawSliderTrack(c.state, c.valueUnknown, kSliderXPointerUp, RectT<float>(8, 0, 84, 20),
                        RectT<float>(0, 0, 100, 20), c.well, &rec.context);
        EXPECT_EQ(Paints(rec), c.paints);
        EXPECT_EQ(rec.surface.Depth(), 0);
    }
}

TEST(SliderTrackCalls, TheWellIsAntiAliasedAndItsLayersNestInsideTheSlider)
{
    ScTestTheme theme;
    Recording rec;
    DrawSliderWell(0, false, RectT<float>(0, 0, 100, 27), &rec.context);
    ASSERT_GE(rec.surface.calls.size(), 2u);
    EXPECT_EQ(rec.surface.calls[0].kind, SurfaceCall::kPush);
    EXPECT_EQ(rec.surface.calls[1].kind, SurfaceCall::kAntiAlias);
    EXPECT_EQ(rec.surface.calls[1].width, float(kAntiAlias));
    // Each layer's first vertex: the bottom-left arc start of its rectangle
    // (K1 to K5 with radii 4, 3, 2, 1, 1).
    const std::vector<const SurfaceCall*> paints = Painted(rec);
    ASSERT_EQ(paints.size(), 5u);
    const Pt starts[] = {Pt(0, 27 - 4), Pt(1, 26 - 3), Pt(2, 25 - 2), Pt(3, 24 - 1), Pt(4, 23 - 1)};
    for (int i = 0; i < 5; ++i)
        ExpectNear(starts[i], Vertices(*paints[i])[0], "layer start");
    // The gradients fall from the top of their layers.
    EXPECT_EQ(paints[2]->shader.start, Pt(2, 0));
    EXPECT_EQ(paints[2]->shader.end, Pt(2, 25));
}

TEST(SliderTrackCalls, TheGroovesGradientRunsAcrossItFromTheLeftOrFromTheBottom)
{
    ScTestTheme theme;
    Recording across;
    DrawSliderGroove(&across.context, RectT<float>(10, 9, 80, 4), false, false);
    const std::vector<const SurfaceCall*> h = across.surface.Of(SurfaceCall::kShade);
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0]->shader.start, Pt(9, 9));
    EXPECT_EQ(h[0]->shader.end, Pt(91, 9));
    EXPECT_EQ(h[0]->shader.positions, (std::vector<float>{0, 0.6667f, 1}));

    Recording up;
    DrawSliderGroove(&up.context, RectT<float>(9, 10, 4, 80), true, true);
    const std::vector<const SurfaceCall*> v = up.surface.Of(SurfaceCall::kShade);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0]->shader.start, Pt(8, 91));
    EXPECT_EQ(v[0]->shader.end, Pt(8, 10));

}

TEST(SliderTrackCalls, APainterGivenNoAreaDrawsNothing)
{
    ScTestTheme theme;
    const RectT<float> r(0, 0, 30, 30);
    struct Case {
        const char* name;
        std::function<void(Pinxel*)> call;
    } const cases[] = {
        {"a groove of no length", [](Pinxel* c) { DrawSliderGroove(c, RectT<float>(9, 10, 0, 80), false, true); }},
        {"a well of no height", [](Pinxel* c) { DrawSliderWell(0, false, RectT<float>(0, 0, 100, 0), c); }},
        {"a track of no height, its groove still 4 thick",
         [&](Pinxel* c) { DrawSliderTrack(0, false, kSliderXPointerUp, r, RectT<float>(0, 0, 100, 0), true, c); }},
        {"a track of no slideable length",
         [&](Pinxel* c) { DrawSliderTrack(0, false, kSliderYPointerLeft, RectT<float>(0, 5, 30, 0), r, false, c); }},
        {"a thumb of negative width",
         [](Pinxel* c) { DrawSliderThumb(kFocus, kSliderXPointerUp, RectT<float>(0, 0, -12, 20), true, c); }},
        {"a pointer of no width", [](Pinxel* c) { DrawThumbPointer(RectT<float>(0, 0, 0, 9), 0, 0, c, true, true); }},
        {"a slider rect of no height", [](Pinxel* c) { FillSliderRect(RectT<float>(0, 0, 9, 0), 3, 0, c); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Recording rec;
        k.call(&rec.context);
        EXPECT_TRUE(rec.surface.calls.empty());
    }
}

TEST_F(GdiDrawingTest, AHorizontalGrooveShowsItsRimItsLitEdgeAndItsFloor)
{
    Canvas canvas(Supplier(), 100, 20);
    Pinxel context(Supplier(), canvas.Surface());
    DrawSliderTrack(0, false, kSliderXPointerUp, RectT<float>(10, 0, 80, 20), RectT<float>(0, 0, 100, 20), false,
                    &context);
    // The groove (10, 9, 80, 4): its rim row, the band along the inner
    // rectangle's upper row, the inner floor, the rim again, the outer
    // gradient below it; nothing above.
    EXPECT_EQ(ArgbText(ToArgb(TestColour(177))), ArgbText(canvas.Pixel(50, 9)));
    EXPECT_EQ(ArgbText(ToArgb(TestColour(181))), ArgbText(canvas.Pixel(50, 10)));
    EXPECT_EQ(ArgbText(ToArgb(TestColour(179))), ArgbText(canvas.Pixel(50, 11)));
    EXPECT_EQ(ArgbText(ToArgb(TestColour(177))), ArgbText(canvas.Pixel(50, 12)));
    const Argb below = canvas.Pixel(50, 13);
    EXPECT_EQ(0xFF80u, below >> 16) << ArgbText(below); // the groove gradient's opaque grey-red
    EXPECT_EQ(0u, canvas.Pixel(50, 8));
    EXPECT_EQ(0u, canvas.Pixel(50, 14));
    EXPECT_EQ(0u, canvas.Pixel(5, 10));
}

// --- Slider thumb ----------------------------------------------------------

struct ThumbLook {
    const char* name;
    unsigned long state;
    // Outer shadow, inner shadow or focus ring, body, inner body, highlight.
    std::vector<std::string> paints;
};

const ThumbLook kThumbLooks[] = {
    {"normal", 0, {"201", "205", "185-186", "189-190", "197"}},
    {"over", kOver, {"204", "205", "185-186", "195-196", "200"}},
    {"down", kDown, {"203", "205", "185-186", "193-194", "199"}},
    {"down and over: down", kDown | kOver, {"203", "205", "185-186", "193-194", "199"}},
    {"disabled", kDisabled, {"202", "206", "187-188", "191-192", "198"}},
    {"disabled wins", kDisabled | kDown | kOver, {"202", "206", "187-188", "191-192", "198"}},
    {"focused: a ring for the inner shadow", kFocus, {"201", "207", "185-186", "189-190", "197"}},
    {"focused and disabled", kFocus | kDisabled, {"202", "207", "187-188", "191-192", "198"}},
};

TEST(SliderThumbCalls, EveryDirectionPaintsItsLayersInTheColoursOfTheState)
{
    ScTestTheme theme;
    for (int direction = 0; direction < 6; ++direction) {
        for (const ThumbLook& look : kThumbLooks) {
            for (bool well : {false, true}) {
                SCOPED_TRACE(std::string(GetSliderDirectionName(SliderDirection(direction))) + ", " + look.name +
                             (well ? ", well" : ""));
                const RectT<float> rect(3, 4, 30, 28);
                Recording rec;
                DrawSliderThumb(look.state, SliderDirection(direction), rect, well, &rec.context);
                EXPECT_EQ(Paints(rec), look.paints);
                // Clipped to the thumb, anti-aliased, and left as found.
                ASSERT_GE(rec.surface.calls.size(), 3u);
                EXPECT_EQ(rec.surface.calls[1].kind, SurfaceCall::kAntiAlias);
                EXPECT_EQ(rec.surface.calls[2].kind, SurfaceCall::kClip);
                EXPECT_EQ(rec.surface.calls[2].path, (std::vector<PathOp>{Rect(3, 4, 30, 28)}));
                EXPECT_EQ(rec.surface.Depth(), 0);
            }
        }
    }
}

TEST(SliderThumbCalls, TheInnerBodysGradientRunsDownWhilePressedAndUpOtherwise)
{
    ScTestTheme theme;
    struct Case {
        const char* name;
        unsigned long state;
        float middle;
        bool fromTop;
    } const cases[] = {
        {"normal", 0, 0.4011f, false},
        {"over", kOver, 0.4011f, false},
        {"down", kDown, 0.6293f, true},
        {"disabled", kDisabled | kDown, 0.4011f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recording rec;
        // Pointing down: no turn, so up and down on screen are the shape's.
        DrawSliderThumb(c.state, kSliderXPointerDown, RectT<float>(0, 0, 14, 24), false, &rec.context);
        const std::vector<const SurfaceCall*> shades = rec.surface.Of(SurfaceCall::kShade);
        ASSERT_EQ(shades.size(), 2u);
        const GradientData& body = shades[0]->shader;
        EXPECT_EQ(body.positions, (std::vector<float>{0, 0.4121f, 1}));
        EXPECT_EQ(body.start, Pt(1, 1)); // the area (1, 1, 12, 21), from its top
        EXPECT_EQ(body.end, Pt(1, 22));
        const GradientData& inner = shades[1]->shader;
        EXPECT_EQ(inner.positions, (std::vector<float>{0, c.middle, 1}));
        // The inner area (2, 2, 10, 19).
        EXPECT_EQ(inner.start, c.fromTop ? Pt(2, 2) : Pt(2, 21));
        EXPECT_EQ(inner.end, c.fromTop ? Pt(2, 21) : Pt(2, 2));
        ASSERT_EQ(inner.colours.size(), 3u);
        EXPECT_EQ(ToArgb(inner.colours[1]), ToArgb(MidpointColor(inner.colours[0], inner.colours[2])));
    }
}

TEST(SliderThumbCalls, WithoutGradientsTheBodiesTakeTheirSecondColourBlendedTowardsTheFirst)
{
    ScTestTheme theme(0.25f);
    Recording rec;
    rec.supplier.SetShadersEnabled(false);
    DrawSliderThumb(kDown, kSliderXPointerUpAndDown, RectT<float>(0, 0, 14, 24), false, &rec.context);
    const std::vector<const SurfaceCall*> fills = rec.surface.Of(SurfaceCall::kFill);
    ASSERT_EQ(fills.size(), 5u);
    EXPECT_EQ(ToArgb(fills[2]->colour), ToArgb(BlendColors(TestColour(186), TestColour(185), 0.25f)));
    EXPECT_EQ(ToArgb(fills[3]->colour), ToArgb(BlendColors(TestColour(194), TestColour(193), 0.25f)));
}

TEST(SliderThumbCalls, ThePointersOfTheShapesLandWhereTheirRectanglesSay)
{
    ScTestTheme theme;
    // The up pointer of (0, 0, 10, 9): its shoulders half way up, rounded
    // up (q = 5), and a tip one unit wide.
    Recording up;
    DrawThumbPointer(RectT<float>(0, 0, 10, 9), 0, 0, &up.context, false, false);
    const std::vector<const SurfaceCall*> upPaints = Painted(up);
    ASSERT_EQ(upPaints.size(), 1u);
    EXPECT_EQ(upPaints[0]->path, (std::vector<PathOp>{Move(0, 9), Line(10, 9), Line(10, 4), Line(5.5f, 0),
                                                      Line(4.5f, 0), Line(0, 4), Close()}));
    EXPECT_EQ(up.surface.Of(SurfaceCall::kPush).size(), 0u);

    // Pointing left, the same shape fills (0, 0, 9, 10) with its tip at the
    // left edge; the highlight is turned with it.
    Recording left;
    DrawThumbPointer(RectT<float>(0, 0, 9, 10), 3, 0, &left.context, true, true);
    EXPECT_EQ(Paints(left), (std::vector<std::string>{"201", "197"}));
    const std::vector<const SurfaceCall*> leftPaints = Painted(left);
    ASSERT_EQ(leftPaints.size(), 2u);
    const std::vector<Pt> v = Vertices(*leftPaints[0]);
    const Pt expected[] = {Pt(9, 10), Pt(9, 0), Pt(4, 0), Pt(0, 4.5f), Pt(0, 5.5f), Pt(4, 10)};
    ASSERT_EQ(v.size(), 6u);
    for (int i = 0; i < 6; ++i)
        ExpectNear(expected[i], v[i], "left pointer");
    // The highlight's inner peak lies one unit inside the tip.
    ExpectNear(Pt(1, 5), Vertices(*leftPaints[1])[2], "highlight peak");
    EXPECT_EQ(left.surface.Depth(), 0);

    // The stem of an up thumb runs from just below the groove's top to two
    // units below the pointer, across the whole thumb.
    Recording stem;
    DrawSliderThumb(0, kSliderXPointerUp, RectT<float>(0, 0, 13, 18), false, &stem.context);
    const std::vector<const SurfaceCall*> stemPaints = Painted(stem);
    ASSERT_EQ(stemPaints.size(), 5u);
    // Area (1, 1, 11, 15), groove top floor(8.5) = 8.
    EXPECT_EQ(stemPaints[0]->path, (std::vector<PathOp>{Move(0, 9), Line(13, 9), Line(13, 18), Line(0, 18), Close()}));
    EXPECT_EQ(stemPaints[1]->path, (std::vector<PathOp>{Move(1, 10), Line(12, 10), Line(12, 17), Line(1, 17), Close()}));
}

TEST(SliderThumbCalls, ARightPointerIsTheLeftOneMirroredWithinTheThumb)
{
    ScTestTheme theme;
    for (const RectT<float>& rect : {RectT<float>(0, 0, 12, 20), RectT<float>(5, 7, 12, 20)}) {
        for (unsigned long state : {0ul, kFocus}) {
            SCOPED_TRACE(std::to_string(rect.left) + (state ? ", focused" : ""));
            Recording left, right;
            DrawSliderThumb(state, kSliderYPointerLeft, rect, false, &left.context);
            DrawSliderThumb(state, kSliderYPointerRight, rect, false, &right.context);
            EXPECT_EQ(Paints(left), Paints(right));
            const std::vector<const SurfaceCall*> l = Painted(left), r = Painted(right);
            ASSERT_EQ(l.size(), r.size());
            for (std::size_t i = 0; i < l.size(); ++i) {
                const std::vector<Pt> a = Vertices(*l[i]), b = Vertices(*r[i]);
                ASSERT_EQ(a.size(), b.size());
                for (std::size_t k = 0; k < a.size(); ++k)
                    ExpectNear(Pt(2 * rect.left + rect.width - a[k].x, a[k].y), b[k], "mirrored vertex");
            }
            // The right pointer's tip: the inner area's right edge.
            float maxX = -1e9f;
            for (const Pt& p : Vertices(*r.back()))
                maxX = std::fmax(maxX, p.x);
            EXPECT_NEAR(maxX, rect.left + rect.width - 2, 1e-4);
        }
    }
    // Values no layout names draw the right pointer.
    Recording right, unknown;
    DrawSliderThumb(0, kSliderYPointerRight, RectT<float>(0, 0, 12, 20), true, &right.context);
    DrawSliderThumb(0, SliderDirection(17), RectT<float>(0, 0, 12, 20), true, &unknown.context);
    ASSERT_EQ(Painted(right).size(), Painted(unknown).size());
    for (std::size_t i = 0; i < Painted(right).size(); ++i)
        EXPECT_EQ(Vertices(*Painted(right)[i]).front(), Vertices(*Painted(unknown)[i]).front());
}

TEST_F(GdiDrawingTest, ThumbsShowTheirInnerBodyAtTheirCentreAndNothingOutsideTheirRectangle)
{
    for (int direction = 0; direction < 6; ++direction) {
        SCOPED_TRACE(GetSliderDirectionName(SliderDirection(direction)));
        Canvas canvas(Supplier(), 40, 50);
        Pinxel context(Supplier(), canvas.Surface());
        const bool vertical = direction >= 3;
        const RectT<float> rect = vertical ? RectT<float>(6, 10, 24, 28) : RectT<float>(6, 10, 28, 24);
        DrawSliderThumb(0, SliderDirection(direction), rect, false, &context);
        const Argb centre = canvas.Pixel(int(rect.left + rect.width / 2), int(rect.top + rect.height / 2 - 2));
        const Argb first = ToArgb(TestColour(189)), second = ToArgb(TestColour(190));
        EXPECT_TRUE(centre == first || centre == second) << ArgbText(centre);
        EXPECT_EQ(0u, canvas.Pixel(5, 20));
        EXPECT_EQ(0u, canvas.Pixel(20, 9));
        EXPECT_EQ(0u, canvas.Pixel(20, int(rect.top + rect.height)));
        EXPECT_EQ(0u, canvas.Pixel(int(rect.left + rect.width), 20));
    }
}

// --- Misuse and failures ------------------------------------------------

TEST(ArrowAndSliderMisuse, EveryPainterRefusesAMissingContextAndNumbersThatAreNotFinite)
{
    ScTestTheme theme;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const RectT<float> r(0, 0, 20, 20);
    const RectT<float> bad[] = {RectT<float>(nan, 0, 20, 20), RectT<float>(0, inf, 20, 20),
                                RectT<float>(0, 0, -inf, 20), RectT<float>(0, 0, 20, nan)};
    Recording rec;
    Pinxel noSurface(&rec.supplier, nullptr);
    Pinxel noSupplier(nullptr, &rec.surface);
    RectT<float> area, groove;
    struct Case {
        const char* name;
        std::function<void(Pinxel*, const RectT<float>&)> call;
        bool takesContext;
    } const cases[] = {
        {"arrow", [](Pinxel* c, const RectT<float>& x) { DrawArrowButtonFace(false, true, false, x, c); }, true},
        {"well", [](Pinxel* c, const RectT<float>& x) { DrawSliderWell(0, false, x, c); }, true},
        {"groove", [](Pinxel* c, const RectT<float>& x) { DrawSliderGroove(c, x, false, false); }, true},
        {"track, slideable", [&](Pinxel* c, const RectT<float>& x) { DrawSliderTrack(0, false, kSliderXPointerUp, x, r, true, c); }, true},
        {"track, rectangle", [&](Pinxel* c, const RectT<float>& x) { DrawSliderTrack(0, false, kSliderXPointerUp, r, x, true, c); }, true},
        {"thumb", [](Pinxel* c, const RectT<float>& x) { DrawSliderThumb(kFocus, kSliderYPointerRight, x, true, c); }, true},
        {"pointer", [](Pinxel* c, const RectT<float>& x) { DrawThumbPointer(x, 0, 0, c, true, true); }, true},
        {"slider rect", [](Pinxel* c, const RectT<float>& x) { FillSliderRect(x, 3, 0, c); }, true},
        {"track rects", [&](Pinxel*, const RectT<float>& x) { GetSliderTrackRects(area, x, kSliderXPointerUp, true, groove); }, false},
        {"groove rect, slideable", [&](Pinxel*, const RectT<float>& x) { GetSliderGrooveRect(x, r, groove, kSliderXPointerUp, true); }, false},
        {"groove rect, rectangle", [&](Pinxel*, const RectT<float>& x) { GetSliderGrooveRect(r, x, groove, kSliderXPointerUp, true); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        area = groove = RectT<float>(1, 2, 3, 4);
        for (const RectT<float>& x : bad)
            EXPECT_TRUE(RaisesError([&] { c.call(&rec.context, x); }, 105, 25));
        if (c.takesContext) {
            for (Pinxel* context : {static_cast<Pinxel*>(nullptr), &noSurface, &noSupplier})
                EXPECT_TRUE(RaisesError([&] { c.call(context, r); }, 105, 25));
        }
        // Refused before anything was drawn or handed back.
        EXPECT_TRUE(rec.surface.calls.empty());
        EXPECT_EQ(area, RectT<float>(1, 2, 3, 4));
        EXPECT_EQ(groove, RectT<float>(1, 2, 3, 4));
    }
    for (int type : {-1, 6}) {
        EXPECT_TRUE(RaisesError([&] { DrawThumbPointer(r, type, 0, &rec.context, false, false); }, 105, 25));
        EXPECT_TRUE(RaisesError([&] { FillSliderRect(r, type, 0, &rec.context); }, 105, 25));
    }
    EXPECT_TRUE(RaisesError([&] { FindSliderDirection("X_POINTER_UP", nullptr); }, 105, 25));
    EXPECT_TRUE(rec.surface.calls.empty());
}

TEST(ArrowAndSliderMisuse, AFailingDrawingRestoresTheSurfaceAndReleasesItsObjects)
{
    ScTestTheme theme;
    const RectT<float> r(0, 0, 20, 30);
    const std::function<void(Pinxel*)> draws[] = {
        [&](Pinxel* c) { DrawArrowButtonFace(false, false, true, r, c); },
        [&](Pinxel* c) { DrawSliderTrack(0, false, kSliderYPointerLeft, r, r, true, c); },
        [&](Pinxel* c) { DrawSliderThumb(kFocus, kSliderYPointerRight, r, true, c); },
        [&](Pinxel* c) { DrawSliderThumb(0, kSliderXPointerUp, r, true, c); },
    };
    for (SurfaceCall::Kind kind : {SurfaceCall::kFill, SurfaceCall::kShade, SurfaceCall::kTransform,
                                   SurfaceCall::kClip}) {
        for (const auto& draw : draws) {
            SCOPED_TRACE(int(kind));
            Recording rec;
            rec.surface.failing = true;
            rec.surface.failKind = kind;
            try {
                draw(&rec.context);
            } catch (const std::runtime_error&) {
            }
            EXPECT_EQ(rec.surface.Depth(), 0);
            EXPECT_EQ(LiveObject::Count(), 0);
        }
    }
}

} // namespace
} // namespace zarntest
