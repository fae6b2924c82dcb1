// Control views: known and unknown values, state flags as stored and as
// drawn, setters that invalidate only on change, listener lists, interactive
// change scopes, colour replacement and the popup toggler.
#include "ControlTestSupport.h"

#include "UI_ColorChangeMap.h"
#include "UI_PopupToggler.h"

#include <windows.h>

#include <functional>

using namespace zarntest;
using zarnui::controls::UI_GetColorFromChangeMap;
using zarnui::controls::UI_InteractiveControlView;
using zarnui::controls::UI_OwnerDrawButton;
using zarnui::controls::PopupToggler;
using zarnui::ui::InputCapture;
using zarnui::ui::UI_Color;

namespace {

class ControlView : public ButtonFixture {
protected:
    unsigned long State(bool forDrawing) const { return button->GetControlState(forDrawing).Get(); }
};

} // namespace

TEST(ControlViews, StartUnknownUpAndUnfocusedWithTheirClassNames)
{
    TestNodeManager manager;
    intrusive_ptr<UI_ControlView> control(new UI_ControlView);
    EXPECT_EQ(control->UI_GetNodeID(), "UI_ControlView");
    EXPECT_TRUE(control->IsValueUnknown());
    EXPECT_FALSE(control->GetDownState());
    EXPECT_FALSE(control->UI_WantsKeyboardFocus());
    EXPECT_EQ(control->GetControlState(false).Get(), 0u);
    EXPECT_EQ(control->GetControlState(true).Get(), 0u);
    EXPECT_EQ(intrusive_ptr<UI_InteractiveControlView>(new UI_InteractiveControlView)->UI_GetNodeID(),
              "UI_InteractiveControlView");

    // A button's value is known from the start: 0, shown up.
    TestButtonP b(new TestButton);
    EXPECT_EQ(b->UI_GetNodeID(), "UI_Button");
    EXPECT_TRUE(b->IsValueKnown());
    EXPECT_EQ(b->GetValue(), zarnui::controls::kButtonValueUp);
    EXPECT_FALSE(b->GetDownState());
    EXPECT_TRUE(b->IsSpringLoaded());
    EXPECT_EQ(b->GetCornerRadius(), 3.0f);
    EXPECT_EQ(b->GetStrokeSizes(), std::make_pair(1.0f, 2.0f));
    EXPECT_EQ(intrusive_ptr<UI_OwnerDrawButton>(new UI_OwnerDrawButton)->UI_GetNodeID(), "UI_OwnerDrawButton");
}

TEST_F(ControlView, SettersInvalidateOnlyWhatChanges)
{
    struct Case {
        const char* name;
        std::function<void(TestButton&)> set;
        int invalidations;
        int knownStateChanges;
    };
    const Case cases[] = {
        {"same down state", [](TestButton& b) { b.SetDownState(false); }, 0, 0},
        {"new down state", [](TestButton& b) { b.SetDownState(true); }, 1, 0},
        {"toggle down state", [](TestButton& b) { b.ToggleDownState(); }, 1, 0},
        {"wants focus", [](TestButton& b) { b.SetWantsKeyboardFocus(true); }, 1, 0},
        {"same focus drawing", [](TestButton& b) { b.SetSuppressFocusDrawing(false); }, 0, 0},
        {"value known again", [](TestButton& b) { b.SetValueKnown(); }, 0, 0},
        {"value unknown", [](TestButton& b) { b.SetValueUnknown(); }, 1, 1},
        {"unknown, then the same value",
         [](TestButton& b) {
             b.SetValueUnknown();
             b.SetValue(zarnui::controls::kButtonValueUp);
         },
         3, 2},
        {"same value", [](TestButton& b) { b.SetValue(zarnui::controls::kButtonValueUp); }, 0, 0},
        // The value and the down look change together: two repaint requests.
        {"new value", [](TestButton& b) { b.SetValue(zarnui::controls::kButtonValueDown); }, 2, 0},
        {"same corner radius", [](TestButton& b) { b.SetCornerRadius(3.0f); }, 0, 0},
        {"new corner radius", [](TestButton& b) { b.SetCornerRadius(4.0f); }, 1, 0},
        {"same stroke sizes", [](TestButton& b) { b.SetStrokeSizes(std::make_pair(1.0f, 2.0f)); }, 0, 0},
        {"default appearance", [](TestButton& b) { b.SetDefaultAppearance(true); }, 1, 0},
        {"content offset", [](TestButton& b) { b.SetContentOffset(PointT<float>(1, 0)); }, 1, 0},
        {"same down offset", [](TestButton& b) { b.SetDownOffset(PointT<float>(0, 0)); }, 0, 0},
        {"toggle behaviour", [](TestButton& b) { b.SetSpringLoaded(false); }, 1, 0},
        {"focus on click", [](TestButton& b) { b.SetChangeFocusOnClick(false); }, 0, 0},
        {"act on press", [](TestButton& b) { b.SetNotificationOnMouseDown(true); }, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestButtonP b(new TestButton);
        b->UI_SetLocalRectF(RectT<float>(0, 0, 20, 20));
        b->UI_Show(true);
        root->ChildPushBack(b);
        b->invalidations = 0;
        c.set(*b);
        EXPECT_EQ(b->invalidations, c.invalidations);
        EXPECT_EQ(b->knownStateChanges, c.knownStateChanges);
        root->ChildRemove(b);
    }
}

TEST_F(ControlView, StateFlagsAsStoredAndAsDrawn)
{
    EXPECT_EQ(State(false), 0u);
    button->SetDownState(true);
    Move(100, 60);
    EXPECT_EQ(State(false), 0x3u);

    button->SetWantsKeyboardFocus(true);
    ASSERT_TRUE(button->UI_GainKeyboardFocus());
    EXPECT_EQ(State(false), 0xBu);
    // Suppressed focus drawing hides the focus only from drawing.
    button->SetSuppressFocusDrawing(true);
    EXPECT_EQ(State(false), 0xBu);
    EXPECT_EQ(State(true), 0x3u);
    button->SetSuppressFocusDrawing(false);

    // A disabled control no longer wants the focus; it reports what it has.
    button->SetDisabled(true);
    EXPECT_TRUE(button->IsDisabled());
    EXPECT_FALSE(button->UI_WantsKeyboardFocus());
    EXPECT_TRUE(button->GetControlState(false).IsSet(UI_ControlView::kStateDisabled));
    button->SetDisabled(false);
    EXPECT_TRUE(button->UI_WantsKeyboardFocus());
}

TEST_F(ControlView, RolloverSurvivesOnlyTheControlsOwnCaptures)
{
    EventNodeP other = MakeEventNode("other", RectT<float>(200, 200, 50, 50));
    root->ChildPushBack(other);
    EventNodeP inner = MakeEventNode("inner", RectT<float>(0, 0, 10, 10));
    button->ChildPushBack(inner);
    Move(120, 70);
    ASSERT_TRUE(button->UI_IsMouseOver(false));

    struct Case {
        const char* name;
        zarnui::ui::UI_Node* captureNode;
        bool rollover;
    };
    const Case cases[] = {
        {"another node's capture", other.get(), false},
        {"the control's own capture", button.get(), true},
        {"a descendant's capture", inner.get(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager.BeginInputCapture(intrusive_ptr<InputCapture>(
            new InputCapture(intrusive_ptr<zarnui::ui::UI_Node>(c.captureNode), Mouse(MouseEvent::kActionDown, 0, 0))));
        EXPECT_EQ(State(false), 0x2u);
        EXPECT_EQ(State(true), c.rollover ? 0x2u : 0u);
        manager.EndInputCapture(true);
    }
    EXPECT_EQ(State(true), 0x2u);
}

TEST_F(ControlView, EmptiedListenersAreSkippedAndDroppedOnTheNextAdd)
{
    Log other;
    UI_MessageFunctionP emptied = InteractiveLogger(&other);
    button->NotifyWhenChangedInteractively(emptied);
    ListenInteractively();
    EXPECT_EQ(button->InteractiveCallbackSize(), 2);
    emptied->clear();
    EXPECT_EQ(button->InteractiveCallbackSize(), 2);

    UI_MessageFunctionP emptiedChange = ChangedLogger(&other);
    button->NotifyWhenChanged(emptiedChange);
    emptiedChange->clear();

    Click();
    EXPECT_TRUE(other.empty());
    EXPECT_EQ(log, (Log{"begin", "changed 0 0", "finish"}));

    button->NotifyWhenChangedInteractively(InteractiveLogger(&other));
    EXPECT_EQ(button->InteractiveCallbackSize(), 2);
}

TEST_F(ControlView, AListenersErrorPassesToTheSenderAndStopsTheRest)
{
    intrusive_ptr<TestButton> b(new TestButton);
    Log calls;
    b->NotifyWhenChanged(boost::make_shared<UI_MessageFunction>([](UI_Message*) {
        throw std::runtime_error("host failed");
    }));
    b->NotifyWhenChanged(ChangedLogger(&calls));
    EXPECT_THROW(b->PerformAction(true, 0), std::runtime_error);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ControlView, InteractiveChangeScopesCloseEveryBegin)
{
    ListenInteractively();
    button->RunChangeScope(0, false);
    EXPECT_EQ(log, (Log{"begin", "cancel"}));
    log.clear();
    button->RunChangeScope(2, false);
    EXPECT_EQ(log, (Log{"begin", "finish"}));
    log.clear();
    EXPECT_THROW(button->RunChangeScope(1, true), std::runtime_error);
    EXPECT_EQ(log, (Log{"begin", "cancel"}));
}

TEST_F(ControlView, ColorReplacementKeepsTheFirstReplacement)
{
    button->ReplaceColor(UI_Color(5), UI_Color(7));
    button->ReplaceColor(UI_Color(5), UI_Color(9));
    EXPECT_EQ(UI_GetColorFromChangeMap(5, &button->GetColorChangeMap()), 7u);
    EXPECT_EQ(UI_GetColorFromChangeMap(6, &button->GetColorChangeMap()), 6u);
    EXPECT_EQ(UI_GetColorFromChangeMap(5, nullptr), 5u);

    // Copies of the mixin carry their own map.
    zarnui::controls::UI_ColorChangeSupport copy(*button);
    button->ResetColors();
    EXPECT_TRUE(button->GetColorChangeMap().empty());
    copy.ResetColors();
}

TEST(PopupToggling, TheClosingClickDoesNotReopen)
{
    PopupToggler toggler;
    EXPECT_TRUE(toggler.DoPopup());
    toggler.EndPopup();
    EXPECT_FALSE(toggler.DoPopup());
    Sleep(150);
    EXPECT_TRUE(toggler.DoPopup());
}

TEST(OwnerDrawButtons, OnlyTheHostsFunctionPaints)
{
    TestNodeManager manager;
    intrusive_ptr<UI_OwnerDrawButton> b(new UI_OwnerDrawButton);
    b->UI_Draw(nullptr); // no function: nothing

    const UI_OwnerDrawButton* seen = nullptr;
    zarnui::pinxel::Pinxel* seenContext = reinterpret_cast<zarnui::pinxel::Pinxel*>(1);
    UI_OwnerDrawButton::OwnerDrawFunction f(
        new UI_OwnerDrawButton::OwnerDrawFunction::element_type([&](intrusive_ptr<UI_OwnerDrawButton> button,
                                                                    zarnui::pinxel::Pinxel* context) {
            seen = button.get();
            seenContext = context;
        }));
    b->SetOwnerDrawFunction(f);
    b->UI_Draw(nullptr);
    EXPECT_EQ(seen, b.get());
    EXPECT_EQ(seenContext, nullptr);

    f->clear();
    EXPECT_THROW(b->UI_Draw(nullptr), boost::bad_function_call);
}
