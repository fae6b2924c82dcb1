// Scroll bars on a plain node tree: where the arrow buttons go for a bar's
// thickness and length and where the thumb slides between them, buttons that
// are enabled exactly while the bar can scroll, arrow presses that scroll a
// line at once, repeat while held and keep what they scrolled on a release
// outside, a bar that its own buttons do not keep alive, replaced buttons that
// no longer scroll, and the track, button and thumb looks in their theme
// colours through a recording back end.
#include "ControlTestSupport.h"
#include "DrawingTestSupport.h"
#include "RecordingDrawing.h"

#include "UI_ScrollBar.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

using namespace zarntest;
using zarnui::controls::UI_ScrollBar;
using zarnui::controls::UI_ScrollButton;
using zarnui::controls::UI_ScrollThumb;
typedef std::pair<float, float> Range;

namespace {

const unsigned long kHorizontal = 2, kVertical = 4, kNoButtons = 8;

int gLiveBars = 0;

// A scroll bar that counts itself and opens its geometry to the tests.
class TestScrollBar : public UI_ScrollBar {
public:
    explicit TestScrollBar(unsigned long flags) : UI_ScrollBar(flags) { ++gLiveBars; }
    ~TestScrollBar() override { --gLiveBars; }

    using UI_ScrollBar::GetScrollButton;
    using UI_ScrollBar::GetScrollThumb;
    using UI_ScrollBar::GetSlideableRect;
};

typedef intrusive_ptr<TestScrollBar> TestScrollBarP;

std::string RangeText(const Range& r) { return "(" + Fmt(r.first) + ", " + Fmt(r.second) + ")"; }

// A horizontal bar of the default thickness at (10, 20) in the root, 200
// long: buttons 15 long at each end leave 170 units of track between them.
// It shows (0, 10) of (0, 100): a line is 1.
class ScrollBarTest : public ::testing::Test {
protected:
    static const int kLeft = 10;
    static const int kTop = 20;

    ScrollBarTest()
    {
        root = TimerRootP(new TimerRoot);
        bar = TestScrollBarP(new TestScrollBar(kHorizontal));
        bar->UI_SetLocalRectF(RectT<float>(kLeft, kTop, 200, 13));
        bar->UI_Show(true);
        root->ChildPushBack(bar);
        bar->SetExtent(Range(0, 100));
        bar->SetValue(Range(0, 10));
        bar->NotifyWhenChanged(ChangedLogger(&log));
        bar->NotifyWhenChangedInteractively(InteractiveLogger(&log));
    }
    ~ScrollBarTest() override { manager.EndInputCapture(true); }

    // Positions in the bar's own coordinates.
    void Move(float x, float y = 6)
    {
        root->UI_UpdateMouseOverState(Mouse(MouseEvent::kActionMouseOver, kLeft + x, kTop + y, 0, 0));
        root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionMove, kLeft + x, kTop + y, 0, 0), false);
    }
    void Press(float x, float y = 6)
    {
        Move(x, y);
        root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionDown, kLeft + x, kTop + y, 1, 1), false);
    }
    void Release(float x, float y = 6)
    {
        Move(x, y);
        root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionUp, kLeft + x, kTop + y, 1, 1), false);
    }
    // Fires every live timer once, as the native timers would.
    void Tick()
    {
        for (zarnui::ui::UI_NodeTimerData* record : root->Timers().GetTimers())
            root->UI_DispatchPossibleTimer(record);
    }
    std::string Value() const { return RangeText(bar->GetValue()); }

    TestNodeManager manager;
    TimerRootP root;
    TestScrollBarP bar;
    Log log;
};

} // namespace

TEST(ScrollBarGeometry, ButtonsTakeTheirLengthFromTheThicknessAndShareAShortBar)
{
    struct Case {
        const char* name;
        unsigned long flags;
        RectT<float> bar;
        RectT<float> start, end, slideable;
    } cases[] = {
        {"the default thickness 13 gives buttons 15 long", kHorizontal, {5, 7, 200, 13},
         {0, 0, 15, 13}, {185, 0, 15, 13}, {15, 0, 170, 13}},
        {"upright, the buttons stand at top and bottom", kVertical, {5, 7, 13, 120},
         {0, 0, 13, 15}, {0, 105, 13, 15}, {0, 15, 13, 90}},
        {"a bar 20 long: two buttons of 10 and no track", kHorizontal, {0, 0, 20, 13},
         {0, 0, 10, 13}, {10, 0, 10, 13}, {10, 0, 0, 13}},
        {"shorter than two buttons: halves, not rounded", kVertical, {0, 0, 13, 25},
         {0, 0, 13, 12.5f}, {0, 12.5f, 13, 12.5f}, {0, 12.5f, 13, 0}},
        {"thickness 20: 18 x 15 / 11 = 24.5 rounds to 25", kHorizontal, {0, 0, 100, 20},
         {0, 0, 25, 20}, {75, 0, 25, 20}, {25, 0, 50, 20}},
        {"thickness 8: 8.2 rounds to 8", kHorizontal, {0, 0, 100, 8},
         {0, 0, 8, 8}, {92, 0, 8, 8}, {8, 0, 84, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestScrollBarP bar(new TestScrollBar(c.flags));
        ASSERT_EQ(3u, bar->ChildSize());
        bar->UI_SetLocalRectF(c.bar);
        EXPECT_EQ(c.start, bar->GetScrollButton(true)->UI_GetLocalRectF(true));
        EXPECT_EQ(c.end, bar->GetScrollButton(false)->UI_GetLocalRectF(true));
        EXPECT_EQ(c.slideable, bar->GetSlideableRect());
        EXPECT_EQ("UI_ScrollButton", bar->GetScrollButton(true)->UI_GetNodeID());
    }
}

TEST(ScrollBarGeometry, WithoutButtonsTheThumbSlidesAlongTheWholeBar)
{
    TestScrollBarP bar(new TestScrollBar(kNoButtons | kHorizontal));
    EXPECT_EQ(1u, bar->ChildSize());
    bar->UI_SetLocalRectF(RectT<float>(0, 0, 100, 13));
    bar->SetExtent(Range(0, 100));
    bar->SetValue(Range(50, 60));
    EXPECT_EQ(RectT<float>(0, 0, 100, 13), bar->GetSlideableRect());
    // 10 of 100 long, raised to the thickness; at 50 / 90 of the free 87.
    EXPECT_EQ(RectT<float>(48, 0, 13, 13), bar->GetScrollThumbRect());
    EXPECT_TRUE(RaisesError([&] { bar->GetScrollButton(true); }, 105, 21));
    EXPECT_EQ(std::string("UI_ScrollBar"), bar->UI_GetNodeID());
    EXPECT_EQ(std::string("UI_ScrollThumb"), bar->GetScrollThumb()->UI_GetNodeID());
}

TEST(ScrollBarGeometry, TheButtonsAreEnabledExactlyWhileTheBarCanScroll)
{
    TestScrollBarP bar(new TestScrollBar(kVertical));
    // A new bar's value is unknown: nothing to scroll.
    EXPECT_FALSE(bar->IsScrollable());
    EXPECT_TRUE(bar->GetScrollButton(true)->IsDisabled());
    EXPECT_TRUE(bar->GetScrollButton(false)->IsDisabled());
    bar->UI_SetLocalRectF(RectT<float>(0, 0, 13, 200));
    struct Case {
        const char* name;
        Range extent, value;
        bool scrollable;
    } cases[] = {
        {"a part of a larger content", {0, 100}, {20, 30}, true},
        {"the whole content", {0, 100}, {0, 100}, false},
        {"a content no larger than the view", {0, 10}, {0, 20}, false},
        {"a value past the end is kept as it is", {0, 100}, {95, 105}, false},
        {"an empty content", {0, 0}, {0, 0}, false},
        {"scrollable again", {0, 1000}, {0, 100}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bar->SetExtent(c.extent);
        bar->SetValue(c.value);
        EXPECT_EQ(RangeText(c.value), RangeText(bar->GetValue()));
        EXPECT_EQ(c.scrollable, bar->IsScrollable());
        EXPECT_EQ(!c.scrollable, bar->GetScrollButton(true)->IsDisabled());
        EXPECT_EQ(!c.scrollable, bar->GetScrollButton(false)->IsDisabled());
        EXPECT_EQ(c.scrollable, bar->GetScrollThumb()->UI_IsShown());
    }
}

TEST_F(ScrollBarTest, AnArrowPressScrollsOneLineAtOnceAndTheReleaseOnItFinishes)
{
    Press(190);
    EXPECT_EQ("(1, 11)", Value());
    EXPECT_EQ((Log{"begin", "continue 0"}), log);
    Release(190);
    EXPECT_EQ("(1, 11)", Value());
    EXPECT_EQ((Log{"begin", "continue 0", "finish", "changed"}), log);
    log.clear();
    Press(5);
    Release(5);
    EXPECT_EQ("(0, 10)", Value());
    EXPECT_EQ((Log{"begin", "continue 0", "finish", "changed"}), log);
}

TEST_F(ScrollBarTest, AHeldArrowRepeatsAfterTheDelayAndAReleaseOutsideKeepsWhatItScrolled)
{
    bar->SetLineSize(5);
    Press(190);
    Tick(); // before the delay: no repeat
    EXPECT_EQ("(5, 15)", Value());
    Sleep(300);
    Tick();
    EXPECT_EQ("(10, 20)", Value());
    Tick();
    EXPECT_EQ("(15, 25)", Value());
    Move(190, 60); // off the button: the button stops repeating
    Tick();
    EXPECT_EQ("(15, 25)", Value());
    Release(190, 60);
    EXPECT_EQ("(15, 25)", Value());
    EXPECT_EQ((Log{"begin", "continue 0", "continue 0", "continue 0", "cancel"}), log);
}

TEST_F(ScrollBarTest, AnArrowPressAtTheEndItPointsToMovesNothingButStillCloses)
{
    Press(5);
    Release(5);
    EXPECT_EQ("(0, 10)", Value());
    EXPECT_EQ((Log{"begin", "finish", "changed"}), log);
}

TEST_F(ScrollBarTest, ATrackPressPagesAndAThumbPressDragsForTheBar)
{
    Press(150);
    EXPECT_EQ("(10, 20)", Value());
    Release(150);
    log.clear();
    const RectT<float> thumb = bar->GetScrollThumbRect();
    Press(thumb.left + 5);
    EXPECT_TRUE(bar->IsSliderThumbCaptured(manager.GetInputCapture()));
    Move(thumb.left + 5 + 17); // 153 free units of track for 90 of value
    EXPECT_EQ("(20, 30)", Value());
    Release(thumb.left + 5 + 17);
    EXPECT_EQ((Log{"begin", "continue 0", "finish", "changed"}), log);
}

TEST_F(ScrollBarTest, ADisabledBarsButtonsTakeNoPress)
{
    bar->SetValue(Range(0, 100));
    Press(190);
    Release(190);
    EXPECT_EQ("(0, 100)", Value());
    EXPECT_TRUE(log.empty());
}

TEST_F(ScrollBarTest, ABarWithItsButtonsIsFreedAndAButtonThatOutlivesItCallsNothing)
{
    Press(190);
    Release(190);
    intrusive_ptr<zarnui::controls::UI_Button> kept(bar->GetScrollButton(false));
    root->DeleteChildren();
    bar.reset();
    EXPECT_EQ(0, gLiveBars);
    // The host's button, pressed where the host put it, scrolls no bar.
    kept->UI_SetLocalRectF(RectT<float>(0, 0, 15, 13));
    kept->SetDisabled(false);
    kept->UI_Show(true);
    root->ChildPushBack(kept);
    root->UI_UpdateMouseOverState(Mouse(MouseEvent::kActionMouseOver, 5, 5, 0, 0));
    root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionDown, 5, 5, 1, 1), false);
    root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionUp, 5, 5, 1, 1), false);
    EXPECT_FALSE(manager.GetInputCapture());
}

TEST_F(ScrollBarTest, InstalledButtonsReplaceTheOldOnesWhichNoLongerScroll)
{
    intrusive_ptr<zarnui::controls::UI_Button> oldEnd(bar->GetScrollButton(false));
    TestButtonP start(new TestButton), end(new TestButton);
    bar->InstallScrollButtons(start.get(), end.get());
    ASSERT_EQ(3u, bar->ChildSize());
    EXPECT_EQ(start.get(), bar->GetScrollButton(true));
    EXPECT_EQ(end.get(), bar->GetScrollButton(false));
    EXPECT_EQ(nullptr, oldEnd->UI_GetParentNode());
    // Placed and enabled at once.
    EXPECT_EQ(RectT<float>(185, 0, 15, 13), end->UI_GetLocalRectF(true));
    EXPECT_FALSE(end->IsDisabled());
    EXPECT_TRUE(end->UI_IsShown());
    Press(190);
    Release(190);
    EXPECT_EQ("(1, 11)", Value());

    // Swapped, each button hears the bar once: one line a press.
    bar->InstallScrollButtons(end.get(), start.get());
    EXPECT_EQ(end.get(), bar->GetScrollButton(true));
    log.clear();
    Press(190);
    Release(190);
    EXPECT_EQ("(2, 12)", Value());
    EXPECT_EQ((Log{"begin", "continue 0", "finish", "changed"}), log);

    // The old button, in another tree, moves nothing.
    intrusive_ptr<TimerRoot> other(new TimerRoot);
    oldEnd->UI_SetLocalRectF(RectT<float>(0, 0, 15, 13));
    oldEnd->UI_Show(true);
    other->ChildPushBack(oldEnd);
    other->UI_UpdateMouseOverState(Mouse(MouseEvent::kActionMouseOver, 5, 5, 0, 0));
    other->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionDown, 5, 5, 1, 1), false);
    other->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionUp, 5, 5, 1, 1), false);
    EXPECT_EQ("(2, 12)", Value());
}

TEST_F(ScrollBarTest, InstallingButtonsThatCannotBeTheBarsChangesNothing)
{
    TestButtonP a(new TestButton), b(new TestButton), held(new TestButton);
    root->ChildPushBack(held);
    const intrusive_ptr<zarnui::ui::UI_Node> thumb = bar->ChildGet(0);
    const intrusive_ptr<zarnui::ui::UI_Node> start = bar->ChildGet(1);
    UI_ScrollThumb* ownThumb = bar->GetScrollThumb();
    struct Case {
        const char* name;
        zarnui::controls::UI_Button* upLeft;
        zarnui::controls::UI_Button* downRight;
    } cases[] = {
        {"no first button", nullptr, b.get()},
        {"no second button", a.get(), nullptr},
        {"one button for both ends", a.get(), a.get()},
        {"a button of another container", a.get(), held.get()},
        {"the bar's own thumb", ownThumb, a.get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RaisesError([&] { bar->InstallScrollButtons(c.upLeft, c.downRight); }, 105, 25));
        ASSERT_EQ(3u, bar->ChildSize());
        EXPECT_EQ(thumb, bar->ChildGet(0));
        EXPECT_EQ(start, bar->ChildGet(1));
        EXPECT_EQ(root.get(), held->UI_GetParentNode());
    }

    // A button the bar lies in, given second: the first stays out too.
    TestButtonP outer(new TestButton);
    intrusive_ptr<UI_ScrollBar> inner(new UI_ScrollBar(UI_ScrollBar::kScrollBarHorizontal));
    outer->ChildPushBack(inner);
    const intrusive_ptr<zarnui::ui::UI_Node> innerStart = inner->ChildGet(1);
    EXPECT_TRUE(RaisesError([&] { inner->InstallScrollButtons(a.get(), outer.get()); }, 105, 25));
    ASSERT_EQ(3u, inner->ChildSize());
    EXPECT_EQ(innerStart, inner->ChildGet(1));
    EXPECT_EQ(nullptr, a->UI_GetParentNode());
    EXPECT_EQ(outer.get(), inner->UI_GetParentNode());
}

// --- Looks ------------------------------------------------------------------------------------

namespace {

using zarnui::pinxel::Pinxel;

const unsigned long kDown = 1, kOver = 2, kDisabled = 4;

std::string IdOf(const zarnui::pinxel::ColorRGBA& c)
{
    const Argb argb = ToArgb(c);
    for (unsigned id = 0; id < unsigned(zarnui::ui::kUIColorCount); ++id)
        if (ToArgb(TestColour(id)) == argb)
            return std::to_string(id);
    return "?";
}

// Each call in order, with the arrow glyph's (a pushed state that the face
// transforms at once) as one entry: "push", "pop", "glyph",
// "fill 131 (0, 0, 100, 13)", "line 130 (99, 1)-(99, 12)", "shade 137-138".
Log Calls(const Recording& rec)
{
    Log out;
    const std::vector<SurfaceCall>& calls = rec.surface.calls;
    auto pt = [](float x, float y) { return "(" + Fmt(x) + ", " + Fmt(y) + ")"; };
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const SurfaceCall& c = calls[i];
        switch (c.kind) {
        case SurfaceCall::kPush:
            if (i + 1 < calls.size() && calls[i + 1].kind == SurfaceCall::kTransform) {
                out.push_back("glyph");
                while (i + 1 < calls.size() && !(calls[i + 1].kind == SurfaceCall::kPop && calls[i + 1].depth == c.depth + 1))
                    ++i;
                ++i;
            } else {
                out.push_back("push");
            }
            break;
        case SurfaceCall::kPop:
            out.push_back("pop");
            break;
        case SurfaceCall::kFill: {
            const std::vector<float>& v = c.path.front().v;
            out.push_back("fill " + IdOf(c.colour) + " (" + Fmt(v[0]) + ", " + Fmt(v[1]) + ", " + Fmt(v[2]) + ", " +
                          Fmt(v[3]) + ")");
            break;
        }
        case SurfaceCall::kStroke:
            out.push_back("line " + IdOf(c.colour) + " " + pt(c.path[0].v[0], c.path[0].v[1]) + "-" +
                          pt(c.path[1].v[0], c.path[1].v[1]) + (c.width == 1 ? "" : " wide"));
            break;
        case SurfaceCall::kShade:
            out.push_back("shade " + IdOf(c.shader.colours.front()) + "-" + IdOf(c.shader.colours.back()));
            break;
        default:
            break;
        }
    }
    return out;
}

int Count(const Recording& rec, SurfaceCall::Kind kind) { return int(rec.surface.Of(kind).size()); }

class ScrollBarLooks : public ::testing::Test {
protected:
    ScTestTheme theme;
};

} // namespace

TEST_F(ScrollBarLooks, TheTrackDimsWhenDisabledOrUnknownAndADimmedUprightBarDrawsNoTopAndBottomLines)
{
    const RectT<float> r(0, 0, 100, 13);
    const Log sides = {"line 130 (99, 1)-(99, 12)", "line 129 (1, 1)-(1, 12)"};
    const Log ends = {"line 128 (99, 12)-(1, 12)", "line 127 (1, 1)-(99, 1)"};
    struct Case {
        const char* name;
        unsigned long state, flags;
        bool unknown;
        bool dimmed, ends;
    } cases[] = {
        {"enabled upright", 0, kVertical, false, false, true},
        {"enabled across", kOver, kHorizontal, false, false, true},
        {"disabled upright", kDisabled, kVertical, false, true, false},
        {"disabled across", kDisabled, kHorizontal, false, true, true},
        {"unknown upright", 0, kVertical, true, true, false},
        {"without buttons, disabled: its flag 2 still counts", kDisabled, kNoButtons | kHorizontal, false, true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recording rec;
        UI_ScrollBar::Draw(c.state, c.flags, c.unknown, RectT<float>(), RectT<float>(), r, &rec.context);
        Log expected = {"push", c.dimmed ? "fill 132 (0, 0, 100, 13)" : "fill 131 (0, 0, 100, 13)",
                        c.dimmed ? "fill 126 (1, 1, 98, 11)" : "fill 125 (1, 1, 98, 11)"};
        expected.insert(expected.end(), sides.begin(), sides.end());
        if (c.ends)
            expected.insert(expected.end(), ends.begin(), ends.end());
        expected.push_back("pop");
        EXPECT_EQ(expected, Calls(rec));
        EXPECT_EQ(0, rec.surface.Depth());
    }
}

TEST_F(ScrollBarLooks, ArrowButtonsDrawABackgroundOnlyWhenEnabledAndPressedOrHovered)
{
    struct Case {
        const char* name;
        bool upLeft, vertical;
        unsigned long state;
        Log expected;
    } cases[] = {
        {"plain: the glyph alone", true, true, 0, {"push", "glyph", "pop"}},
        {"disabled and hovered: the glyph alone", false, false, kDisabled | kOver, {"push", "glyph", "pop"}},
        {"hovered start button, upright", true, true, kOver,
         {"push", "line 129 (1, 15.5)-(12, 15.5)", "line 141 (1, 14.5)-(12, 14.5)", "shade 137-138",
          "shade 133-134", "glyph", "pop"}},
        {"pressed end button, upright", false, true, kDown | kOver,
         {"push", "line 142 (1, 0.5)-(12, 0.5)", "shade 139-140", "shade 135-136", "glyph", "pop"}},
        {"pressed start button, across", true, false, kDown,
         {"push", "line 129 (15.5, 1)-(15.5, 12)", "line 142 (14.5, 1)-(14.5, 12)", "shade 139-140",
          "shade 135-136", "glyph", "pop"}},
        {"hovered end button, across", false, false, kOver,
         {"push", "line 141 (0.5, 1)-(0.5, 12)", "shade 137-138", "shade 133-134", "glyph", "pop"}},
    };
    TestNodeManager manager;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimerRootP root(new TimerRoot);
        intrusive_ptr<UI_ScrollButton> button(new UI_ScrollButton(c.upLeft, c.vertical));
        button->UI_SetLocalRectF(c.vertical ? RectT<float>(0, 0, 13, 15) : RectT<float>(0, 0, 15, 13));
        button->UI_Show(true);
        root->ChildPushBack(button);
        button->SetDownState((c.state & kDown) != 0);
        button->SetDisabled((c.state & kDisabled) != 0);
        const float away = (c.state & kOver) ? 5.0f : 200.0f;
        root->UI_UpdateMouseOverState(Mouse(MouseEvent::kActionMouseOver, away, 5, 0, 0));
        Recording rec;
        button->UI_Draw(&rec.context);
        EXPECT_EQ(c.expected, Calls(rec));
        EXPECT_EQ(0, rec.surface.Depth());
    }
}

TEST_F(ScrollBarTest, AThumbDrawsItsPlainHoveredAndDraggedLooks)
{
    ScTestTheme theme;
    UI_ScrollThumb* thumb = bar->GetScrollThumb();
    const RectT<float> r = thumb->UI_GetLocalRectF(false);
    // 170 units of track show 10 of 100: 17 long.
    ASSERT_EQ(RectT<float>(0, 0, 17, 13), r);
    auto looks = [&](unsigned a, unsigned bc, unsigned d) {
        // Its shadow is the bar's: all the thumb draws lies in its rectangle.
        return Log{"push", "fill " + std::to_string(d) + " (0, 0, 17, 13)",
                   "shade " + std::to_string(bc) + "-" + std::to_string(bc + 1),
                   "fill " + std::to_string(a) + " (2, 2, 13, 9)", "pop"};
    };
    {
        Recording rec;
        thumb->UI_Draw(&rec.context);
        EXPECT_EQ(looks(143, 146, 152), Calls(rec));
    }
    const float over = bar->GetScrollThumbRect().left + 5;
    Move(over);
    {
        Recording rec;
        thumb->UI_Draw(&rec.context);
        EXPECT_EQ(looks(144, 148, 153), Calls(rec));
    }
    // While the bar drags it, the thumb draws pressed, though the bar
    // holds the capture.
    Press(over);
    ASSERT_TRUE(bar->IsSliderThumbCaptured(manager.GetInputCapture()));
    {
        Recording rec;
        thumb->UI_Draw(&rec.context);
        EXPECT_EQ(looks(145, 150, 154), Calls(rec));
    }
    Release(over);
}

TEST_F(ScrollBarTest, ABarPaintsItsTrackThenItsPartsWithOneStateEach)
{
    ScTestTheme theme;
    Move(100); // over the track: the buttons show their glyphs alone
    Recording rec;
    bar->UI_Draw(&rec.context);
    const Log calls = Calls(rec);
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ("push", calls[0]);
    EXPECT_EQ("fill 131 (0, 0, 200, 13)", calls[1]);
    // One state for the track and one for the thumb's shadow; for each of
    // the three children the node's own and the part's; the two arrow
    // glyphs'.
    EXPECT_EQ(1 + 1 + 3 * 2 + 2, Count(rec, SurfaceCall::kPush));
    // The track's four lines and the thumb's shadow.
    EXPECT_EQ(5, Count(rec, SurfaceCall::kStroke));
    EXPECT_EQ(0, rec.surface.Depth());
}
