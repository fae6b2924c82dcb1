// Flags: a small bit set over an unsigned integer type (modifier keys,
// control state, item states).
#pragma once

namespace zarncore {

template <class T>
class Flags {
public:
    Flags() : mValue(0) {}
    Flags(T value) : mValue(value) {}

    T Get() const { return mValue; }
    void SetValue(T value) { mValue = value; }
    operator T() const { return mValue; }

    bool IsSet(T bits) const { return (mValue & bits) != 0; }
    bool AreAllSet(T bits) const { return (mValue & bits) == bits; }
    bool IsClear() const { return mValue == 0; }
    void Set(T bits, bool on = true) { mValue = on ? T(mValue | bits) : T(mValue & ~bits); }
    void Clear(T bits) { mValue = T(mValue & ~bits); }
    void ClearAll() { mValue = 0; }

    Flags& operator|=(T bits) { mValue = T(mValue | bits); return *this; }
    Flags& operator&=(T bits) { mValue = T(mValue & bits); return *this; }

private:
    T mValue;
};

} // namespace zarncore
