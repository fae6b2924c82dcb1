// Image check boxes in a native window, used with the real pointer: a click
// anywhere in the control, on the well, on the label, right of the label's
// end, toggles it, and one just outside reaches the window; the window's
// pixels show the icon in the well only while the box is on or mixed, with
// the library's own well around it. Windows of image check boxes made and
// destroyed many times give back every object they took.
//
// Every test works in a child window of the program's one frame.
#include "CheckboxTestSupport.h"
#include "ControlTestSupport.h"
#include "DesktopControlsSupport.h"

#include "DesktopFrame.h"
#include "OSSupplier.h"
#include "PinxelHandles.h"
#include "UI_ControlMessages.h"
#include "UI_ImageCheckbox.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::UTF16String;
using zarnui::controls::CheckboxValue;
using zarnui::controls::UI_ImageCheckbox;
using zarnui::controls::UI_PictureSupplyMessage;
using zarnui::ui::UI_ConstMessageFunction;
using zarnui::ui::UI_ConstMessageFunctionP;
namespace pinxel = zarnui::pinxel;

namespace {

int gLiveBoxes = 0;
typedef LiveCounted<UI_ImageCheckbox, &gLiveBoxes> CountedImageCheckbox;

// No theme colour and no pixel of the library's well has it.
const unsigned kIconRgb = 0xE01F2B;

// An 8 x 8 image of one opaque colour.
intrusive_ptr<pinxel::ImageInterface> FlatIcon(const pinxel::SupplierInterface* supplier)
{
    pinxel::SurfaceP surface;
    surface.SetImpl(supplier->NewBitmapSurface(8, 8));
    surface->FillRect(OpaqueRgb(kIconRgb), RectT<float>(0, 0, 8, 8));
    surface->Flush();
    return surface->GetImage();
}

UI_ConstMessageFunctionP AnswerWith(const pinxel::ImageInterface* icon)
{
    return boost::make_shared<UI_ConstMessageFunction>([icon](zarnui::ui::UI_ConstMessage* m) {
        if (UI_PictureSupplyMessage* supply = dynamic_cast<UI_PictureSupplyMessage*>(m))
            supply->SetImage(icon);
    });
}

// One image check box labelled "Icon" at (kLeft, kTop), 160 x 16, in a
// window that fills most of the frame; its icon is a flat 8-unit square.
class DesktopImageCheckbox : public DesktopHostFixture {
protected:
    static const int kLeft = 30;
    static const int kTop = 30;
    static const int kWidth = 160;
    static const int kHeight = 16;

    DesktopImageCheckbox()
    {
        icon = FlatIcon(supplier.get());
        CreateHost(L"image check boxes");
        box = intrusive_ptr<UI_ImageCheckbox>(new UI_ImageCheckbox);
        box->SetText(UTF16String(L"Icon"));
        box->SetImageSupplyFunction(AnswerWith(icon.get()));
        AddToHost(box, RectT<float>(kLeft, kTop, kWidth, kHeight));
        box->NotifyWhenChanged(CheckboxLogger(&log));
        ShowHost();
        SetFocus(hwnd);
        MoveAway();
    }
    ~DesktopImageCheckbox() override { CloseHost(); }

    void MoveAway() { MovePointerOff(*box, kWidth + 60, kHeight + 120); }
    // A click at a point of the box; waits for its message.
    void ClickAt(float x, float y)
    {
        const std::size_t before = log.size();
        MovePointerOnto(*box, x, y);
        PressUntilCaptured(manager);
        ReleaseUntilUncaptured(manager);
        ASSERT_TRUE(PumpUntil([&] { return log.size() > before; }));
    }

    unsigned At(int x, int y) const { return pixels->At(kLeft + x, kTop + y) & 0xFFFFFF; }
    // The box's pixels of the icon's colour.
    int IconPixels() const
    {
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                n += At(x, y) == kIconRgb;
        return n;
    }
    // Waits until the icon shows or is gone.
    bool IconBecomes(bool shown)
    {
        return PumpUntil(
            [&] {
                Capture();
                return (IconPixels() > 0) == shown;
            },
            2000);
    }

    ScCheckboxTestTheme theme;
    intrusive_ptr<pinxel::ImageInterface> icon;
    intrusive_ptr<UI_ImageCheckbox> box;
    Log log;
};

} // namespace

TEST_F(DesktopImageCheckbox, AClickAnywhereInTheControlTogglesItAndOneOutsideReachesTheWindow)
{
    ASSERT_EQ(DesktopFrame(), GetForegroundWindow());
    box->SetValue(CheckboxValue(0));
    const pinxel::FontP font(supplier.get(), zarnui::ui::GetFontName(zarnui::ui::kUIText0).c_str(), nullptr, 11);
    const float labelEnd = 19 + font->MeasureString(box->GetText().c_str(), -1);
    ASSERT_LT(labelEnd + 40, float(kWidth));

    const float points[][2] = {
        {7, 7},                        // the well
        {1, 14},                       // the well's bottom-left
        {labelEnd - 3, 8},             // the label
        {labelEnd + 20, 8},            // right of the label's end
        {float(kWidth) - 2, 2},        // the top-right corner
        {float(kWidth) - 2, kHeight - 2}, // the bottom-right corner
    };
    Log expected;
    int value = 0;
    for (const auto& p : points) {
        SCOPED_TRACE(std::to_string(p[0]) + ", " + std::to_string(p[1]));
        ClickAt(p[0], p[1]);
        value = 1 - value;
        expected.push_back("changed " + std::to_string(value) + " 0");
        EXPECT_EQ(expected, log);
        EXPECT_EQ(CheckboxValue(value), box->GetValue());
    }

    // Just right of the control the window takes the press.
    log.clear();
    ASSERT_NO_FATAL_FAILURE(ClickHostBeside(*box, float(kWidth) + 3, 8));
    EXPECT_EQ((std::vector<std::string>{host->UI_GetNodeID()}), host->presses);
    EXPECT_TRUE(log.empty());
}

TEST_F(DesktopImageCheckbox, TheIconShowsInTheMiddleOfTheWellOnlyWhileTheBoxIsOnOrMixed)
{
    // New: the value is unknown, and the icon shows.
    ASSERT_TRUE(IconBecomes(true));
    box->SetValue(CheckboxValue(0));
    ASSERT_TRUE(IconBecomes(false));
    // The well is drawn: its middle is neither the background nor the icon.
    EXPECT_NE(kBackground, At(7, 7));
    const unsigned wellMiddle = At(7, 7);

    ClickAt(25, 8);
    MoveAway();
    ASSERT_TRUE(IconBecomes(true));
    // Exactly the 8 x 8 square in the middle of the 16-unit well.
    EXPECT_EQ(64, IconPixels());
    for (int i = 4; i < 12; ++i) {
        EXPECT_EQ(kIconRgb, At(i, 4)) << i;
        EXPECT_EQ(kIconRgb, At(i, 11)) << i;
        EXPECT_EQ(kIconRgb, At(4, i)) << i;
        EXPECT_EQ(kIconRgb, At(11, i)) << i;
    }
    EXPECT_NE(kIconRgb, At(3, 7));
    EXPECT_NE(kIconRgb, At(12, 7));
    EXPECT_NE(kIconRgb, At(7, 3));
    EXPECT_NE(kIconRgb, At(7, 12));
    // The label, in colour 49, right of the well.
    bool label = false;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 19; x < kWidth; ++x)
            label = label || At(x, y) == TestColourOf(49);
    EXPECT_TRUE(label);

    ClickAt(7, 7);
    MoveAway();
    ASSERT_TRUE(IconBecomes(false));
    EXPECT_EQ(wellMiddle, At(7, 7));
    box->SetValueUnknown();
    ASSERT_TRUE(IconBecomes(true));
    EXPECT_EQ((Log{"changed 1 0", "changed 0 0"}), log);
}

TEST_F(DesktopImageCheckbox, WindowsOfImageCheckBoxesMadeAndDestroyedRepeatedlyGiveBackWhatTheyTook)
{
    const int kRounds = 20;
    const int kBoxes = 40;
    RoundsAfterTheFirst rounds;
    for (int round = 0; round < kRounds; ++round) {
        intrusive_ptr<PressLoggingWindow> window = NewRoundWindow(supplier.get());
        AddRoundOfBoxes<CountedImageCheckbox>(*window, round, kBoxes, [this](CountedImageCheckbox& b, int i) {
            if (i % 2 == 0)
                b.SetImageSupplyFunction(AnswerWith(icon.get()));
        });
        window->UI_Show(true);
        UpdateWindow(window->GetPlatformWindow());
        ASSERT_TRUE(EndRound(window, 0, gLiveBoxes, rounds)) << "round " << round;
    }
}
