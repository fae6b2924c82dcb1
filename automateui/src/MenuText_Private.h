// The text of a native menu item as the platform gives it (ampersands and
// all): recording and playback read the same text, so they agree.
#pragma once

#include "UI_CoreTypes.h"

#include <windows.h>

#include <vector>

namespace zarnui {
namespace automateui {

inline UTF16String NativeMenuItemText(HMENU menu, int position)
{
    const int length = GetMenuStringW(menu, UINT(position), nullptr, 0, MF_BYPOSITION);
    if (length <= 0)
        return UTF16String();
    std::vector<wchar_t> buffer(std::size_t(length) + 1, 0);
    const int copied = GetMenuStringW(menu, UINT(position), buffer.data(), length + 1, MF_BYPOSITION);
    return UTF16String(reinterpret_cast<const UTF16Char*>(buffer.data()), std::size_t(copied > 0 ? copied : 0));
}

} // namespace automateui
} // namespace zarnui
