// Dialogs for the tests: the host's native node manager, a dialog that logs
// what it is told and opens its protected keys, a driver that acts from
// inside a modal loop on a thread timer (with a watchdog that ends the
// dialog and marks the test failed), and injected keys and pointer moves.
// zarntest::modal adds the driver's steps, a run that reports how it
// ended, clicks at a control's middle and colours compared with a
// tolerance; a test opts in with `using namespace zarntest::modal;`.
#pragma once

#include "WindowTestSupport.h"

#include "OS_NodeManager.h"
#include "UI_Dialog.h"
#include "UI_NodeManager.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zarntest {

using zarnui::ui::OS_Dialog;
using zarnui::ui::UI_Dialog;

class DialogNodeManager : public zarnui::ui::OS_NodeManager {};

// A dialog with the library's framed style at (200, 150), 300 x 200, not
// centred, over the parent when given.
class TestDialog : public UI_Dialog {
public:
    explicit TestDialog(const zarnui::pinxel::SupplierInterface* supplier = nullptr,
                        zarnui::ui::UI_Node* parent = nullptr, bool resizable = false, bool borderless = false,
                        bool drawBackground = true, unsigned long style = 0,
                        PointT<float> size = PointT<float>(300, 200))
        : UI_Dialog(supplier, zarnui::UTF16String(L"zarnui test dialog"), PointT<float>(200, 150), size, resizable,
                    parent, false, borderless, drawBackground, true, style)
    {
    }

    std::vector<std::string> log;

    void OnCloseButton() override
    {
        log.push_back("close box");
        UI_Dialog::OnCloseButton();
    }
    void DefaultCloseOk() override
    {
        log.push_back("ok");
        UI_Dialog::DefaultCloseOk();
    }
    void DefaultCloseCancel() override
    {
        log.push_back("cancel");
        UI_Dialog::DefaultCloseCancel();
    }

    using UI_Dialog::OnEscapeKey;
    using UI_Dialog::OnReturnKey;

    HWND Handle() const { return GetPlatformWindow(false); }
    HWND ContainerHandle() const
    {
        return GetDialogViewContainer() ? GetDialogViewContainer()->GetPlatformWindow(false) : nullptr;
    }
};

typedef intrusive_ptr<TestDialog> TestDialogP;

// Acts from inside a modal loop. Every 20 ms the front step runs; a step
// answers true when it is done and the next one follows. After the watchdog
// time the dialog is ended (PostClose) and watchdogFired is set, so a stuck
// dialog fails its test instead of hanging it.
class DialogDriver {
public:
    typedef std::function<bool()> Step;

    DialogDriver(OS_Dialog* dialog, std::deque<Step> steps, UINT watchdogMs = 8000)
        : mDialog(dialog), mSteps(std::move(steps))
    {
        Start(watchdogMs);
    }
    // The watchdog ends the manager's modal window of the moment: for
    // dialogs made inside the call that runs them (ready-made boxes, a
    // button's handler), which the test cannot name beforehand.
    DialogDriver(zarnui::ui::UI_NodeManager& manager, std::deque<Step> steps, UINT watchdogMs)
        : mDialog(nullptr), mManager(&manager), mSteps(std::move(steps))
    {
        Start(watchdogMs);
    }
    ~DialogDriver()
    {
        KillTimer(nullptr, mTick);
        KillTimer(nullptr, mWatchdog);
        Current() = nullptr;
    }
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;

    bool watchdogFired = false;
    bool Finished() const { return mSteps.empty(); }

private:
    void Start(UINT watchdogMs)
    {
        Current() = this;
        mTick = SetTimer(nullptr, 0, 20, &Tick);
        mWatchdog = SetTimer(nullptr, 0, watchdogMs, &Watchdog);
    }
    static DialogDriver*& Current()
    {
        static DialogDriver* current = nullptr;
        return current;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        DialogDriver* d = Current();
        if (!d || d->mSteps.empty() || d->mRunning)
            return;
        // A step that pumps messages must not be entered again by this timer.
        d->mRunning = true;
        const bool done = d->mSteps.front()();
        d->mRunning = false;
        if (done && !d->mSteps.empty())
            d->mSteps.pop_front();
    }
    static void CALLBACK Watchdog(HWND, UINT, UINT_PTR, DWORD)
    {
        DialogDriver* d = Current();
        if (!d)
            return;
        d->watchdogFired = true;
        d->mSteps.clear();
        OS_Dialog* dialog = d->mManager ? dynamic_cast<OS_Dialog*>(d->mManager->GetModalWindow()) : d->mDialog;
        if (dialog)
            dialog->PostClose();
    }

    OS_Dialog* mDialog;
    zarnui::ui::UI_NodeManager* mManager = nullptr;
    std::deque<Step> mSteps;
    bool mRunning = false;
    UINT_PTR mTick = 0;
    UINT_PTR mWatchdog = 0;
};

// Input as a user gives it; the foreground window receives it.
inline void InjectKey(WORD vk, bool up, bool extended = false)
{
    INPUT in = {};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.wScan = WORD(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    in.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
    SendInput(1, &in, sizeof(in));
}

inline void TapKey(WORD vk, bool extended = false)
{
    InjectKey(vk, false, extended);
    InjectKey(vk, true, extended);
}

inline void InjectMouse(DWORD flags, int screenX = 0, int screenY = 0)
{
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    if (flags & MOUSEEVENTF_MOVE) {
        in.mi.dwFlags |= MOUSEEVENTF_ABSOLUTE;
        const int w = GetSystemMetrics(SM_CXSCREEN);
        const int h = GetSystemMetrics(SM_CYSCREEN);
        in.mi.dx = LONG((screenX * 65535 + w / 2) / (w - 1));
        in.mi.dy = LONG((screenY * 65535 + h / 2) / (h - 1));
    }
    SendInput(1, &in, sizeof(in));
}

// Brings the window to the front: true once it is the foreground window.
inline bool BringToFront(HWND hwnd)
{
    SetForegroundWindow(hwnd);
    SetActiveWindow(hwnd);
    return GetForegroundWindow() == hwnd;
}

// Kept apart from zarntest itself: tests that still carry copies of these
// under the same names would otherwise find two of each.
namespace modal {

// A step that acts once.
inline DialogDriver::Step Do(std::function<void()> f)
{
    return [f] {
        f();
        return true;
    };
}

// A step that waits until the condition holds.
inline DialogDriver::Step Until(std::function<bool()> condition) { return condition; }

// A step done once the time has passed since it first ran.
inline DialogDriver::Step Pause(DWORD ms)
{
    auto start = std::make_shared<DWORD>(0);
    return [start, ms] {
        if (*start == 0)
            *start = GetTickCount() | 1;
        return GetTickCount() - *start >= ms;
    };
}

// True once the window is in front and it, or a child of it, holds the keyboard focus.
inline bool InFrontWithFocus(HWND hwnd)
{
    if (!BringToFront(hwnd))
        return false;
    return GetFocus() == hwnd || IsChild(hwnd, GetFocus());
}

// A step that waits until the window is in front with the keyboard focus.
inline DialogDriver::Step InFront(HWND hwnd)
{
    return [hwnd] { return InFrontWithFocus(hwnd); };
}

// Runs the dialog modally under a driver; fails when the watchdog ended it or a step was left.
inline ::testing::AssertionResult RunDriven(OS_Dialog& dialog, std::deque<DialogDriver::Step> steps,
                                            UINT watchdogMs = 8000)
{
    DialogDriver driver(&dialog, std::move(steps), watchdogMs);
    dialog.RunModal();
    if (driver.watchdogFired)
        return ::testing::AssertionFailure() << "the watchdog ended the dialog";
    if (!driver.Finished())
        return ::testing::AssertionFailure() << "the dialog ended before the last step";
    return ::testing::AssertionSuccess();
}

// A left click at a point of the screen, as a user gives it.
inline void ClickAt(POINT screen)
{
    InjectMouse(MOUSEEVENTF_MOVE, screen.x, screen.y);
    InjectMouse(MOUSEEVENTF_LEFTDOWN);
    InjectMouse(MOUSEEVENTF_LEFTUP);
}

// The screen point at the middle of a shown node, through the node's own global coordinates.
inline POINT MiddleOf(const zarnui::ui::UI_Node& node)
{
    const RectT<float> r = node.UI_GetLocalRectF(false);
    const PointT<float> p = node.UI_LocalToGlobalF(PointT<float>(r.width / 2, r.height / 2));
    POINT q = {LONG(p.x), LONG(p.y)};
    return q;
}

// The screen point at the middle of a control placed directly in the window's client area.
inline POINT MiddleOf(HWND window, const zarnui::ui::UI_Node& control)
{
    const RectT<float> r = control.UI_GetLocalRectF(true);
    POINT p = {LONG(r.left + r.width / 2), LONG(r.top + r.height / 2)};
    ClientToScreen(window, &p);
    return p;
}

// The rectangle of a node of the dialog's tree in the dialog's client area.
inline RECT RectInDialog(const OS_Dialog& dialog, const zarnui::ui::UI_Node& node)
{
    RectT<float> r = node.UI_GetLocalRectF(true);
    for (zarnui::ui::UI_Node* up = node.UI_GetParentNode(); up && up != dialog.GetDialogViewContainer().get();
         up = up->UI_GetParentNode()) {
        const RectT<float> u = up->UI_GetLocalRectF(true);
        r.left += u.left;
        r.top += u.top;
    }
    RECT out = {LONG(r.left), LONG(r.top), LONG(r.left + r.width), LONG(r.top + r.height)};
    return out;
}

// The screen point at the middle of a node of the dialog's tree, however deep it sits.
inline POINT MiddleInDialog(const OS_Dialog& dialog, const zarnui::ui::UI_Node& node)
{
    const RECT r = RectInDialog(dialog, node);
    POINT p = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(dialog.GetPlatformWindow(false), &p);
    return p;
}

// Whether each channel of the pixel (0x00RRGGBB) lies within the tolerance of the colour's.
inline bool NearColour(unsigned pixel, unsigned rgb, int tolerance = 6)
{
    for (int shift = 0; shift <= 16; shift += 8)
        if (std::abs(int((pixel >> shift) & 0xFF) - int((rgb >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

} // namespace modal

} // namespace zarntest
