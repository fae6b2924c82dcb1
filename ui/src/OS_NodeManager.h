// The Windows side of the services the platform-neutral node tree leaves
// open: the concrete node manager a host derives from, the native timers
// behind node timers, and native context and popup menus shown for a node.
// The lookup of the library's top-level windows (OS_Window::
// UI_EnumerateAllWindows and the finders by node id) is defined here too.
#pragma once

#include "OS_Menu.h"
#include "UI_CoreTypes.h"
#include "UI_NodeManager.h"
#include "UI_NodeTimer.h"
#include "ZarnUIAPI.h"

struct HWND__;
struct HMENU__;

namespace zarnui {
namespace ui {

class UI_Node;

// The node manager a host constructs, once, through its own subclass after
// registering the window class and before making windows. Resources come from
// the library's own module.
class ZARNUI_API OS_NodeManager : public UI_NodeManager {
public:
    ~OS_NodeManager() override;

protected:
    // Becomes the process-wide node manager.
    OS_NodeManager();
};

// A node timer backed by a native timer on the window node's native window,
// running for exactly the record's lifetime. The native timer id is the
// record's address, so the timer message leads back to the record (the
// window checks its timer manager before it trusts the address).
class ZARNUI_API OS_NodeTimerData : public UI_NodeTimerData {
public:
    // Without a native window yet no native timer is made (it could never be
    // killed); StartNativeTimer starts it once the window has one.
    OS_NodeTimerData(UI_Node* windowNode, UI_Node* node, long id, float seconds);
    ~OS_NodeTimerData() override;

    // Starts the native timer when it is not running and the window node now
    // has a native window; true when it runs.
    bool StartNativeTimer();
    bool IsNativeTimerRunning() const { return mTimerWindow != nullptr; }
    UI_Node* GetWindowNode() const { return mWindowNode; }
    // The native window that carries the timer, null when none runs.
    HWND__* GetTimerWindow() const { return mTimerWindow; }

    // The native period of an interval in seconds: milliseconds, truncated
    // toward zero, negative intervals as 0.
    static unsigned GetNativePeriod(float seconds);

private:
    UI_Node* mWindowNode; // not owned: the OS_Window whose timer manager holds the record
    HWND__* mTimerWindow;
};

// Shows the menu as a context menu at a point of the node: the chosen command
// id, 0 for none. Raises the type-conversion error (105/21) for a menu that is
// not a native one or a node with no native window at or above it.
ZARNUI_API unsigned long UI_DoOSContextMenu(const OS_Menu& menu, const UI_Node& node, const PointT<float>& point);
// Shows the menu beside (to the right of) or below a rectangle of the node:
// the chosen command id, 0 for none; below, 0xFFFFFFFF without showing
// anything when the cursor is on no monitor.
ZARNUI_API unsigned long UI_DoOSPopupMenu(const OS_Menu& menu, const UI_Node& node, const RectT<float>& rect,
                                          bool beside);

// Where a popup menu below a rectangle opens: the platform's tracking flags
// and the position. rect is the rectangle in screen pixels, estimatedWidth
// the menu's estimated width, workArea the work area of the monitor under the
// cursor.
struct OS_PopupMenuPlacement {
    unsigned flags;
    PointT<long> position;
};
ZARNUI_API OS_PopupMenuPlacement UI_PlacePopupMenuBelow(const RectT<long>& rect, long estimatedWidth,
                                                         const RectT<long>& workArea);
// The estimated width of the native menu in the menu font of the system, as
// measured on the owner window's device context.
ZARNUI_API long UI_EstimateOSMenuWidth(HMENU__* nativeMenu, const OS_Menu& menu, HWND__* owner);

} // namespace ui
} // namespace zarnui
