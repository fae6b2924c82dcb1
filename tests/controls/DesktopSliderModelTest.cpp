// The slider model's gestures end to end: input injected with SendInput
// reaches a slider in a native window, whose thumb follows a drag (back to
// its starting pixel, back to its starting value), gives the starting value
// back on Escape, keeps it on a release anywhere, jumps under a track press
// with the jump behaviour, and pages toward a held press on its native timer
// at once, then after the delay at the repeat interval, waiting while the
// pointer is away. Windows of sliders whose gestures ran are made and
// destroyed many times and give back every node and every object.
//
// Every test works in a child window of the program's one frame.
#include "DesktopControlsSupport.h"
#include "SliderTestSupport.h"

#include "DesktopFrame.h"
#include "OSSupplier.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::UTF16String;
using zarnui::controls::kSliderBackgroundClickJumps;
namespace pinxel = zarnui::pinxel;
typedef TestSlider::Range Range;

namespace {

int gLiveSliderNodes = 0;

typedef LiveCounted<TestSliderThumb, &gLiveSliderNodes> CountedThumb;

// The test slider with a thumb that counts itself, painted as a grey track
// with a dark thumb so that a look at the window shows where it is.
class CountedSlider : public LiveCounted<TestSlider, &gLiveSliderNodes> {
public:
    CountedSlider() { InstallSliderThumb(new CountedThumb); }
    void UI_Draw(pinxel::Pinxel* context) const override
    {
        context->GetSurface()->FillRect(pinxel::ColorRGBA(0.8f, 0.8f, 0.8f, 1), UI_GetLocalRectF(false));
        if (GetSliderThumb()->UI_IsShown())
            context->GetSurface()->FillRect(pinxel::ColorRGBA(0.2f, 0.2f, 0.2f, 1), GetThumbRect());
    }
};

// A horizontal slider 113 long and 20 thick at (kLeft, kTop) of a window that
// fills most of the frame; its thumb is at least 13 long, so a one-value
// range leaves one pixel of free track per unit of the extent (0, 100).
class DesktopSliderModel : public DesktopHostFixture {
protected:
    static const int kLeft = 30;
    static const int kTop = 40;

    DesktopSliderModel()
    {
        CreateHost(L"sliders");
        slider = intrusive_ptr<CountedSlider>(new CountedSlider);
        slider->minimumThumb = 13;
        AddToHost(slider, RectT<float>(kLeft, kTop, 113, 20));
        slider->SetExtent(Range(0, 100));
        slider->NotifyWhenChanged(ChangedLogger(&log));
        slider->NotifyWhenChangedInteractively(TimedInteractiveLogger(&log, &continues));
        ShowHost();
        SetFocus(hwnd);
        MoveAway();
    }
    ~DesktopSliderModel() override { CloseHost(); }

    // The pointer at a point of the slider, in its own coordinates.
    void MoveTo(float x, float y = 10) { MovePointerTo(*slider, x, y); }
    void MoveOnto(float x, float y = 10) { MovePointerOnto(*slider, x, y); }
    void MoveAway() { MovePointerOff(*slider, 200, 150); }
    bool Captured() const { return IsCapturing(manager); }
    void Press() { PressUntilCaptured(manager); }
    void Release() { ReleaseUntilUncaptured(manager); }
    double Value() const { return slider->GetValueRange().first; }
    bool ValueBecomes(double v, DWORD ms = 2000)
    {
        return PumpUntil([&] { return Value() == v; }, ms);
    }

    intrusive_ptr<CountedSlider> slider;
    Log log;
    std::vector<DWORD> continues;
};

} // namespace

TEST_F(DesktopSliderModel, ADragBackToItsStartingPixelRestoresTheValue)
{
    ASSERT_EQ(DesktopFrame(), GetForegroundWindow());
    slider->SetValueRange(Range(40, 40)); // thumb 40 to 53
    MoveOnto(46);
    Press();
    EXPECT_TRUE(slider->IsSliderThumbCaptured(manager.GetInputCapture()));
    MoveTo(76);
    EXPECT_TRUE(ValueBecomes(70));
    MoveTo(16, 15);
    EXPECT_TRUE(ValueBecomes(10));
    MoveTo(46, 5);
    EXPECT_TRUE(ValueBecomes(40));
    Release();
    EXPECT_EQ(40, Value());
    EXPECT_EQ(RectT<float>(40, 0, 13, 20), slider->GetThumbRect());
    EXPECT_EQ((Log{"begin", "continue 0", "finish", "changed"}), SqueezedContinues(log));
}

TEST_F(DesktopSliderModel, EscapeDuringADragGivesTheStartingValueBack)
{
    slider->SetValueRange(Range(40, 40));
    MoveOnto(46);
    Press();
    MoveTo(66);
    ASSERT_TRUE(ValueBecomes(60));
    log.clear();
    TapKey(VK_ESCAPE);
    ASSERT_TRUE(PumpUntil([this] { return !Captured(); }));
    EXPECT_EQ(40, Value());
    EXPECT_EQ((Log{"continue 0", "cancel"}), log);
    // The release that follows is no gesture of the slider's.
    InjectMouse(MOUSEEVENTF_LEFTUP);
    PumpFor(50);
    EXPECT_EQ(40, Value());
    EXPECT_EQ((Log{"continue 0", "cancel"}), log);
}

TEST_F(DesktopSliderModel, AReleaseAwayFromTheSliderKeepsTheValueAndFinishes)
{
    slider->SetValueRange(Range(40, 40));
    MoveOnto(46);
    Press();
    MoveTo(76, 90); // far below: only the move along the axis counts
    ASSERT_TRUE(ValueBecomes(70));
    ASSERT_FALSE(slider->UI_IsMouseOver(false));
    Release();
    EXPECT_EQ(70, Value());
    EXPECT_EQ((Log{"begin", "continue 0", "finish", "changed"}), SqueezedContinues(log));
}

TEST_F(DesktopSliderModel, ATrackPressPagesAtOnceThenAfterTheDelayAtTheIntervalUntilTheThumbCoversThePointer)
{
    slider->SetValueRange(Range(0, 10)); // thumb 13 long at 0
    MoveOnto(100);
    const DWORD pressed = GetTickCount();
    Press();
    EXPECT_FALSE(slider->IsSliderThumbCaptured(manager.GetInputCapture()));
    EXPECT_EQ(RangeText(Range(10, 20)), RangeText(slider->GetValueRange()));
    // (80, 90) puts the thumb at 89 to 102, over the pointer.
    ASSERT_TRUE(PumpUntil([this] { return Value() == 80; }, 3000));
    PumpFor(300);
    EXPECT_EQ(RangeText(Range(80, 90)), RangeText(slider->GetValueRange()));
    Release();
    ASSERT_EQ(8u, continues.size());
    ExpectRepeatTimes(continues, pressed);
    EXPECT_EQ((Log{"begin", "continue 0", "finish", "changed"}), SqueezedContinues(log));
}

TEST_F(DesktopSliderModel, PagingWaitsWhileThePointerIsAwayAndGoesOnWhenItComesBack)
{
    slider->SetValueRange(Range(50, 60)); // thumb 56 to 69
    MoveOnto(10);
    Press();
    EXPECT_EQ(RangeText(Range(40, 50)), RangeText(slider->GetValueRange()));
    MoveTo(10, 60);
    ASSERT_TRUE(PumpUntil([this] { return !slider->UI_IsMouseOver(false); }));
    PumpFor(600);
    EXPECT_EQ(RangeText(Range(40, 50)), RangeText(slider->GetValueRange()));
    MoveTo(10, 10);
    // Back over the slider it pages on until the thumb, at 0 to 13, covers 10.
    EXPECT_TRUE(PumpUntil([this] { return Value() == 0; }, 2000));
    PumpFor(150);
    Release();
    EXPECT_EQ(RangeText(Range(0, 10)), RangeText(slider->GetValueRange()));
    EXPECT_EQ(5u, continues.size());
    EXPECT_EQ((Log{"begin", "continue 0", "finish", "changed"}), SqueezedContinues(log));
}

TEST_F(DesktopSliderModel, WithTheJumpBehaviourATrackPressPutsTheThumbUnderThePointerAndDrags)
{
    slider->SetBackgroundClickBehavior(kSliderBackgroundClickJumps);
    slider->SetValueRange(Range(10, 10)); // thumb 10 to 23
    MoveOnto(76);
    Press();
    EXPECT_TRUE(slider->IsSliderThumbCaptured(manager.GetInputCapture()));
    EXPECT_EQ(69.5, Value()); // the thumb's centre, 6.5 in, under the pointer
    MoveTo(96);
    EXPECT_TRUE(ValueBecomes(89.5));
    Release();
    EXPECT_EQ(89.5, Value());
    EXPECT_EQ((Log{"begin", "continue 0", "finish", "changed"}), SqueezedContinues(log));
}

TEST_F(DesktopSliderModel, TwoWheelNotchesTowardTheUserScrollTwoLinesTowardTheEnd)
{
    slider->SetValueRange(Range(40, 40));
    slider->SetLineSize(3);
    MoveOnto(80);
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = MOUSEEVENTF_WHEEL;
    in.mi.mouseData = DWORD(-2 * WHEEL_DELTA);
    SendInput(1, &in, sizeof(in));
    EXPECT_TRUE(ValueBecomes(46));
    PumpFor(50);
    EXPECT_EQ(46, Value());
    EXPECT_EQ((Log{"changed", "begin", "continue 0", "finish"}), log);
}

TEST_F(DesktopSliderModel, WindowsOfSlidersWhoseGesturesRanGiveBackEveryNodeAndObject)
{
    const int kRounds = 30;
    const int kSliders = 50;
    slider.reset();
    host->DeleteChildren();
    ShowWindow(hwnd, SW_HIDE); // the rounds' windows take its place
    ASSERT_EQ(0, gLiveSliderNodes);
    RoundsAfterTheFirst rounds;
    for (int round = 0; round < kRounds; ++round) {
        intrusive_ptr<PressLoggingWindow> window = NewRoundWindow(supplier.get());
        const HWND handle = window->GetPlatformWindow();
        for (int i = 0; i < kSliders; ++i) {
            intrusive_ptr<CountedSlider> s(new CountedSlider);
            s->UI_SetLocalRectF(RectT<float>(float(4 + (i % 4) * 118), float(4 + (i / 4) * 22), 113, 20));
            s->UI_Show(true);
            window->ChildPushBack(s);
            s->SetExtent(Range(0, 100));
            s->SetValueRange(Range(i, i + (i % 3) * 5));
            s->NotifyWhenChangedInteractively(InteractiveLogger(&log));
        }
        window->UI_Show(true);
        UpdateWindow(handle);
        // A drag on one slider and paging on another, each ended by the
        // window going while it runs or by a release.
        CountedSlider* dragged = dynamic_cast<CountedSlider*>(window->ChildGet(unsigned(round % kSliders)).get());
        const RectT<float> thumb = dragged->GetThumbRect();
        ASSERT_NO_FATAL_FAILURE(MovePointerOnto(*dragged, thumb.left + 3, 10));
        Press();
        MovePointerTo(*dragged, thumb.left + 20, 10);
        PumpFor(20);
        if (round % 2 == 0) {
            Release();
            CountedSlider* paged = dynamic_cast<CountedSlider*>(window->ChildGet(unsigned((round + 5) % kSliders)).get());
            ASSERT_NO_FATAL_FAILURE(MovePointerOnto(*paged, 110, 10));
            Press();
            PumpFor(80);
        }
        window->DeleteChildren();
        window.reset();
        PumpFor(0);
        if (GetAsyncKeyState(VK_LBUTTON) < 0)
            InjectMouse(MOUSEEVENTF_LEFTUP);
        PumpFor(20);
        manager.EndInputCapture(true);
        ASSERT_FALSE(IsWindow(handle)) << "round " << round;
        ASSERT_EQ(0, gLiveSliderNodes) << "round " << round;
        ASSERT_EQ("", rounds.ChangesAfterRound()) << "round " << round;
    }
    EXPECT_FALSE(log.empty());
}
