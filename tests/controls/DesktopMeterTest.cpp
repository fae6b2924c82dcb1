// Level meters and progress bars in a native window: after every update the
// window shows exactly what a whole repaint shows (levels and progress
// rising, falling and creeping, resets, resizes, the clip indicator), a
// theme change repaints them in the new colours, the real pointer's clicks
// put the clip indicator out and ask for the context menu while its moves
// name the decibels under it, and windows of them made, updated and
// destroyed over and over give back what they took.
#include "DesktopControlsSupport.h"

#include "DesktopFrame.h"
#include "ProcessMemorySupport.h"

#include "MessagePump.h"
#include "OSSupplier.h"
#include "StartupShutdownGdiPlus.h"
#include "UI_LevelMeter.h"
#include "UI_MouseEvent.h"
#include "UI_ProgressBar.h"
#include "UI_Theme.h"
#include "WindowPixels.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

using zarnui::PointT;
using zarnui::RectT;
using zarnui::UTF16String;
using zarnui::intrusive_ptr;
using zarnui::controls::UI_LevelMeter;
using zarnui::controls::UI_ProgressBar;
namespace pinxel = zarnui::pinxel;

namespace {

typedef intrusive_ptr<UI_LevelMeter> MeterP;
typedef intrusive_ptr<UI_ProgressBar> BarP;

// Maps a place on the meter's scale, 0 to 1, to a linear amplitude over a 48 dB range: 1 gives 0
// dB and amplitude 1.0, 0.5 gives -24 dB and about 0.063. Position 0 still gives about 0.004, so
// silence has to be passed as a plain 0.
float AmplitudeAt(float position)
{
    return std::pow(10.0f, (position * 48.0f - 48.0f) / 20.0f);
}

std::uint32_t RgbOf(const pinxel::ColorRGBA& c)
{
    auto byte = [](float v) { return std::uint32_t(int(v * 255.0f + 0.5f)) & 0xFF; };
    return byte(c.red) << 16 | byte(c.green) << 8 | byte(c.blue);
}

// Each window of controls is a child of the program's desktop frame (a
// top-level window takes seconds to show or go under Xvfb).
class DesktopMeter : public ::testing::Test {
protected:
    DesktopMeter() : supplier(new pinxel::OSSupplier)
    {
        zarntest::EnsureWindowClass();
        zarntest::ActivateAndSettle(zarntest::DesktopFrame());
        // The pointer is sent to the far corner of the screen, so that a test does not begin with
        // it resting on a meter and hovering there.
        zarntest::InjectMouse(MOUSEEVENTF_MOVE, GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2);
        zarntest::PumpFor(50);
    }
    ~DesktopMeter() override
    {
        // The window is null here when a test never made one or has already let it go, as the
        // rounds of the last test do.
        if (window)
            window->DeleteChildren();
        window.reset();
        zarntest::PumpFor(20);
    }

    // A child window of the frame to hold controls.
    void MakeWindow()
    {
        // Has to run before AddMeter, AddBar and the pixel readers, which use window and hwnd
        // without checking them.
        window = intrusive_ptr<zarntest::PaintingWindow>(new zarntest::PaintingWindow(supplier.get()));
        window->UI_CreateWindow(UTF16String(L"controls"), zarntest::DesktopFrame(), RectT<long>(4, 4, 600, 360),
                                WS_CHILD, 0);
        window->UI_Show(true);
        hwnd = window->GetPlatformWindow();
    }
    MeterP AddMeter(const RectT<float>& r, bool vertical)
    {
        MeterP meter(new UI_LevelMeter);
        meter->SetOrientation(vertical);
        meter->UI_SetLocalRectF(r);
        meter->UI_Show(true);
        window->ChildPushBack(meter);
        return meter;
    }
    BarP AddBar(const RectT<float>& r)
    {
        BarP bar(new UI_ProgressBar);
        bar->UI_SetLocalRectF(r);
        bar->UI_Show(true);
        window->ChildPushBack(bar);
        return bar;
    }
    // The client's pixels once the pending repaints are done.
    std::vector<unsigned> Painted()
    {
        // UpdateWindow paints at once, but only the region already invalidated. What a control
        // failed to invalidate therefore stays stale in the pixels returned, which is what the
        // comparison with RepaintedWhole relies on.
        UpdateWindow(hwnd);
        zarntest::PumpFor(1);
        return zarntest::WindowPixels(hwnd).All();
    }
    std::vector<unsigned> RepaintedWhole()
    {
        // FALSE leaves the background unerased, so old pixels vanish only where the paint itself
        // covers them.
        InvalidateRect(hwnd, nullptr, FALSE);
        return Painted();
    }
    // Takes a point in the node's own coordinates and goes through screen coordinates to the
    // client's: (10, 20) in a meter placed at (20, 20) is client pixel (30, 40). It reads what is
    // there now, so pending repaints must be flushed with Painted first.
    unsigned PixelAt(const zarnui::ui::UI_Node& node, float x, float y)
    {
        const PointT<float> p = node.UI_LocalToGlobalF(PointT<float>(x, y));
        POINT s = {LONG(p.x), LONG(p.y)};
        ScreenToClient(hwnd, &s);
        return zarntest::WindowPixels(hwnd).At(int(s.x), int(s.y));
    }

    // Declared first so that it is destroyed last: the supplier and the window below are released
    // while GDI+ is still running.
    zarnui::utility::StartupShutdownGdiPlus gdiplus;
    zarntest::DialogNodeManager manager;
    intrusive_ptr<pinxel::SupplierInterface> supplier;
    intrusive_ptr<zarntest::PaintingWindow> window;
    HWND hwnd = nullptr;
};

} // namespace

TEST_F(DesktopMeter, AfterEveryUpdateTheWindowShowsWhatAWholeRepaintShows)
{
    MakeWindow();
    std::vector<MeterP> meters;
    for (int i = 0; i < 6; ++i)
        meters.push_back(AddMeter(RectT<float>(float(10 + i * 30), 10, 20, 100), true));
    for (int i = 0; i < 3; ++i)
        meters.push_back(AddMeter(RectT<float>(220, float(10 + i * 30), 120, 20), false));
    meters[1]->SetPeakClipped(true);
    meters[2]->SetShowClipIndicator(false);
    meters[7]->SetPeakClipped(true);
    std::vector<BarP> bars;
    for (int i = 0; i < 6; ++i)
        bars.push_back(AddBar(RectT<float>(10, float(130 + i * 20), float(100 + i * 37), 12)));
    // Clears the invalid region left by creating the controls; otherwise the first step would be a
    // whole repaint and would test nothing.
    RepaintedWhole();

    // Rises, falls of a pixel or two, long falls, creeping drifts, and now
    // and then a reset, a resize or the clip indicator put out.
    for (int step = 0; step < 90; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        for (std::size_t i = 0; i < meters.size(); ++i) {
            // Each meter runs a 30-step cycle, 7 steps ahead of the one before: 3 steps loud, 18
            // silent, then 9 creeping up by 0.004 of the scale, less than half a pixel on a meter
            // 100 long. Meter 3 starts at phase 21, already creeping.
            const int phase = (step + int(i) * 7) % 30;
            float amplitude = 0;
            if (phase < 3)
                amplitude = AmplitudeAt(0.9f - 0.1f * float(i % 3));
            else if (phase > 20)
                amplitude = AmplitudeAt(0.3f + 0.004f * float(phase));
            meters[i]->SetLevel(amplitude);
        }
        // Bar i gains i + 1 per step and wraps at 400. Only the last two wrap within 90 steps: bar
        // 5 drops from 396 to 2 at step 67, bar 4 from 395 to 0 at step 80. Bar 0 moves about a
        // quarter of a pixel a step.
        for (std::size_t i = 0; i < bars.size(); ++i)
            bars[i]->SetProgress(unsigned(step * (int(i) + 1) % 400), 397);
        // These single events come after the step's new levels and before its paint, so one
        // repaint has to cover both changes.
        if (step == 30)
            meters[3]->Reset();
        if (step == 45)
            meters[4]->UI_SetLocalRectF(RectT<float>(130, 10, 20, 80));
        if (step == 50)
            bars[2]->UI_SetLocalRectF(RectT<float>(10, 170, 300, 12));
        if (step == 60)
            meters[1]->SetPeakClipped(false);
        // The order matters: the whole repaint would overwrite any stale pixels, so the partial
        // result must be copied first.
        const std::vector<unsigned> updated = Painted();
        const std::vector<unsigned> whole = RepaintedWhole();
        std::size_t differing = 0;
        for (std::size_t p = 0; p < whole.size(); ++p)
            differing += updated[p] != whole[p];
        ASSERT_EQ(differing, 0u);
    }
}

TEST_F(DesktopMeter, AThemeChangeRepaintsTheLooksInTheNewColours)
{
    MakeWindow();
    MeterP meter = AddMeter(RectT<float>(20, 20, 20, 100), true);
    BarP bar = AddBar(RectT<float>(60, 20, 200, 14));
    // Full scale lights the meter up to the point read below. A quarter of the 200 wide bar fills
    // 50, so x 150 lies in the trough.
    meter->SetLevel(1.0f);
    bar->SetProgress(1, 4);
    RepaintedWhole();
    zarnui::ui::Theme& theme = zarnui::ui::Theme::Get();
    const pinxel::ColorRGBA oldCaution = theme.GetColor(266), oldTrough = theme.GetColor(274);
    EXPECT_EQ(PixelAt(*meter, 10, 20), RgbOf(oldCaution));
    EXPECT_EQ(PixelAt(*bar, 150, 7), RgbOf(oldTrough));

    const pinxel::ColorRGBA caution(0.8f, 0.2f, 0.6f, 1), trough(0.2f, 0.6f, 0.8f, 1);
    theme.SetColor(266, caution);
    theme.SetColor(274, trough);
    // Nothing here invalidates the window by hand: Painted shows the new colours only if the
    // controls ask for a repaint when notified.
    theme.NotifyThemeChanged();
    Painted();
    // Both pixels are kept and the theme put back before anything is checked, because the theme
    // outlives this test and a failure must not leave its colours behind.
    const unsigned cautionShown = PixelAt(*meter, 10, 20), troughShown = PixelAt(*bar, 150, 7);
    theme.SetColor(266, oldCaution);
    theme.SetColor(274, oldTrough);
    theme.NotifyThemeChanged();
    EXPECT_EQ(cautionShown, RgbOf(caution));
    EXPECT_EQ(troughShown, RgbOf(trough));
    Painted();
    EXPECT_EQ(PixelAt(*meter, 10, 20), RgbOf(oldCaution));
}

TEST_F(DesktopMeter, ThePointerNamesTheDecibelsAndItsClicksReachTheMeter)
{
    MakeWindow();
    MeterP meter = AddMeter(RectT<float>(40, 20, 20, 100), true);
    std::vector<std::string> log;
    meter->SetClipIndicatorResetCallback(boost::make_shared<zarnui::controls::LevelMeterClipResetFunction>(
        [&log](intrusive_ptr<UI_LevelMeter>) { log.push_back("reset"); }));
    meter->SetContextMenuHandlerCallback(boost::make_shared<zarnui::controls::LevelMeterContextMenuFunction>(
        [&log](intrusive_ptr<UI_LevelMeter>, const zarnui::ui::MouseEvent& e) {
            log.push_back("menu " + std::to_string(e.GetButton()));
        }));
    meter->SetPeakClipped(true);
    Painted();
    const unsigned litClip = PixelAt(*meter, 10, 2);

    // The expected texts fit a scale that starts 5 below the top and spreads 48 dB over the other
    // 95: y 52 gives 47 / 95 * 48 = 23.75 and y 99 gives 94 / 95 * 48 = 47.49. Above it, y 2 is on
    // the clip indicator.
    struct Hover {
        float y;
        const wchar_t* text;
    } hovers[] = {{2, L"Over"}, {5, L"0 dB"}, {52, L"-23.75 dB"}, {99, L"-47.49 dB"}};
    for (const Hover& h : hovers) {
        SCOPED_TRACE(h.y);
        zarntest::MovePointerTo(*meter, 10, h.y);
        EXPECT_TRUE(zarntest::PumpUntil([&] { return meter->UI_GetToolTip() == UTF16String(h.text); }));
    }

    // The clicks land where the last hover left the pointer, at y 99, far from the clip indicator.
    // Comparing the whole log also shows that the right click caused no reset.
    zarntest::InjectMouse(MOUSEEVENTF_RIGHTDOWN);
    zarntest::InjectMouse(MOUSEEVENTF_RIGHTUP);
    EXPECT_TRUE(zarntest::PumpUntil([&] { return !log.empty(); }));
    EXPECT_EQ(log, std::vector<std::string>{"menu 4"});
    EXPECT_TRUE(meter->IsPeakClipped());

    // Emptied so that the next wait cannot be satisfied by the menu entry.
    log.clear();
    zarntest::InjectMouse(MOUSEEVENTF_LEFTDOWN);
    zarntest::InjectMouse(MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(zarntest::PumpUntil([&] { return !log.empty(); }));
    EXPECT_EQ(log, std::vector<std::string>{"reset"});
    EXPECT_FALSE(meter->IsPeakClipped());
    Painted();
    const unsigned darkClip = PixelAt(*meter, 10, 2);
    EXPECT_NE(darkClip, litClip);
    EXPECT_EQ(darkClip, RgbOf(zarnui::ui::Theme::Get().GetColor(259)));
}

TEST_F(DesktopMeter, WindowsOfMetersMadeAndDestroyedRepeatedlyGiveBackWhatTheyTook)
{
    const int kWarmUp = 40;
    const int kRounds = 160;
    // What keeping the controls of each round would add is some 40 KB a
    // round: the bound is a fraction of one round's.
    const double kBound = 512 * 1024;
    // Taken after the fixture's set-up, so GDI+ and the supplier belong to the baseline and only
    // what the rounds leave behind counts as a change.
    const zarntest::NativeObjectSnapshot atStart;
    int liveAfterRounds = -1;
    SIZE_T afterWarmUp = 0;
    for (int round = 0; round < kRounds; ++round) {
        // Read before the round makes its window, so that this figure and the final one are both
        // taken with no test window alive.
        if (round == kWarmUp)
            afterWarmUp = zarntest::PrivateBytes();
        MakeWindow();
        for (int i = 0; i < 8; ++i) {
            MeterP meter = AddMeter(RectT<float>(float(10 + i * 30), 10, 20, 100), i % 2 == 0);
            meter->SetLevel(AmplitudeAt(0.1f * float(i)));
            meter->SetPeakClipped(round % 2 == 0);
            BarP bar = AddBar(RectT<float>(10, float(130 + i * 16), 200, 12));
            // Late rounds go past the maximum of 130: the last bar of round 159 gets 166.
            bar->SetProgress(unsigned(round + i), 130);
        }
        Painted();
        // The second update makes controls that have already painted change their looks, so the
        // round also covers replacing what they drew first.
        for (std::size_t i = 0; i < window->ChildSize(); ++i) {
            if (UI_LevelMeter* meter = dynamic_cast<UI_LevelMeter*>(window->ChildGet(unsigned(i)).get()))
                meter->SetLevel(0.5f);
            if (UI_ProgressBar* bar = dynamic_cast<UI_ProgressBar*>(window->ChildGet(unsigned(i)).get()))
                bar->SetProgress(65, 130);
        }
        Painted();
        // The theme's listeners of the gone controls are emptied, and skipped.
        zarnui::ui::Theme::Get().NotifyThemeChanged();
        // Copied because the handle is needed after the window object is gone, to ask whether the
        // native window went with it.
        const HWND gone = hwnd;
        window->DeleteChildren();
        window.reset();
        zarntest::PumpFor(1);
        ASSERT_FALSE(IsWindow(gone)) << "round " << round;
        // Compared with the start in every round, so a failure names the first round that kept
        // something.
        ASSERT_EQ("", zarntest::NativeObjectSnapshot().ChangesSince(atStart)) << "round " << round;
        liveAfterRounds = int(zarntest::NativeObjectSnapshot().Live(zarnui::utility::kGdiPlusImage));
    }
    // Converted before subtracting because the byte counts are unsigned and memory may shrink. The
    // bound spread over the 120 measured rounds allows about 4.3 KB a round.
    const double growth = double(zarntest::PrivateBytes()) - double(afterWarmUp);
    // The rounds did make cached looks and paint them.
    const zarntest::NativeObjectSnapshot atEnd;
    // At least two images for each of a round's 16 controls, 5120 in all; without this the checks
    // for leftovers could pass with no image ever made.
    EXPECT_GE(atEnd.Created(zarnui::utility::kGdiPlusImage) - atStart.Created(zarnui::utility::kGdiPlusImage),
              unsigned(kRounds) * 32u);
    EXPECT_EQ(liveAfterRounds, atStart.Live(zarnui::utility::kGdiPlusImage));
    std::printf("private memory %+.0f bytes over %d rounds after %d\n", growth, kRounds - kWarmUp, kWarmUp);
    EXPECT_LE(growth, kBound);
}
