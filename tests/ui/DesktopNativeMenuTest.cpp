// Context and popup menus shown for a node, driven as a user would: the menu
// tracking is modal, so a thread timer waits inside it until the menu shows,
// looks at it and then presses keys (or ends the menu). Every menu has a
// watchdog that ends it.
#include "ActionPlayer.h"
#include "OS_Menu_WIN.h"
#include "OS_NodeManager.h"
#include "OpenMenuWindow.h"
#include "WindowTestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

using zarnui::UTF16String;
using zarnui::ui::OS_NodeManager;
using zarnui::ui::UI_NodeManager;
using zarnui::utility::OS_Menu;
using zarnui::utility::OS_Menu_WIN;
using namespace zarntest;

namespace {

class HostNodeManager : public OS_NodeManager {};

void Key(WORD vk)
{
    INPUT input[2] = {};
    input[0].type = INPUT_KEYBOARD;
    input[0].ki.wVk = vk;
    input[1] = input[0];
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, input, sizeof(INPUT));
}

// Acts from inside the modal menu loop. Every 30 ms it looks for the open
// menu; once the menu shows it notes what the library state is then, and
// calls step on each tick until step answers true. After 5 s the watchdog
// ends the menu.
class MenuDriver {
public:
    explicit MenuDriver(std::function<bool()> step) : mStep(std::move(step))
    {
        sCurrent = this;
        mTick = SetTimer(nullptr, 0, 30, &Tick);
        mWatchdog = SetTimer(nullptr, 0, 5000, &Watchdog);
    }
    ~MenuDriver()
    {
        KillTimer(nullptr, mTick);
        KillTimer(nullptr, mWatchdog);
        sCurrent = nullptr;
    }

    bool opened = false;
    bool watchdogFired = false;
    RECT menuRect = {};
    bool onscreenInside = false;
    bool tipsEnabledInside = true;
    HMENU currentMenuInside = nullptr;

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        MenuDriver* d = sCurrent;
        if (!d || d->mDone)
            return;
        if (!d->opened) {
            HWND menu = FindOpenMenuWindow();
            if (!menu)
                return;
            d->opened = true;
            GetWindowRect(menu, &d->menuRect);
            d->onscreenInside = UI_NodeManager::Get()->IsZARNPopupMenuOnscreen();
            d->tipsEnabledInside = UI_NodeManager::Get()->GetToolTipManager()->GetTipsEnabled();
            d->currentMenuInside = zarnui::automateui::ActionPlayer::GetCurrentContextMenu();
        }
        d->mDone = d->mStep();
    }
    static void CALLBACK Watchdog(HWND, UINT, UINT_PTR, DWORD)
    {
        if (sCurrent)
            sCurrent->watchdogFired = true;
        EndMenu();
    }

    static MenuDriver* sCurrent;
    std::function<bool()> mStep;
    bool mDone = false;
    UINT_PTR mTick = 0;
    UINT_PTR mWatchdog = 0;
};

MenuDriver* MenuDriver::sCurrent = nullptr;

std::function<bool()> Press(std::vector<WORD> keys)
{
    return [keys] {
        for (WORD k : keys)
            Key(k);
        return true;
    };
}

// A node that counts its timer notifications.
class TimerNode : public TestNode {
public:
    TimerNode(const char* name, RectT<float> rect, ScaleMatrixT<float> matrix) : TestNode(name, rect, matrix) {}
    int fired = 0;
    bool UI_DoTimerNotify(long) override
    {
        ++fired;
        return true;
    }
};

class DesktopNativeMenu : public ::testing::Test {
protected:
    // A window at (100, 100), and inside it a node at (20, 30), 80 x 24.
    void SetUp() override
    {
        window.reset(new TestWindow());
        window->Create(RectT<long>(100, 100, 300, 200), WS_POPUP | WS_VISIBLE);
        node.reset(new TimerNode("button", RectT<float>(0, 0, 80, 24), ScaleMatrixT<float>(20, 30, 1, 1)));
        window->ChildPushBack(node);
        SetCursorPos(5, 1000); // away from every menu
        zarntest::ActivateAndSettle(window->Handle());
        PumpFor(50);
    }

    intrusive_ptr<OS_Menu> MakeMenu(bool mnemonics = false)
    {
        intrusive_ptr<OS_Menu> menu = zarnui::utility::CreateOSMenu();
        static_cast<OS_Menu_WIN*>(menu.get())->AllowMnemonics(mnemonics);
        return menu;
    }
    static HMENU H(const intrusive_ptr<OS_Menu>& menu) { return static_cast<OS_Menu_WIN*>(menu.get())->GetHMenu(); }

    void ExpectStateRestored()
    {
        EXPECT_FALSE(manager.IsZARNPopupMenuOnscreen());
        EXPECT_TRUE(manager.GetToolTipManager()->GetTipsEnabled());
        EXPECT_EQ(nullptr, zarnui::automateui::ActionPlayer::GetCurrentContextMenu());
    }

    HostNodeManager manager;
    TestWindowP window;
    intrusive_ptr<TimerNode> node;
};

TEST_F(DesktopNativeMenu, ContextMenuReturnsTheChosenCommand)
{
    intrusive_ptr<OS_Menu> sub = MakeMenu();
    sub->AppendItemID(UTF16String(L"Deep"), 31);
    intrusive_ptr<OS_Menu> menu = MakeMenu();
    menu->AppendItemID(UTF16String(L"One"), 11);
    menu->AppendItemID(UTF16String(L"Two"), 12);
    menu->AppendItemID(UTF16String(L"More"), 13, sub);

    struct Case {
        const char* name;
        std::vector<WORD> keys;
        unsigned long command;
    };
    const Case cases[] = {
        {"first item", {VK_DOWN, VK_RETURN}, 11},
        {"second item", {VK_DOWN, VK_DOWN, VK_RETURN}, 12},
        {"item of the sub-menu", {VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN}, 31},
        {"closed without a choice", {VK_ESCAPE}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuDriver driver(Press(c.keys));
        const unsigned long command = zarnui::ui::UI_DoContextMenu(*menu, *node, PointT<float>(5.4f, 6.5f));
        ASSERT_TRUE(driver.opened);
        EXPECT_FALSE(driver.watchdogFired);
        EXPECT_EQ(c.command, command);
        // Node (20, 30) in a window at (100, 100): the point (125.4, 136.5)
        // rounds to (125, 137).
        EXPECT_EQ(125, driver.menuRect.left);
        EXPECT_EQ(137, driver.menuRect.top);
        EXPECT_TRUE(driver.onscreenInside);
        EXPECT_FALSE(driver.tipsEnabledInside);
        EXPECT_EQ(H(menu), driver.currentMenuInside);
        ExpectStateRestored();
    }
}

TEST_F(DesktopNativeMenu, EndedMenuReturnsNothing)
{
    intrusive_ptr<OS_Menu> menu = MakeMenu();
    menu->AppendItemID(UTF16String(L"One"), 11);
    MenuDriver driver([] { return EndMenu() != FALSE; });
    EXPECT_EQ(0ul, zarnui::ui::UI_DoContextMenu(*menu, *node, PointT<float>(0, 0)));
    EXPECT_TRUE(driver.opened);
    EXPECT_FALSE(driver.watchdogFired);
    ExpectStateRestored();
}

TEST_F(DesktopNativeMenu, MnemonicsChooseOnlyWhenAllowed)
{
    struct Case {
        const char* name;
        bool mnemonics;
        std::vector<WORD> keys;
        unsigned long command;
    };
    const Case cases[] = {
        {"allowed: the underlined letter chooses", true, {'C'}, 22},
        // The letter chooses nothing, so Escape closes the menu.
        {"not allowed: the ampersand is plain text", false, {'C', VK_ESCAPE}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        intrusive_ptr<OS_Menu> menu = MakeMenu(c.mnemonics);
        menu->AppendItemID(UTF16String(L"&Open"), 21);
        menu->AppendItemID(UTF16String(L"&Close"), 22);
        MenuDriver driver(Press(c.keys));
        EXPECT_EQ(c.command, zarnui::ui::UI_DoContextMenu(*menu, *node, PointT<float>(0, 0)));
        EXPECT_TRUE(driver.opened);
        EXPECT_FALSE(driver.watchdogFired);
        EXPECT_EQ(UTF16String(L"&Close"), menu->GetItemText(1));
    }
}

TEST_F(DesktopNativeMenu, NodeTimersFireWhileTheMenuIsOpen)
{
    intrusive_ptr<OS_Menu> menu = MakeMenu();
    menu->AppendItemID(UTF16String(L"One"), 11);
    node->UI_InstallTimer(0.02f, 4);
    int firedAtOpen = -1;
    MenuDriver driver([&] {
        if (firedAtOpen < 0)
            firedAtOpen = node->fired;
        if (node->fired < firedAtOpen + 5)
            return false;
        EndMenu();
        return true;
    });
    EXPECT_EQ(0ul, zarnui::ui::UI_DoContextMenu(*menu, *node, PointT<float>(0, 0)));
    EXPECT_FALSE(driver.watchdogFired) << "the node timer stopped inside the menu";
    EXPECT_GE(node->fired, firedAtOpen + 5);
    node->UI_RemoveTimer(4);
}

TEST_F(DesktopNativeMenu, PopupMenuOpensBelowOrBesideTheRectangle)
{
    intrusive_ptr<OS_Menu> menu = MakeMenu();
    menu->AppendItemID(UTF16String(L"One"), 11);
    menu->AppendItemID(UTF16String(L"Two"), 12);
    // The node's rectangle (0.5, 0.5, 79, 23) rounds outward to the node's
    // whole pixels: (120, 130) to (200, 154) on the screen.
    const RectT<float> rect(0.5f, 0.5f, 79.0f, 23.0f);
    struct Case {
        const char* name;
        bool beside;
        long left, top;
    };
    const Case cases[] = {
        {"below, left edges lined up", false, 120, 154},
        {"beside, level with the top", true, 200, 130},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuDriver driver(Press({VK_DOWN, VK_DOWN, VK_RETURN}));
        EXPECT_EQ(12ul, zarnui::ui::UI_DoPopupMenu(*menu, *node, rect, c.beside));
        ASSERT_TRUE(driver.opened);
        EXPECT_EQ(c.left, driver.menuRect.left);
        EXPECT_EQ(c.top, driver.menuRect.top);
        EXPECT_TRUE(driver.onscreenInside);
        ExpectStateRestored();
    }
}

TEST_F(DesktopNativeMenu, PopupMenuAtTheScreensRightEdgeLinesUpRightEdges)
{
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    // The node spans 20..100 of the window's 110 pixels.
    MoveWindow(window->Handle(), screenWidth - 110, 100, 110, 100, TRUE);
    PumpFor(50);
    intrusive_ptr<OS_Menu> menu = MakeMenu();
    menu->AppendItemID(UTF16String(L"A rather long item"), 11);
    MenuDriver driver([] { return EndMenu() != FALSE; });
    EXPECT_EQ(0ul, zarnui::ui::UI_DoPopupMenu(*menu, *node, RectT<float>(0, 0, 80, 24), false));
    ASSERT_TRUE(driver.opened);
    EXPECT_EQ(screenWidth - 10, driver.menuRect.right) << "the menu's right edge on the node's";
    EXPECT_EQ(154, driver.menuRect.top);
}

} // namespace
