#include "OS_NodeManager.h"

#include "ActionPlayer.h"
#include "ActionRecorder.h"
#include "ErrorSupport.h"
#include "NativeObjectCounts.h"
#include "OS_LibraryInstance.h"
#include "OS_Menu_WIN.h"
#include "OS_ResourceManager.h"
#include "OS_Window.h"
#include "UI_Node.h"
#include "UI_ToolTip.h"

#include <windows.h>

#include <algorithm>
#include <cmath>

namespace zarnui {
namespace ui {

// --- node manager -------------------------------------------------------------------

OS_NodeManager::OS_NodeManager()
{
    SetResourceManager(new utility::OS_ResourceManager(utility::GetLibraryInstance()));
}

OS_NodeManager::~OS_NodeManager() {}

// --- native timers ---------------------------------------------------------------------

unsigned OS_NodeTimerData::GetNativePeriod(float seconds)
{
    const double ms = double(seconds) * 1000.0;
    if (!(ms > 0.0)) // negative, zero or not a number
        return 0;
    if (ms >= double(USER_TIMER_MAXIMUM))
        return USER_TIMER_MAXIMUM;
    return unsigned(ms); // truncated toward zero
}

OS_NodeTimerData::OS_NodeTimerData(UI_Node* windowNode, UI_Node* node, long id, float seconds)
    : UI_NodeTimerData(node, id, seconds), mWindowNode(windowNode), mTimerWindow(nullptr)
{
    StartNativeTimer();
}

OS_NodeTimerData::~OS_NodeTimerData()
{
    // The handle the timer was made on, not the window's current one: the
    // window may be detached or gone by now.
    if (mTimerWindow)
        KillTimer(mTimerWindow, reinterpret_cast<UINT_PTR>(this));
}

bool OS_NodeTimerData::StartNativeTimer()
{
    if (mTimerWindow)
        return true;
    OS_Window* window = dynamic_cast<OS_Window*>(mWindowNode);
    HWND hwnd = window ? window->GetPlatformWindow(false) : nullptr;
    // A timer without a window would be a thread timer under an id of the
    // platform's choosing, which the destructor could not kill.
    if (!hwnd)
        return false;
    if (!SetTimer(hwnd, reinterpret_cast<UINT_PTR>(this), GetNativePeriod(GetPeriod()), nullptr))
        return false;
    mTimerWindow = hwnd;
    return true;
}

UI_NodeTimerData* OS_CreateNodeTimer(UI_Node* managerNode, UI_Node* node, long id, float seconds)
{
    return new OS_NodeTimerData(managerNode, node, id, seconds);
}

// --- menus ------------------------------------------------------------------------------

namespace {

const utility::OS_Menu_WIN& NativeMenu(const OS_Menu& menu)
{
    return *CheckedCast<const utility::OS_Menu_WIN>(&menu, kInvalidTypeConversionKey,
                                                     zarncore::config::kFacilityUtility,
                                                     utility::kInvalidTypeConversionCode);
}

// The node itself when it receives native events, else its nearest ancestor
// that does; it must be a window.
const OS_Window& OwnerWindow(const UI_Node& node)
{
    const UI_Node* recipient = node.UI_ReceivesEventsFromOS() ? &node : node.UI_GetParentEventRecipientNode();
    return *CheckedCast<const OS_Window>(recipient, kInvalidTypeConversionKey, zarncore::config::kFacilityUtility,
                                         utility::kInvalidTypeConversionCode);
}

// Releases what the width estimate borrowed, also when a menu call raises.
class ScMenuFontDC {
public:
    explicit ScMenuFontDC(HWND owner) : mOwner(owner), mDC(GetDC(owner)), mFont(nullptr), mOldFont(nullptr),
                                         mOldMapMode(0)
    {
        if (!mDC)
            return;
        utility::CountNativeObjectCreated(utility::kGdiBorrowedDC);
        const int mode = GetMapMode(mDC);
        if (mode != MM_TEXT)
            mOldMapMode = SetMapMode(mDC, MM_TEXT);
        // The structure size of the older layout, which every version of
        // the platform accepts.
        NONCLIENTMETRICSW metrics;
        ZeroMemory(&metrics, sizeof(metrics));
        metrics.cbSize = 500;
        if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0))
            mFont = CreateFontIndirectW(&metrics.lfMenuFont);
        if (mFont) {
            utility::CountNativeObjectCreated(utility::kGdiFont);
            mOldFont = SelectObject(mDC, mFont);
        }
    }
    ~ScMenuFontDC()
    {
        if (!mDC)
            return;
        if (mOldFont)
            SelectObject(mDC, mOldFont);
        if (mFont) {
            DeleteObject(mFont);
            utility::CountNativeObjectReleased(utility::kGdiFont);
        }
        if (mOldMapMode)
            SetMapMode(mDC, mOldMapMode);
        ReleaseDC(mOwner, mDC);
        utility::CountNativeObjectReleased(utility::kGdiBorrowedDC);
    }
    ScMenuFontDC(const ScMenuFontDC&) = delete;
    ScMenuFontDC& operator=(const ScMenuFontDC&) = delete;

    HDC GetDC_() const { return mDC; }

private:
    HWND mOwner;
    HDC mDC;
    HFONT mFont;
    HGDIOBJ mOldFont;
    int mOldMapMode;
};

// Playback finds the open menu through the player while it is up.
class ScCurrentContextMenu {
public:
    explicit ScCurrentContextMenu(HMENU menu) { automateui::ActionPlayer::SetCurrentContextMenu(menu); }
    ~ScCurrentContextMenu() { automateui::ActionPlayer::SetCurrentContextMenu(nullptr); }
    ScCurrentContextMenu(const ScCurrentContextMenu&) = delete;
    ScCurrentContextMenu& operator=(const ScCurrentContextMenu&) = delete;
};

unsigned long RecordChoice(const UI_Node& node, const OS_Menu& menu, BOOL result)
{
    const unsigned long command = static_cast<unsigned long>(static_cast<UINT>(result));
    if (command != 0)
        automateui::ActionRecorder::GetInstance().RecordContextMenuItemEvent(node, menu, command);
    return command;
}

} // namespace

long UI_EstimateOSMenuWidth(HMENU nativeMenu, const OS_Menu& menu, HWND owner)
{
    long widest = 0;
    {
        ScMenuFontDC dc(owner);
        if (dc.GetDC_()) {
            const long count = menu.Size();
            for (long i = 0; i < count; ++i) {
                const UTF16String text = menu.GetItemText(i);
                SIZE size = {0, 0};
                if (GetTextExtentPoint32W(dc.GetDC_(), reinterpret_cast<LPCWSTR>(text.c_str()), int(text.size()),
                                          &size))
                    widest = std::max<long>(widest, size.cx);
            }
        }
    }
    MENUINFO info;
    ZeroMemory(&info, sizeof(info));
    info.cbSize = sizeof(info);
    info.fMask = MIM_STYLE;
    const bool noCheck = GetMenuInfo(nativeMenu, &info) && (info.dwStyle & MNS_NOCHECK);
    if (!noCheck)
        widest += 2 * GetSystemMetrics(SM_CXMENUCHECK);
    return widest + 2 * GetSystemMetrics(SM_CXEDGE) + 18;
}

OS_PopupMenuPlacement UI_PlacePopupMenuBelow(const RectT<long>& rect, long estimatedWidth,
                                             const RectT<long>& workArea)
{
    OS_PopupMenuPlacement placement;
    const long workRight = workArea.left + workArea.width;
    const long bottom = rect.top + rect.height;
    if (workRight < rect.left + estimatedWidth) {
        // No room on the right: the menu's right edge lines up with the
        // rectangle's.
        placement.flags = TPM_RETURNCMD | TPM_NONOTIFY | TPM_VERTICAL | TPM_RIGHTALIGN;
        placement.position = PointT<long>(std::min(rect.left + rect.width, workRight), bottom);
    } else {
        placement.flags = TPM_RETURNCMD | TPM_NONOTIFY | TPM_VERTICAL;
        placement.position = PointT<long>(std::max(rect.left, workArea.left), bottom);
    }
    return placement;
}

unsigned long UI_DoOSContextMenu(const OS_Menu& menu, const UI_Node& node, const PointT<float>& point)
{
    UI_SuspendToolTips suspendTips;
    HMENU native = NativeMenu(menu).GetHMenu();
    const PointT<float> global = node.UI_LocalToGlobalF(point);
    const int x = int(zarncore::detail::NearestToLong(global.x));
    const int y = int(zarncore::detail::NearestToLong(global.y));
    HWND owner = OwnerWindow(node).GetPlatformWindow(false);

    BOOL result;
    {
        ScCurrentContextMenu current(native);
        result = TrackPopupMenu(native, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, x, y, 0, owner, nullptr);
    }
    return RecordChoice(node, menu, result);
}

unsigned long UI_DoOSPopupMenu(const OS_Menu& menu, const UI_Node& node, const RectT<float>& rect, bool beside)
{
    UI_SuspendToolTips suspendTips;
    HMENU native = NativeMenu(menu).GetHMenu();
    HWND owner = OwnerWindow(node).GetPlatformWindow(false);
    const RectT<long> global(node.UI_LocalToGlobalF(rect), zarncore::kRoundOutward);

    UINT flags;
    PointT<long> position;
    if (beside) {
        flags = TPM_RETURNCMD | TPM_NONOTIFY;
        position = PointT<long>(global.left + global.width, global.top);
    } else {
        const long estimate = UI_EstimateOSMenuWidth(native, menu, owner);
        POINT cursor = {0, 0};
        GetCursorPos(&cursor);
        HMONITOR monitor = MonitorFromPoint(cursor, MONITOR_DEFAULTTONULL);
        if (!monitor)
            return 0xFFFFFFFFul;
        MONITORINFO info;
        ZeroMemory(&info, sizeof(info));
        info.cbSize = sizeof(info);
        if (!GetMonitorInfoW(monitor, &info))
            return 0xFFFFFFFFul;
        const RectT<long> workArea(info.rcWork.left, info.rcWork.top, info.rcWork.right - info.rcWork.left,
                                   info.rcWork.bottom - info.rcWork.top);
        const OS_PopupMenuPlacement placement = UI_PlacePopupMenuBelow(global, estimate, workArea);
        flags = placement.flags;
        position = placement.position;
    }

    TPMPARAMS params;
    ZeroMemory(&params, sizeof(params));
    params.cbSize = sizeof(params);
    params.rcExclude.left = global.left;
    params.rcExclude.top = global.top;
    params.rcExclude.right = global.left + global.width;
    params.rcExclude.bottom = global.top + global.height;

    BOOL result;
    {
        ScCurrentContextMenu current(native);
        result = TrackPopupMenuEx(native, flags, int(position.x), int(position.y), owner, &params);
    }
    return RecordChoice(node, menu, result);
}

// Raises the popup-menu depth for its lifetime, also when an error passes.
class UI_PopupMenuDepthScope {
public:
    UI_PopupMenuDepthScope()
        : mDepth(UI_NodeManager::Get() ? new ScIncDec<int>(&UI_NodeManager::Get()->mPopupMenuDepth) : nullptr)
    {
    }

private:
    ScopedPtr<ScIncDec<int>> mDepth;
};

unsigned long UI_DoContextMenu(const utility::OS_Menu& menu, const UI_Node& node, const PointT<float>& point)
{
    UI_PopupMenuDepthScope depth;
    return UI_DoOSContextMenu(menu, node, point);
}

unsigned long UI_DoPopupMenu(const utility::OS_Menu& menu, const UI_Node& node, const RectT<float>& rect,
                             bool beside)
{
    UI_PopupMenuDepthScope depth;
    return UI_DoOSPopupMenu(menu, node, rect, beside);
}

// --- window lookup -------------------------------------------------------------------------

namespace {

struct EnumerationState {
    const boost::function<bool(OS_Window*)>* visit;
};

BOOL CALLBACK EnumerateThreadWindow(HWND hwnd, LPARAM lParam)
{
    EnumerationState* state = reinterpret_cast<EnumerationState*>(lParam);
    bool goOn = true;
    // Nothing may unwind into the platform's enumeration: an error is
    // reported and ends the enumeration.
    const bool completed = zarncore::config::ErrorManager::Get().GuardedCall([&] {
        if (OS_Window* window = OS_Window::UI_GetWindow(hwnd))
            goOn = (*state->visit)(window);
    });
    return completed && goOn;
}

// The wanted node id and the windows found with it.
struct ChildWindowFinderData {
    UTF8String id;
    std::vector<OS_Window*> found;

    bool Visit(OS_Window* window)
    {
        if (window->UI_GetNodeID() == id)
            found.push_back(window);
        return true;
    }
};

} // namespace

void OS_Window::UI_EnumerateAllWindows(const boost::function<bool(OS_Window*)>& visit)
{
    ZARN_REQUIRE(!visit.empty());
    EnumerationState state = {&visit};
    EnumThreadWindows(GetCurrentThreadId(), EnumerateThreadWindow, reinterpret_cast<LPARAM>(&state));
}

void OS_Window::UI_FindAllWindowsMatchingID(const UTF8String& id, std::vector<OS_Window*>& found)
{
    ChildWindowFinderData finder;
    finder.id = id;
    UI_EnumerateAllWindows([&finder](OS_Window* window) { return finder.Visit(window); });
    found.swap(finder.found);
}

OS_Window* OS_Window::UI_FindWindowFromID(const UTF8String& id)
{
    std::vector<OS_Window*> found;
    UI_FindAllWindowsMatchingID(id, found);
    return found.empty() ? nullptr : found.front();
}

} // namespace ui
} // namespace zarnui
