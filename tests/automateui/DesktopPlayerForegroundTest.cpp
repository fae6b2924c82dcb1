// The player sends input only into this process: while a program of its own
// holds the foreground nothing is sent, and a mouse action without a node
// plays only at a point inside one of this process's windows.
#include "AutomationTestSupport.h"

#include "ActionPlayer.h"
#include "KeyboardAction.h"
#include "MouseAction.h"
#include "OS_NodeManager.h"

#include "MessagePump.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

using namespace zarntest;
using zarnui::PointT;
using zarnui::RectT;
using zarnui::UTF16String;
using namespace zarnui::automateui;

namespace {

class HostNodeManager : public zarnui::ui::OS_NodeManager {};

bool OwnWindow(HWND hwnd)
{
    DWORD process = 0;
    return hwnd && GetWindowThreadProcessId(hwnd, &process) && process == GetCurrentProcessId();
}

// The helper program, started with the rectangle of its window; ended when
// the test is done with it.
class ForegroundHolder {
public:
    explicit ForegroundHolder(const RECT& r)
    {
        std::string path = ZARN_FOREGROUND_HOLDER;
        for (char& c : path)
            if (c == '/')
                c = '\\';
        std::wstring command = L"\"Z:" + std::wstring(path.begin(), path.end()) + L"\" " +
                               std::to_wstring(r.left) + L" " + std::to_wstring(r.top) + L" " +
                               std::to_wstring(r.right - r.left) + L" " + std::to_wstring(r.bottom - r.top);
        STARTUPINFOW si = {};
        si.cb = sizeof si;
        started = CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &mProcess);
    }
    ~ForegroundHolder()
    {
        if (!started)
            return;
        TerminateProcess(mProcess.hProcess, 0);
        WaitForSingleObject(mProcess.hProcess, 5000);
        CloseHandle(mProcess.hThread);
        CloseHandle(mProcess.hProcess);
    }
    bool started = false;

private:
    PROCESS_INFORMATION mProcess = {};
};

intrusive_ptr<KeyboardAction> Stroke(short key)
{
    intrusive_ptr<KeyboardAction> a(new KeyboardAction);
    a->SetActionType(KeyboardAction::kActionKeyStroke);
    a->SetKeyboardCode(key);
    return a;
}

intrusive_ptr<MouseAction> ScreenClick(long x, long y)
{
    intrusive_ptr<MouseAction> a(new MouseAction);
    a->SetActionType(MouseAction::kActionClick);
    a->SetButton(MouseAction::kButtonLeft);
    a->SetNumClicks(1);
    a->SetLocation(PointT<float>(float(x), float(y)));
    return a;
}

// Plays the actions through the player to the end; the records it sent.
std::vector<std::string> PlayAll(const ActionList& actions)
{
    InjectorSpy spy;
    ActionPlayer& player = ActionPlayer::GetInstance();
    player.AppendActions(actions);
    player.StartPlaying();
    PumpUntil([] { return ActionPlayer::GetExistingInstance() == nullptr; }, 3000);
    return Describe(spy.sent);
}

} // namespace

TEST(DesktopPlayerForeground, NothingIsSentOutsideThisProcess)
{
    EnsureLibraryWindowClass();
    HostNodeManager manager;
    intrusive_ptr<zarnui::ui::OS_Window> window(new zarnui::ui::OS_Window);
    window->UI_SetNodeID("GuardHost");
    window->UI_CreateWindow(UTF16String(L"guarded"), nullptr, RectT<long>(100, 100, 300, 200), WS_POPUP | WS_VISIBLE,
                            0);
    intrusive_ptr<zarnui::ui::UI_SubView> node = MakeNode("Target", {20, 20, 100, 60}, window.get());
    HWND hwnd = window->GetPlatformWindow();
    ASSERT_TRUE(ActivateAndSettle(hwnd));

    const RECT elsewhere = {600, 100, 900, 300};
    intrusive_ptr<MouseAction> atNode = ScreenClick(10, 10);
    atNode->SetNodeIdentifier(ParentToChildIdContainer(node.get(), nullptr));

    // In front: keys, a click inside our window by screen point and one at
    // our node are sent; a click by screen point outside every window of
    // ours is not.
    EXPECT_TRUE(ActionPlayer::MayPlayNow(*Stroke('A')));
    EXPECT_TRUE(ActionPlayer::MayPlayNow(*ScreenClick(150, 150)));
    EXPECT_FALSE(ActionPlayer::MayPlayNow(*ScreenClick(1200, 1000))) << "the bare desktop";
    EXPECT_FALSE(ActionPlayer::MayPlayNow(*ScreenClick(100000, 5)));
    // A stroke is two records, a click a press and a release (the pointer
    // is put there without a record).
    const std::vector<std::string> sent = PlayAll({Stroke('A'), ScreenClick(150, 150)});
    EXPECT_EQ(4u, sent.size()) << ::testing::PrintToString(sent);
    EXPECT_TRUE(PlayAll({ScreenClick(1200, 1000)}).empty());

    {
        ForegroundHolder holder(elsewhere);
        ASSERT_TRUE(holder.started);
        ASSERT_TRUE(PumpUntil([] { return GetForegroundWindow() && !OwnWindow(GetForegroundWindow()); }, 8000))
            << "the helper never came to the front";
        // Over the helper's window, and with the helper in front: nothing.
        EXPECT_FALSE(ActionPlayer::MayPlayNow(*Stroke('A')));
        EXPECT_FALSE(ActionPlayer::MayPlayNow(*atNode));
        EXPECT_TRUE(PlayAll({Stroke('A'), atNode, ScreenClick(150, 150), ScreenClick(700, 150)}).empty());
    }
    ASSERT_TRUE(ActivateAndSettle(hwnd));
    // Our window in front again, a point over where the helper was: the
    // desktop there is no window of ours either.
    EXPECT_FALSE(ActionPlayer::MayPlayNow(*ScreenClick(700, 150)));
    window->DeleteChildren();
}
