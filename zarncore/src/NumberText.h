// Numbers as text and back: the writer and reader behind the numeric
// controls, and the calculator behind a number field that accepts
// arithmetic.
//
// The text is always the same whatever the user's locale: "." is the decimal
// point and "," the digit-group separator. Writing and reading must agree
// (a control writes a value and later reads its own text back), so the
// "no localisation" flag is accepted and changes nothing.
#pragma once

#include "Flags.h"
#include "UTFStrings.h"
#include "ZarnCoreAPI.h"

namespace zarncore {
namespace utility {

// Format flags of NumberToString.
enum NumberFormatFlag {
    kNumberFormatNormal = 0,
    kNumberFormatNoLocalization = 1,  // accepted; the text never depends on the locale
    kNumberFormatLeadingSpaces = 2,   // pad on the left with spaces up to the width
    kNumberFormatNoTrailingZeros = 4, // "2.50" becomes "2.5", "3.00" becomes "3"
    kNumberFormatUseSeparator = 8,    // "1234567.5" becomes "1,234,567.5"
    kNumberFormatAlwaysSign = 16,     // "+" before positive values and zero
    kNumberFormatPadSign = 32         // " " before positive values and zero (unless AlwaysSign)
};

// The most decimal places NumberToString writes; more are written as this.
enum { kMaxNumberPlaces = 100 };

// The decimal text of an integer ("-123").
ZARNCORE_API UTF16String NumberToString(long value);
ZARNCORE_API UTF16String NumberToString(unsigned long value);
inline UTF16String NumberToString(int value) { return NumberToString(static_cast<long>(value)); }
inline UTF16String NumberToString(unsigned int value) { return NumberToString(static_cast<unsigned long>(value)); }

// The text of a number with `places` digits after the decimal point.
//
// Rounding: the value is first written as the shortest decimal that reads
// back as the same double (what the user typed, for typed values), and that
// decimal is rounded half away from zero: 2.675 gives "2.68", 0.125 gives
// "0.13", -1.005 gives "-1.01". Places beyond the shortest decimal are zeros
// ("0.1" with 20 places is "0.1000..."), never binary noise.
// A negative `places` writes the shortest decimal itself, all its digits.
//
// Text that rounds to zero has no minus sign ("0", "0.00", never "-0").
// Signs: "-" for negative values; otherwise "+" with AlwaysSign, else " "
// with PadSign, else nothing.
// `width` is the field width for LeadingSpaces: a shorter text gets spaces
// in front (before the sign) up to `width` characters. Without that flag,
// or with a width the text already reaches, the width changes nothing.
// Infinity and NaN are written "inf", "-inf" and "nan", with no other flag
// applied. Huge finite values are written in full.
ZARNCORE_API UTF16String NumberToString(double value, int width, int places,
                                        Flags<unsigned short> format = Flags<unsigned short>());

// A short text for a double: at most two decimal places, trailing zeros
// dropped ("-48", "-47.83", "0.5").
ZARNCORE_API UTF16String NumberToString(double value);

// The number a text denotes. Blanks before and after are ignored; then an
// optional "+" or "-", digits with optional "," group separators between
// them, an optional "." with fraction digits and an optional exponent
// ("1e3", "2.5E-2"). Text that is not entirely such a number (empty text,
// "abc", "12px", "1.2.3") gives 0. A number too large for a double gives
// plus or minus infinity. The flags are accepted for the callers (the
// numeric controls pass 1) and change nothing, see above.
ZARNCORE_API double StringToNumber(const UTF16String& text,
                                   Flags<unsigned short> flags = Flags<unsigned short>(kNumberFormatNoLocalization));

// The value of an arithmetic expression as a user types it into a number
// field: numbers as StringToNumber reads them, binary + - * /, unary + and -,
// parentheses, blanks anywhere between them. * and / bind tighter than + and
// -; operators of one level group from the left ("8-2-1" is 5, "8/2/2" is 2).
// "=" characters at the start or the end are ignored ("2*3=" is 6).
//
// TryCalculate answers false, leaving `value` untouched, for a malformed
// expression (empty, unbalanced parentheses, a missing operand, anything else
// in the text), one nested deeper than kMaxCalculateDepth, and one whose
// value is not a finite number (division by zero, overflow). Calculate gives
// 0 in all those cases, as StringToNumber does for text that is no number,
// so that a field never receives infinity or NaN.
enum { kMaxCalculateDepth = 64 };
ZARNCORE_API bool TryCalculate(const UTF16String& expression, double& value);
ZARNCORE_API double Calculate(const UTF16String& expression);

} // namespace utility
} // namespace zarncore
