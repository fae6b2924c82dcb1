// Dividers drawn with GDI+ into pixels read back: the etched two-unit line
// across and along, shifted with its rectangle, and the fading halves that
// take its place when magnified or thicker, solid without gradients; with a
// recording back end, the gradients' ends and colours, the clip and the
// surface state that every way out restores.
#include "DrawingTestSupport.h"
#include "RecordingDrawing.h"

#include "UI_Divider.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>

using namespace zarntest;
using zarnui::controls::UI_Divider;

namespace {

const Argb kClear = 0;

Argb Colour(unsigned id) { return ToArgb(TestColour(id)); }

int GreenOf(Argb c) { return int(c >> 8 & 0xFF); }

class DividerPixelsTest : public GdiDrawingTest {
protected:
    // A divider drawn into a new 120 x 120 canvas under the transform.
    Canvas& Draw(const RectT<float>& rect, const MatrixT<float>& transform = MatrixT<float>(true))
    {
        mCanvas.reset(new Canvas(Supplier(), 120, 120));
        mCanvas->Surface()->Transform(transform);
        Pinxel context(Supplier(), mCanvas->Surface());
        UI_Divider::Draw(rect, &context);
        return *mCanvas;
    }

    std::unique_ptr<Canvas> mCanvas;
};

} // namespace

TEST_F(DividerPixelsTest, TwoUnitsThickAtUnitScaleItIsADarkAndALightLine)
{
    struct Case {
        const char* name;
        RectT<float> rect;
        // Two pixels on the dark line, on the light line, and just outside.
        int darkX, darkY, lightX, lightY, outsideX, outsideY;
    } const cases[] = {
        {"horizontal", RectT<float>(0, 0, 100, 2), 50, 0, 50, 1, 50, 2},
        {"horizontal, shifted", RectT<float>(10, 20, 100, 2), 12, 20, 108, 21, 50, 22},
        {"vertical", RectT<float>(0, 0, 2, 100), 0, 50, 1, 50, 2, 50},
        {"vertical, shifted", RectT<float>(30, 7, 2, 100), 30, 8, 31, 105, 32, 50},
        {"square counts as vertical", RectT<float>(40, 40, 2, 2), 40, 41, 41, 40, 40, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas& canvas = Draw(c.rect);
        EXPECT_EQ(ArgbText(Colour(183)), ArgbText(canvas.Pixel(c.darkX, c.darkY)));
        EXPECT_EQ(ArgbText(Colour(184)), ArgbText(canvas.Pixel(c.lightX, c.lightY)));
        EXPECT_EQ(ArgbText(kClear), ArgbText(canvas.Pixel(c.outsideX, c.outsideY)));
    }
}

TEST_F(DividerPixelsTest, MagnifiedOrThickerTheHalvesFadeIntoTheBackgroundOrAreSolidWithoutGradients)
{
    // Greens of the test theme: 183 dark, 184 light, 277 the fade (21).
    struct Case {
        const char* name;
        RectT<float> rect;
        MatrixT<float> transform;
        // In canvas pixels: a point near the dark half's outer edge, near its
        // inner edge, then the same for the light half.
        int x0, y0, x1, y1, x2, y2, x3, y3;
    } const cases[] = {
        {"horizontal, 20 thick", RectT<float>(0, 10, 100, 20), MatrixT<float>(true), 50, 10, 50, 19, 50, 20, 50, 29},
        {"vertical, 20 thick", RectT<float>(10, 0, 20, 100), MatrixT<float>(true), 10, 50, 19, 50, 20, 50, 29, 50},
        {"two thick at scale 10", RectT<float>(0, 1, 10, 2), MatrixT<float>(10, 0, 0, 10, 0, 0), 50, 10, 50, 19, 50,
         20, 50, 29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mSupplier->SetShadersEnabled(true);
        Canvas& shaded = Draw(c.rect, c.transform);
        // Near each long edge the fade colour dominates, near the middle the
        // line's colour.
        const int outerDark = GreenOf(shaded.Pixel(c.x0, c.y0));
        const int innerDark = GreenOf(shaded.Pixel(c.x1, c.y1));
        const int innerLight = GreenOf(shaded.Pixel(c.x2, c.y2));
        const int outerLight = GreenOf(shaded.Pixel(c.x3, c.y3));
        EXPECT_LT(std::abs(outerDark - 21), 20) << outerDark;
        EXPECT_LT(std::abs(innerDark - 183), 20) << innerDark;
        EXPECT_LT(std::abs(innerLight - 184), 20) << innerLight;
        EXPECT_LT(std::abs(outerLight - 21), 20) << outerLight;

        mSupplier->SetShadersEnabled(false);
        Canvas& solid = Draw(c.rect, c.transform);
        EXPECT_EQ(ArgbText(Colour(183)), ArgbText(solid.Pixel(c.x0, c.y0)));
        EXPECT_EQ(ArgbText(Colour(183)), ArgbText(solid.Pixel(c.x1, c.y1)));
        EXPECT_EQ(ArgbText(Colour(184)), ArgbText(solid.Pixel(c.x2, c.y2)));
        EXPECT_EQ(ArgbText(Colour(184)), ArgbText(solid.Pixel(c.x3, c.y3)));
    }
}

TEST(DividerTest, TheHalvesShadeFromEdgeToMiddleInsideAClipThatIsUndoneAfterwards)
{
    ScTestTheme theme;
    Recording rec;
    rec.surface.Transform(MatrixT<float>(2, 0, 0, 2, 0, 0));
    UI_Divider::Draw(RectT<float>(5, 7, 40, 2), &rec.context);
    EXPECT_EQ(0, rec.surface.Depth());

    const std::vector<const SurfaceCall*> clips = rec.surface.Of(SurfaceCall::kClip);
    ASSERT_EQ(1u, clips.size());
    EXPECT_EQ(std::vector<PathOp>{Rect(5, 7, 40, 2)}, clips[0]->path);
    const std::vector<const SurfaceCall*> policies = rec.surface.Of(SurfaceCall::kAntiAlias);
    ASSERT_EQ(1u, policies.size());
    EXPECT_EQ(float(kAntiAliasNone), policies[0]->width);

    const std::vector<const SurfaceCall*> shades = rec.surface.Of(SurfaceCall::kShade);
    ASSERT_EQ(2u, shades.size());
    EXPECT_EQ(std::vector<PathOp>{Rect(5, 7, 40, 1)}, shades[0]->path);
    EXPECT_EQ(PointT<float>(5, 7), shades[0]->shader.start);
    EXPECT_EQ(PointT<float>(5, 8), shades[0]->shader.end);
    EXPECT_EQ((std::vector<ColorRGBA>{TestColour(277), TestColour(183)}), shades[0]->shader.colours);
    EXPECT_EQ(std::vector<PathOp>{Rect(5, 8, 40, 1)}, shades[1]->path);
    EXPECT_EQ(PointT<float>(5, 8), shades[1]->shader.start);
    EXPECT_EQ(PointT<float>(5, 9), shades[1]->shader.end);
    EXPECT_EQ((std::vector<ColorRGBA>{TestColour(184), TestColour(277)}), shades[1]->shader.colours);
    for (const SurfaceCall* s : shades) {
        EXPECT_EQ(kFillWinding, s->fill);
        EXPECT_EQ(1, s->depth); // inside the saved state
    }
    EXPECT_TRUE(rec.surface.Of(SurfaceCall::kStroke).empty());
}

TEST(DividerTest, AShrinkingTransformStillGetsTheCrispLines)
{
    ScTestTheme theme;
    Recording rec;
    rec.surface.Transform(MatrixT<float>(0.5f, 0, 0, 0.5f, 0, 0));
    UI_Divider::Draw(RectT<float>(0, 0, 2, 30), &rec.context);
    const std::vector<const SurfaceCall*> strokes = rec.surface.Of(SurfaceCall::kStroke);
    ASSERT_EQ(2u, strokes.size());
    EXPECT_EQ((std::vector<PathOp>{Move(0.5f, 0), Line(0.5f, 30)}), strokes[0]->path);
    EXPECT_EQ(TestColour(183), strokes[0]->colour);
    EXPECT_EQ((std::vector<PathOp>{Move(1.5f, 0), Line(1.5f, 30)}), strokes[1]->path);
    EXPECT_EQ(TestColour(184), strokes[1]->colour);
    for (const SurfaceCall* s : strokes)
        EXPECT_EQ(1.0f, s->width);
}

TEST(DividerTest, AFailingDrawingCallLeavesTheSurfaceStateAsItWas)
{
    for (SurfaceCall::Kind kind : {SurfaceCall::kStroke, SurfaceCall::kShade, SurfaceCall::kClip}) {
        SCOPED_TRACE(int(kind));
        Recording rec;
        rec.surface.failing = true;
        rec.surface.failKind = kind;
        const RectT<float> rect = kind == SurfaceCall::kShade ? RectT<float>(0, 0, 50, 8) : RectT<float>(0, 0, 50, 2);
        EXPECT_THROW(UI_Divider::Draw(rect, &rec.context), std::runtime_error);
        EXPECT_EQ(0, rec.surface.Depth());
        EXPECT_EQ(0, LiveObject::Count());
    }
}

TEST(DividerTest, TheControlDrawsItsLocalRectangleAndNothingOutsideTheContract)
{
    ScTestTheme theme;
    intrusive_ptr<UI_Divider> divider(new UI_Divider);
    EXPECT_EQ("UI_Divider", divider->UI_GetNodeID());
    divider->UI_SetLocalRectF(RectT<float>(0, 0, 60, 2));
    Recording rec;
    static_cast<const zarnui::ui::UI_Node&>(*divider).UI_Draw(&rec.context);
    ASSERT_EQ(2u, rec.surface.Of(SurfaceCall::kStroke).size());
    EXPECT_EQ((std::vector<PathOp>{Move(0, 1.5f), Line(60, 1.5f)}), rec.surface.Of(SurfaceCall::kStroke)[1]->path);

    // An empty rectangle has nothing to show.
    Recording empty;
    UI_Divider::Draw(RectT<float>(0, 0, 0, 2), &empty.context);
    UI_Divider::Draw(RectT<float>(0, 0, 40, -2), &empty.context);
    EXPECT_TRUE(empty.surface.calls.empty());

    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(RaisesError([] { UI_Divider::Draw(RectT<float>(0, 0, 10, 2), nullptr); }, 105, 25));
    EXPECT_TRUE(RaisesError([&] { UI_Divider::Draw(RectT<float>(0, nan, 10, 2), &empty.context); }, 105, 25));
    EXPECT_TRUE(RaisesError(
        [&] { UI_Divider::Draw(RectT<float>(0, 0, std::numeric_limits<float>::infinity(), 2), &empty.context); },
        105, 25));
    EXPECT_TRUE(empty.surface.calls.empty());
}
