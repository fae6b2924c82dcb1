// A clock for the automation tests: the recorder and the player read the
// time the test has set, in milliseconds, for as long as the clock lives.
#pragma once

#include "AutomationClock.h"

namespace zarntest {

class TestClock {
public:
    TestClock() : mPrevious(zarnui::automateui::SetAutomationClock(&Now)) { Millis() = 100000; }
    ~TestClock() { zarnui::automateui::SetAutomationClock(mPrevious); }
    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;

    // Milliseconds on the test's clock (any start; only differences count).
    void Set(unsigned ms) { Millis() = ms; }
    void Advance(unsigned ms) { Millis() += ms; }
    unsigned Get() const { return Millis(); }

private:
    static unsigned& Millis()
    {
        static unsigned ms = 0;
        return ms;
    }
    static zarnui::utility::OS_Time Now() { return zarnui::utility::OS_Time(true, Millis(), 0, 0); }

    zarnui::automateui::AutomationClock mPrevious;
};

} // namespace zarntest
