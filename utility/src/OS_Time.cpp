#include "OS_Time.h"

#include <windows.h>

namespace zarnui {
namespace utility {

namespace {

enum FrequencyState { kFrequencyNotAsked = 0, kFrequencyAvailable = 1, kFrequencyUnavailable = 2 };

// Asked once per process; the user-interface thread is the only caller.
FrequencyState gFrequencyState = kFrequencyNotAsked;
std::int64_t gFrequency = 0;

std::int64_t HighResolutionFrequency()
{
    if (gFrequencyState == kFrequencyNotAsked) {
        gFrequencyState = kFrequencyUnavailable;
        LARGE_INTEGER f;
        if (QueryPerformanceFrequency(&f) && f.QuadPart > 0) {
            gFrequencyState = kFrequencyAvailable;
            gFrequency = f.QuadPart;
        }
    }
    return gFrequency;
}

} // namespace

OS_Time::OS_Time() : mValid(false), mTick(0), mFrequency(0), mCounter(0) {}

OS_Time::OS_Time(bool valid, std::uint32_t tick, std::int64_t frequency, std::int64_t counter)
    : mValid(valid), mTick(tick), mFrequency(frequency), mCounter(counter)
{
}

OS_Time OS_Time::GetLastMessageTime()
{
    return OS_Time(true, static_cast<std::uint32_t>(GetMessageTime()), 0, 0);
}

OS_Time CurrentTime()
{
    const std::uint32_t tick = static_cast<std::uint32_t>(GetTickCount()) - 0x1000u;
    const std::int64_t frequency = HighResolutionFrequency();
    std::int64_t counter = 0;
    if (frequency != 0) {
        LARGE_INTEGER c;
        QueryPerformanceCounter(&c);
        counter = c.QuadPart;
    }
    return OS_Time(true, tick, frequency, counter);
}

bool IsTimeValid(const OS_Time& time)
{
    return time.IsValid();
}

double operator-(const OS_Time& a, const OS_Time& b)
{
    if (a.GetFrequency() != 0 && b.GetFrequency() != 0) {
        // The counts are subtracted exactly first; only the quotient is
        // taken in floating point so that sub-second differences survive.
        const std::int64_t counts = a.GetCounter() - b.GetCounter();
        return static_cast<double>(counts) / static_cast<double>(a.GetFrequency());
    }
    const std::uint32_t ms = a.GetTick() - b.GetTick();
    return ms * 0.001;
}

} // namespace utility
} // namespace zarnui
