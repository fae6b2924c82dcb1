// Clear-button text edits in a native window, driven with the real pointer
// and keyboard: the button's picture appears with the first character typed
// and goes with the last, a click on it empties the text with one
// value-changed message while the typing goes on in the same session, the
// picture darkens under the pointer and lightens for dark icons, an unknown
// value shows its placeholder without the button, and windows of such edits
// made and destroyed many times give back what they took.
//
// Every test works in a child window of the program's one frame.
#include "ControlTestSupport.h"
#include "DesktopControlsSupport.h"
#include "DesktopTextEntrySupport.h"
#include "ThemeColoursSupport.h"

#include "OS_EditText.h"
#include "UI_ClearButtonTextEdit.h"
#include "UI_SubView.h"
#include "UI_Theme.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

using namespace zarntest;
using zarnui::UTF16String;
using zarnui::controls::UI_ClearButtonTextEdit;
using zarnui::controls::UI_PictureButton;

namespace {

// The badge's own grey in the pictures, by icon type and hover: a pixel of
// the ring, clear of the cross, shows it unblended.
const unsigned kBadgeNormal = 0x969696;
const unsigned kBadgeHover = 0x686868;
const unsigned kBadgeNormalDark = 0xE8E8E8;
const unsigned kBadgeHoverDark = 0xC4C4C4;

int gLiveEdits = 0;

class HostedClearEdit : public NativeWindowEdit<UI_ClearButtonTextEdit> {
public:
    HostedClearEdit() : NativeWindowEdit<UI_ClearButtonTextEdit>(0, zarnui::controls::kEditTextAlignLeft)
    {
        ++gLiveEdits;
    }
    ~HostedClearEdit() override { --gLiveEdits; }
    UI_PictureButton* Button() const
    {
        return dynamic_cast<UI_PictureButton*>(GetAddonSubView()->ChildGet(0).get());
    }
};

class DesktopClearButtonTextEditTest : public DesktopHostFixture {
protected:
    ~DesktopClearButtonTextEditTest() override { CloseHost(); }

    // A 100 x 20 edit at (10, 10) of the host, its messages in the log.
    intrusive_ptr<HostedClearEdit> AddEdit()
    {
        intrusive_ptr<HostedClearEdit> edit(new HostedClearEdit);
        edit->NotifyWhenChanged(ChangedLogger(&log));
        edit->NotifyWhenChangedInteractively(InteractiveLogger(&log));
        AddToHost(edit, RectT<float>(10, 10, 100, 20));
        return edit;
    }

    // The pixel of the last capture at a point of the button's picture (its
    // picture starts at the button's corner).
    unsigned PicturePixel(const HostedClearEdit& edit, int x, int y) const
    {
        const PointT<float> p = edit.Button()->UI_LocalToGlobalF(PointT<float>(float(x) + 0.5f, float(y) + 0.5f));
        POINT client = {LONG(p.x), LONG(p.y)};
        ScreenToClient(hwnd, &client);
        return pixels->At(int(client.x), int(client.y));
    }
    // A pixel of the ring and the middle of the cross, cut out of it.
    unsigned Ring(const HostedClearEdit& edit) const { return PicturePixel(edit, 10, 7); }
    unsigned CrossMiddle(const HostedClearEdit& edit) const { return PicturePixel(edit, 6, 7); }

    Log log;
};

} // namespace

TEST_F(DesktopClearButtonTextEditTest, TheButtonComesWithTheFirstCharacterAndGoesWithTheLast)
{
    CreateHost(L"clear edit typing");
    intrusive_ptr<HostedClearEdit> edit = AddEdit();
    ShowHost();
    Capture();
    const unsigned field = Ring(*edit);
    EXPECT_NE(RgbText(kBadgeNormal), RgbText(field));
    EXPECT_FALSE(edit->Button()->UI_IsShown());

    ClickIntoEdit(*edit);
    TypeAndSettle("A");
    ASSERT_TRUE(PumpUntil([&] { return edit->Button()->UI_IsShown(); }));
    EXPECT_EQ(edit->Button()->UI_GetLocalRectF(true), RectT<float>(0, 0, 12.5f, 15));
    Capture();
    EXPECT_EQ(RgbText(kBadgeNormal), RgbText(Ring(*edit)));
    // The field shows through the cross.
    EXPECT_EQ(RgbText(field), RgbText(CrossMiddle(*edit)));

    TypeAndSettle("B");
    EXPECT_TRUE(edit->Button()->UI_IsShown());
    TapKey(VK_BACK);
    PumpFor(60);
    EXPECT_TRUE(edit->Button()->UI_IsShown());
    TapKey(VK_BACK);
    ASSERT_TRUE(PumpUntil([&] { return !edit->Button()->UI_IsShown(); }));
    EXPECT_EQ("", Text(edit->GetValue()));
    Capture();
    EXPECT_EQ(RgbText(field), RgbText(Ring(*edit)));
    EXPECT_EQ(log, (Log{"begin", "continue 0", "continue 0", "continue 0", "continue 0"}));
}

TEST_F(DesktopClearButtonTextEditTest, AClickEmptiesTheTextOnceAndTheTypingGoesOn)
{
    CreateHost(L"clear edit click");
    intrusive_ptr<HostedClearEdit> edit = AddEdit();
    ShowHost();
    ClickIntoEdit(*edit);
    TypeAndSettle("AB");
    ASSERT_TRUE(edit->Button()->UI_IsShown());
    log.clear();

    MovePointerOnto(*edit->Button(), 6, 7);
    InjectMouse(MOUSEEVENTF_LEFTDOWN);
    InjectMouse(MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(PumpUntil([&] { return edit->GetValue().empty(); }));
    PumpFor(60);
    EXPECT_EQ(log, (Log{"changed"}));
    EXPECT_FALSE(edit->Button()->UI_IsShown());
    // The keyboard focus stayed in the edit, in the node tree and natively.
    EXPECT_TRUE(edit->UI_HasKeyboardFocus(false));
    EXPECT_FALSE(edit->Button()->UI_HasKeyboardFocus(false));
    EXPECT_EQ(edit->Native(), GetFocus());
    EXPECT_EQ(manager.GetMouseEventFiltersSize(), 1u);

    TypeAndSettle("C");
    EXPECT_EQ("c", Text(edit->GetValue()));
    EXPECT_TRUE(edit->Button()->UI_IsShown());
    TapKey(VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return !edit->UI_HasKeyboardFocus(false); }));
    PumpFor(30);
    EXPECT_EQ(log, (Log{"changed", "continue 0", "finish", "changed"}));
    // Committed text keeps its button.
    EXPECT_TRUE(edit->Button()->UI_IsShown());
}

TEST_F(DesktopClearButtonTextEditTest, ThePictureDarkensUnderThePointerAndLightensForDarkIcons)
{
    ScThemeColours theme;
    CreateHost(L"clear edit pictures");
    intrusive_ptr<HostedClearEdit> edit = AddEdit();
    edit->SetValue(UTF16String(L"text"));
    ShowHost();
    struct Case {
        const char* name;
        bool dark;
        bool over;
        unsigned ring;
    } cases[] = {
        {"normal", false, false, kBadgeNormal},
        {"under the pointer", false, true, kBadgeHover},
        {"dark icons", true, false, kBadgeNormalDark},
        {"dark icons under the pointer", true, true, kBadgeHoverDark},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        theme.Set(282, c.dark ? zarnui::pinxel::ColorRGBA(1, 1, 1, 1) : zarnui::pinxel::ColorRGBA(0, 0, 0, 1));
        ASSERT_EQ(c.dark ? zarnui::ui::kIconTypeDark : zarnui::ui::kIconTypeNormal, zarnui::ui::GetIconType());
        if (c.over)
            MovePointerOnto(*edit->Button(), 6, 7);
        else
            MovePointerOff(*edit->Button(), 40, 50);
        InvalidateRect(hwnd, nullptr, FALSE);
        Capture();
        EXPECT_EQ(RgbText(c.ring), RgbText(Ring(*edit)));
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(DesktopClearButtonTextEditTest, AnUnknownValueShowsItsPlaceholderWithoutTheButton)
{
    CreateHost(L"clear edit unknown");
    intrusive_ptr<HostedClearEdit> edit = AddEdit();
    edit->SetValue(UTF16String(L"text"));
    edit->SetValueUnknown();
    ShowHost();
    Capture();
    wchar_t shown[8] = {};
    GetWindowTextW(edit->Native(), shown, 8);
    EXPECT_EQ(std::wstring(shown), L"?");
    EXPECT_FALSE(edit->Button()->UI_IsShown());
    EXPECT_NE(RgbText(kBadgeNormal), RgbText(Ring(*edit)));

    // Known again by the label, the text can be cleared.
    edit->SetLabelText(UTF16String(L"x"));
    Capture();
    EXPECT_EQ(RgbText(kBadgeNormal), RgbText(Ring(*edit)));
}

TEST_F(DesktopClearButtonTextEditTest, WindowsOfClearButtonEditsGiveBackWhatTheyTook)
{
    RunEditRounds<HostedClearEdit>(
        supplier.get(), 8, gLiveEdits,
        [](int round, int i) {
            intrusive_ptr<HostedClearEdit> edit(new HostedClearEdit);
            // Every other one with text, so that its button draws a picture.
            if (i % 2 == 0)
                edit->SetValue(UTF16String(L"text ") + UTF16String(std::to_wstring(round * 8 + i).c_str()));
            edit->SetClearButtonSize(float(13 + i % 3));
            return edit;
        },
        [](std::vector<intrusive_ptr<HostedClearEdit>>& edits) { edits[0]->UI_GainKeyboardFocus(); });
}
