// The recursive mutex and its scoped lock, CallOnce, thread ids and tracing.
#include "Threads.h"
#include "Trace.h"
#include "TestSupport.h"

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace zarncore;
using namespace zarncore::utility;

namespace {

// Whether another thread could take the mutex right now.
bool FreeForOtherThreads(RecursiveMutex& mutex)
{
    bool taken = false;
    std::thread other([&] {
        taken = mutex.TryLock();
        if (taken)
            mutex.Unlock();
    });
    other.join();
    return taken;
}

} // namespace

TEST(RecursiveMutex, OneThreadReentersOthersWaitUntilTheLastUnlock)
{
    RecursiveMutex mutex("TestMutex");
    EXPECT_EQ(mutex.GetName(), "TestMutex");
    mutex.Lock();
    mutex.Lock();
    EXPECT_TRUE(mutex.TryLock());
    EXPECT_FALSE(FreeForOtherThreads(mutex));
    mutex.Unlock();
    mutex.Unlock();
    EXPECT_FALSE(FreeForOtherThreads(mutex)); // still held once
    mutex.Unlock();
    EXPECT_TRUE(FreeForOtherThreads(mutex));
}

TEST(ScopedLock, HoldsForItsLifetimeAndNests)
{
    RecursiveMutex mutex("MSCMutex");
    {
        ScopedLock outer("MSC::Get", mutex);
        EXPECT_TRUE(outer.OwnsLock());
        {
            ScopedLock inner("MSC::Find", mutex); // the same thread again
            EXPECT_FALSE(FreeForOtherThreads(mutex));
        }
        EXPECT_FALSE(FreeForOtherThreads(mutex));
    }
    EXPECT_TRUE(FreeForOtherThreads(mutex));

    ScopedLock deferred("deferred", mutex, false);
    EXPECT_FALSE(deferred.OwnsLock());
    EXPECT_TRUE(FreeForOtherThreads(mutex));
    deferred.Lock();
    EXPECT_FALSE(FreeForOtherThreads(mutex));
}

TEST(ScopedLock, ExcludesOtherThreads)
{
    RecursiveMutex mutex("counter");
    long counter = 0; // deliberately not atomic
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                ScopedLock lock("add", mutex);
                ScopedLock again("add again", mutex);
                const long seen = counter;
                if (i % 64 == 0)
                    std::this_thread::yield();
                counter = seen + 1;
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(counter, 80000);
}

TEST(ScopedLock, WritesNoTraceEvenWithItsCategoryOn)
{
    std::vector<std::string> lines;
    SetTraceSink([&](const char* text) { lines.push_back(text); });
    SetTraceEnabled("ZARNThreads", 100);
    {
        RecursiveMutex mutex("m");
        ScopedLock lock("m", mutex);
    }
    ClearTraceSettings();
    SetTraceSink(TraceSink());
    EXPECT_TRUE(lines.empty());
}

TEST(CallOnce, RunsOnceAcrossThreadsAndCallersSeeTheResult)
{
    static OnceFlag flag;
    std::atomic<int> runs(0);
    std::atomic<int> ready(0);
    std::atomic<int> sawUnfinished(0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            CallOnce(flag, [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
                ready = 1;
                ++runs;
            });
            if (!ready)
                ++sawUnfinished;
        });
    }
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(sawUnfinished, 0);
    CallOnce(flag, [&] { ++runs; });
    EXPECT_EQ(runs, 1);
}

TEST(CallOnce, AFunctionThatRaisesLeavesTheFlagUnset)
{
    OnceFlag flag;
    int runs = 0;
    EXPECT_TRUE(zarntest::RaisesError(
        [&] {
            CallOnce(flag, [&] {
                ++runs;
                config::ThrowError(config::kErrorLevelError, "$$$/zarn/test/Once=Failed once.", 101, 29);
            });
        },
        101, 29));
    EXPECT_THROW(CallOnce(flag, [&] { ++runs; throw std::runtime_error("again"); }), std::runtime_error);
    CallOnce(flag, [&] { ++runs; });
    CallOnce(flag, [&] { ++runs; });
    EXPECT_EQ(runs, 3);
}

TEST(GetCurrentThreadID, DiffersBetweenThreads)
{
    const unsigned long mine = GetCurrentThreadID();
    EXPECT_NE(mine, 0ul);
    EXPECT_EQ(GetCurrentThreadID(), mine);
    unsigned long theirs = 0;
    std::thread([&] { theirs = GetCurrentThreadID(); }).join();
    EXPECT_NE(theirs, 0ul);
    EXPECT_NE(theirs, mine);
}

TEST(Trace, OnlyWhatTheHostSwitchedOn)
{
    ClearTraceSettings();
    EXPECT_FALSE(TraceEnabled("Drawing", 1, true));
    SetTraceEnabled("Drawing", 10);
    struct Case {
        const char* category;
        int level;
        bool flag;
        bool expected;
    };
    const Case cases[] = {
        {"Drawing", 10, true, true},  {"Drawing", 0, true, true},   {"Drawing", 11, true, false},
        {"Drawing", 5, false, false}, {"drawing", 5, true, false},  {"Other", 0, true, false},
        {nullptr, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category ? c.category : "null");
        EXPECT_EQ(TraceEnabled(c.category, c.level, c.flag), c.expected);
    }
    SetTraceEnabled("Drawing", -1);
    EXPECT_FALSE(TraceEnabled("Drawing", 0, true));
}

TEST(Trace, ReachesTheSinkAndNeverRaises)
{
    std::vector<std::string> lines;
    SetTraceSink([&](const char* text) { lines.push_back(text); });
    Trace("first");
    Trace(nullptr);
    Trace("second");
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "second"}));

    SetTraceSink([](const char*) { throw std::runtime_error("sink failed"); });
    EXPECT_NO_THROW(Trace("dropped"));
    SetTraceSink(TraceSink());
    EXPECT_NO_THROW(Trace("debugger only"));
}
