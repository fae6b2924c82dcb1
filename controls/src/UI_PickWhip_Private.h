// Not part of the API: the whip-back's wait between two frames.
#pragma once

#include <cstdint>

namespace zarnui {
namespace controls {

// The wait that began at tick start is over at tick now. Measured as ticks
// elapsed, in the tick counter's own unsigned arithmetic, so that a counter
// wrapping around during the wait (every 49.7 days) ends it on time instead
// of stretching it to a full turn of the counter.
inline bool IsWhipBackWaitOver(std::uint32_t start, std::uint32_t now, std::uint32_t delay)
{
    return std::uint32_t(now - start) >= delay;
}

} // namespace controls
} // namespace zarnui
