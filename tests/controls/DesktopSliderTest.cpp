// The value slider in a native window under injected input: a press on the
// track puts the thumb's centre under the pointer and drags it from there,
// Escape gives the old value back, the dragged thumb keeps its hot look off
// the slider and the focused slider's thumb shows the focus, read back from
// the window's pixels. Windows of 100 sliders, made and destroyed a few
// hundred times, give back every node and every native object.
//
// Every test works in a child window of the program's one frame.
#include "DesktopControlsSupport.h"
#include "CachedLooks_Private.h"
#include "ControlTestSupport.h"

#include "DesktopFrame.h"
#include "OSSupplier.h"
#include "UI_Slider.h"
#include "UI_Theme.h"
#include "WindowPixels.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::UTF16String;
using zarnui::controls::SliderDirection;
using zarnui::controls::UI_Slider;
namespace pinxel = zarnui::pinxel;
typedef std::pair<double, double> Range;

namespace {

// A horizontal slider 113 long at its recommended 18 high: its thumb is 13
// long, so the extent (0, 100) gives one unit per pixel of free track.
class DesktopSlider : public ::testing::Test {
protected:
    DesktopSlider() : supplier(new pinxel::OSSupplier)
    {
        host = intrusive_ptr<PressLoggingWindow>(new PressLoggingWindow(supplier.get()));
        EnsureWindowClass();
        host->UI_CreateWindow(UTF16String(L"slider"), DesktopFrame(), RectT<long>(8, 8, 300, 200), WS_CHILD, 0);
        hwnd = host->GetPlatformWindow();
        slider = intrusive_ptr<UI_Slider>(new UI_Slider(zarnui::controls::kSliderXPointerUp, false));
        slider->UI_SetLocalRectF(RectT<float>(30, 40, 113, 18));
        slider->UI_Show(true);
        host->ChildPushBack(slider);
        slider->SetExtent(Range(0, 100));
        slider->NotifyWhenChanged(ChangedLogger(&log));
        slider->NotifyWhenChangedInteractively(InteractiveLogger(&log));
        host->UI_Show(true);
        ActivateAndSettle(DesktopFrame());
        SetFocus(hwnd);
        MoveAway();
    }
    ~DesktopSlider() override
    {
        if (GetAsyncKeyState(VK_LBUTTON) < 0)
            InjectMouse(MOUSEEVENTF_LEFTUP);
        PumpFor(20);
        manager.EndInputCapture(true);
        host->DeleteChildren();
        slider.reset();
        host.reset();
        PumpFor(20);
    }

    void MoveTo(float x, float y = 9) { MovePointerTo(*slider, x, y); }
    void MoveAway()
    {
        MoveTo(150, 120);
        ASSERT_TRUE(PumpUntil([this] { return !slider->UI_IsMouseOver(false); }));
    }
    bool ValueBecomes(double v)
    {
        return PumpUntil([&] { return slider->GetValue() == v; }, 2000);
    }
    // The window's pixels inside the thumb, once what is invalid is painted.
    std::vector<unsigned> ThumbPixels()
    {
        UpdateWindow(hwnd);
        PumpFor(30);
        const RectT<float> t = slider->GetThumbRect();
        const WindowPixels pixels(hwnd);
        std::vector<unsigned> out;
        for (int y = int(t.top) + 40; y < int(t.top + t.height) + 40; ++y)
            for (int x = int(t.left) + 30; x < int(t.left + t.width) + 30; ++x)
                out.push_back(pixels.At(x, y));
        return out;
    }

    GdiPlusRunning gdiplus;
    DialogNodeManager manager;
    intrusive_ptr<pinxel::SupplierInterface> supplier;
    intrusive_ptr<PressLoggingWindow> host;
    HWND hwnd = nullptr;
    intrusive_ptr<UI_Slider> slider;
    Log log;
};

} // namespace

TEST_F(DesktopSlider, ATrackPressPutsTheThumbUnderThePointerAndDragsItFromThere)
{
    ASSERT_EQ(DesktopFrame(), GetForegroundWindow());
    slider->SetValue(10); // thumb 10 to 23
    MoveTo(76);
    ASSERT_TRUE(PumpUntil([this] { return slider->UI_IsMouseOver(false); }));
    PressUntilCaptured(manager);
    EXPECT_TRUE(slider->IsSliderThumbCaptured(manager.GetInputCapture()));
    EXPECT_EQ(69.5, slider->GetValue()); // the thumb's centre, 6.5 in, under the pointer
    MoveTo(96, 30); // off the slider: only the move along the axis counts
    EXPECT_TRUE(ValueBecomes(89.5));
    ReleaseUntilUncaptured(manager);
    EXPECT_EQ(89.5, slider->GetValue());
    EXPECT_EQ(RectT<float>(90, 0, 13, 18), slider->GetThumbRect());
    EXPECT_EQ((Log{"begin", "continue 0", "finish", "changed"}), SqueezedContinues(log));
    // The press went to the slider, not through to the window.
    EXPECT_TRUE(host->presses.empty());
}

TEST_F(DesktopSlider, EscapeDuringTheDragOfAJumpGivesTheOldValueBack)
{
    slider->SetValue(10);
    MoveTo(60);
    ASSERT_TRUE(PumpUntil([this] { return slider->UI_IsMouseOver(false); }));
    PressUntilCaptured(manager);
    EXPECT_EQ(53.5, slider->GetValue());
    MoveTo(80);
    ASSERT_TRUE(ValueBecomes(73.5));
    log.clear();
    TapKey(VK_ESCAPE);
    ASSERT_TRUE(PumpUntil([this] { return !IsCapturing(manager); }));
    EXPECT_EQ(10, slider->GetValue());
    EXPECT_EQ((Log{"continue 0", "cancel"}), log);
    InjectMouse(MOUSEEVENTF_LEFTUP);
    PumpFor(50);
    EXPECT_EQ(10, slider->GetValue());
}

TEST_F(DesktopSlider, TheDraggedThumbLooksHotOffTheSliderAndTheFocusedSlidersThumbShowsTheFocus)
{
    slider->SetValue(40); // thumb 40 to 53
    const std::vector<unsigned> idle = ThumbPixels();
    MoveTo(46);
    ASSERT_TRUE(PumpUntil([this] { return slider->UI_IsMouseOver(false); }));
    const std::vector<unsigned> hovered = ThumbPixels();
    EXPECT_NE(idle, hovered);
    PressUntilCaptured(manager);
    // Straight down, off the slider: the value stays, the look stays hot.
    MoveTo(46, 60);
    ASSERT_TRUE(PumpUntil([this] { return !slider->UI_IsMouseOver(false); }));
    EXPECT_EQ(40, slider->GetValue());
    EXPECT_EQ(hovered, ThumbPixels());
    ReleaseUntilUncaptured(manager);
    EXPECT_EQ(idle, ThumbPixels());

    slider->SetWantsKeyboardFocus(true);
    slider->UI_GainKeyboardFocus();
    ASSERT_TRUE(slider->UI_HasKeyboardFocus(false));
    const std::vector<unsigned> focused = ThumbPixels();
    EXPECT_NE(idle, focused);
    EXPECT_NE(hovered, focused);
}

namespace {

// The track painter into a bitmap of the slider's size on white: what the
// slider's look of the track must show. (Drawn into a bitmap, GDI+ under
// Wine smooths edges that it leaves hard on a window.)
std::vector<unsigned> PaintedTrack(pinxel::SupplierInterface* supplier, const UI_Slider& like, bool inactive,
                                   int width, int height)
{
    std::vector<std::uint32_t> bits(std::size_t(width * height), 0xFFFFFFFFu);
    pinxel::SurfaceP surface;
    surface.SetImpl(supplier->NewImageSurface(width, height, width * 4, pinxel::kPixelFormatARGB32, bits.data()));
    pinxel::Pinxel context(supplier, surface.get());
    UI_Slider::DrawSlider(inactive ? 4 : 0, false, like.GetDirection(), like.GetSlideableDrawRect(), &context,
                          RectT<float>(0, 0, float(width), float(height)), like.HasFrame());
    surface->Flush();
    return std::vector<unsigned>(bits.begin(), bits.end());
}

int ChannelDistance(unsigned a, unsigned b)
{
    int most = 0;
    for (int shift = 0; shift < 24; shift += 8)
        most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return most;
}

} // namespace

TEST_F(DesktopSlider, TheTrackLooksAsItsPainterDrawsIt)
{
    struct Case {
        const char* name;
        int direction;
        bool frame;
        bool known;
        bool disabled;
    } const kCases[] = {
        {"up, plain", 0, false, true, false},
        {"up and down, framed", 2, true, true, false},
        {"left, framed, unknown", 3, true, false, false},
        {"left and right, plain", 5, false, true, false},
        {"down, framed, disabled", 1, true, true, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const SliderDirection d = SliderDirection(c.direction);
        const int thickness = int(UI_Slider::GetRecommendedSize(d, c.frame));
        const bool horizontal = c.direction < 3;
        const int width = horizontal ? 120 : thickness, height = horizontal ? thickness : 120;
        intrusive_ptr<UI_Slider> s(new UI_Slider(d, c.frame));
        s->UI_SetLocalRectF(RectT<float>(10, 100, float(width), float(height)));
        s->UI_Show(true);
        host->ChildPushBack(s);
        s->SetExtent(Range(0, 100));
        // The thumb at the far end leaves the rest of the track in view.
        if (c.known)
            s->SetValue(100);
        s->SetDisabled(c.disabled);
        InvalidateRect(hwnd, nullptr, FALSE);
        UpdateWindow(hwnd);
        PumpFor(30);
        const WindowPixels pixels(hwnd);
        const std::vector<unsigned> painted = PaintedTrack(supplier.get(), *s, c.disabled || !c.known, width, height);
        // Along the axis up to the far thumb's start, across the whole slider.
        int differing = 0;
        for (int a = 0; a < 120 - 30; ++a)
            for (int t = 0; t < thickness; ++t) {
                const int x = horizontal ? a : t, y = horizontal ? t : a;
                // Rounding of the bitmap's alpha on white may differ by one.
                differing += ChannelDistance(pixels.At(10 + x, 100 + y), painted[std::size_t(y * width + x)]) > 1;
            }
        EXPECT_EQ(0, differing);
        host->ChildRemove(intrusive_ptr<zarnui::ui::UI_Node>(s));
    }
}

// Sliders of one size, direction and frame show one rendered track look;
// a theme change renders it anew, and the look goes with the last of them.
TEST_F(DesktopSlider, SlidersOfOneLookShareItUntilTheThemeChanges)
{
    using zarnui::controls::cachedlooks::SharedLookCount;
    const std::size_t before = SharedLookCount();
    struct Place {
        int direction;
        bool frame;
        bool disabled;
        int width;
    } const kPlaces[] = {{0, false, false, 120}, {0, false, false, 120}, {0, false, false, 120},
                         {0, false, false, 100}, {0, false, true, 120},  {0, true, false, 120}};
    std::vector<intrusive_ptr<UI_Slider>> sliders;
    int top = 70;
    for (const Place& p : kPlaces) {
        const SliderDirection d = SliderDirection(p.direction);
        intrusive_ptr<UI_Slider> s(new UI_Slider(d, p.frame));
        // The plain ones in a column, the framed one beside them.
        const float left = p.frame ? 150.0f : 10.0f;
        s->UI_SetLocalRectF(RectT<float>(left, p.frame ? 70.0f : float(top), float(p.width),
                                         UI_Slider::GetRecommendedSize(d, p.frame)));
        if (!p.frame)
            top += 22;
        s->UI_Show(true);
        host->ChildPushBack(s);
        s->SetExtent(Range(0, 100));
        s->SetValue(100); // the thumb at the far end leaves the track in view
        s->SetDisabled(p.disabled);
        sliders.push_back(s);
    }
    const auto repaint = [&] {
        InvalidateRect(hwnd, nullptr, FALSE);
        UpdateWindow(hwnd);
        PumpFor(30);
    };
    // What each slider shows of its track against what its painter draws.
    const auto trackDifferences = [&](std::size_t i) {
        const UI_Slider& s = *sliders[i];
        const RectT<float> r = s.UI_GetLocalRectF(true);
        const int width = int(r.width), height = int(r.height);
        const std::vector<unsigned> painted = PaintedTrack(supplier.get(), s, kPlaces[i].disabled, width, height);
        const WindowPixels pixels(hwnd);
        int differing = 0;
        for (int x = 0; x < width - 30; ++x)
            for (int y = 0; y < height; ++y)
                differing += ChannelDistance(pixels.At(int(r.left) + x, int(r.top) + y),
                                             painted[std::size_t(y * width + x)]) > 1;
        return differing;
    };
    repaint();
    // The three alike share one; the shorter, the dimmed and the framed one
    // have their own.
    EXPECT_EQ(before + 4, SharedLookCount());
    for (std::size_t i = 0; i < sliders.size(); ++i)
        EXPECT_EQ(0, trackDifferences(i)) << "slider " << i;

    zarnui::ui::Theme& theme = zarnui::ui::Theme::Get();
    const float brightness = theme.GetBrightness();
    theme.SetBrightness(0.2f);
    theme.NotifyThemeChanged();
    repaint();
    EXPECT_EQ(before + 4, SharedLookCount());
    for (std::size_t i = 0; i < sliders.size(); ++i)
        EXPECT_EQ(0, trackDifferences(i)) << "slider " << i << " under the darker theme";
    theme.SetBrightness(brightness);
    theme.NotifyThemeChanged();
    repaint();

    for (const intrusive_ptr<UI_Slider>& s : sliders)
        host->ChildRemove(intrusive_ptr<zarnui::ui::UI_Node>(s));
    sliders.clear();
    EXPECT_EQ(before, SharedLookCount());
}

TEST_F(DesktopSlider, WindowsOfAHundredSlidersGiveBackEveryNodeAndObject)
{
    const int kRounds = 200;
    const int kSliders = 100;
    slider.reset();
    host->DeleteChildren();
    ShowWindow(hwnd, SW_HIDE); // the rounds' windows take its place
    RoundsAfterTheFirst rounds;
    for (int round = 0; round < kRounds; ++round) {
        intrusive_ptr<PressLoggingWindow> window(new PressLoggingWindow(supplier.get()));
        window->UI_CreateWindow(UTF16String(L"round"), DesktopFrame(), RectT<long>(8, 8, 600, 420), WS_CHILD, 0);
        const HWND handle = window->GetPlatformWindow();
        // Every node the round made, to see that the round let go of each.
        std::vector<intrusive_ptr<zarnui::ui::UI_Node>> sliders, thumbs;
        for (int i = 0; i < kSliders; ++i) {
            const SliderDirection direction = SliderDirection(i % 6);
            const bool frame = (i / 6) % 2 == 1;
            intrusive_ptr<UI_Slider> s(new UI_Slider(direction, frame));
            const float thickness = UI_Slider::GetRecommendedSize(direction, frame);
            const float left = float(4 + (i % 10) * 58), top = float(4 + (i / 10) * 41);
            s->UI_SetLocalRectF(direction < 3 ? RectT<float>(left, top, 56, thickness)
                                              : RectT<float>(left, top, thickness, 40));
            s->UI_Show(true);
            window->ChildPushBack(s);
            s->SetExtent(Range(0, 100));
            s->SetValue(double((i * 7 + round) % 101));
            s->NotifyWhenChangedInteractively(InteractiveLogger(&log));
            // A turn replaces the thumb; the old one must go as well.
            if (i == round % kSliders) {
                thumbs.push_back(s->ChildGet(0));
                s->SetDirection(SliderDirection((i + 3) % 6));
            }
            sliders.push_back(s);
            thumbs.push_back(s->ChildGet(0));
        }
        window->UI_Show(true);
        UpdateWindow(handle);
        PumpFor(0);
        window->DeleteChildren();
        window.reset();
        PumpFor(0);
        ASSERT_FALSE(IsWindow(handle)) << "round " << round;
        for (const intrusive_ptr<zarnui::ui::UI_Node>& n : sliders) {
            ASSERT_EQ(nullptr, n->UI_GetParentNode()) << "round " << round;
            ASSERT_EQ(1, n->GetReferenceCount()) << "round " << round;
        }
        // Gone, the sliders let go of their thumbs.
        sliders.clear();
        for (const intrusive_ptr<zarnui::ui::UI_Node>& n : thumbs) {
            ASSERT_EQ(nullptr, n->UI_GetParentNode()) << "round " << round;
            ASSERT_EQ(1, n->GetReferenceCount()) << "round " << round;
        }
        thumbs.clear();
        ASSERT_EQ("", rounds.ChangesAfterRound()) << "round " << round;
    }
}
