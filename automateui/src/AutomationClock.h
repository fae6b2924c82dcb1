// The clock the recorder stamps actions by and the player plays them by.
// It is the platform's (utility::CurrentTime) unless a host or a test puts
// another in, so that merges of quick clicks and the player's play time can
// be checked at chosen moments instead of at whatever moments a busy
// machine happens to give.
#pragma once

#include "OS_Time.h"
#include "ZarnUIAPI.h"

namespace zarnui {
namespace automateui {

typedef utility::OS_Time (*AutomationClock)();

// Puts clock in (null puts the platform's back) and answers the one before.
ZARNUI_API AutomationClock SetAutomationClock(AutomationClock clock);
// Now, by the clock in place.
ZARNUI_API utility::OS_Time AutomationNow();

} // namespace automateui
} // namespace zarnui
