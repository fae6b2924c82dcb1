// Drags end to end through the platform's drag loop onto a registered drop
// target: with no mouse button held the platform drops at once, which gives
// the receiver's effect back to the sender; with the button held, an Escape
// injected from a thread timer cancels. Thread timers keep firing inside the
// drag loop; a watchdog timer releases the button so a stuck loop ends.
#include "DataTransferTestSupport.h"

#include "GdiPlusSupport.h"
#include "OSImage.h"
#include "OS_DropTarget.h"
#include "OS_Event.h"
#include "OS_SendData.h"
#include "StartupShutdownGdiPlus.h"

#include <gtest/gtest.h>

#include <memory>

using namespace zarntest;
using namespace zarnui::datatransfer;

namespace {

const long kLeft = 100;
const long kTop = 100;

void SendMouseButton(DWORD flags)
{
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    SendInput(1, &in, sizeof(in));
}

void TapKey(WORD vk)
{
    INPUT in[2] = {};
    for (INPUT& i : in) {
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = vk;
        i.ki.wScan = WORD(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    }
    in[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof(INPUT));
}

// What the thread timers do during a drag with the button held.
struct DragScript {
    std::function<void()> removeNode; // once, early in the drag
    bool removed = false;
    bool escapeSent = false;
    bool watchdogFired = false;
};
DragScript* gScript = nullptr;

void CALLBACK RemoveTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    if (gScript && gScript->removeNode) {
        gScript->removeNode();
        gScript->removed = true;
    }
}

void CALLBACK EscapeTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    if (gScript)
        gScript->escapeSent = true;
    TapKey(VK_ESCAPE);
}

void CALLBACK WatchdogTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    if (gScript)
        gScript->watchdogFired = true;
    // Releasing the button ends any drag loop.
    SendMouseButton(MOUSEEVENTF_LEFTUP);
}

class DesktopDragDropTest : public OleTest {
protected:
    void SetUp() override
    {
        OleTest::SetUp();
        window = new DropWindow;
        window->Create(RectT<long>(kLeft, kTop, 300, 200));
        ASSERT_NE(window->Handle(), nullptr);
        b = new DragNode("b", RectT<float>(200, 0, 80, 80), &calls);
        window->ChildPushBack(b);
        target.reset(new OS_DropTarget);
        ASSERT_TRUE(target->AttachToWindow(window.get()));
        zarntest::ActivateAndSettle(window->Handle());
        SetFocus(window->Handle());
        if (GetAsyncKeyState(VK_LBUTTON) < 0)
            SendMouseButton(MOUSEEVENTF_LEFTUP);
        ASSERT_TRUE(SetCursorPos(kLeft + 210, kTop + 20)); // over b at (10, 20)
        PumpUntil(nullptr, 50);
    }
    void TearDown() override
    {
        if (GetAsyncKeyState(VK_LBUTTON) < 0)
            SendMouseButton(MOUSEEVENTF_LEFTUP);
        gScript = nullptr;
        target.reset();
        window->DeleteChildren();
        window.reset();
        PumpUntil(nullptr, 0);
        OleTest::TearDown();
    }

    std::string Calls() const
    {
        std::string out;
        for (const std::string& c : calls)
            out += (out.empty() ? "" : " | ") + c;
        return out;
    }

    DropWindowP window;
    DragNodeP b;
    std::vector<std::string> calls;
    std::unique_ptr<OS_DropTarget> target;
};

TEST_F(DesktopDragDropTest, ADropHandsTheReceiversEffectBackToTheSender)
{
    struct Case {
        const char* name;
        long answer;
        long allowed;
        bool withImage;
        long expected;
    };
    const Case cases[] = {
        {"copy", 1, 1 | 4 | 8, false, 1},
        {"move", 4, 1 | 4 | 8, false, 4},
        {"link", 8, 1 | 4 | 8, false, 8},
        {"copy with a drag image", 1, 1, true, 1},
    };
    zarnui::utility::StartupShutdownGdiPlus gdiplus(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        b->answer = c.answer;
        UTF16String received;
        b->hook = [&](const std::string& what, OS_ReceiveData* d) {
            if (what == "drop")
                d->GetText(received);
        };
        OS_SendData send{zarnui::ui::OS_Event()};
        ASSERT_TRUE(send.PutText(UTF16String(L"payload")));
        if (c.withImage) {
            Gdiplus::GpBitmap* bitmap = nullptr;
            ASSERT_EQ(Gdiplus::DllExports::GdipCreateBitmapFromScan0(4, 4, 0, PixelFormat32bppARGB, nullptr, &bitmap),
                      Gdiplus::Ok);
            send.SetDragImage(zarnui::pinxel::ImageP(new zarnui::pinxel::OSImageInterface(bitmap)),
                              PointT<float>(-2, -2));
        }
        long result = 99;
        EXPECT_TRUE(send.DoDragAndDrop(c.allowed, &result));
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(Calls(), "b:enter 10,20 | b:drop 10,20");
        EXPECT_EQ(received, UTF16String(L"payload"));
        EXPECT_EQ(target->GetCurrentTargetNode(), nullptr);
        // The result pointer is optional.
        EXPECT_TRUE(send.DoDragAndDrop(c.allowed, nullptr));
    }
}

TEST_F(DesktopDragDropTest, ARefusedDropIsNoDrop)
{
    b->handles = false;
    OS_SendData send{zarnui::ui::OS_Event()};
    ASSERT_TRUE(send.PutText(UTF16String(L"payload")));
    long result = 99;
    EXPECT_FALSE(send.DoDragAndDrop(1 | 4 | 8, &result));
    EXPECT_EQ(result, 99);
    // The platform tells the refusing node the drag left instead of dropping.
    EXPECT_EQ(Calls(), "b:enter 10,20 | b:leave");
}

TEST_F(DesktopDragDropTest, EscapeCancelsAHeldDragAndARemovedNodeHearsNothingMore)
{
    struct Case {
        const char* name;
        bool removeNode;
    };
    for (const Case& c : {Case{"escape cancels", false}, Case{"node removed during the drag", true}}) {
        SCOPED_TRACE(c.name);
        calls.clear();
        if (c.removeNode && b->UI_GetParentContainer() == nullptr)
            window->ChildPushBack(b);
        DragScript script;
        size_t callsAtRemoval = 0;
        if (c.removeNode)
            script.removeNode = [&] {
                callsAtRemoval = calls.size();
                window->ChildRemove(b);
            };
        gScript = &script;
        OS_SendData send{zarnui::ui::OS_Event()};
        ASSERT_TRUE(send.PutText(UTF16String(L"payload")));

        SendMouseButton(MOUSEEVENTF_LEFTDOWN);
        const UINT_PTR timers[] = {SetTimer(nullptr, 0, 250, RemoveTimer), SetTimer(nullptr, 0, 600, EscapeTimer),
                                   SetTimer(nullptr, 0, 5000, WatchdogTimer)};
        long result = 99;
        const bool dropped = send.DoDragAndDrop(1, &result);
        for (UINT_PTR t : timers)
            KillTimer(nullptr, t);
        if (GetAsyncKeyState(VK_LBUTTON) < 0)
            SendMouseButton(MOUSEEVENTF_LEFTUP);
        PumpUntil(nullptr, 20);
        gScript = nullptr;

        EXPECT_FALSE(script.watchdogFired) << "the drag loop did not end on Escape";
        EXPECT_TRUE(script.escapeSent);
        EXPECT_FALSE(dropped);
        EXPECT_EQ(result, 99);
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.front(), "b:enter 10,20");
        EXPECT_EQ(Calls().find("b:drop"), std::string::npos) << Calls();
        if (c.removeNode) {
            ASSERT_TRUE(script.removed);
            EXPECT_EQ(calls.size(), callsAtRemoval) << Calls();
        } else {
            EXPECT_EQ(calls.back(), "b:leave") << Calls();
        }
    }
}

} // namespace
