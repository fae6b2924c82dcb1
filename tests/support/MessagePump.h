// Pumping this thread's messages in tests, with a time limit: the watchdog of
// every test that waits on a message loop.
#pragma once

#include <windows.h>

#include <functional>

namespace zarntest {

// Pumps until the predicate holds or the time is up; answers the predicate
// (true when there is none).
inline bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 3000)
{
    const DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (done && done())
            return true;
        if (GetTickCount() - start >= timeoutMs)
            return done ? done() : true;
        Sleep(1);
    }
}

inline void PumpFor(DWORD ms)
{
    PumpUntil(nullptr, ms);
}

// Makes the window the foreground window and waits until it stays so: Wine
// settles activation asynchronously, and a window shown just before may take
// it back once its X events arrive. True when it held.
inline bool ActivateAndSettle(HWND hwnd)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        SetForegroundWindow(hwnd);
        SetActiveWindow(hwnd);
        PumpUntil([&] { return GetForegroundWindow() == hwnd; }, 2000);
        PumpFor(150);
        if (GetForegroundWindow() == hwnd)
            return true;
    }
    return false;
}

} // namespace zarntest
