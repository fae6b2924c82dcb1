// One plain native frame per test program for the library windows of the
// desktop tests to live in as child windows. Under Xvfb without a window
// manager a top-level window takes about 2 s to hide or destroy, a child
// window goes at once: the frame is shown on first use and never destroyed,
// it goes with the process.
#pragma once

#include <windows.h>

namespace zarntest {

// The frame: 640 x 480 at (60, 60), white, shown.
inline HWND DesktopFrame()
{
    static HWND frame = nullptr;
    if (frame && IsWindow(frame))
        return frame;
    static const wchar_t kClass[] = L"zarnui desktop test frame";
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kClass;
    wc.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
    RegisterClassW(&wc);
    frame = CreateWindowExW(0, kClass, L"desktop tests", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 60, 60, 640, 480,
                            nullptr, nullptr, wc.hInstance, nullptr);
    ShowWindow(frame, SW_SHOW);
    UpdateWindow(frame);
    return frame;
}

} // namespace zarntest
