// Real input on real windows: the pointer and keys injected with SendInput
// after the window was brought to the foreground, the events read where the
// tree delivers them.
#include "WindowTestSupport.h"

#include "OS_ModifierKeys.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace zarntest;
using zarnui::ui::UI_Node;

namespace {

void SendMouse(DWORD flags, int screenX = 0, int screenY = 0, DWORD data = 0)
{
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    in.mi.mouseData = data;
    if (flags & MOUSEEVENTF_MOVE) {
        in.mi.dwFlags |= MOUSEEVENTF_ABSOLUTE;
        in.mi.dx = LONG((screenX * 65535 + GetSystemMetrics(SM_CXSCREEN) / 2) / (GetSystemMetrics(SM_CXSCREEN) - 1));
        in.mi.dy = LONG((screenY * 65535 + GetSystemMetrics(SM_CYSCREEN) / 2) / (GetSystemMetrics(SM_CYSCREEN) - 1));
    }
    SendInput(1, &in, sizeof(in));
}

void SendKey(WORD vk, bool up, bool extended = false)
{
    INPUT in = {};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.wScan = WORD(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    in.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
    SendInput(1, &in, sizeof(in));
}

void TapKey(WORD vk, bool extended = false)
{
    SendKey(vk, false, extended);
    SendKey(vk, true, extended);
}

class DesktopWindowInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        w = MakeWindow(RectT<long>(100, 100, 300, 200));
        a = new InputNode("a", RectT<float>(0, 0, 100, 100), &records);
        b = new InputNode("b", RectT<float>(100, 0, 100, 100), &records);
        focus = new InputNode("focus", RectT<float>(0, 150, 50, 50), &records);
        focus->SetWantsFocus(true);
        for (InputNodeP n : {a, b, focus})
            w->ChildPushBack(n);
        Activate(w->Handle());
        // Start from a neutral place, away from every window.
        SendMouse(MOUSEEVENTF_MOVE, 1200, 1000);
        PumpFor(50);
        records.clear();
    }
    void TearDown() override
    {
        for (WORD vk : {VK_SHIFT, VK_CONTROL, VK_MENU})
            if (GetAsyncKeyState(vk) < 0)
                SendKey(vk, true);
        if (restoreNumLock != ((GetKeyState(VK_NUMLOCK) & 1) != 0))
            TapKey(VK_NUMLOCK);
        PumpFor(20);
        for (TestWindowP& x : windows) {
            x->DeleteChildren();
            x.reset();
        }
        PumpFor(0);
    }

    TestWindowP MakeWindow(RectT<long> rect)
    {
        TestWindowP x(new TestWindow);
        x->Create(rect);
        windows.push_back(x);
        return x;
    }

    static void Activate(HWND hwnd)
    {
        zarntest::ActivateAndSettle(hwnd);
        SetFocus(hwnd);
    }

    // Left clicks at a screen point, then pumps until the tree saw them.
    void Click(int x, int y, int times = 1, DWORD down = MOUSEEVENTF_LEFTDOWN, DWORD up = MOUSEEVENTF_LEFTUP)
    {
        SendMouse(MOUSEEVENTF_MOVE, x, y);
        PumpFor(30);
        const size_t before = records.size();
        for (int i = 0; i < times; ++i) {
            SendMouse(down);
            SendMouse(up);
        }
        PumpUntil([&] { return Downs(before) == size_t(times); }, 2000);
        PumpFor(30);
    }

    size_t Downs(size_t from = 0) const
    {
        size_t n = 0;
        for (size_t i = from; i < records.size(); ++i)
            n += records[i].action == MouseEvent::kActionDown;
        return n;
    }

    std::vector<InputRecord> Presses() const
    {
        std::vector<InputRecord> out;
        for (const InputRecord& r : records)
            if (r.action == MouseEvent::kActionDown || r.action == MouseEvent::kActionUp)
                out.push_back(r);
        return out;
    }

    const InputRecord* LastKey(int action) const
    {
        for (auto it = records.rbegin(); it != records.rend(); ++it)
            if (it->node == "focus" && it->action == action)
                return &*it;
        return nullptr;
    }

    TestNodeManager manager;
    std::vector<TestWindowP> windows;
    std::vector<InputRecord> records;
    TestWindowP w;
    InputNodeP a, b, focus;
    bool restoreNumLock = (GetKeyState(VK_NUMLOCK) & 1) != 0;
};

TEST_F(DesktopWindowInputTest, ClicksReachTheNodeUnderThePointerWithTheirCounts)
{
    ASSERT_EQ(w->Handle(), GetForegroundWindow());
    Click(100 + 150, 100 + 40); // b, at (50, 40) in its coordinates
    std::vector<InputRecord> p = Presses();
    ASSERT_EQ(2u, p.size());
    EXPECT_EQ("b", p[0].node);
    EXPECT_EQ(50, p[0].x);
    EXPECT_EQ(40, p[0].y);
    EXPECT_EQ(MouseEvent::kLeftButton, p[0].button);
    EXPECT_EQ(1, p[0].clicks);
    EXPECT_EQ(MouseEvent::kActionUp, p[1].action);

    // After the double-click time: a quick double click counts 1, 1, 2, 2.
    Sleep(GetDoubleClickTime() + 50);
    records.clear();
    Click(100 + 20, 100 + 30, 2);
    p = Presses();
    ASSERT_EQ(4u, p.size());
    EXPECT_EQ("a", p[2].node);
    EXPECT_EQ((std::vector<int>{1, 1, 2, 2}), (std::vector<int>{p[0].clicks, p[1].clicks, p[2].clicks, p[3].clicks}));

    Sleep(GetDoubleClickTime() + 50);
    records.clear();
    Click(100 + 20, 100 + 30, 1, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
    p = Presses();
    ASSERT_EQ(2u, p.size());
    EXPECT_EQ(MouseEvent::kRightButton, p[0].button);
    EXPECT_EQ(1, p[0].clicks);
}

TEST_F(DesktopWindowInputTest, HeldModifiersAreFlaggedOnClicksAndKeys)
{
    // The pointer is placed first: Wine takes the modifier state of the X
    // server again when it moves the pointer there.
    SendMouse(MOUSEEVENTF_MOVE, 100 + 20, 100 + 20);
    PumpFor(50);
    records.clear();
    SendKey(VK_SHIFT, false);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_LEFTUP);
    PumpUntil([&] { return Presses().size() == 2; }, 2000);
    SendKey(VK_SHIFT, true);
    std::vector<InputRecord> p = Presses();
    ASSERT_FALSE(p.empty());
    EXPECT_TRUE(p[0].mods & zarnui::utility::kModKeyShift);

    ASSERT_TRUE(focus->UI_GainKeyboardFocus());
    records.clear();
    SendKey(VK_CONTROL, false);
    TapKey('X');
    SendKey(VK_CONTROL, true);
    PumpUntil([&] { return LastKey(KeyboardEvent::kActionKeyChar) != nullptr; }, 2000);
    const InputRecord* ch = LastKey(KeyboardEvent::kActionKeyChar);
    ASSERT_TRUE(ch);
    EXPECT_EQ(unsigned('X'), ch->ch); // not the control character 24
    EXPECT_TRUE(ch->mods & zarnui::utility::kModKeyControl);
    const InputRecord* down = LastKey(KeyboardEvent::kActionKeyDown);
    ASSERT_TRUE(down);
    EXPECT_EQ('X', down->code);
}

TEST_F(DesktopWindowInputTest, ExtendedAndKeypadNavigationKeys)
{
    ASSERT_TRUE(focus->UI_GainKeyboardFocus());
    TapKey(VK_HOME, true); // the dedicated Home key
    PumpUntil([&] { return LastKey(KeyboardEvent::kActionKeyUp) != nullptr; }, 2000);
    const InputRecord* home = LastKey(KeyboardEvent::kActionKeyDown);
    ASSERT_TRUE(home);
    EXPECT_EQ(-VK_HOME, home->code);
    EXPECT_FALSE(LastKey(KeyboardEvent::kActionKeyUp)->repeat);

    // Num Lock on: the keypad's Home face arrives as the non-extended Home.
    if (!(GetKeyState(VK_NUMLOCK) & 1))
        TapKey(VK_NUMLOCK);
    ASSERT_TRUE(PumpUntil([] { return (GetKeyState(VK_NUMLOCK) & 1) != 0; }, 5000));
    records.clear();
    TapKey(VK_HOME, false);
    PumpUntil([&] { return LastKey(KeyboardEvent::kActionKeyUp) != nullptr; }, 2000);
    const InputRecord* keypad = LastKey(KeyboardEvent::kActionKeyDown);
    ASSERT_TRUE(keypad);
    EXPECT_EQ(VK_NUMPAD7, keypad->code);
    EXPECT_EQ(unsigned('7'), keypad->ch);
    EXPECT_TRUE(keypad->mods & zarnui::utility::kModKeyShift);
    TapKey(VK_HOME, true); // the dedicated key stays itself under Num Lock
    PumpUntil([&] { return LastKey(KeyboardEvent::kActionKeyDown) && LastKey(KeyboardEvent::kActionKeyDown) != keypad; },
              2000);
    EXPECT_EQ(-VK_HOME, LastKey(KeyboardEvent::kActionKeyDown)->code);
}

TEST_F(DesktopWindowInputTest, PointerMovesUpdateMouseOverAndLeavingEndsIt)
{
    // A window just shown may not yet be where X delivers the first move of
    // a loaded machine: the move is sent again until the node sees it.
    bool onA = false;
    for (int attempt = 0; attempt < 8 && !onA; ++attempt) {
        SendMouse(MOUSEEVENTF_MOVE, 100 + 30 + attempt % 2, 100 + 30);
        onA = PumpUntil([&] { return a->UI_IsMouseOver(true); }, 500);
    }
    ASSERT_TRUE(onA);
    records.clear();
    // A burst of moves queued before the tree runs: the tree sees the last.
    for (int x = 110; x <= 190; x += 10)
        SendMouse(MOUSEEVENTF_MOVE, 100 + x, 100 + 50);
    ASSERT_TRUE(PumpUntil([&] { return b->UI_IsMouseOver(true); }, 2000));
    PumpFor(50);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ("b", records.back().node);
    EXPECT_EQ(MouseEvent::kActionMove, records.back().action);
    EXPECT_EQ(90, records.back().x);
    EXPECT_LE(records.size(), 9u);

    PointT<long> over(100 + 150, 100 + 50);
    EXPECT_EQ(w.get(), OS_Window::GetWindowFromMouse(over));
    // Out of every window: the leave message tells the tree.
    SendMouse(MOUSEEVENTF_MOVE, 1200, 1000);
    EXPECT_TRUE(PumpUntil([&] { return !b->UI_IsMouseOver(false); }, 3000));
    PointT<long> nowhere(1200, 1000);
    EXPECT_EQ(nullptr, OS_Window::GetWindowFromMouse(nowhere));
}

TEST_F(DesktopWindowInputTest, WheelScrollsTheEnabledLibraryWindowUnderThePointer)
{
    TestWindowP other = MakeWindow(RectT<long>(500, 100, 200, 200));
    std::vector<InputRecord> otherRecords;
    InputNodeP target(new InputNode("other", RectT<float>(50, 50, 100, 100), &otherRecords));
    other->ChildPushBack(target);
    std::vector<InputRecord> own;
    w->mouse = &own;
    Activate(w->Handle());

    SendMouse(MOUSEEVENTF_MOVE, 500 + 70, 100 + 80); // (20, 30) in the other window's node
    PumpFor(50);
    otherRecords.clear();
    SendMouse(MOUSEEVENTF_WHEEL, 0, 0, DWORD(-240));
    ASSERT_TRUE(PumpUntil([&] { return !otherRecords.empty(); }, 2000));
    EXPECT_EQ(MouseEvent::kActionWheel, otherRecords[0].action);
    EXPECT_EQ(-2, otherRecords[0].delta);
    EXPECT_EQ(20, otherRecords[0].x);
    EXPECT_EQ(30, otherRecords[0].y);

    // Wine hands the wheel to the window under the pointer; Windows hands it
    // to the focus window. A wheel message this window got for a point over
    // the other window goes on to it while it is enabled, and stays here
    // when it is disabled.
    const LPARAM point = MAKELPARAM(500 + 70, 100 + 80);
    otherRecords.clear();
    PostMessageW(w->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, 360), point);
    PumpFor(20);
    ASSERT_EQ(1u, otherRecords.size());
    EXPECT_EQ(3, otherRecords[0].delta);
    EXPECT_TRUE(own.empty());

    other->UI_SetDisabled(true);
    otherRecords.clear();
    PostMessageW(w->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, 120), point);
    PumpFor(20);
    EXPECT_TRUE(otherRecords.empty());
    ASSERT_EQ(1u, own.size());
    EXPECT_EQ(1, own[0].delta);
    EXPECT_EQ(500 + 70 - 100, own[0].x); // this window's local position of the point
    EXPECT_EQ(80, own[0].y);
    w->mouse = nullptr;
}

TEST_F(DesktopWindowInputTest, ThrowingHandlerOfARealClickIsReportedAndTheProgramGoesOn)
{
    std::vector<zarncore::config::ErrorReport> reports;
    zarncore::config::ErrorManager::Get().SetReportSink(
        [&](const zarncore::config::ErrorReport& r) { reports.push_back(r); });
    a->onMouse = [](const MouseEvent& e) {
        if (e.GetAction() == MouseEvent::kActionDown)
            throw std::runtime_error("click handler failed");
    };
    Click(100 + 20, 100 + 20);
    EXPECT_EQ(1u, reports.size());
    a->onMouse = nullptr;
    records.clear();
    Sleep(GetDoubleClickTime() + 50);
    Click(100 + 20, 100 + 20);
    EXPECT_EQ(2u, Presses().size());
    zarncore::config::ErrorManager::Get().SetReportSink(zarncore::config::ErrorManager::ReportSink());
}

} // namespace
