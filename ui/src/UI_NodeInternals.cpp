#include "UI_NodeInternals_Private.h"

#include <windows.h>

namespace zarnui {
namespace ui {

void ShowStandardCursor()
{
    SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)));
}

} // namespace ui
} // namespace zarnui
