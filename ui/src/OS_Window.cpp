#include "OS_Window.h"

#include "ActionRecorder.h"
#include "NativeObjectCounts_Private.h"
#include "OS_Event.h"
#include "OS_ModifierKeys.h"
#include "OS_WindowDirectPaint_Private.h"
#include "OS_NodeManager.h"
#include "OSSupplier.h"
#include "UI_GeometryUtils.h"
#include "UI_NodeInternals_Private.h"
#include "UI_NodeManager.h"
#include "UI_SubView.h"

#include "ErrorSupport.h"

#include <windows.h>

#include <mutex>

#include <algorithm>
#include <cmath>

namespace zarnui {
namespace ui {

namespace {

const wchar_t kWindowClassName[] = L"SkarvenLord - Window Class";
const wchar_t kWindowProperty[] = L"zarnui::ui::OS_Window::property";

// The window property is read on every message, and reading a property
// asks the window server (under Wine about 13 µs, more than the rest of the
// delivery). The last window found is kept beside its handle; detaching a
// window forgets it, before its handle can name another window.
struct LastWindowFound {
    std::mutex mutex;
    HWND hwnd = nullptr;
    OS_Window* window = nullptr;
};

LastWindowFound& LastFound()
{
    static LastWindowFound* last = new LastWindowFound; // lives on past static destruction
    return *last;
}

OS_Window* WindowOfHandle(HWND hwnd)
{
    LastWindowFound& last = LastFound();
    {
        std::lock_guard<std::mutex> lock(last.mutex);
        if (last.hwnd == hwnd && hwnd)
            return last.window;
    }
    OS_Window* window = static_cast<OS_Window*>(GetPropW(hwnd, kWindowProperty));
    if (window) {
        std::lock_guard<std::mutex> lock(last.mutex);
        last.hwnd = hwnd;
        last.window = window;
    }
    return window;
}

void ForgetWindowOfHandle(HWND hwnd)
{
    LastWindowFound& last = LastFound();
    std::lock_guard<std::mutex> lock(last.mutex);
    if (last.hwnd == hwnd) {
        last.hwnd = nullptr;
        last.window = nullptr;
    }
}

// Shared by all windows: the window last minimised and the client size it had
// when the minimise command came, so that restoring it to the same size does
// not lay its tree out again.
HWND sMinimizedWindow = nullptr;
long sMinimizeClientWidth = 0;
long sMinimizeClientHeight = 0;

const wchar_t* ToWide(const UTF16String& s) { return reinterpret_cast<const wchar_t*>(s.c_str()); }

// Consumed: the tree handled the message and nothing else runs.
bool Consumed(OS_Event* event)
{
    event->SetResult(0);
    return false;
}

} // namespace

// Keeps a window alive while it handles a message. A window nobody holds yet
// (under construction, or owned by its creator without a reference) must not
// be deleted by the temporary references the handling takes on it, so it is
// kept alive for the duration instead of being held.
class ScHoldWindow {
public:
    explicit ScHoldWindow(OS_Window* window) : mWindow(window), mRestoreKeepAlive(false)
    {
        if (!window)
            return;
        if (window->GetReferenceCount() > 0) {
            mHold.reset(window);
        } else if (!window->IsKeptAlive()) {
            window->SetKeepAlive(true);
            mRestoreKeepAlive = true;
        }
    }
    ~ScHoldWindow()
    {
        if (mRestoreKeepAlive)
            mWindow->SetKeepAlive(false);
    }
    ScHoldWindow(const ScHoldWindow&) = delete;
    ScHoldWindow& operator=(const ScHoldWindow&) = delete;

private:
    OS_Window* mWindow;
    intrusive_ptr<OS_Window> mHold;
    bool mRestoreKeepAlive;
};

// --- UI_Window -----------------------------------------------------------------------------

UI_Window::~UI_Window() {}

bool UI_Window::OwnedByModalWindow() const
{
    const UI_NodeManager* m = UI_NodeManager::GetConst();
    const OS_Window* modal = m ? m->GetModalWindow() : nullptr;
    if (!modal)
        return false;
    const UI_Window* modalWindow = modal;
    for (const UI_Window* w = this; w; w = w->GetOwner())
        if (w == modalWindow)
            return true;
    return false;
}

// --- construction ------------------------------------------------------------------------------

OS_Window::OS_Window()
    : mPlatformWindow(nullptr), mTimerManager(this, &OS_CreateNodeTimer), mShownBeforeDetach(false),
      mStructureRectCount(0), mLastMouseAction(0), mLastButton(0), mLastClickCount(0)
{
    UI_SetNodeID("OS_Window");
}

OS_Window::~OS_Window()
{
    mTimerManager.RemoveAllTimers(this, &mTimers);
    DeleteChildren();
    if (mPlatformWindow) {
        // The property goes first: the messages of the destruction then find
        // no window and get the default procedure.
        HWND hwnd = UI_DetachOSWindow();
        DestroyWindow(hwnd);
    }
}

OS_Window::SetGlobalStructureRect::SetGlobalStructureRect(OS_Window* window, const RectT<long>& rect)
    : mWindow(window), mSaved(window->mStructureRect)
{
    ++mWindow->mStructureRectCount;
    mWindow->mStructureRect = rect;
}

OS_Window::SetGlobalStructureRect::~SetGlobalStructureRect()
{
    mWindow->mStructureRect = mSaved;
    --mWindow->mStructureRectCount;
}

// --- class, attachment and lookup -------------------------------------------------------------

namespace {
// The module the window class was registered with: windows of an
// application-local class are created under the same instance.
HINSTANCE gClassInstance = nullptr;
} // namespace

void OS_Window::UI_Initialize(HINSTANCE__* instance)
{
    gClassInstance = instance;
    WNDCLASSW wc = {};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &OS_Window::StaticOSWindowWndProc;
    wc.hInstance = instance;
    wc.lpszClassName = kWindowClassName;
    RegisterClassW(&wc);
}

void OS_Window::UI_CreateWindow(const UTF16String& name, HWND__* parent, const RectT<long>& rect,
                                unsigned long style, unsigned long exStyle)
{
    // Counted once made: a window that goes during its creation (its
    // creation message failed) was never the library's.
    HWND made = CreateWindowExW(exStyle, kWindowClassName, ToWide(name), style, rect.left, rect.top, rect.width,
                                rect.height, parent, nullptr, gClassInstance, this);
    utility::CountWindowCreated(made);
    if (made && made == mPlatformWindow)
        AdoptWaitingNativeDescendants();
}

void OS_Window::UI_AttachOSWindow(HWND__* hwnd)
{
    mPlatformWindow = hwnd;
    ForgetWindowOfHandle(hwnd);
    SetPropW(hwnd, kWindowProperty, this);
    // Timers installed before the window had a native window start now.
    for (UI_NodeTimerData* record : mTimerManager.GetTimers())
        if (OS_NodeTimerData* native = dynamic_cast<OS_NodeTimerData*>(record))
            native->StartNativeTimer();
}

void OS_Window::UI_AttachWindow(HWND__* hwnd)
{
    UI_AttachOSWindow(hwnd);
    const LONG proc = LONG(reinterpret_cast<LONG_PTR>(&OS_Window::StaticOSWindowWndProc));
    if (IsWindowUnicode(hwnd))
        SetWindowLongW(hwnd, GWL_WNDPROC, proc);
    else
        SetWindowLongA(hwnd, GWL_WNDPROC, proc);
    AdoptWaitingNativeDescendants();
}

void OS_Window::AdoptWaitingNativeDescendants()
{
    if (!mPlatformWindow)
        return;
    // A host usually fills its tree before it makes the window: the native
    // windows already in the tree then had no window to go into. Each node
    // on the way down to one is told that its parent changed, top first, as
    // a move of the subtree into a window tells it; those handlers place the
    // native windows. The rest of the tree hears nothing, and the walk goes
    // no deeper than the first node that receives native events of its own.
    struct Seen {
        UI_Node* node;
        std::size_t parent;
        bool told;
    };
    const std::size_t kNone = std::size_t(-1);
    std::vector<Seen> seen;
    std::vector<std::size_t> pending;
    std::vector<std::size_t> order;
    bool waiting = false;
    auto pushChildrenOf = [&](const UI_Node& node, std::size_t at) {
        const std::size_t first = pending.size();
        for (auto it = node.ChildBegin(); it != node.ChildEnd(); ++it) {
            pending.push_back(seen.size());
            seen.push_back(Seen{it->get(), at, false});
        }
        std::reverse(pending.begin() + first, pending.end());
    };
    pushChildrenOf(*this, kNone);
    while (!pending.empty()) {
        const std::size_t at = pending.back();
        pending.pop_back();
        order.push_back(at);
        UI_Node* node = seen[at].node;
        if (!node->UI_ReceivesEventsFromOS()) {
            pushChildrenOf(*node, at);
            continue;
        }
        const OS_Window* window = dynamic_cast<const OS_Window*>(node);
        HWND hwnd = window ? window->GetPlatformWindow(false) : nullptr;
        if (!hwnd || GetAncestor(hwnd, GA_PARENT) == mPlatformWindow)
            continue;
        waiting = true;
        for (std::size_t up = at; up != kNone && !seen[up].told; up = seen[up].parent)
            seen[up].told = true;
    }
    if (!waiting)
        return;
    // Held before any handler runs: a handler may change the tree.
    std::vector<intrusive_ptr<UI_Node>> told;
    for (std::size_t at : order)
        if (seen[at].told)
            told.push_back(intrusive_ptr<UI_Node>(seen[at].node));
    ScHoldWindow hold(this);
    for (const intrusive_ptr<UI_Node>& node : told)
        if (node->UI_IsChildOf(*this))
            node->UI_NodeChanged(kParentChanged);
}

HWND__* OS_Window::UI_DetachOSWindow()
{
    HWND hwnd = mPlatformWindow;
    mPlatformWindow = nullptr;
    detail::DirectPaintForget(this);
    if (hwnd) {
        ForgetWindowOfHandle(hwnd);
        RemovePropW(hwnd, kWindowProperty);
    }
    return hwnd;
}

void OS_Window::DetachPlatformWindowPreDelete()
{
    if (mPlatformWindow)
        UI_DetachOSWindow();
}

OS_Window* OS_Window::UI_GetWindow(HWND__* hwnd)
{
    if (!hwnd || GetWindowThreadProcessId(hwnd, nullptr) != GetCurrentThreadId())
        return nullptr;
    return WindowOfHandle(hwnd);
}

OS_Window* OS_Window::GetWindowFromMouse(PointT<long>& screenPoint)
{
    POINT p = {screenPoint.x, screenPoint.y};
    return UI_GetWindow(WindowFromPoint(p));
}

bool OS_Window::UI_IsOSWindowType(HWND__* hwnd)
{
    if (!hwnd)
        return false;
    if (GetWindowLongW(hwnd, GWL_WNDPROC) == LONG(reinterpret_cast<LONG_PTR>(&OS_Window::StaticOSWindowWndProc)))
        return true;
    wchar_t name[1024] = {};
    if (!RealGetWindowClassW(hwnd, name, 1024))
        return false;
    return wcscmp(name, kWindowClassName) == 0;
}

PointT<long> GetGlobalMousePosition()
{
    POINT p = {0, 0};
    GetCursorPos(&p);
    return PointT<long>(p.x, p.y);
}

OS_Window* OS_Window::UI_GetParentOSNode()
{
    return dynamic_cast<OS_Window*>(UI_GetParentEventRecipientNode());
}

const OS_Window* OS_Window::UI_GetParentOSNode() const
{
    return dynamic_cast<const OS_Window*>(UI_GetParentEventRecipientNode());
}

// --- UI_Window operations ------------------------------------------------------------------

HWND__* OS_Window::GetPlatformWindow(bool) const { return mPlatformWindow; }

HMENU__* OS_Window::GetPlatformMenu() const { return mPlatformWindow ? GetMenu(mPlatformWindow) : nullptr; }

void OS_Window::UI_SetTitle(const UTF16String& title)
{
    if (mPlatformWindow)
        SetWindowTextW(mPlatformWindow, ToWide(title));
}

bool OS_Window::UI_IsMinimized() const { return mPlatformWindow && IsIconic(mPlatformWindow); }

void OS_Window::UI_Minimize(bool minimize)
{
    if (mPlatformWindow)
        ShowWindow(mPlatformWindow, minimize ? SW_SHOWMINIMIZED : SW_RESTORE);
}

RectT<long> OS_Window::UI_GetGlobalStructureRect() const
{
    RECT r = {};
    if (mPlatformWindow)
        GetWindowRect(mPlatformWindow, &r);
    return RectT<long>(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void OS_Window::UI_SetGlobalStructureRect(const RectT<long>& rect)
{
    if (!mPlatformWindow)
        return;
    SetGlobalStructureRect scope(this, rect);
    if (!UI_GetWindowExStyleFlags().IsSet(WS_EX_TOOLWINDOW) && IsZoomed(mPlatformWindow)) {
        WINDOWPLACEMENT placement = {};
        placement.length = 44;
        GetWindowPlacement(mPlatformWindow, &placement);
        placement.showCmd = SW_RESTORE;
        placement.rcNormalPosition = RECT{rect.left, rect.top, rect.Right(), rect.Bottom()};
        SetWindowPlacement(mPlatformWindow, &placement);
        if (UI_GetGlobalStructureRect() == rect)
            return;
    }
    SetWindowPos(mPlatformWindow, nullptr, rect.left, rect.top, rect.width, rect.height,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void OS_Window::UI_Move(const PointT<long>& position)
{
    if (mPlatformWindow)
        SetWindowPos(mPlatformWindow, nullptr, position.x, position.y, 0, 0,
                     SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER);
}

void OS_Window::UI_Activate()
{
    if (UI_IsShown())
        SetActiveWindow(mPlatformWindow);
}

// --- geometry and visibility ---------------------------------------------------------------------

ScaleMatrixT<float> OS_Window::UI_GetSelfToParentMatrix() const
{
    ScaleMatrixT<float> m;
    UI_Node* parent = UI_GetParentNode();
    // A window inside a sub-view is placed by the sub-view's own matrix.
    if ((parent && dynamic_cast<UI_SubView*>(parent)) || !mPlatformWindow)
        return m;
    const OS_Window* parentWindow = dynamic_cast<const OS_Window*>(parent);
    HWND to = parentWindow ? parentWindow->GetPlatformWindow(false) : nullptr;
    POINT origin = {0, 0};
    MapWindowPoints(mPlatformWindow, to, &origin, 1);
    m.xOffset = float(origin.x);
    m.yOffset = float(origin.y);
    return m;
}

RectT<long> OS_Window::UI_GetLocalRect(bool inParent) const
{
    RECT client = {};
    if (!mPlatformWindow)
        return RectT<long>();
    GetClientRect(mPlatformWindow, &client);
    RectT<long> r(0, 0, client.right - client.left, client.bottom - client.top);
    if (inParent) {
        POINT origin = {0, 0};
        MapWindowPoints(mPlatformWindow, GetParent(mPlatformWindow), &origin, 1);
        r.left = origin.x;
        r.top = origin.y;
    }
    return r;
}

RectT<float> OS_Window::UI_GetLocalRectF(bool inParent) const
{
    const RectT<long> r = UI_GetLocalRect(inParent);
    return RectT<float>(float(r.left), float(r.top), float(r.width), float(r.height));
}

void OS_Window::UI_SetLocalRect(const RectT<long>& rect)
{
    if (mPlatformWindow)
        SetWindowPos(mPlatformWindow, nullptr, rect.left, rect.top, rect.width, rect.height,
                     SWP_NOACTIVATE | SWP_NOZORDER);
}

void OS_Window::UI_SetLocalRectF(const RectT<float>& rect)
{
    // Rounded to whole pixels: a value that is no finite number has no pixel.
    ZARN_REQUIRE(std::isfinite(rect.left) && std::isfinite(rect.top) && std::isfinite(rect.width) &&
                 std::isfinite(rect.height));
    UI_SetLocalRect(RectT<long>(rect, kRoundNearest));
}

bool OS_Window::UI_IsShown() const
{
    if (!mPlatformWindow)
        return false;
    WINDOWINFO info = {};
    info.cbSize = sizeof(info);
    GetWindowInfo(mPlatformWindow, &info);
    return (info.dwStyle & WS_VISIBLE) != 0;
}

void OS_Window::UI_Show(bool show)
{
    HWND hwnd = GetPlatformWindow(true);
    if (!hwnd || show == UI_IsShown())
        return;
    ShowWindow(hwnd, show ? SW_SHOWNA : SW_HIDE);
    UI_DispatchNodeChange(kShownChanged);
}

bool OS_Window::UI_AreAllParentsVisible() const
{
    if (!UI_IsShown())
        return false;
    const UI_Node* parent = UI_GetParentNode();
    return !parent || parent->UI_AreAllParentsVisible();
}

void OS_Window::UI_Invalidate(const RectT<long>* rect)
{
    if (!mPlatformWindow || detail::DirectPaintCollects(this, rect))
        return;
    if (rect) {
        const RECT r = {rect->left, rect->top, rect->Right(), rect->Bottom()};
        InvalidateRect(mPlatformWindow, &r, FALSE);
    } else {
        InvalidateRect(mPlatformWindow, nullptr, FALSE);
    }
}

void OS_Window::UI_UpdateNow(Flags<unsigned long> flags)
{
    ForgetInvalidatedAreas(); // what was invalid may be painted now
    // Inside a wheel step what the step changed is painted straight away;
    // the platform's update region holds nothing of it, and what it held
    // before gets its paint message as ever.
    if (flags.IsSet(1) && mPlatformWindow && !detail::DirectPaintNow(this))
        UpdateWindow(mPlatformWindow);
}

void OS_Window::UI_SetOpacity(float opacity)
{
    // NaN fails both comparisons and is ignored with the out-of-range values.
    if (!(opacity >= 0 && opacity <= 1) || !mPlatformWindow)
        return;
    Flags<long> exStyle = UI_GetWindowExStyleFlags();
    if (opacity == 1) {
        exStyle.Clear(WS_EX_LAYERED | WS_EX_TRANSPARENT);
        UI_SetWindowExStyleFlags(exStyle);
        return;
    }
    exStyle.Set(WS_EX_LAYERED | WS_EX_TRANSPARENT);
    UI_SetWindowExStyleFlags(exStyle);
    SetLayeredWindowAttributes(mPlatformWindow, 0, BYTE(RoundToInt(opacity * 255.0)), LWA_ALPHA);
}

// --- tree ------------------------------------------------------------------------------------------

void OS_Window::UI_SetParent(UI_Container* container)
{
    if (!container && mPlatformWindow) {
        mShownBeforeDetach = UI_IsShown();
        if (mShownBeforeDetach)
            UI_Show(false);
    }
    UI_Node::UI_SetParent(container);
    if (mShownBeforeDetach && container) {
        // Shown once again; a later move between parents must not show a
        // window the host hid meanwhile.
        mShownBeforeDetach = false;
        UI_Show(true);
    }
    UI_SynchronizeParent();
}

void OS_Window::UI_SynchronizeParent()
{
    if (!mPlatformWindow)
        return;
    const OS_Window* parent = UI_GetParentOSNode();
    HWND parentHandle = parent ? parent->GetPlatformWindow(false) : nullptr;
    // GetParent answers the owner of a top-level window; the real parent of
    // one is the desktop, which counts as none.
    HWND current = GetAncestor(mPlatformWindow, GA_PARENT);
    if (current == GetDesktopWindow())
        current = nullptr;
    if (current != parentHandle)
        SetParent(mPlatformWindow, parentHandle);
}

void OS_Window::UI_SynchronizeParentForPopupBornWindow()
{
    if (!mPlatformWindow)
        return;
    const OS_Window* parent = UI_GetParentOSNode();
    if (parent && parent->GetPlatformWindow(false)) {
        const long style = (UI_GetWindowStyleFlags().Get() & 0x3F3FFFFF) | WS_CHILD;
        UI_SetWindowStyleFlags(style);
    } else {
        UI_Show(false);
    }
}

void OS_Window::ChildAdded(intrusive_ptr<UI_Node> child) { child->UI_DispatchNodeChange(kChildrenChanged); }

void OS_Window::ChildRemoved(intrusive_ptr<UI_Node> child) { child->UI_DispatchNodeChange(kChildrenChanged); }

// --- capture, focus, state --------------------------------------------------------------------------

void OS_Window::UI_SetCapture()
{
    if (mPlatformWindow)
        SetCapture(mPlatformWindow);
}

void OS_Window::UI_ReleaseCapture()
{
    if (mPlatformWindow && GetCapture() == mPlatformWindow)
        ReleaseCapture();
}

void OS_Window::UI_SetKeyboardFocusWithOS()
{
    if (UI_IsShown())
        SetFocus(mPlatformWindow);
}

void OS_Window::UI_DisabledStateChanged()
{
    if (mPlatformWindow)
        EnableWindow(mPlatformWindow, !UI_IsDisabled());
    UI_Node::UI_DisabledStateChanged();
}

UI_NodeTimerManager* OS_Window::UI_GetTimerManager(bool) { return &mTimerManager; }

const UI_NodeTimerManager* OS_Window::UI_GetTimerManager(bool) const { return &mTimerManager; }

Flags<long> OS_Window::UI_GetWindowStyleFlags() const
{
    return mPlatformWindow ? GetWindowLongW(mPlatformWindow, GWL_STYLE) : 0;
}

Flags<long> OS_Window::UI_GetWindowExStyleFlags() const
{
    return mPlatformWindow ? GetWindowLongW(mPlatformWindow, GWL_EXSTYLE) : 0;
}

void OS_Window::UI_SetWindowStyleFlags(Flags<long> style)
{
    if (mPlatformWindow)
        SetWindowLongW(mPlatformWindow, GWL_STYLE, style.Get());
}

void OS_Window::UI_SetWindowExStyleFlags(Flags<long> exStyle)
{
    if (mPlatformWindow)
        SetWindowLongW(mPlatformWindow, GWL_EXSTYLE, exStyle.Get());
}

void OS_Window::GainKeyboardFocusForWindow()
{
    UI_NodeManager* m = UI_NodeManager::Get();
    if (!m || m->IsUpdatingFocus())
        return;
    UI_Node* leaf = UI_GetKeyboardFocusLeafNode();
    if (leaf) {
        const NodeChain chain = leaf->UI_GetNodeParents();
        if (std::find(chain.begin(), chain.end(), this) != chain.end())
            return;
    }
    UI_GainKeyboardFocus();
}

void OS_Window::UI_OSSetFocus(bool fromChild)
{
    UI_NodeManager* m = UI_NodeManager::Get();
    if (fromChild && m) {
        UI_NodeManager::SuspendOSFocusChanges suspend(m);
        GainKeyboardFocusForWindow();
    } else {
        GainKeyboardFocusForWindow();
    }
}

void OS_Window::UI_OSKillFocus(HWND__* gaining)
{
    UI_NodeManager* m = UI_NodeManager::Get();
    if (!m || m->IsUpdatingFocus())
        return;
    for (HWND hwnd = gaining; hwnd; hwnd = GetParent(hwnd)) {
        if (OS_Window* window = UI_GetWindow(hwnd)) {
            ScHoldWindow hold(window);
            window->UI_GainKeyboardFocus();
            return;
        }
        if (!(GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD))
            break;
    }
    UI_UpdateKeyboardFocusStateDueToLoss();
}

// --- the window procedure ----------------------------------------------------------------------------

long __stdcall OS_Window::StaticOSWindowWndProc(HWND__* hwnd, unsigned message, unsigned wParam, long lParam)
{
    long result = 0;
    try {
        zarncore::config::ErrorManager::Get().GuardedCall([&]() {
            try {
                StaticOSWindowWndProcImpl(hwnd, message, wParam, lParam, &result);
            } catch (...) {
                result = 0;
                throw;
            }
        });
    } catch (...) {
        // Nothing may unwind into the platform's frames, not even a failure
        // to set up the guard.
        result = 0;
    }
    return result;
}

void OS_Window::StaticOSWindowWndProcImpl(HWND__* hwnd, unsigned message, unsigned wParam, long lParam,
                                          long* result)
{
    // Every window of the class has its last message here, also once its
    // node has let it go.
    if (message == WM_NCDESTROY)
        utility::CountWindowReleased(hwnd);
    // A message inside a wheel step could show or read what the step has not
    // painted yet: the platform paints it from here on.
    detail::DirectPaintHandOver();
    OS_Window* window = nullptr;
    if (message == WM_NCCREATE) {
        const CREATESTRUCTW* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        window = create ? static_cast<OS_Window*>(create->lpCreateParams) : nullptr;
        if (!window) {
            *result = 0; // the platform fails the creation
            return;
        }
        window->UI_AttachOSWindow(hwnd);
    } else {
        if (!hwnd || GetWindowThreadProcessId(hwnd, nullptr) != GetCurrentThreadId()) {
            *result = DefWindowProcW(hwnd, message, wParam, lParam);
            return;
        }
        window = WindowOfHandle(hwnd);
        if (!window) {
            *result = DefWindowProcW(hwnd, message, wParam, lParam);
            return;
        }
    }

    ScHoldWindow hold(window);

    if (message == WM_CLOSE) {
        if (UI_Container* container = window->UI_GetParentContainer()) {
            SetFocus(nullptr);
            if (!container->ChildRequestRemove(intrusive_ptr<UI_Node>(window))) {
                *result = 0; // refused: the window stays
                return;
            }
        }
    }

    OS_Event event(hwnd, message, wParam, lParam);
    window->UI_DeliverOSEvent(&event);
    *result = event.GetResult();
}

void OS_Window::UI_DeliverOSEvent(OS_Event* event)
{
    const unsigned message = event->GetMsg();
    if (message == WM_NCDESTROY) {
        // The handle dies with this message: it is detached even when the
        // handling fails, so the node never destroys a stranger's window
        // that got the handle since.
        try {
            UI_HandleOSEvent(event);
        } catch (...) {
            UI_DetachOSWindow();
            throw;
        }
        UI_DetachOSWindow();
        UI_PostClose();
        return;
    }
    UI_HandleOSEvent(event);
    if (message == WM_DESTROY)
        UI_DuringClose();
}

void OS_Window::UI_HandleOSEvent(OS_Event* event)
{
    if (UI_DispatchEvent(event))
        UI_DefaultHandleOSEvent(event);
}

void OS_Window::UI_DefaultHandleOSEvent(OS_Event* event)
{
    if (ClientOSEventFunc f = UI_GetClientOSEventFunc()) {
        f(event);
        return;
    }
    event->SetResult(DefWindowProcW(event->GetHWnd(), event->GetMsg(), event->GetWParam(), event->GetLParam()));
}

bool OS_Window::UI_DispatchEvent(OS_Event* event)
{
    const unsigned message = event->GetMsg();
    const unsigned wParam = event->GetWParam();
    const long lParam = event->GetLParam();
    UI_NodeManager* m = UI_NodeManager::Get();

    switch (message) {
    case WM_SIZE: {
        const long width = short(LOWORD(lParam));
        const long height = short(HIWORD(lParam));
        if (wParam == SIZE_MINIMIZED) {
            sMinimizedWindow = mPlatformWindow;
            return true;
        }
        if (sMinimizedWindow && sMinimizedWindow == mPlatformWindow) {
            sMinimizedWindow = nullptr;
            if (width == sMinimizeClientWidth && height == sMinimizeClientHeight)
                return true;
        }
        UI_SizeChanged(RectT<float>(0, 0, float(width), float(height)));
        event->SetResult(0);
        return true;
    }
    case WM_SYSCOMMAND:
        // The low four bits are the system's own.
        if ((wParam & 0xFFF0) == SC_MINIMIZE && mPlatformWindow) {
            RECT client = {};
            GetClientRect(mPlatformWindow, &client);
            sMinimizeClientWidth = client.right - client.left;
            sMinimizeClientHeight = client.bottom - client.top;
        }
        return true;
    case WM_ACTIVATE: {
        switch (LOWORD(wParam)) {
        case WA_ACTIVE:
            UI_ActivationChanged(kActivated);
            break;
        case WA_CLICKACTIVE:
            UI_ActivationChanged(kActivatedByClick);
            break;
        case WA_INACTIVE:
            UI_ActivationChanged(kDeactivated);
            break;
        default:
            break;
        }
        // The default handling moves the native focus to this window; the
        // focus leaf inside it takes the focus back afterwards.
        intrusive_ptr<UI_Node> noted;
        UI_Node* leaf = m ? UI_GetKeyboardFocusLeafNode() : nullptr;
        if (leaf && leaf != this && leaf->UI_IsChildOf(*this))
            noted.reset(leaf);
        UI_DefaultHandleOSEvent(event);
        if (noted)
            noted->UI_GainKeyboardFocus();
        return false;
    }
    case WM_SETFOCUS:
        GainKeyboardFocusForWindow();
        return true;
    case WM_KILLFOCUS:
        UI_OSKillFocus(reinterpret_cast<HWND>(wParam));
        return true;
    case WM_PAINT:
        return UI_Paint() ? Consumed(event) : true;
    case WM_ERASEBKGND:
        return UI_SupportsPinxel() ? Consumed(event) : true;
    case WM_PRINTCLIENT: {
        if (!UI_SupportsPinxel())
            return true;
        const RectT<long> client = UI_GetLocalRect(false);
        if (client.width <= 0 || client.height <= 0)
            return true;
        if (const SupplierInterface* supplier = UI_GetDrawSupplier()) {
            pinxel::OSSurfaceP surface(supplier, reinterpret_cast<HDC>(wParam), nullptr);
            Pinxel context(const_cast<SupplierInterface*>(supplier), surface.get());
            UI_Draw(&context);
        }
        return Consumed(event);
    }
    case WM_ACTIVATEAPP:
        UI_DefaultHandleOSEvent(event);
        if (m)
            m->SetApplicationFrontmost(wParam != 0);
        return false;
    case WM_SETCURSOR: {
        if (m && m->HasModalWindow()) {
            const OS_Window* modal = m->GetModalWindow();
            if (!modal || (modal != this && !UI_IsChildOf(*modal)))
                return true;
        }
        POINT p = {0, 0};
        GetCursorPos(&p);
        ScreenToClient(mPlatformWindow, &p);
        const RectT<long> client = UI_GetLocalRect(false);
        if (p.x < client.left || p.y < client.top || p.x >= client.Right() || p.y >= client.Bottom())
            return true;
        if (UI_DispatchCursor(PointT<float>(float(p.x), float(p.y)), utility::GetRecentEventModKeys(), true))
            return Consumed(event);
        if (!UI_GetParentNode()) {
            SetCursor(LoadCursorW(nullptr, IDC_ARROW));
            return Consumed(event);
        }
        return true;
    }
    case WM_MOUSEACTIVATE: {
        if (!m || !m->IsSuspendingOSMouseActivates())
            return UI_DoMouseActivate() ? Consumed(event) : true;
        HWND activated = reinterpret_cast<HWND>(wParam);
        if (activated == GetForegroundWindow())
            return Consumed(event);
        if (!m->IsApplicationFrontmost()) {
            if (HWND front = m->GetSuspendOSMouseActivatePlatformWindow()) {
                SetForegroundWindow(front);
            } else {
                const DWORD thread = GetWindowThreadProcessId(activated, nullptr);
                for (HWND top = GetTopWindow(nullptr); top; top = GetWindow(top, GW_HWNDNEXT)) {
                    if (IsWindowVisible(top) && GetWindowThreadProcessId(top, nullptr) == thread) {
                        SetForegroundWindow(top);
                        break;
                    }
                }
            }
        }
        event->SetResult(MA_NOACTIVATEANDEAT);
        return false;
    }
    case WM_GETMINMAXINFO:
        if (mStructureRectCount > 0 && lParam) {
            MINMAXINFO* info = reinterpret_cast<MINMAXINFO*>(lParam);
            info->ptMaxTrackSize.x = mStructureRect.width;
            info->ptMaxTrackSize.y = mStructureRect.height;
            return Consumed(event);
        }
        return true;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
        return UI_DispatchKeyboardEventFromOS(event) ? Consumed(event) : true;
    case WM_COMMAND: {
        const unsigned code = HIWORD(wParam);
        if (code == 0) {
            ScHoldWindow hold(this);
            automateui::ActionRecorder::GetInstance().RecordMenuItemEvent(intrusive_ptr<OS_Window>(this),
                                                                          LOWORD(wParam));
        } else if (code == 0x100 || code == 0x200) {
            OS_Window* target = this;
            HWND control = reinterpret_cast<HWND>(lParam);
            if (control && UI_IsOSWindowType(control))
                if (OS_Window* w = UI_GetWindow(control))
                    target = w;
            ScHoldWindow hold(target);
            if (code == 0x100)
                target->UI_OSSetFocus(target == this);
            else
                target->UI_OSKillFocus(nullptr);
        }
        return true; // the host's message function sees menu commands too
    }
    case WM_TIMER: {
        // The id is the address of a record only when this window's manager
        // handed it out: an unknown id is never followed.
        UI_NodeTimerData* record = reinterpret_cast<UI_NodeTimerData*>(wParam);
        if (mTimerManager.GetTimerData(record) && UI_DispatchPossibleTimer(record))
            return Consumed(event);
        return true;
    }
    case WM_MOUSELEAVE:
        return UI_DispatchMouseEventFromOS(event) ? Consumed(event) : true;
    case WM_CAPTURECHANGED:
        if (m)
            m->EndInputCapture(true);
        return true;
    case WM_ENTERSIZEMOVE:
        if (m)
            m->BeginUserResizing(this, true);
        return true;
    case WM_EXITSIZEMOVE:
        if (m)
            m->EndUserResizing(this, true);
        return true;
    default:
        if (message >= WM_MOUSEMOVE && message <= WM_MOUSEWHEEL)
            return UI_DispatchMouseEventFromOS(event) ? Consumed(event) : true;
        return true;
    }
}

} // namespace ui
} // namespace zarnui
