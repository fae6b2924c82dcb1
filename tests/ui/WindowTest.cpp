// The native window node and its message procedure with real windows: the
// class, the property, attachment and lookup, where unconsumed messages go,
// closing, sizing and minimising, opacity and the structure rectangle,
// timers, errors stopped inside the procedure, and the translation of posted
// mouse and key messages. Nothing here needs the foreground or the pointer.
#include "WindowTestSupport.h"

#include "EventTestSupport.h"
#include "OS_ModifierKeys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <thread>

using namespace zarntest;
using zarnui::ui::UI_Node;
using zarnui::ui::UI_NodeTimerData;

namespace {

// The tests spell out the class and property names themselves, so both literals must equal the
// strings the library registers and sets. With a different spelling GetClassInfoW and GetPropW
// find nothing.
const wchar_t kClassName[] = L"SkarvenLord - Window Class";
const wchar_t kProperty[] = L"zarnui::ui::OS_Window::property";

// Members are destroyed in reverse order of declaration, so windows goes first and the logs, the
// host record and the node manager are still there while a native window closes. New members that
// a window writes to belong above windows.
class WindowTest : public ::testing::Test {
protected:
    WindowTest()
    {
        // Host functions installed on the windows record through this pointer, so it has to be set
        // before the first window is created. Clearing the reports lets a test compare the report
        // count with an absolute number.
        CurrentHostLog() = &host;
        zarncore::config::ErrorManager::Get().ClearReports();
    }
    ~WindowTest() override
    {
        // Members of a derived fixture and the locals of the test body are gone by now, so these
        // are normally the last references. Dropping them here closes the windows while
        // CurrentHostLog still points at host.
        for (TestWindowP& w : windows)
            w.reset();
        // Messages left in the queue are dispatched before the log pointer becomes null.
        PumpFor(0);
        CurrentHostLog() = nullptr;
        zarncore::config::ErrorManager::Get().SetReportSink(zarncore::config::ErrorManager::ReportSink());
        // The key state belongs to the thread and outlives the fixture. Without this reset a Shift
        // or Num Lock set through SetKeys would leak into the next test.
        BYTE keys[256] = {};
        SetKeyboardState(keys);
    }

    // The rectangle holds x, y, width and height, so the default window is 200 by 150 at (40, 40).
    // With hostFunction false, unconsumed messages go to the platform's default procedure and
    // nothing is entered in host. The default style lacks WS_VISIBLE, so the window starts hidden.
    TestWindowP MakeWindow(RectT<long> rect = RectT<long>(40, 40, 200, 150), bool hostFunction = true,
                           unsigned long style = WS_POPUP)
    {
        TestWindowP w(new TestWindow(&log));
        if (hostFunction)
            w->UI_SetClientOSEventFunc(&HostMessageFunction);
        // Never activated: other programs' tests may need the foreground.
        w->Create(rect, style, WS_EX_NOACTIVATE);
        // The fixture's own reference keeps the window alive after the test drops its local one. A
        // test that wants the node destroyed early must clear windows as well.
        windows.push_back(w);
        log.clear(); // what the creation itself told the node
        return w;
    }

    // Posts the message and dispatches what is queued, untranslated, so that
    // the key state it is read with is the one set before.
    void Post(HWND hwnd, unsigned message, unsigned wParam, long lParam)
    {
        // TranslateMessage is left out on purpose: it would turn a WM_KEYDOWN into an additional
        // WM_CHAR, and the tests count exactly one record per posted key message. The loop drains
        // the whole thread queue, so other pending messages are dispatched here too.
        PostMessageW(hwnd, message, wParam, lParam);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
    }

    // Replaces the whole key table of the thread, so a key not listed counts as up and a later
    // call undoes an earlier one. Bit 0x80 means held down and bit 0x01 means toggled on, which is
    // why Num Lock gets the low bit.
    static void SetKeys(std::initializer_list<int> down, bool numLock = false)
    {
        BYTE keys[256] = {};
        for (int vk : down)
            keys[vk] = 0x80;
        if (numLock)
            keys[VK_NUMLOCK] = 0x01;
        SetKeyboardState(keys);
    }

    TestNodeManager manager;
    HostLog host;
    std::vector<std::string> log;
    std::vector<std::string> events; // nodes' logs; outlives the windows
    std::vector<TestWindowP> windows;
};

// Masking to 16 bits lets negative coordinates survive the packing: -5000 becomes 0xEC78 in its
// half, and a receiver that reads the half as a signed short gets -5000 back. Unmasked, the sign
// bits of x could not be told from y.
long MouseLParam(int x, int y) { return long(MAKELPARAM(unsigned(x) & 0xFFFF, unsigned(y) & 0xFFFF)); }

// --- class, property, attachment ----------------------------------------------------------------------

TEST_F(WindowTest, ClassIsRegisteredOnceWithDoubleClicksAndTheLibraryProcedure)
{
    EnsureWindowClass();
    HINSTANCE instance = GetModuleHandleW(nullptr);
    OS_Window::UI_Initialize(instance); // a second call changes nothing and raises nothing
    WNDCLASSW wc = {};
    ASSERT_TRUE(GetClassInfoW(instance, kClassName, &wc));
    EXPECT_EQ(UINT(CS_DBLCLKS), wc.style);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(&OS_Window::StaticOSWindowWndProc), wc.lpfnWndProc);
    // With no class cursor the system does not restore a cursor of its own on mouse moves, and
    // with no background brush the default procedure erases nothing. Both are left to the window.
    EXPECT_EQ(nullptr, wc.hCursor);
    EXPECT_EQ(nullptr, wc.hbrBackground);
    EXPECT_EQ(0, wc.cbWndExtra);

    WNDCLASSW again = wc;
    // The last error is cleared first, so that the code checked below must come from this
    // RegisterClassW call and not from an earlier failure.
    SetLastError(0);
    EXPECT_EQ(0, RegisterClassW(&again));
    EXPECT_EQ(DWORD(ERROR_CLASS_ALREADY_EXISTS), GetLastError());
}

TEST_F(WindowTest, PropertyFindsTheWindowOnItsOwnThreadOnly)
{
    TestWindowP w = MakeWindow();
    HWND hwnd = w->Handle();
    ASSERT_TRUE(hwnd);
    EXPECT_EQ("OS_Window", w->UI_GetNodeID());
    // GetPropW returns an untyped pointer, so the comparison is by raw address. The cast to
    // OS_Window* matters because the property stores the base class pointer, which need not have
    // the same address as the derived object.
    EXPECT_EQ(static_cast<OS_Window*>(w.get()), GetPropW(hwnd, kProperty));
    EXPECT_EQ(w.get(), OS_Window::UI_GetWindow(hwnd));
    EXPECT_TRUE(OS_Window::UI_IsOSWindowType(hwnd));
    EXPECT_EQ(nullptr, OS_Window::UI_GetWindow(nullptr));
    EXPECT_TRUE(w->UI_ReceivesEventsFromOS());
    EXPECT_NE(nullptr, w->UI_GetTimerManager(false));

    // Starts as the valid pointer, so a null afterwards shows that the lookup on the other thread
    // ran and refused. The thread is joined at once, which makes the unsynchronised access to the
    // variable harmless.
    OS_Window* fromOtherThread = w.get();
    std::thread([&] { fromOtherThread = OS_Window::UI_GetWindow(hwnd); }).join();
    EXPECT_EQ(nullptr, fromOtherThread);
}

TEST_F(WindowTest, CreationWithoutTheNodeAsParameterFails)
{
    EnsureWindowClass();
    // The last argument is the creation parameter through which the procedure learns its node.
    // With null there it rejects the creation, and CreateWindowExW returns null.
    HWND hwnd = CreateWindowExW(0, kClassName, L"orphan", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                nullptr);
    EXPECT_EQ(nullptr, hwnd);
    if (hwnd)
        DestroyWindow(hwnd);
}

TEST_F(WindowTest, AdoptedWindowIsRoutedToTheNodeAndDetachesCleanly)
{
    // A window of a system class, created without the library, stands in for one that belongs to
    // other code. The test keeps ownership: detaching hands the handle back without destroying it,
    // so DestroyWindow at the end is the test's job.
    HWND edit = CreateWindowExW(0, L"STATIC", L"adopted", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr, nullptr,
                                nullptr);
    ASSERT_TRUE(edit);
    EXPECT_FALSE(OS_Window::UI_IsOSWindowType(edit));
    TestWindowP w(new TestWindow(&log));
    w->UI_SetClientOSEventFunc(&HostMessageFunction);
    w->UI_AttachWindow(edit);
    EXPECT_TRUE(OS_Window::UI_IsOSWindowType(edit)); // another class, but the library's procedure
    EXPECT_EQ(w.get(), OS_Window::UI_GetWindow(edit));

    SendMessageW(edit, WM_USER + 3, 5, 6);
    const HostLog::Entry* e = host.Last(WM_USER + 3);
    ASSERT_TRUE(e);
    EXPECT_EQ(5u, e->wParam);
    EXPECT_EQ(6, e->lParam);

    EXPECT_EQ(edit, w->UI_DetachOSWindow());
    EXPECT_EQ(nullptr, GetPropW(edit, kProperty));
    EXPECT_EQ(nullptr, w->GetPlatformWindow(false));
    // The entry from the first WM_USER + 3 must go, otherwise the check below would find that one.
    host.entries.clear();
    SendMessageW(edit, WM_USER + 3, 5, 6); // no window now: the default procedure
    EXPECT_FALSE(host.Saw(WM_USER + 3));
    DestroyWindow(edit);
}

// --- default handling ----------------------------------------------------------------------------------

TEST_F(WindowTest, UnconsumedMessagesReachTheHostFunctionElseTheDefaultProcedure)
{
    TestWindowP w = MakeWindow();
    // Messages listed in swallow are answered by the host function with swallowResult and do not
    // go on to the default procedure. The 42 must therefore come back unchanged as the result of
    // SendMessageW.
    host.swallow = {WM_USER + 9};
    host.swallowResult = 42;
    EXPECT_EQ(42, SendMessageW(w->Handle(), WM_USER + 9, 1, 2)); // the host's result is the message's
    EXPECT_TRUE(host.Saw(WM_USER + 9));

    // A menu command reaches the recorder and then the host function.
    SendMessageW(w->Handle(), WM_COMMAND, MAKEWPARAM(77, 0), 0);
    const HostLog::Entry* command = host.Last(WM_COMMAND);
    ASSERT_TRUE(command);
    EXPECT_EQ(77u, LOWORD(command->wParam));

    // Without a host function the platform's default procedure answers.
    TestWindowP plain = MakeWindow(RectT<long>(0, 0, 50, 50), false);
    // The window text is stored and returned by the default procedure through WM_SETTEXT and
    // WM_GETTEXT. Reading the same title back shows that both messages got there.
    SetWindowTextW(plain->Handle(), L"title text");
    wchar_t text[32] = {};
    GetWindowTextW(plain->Handle(), text, 32);
    EXPECT_STREQ(L"title text", text);
}

TEST_F(WindowTest, PlainWindowLeavesPaintingAndErasingToTheDefault)
{
    TestWindowP plain = MakeWindow();
    TestWindowP drawn = MakeWindow();
    // The flag decides who owns painting: with it set, the window consumes the erase and the
    // paint, and the host function hears of neither.
    drawn->pinxel = true; // no supplier: nothing draws, but the paint is its own
    // The host log is cleared before each send, so a hit can only come from the window just
    // addressed.
    for (unsigned m : {unsigned(WM_ERASEBKGND), unsigned(WM_PAINT)}) {
        SCOPED_TRACE(m);
        host.entries.clear();
        SendMessageW(plain->Handle(), m, 0, 0);
        EXPECT_TRUE(host.Saw(m));
        host.entries.clear();
        SendMessageW(drawn->Handle(), m, 0, 0);
        EXPECT_FALSE(host.Saw(m));
    }
    // An empty client area leaves the paint to the default procedure.
    TestWindowP empty = MakeWindow(RectT<long>(0, 0, 0, 0));
    empty->pinxel = true;
    host.entries.clear();
    SendMessageW(empty->Handle(), WM_PAINT, 0, 0);
    EXPECT_TRUE(host.Saw(WM_PAINT));

    // A window without supplier validates what it cannot draw.
    InvalidateRect(drawn->Handle(), nullptr, FALSE);
    SendMessageW(drawn->Handle(), WM_PAINT, 0, 0);
    // As long as a visible window has an update region, the system keeps generating WM_PAINT for
    // it. A paint handler that draws nothing must still empty the region, or the message loop
    // would spin.
    EXPECT_FALSE(GetUpdateRect(drawn->Handle(), nullptr, FALSE));
}

// --- closing ------------------------------------------------------------------------------------------------

class RefusingContainer : public zarnui::ui::UI_Container {
public:
    bool refuse = true;
    int asked = 0;
    // Starts as a non-null dummy handle, so that the later comparison with null proves GetFocus
    // was read and found no focus window. A null start value would pass without the request being
    // made.
    HWND focusWhenAsked = reinterpret_cast<HWND>(1);
    // Counts the request and notes the focus window at that very moment, then either refuses or
    // lets the base class carry out the removal. The same container can thus play both halves of
    // the close test.
    bool ChildRequestRemove(intrusive_ptr<UI_Node> child) override
    {
        ++asked;
        focusWhenAsked = GetFocus();
        return refuse ? false : UI_Container::ChildRequestRemove(child);
    }
};

TEST_F(WindowTest, CloseAsksTheParentContainerWhichMayRefuse)
{
    RefusingContainer container;
    TestWindowP w = MakeWindow();
    HWND hwnd = w->Handle();
    container.ChildPushBack(w);
    host.entries.clear();
    // The close ends with the container's refusal: the result is 0, the native window stays, and
    // the host function is not told, because the default procedure would destroy the window.
    EXPECT_EQ(0, SendMessageW(hwnd, WM_CLOSE, 0, 0));
    EXPECT_EQ(1, container.asked);
    EXPECT_EQ(nullptr, container.focusWhenAsked);
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_FALSE(host.Saw(WM_CLOSE)); // refused: the default procedure never sees it
    EXPECT_EQ(1u, container.ChildSize());

    // This time the base class removes the child, and the removal takes the native window down
    // with it. The node object itself lives on through w, with no platform window attached.
    container.refuse = false;
    SendMessageW(hwnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, container.ChildSize());
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(nullptr, w->GetPlatformWindow(false));
    // The log covers both attempts and holds one pair of entries, so the refused close reported
    // nothing. The order of the two entries is part of what is checked.
    EXPECT_EQ((std::vector<std::string>{"duringClose", "postClose"}), log);
}

// Here no container can be asked, so WM_CLOSE passes to the default procedure, which calls
// DestroyWindow. The node must then notice the destruction and let go of its handle, as the null
// lookups show.
TEST_F(WindowTest, WindowWithoutParentClosesThroughTheDefaultProcedure)
{
    TestWindowP w = MakeWindow(RectT<long>(0, 0, 60, 60), false);
    HWND hwnd = w->Handle();
    SendMessageW(hwnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(nullptr, OS_Window::UI_GetWindow(hwnd));
    EXPECT_EQ(nullptr, w->GetPlatformWindow(false));
    EXPECT_EQ((std::vector<std::string>{"duringClose", "postClose"}), log);
}

TEST_F(WindowTest, NodeDestroyedFirstDestroysItsNativeWindow)
{
    TestWindowP w = MakeWindow();
    HWND hwnd = w->Handle();
    // The fixture's reference has to go first. Otherwise w.reset() would not release the last one,
    // and the node and its native window would both survive.
    windows.clear();
    w.reset();
    EXPECT_FALSE(IsWindow(hwnd));
}

// --- size, minimise, geometry -------------------------------------------------------------------------------

TEST_F(WindowTest, SizeChangesReachTheNodeExceptAroundAMinimiseToTheSameSize)
{
    TestWindowP w = MakeWindow(RectT<long>(0, 0, 200, 150));
    HWND hwnd = w->Handle();
    // Swallowing the command keeps the real window at 200x150. The WM_SIZE messages in the table
    // are made up by the test, so the sizes in them reach the node without the window changing.
    host.swallow = {WM_SYSCOMMAND}; // the minimise command is seen, but the window stays as it is
    log.clear();

    struct Step {
        const char* name;
        unsigned message;
        unsigned wParam;
        long lParam;
        std::vector<std::string> expected;
    };
    // The steps depend on each other and must stay in this order. The minimise command saves
    // 200x150; the minimised size is not reported, and the restore to 200x150 is suppressed
    // because it matches. The saved size is used up by that, so the same message once more is
    // reported. After the second minimise the size 90x60 differs and is reported too.
    const Step steps[] = {
        {"size", WM_SIZE, SIZE_RESTORED, MAKELPARAM(120, 80), {"size 120x80"}},
        {"minimise command saves 200x150", WM_SYSCOMMAND, SC_MINIMIZE, 0, {}},
        {"minimised", WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(0, 0), {}},
        {"restored to the saved size", WM_SIZE, SIZE_RESTORED, MAKELPARAM(200, 150), {}},
        {"the same size again", WM_SIZE, SIZE_RESTORED, MAKELPARAM(200, 150), {"size 200x150"}},
        {"minimised again", WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(0, 0), {}},
        {"restored to another size", WM_SIZE, SIZE_RESTORED, MAKELPARAM(90, 60), {"size 90x60"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        log.clear();
        host.entries.clear();
        // Sent directly instead of posted, so the log is complete when the call returns and other
        // queued messages cannot mix into it.
        SendMessageW(hwnd, s.message, s.wParam, s.lParam);
        EXPECT_EQ(s.expected, log);
        EXPECT_TRUE(host.Saw(s.message)); // default handling follows in every case
    }
}

TEST_F(WindowTest, GeometryIsTheClientAreaOnTheScreen)
{
    TestWindowP w = MakeWindow(RectT<long>(30, 40, 200, 100));
    // The argument chooses the origin: false puts the rectangle at (0, 0), true at the position
    // within the parent, which for a window without a parent is the screen.
    EXPECT_EQ(RectT<long>(0, 0, 200, 100), w->UI_GetLocalRect(false));
    EXPECT_EQ(RectT<long>(30, 40, 200, 100), w->UI_GetLocalRect(true));
    EXPECT_EQ(RectT<float>(0, 0, 200, 100), w->UI_GetLocalRectF(false));
    EXPECT_EQ(ScaleMatrixT<float>(30, 40, 1, 1), w->UI_GetSelfToParentMatrix());
    EXPECT_EQ(RectT<long>(30, 40, 200, 100), w->UI_GetGlobalStructureRect());

    // The edges are rounded, not the size. Left 10.5 becomes 11 and right 10.5 + 99.5 = 110 stays
    // 110, so the width is 99 although 99.5 alone would round to 100. Top 20.4 becomes 20 and
    // bottom 70.6 becomes 71, which gives height 51.
    w->UI_SetLocalRectF(RectT<float>(10.5f, 20.4f, 99.5f, 50.2f)); // edges to the nearest, halves up
    EXPECT_EQ(RectT<long>(11, 20, 99, 51), w->UI_GetGlobalStructureRect());
    // A move changes the position and keeps the 99 by 51 size.
    w->UI_Move(PointT<long>(5, 6));
    EXPECT_EQ(RectT<long>(5, 6, 99, 51), w->UI_GetGlobalStructureRect());
    // A rectangle that is no number has no pixels: refused, the window stays.
    EXPECT_TRUE(RaisesError([&] { w->UI_SetLocalRectF(RectT<float>(std::nanf(""), 0, 10, 10)); }, 105, 25));
    // An infinite width is refused with the same error as a rectangle that is not a number. The
    // check after it shows that neither call moved the window.
    EXPECT_TRUE(RaisesError([&] { w->UI_SetLocalRectF(RectT<float>(0, 0, HUGE_VALF, 10)); }, 105, 25));
    EXPECT_EQ(RectT<long>(5, 6, 99, 51), w->UI_GetGlobalStructureRect());

    // A child window is placed in its parent window's client area.
    TestWindowP child(new TestWindow);
    // The native parent is given at creation, and the node is added to the tree separately on the
    // next line. Both links are needed: one places the window, the other makes w the parent node.
    child->Create(RectT<long>(15, 25, 40, 30), WS_CHILD | WS_VISIBLE, WS_EX_NOACTIVATE, w->Handle());
    w->ChildPushBack(child);
    EXPECT_EQ(ScaleMatrixT<float>(15, 25, 1, 1), child->UI_GetSelfToParentMatrix());
    EXPECT_EQ(RectT<long>(15, 25, 40, 30), child->UI_GetLocalRect(true));
    // Global coordinates add up along the chain: parent on the screen, child in the parent, point
    // in the child. That is 5 + 15 + 1 = 21 across and 6 + 25 + 2 = 33 down.
    EXPECT_EQ(PointT<float>(5 + 15 + 1, 6 + 25 + 2), child->UI_LocalToGlobalF(PointT<float>(1, 2)));
    EXPECT_EQ(w.get(), child->UI_GetParentOSNode());
    w->ChildRemove(child);
}

// Detaching hides a window, and attaching it again shows it if it was shown when it was detached.
// The steps run through both cases, so a window the caller hid on purpose does not reappear
// because it got a new parent.
TEST_F(WindowTest, ShowHideAndDetachFromTheTree)
{
    TestWindowP parent = MakeWindow(RectT<long>(0, 0, 100, 100), true, WS_POPUP | WS_VISIBLE);
    TestWindowP w = MakeWindow(RectT<long>(0, 0, 50, 50), true, WS_POPUP);
    EXPECT_FALSE(w->UI_IsShown());
    w->UI_Show(true);
    EXPECT_TRUE(w->UI_IsShown());
    EXPECT_TRUE(w->UI_AreAllParentsVisible());

    parent->ChildPushBack(w);
    parent->ChildRemove(w); // detached while shown: hidden
    EXPECT_FALSE(w->UI_IsShown());
    parent->ChildPushBack(w); // and shown again with a parent
    EXPECT_TRUE(w->UI_IsShown());
    // Hiding the parent affects what w reports about its ancestors. The parent is shown again
    // before the next step, so that the last attachment is judged by w's own state alone.
    parent->UI_Show(false);
    EXPECT_FALSE(w->UI_AreAllParentsVisible());
    parent->UI_Show(true);
    w->UI_Show(false); // hidden while attached
    parent->ChildRemove(w);
    parent->ChildPushBack(w); // hidden when detached: stays hidden
    EXPECT_FALSE(w->UI_IsShown());
    parent->ChildRemove(w);

    w->UI_SetDisabled(true);
    EXPECT_FALSE(IsWindowEnabled(w->Handle()));
    w->UI_SetDisabled(false);
    EXPECT_TRUE(IsWindowEnabled(w->Handle()));
}

TEST_F(WindowTest, PopupBornWindowBecomesAChildUnderANativeParent)
{
    TestWindowP parent = MakeWindow(RectT<long>(0, 0, 100, 100), true, WS_POPUP | WS_VISIBLE);
    // The using declaration makes the inherited method callable from the test, so it can be driven
    // directly.
    struct PopupBorn : TestWindow {
        using OS_Window::UI_SynchronizeParentForPopupBornWindow;
    };
    intrusive_ptr<PopupBorn> w(new PopupBorn);
    w->Create(RectT<long>(0, 0, 30, 30), WS_POPUP | WS_BORDER | WS_DLGFRAME | WS_VISIBLE | WS_CLIPCHILDREN,
              WS_EX_NOACTIVATE);
    w->UI_SynchronizeParentForPopupBornWindow(); // no parent window: hidden
    EXPECT_FALSE(w->UI_IsShown());
    parent->ChildPushBack(w);
    // With a native parent now in the tree, the popup is converted to a child window. The later
    // checks read the native style and GetParent to see that both the style and the parent link
    // changed.
    w->UI_SynchronizeParentForPopupBornWindow();
    w->UI_SynchronizeParent();
    const long style = GetWindowLongW(w->Handle(), GWL_STYLE);
    EXPECT_TRUE(style & WS_CHILD);
    // WS_POPUP and WS_CHILD exclude each other, and a child should not keep the popup's frame.
    // Bits that have nothing to do with this, such as WS_CLIPCHILDREN, must come through the
    // conversion.
    EXPECT_FALSE(style & (WS_POPUP | WS_BORDER | WS_DLGFRAME));
    EXPECT_TRUE(style & WS_CLIPCHILDREN);
    EXPECT_EQ(parent->Handle(), GetParent(w->Handle()));
    parent->ChildRemove(w);
}

TEST_F(WindowTest, OpacitySetsTheLayeredStyleAndAlpha)
{
    TestWindowP w = MakeWindow();
    // Reduces the extended style to the two bits that opacity controls, so WS_EX_NOACTIVATE from
    // the creation does not disturb the comparisons.
    auto ex = [&] { return GetWindowLongW(w->Handle(), GWL_EXSTYLE) & (WS_EX_LAYERED | WS_EX_TRANSPARENT); };
    // Values of 1 and above count as opaque and need no layered window. A value that is not a
    // number is treated the same way and leaves the style untouched.
    w->UI_SetOpacity(1.5f);
    EXPECT_EQ(0, ex());
    w->UI_SetOpacity(std::nanf(""));
    EXPECT_EQ(0, ex());
    w->UI_SetOpacity(0.5f);
    EXPECT_EQ(WS_EX_LAYERED | WS_EX_TRANSPARENT, ex());
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(w->Handle(), nullptr, &alpha, &flags));
    // 0.5 * 255 is 127.5, which is rounded up to 128; cutting off the fraction would give 127.
    EXPECT_EQ(128, alpha);
    EXPECT_EQ(DWORD(LWA_ALPHA), flags);
    // A negative opacity still counts as translucent, so both style bits stay. Going back to 1
    // must remove them again.
    w->UI_SetOpacity(-0.1f);
    EXPECT_EQ(WS_EX_LAYERED | WS_EX_TRANSPARENT, ex());
    w->UI_SetOpacity(1);
    EXPECT_EQ(0, ex());
}

TEST_F(WindowTest, StructureRectIsTheMaximumTrackingSizeWhileApplied)
{
    TestWindowP w = MakeWindow(RectT<long>(0, 0, 200, 100), true, WS_OVERLAPPEDWINDOW);
    auto maxTrack = [&] {
        MINMAXINFO info = {};
        // Preset to a value that no real limit has, so an unanswered message would be
        // recognisable.
        info.ptMaxTrackSize = POINT{-7, -7};
        SendMessageW(w->Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        return info.ptMaxTrackSize;
    };
    {
        // The rectangle applies for the lifetime of this object. Objects nest: the inner one
        // replaces 3000x2500 by 640x480, its destructor brings the outer size back, and after the
        // outer scope the limit is no longer imposed.
        OS_Window::SetGlobalStructureRect outer(w.get(), RectT<long>(0, 0, 3000, 2500));
        EXPECT_EQ(3000, maxTrack().x);
        {
            OS_Window::SetGlobalStructureRect inner(w.get(), RectT<long>(0, 0, 640, 480));
            EXPECT_EQ(480, maxTrack().y);
        }
        EXPECT_EQ(2500, maxTrack().y);
    }
    EXPECT_NE(3000, maxTrack().x);

    // Larger than the screen, yet not clamped to it.
    const RectT<long> big(-20, -10, 1500, 1200);
    // A window with a sizing frame is held to the maximum tracking size, which by default is about
    // the size of the screen. Unless the wanted size is reported as that maximum during the
    // change, 1500x1200 could be cut down.
    w->UI_SetGlobalStructureRect(big);
    EXPECT_EQ(big, w->UI_GetGlobalStructureRect());

}

// --- messages the node manager hears about ---------------------------------------------------------------

TEST_F(WindowTest, ActivationSizeMoveAndCaptureLossReachTheNodeManager)
{
    // Logs the enumerator as a number. The expected values follow the order of the messages sent
    // below, not the WA_ constants: WA_ACTIVE gives 0, WA_CLICKACTIVE gives 1 and WA_INACTIVE
    // gives 2.
    struct ActivationWindow : TestWindow {
        using TestWindow::TestWindow;
        void UI_ActivationChanged(WindowActivation a) override { Log("activation " + std::to_string(int(a))); }
    };
    intrusive_ptr<ActivationWindow> w(new ActivationWindow(&log));
    w->UI_SetClientOSEventFunc(&HostMessageFunction);
    w->Create(RectT<long>(0, 0, 50, 50), WS_POPUP, WS_EX_NOACTIVATE);
    HWND hwnd = w->Handle();
    host.swallow = {WM_ACTIVATE}; // seen by the host, never acted on natively
    host.entries.clear();

    log.clear();
    // The 7 is no valid activation state. It must cause no notification, yet still go on to the
    // host function, hence three log entries against four host entries.
    for (unsigned state : {unsigned(WA_ACTIVE), unsigned(WA_CLICKACTIVE), unsigned(WA_INACTIVE), 7u})
        SendMessageW(hwnd, WM_ACTIVATE, state, 0);
    EXPECT_EQ((std::vector<std::string>{"activation 0", "activation 1", "activation 2"}), log);
    EXPECT_EQ(4, host.Count(WM_ACTIVATE));

    // The flag in wParam tells whether the application is gaining or losing activation, and the
    // manager's answer has to follow it in both directions.
    SendMessageW(hwnd, WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_FALSE(manager.IsApplicationFrontmost());
    SendMessageW(hwnd, WM_ACTIVATEAPP, TRUE, 0);
    EXPECT_TRUE(manager.IsApplicationFrontmost());
    EXPECT_EQ(2, host.Count(WM_ACTIVATEAPP)); // the default handling comes first

    // The system brackets a user's drag of the window or its border with these two messages. The
    // manager's state must be cleared by the second, or it would report resizing forever.
    SendMessageW(hwnd, WM_ENTERSIZEMOVE, 0, 0);
    EXPECT_TRUE(manager.IsUserResizing());
    SendMessageW(hwnd, WM_EXITSIZEMOVE, 0, 0);
    EXPECT_FALSE(manager.IsUserResizing());

    EventNodeP node = MakeEventNode("dragged");
    w->ChildPushBack(node);
    intrusive_ptr<zarnui::ui::InputCapture> capture(
        new zarnui::ui::InputCapture(node, Mouse(MouseEvent::kActionDown, 1, 1)));
    // The capture is started through the manager directly, so no pointer is needed. The local
    // reference keeps the object alive after the manager drops it, which allows the check that it
    // was cancelled.
    manager.BeginInputCapture(capture);
    ASSERT_TRUE(manager.GetActiveInputCapture(nullptr));
    SendMessageW(hwnd, WM_CAPTURECHANGED, 0, 0);
    EXPECT_FALSE(manager.GetActiveInputCapture(nullptr));
    EXPECT_TRUE(capture->HasBeenCancelled());
    EXPECT_TRUE(host.Saw(WM_CAPTURECHANGED));
    w->DeleteChildren();
}

// --- timers --------------------------------------------------------------------------------------------------

TEST_F(WindowTest, NativeTimersFireNodeTimers)
{
    TestWindowP w = MakeWindow();
    EventNodeP node = MakeEventNode("ticker");
    w->ChildPushBack(node);
    node->AttachLog(&events);
    // The first argument is the period and the second the id that appears in the log as "timer 5".
    node->UI_InstallTimer(0.02f, 5);
    ASSERT_EQ(1u, node->InstalledTimers().size());
    // Waiting for two events shows that the timer repeats and does not stop after its first shot.
    EXPECT_TRUE(PumpUntil([&] { return events.size() >= 2; }));
    EXPECT_EQ("ticker:timer 5", events.front());

    // The node's answer to a timer event decides whether the timer goes on. One more event arrives
    // and is declined. Pumping on afterwards shows that no further one follows and that the record
    // is gone from the node.
    node->timerResult = false; // declining ends the timer
    events.clear();
    EXPECT_TRUE(PumpUntil([&] { return !events.empty(); }));
    PumpFor(60);
    EXPECT_EQ(1u, events.size());
    EXPECT_EQ(0u, node->InstalledTimers().size());
    w->ChildRemove(node);
}

TEST_F(WindowTest, TimersInstalledBeforeTheNativeWindowExistsStartWithIt)
{
    TestWindowP w(new TestWindow(&log));
    // MakeWindow would create the native window at once, so this test registers the node with the
    // fixture by hand and calls Create later. Installing the timer in between is the point of the
    // test.
    windows.push_back(w);
    EventNodeP node = MakeEventNode("early");
    w->ChildPushBack(node);
    node->AttachLog(&events);
    node->UI_InstallTimer(0.02f, 6); // no native window yet
    w->Create(RectT<long>(40, 40, 200, 150), WS_POPUP, WS_EX_NOACTIVATE);
    EXPECT_TRUE(PumpUntil([&] { return !events.empty(); }));
    ASSERT_FALSE(events.empty());
    EXPECT_EQ("early:timer 6", events.front());
    w->ChildRemove(node);
}

TEST_F(WindowTest, TimerMessageWithAnIdNeverHandedOutIsPassedOn)
{
    TestWindowP w = MakeWindow();
    EventNodeP node = MakeEventNode("ticker");
    w->ChildPushBack(node);
    node->AttachLog(&events);
    node->UI_InstallTimer(100, 8); // a long period: only the posted messages below arrive
    // Kept for its address alone: after the removal the pointer must not be dereferenced, and it
    // is merely converted to a number below.
    UI_NodeTimerData* stale = node->InstalledTimers().front();
    ASSERT_TRUE(node->UI_RemoveTimer(8)); // the record is gone; its address is stale

    // Timer ids are the addresses of their records, so an id from the queue may refer to a record
    // that no longer exists. The procedure has to look the id up among the live ones before using
    // it as a pointer; unknown ids go on to the host function unchanged.
    const unsigned ids[] = {0x13572468u, 1u, unsigned(reinterpret_cast<uintptr_t>(stale))};
    for (unsigned id : ids) {
        SCOPED_TRACE(id);
        host.entries.clear();
        Post(w->Handle(), WM_TIMER, id, 0);
        const HostLog::Entry* e = host.Last(WM_TIMER);
        ASSERT_TRUE(e);
        EXPECT_EQ(id, e->wParam);
    }
    EXPECT_TRUE(events.empty());

    // A live record is dispatched and consumed.
    node->UI_InstallTimer(100, 9);
    host.entries.clear();
    // The same route with the address of an installed record: the timer fires once and the host
    // function does not hear of the message.
    Post(w->Handle(), WM_TIMER, unsigned(reinterpret_cast<uintptr_t>(node->InstalledTimers().front())), 0);
    EXPECT_EQ((std::vector<std::string>{"ticker:timer 9"}), events);
    EXPECT_FALSE(host.Saw(WM_TIMER));
    w->ChildRemove(node);
}

// --- errors inside the procedure ----------------------------------------------------------------------------------

TEST_F(WindowTest, ErrorsRaisedWhileHandlingAreReportedAndStoppedInTheProcedure)
{
    std::vector<zarncore::config::ErrorReport> reports;
    zarncore::config::ErrorManager::Get().SetReportSink(
        [&](const zarncore::config::ErrorReport& r) { reports.push_back(r); });
    TestWindowP w = MakeWindow();
    HWND hwnd = w->Handle();
    std::vector<InputRecord> records;
    InputNodeP node(new InputNode("thrower", RectT<float>(0, 0, 100, 100), &records));
    w->ChildPushBack(node);
    node->SetWantsFocus(true);
    ASSERT_TRUE(node->UI_GainKeyboardFocus());
    // Raises the library's own error type; the two numbers come back as facility and code in the
    // report. The key handler throws a standard exception instead, so both kinds are covered.
    auto raise = [] { zarncore::config::ThrowError(zarncore::config::kErrorLevelError, "$$$/test/Boom=Boom.", 103, 77); };
    node->onMouse = [&](const MouseEvent&) { raise(); };
    node->onKey = [&](const KeyboardEvent&) { throw std::runtime_error("key handler failed"); };
    w->onSizeChanged = [&] { raise(); };

    struct Entry {
        const char* name;
        unsigned message;
        unsigned wParam;
        long lParam;
        bool zarnError;
    };
    // One entry for each place where foreign code runs inside the procedure: a mouse handler, a
    // key handler, a size notification and the host function. The point (10, 10) lies in the node,
    // and the key reaches it because it holds the focus.
    const Entry entries[] = {
        {"mouse handler", WM_LBUTTONDOWN, MK_LBUTTON, MouseLParam(10, 10), true},
        {"key handler", WM_KEYDOWN, 'K', 1, false},
        {"size notification", WM_SIZE, SIZE_RESTORED, MAKELPARAM(10, 10), true},
        {"host function", WM_USER + 20, 0, 0, false},
    };
    host.hook = [](OS_Event* e) {
        if (e->GetMsg() == WM_USER + 20)
            throw std::runtime_error("host function failed");
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.name);
        reports.clear();
        // An exception must not travel out of a window procedure through the system's dispatch
        // code. It is caught there and reported once, and the message returns 0.
        EXPECT_EQ(0, SendMessageW(hwnd, e.message, e.wParam, e.lParam));
        ASSERT_EQ(1u, reports.size());
        if (e.zarnError) {
            EXPECT_EQ(103, reports[0].facility);
            EXPECT_EQ(77, reports[0].code);
        } else {
            // A standard exception carries no message key, so the report's key is empty; that is
            // how the two kinds are told apart.
            EXPECT_TRUE(reports[0].key.empty());
        }
    }
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_EQ(w.get(), OS_Window::UI_GetWindow(hwnd)); // the window still works
    host.hook = nullptr;
    w->ChildRemove(node);
}

TEST_F(WindowTest, FailingLastMessageStillDetachesTheHandle)
{
    TestWindowP w = MakeWindow();
    HWND hwnd = w->Handle();
    // WM_NCDESTROY is the last message a window receives, so there is no later chance to clean up.
    // The handle and the property must be released even though the host function throws while
    // handling it.
    host.hook = [](OS_Event* e) {
        if (e->GetMsg() == WM_NCDESTROY)
            throw std::runtime_error("host function failed at the end");
    };
    DestroyWindow(hwnd);
    host.hook = nullptr;
    EXPECT_EQ(1u, zarncore::config::ErrorManager::Get().GetReportCount());
    EXPECT_EQ(nullptr, w->GetPlatformWindow(false));
    EXPECT_EQ(nullptr, GetPropW(hwnd, kProperty));
}

// --- mouse translation --------------------------------------------------------------------------------------------

class WindowMouseTest : public WindowTest {
protected:
    // The nodes lie side by side across the 300 pixels of the client area: a takes x from 0, b
    // from 100 and c from 200. A test picks its target by x and subtracts the node's left edge to
    // get the local coordinate.
    void SetUp() override
    {
        w = MakeWindow(RectT<long>(50, 50, 300, 200));
        a = new InputNode("a", RectT<float>(0, 0, 100, 100), &records);
        b = new InputNode("b", RectT<float>(100, 0, 100, 100), &records);
        c = new InputNode("c", RectT<float>(200, 0, 100, 100), &records);
        for (InputNodeP n : {a, b, c})
            w->ChildPushBack(n);
    }
    // The nodes write into records, which is destroyed before the base fixture closes the window.
    // Taking them out of the tree here ensures that closing messages find no node with a dangling
    // log.
    void TearDown() override { w->DeleteChildren(); }

    // Returns the click counts in order of arrival; a negative action takes the records of all
    // kinds.
    std::vector<int> Clicks(int action = -1) const
    {
        std::vector<int> out;
        for (const InputRecord& r : records)
            if (action < 0 || r.action == action)
                out.push_back(r.clicks);
        return out;
    }

    TestWindowP w;
    InputNodeP a, b, c;
    std::vector<InputRecord> records;
};

TEST_F(WindowMouseTest, FourQuickPressesCountOneToFourOnDownAndUp)
{
    const long at = MouseLParam(20, 30);
    // Windows reports the second of two quick presses as a double click and starts over with the
    // third, so four presses arrive as down, double, down, double. Counting to 3 and 4 therefore
    // takes the window's own memory of the chain. A double click reaches the node as an ordinary
    // press with count 2.
    for (unsigned m : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP,
                       WM_LBUTTONDBLCLK, WM_LBUTTONUP})
        Post(w->Handle(), m, m == WM_LBUTTONUP ? 0 : MK_LBUTTON, at);
    EXPECT_EQ((std::vector<int>{1, 1, 2, 2, 3, 3, 4, 4}), Clicks());
    ASSERT_EQ(8u, records.size());
    EXPECT_EQ("a", records[0].node);
    EXPECT_EQ(MouseEvent::kActionDown, records[2].action);
    EXPECT_EQ(MouseEvent::kLeftButton, records[2].button);
    EXPECT_EQ(20, records[0].x);
    EXPECT_EQ(30, records[0].y);
}

TEST_F(WindowMouseTest, ClickCountsByButtonTimeAndMoves)
{
    const long at = MouseLParam(150, 50); // over b, at (50, 50) in its coordinates
    // Another button does not count up.
    Post(w->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    Post(w->Handle(), WM_LBUTTONUP, 0, at);
    Post(w->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    Post(w->Handle(), WM_LBUTTONUP, 0, at);
    Post(w->Handle(), WM_RBUTTONDOWN, MK_RBUTTON, at);
    Post(w->Handle(), WM_RBUTTONUP, 0, at);
    EXPECT_EQ((std::vector<int>{1, 1, 2, 2, 1, 1}), Clicks());
    EXPECT_EQ(MouseEvent::kRightButton, records.back().button);
    // The client x of 150 less b's left edge at 100.
    EXPECT_EQ(50, records.back().x);

    // A move right after a double click carries its count.
    records.clear();
    Post(w->Handle(), WM_MBUTTONDOWN, MK_MBUTTON, at);
    Post(w->Handle(), WM_MBUTTONUP, 0, at);
    Post(w->Handle(), WM_MBUTTONDBLCLK, MK_MBUTTON, at);
    Post(w->Handle(), WM_MBUTTONUP, 0, at);
    // The move lies 10 pixels away from the press in both directions and still carries the 2.
    // After a triple click, the next test expects the count to be dropped outside the double-click
    // area.
    Post(w->Handle(), WM_MOUSEMOVE, MK_MBUTTON, MouseLParam(160, 60));
    ASSERT_EQ(5u, records.size());
    EXPECT_EQ(MouseEvent::kActionMove, records[4].action);
    EXPECT_EQ(2, records[4].clicks);
    EXPECT_EQ(MouseEvent::kMiddleButton, records[4].button); // the held mask

    // After the double-click time the count starts again.
    records.clear();
    // Real waiting is needed, because the chain is judged by elapsed time. The extra 60 ms keep
    // the press clear of the limit.
    Sleep(GetDoubleClickTime() + 60);
    Post(w->Handle(), WM_MBUTTONDOWN, MK_MBUTTON, at);
    EXPECT_EQ((std::vector<int>{1}), Clicks());
}

TEST_F(WindowMouseTest, MoveAfterATripleClickKeepsItsCountOnlyNearThePress)
{
    // The system's double-click width spans both sides of the press, so half of it is the reach in
    // one direction. With a width of 4, a move to x = 22 still counts and one to x = 23 does not.
    const int half = GetSystemMetrics(SM_CXDOUBLECLK) / 2;
    auto triple = [&] {
        const long at = MouseLParam(20, 20);
        for (unsigned m : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP, WM_LBUTTONDOWN,
                           WM_LBUTTONUP})
            Post(w->Handle(), m, 0, at);
    };
    triple();
    Post(w->Handle(), WM_MOUSEMOVE, 0, MouseLParam(20 + half, 20));
    EXPECT_EQ(3, records.back().clicks);
    Post(w->Handle(), WM_MOUSEMOVE, 0, MouseLParam(20 + half + 1, 20)); // outside: the chain is broken
    EXPECT_EQ(0, records.back().clicks);
    // Back at the original spot and well within the time, yet the count is 1: the move outside
    // ended the chain for good.
    Post(w->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MouseLParam(20, 20));
    EXPECT_EQ(1, records.back().clicks);
}

TEST_F(WindowMouseTest, QueuedMovesReachTheTreeAsOneWhileMouseOverFollowsEach)
{
    HWND hwnd = w->Handle();
    PostMessageW(hwnd, WM_MOUSEMOVE, 0, MouseLParam(10, 10));   // a
    PostMessageW(hwnd, WM_MOUSEMOVE, 0, MouseLParam(110, 10));  // b
    PostMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON | MK_RBUTTON, MouseLParam(250, 20)); // c
    // The three moves are queued before the first is dispatched. Had each been pumped separately,
    // every node would have received its own move event.
    PumpFor(0);
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ("c", records[0].node);
    EXPECT_EQ(MouseEvent::kActionMove, records[0].action);
    EXPECT_EQ(MouseEvent::kLeftButton | MouseEvent::kRightButton, records[0].button);
    // The position is that of the last move: 250 less c's left edge at 200.
    EXPECT_EQ(50, records[0].x);
    // Each move updated the mouse-over state: a entered and left, b too.
    EXPECT_EQ(2, a->mouseOverChanges);
    EXPECT_EQ(2, b->mouseOverChanges);
    EXPECT_EQ(1, c->mouseOverChanges);
    EXPECT_TRUE(c->UI_IsMouseOver(true));

    // Leaving for no library window tells the tree the mouse exited.
    Post(hwnd, WM_MOUSELEAVE, 0, 0);
    PointT<long> cursor = zarnui::ui::GetGlobalMousePosition();
    // The real pointer may happen to rest on a library window while the test runs, and then the
    // mouse has not left. The state is checked just when it does not.
    if (!OS_Window::GetWindowFromMouse(cursor)) {
        EXPECT_FALSE(c->UI_IsMouseOver(false));
    }
}

TEST_F(WindowMouseTest, WheelOutsideLibraryWindowsGoesToThisWindowInWholeNotches)
{
    std::vector<InputRecord> own;
    w->mouse = &own;
    struct Case {
        short delta;
        int notches;
    };
    // One notch is 120 units, and the division drops the fraction towards zero: -240 gives -2,
    // while 60 and -119 both give 0. Even a delta of 0 notches is delivered as an event.
    const Case cases[] = {{-240, -2}, {60, 0}, {120, 1}, {-119, 0}, {360, 3}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.delta);
        own.clear();
        // A screen point no window covers: this window gets the wheel at its
        // own local position of that point.
        SendMessageW(w->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(MK_LBUTTON, k.delta), MouseLParam(-5000, -5000));
        ASSERT_EQ(1u, own.size());
        EXPECT_EQ(MouseEvent::kActionWheel, own[0].action);
        EXPECT_EQ(k.notches, own[0].delta);
        EXPECT_EQ(MouseEvent::kLeftButton, own[0].button);
        // The wheel position is a screen point, unlike that of the button messages. With the
        // window at (50, 50) the local value is -5000 - 50 = -5050.
        EXPECT_EQ(-5050, own[0].x);
        EXPECT_EQ(-5050, own[0].y);
    }
    EXPECT_TRUE(records.empty());
    // The log is local to the test, so the window must forget it before it goes out of scope.
    w->mouse = nullptr;
}

TEST_F(WindowMouseTest, ModifierFlagsComeFromTheKeyStateOfTheMessage)
{
    SetKeys({VK_SHIFT, VK_CONTROL});
    Post(w->Handle(), WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT | MK_CONTROL, MouseLParam(10, 10));
    // Shift and Control are up again, because SetKeys replaces the whole table. Mouse messages
    // have no bit for Alt in wParam, so this flag can come from the key state alone.
    SetKeys({VK_MENU}, false);
    Post(w->Handle(), WM_LBUTTONUP, 0, MouseLParam(10, 10));
    ASSERT_EQ(2u, records.size());
    EXPECT_EQ(unsigned(zarnui::utility::kModKeyShift | zarnui::utility::kModKeyControl), records[0].mods);
    EXPECT_EQ(unsigned(zarnui::utility::kModKeyAlt), records[1].mods);
}

// --- keyboard translation --------------------------------------------------------------------------------------------

class WindowKeyTest : public WindowTest {
protected:
    void SetUp() override
    {
        w = MakeWindow();
        focus = new InputNode("focus", RectT<float>(0, 0, 50, 50), &records);
        focus->SetWantsFocus(true);
        w->ChildPushBack(focus);
        // Key events go to the focus leaf, so without the focus the tests built on this fixture
        // would have nothing to record.
        ASSERT_TRUE(focus->UI_GainKeyboardFocus());
    }
    void TearDown() override { w->DeleteChildren(); }

    // Packs the key data the way the system does: repeat count 1 in the low word, scan code from
    // bit 16, the extended flag in bit 24 and the previous key state in bit 30. Scan code 0x1E
    // held down repeatedly gives 0x401E0001.
    long KeyLParam(unsigned vk, bool extended, bool repeat)
    {
        return long(1 | (MapVirtualKeyW(vk, MAPVK_VK_TO_VSC) << 16) | (extended ? 1u << 24 : 0) |
                    (repeat ? 1u << 30 : 0));
    }

    TestWindowP w;
    InputNodeP focus;
    std::vector<InputRecord> records;
};

TEST_F(WindowKeyTest, KeyMessagesBecomeKeyEventsOfTheFocusLeaf)
{
    using zarnui::utility::kModKeyShift;
    struct Case {
        const char* name;
        unsigned message;
        unsigned vk;
        bool extended;
        bool repeat;
        bool numLock;
        std::initializer_list<int> down;
        int action;
        int code;
        unsigned ch;
        unsigned mods;
        bool repeatOut;
    };
    // An extended key gets the negative code, which separates the dedicated Home from the
    // keypad's; right Control is an exception. A keypad key that arrives as Home while Num Lock is
    // on means Shift is held, since Windows hides Shift in that case. It therefore becomes
    // VK_NUMPAD7 with '7' and the Shift flag, although the key table shows no Shift.
    const Case cases[] = {
        {"letter", WM_KEYDOWN, 'A', false, false, false, {}, 1, 'A', 'A', 0, false},
        {"repeated", WM_KEYDOWN, 'A', false, true, false, {}, 1, 'A', 'A', 0, true},
        {"released never repeats", WM_KEYUP, 'A', false, true, false, {}, 2, 'A', 'A', 0, false},
        {"system key", WM_SYSKEYDOWN, 'F', false, false, false, {VK_MENU}, 1, 'F', 'F', 0x10, false},
        {"extended Home", WM_KEYDOWN, VK_HOME, true, false, false, {}, 1, -VK_HOME, 0, 0, false},
        {"keypad 7 with Shift, Num Lock on", WM_KEYDOWN, VK_HOME, false, false, true, {}, 1, VK_NUMPAD7, '7',
         kModKeyShift, false},
        {"keypad point released, Num Lock on", WM_KEYUP, VK_DELETE, false, false, true, {}, 2, VK_DECIMAL, '.',
         kModKeyShift, false},
        {"dedicated Home, Num Lock on", WM_KEYDOWN, VK_HOME, true, false, true, {}, 1, -VK_HOME, 0, 0, false},
        {"keypad Home, Num Lock off", WM_KEYDOWN, VK_HOME, false, false, false, {}, 1, VK_HOME, 0, 0, false},
        {"extended Delete", WM_KEYDOWN, VK_DELETE, true, false, false, {}, 1, -VK_DELETE, 0, 0, false},
        {"right Control keeps its code", WM_KEYDOWN, VK_CONTROL, true, false, false, {VK_CONTROL}, 1, VK_CONTROL, 0,
         0x04, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        records.clear();
        SetKeys(k.down, k.numLock);
        Post(w->Handle(), k.message, k.vk, KeyLParam(k.vk, k.extended, k.repeat));
        ASSERT_EQ(1u, records.size());
        EXPECT_EQ("focus", records[0].node);
        EXPECT_EQ(k.action, records[0].action);
        EXPECT_EQ(k.code, records[0].code);
        EXPECT_EQ(k.ch, records[0].ch);
        // Caps Lock is masked out so that its state does not decide the comparison.
        EXPECT_EQ(k.mods, records[0].mods & ~unsigned(zarnui::utility::kModKeyCapsLock));
        EXPECT_EQ(k.repeatOut, records[0].repeat);
    }
}

TEST_F(WindowKeyTest, CharactersWithControlAndAltGr)
{
    using namespace zarnui::utility;
    struct Case {
        const char* name;
        unsigned message;
        unsigned ch;
        unsigned vk;
        std::initializer_list<int> down;
        int action;
        unsigned chOut;
        unsigned mods;
    };
    // With Control held, a letter arrives as a control code, which is turned back by adding 0x40:
    // 0x18 becomes 0x58, 'X'. Alt Gr shows up as Control plus Alt in the key state; there the
    // character is kept as it is and Control is dropped from the flags.
    const Case cases[] = {
        {"Control+X", WM_CHAR, 0x18, 'X', {VK_CONTROL}, 3, 'X', kModKeyControl},
        {"Control+A", WM_CHAR, 0x01, 'A', {VK_CONTROL}, 3, 'A', kModKeyControl},
        {"plain character", WM_CHAR, 'q', 'Q', {}, 3, 'q', 0},
        {"Alt Gr character", WM_CHAR, '@', 'Q', {VK_CONTROL, VK_MENU, VK_RMENU}, 3, '@', kModKeyAlt},
        {"system character", WM_SYSCHAR, 'f', 'F', {VK_MENU}, 3, 'f', kModKeyAlt},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        records.clear();
        SetKeys(k.down);
        // The wParam of a character message holds the character and not the key. The key code in
        // the event has to be found from the scan code in lParam, so that must match the key.
        Post(w->Handle(), k.message, k.ch, long(1 | (MapVirtualKeyW(k.vk, MAPVK_VK_TO_VSC) << 16)));
        ASSERT_EQ(1u, records.size());
        EXPECT_EQ(k.action, records[0].action);
        EXPECT_EQ(k.chOut, records[0].ch);
        EXPECT_EQ(int(k.vk), records[0].code);
        EXPECT_EQ(k.mods, records[0].mods & ~unsigned(kModKeyCapsLock));
    }

    // Dead characters get the default handling; their event would be action 4.
    records.clear();
    host.entries.clear();
    Post(w->Handle(), WM_DEADCHAR, '`', 1);
    EXPECT_TRUE(records.empty());
    EXPECT_TRUE(host.Saw(WM_DEADCHAR));
    // The translation is called directly, since the window does not turn this message into an
    // event for its nodes. Bit 30 of lParam, the previous key state, makes it a repeat.
    zarnui::ui::OS_Event dead(w->Handle(), WM_DEADCHAR, '`', 1 | (1 << 30));
    const KeyboardEvent e = zarnui::ui::UI_GetKeyboardEventFromOSEvent(&dead);
    EXPECT_EQ(KeyboardEvent::kActionKeyDeadChar, e.GetAction());
    EXPECT_TRUE(e.IsRepeat());
}

TEST_F(WindowKeyTest, WithoutAFocusLeafTheWindowGetsTheKeys)
{
    std::vector<InputRecord> windowKeys;
    w->keys = &windowKeys;
    // Takes the focus from the leaf without giving it to another node, so the window itself is
    // left as the receiver.
    w->UI_UpdateKeyboardFocusStateDueToLoss();
    EXPECT_EQ(nullptr, UI_Node::UI_GetKeyboardFocusLeafNode());
    host.entries.clear();
    Post(w->Handle(), WM_KEYDOWN, 'B', 1);
    ASSERT_EQ(1u, windowKeys.size());
    EXPECT_EQ('B', windowKeys[0].code);
    EXPECT_FALSE(host.Saw(WM_KEYDOWN)); // consumed
    // Without a recorder the window declines the key, which sends the same message on to the host
    // function. It also drops the pointer to the local vector before that goes out of scope.
    w->keys = nullptr;
    Post(w->Handle(), WM_KEYDOWN, 'B', 1);
    EXPECT_TRUE(host.Saw(WM_KEYDOWN)); // not handled: default handling
}

} // namespace
