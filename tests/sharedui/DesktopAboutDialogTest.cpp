// The About box run modally on the desktop, driven as a user would from
// inside its loop: its pixels read back from the screen, a press on the
// picture or on the controls' layer ending it, the other mouse input not.
// A watchdog ends a box that stays open and fails the test.
//
// Under Wine the pixels are read from the screen: PrintWindow answers
// success and draws nothing, for the layered window and the controls' layer
// alike.
#include "AboutBoxTestSupport.h"

#include "MessagePump.h"
#include "WindowPixels.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace zarntest;
using namespace zarntest::modal;
using zarnui::sharedui::InnerDialog;
using zarnui::sharedui::ZARNAboutDlog;
typedef DialogDriver::Step Step;

namespace {

std::uint32_t Rgb(std::uint32_t argb) { return argb & 0xFFFFFF; }

// Points of a grid over the part of the controls' layer that holds no text
// (the version text sits at its lower right), in the layer's coordinates.
std::vector<POINT> BackgroundSamples()
{
    std::vector<POINT> points;
    for (int y = 1; y < 38; y += 6)
        for (int x = 1; x < 105; x += 13)
            points.push_back(POINT{x, y});
    return points;
}

class DesktopAboutDialogTest : public AboutBoxTest {
protected:
    ~DesktopAboutDialogTest() override
    {
        if (GetAsyncKeyState(VK_LBUTTON) < 0)
            InjectMouse(MOUSEEVENTF_LEFTUP);
        PumpFor(20);
        manager.EndInputCapture(true);
    }

    // Runs the box modally with the steps; true when it ended without the
    // watchdog.
    bool Run(ZARNAboutDlog& box, std::deque<Step> steps)
    {
        const HWND hwnd = box.GetPlatformWindow(false);
        steps.push_front([hwnd] { return BringToFront(hwnd); });
        DialogDriver driver(&box, steps);
        box.RunModal();
        return !driver.watchdogFired;
    }
};

// The screen point at (x, y) of a window's client area.
POINT OnScreen(HWND hwnd, int x, int y)
{
    POINT p = {x, y};
    ClientToScreen(hwnd, &p);
    return p;
}

} // namespace

TEST_F(DesktopAboutDialogTest, TheScreenShowsThePictureAndTheLayerRepeatsItFromTheOffset)
{
    const AboutBoxP box = Make(L"AboutCredits", PointT<float>(20, 30));
    const HWND inner = box->GetInnerDialog()->GetPlatformWindow(false);
    std::vector<std::string> wrong;
    bool read = false;
    ASSERT_TRUE(Run(*box, {Pause(400), Do([&] {
                               // The picture's own pixels where the layer does not cover it.
                               const WindowPixels screen(GetDesktopWindow());
                               const POINT picturePoints[] = {{200, 200}, {399, 298}, {12, 12}, {5, 250}};
                               for (const POINT& p : picturePoints)
                                   if (screen.At(440 + p.x, 362 + p.y) != Rgb(PicturePixel(p.x, p.y)))
                                       wrong.push_back("picture at " + std::to_string(p.x) + "," +
                                                       std::to_string(p.y));
                               // The layer: the picture's pixels from (20, 30) on.
                               const POINT origin = OnScreen(inner, 0, 0);
                               EXPECT_EQ(460, origin.x);
                               EXPECT_EQ(392, origin.y);
                               for (const POINT& p : BackgroundSamples())
                                   if (screen.At(origin.x + p.x, origin.y + p.y) !=
                                       Rgb(PicturePixel(20 + p.x, 30 + p.y)))
                                       wrong.push_back("layer at " + std::to_string(p.x) + "," +
                                                       std::to_string(p.y));
                               read = true;
                           }),
                           Do([] { TapKey(VK_ESCAPE); })}));
    EXPECT_TRUE(read);
    EXPECT_EQ(std::vector<std::string>{}, wrong);
    // An owned window outlives its owner's hiding: the layer must go with
    // the box, not float alone until the host destroys it.
    EXPECT_FALSE(IsWindowVisible(box->GetPlatformWindow(false)));
    EXPECT_FALSE(IsWindowVisible(inner));
}

TEST_F(DesktopAboutDialogTest, APressOnThePictureOrTheLayerEndsTheBoxOtherMouseInputDoesNot)
{
    struct Case {
        const char* name;
        bool onLayer;
        DWORD flags;
        bool ends;
    };
    const Case cases[] = {
        {"left press on the picture", false, MOUSEEVENTF_LEFTDOWN, true},
        {"right press on the picture", false, MOUSEEVENTF_RIGHTDOWN, true},
        {"left press on the layer", true, MOUSEEVENTF_LEFTDOWN, true},
        {"release on the picture", false, MOUSEEVENTF_LEFTUP, false},
        {"release on the layer", true, MOUSEEVENTF_LEFTUP, false},
        {"move over the picture", false, MOUSEEVENTF_MOVE, false},
        {"move over the layer", true, MOUSEEVENTF_MOVE, false},
        {"wheel over the picture", false, MOUSEEVENTF_WHEEL, false},
        {"wheel over the layer", true, MOUSEEVENTF_WHEEL, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AboutBoxP box = Make();
        const HWND hwnd = box->GetPlatformWindow(false);
        const HWND inner = box->GetInnerDialog()->GetPlatformWindow(false);
        // On the picture well away from the layer; on the layer away from
        // its text.
        const POINT at = c.onLayer ? OnScreen(inner, 30, 20) : OnScreen(hwnd, 300, 200);
        const POINT away = c.onLayer ? OnScreen(inner, 40, 25) : OnScreen(hwnd, 310, 210);
        bool escaped = false;
        const bool ended = Run(*box, {Do([&] { InjectMouse(MOUSEEVENTF_MOVE, at.x, at.y); }), Pause(150), Do([&] {
                                          if (c.flags == MOUSEEVENTF_MOVE) {
                                              InjectMouse(MOUSEEVENTF_MOVE, away.x, away.y);
                                          } else if (c.flags == MOUSEEVENTF_WHEEL) {
                                              INPUT in = {};
                                              in.type = INPUT_MOUSE;
                                              in.mi.dwFlags = MOUSEEVENTF_WHEEL;
                                              in.mi.mouseData = DWORD(-WHEEL_DELTA);
                                              SendInput(1, &in, sizeof(in));
                                          } else {
                                              InjectMouse(c.flags);
                                          }
                                      }),
                                      Pause(400), Do([&] {
                                          // Reached only by a box the input left open.
                                          escaped = true;
                                          TapKey(VK_ESCAPE);
                                      })});
        EXPECT_TRUE(ended);
        EXPECT_EQ(c.ends, !escaped);
        // A press is a whole click for the next case.
        if (c.flags == MOUSEEVENTF_LEFTDOWN)
            InjectMouse(MOUSEEVENTF_LEFTUP);
        if (c.flags == MOUSEEVENTF_RIGHTDOWN)
            InjectMouse(MOUSEEVENTF_RIGHTUP);
        PumpFor(50);
    }
}

TEST_F(DesktopAboutDialogTest, ShownBoxesGiveBackTheirObjects)
{
    auto round = [this] {
        const AboutBoxP box = Make();
        const HWND inner = box->GetInnerDialog()->GetPlatformWindow(false);
        const POINT at = OnScreen(inner, 30, 20);
        const bool ended = Run(*box, {Pause(200), Do([at] { ClickAt(at); }), [] { return false; }});
        PumpFor(50);
        return ended;
    };
    ASSERT_TRUE(round()); // fonts and the drawing caches settle once
    const NativeObjectSnapshot before;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(round());
    PumpFor(100);
    EXPECT_EQ("", NativeObjectSnapshot().ChangesSince(before));
}
