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

} // namespace zarntest
