// The colour picker dialog run modally on the desktop, driven as a user
// would from inside its loop by a thread timer: its pixels read back from
// the screen, the window resized under it, a drag on the square, hex digits
// typed, and OK, Cancel or Escape to end it. A watchdog ends a dialog that
// stays open and fails the test. Each shown dialog costs seconds here, so
// one run checks several things.
#include "ColorPickerDialogTestSupport.h"

#include "DesktopColorPickerInput.h"

#include "MessagePump.h"
#include "WindowPixels.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace zarntest;
using namespace zarntest::modal;
using zarnui::sharedui::ColorPickerChipView;
using zarnui::sharedui::ColorPickerSquareView;
typedef DialogDriver::Step Step;

namespace {

unsigned RGB8(int r, int g, int b) { return unsigned(r) << 16 | unsigned(g) << 8 | unsigned(b); }

// The screen's pixel under a point of the node.
unsigned ScreenPixel(const WindowPixels& screen, const zarnui::ui::UI_Node& node, float x, float y)
{
    const PointT<float> p = node.UI_LocalToGlobalF(PointT<float>(x, y));
    return screen.At(int(p.x), int(p.y));
}

RectT<float> Global(const zarnui::ui::UI_Node& node)
{
    return node.UI_LocalToGlobalF(node.UI_GetLocalRectF(false));
}

class DesktopColorPickerDialogTest : public ::testing::Test {
protected:
    DesktopColorPickerDialogTest() : supplier(zarnui::pinxel::NewOSSupplier()) { EnsureWindowClass(); }
    ~DesktopColorPickerDialogTest() override
    {
        if (GetAsyncKeyState(VK_LBUTTON) < 0)
            InjectMouse(MOUSEEVENTF_LEFTUP);
        PumpFor(20);
        manager.EndInputCapture(true);
    }

    ColorDialogP Make()
    {
        const ColorDialogP d(new ColorPickerDialog(supplier.get(), nullptr, false));
        picker = DialogPicker(*d);
        square = PickerChild<ColorPickerSquareView>(picker, "SquareView");
        chip = PickerChild<ColorPickerChipView>(picker, "ChipView");
        d->InstallColorChangedFunction(counter.function);
        return d;
    }

    // Runs the dialog modally with the steps, the first once the dialog is
    // in front with the keyboard focus; true when every step was done and
    // no watchdog had to end it.
    ::testing::AssertionResult Run(ColorPickerDialog& d, std::deque<Step> steps)
    {
        const HWND hwnd = d.GetPlatformWindow(false);
        steps.push_front([hwnd] {
            return BringToFront(hwnd) && (GetFocus() == hwnd || IsChild(hwnd, GetFocus()));
        });
        DialogDriver driver(&d, std::move(steps), 20000);
        d.RunModal();
        if (driver.watchdogFired)
            return ::testing::AssertionFailure() << "the watchdog ended the dialog";
        if (!driver.Finished())
            return ::testing::AssertionFailure() << "the dialog ended before the last step";
        return ::testing::AssertionSuccess();
    }

    // A drag on the square from one of its picture points to another,
    // released at the end.
    Step DragOnSquare(PointT<float> from, PointT<float> to)
    {
        return Do([this, from, to] {
            const float inset = square->GetInset();
            MovePointerOnto(*square, from.x + inset, from.y + inset);
            PressUntilCaptured(manager);
            MovePointerTo(*square, to.x + inset, to.y + inset);
            ASSERT_TRUE(PumpUntil([&] { return picker->GetConstModel().GetSquareViewCoords() == to; }));
            ReleaseUntilUncaptured(manager);
        });
    }

    std::string Colour() const { return Bytes(picker->GetConstModel().GetColorRGB()); }

    GdiPlusRunning gdiplus;
    DialogNodeManager manager;
    intrusive_ptr<zarnui::pinxel::SupplierInterface> supplier;
    PickerP picker;
    ColorPickerSquareView* square = nullptr;
    ColorPickerChipView* chip = nullptr;
    ColourChangeCounter counter;
};

} // namespace

// Opened on the quarter grey in red mode: the square spans blue across and
// green up at red 64, the chip is grey in both halves. Made larger, the
// window moves nothing inside. A drag and then typed hex digits change the
// colour; OK answers the last one.
TEST_F(DesktopColorPickerDialogTest, OkAnswersTheColourADragAndTypedHexDigitsChose)
{
    const ColorDialogP d = Make();
    const HWND hwnd = d->GetPlatformWindow(false);
    std::vector<std::string> wrong;
    const auto expectPixels = [&](const char* when) {
        const WindowPixels screen(GetDesktopWindow());
        const float inset = square->GetInset();
        struct Sample {
            const char* name;
            const zarnui::ui::UI_Node* node;
            float x, y;
            unsigned rgb;
        } samples[] = {
            {"square top left", square, inset, inset, RGB8(64, 255, 0)},
            {"square top right", square, inset + 255, inset, RGB8(64, 255, 255)},
            {"square bottom right", square, inset + 255, inset + 255, RGB8(64, 1, 255)},
            {"chip's new colour", chip, 30, 10, RGB8(64, 64, 64)},
            {"chip's initial colour", chip, 30, 60, RGB8(64, 64, 64)},
        };
        for (const Sample& s : samples) {
            const unsigned got = ScreenPixel(screen, *s.node, s.x, s.y);
            if (got != s.rgb) {
                char text[160];
                std::snprintf(text, sizeof text, "%s, %s: %06x", when, s.name, got);
                wrong.push_back(text);
            }
        }
    };
    const RectT<float> okBefore = Global(*d->GetOkButton());
    const RectT<float> squareBefore = Global(*square);

    ASSERT_TRUE(Run(*d, {Pause(300), Do([&] { expectPixels("opened"); }), Do([&] {
                             RECT frame = {};
                             GetWindowRect(hwnd, &frame);
                             SetWindowPos(hwnd, nullptr, 0, 0, frame.right - frame.left + 160,
                                          frame.bottom - frame.top + 90, SWP_NOMOVE | SWP_NOZORDER);
                             PumpFor(300);
                             EXPECT_EQ(Rect(Global(*d->GetOkButton())), Rect(okBefore));
                             EXPECT_EQ(Rect(Global(*square)), Rect(squareBefore));
                             expectPixels("resized");
                         }),
                         DragOnSquare(PointT<float>(60, 60), PointT<float>(150, 90)), Do([&] {
                             // Red mode: blue across, green up.
                             const ColorRGBA c = picker->GetConstModel().GetColorRGB();
                             EXPECT_NEAR(c.red * 255, 64, 0.6);
                             EXPECT_NEAR(c.green * 255, 255 - 90, 0.6);
                             EXPECT_NEAR(c.blue * 255, 150, 0.6);
                             EXPECT_GE(counter.calls, 1);
                             counter.calls = 0;
                         }),
                         Do([&] {
                             TypeOverHex(picker, "3366CC");
                             EXPECT_TRUE(PumpUntil([&] { return Colour() == "51 102 204 1"; }, 2000)) << Colour();
                             EXPECT_GE(counter.calls, 1);
                         }),
                         Do([&] { ClickOn(*d->GetOkButton(), 40, 10); })}));
    EXPECT_EQ(std::vector<std::string>{}, wrong);
    EXPECT_EQ(d->GetResponse(), UI_Dialog::kResponseOK);
    EXPECT_EQ(Bytes(d->GetColorRGB()), "51 102 204 1");
}

// Cancel and Escape answer 0, after a change of colour or none.
TEST_F(DesktopColorPickerDialogTest, CancelAndEscapeAnswerCancel)
{
    struct Case {
        const char* name;
        bool drag;
        std::function<void(ColorPickerDialog&)> end;
    } cases[] = {
        {"the Cancel button after a drag", true,
         [](ColorPickerDialog& d) { ClickOn(*d.GetCancelButton(), 40, 10); }},
        {"Escape", false, [](ColorPickerDialog&) { TapKey(VK_ESCAPE); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ColorDialogP d = Make();
        std::deque<Step> steps;
        if (c.drag)
            steps.push_back(DragOnSquare(PointT<float>(60, 60), PointT<float>(200, 30)));
        ColorPickerDialog* dialog = d.get();
        steps.push_back(Do([&c, dialog] { c.end(*dialog); }));
        ASSERT_TRUE(Run(*d, steps));
        EXPECT_EQ(d->GetResponse(), UI_Dialog::kResponseCancel);
        EXPECT_EQ(int(d->GetResponse()), 0);
        EXPECT_EQ(counter.calls > 0, c.drag);
        counter.calls = 0;
    }
}
