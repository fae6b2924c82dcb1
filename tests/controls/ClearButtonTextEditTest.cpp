// The clear-button text edit on a plain node tree with the GDI+ supplier:
// the button following the text through values set, typing (native edit
// actions fed in as the native edit sends them) and the unknown state; a
// click emptying the text with one value-changed message; the button's size
// and place in the add-on area; the picture each state and icon type asks
// for; and a button a host keeps after its edit went.
#include "../ui/EventTestSupport.h"
#include "../ui/WindowTestSupport.h"
#include "LibraryPictureNamesSupport.h"
#include "TextEntryTestSupport.h"

#include "OS_EditText.h"
#include "UI_ClearButtonTextEdit.h"
#include "UI_SubView.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <limits>
#include <map>
#include <string>

using namespace zarntest;
using zarnui::UTF16String;
using zarnui::controls::TextEditAction;
using zarnui::controls::UI_ClearButtonTextEdit;
using zarnui::controls::UI_ControlView;
using zarnui::controls::UI_PictureButton;
using zarnui::controls::UI_PictureSupplyMessage;

namespace {

class TestClearEdit : public UI_ClearButtonTextEdit {
public:
    TestClearEdit() : UI_ClearButtonTextEdit(0, zarnui::controls::kEditTextAlignLeft) {}

    void Act(int action) { TextMessageNotify(TextEditAction(action), GetTextEdit()); }
    // What typing does: the native text changes, then the native edit tells.
    void Type(const wchar_t* text)
    {
        GetTextEdit()->SetText(UTF16String(text));
        Act(1);
    }
    UI_PictureButton* Button() const
    {
        return dynamic_cast<UI_PictureButton*>(GetAddonSubView()->ChildGet(0).get());
    }
    const zarnui::pinxel::ImageInterface* Picture(unsigned long state) const
    {
        UI_PictureSupplyMessage message(state, *Button());
        const_cast<TestClearEdit*>(this)->GetClearButtonImage(&message);
        return message.GetImage();
    }
    using UI_ClearButtonTextEdit::GetAddonSubView;
};

typedef intrusive_ptr<TestClearEdit> TestClearEditP;

std::string RectText(const RectT<float>& r)
{
    return std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.width) + ", " +
           std::to_string(r.height);
}

// The edit at (50, 50, 100, 20) of a 400 x 400 root that draws with the GDI+
// supplier; the button's middle is then at (139, 59) of the root.
class ClearButtonTextEditTest : public PictureRootFixture {
protected:
    ClearButtonTextEditTest()
    {
        EnsureWindowClass();
        edit = new TestClearEdit;
        SetDarkIcons(false);
        edit->UI_SetLocalRectF(RectT<float>(50, 50, 100, 20));
        edit->UI_Show(true);
        root->ChildPushBack(edit);
        edit->NotifyWhenChanged(ChangedLogger(&log));
        edit->NotifyWhenChangedInteractively(InteractiveLogger(&log));
    }

    void ClickButton()
    {
        Move(139, 59);
        root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionDown, 139, 59, 1, 1), false);
        root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionUp, 139, 59, 1, 1), false);
    }
    bool Shown() const { return edit->Button()->UI_IsShown(); }

    TestClearEditP edit;
};

} // namespace

TEST_F(ClearButtonTextEditTest, ANewEditHasAHiddenFramelessButtonInItsAddOnArea)
{
    EXPECT_EQ("UI_ClearButtonTextEdit", edit->UI_GetNodeID());
    EXPECT_TRUE(edit->IsValueKnown());
    EXPECT_EQ("", Text(edit->GetValue()));
    ASSERT_EQ(1u, edit->GetAddonSubView()->ChildSize());
    UI_PictureButton* button = edit->Button();
    ASSERT_NE(nullptr, button);
    EXPECT_FALSE(button->UI_IsShown());
    EXPECT_TRUE(button->ShouldDisplayBorderNever());
    EXPECT_FALSE(button->ShouldDisplayBorderAlways());
    EXPECT_FALSE(button->GetChangeFocusOnClick());
    EXPECT_EQ(PointT<float>(1, 1), button->GetDownOffset());
    EXPECT_EQ(15.0f, edit->GetClearButtonSize());
    // 100 wide leaves the add-on area its 15 at the right end, inside the
    // frame; the button takes 12.5 x 15 of it.
    EXPECT_TRUE(edit->GetAddonSubView()->UI_IsShown());
    EXPECT_EQ("83.000000, 2.000000, 15.000000, 16.000000", RectText(edit->GetAddonSubView()->UI_GetLocalRectF(true)));
    EXPECT_EQ("0.000000, 0.000000, 12.500000, 15.000000", RectText(button->UI_GetLocalRectF(true)));
    EXPECT_TRUE(log.empty());
}

TEST_F(ClearButtonTextEditTest, TheButtonShowsOnlyWhileThereIsKnownTextToClear)
{
    struct Step {
        const char* name;
        std::function<void()> act;
        bool shown;
        const char* text;
    };
    const Step steps[] = {
        {"a value set", [&] { edit->SetValue(UTF16String(L"abc")); }, true, "abc"},
        {"an empty value set", [&] { edit->SetValue(UTF16String()); }, false, ""},
        {"a label set", [&] { edit->SetLabelText(UTF16String(L"xy")); }, true, "xy"},
        {"the value unknown", [&] { edit->SetValueUnknown(); }, false, "?"},
        // The focus clears the placeholder: still nothing to clear.
        {"a session begun on the unknown value", [&] { edit->Act(0); }, false, ""},
        {"the first character typed", [&] { edit->Type(L"q"); }, true, "q"},
        {"a second one", [&] { edit->Type(L"qw"); }, true, "qw"},
        {"both deleted", [&] { edit->Type(L""); }, false, ""},
        {"one typed again", [&] { edit->Type(L"z"); }, true, "z"},
        {"the session committed", [&] { edit->Act(3); }, true, "z"},
        {"a placeholder of its own, unknown", [&] {
             edit->SetUnknownStateText(UTF16String(L"mixed"));
             edit->SetValueUnknown();
         },
         false, "mixed"},
        // Setting the text does not make the value known; setting the label
        // does.
        {"a value set while unknown", [&] { edit->SetValue(UTF16String(L"m")); }, false, "m"},
        {"a label set after that", [&] { edit->SetLabelText(UTF16String(L"n")); }, true, "n"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_EQ(s.shown, Shown());
        EXPECT_EQ(s.text, Text(edit->GetValue()));
    }
}

TEST_F(ClearButtonTextEditTest, AClickEmptiesTheTextWithOneValueChangedMessage)
{
    edit->SetValue(UTF16String(L"abc"));
    ASSERT_TRUE(Shown());
    ClickButton();
    EXPECT_EQ(Log({"changed"}), log);
    EXPECT_EQ("", Text(edit->GetValue()));
    EXPECT_FALSE(Shown());

    // In a session the click sends its value change and the session goes
    // on: the typing that follows continues it.
    log.clear();
    edit->Act(0);
    edit->Type(L"de");
    ASSERT_TRUE(Shown());
    ClickButton();
    EXPECT_EQ(Log({"begin", "continue 0", "changed"}), log);
    EXPECT_EQ("", Text(edit->GetValue()));
    EXPECT_FALSE(Shown());
    EXPECT_EQ(1u, manager.GetMouseEventFiltersSize());
    edit->Type(L"f");
    edit->Act(3);
    EXPECT_EQ(Log({"begin", "continue 0", "changed", "continue 0", "finish", "changed"}), log);
    EXPECT_EQ("f", Text(edit->GetValue()));

    // A disabled edit's button is disabled with it: the text stays.
    log.clear();
    edit->SetDisabled(true);
    ClickButton();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ("f", Text(edit->GetValue()));
}

TEST_F(ClearButtonTextEditTest, TheButtonSizeTakesEffectOnTheNextSizeChange)
{
    struct Case {
        float size;
        const char* rect;
    } cases[] = {
        {20, "0.000000, 0.000000, 17.500000, 20.000000"},
        {2.5f, "0.000000, 0.000000, 0.000000, 2.500000"},
        // Too small for the 2.5 it gives up: no width, never a negative one.
        {1, "0.000000, 0.000000, 0.000000, 1.000000"},
        {15, "0.000000, 0.000000, 12.500000, 15.000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const RectT<float> before = edit->Button()->UI_GetLocalRectF(true);
        edit->SetClearButtonSize(c.size);
        EXPECT_EQ(c.size, edit->GetClearButtonSize());
        EXPECT_EQ(RectText(before), RectText(edit->Button()->UI_GetLocalRectF(true)));
        edit->UI_SetLocalRectF(RectT<float>(50, 50, 100 + c.size, 20));
        EXPECT_EQ(c.rect, RectText(edit->Button()->UI_GetLocalRectF(true)));
    }
    edit->SetClearButtonDownOffset(PointT<float>(2, -1));
    EXPECT_EQ(PointT<float>(2, -1), edit->Button()->GetDownOffset());

    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    const float kInf = std::numeric_limits<float>::infinity();
    struct Bad {
        const char* name;
        std::function<void()> call;
    } bad[] = {
        {"a size of NaN", [&] { edit->SetClearButtonSize(kNaN); }},
        {"an infinite size", [&] { edit->SetClearButtonSize(kInf); }},
        {"a negative size", [&] { edit->SetClearButtonSize(-1); }},
        {"a down offset of NaN", [&] { edit->SetClearButtonDownOffset(PointT<float>(kNaN, 0)); }},
        {"an infinite down offset", [&] { edit->SetClearButtonDownOffset(PointT<float>(0, -kInf)); }},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        EXPECT_TRUE(RaisesError(b.call, 105, 25));
        EXPECT_EQ(15.0f, edit->GetClearButtonSize());
        EXPECT_EQ(PointT<float>(2, -1), edit->Button()->GetDownOffset());
    }
}

TEST_F(ClearButtonTextEditTest, ThePictureFollowsTheMouseOverBitAndTheIconType)
{
    struct Case {
        unsigned long state;
        const char* picture;
    } cases[] = {
        {0, "JX5_ClearEditControlNormal"},
        // Pressed alone is not the hover picture.
        {UI_ControlView::kStateDown, "JX5_ClearEditControlNormal"},
        {UI_ControlView::kStateMouseOver, "JX5_ClearEditControlDown"},
        {UI_ControlView::kStateDown | UI_ControlView::kStateMouseOver, "JX5_ClearEditControlDown"},
        {UI_ControlView::kStateKeyboardFocus | UI_ControlView::kStateDisabled, "JX5_ClearEditControlNormal"},
    };
    for (bool dark : {false, true}) {
        SetDarkIcons(dark);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.state) + (dark ? ", dark icons" : ""));
            EXPECT_EQ(std::string(c.picture) + (dark ? "_D" : ""), NameOf(edit->Picture(c.state)));
        }
    }

    // The button asks with its own state: the pointer over it picks the
    // hover picture.
    SetDarkIcons(false);
    edit->SetValue(UTF16String(L"a"));
    Move(139, 59);
    ASSERT_TRUE(edit->Button()->UI_IsMouseOver(false));
    EXPECT_EQ("JX5_ClearEditControlDown", NameOf(edit->Picture(edit->Button()->GetControlState(true))));
    EXPECT_NE(0, edit->Button()->GetImageRect().width);
    Move(300, 300);
    EXPECT_EQ("JX5_ClearEditControlNormal", NameOf(edit->Picture(edit->Button()->GetControlState(true))));
}

// A host may hold on to the button; once the edit is gone the button finds
// no picture and its click goes nowhere.
TEST_F(ClearButtonTextEditTest, AButtonKeptAfterItsEditWentCallsNothing)
{
    intrusive_ptr<UI_PictureButton> button(edit->Button());
    edit->SetValue(UTF16String(L"a"));
    root->DeleteChildren();
    edit.reset();
    EXPECT_TRUE(button->HasImageSupplyFunction());
    EXPECT_EQ(0, button->GetImageRect().width);
    button->PerformAction(true, 0);
    EXPECT_TRUE(log.empty());
}
