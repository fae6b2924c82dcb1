// One plain native frame per test program for the library windows of the
// desktop tests to live in as child windows. Under Xvfb without a window
// manager a top-level window takes about 2 s to hide or destroy, a child
// window goes at once: the frame is shown on first use and never destroyed,
// it goes with the process.
#pragma once

#include <windows.h>

namespace zarntest {

// Gives the keyboard focus back to the child window that had it when the
// frame is activated again, as a dialog does: the default procedure would
// keep it on the frame, and the child's tree would lose its focus for good
// whenever another program's window came up for a moment.
inline LRESULT CALLBACK DesktopFrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    static HWND focused = nullptr;
    if (message == WM_ACTIVATE) {
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND f = GetFocus();
            focused = f && IsChild(hwnd, f) ? f : nullptr;
        } else if (focused && IsWindow(focused) && IsChild(hwnd, focused)) {
            SetFocus(focused);
            return 0;
        }
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The frame: 640 x 480, white, shown. It sits towards the bottom right of the
// screen, away from where the tests that run beside the desktop tests put
// their windows, so that none comes up over it and takes the pointer.
inline HWND DesktopFrame()
{
    static HWND frame = nullptr;
    if (frame && IsWindow(frame))
        return frame;
    static const wchar_t kClass[] = L"zarnui desktop test frame";
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DesktopFrameProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kClass;
    wc.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
    RegisterClassW(&wc);
    frame = CreateWindowExW(0, kClass, L"desktop tests", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 600, 500, 640, 480,
                            nullptr, nullptr, wc.hInstance, nullptr);
    ShowWindow(frame, SW_SHOW);
    UpdateWindow(frame);
    return frame;
}

} // namespace zarntest
