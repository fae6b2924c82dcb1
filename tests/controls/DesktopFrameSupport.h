// What desktop tests of controls share: injected pointer input, the host's
// node manager and window class, and the plain native frame that holds each
// test's library window for the whole program (a top-level window takes
// seconds to show and hide under Xvfb; a child window comes and goes at
// once).
#pragma once

#include "OS_LibraryInstance.h"
#include "OS_NodeManager.h"
#include "OS_Window.h"

#include <windows.h>

namespace zarntest {

inline void SendMouse(DWORD flags, LONG x = 0, LONG y = 0)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    input.mi.dx = x;
    input.mi.dy = y;
    SendInput(1, &input, sizeof(input));
}

// The pointer to a screen point, in the absolute units SendInput takes.
inline void MoveToScreen(LONG x, LONG y)
{
    const int w = GetSystemMetrics(SM_CXSCREEN);
    const int h = GetSystemMetrics(SM_CYSCREEN);
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, (x * 65535 + w / 2) / (w - 1), (y * 65535 + h / 2) / (h - 1));
}

// The host's node manager: the library's constructor is protected.
class DesktopNodeManager : public zarnui::ui::OS_NodeManager {
public:
    DesktopNodeManager() {}
};

struct ScRegisterLibraryWindowClass {
    ScRegisterLibraryWindowClass() { zarnui::ui::OS_Window::UI_Initialize(zarnui::utility::GetLibraryInstance()); }
};

// A shown plain native window on a white background, 520 x 360 at (80, 80),
// of a class registered under the name given.
inline HWND MakeTestFrame(const wchar_t* className, const wchar_t* title)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = className;
    wc.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
    RegisterClassW(&wc);
    HWND frame = CreateWindowExW(0, className, title, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 80, 80, 520, 360,
                                 nullptr, nullptr, wc.hInstance, nullptr);
    ShowWindow(frame, SW_SHOW);
    UpdateWindow(frame);
    return frame;
}

} // namespace zarntest
