// Push and toggle buttons on plain node trees: the press capture, the down
// look following the pointer, the action on release, auto-repeat on the
// node timer, the Space and Escape keys and disabled buttons.
#include "ControlTestSupport.h"

#include <windows.h>

#include <functional>

using namespace zarntest;
using zarnui::controls::ButtonInputCapture;
using zarnui::controls::kButtonValueDown;
using zarnui::controls::kButtonValueUp;

namespace {

class ButtonPress : public ButtonFixture {};

} // namespace

TEST_F(ButtonPress, ClicksInsideActAndReportInOrder)
{
    struct Case {
        const char* name;
        bool springLoaded;
        int clicks;
        Log expected;
        ButtonValue value;
    };
    const Case cases[] = {
        {"push button", true, 1, {"begin", "changed 0 4", "finish"}, kButtonValueUp},
        {"push button twice", true, 2, {"begin", "changed 0 4", "finish", "begin", "changed 0 4", "finish"},
         kButtonValueUp},
        {"toggle once", false, 1, {"begin", "changed 1 4", "finish"}, kButtonValueDown},
        {"toggle twice", false, 2, {"begin", "changed 1 4", "finish", "begin", "changed 0 4", "finish"},
         kButtonValueUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        button = TestButtonP(new TestButton);
        button->UI_SetLocalRectF(RectT<float>(50, 50, 100, 30));
        button->UI_Show(true);
        root->DeleteChildren();
        root->ChildPushBack(button);
        button->SetSpringLoaded(c.springLoaded);
        button->NotifyWhenChanged(ChangedLogger(&log));
        ListenInteractively();
        log.clear();
        for (int i = 0; i < c.clicks; ++i) {
            const bool before = button->GetDownState();
            // Shift on the press, Ctrl on the release: the release's keys are reported.
            EXPECT_TRUE(Press(100, 60, 1, 2));
            rootLog.clear();
            EXPECT_TRUE(Captured());
            EXPECT_TRUE(button->IsButtonCaptured());
            EXPECT_NE(button->GetDownState(), before);
            EXPECT_TRUE(Release(100, 60, 1, 4));
            EXPECT_FALSE(Captured());
        }
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(button->GetValue(), c.value);
        EXPECT_EQ(button->GetDownState(), c.value == kButtonValueDown);
        // While the capture ran the tree saw no mouse events.
        EXPECT_TRUE(RootLog(":mouse ").empty());
        log.clear();
    }
}

TEST_F(ButtonPress, TheDownLookFollowsThePointerAndAReleaseOutsideCancels)
{
    ListenInteractively();
    for (bool springLoaded : {true, false}) {
        SCOPED_TRACE(springLoaded ? "push button" : "toggle that is on");
        button->SetSpringLoaded(springLoaded);
        if (!springLoaded)
            button->SetValue(kButtonValueDown);
        const bool saved = button->GetDownState();
        log.clear();

        Press(100, 60);
        EXPECT_EQ(button->GetDownState(), !saved);
        Move(300, 300); // out
        EXPECT_EQ(button->GetDownState(), saved);
        Move(60, 55); // back in
        EXPECT_EQ(button->GetDownState(), !saved);
        Move(10, 10);
        Release(10, 10);
        EXPECT_FALSE(Captured());
        EXPECT_EQ(button->GetDownState(), saved);
        EXPECT_EQ(button->GetValue(), springLoaded ? kButtonValueUp : kButtonValueDown);
        EXPECT_EQ(log, (Log{"begin", "cancel"}));
    }
}

TEST_F(ButtonPress, OnlyTheReleaseOfThePressingButtonEndsTheCapture)
{
    // The right button is not taken: the press goes on to the root.
    Move(100, 60);
    rootLog.clear();
    EXPECT_FALSE(root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionDown, 100, 60, 4), false));
    EXPECT_FALSE(Captured());
    EXPECT_EQ(RootLog(":mouse "), (Log{"root:mouse UI_Button 100,60"}));

    Press(100, 60);
    Release(100, 60, 4);
    EXPECT_TRUE(Captured());
    Release(100, 60);
    EXPECT_FALSE(Captured());
    EXPECT_EQ(log, (Log{"changed 0 0"}));
}

TEST_F(ButtonPress, ACaptureEndedElsewhereRestoresAndCancels)
{
    struct Case {
        const char* name;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"system", [this] { manager.EndInputCapture(true); }},
        {"Escape", [this] { Key(KeyDown(VK_ESCAPE)); }},
        // Disabled while held: acting would leave the pressed look with the old value.
        {"disabled",
         [this] {
             button->SetDisabled(true);
             Release(100, 60);
         }},
        {"another capture",
         [this] {
             manager.BeginInputCapture(intrusive_ptr<zarnui::ui::InputCapture>(
                 new zarnui::ui::InputCapture(root, Mouse(MouseEvent::kActionDown, 0, 0))));
             manager.EndInputCapture(false);
         }},
    };
    ListenInteractively();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        button->SetDisabled(false);
        log.clear();
        Press(100, 60);
        ASSERT_TRUE(button->GetDownState());
        c.end();
        EXPECT_FALSE(Captured());
        EXPECT_FALSE(button->GetDownState());
        EXPECT_EQ(log, (Log{"begin", "cancel"}));
    }
}

TEST_F(ButtonPress, AHeldButtonRepeatsOnItsNodeTimerWhileThePointerIsOverIt)
{
    ListenInteractively();
    Press(100, 60);
    ASSERT_EQ(Timers().size(), 1u);
    EXPECT_EQ(Timers()[0]->GetPeriod(), 0.05f);
    Tick(); // within the first quarter second: no repeat
    EXPECT_EQ(log, (Log{"begin"}));

    Sleep(300);
    Tick();
    Tick();
    EXPECT_EQ(log, (Log{"begin", "continue 0", "continue 0"}));
    Move(300, 300);
    Tick(); // outside: paused
    Move(100, 60);
    Tick();
    Release(100, 60);
    EXPECT_EQ(log, (Log{"begin", "continue 0", "continue 0", "continue 0", "changed 0 0", "finish"}));

    // The timer outlives the capture; its next tick reaches the button,
    // which removes it.
    ASSERT_EQ(Timers().size(), 1u);
    Tick();
    EXPECT_TRUE(Timers().empty());
    EXPECT_EQ(log.size(), 6u);
}

TEST_F(ButtonPress, WithoutInteractiveListenersNothingRepeats)
{
    Press(100, 60);
    EXPECT_TRUE(Timers().empty());
    Release(100, 60);
    EXPECT_EQ(log, (Log{"changed 0 0"}));
}

TEST_F(ButtonPress, ActingOnThePressMakesNoCapture)
{
    ListenInteractively();
    button->SetNotificationOnMouseDown(true);
    for (bool springLoaded : {true, false}) {
        SCOPED_TRACE(springLoaded ? "push button" : "toggle");
        button->SetSpringLoaded(springLoaded);
        log.clear();
        Press(100, 60);
        EXPECT_FALSE(Captured());
        Release(100, 60);
        Press(100, 60);
        Release(100, 60);
        EXPECT_EQ(log, springLoaded ? (Log{"changed 0 0", "changed 0 0"}) : (Log{"changed 1 0", "changed 0 0"}));
        EXPECT_TRUE(Timers().empty());
    }
}

TEST_F(ButtonPress, APressTakesTheFocusUnlessToldNot)
{
    button->SetWantsKeyboardFocus(true);
    button->SetChangeFocusOnClick(false);
    Click();
    EXPECT_FALSE(button->UI_HasKeyboardFocus(true));
    button->SetChangeFocusOnClick(true);
    Click();
    EXPECT_TRUE(button->UI_HasKeyboardFocus(true));
}

TEST_F(ButtonPress, SpaceAndItsRelease)
{
    struct Case {
        const char* name;
        bool springLoaded;
        ButtonValue initial;
        std::vector<KeyboardEvent> keys;
        std::string handled;
        Log expected;
        ButtonValue value;
    };
    const Case cases[] = {
        {"push button", true, kButtonValueUp, {KeyDown(VK_SPACE), KeyUp(VK_SPACE)}, "yy",
         {"changed 0 0", "begin", "continue 0", "finish"}, kButtonValueUp},
        {"toggle turned on", false, kButtonValueUp, {KeyDown(VK_SPACE), KeyUp(VK_SPACE)}, "yy",
         {"changed 1 0", "begin", "continue 0", "finish"}, kButtonValueDown},
        // The key-down shows the toggle up; its key-up settles the value.
        {"toggle turned off", false, kButtonValueDown, {KeyDown(VK_SPACE), KeyUp(VK_SPACE)}, "yy",
         {"changed 0 0", "begin", "continue 0", "finish"}, kButtonValueUp},
        {"auto-repeat presses once", true, kButtonValueUp,
         {KeyDown(VK_SPACE), KeyRepeat(VK_SPACE), KeyRepeat(VK_SPACE), KeyUp(VK_SPACE)}, "ynny",
         {"changed 0 0", "begin", "continue 0", "finish"}, kButtonValueUp},
        {"release keys are reported", true, kButtonValueUp, {KeyDown(VK_SPACE), KeyUp(VK_SPACE, 2)}, "yy",
         {"changed 0 2", "begin", "continue 2", "finish"}, kButtonValueUp},
        {"Ctrl+Space is not a press", true, kButtonValueUp, {KeyDown(VK_SPACE, 4), KeyUp(VK_SPACE)}, "nn", {},
         kButtonValueUp},
        {"a lone release of an up button", false, kButtonValueUp, {KeyUp(VK_SPACE)}, "n", {}, kButtonValueUp},
        {"other keys", true, kButtonValueUp, {KeyDown('A'), KeyUp('A'), KeyDown(VK_RETURN)}, "nnn", {},
         kButtonValueUp},
    };
    ListenInteractively();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        button->SetSpringLoaded(c.springLoaded);
        button->SetValue(c.initial);
        log.clear();
        std::string handled;
        for (const KeyboardEvent& k : c.keys)
            handled += Key(k) ? 'y' : 'n';
        EXPECT_EQ(handled, c.handled);
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(button->GetValue(), c.value);
        // The look agrees with the value after every complete press.
        EXPECT_EQ(button->GetDownState(), c.value == kButtonValueDown);
    }
}

TEST_F(ButtonPress, EscapeGivesUpTheFocusAndIsPassedOn)
{
    button->SetWantsKeyboardFocus(true);
    ASSERT_TRUE(button->UI_GainKeyboardFocus());
    EXPECT_FALSE(Key(KeyDown(VK_ESCAPE, 2))); // with Shift: not Escape alone
    EXPECT_TRUE(button->UI_HasKeyboardFocus(true));
    EXPECT_FALSE(Key(KeyDown(VK_ESCAPE)));
    EXPECT_FALSE(button->UI_HasKeyboardFocus(false));
    EXPECT_EQ(RootLog(":key "), (Log{"root:key UI_Button", "root:key UI_Button"}));
}

TEST_F(ButtonPress, DisabledButtonsIgnoreEverything)
{
    ListenInteractively();
    button->SetDisabled(true);
    EXPECT_FALSE(Press(100, 60));
    EXPECT_FALSE(Captured());
    Release(100, 60);
    // Offered directly, as an ancestor's handler might.
    EXPECT_FALSE(button->UI_DoMouseEvent(button.get(), Mouse(MouseEvent::kActionDown, 50, 10)));
    EXPECT_FALSE(button->UI_DoKeyboardEvent(button.get(), KeyDown(VK_SPACE)));
    button->PerformAction(true, 0);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(button->GetDownState());
    EXPECT_FALSE(button->UI_InvalidateOnMouseOverChange(true));
}

TEST_F(ButtonPress, PerformActionSettlesTheValueFromCode)
{
    ListenInteractively();
    button->PerformAction(true, 0x10);
    EXPECT_EQ(log, (Log{"changed 0 16"}));
    button->SetSpringLoaded(false);
    button->PerformAction(true, 0);
    EXPECT_EQ(button->GetValue(), kButtonValueDown);
    EXPECT_TRUE(button->GetDownState());
    button->SetValueUnknown();
    button->PerformAction(false, 0);
    EXPECT_TRUE(button->IsValueKnown());
    EXPECT_EQ(button->GetValue(), kButtonValueUp);
}
