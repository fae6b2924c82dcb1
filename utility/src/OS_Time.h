// Time stamps of input and timers: the tick count of the system in
// milliseconds and, where the machine has one, the high-resolution counter.
#pragma once

#include "ZarnUIAPI.h"

#include <cstdint>

namespace zarnui {
namespace utility {

class ZARNUI_API OS_Time {
public:
    // An invalid stamp with all numbers 0.
    OS_Time();
    // A stamp as given; frequency 0 means "no high-resolution counter", and
    // differences then fall back to the ticks.
    OS_Time(bool valid, std::uint32_t tick, std::int64_t frequency, std::int64_t counter);

    bool IsValid() const { return mValid; }
    std::uint32_t GetTick() const { return mTick; }
    std::int64_t GetFrequency() const { return mFrequency; }
    std::int64_t GetCounter() const { return mCounter; }

    // The time of the message last retrieved from this thread's queue
    // (tick only: frequency and counter 0).
    static OS_Time GetLastMessageTime();

private:
    bool mValid;
    std::uint32_t mTick;       // milliseconds since system start
    std::int64_t mFrequency;   // counts per second, 0 without a counter
    std::int64_t mCounter;
};

// Now, with the high-resolution counter when the machine has one.
ZARNUI_API OS_Time CurrentTime();

ZARNUI_API bool IsTimeValid(const OS_Time& time);

// a - b in seconds. Uses the counters when both stamps carry a frequency,
// else the ticks (wrapping in 32 bits, so a stamp taken after the tick count
// wrapped still gives the small positive time elapsed).
ZARNUI_API double operator-(const OS_Time& a, const OS_Time& b);

} // namespace utility
} // namespace zarnui
