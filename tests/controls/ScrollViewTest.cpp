// Scroll views on a plain node tree: the wheel's choice of bar and what it
// tells whom, which presses start a pan and what a pan, its release and its
// cancel tell, the hand cursors of pan mode, offsets and scrolls into view
// that stop at the content's ends, a manual view that moves by the whole
// delta, inline views placed in the bars' row and column (a second one on
// an axis replacing the first), hosts' mistakes refused with nothing
// changed, and a wheel step over ten thousand children that costs none of
// them a repaint.
#include "ControlTestSupport.h"
#include "CursorLogSupport.h"

#include "UI_ScrollBar.h"
#include "UI_ScrollView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using namespace zarntest;
using zarnui::controls::PanScrollCapture;
using zarnui::controls::UI_ManualScrollView;
using zarnui::controls::UI_ScrollBar;
using zarnui::controls::UI_ScrollView;
using zarnui::ui::UI_SubView;
// A scroll bar's value as the first and the last position it shows, so second minus first is the
// length of the viewport; the tests also hold a bar's extent in it.
typedef std::pair<float, float> Range;

namespace {

// Non-finite inputs for the refusal cases. NaN needs cases of its own because comparisons such as
// x < 0 are false for it, so a plain range check lets it through.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Both overloads turn values into text so that the case tables can hold a whole expected state as
// one literal and a failure prints it readably.
std::string Text(const Range& r) { return "(" + Fmt(r.first) + ", " + Fmt(r.second) + ")"; }
std::string Text(const RectT<float>& r)
{
    // The last two numbers are a width and a height, not a right and a bottom: "(30, 87, 58, 13)"
    // ends at x = 88.
    return "(" + Fmt(r.left) + ", " + Fmt(r.top) + ", " + Fmt(r.width) + ", " + Fmt(r.height) + ")";
}

// A child of a content that counts what the scroll view's paths ask of it.
class CountingChild : public UI_SubView {
public:
    // Mutable because UI_HitTest is const and still has to count its calls.
    mutable int hitTests = 0;
    int invalidations = 0;
    int changes = 0;
    bool UI_HitTest(const PointT<float>& p) const override
    {
        ++hitTests;
        return UI_SubView::UI_HitTest(p);
    }
    // Counts the request and passes it on to the base, so the repaint path runs as it would for an
    // ordinary child.
    void UI_Invalidate(const RectT<long>* r) override
    {
        ++invalidations;
        UI_SubView::UI_Invalidate(r);
    }
    // Counts without calling the base, unlike the two overrides above.
    void UI_NodeChanged(NodeChange) override { ++changes; }
};

// Makes GetTransformView callable from the tests, which read the scroll offset from its matrix and
// check whether the viewport is shown.
class OpenScrollView : public UI_ScrollView {
public:
    // Content may be left null: Make does so, and the view still has a content node that
    // GetContentView returns.
    OpenScrollView(unsigned long flags, intrusive_ptr<UI_SubView> content = nullptr)
        : UI_ScrollView(flags, content)
    {
    }
    using UI_ScrollView::GetTransformView;
};

// A 100 x 100 scroll view at (0, 0) of a 400 x 400 root over a content of
// 200 x 300: both bars show (the viewport is 87 x 87), a line is 8.7 and
// rounds to 9 at unit scale.
class ScrollViewTest : public ::testing::Test {
protected:
    ScrollViewTest() { Make(0); }
    // Cancels a pan that a failed assertion may have left running. It has to happen in the
    // destructor's body, while the view and the logs that its listeners write to still exist; the
    // members are destroyed after it, the logs first.
    ~ScrollViewTest() override { manager.EndInputCapture(true); }

    // Replaces the view with a fresh one, so a test can call it once per case and no position,
    // capture or log entry carries over. The flags the tests use are 0 for a plain view, 1 for a
    // manual one, 8 for a list and 0x10 for pan mode.
    void Make(unsigned long flags, RectT<float> content = RectT<float>(0, 0, 200, 300))
    {
        // A running pan belongs to the old view, so it is cancelled before that view leaves the
        // root.
        manager.EndInputCapture(true);
        // Null on the first call, which comes from the constructor.
        if (view)
            root->ChildRemove(intrusive_ptr<zarnui::ui::UI_Node>(view));
        view = intrusive_ptr<OpenScrollView>(new OpenScrollView(flags));
        view->UI_SetLocalRectF(RectT<float>(0, 0, 100, 100));
        view->UI_Show(true);
        root->ChildPushBack(view);
        view->SetContentRectF(content);
        view->Update();
        // The listeners are attached after the first layout, so the logs hold what a test does and
        // nothing from the setup.
        log.clear();
        changed.clear();
        view->NotifyWhenChangedInteractively(InteractiveLogger(&log));
        view->NotifyWhenChanged(ChangedLogger(&changed));
    }
    UI_ScrollBar& X() { return *view->GetScrollBarX(); }
    UI_ScrollBar& Y() { return *view->GetScrollBarY(); }
    // Horizontal range first, then vertical: "(0, 87) (9, 96)" is a view scrolled down by 9.
    std::string Position() { return Text(X().GetValue()) + " " + Text(Y().GetValue()); }
    // Sends a wheel event through the root and returns whether it was handled. A negative delta
    // scrolls toward the content's end; axis 1 is the vertical wheel and 0 the horizontal one. The
    // default point lies inside the viewport of the fixture's view.
    bool Wheel(int delta, int axis = 1, unsigned char mods = 0, float x = 40, float y = 40)
    {
        return root->UI_DispatchMouseEvent(MouseEvent(MouseEvent::kActionWheel, 0, 0, PointT<float>(x, y), mods,
                                                      zarnui::ui::OS_Event(), delta, axis),
                                           false);
    }
    // Returns whether the press was handled. The modifiers come before the click count here, while
    // Mouse takes them the other way round, so take care when passing both.
    bool Press(int button, unsigned char mods = 0, int clicks = 1, float x = 50, float y = 50)
    {
        return root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionDown, x, y, button, clicks, mods), false);
    }
    void MoveTo(float x, float y, int button)
    {
        root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionMove, x, y, button, 0), false);
    }
    void Release(int button, float x, float y)
    {
        root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionUp, x, y, button, 1), false);
    }
    // True between a press that starts a pan and the release or cancel that ends it.
    bool Captured() const { return manager.GetActiveInputCapture(nullptr).get() != nullptr; }

    CursorLoggingNodeManager manager;
    TimerRootP root{new TimerRoot};
    intrusive_ptr<OpenScrollView> view;
    Log log;
    Log changed;
};

} // namespace

// A step is a tenth of the viewport along the axis, times the notches, rounded once at the end:
// two notches across give 2 * 8.7 = 17.4, so 17 and not 9 + 9. With content 50 high there is no
// vertical bar, the viewport is 100 wide, and the step is 10.
TEST_F(ScrollViewTest, TheWheelScrollsTheBarItsAxisNamesOrTheOtherWhenThatOneIsDisabled)
{
    struct Case {
        const char* name;
        unsigned long flags;
        RectT<float> content;
        int delta, axis;
        unsigned char mods;
        bool handled;
        const char* position;
        // Exact, order included. A wheel step that moves logs begin, continue and finish; one that
        // moves nothing logs nothing, even when it counts as handled. The continue entry carries 0
        // even in the Shift case.
        Log log;
    } cases[] = {
        {"a notch toward the user scrolls down a line", 0, RectT<float>(0, 0, 200, 300), -1, 1, 0, true,
         "(0, 87) (9, 96)", {"begin", "continue 0", "finish"}},
        {"two notches away from the user at the top stay", 0, RectT<float>(0, 0, 200, 300), 2, 1, 0, true,
         "(0, 87) (0, 87)", {}},
        {"Shift turns it across", 0, RectT<float>(0, 0, 200, 300), -2, 1, 2, true, "(17, 104) (0, 87)",
         {"begin", "continue 0", "finish"}},
        {"a horizontal wheel", 0, RectT<float>(0, 0, 200, 300), -1, 0, 0, true, "(9, 96) (0, 87)",
         {"begin", "continue 0", "finish"}},
        {"no vertical bar: the horizontal one", 0, RectT<float>(0, 0, 200, 50), -1, 1, 0, true,
         "(10, 110) (0, 87)", {"begin", "continue 0", "finish"}},
        {"nothing to scroll: swallowed", 0, RectT<float>(0, 0, 50, 50), -1, 1, 0, true, "(0, 100) (0, 100)", {}},
        {"manual: not handled", 1, RectT<float>(0, 0, 200, 300), -1, 1, 0, false, "(0, 100) (0, 100)", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(c.flags, c.content);
        // Handled and moved are separate answers: a plain view with nothing to scroll still takes
        // the wheel, while a manual view lets it pass.
        EXPECT_EQ(c.handled, Wheel(c.delta, c.axis, c.mods));
        EXPECT_EQ(c.position, Position());
        EXPECT_EQ(c.log, log);
        // The bar tells its own listeners of the value; the view does not.
        EXPECT_EQ(Log{}, changed);
        // The content follows the bars.
        const ScaleMatrixT<float> m = view->GetTransformView()->UI_GetMatrix();
        // The matrix moves the content against the scroll direction, hence the minus: at position
        // 9 the offset is -9. A disabled bar must add no offset, whatever its value.
        EXPECT_EQ(-X().GetValue().first * (X().IsDisabled() ? 0 : 1), m.xOffset);
        EXPECT_EQ(-Y().GetValue().first * (Y().IsDisabled() ? 0 : 1), m.yOffset);
    }
}

TEST_F(ScrollViewTest, PressesWithoutOtherModifiersThanCapsLockStartAPan)
{
    // The modifier bits are 2 for Shift, 4 for Ctrl and 8 for Caps Lock. Caps Lock is ignored but
    // does not excuse the others, so 4 | 8 is refused just as 4 would be.
    struct Case {
        const char* name;
        unsigned long flags;
        int button, clicks;
        unsigned char mods;
        bool pans;
    } cases[] = {
        {"the middle button", 0, 2, 1, 0, true},
        {"the middle button with Caps Lock on", 0, 2, 1, 8, true},
        {"the middle button with Shift", 0, 2, 1, 2, false},
        {"the middle button with Ctrl and Caps Lock", 0, 2, 1, 4 | 8, false},
        {"a middle double click", 0, 2, 2, 0, false},
        {"the left button", 0, 1, 1, 0, false},
        {"the left button in pan mode", 0x10, 1, 1, 0, true},
        {"the middle button in a manual view", 1, 2, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(c.flags);
        EXPECT_EQ(c.pans, Press(c.button, c.mods, c.clicks));
        // The press being handled and the capture being taken have to agree; a handled press
        // without a capture would swallow the click and never pan.
        EXPECT_EQ(c.pans, Captured());
        // Ends the pan before the next case, in which a leftover capture would make Captured true
        // for a press that was refused.
        manager.EndInputCapture(false);
    }
    // Nothing to scroll: no pan.
    Make(0, RectT<float>(0, 0, 50, 50));
    EXPECT_FALSE(Press(2));
    EXPECT_FALSE(Captured());
}

TEST_F(ScrollViewTest, APanReappliesTheWholeDisplacementAndItsReleaseTellsTheValueListenersOnce)
{
    // Pressed at (50, 50) with Caps Lock on; the 8 comes back in the continue entries below.
    ASSERT_TRUE(Press(2, 8));
    MoveTo(30, 45, 2);
    // The pointer went 20 left and 5 up, and the content follows it, so the positions grow by 20
    // and 5.
    EXPECT_EQ("(20, 107) (5, 92)", Position());
    MoveTo(30, 45, 2); // no move: nothing
    MoveTo(-500, 90, 2); // the displacement from the press, stopped at the ends
    // Measured from the press, the pointer is 550 to the left and 40 down. Across, that stops at
    // 200 - 87 = 113; down, it would give -40 and stops at 0. Adding up the steps between moves
    // would drift from the pointer once an end had been reached.
    EXPECT_EQ("(113, 200) (0, 87)", Position());
    Release(2, -500, 90);
    EXPECT_FALSE(Captured());
    // Three moves but two continues, as the repeated point moved nothing. The value listeners hear
    // of the pan once, at the release.
    EXPECT_EQ((Log{"begin", "continue 8", "continue 8", "finish"}), log);
    EXPECT_EQ(Log{"changed"}, changed);
    EXPECT_EQ(-113, view->GetTransformView()->UI_GetMatrix().xOffset);
    // Fractions are not rounded away: a pan moves by what the pointer moved.
    Make(0);
    // The distances 0.5 and 0.75 are exact in binary, so the expected text needs no tolerance. A
    // wheel step, by contrast, is rounded to whole units.
    ASSERT_TRUE(Press(2, 0, 1, 50.5f, 50));
    MoveTo(50, 49.25f, 2);
    EXPECT_EQ("(0.5, 87.5) (0.75, 87.75)", Position());
    Release(2, 50, 49.25f);
}

TEST_F(ScrollViewTest, ACancelledPanPutsBothBarsBackAndSaysSoAfterALastContinue)
{
    // Starts away from zero, so that going back to where the pan began can be told from a reset to
    // the start.
    view->OffsetScroll(PointT<float>(-40, -30), nullptr, nullptr, false);
    ASSERT_EQ("(40, 127) (30, 117)", Position());
    ASSERT_TRUE(Press(2));
    MoveTo(10, 10, 2);
    // 40 + 40 across and 30 + 40 down, still short of the ends at 113 and 213.
    ASSERT_EQ("(80, 167) (70, 157)", Position());
    manager.EndInputCapture(true);
    EXPECT_EQ("(40, 127) (30, 117)", Position());
    // The content has to go back with the bars; restoring the bar values alone would leave it
    // drawn at the panned place.
    EXPECT_EQ(-40, view->GetTransformView()->UI_GetMatrix().xOffset);
    EXPECT_EQ(-30, view->GetTransformView()->UI_GetMatrix().yOffset);
    // The first continue is the move and the second the restoring, so a listener that follows the
    // position sees the old one again before it hears of the cancel. The value listeners hear
    // nothing, since the value ends where it began.
    EXPECT_EQ((Log{"begin", "continue 0", "continue 0", "cancel"}), log);
    EXPECT_EQ(Log{}, changed);
}

TEST_F(ScrollViewTest, PanModeShowsTheOpenHandWhileItCanScrollAndTheClosedHandWhilePanning)
{
    Make(0x10);
    // Drops whatever the setup logged, so the list below holds the dispatch's cursor alone.
    manager.cursors.clear();
    EXPECT_TRUE(root->UI_DispatchCursor(PointT<float>(50, 50), 0, false));
    EXPECT_EQ(std::vector<int>{13}, manager.cursors);
    ASSERT_TRUE(Press(1));
    // The press by itself keeps the open hand, 13; the closed hand, 14, comes with the first move.
    EXPECT_EQ(13, manager.cursors.back());
    MoveTo(40, 40, 1);
    EXPECT_EQ(14, manager.cursors.back());
    Release(1, 40, 40);
    EXPECT_EQ(13, manager.cursors.back());
    // With the bars hidden the viewport is the full 100 rather than 87, so a pan of 10 shows 10 to
    // 110.
    EXPECT_EQ("(10, 110) (10, 110)", Position());
    // The bars stay hidden in pan mode but keep scrolling.
    EXPECT_FALSE(X().UI_IsShown());
    EXPECT_FALSE(Y().UI_IsShown());

    // Nothing to scroll, or no pan mode: no hand.
    for (unsigned long flags : {0x10ul, 0ul}) {
        // Each pass lacks one condition: pan mode with content that fits, then scrollable content
        // without pan mode.
        Make(flags, flags ? RectT<float>(0, 0, 50, 50) : RectT<float>(0, 0, 200, 300));
        manager.cursors.clear();
        root->UI_DispatchCursor(PointT<float>(50, 50), 0, false);
        EXPECT_EQ(std::vector<int>{}, manager.cursors);
    }
}

// An offset moves the content, so negative values scroll toward the end. A rect is brought into
// view by the shortest move: with its right edge at 170 the position becomes 170 - 87 = 83, and
// with its bottom at 290 it becomes 203. A rect wider or higher than the viewport cannot fit, so
// its left or top edge wins.
TEST_F(ScrollViewTest, OffsetsAndScrollsIntoViewStopAtTheContentsEnds)
{
    struct Case {
        const char* name;
        // Takes the view as an argument because Make replaces it for each case.
        std::function<void(UI_ScrollView&)> call;
        const char* position;
    } cases[] = {
        {"an offset past the far ends", [](UI_ScrollView& v) { v.OffsetScroll(PointT<float>(-500, -500), nullptr,
                                                                                nullptr, false); },
         "(113, 200) (213, 300)"},
        {"an offset toward the start from the start", [](UI_ScrollView& v) { v.OffsetScroll(PointT<float>(5, 5),
                                                                                              nullptr, nullptr,
                                                                                              false); },
         "(0, 87) (0, 87)"},
        {"an offset from given ranges",
         [](UI_ScrollView& v) {
             // Given ranges stand in for the bars' current ones, which are at 0 here: 50 + 10 = 60
             // across and 100 - 20 = 80 down.
             const Range x(50, 137), y(100, 187);
             v.OffsetScroll(PointT<float>(-10, 20), &x, &y, false);
         },
         "(60, 147) (80, 167)"},
        {"a visible rect", [](UI_ScrollView& v) { v.ScrollIntoView(RectT<float>(10, 10, 20, 20), false); },
         "(0, 87) (0, 87)"},
        {"a rect past the right", [](UI_ScrollView& v) { v.ScrollIntoView(RectT<float>(150, 10, 20, 20), false); },
         "(83, 170) (0, 87)"},
        {"a rect past the bottom",
         [](UI_ScrollView& v) { v.ScrollIntoView(RectT<float>(10, 250, 20, 40), false); }, "(0, 87) (203, 290)"},
        {"a rect beyond the content", [](UI_ScrollView& v) { v.ScrollIntoView(RectT<float>(400, 0, 20, 20),
                                                                                false); },
         "(113, 200) (0, 87)"},
        {"a rect larger than the view shows its left and top edges",
         [](UI_ScrollView& v) { v.ScrollIntoView(RectT<float>(20, 30, 150, 150), false); },
         "(20, 107) (30, 117)"},
        {"a rect from the farthest left", [](UI_ScrollView& v) { v.ScrollIntoView(RectT<float>(-FLT_MAX, 0,
                                                                                                FLT_MAX, 10),
                                                                                   false); },
         "(0, 87) (0, 87)"},
        {"a rect at the farthest right and bottom",
         [](UI_ScrollView& v) { v.ScrollIntoView(RectT<float>(FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX), false); },
         "(113, 200) (213, 300)"},
    };
    // The FLT_MAX rects test the arithmetic: FLT_MAX + FLT_MAX is infinite as a float, and the
    // result must still be a finite position at the content's end.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(0);
        c.call(*view);
        EXPECT_EQ(c.position, Position());
        EXPECT_EQ(-X().GetValue().first, view->GetTransformView()->UI_GetMatrix().xOffset);
        // Calls from the owner tell nobody.
        EXPECT_EQ(Log{}, log);
    }
}

TEST_F(ScrollViewTest, TheViewedContentIsTheViewportMappedBackThroughScaleAndScroll)
{
    view->SetScale(PointT<float>(2, 2));
    EXPECT_EQ("(0, 87) (0, 87)", Position());
    // Bars work in scaled units, so a scale of 2 doubles the extents to 400 and 600. The content
    // node keeps its own 200 x 300; the scale belongs to the transform above it.
    EXPECT_EQ(Range(0, 400), X().GetExtent());
    EXPECT_EQ(Range(0, 600), Y().GetExtent());
    EXPECT_EQ("(0, 0, 200, 300)", Text(view->GetContentView()->UI_GetLocalRectF(true)));
    view->OffsetScroll(PointT<float>(-50, -20), nullptr, nullptr, false);
    // Position divided by scale: 50 / 2 = 25, 20 / 2 = 10, and the viewport's 87 covers 43.5 units
    // of content.
    EXPECT_EQ("(25, 10, 43.5, 43.5)", Text(view->GetViewedContentRectF()));
    EXPECT_EQ("(0, 0, 87, 87)", Text(view->GetViewableRectF()));
    // Scrolling a content rect into view works in content units.
    view->ScrollIntoView(RectT<float>(100, 5, 10, 10), false);
    // Scaled by 2, the rect spans 200 to 220 across, and 220 - 87 = 133. Its top lies at 10, above
    // the current position 20, so the view goes back up to 10.
    EXPECT_EQ("(133, 220) (10, 97)", Position());

    // A content rect that starts elsewhere starts the bars: its origin is
    // what the viewport's top left shows when scrolled to the start.
    view->SetScale(PointT<float>(1, 1));
    view->SetContentRectF(RectT<float>(10, 20, 200, 300));
    view->Update();
    view->OffsetScroll(PointT<float>(1000, 1000), nullptr, nullptr, false);
    EXPECT_EQ("(0, 87) (0, 87)", Position());
    EXPECT_EQ("(10, 20, 87, 87)", Text(view->GetViewedContentRectF()));
    // A second layout must give the same result; adding the content's origin again would shift the
    // view to (20, 40).
    view->Update();
    EXPECT_EQ("(10, 20, 87, 87)", Text(view->GetViewedContentRectF()));
    // The node is moved by -10 and -20, which puts content point (10, 20) at the viewport's
    // corner, and widened by as much, so its far edges stay at 200 and 300.
    EXPECT_EQ("(-10, -20, 210, 320)", Text(view->GetContentView()->UI_GetLocalRectF(true)));
}

// Without bars there are no ends to stop at: 500 lies well past the content's width of 200, and
// -20 lies before its start. Offsets add up, so 500 - 100 = 400.
TEST_F(ScrollViewTest, AManualViewMovesByTheWholeDeltaWithoutBars)
{
    intrusive_ptr<UI_ManualScrollView> manual(new UI_ManualScrollView(nullptr));
    manual->UI_SetLocalRectF(RectT<float>(0, 0, 100, 100));
    manual->UI_Show(true);
    root->ChildPushBack(manual);
    manual->SetContentRectF(RectT<float>(0, 0, 200, 300));
    manual->Update();
    EXPECT_FALSE(manual->GetScrollBarX()->UI_IsShown());
    EXPECT_FALSE(manual->GetScrollBarY()->UI_IsShown());
    EXPECT_EQ("(0, 0, 100, 100)", Text(manual->GetViewableRectF()));
    manual->OffsetScroll(PointT<float>(-500, 20), nullptr, nullptr, false);
    EXPECT_EQ("(500, -20, 100, 100)", Text(manual->GetViewedContentRectF()));
    manual->OffsetScroll(PointT<float>(100, 0), nullptr, nullptr, false);
    EXPECT_EQ("(400, -20, 100, 100)", Text(manual->GetViewedContentRectF()));
    // A manual view takes no mouse: the wheel and the middle button pass.
    EXPECT_FALSE(root->UI_DispatchMouseEvent(MouseEvent(MouseEvent::kActionWheel, 0, 0, PointT<float>(40, 40), 0,
                                                        zarnui::ui::OS_Event(), -1, 1),
                                             false));
    EXPECT_FALSE(root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionDown, 40, 40, 2, 1), false));
    // A position beyond what a float holds is refused.
    EXPECT_TRUE(RaisesError([&] { manual->OffsetScroll(PointT<float>(-FLT_MAX, 0), nullptr, nullptr, false);
                                  // From 400, one step of FLT_MAX still rounds to a finite float;
                                  // a second one would overflow to infinity.
                                  manual->OffsetScroll(PointT<float>(-FLT_MAX, 0), nullptr, nullptr, false); },
                            105, 25));
    // The refused step must not have been stored, or later offsets would start from infinity.
    EXPECT_TRUE(std::isfinite(manual->GetViewedContentRectF().left));
}

TEST_F(ScrollViewTest, InlineViewsShareTheBarsRowAndColumnAndASecondOneReplacesTheFirst)
{
    intrusive_ptr<UI_SubView> first(new UI_SubView), second(new UI_SubView), side(new UI_SubView);
    for (const intrusive_ptr<UI_SubView>& v : {first, second, side})
        v->UI_Show(true);
    // The position 5, 5 is to be overridden by the layout; the size is kept and decides how much
    // of the row the bar gives up.
    first->UI_SetLocalRectF(RectT<float>(5, 5, 30, 13));
    second->UI_SetLocalRectF(RectT<float>(0, 0, 40, 13));
    side->UI_SetLocalRectF(RectT<float>(0, 0, 13, 20));

    // No Update call follows, so the setter itself has to lay the view out again.
    view->SetHorizInlineView(first);
    EXPECT_EQ("(0, 87, 30, 13)", Text(first->UI_GetLocalRectF(true)));
    // The bar starts where the inline view ends: 30 + 58 = 88. With the 40 wide view it is 40 + 48
    // = 88, and in the column 20 + 68 = 88.
    EXPECT_EQ("(30, 87, 58, 13)", Text(X().UI_GetLocalRectF(true)));
    EXPECT_EQ(4u, view->ChildSize());

    view->SetHorizInlineView(second);
    // Replacing detaches the old view from the scroll view, which is also why the child count
    // stays at 4.
    EXPECT_EQ(nullptr, first->UI_GetParentContainer());
    EXPECT_EQ(second.get(), view->GetHorizInlineView());
    EXPECT_EQ(4u, view->ChildSize());
    EXPECT_EQ("(40, 87, 48, 13)", Text(X().UI_GetLocalRectF(true)));

    view->SetVertInlineView(side);
    EXPECT_EQ("(87, 0, 13, 20)", Text(side->UI_GetLocalRectF(true)));
    EXPECT_EQ("(87, 20, 13, 68)", Text(Y().UI_GetLocalRectF(true)));
    EXPECT_EQ(5u, view->ChildSize());

    // Without a horizontal bar of its own, a list still shows one beside its
    // inline view, even when the content fits.
    Make(8, RectT<float>(0, 0, 50, 50));
    intrusive_ptr<UI_SubView> zoom(new UI_SubView);
    zoom->UI_Show(true);
    zoom->UI_SetLocalRectF(RectT<float>(0, 0, 30, 13));
    view->SetHorizInlineView(zoom);
    EXPECT_TRUE(X().UI_IsShown());
    EXPECT_TRUE(X().IsDisabled());
    // There is no vertical bar here, so the horizontal one runs on to the view's right edge, 30 +
    // 70 = 100, and the viewport loses height alone.
    EXPECT_EQ("(30, 87, 70, 13)", Text(X().UI_GetLocalRectF(true)));
    EXPECT_EQ("(0, 0, 100, 87)", Text(view->GetViewableRectF()));
}

TEST_F(ScrollViewTest, HostMistakesAreRefusedAndChangeNothing)
{
    intrusive_ptr<UI_SubView> parent(new UI_SubView);
    // Puts the view under a node of its own, so that the table can offer an ancestor as the inline
    // view. Taking an ancestor as a child would close a loop in the tree.
    root->ChildRemove(intrusive_ptr<zarnui::ui::UI_Node>(view));
    parent->ChildPushBack(view);
    root->ChildPushBack(parent);
    intrusive_ptr<UI_SubView> held(new UI_SubView);
    parent->ChildPushBack(held);
    intrusive_ptr<UI_SubView> loose(new UI_SubView);
    // Away from zero on both axes, so a refused call that had reset the position would show in the
    // comparison.
    view->OffsetScroll(PointT<float>(-30, -40), nullptr, nullptr, false);
    const Range reversed(10, 5), nan(kNaN, 1);
    struct Case {
        const char* name;
        // Captures by reference are fine here, since a single view serves all the cases and Make
        // is not called again.
        std::function<void()> call;
    } cases[] = {
        {"no horizontal inline view", [&] { view->SetHorizInlineView(nullptr); }},
        {"no vertical inline view", [&] { view->SetVertInlineView(nullptr); }},
        {"the view as its own inline view", [&] { view->SetHorizInlineView(view); }},
        {"an ancestor as inline view", [&] { view->SetVertInlineView(parent); }},
        {"another node's child as inline view", [&] { view->SetHorizInlineView(held); }},
        {"a bar of the view as inline view", [&] { view->SetVertInlineView(intrusive_ptr<UI_SubView>(&X())); }},
        {"a negative bar size", [&] { view->SetScrollBarSize(-1); }},
        {"a bar size of NaN", [&] { view->SetScrollBarSize(kNaN); }},
        {"an infinite bar size", [&] { view->SetScrollBarSize(kInf); }},
        {"a negative scale", [&] { view->SetScale(PointT<float>(-1, 1)); }},
        {"a scale of NaN", [&] { view->SetScale(PointT<float>(kNaN, 1)); }},
        {"an infinite scale", [&] { view->SetScale(PointT<float>(1, kInf)); }},
        {"a content rect of NaN", [&] { view->SetContentRectF(RectT<float>(0, kNaN, 10, 10)); }},
        {"a content rect of negative width", [&] { view->SetContentRectF(RectT<float>(0, 0, -10, 10)); }},
        {"an infinite content rect", [&] { view->SetContentRectF(RectT<float>(0, 0, 10, kInf)); }},
        {"an offset of NaN", [&] { view->OffsetScroll(PointT<float>(kNaN, 0), nullptr, nullptr, true); }},
        {"an infinite offset", [&] { view->OffsetScroll(PointT<float>(0, -kInf), nullptr, nullptr, true); }},
        {"a range of NaN", [&] { view->OffsetScroll(PointT<float>(1, 1), &nan, nullptr, true); }},
        {"a reversed range", [&] { view->OffsetScroll(PointT<float>(1, 1), nullptr, &reversed, true); }},
        {"a rect of NaN into view", [&] { view->ScrollIntoView(RectT<float>(kNaN, 0, 1, 1), true); }},
        {"an infinite rect into view", [&] { view->ScrollIntoView(RectT<float>(0, 0, 1, kInf), true); }},
        {"a pan of no view",
         [&] { (void)PanScrollCapture(intrusive_ptr<UI_ScrollView>(), Mouse(MouseEvent::kActionDown, 1, 1, 2)); }},
        {"a content that has a parent", [&] { (void)intrusive_ptr<UI_ScrollView>(new UI_ScrollView(0, held)); }},
    };
    // What "nothing changed" means in this test: positions, extents, bar and viewport rects,
    // content rect, scale, bar size, child counts and inline views in one string. State added to
    // the view belongs here too.
    auto shape = [&] {
        return Position() + " " + Text(X().GetExtent()) + Text(Y().GetExtent()) + " " +
               Text(X().UI_GetLocalRectF(true)) + Text(Y().UI_GetLocalRectF(true)) +
               Text(view->GetViewableRectF()) + Text(view->GetContentRectF()) + " " + Fmt(view->GetScale().x) +
               Fmt(view->GetScale().y) + " " + Fmt(view->GetScrollBarSize()) + " " +
               std::to_string(view->ChildSize()) + " " + std::to_string(parent->ChildSize()) +
               (view->GetHorizInlineView() || view->GetVertInlineView() ? " inline" : "");
    };
    const std::string before = shape();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RaisesError(c.call, 105, 25));
        // Compared after each case, so a call that changes something before it refuses is caught
        // under its own name.
        EXPECT_EQ(before, shape());
    }
    // A zero scale has no inverse: refused as the geometry error, the view
    // left as it was.
    EXPECT_TRUE(RaisesError([&] { view->SetScale(PointT<float>(0, 1)); }, 107, 0));
    EXPECT_EQ(before, shape());
    EXPECT_TRUE(loose->UI_GetParentContainer() == nullptr);
}

// Keeps the cost of a step independent of the number of children: scrolling should change one
// matrix, not visit the children for repaints.
TEST_F(ScrollViewTest, AWheelStepOverTenThousandChildrenRepaintsNoneAndHitTestsEachAtMostOnce)
{
    const int kChildren = 10000;
    intrusive_ptr<UI_SubView> content(new UI_SubView);
    std::vector<intrusive_ptr<CountingChild>> children;
    for (int i = 0; i < kChildren; ++i) {
        intrusive_ptr<CountingChild> child(new CountingChild);
        // A grid of 100 columns and 100 rows, 20 apart, filling 2000 x 2000. Child 505 is at (100,
        // 100), right where the wheel event below lands.
        child->UI_SetLocalRectF(RectT<float>(float(i % 100) * 20, float(i / 100) * 20, 18, 18));
        child->UI_Show(true);
        content->ChildPushBack(child);
        children.push_back(child);
    }
    root->ChildRemove(intrusive_ptr<zarnui::ui::UI_Node>(view));
    // Built by hand instead of through Make, because the content has to be passed to the
    // constructor.
    view = intrusive_ptr<OpenScrollView>(new OpenScrollView(0, content));
    view->UI_SetLocalRectF(RectT<float>(0, 0, 400, 400));
    view->UI_Show(true);
    root->ChildPushBack(view);
    view->SetContentRectF(RectT<float>(0, 0, 2000, 2000));
    view->Update();
    // Adding the children and the first layout count too, so the counters start again from zero
    // here.
    for (const intrusive_ptr<CountingChild>& c : children)
        c->hitTests = c->invalidations = c->changes = 0;

    // The view's own wheel path, without the dispatch's search for the
    // target that comes before it.
    ASSERT_TRUE(view->UI_DoMouseEvent(view.get(), MouseEvent(MouseEvent::kActionWheel, 0, 0, PointT<float>(100, 100),
                                                             0, zarnui::ui::OS_Event(), -1, 1)));
    // The viewport is 400 - 13 = 387. Unless the step really moved it, the counts below would
    // prove nothing.
    ASSERT_NE(Range(0, 387), Y().GetValue());
    int invalidations = 0, maxHitTests = 0, maxChanges = 0;
    for (const intrusive_ptr<CountingChild>& c : children) {
        invalidations += c->invalidations;
        maxHitTests = std::max(maxHitTests, c->hitTests);
        maxChanges = std::max(maxChanges, c->changes);
    }
    // Repaints are summed, as none is allowed. The other two counts are checked by their maximum,
    // because the limit applies to a single child.
    EXPECT_EQ(0, invalidations);
    EXPECT_LE(maxHitTests, 1);
    // The one matrix change of the step reaches each node of the content once.
    EXPECT_LE(maxChanges, 1);
}

TEST_F(ScrollViewTest, CallsThatMoveNothingRepaintNothing)
{
    struct Case {
        const char* name;
        std::function<void()> call;
    } cases[] = {
        {"a layout for the same content", [&] { view->Update(); }},
        {"the same bar size", [&] { view->SetScrollBarSize(13); }},
        {"the same scale", [&] { view->SetScale(PointT<float>(1, 1)); }},
        {"an offset toward the start from the start",
         [&] { view->OffsetScroll(PointT<float>(10, 10), nullptr, nullptr, true); }},
        {"a visible rect into view", [&] { view->ScrollIntoView(RectT<float>(5, 5, 10, 10), true); }},
        {"a wheel notch away from the user at the top", [&] { Wheel(1); }},
    };
    // Local, while the root belongs to the fixture and outlives it, so the log is detached again
    // at the end of the test.
    Log rootLog;
    root->AttachLog(&rootLog);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rootLog.clear();
        c.call();
        EXPECT_EQ(0, std::count(rootLog.begin(), rootLog.end(), "root:invalidate"));
    }
    // A step that moves repaints.
    view->OffsetScroll(PointT<float>(-10, 0), nullptr, nullptr, true);
    EXPECT_NE(0, std::count(rootLog.begin(), rootLog.end(), "root:invalidate"));
    root->AttachLog(nullptr);
}

TEST_F(ScrollViewTest, AViewThinnerThanItsBarsHidesItsViewportAndComesBackWhenItGrows)
{
    // Below, at and far below the bars' thickness of 13: a side of 5 would leave -8 for the
    // viewport, and 13 leaves exactly nothing.
    for (float side : {5.0f, 13.0f, 0.0f}) {
        SCOPED_TRACE(side);
        view->UI_SetLocalRectF(RectT<float>(0, 0, side, side));
        EXPECT_FALSE(view->GetTransformView()->UI_IsShown());
        // The wheel is sent for every side, but a view of size 0 covers no point, so its answer
        // does not matter there.
        EXPECT_TRUE(Wheel(-1, 1, 0, 2, 2) || side == 0);
        // A negative viewport length must not reach the bars as a range that ends before it
        // starts.
        EXPECT_LE(X().GetValue().first, X().GetValue().second);
        EXPECT_LE(Y().GetValue().first, Y().GetValue().second);
    }
    // Resizing alone has to bring the viewport back, without a call to Update.
    view->UI_SetLocalRectF(RectT<float>(0, 0, 100, 100));
    EXPECT_TRUE(view->GetTransformView()->UI_IsShown());
    EXPECT_EQ("(0, 0, 87, 87)", Text(view->GetViewableRectF()));
}
