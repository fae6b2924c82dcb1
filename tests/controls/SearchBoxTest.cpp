// The search box on a plain node tree with the GDI+ supplier: its parts and
// their places (the magnifier popup, the stop button, the native edit moved
// clear of the magnifier), the layout run again for an unchanged rect, the
// picture names each state, item count and icon type take and the twelve
// library images behind them, the stop button following the text, the Tab
// keys, the native edit giving way to the ghost text, and the calls a host
// can get wrong.
#include "../ui/EventTestSupport.h"
#include "../ui/WindowTestSupport.h"
#include "DrawingTestSupport.h"
#include "LibraryPictureNamesSupport.h"
#include "TextEntryTestSupport.h"

#include "OS_ModifierKeys.h"
#include "UI_KeyboardEvent.h"
#include "UI_OSSubViewAdapter.h"
#include "UI_SearchBox.h"
#include "UI_SubView.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <limits>
#include <string>

using namespace zarntest;
using zarnui::UTF16String;
using zarnui::controls::UI_ClearButtonTextEdit;
using zarnui::controls::UI_PictureButton;
using zarnui::controls::UI_PicturePopup;
using zarnui::controls::UI_PictureSupplyMessage;
using zarnui::controls::UI_SearchBox;

namespace {

template <class Base>
class OpenEdit : public Base {
public:
    using Base::Base;
    using Base::GetAddonSubView;
    using Base::GetTextEditContainer;
    UI_PictureButton* Stop() const
    {
        return dynamic_cast<UI_PictureButton*>(this->GetAddonSubView()->ChildGet(0).get());
    }
    RectT<float> NativeRect() const { return this->GetTextEditContainer()->UI_GetLocalRectF(true); }
    bool NativeShown() const { return this->GetTextEditContainer()->UI_IsShown(); }
};

class TestSearchBox : public OpenEdit<UI_SearchBox> {
public:
    const ImageInterface* Magnifier(unsigned long state)
    {
        UI_PictureSupplyMessage message(state, *GetPopup());
        GetMagnifyingGlassImage(&message);
        return message.GetImage();
    }
    const ImageInterface* StopPicture(unsigned long state)
    {
        UI_PictureSupplyMessage message(state, *Stop());
        GetClearButtonImage(&message);
        return message.GetImage();
    }
};

typedef intrusive_ptr<TestSearchBox> TestSearchBoxP;

KeyboardEvent Key(KeyboardEvent::Action action, unsigned char mods)
{
    return KeyboardEvent(action, 0, VK_TAB, mods, false, zarnui::ui::OS_Event());
}

// A box at (50, 50, 150, 22) of a 400 x 400 root that draws with the GDI+
// supplier; the resources note the picture names asked for.
class SearchBoxTest : public PictureRootFixture {
protected:
    SearchBoxTest()
    {
        EnsureWindowClass();
        box = new TestSearchBox;
        SetDarkIcons(false);
        box->UI_SetLocalRectF(RectT<float>(50, 50, 150, 22));
        box->UI_Show(true);
        root->ChildPushBack(box);
        box->NotifyWhenChanged(ChangedLogger(&log));
        box->NotifyWhenChangedInteractively(InteractiveLogger(&log));
    }

    TestSearchBoxP box;
};

} // namespace

TEST_F(SearchBoxTest, ABoxIsAStopButtonEditWithAFramelessMagnifierPopup)
{
    EXPECT_EQ("UI_SearchBox", box->UI_GetNodeID());
    EXPECT_EQ(zarnui::controls::kEditTextIgnoreTab, box->GetFlags().Get());
    EXPECT_EQ(2.0f, box->GetCornerRadius());
    EXPECT_EQ(15.0f, box->GetClearButtonSize());
    EXPECT_EQ(PointT<float>(0, 0), box->Stop()->GetDownOffset());
    const intrusive_ptr<UI_PicturePopup> popup = box->GetPopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(box.get(), popup->UI_GetParentNode());
    EXPECT_TRUE(popup->UI_IsShown());
    EXPECT_TRUE(popup->ShouldDisplayBorderNever());
    EXPECT_FALSE(popup->ShouldDisplayBorderAlways());
    EXPECT_TRUE(popup->Empty());
    EXPECT_TRUE(log.empty());
}

TEST_F(SearchBoxTest, TheMagnifierStopButtonAndNativeEditTakeTheirPlaces)
{
    // A clear-button edit of the same corners and size, for the native
    // edit's place before the box moves it.
    intrusive_ptr<OpenEdit<UI_ClearButtonTextEdit>> plain(
        new OpenEdit<UI_ClearButtonTextEdit>(0, zarnui::controls::kEditTextAlignLeft));
    plain->SetCornerRadius(2);
    plain->UI_SetLocalRectF(RectT<float>(0, 0, 150, 22));
    const RectT<float> before = plain->NativeRect();

    EXPECT_EQ(RectT<float>(4, 2, 19, 15), box->GetPopup()->UI_GetLocalRectF(true));
    EXPECT_EQ(RectT<float>(2, 1, 15, 15), box->Stop()->UI_GetLocalRectF(true));
    const RectT<float> native = box->NativeRect();
    EXPECT_EQ(before.left + 18, native.left);
    EXPECT_EQ(before.left + before.width, native.left + native.width);
    EXPECT_EQ(before.top, native.top);
    EXPECT_EQ(before.height, native.height);
    EXPECT_EQ(plain->GetAddonSubView()->UI_GetLocalRectF(true), box->GetAddonSubView()->UI_GetLocalRectF(true));
}

TEST_F(SearchBoxTest, TheSameRectSetAgainLaysTheBoxOutAgain)
{
    const RectT<float> native = box->NativeRect();
    // Parts moved by someone else go back, although the rect stays.
    box->GetPopup()->UI_SetLocalRectF(RectT<float>(30, 3, 5, 5));
    box->Stop()->UI_SetLocalRectF(RectT<float>(0, 0, 3, 3));
    box->GetTextEditContainer()->UI_SetLocalRectF(RectT<float>(1, 1, 10, 10));
    box->UI_SetLocalRectF(RectT<float>(50, 50, 150, 22));
    EXPECT_EQ(RectT<float>(50, 50, 150, 22), box->UI_GetLocalRectF(true));
    EXPECT_EQ(RectT<float>(4, 2, 19, 15), box->GetPopup()->UI_GetLocalRectF(true));
    EXPECT_EQ(RectT<float>(2, 1, 15, 15), box->Stop()->UI_GetLocalRectF(true));
    EXPECT_EQ(native, box->NativeRect());

    // Too narrow for the native edit after the magnifier: no area, not a
    // negative one.
    box->UI_SetLocalRectF(RectT<float>(50, 50, 24, 22));
    EXPECT_EQ(RectT<float>(0, 0, 0, 0), box->NativeRect());
}

TEST_F(SearchBoxTest, TheMagnifierShowsTheMenuArrowOnceThePopupHasItems)
{
    struct Case {
        const char* name;
        bool items;
        unsigned long state;
        bool dark;
        const char* magnifier;
        const char* stop;
    };
    const Case cases[] = {
        {"empty", false, 0, false, "Search_Magnify_NoMenu_Normal", "Search_Stop_Normal"},
        {"empty, mouse over", false, 2, false, "Search_Magnify_NoMenu_Down", "Search_Stop_Down"},
        // The down bit alone is no hover: the normal picture.
        {"empty, down", false, 1, false, "Search_Magnify_NoMenu_Normal", "Search_Stop_Normal"},
        {"an item", true, 0, false, "Search_Magnify_WithMenu_Normal", "Search_Stop_Normal"},
        {"an item, mouse over, dark icons", true, 3, true, "Search_Magnify_WithMenu_Down_D", "Search_Stop_Down_D"},
        {"empty, dark icons", false, 0, true, "Search_Magnify_NoMenu_Normal_D", "Search_Stop_Normal_D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box->GetPopup()->DeleteAllItems();
        if (c.items)
            box->GetPopup()->AddItem(UTF16String(L"Whole words"));
        SetDarkIcons(c.dark);
        EXPECT_EQ(c.magnifier, NameOf(box->Magnifier(c.state)));
        EXPECT_EQ(c.stop, NameOf(box->StopPicture(c.state)));
    }
    // The popup's own draw asks through the same function.
    SetDarkIcons(false);
    box->GetPopup()->DeleteAllItems();
    EXPECT_EQ("Search_Magnify_NoMenu_Normal", NameOf(box->GetPopup()->GetImage()));
}

TEST_F(SearchBoxTest, TheStopButtonShowsOnlyWhileThereIsText)
{
    EXPECT_FALSE(box->Stop()->UI_IsShown());
    box->SetValue(UTF16String(L"needle"));
    EXPECT_TRUE(box->Stop()->UI_IsShown());
    box->SetValue(UTF16String());
    EXPECT_FALSE(box->Stop()->UI_IsShown());
}

TEST_F(SearchBoxTest, TabAndShiftTabLeaveTheFieldAndCtrlTabGoesToTheTextEdit)
{
    struct Case {
        const char* name;
        unsigned char mods;
        bool handled;
    };
    const Case cases[] = {
        {"Tab", 0, true},
        {"Shift+Tab", zarnui::utility::kModKeyShift, true},
        {"Tab with Caps Lock on", zarnui::utility::kModKeyCapsLock, true},
        {"Ctrl+Tab", zarnui::utility::kModKeyControl, false},
        {"Alt+Tab", zarnui::utility::kModKeyAlt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box->UI_GainKeyboardFocus();
        ASSERT_TRUE(box->UI_HasKeyboardFocus(false));
        // Up and down are consumed alike; only the key-down gives the focus up.
        EXPECT_EQ(c.handled, box->UI_DoKeyboardEvent(box.get(), Key(KeyboardEvent::kActionKeyUp, c.mods)));
        EXPECT_TRUE(box->UI_HasKeyboardFocus(false));
        EXPECT_EQ(c.handled, box->UI_DoKeyboardEvent(box.get(), Key(KeyboardEvent::kActionKeyDown, c.mods)));
        EXPECT_EQ(!c.handled, box->UI_HasKeyboardFocus(false));
        box->UI_LoseKeyboardFocus();
    }
}

TEST_F(SearchBoxTest, TheNativeEditGivesWayToTheGhostTextOnlyWhileEmptyAndUnfocused)
{
    // No ghost text: the native edit always shows.
    EXPECT_TRUE(box->NativeShown());
    box->SetGhostText(UTF16String(L"Search"));
    EXPECT_EQ("Search", Text(box->GetGhostText()));
    EXPECT_FALSE(box->NativeShown());

    box->SetValue(UTF16String(L"x"));
    EXPECT_TRUE(box->NativeShown());
    box->SetValue(UTF16String());
    EXPECT_FALSE(box->NativeShown());
    // Unknown shows its placeholder in the native edit.
    box->SetValueUnknown();
    EXPECT_TRUE(box->NativeShown());
    box->SetLabelText(UTF16String());
    EXPECT_FALSE(box->NativeShown());

    // The focus brings the native edit back before it takes the focus, and
    // it goes again with the focus.
    box->UI_GainKeyboardFocus();
    EXPECT_TRUE(box->UI_HasKeyboardFocus(false));
    EXPECT_TRUE(box->NativeShown());
    box->UI_LoseKeyboardFocus();
    EXPECT_FALSE(box->NativeShown());
    // Tab finds the field although its native edit is hidden.
    EXPECT_TRUE(box->UI_GainKeyboardFocusFromAdvance());
    EXPECT_TRUE(box->UI_HasKeyboardFocus(false));
    EXPECT_TRUE(box->NativeShown());
    box->UI_LoseKeyboardFocus();

    box->SetGhostText(UTF16String());
    EXPECT_TRUE(box->NativeShown());

    // A box given its ghost before its size, as a host fills a tree before
    // laying it out, hides the native edit once it has one.
    TestSearchBoxP early(new TestSearchBox);
    early->SetGhostText(UTF16String(L"Find"));
    early->UI_Show(true);
    root->ChildPushBack(early);
    early->UI_SetLocalRectF(RectT<float>(10, 10, 150, 22));
    EXPECT_FALSE(early->NativeShown());
    early->SetValue(UTF16String(L"y"));
    EXPECT_TRUE(early->NativeShown());
}

TEST_F(SearchBoxTest, RectsThatAreNotFiniteAndDrawingWithoutAContextAreRefused)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const RectT<float> before = box->UI_GetLocalRectF(true);
    const RectT<float> native = box->NativeRect();
    EXPECT_TRUE(RaisesError([&] { box->UI_SetLocalRectF(RectT<float>(0, 0, nan, 22)); }, 105, 25));
    EXPECT_TRUE(RaisesError(
        [&] { box->UI_SetLocalRectF(RectT<float>(0, 0, 100, std::numeric_limits<float>::infinity())); }, 105, 25));
    EXPECT_EQ(before, box->UI_GetLocalRectF(true));
    EXPECT_EQ(native, box->NativeRect());
    EXPECT_TRUE(RaisesError([&] { UI_SearchBox::Draw(0, true, 2, before, nullptr); }, 105, 25));
}

// The twelve pictures from zarnui.dll itself, through the box's own names.
class SearchBoxArtworkTest : public GdiDrawingTest {
protected:
    TestNodeManager manager;
};

TEST_F(SearchBoxArtworkTest, EveryPictureTheBoxAsksForLoadsForBothIconTypes)
{
    EnsureWindowClass();
    intrusive_ptr<SupplyingTimerRoot> root(new SupplyingTimerRoot(Supplier()));
    TestSearchBoxP box(new TestSearchBox);
    box->UI_SetLocalRectF(RectT<float>(0, 0, 150, 22));
    root->ChildPushBack(box);
    int loaded = 0;
    for (const bool dark : {false, true}) {
        mTheme.Get().SetColor(282, dark ? ColorRGBA(1, 1, 1, 1) : ColorRGBA(0, 0, 0, 1));
        ASSERT_EQ(dark ? zarnui::ui::kIconTypeDark : zarnui::ui::kIconTypeNormal, zarnui::ui::GetIconType());
        for (const bool items : {false, true}) {
            box->GetPopup()->DeleteAllItems();
            if (items)
                box->GetPopup()->AddItem(UTF16String(L"Match case"));
            for (const unsigned long state : {0ul, 2ul}) {
                SCOPED_TRACE(std::string(dark ? "dark" : "light") + (items ? ", items" : ", empty") + ", state " +
                             std::to_string(state));
                const ImageInterface* magnifier = box->Magnifier(state);
                ASSERT_NE(nullptr, magnifier);
                EXPECT_EQ(19, magnifier->GetWidth());
                EXPECT_EQ(15, magnifier->GetHeight());
                ++loaded;
                if (items)
                    continue;
                const ImageInterface* stop = box->StopPicture(state);
                ASSERT_NE(nullptr, stop);
                EXPECT_EQ(15, stop->GetWidth());
                EXPECT_EQ(15, stop->GetHeight());
                ++loaded;
            }
        }
    }
    EXPECT_EQ(12, loaded);
    root->DeleteChildren();
}
