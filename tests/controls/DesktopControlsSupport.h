// What the desktop tests of the controls share besides the program's frame
// (DesktopFrame.h) and the injected input (DialogTestSupport.h): the real
// pointer put on a point of a node and pressed or released until the node
// manager's capture follows, a library window that logs where each press
// went, a fixture that shows controls in such a window inside the frame and
// reads its pixels back, and the measure and rounds of leak tests whose
// first round fills the caches.
#pragma once

#include "../ui/DialogTestSupport.h"
#include "../ui/WindowTestSupport.h"
#include "ControlTestSupport.h"
#include "DesktopFrame.h"
#include "NativeObjectCountsSupport.h"
#include "PaintingWindow.h"
#include "WindowPixels.h"

#include "OSSupplier.h"
#include "UI_MouseEvent.h"
#include "UI_NodeManager.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <boost/make_shared.hpp>

#include <memory>
#include <string>
#include <vector>

namespace zarntest {

// The real pointer at a point of the node, in the node's own coordinates.
inline void MovePointerTo(const zarnui::ui::UI_Node& node, float x, float y)
{
    const PointT<float> p = node.UI_LocalToGlobalF(PointT<float>(x, y));
    InjectMouse(MOUSEEVENTF_MOVE, int(p.x), int(p.y));
}

// The pointer on a point of the node, once the node knows it is over it.
inline void MovePointerOnto(const zarnui::ui::UI_Node& node, float x, float y)
{
    MovePointerTo(node, x, y);
    ASSERT_TRUE(PumpUntil([&] { return node.UI_IsMouseOver(false); }));
}

// The pointer on a point in the node's coordinates outside it, once the node
// knows it has left.
inline void MovePointerOff(const zarnui::ui::UI_Node& node, float x, float y)
{
    MovePointerTo(node, x, y);
    ASSERT_TRUE(PumpUntil([&] { return !node.UI_IsMouseOver(false); }));
}

// The real wheel turned where the pointer is, by whole notches (positive
// away from the user).
inline void InjectWheelTurn(int notches)
{
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = MOUSEEVENTF_WHEEL;
    in.mi.mouseData = DWORD(notches * WHEEL_DELTA);
    SendInput(1, &in, sizeof(in));
}

inline bool IsCapturing(const zarnui::ui::UI_NodeManager& manager)
{
    return manager.GetActiveInputCapture(nullptr).get() != nullptr;
}

// The left button down over a control: returns once the control's capture
// has begun.
inline void PressUntilCaptured(const zarnui::ui::UI_NodeManager& manager)
{
    InjectMouse(MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(PumpUntil([&] { return IsCapturing(manager); }));
}

// The left button up: returns once the capture has ended.
inline void ReleaseUntilUncaptured(const zarnui::ui::UI_NodeManager& manager)
{
    InjectMouse(MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(PumpUntil([&] { return !IsCapturing(manager); }));
}

// The library window of a test: it logs the node id of each press's target
// ("null" for none).
class PressLoggingWindow : public PaintingWindow {
public:
    explicit PressLoggingWindow(const zarnui::pinxel::SupplierInterface* supplier) : PaintingWindow(supplier) {}
    std::vector<std::string> presses;
    bool UI_DoMouseEvent(zarnui::ui::UI_Node* target, const zarnui::ui::MouseEvent& event) override
    {
        if (event.GetAction() == zarnui::ui::MouseEvent::kActionDown)
            presses.push_back(target ? target->UI_GetNodeID() : std::string("null"));
        return PaintingWindow::UI_DoMouseEvent(target, event);
    }
};

// The library's native objects after each round of a leak test against
// those after the first round, which fills the caches.
class RoundsAfterTheFirst {
public:
    // Empty after the first round and after every later one that ends where
    // the first ended; else what changed (NativeObjectSnapshot::ChangesSince).
    std::string ChangesAfterRound()
    {
        if (!mFirst) {
            mFirst.reset(new NativeObjectSnapshot);
            return std::string();
        }
        return NativeObjectSnapshot().ChangesSince(*mFirst);
    }
    // Once a round is over.
    const NativeObjectSnapshot& First() const { return *mFirst; }

private:
    std::unique_ptr<NativeObjectSnapshot> mFirst;
};

// A node of class Base that counts the live ones in *Live, so that a leak
// test sees every node it made go.
template <class Base, int* Live>
class LiveCounted : public Base {
public:
    LiveCounted() { ++*Live; }
    ~LiveCounted() override { --*Live; }
};

// Where the desktop tests put their library windows in the frame.
inline RectT<long> HostWindowRect() { return RectT<long>(8, 8, 480, 300); }

// A round's library window in the frame, not shown yet.
inline intrusive_ptr<PressLoggingWindow> NewRoundWindow(const zarnui::pinxel::SupplierInterface* supplier,
                                                        const RectT<long>& rect = HostWindowRect())
{
    intrusive_ptr<PressLoggingWindow> window(new PressLoggingWindow(supplier));
    window->UI_CreateWindow(zarnui::UTF16String(L"round"), DesktopFrame(), rect, WS_CHILD, 0);
    return window;
}

// Ends a round of a leak test once its window has painted: pumps for
// pumpMs, lets the window go and succeeds only if the native window, every
// node counted in live and every native object the round took went with it.
inline ::testing::AssertionResult EndRound(intrusive_ptr<PressLoggingWindow>& window, DWORD pumpMs, const int& live,
                                           RoundsAfterTheFirst& rounds)
{
    const HWND handle = window->GetPlatformWindow();
    PumpFor(pumpMs);
    window.reset();
    PumpFor(0);
    if (IsWindow(handle))
        return ::testing::AssertionFailure() << "the native window outlived the round";
    if (live != 0)
        return ::testing::AssertionFailure() << live << " counted nodes outlived the round";
    const std::string changes = rounds.ChangesAfterRound();
    if (!changes.empty())
        return ::testing::AssertionFailure() << "native objects changed: " << changes;
    return ::testing::AssertionSuccess();
}

// Logs the interactive changes as InteractiveLogger does and the time of
// each continue.
inline UI_MessageFunctionP TimedInteractiveLogger(Log* log, std::vector<DWORD>* continues)
{
    const UI_MessageFunctionP inner = InteractiveLogger(log);
    return boost::make_shared<UI_MessageFunction>([inner, log, continues](zarnui::ui::UI_Message* m) {
        (*inner)(m);
        if (log->back().compare(0, 8, "continue") == 0)
            continues->push_back(GetTickCount());
    });
}

// The times of a held press's repeats: the first continue at once, the
// second after the delay, the others at the interval; a loaded machine's
// ticks come a little late.
inline void ExpectRepeatTimes(const std::vector<DWORD>& continues, DWORD pressed)
{
    ASSERT_GE(continues.size(), 2u);
    EXPECT_LE(continues[0] - pressed, 150u);
    EXPECT_GE(continues[1] - continues[0], 240u);
    EXPECT_LE(continues[1] - continues[0], 450u);
    for (std::size_t i = 2; i < continues.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(continues[i] - continues[i - 1], 30u);
        EXPECT_LE(continues[i] - continues[i - 1], 200u);
    }
}

// Controls shown in a library window that is a child of the program's frame
// and logs where presses went, and the window's pixels read back. Whatever
// a test leaves held (the left button, a capture) is let go before the
// window goes.
class DesktopHostFixture : public ::testing::Test {
protected:
    DesktopHostFixture() : supplier(new zarnui::pinxel::OSSupplier) { EnsureWindowClass(); }
    ~DesktopHostFixture() override { CloseHost(); }

    // Lets go of what the test left held, then of the host and its nodes. A
    // fixture whose members the nodes use (logs their listeners write to,
    // pictures they draw) calls it from its own destructor, before those
    // members go; later calls do nothing.
    void CloseHost()
    {
        if (mClosed)
            return;
        mClosed = true;
        if (GetAsyncKeyState(VK_LBUTTON) < 0)
            InjectMouse(MOUSEEVENTF_LEFTUP);
        PumpFor(20);
        manager.EndInputCapture(true);
        if (host)
            host->DeleteChildren();
        host.reset();
        PumpFor(20);
    }

    // The host window, made but not shown.
    void CreateHost(const wchar_t* name, const RectT<long>& rect = HostWindowRect())
    {
        host = intrusive_ptr<PressLoggingWindow>(new PressLoggingWindow(supplier.get()));
        host->UI_CreateWindow(zarnui::UTF16String(name), DesktopFrame(), rect, WS_CHILD, 0);
        hwnd = host->GetPlatformWindow();
    }
    // A shown node of the host at the rectangle.
    void AddToHost(const intrusive_ptr<zarnui::ui::UI_Node>& node, const RectT<float>& rect)
    {
        node->UI_SetLocalRectF(rect);
        node->UI_Show(true);
        host->ChildPushBack(node);
    }
    // Shows the host with the frame in front, where injected input goes.
    void ShowHost()
    {
        host->UI_Show(true);
        ActivateAndSettle(DesktopFrame());
    }

    // The window's client pixels once it painted what is pending.
    const WindowPixels& Capture()
    {
        UpdateWindow(hwnd);
        PumpFor(20);
        pixels.reset(new WindowPixels(hwnd));
        return *pixels;
    }
    // Whether a pixel of the last capture inside the rectangle has the colour.
    bool Has(const RectT<long>& r, unsigned rgb) const
    {
        for (long y = r.top; y < r.top + r.height; ++y)
            for (long x = r.left; x < r.left + r.width; ++x)
                if (pixels->At(int(x), int(y)) == rgb)
                    return true;
        return false;
    }

    // A click at a point of the control's coordinates that is outside it, on
    // the host; returns once the host has logged the press and whatever the
    // click set off has had time to come.
    void ClickHostBeside(const zarnui::ui::UI_Node& control, float x, float y)
    {
        host->presses.clear();
        MovePointerTo(control, x, y);
        ASSERT_TRUE(PumpUntil([&] { return !control.UI_IsMouseOver(false) && host->UI_IsMouseOver(false); }));
        InjectMouse(MOUSEEVENTF_LEFTDOWN);
        InjectMouse(MOUSEEVENTF_LEFTUP);
        ASSERT_TRUE(PumpUntil([this] { return !host->presses.empty(); }));
        PumpFor(50);
    }

    GdiPlusRunning gdiplus;
    DialogNodeManager manager;
    intrusive_ptr<zarnui::pinxel::SupplierInterface> supplier;
    intrusive_ptr<PressLoggingWindow> host;
    HWND hwnd = nullptr;
    std::unique_ptr<WindowPixels> pixels;

private:
    bool mClosed = false;
};

} // namespace zarntest
