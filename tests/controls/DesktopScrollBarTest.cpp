// Scroll bars in a native window under injected input: a press on the track
// pages at once, then after the delay at the repeat interval until the thumb
// covers the pointer, waiting while the pointer is away; a held arrow button
// scrolls a line at once and then repeats, and a release away from it keeps
// what it scrolled; a disabled upright bar shows no top and bottom lines
// while one lying across does; a dragged thumb draws pressed. Windows of
// scroll bars are made and destroyed many times and give back every node and
// every object.
//
// Every test works in a child window of the program's one frame.
#include "DesktopControlsSupport.h"
#include "ControlTestSupport.h"
#include "ThemeColoursSupport.h"

#include "DesktopFrame.h"
#include "OSSupplier.h"
#include "UI_ScrollBar.h"
#include "WindowPixels.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

using namespace zarntest;
using zarnui::UTF16String;
using zarnui::controls::UI_ScrollBar;
using zarnui::controls::UI_ScrollButton;
using zarnui::controls::UI_ScrollThumb;
namespace pinxel = zarnui::pinxel;
typedef std::pair<float, float> Range;

namespace {

const unsigned long kHorizontal = 2, kVertical = 4;

int gLiveNodes = 0;

class CountedThumb : public UI_ScrollThumb {
public:
    explicit CountedThumb(bool vertical) : UI_ScrollThumb(vertical) { ++gLiveNodes; }
    ~CountedThumb() override { --gLiveNodes; }
};

class CountedButton : public UI_ScrollButton {
public:
    CountedButton(bool upLeft, bool vertical) : UI_ScrollButton(upLeft, vertical) { ++gLiveNodes; }
    ~CountedButton() override { --gLiveNodes; }
};

// A bar whose every part counts itself: the thumb and buttons are the bar's
// own kinds, installed as a host would install its own.
class CountedBar : public UI_ScrollBar {
public:
    explicit CountedBar(unsigned long flags) : UI_ScrollBar(flags)
    {
        ++gLiveNodes;
        const bool vertical = (flags & kVertical) != 0;
        InstallSliderThumb(new CountedThumb(vertical));
        InstallScrollButtons(new CountedButton(true, vertical), new CountedButton(false, vertical));
    }
    ~CountedBar() override { --gLiveNodes; }
};

// A horizontal bar of the default thickness, 200 long, at (kLeft, kTop) of a
// window that fills most of the frame: 170 units of track between buttons
// 15 long. It shows (0, 10) of (0, 100), so its thumb is 17 long, a page is
// 10 and a line 1.
class DesktopScrollBar : public DesktopHostFixture {
protected:
    static const int kLeft = 30;
    static const int kTop = 40;

    DesktopScrollBar()
    {
        CreateHost(L"scroll bars");
        bar = intrusive_ptr<UI_ScrollBar>(new UI_ScrollBar(kHorizontal));
        AddToHost(bar, RectT<float>(kLeft, kTop, 200, UI_ScrollBar::GetDefaultSize()));
        bar->SetExtent(Range(0, 100));
        bar->SetValue(Range(0, 10));
        bar->NotifyWhenChanged(ChangedLogger(&log));
        bar->NotifyWhenChangedInteractively(TimedInteractiveLogger(&log, &continues));
        ShowHost();
        SetFocus(hwnd);
        MoveAway();
    }
    ~DesktopScrollBar() override
    {
        CloseHost();
        bar.reset();
    }

    // The pointer at a point of the bar, in its own coordinates.
    void MoveTo(float x, float y = 6) { MovePointerTo(*bar, x, y); }
    void MoveOnto(float x, float y = 6)
    {
        MoveTo(x, y);
        ASSERT_TRUE(PumpUntil([this] { return bar->UI_IsMouseOver(false); }));
    }
    void MoveAway()
    {
        MoveTo(200, 150);
        ASSERT_TRUE(PumpUntil([this] { return !bar->UI_IsMouseOver(false); }));
    }
    void Press() { PressUntilCaptured(manager); }
    void Release() { ReleaseUntilUncaptured(manager); }
    float Value() const { return bar->GetValue().first; }
    // The colour on screen at a point of a node, once the window has
    // painted. The node's global points are on the screen.
    unsigned PixelOf(const zarnui::ui::UI_Node& node, float x, float y)
    {
        UpdateWindow(hwnd);
        const PointT<float> p = node.UI_LocalToGlobalF(PointT<float>(x, y));
        POINT client = {LONG(p.x), LONG(p.y)};
        ScreenToClient(hwnd, &client);
        return WindowPixels(hwnd).At(int(client.x), int(client.y));
    }
    unsigned PixelAt(float x, float y) { return PixelOf(*bar, x, y); }
    bool PixelBecomes(float x, float y, std::uint32_t rgb)
    {
        return PumpUntil([&] { return PixelAt(x, y) == rgb; }, 2000);
    }
    intrusive_ptr<UI_ScrollBar> bar;
    Log log;
    std::vector<DWORD> continues;
};

} // namespace

TEST_F(DesktopScrollBar, ATrackPressPagesAtOnceThenAfterTheDelayAtTheIntervalUntilTheThumbCoversThePointer)
{
    ASSERT_EQ(DesktopFrame(), GetForegroundWindow());
    MoveOnto(150);
    const DWORD pressed = GetTickCount();
    Press();
    EXPECT_EQ(10, Value());
    // At (70, 80) the thumb lies from 134 to 151, over the pointer.
    ASSERT_TRUE(PumpUntil([this] { return Value() == 70; }, 3000));
    PumpFor(300);
    EXPECT_EQ(70, Value());
    Release();
    ASSERT_EQ(7u, continues.size());
    ExpectRepeatTimes(continues, pressed);
    EXPECT_EQ((Log{"begin", "continue 0", "finish", "changed"}), SqueezedContinues(log));
}

TEST_F(DesktopScrollBar, TrackPagingWaitsWhileThePointerIsAwayAndGoesOnWhenItComesBack)
{
    MoveOnto(150);
    Press();
    EXPECT_EQ(10, Value());
    MoveTo(150, 60);
    ASSERT_TRUE(PumpUntil([this] { return !bar->UI_IsMouseOver(false); }));
    PumpFor(600);
    EXPECT_EQ(10, Value());
    MoveTo(150, 6);
    EXPECT_TRUE(PumpUntil([this] { return Value() == 70; }, 2000));
    PumpFor(150);
    Release();
    EXPECT_EQ(70, Value());
    EXPECT_EQ(7u, continues.size());
}

TEST_F(DesktopScrollBar, AHeldArrowScrollsALineAtOnceThenRepeatsAndAReleaseOutsideKeepsTheLines)
{
    MoveOnto(192);
    const DWORD pressed = GetTickCount();
    Press();
    EXPECT_EQ(1, Value());
    ASSERT_TRUE(PumpUntil([this] { return continues.size() >= 5; }, 2000));
    MoveTo(192, 60); // off the button, still held: the repeat stops
    ASSERT_TRUE(PumpUntil([this] { return !bar->UI_IsMouseOver(false); }));
    PumpFor(100);
    const float scrolled = Value();
    PumpFor(300);
    EXPECT_EQ(scrolled, Value());
    Release();
    EXPECT_EQ(scrolled, Value());
    EXPECT_GE(scrolled, 5);
    ExpectRepeatTimes(continues, pressed);
    EXPECT_EQ((Log{"begin", "continue 0", "cancel"}), SqueezedContinues(log));
}

TEST_F(DesktopScrollBar, ADisabledUprightBarShowsNoTopAndBottomLinesAndOneAcrossShowsThem)
{
    ScThemeColours colours;
    const std::uint32_t kOuterDimmed = 0x204060, kInnerDimmed = 0x406080, kTop = 0xE01010, kBottom = 0x10E010;
    colours.SetRgb(132, kOuterDimmed);
    colours.SetRgb(126, kInnerDimmed);
    colours.SetRgb(127, kTop);
    colours.SetRgb(128, kBottom);
    intrusive_ptr<UI_ScrollBar> upright(new UI_ScrollBar(kVertical));
    upright->UI_SetLocalRectF(RectT<float>(300, 40, 13, 200));
    upright->UI_Show(true);
    host->ChildPushBack(upright);
    upright->SetExtent(Range(0, 100));
    upright->SetValue(Range(0, 10));
    upright->SetDisabled(true);
    bar->SetDisabled(true);
    host->UI_Invalidate(nullptr);
    // The top line lies on the bar's second row, the bottom line on its last,
    // midway across and under the buttons' glyph-free edges.
    EXPECT_TRUE(PixelBecomes(100, 1, kTop)) << RgbText(PixelAt(100, 1));
    EXPECT_EQ(RgbText(kBottom), RgbText(PixelAt(100, 12)));
    auto uprightPixel = [&](float x, float y) { return RgbText(PixelOf(*upright, x, y)); };
    EXPECT_EQ(RgbText(kInnerDimmed), uprightPixel(6, 1));
    EXPECT_EQ(RgbText(kOuterDimmed), uprightPixel(6, 199));
    upright->SetDisabled(false);
    UpdateWindow(hwnd);
    EXPECT_EQ(RgbText(kTop), uprightPixel(6, 1));
    EXPECT_EQ(RgbText(kBottom), uprightPixel(6, 199));
}

TEST_F(DesktopScrollBar, ADraggedThumbDrawsPressedAndDropsItAfterTheRelease)
{
    ScThemeColours colours;
    const std::uint32_t kPlain = 0x808020, kHovered = 0x802080, kPressed = 0x208080;
    colours.Set(143, OpaqueRgb(kPlain));
    colours.Set(144, OpaqueRgb(kHovered));
    colours.Set(145, OpaqueRgb(kPressed));
    host->UI_Invalidate(nullptr);
    // The thumb lies from 15 to 32; its middle, inside the inner fill.
    EXPECT_TRUE(PixelBecomes(23, 6, kPlain)) << RgbText(PixelAt(23, 6));
    MoveOnto(23);
    EXPECT_TRUE(PixelBecomes(23, 6, kHovered)) << RgbText(PixelAt(23, 6));
    Press();
    ASSERT_TRUE(bar->IsSliderThumbCaptured(manager.GetInputCapture()));
    MoveTo(40);
    ASSERT_TRUE(PumpUntil([this] { return Value() == 10; }));
    EXPECT_TRUE(PixelBecomes(40, 6, kPressed)) << RgbText(PixelAt(40, 6));
    MoveTo(40, 60);
    PumpFor(50);
    EXPECT_EQ(RgbText(kPressed), RgbText(PixelAt(40, 6)));
    Release();
    EXPECT_TRUE(PixelBecomes(40, 6, kPlain)) << RgbText(PixelAt(40, 6));
    EXPECT_EQ((Log{"begin", "continue 0", "finish", "changed"}), SqueezedContinues(log));
}

TEST_F(DesktopScrollBar, WindowsOfAHundredScrollBarsGiveBackEveryNodeAndObject)
{
    const int kRounds = 200;
    const int kBars = 100;
    bar.reset();
    host->DeleteChildren();
    ShowWindow(hwnd, SW_HIDE); // the rounds' windows take its place
    ASSERT_EQ(0, gLiveNodes);
    RoundsAfterTheFirst rounds;
    for (int round = 0; round < kRounds; ++round) {
        intrusive_ptr<PressLoggingWindow> window(new PressLoggingWindow(supplier.get()));
        window->UI_CreateWindow(UTF16String(L"round"), DesktopFrame(), RectT<long>(8, 8, 480, 300), WS_CHILD, 0);
        const HWND handle = window->GetPlatformWindow();
        for (int i = 0; i < kBars; ++i) {
            const bool across = i % 2 == 0;
            intrusive_ptr<CountedBar> b(new CountedBar(across ? kHorizontal : kVertical));
            const float x = float(4 + (i % 10) * 46), y = float(4 + (i / 10) * 28);
            b->UI_SetLocalRectF(across ? RectT<float>(x, y, 44, 13) : RectT<float>(x, y, 13, 26));
            b->UI_Show(true);
            window->ChildPushBack(b);
            b->SetExtent(Range(0, 100));
            b->SetValue(Range(float(i % 50), float(i % 50 + 20)));
            b->NotifyWhenChangedInteractively(InteractiveLogger(&log));
        }
        // Painted in one round of ten; an arrow held in every other round
        // while the window goes.
        if (round % 10 == 0) {
            window->UI_Show(true);
            UpdateWindow(handle);
        }
        if (round % 2 == 1) {
            window->UI_Show(true);
            UpdateWindow(handle);
            CountedBar* held = dynamic_cast<CountedBar*>(window->ChildGet(unsigned(round % kBars) & ~1u).get());
            MovePointerTo(*held, 40, 6);
            ASSERT_TRUE(PumpUntil([&] { return held->ChildGet(2)->UI_IsMouseOver(false); })) << "round " << round;
            Press();
            PumpFor(10);
        }
        window->DeleteChildren();
        window.reset();
        PumpFor(0);
        if (GetAsyncKeyState(VK_LBUTTON) < 0)
            InjectMouse(MOUSEEVENTF_LEFTUP);
        PumpFor(5);
        manager.EndInputCapture(true);
        ASSERT_FALSE(IsWindow(handle)) << "round " << round;
        ASSERT_EQ(0, gLiveNodes) << "round " << round;
        ASSERT_EQ("", rounds.ChangesAfterRound()) << "round " << round;
    }
    EXPECT_FALSE(log.empty());
}
