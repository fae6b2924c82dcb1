// The native node manager: its resources, native timers behind node timers
// (periods, lifetime, timer messages the library never handed out), the
// lookup of the library's top-level windows by node id, where a popup menu
// opens and how wide it is estimated, and the errors of the menu calls.
#include "ActionPlayer.h"
#include "ForeignMenu.h"
#include "OS_LibraryInstance.h"
#include "OS_Menu_WIN.h"
#include "OS_NodeManager.h"
#include "OS_ResourceManager.h"
#include "WindowTestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <condition_variable>
#include <list>
#include <mutex>
#include <stdexcept>
#include <thread>

using zarnui::UTF16String;
using zarnui::UTF8String;
using zarnui::ui::OS_NodeManager;
using zarnui::ui::OS_NodeTimerData;
using zarnui::ui::OS_PopupMenuPlacement;
using zarnui::ui::UI_Node;
using zarnui::ui::UI_NodeManager;
using zarnui::ui::UI_NodeTimerData;
using zarnui::utility::OS_Menu;
using zarnui::utility::OS_Menu_WIN;
using namespace zarntest;

namespace {

class HostNodeManager : public OS_NodeManager {};

// A node that counts its timer notifications.
class TimerNode : public TestNode {
public:
    explicit TimerNode(const char* name) : TestNode(name) {}

    int fired = 0;
    long lastId = 0;
    bool keepGoing = true;

    bool UI_DoTimerNotify(long id) override
    {
        ++fired;
        lastId = id;
        return keepGoing;
    }
    OS_NodeTimerData* Record() const
    {
        return mTimers.empty() ? nullptr : dynamic_cast<OS_NodeTimerData*>(mTimers.front());
    }
    std::size_t TimerCount() const { return mTimers.size(); }
};

typedef intrusive_ptr<TimerNode> TimerNodeP;

class NativeNodeManager : public ::testing::Test {
protected:
    HostNodeManager manager;
};

// --- the manager -----------------------------------------------------------------------

TEST(NativeNodeManagerLife, IsTheProcessWideManagerWithTheLibrarysResources)
{
    {
        HostNodeManager manager;
        EXPECT_EQ(&manager, UI_NodeManager::Get());
        const auto* resources = dynamic_cast<const zarnui::utility::OS_ResourceManager*>(manager.GetResourceManager());
        ASSERT_NE(nullptr, resources);
        EXPECT_EQ(zarnui::utility::GetLibraryInstance(), resources->GetInstance());
        EXPECT_NE(GetModuleHandleW(nullptr), resources->GetInstance()) << "the library's module, not the host's";
    }
    EXPECT_EQ(nullptr, UI_NodeManager::Get());
}

// --- native timers ------------------------------------------------------------------------

TEST(NativeTimerPeriod, SecondsToWholeMilliseconds)
{
    struct Case {
        const char* name;
        float seconds;
        unsigned ms;
    };
    const Case cases[] = {
        {"half a millisecond", 0.0005f, 0},
        {"one and a half seconds", 1.5f, 1500},
        {"a quarter", 0.25f, 250},
        {"truncated, not rounded", 0.0109f, 10},
        {"zero", 0.0f, 0},
        {"negative", -2.0f, 0},
        {"beyond the platform's maximum", 1e10f, USER_TIMER_MAXIMUM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.ms, OS_NodeTimerData::GetNativePeriod(c.seconds));
    }
}

TEST_F(NativeNodeManager, NativeTimerFiresTheNodeTimerAndDiesWithItsRecord)
{
    TestWindowP window(new TestWindow());
    window->Create(RectT<long>(40, 40, 200, 100), WS_POPUP);
    TimerNodeP node(new TimerNode("ticker"));
    window->ChildPushBack(node);

    node->UI_InstallTimer(0.02f, 7);
    OS_NodeTimerData* record = node->Record();
    ASSERT_NE(nullptr, record);
    EXPECT_TRUE(record->IsNativeTimerRunning());
    EXPECT_EQ(window->Handle(), record->GetTimerWindow());
    EXPECT_EQ(window.get(), record->GetWindowNode());
    ASSERT_TRUE(PumpUntil([&] { return node->fired >= 3; }, 3000));
    EXPECT_EQ(7, node->lastId);

    // The record's address is the native id: the timer is gone with it.
    const UINT_PTR nativeId = reinterpret_cast<UINT_PTR>(record);
    ASSERT_TRUE(node->UI_RemoveTimer(7));
    EXPECT_FALSE(KillTimer(window->Handle(), nativeId)) << "removing the timer killed the native one";
    const int fired = node->fired;
    PumpFor(150);
    EXPECT_EQ(fired, node->fired);
}

TEST_F(NativeNodeManager, ReinstallingRestartsWithTheNewPeriodAndFalseEndsTheTimer)
{
    TestWindowP window(new TestWindow());
    window->Create(RectT<long>(40, 40, 200, 100), WS_POPUP);
    TimerNodeP node(new TimerNode("ticker"));
    window->ChildPushBack(node);

    node->UI_InstallTimer(5.0f, 1);
    node->UI_InstallTimer(0.02f, 1);
    EXPECT_EQ(1u, node->TimerCount());
    EXPECT_FLOAT_EQ(0.02f, node->Record()->GetPeriod());

    node->keepGoing = false;
    ASSERT_TRUE(PumpUntil([&] { return node->fired >= 1; }, 3000));
    PumpFor(150);
    EXPECT_EQ(1, node->fired) << "a notification answering false removes the timer";
    EXPECT_EQ(0u, node->TimerCount());
    EXPECT_EQ(0u, window->UI_GetTimerManager(false)->GetTimerCount());
}

TEST_F(NativeNodeManager, TimerOfAWindowWithoutNativeWindowStartsOnceThereIsOne)
{
    TestWindowP window(new TestWindow());
    TimerNodeP node(new TimerNode("early"));
    window->ChildPushBack(node);
    node->UI_InstallTimer(0.02f, 3);
    OS_NodeTimerData* record = node->Record();
    ASSERT_NE(nullptr, record);
    EXPECT_FALSE(record->IsNativeTimerRunning()) << "no timer without a window to carry it";

    window->Create(RectT<long>(40, 40, 200, 100), WS_POPUP);
    EXPECT_TRUE(record->StartNativeTimer());
    EXPECT_EQ(window->Handle(), record->GetTimerWindow());
    ASSERT_TRUE(PumpUntil([&] { return node->fired >= 2; }, 3000));
}

// A timer message whose id no record of the window's own carries is never
// followed: it goes on to the host, and no node hears of it.
TEST_F(NativeNodeManager, UnknownTimerIdsArePassedOn)
{
    HostLog log;
    CurrentHostLog() = &log;
    TestWindowP window(new TestWindow());
    window->UI_SetClientOSEventFunc(&HostMessageFunction);
    window->Create(RectT<long>(40, 40, 200, 100), WS_POPUP);
    TestWindowP other(new TestWindow());
    other->Create(RectT<long>(60, 60, 200, 100), WS_POPUP);
    TimerNodeP node(new TimerNode("ticker"));
    window->ChildPushBack(node);
    TimerNodeP foreign(new TimerNode("foreign"));
    other->ChildPushBack(foreign);

    foreign->UI_InstallTimer(60.0f, 1); // alive, but on the other window
    node->UI_InstallTimer(60.0f, 2);
    const unsigned removed = unsigned(reinterpret_cast<UINT_PTR>(node->Record()));
    node->UI_RemoveTimer(2); // its record is freed
    const unsigned ids[] = {0xDEADBEE0u, 1u, 0u, removed, unsigned(reinterpret_cast<UINT_PTR>(foreign->Record()))};
    for (unsigned id : ids)
        PostMessageW(window->Handle(), WM_TIMER, id, 0);

    ASSERT_TRUE(PumpUntil([&] { return log.Count(WM_TIMER) == int(sizeof(ids) / sizeof(ids[0])); }, 3000));
    std::vector<unsigned> seen;
    for (const HostLog::Entry& e : log.entries)
        if (e.message == WM_TIMER)
            seen.push_back(e.wParam);
    EXPECT_EQ(std::vector<unsigned>(std::begin(ids), std::end(ids)), seen);
    EXPECT_EQ(0, node->fired);
    EXPECT_EQ(0, foreign->fired);
    window->UI_SetClientOSEventFunc(nullptr);
    CurrentHostLog() = nullptr;
}

// --- window lookup -------------------------------------------------------------------------

// A library window made, and later destroyed, on a thread of its own.
class WindowOnOtherThread {
public:
    explicit WindowOnOtherThread(const char* id) : mThread([this, id] { Run(id); })
    {
        std::unique_lock<std::mutex> lock(mMutex);
        mChanged.wait(lock, [this] { return mCreated; });
    }
    ~WindowOnOtherThread()
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mRelease = true;
        }
        mChanged.notify_all();
        mThread.join();
    }
    HWND Handle() const { return mHandle; }

private:
    void Run(const char* id)
    {
        TestWindowP window(new TestWindow());
        window->UI_SetNodeID(id);
        window->Create(RectT<long>(0, 0, 50, 50), WS_POPUP);
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mHandle = window->Handle();
            mCreated = true;
        }
        mChanged.notify_all();
        std::unique_lock<std::mutex> lock(mMutex);
        mChanged.wait(lock, [this] { return mRelease; });
        lock.unlock();
        window.reset();
    }

    std::mutex mMutex;
    std::condition_variable mChanged;
    bool mCreated = false;
    bool mRelease = false;
    HWND mHandle = nullptr;
    std::thread mThread;
};

TEST_F(NativeNodeManager, WindowsFoundByExactIdAmongTopLevelWindowsOfThisThread)
{
    auto make = [](const char* id, RectT<long> rect, unsigned long style, HWND parent) {
        TestWindowP w(new TestWindow());
        w->UI_SetNodeID(id);
        w->Create(rect, style, 0, parent);
        return w;
    };
    TestWindowP first = make("Alpha", RectT<long>(0, 0, 50, 50), WS_POPUP, nullptr);
    TestWindowP lower = make("alpha", RectT<long>(0, 0, 50, 50), WS_POPUP, nullptr);
    TestWindowP beta = make("Beta", RectT<long>(0, 0, 50, 50), WS_POPUP, nullptr);
    TestWindowP second = make("Alpha", RectT<long>(0, 0, 50, 50), WS_POPUP, nullptr);
    TestWindowP child = make("Alpha", RectT<long>(0, 0, 10, 10), WS_CHILD, beta->Handle());
    HWND plain = CreateWindowExW(0, L"STATIC", L"not ours", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    WindowOnOtherThread elsewhere("Alpha");

    std::vector<OS_Window*> found;
    OS_Window::UI_FindAllWindowsMatchingID("Alpha", found);
    std::vector<OS_Window*> expected = {first.get(), second.get()};
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, found) << "neither the child, the other thread's window nor \"alpha\"";

    OS_Window* one = OS_Window::UI_FindWindowFromID("Alpha");
    EXPECT_TRUE(one == first.get() || one == second.get());
    EXPECT_EQ(lower.get(), OS_Window::UI_FindWindowFromID("alpha"));
    EXPECT_EQ(nullptr, OS_Window::UI_FindWindowFromID("ALPHA"));
    EXPECT_EQ(nullptr, OS_Window::UI_FindWindowFromID("Alph"));

    found.assign(3, beta.get());
    OS_Window::UI_FindAllWindowsMatchingID("Beta", found);
    EXPECT_EQ(std::vector<OS_Window*>{beta.get()}, found) << "earlier contents are dropped";
    OS_Window::UI_FindAllWindowsMatchingID("Gamma", found);
    EXPECT_TRUE(found.empty());

    // Every library window of the thread is visited once, and a false
    // answer stops the enumeration.
    std::vector<OS_Window*> visited;
    OS_Window::UI_EnumerateAllWindows([&](OS_Window* w) {
        visited.push_back(w);
        return true;
    });
    std::sort(visited.begin(), visited.end());
    std::vector<OS_Window*> all = {first.get(), lower.get(), beta.get(), second.get()};
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, visited);
    int visits = 0;
    OS_Window::UI_EnumerateAllWindows([&](OS_Window*) {
        ++visits;
        return false;
    });
    EXPECT_EQ(1, visits);
    DestroyWindow(plain);
}

TEST_F(NativeNodeManager, AnErrorInsideTheEnumerationIsReportedAndEndsIt)
{
    TestWindowP a(new TestWindow());
    a->Create(RectT<long>(0, 0, 50, 50), WS_POPUP);
    TestWindowP b(new TestWindow());
    b->Create(RectT<long>(0, 0, 50, 50), WS_POPUP);

    auto& errors = zarncore::config::ErrorManager::Get();
    std::vector<zarncore::config::ErrorReport> sunk;
    errors.SetReportSink([&](const zarncore::config::ErrorReport& r) { sunk.push_back(r); });
    int visits = 0;
    OS_Window::UI_EnumerateAllWindows([&](OS_Window*) -> bool {
        ++visits;
        zarncore::config::ThrowError(zarncore::config::kErrorLevelError, "$$$/test/Visit=Visit failed.", 105, 99);
    });
    errors.SetReportSink(zarncore::config::ErrorManager::ReportSink());
    EXPECT_EQ(1, visits);
    ASSERT_EQ(1u, sunk.size());
    EXPECT_EQ(99, sunk[0].code);
}

// --- popup menu placement and width ------------------------------------------------------

TEST(PopupMenuPlacement, BelowTheRectangleLeftOrRightAligned)
{
    const RectT<long> screen(0, 0, 1280, 1024);
    struct Case {
        const char* name;
        RectT<long> rect;
        long estimate;
        RectT<long> workArea;
        bool rightAligned;
        long x, y;
    };
    const Case cases[] = {
        {"room on the right", RectT<long>(100, 50, 80, 20), 120, screen, false, 100, 70},
        {"exactly fits", RectT<long>(1160, 50, 80, 20), 120, screen, false, 1160, 70},
        {"one pixel short: right edge on the rectangle's", RectT<long>(1161, 50, 80, 20), 120, screen, true, 1241, 70},
        {"rectangle past the work area's right edge", RectT<long>(1250, 50, 80, 20), 120, screen, true, 1280, 70},
        {"left of a monitor whose work area starts further right", RectT<long>(1270, 10, 40, 20), 100,
         RectT<long>(1300, 0, 1024, 768), false, 1300, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OS_PopupMenuPlacement p = zarnui::ui::UI_PlacePopupMenuBelow(c.rect, c.estimate, c.workArea);
        const unsigned base = TPM_RETURNCMD | TPM_NONOTIFY | TPM_VERTICAL;
        EXPECT_EQ(c.rightAligned ? base | TPM_RIGHTALIGN : base, p.flags);
        EXPECT_EQ(c.x, p.position.x);
        EXPECT_EQ(c.y, p.position.y);
    }
}

TEST_F(NativeNodeManager, MenuWidthEstimateFollowsTheWidestTextAndTheCheckColumn)
{
    TestWindowP window(new TestWindow());
    window->Create(RectT<long>(0, 0, 100, 100), WS_POPUP);
    intrusive_ptr<OS_Menu> menu = zarnui::utility::CreateOSMenu();
    HMENU native = static_cast<OS_Menu_WIN*>(menu.get())->GetHMenu();
    const long empty = zarnui::ui::UI_EstimateOSMenuWidth(native, *menu, window->Handle());
    EXPECT_EQ(2 * GetSystemMetrics(SM_CXMENUCHECK) + 2 * GetSystemMetrics(SM_CXEDGE) + 18, empty);

    menu->AppendItem(reinterpret_cast<const zarnui::UTF16Char*>(L"A"));
    const long shortText = zarnui::ui::UI_EstimateOSMenuWidth(native, *menu, window->Handle());
    menu->AppendItem(reinterpret_cast<const zarnui::UTF16Char*>(L"A much longer item text"));
    menu->AppendSeparator();
    const long longText = zarnui::ui::UI_EstimateOSMenuWidth(native, *menu, window->Handle());
    EXPECT_GT(shortText, empty);
    EXPECT_GT(longText, shortText + 50);

    MENUINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIM_STYLE;
    info.dwStyle = MNS_NOCHECK;
    ASSERT_TRUE(SetMenuInfo(native, &info));
    EXPECT_EQ(longText - 2 * GetSystemMetrics(SM_CXMENUCHECK),
              zarnui::ui::UI_EstimateOSMenuWidth(native, *menu, window->Handle()));
}

// --- errors of the menu calls ------------------------------------------------------------


TEST_F(NativeNodeManager, MenusRefuseForeignMenusAndNodesOutsideWindows)
{
    TestWindowP window(new TestWindow());
    window->Create(RectT<long>(0, 0, 100, 100), WS_POPUP);
    TestNodeP inside = MakeNode("inside");
    window->ChildPushBack(inside);
    TestNodeP loose = MakeNode("loose");
    intrusive_ptr<OS_Menu> native = zarnui::utility::CreateOSMenu();
    native->AppendItemID(UTF16String(L"Item"), 1);
    ForeignMenu foreign;

    struct Case {
        const char* name;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"context menu, foreign menu",
         [&] { zarnui::ui::UI_DoContextMenu(foreign, *inside, PointT<float>(1, 1)); }},
        {"popup menu, foreign menu",
         [&] { zarnui::ui::UI_DoPopupMenu(foreign, *inside, RectT<float>(0, 0, 10, 10), false); }},
        {"context menu, no window", [&] { zarnui::ui::UI_DoContextMenu(*native, *loose, PointT<float>(1, 1)); }},
        {"popup menu beside, no window",
         [&] { zarnui::ui::UI_DoPopupMenu(*native, *loose, RectT<float>(0, 0, 10, 10), true); }},
        {"native popup, no window",
         [&] { zarnui::ui::UI_DoOSPopupMenu(*native, *loose, RectT<float>(0, 0, 10, 10), false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RaisesError(c.call, 105, 21));
        EXPECT_FALSE(manager.IsZARNPopupMenuOnscreen()) << "the depth is lowered when the error passes";
        EXPECT_TRUE(manager.GetToolTipManager()->GetTipsEnabled()) << "the tooltip suspension ended";
        EXPECT_EQ(nullptr, zarnui::automateui::ActionPlayer::GetCurrentContextMenu());
    }
}

} // namespace
