// Search boxes in a native window, driven with the real pointer and
// keyboard: Tab and Shift+Tab leave the field and end its session while
// Ctrl+Tab stays in it; the magnifier gains its menu arrow with the popup's
// first item and darkens under the pointer; the ghost text shows dimmed in the empty, unfocused
// field and is gone once the field has the focus or text; and windows of
// search boxes made and destroyed many times give back what they took.
//
// Every test works in a child window of the program's one frame.
#include "ControlTestSupport.h"
#include "DesktopControlsSupport.h"
#include "DesktopTextEntrySupport.h"
#include "ThemeColoursSupport.h"

#include "OS_EditText.h"
#include "UI_OSSubViewAdapter.h"
#include "UI_SearchBox.h"
#include "UI_TextEdit.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::UTF16String;
using zarnui::controls::UI_SearchBox;

namespace {

int gLiveBoxes = 0;

class HostedSearchBox : public NativeWindowEdit<UI_SearchBox> {
public:
    HostedSearchBox() { ++gLiveBoxes; }
    ~HostedSearchBox() override { --gLiveBoxes; }
    RectT<float> NativeRect() const { return GetTextEditContainer()->UI_GetLocalRectF(true); }
};

// Black text on a white field, so the ghost's grey is known: 55 % of the
// way from the text to the field.
const unsigned kField = 0xFFFFFF;
const unsigned kText = 0x000000;
const int kGhostGrey = 140;

int Grey(unsigned rgb)
{
    return int(((rgb >> 16 & 0xFF) + (rgb >> 8 & 0xFF) + (rgb & 0xFF)) / 3);
}

class DesktopSearchBoxTest : public DesktopHostFixture {
protected:
    DesktopSearchBoxTest()
    {
        colours.SetRgb(278, kField);
        colours.SetRgb(280, kText);
    }
    ~DesktopSearchBoxTest() override { CloseHost(); }

    // A 160 x 22 box at (10, 10) of the host, its messages in the log.
    intrusive_ptr<HostedSearchBox> AddBox()
    {
        intrusive_ptr<HostedSearchBox> box(new HostedSearchBox);
        box->NotifyWhenChanged(ChangedLogger(&log));
        box->NotifyWhenChangedInteractively(InteractiveLogger(&log));
        AddToHost(box, RectT<float>(10, 10, 160, 22));
        return box;
    }

    // What the last capture shows inside the native edit's place, from
    // `skip` pixels after its left edge: the darkest grey and the number of
    // pixels that are not the field's.
    struct Ink {
        int darkest;
        int marked;
    };
    Ink InkInField(const HostedSearchBox& box, int skip) const
    {
        const RectT<float> native = box.NativeRect();
        const PointT<float> origin = box.UI_LocalToGlobalF(PointT<float>(native.left, native.top));
        POINT client = {LONG(origin.x), LONG(origin.y)};
        ScreenToClient(hwnd, &client);
        Ink ink = {255, 0};
        for (int y = int(client.y); y < int(client.y + native.height); ++y)
            for (int x = int(client.x) + skip; x < int(client.x + native.width); ++x) {
                const unsigned p = pixels->At(x, y);
                if (p != kField) {
                    ++ink.marked;
                    ink.darkest = std::min(ink.darkest, Grey(p));
                }
            }
        return ink;
    }

    ScThemeColours colours;
    Log log;
};

} // namespace

TEST_F(DesktopSearchBoxTest, TabAndShiftTabLeaveTheFieldAndCtrlTabDoesNot)
{
    CreateHost(L"search box tab");
    intrusive_ptr<HostedSearchBox> box = AddBox();
    ShowHost();

    struct Case {
        const char* name;
        WORD modifier; // 0 for none
        bool leaves;
        float x; // where to click in: apart, so that no two clicks make a double click
    };
    const Case cases[] = {
        {"Tab", 0, true, 40},
        {"Shift+Tab", VK_SHIFT, true, 80},
        {"Ctrl+Tab", VK_CONTROL, false, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        ClickIntoEdit(*box, c.x, 10);
        ASSERT_EQ(box->Native(), GetFocus());
        TypeAndSettle("q");
        if (c.modifier)
            WithModifier(c.modifier, VK_TAB);
        else
            TapKey(VK_TAB);
        if (c.leaves) {
            ASSERT_TRUE(PumpUntil([&] { return !box->UI_HasKeyboardFocus(false); }));
            PumpFor(30);
            // The session ended as a focus loss: finished, one value change.
            EXPECT_EQ(log, (Log{"begin", "continue 0", "finish", "changed"}));
            EXPECT_NE(box->Native(), GetFocus());
        } else {
            PumpFor(150);
            EXPECT_TRUE(box->UI_HasKeyboardFocus(false));
            EXPECT_EQ(box->Native(), GetFocus());
            EXPECT_EQ(log, (Log{"begin", "continue 0"}));
            // No tab character went into the single-line field.
            EXPECT_EQ("q", Text(box->GetValue()));
            box->UI_LoseKeyboardFocus();
            PumpFor(30);
        }
        box->SetValue(UTF16String());
    }
}

TEST_F(DesktopSearchBoxTest, TheMagnifierShowsTheMenuArrowOnceThereAreItemsAndDarkensUnderThePointer)
{
    CreateHost(L"search box magnifier");
    intrusive_ptr<HostedSearchBox> box = AddBox();
    ShowHost();
    // A pixel of the arrow in the picture, which fills the popup from its
    // corner at (4, 2) of the box.
    auto arrow = [&] {
        const PointT<float> p = box->UI_LocalToGlobalF(PointT<float>(20.5f, 8.5f));
        POINT client = {LONG(p.x), LONG(p.y)};
        ScreenToClient(hwnd, &client);
        return pixels->At(int(client.x), int(client.y));
    };
    MovePointerOff(*box, 80, 60);
    Capture();
    EXPECT_EQ(RgbText(kField), RgbText(arrow()));

    box->GetPopup()->AddItem(UTF16String(L"Match case"));
    // Adding an item does not redraw: the next draw asks for the picture.
    box->GetPopup()->UI_Invalidate(nullptr);
    Capture();
    EXPECT_EQ(RgbText(0x707070), RgbText(arrow()));

    MovePointerOnto(*box->GetPopup(), 9, 7);
    ASSERT_TRUE(PumpUntil([&] { return box->GetPopup()->UI_IsMouseOver(false); }));
    Capture();
    EXPECT_EQ(RgbText(0x404040), RgbText(arrow()));
    EXPECT_TRUE(log.empty());
}

TEST_F(DesktopSearchBoxTest, TheGhostTextShowsDimmedOnlyInTheEmptyUnfocusedField)
{
    CreateHost(L"search box ghost");
    intrusive_ptr<HostedSearchBox> box = AddBox();
    box->SetGhostText(UTF16String(L"Search all"));
    ShowHost();

    // Empty and unfocused: the ghost, never darker than its grey.
    Capture();
    Ink ink = InkInField(*box, 0);
    EXPECT_GT(ink.marked, 20);
    EXPECT_GE(ink.darkest, kGhostGrey - 2);
    EXPECT_LT(ink.darkest, 230);

    // Focused: a plain field but for the caret at its left end.
    ClickIntoEdit(*box, 60, 10);
    Capture();
    ink = InkInField(*box, 5);
    EXPECT_EQ(0, ink.marked) << "darkest " << ink.darkest;

    // Typed text is the text's own colour, and nothing follows it.
    TypeAndSettle("w");
    Capture();
    ink = InkInField(*box, 0);
    EXPECT_LT(ink.darkest, 40);
    EXPECT_EQ(0, InkInField(*box, 16).marked);

    // Unfocused with text: still no ghost.
    TapKey(VK_TAB);
    ASSERT_TRUE(PumpUntil([&] { return !box->UI_HasKeyboardFocus(false); }));
    Capture();
    EXPECT_LT(InkInField(*box, 0).darkest, 40);
    EXPECT_EQ(0, InkInField(*box, 16).marked);

    // Emptied by program, the ghost is back.
    box->SetValue(UTF16String());
    Capture();
    ink = InkInField(*box, 0);
    EXPECT_GT(ink.marked, 20);
    EXPECT_GE(ink.darkest, kGhostGrey - 2);
}

TEST_F(DesktopSearchBoxTest, TabFromAnotherFieldReachesTheBoxWhileItsGhostTextShows)
{
    CreateHost(L"search box tab in");
    intrusive_ptr<NativeWindowEdit<zarnui::controls::UI_TextEdit>> before(
        new NativeWindowEdit<zarnui::controls::UI_TextEdit>(0, zarnui::controls::kEditTextAlignLeft));
    AddToHost(before, RectT<float>(10, 40, 100, 20));
    intrusive_ptr<HostedSearchBox> box = AddBox();
    box->SetGhostText(UTF16String(L"Search"));
    ShowHost();
    ClickIntoEdit(*before);
    TapKey(VK_TAB);
    ASSERT_TRUE(PumpUntil([&] { return box->UI_HasKeyboardFocus(false); }));
    PumpFor(30);
    EXPECT_EQ(box->Native(), GetFocus());
    EXPECT_EQ(log, (Log{"begin"}));
    Capture();
    EXPECT_EQ(0, InkInField(*box, 5).marked);
}

TEST_F(DesktopSearchBoxTest, WindowsOfSearchBoxesGiveBackWhatTheyTook)
{
    RunEditRounds<HostedSearchBox>(
        supplier.get(), 8, gLiveBoxes,
        [](int round, int i) {
            intrusive_ptr<HostedSearchBox> box(new HostedSearchBox);
            // Ghosts, text with the stop button, and popups with and without
            // a menu, so that every picture draws.
            if (i % 2 == 0)
                box->SetValue(UTF16String(L"text ") + UTF16String(std::to_wstring(round * 8 + i).c_str()));
            else
                box->SetGhostText(UTF16String(L"Search"));
            if (i % 3 == 0)
                box->GetPopup()->AddItem(UTF16String(L"Match case"));
            return box;
        },
        [](std::vector<intrusive_ptr<HostedSearchBox>>& boxes) {
            boxes[1]->UI_GainKeyboardFocus();
            boxes[0]->UI_GainKeyboardFocus();
        });
}
