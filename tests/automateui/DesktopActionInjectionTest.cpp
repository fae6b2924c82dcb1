// Recorded actions played for real: the pointer put at the recorded place of
// a node wherever the node is, clicks and the wheel arriving at the node,
// text typed as on a United States keyboard arriving as characters, an
// extended key seen as extended by a low-level hook; what each action sends,
// record by record, through an injector that keeps the records; and the
// recording side, which moves a mouse action to the deepest node under the
// pointer. Everything happens inside a child window of the test's frame.
#include "AutomationKeyWatch.h"
#include "AutomationTestSupport.h"

#include "KeyboardAction.h"
#include "MenuAction.h"
#include "MouseAction.h"
#include "OS_Event.h"
#include "OS_NodeManager.h"
#include "UI_KeyboardEvent.h"
#include "UI_MouseEvent.h"

#include "DesktopFrame.h"
#include "MessagePump.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

using namespace zarntest;
using zarnui::PointT;
using zarnui::ScaleMatrixT;
using zarnui::UTF16String;
using zarnui::automateui::KeyboardAction;
using zarnui::automateui::MouseAction;
using zarnui::automateui::ParentToChildIdContainer;
using zarnui::ui::KeyboardEvent;
using zarnui::ui::MouseEvent;
using zarnui::ui::OS_Event;
using zarnui::ui::OS_Window;
using zarnui::ui::UI_Node;
using zarnui::ui::UI_SubView;

namespace {

class HostNodeManager : public zarnui::ui::OS_NodeManager {};

// A node that keeps the mouse events and characters it is offered.
class LoggingNode : public UI_SubView {
public:
    struct Press {
        int action;
        int button;
        int clicks;
        int wheel;
    };
    std::vector<Press> presses;
    std::vector<int> keyCodes; // OS codes of key downs
    UTF16String typed;

    bool UI_WantsKeyboardFocus() const override { return true; }
    bool UI_DoMouseEvent(UI_Node*, const MouseEvent& e) override
    {
        if (e.GetAction() != MouseEvent::kActionMove && e.GetAction() != MouseEvent::kActionMouseOver)
            presses.push_back(Press{int(e.GetAction()), e.GetButton(), e.GetClickCount(), e.GetMouseWheelDelta()});
        return true;
    }
    bool UI_DoKeyboardEvent(UI_Node*, const KeyboardEvent& e) override
    {
        if (e.GetAction() == KeyboardEvent::kActionKeyChar)
            for (int i = 0; i < e.GetNumCharacters(); ++i)
                typed.push_back(e.GetCharacter(i));
        if (e.GetAction() == KeyboardEvent::kActionKeyDown)
            keyCodes.push_back(e.GetOSCode());
        return true;
    }
};

typedef intrusive_ptr<LoggingNode> LoggingNodeP;

POINT Cursor()
{
    POINT p;
    GetCursorPos(&p);
    return p;
}

class DesktopActionInjection : public ::testing::Test {
protected:
    DesktopActionInjection()
    {
        EnsureLibraryWindowClass();
        host = intrusive_ptr<OS_Window>(new OS_Window);
        host->UI_SetNodeID("Host");
        host->UI_CreateWindow(UTF16String(L"injection"), DesktopFrame(), RectT<long>(8, 8, 400, 300), WS_CHILD, 0);
        hwnd = host->GetPlatformWindow();
        target = new LoggingNode;
        target->UI_SetNodeID("Target");
        target->UI_SetLocalRectF(RectT<float>(40, 60, 120, 80));
        target->UI_Show(true);
        host->ChildPushBack(target);
        host->UI_Show(true);
        ActivateAndSettle(DesktopFrame());
        SetFocus(hwnd);
        target->UI_GainKeyboardFocus();
        PumpFor(50);
    }
    ~DesktopActionInjection() override
    {
        for (WORD vk : {VK_SHIFT, VK_CONTROL, VK_MENU})
            if (GetAsyncKeyState(vk) < 0)
                KeyboardAction::PerformKeyUp(vk);
        for (WORD vk : {VK_LBUTTON, VK_RBUTTON})
            if (GetAsyncKeyState(vk) < 0)
                MouseAction::PerformMouseButtonUp(vk == VK_LBUTTON ? MouseAction::kButtonLeft : MouseAction::kButtonRight);
        PumpFor(20);
        manager.EndInputCapture(true);
        host->DeleteChildren();
        host.reset();
    }

    // The screen point of a point of the target.
    POINT ScreenOf(float x, float y) const
    {
        const PointT<float> p = target->UI_LocalToGlobalF(PointT<float>(x, y));
        POINT s = {LONG(p.x), LONG(p.y)};
        return s;
    }

    intrusive_ptr<MouseAction> Mouse(MouseAction::ActionType type, PointT<float> at)
    {
        intrusive_ptr<MouseAction> a(new MouseAction);
        a->SetActionType(type);
        a->SetButton(MouseAction::kButtonLeft);
        a->SetLocation(at);
        a->SetNodeIdentifier(ParentToChildIdContainer(target.get(), nullptr));
        return a;
    }

    HostNodeManager manager;
    intrusive_ptr<OS_Window> host;
    HWND hwnd = nullptr;
    LoggingNodeP target;
};

} // namespace

TEST_F(DesktopActionInjection, APointerMoveLandsAtTheRecordedPlaceOfTheNodeWhereverItIs)
{
    ASSERT_EQ(DesktopFrame(), GetForegroundWindow());
    struct Case {
        const char* name;
        PointT<float> location;
        LONG dx, dy; // from the target's origin on the screen
    };
    const Case cases[] = {
        {"(10.5, -3.5): halves upward", {10.5f, -3.5f}, 11, -3},
        {"(2.5, 2.49)", {2.5f, 2.49f}, 3, 2},
        {"(-2.5, 79.5)", {-2.5f, 79.5f}, -2, 80},
    };
    for (int moved = 0; moved < 2; ++moved) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (moved ? ", node moved" : ""));
            intrusive_ptr<MouseAction> move = Mouse(MouseAction::kActionMove, c.location);
            const POINT origin = ScreenOf(0, 0);
            ASSERT_TRUE(move->PlayAgainstNode(intrusive_ptr<UI_Node>(target)));
            const POINT at = Cursor();
            EXPECT_EQ(origin.x + c.dx, at.x);
            EXPECT_EQ(origin.y + c.dy, at.y);
            EXPECT_EQ(c.location, move->GetLocation()) << "the stored location is kept";
        }
        target->UI_SetLocalRectF(RectT<float>(150, 120, 120, 80));
    }

    // A path that leads nowhere plays nothing.
    const POINT before = Cursor();
    InjectorSpy spy;
    intrusive_ptr<MouseAction> lost = Mouse(MouseAction::kActionClick, PointT<float>(5, 5));
    lost->SetNumClicks(1);
    ParentToChildIdContainer nowhere;
    nowhere.SetIdList({zarnui::automateui::ChildIdentifier(zarnui::automateui::ChildIdentifier::kTopLevelWindow,
                                                           "NoSuchWindow", -1)});
    lost->SetNodeIdentifier(nowhere);
    EXPECT_FALSE(lost->Play());
    EXPECT_FALSE(lost->PlayAgainstNode(intrusive_ptr<UI_Node>()));
    EXPECT_EQ(before.x, Cursor().x);
    EXPECT_EQ(before.y, Cursor().y);
    EXPECT_TRUE(spy.sent.empty());

    // To the node's centre, mapped to the screen.
    ASSERT_TRUE(MouseAction::PerformMouseMoveToNode(intrusive_ptr<UI_Node>(target)));
    EXPECT_EQ(ScreenOf(60, 40).x, Cursor().x);
    EXPECT_EQ(ScreenOf(60, 40).y, Cursor().y);
    ASSERT_TRUE(MouseAction::PerformMouseMoveToNode(intrusive_ptr<UI_Node>(target), PointT<long>(7, 9)));
    EXPECT_EQ(ScreenOf(7, 9).x, Cursor().x);
    EXPECT_EQ(ScreenOf(7, 9).y, Cursor().y);
}

TEST_F(DesktopActionInjection, ClicksAndTheWheelArriveAtTheNode)
{
    ASSERT_EQ(DesktopFrame(), GetForegroundWindow());
    intrusive_ptr<MouseAction> click = Mouse(MouseAction::kActionClick, PointT<float>(30, 30));
    click->SetNumClicks(2);
    ASSERT_TRUE(click->PlayAgainstNode(intrusive_ptr<UI_Node>(target)));
    ASSERT_TRUE(PumpUntil([this] { return target->presses.size() >= 4; }));
    PumpFor(50);
    ASSERT_EQ(4u, target->presses.size());
    const int expected[4][2] = {{MouseEvent::kActionDown, 1}, {MouseEvent::kActionUp, 1},
                                {MouseEvent::kActionDown, 2}, {MouseEvent::kActionUp, 2}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i][0], target->presses[i].action);
        EXPECT_EQ(MouseEvent::kLeftButton, target->presses[i].button);
        if (expected[i][0] == MouseEvent::kActionDown) {
            EXPECT_EQ(expected[i][1], target->presses[i].clicks) << "the second press is a double click";
        }
    }

    target->presses.clear();
    intrusive_ptr<MouseAction> wheel = Mouse(MouseAction::kActionWheel, PointT<float>(60, 20));
    wheel->SetWheelDelta(-3);
    ASSERT_TRUE(wheel->PlayAgainstNode(intrusive_ptr<UI_Node>(target)));
    ASSERT_TRUE(PumpUntil([this] { return !target->presses.empty(); }));
    EXPECT_EQ(MouseEvent::kActionWheel, target->presses[0].action);
    EXPECT_EQ(-3, target->presses[0].wheel);
}

// The records each mouse action sends, kept by the spy and never sent.
TEST_F(DesktopActionInjection, WhatEachMouseActionSends)
{
    struct Case {
        const char* name;
        MouseAction::ActionType type;
        MouseAction::Button button;
        unsigned long clicks;
        int wheel;
        std::vector<SentInput> sent;
        bool answer;
    };
    const Case cases[] = {
        {"two left clicks", MouseAction::kActionClick, MouseAction::kButtonLeft, 2, 0,
         {MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP), MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP)},
         true},
        {"a right click", MouseAction::kActionClick, MouseAction::kButtonRight, 1, 0,
         {MouseInput(MOUSEEVENTF_RIGHTDOWN), MouseInput(MOUSEEVENTF_RIGHTUP)}, true},
        {"a middle button down", MouseAction::kActionButtonDown, MouseAction::kButtonMiddle, 0, 0,
         {MouseInput(MOUSEEVENTF_MIDDLEDOWN)}, true},
        {"no clicks: a move only", MouseAction::kActionClick, MouseAction::kButtonLeft, 0, 0, {}, true},
        {"a move", MouseAction::kActionMove, MouseAction::kButtonNone, 0, 0, {}, true},
        {"a wheel of -3", MouseAction::kActionWheel, MouseAction::kButtonNone, 0, -3, {MouseInput(MOUSEEVENTF_WHEEL, -360)},
         true},
        {"a button of no kind: a record without flags", MouseAction::kActionButtonUp, MouseAction::Button(8), 0, 0,
         {MouseInput(0)}, true},
        {"an action of no kind", MouseAction::ActionType(9), MouseAction::kButtonLeft, 1, 0, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InjectorSpy spy;
        intrusive_ptr<MouseAction> a = Mouse(c.type, PointT<float>(20, 20));
        a->SetButton(c.button);
        a->SetNumClicks(c.clicks);
        a->SetWheelDelta(c.wheel);
        EXPECT_EQ(c.answer, a->PlayAgainstNode(intrusive_ptr<UI_Node>(target)));
        EXPECT_EQ(Describe(c.sent), Describe(spy.sent));
        EXPECT_EQ(ScreenOf(20, 20).x, Cursor().x);
    }
    // A refused record ends the clicks there.
    InjectorSpy spy;
    spy.refuse = [](std::size_t position) { return position == 1; };
    EXPECT_FALSE(MouseAction::PerformMouseButtonClick(MouseAction::kButtonLeft, 3));
    EXPECT_EQ(2u, spy.sent.size());

    // More clicks than a script can hold is a host's slip: refused before
    // anything is sent or changed.
    spy.sent.clear();
    EXPECT_TRUE(RaisesError([] { MouseAction::PerformMouseButtonClick(MouseAction::kButtonLeft, 11); }, 105, 25));
    EXPECT_TRUE(RaisesError([] { MouseAction::PerformMouseButtonClick(MouseAction::kButtonLeft, 4000000000ul); },
                            105, 25));
    EXPECT_TRUE(spy.sent.empty());
    intrusive_ptr<MouseAction> a = Mouse(MouseAction::kActionClick, PointT<float>(20, 20));
    a->SetNumClicks(10);
    EXPECT_TRUE(RaisesError([&] { a->SetNumClicks(11); }, 105, 25));
    EXPECT_EQ(10u, a->GetNumClicks());
}

TEST_F(DesktopActionInjection, TypedTextArrivesAsCharactersOfTheUnitedStatesLayout)
{
    ASSERT_EQ(DesktopFrame(), GetForegroundWindow());
    ASSERT_EQ(hwnd, GetFocus());
    {
        InjectorSpy spy;
        EXPECT_TRUE(KeyboardAction::TypeText(UTF16String(L"Ab!")));
        EXPECT_EQ(Describe({KeyDown(16), KeyDown(65), KeyUp(65), KeyUp(16), KeyDown(66), KeyUp(66), KeyDown(16),
                            KeyDown(49), KeyUp(49), KeyUp(16)}),
                  Describe(spy.sent));
    }
    {
        InjectorSpy spy;
        EXPECT_FALSE(KeyboardAction::TypeText(UTF16String(L"a\u00E9b")));
        EXPECT_EQ(Describe({KeyDown(65), KeyUp(65)}), Describe(spy.sent)) << "stops at the character it cannot type";
    }
    EXPECT_TRUE(KeyboardAction::TypeText(UTF16String()));

    // For real, into the focused node.
    const UTF16String text(L"Ab! x-1 {~}");
    ASSERT_TRUE(KeyboardAction::TypeText(text));
    EXPECT_TRUE(PumpUntil([&] { return target->typed.size() >= text.size(); }));
    PumpFor(30);
    EXPECT_EQ(zarncore::utility::UTF16to8(text), zarncore::utility::UTF16to8(target->typed));
    EXPECT_FALSE(GetAsyncKeyState(VK_SHIFT) < 0) << "Shift is up again";
}

// The one injection function can refuse any record: typing a character
// then answers false, and a Shift that went down goes up again.
TEST_F(DesktopActionInjection, TypingAnswersFalseWhenAnyRecordIsRefused)
{
    struct Case {
        const char* name;
        wchar_t character;
        std::size_t refused;
        std::vector<SentInput> sent;
    };
    const Case cases[] = {
        {"Shift down of A", L'A', 0, {KeyDown(16), KeyUp(16)}},
        {"key down of A", L'A', 1, {KeyDown(16), KeyDown(65), KeyUp(16)}},
        {"key up of A", L'A', 2, {KeyDown(16), KeyDown(65), KeyUp(65), KeyUp(16)}},
        {"Shift up of A", L'A', 3, {KeyDown(16), KeyDown(65), KeyUp(65), KeyUp(16)}},
        {"key down of a", L'a', 0, {KeyDown(65)}},
        {"key up of a", L'a', 1, {KeyDown(65), KeyUp(65)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InjectorSpy spy;
        const std::size_t refused = c.refused;
        spy.refuse = [refused](std::size_t position) { return position == refused; };
        EXPECT_FALSE(KeyboardAction::TypeChar(c.character));
        EXPECT_EQ(Describe(c.sent), Describe(spy.sent));
    }
    InjectorSpy spy;
    EXPECT_TRUE(KeyboardAction::TypeChar(L'A'));
    EXPECT_FALSE(KeyboardAction::TypeChar(0x7F)) << "outside 32 to 126";
    EXPECT_FALSE(KeyboardAction::TypeChar(L'\n'));
    EXPECT_EQ(4u, spy.sent.size());
}

TEST_F(DesktopActionInjection, KeyActionsPlayByType)
{
    struct Case {
        const char* name;
        KeyboardAction::ActionType type;
        short code;
        unsigned short character;
        std::vector<SentInput> sent;
        bool answer;
    };
    const Case cases[] = {
        {"key down of Left of the arrow block", KeyboardAction::kActionKeyDown, -37, 0, {KeyDown(37, true)}, true},
        {"key up of Left of the numeric pad", KeyboardAction::kActionKeyUp, 37, 0, {KeyUp(37)}, true},
        {"key stroke of Return", KeyboardAction::kActionKeyStroke, 13, 0, {KeyDown(13), KeyUp(13)}, true},
        {"a typed ?", KeyboardAction::kActionTypeChar, 0, L'?', {KeyDown(16), KeyDown(191), KeyUp(191), KeyUp(16)},
         true},
        {"no type", KeyboardAction::kActionNone, 65, 0, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InjectorSpy spy;
        intrusive_ptr<KeyboardAction> a(new KeyboardAction);
        a->SetActionType(c.type);
        a->SetKeyboardCode(c.code);
        a->SetKeyboardChar(c.character);
        EXPECT_EQ(c.answer, a->PlayWithoutNode());
        EXPECT_EQ(c.answer, a->PlayAgainstNode(intrusive_ptr<UI_Node>(target)));
        EXPECT_FALSE(a->PlayAgainstNode(intrusive_ptr<UI_Node>())) << "no node, nothing sent";
        std::vector<SentInput> twice = c.sent;
        twice.insert(twice.end(), c.sent.begin(), c.sent.end());
        EXPECT_EQ(Describe(twice), Describe(spy.sent));
    }
    // A stroke whose key down is refused sends no key up.
    InjectorSpy spy;
    spy.refuse = [](std::size_t) { return true; };
    EXPECT_FALSE(KeyboardAction::PerformKeyStroke(65));
    EXPECT_EQ(1u, spy.sent.size());
}

// Play resolves the path from the thread's top-level windows first; an
// action whose path is empty plays without a node.
TEST_F(DesktopActionInjection, PlayGoesThroughThePathOrWithoutANode)
{
    intrusive_ptr<OS_Window> hidden = MakeHiddenWindow("AutomationPlayWindow");
    intrusive_ptr<UI_SubView> field = MakeNode("Field", {10, 10, 50, 20}, hidden.get());
    intrusive_ptr<KeyboardAction> key(new KeyboardAction);
    key->SetActionType(KeyboardAction::kActionKeyStroke);
    key->SetKeyboardCode(-40);
    intrusive_ptr<zarnui::automateui::MenuItemAction> menu(new zarnui::automateui::MenuItemAction);
    struct Case {
        const char* name;
        zarnui::automateui::Action* action;
        ParentToChildIdContainer path;
        bool answer;
        std::size_t sent;
    };
    ParentToChildIdContainer gone(field.get(), nullptr);
    gone.SetIdList({gone.GetIdList()[0], zarnui::automateui::ChildIdentifier(
                                             zarnui::automateui::ChildIdentifier::kChild, "Gone", -1)});
    const Case cases[] = {
        {"a path that resolves", key.get(), ParentToChildIdContainer(field.get(), nullptr), true, 2},
        {"a path that resolves to nothing", key.get(), gone, false, 0},
        {"no path: played without a node", key.get(), ParentToChildIdContainer(), true, 2},
        {"a menu action without a path", menu.get(), ParentToChildIdContainer(), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InjectorSpy spy;
        c.action->SetNodeIdentifier(c.path);
        EXPECT_EQ(c.answer, c.action->Play());
        EXPECT_EQ(c.sent, spy.sent.size());
    }
    hidden->DeleteChildren();
}

TEST_F(DesktopActionInjection, AnExtendedKeyIsSeenAsExtendedByALowLevelHook)
{
    ASSERT_EQ(DesktopFrame(), GetForegroundWindow());
    ASSERT_EQ(hwnd, GetFocus());
    KeyWatch watch;
    ASSERT_TRUE(watch.Hooked());
    target->keyCodes.clear();
    ASSERT_TRUE(KeyboardAction::PerformKeyDown(-37));
    ASSERT_TRUE(KeyboardAction::PerformKeyUp(-37));
    ASSERT_TRUE(PumpUntil([&] { return watch.Keys().size() >= 2; }));
    const std::vector<KeyWatch::Key> keys = watch.Keys();
    ASSERT_EQ(2u, keys.size());
    EXPECT_EQ(37u, keys[0].vk);
    EXPECT_TRUE(keys[0].extended);
    EXPECT_FALSE(keys[0].up);
    EXPECT_EQ(37u, keys[1].vk);
    EXPECT_TRUE(keys[1].extended);
    EXPECT_TRUE(keys[1].up);
    // The node sees the key as the arrow block's Left, as a recording stores it.
    ASSERT_TRUE(PumpUntil([&] { return !target->keyCodes.empty(); }));
    EXPECT_EQ(-37, target->keyCodes.front());
}

// Recording: a mouse event handed over with the window is recorded against
// the deepest node under the pointer, inside a scrolled view.
TEST_F(DesktopActionInjection, AMouseEventIsRecordedAgainstTheDeepestNodeUnderThePointer)
{
    intrusive_ptr<UI_SubView> scroller = MakeNode("Scroller", {200, 20, 150, 200}, host.get());
    scroller->UI_SetMatrix(ScaleMatrixT<float>(-30, -50, 1, 1)); // scrolled right 30 and down 50
    intrusive_ptr<UI_SubView> button = MakeNode("Button", {60, 90, 50, 20}, scroller.get());
    // Window (265, 65): scroller (65, 45), content (95, 95), button (35, 5).
    const MouseEvent down(MouseEvent::kActionDown, MouseEvent::kLeftButton, 1, PointT<float>(265, 65), 0, OS_Event(),
                          0, 1);
    MouseAction recorded;
    ASSERT_TRUE(recorded.RecordInto(1.25, host.get(), down));
    EXPECT_EQ(ParentToChildIdContainer(button.get(), nullptr), recorded.GetNodeIdentifier());
    EXPECT_EQ(PointT<float>(35, 5), recorded.GetLocation());
    EXPECT_EQ(MouseAction::kActionButtonDown, recorded.GetActionType());
    EXPECT_EQ(MouseAction::kButtonLeft, recorded.GetButton());
    EXPECT_EQ(1.25, recorded.GetTimestamp());
    // And it plays where it was recorded.
    ASSERT_TRUE(recorded.GetNodeIdentifier().GetNode(intrusive_ptr<UI_Node>()) == nullptr)
        << "the host is a child window: resolved from the host below";

    // Over no child: the window itself, the location as it came.
    const MouseEvent wheel(MouseEvent::kActionWheel, 0, 0, PointT<float>(5, 290), 0, OS_Event(), -2, 1);
    ASSERT_TRUE(recorded.RecordInto(2.0, host.get(), wheel));
    EXPECT_EQ(ParentToChildIdContainer(host.get(), nullptr), recorded.GetNodeIdentifier());
    EXPECT_EQ(PointT<float>(5, 290), recorded.GetLocation());
    EXPECT_EQ(MouseAction::kActionWheel, recorded.GetActionType());
    EXPECT_EQ(-2, recorded.GetWheelDelta());
    EXPECT_FALSE(recorded.RecordInto(3.0, nullptr, wheel));

    // The mouse-over event of the dispatch is no action.
    const MouseEvent over(MouseEvent::kActionMouseOver, 0, 0, PointT<float>(5, 5), 0, OS_Event(), 0, 1);
    ASSERT_TRUE(recorded.RecordInto(3.0, host.get(), over));
    EXPECT_EQ(MouseAction::kActionNone, recorded.GetActionType());
}

TEST_F(DesktopActionInjection, AKeyTheInputMethodProcessedIsRecordedAsTheKeyItsScanCodeNames)
{
    const unsigned scanOfA = MapVirtualKeyW('A', MAPVK_VK_TO_VSC);
    ASSERT_NE(0u, scanOfA);
    const OS_Event native(hwnd, WM_KEYDOWN, 229, long(1 | (scanOfA << 16)));
    const KeyboardEvent composed(KeyboardEvent::kActionKeyDown, 0, 229, 0, false, native);
    KeyboardAction recorded;
    recorded.SetKeyboardChar('q');
    ASSERT_TRUE(recorded.RecordInto(0.5, target.get(), composed));
    EXPECT_EQ(short('A'), recorded.GetKeyboardCode());
    EXPECT_EQ(KeyboardAction::kActionKeyDown, recorded.GetActionType());
    EXPECT_EQ('q', recorded.GetKeyboardChar()) << "the character is left alone";
    EXPECT_EQ(ParentToChildIdContainer(target.get(), nullptr), recorded.GetNodeIdentifier());

    const KeyboardEvent plain(KeyboardEvent::kActionKeyUp, 0, -39, 0, false, OS_Event());
    ASSERT_TRUE(recorded.RecordInto(0.75, target.get(), plain));
    EXPECT_EQ(-39, recorded.GetKeyboardCode());
    EXPECT_EQ(KeyboardAction::kActionKeyUp, recorded.GetActionType());
    const KeyboardEvent character(KeyboardEvent::kActionKeyChar, 'x', 88, 0, false, OS_Event());
    ASSERT_TRUE(recorded.RecordInto(1.0, target.get(), character));
    EXPECT_EQ(KeyboardAction::kActionNone, recorded.GetActionType()) << "characters are not key actions";
}
