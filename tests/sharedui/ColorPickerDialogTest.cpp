// The colour picker dialog made but never shown: what it opens on, where
// its picker and buttons sit and stay when the window is resized, what the
// host's colour and listeners do to it, translations of its texts, its
// remembered place, what a host must not hand it, and create-destroy rounds
// that give back every native object.
#include "ColorPickerDialogTestSupport.h"

#include "../ui/EventTestSupport.h"

#include "Localizer.h"
#include "NativeObjectCountsSupport.h"
#include "PrefManager.h"
#include "ProcessMemorySupport.h"
#include "TestSupport.h"
#include "TextUtils.h"
#include "UI_RadioButton.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <limits>
#include <string>

using namespace zarntest;
using zarnui::UTF16String;
using zarnui::controls::UI_TextButton;
using zarnui::sharedui::ColorPickerChipView;
using zarnui::ui::PrefManager;

namespace {

class ColorPickerDialogTest : public ::testing::Test {
protected:
    ColorPickerDialogTest() : supplier(zarnui::pinxel::NewOSSupplier()) { EnsureWindowClass(); }

    ColorDialogP Make(bool hdr = false) { return ColorDialogP(new ColorPickerDialog(supplier.get(), nullptr, hdr)); }

    static std::string Title(const ColorPickerDialog& d)
    {
        wchar_t text[128] = {};
        GetWindowTextW(d.GetPlatformWindow(false), text, 128);
        return zarncore::utility::UTF16to8(UTF16String(text));
    }
    static PointT<long> Client(const ColorPickerDialog& d)
    {
        RECT r = {};
        GetClientRect(d.GetPlatformWindow(false), &r);
        return PointT<long>(r.right, r.bottom);
    }
    static UI_TextButton* Button(const ColorPickerDialog& d, bool ok)
    {
        return dynamic_cast<UI_TextButton*>((ok ? d.GetOkButton() : d.GetCancelButton()).get());
    }
    // Every placed node of the dialog: the picker, its square and the two
    // buttons in the content container, the container in the window.
    static std::string Layout(const ColorPickerDialog& d)
    {
        const PickerP picker = DialogPicker(d);
        return "picker " + Rect(picker->UI_GetLocalRectF(true)) + "; square " +
               Rect(PickerChild<zarnui::ui::UI_Node>(picker, "SquareView")->UI_GetLocalRectF(true)) + "; ok " +
               Rect(d.GetOkButton()->UI_GetLocalRectF(true)) + "; cancel " +
               Rect(d.GetCancelButton()->UI_GetLocalRectF(true));
    }

    GdiPlusRunning gdiplus;
    DialogNodeManager manager;
    intrusive_ptr<zarnui::pinxel::SupplierInterface> supplier;
};

} // namespace

TEST_F(ColorPickerDialogTest, ItOpensOnAQuarterGreyInRedModeWithOkAndCancelBesideThePicker)
{
    const ColorDialogP d = Make();
    EXPECT_EQ(Title(*d), "Color Picker");
    EXPECT_EQ(d->UI_GetNodeID(), "ColorPickerDialog");
    EXPECT_EQ(Client(*d), PointT<long>(500, 285));
    // Centred on the screen at its final size.
    const RectT<long> frame = d->UI_GetGlobalStructureRect();
    EXPECT_EQ(frame.left, 640 - frame.width / 2);
    EXPECT_EQ(frame.top, 512 - frame.height / 2);
    EXPECT_EQ(Layout(*d), "picker 8 8 500 285; square 4 4 260 260; ok 395 12 95 20; cancel 395 40 95 20");

    const PickerP picker = DialogPicker(*d);
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->GetConstModel().GetMode(), zarnui::sharedui::kColorPickerModeRed);
    auto* group = PickerChild<zarnui::ui::UI_Node>(picker, "radio_group");
    auto* red = dynamic_cast<zarnui::controls::UI_RadioButton*>(group->UI_ChildGetFromID("Red").get());
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->GetValue(), zarnui::controls::kRadioValueOn);
    EXPECT_EQ(Fields(picker), "0 0 25 | 64 64 64 | 404040");
    EXPECT_EQ(Bytes(d->GetColorRGB()), "64 64 64 1");
    EXPECT_EQ(Bytes(PickerChild<ColorPickerChipView>(picker, "ChipView")->GetInitColor()), "64 64 64 1");

    // OK is the default button, which Return presses.
    ASSERT_NE(Button(*d, true), nullptr);
    ASSERT_NE(Button(*d, false), nullptr);
    EXPECT_EQ(Narrow(Button(*d, true)->GetText()), "OK");
    EXPECT_EQ(Narrow(Button(*d, false)->GetText()), "Cancel");
    EXPECT_TRUE(Button(*d, true)->GetDefaultAppearance());
    EXPECT_FALSE(Button(*d, false)->GetDefaultAppearance());
    EXPECT_TRUE(Button(*d, true)->UI_WantsKeyboardFocus());
    EXPECT_TRUE(Button(*d, false)->UI_WantsKeyboardFocus());
    EXPECT_TRUE(d->UI_WantsKeyboardFocus());
}

// With HDR the byte fields go beyond 255; without it they stop there.
TEST_F(ColorPickerDialogTest, HdrLetsTheRedGreenAndBlueFieldsPassTheirScale)
{
    struct Case {
        bool hdr;
        const char* fields;
    } cases[] = {
        {true, "20 100 100 | 383 128 0 | ff8000"},
        {false, "20 100 100 | 255 128 0 | ff8000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hdr ? "hdr" : "no hdr");
        const ColorDialogP d = Make(c.hdr);
        d->SetColor(ColorRGBA(1.5f, 0.5f, 0, 1));
        EXPECT_EQ(Fields(DialogPicker(*d)), c.fields);
    }
}

// The host's colour becomes current without telling anyone; the chip's
// lower half still brings back the grey the dialog opened on, and that is
// told. Alpha is always 1.
TEST_F(ColorPickerDialogTest, AHostsColourIsShownButTheChipBringsBackTheOpeningGrey)
{
    const ColorDialogP d = Make();
    ColourChangeCounter counter;
    d->InstallColorChangedFunction(counter.function);
    d->SetColor(ColorRGBA(1, 0.5f, 0, 0.25f));
    EXPECT_EQ(Bytes(d->GetColorRGB()), "255 128 0 1");
    EXPECT_EQ(Fields(DialogPicker(*d)), "30 100 100 | 255 128 0 | ff8000");
    EXPECT_EQ(counter.calls, 0);

    ColorPickerChipView* chip = PickerChild<ColorPickerChipView>(DialogPicker(*d), "ChipView");
    EXPECT_TRUE(chip->UI_DoMouseEvent(chip, Mouse(zarnui::ui::MouseEvent::kActionDown, 30, 60)));
    EXPECT_EQ(Bytes(d->GetColorRGB()), "64 64 64 1");
    EXPECT_EQ(counter.calls, 1);

    // A colour that is no number is refused and changes nothing.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(RaisesError([&] { d->SetColor(ColorRGBA(nan, 0, 0, 1)); }, 105, 25));
    EXPECT_EQ(Bytes(d->GetColorRGB()), "64 64 64 1");
}

// The window's content follows its size; the picker and the buttons stay.
TEST_F(ColorPickerDialogTest, ResizingTheWindowMovesNothingInside)
{
    const ColorDialogP d = Make();
    const std::string before = Layout(*d);
    const HWND hwnd = d->GetPlatformWindow(false);
    RECT frame = {};
    GetWindowRect(hwnd, &frame);
    struct Case {
        const char* name;
        int dw, dh;
    } cases[] = {{"larger", 200, 120}, {"smaller", -250, -150}, {"back", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetWindowPos(hwnd, nullptr, 0, 0, frame.right - frame.left + c.dw, frame.bottom - frame.top + c.dh,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        const PointT<long> client = Client(*d);
        EXPECT_EQ(Rect(d->GetDialogViewContainer()->UI_GetLocalRectF(true)),
                  Rect(RectT<float>(0, 0, float(client.x), float(client.y))));
        EXPECT_EQ(Layout(*d), before);
    }
}

TEST_F(ColorPickerDialogTest, TranslationsOfTheTitleAndTheButtonsWin)
{
    zarncore::config::Localizer& localizer = zarncore::config::Localizer::Get();
    localizer.SetTranslation("zarnui/controls/ColorPickerDlog/Title", UTF16String(L"Farbwahl"));
    localizer.SetTranslation("zarnui/controls/ColorPickerDlog/OK", UTF16String(L"Gut"));
    localizer.SetTranslation("zarnui/controls/ColorPickerDlog/Cancel", UTF16String(L"Abbrechen"));
    const ColorDialogP d = Make();
    localizer.ClearTranslations();
    EXPECT_EQ(Title(*d), "Farbwahl");
    EXPECT_EQ(Narrow(Button(*d, true)->GetText()), "Gut");
    EXPECT_EQ(Narrow(Button(*d, false)->GetText()), "Abbrechen");
}

// Its place is kept under its own id: the next one opens where the last
// one was answered.
TEST_F(ColorPickerDialogTest, TheNextDialogOpensWhereTheLastWasAnswered)
{
    TempDir dir;
    PrefManager::Initialize(UTF16String(dir.Path()), true);
    {
        const ColorDialogP first = Make();
        RectT<long> r = first->UI_GetGlobalStructureRect();
        r.left = 123;
        r.top = 77;
        first->UI_SetGlobalStructureRect(r);
        first->DefaultCloseCancel();
    }
    const ColorDialogP next = Make();
    const RectT<long> r = next->UI_GetGlobalStructureRect();
    PrefManager::Finalize();
    EXPECT_EQ(r.left, 123);
    EXPECT_EQ(r.top, 77);
}

TEST_F(ColorPickerDialogTest, CreatedAndDestroyedDialogsGiveBackTheirObjectsAndMemory)
{
    auto round = [this](int i) {
        const ColorDialogP d = Make(i % 2 == 1);
        d->SetColor(ColorRGBA(0.1f * float(i % 10), 0.5f, 0.2f, 1));
        ColourChangeCounter counter;
        d->InstallColorChangedFunction(counter.function);
    };
    round(0); // fonts, looks and caches settle once
    const NativeObjectSnapshot before;
    const SIZE_T memory = PrivateBytes();
    for (int i = 1; i <= 20; ++i)
        round(i);
    EXPECT_EQ(NativeObjectSnapshot().ChangesSince(before), "");
    EXPECT_LT(PrivateBytes(), memory + 256 * 1024);
}
