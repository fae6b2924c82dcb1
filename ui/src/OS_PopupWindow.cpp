#include "OS_PopupWindow.h"

#include <windows.h>

namespace zarnui {
namespace ui {

OS_PopupWindow::OS_PopupWindow(const SupplierInterface* supplier) : mSupplier(supplier)
{
    UI_SetNodeID("OS_PopupWindow");
    UI_CreateWindow(UTF16String(L"OS_PopupWindow"), nullptr, RectT<long>(0, 0, 0, 0), WS_POPUP | WS_CLIPCHILDREN,
                    WS_EX_NOACTIVATE);
    if (HWND hwnd = GetPlatformWindow(true))
        SetClassLongW(hwnd, GCL_STYLE, GetClassLongW(hwnd, GCL_STYLE) | CS_DROPSHADOW);
}

OS_PopupWindow::~OS_PopupWindow() {}

} // namespace ui
} // namespace zarnui
