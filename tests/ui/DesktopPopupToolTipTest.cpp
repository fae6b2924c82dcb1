// Popup windows over a host window, and node tips shown with the platform's
// tooltip control: created, shown, updated and destroyed by the library, on
// the delays and display times of the tooltip manager.
#include "NodeTestSupport.h"
#include "OS_LibraryInstance.h"
#include "OS_PopupWindow.h"
#include "OS_ToolTip_WIN.h"
#include "OS_Window.h"
#include "OS_WindowUtils.h"
#include "PinxelInterfaces.h"
#include "StartupShutdownGdiPlus.h"
#include "TestSupport.h"
#include "UI_ToolTip.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

using namespace zarntest;
using zarnui::UTF16String;
using zarnui::ui::OS_PopupWindow;
using zarnui::ui::OS_ToolTip_WIN;
using zarnui::ui::OS_Window;
using zarnui::ui::UI_Node;
using zarnui::ui::UI_ToolTipManager;

namespace {

std::wstring ClassOf(HWND hwnd)
{
    wchar_t name[256] = {0};
    GetClassNameW(hwnd, name, 256);
    return name;
}

std::wstring TextOf(HWND hwnd)
{
    wchar_t text[256] = {0};
    GetWindowTextW(hwnd, text, 256);
    return text;
}

UTF16String U(const wchar_t* s) { return UTF16String(s); }

// Runs the thread's messages for the time given.
void Pump(DWORD milliseconds)
{
    const DWORD end = GetTickCount() + milliseconds;
    do {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(5);
    } while (LONG(GetTickCount() - end) < 0);
}

// Pumps until the condition holds or the time runs out (the watchdog of every
// wait here); answers whether it held.
template <class F>
bool PumpUntil(F condition, DWORD timeoutMilliseconds)
{
    const DWORD end = GetTickCount() + timeoutMilliseconds;
    while (!condition()) {
        if (LONG(GetTickCount() - end) >= 0)
            return false;
        Pump(5);
    }
    return true;
}

BOOL CALLBACK CollectToolTipControl(HWND hwnd, LPARAM data)
{
    if (ClassOf(hwnd) == L"tooltips_class32")
        reinterpret_cast<std::vector<HWND>*>(data)->push_back(hwnd);
    return TRUE;
}

// The tooltip controls of this thread.
std::vector<HWND> ToolTipControls()
{
    std::vector<HWND> found;
    EnumThreadWindows(GetCurrentThreadId(), &CollectToolTipControl, reinterpret_cast<LPARAM>(&found));
    return found;
}

// What the library sends to tooltip controls, seen through a hook on this
// thread's sent messages.
struct SentToTip {
    HWND control;
    UINT message;
    WPARAM wParam;
    UINT cbSize; // of the tool description, when there is one
    UINT flags;
    HWND toolWindow;
    UINT_PTR toolId;
    std::wstring text;
};

class TipMessageLog {
public:
    TipMessageLog()
    {
        sLog = this;
        mHook = SetWindowsHookExW(WH_CALLWNDPROC, &TipMessageLog::Hook, nullptr, GetCurrentThreadId());
    }
    ~TipMessageLog()
    {
        UnhookWindowsHookEx(mHook);
        sLog = nullptr;
    }
    bool Hooked() const { return mHook != nullptr; }
    std::vector<SentToTip> Of(UINT message) const
    {
        std::vector<SentToTip> out;
        for (const SentToTip& s : entries)
            if (s.message == message)
                out.push_back(s);
        return out;
    }
    std::vector<SentToTip> entries;

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        const CWPSTRUCT* c = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && sLog &&
            (c->message == TTM_ADDTOOLW || c->message == TTM_TRACKACTIVATE || c->message == TTM_UPDATETIPTEXTW)) {
            SentToTip s = {c->hwnd, c->message, c->wParam, 0, 0, nullptr, 0, L""};
            if (const TOOLINFOW* info = reinterpret_cast<const TOOLINFOW*>(c->lParam)) {
                s.cbSize = info->cbSize;
                s.flags = info->uFlags;
                s.toolWindow = info->hwnd;
                s.toolId = info->uId;
                if (info->lpszText && info->lpszText != LPSTR_TEXTCALLBACKW)
                    s.text = info->lpszText;
            }
            sLog->entries.push_back(s);
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static TipMessageLog* sLog;
    HHOOK mHook;
};
TipMessageLog* TipMessageLog::sLog = nullptr;

std::wstring ToolText(HWND control)
{
    wchar_t buffer[512] = {0};
    TOOLINFOW info = {};
    info.cbSize = 44;
    info.hwnd = GetParent(control);
    info.uId = 0;
    info.lpszText = buffer;
    SendMessageW(control, TTM_GETTEXTW, 512, reinterpret_cast<LPARAM>(&info));
    return buffer;
}

const wchar_t kLibraryClass[] = L"SkarvenLord - Window Class";

// A shown, active host window of the library over a plain node tree.
class PopupsAndTips : public ::testing::Test {
protected:
    PopupsAndTips() : supplier(zarnui::pinxel::NewOSSupplier())
    {
        OS_Window::UI_Initialize(zarnui::utility::GetLibraryInstance());
        host = intrusive_ptr<OS_Window>(new OS_Window);
        host->UI_CreateWindow(U(L"host"), nullptr, RectT<long>(100, 100, 500, 400), WS_OVERLAPPEDWINDOW, 0);
        hostWindow = host->GetPlatformWindow();
        host->UI_Show(true);
        SetForegroundWindow(hostWindow);
        SetActiveWindow(hostWindow);
        Pump(50);
    }
    ~PopupsAndTips() override
    {
        host->DeleteChildren();
        host.reset();
    }

    TipMessageLog tipMessages; // before any control exists
    zarnui::utility::StartupShutdownGdiPlus gdiplus;
    TestNodeManager manager;
    intrusive_ptr<zarnui::pinxel::SupplierInterface> supplier;
    intrusive_ptr<OS_Window> host;
    HWND hostWindow = nullptr;
    UI_ToolTipManager& Tips() { return *manager.GetToolTipManager(); }
};

} // namespace

// --- popup windows ------------------------------------------------------------

TEST_F(PopupsAndTips, APopupIsAHiddenOwnerlessNonActivatingPopupOfTheLibrarysClass)
{
    ASSERT_TRUE(hostWindow);
    // The shadow is the class's: take it away so that this popup has to add it.
    SetClassLongW(hostWindow, GCL_STYLE, GetClassLongW(hostWindow, GCL_STYLE) & ~CS_DROPSHADOW);

    intrusive_ptr<OS_PopupWindow> popup(new OS_PopupWindow(supplier.get()));
    HWND p = popup->GetPlatformWindow();
    ASSERT_TRUE(p);
    EXPECT_EQ(kLibraryClass, ClassOf(p));
    EXPECT_EQ(L"OS_PopupWindow", TextOf(p));
    EXPECT_EQ("OS_PopupWindow", popup->UI_GetNodeID());
    EXPECT_EQ(popup.get(), OS_Window::UI_GetWindow(p));

    const LONG style = GetWindowLongW(p, GWL_STYLE);
    EXPECT_EQ(LONG(WS_POPUP | WS_CLIPCHILDREN), style & LONG(WS_POPUP | WS_CLIPCHILDREN));
    EXPECT_EQ(0, style & LONG(WS_VISIBLE | WS_CHILD | WS_CAPTION | WS_THICKFRAME | WS_BORDER));
    EXPECT_TRUE(GetWindowLongW(p, GWL_EXSTYLE) & WS_EX_NOACTIVATE);
    EXPECT_EQ(nullptr, GetWindow(p, GW_OWNER));
    EXPECT_EQ(nullptr, GetParent(p));
    EXPECT_FALSE(popup->UI_IsShown());

    // From now on every window of the class casts a shadow.
    const DWORD classStyle = GetClassLongW(hostWindow, GCL_STYLE);
    EXPECT_TRUE(classStyle & CS_DROPSHADOW);
    EXPECT_TRUE(classStyle & CS_DBLCLKS);
    intrusive_ptr<OS_Window> later(new OS_Window);
    later->UI_CreateWindow(U(L"later"), nullptr, RectT<long>(0, 0, 50, 50), WS_OVERLAPPED, 0);
    EXPECT_TRUE(GetClassLongW(later->GetPlatformWindow(), GCL_STYLE) & CS_DROPSHADOW);

    EXPECT_TRUE(popup->UI_SupportsPinxel());
    EXPECT_EQ(supplier.get(), popup->UI_GetDrawSupplier());
    EXPECT_FALSE(host->UI_SupportsPinxel());
}

TEST_F(PopupsAndTips, APopupShowsOverTheHostWithoutTakingActivation)
{
    ASSERT_EQ(hostWindow, GetActiveWindow());
    intrusive_ptr<OS_PopupWindow> popup(new OS_PopupWindow(supplier.get()));
    HWND p = popup->GetPlatformWindow();
    ASSERT_TRUE(p);

    // At the top of a tree node coordinates are screen coordinates.
    const RectT<long> client = zarnui::utility::LocalToGlobal(hostWindow, host->UI_GetLocalRect(false));
    const RectT<long> place(client.left + 40, client.top + 30, 160, 90);
    popup->UI_SetLocalRect(place);
    popup->UI_Show(true);
    Pump(50);

    EXPECT_TRUE(popup->UI_IsShown());
    EXPECT_TRUE(IsWindowVisible(p));
    RECT r;
    GetWindowRect(p, &r);
    EXPECT_EQ(place.left, r.left);
    EXPECT_EQ(place.top, r.top);
    EXPECT_EQ(place.width, r.right - r.left);
    EXPECT_EQ(place.height, r.bottom - r.top);
    EXPECT_EQ(hostWindow, GetActiveWindow());
    EXPECT_EQ(hostWindow, GetForegroundWindow());

    // Above the host: the popup is what lies under its middle.
    PointT<long> middle(place.left + place.width / 2, place.top + place.height / 2);
    EXPECT_EQ(popup.get(), OS_Window::GetWindowFromMouse(middle));
    PointT<long> beside(place.left - 20, place.top + 10);
    EXPECT_EQ(host.get(), OS_Window::GetWindowFromMouse(beside));

    popup->UI_Show(false);
    EXPECT_FALSE(IsWindowVisible(p));
    popup.reset();
    EXPECT_FALSE(IsWindow(p));
}

// --- native tips ----------------------------------------------------------------

TEST_F(PopupsAndTips, ANodesTipIsTheNativeControlOwnedByItsWindow)
{
    ASSERT_TRUE(tipMessages.Hooked());
    TestNodeP mid = MakeNode("mid", RectT<float>(0, 0, 300, 200));
    TestNodeP leaf = MakeNode("leaf", RectT<float>(20, 20, 100, 50));
    host->ChildPushBack(mid);
    mid->ChildPushBack(leaf);

    Tips().DisplayTip(U(L"Hello tip"), leaf.get());
    const auto* tip = dynamic_cast<const OS_ToolTip_WIN*>(Tips().GetDisplayedTip());
    ASSERT_NE(nullptr, tip);
    EXPECT_TRUE(Tips().OwnerOfDisplayedTip(leaf.get()));
    HWND control = tip->GetControl();
    ASSERT_TRUE(IsWindow(control));
    EXPECT_EQ(L"tooltips_class32", ClassOf(control));
    EXPECT_EQ(hostWindow, GetWindow(control, GW_OWNER));
    EXPECT_TRUE(GetWindowLongW(control, GWL_EXSTYLE) & WS_EX_TOPMOST);
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    EXPECT_EQ(LONG(WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP), style & LONG(WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP));
    EXPECT_EQ(1, SendMessageW(control, TTM_GETTOOLCOUNT, 0, 0));
    EXPECT_EQ(L"Hello tip", ToolText(control));

    // The one tool: description of the old size, on the owning window, shown
    // by activating it.
    const std::vector<SentToTip> added = tipMessages.Of(TTM_ADDTOOLW);
    ASSERT_EQ(1u, added.size());
    EXPECT_EQ(control, added[0].control);
    EXPECT_EQ(44u, added[0].cbSize);
    EXPECT_EQ(UINT(TTF_TRANSPARENT), added[0].flags);
    EXPECT_EQ(hostWindow, added[0].toolWindow);
    EXPECT_EQ(0u, added[0].toolId);
    EXPECT_EQ(L"Hello tip", added[0].text);
    const std::vector<SentToTip> activated = tipMessages.Of(TTM_TRACKACTIVATE);
    ASSERT_EQ(1u, activated.size());
    EXPECT_EQ(WPARAM(TRUE), activated[0].wParam);
    EXPECT_EQ(44u, activated[0].cbSize);

    // A new tip replaces the old one and its control.
    Tips().DisplayTip(U(L"Second"), mid.get());
    EXPECT_FALSE(IsWindow(control));
    ASSERT_EQ(1u, ToolTipControls().size());
    control = ToolTipControls()[0];
    EXPECT_EQ(L"Second", ToolText(control));

    Tips().DisposeTip();
    EXPECT_FALSE(IsWindow(control));
    EXPECT_TRUE(ToolTipControls().empty());
}

TEST_F(PopupsAndTips, UpdatingTheTipTextTellsTheControlOnlyOfAChange)
{
    TestNodeP leaf = MakeNode("leaf", RectT<float>(20, 20, 100, 50));
    host->ChildPushBack(leaf);
    intrusive_ptr<zarnui::ui::UI_ToolTip> tip = zarnui::ui::CreateUI_ToolTip(U(L"Same"), leaf.get());
    HWND control = dynamic_cast<OS_ToolTip_WIN&>(*tip).GetControl();
    ASSERT_TRUE(control);

    tip->UpdateTooltipText(U(L"Same"));
    EXPECT_TRUE(tipMessages.Of(TTM_UPDATETIPTEXTW).empty());

    tip->UpdateTooltipText(U(L"Changed"));
    const std::vector<SentToTip> updates = tipMessages.Of(TTM_UPDATETIPTEXTW);
    ASSERT_EQ(1u, updates.size());
    EXPECT_EQ(44u, updates[0].cbSize);
    EXPECT_EQ(hostWindow, updates[0].toolWindow);
    EXPECT_EQ(L"Changed", updates[0].text);
    EXPECT_EQ(L"Changed", ToolText(control));
    EXPECT_EQ(U(L"Changed"), tip->GetText());

    tip.reset();
    EXPECT_FALSE(IsWindow(control));
}

TEST_F(PopupsAndTips, ATipNeedsALibraryWindowAtOrAboveItsOwner)
{
    TestNodeP loose = MakeNode("loose");
    struct Case {
        const char* name;
        const zarnui::ui::UI_Node* owner;
    };
    const Case cases[] = {{"a node outside every window", loose.get()}, {"no owner at all", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RaisesError([&] { Tips().DisplayTip(U(L"tip"), c.owner); }, 105, 21));
        EXPECT_EQ(nullptr, Tips().GetDisplayedTip());
        EXPECT_TRUE(ToolTipControls().empty());
    }
    // The window itself can own a tip.
    Tips().DisplayTip(U(L"on the window"), host.get());
    EXPECT_EQ(1u, ToolTipControls().size());
}

// Driven as a user: the pointer rests on a node with a tip.
TEST_F(PopupsAndTips, ATipShowsAfterTheDelayAndGoesAfterItsDisplayTime)
{
    TestNodeP a = MakeNode("a", RectT<float>(20, 20, 100, 50));
    TestNodeP b = MakeNode("b", RectT<float>(200, 20, 100, 50));
    host->ChildPushBack(a);
    host->ChildPushBack(b);
    a->UI_SetToolTip(U(L"Tip of a"));
    b->UI_SetToolTip(U(L"Tip of b"));
    ASSERT_EQ(hostWindow, GetForegroundWindow());

    auto moveTo = [&](long x, long y) {
        const PointT<long> screen = zarnui::utility::LocalToGlobal(hostWindow, PointT<long>(x, y));
        INPUT input = {};
        input.type = INPUT_MOUSE;
        input.mi.dx = LONG(screen.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1));
        input.mi.dy = LONG(screen.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1));
        input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        SendInput(1, &input, sizeof(input));
    };
    auto shownFor = [&](const TestNodeP& node) {
        return Tips().OwnerOfDisplayedTip(node.get()) && ToolTipControls().size() == 1;
    };

    moveTo(50, 40);
    const DWORD moved = GetTickCount();
    ASSERT_TRUE(PumpUntil([&] { return UI_Node::UI_GetMouseOverLeafNode() == a.get(); }, 3000));
    ASSERT_TRUE(PumpUntil([&] { return shownFor(a); }, 5000));
    const DWORD shown = GetTickCount();
    // The first tip waits the initial delay (the timer never fires early).
    EXPECT_GE(shown - moved, DWORD(UI_ToolTipManager::GetInitialDisplayDelay() * 1000) - 50);
    HWND first = ToolTipControls()[0];
    EXPECT_EQ(L"Tip of a", ToolText(first));

    // Straight on to the next node: its tip follows without the wait.
    moveTo(250, 40);
    ASSERT_TRUE(PumpUntil([&] { return shownFor(b); }, 5000));
    const DWORD second = GetTickCount();
    EXPECT_FALSE(IsWindow(first));
    EXPECT_LT(second - shown, DWORD(UI_ToolTipManager::GetInitialDisplayDelay() * 1000));

    // It stays up for its display time, then goes.
    const double displayTime = UI_ToolTipManager::GetDisplayTime(U(L"Tip of b"));
    ASSERT_TRUE(PumpUntil([&] { return !Tips().GetDisplayedTip(); }, DWORD(displayTime * 1000) + 4000));
    const DWORD gone = GetTickCount();
    EXPECT_GE(gone - second, DWORD(displayTime * 1000) - 100);
    EXPECT_TRUE(ToolTipControls().empty());
}
