// Time stamps: the two ways of subtracting them, the clock they are read
// from, and message time stamps.
#include "OS_Time.h"

#include <gtest/gtest.h>

#include <windows.h>

using zarnui::utility::OS_Time;

namespace {

TEST(OSTime, DefaultIsInvalidAndZero)
{
    OS_Time t;
    EXPECT_FALSE(t.IsValid());
    EXPECT_FALSE(zarnui::utility::IsTimeValid(t));
    EXPECT_EQ(0u, t.GetTick());
    EXPECT_EQ(0, t.GetFrequency());
    EXPECT_EQ(0, t.GetCounter());
}

TEST(OSTime, Difference)
{
    struct Case {
        const char* name;
        OS_Time a;
        OS_Time b;
        double seconds;
    };
    const Case cases[] = {
        // Counters win over ticks whenever both stamps carry a frequency.
        {"counter path", OS_Time(true, 9000, 1000, 5000), OS_Time(true, 1000, 1000, 2000), 3.0},
        {"counter path keeps fractions", OS_Time(true, 0, 10000000, 12345678), OS_Time(true, 0, 10000000, 10000000),
         0.2345678},
        {"counter path divides by the first frequency", OS_Time(true, 0, 2000, 3000), OS_Time(true, 0, 1000, 2000),
         0.5},
        {"counter path backwards", OS_Time(true, 0, 1000, 1000), OS_Time(true, 0, 1000, 1500), -0.5},
        {"tick path", OS_Time(true, 1500, 0, 0), OS_Time(true, 1000, 0, 0), 0.5},
        {"tick path when only the first has no counter", OS_Time(true, 1250, 0, 0), OS_Time(true, 1000, 1000, 99999),
         0.25},
        {"tick path when only the second has no counter", OS_Time(true, 1250, 1000, 99999), OS_Time(true, 1000, 0, 0),
         0.25},
        {"tick wrap across 2^32", OS_Time(true, 150, 0, 0), OS_Time(true, 0xFFFFFF6Au, 0, 0), 0.3},
        {"tick wrap from the last tick", OS_Time(true, 0, 0, 0), OS_Time(true, 0xFFFFFFFFu, 0, 0), 0.001},
        {"equal ticks", OS_Time(true, 77, 0, 0), OS_Time(true, 77, 0, 0), 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(c.seconds, c.a - c.b);
    }
}

TEST(OSTime, CurrentTimeReadsTheCounterAndTheShiftedTickCount)
{
    const DWORD before = GetTickCount();
    const OS_Time t = zarnui::utility::CurrentTime();
    const DWORD after = GetTickCount();
    ASSERT_TRUE(t.IsValid());
    EXPECT_LE(before - 0x1000u - t.GetTick(), after - before);
    LARGE_INTEGER f;
    ASSERT_TRUE(QueryPerformanceFrequency(&f));
    EXPECT_EQ(f.QuadPart, t.GetFrequency());
    EXPECT_NE(0, t.GetCounter());
}

TEST(OSTime, CurrentTimeAdvances)
{
    const OS_Time a = zarnui::utility::CurrentTime();
    Sleep(30);
    const OS_Time b = zarnui::utility::CurrentTime();
    EXPECT_GT(b - a, 0.02);
    EXPECT_LT(b - a, 10.0);
    // The tick path agrees to within the tick's resolution.
    const OS_Time ta(true, a.GetTick(), 0, 0), tb(true, b.GetTick(), 0, 0);
    EXPECT_GT(tb - ta, 0.015);
}

TEST(OSTime, LastMessageTimeIsTheTimeOfTheMessageRetrieved)
{
    ASSERT_TRUE(PostThreadMessageW(GetCurrentThreadId(), WM_APP + 7, 0, 0));
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_APP + 7, WM_APP + 7, PM_REMOVE));
    const OS_Time t = OS_Time::GetLastMessageTime();
    EXPECT_TRUE(t.IsValid());
    EXPECT_EQ(msg.time, t.GetTick());
    EXPECT_EQ(static_cast<DWORD>(GetMessageTime()), t.GetTick());
    EXPECT_EQ(0, t.GetFrequency());
    EXPECT_EQ(0, t.GetCounter());
}

} // namespace
