// A picture button in a dialog on the desktop, used with the injected
// pointer: the picture the window shows for the normal, hovered, pressed
// and disabled button, read back from the dialog's pixels, and the dark
// pictures after a theme change repaints the dialog.
#include "../ui/DialogTestSupport.h"
#include "ControlTestSupport.h"
#include "ThemeColoursSupport.h"

#include "OSSupplier.h"
#include "UI_PictureButton.h"
#include "UI_Theme.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <windows.h>

#include <cmath>
#include <cstdlib>
#include <string>

using namespace zarntest;
using zarnui::controls::UI_PictureButton;
using zarnui::controls::UI_PictureSupplyMessage;
using zarnui::pinxel::ColorRGBA;
using zarnui::ui::Theme;

namespace {

const unsigned kRed = 0xC80000;       // JX5_PictureTest_N
const unsigned kGreen = 0x00A000;     // _R
const unsigned kBlue = 0x0000C8;      // _P
const unsigned kRedDark = 0xFF8080;   // _N_D

class DesktopPictureButtonTest : public ::testing::Test {
protected:
    DesktopPictureButtonTest() : supplier(zarnui::pinxel::NewOSSupplier())
    {
        EnsureWindowClass();
        colours.Set(zarnui::ui::kUIColorDialogBackground, ColorRGBA(1, 1, 1, 1));
        dialog = TestDialogP(new TestDialog(supplier.get()));
        button = intrusive_ptr<UI_PictureButton>(new UI_PictureButton);
        button->UI_SetLocalRectF(RectT<float>(20, 20, 40, 30));
        button->UI_Show(true);
        button->SetDisplayBorderNever(true);
        button->SetImageSupplyFunction(boost::make_shared<zarnui::ui::UI_ConstMessageFunction>(
            [this](zarnui::ui::UI_ConstMessage* m) {
                UI_PictureSupplyMessage* s = static_cast<UI_PictureSupplyMessage*>(m);
                const zarnui::Flags<unsigned long> state = s->GetStateFlags();
                std::string name = "JX5_PictureTest_";
                name += state.IsSet(UI_ControlView::kStateDown) ? "P"
                        : state.IsSet(UI_ControlView::kStateMouseOver) ? "R"
                                                                       : "N";
                if (zarnui::ui::GetIconType() == zarnui::ui::kIconTypeDark)
                    name += "_D";
                s->SetImage(manager.GetImage(supplier.get(), name, zarnui::pinxel::kImageFilePNG));
            }));
        dialog->GetDialogViewContainer()->ChildPushBack(button);
        dialog->UI_Show(true);
        BringToFront(dialog->Handle());
        PumpUntil([this] { return GetForegroundWindow() == dialog->Handle(); }, 2000);
        MoveTo(-60, -60);
    }
    ~DesktopPictureButtonTest() override
    {
        if (GetAsyncKeyState(VK_LBUTTON) < 0)
            InjectMouse(MOUSEEVENTF_LEFTUP);
        PumpFor(20);
        manager.EndInputCapture(true);
        dialog->DeleteChildren();
        dialog.reset();
    }

    // The pointer at a point of the button (off it for negative values).
    void MoveTo(float x, float y)
    {
        const PointT<float> p = button->UI_LocalToGlobalF(PointT<float>(x, y));
        InjectMouse(MOUSEEVENTF_MOVE, int(p.x), int(p.y));
    }
    // The colour at the picture's middle once the window has painted,
    // 0x00RRGGBB; waits until each channel is within the tolerance of the
    // expected one (or the time is up).
    unsigned CentreColour(unsigned expected, int tolerance = 0)
    {
        unsigned seen = 0;
        PumpUntil(
            [&] {
                UpdateWindow(dialog->ContainerHandle());
                seen = WindowPixels(dialog->ContainerHandle()).At(40, 35);
                for (int shift : {16, 8, 0})
                    if (std::abs(int((seen >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) > tolerance)
                        return false;
                return true;
            },
            2000);
        return seen;
    }
    GdiPlusRunning gdiplus;
    DialogNodeManager manager;
    ScThemeColours colours;
    intrusive_ptr<zarnui::pinxel::SupplierInterface> supplier;
    TestDialogP dialog;
    intrusive_ptr<UI_PictureButton> button;
};

} // namespace

TEST_F(DesktopPictureButtonTest, TheWindowShowsThePictureOfEachState)
{
    ASSERT_EQ(dialog->Handle(), GetForegroundWindow());
    EXPECT_EQ(RgbText(kRed), RgbText(CentreColour(kRed)));

    MoveTo(20, 15);
    ASSERT_TRUE(PumpUntil([this] { return button->UI_IsMouseOver(false); }));
    EXPECT_EQ(RgbText(kGreen), RgbText(CentreColour(kGreen)));

    InjectMouse(MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(PumpUntil([this] { return button->IsButtonCaptured(); }));
    EXPECT_EQ(RgbText(kBlue), RgbText(CentreColour(kBlue)));

    // Dragged off, the button comes up; released there, nothing happens.
    MoveTo(-60, -60);
    ASSERT_TRUE(PumpUntil([this] { return !button->GetDownState(); }));
    EXPECT_EQ(RgbText(kRed), RgbText(CentreColour(kRed)));
    InjectMouse(MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(PumpUntil([this] { return !button->IsButtonCaptured(); }));
}

TEST_F(DesktopPictureButtonTest, ADisabledPictureFadesAndADarkThemeSwapsThePictures)
{
    const float alpha = Theme::Get().GetColor(306).alpha;
    ASSERT_LT(alpha, 1.0f) << "the theme fades nothing";
    button->SetDisabled(true);
    // The picture over the white background at the theme's opacity.
    auto over = [alpha](unsigned picture, int shift) {
        const float c = float((picture >> shift) & 0xFF);
        return unsigned(std::lround(c * alpha + 255.0f * (1.0f - alpha)));
    };
    const unsigned faded = over(kRed, 16) << 16 | over(kRed, 8) << 8 | over(kRed, 0);
    const unsigned seen = CentreColour(faded, 3);
    for (int shift : {16, 8, 0})
        EXPECT_NEAR(int((faded >> shift) & 0xFF), int((seen >> shift) & 0xFF), 3)
            << RgbText(seen) << " for " << RgbText(faded);

    // A dark theme: the theme change alone repaints the dialog.
    button->SetDisabled(false);
    EXPECT_EQ(RgbText(kRed), RgbText(CentreColour(kRed)));
    colours.Set(zarnui::ui::kUIColorIconReference, ColorRGBA(1, 1, 1, 1));
    Theme::Get().NotifyThemeChanged();
    EXPECT_EQ(RgbText(kRedDark), RgbText(CentreColour(kRedDark)));
}
