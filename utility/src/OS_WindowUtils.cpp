#include "OS_WindowUtils.h"

#include "WinGeometry.h"

namespace zarnui {
namespace utility {

ScDestroyWindow::~ScDestroyWindow()
{
    if (mWindow)
        DestroyWindow(mWindow);
}

void ScDestroyWindow::Set(HWND window)
{
    if (window == mWindow)
        return;
    if (mWindow)
        DestroyWindow(mWindow);
    mWindow = window;
}

PointT<long> GlobalToLocal(HWND window, const PointT<long>& point)
{
    POINT p = zarncore::utility::ZARNtoWIN(point);
    ScreenToClient(window, &p);
    return zarncore::utility::WINtoZARN(p);
}

PointT<long> LocalToGlobal(HWND window, const PointT<long>& point)
{
    POINT p = zarncore::utility::ZARNtoWIN(point);
    ClientToScreen(window, &p);
    return zarncore::utility::WINtoZARN(p);
}

RectT<long> GlobalToLocal(HWND window, const RectT<long>& rect)
{
    const PointT<long> topLeft = GlobalToLocal(window, PointT<long>(rect.left, rect.top));
    const PointT<long> bottomRight = GlobalToLocal(window, PointT<long>(rect.left + rect.width, rect.top + rect.height));
    return RectT<long>(topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y);
}

RectT<long> LocalToGlobal(HWND window, const RectT<long>& rect)
{
    const PointT<long> topLeft = LocalToGlobal(window, PointT<long>(rect.left, rect.top));
    const PointT<long> bottomRight = LocalToGlobal(window, PointT<long>(rect.left + rect.width, rect.top + rect.height));
    return RectT<long>(topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y);
}

std::vector<RectT<long>> GetRegionData(HRGN region)
{
    std::vector<RectT<long>> rects;
    if (!region)
        return rects;
    RECT box;
    const int kind = GetRgnBox(region, &box);
    if (kind == SIMPLEREGION) {
        rects.push_back(zarncore::utility::WINtoZARN(box));
    } else if (kind == COMPLEXREGION) {
        const DWORD size = ::GetRegionData(region, 0, nullptr);
        if (size < sizeof(RGNDATAHEADER))
            return rects;
        // DWORD elements keep the header and the rectangles aligned.
        std::vector<DWORD> buffer((size + sizeof(DWORD) - 1) / sizeof(DWORD));
        RGNDATA* data = reinterpret_cast<RGNDATA*>(buffer.data());
        if (::GetRegionData(region, size, data) == 0)
            return rects;
        const DWORD available = (size - data->rdh.dwSize) / sizeof(RECT);
        const DWORD count = data->rdh.nCount < available ? data->rdh.nCount : available;
        const RECT* r = reinterpret_cast<const RECT*>(reinterpret_cast<const char*>(data) + data->rdh.dwSize);
        rects.reserve(count);
        for (DWORD i = 0; i < count; ++i)
            rects.push_back(zarncore::utility::WINtoZARN(r[i]));
    }
    return rects;
}

} // namespace utility
} // namespace zarnui
