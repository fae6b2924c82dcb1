/*
 * Keeps one replaceable clock pointer; null stands for the platform's clock, so the setter's
 * answer is never null and can be put back later.
 */
#include "AutomationClock.h"

namespace zarnui {
namespace automateui {

namespace {
AutomationClock gClock = nullptr;
}

AutomationClock SetAutomationClock(AutomationClock clock)
{
    const AutomationClock previous = gClock ? gClock : &utility::CurrentTime;
    gClock = clock;
    return previous;
}

utility::OS_Time AutomationNow()
{
    return gClock ? gClock() : utility::CurrentTime();
}

} // namespace automateui
} // namespace zarnui
