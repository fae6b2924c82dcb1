// The value slider on a plain node tree: its thumb only once it has an
// extent and a value, the minimum thumb scaled with the thickness (and kept
// for a direction it does not know), the room a frame keeps for the pointer,
// a turn to another direction with a new thumb, the errors of a slider
// without its thumb, a value move that repaints only where the thumb was and
// went, and the thumb's look while dragged and focused.
#include "DrawingTestSupport.h"
#include "RecordingDrawing.h"
#include "SliderTestSupport.h"

#include "SliderDrawing.h"
#include "UI_Slider.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::controls::SliderDirection;
using zarnui::controls::UI_Slider;
using zarnui::controls::UI_SliderThumb;
using zarnui::controls::kSliderXPointerUp;
using zarnui::controls::kSliderXPointerUpAndDown;
using zarnui::controls::kSliderYPointerLeft;
using zarnui::controls::kSliderYPointerLeftAndRight;
using zarnui::controls::kSliderYPointerRight;
typedef std::pair<double, double> Range;
typedef intrusive_ptr<UI_Slider> SliderP;

namespace {

// A root that logs every area invalidated in it.
class InvalidationRoot : public TimerRoot {
public:
    std::vector<RectT<long>> areas;
    void UI_Invalidate(const RectT<long>* rect) override
    {
        areas.push_back(rect ? *rect : RectT<long>(0, 0, 400, 400));
        TimerRoot::UI_Invalidate(rect);
    }
};

// A slider in a 400 x 400 root.
class SliderTest : public ::testing::Test {
protected:
    SliderTest() : root(new InvalidationRoot) {}
    ~SliderTest() override { manager.EndInputCapture(true); }

    SliderP Add(SliderDirection direction, bool frame, const RectT<float>& rect)
    {
        SliderP s(new UI_Slider(direction, frame));
        s->UI_SetLocalRectF(rect);
        s->UI_Show(true);
        root->ChildPushBack(s);
        return s;
    }
    static UI_SliderThumb* ThumbOf(const SliderP& s)
    {
        return dynamic_cast<UI_SliderThumb*>(s->ChildSize() ? s->ChildGet(0).get() : nullptr);
    }
    void MouseAt(MouseEvent::Action action, float x, float y, int button = 0, bool updateOver = true)
    {
        if (updateOver && action != MouseEvent::kActionDown && action != MouseEvent::kActionUp)
            root->UI_UpdateMouseOverState(Mouse(MouseEvent::kActionMouseOver, x, y, 0, 0, 0));
        root->UI_DispatchMouseEvent(Mouse(action, x, y, button, button ? 1 : 0, 0), false);
    }

    TestNodeManager manager;
    intrusive_ptr<InvalidationRoot> root;
};

std::string RectText(const RectT<float>& r)
{
    return "(" + Fmt(r.left) + ", " + Fmt(r.top) + ", " + Fmt(r.width) + ", " + Fmt(r.height) + ")";
}

// Every colour the recording was asked to fill or shade with, in order.
std::vector<std::string> Paints(const Recording& rec)
{
    std::vector<std::string> out;
    for (const SurfaceCall& c : rec.surface.calls) {
        if (c.kind == SurfaceCall::kFill)
            out.push_back(ArgbText(ToArgb(c.colour)));
        else if (c.kind == SurfaceCall::kShade)
            out.push_back(ArgbText(ToArgb(c.shader.colours.front())) + "-" +
                          ArgbText(ToArgb(c.shader.colours.back())));
    }
    return out;
}

// What the thumb painter paints for a thumb of the state.
std::vector<std::string> ThumbPaints(unsigned long state, SliderDirection direction, const RectT<float>& rect,
                                     bool frame)
{
    Recording rec;
    zarnui::controls::DrawSliderThumb(state, direction, rect, frame, &rec.context);
    return Paints(rec);
}

std::vector<std::string> DrawnPaints(const UI_SliderThumb& thumb)
{
    Recording rec;
    thumb.UI_Draw(&rec.context);
    return Paints(rec);
}

} // namespace

TEST_F(SliderTest, ANewSliderShowsItsThumbOnlyOnceItHasAnExtentAndAValue)
{
    SliderP s = Add(kSliderXPointerUp, false, RectT<float>(10, 20, 100, 18));
    EXPECT_EQ("UI_Slider", s->UI_GetNodeID());
    ASSERT_TRUE(ThumbOf(s));
    EXPECT_EQ("UI_SliderThumb", ThumbOf(s)->UI_GetNodeID());
    EXPECT_EQ(zarnui::controls::kSliderBackgroundClickJumps, s->GetBackgroundClickBehavior());
    EXPECT_TRUE(s->IsValueUnknown());
    s->SetValue(50);
    EXPECT_FALSE(ThumbOf(s)->UI_IsShown()) << "no extent yet";
    s->SetExtent(Range(0, 100));
    ASSERT_TRUE(ThumbOf(s)->UI_IsShown());
    EXPECT_EQ(50, s->GetValue());
    // The one-value range keeps the minimum thumb: 87 units of free track.
    EXPECT_EQ(RectText(RectT<float>(44, 0, 13, 18)), RectText(s->GetThumbRect()));
    s->SetValue(100);
    EXPECT_EQ(RectText(RectT<float>(87, 0, 13, 18)), RectText(s->GetThumbRect()));
}

TEST_F(SliderTest, TheMinimumThumbScalesWithTheThicknessAndAnUnknownDirectionKeepsItsBase)
{
    struct Case {
        const char* name;
        int direction;
        bool frame;
        float thickness;
        float minimum;
    } const kCases[] = {
        {"recommended height", kSliderXPointerUp, false, 18, 13},
        {"twice as high", kSliderXPointerUp, false, 36, 26},
        {"no height yet", kSliderXPointerUp, false, 0, 13},
        {"both pointers, recommended", kSliderXPointerUpAndDown, false, 25, 13},
        {"framed, recommended", kSliderXPointerUp, true, 27, 13},
        {"vertical, recommended width", kSliderYPointerLeft, false, 17, 14},
        {"vertical, rounded half up", kSliderYPointerRight, false, 25, 21}, // 20.59
        {"vertical framed, twice", kSliderYPointerLeftAndRight, true, 58, 28},
        // Recommends size 0: the base is kept, not divided by it.
        {"unknown direction 6", 6, false, 40, 14},
        {"unknown direction 99, framed", 99, true, 40, 14},
        {"unknown direction -1", -1, false, 40, 13},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const bool horizontal = c.direction < 3;
        // Long enough along the axis for the thumb to show.
        const RectT<float> rect = horizontal ? RectT<float>(0, 0, 300, c.thickness) : RectT<float>(0, 0, c.thickness, 300);
        SliderP s = Add(SliderDirection(c.direction), c.frame, rect);
        s->SetExtent(Range(0, 100));
        s->SetValue(0);
        EXPECT_EQ(horizontal, s->IsHorizontal());
        if (c.thickness == 0) {
            EXPECT_FALSE(ThumbOf(s)->UI_IsShown());
            continue;
        }
        ASSERT_TRUE(ThumbOf(s)->UI_IsShown());
        const RectT<float> thumb = s->GetThumbRect();
        EXPECT_EQ(c.minimum, horizontal ? thumb.width : thumb.height);
        EXPECT_EQ(c.thickness, horizontal ? thumb.height : thumb.width);
    }
}

TEST_F(SliderTest, AFrameKeepsRoomForThePointerAndTheTrackEndsUnderTheThumbsCentre)
{
    SliderP h = Add(kSliderXPointerUp, true, RectT<float>(0, 0, 100, 27));
    h->SetExtent(Range(0, 100));
    h->SetValue(0);
    EXPECT_EQ(RectText(RectT<float>(4, 0, 13, 27)), RectText(h->GetThumbRect()));
    h->SetValue(100);
    EXPECT_EQ(RectText(RectT<float>(83, 0, 13, 27)), RectText(h->GetThumbRect())); // 92 long from 4
    EXPECT_EQ(RectText(RectT<float>(10.5f, 0, 79, 27)), RectText(h->GetSlideableDrawRect()));

    SliderP v = Add(kSliderYPointerLeft, true, RectT<float>(200, 0, 29, 100));
    v->SetExtent(Range(0, 100));
    v->SetValue(0);
    EXPECT_EQ(RectText(RectT<float>(0, 2, 29, 14)), RectText(v->GetThumbRect()));
    v->SetValue(100);
    EXPECT_EQ(RectText(RectT<float>(0, 82, 29, 14)), RectText(v->GetThumbRect())); // 94 long from 2
    EXPECT_EQ(RectText(RectT<float>(0, 9, 29, 80)), RectText(v->GetSlideableDrawRect()));

    SliderP plain = Add(kSliderXPointerUp, false, RectT<float>(0, 50, 100, 18));
    EXPECT_EQ(RectText(RectT<float>(6.5f, 0, 87, 18)), RectText(plain->GetSlideableDrawRect()));
}

TEST_F(SliderTest, SetDirectionTurnsTheSliderWithANewThumb)
{
    SliderP s = Add(kSliderXPointerUp, false, RectT<float>(10, 20, 100, 18));
    s->SetExtent(Range(0, 100));
    s->SetValue(50);
    const intrusive_ptr<zarnui::ui::UI_Node> old = s->ChildGet(0);
    s->SetDirection(kSliderYPointerLeft);
    EXPECT_EQ(kSliderYPointerLeft, s->GetDirection());
    EXPECT_TRUE(s->IsVertical());
    ASSERT_TRUE(ThumbOf(s));
    EXPECT_NE(old.get(), ThumbOf(s));
    EXPECT_EQ(nullptr, old->UI_GetParentNode());
    EXPECT_EQ(1u, s->ChildSize());
    EXPECT_EQ(kSliderYPointerLeft, ThumbOf(s)->GetDirection());
    // 18 long is too short for a thumb of 82 across a width of 100.
    EXPECT_FALSE(ThumbOf(s)->UI_IsShown());
    s->UI_SetLocalRectF(RectT<float>(10, 20, 17, 100));
    ASSERT_TRUE(ThumbOf(s)->UI_IsShown());
    EXPECT_EQ(RectText(RectT<float>(0, 43, 17, 14)), RectText(s->GetThumbRect()));
    EXPECT_EQ(50, s->GetValue());

    s->SetDirection(kSliderXPointerUpAndDown);
    EXPECT_TRUE(s->IsHorizontal());
    s->UI_SetLocalRectF(RectT<float>(10, 20, 100, 25));
    EXPECT_EQ(RectText(RectT<float>(44, 0, 13, 25)), RectText(s->GetThumbRect()));
}

TEST_F(SliderTest, ASliderWithoutItsThumbRaisesTheTypeErrorAndKeepsItsValue)
{
    SliderP s = Add(kSliderXPointerUp, false, RectT<float>(10, 20, 100, 18));
    s->SetExtent(Range(0, 100));
    s->SetValue(30);
    s->ChildRemove(s->ChildGet(0));
    EXPECT_TRUE(RaisesError([&] { s->SetValue(60); }, 105, 21));
    EXPECT_EQ(30, s->GetValue());
    EXPECT_TRUE(RaisesError([&] { s->GetThumbRect(); }, 105, 21));
    EXPECT_TRUE(RaisesError([&] { s->SetExtent(Range(0, 50)); }, 105, 21));
    EXPECT_EQ(100, s->GetExtent().second);
    // A node that is no control in the thumb's place is no thumb either.
    s->ChildPushBack(intrusive_ptr<zarnui::ui::UI_Node>(new TestNode("stranger")));
    EXPECT_TRUE(RaisesError([&] { s->SetValue(60); }, 105, 21));
    // A new direction brings a thumb back.
    s->SetDirection(kSliderXPointerUp);
    s->SetValue(60);
    EXPECT_EQ(60, s->GetValue());
    EXPECT_TRUE(ThumbOf(s)->UI_IsShown());
    // A thumb that no slider holds cannot tell how to look.
    UI_SliderThumb loose(kSliderXPointerUp, false);
    Recording rec;
    EXPECT_TRUE(RaisesError([&] { loose.UI_Draw(&rec.context); }, 105, 21));
}

TEST_F(SliderTest, AMovedValueRepaintsOnlyWhereTheThumbWasAndWhereItWent)
{
    SliderP s = Add(kSliderXPointerUp, false, RectT<float>(10, 20, 100, 18));
    s->SetExtent(Range(0, 100));
    s->SetValue(10); // thumb at 9
    root->areas.clear();
    s->SetValue(60); // thumb at 52
    EXPECT_EQ((std::vector<RectT<long>>{RectT<long>(19, 20, 13, 18), RectT<long>(62, 20, 13, 18)}), root->areas);
    // A value that moves the thumb by no pixel repaints nothing.
    root->areas.clear();
    s->SetValue(60.2);
    EXPECT_TRUE(root->areas.empty());

    // What changes the track repaints the whole slider.
    const RectT<long> whole(10, 20, 100, 18);
    struct Case {
        const char* name;
        std::function<void()> change;
    } const kCases[] = {
        {"unknown value", [&] { s->SetValueUnknown(); }},
        {"known again", [&] { s->SetValue(20); }},
        {"a new extent", [&] { s->SetExtent(Range(0, 50)); }},
        {"disabled", [&] { s->SetDisabled(true); }},
        {"a new direction", [&] { s->SetDirection(zarnui::controls::kSliderXPointerDown); }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        root->areas.clear();
        c.change();
        bool wholeRepainted = false;
        for (const RectT<long>& r : root->areas)
            wholeRepainted = wholeRepainted || r == whole;
        EXPECT_TRUE(wholeRepainted);
    }
}

TEST_F(SliderTest, EachDragStepRepaintsWhereTheThumbWasAndWhereItWentButNotWhereTheDragBegan)
{
    SliderP s = Add(kSliderXPointerUp, false, RectT<float>(10, 20, 100, 18));
    s->SetExtent(Range(0, 87)); // one unit per pixel of free track
    s->SetValue(0);             // thumb (0, 0, 13, 18)
    Log log;
    s->NotifyWhenChangedInteractively(InteractiveLogger(&log));
    MouseAt(MouseEvent::kActionMove, 15, 30);
    MouseAt(MouseEvent::kActionDown, 15, 30, 1);
    ASSERT_TRUE(s->IsSliderThumbCaptured(manager.GetInputCapture()));
    MouseAt(MouseEvent::kActionMove, 45, 30);
    ASSERT_EQ(30, s->GetValue());
    // Only the moves: the roll-over looks of slider and thumb repaint too.
    root->areas.clear();
    MouseAt(MouseEvent::kActionMove, 46, 30, 0, false);
    ASSERT_EQ(31, s->GetValue());
    EXPECT_EQ((std::vector<RectT<long>>{RectT<long>(40, 20, 13, 18), RectT<long>(41, 20, 13, 18)}), root->areas);
    // A step back and forth within one move leaves the thumb where it was
    // painted: nothing to repaint.
    root->areas.clear();
    MouseAt(MouseEvent::kActionMove, 46, 60, 0, false);
    EXPECT_TRUE(root->areas.empty());
    // A cancel puts the thumb back at once.
    root->areas.clear();
    manager.EndInputCapture(true);
    EXPECT_EQ(0, s->GetValue());
    bool startRepainted = false;
    for (const RectT<long>& r : root->areas)
        startRepainted = startRepainted || r == RectT<long>(10, 20, 13, 18);
    EXPECT_TRUE(startRepainted);
    EXPECT_EQ("cancel", log.back());
}

TEST_F(SliderTest, TheDraggedThumbDrawsHotAndTakesTheSlidersFocus)
{
    SliderP s = Add(kSliderXPointerUp, false, RectT<float>(10, 20, 100, 18));
    s->SetExtent(Range(0, 100));
    s->SetValue(0); // thumb (0, 0, 13, 18)
    UI_SliderThumb* thumb = ThumbOf(s);
    const RectT<float> local(0, 0, 13, 18);
    const unsigned long kOver = 2, kFocus = 8;

    MouseAt(MouseEvent::kActionMove, 200, 200);
    EXPECT_EQ(ThumbPaints(0, kSliderXPointerUp, local, false), DrawnPaints(*thumb));
    MouseAt(MouseEvent::kActionMove, 15, 30);
    EXPECT_EQ(ThumbPaints(kOver, kSliderXPointerUp, local, false), DrawnPaints(*thumb));
    MouseAt(MouseEvent::kActionDown, 15, 30, 1);
    ASSERT_TRUE(s->IsSliderThumbCaptured(manager.GetInputCapture()));
    // Far off the thumb, and the thumb follows only along x.
    MouseAt(MouseEvent::kActionMove, 45, 150);
    EXPECT_DOUBLE_EQ(30 * 100 / 87.0, s->GetValue()); // 87 pixels of free track for 100 units
    EXPECT_EQ(ThumbPaints(kOver, kSliderXPointerUp, local, false), DrawnPaints(*thumb));
    MouseAt(MouseEvent::kActionUp, 45, 150, 1);
    manager.EndInputCapture(false);
    EXPECT_FALSE(s->IsSliderThumbCaptured(manager.GetInputCapture()));
    EXPECT_EQ(ThumbPaints(0, kSliderXPointerUp, local, false), DrawnPaints(*thumb));

    // The focus is the slider's; its thumb shows it.
    s->SetWantsKeyboardFocus(true);
    s->UI_GainKeyboardFocus();
    ASSERT_TRUE(s->GetControlState(true).IsSet(kFocus));
    EXPECT_EQ(ThumbPaints(kFocus, kSliderXPointerUp, local, false), DrawnPaints(*thumb));
    s->SetSuppressFocusDrawing(true);
    EXPECT_EQ(ThumbPaints(0, kSliderXPointerUp, local, false), DrawnPaints(*thumb));
}

TEST(SliderSizes, EachDirectionRecommendsItsThicknessAndAnUnknownOneNone)
{
    struct Case {
        int direction;
        float plain;
        float framed;
    } const kCases[] = {{0, 18, 27}, {1, 18, 27}, {2, 25, 27}, {3, 17, 29}, {4, 17, 29}, {5, 24, 29}, {6, 0, 0}, {-1, 0, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.direction);
        const SliderDirection d = SliderDirection(c.direction);
        EXPECT_EQ(c.plain, UI_Slider::GetRecommendedSize(d, false));
        EXPECT_EQ(c.framed, UI_Slider::GetRecommendedSize(d, true));
        EXPECT_EQ(c.framed, UI_Slider::GetDefaultSize(d, true));
        EXPECT_EQ(c.plain, UI_Slider::GetDefaultDoublePointerSize(d, false));
    }
}
