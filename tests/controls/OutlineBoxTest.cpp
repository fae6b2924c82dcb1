// The etched group frame and the outline box around it: the two strokes read
// back from GDI+ pixels on every side, moved by the insets and left out
// under a cut-out; the box draws its stored frame under its children,
// repaints only for changes that it is meant to repaint for, and maps its
// cut-out between its own and its parent's coordinates (a zero scale is
// refused and keeps the cut-out).
#include "ControlTestSupport.h"
#include "DrawingTestSupport.h"
#include "RecordingDrawing.h"

#include "DrawingUtils.h"
#include "RadioButtonDrawing.h"
#include "UI_OutlineBox.h"
#include "UI_SubView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace zarntest {
namespace {

using controls::UI_OutlineBox;

const unsigned kInner = 208; // the stroke of rectangle A
const unsigned kOuter = 209; // rectangle B, one unit below and outside A
const float kNone = 0;
const RectT<float> kNoCutOut(0, 0, 0, 0);

// The theme id a pixel shows (test colours: red 0x80, green the id), -1 for
// a transparent pixel and -2 for anything else.
int IdAt(Canvas& canvas, int x, int y)
{
    const Argb p = canvas.Pixel(x, y);
    if ((p >> 24) == 0)
        return -1;
    if ((p >> 24) != 0xFF || RedOf(p) != 0x80 || (p & 0xFF) != 0x40)
        return -2;
    return int(p >> 8 & 0xFF);
}

// The strokes met on a walk of n steps from (x, y): each id once, in the
// order met, with where it was first met.
struct Met {
    std::vector<int> ids;
    std::vector<int> at; // steps from the start
};

Met Walk(Canvas& canvas, int x, int y, int dx, int dy, int n)
{
    Met met;
    for (int i = 0; i < n; ++i, x += dx, y += dy) {
        const int id = IdAt(canvas, x, y);
        if (id != -1 && (met.ids.empty() || met.ids.back() != id)) {
            met.ids.push_back(id);
            met.at.push_back(i);
        }
    }
    return met;
}

// A child that covers its rectangle with one theme colour.
class Filler : public ui::UI_SubView {
public:
    explicit Filler(unsigned id) : mId(id) {}
    void UI_Draw(Pinxel* context) const override
    {
        context->GetSurface()->FillRect(ui::GetColor(mId), UI_GetLocalRectF(false));
    }

private:
    unsigned mId;
};

typedef InvalidationCounting<UI_OutlineBox> CountingBox;

// The figures of the shared rounded rectangle.
std::vector<PathOp> RoundedRect(const RectT<float>& r, float radius)
{
    RecSupplier shapes;
    PathP path;
    zarnui::GetRoundedRectPath(&shapes, r, radius, &path);
    return dynamic_cast<RecPath*>(path.get())->ops;
}

class OutlineFrameTest : public GdiDrawingTest {
protected:
    OutlineFrameTest() : canvas(Supplier(), 104, 54), context(Supplier(), canvas.Surface()) {}

    void Frame(const RectT<float>& r, float l, float t, float rr, float b, const RectT<float>& cut,
               float radius = 2.0f)
    {
        controls::DrawOutlineFrame(r, l, t, rr, b, cut, radius, &context);
    }

    Canvas canvas;
    Pinxel context;
};

// --- The frame --------------------------------------------------------------------------------

// On (0, 0, 100, 50) A = (1.5, 0.5, 97, 48) and B = (0.5, 1.5, 99, 48): from
// outside, the top edge meets A first, the other three meet B first; each
// walk starts outside the frame, and the first stroke is where it should be.
TEST_F(OutlineFrameTest, TheFrameIsTwoStrokesOffsetByOneUnitOnEverySide)
{
    struct Case {
        const char* name;
        RectT<float> rect;
        float insets[4];
        int x, y, dx, dy;
        std::vector<int> ids;
        int firstAt; // where the first stroke lies, give or take a pixel
    } const cases[] = {
        {"top", RectT<float>(0, 0, 100, 50), {0, 0, 0, 0}, 50, 0, 0, 1, {208, 209}, 0},
        {"left", RectT<float>(0, 0, 100, 50), {0, 0, 0, 0}, 0, 25, 1, 0, {209, 208}, 0},
        {"right", RectT<float>(0, 0, 100, 50), {0, 0, 0, 0}, 103, 25, -1, 0, {209, 208}, 4},
        {"bottom", RectT<float>(0, 0, 100, 50), {0, 0, 0, 0}, 50, 53, 0, -1, {209, 208}, 4},
        // Insets (10, 5, 20, 8): A = (11.5, 5.5, 67, 35), B = (10.5, 6.5, 69, 35).
        {"top, inset", RectT<float>(0, 0, 100, 50), {10, 5, 20, 8}, 40, 0, 0, 1, {208, 209}, 5},
        {"left, inset", RectT<float>(0, 0, 100, 50), {10, 5, 20, 8}, 0, 25, 1, 0, {209, 208}, 10},
        {"right, inset", RectT<float>(0, 0, 100, 50), {10, 5, 20, 8}, 103, 25, -1, 0, {209, 208}, 24},
        {"bottom, inset", RectT<float>(0, 0, 100, 50), {10, 5, 20, 8}, 40, 53, 0, -1, {209, 208}, 12},
        // Moved by (2, 3): the frame moves with the rectangle.
        {"left, moved", RectT<float>(2, 3, 100, 50), {0, 0, 0, 0}, 0, 25, 1, 0, {209, 208}, 2},
        {"top, moved", RectT<float>(2, 3, 100, 50), {0, 0, 0, 0}, 50, 0, 0, 1, {208, 209}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas fresh(Supplier(), 104, 54);
        Pinxel on(Supplier(), fresh.Surface());
        controls::DrawOutlineFrame(c.rect, c.insets[0], c.insets[1], c.insets[2], c.insets[3], kNoCutOut, 2.0f,
                                   &on);
        const Met met = Walk(fresh, c.x, c.y, c.dx, c.dy, 30);
        EXPECT_EQ(met.ids, c.ids);
        if (!met.at.empty()) {
            EXPECT_NEAR(met.at[0], c.firstAt, 1);
            EXPECT_EQ(met.at.size() > 1 ? met.at[1] - met.at[0] : 0, 1) << "the strokes touch";
        }
    }
    // Nothing inside.
    Frame(RectT<float>(0, 0, 100, 50), kNone, kNone, kNone, kNone, kNoCutOut);
    EXPECT_TRUE(Walk(canvas, 5, 25, 1, 0, 90).ids == (std::vector<int>{}));
}

TEST_F(OutlineFrameTest, ACutOutOverTheTopEdgeLeavesAGapInBothStrokes)
{
    Frame(RectT<float>(0, 0, 100, 50), kNone, kNone, kNone, kNone, RectT<float>(20, -5, 30, 10));
    for (int x : {22, 35, 48}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(Walk(canvas, x, 0, 0, 1, 8).ids.empty());
    }
    for (int x : {15, 55, 90})
        EXPECT_EQ(Walk(canvas, x, 0, 0, 1, 8).ids, (std::vector<int>{208, 209})) << x;
    // The other edges are whole.
    EXPECT_EQ(Walk(canvas, 35, 53, 0, -1, 8).ids, (std::vector<int>{209, 208}));
    EXPECT_EQ(Walk(canvas, 0, 25, 1, 0, 8).ids, (std::vector<int>{209, 208}));
}

// The frame goes through the shared rounded rectangle, the clip through an
// even-odd path of the rectangle and the cut-out, all inside a saved state
// that is restored also when a stroke fails.
TEST(OutlineFrameCalls, StrokesRoundedRectanglesInsideAnEvenOddClipAndRestoresTheState)
{
    ScTestTheme theme;
    Recording rec;
    const float radius = 3.0f;
    controls::DrawOutlineFrame(RectT<float>(0, 0, 100, 50), kNone, kNone, kNone, kNone, RectT<float>(20, 0, 30, 4),
                               radius, &rec.context);
    const std::vector<const SurfaceCall*> clips = rec.surface.Of(SurfaceCall::kClip);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0]->fill, kFillAlternate);
    EXPECT_EQ(clips[0]->path, (std::vector<PathOp>{Rect(0, 0, 100, 50), Rect(20, 0, 30, 4)}));
    const std::vector<const SurfaceCall*> strokes = rec.surface.Of(SurfaceCall::kStroke);
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_EQ(strokes[0]->path, RoundedRect(RectT<float>(0.5f, 1.5f, 99, 48), radius));
    EXPECT_EQ(ToArgb(strokes[0]->colour), ToArgb(TestColour(kOuter)));
    EXPECT_EQ(strokes[1]->path, RoundedRect(RectT<float>(1.5f, 0.5f, 97, 48), radius));
    EXPECT_EQ(ToArgb(strokes[1]->colour), ToArgb(TestColour(kInner)));
    for (const SurfaceCall* s : strokes) {
        EXPECT_EQ(s->width, 1.0f);
        EXPECT_EQ(s->depth, 1);
    }
    EXPECT_EQ(rec.surface.Depth(), 0);

    rec.surface.failing = true;
    rec.surface.failKind = SurfaceCall::kStroke;
    EXPECT_THROW(controls::DrawOutlineFrame(RectT<float>(0, 0, 100, 50), kNone, kNone, kNone, kNone, kNoCutOut,
                                            radius, &rec.context),
                 std::runtime_error);
    EXPECT_EQ(rec.surface.Depth(), 0);
    EXPECT_EQ(LiveObject::Count(), 0);
}

// --- The box ----------------------------------------------------------------------------------

TEST_F(OutlineFrameTest, TheBoxDrawsItsStoredFrameUnderItsChildren)
{
    intrusive_ptr<CountingBox> box(new CountingBox);
    box->UI_SetLocalRectF(RectT<float>(0, 0, 100, 50));
    box->UI_Show(true);
    intrusive_ptr<Filler> child(new Filler(50));
    child->UI_SetLocalRectF(RectT<float>(70, 0, 10, 20));
    child->UI_Show(true);
    box->ChildPushBack(child);

    // A new box: the frame 1.5 in from the left, half a unit from the top.
    box->UI_Draw(&context);
    EXPECT_EQ(Walk(canvas, 0, 25, 1, 0, 6).ids, (std::vector<int>{209, 208}));
    EXPECT_EQ(Walk(canvas, 40, 0, 0, 1, 6).ids, (std::vector<int>{208, 209}));
    EXPECT_EQ(IdAt(canvas, 75, 0), 50) << "the child draws over the frame";
    EXPECT_EQ(box->UI_GetNodeID(), "UI_OutlineBox");

    // The stored insets, cut-out and radius reach the drawing.
    box->SetInset(10.0f, 5.0f);
    box->SetLocalClipRect(RectT<float>(20, 0, 20, 10));
    box->SetCornerRadius(4);
    Canvas second(Supplier(), 104, 54);
    Pinxel onSecond(Supplier(), second.Surface());
    box->UI_Draw(&onSecond);
    EXPECT_EQ(Walk(second, 0, 25, 1, 0, 14).at, (std::vector<int>{10, 11}));
    EXPECT_TRUE(Walk(second, 30, 0, 0, 1, 10).ids.empty()) << "cut out";
    EXPECT_EQ(Walk(second, 50, 0, 0, 1, 10).ids, (std::vector<int>{208, 209}));
    Recording rec;
    box->DeleteChildren();
    box->UI_Draw(&rec.context);
    const std::vector<const SurfaceCall*> strokes = rec.surface.Of(SurfaceCall::kStroke);
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_EQ(strokes[1]->path, RoundedRect(RectT<float>(11.5f, 5.5f, 77, 38), 4));
}

TEST(OutlineBox, RepaintsForTheCutOutAndRadiusButNotForInsets)
{
    intrusive_ptr<CountingBox> box(new CountingBox);
    struct Case {
        const char* name;
        std::function<void()> change;
        int invalidations;
    } const cases[] = {
        {"the stored cut-out again", [&] { box->SetLocalClipRect(RectT<float>(0, 0, 0, 0)); }, 0},
        {"a new cut-out", [&] { box->SetLocalClipRect(RectT<float>(5, 0, 20, 8)); }, 1},
        {"the cut-out 1 wider", [&] { box->SetLocalClipRect(RectT<float>(5, 0, 21, 8)); }, 1},
        {"the cut-out again", [&] { box->SetLocalClipRect(RectT<float>(5, 0, 21, 8)); }, 0},
        {"four insets", [&] { box->SetInset(1, 2, 3, 4); }, 0},
        {"two insets", [&] { box->SetInset(5, 6); }, 0},
        {"one inset", [&] { box->SetInset(7); }, 0},
        {"the same radius", [&] { box->SetCornerRadius(2); }, 0},
        {"another radius", [&] { box->SetCornerRadius(3); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box->invalidations = 0;
        c.change();
        EXPECT_EQ(box->invalidations, c.invalidations);
    }
    EXPECT_EQ(box->GetLocalClipRect(), RectT<float>(5, 0, 21, 8));
}

TEST(OutlineBox, TheCutOutIsMappedBetweenTheParentsCoordinatesAndTheBoxs)
{
    struct Case {
        const char* name;
        ScaleMatrixT<float> parentContent; // the parent's matrix for its children
        RectT<float> box;                  // in the parent's content coordinates
        RectT<float> inParent;
        RectT<float> local;
    } const cases[] = {
        {"scale 2 at the origin", ScaleMatrixT<float>(0, 0, 2, 2), RectT<float>(0, 0, 100, 50),
         RectT<float>(20, 10, 40, 10), RectT<float>(10, 5, 20, 5)},
        {"moved", ScaleMatrixT<float>(), RectT<float>(30, 40, 100, 50), RectT<float>(50, 50, 10, 10),
         RectT<float>(20, 10, 10, 10)},
        {"moved and scaled", ScaleMatrixT<float>(5, 5, 2, 4), RectT<float>(10, 10, 100, 50),
         RectT<float>(45, 65, 20, 8), RectT<float>(10, 5, 10, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        intrusive_ptr<ui::UI_SubView> parent(new ui::UI_SubView);
        parent->UI_SetLocalRectF(RectT<float>(0, 0, 400, 400));
        parent->UI_SetMatrix(c.parentContent);
        intrusive_ptr<UI_OutlineBox> box(new UI_OutlineBox);
        box->UI_SetLocalRectF(c.box);
        parent->ChildPushBack(box);
        box->SetClipRect(c.inParent);
        EXPECT_EQ(box->GetLocalClipRect(), c.local);
        EXPECT_EQ(box->GetClipRect(), c.inParent);
    }
}

TEST(OutlineBox, AZeroScaleRefusesTheCutOutAndKeepsTheStoredOne)
{
    intrusive_ptr<ui::UI_SubView> parent(new ui::UI_SubView);
    parent->UI_SetLocalRectF(RectT<float>(0, 0, 400, 400));
    intrusive_ptr<CountingBox> box(new CountingBox);
    box->UI_SetLocalRectF(RectT<float>(0, 0, 100, 50));
    parent->ChildPushBack(box);
    box->SetLocalClipRect(RectT<float>(1, 2, 3, 4));
    for (const ScaleMatrixT<float>& m : {ScaleMatrixT<float>(0, 0, 0, 1), ScaleMatrixT<float>(0, 0, 1, 0)}) {
        parent->UI_SetMatrix(m);
        box->invalidations = 0;
        EXPECT_TRUE(RaisesError([&] { box->SetClipRect(RectT<float>(20, 10, 40, 10)); }, 107, 0));
        EXPECT_EQ(box->GetLocalClipRect(), RectT<float>(1, 2, 3, 4));
        EXPECT_EQ(box->invalidations, 0);
    }
}

TEST_F(OutlineFrameTest, NumbersThatAreNoNumbersAndMissingContextsAreRefused)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const RectT<float> r(0, 0, 100, 50);
    intrusive_ptr<CountingBox> box(new CountingBox);
    box->SetLocalClipRect(RectT<float>(1, 2, 3, 4));
    box->SetInset(1);
    box->invalidations = 0;
    struct Case {
        const char* name;
        std::function<void()> call;
    } const cases[] = {
        {"a radius of NaN", [&] { box->SetCornerRadius(nan); }},
        {"a negative radius", [&] { box->SetCornerRadius(-1); }},
        {"an infinite inset", [&] { box->SetInset(1, 2, inf, 4); }},
        {"an inset of NaN", [&] { box->SetInset(nan); }},
        {"a cut-out of NaN", [&] { box->SetLocalClipRect(RectT<float>(nan, 0, 1, 1)); }},
        {"an infinite cut-out in the parent", [&] { box->SetClipRect(RectT<float>(0, 0, inf, 1)); }},
        {"a box drawn without a context", [&] { box->UI_Draw(nullptr); }},
        {"a frame without a context", [&] { UI_OutlineBox::Draw(r, kNone, kNone, kNone, kNone, kNoCutOut, 2, nullptr); }},
        {"a frame with a radius of NaN",
         [&] { controls::DrawOutlineFrame(r, kNone, kNone, kNone, kNone, kNoCutOut, nan, &context); }},
        {"a frame in an infinite rectangle",
         [&] { controls::DrawOutlineFrame(RectT<float>(0, 0, inf, 50), kNone, kNone, kNone, kNone, kNoCutOut, 2, &context); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RaisesError(c.call, 105, 25));
    }
    EXPECT_EQ(box->GetCornerRadius(), 2.0f);
    EXPECT_EQ(box->GetLocalClipRect(), RectT<float>(1, 2, 3, 4));
    EXPECT_EQ(box->invalidations, 0);
    // The insets are those set before: the frame of inset 1 starts at 1.5.
    box->UI_SetLocalRectF(r);
    box->UI_Draw(&context);
    EXPECT_EQ(Walk(canvas, 0, 25, 1, 0, 6).at, (std::vector<int>{1, 2}));
}

} // namespace
} // namespace zarntest
