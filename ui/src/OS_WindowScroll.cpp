// Moving a window's pixels in place: a view that scrolls by whole pixels
// has most of its new picture on screen already, only shifted.
#include "OS_Window.h"

#include "ErrorSupport.h"
#include "OS_WindowDirectPaint_Private.h"

#include <windows.h>

namespace zarnui {
namespace ui {

namespace {

// True when a shown native child window of the window overlaps the client
// rectangle. Its own children lie inside it, so the first level is enough.
bool HasChildWindowIn(HWND hwnd, const RECT& area)
{
    for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child))
            continue;
        RECT r;
        if (!GetWindowRect(child, &r))
            return true; // cannot tell where it is
        MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&r), 2);
        RECT overlap;
        if (IntersectRect(&overlap, &r, &area))
            return true;
    }
    return false;
}

} // namespace

bool OS_Window::UI_ScrollArea(const RectT<long>& area, const PointT<long>& delta)
{
    ZARN_REQUIRE(area.width >= 0 && area.height >= 0);
    HWND hwnd = mPlatformWindow;
    // A hidden or minimised window keeps no pixels worth moving.
    if (!hwnd || !IsWindowVisible(hwnd) || IsIconic(GetAncestor(hwnd, GA_ROOT)))
        return false;
    RECT client = {0, 0, 0, 0};
    GetClientRect(hwnd, &client);
    const RECT wanted = {area.left, area.top, area.Right(), area.Bottom()};
    RECT r;
    if (!IntersectRect(&r, &wanted, &client))
        return true; // nothing of it shows
    // Compared both ways rather than by magnitude: the most negative long
    // has none.
    const long w = r.right - r.left;
    const long h = r.bottom - r.top;
    if (delta.x >= w || delta.x <= -w || delta.y >= h || delta.y <= -h) {
        const RectT<long> all(r.left, r.top, w, h);
        UI_Invalidate(&all); // every pixel is new
        return true;
    }
    // Inside a wheel step the pixels move on a device context of the
    // window's that leaves child windows out, and the step paints the strip
    // (OS_WindowDirectPaint_Private.h).
    if (detail::DirectPaintScrolls(this, RectT<long>(r.left, r.top, w, h), delta.x, delta.y))
        return true;
    if (HasChildWindowIn(hwnd, r))
        return false;
    // Without SW_SCROLLCHILDREN: no child window is in the area. The
    // platform offsets the update region inside the clip rectangle and adds
    // the uncovered strip and every part whose source it could not read.
    return ScrollWindowEx(hwnd, int(delta.x), int(delta.y), &r, &r, nullptr, nullptr, SW_INVALIDATE) != ERROR;
}

} // namespace ui
} // namespace zarnui
