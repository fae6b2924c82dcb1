// A colour-manage function installed on a colour picker that is already on
// screen: each view shows the managed colours at once, and the plain ones
// again once the function is removed, with nothing else asking for a
// repaint.
#include "ColorPickerTestSupport.h"

#include "../controls/DesktopControlsSupport.h"

#include "ColorPickerViews.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>

using namespace zarntest;
using zarnui::sharedui::ColorPickerChipColorFunction;
using zarnui::sharedui::ColorPickerChipView;
using zarnui::sharedui::ColorPickerPixelsFunction;
using zarnui::sharedui::ColorPickerSliderView;
using zarnui::sharedui::ColorPickerSquareView;
using zarnui::sharedui::PinxelPixel8;

namespace {

const unsigned kManagedGreen = 0x00FF00u;

class DesktopColorPickerColorManage : public DesktopHostFixture {
protected:
    DesktopColorPickerColorManage()
    {
        CreateHost(L"colour management");
        // Red mode with red well inside 0..255: pure green is nowhere in
        // the square, the slider or the chip until a function paints it.
        picker = PickerP(new UI_ColorPickerControlsContainer(ColorRGBA(0.4f, 0.5f, 0.5f, 1),
                                                             KavroColorPickerMode(3), 255.0, false));
        AddToHost(picker, RectT<float>(0, 0, 400, 285));
        ShowHost();
        MovePointerTo(*host, 450, 290);
        PumpFor(30);
    }
    ~DesktopColorPickerColorManage() override { CloseHost(); }

    // What the window shows at a point of one of the picker's views.
    unsigned Shown(const char* id, float x, float y)
    {
        const zarnui::ui::UI_Node& view = *picker->GetContentView()->UI_ChildGetFromID(id);
        const PointT<float> p = view.UI_LocalToGlobalF(PointT<float>(x, y));
        const PointT<float> origin = host->UI_LocalToGlobalF(PointT<float>(0, 0));
        return Capture().At(int(p.x - origin.x), int(p.y - origin.y)) & 0xFFFFFFu;
    }

    PickerP picker;
};

// A pixels function that paints the whole picture green.
boost::shared_ptr<ColorPickerPixelsFunction> GreenPicture()
{
    return boost::make_shared<ColorPickerPixelsFunction>([](PinxelPixel8* p, long width, long height, long) {
        std::fill(p, p + width * height, PinxelPixel8(0, 255, 0, 255));
    });
}

} // namespace

TEST_F(DesktopColorPickerColorManage, InstallingOrRemovingAFunctionRepaintsTheViewAtOnce)
{
    ColorPickerSquareView* square = PickerChild<ColorPickerSquareView>(picker, "SquareView");
    ColorPickerSliderView* slider = PickerChild<ColorPickerSliderView>(picker, "SliderView");
    ColorPickerChipView* chip = PickerChild<ColorPickerChipView>(picker, "ChipView");
    const auto greenChip = boost::make_shared<ColorPickerChipColorFunction>(
        [](ColorRGBA& c) { c = ColorRGBA(0, 1, 0, c.alpha); });
    struct Case {
        const char* name;
        const char* id;
        float x, y;
        std::function<void(bool)> install;
    } cases[] = {
        {"square", "SquareView", 100, 60,
         [&](bool on) { square->InstallColorManageFunction(on ? GreenPicture() : nullptr); }},
        {"slider", "SliderView", 17, 100,
         [&](bool on) { slider->InstallColorManageFunction(on ? GreenPicture() : nullptr); }},
        {"chip's new colour", "ChipView", 30, 10,
         [&](bool on) { chip->InstallColorManageFunction(on ? greenChip : nullptr); }},
        {"chip's initial colour", "ChipView", 30, 60,
         [&](bool on) { chip->InstallColorManageFunction(on ? greenChip : nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const unsigned plain = Shown(c.id, c.x, c.y);
        ASSERT_NE(plain, kManagedGreen);
        c.install(true);
        EXPECT_EQ(Shown(c.id, c.x, c.y), kManagedGreen);
        c.install(false);
        EXPECT_EQ(Shown(c.id, c.x, c.y), plain);
    }
}
