// The window of a native menu open on this thread, for tests that look at a
// menu from inside its modal tracking loop.
#pragma once

#include <windows.h>

#include <string>

namespace zarntest {

inline BOOL CALLBACK FindVisibleMenuWindow(HWND hwnd, LPARAM lParam)
{
    wchar_t name[16] = {};
    GetClassNameW(hwnd, name, 16);
    if (std::wstring(name) == L"#32768" && IsWindowVisible(hwnd)) {
        *reinterpret_cast<HWND*>(lParam) = hwnd;
        return FALSE;
    }
    return TRUE;
}

// The menu window the tracking opened on this thread, null while none shows.
inline HWND FindOpenMenuWindow()
{
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &FindVisibleMenuWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

} // namespace zarntest
