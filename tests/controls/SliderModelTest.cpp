// The slider model on a plain node tree: where the thumb goes and when it
// hides, line and page steps with their automatic sizes, moves clamped to
// the extent (and ranges outside it pulled back), the wheel and the arrow
// keys with the messages of a user scroll, the drag, jump and paging
// gestures driven through the root as a window would, and what a careless
// host may hand it.
#include "SliderTestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <limits>
#include <string>

using namespace zarntest;
using zarnui::controls::kSliderBackgroundClickJumps;
using zarnui::controls::kSliderBackgroundClickPages;
using zarnui::controls::SliderBackgroundClickBehavior;
using zarnui::controls::SliderPagingCapture;
using zarnui::controls::SliderThumbCapture;
// first is the start and second the end. Equal ends are a valid one-value range, while
// SetValueRange refuses an end before the start.
typedef TestSlider::Range Range;

namespace {

// A horizontal slider at (10, 20) in the root, 113 long and 20 thick, its
// thumb at least 13 long: a one-value range leaves 100 units of free track,
// one per unit of the extent (0, 100).
class SliderModelTest : public ::testing::Test {
protected:
    // Positions in the helpers below are relative to the slider and get these offsets added. As
    // both are non-zero and differ, mixing up root and slider coordinates, or x and y, shows in
    // the results.
    static const int kLeft = 10;
    static const int kTop = 20;

    // With 113 units of track and a thumb of 13, a one-value range moves one unit per unit of
    // value, so most expected numbers can be read directly as positions. The listeners are added
    // last, which keeps the setup out of the log. No value is set, so a test starts with an
    // unknown one.
    SliderModelTest()
    {
        root = TimerRootP(new TimerRoot);
        slider = TestSliderP(new TestSlider);
        slider->minimumThumb = 13;
        slider->UI_SetLocalRectF(RectT<float>(kLeft, kTop, 113, 20));
        slider->UI_Show(true);
        root->ChildPushBack(slider);
        slider->SetExtent(Range(0, 100));
        slider->NotifyWhenChanged(ChangedLogger(&log));
        slider->NotifyWhenChangedInteractively(InteractiveLogger(&log));
    }
    // The body runs before the members are destroyed, so a gesture that a test left open ends
    // while the slider and the log it reports to still exist.
    ~SliderModelTest() override { manager.EndInputCapture(true); }

    // Positions along the slider, in its own coordinates.
    bool Press(float x, float y = 10, unsigned char mods = 0)
    {
        // The pointer has to arrive before the button goes down, as in a window, so that the root
        // already knows which node is under it.
        Move(x, y, mods);
        return root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionDown, kLeft + x, kTop + y, 1, 1, mods), false);
    }
    void Move(float x, float y = 10, unsigned char mods = 0)
    {
        // The root's mouse-over state is brought up to date first, then the move itself is sent.
        // The modifiers go into both events; a drag passes them on in its continue message.
        root->UI_UpdateMouseOverState(Mouse(MouseEvent::kActionMouseOver, kLeft + x, kTop + y, 0, 0, mods));
        root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionMove, kLeft + x, kTop + y, 0, 0, mods), false);
    }
    void Release(float x, float y = 10)
    {
        // Sends no move first, so a release at another place adds no continue message of its own.
        root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionUp, kLeft + x, kTop + y, 1, 1), false);
    }
    bool Wheel(int notches, float x = 50)
    {
        // The event sits at half the slider's thickness. Negative notches scroll toward the end,
        // positive ones toward the start.
        const MouseEvent e(MouseEvent::kActionWheel, 0, 0, PointT<float>(kLeft + x, kTop + 10), 0,
                           zarnui::ui::OS_Event(), notches, 1);
        return root->UI_DispatchMouseEvent(e, false);
    }
    bool Key(short vk, unsigned char mods = 0)
    {
        // Goes straight to the slider, so the key tests do not depend on where the keyboard focus
        // is.
        return zarnui::ui::UI_Node::UI_DispatchKeyboardEvent(slider.get(), KeyDown(vk, mods));
    }
    bool Captured() const { return manager.GetActiveInputCapture(nullptr).get() != nullptr; }
    // Fires every live timer of the slider once, as the native timers would.
    void Tick()
    {
        // Firing a timer does not skip the paging delay: a tick that comes too early changes
        // nothing, which is why the paging tests sleep before they tick.
        for (zarnui::ui::UI_NodeTimerData* record : root->Timers().GetTimers())
            if (record->GetNode() == slider.get())
                root->UI_DispatchPossibleTimer(record);
    }
    int SliderTimers()
    {
        int n = 0;
        // The comparison adds 1 for a timer of the slider and 0 for one of another node.
        for (zarnui::ui::UI_NodeTimerData* record : root->Timers().GetTimers())
            n += record->GetNode() == slider.get();
        return n;
    }
    RectT<float> Thumb() const { return slider->GetThumbRect(); }

    // Declared first and therefore destroyed last, after the nodes that were made under it.
    TestNodeManager manager;
    TimerRootP root;
    TestSliderP slider;
    Log log;
};

} // namespace

// The thumb's length is the range's share of the track, raised to the minimum; its place is the
// range's share of what stays free. For 20 to 30 of 100 on 100 units, 10 is raised to 13, leaving
// 87 units of track for 90 of value: 20 / 90 * 87 = 19.3, placed at 19. The thumb hides when the
// track is shorter than one and a half thumbs, or when the range leaves the extent or fills it.
TEST_F(SliderModelTest, TheThumbCoversTheRangeInProportionAndHidesWhenItCannotShowIt)
{
    struct Case {
        const char* name;
        bool horizontal;
        RectT<float> slideable;
        // Minus one leaves the choice to the slider, which then takes its thickness.
        float minimum;
        Range range;
        Range extent;
        bool shown;
        // Compared only when the thumb shows; the hidden cases leave it empty.
        RectT<float> thumb;
    } cases[] = {
        {"a thumb 13 long needs 19.5 units: 19 hide it", true, {0, 0, 19, 20}, 13, {20, 30}, {0, 100}, false, {}},
        {"19.5 units are enough", true, {0, 0, 19.5f, 20}, 13, {0, 0}, {0, 100}, true, {0, 0, 13, 20}},
        {"a tenth of 100 is raised to the minimum", true, {0, 0, 100, 20}, 13, {20, 30}, {0, 100}, true,
         {19, 0, 13, 20}},
        {"a one-value range at the start", true, {0, 0, 100, 20}, 13, {0, 0}, {0, 100}, true, {0, 0, 13, 20}},
        {"halves round upward", true, {0, 0, 100, 20}, 13, {50, 50}, {0, 100}, true, {44, 0, 13, 20}},
        {"the thumb's length follows the range", true, {0, 0, 200, 20}, 13, {25, 75}, {0, 100}, true,
         {50, 0, 100, 20}},
        {"a vertical slider along y from its slideable start", false, {2, 10, 16, 100}, 13, {20, 30}, {0, 100},
         true, {2, 29, 16, 13}},
        {"a range past the extent's end", true, {0, 0, 100, 20}, 13, {95, 105}, {0, 100}, false, {}},
        {"a range before the extent's start", true, {0, 0, 100, 20}, 13, {-5, 5}, {0, 100}, false, {}},
        {"the whole extent", true, {0, 0, 100, 20}, 13, {0, 100}, {0, 100}, false, {}},
        {"an empty extent", true, {0, 0, 100, 20}, 13, {5, 5}, {5, 5}, false, {}},
        {"an inverted extent", true, {0, 0, 100, 20}, 13, {50, 50}, {100, 0}, false, {}},
        {"the default minimum is the thickness", true, {0, 0, 100, 20}, -1, {0, 0}, {0, 100}, true,
         {0, 0, 20, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSliderP s(new TestSlider(c.horizontal));
        // The track is set apart from the slider's own rectangle, which stays 200 by 20 for every
        // case. Both settings come before the value, because setting the value is what places the
        // thumb.
        s->slideable = c.slideable;
        s->minimumThumb = c.minimum;
        s->UI_SetLocalRectF(RectT<float>(0, 0, 200, 20));
        // No value has been set yet, so there is nothing for the thumb to show.
        EXPECT_FALSE(s->ThumbShown());
        s->SetExtent(c.extent);
        s->SetValueRange(c.range);
        EXPECT_EQ(c.shown, s->ThumbShown());
        if (c.shown) {
            EXPECT_EQ(c.thumb, s->GetThumbRect());
        }
    }
}

TEST_F(SliderModelTest, ANewSliderIsUnknownAndNotSlideableUntilAValueIsSet)
{
    EXPECT_TRUE(slider->IsValueUnknown());
    EXPECT_FALSE(slider->IsSlideable());
    EXPECT_FALSE(slider->ThumbShown());
    // The base class used directly, without a thumb: its node name can be read before any is
    // installed.
    const intrusive_ptr<UI_SliderT<float>> plain(new UI_SliderT<float>(true));
    EXPECT_EQ(std::string("UI_SliderT"), std::string(plain->UI_GetNodeID()));
    // Zero to zero is a value like any other. The slider tells it from an unknown one, although
    // both would stand at the start.
    slider->SetValueRange(Range(0, 0));
    EXPECT_TRUE(slider->IsValueKnown());
    EXPECT_TRUE(slider->ThumbShown());
    // A size change places the thumb again: the slideable area is the
    // slider's own rectangle here.
    slider->SetValueRange(Range(40, 40));
    EXPECT_EQ(RectT<float>(40, 0, 13, 20), Thumb());
    // The free track grows from 100 to 213 - 13 = 200 units, so the same value of 40 moves the
    // thumb from 40 to 80 without a new value being set.
    slider->UI_SetLocalRectF(RectT<float>(kLeft, kTop, 213, 20));
    EXPECT_EQ(RectT<float>(80, 0, 13, 20), Thumb());
    EXPECT_TRUE(log.empty());
}

TEST_F(SliderModelTest, LinesAndPagesHaveTheirSetSizesOrAutomaticOnes)
{
    struct Case {
        const char* name;
        Range range;
        double page, line;
        bool towardStart, isPage;
        // A negative count turns the direction round: three lines of 1 from 50 to 60 end at 47 to
        // 57.
        int count;
        Range expected;
    } cases[] = {
        {"automatic page: the range's length", {20, 30}, 0, 0, false, true, 1, {30, 40}},
        {"automatic line: a tenth of it", {20, 30}, 0, 0, false, false, 1, {21, 31}},
        {"a point pages by a fifth of the extent", {5, 5}, 0, 0, false, true, 1, {25, 25}},
        {"and scrolls lines by a tenth of that", {5, 5}, 0, 0, false, false, 1, {7, 7}},
        {"toward the start", {50, 60}, 0, 0, true, true, 2, {30, 40}},
        {"set sizes", {50, 50}, 7, 3, true, false, 4, {38, 38}},
        {"a set page", {50, 50}, 7, 3, false, true, 1, {57, 57}},
        {"clamped at the end", {85, 95}, 0, 0, false, true, 1, {90, 100}},
        {"no count, no step", {50, 60}, 0, 0, false, true, 0, {50, 60}},
        {"a negative count goes the other way", {50, 60}, 0, 0, false, false, -3, {47, 57}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slider->SetValueRange(c.range);
        // Set anew for every case, since the slider is shared and keeps the sizes of the case
        // before.
        slider->SetPageSize(c.page);
        slider->SetLineSize(c.line);
        slider->Scroll(c.towardStart, c.isPage, c.count);
        EXPECT_EQ(RangeText(c.expected), RangeText(slider->GetValueRange()));
    }
    EXPECT_TRUE(log.empty()); // a scroll from code tells nobody
}

TEST_F(SliderModelTest, OffsetsStopAtTheExtentAndPullARangeOutsideItBack)
{
    slider->SetValueRange(Range(80, 90));
    // The range is 10 long, so its start can go no further than 90. Of the 50 asked for, 10 are
    // used, and the call still returns true because something moved.
    EXPECT_TRUE(slider->OffsetScroll(50));
    EXPECT_EQ(RangeText(Range(90, 100)), RangeText(slider->GetValueRange()));
    // False means that the range stayed as it was, be it already at the end or the offset 0.
    EXPECT_FALSE(slider->OffsetScroll(50));
    EXPECT_FALSE(slider->OffsetScroll(0));
    EXPECT_TRUE(slider->OffsetScroll(-200));
    EXPECT_EQ(RangeText(Range(0, 10)), RangeText(slider->GetValueRange()));

    // Kept as given, not slideable; a move in either direction brings it
    // toward the extent.
    slider->SetValueRange(Range(110, 120));
    EXPECT_EQ(RangeText(Range(110, 120)), RangeText(slider->GetValueRange()));
    EXPECT_FALSE(slider->IsSlideable());
    EXPECT_FALSE(slider->ThumbShown());
    // Adding 5 would lead further out, to 115. The result is clamped as a whole instead, so the
    // range lands on the last 10 units of the extent whatever the sign of the offset.
    EXPECT_TRUE(slider->OffsetScroll(5));
    EXPECT_EQ(RangeText(Range(90, 100)), RangeText(slider->GetValueRange()));
    EXPECT_TRUE(slider->IsSlideable());
    EXPECT_TRUE(slider->ThumbShown());
    slider->SetValueRange(Range(-30, -20));
    EXPECT_TRUE(slider->OffsetScroll(-5));
    EXPECT_EQ(RangeText(Range(0, 10)), RangeText(slider->GetValueRange()));

    // A move makes an unknown value known.
    TestSliderP fresh(new TestSlider);
    fresh->SetExtent(Range(0, 100));
    // The unset range counts from 0, so an offset of 10 gives 10 to 10.
    EXPECT_TRUE(fresh->OffsetScroll(10));
    EXPECT_TRUE(fresh->IsValueKnown());
    EXPECT_EQ(RangeText(Range(10, 10)), RangeText(fresh->GetValueRange()));
    EXPECT_TRUE(log.empty());
}

TEST_F(SliderModelTest, TheWheelAndArrowKeysScrollAsTheUserAndTellTheListeners)
{
    slider->SetValueRange(Range(50, 50));
    slider->SetLineSize(3);
    slider->SetPageSize(20);
    // Two notches toward the user: 6 toward the end, whichever child is
    // under the pointer.
    EXPECT_TRUE(Wheel(-2, slider->GetThumbRect().left + 2));
    // Two notches of one line each, a line being 3: 50 + 6 = 56.
    EXPECT_EQ(RangeText(Range(56, 56)), RangeText(slider->GetValueRange()));
    // For a scroll in one go the plain change message comes first and the interactive three
    // follow. A drag has it the other way round, with the change message after the finish.
    EXPECT_EQ((Log{"changed", "begin", "continue 0", "finish"}), log);
    log.clear();
    EXPECT_TRUE(Wheel(1));
    EXPECT_EQ(RangeText(Range(53, 53)), RangeText(slider->GetValueRange()));

    // Arrow keys come with the extended mark: negated codes.
    struct Case {
        const char* name;
        // The minus sign is part of the code under test: the slider knows the arrows by their
        // negated codes.
        short vk;
        unsigned char mods;
        // Each key starts from where the one before left the slider: 53, 50, 47, then a page of 20
        // to 67 and a line of 3 to 70. The order of the cases matters.
        double expected;
    } keys[] = {
        {"Up: a line toward the start", -VK_UP, 0, 50},
        {"Left: the same", -VK_LEFT, 0, 47},
        {"Down with Shift: a page toward the end", -VK_DOWN, 2, 67},
        {"Right", -VK_RIGHT, 0, 70},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        log.clear();
        EXPECT_TRUE(Key(k.vk, k.mods));
        EXPECT_EQ(k.expected, slider->GetValueRange().first);
        EXPECT_EQ((Log{"changed", "begin", "continue 0", "finish"}), log);
    }

    // Nothing moved, nothing told; the arrows are still taken.
    slider->SetValueRange(Range(100, 100));
    log.clear();
    // At the end nothing can move, yet both calls return true, so the key and the wheel do not
    // travel on to another node.
    EXPECT_TRUE(Key(-VK_RIGHT));
    EXPECT_TRUE(Wheel(-1));
    EXPECT_TRUE(log.empty());
    // A key without a meaning for the slider, and the release of an arrow, are left to others.
    EXPECT_FALSE(Key(VK_HOME));
    EXPECT_FALSE(zarnui::ui::UI_Node::UI_DispatchKeyboardEvent(slider.get(), KeyUp(-VK_LEFT)));

    // A disabled slider takes nothing.
    slider->SetDisabled(true);
    // False here means not taken, unlike at the end of the extent, where the input is consumed
    // without effect.
    EXPECT_FALSE(Key(-VK_LEFT));
    EXPECT_FALSE(Wheel(1));
    EXPECT_FALSE(Press(50));
    EXPECT_FALSE(Captured());
    EXPECT_EQ(100, slider->GetValueRange().first);
    EXPECT_TRUE(log.empty());
}

TEST_F(SliderModelTest, ADragFollowsThePointerAndABackToTheStartRestoresTheValue)
{
    slider->SetValueRange(Range(40, 40));
    slider->SetWantsKeyboardFocus(true);
    ASSERT_EQ(RectT<float>(40, 0, 13, 20), Thumb());
    // The press lands 5 units into the thumb, and that distance is kept for the whole drag: a
    // pointer at 70 gives 65. The press itself moves nothing, so the log has a begin but no
    // continue for it.
    EXPECT_TRUE(Press(45));
    EXPECT_TRUE(Captured());
    EXPECT_TRUE(slider->UI_HasKeyboardFocus(true));
    EXPECT_TRUE(slider->IsSliderThumbCaptured(manager.GetInputCapture()));
    // The modifier 4 comes back in the log as "continue 4"; the later moves carry none.
    Move(70, 30, 4); // off the slider across its axis: only x counts
    EXPECT_EQ(65, slider->GetValueRange().first);
    EXPECT_EQ(65, Thumb().left);
    Move(200);
    EXPECT_EQ(100, slider->GetValueRange().first);
    Move(-200);
    EXPECT_EQ(0, slider->GetValueRange().first);
    // The position is worked out from the start of the drag, not added up from move to move.
    // Otherwise the two clamped moves before would have shifted the result away from 40.
    Move(45);
    EXPECT_EQ(40, slider->GetValueRange().first);
    Move(45, 12); // no move along the axis: no message
    // Taken just before the release, which has to have the thumb drawn again as it is no longer
    // held.
    const int thumbInvalidations = slider->Thumb()->invalidations;
    Release(300, 300); // the release finishes wherever it is
    EXPECT_FALSE(Captured());
    EXPECT_GT(slider->Thumb()->invalidations, thumbInvalidations);
    EXPECT_EQ(40, slider->GetValueRange().first);
    // Four continues for the four moves along the axis. The closing change message comes although
    // the value is back at 40.
    EXPECT_EQ((Log{"begin", "continue 4", "continue 0", "continue 0", "continue 0", "finish", "changed"}), log);
}

TEST_F(SliderModelTest, EscapeDuringADragPutsTheStartingRangeBack)
{
    slider->SetValueRange(Range(40, 40));
    Press(45);
    Move(60);
    EXPECT_EQ(55, slider->GetValueRange().first);
    // The key is sent to the slider, and the running gesture takes it.
    EXPECT_TRUE(zarnui::ui::UI_Node::UI_DispatchKeyboardEvent(slider.get(), KeyDown(VK_ESCAPE)));
    EXPECT_FALSE(Captured());
    EXPECT_EQ(40, slider->GetValueRange().first);
    EXPECT_EQ(40, Thumb().left);
    // The second continue reports the range going back to 40, before the cancel. No plain change
    // message follows a cancelled drag.
    EXPECT_EQ((Log{"begin", "continue 0", "continue 0", "cancel"}), log);

    // Another capture starting cancels a drag as well.
    log.clear();
    Press(45);
    Move(50);
    // This capture belongs to the root and stays active after the test, until the fixture's
    // destructor ends it.
    manager.BeginInputCapture(intrusive_ptr<zarnui::ui::InputCapture>(
        new zarnui::ui::InputCapture(root, Mouse(MouseEvent::kActionDown, 0, 0))));
    EXPECT_EQ(40, slider->GetValueRange().first);
    EXPECT_EQ((Log{"begin", "continue 0", "continue 0", "cancel"}), log);
}

TEST_F(SliderModelTest, WithTheJumpBehaviourATrackPressPutsTheThumbUnderThePointerAndDrags)
{
    slider->SetBackgroundClickBehavior(kSliderBackgroundClickJumps);
    slider->SetValueRange(Range(10, 10));
    EXPECT_TRUE(Press(76.5f));
    EXPECT_EQ(70, slider->GetValueRange().first); // centre 6.5 at the start, 70 further
    EXPECT_EQ(70, Thumb().left);
    // After the jump the gesture is an ordinary thumb drag, so the move by 10 below takes the
    // value from 70 to 80.
    EXPECT_TRUE(slider->IsSliderThumbCaptured(manager.GetInputCapture()));
    Move(86.5f);
    EXPECT_EQ(80, slider->GetValueRange().first);
    Release(86.5f);
    // The first continue belongs to the jump at the press, the second to the move.
    EXPECT_EQ((Log{"begin", "continue 0", "continue 0", "finish", "changed"}), log);

    // A press before the thumb's half length: the range goes to the start and
    // stays there, with one continue all the same.
    log.clear();
    slider->SetValueRange(Range(30, 30));
    Press(3);
    Release(3);
    EXPECT_EQ(0, slider->GetValueRange().first);
    EXPECT_EQ((Log{"begin", "continue 0", "finish", "changed"}), log);
}

// The press pages once without waiting and starts a timer for the rest. Each tick after the delay
// pages again while the thumb has not reached the pointer. A page is the range's length, 10.
TEST_F(SliderModelTest, ATrackPressPagesOnceAtOnceThenRepeatsAfterTheDelayUntilTheThumbCoversThePointer)
{
    slider->SetValueRange(Range(0, 10)); // thumb 13 long, 100 of free track for 90 of free value
    EXPECT_TRUE(Press(100));
    EXPECT_FALSE(slider->IsSliderThumbCaptured(manager.GetInputCapture()));
    EXPECT_EQ(RangeText(Range(10, 20)), RangeText(slider->GetValueRange()));
    EXPECT_EQ(1, SliderTimers());
    Tick(); // before the delay
    EXPECT_EQ(RangeText(Range(10, 20)), RangeText(slider->GetValueRange()));
    Sleep(300);
    // Seven ticks are enough to get from 10 to 80. The other five prove that paging stops there:
    // at 70 to 80 the thumb covers 78 to 91 and misses 100, one page on it covers it.
    for (int i = 0; i < 12; ++i)
        Tick();
    // (80, 90) puts the thumb at 89 to 102, over the pointer.
    EXPECT_EQ(RangeText(Range(80, 90)), RangeText(slider->GetValueRange()));
    Release(100);
    EXPECT_EQ(0, SliderTimers());
    Log expected{"begin"};
    // One page at the press and seven by the timer; the idle ticks send nothing.
    for (int i = 0; i < 8; ++i)
        expected.push_back("continue 0");
    expected.push_back("finish");
    expected.push_back("changed");
    EXPECT_EQ(expected, log);
}

TEST_F(SliderModelTest, PagingWaitsWhileThePointerIsOutsideAndACancelRestoresTheRange)
{
    slider->SetValueRange(Range(50, 60)); // thumb at 56 to 69
    EXPECT_TRUE(Press(10));
    EXPECT_EQ(RangeText(Range(40, 50)), RangeText(slider->GetValueRange()));
    // The slider is 20 thick, so 40 is outside it. The gesture stays captured and its timer keeps
    // running, but the ticks do not page.
    Move(10, 40); // below the slider, the button still held
    Sleep(300);
    Tick();
    Tick();
    EXPECT_EQ(RangeText(Range(40, 50)), RangeText(slider->GetValueRange()));
    Move(10, 10);
    // The delay has run out in the meantime, so the first tick after the pointer's return pages at
    // once.
    Tick();
    EXPECT_EQ(RangeText(Range(30, 40)), RangeText(slider->GetValueRange()));
    EXPECT_TRUE(zarnui::ui::UI_Node::UI_DispatchKeyboardEvent(slider.get(), KeyDown(VK_ESCAPE)));
    // The range from before the press comes back, which undoes both pages and not just the last
    // one.
    EXPECT_EQ(RangeText(Range(50, 60)), RangeText(slider->GetValueRange()));
    EXPECT_EQ(0, SliderTimers());
    // Two continues for the pages and one for the way back; moving the pointer out and in sends
    // none.
    EXPECT_EQ((Log{"begin", "continue 0", "continue 0", "continue 0", "cancel"}), log);
}

TEST_F(SliderModelTest, TrackPressesThatCannotMoveStillTakeThePress)
{
    // Paging at the end, from the track past the slideable area: a finished
    // gesture without continues.
    slider->slideable = RectT<float>(0, 0, 100, 20);
    slider->SetValueRange(Range(90, 100));
    ASSERT_EQ(RectT<float>(87, 0, 13, 20), Thumb());
    // Position 105 is on the slider but beyond the slideable 100, so it counts as a track press
    // behind the thumb.
    EXPECT_TRUE(Press(105) && Captured());
    Release(105);
    EXPECT_EQ((Log{"begin", "finish", "changed"}), log);

    // A hidden thumb: nothing happens.
    log.clear();
    // A range as long as the extent hides the thumb. The press is still taken, but no gesture
    // begins and the log stays empty.
    slider->SetValueRange(Range(0, 100));
    ASSERT_FALSE(slider->ThumbShown());
    EXPECT_TRUE(Press(10));
    EXPECT_FALSE(Captured());
    Release(10);

    // A behaviour of no meaning.
    slider->SetValueRange(Range(10, 20));
    // With a value that is neither jumping nor paging, the press is taken as well and starts
    // nothing.
    slider->SetBackgroundClickBehavior(SliderBackgroundClickBehavior(7));
    EXPECT_TRUE(Press(100));
    EXPECT_FALSE(Captured());
    Release(100);
    EXPECT_EQ(RangeText(Range(10, 20)), RangeText(slider->GetValueRange()));
    EXPECT_TRUE(log.empty());

    // Another child of the slider is left alone.
    EventNodeP other = MakeEventNode("other", RectT<float>(100, 0, 13, 20));
    other->UI_Show(true);
    slider->ChildPushBack(other);
    slider->SetBackgroundClickBehavior(kSliderBackgroundClickPages);
    // The other child covers 100 to 113, so the press lands on it and not on the track. The slider
    // reports it as not taken.
    EXPECT_FALSE(Press(105));
    EXPECT_FALSE(Captured());
}

TEST_F(SliderModelTest, ANewThumbTakesTheFirstPlaceAndThePreviousOneLeaves)
{
    EventNodeP extra = MakeEventNode("extra");
    slider->ChildPushBack(extra);
    // Holds the old thumb past its removal, so that its missing parent can be checked afterwards.
    const intrusive_ptr<UI_ControlView> first(slider->GetSliderThumb());
    intrusive_ptr<TestSliderThumb> second(new TestSliderThumb);
    slider->InstallSliderThumb(second.get());
    ASSERT_EQ(2u, slider->ChildSize());
    EXPECT_EQ(second.get(), slider->ChildGet(0).get());
    EXPECT_EQ(extra.get(), slider->ChildGet(1).get());
    EXPECT_EQ(nullptr, first->UI_GetParentNode());
    slider->InstallSliderThumb(second.get()); // again: nothing changes
    EXPECT_EQ(2u, slider->ChildSize());
    slider->SetValueRange(Range(40, 40));
    // The layout now works on the new thumb, with the same place the old one would have had: 40 of
    // 100 free units.
    EXPECT_EQ(RectT<float>(40, 0, 13, 20), second->UI_GetLocalRectF(true));
    EXPECT_TRUE(second->UI_IsShown());
}

// Every refused call has to raise before it stores anything, so one slider serves all cases and
// its whole state is compared after each. The starting values all differ from their defaults,
// which lets a reset show as well as a wrong store.
TEST_F(SliderModelTest, NumbersAndObjectsOutsideTheContractAreRefusedAndChangeNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    slider->SetValueRange(Range(20, 30));
    slider->SetPageSize(5);
    slider->SetLineSize(1);
    intrusive_ptr<TestSlider> other(new TestSlider);
    intrusive_ptr<TestSliderThumb> foreignThumb(new TestSliderThumb);
    // This makes the thumb the child of another slider. The refusal must neither take it away from
    // there nor add it here.
    other->InstallSliderThumb(foreignThumb.get());
    struct Case {
        const char* name;
        std::function<void()> call;
        long code;
    } cases[] = {
        {"a range of NaN", [&] { slider->SetValueRange(Range(nan, 30)); }, 25},
        {"an infinite range end", [&] { slider->SetValueRange(Range(20, inf)); }, 25},
        {"a range that ends before it starts", [&] { slider->SetValueRange(Range(30, 20)); }, 25},
        {"an extent of NaN", [&] { slider->SetExtent(Range(0, nan)); }, 25},
        {"an infinite extent", [&] { slider->SetExtent(Range(-inf, 100)); }, 25},
        {"a page of NaN", [&] { slider->SetPageSize(nan); }, 25},
        {"a negative page", [&] { slider->SetPageSize(-1); }, 25},
        {"an infinite line", [&] { slider->SetLineSize(inf); }, 25},
        {"an offset of NaN", [&] { slider->OffsetScroll(nan); }, 25},
        {"an infinite offset", [&] { slider->OffsetScroll(-inf); }, 25},
        {"no thumb", [&] { slider->InstallSliderThumb(nullptr); }, 25},
        {"another slider's thumb", [&] { slider->InstallSliderThumb(foreignThumb.get()); }, 25},
        {"a drag of no slider",
         [] { (void)SliderThumbCapture<double>(nullptr, Mouse(MouseEvent::kActionDown, 0, 0), false); }, 25},
        {"paging of no slider",
         [] { (void)SliderPagingCapture<float>(nullptr, Mouse(MouseEvent::kActionDown, 0, 0), true, 0.05f); },
         25},
        {"paging every NaN seconds",
         [&] {
             (void)SliderPagingCapture<double>(slider, Mouse(MouseEvent::kActionDown, 0, 0), true, float(nan));
         },
         25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The gesture cases build a temporary object, so it is the constructor itself that has to
        // raise.
        EXPECT_TRUE(RaisesError(c.call, 105, c.code));
        EXPECT_EQ(RangeText(Range(20, 30)), RangeText(slider->GetValueRange()));
        EXPECT_EQ(RangeText(Range(0, 100)), RangeText(slider->GetExtent()));
        EXPECT_EQ(5, slider->GetPageSize());
        EXPECT_EQ(1, slider->GetLineSize());
        EXPECT_EQ(1u, slider->ChildSize());
        // The range 20 to 30 leaves 90 units of value for 100 of track: 20 / 90 * 100 = 22.2,
        // placed at 22.
        EXPECT_EQ(RectT<float>(22, 0, 13, 20), Thumb());
    }
    EXPECT_EQ(foreignThumb.get(), other->ChildGet(0).get());
    EXPECT_TRUE(log.empty());
}

// Each call needs the thumb and looks for it in the first child. It has to fail before the new
// range or extent is stored; otherwise the value and the thumb's place would part.
TEST_F(SliderModelTest, ASliderWithoutItsThumbRaisesTheTypeErrorBeforeChangingAnything)
{
    slider->SetValueRange(Range(20, 30));
    // The thumb is an ordinary child of the slider, so a host can remove it through the general
    // child functions.
    slider->ChildRemove(slider->ChildGet(0));
    EventNodeP notAControl = MakeEventNode("plain");
    // The size case below captures this by reference. It asks for a width of 50 in the first round
    // and 51 in the second, so both times the size is a new one.
    int round = 0;
    struct Case {
        const char* name;
        std::function<void()> call;
    } cases[] = {
        {"a value range", [&] { slider->SetValueRange(Range(40, 50)); }},
        {"an extent", [&] { slider->SetExtent(Range(0, 50)); }},
        {"the thumb's rectangle", [&] { slider->GetThumbRect(); }},
        {"a size change", [&] { slider->UI_SetLocalRectF(RectT<float>(0, 0, 50.0f + float(round), 20)); }},
    };
    for (round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // The second number is 21 here, not the 25 that refused arguments give, so the two
            // kinds of failure can be told apart.
            EXPECT_TRUE(RaisesError(c.call, 105, 21));
            EXPECT_EQ(RangeText(Range(20, 30)), RangeText(slider->GetValueRange()));
            EXPECT_EQ(RangeText(Range(0, 100)), RangeText(slider->GetExtent()));
        }
        // A first child that is no control is no thumb either.
        if (round == 0)
            slider->ChildPushBack(notAControl);
    }
}

TEST_F(SliderModelTest, ExtentsAtTheEndsOfTheNumberTypeNeverGiveANonFiniteRange)
{
    const double big = std::numeric_limits<double>::max();
    // The length of this extent, twice the largest double, overflows to infinity. Everything
    // worked out from it, such as the automatic page or the thumb's share, has to cope with that.
    slider->SetExtent(Range(-big, big));
    slider->SetValueRange(Range(0, 0));
    EXPECT_TRUE(slider->IsSlideable());
    slider->Scroll(false, true, 1000); // a fifth of an overflowing extent
    // Two offsets of the largest value: the second would overflow if it were added without regard
    // to the extent's end.
    slider->OffsetScroll(big);
    slider->OffsetScroll(big);
    const Range r = slider->GetValueRange();
    // No exact range is expected, only that both ends are finite; the same goes for the thumb's
    // rectangle and for the value after the drag below.
    EXPECT_TRUE(std::isfinite(r.first) && std::isfinite(r.second));
    const RectT<float> t = Thumb();
    EXPECT_TRUE(std::isfinite(t.left) && std::isfinite(t.width));
    // One unit into the thumb, so that the gesture is a drag and the pointer's way is turned back
    // into a value across the huge extent.
    Press(t.left + 1);
    Move(t.left + 30);
    Release(t.left + 30);
    EXPECT_TRUE(std::isfinite(slider->GetValueRange().first));
}

TEST_F(SliderModelTest, TheFloatSliderOfScrollBarsPlacesAndMovesItsRangeAlike)
{
    // The base's own slideable area and minimum: the whole slider, and its
    // thickness.
    const intrusive_ptr<UI_SliderT<float>> bar(new UI_SliderT<float>(false));
    // Nothing else holds this thumb, so it lives as the slider's child.
    bar->InstallSliderThumb(new TestSliderThumb);
    bar->UI_SetLocalRectF(RectT<float>(0, 0, 13, 213));
    bar->SetExtent(std::make_pair(0.0f, 1000.0f));
    bar->SetValueRange(std::make_pair(250.0f, 350.0f));
    EXPECT_EQ(RectT<float>(0, 53, 13, 21), bar->GetThumbRect()); // 21.3 long, 250 / 900 of 192
    // Moves 650 of the 1000 asked for: the range is 100 long and stops with its start at 900.
    EXPECT_TRUE(bar->OffsetScroll(1000));
    EXPECT_EQ(std::make_pair(900.0f, 1000.0f), bar->GetValueRange());
    // At the end of the extent the thumb meets the end of the track: 192 + 21 = 213.
    EXPECT_EQ(RectT<float>(0, 192, 13, 21), bar->GetThumbRect());
    // Three pages toward the start. No page size is set, so a page is the range's length of 100
    // and 900 becomes 600.
    bar->DoScroll(true, true, 3);
    EXPECT_EQ(std::make_pair(600.0f, 700.0f), bar->GetValueRange());
}
