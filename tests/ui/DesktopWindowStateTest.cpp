// Window messages that depend on the pointer, the foreground or the native
// focus: cursor requests, mouse activation with and without suspension, the
// keyboard focus following native focus changes (an edit control inside a
// window, a move between windows), and a maximised window given a structure
// rectangle.
#include "WindowTestSupport.h"

#include "EventTestSupport.h"

#include <gtest/gtest.h>

using namespace zarntest;
using zarnui::ui::UI_Node;
using zarnui::ui::UI_NodeManager;

namespace {

void MovePointer(int x, int y)
{
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    in.mi.dx = LONG((x * 65535 + GetSystemMetrics(SM_CXSCREEN) / 2) / (GetSystemMetrics(SM_CXSCREEN) - 1));
    in.mi.dy = LONG((y * 65535 + GetSystemMetrics(SM_CYSCREEN) / 2) / (GetSystemMetrics(SM_CYSCREEN) - 1));
    SendInput(1, &in, sizeof(in));
    PumpUntil([&] {
        POINT p;
        GetCursorPos(&p);
        return p.x == x && p.y == y;
    }, 2000);
}

void Activate(HWND hwnd)
{
    ASSERT_TRUE(ActivateAndSettle(hwnd));
}

// A window that may take the keyboard focus and may answer mouse activation.
class StateWindow : public TestWindow {
public:
    using TestWindow::TestWindow;
    bool wantsFocus = false;
    bool mouseActivate = false;
    bool UI_WantsKeyboardFocus() const override { return wantsFocus; }
    bool UI_DoMouseActivate() override { return mouseActivate; }
};

typedef intrusive_ptr<StateWindow> StateWindowP;

class DesktopWindowStateTest : public ::testing::Test {
protected:
    DesktopWindowStateTest() { CurrentHostLog() = &host; }
    ~DesktopWindowStateTest() override
    {
        for (StateWindowP& w : windows) {
            w->DeleteChildren();
            w.reset();
        }
        PumpFor(0);
        CurrentHostLog() = nullptr;
    }

    StateWindowP MakeWindow(RectT<long> rect, unsigned long style = WS_POPUP | WS_VISIBLE)
    {
        StateWindowP w(new StateWindow(&log));
        w->UI_SetClientOSEventFunc(&HostMessageFunction);
        w->Create(rect, style);
        windows.push_back(w);
        return w;
    }

    long SetCursorMessage(HWND hwnd)
    {
        host.entries.clear();
        return long(SendMessageW(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    }

    TestNodeManager manager;
    HostLog host;
    std::vector<std::string> log;
    std::vector<std::string> events; // nodes' logs; outlives the windows
    std::vector<StateWindowP> windows;
};

TEST_F(DesktopWindowStateTest, CursorRequestsInsideTheClientAreaGoToTheTree)
{
    StateWindowP w = MakeWindow(RectT<long>(100, 100, 200, 150));
    StateWindowP other = MakeWindow(RectT<long>(400, 100, 100, 100));
    EventNodeP node = MakeEventNode("cursor", RectT<float>(0, 0, 50, 50));
    w->ChildPushBack(node);
    node->AttachLog(&events);
    Activate(w->Handle());
    HWND hwnd = w->Handle();

    // Over the node, which sets its cursor.
    node->handlesCursor = true;
    MovePointer(100 + 10, 100 + 20);
    events.clear();
    SetCursorMessage(hwnd);
    EXPECT_FALSE(host.Saw(WM_SETCURSOR));
    EXPECT_EQ((std::vector<std::string>{"cursor:cursor cursor 10,20"}), events);

    // No node sets one: a root window shows the arrow itself.
    node->handlesCursor = false;
    SetCursor(LoadCursorW(nullptr, IDC_CROSS));
    SetCursorMessage(hwnd);
    EXPECT_FALSE(host.Saw(WM_SETCURSOR));
    EXPECT_EQ(LoadCursorW(nullptr, IDC_ARROW), GetCursor());

    // Another window is modal: this one leaves the cursor to the default.
    {
        UI_NodeManager::SetModalWindow modal(&manager, other.get());
        SetCursorMessage(hwnd);
        EXPECT_TRUE(host.Saw(WM_SETCURSOR));
    }
    {
        UI_NodeManager::SetModalWindow modal(&manager, w.get());
        SetCursorMessage(hwnd);
        EXPECT_FALSE(host.Saw(WM_SETCURSOR));
    }

    // Outside the client area: the default.
    MovePointer(100 + 200, 100 + 10);
    SetCursorMessage(hwnd);
    EXPECT_TRUE(host.Saw(WM_SETCURSOR));
}

TEST_F(DesktopWindowStateTest, MouseActivationAndItsSuspension)
{
    StateWindowP w = MakeWindow(RectT<long>(100, 100, 100, 100));
    StateWindowP front = MakeWindow(RectT<long>(300, 100, 100, 100));
    Activate(w->Handle());
    auto activate = [&](HWND activated) {
        host.entries.clear();
        return long(SendMessageW(w->Handle(), WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(activated),
                                 MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)));
    };

    w->mouseActivate = true;
    EXPECT_EQ(0, activate(w->Handle()));
    EXPECT_FALSE(host.Saw(WM_MOUSEACTIVATE));
    w->mouseActivate = false;
    EXPECT_EQ(MA_ACTIVATE, activate(w->Handle()));
    EXPECT_TRUE(host.Saw(WM_MOUSEACTIVATE));

    w->mouseActivate = true;
    UI_NodeManager::SuspendOSMouseActivates suspend(&manager, front->Handle());
    EXPECT_EQ(0, activate(GetForegroundWindow())); // the foreground window itself: consumed
    EXPECT_EQ(MA_NOACTIVATEANDEAT, activate(front->Handle()));
    EXPECT_FALSE(host.Saw(WM_MOUSEACTIVATE));
    EXPECT_EQ(w->Handle(), GetForegroundWindow()); // frontmost: nothing brought forward

    SendMessageW(w->Handle(), WM_ACTIVATEAPP, FALSE, 0);
    ASSERT_FALSE(manager.IsApplicationFrontmost());
    EXPECT_EQ(MA_NOACTIVATEANDEAT, activate(front->Handle()));
    EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == front->Handle(); }, 2000));
}

TEST_F(DesktopWindowStateTest, KeyboardFocusFollowsNativeFocusChanges)
{
    StateWindowP w = MakeWindow(RectT<long>(100, 100, 200, 100));
    StateWindowP second = MakeWindow(RectT<long>(400, 100, 100, 100));
    w->wantsFocus = true;
    second->wantsFocus = true;
    HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 10, 10, 80, 20, w->Handle(), nullptr,
                                nullptr, nullptr);
    ASSERT_TRUE(edit);
    Activate(w->Handle());

    // The edit control takes the focus: the window becomes the focus leaf
    // without taking the native focus from the edit.
    SetFocus(edit);
    PumpFor(20);
    EXPECT_EQ(edit, GetFocus());
    EXPECT_EQ(w.get(), UI_Node::UI_GetKeyboardFocusLeafNode());

    // The native focus moves to another library window: it follows.
    SetFocus(second->Handle());
    PumpFor(20);
    EXPECT_EQ(second.get(), UI_Node::UI_GetKeyboardFocusLeafNode());
    EXPECT_FALSE(w->UI_HasKeyboardFocus(false));

    // And back: the window losing it hands the focus to the one gaining it.
    SetFocus(w->Handle());
    PumpFor(20);
    EXPECT_EQ(w.get(), UI_Node::UI_GetKeyboardFocusLeafNode());
    EXPECT_EQ(w->Handle(), GetFocus());

    // To a window that is no library window: the focus is lost.
    HWND foreign = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 600, 100, 50, 50, nullptr, nullptr,
                                   nullptr, nullptr);
    SetFocus(foreign);
    PumpFor(20);
    EXPECT_EQ(nullptr, UI_Node::UI_GetKeyboardFocusLeafNode());
    DestroyWindow(foreign);
    DestroyWindow(edit);
}

TEST_F(DesktopWindowStateTest, MaximisedWindowIsRestoredToTheStructureRect)
{
    // Shown maximised from hidden, and checked before any message is pumped:
    // without a window manager, the X server's late answer to an earlier
    // mapping may restore the window once it is read.
    StateWindowP w = MakeWindow(RectT<long>(0, 0, 200, 100), WS_OVERLAPPEDWINDOW);
    ShowWindow(w->Handle(), SW_MAXIMIZE);
    ASSERT_TRUE(IsZoomed(w->Handle()));
    const RectT<long> r(50, 60, 300, 200);
    w->UI_SetGlobalStructureRect(r);
    EXPECT_FALSE(IsZoomed(w->Handle()));
    EXPECT_EQ(r, w->UI_GetGlobalStructureRect());
}

} // namespace
