// Hostile copies of a valid input for the tests of readers: a deterministic
// stream of mutated copies (bytes flipped, cuts, duplicated ranges, inserted
// markup, zero bytes, runs of references, huge numbers, deep nesting,
// UTF-16 of odd length), and a watchdog that ends the process when one input
// keeps the thread busy too long, so that a reader that hangs fails with the
// input named.
#pragma once

#include "ThreadCpuTime.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <string>
#include <thread>

namespace zarntest {

// The text as UTF-16 little-endian bytes behind a byte-order mark. Only
// for test inputs: bytes that are not UTF-8 pass as single units.
inline std::string ToUTF16LE(const std::string& utf8)
{
    std::string out("\xFF\xFE", 2);
    auto unit = [&](unsigned u) {
        out += char(u & 0xFF);
        out += char(u >> 8);
    };
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (extra && i + extra >= utf8.size()) {
            unit(c);
            ++i;
            continue;
        }
        unsigned cp = extra ? c & (0x3F >> extra) : c;
        for (int k = 1; k <= extra; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        if (cp >= 0x10000) {
            unit(0xD800 + ((cp - 0x10000) >> 10));
            unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            unit(cp);
        }
        i += 1 + extra;
    }
    return out;
}

// Mutated copies of one valid input, the same sequence for the same seed.
// Most copies get one to three small mutations; every hundredth gets one
// large one (megabytes of text or references, thousands of nested
// elements), each kind in turn, so that a loop of a few thousand copies
// meets every kind and stays fast.
class MutatedInputs {
public:
    MutatedInputs(const std::string& base, std::uint32_t seed) : mBase(base), mRandom(seed) {}

    // The next copy; Description() says what was done to it.
    std::string Next()
    {
        ++mCount;
        std::string text = mBase;
        mDescription = "copy " + std::to_string(mCount) + ":";
        if (mCount % 100 == 0) {
            Large(text, (mCount / 100) % kLargeKinds);
        } else {
            for (int m = 1 + int(Below(3)); m > 0; --m)
                Small(text);
        }
        return text;
    }

    const std::string& Description() const { return mDescription; }

private:
    std::size_t Below(std::size_t n) { return n == 0 ? 0 : std::size_t(mRandom() % n); }

    // A place where text content may stand: just after a '>' of the input.
    std::size_t AfterATag(const std::string& text)
    {
        for (int tries = 0; tries < 8; ++tries) {
            const std::size_t at = text.find('>', Below(text.size() + 1));
            if (at != std::string::npos)
                return at + 1;
        }
        return Below(text.size() + 1);
    }

    void Note(const std::string& what, std::size_t at)
    {
        mDescription += " " + what + " at " + std::to_string(at);
    }

    void Small(std::string& text)
    {
        switch (Below(9)) {
        case 0: { // flip a byte
            if (text.empty())
                return;
            const std::size_t at = Below(text.size());
            text[at] ^= char(1 + Below(255));
            Note("flipped byte", at);
            break;
        }
        case 1: { // cut
            const std::size_t at = Below(text.size() + 1);
            text.resize(at);
            Note("cut", at);
            break;
        }
        case 2: { // duplicate a range
            const std::size_t from = Below(text.size() + 1);
            const std::size_t length = Below(std::min<std::size_t>(64, text.size() - from) + 1);
            const std::size_t at = Below(text.size() + 1);
            text.insert(at, text.substr(from, length));
            Note("duplicated " + std::to_string(length) + " bytes from " + std::to_string(from), at);
            break;
        }
        case 3: { // random bytes
            std::string bytes;
            for (std::size_t n = 1 + Below(8); n > 0; --n)
                bytes += char(mRandom());
            const std::size_t at = Below(text.size() + 1);
            text.insert(at, bytes);
            Note("inserted random bytes", at);
            break;
        }
        case 4: { // a markup character
            static const char marks[] = "<>&;/=\"'#?![]- \r\n";
            const std::size_t at = Below(text.size() + 1);
            text.insert(at, 1, marks[Below(sizeof marks - 1)]);
            Note("inserted markup", at);
            break;
        }
        case 5: { // a zero byte
            const std::size_t at = Below(text.size() + 1);
            text.insert(at, 1, '\0');
            Note("inserted a zero byte", at);
            break;
        }
        case 6: { // a reference, good or bad
            static const char* const references[] = {"&amp;", "&lt;", "&#233;", "&#x1F600;", "&#1;",
                                                     "&#xD800;", "&#xFFFE;", "&#65;", "&#0;", "&bogus;",
                                                     "&#99999999999;", "&", "&#", "&#x;", "&amp"};
            const std::size_t at = AfterATag(text);
            const char* reference = references[Below(sizeof references / sizeof references[0])];
            text.insert(at, reference);
            Note(std::string("inserted ") + reference, at);
            break;
        }
        case 7: { // a huge or odd number after a digit
            static const char* const numbers[] = {"99999999999999999999999999", "e99999", ".5e-400",
                                                  "0000000000000000000001", "-", "nan", "inf"};
            std::size_t at = text.find_first_of("0123456789", Below(text.size() + 1));
            if (at == std::string::npos)
                at = Below(text.size() + 1);
            const char* number = numbers[Below(sizeof numbers / sizeof numbers[0])];
            text.insert(at, number);
            Note(std::string("inserted number ") + number, at);
            break;
        }
        default: { // UTF-16, often of odd length
            text = ToUTF16LE(text);
            if (Below(2) && !text.empty()) {
                const std::size_t at = Below(text.size());
                text.resize(at | 1);
                Note("as UTF-16 cut", at | 1);
            } else {
                Note("as UTF-16", 0);
            }
            break;
        }
        }
    }

    enum { kLargeKinds = 7 };

    void Large(std::string& text, unsigned kind)
    {
        const std::size_t at = AfterATag(text);
        std::string run;
        switch (kind) {
        case 0:
            run.assign(std::size_t(10) << 20, 'x');
            Note("inserted 10 MB of text", at);
            break;
        case 1:
            for (int i = 0; i < 2000000; ++i)
                run += "&amp;";
            Note("inserted 2 million &amp;", at);
            break;
        case 2:
            for (int i = 0; i < 1000000; ++i)
                run += "&#233;";
            Note("inserted a million &#233;", at);
            break;
        case 3:
            for (int i = 0; i < 400000; ++i)
                run += "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
            Note("inserted 4 MB of characters of one to four bytes", at);
            break;
        case 4:
            for (int i = 0; i < 100000; ++i)
                run += "<a>";
            Note("inserted 100000 open elements", at);
            break;
        case 5:
            // Past the few kilobytes that a reader converts at a time.
            text.insert(at, std::string(std::size_t(1) << 20, 'x'));
            text = ToUTF16LE(text);
            Note("as UTF-16 after inserting 1 MB of text", at);
            return;
        default: {
            // Repeats a range of the input many times: nested lists or
            // elements when the range is a start tag.
            const std::size_t from = Below(text.size() + 1);
            const std::string range = text.substr(from, 1 + Below(48));
            for (int i = 0; i < 20000; ++i)
                run += range;
            Note("repeated a range 20000 times", at);
            break;
        }
        }
        text.insert(at, run);
    }

    std::string mBase;
    std::mt19937 mRandom;
    unsigned mCount = 0;
    std::string mDescription;
};

// Ends the process with a message when one input keeps the thread that made
// the guard busy for longer than the limit: a reader stuck in a loop fails
// the test with its input named instead of running into the test runner's
// timeout. The limit is the thread's processor time, which a loaded machine
// hardly stretches; a thread stuck waiting uses none, so a wall time of
// kWaitFactor limits ends it too. Not a speed test; the limit is generous.
class HangGuard {
public:
    static constexpr int kWaitFactor = 6;

    explicit HangGuard(std::chrono::seconds limit)
        : mLimit(limit), mGuarded(CurrentThreadHandle()), mThread([this] { Watch(); })
    {
    }
    ~HangGuard()
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mStop = true;
        }
        mWake.notify_all();
        mThread.join();
        if (mGuarded)
            CloseHandle(mGuarded);
    }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

    // One input starts; the description goes into the message.
    void Start(const std::string& description)
    {
        const double cpu = mGuarded ? ThreadCpuSeconds(mGuarded) : -1;
        std::lock_guard<std::mutex> lock(mMutex);
        mDescription = description;
        mCpuAtStart = cpu;
        mStarted = std::chrono::steady_clock::now();
        mArmed = true;
        mWake.notify_all();
    }
    void Done()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mArmed = false;
    }

private:
    static HANDLE CurrentThreadHandle()
    {
        HANDLE handle = nullptr;
        if (!DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &handle,
                             THREAD_QUERY_INFORMATION, FALSE, 0))
            return nullptr;
        return handle;
    }

    void Watch()
    {
        std::unique_lock<std::mutex> lock(mMutex);
        while (!mStop) {
            if (!mArmed) {
                mWake.wait(lock);
                continue;
            }
            mWake.wait_for(lock, std::chrono::milliseconds(100));
            if (!mArmed || mStop)
                continue;
            const double cpu = mCpuAtStart < 0 ? -1 : ThreadCpuSeconds(mGuarded);
            const auto waited = std::chrono::steady_clock::now() - mStarted;
            const char* what = nullptr;
            std::chrono::seconds limit = mLimit;
            if (cpu >= 0 && cpu - mCpuAtStart > double(mLimit.count())) {
                what = "of processor time";
            } else if (cpu < 0 && waited > mLimit) {
                what = "(the processor time is unknown)";
            } else if (waited > mLimit * kWaitFactor) {
                what = "of waiting";
                limit = mLimit * kWaitFactor;
            }
            if (what) {
                std::fprintf(stderr, "hang guard: %s took more than %lld s %s\n", mDescription.c_str(),
                             static_cast<long long>(limit.count()), what);
                std::fflush(stderr);
                std::_Exit(4);
            }
        }
    }

    const std::chrono::seconds mLimit;
    const HANDLE mGuarded;
    std::mutex mMutex;
    std::condition_variable mWake;
    bool mStop = false;
    bool mArmed = false;
    std::string mDescription;
    double mCpuAtStart = -1;
    std::chrono::steady_clock::time_point mStarted;
    std::thread mThread; // last: starts once the members above exist
};

} // namespace zarntest
