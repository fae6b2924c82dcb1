// Small templates every part of the family builds on: the sole-owner pointer,
// the scope counter, the base of notifications, the checked downcast and the
// notification list.
#pragma once

#include "ErrorSupport.h"

#include <boost/function.hpp>
#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace zarncore {

// The error of a pointer that is not of the class a node or message cast asks for.
constexpr const char kInvalidTypeConversionKey[] =
    "$$$/zarn/utility/Error/InvalidTypeConversion=Invalid type conversion.";

// Owns one object (or none) and deletes it when reset or destroyed.
template <class T>
class ScopedPtr {
public:
    explicit ScopedPtr(T* p = nullptr) : mPtr(p) {}
    virtual ~ScopedPtr() { delete mPtr; }

    ScopedPtr(const ScopedPtr&) = delete;
    ScopedPtr& operator=(const ScopedPtr&) = delete;

    // The holder already points at the new object while the old one is
    // deleted, so a destructor that looks at the holder sees no dying object.
    void reset(T* p = nullptr)
    {
        if (p == mPtr)
            return;
        T* old = mPtr;
        mPtr = p;
        delete old;
    }
    T* get() const { return mPtr; }
    T* operator->() const
    {
        ZARN_REQUIRE(mPtr != nullptr);
        return mPtr;
    }
    T& operator*() const
    {
        ZARN_REQUIRE(mPtr != nullptr);
        return *mPtr;
    }
    // Gives up ownership without deleting.
    T* release()
    {
        T* p = mPtr;
        mPtr = nullptr;
        return p;
    }
    explicit operator bool() const { return mPtr != nullptr; }

private:
    T* mPtr;
};

// Raises a counter for as long as it lives (re-entry guards, suspension
// counts). A null counter is left alone.
template <class T>
class ScIncDec {
public:
    explicit ScIncDec(T* counter) : mCounter(counter), mRaised(false)
    {
        if (mCounter) {
            ++*mCounter;
            mRaised = true;
        }
    }
    explicit ScIncDec(T& counter) : ScIncDec(&counter) {}
    ~ScIncDec()
    {
        if (mRaised)
            --*mCounter;
    }

    ScIncDec(const ScIncDec&) = delete;
    ScIncDec& operator=(const ScIncDec&) = delete;

    bool IsRaised() const { return mRaised; }

private:
    T* mCounter;
    bool mRaised;
};

// Base of every notification about a subject. Built on the sender's stack;
// lives only while the receivers run.
template <class S>
class MessageT {
public:
    explicit MessageT(S* subject) : mSubject(subject) {}
    virtual ~MessageT() {}

    MessageT(const MessageT&) = delete;
    MessageT& operator=(const MessageT&) = delete;

    S* GetSubject() const { return mSubject; }

private:
    S* mSubject;
};

// p as a To*, or the error (level 1, reported) when p is null or of
// another class.
template <class To, class From>
To* CheckedCast(From* p, const char* key, long facility, long code)
{
    To* result = p ? dynamic_cast<To*>(p) : nullptr;
    if (!result)
        config::ThrowError(config::kErrorLevelError, key, facility, code, true);
    return result;
}

// The drawing layer's form: the facility is always the drawing one.
template <class To, class From>
To* CheckedCast(From* p, const char* key, long code)
{
    return CheckedCast<To>(p, key, config::kFacilityDrawing, code);
}

// An ordered list of shared callables of one signature: F is a
// boost::shared_ptr to a boost::function. An entry is empty when its pointer
// is null or its function is empty; empty entries are dropped when the next
// entry is added and never called.
//
// With clear-on-destruction set, the list empties every function when it
// goes (last first), so other holders of the same pointers, such as a
// sender that keeps a copy, see an empty callable instead of one bound to
// an object that may be gone.
//
// Listeners may add or remove entries, or destroy the list, while it
// notifies: the notification walks a copy of the entries, skips those that
// were emptied or removed meanwhile, stops when the list is destroyed, and
// does not call entries added meanwhile.
template <class F>
class SharedFunctions {
public:
    typedef F value_type;
    typedef typename F::element_type FunctionType;

    explicit SharedFunctions(bool clearOnDestruction = false)
        : mState(boost::make_shared<State>(clearOnDestruction))
    {
    }
    ~SharedFunctions()
    {
        State& s = *mState;
        s.alive = false;
        if (s.clearOnDestruction)
            for (std::size_t i = s.entries.size(); i-- > 0;)
                if (s.entries[i])
                    s.entries[i]->clear();
        s.entries.clear();
    }

    SharedFunctions(const SharedFunctions&) = delete;
    SharedFunctions& operator=(const SharedFunctions&) = delete;

    void Add(const F& entry)
    {
        RemoveEmpty();
        mState->entries.push_back(entry);
    }
    // Takes out every entry holding this very pointer.
    void Remove(const F& entry)
    {
        std::vector<F>& e = mState->entries;
        e.erase(std::remove(e.begin(), e.end(), entry), e.end());
    }
    void RemoveEmpty()
    {
        std::vector<F>& e = mState->entries;
        e.erase(std::remove_if(e.begin(), e.end(), [](const F& f) { return IsEmpty(f); }), e.end());
    }
    void Clear() { mState->entries.clear(); }

    // Calls every non-empty entry, first to last, with the arguments (handed
    // to each entry as lvalues).
    template <class... A>
    void Notify(A&&... args) const
    {
        // Keeps the entries' storage and the alive flag valid even if a
        // listener destroys this list.
        const boost::shared_ptr<State> state = mState;
        const std::vector<F> snapshot = state->entries;
        for (const F& f : snapshot) {
            if (!state->alive)
                return;
            if (IsEmpty(f) || !state->Contains(f))
                continue;
            (*f)(args...);
        }
    }

    // The number of non-empty entries.
    std::size_t size() const
    {
        const std::vector<F>& e = mState->entries;
        return std::size_t(std::count_if(e.begin(), e.end(), [](const F& f) { return !IsEmpty(f); }));
    }
    bool empty() const { return size() == 0; }
    bool IsClearOnDestruction() const { return mState->clearOnDestruction; }

private:
    struct State {
        explicit State(bool clear) : clearOnDestruction(clear), alive(true) {}
        bool Contains(const F& f) const { return std::find(entries.begin(), entries.end(), f) != entries.end(); }

        std::vector<F> entries;
        bool clearOnDestruction;
        bool alive;
    };

    static bool IsEmpty(const F& f) { return !f || f->empty(); }

    boost::shared_ptr<State> mState;
};

} // namespace zarncore
