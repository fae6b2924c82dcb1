#include "UI_NumberData.h"

#include "ErrorSupport.h"
#include "NumberText.h"
#include "TextUtils.h"
#include "UI_GeometryUtils.h"

#include <cmath>
#include <limits>

namespace zarnui {
namespace controls {

namespace {

// What the controls pass to the core library's reader for their own text.
const unsigned short kParseFlags = 1;

// Nearest whole number, halves upward, kept in double: the default limits
// reach far beyond any integer type, and q - floor(q) is exact, so a value
// a hair below a half never rounds up as floor(q + 0.5) would.
double RoundHalfUp(double q)
{
    const double whole = std::floor(q);
    return q - whole >= 0.5 ? whole + 1 : whole;
}

// The x87 unit keeps intermediates in extended precision, where a step
// that overflowed a double (1e308 times 10) or a grid index beyond the
// largest double still looks finite; each value that a test of finiteness
// decides goes through memory first, so it is the double it will be stored as.
double AsStored(double v)
{
    volatile double stored = v;
    return stored;
}

// Zero without its sign, so that a value read from "-0" or snapped on a
// negative step compares and writes like 0.
double WithoutNegativeZero(double v) { return v == 0 ? 0.0 : v; }

} // namespace

UI_NumberData::UI_NumberData()
    : mFormatFlags(0),
      mDecimalPlaces(0),
      mIncrement(1.0),
      mShiftModifierIncrement(10.0),
      mCmdModifierIncrement(0.1),
      mIsShiftModifierAFactor(true),
      mIsCmdModifierAFactor(true),
      mValue(0.0),
      mMinValue(std::numeric_limits<double>::lowest()),
      mMaxValue(std::numeric_limits<double>::max())
{
}

UI_NumberData::UI_NumberData(const UI_NumberData& other) = default;
UI_NumberData& UI_NumberData::operator=(const UI_NumberData& other) = default;
UI_NumberData::~UI_NumberData() = default;

void UI_NumberData::StoreClamped(double value)
{
    if (std::isnan(value))
        return;
    if (value > mMaxValue)
        value = mMaxValue;
    else if (value < mMinValue)
        value = mMinValue;
    value = WithoutNegativeZero(value);
    if (value != mValue)
        mValue = value;
}

void UI_NumberData::ClipValue()
{
    double value = mValue;
    if (value > mMaxValue)
        value = mMaxValue;
    if (value < mMinValue)
        value = mMinValue;
    value = WithoutNegativeZero(value);
    if (value != mValue)
        mValue = value;
}

void UI_NumberData::SetValue(double value) { StoreClamped(value); }

void UI_NumberData::SetMinValue(double minimum)
{
    if (std::isnan(minimum) || minimum == mMinValue)
        return;
    mMinValue = minimum;
    ClipValue();
}

void UI_NumberData::SetMaxValue(double maximum)
{
    if (std::isnan(maximum) || maximum == mMaxValue)
        return;
    mMaxValue = maximum;
    ClipValue();
}

void UI_NumberData::SetIncrement(double increment)
{
    if (increment != mIncrement)
        mIncrement = increment;
}

void UI_NumberData::SetDecimalPlaces(int places)
{
    ZARN_REQUIRE(places >= 0);
    if (places != mDecimalPlaces)
        mDecimalPlaces = places;
}

void UI_NumberData::SetFormatFlags(Flags<unsigned short> flags)
{
    if (flags.Get() != mFormatFlags.Get())
        mFormatFlags = flags;
}

void UI_NumberData::SetCustomSignStrings(const UTF16String& plus, const UTF16String& minus)
{
    mCustomPlusString = plus;
    mCustomMinusString = minus;
}

void UI_NumberData::IncrementValue(double count, Flags<unsigned char> modifiers, bool adjustDecimalPlaces)
{
    double step = mIncrement;
    if (modifiers.IsSet(kNumberDataModifierShift))
        step = mIsShiftModifierAFactor ? step * mShiftModifierIncrement : mShiftModifierIncrement;
    else if (modifiers.IsSet(kNumberDataModifierCommand))
        step = mIsCmdModifierAFactor ? step * mCmdModifierIncrement : mCmdModifierIncrement;
    step = AsStored(step);

    // No grid to snap to: the value stays, though it still passes the
    // limits as every step's result does.
    if (step == 0 || !std::isfinite(step) || std::isnan(count)) {
        StoreClamped(mValue);
        return;
    }

    if (adjustDecimalPlaces) {
        // The magnitude: a negative step needs the same digits as its
        // opposite.
        const double digits = -std::log10(std::fabs(step));
        if (digits > 0) {
            const int places = RoundToInt(digits);
            if (mDecimalPlaces < places)
                mDecimalPlaces = places;
        }
    }

    const double moved = AsStored(mValue + step * count);
    const double steps = AsStored(moved / step);
    // A step so small beside the value that the grid index overflows is
    // finer than a double can hold there: the moved value is already on it.
    const double snapped = std::isfinite(steps) ? step * RoundHalfUp(steps) : moved;
    StoreClamped(snapped);
}

UTF16String UI_NumberData::GetText(int places) const
{
    ZARN_REQUIRE(places >= -1);
    if (places == -1)
        places = mDecimalPlaces;
    UTF16String text = zarncore::utility::NumberToString(mValue, 0, places, mFormatFlags);
    if (!mCustomPlusString.empty())
        zarncore::utility::ReplaceAllStringInString(text, UTF16String(L"+"), mCustomPlusString);
    if (!mCustomMinusString.empty())
        zarncore::utility::ReplaceAllStringInString(text, UTF16String(L"-"), mCustomMinusString);
    return text;
}

void UI_NumberData::ReplaceCustomSignStrings(UTF16String& text) const
{
    if (!mCustomPlusString.empty())
        zarncore::utility::ReplaceAllStringInString(text, mCustomPlusString, UTF16String(L"+"));
    if (!mCustomMinusString.empty())
        zarncore::utility::ReplaceAllStringInString(text, mCustomMinusString, UTF16String(L"-"));
}

bool UI_NumberData::SetText(const UTF16String& text) { return SetTextAndTestChange(text); }

bool UI_NumberData::SetTextAndTestChange(const UTF16String& text)
{
    UTF16String shownText = GetText(-1);
    ReplaceCustomSignStrings(shownText);
    UTF16String newText = text;
    ReplaceCustomSignStrings(newText);

    // The reader takes "inf" for no number; an infinite value (only reached
    // with infinite limits) shows itself.
    const double shown =
        std::isfinite(mValue) ? zarncore::utility::StringToNumber(shownText, kParseFlags) : mValue;
    StoreClamped(zarncore::utility::StringToNumber(newText, kParseFlags));
    return mValue != shown;
}

} // namespace controls
} // namespace zarnui
