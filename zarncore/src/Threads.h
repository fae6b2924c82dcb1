// Threads: the family's recursive mutex with its scoped lock, one-time
// initialisation and the current thread's id.
#pragma once

#include "Trace.h"
#include "ZarnCoreAPI.h"

#include <boost/function.hpp>
#include <boost/thread/lock_types.hpp>
#include <boost/thread/recursive_mutex.hpp>

#include <memory>
#include <string>

namespace zarncore {
namespace utility {

// A mutex that the thread holding it may take again; it is free once every
// Lock has had its Unlock. The name is for tracing and debugging.
class ZARNCORE_API RecursiveMutex {
public:
    typedef boost::recursive_mutex NativeMutex;

    explicit RecursiveMutex(const char* name = "") : mName(name ? name : "") {}
    RecursiveMutex(const RecursiveMutex&) = delete;
    RecursiveMutex& operator=(const RecursiveMutex&) = delete;

    void Lock() { mMutex.lock(); }
    void Unlock() { mMutex.unlock(); }
    bool TryLock() { return mMutex.try_lock(); }
    // The standard spelling, so that std and boost lock types accept it.
    void lock() { Lock(); }
    void unlock() { Unlock(); }
    bool try_lock() { return TryLock(); }

    NativeMutex& GetMutex() { return mMutex; }
    const std::string& GetName() const { return mName; }

private:
    std::string mName;
    NativeMutex mMutex;
};

// Holds a mutex's native lock for its lifetime: locked by the constructor
// (unless told not to) and released by the destructor. Inline, so its code
// lives in the library that uses it.
template <class MutexT>
class ScopedLockT {
public:
    typedef typename MutexT::NativeMutex NativeMutex;

    ScopedLockT(const std::string& name, MutexT& mutex, bool lock = true)
        : mName(name),
          mLock(lock ? new boost::unique_lock<NativeMutex>(mutex.GetMutex())
                     : new boost::unique_lock<NativeMutex>(mutex.GetMutex(), boost::defer_lock))
    {
        // Switched off at the source: the switch exists for debugging.
        const bool traceThisLock = false;
        if (TraceEnabled("ZARNThreads", 15, traceThisLock))
            Trace((mName + " - ScopedLock - Default Constructor").c_str());
    }
    explicit ScopedLockT(MutexT& mutex) : ScopedLockT(mutex.GetName(), mutex, true) {}
    ScopedLockT(const ScopedLockT&) = delete;
    ScopedLockT& operator=(const ScopedLockT&) = delete;
    ~ScopedLockT() {} // the unique lock unlocks when it owns the mutex

    void Lock() { mLock->lock(); }
    void Unlock() { mLock->unlock(); }
    bool OwnsLock() const { return mLock->owns_lock(); }
    const std::string& GetName() const { return mName; }

private:
    std::string mName;
    std::unique_ptr<boost::unique_lock<NativeMutex>> mLock;
};

typedef ScopedLockT<RecursiveMutex> ScopedLock;

// The state of one CallOnce; a static OnceFlag needs no constructor to run
// first.
class OnceFlag {
public:
    constexpr OnceFlag() : mState(nullptr) {}
    OnceFlag(const OnceFlag&) = delete;
    OnceFlag& operator=(const OnceFlag&) = delete;

private:
    friend ZARNCORE_API void CallOnce(OnceFlag& flag, const boost::function<void()>& function);
    void* mState; // the platform's one-time initialisation record
};

// Runs the function the first time any thread calls CallOnce with the flag;
// other threads calling meanwhile wait until it has returned. A function that
// raises leaves the flag unset: the error reaches this caller, and the next
// call runs the function again. The function must not call CallOnce with the
// same flag.
ZARNCORE_API void CallOnce(OnceFlag& flag, const boost::function<void()>& function);

// The id of the calling thread (the platform's thread id).
ZARNCORE_API unsigned long GetCurrentThreadID();

} // namespace utility
} // namespace zarncore
