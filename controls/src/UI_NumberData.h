// UI_NumberData: the value model of the numeric controls (the hot-text
// number and the number edit). It holds a double with its limits, the step
// the value moves by and how Shift and Ctrl change that step, and turns the
// value into text and back through the core library's number text, adding
// clamping, snapping to the step grid, growth of the decimal places and
// custom sign strings. A plain copyable object, not a node: each control
// owns one.
//
// The value is never NaN: SetValue and the limits ignore it, and a step or
// count that would make one leaves the value where it was.
#pragma once

#include "UI_CoreTypes.h"
#include "ZarnUIAPI.h"

namespace zarnui {
namespace controls {

// Modifier keys that IncrementValue looks at (the node tree's event flags);
// the other bits are ignored.
enum NumberDataModifier : unsigned char {
    kNumberDataModifierShift = 2,  // the coarse step
    kNumberDataModifierCommand = 4 // Ctrl: the fine step
};

class ZARNUI_API UI_NumberData {
public:
    UI_NumberData();
    UI_NumberData(const UI_NumberData& other);
    UI_NumberData& operator=(const UI_NumberData& other);
    virtual ~UI_NumberData();

    double GetValue() const { return mValue; }
    double GetMinValue() const { return mMinValue; }
    double GetMaxValue() const { return mMaxValue; }
    double GetIncrement() const { return mIncrement; }
    double GetShiftModifierIncrement() const { return mShiftModifierIncrement; }
    double GetCmdModifierIncrement() const { return mCmdModifierIncrement; }
    bool GetIsShiftModifierAFactor() const { return mIsShiftModifierAFactor; }
    bool GetIsCmdModifierAFactor() const { return mIsCmdModifierAFactor; }
    int GetDecimalPlaces() const { return mDecimalPlaces; }
    Flags<unsigned short> GetFormatFlags() const { return mFormatFlags; }

    // Clamped to the limits: above the maximum gives the maximum, else below
    // the minimum the minimum (so with minimum > maximum a value above the
    // maximum gets it, though it lies below the minimum). NaN is ignored.
    void SetValue(double value);

    // Store the limit and pull the value inside, the maximum first and then
    // the minimum, so that with minimum > maximum the value ends at the
    // minimum. NaN is ignored; infinite limits are allowed (no limit).
    void SetMinValue(double minimum);
    void SetMaxValue(double maximum);

    // Plain stores: the value is not snapped to a new step and no text is
    // rebuilt. Any step is accepted; one that is 0 or not finite moves
    // nothing when used (see IncrementValue).
    void SetIncrement(double increment);
    // 0 or more (105/25 otherwise).
    void SetDecimalPlaces(int places);
    // Passed unchanged to the core library's number writer (zarncore's
    // NumberFormatFlag: no trailing zeros, separators, signs, padding).
    void SetFormatFlags(Flags<unsigned short> flags);

    // What Shift and Ctrl do to the step: multiply it (a factor) or replace
    // it.
    void SetShiftModifierIncrement(double increment) { mShiftModifierIncrement = increment; }
    void SetCmdModifierIncrement(double increment) { mCmdModifierIncrement = increment; }
    void SetIsShiftModifierAFactor(bool factor) { mIsShiftModifierAFactor = factor; }
    void SetIsCmdModifierAFactor(bool factor) { mIsCmdModifierAFactor = factor; }

    // Written in place of "+" and "-" in the text, and read back as them;
    // an empty string keeps the plain sign.
    void SetCustomSignStrings(const UTF16String& plus, const UTF16String& minus);
    const UTF16String& GetCustomPlusString() const { return mCustomPlusString; }
    const UTF16String& GetCustomMinusString() const { return mCustomMinusString; }

    // Moves the value by count steps (count may be fractional: scrubbing
    // passes distances) and snaps it to the nearest multiple of the step,
    // halves upward, then clamps. Shift (2) picks the coarse step, else Ctrl
    // (4) the fine one. With adjustDecimalPlaces a step below 1 raises the
    // decimal places to the digits it needs (0.1 and 0.25 give 1), never
    // lowers them. A negative step moves the other way. A step of 0 or one
    // that is not finite, and a NaN count, leave the value where it was
    // (still clamped) and the decimal places alone.
    void IncrementValue(double count, Flags<unsigned char> modifiers, bool adjustDecimalPlaces);

    // The value as text with `places` decimals (-1: the model's own), in the
    // model's format, custom sign strings put in. Below -1 is refused
    // (105/25).
    UTF16String GetText(int places = -1) const;

    // Reads a number from the text (custom sign strings read as the plain
    // signs; text that is no number reads as 0) and stores it clamped.
    // Returns true when the new value differs from the number the old text
    // showed: a change below the shown precision reports none.
    bool SetText(const UTF16String& text);

    // Every custom plus string in the text becomes "+" and every custom minus
    // string "-" (each only when it is set).
    void ReplaceCustomSignStrings(UTF16String& text) const;

private:
    bool SetTextAndTestChange(const UTF16String& text);
    void StoreClamped(double value);
    void ClipValue();

    Flags<unsigned short> mFormatFlags;
    int mDecimalPlaces;
    double mIncrement;
    double mShiftModifierIncrement;
    double mCmdModifierIncrement;
    bool mIsShiftModifierAFactor;
    bool mIsCmdModifierAFactor;
    double mValue;
    double mMinValue;
    double mMaxValue;
    UTF16String mCustomPlusString;
    UTF16String mCustomMinusString;
};

} // namespace controls
} // namespace zarnui
