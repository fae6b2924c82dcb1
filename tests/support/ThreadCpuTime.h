// The processor time a thread has used: the measure of the tests' time
// limits, which must tell code that is too slow or stuck from a machine that
// is loaded. A busy machine stretches the wall time of a test many times
// over, but hardly the time the test's own thread spends running.
#pragma once

#include <windows.h>

#include <limits>

namespace zarntest {

// Seconds of processor time, user and kernel, the thread has used so far;
// a negative number when the platform cannot tell.
inline double ThreadCpuSeconds(HANDLE thread = GetCurrentThread())
{
    FILETIME created, exited, kernel, user;
    if (!GetThreadTimes(thread, &created, &exited, &kernel, &user))
        return -1;
    const auto units = [](const FILETIME& t) { return (ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    return double(units(kernel) + units(user)) * 1e-7; // 100 ns units
}

// The processor time the calling thread has used since the timer was made;
// infinite when the platform cannot tell, so that a limit fails rather than
// passing unmeasured.
class ThreadCpuTimer {
public:
    ThreadCpuTimer() : mStart(ThreadCpuSeconds()) {}
    double Seconds() const
    {
        const double now = ThreadCpuSeconds();
        return mStart < 0 || now < 0 ? std::numeric_limits<double>::infinity() : now - mStart;
    }

private:
    double mStart;
};

} // namespace zarntest
