// A low-level keyboard hook on a thread of its own, as a tool watching the
// desktop would see the keys an automation test injects.
#pragma once

#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace zarntest {

class KeyWatch {
public:
    struct Key {
        unsigned vk;
        bool extended;
        bool up;
    };

    KeyWatch() : mThread([this] { Run(); })
    {
        std::unique_lock<std::mutex> lock(Mutex());
        mReady.wait(lock, [this] { return mStarted; });
    }
    ~KeyWatch()
    {
        PostThreadMessageW(mThreadId, WM_QUIT, 0, 0);
        mThread.join();
    }
    KeyWatch(const KeyWatch&) = delete;
    KeyWatch& operator=(const KeyWatch&) = delete;

    bool Hooked() const { return mHooked; }
    std::vector<Key> Keys()
    {
        std::lock_guard<std::mutex> lock(Mutex());
        return Seen();
    }

private:
    static std::mutex& Mutex()
    {
        static std::mutex m;
        return m;
    }
    static std::vector<Key>& Seen()
    {
        static std::vector<Key> seen;
        return seen;
    }
    static LRESULT CALLBACK Proc(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HC_ACTION) {
            const KBDLLHOOKSTRUCT* k = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
            std::lock_guard<std::mutex> lock(Mutex());
            Seen().push_back(Key{unsigned(k->vkCode), (k->flags & LLKHF_EXTENDED) != 0, (k->flags & LLKHF_UP) != 0});
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    void Run()
    {
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE); // the thread's queue, for the quit message
        HHOOK hook = SetWindowsHookExW(WH_KEYBOARD_LL, Proc, GetModuleHandleW(nullptr), 0);
        {
            std::lock_guard<std::mutex> lock(Mutex());
            Seen().clear();
            mThreadId = GetCurrentThreadId();
            mHooked = hook != nullptr;
            mStarted = true;
        }
        mReady.notify_all();
        while (GetMessageW(&msg, nullptr, 0, 0) > 0)
            DispatchMessageW(&msg);
        if (hook)
            UnhookWindowsHookEx(hook);
    }

    std::condition_variable mReady;
    bool mStarted = false;
    std::atomic<bool> mHooked{false};
    DWORD mThreadId = 0;
    std::thread mThread;
};

} // namespace zarntest
