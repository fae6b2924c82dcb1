// Small services over native windows and regions: the scope guard that
// destroys a window, conversions between a window's client coordinates and
// the screen's, and the rectangles of a region.
#pragma once

#include "UI_CoreTypes.h"
#include "ZarnUIAPI.h"

#include <windows.h>

#include <vector>

namespace zarnui {
namespace utility {

// Destroys the window it holds when it goes or is given another one. It is
// the window's one owner, so it cannot be copied: two guards of one window
// would destroy it twice, the second time perhaps a stranger that got the
// handle since.
class ZARNUI_API ScDestroyWindow {
public:
    ScDestroyWindow() : mWindow(nullptr) {}
    explicit ScDestroyWindow(HWND window) : mWindow(window) {}
    ~ScDestroyWindow();

    ScDestroyWindow(const ScDestroyWindow&) = delete;
    ScDestroyWindow& operator=(const ScDestroyWindow&) = delete;

    HWND Get() const { return mWindow; }
    // Destroys the window held, if any, then holds the new one; the window
    // already held is kept as it is.
    void Set(HWND window);

private:
    HWND mWindow;
};

// Screen to client coordinates of the window (ScreenToClient) and back. The
// rectangle forms convert the two corners.
ZARNUI_API PointT<long> GlobalToLocal(HWND window, const PointT<long>& point);
ZARNUI_API PointT<long> LocalToGlobal(HWND window, const PointT<long>& point);
ZARNUI_API RectT<long> GlobalToLocal(HWND window, const RectT<long>& rect);
ZARNUI_API RectT<long> LocalToGlobal(HWND window, const RectT<long>& rect);

// The rectangles of the region in the system's order; empty for an empty
// region or one that cannot be read.
ZARNUI_API std::vector<RectT<long>> GetRegionData(HRGN region);

} // namespace utility
} // namespace zarnui
