// Dialogs that are never shown: the window the template makes, the content
// container, sizes and tracking limits, the close box, the answer keys as
// the dispatch delivers them, the OK and Cancel buttons, the post-close
// callback, Escape during a gesture, the default-button search, and
// positions remembered per dialog id.
#include "DialogTestSupport.h"
#include "EventTestSupport.h"

#include "OS_ModifierKeys.h"
#include "OS_MonitorInfo.h"
#include "PrefManager.h"
#include "UI_Button.h"
#include "UI_InputCapture.h"
#include "UI_TextButton.h"
#include "UI_Theme.h"

#include <gtest/gtest.h>

#include <boost/function.hpp>
#include <boost/make_shared.hpp>

#include <windows.h>

#include <string>
#include <vector>

using namespace zarntest;
using zarnui::UTF16String;
using zarnui::controls::UI_Button;
using zarnui::controls::UI_TextButton;
using zarnui::ui::KeyboardEvent;
using zarnui::ui::OS_DialogViewContainer;
using zarnui::ui::PrefManager;
using zarnui::ui::UI_Node;
typedef RectT<long> R;

namespace {

// The smallest concrete button.
class PlainButton : public UI_Button {
public:
    explicit PlainButton(const char* id = "button") { UI_SetNodeID(id); }
    void UI_Draw(zarnui::pinxel::Pinxel*) const override {}
};
typedef intrusive_ptr<PlainButton> PlainButtonP;

// The top of a tree that counts as shown, as a window does.
class ShownRoot : public TestNode {
public:
    ShownRoot() : TestNode("root") {}
    bool UI_AreAllParentsVisible() const override { return UI_IsShown(); }
};

PlainButtonP AddButton(zarnui::ui::UI_Container* parent, const char* id, bool isDefault = false)
{
    PlainButtonP b(new PlainButton(id));
    b->UI_SetLocalRectF(RectT<float>(10, 10, 80, 24));
    b->UI_Show(true);
    b->SetDefaultAppearance(isDefault);
    parent->ChildPushBack(b);
    return b;
}

KeyboardEvent KeyUp(short osCode, unsigned char mods = 0)
{
    return KeyboardEvent(KeyboardEvent::kActionKeyUp, 0, osCode, mods, false, zarnui::ui::OS_Event());
}

std::string ClassOf(HWND hwnd)
{
    char name[64] = {};
    GetClassNameA(hwnd, name, 64);
    return name;
}

class DialogTest : public ::testing::Test {
protected:
    DialogTest() { EnsureWindowClass(); }
    ~DialogTest() override { manager.EndInputCapture(true); }

    TestDialogP MakeDialog(UI_Node* parent = nullptr, bool resizable = false)
    {
        return TestDialogP(new TestDialog(nullptr, parent, resizable));
    }
    static bool Key(UI_Node* target, const KeyboardEvent& e) { return UI_Node::UI_DispatchKeyboardEvent(target, e); }

    DialogNodeManager manager;
};

} // namespace

TEST_F(DialogTest, TheTemplateMakesAHiddenDialogWithItsContainer)
{
    TestWindowP owner(new TestWindow);
    owner->Create(R(100, 100, 400, 300), WS_POPUP);
    struct Case {
        const char* name;
        bool resizable, borderless, drawBackground;
        unsigned long style;
        unsigned long wantStyle, wantExStyle;
        bool noBackground;
    };
    const Case cases[] = {
        {"framed", false, false, true, 0, 0x86C80080, 0x10101, false},
        {"resizable", true, false, true, 0, 0x86CC0080, 0x10101, false},
        {"framed, no background", false, false, false, 0, 0x86C80080, 0x10101, true},
        {"borderless", false, true, true, 0, 0x84000000, 0x10000, true},
        {"own style", false, false, true, WS_POPUP | WS_CAPTION, WS_POPUP | WS_CAPTION, 0x10101, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDialogP d(new TestDialog(nullptr, owner.get(), c.resizable, c.borderless, c.drawBackground, c.style));
        HWND hwnd = d->Handle();
        ASSERT_TRUE(hwnd);
        EXPECT_EQ("#32770", ClassOf(hwnd));
        wchar_t title[64] = {};
        GetWindowTextW(hwnd, title, 64);
        EXPECT_EQ(std::wstring(L"zarnui test dialog"), title);
        EXPECT_EQ(c.wantStyle, (unsigned long)GetWindowLongW(hwnd, GWL_STYLE) & ~WS_VISIBLE & c.wantStyle);
        EXPECT_FALSE(GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE);
        EXPECT_EQ(c.wantExStyle, (unsigned long)GetWindowLongW(hwnd, GWL_EXSTYLE) & c.wantExStyle);
        EXPECT_EQ(owner->Handle(), GetWindow(hwnd, GW_OWNER));
        EXPECT_EQ(R(200, 150, 300, 200), d->UI_GetGlobalStructureRect());
        // The window takes the library's path from its first message on.
        EXPECT_EQ(d.get(), OS_Window::UI_GetWindow(hwnd));
        EXPECT_EQ("UI_Dialog", d->UI_GetNodeID());

        intrusive_ptr<OS_DialogViewContainer> container = d->GetDialogViewContainer();
        ASSERT_TRUE(container);
        EXPECT_EQ("OS_DialogViewContainer", container->UI_GetNodeID());
        EXPECT_EQ(d.get(), container->UI_GetParentNode());
        EXPECT_EQ(hwnd, GetAncestor(d->ContainerHandle(), GA_PARENT));
        EXPECT_EQ(d->UI_GetLocalRect(false), container->UI_GetLocalRect(false));
        EXPECT_TRUE(container->UI_IsShown());
        EXPECT_EQ(c.noBackground, container->HasNoBackground());
        EXPECT_TRUE(container->UI_WantsKeyboardFocus());
        EXPECT_FALSE(d->IsModal());
    }
    // A parent that is no window gives no owner.
    TestNode plain("plain");
    TestDialogP d(new TestDialog(nullptr, &plain));
    EXPECT_EQ(nullptr, GetWindow(d->Handle(), GW_OWNER));
    EXPECT_EQ(&plain, d->GetDialogParent());
}

TEST_F(DialogTest, ContentSizeAndTrackingLimits)
{
    TestDialogP d(new TestDialog(nullptr, nullptr, true));
    d->SetContentSize(PointT<float>(400.7f, 300.2f));
    EXPECT_EQ(R(0, 0, 400, 300), d->UI_GetLocalRect(false));
    EXPECT_EQ(R(0, 0, 400, 300), d->GetDialogViewContainer()->UI_GetLocalRect(false));

    const R outer = d->UI_GetGlobalStructureRect();
    d->SetMinimumSize(PointT<float>(200, 100));
    d->SetMaximumSize(PointT<float>(350, 250));
    const long frameX = outer.width - 400, frameY = outer.height - 300;
    EXPECT_EQ(PointT<long>(200 + frameX, 100 + frameY), d->GetMinimumTrackingSize());
    EXPECT_EQ(PointT<long>(350 + frameX, 250 + frameY), d->GetMaximumTrackingSize());

    MINMAXINFO info = {};
    SendMessageW(d->Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(200 + frameX, info.ptMinTrackSize.x);
    EXPECT_EQ(250 + frameY, info.ptMaxTrackSize.y);

    // The limits hold while a structure rectangle is applied too.
    d->SetContentSize(PointT<float>(500, 400));
    EXPECT_EQ(R(0, 0, 350, 250), d->UI_GetLocalRect(false));
    d->SetContentSize(PointT<float>(10, 10));
    EXPECT_EQ(R(0, 0, 200, 100), d->UI_GetLocalRect(false));
    EXPECT_EQ(R(0, 0, 200, 100), d->GetDialogViewContainer()->UI_GetLocalRect(false));
}

TEST_F(DialogTest, TheCloseBoxOnlyAsksTheDialog)
{
    // The native dialog alone stays as it was.
    struct CloseLogger : OS_Dialog {
        CloseLogger()
            : OS_Dialog(UTF16String(L"native"), PointT<float>(10, 10), PointT<float>(200, 100), false, nullptr,
                        false, false, true, false, 0)
        {
        }
        int closes = 0;
        void OnCloseButton() override { ++closes; }
    };
    intrusive_ptr<CloseLogger> native(new CloseLogger);
    SendMessageW(native->GetPlatformWindow(false), WM_CLOSE, 0, 0);
    EXPECT_EQ(1, native->closes);
    EXPECT_TRUE(IsWindow(native->GetPlatformWindow(false)));
    EXPECT_FALSE(native->HasEnded());

    // The dialog base answers Cancel.
    TestDialogP d = MakeDialog();
    d->SetResponse(UI_Dialog::kResponseOK);
    SendMessageW(d->Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ((std::vector<std::string>{"close box", "cancel"}), d->log);
    EXPECT_EQ(UI_Dialog::kResponseCancel, d->GetResponse());
    EXPECT_TRUE(d->HasEnded());
    EXPECT_TRUE(IsWindow(d->Handle()));
}

TEST_F(DialogTest, AnswerKeysReachTheDialogFromAnywhereInsideIt)
{
    struct Case {
        const char* name;
        KeyboardEvent event;
        bool handled;
        const char* answer; // null: the dialog stays open
    };
    const Case cases[] = {
        {"Return", KeyDown(VK_RETURN), true, "ok"},
        {"keypad Enter", KeyDown(-VK_RETURN), true, "ok"},
        {"Return, Caps Lock on", KeyDown(VK_RETURN, zarnui::utility::kModKeyCapsLock), true, "ok"},
        {"Escape", KeyDown(VK_ESCAPE), true, "cancel"},
        {"Control+Return", KeyDown(VK_RETURN, zarnui::utility::kModKeyControl), false, nullptr},
        {"Shift+Return", KeyDown(VK_RETURN, zarnui::utility::kModKeyShift), false, nullptr},
        {"Return released", KeyUp(VK_RETURN), false, nullptr},
        {"a letter", KeyDown('A', 0, 'a'), false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDialogP d = MakeDialog();
        // The target sits deep in the content; nothing on the way handles keys.
        intrusive_ptr<TestNode> panel(new TestNode("panel"));
        intrusive_ptr<TestNode> leaf(new TestNode("leaf"));
        d->GetDialogViewContainer()->ChildPushBack(panel);
        panel->ChildPushBack(leaf);
        EXPECT_EQ(c.handled, Key(leaf.get(), c.event));
        if (c.answer) {
            EXPECT_EQ(std::vector<std::string>{c.answer}, d->log);
            EXPECT_TRUE(d->HasEnded());
            EXPECT_EQ(std::string(c.answer) == "ok" ? UI_Dialog::kResponseOK : UI_Dialog::kResponseCancel,
                      d->GetResponse());
        } else {
            EXPECT_TRUE(d->log.empty());
            EXPECT_FALSE(d->HasEnded());
        }
    }

    // Keys of other trees are not the dialog's.
    TestDialogP d = MakeDialog();
    TestNode elsewhere("elsewhere");
    EXPECT_FALSE(Key(&elsewhere, KeyDown(VK_RETURN)));
    EXPECT_FALSE(Key(&elsewhere, KeyDown(VK_ESCAPE)));
    EXPECT_FALSE(d->HasEnded());
    // The window itself is inside.
    EXPECT_TRUE(Key(d.get(), KeyDown(VK_ESCAPE)));
    EXPECT_TRUE(d->HasEnded());
}

TEST_F(DialogTest, OkAndCancelButtonsAnswerTheDialog)
{
    TestDialogP d = MakeDialog();
    PlainButtonP ok = AddButton(d->GetDialogViewContainer().get(), "ok");
    PlainButtonP cancel = AddButton(d->GetDialogViewContainer().get(), "cancel");
    d->SetButtons(ok, cancel);
    EXPECT_TRUE(ok->GetDefaultAppearance());
    EXPECT_FALSE(cancel->GetDefaultAppearance());

    cancel->PerformAction(true, 0);
    EXPECT_EQ((std::vector<std::string>{"cancel"}), d->log);
    EXPECT_EQ(UI_Dialog::kResponseCancel, d->GetResponse());
    ok->PerformAction(true, 0);
    EXPECT_EQ((std::vector<std::string>{"cancel", "ok"}), d->log);
    EXPECT_EQ(UI_Dialog::kResponseOK, d->GetResponse());
    EXPECT_TRUE(d->HasEnded());

    // A replaced button no longer answers.
    PlainButtonP other = AddButton(d->GetDialogViewContainer().get(), "other");
    d->SetOkButton(other);
    d->log.clear();
    ok->PerformAction(true, 0);
    EXPECT_TRUE(d->log.empty());
    other->PerformAction(true, 0);
    EXPECT_EQ((std::vector<std::string>{"ok"}), d->log);

    // Return with a disabled OK button (and no default button to press)
    // does nothing.
    TestDialogP e = MakeDialog();
    PlainButtonP disabledOk = AddButton(e->GetDialogViewContainer().get(), "ok");
    e->SetOkButton(disabledOk);
    disabledOk->SetDisabled(true);
    EXPECT_TRUE(Key(e.get(), KeyDown(VK_RETURN)));
    EXPECT_TRUE(e->log.empty());
    EXPECT_FALSE(e->HasEnded());

    // Buttons that outlive their dialog do not call it.
    d->DeleteChildren();
    d.reset();
    e.reset();
    other->PerformAction(true, 0);
    cancel->PerformAction(true, 0);
    disabledOk->SetDisabled(false);
    disabledOk->PerformAction(true, 0);
}

TEST_F(DialogTest, ThePostCloseCallbackCanKeepTheDialogOpen)
{
    TestDialogP d = MakeDialog();
    std::vector<int> seen;
    d->SetPostCloseCallback(boost::make_shared<UI_Dialog::PostCloseFunction>([&](UI_Dialog::Response r) {
        seen.push_back(int(r));
        return r == UI_Dialog::kResponseOK; // OK is refused, Cancel closes
    }));
    d->DefaultCloseOk();
    EXPECT_EQ(std::vector<int>{1}, seen);
    EXPECT_EQ(UI_Dialog::kResponseOK, d->GetResponse());
    EXPECT_FALSE(d->HasEnded());
    EXPECT_TRUE(Key(d.get(), KeyDown(VK_ESCAPE)));
    EXPECT_EQ((std::vector<int>{1, 0}), seen);
    EXPECT_TRUE(d->HasEnded());

    // A pointer to an empty function fails loudly.
    TestDialogP e = MakeDialog();
    e->SetPostCloseCallback(boost::make_shared<UI_Dialog::PostCloseFunction>());
    EXPECT_THROW(e->DefaultCloseOk(), boost::bad_function_call);
    EXPECT_FALSE(e->HasEnded());
}

TEST_F(DialogTest, EscapeDuringAGestureEndsTheGestureAndTheNextOneTheDialog)
{
    TestDialogP d = MakeDialog();
    intrusive_ptr<TestNode> node(new TestNode("dragged"));
    d->GetDialogViewContainer()->ChildPushBack(node);

    struct Gesture : zarnui::ui::InputCapture {
        Gesture(intrusive_ptr<UI_Node> n, std::vector<std::string>* l)
            : InputCapture(n, Mouse(MouseEvent::kActionDown, 5, 5)), log(l)
        {
        }
        std::vector<std::string>* log;
        void End() override { log->push_back(HasBeenCancelled() ? "gesture cancelled" : "gesture done"); }
    };
    std::vector<std::string> log;
    manager.BeginInputCapture(intrusive_ptr<zarnui::ui::InputCapture>(new Gesture(node, &log)));

    EXPECT_TRUE(Key(node.get(), KeyDown(VK_ESCAPE)));
    EXPECT_EQ(std::vector<std::string>{"gesture cancelled"}, log);
    EXPECT_FALSE(manager.HasInputCapture());
    EXPECT_FALSE(d->HasEnded());
    EXPECT_TRUE(d->log.empty());

    EXPECT_TRUE(Key(node.get(), KeyDown(VK_ESCAPE)));
    EXPECT_EQ(std::vector<std::string>{"cancel"}, d->log);
    EXPECT_TRUE(d->HasEnded());

    // Asked directly, the dialog also leaves a running gesture's Escape to
    // the gesture.
    TestDialogP e = MakeDialog();
    log.clear();
    manager.BeginInputCapture(intrusive_ptr<zarnui::ui::InputCapture>(new Gesture(node, &log)));
    e->OnEscapeKey();
    EXPECT_EQ(std::vector<std::string>{"gesture cancelled"}, log);
    EXPECT_FALSE(e->HasEnded());
    e->OnEscapeKey();
    EXPECT_TRUE(e->HasEnded());
}

TEST_F(DialogTest, TheDefaultButtonIsTheFirstUsableOneDeepestFirst)
{
    struct Case {
        const char* name;
        std::function<void(TestNode& root)> build;
        const char* found; // null: none
    };
    const Case cases[] = {
        {"none", [](TestNode& root) { AddButton(&root, "plain"); }, nullptr},
        {"first branch wins",
         [](TestNode& root) {
             AddButton(&root, "plain");
             AddButton(&root, "first", true);
             AddButton(&root, "second", true);
         },
         "first"},
        {"inside a panel",
         [](TestNode& root) {
             intrusive_ptr<TestNode> panel(new TestNode("panel"));
             root.ChildPushBack(panel);
             AddButton(panel.get(), "deep", true);
             AddButton(&root, "shallow", true);
         },
         "deep"},
        {"a child before its parent",
         [](TestNode& root) {
             PlainButtonP outer = AddButton(&root, "outer", true);
             AddButton(outer.get(), "inner", true);
         },
         "inner"},
        {"disabled and hidden ones are passed over",
         [](TestNode& root) {
             AddButton(&root, "disabled", true)->SetDisabled(true);
             AddButton(&root, "hidden", true)->UI_Show(false);
             intrusive_ptr<TestNode> panel(new TestNode("hidden panel"));
             root.ChildPushBack(panel);
             AddButton(panel.get(), "in hidden panel", true);
             panel->UI_Show(false);
             AddButton(&root, "usable", true);
         },
         "usable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShownRoot root;
        c.build(root);
        UI_Button* found = UI_Dialog::FindDefaultButton(&root);
        EXPECT_EQ(std::string(c.found ? c.found : "none"), found ? found->UI_GetNodeID() : std::string("none"));
        root.DeleteChildren();
    }
    EXPECT_EQ(nullptr, UI_Dialog::FindDefaultButton(nullptr));
}

TEST_F(DialogTest, AFocusedTextButtonTakesReturnItself)
{
    TestDialogP d = MakeDialog();
    PlainButtonP ok = AddButton(d->GetDialogViewContainer().get(), "ok");
    d->SetOkButton(ok);
    intrusive_ptr<UI_TextButton> other(new UI_TextButton);
    other->SetText(UTF16String(L"Other"));
    other->UI_SetLocalRectF(RectT<float>(100, 10, 80, 24));
    other->UI_Show(true);
    other->SetWantsKeyboardFocus(true);
    d->GetDialogViewContainer()->ChildPushBack(other);
    int pressed = 0;
    other->NotifyWhenChanged(boost::make_shared<zarnui::ui::UI_MessageFunction>([&](zarnui::ui::UI_Message*) {
        ++pressed;
    }));
    ASSERT_TRUE(other->UI_GainKeyboardFocus());

    EXPECT_TRUE(Key(other.get(), KeyDown(VK_RETURN)));
    EXPECT_EQ(1, pressed);
    EXPECT_FALSE(d->HasEnded());
    // Escape is still the dialog's.
    EXPECT_TRUE(Key(other.get(), KeyDown(VK_ESCAPE)));
    EXPECT_EQ(std::vector<std::string>{"cancel"}, d->log);
    d->DeleteChildren();
}

// --- positions --------------------------------------------------------------------------------

namespace {

class DialogPositionTest : public DialogTest {
protected:
    DialogPositionTest() { PrefManager::Initialize(UTF16String(dir.Path()), true); }
    ~DialogPositionTest() override { PrefManager::Finalize(); }

    static R Centred(const R& r)
    {
        RectT<long> m;
        zarnui::utility::OS_MonitorInfo().GetMonitorRect(0, m);
        return R(m.left + m.width / 2 - r.width / 2, m.top + m.height / 2 - r.height / 2, r.width, r.height);
    }
    static bool Stored(const char* id, R* rect = nullptr)
    {
        R r;
        const bool found = PrefManager::GetPrefManager()->GetWindowPositionAndSize(zarncore::utility::UTF8to16(id), r);
        if (rect)
            *rect = r;
        return found;
    }

    TempDir dir;
};

} // namespace

TEST_F(DialogPositionTest, ADialogWithItsOwnIdComesBackWhereItWas)
{
    {
        TestDialogP d = MakeDialog();
        d->UI_SetNodeID("SearchDialog");
        d->Position();
        EXPECT_EQ(Centred(d->UI_GetGlobalStructureRect()), d->UI_GetGlobalStructureRect());
        d->UI_SetGlobalStructureRect(R(300, 220, 300, 200));
        d->DefaultCloseCancel();
    }
    R stored;
    ASSERT_TRUE(Stored("SearchDialog", &stored));
    EXPECT_EQ(R(300, 220, 0, 0), stored);

    TestDialogP again = MakeDialog();
    again->UI_SetNodeID("SearchDialog");
    again->Position();
    EXPECT_EQ(R(300, 220, 300, 200), again->UI_GetGlobalStructureRect());

    // Kept open by its callback, it is remembered all the same.
    again->SetPostCloseCallback(
        boost::make_shared<UI_Dialog::PostCloseFunction>([](UI_Dialog::Response) { return true; }));
    again->UI_SetGlobalStructureRect(R(310, 230, 300, 200));
    again->DefaultCloseOk();
    EXPECT_FALSE(again->HasEnded());
    ASSERT_TRUE(Stored("SearchDialog", &stored));
    EXPECT_EQ(R(310, 230, 0, 0), stored);
}

TEST_F(DialogPositionTest, TheDefaultIdIsNeverRememberedAndAGoneMonitorIsLeft)
{
    TestDialogP d = MakeDialog();
    d->UI_SetGlobalStructureRect(R(10, 10, 300, 200));
    d->DefaultCloseOk();
    EXPECT_FALSE(Stored("UI_Dialog"));
    d->Position();
    EXPECT_EQ(Centred(d->UI_GetGlobalStructureRect()), d->UI_GetGlobalStructureRect());

    // Remembered on a monitor that is gone: pulled back 100 pixels inside
    // the monitor that best holds it.
    PrefManager::GetPrefManager()->SetWindowPosition(UTF16String(L"Far"), R(5000, 5000, 0, 0));
    TestDialogP distant = MakeDialog();
    distant->UI_SetNodeID("Far");
    distant->Position();
    RectT<long> m;
    zarnui::utility::OS_MonitorInfo().GetMonitorRect(0, m);
    EXPECT_EQ(R(m.Right() - 100, m.Bottom() - 100, 300, 200), distant->UI_GetGlobalStructureRect());
}

TEST_F(DialogTest, WithoutPreferencesDialogsAreCentredAndNothingIsKept)
{
    ASSERT_EQ(nullptr, PrefManager::GetPrefManager());
    TestDialogP d = MakeDialog();
    d->UI_SetNodeID("Unkept");
    d->Position();
    RectT<long> m;
    zarnui::utility::OS_MonitorInfo().GetMonitorRect(0, m);
    EXPECT_EQ(m.left + m.width / 2 - 150, d->UI_GetGlobalStructureRect().left);
    d->DefaultCloseOk();
    EXPECT_TRUE(d->HasEnded());
}

TEST_F(DialogTest, CentringOverAParentKeepsTheDialogOnAMonitor)
{
    TestWindowP parent(new TestWindow);
    parent->Create(R(100, 100, 600, 400), WS_POPUP);
    TestDialogP d = MakeDialog(parent.get());
    d->Center();
    EXPECT_EQ(R(250, 200, 300, 200), d->UI_GetGlobalStructureRect());

    // A parent mostly off the left of the screen: the centred dialog would be
    // off every monitor and is pulled back.
    parent->UI_SetGlobalStructureRect(R(-900, 100, 600, 400));
    d->Center();
    const R r = d->UI_GetGlobalStructureRect();
    EXPECT_TRUE(zarnui::utility::OS_MonitorInfo().IsRectVisible(R(r.left, r.top, r.width, 10))) << r.left;
}
