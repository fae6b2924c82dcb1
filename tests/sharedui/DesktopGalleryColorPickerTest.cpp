// The gallery's colour picker row used as a user uses it: a drag on the
// embedded picker's square is reported in the status line, and the button
// runs the colour picker dialog on the panel's colour, whose OK hands the
// typed colour back to the panel. A thread timer drives the dialog from
// inside its loop; a watchdog ends it should it stay up.
#include "../../examples/gallery/ColorPickerSection.cpp"

#include "ColorPickerDialogTestSupport.h"

#include "DesktopColorPickerInput.h"

#include "MessagePump.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::sharedui::ColorPickerSquareView;

namespace {

// Lays the row out left to right and keeps the last report.
class RowGrid : public gallery::SectionGrid {
public:
    explicit RowGrid(zarnui::ui::UI_Node& parent) : mParent(parent) {}
    gallery::GalleryLabelP Add(intrusive_ptr<zarnui::ui::UI_Node> control, const PointT<float>& size,
                               const zarnui::UTF16String&) override
    {
        control->UI_SetLocalRectF(RectT<float>(mNextLeft, 4, size.x, size.y));
        mNextLeft += size.x + 10;
        mParent.ChildPushBack(control);
        controls.push_back(control);
        return gallery::GalleryLabelP();
    }
    void Report(const zarnui::UTF16String& text) override { report = Narrow(text); }
    void FocusWhenShown(intrusive_ptr<zarnui::ui::UI_Node>) override {}

    std::vector<intrusive_ptr<zarnui::ui::UI_Node>> controls;
    std::string report;

private:
    zarnui::ui::UI_Node& mParent;
    float mNextLeft = 4;
};

std::string Hex(const ColorRGBA& c)
{
    char text[16];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", int(std::lround(c.red * 255)), int(std::lround(c.green * 255)),
                  int(std::lround(c.blue * 255)));
    return text;
}

// Ends the modal window of the moment once the time has passed: the
// dialog is made inside the button's handler, out of the test's reach.
class ModalWatchdog {
public:
    explicit ModalWatchdog(UINT ms) { mTimer = SetTimer(nullptr, 0, ms, &Fire); }
    ~ModalWatchdog() { KillTimer(nullptr, mTimer); }
    ModalWatchdog(const ModalWatchdog&) = delete;
    ModalWatchdog& operator=(const ModalWatchdog&) = delete;

    static bool fired;

private:
    static void CALLBACK Fire(HWND, UINT, UINT_PTR, DWORD)
    {
        fired = true;
        if (auto* d = dynamic_cast<zarnui::ui::OS_Dialog*>(zarnui::ui::UI_NodeManager::Get()->GetModalWindow()))
            d->PostClose();
    }
    UINT_PTR mTimer = 0;
};
bool ModalWatchdog::fired = false;

class DesktopGalleryColorPicker : public DesktopHostFixture {
protected:
    ~DesktopGalleryColorPicker() override { CloseHost(); }
};

} // namespace

TEST_F(DesktopGalleryColorPicker, TheRowReportsItsPanelsColoursAndTheDialogsOkSetsThePanel)
{
    CreateHost(L"gallery colour picker", RectT<long>(8, 8, 560, 300));
    RowGrid grid(*host);
    gallery::FillColorPicker(grid);
    ASSERT_EQ(grid.controls.size(), 2u);
    const PickerP panel(dynamic_cast<UI_ColorPickerControlsContainer*>(grid.controls[0].get()));
    ASSERT_TRUE(panel);
    ShowHost();

    // A drag on the panel's square: each colour it passes is reported.
    ColorPickerSquareView* square = PickerChild<ColorPickerSquareView>(panel, "SquareView");
    const float inset = square->GetInset();
    MovePointerOnto(*square, 60 + inset, 60 + inset);
    PressUntilCaptured(manager);
    MovePointerTo(*square, 150 + inset, 90 + inset);
    ASSERT_TRUE(PumpUntil([&] { return panel->GetConstModel().GetSquareViewCoords() == PointT<float>(150, 90); }));
    ReleaseUntilUncaptured(manager);
    const ColorRGBA dragged = panel->GetConstModel().GetColorRGB();
    EXPECT_EQ(grid.report, "Colour picker: " + Hex(dragged));

    // The dialog opens on the panel's colour; hex digits typed there and OK
    // give the panel that colour.
    std::string opened;
    const auto dialog = [&] { return dynamic_cast<ColorPickerDialog*>(manager.GetModalWindow()); };
    std::deque<DialogDriver::Step> steps = {
        [&] { return dialog() && BringToFront(dialog()->GetPlatformWindow(false)); },
        [&] {
            opened = Hex(dialog()->GetColorRGB());
            TypeOverHex(DialogPicker(*dialog()), "FF8000");
            EXPECT_TRUE(PumpUntil([&] { return Hex(dialog()->GetColorRGB()) == "#ff8000"; }, 2000));
            ClickOn(*dialog()->GetOkButton(), 40, 10);
            return true;
        }};
    {
        ModalWatchdog watchdog(15000);
        DialogDriver driver(nullptr, std::move(steps), 30000);
        grid.report.clear();
        ClickOn(*grid.controls[1], 50, 10);
        EXPECT_TRUE(PumpUntil([&] { return !grid.report.empty(); }, 15000));
        EXPECT_FALSE(ModalWatchdog::fired);
        EXPECT_TRUE(driver.Finished());
    }
    EXPECT_EQ(opened, Hex(dragged));
    EXPECT_EQ(grid.report, "Colour dialog: OK, #ff8000");
    EXPECT_EQ(Fields(panel), "30 100 100 | 255 128 0 | ff8000");
}
