#include "NumberText.h"

#include "NumberScan_Private.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <string>

namespace zarncore {
namespace utility {

namespace detail {

const UTF16Char* ScanUnsignedDecimal(const UTF16Char* begin, const UTF16Char* end, bool allowGroups,
                                     double& value)
{
    std::string text; // the number in the form from_chars reads
    const UTF16Char* p = begin;
    int integerDigits = 0;     // without leading zeros
    int leadingFractionZeros = 0;
    bool anyDigit = false;
    bool anyNonZero = false;

    while (p < end) {
        if (IsAsciiDigit(*p)) {
            if (*p != '0' || anyNonZero) {
                anyNonZero = true;
                ++integerDigits;
            }
            text += char(*p);
            anyDigit = true;
            ++p;
        } else if (allowGroups && *p == ',' && anyDigit && p + 1 < end && IsAsciiDigit(p[1])) {
            ++p;
        } else {
            break;
        }
    }
    bool fractionDigit = false;
    if (p < end && *p == '.') {
        const UTF16Char* q = p + 1;
        std::string fraction;
        while (q < end && IsAsciiDigit(*q)) {
            if (!anyNonZero) {
                if (*q == '0')
                    ++leadingFractionZeros;
                else
                    anyNonZero = true;
            }
            fraction += char(*q);
            ++q;
        }
        if (anyDigit || !fraction.empty()) {
            fractionDigit = !fraction.empty();
            if (fractionDigit) {
                text += '.';
                text += fraction;
            }
            p = q;
        }
    }
    if (!anyDigit && !fractionDigit)
        return begin;

    long long exponent = 0;
    if (p < end && (*p == 'e' || *p == 'E')) {
        const UTF16Char* q = p + 1;
        bool negativeExponent = false;
        if (q < end && (*q == '+' || *q == '-')) {
            negativeExponent = *q == '-';
            ++q;
        }
        if (q < end && IsAsciiDigit(*q)) {
            text += negativeExponent ? "e-" : "e";
            while (q < end && IsAsciiDigit(*q)) {
                text += char(*q);
                if (exponent < 100000000)
                    exponent = exponent * 10 + (*q - '0');
                ++q;
            }
            if (negativeExponent)
                exponent = -exponent;
            p = q;
        }
    }
    if (text.empty() || text[0] == '.')
        text.insert(text.begin(), '0');

    double result = 0;
    std::from_chars_result r = std::from_chars(text.data(), text.data() + text.size(), result,
                                               std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // Decide between overflow and underflow from the decimal magnitude.
        const long long magnitude = (integerDigits > 0 ? integerDigits : -leadingFractionZeros) + exponent;
        result = anyNonZero && magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (r.ec != std::errc()) {
        result = 0;
    }
    value = result;
    return p;
}

} // namespace detail

using detail::IsBlank;

namespace {

UTF16String FromAscii(const std::string& s)
{
    return UTF16String(s.begin(), s.end());
}

// The shortest decimal that reads back as `a` (a finite, not negative):
// digits without leading zeros ("0" for zero), the first having the weight
// 10^exponent.
void ShortestDigits(double a, std::string& digits, int& exponent)
{
    digits = "0";
    exponent = 0;
    if (a == 0)
        return;
    char buffer[64];
    std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, a, std::chars_format::scientific);
    std::string text(buffer, r.ptr); // "d.ddde+XX" or "de-XX"
    const std::string::size_type e = text.find('e');
    digits.clear();
    for (std::string::size_type i = 0; i < e; ++i)
        if (text[i] != '.')
            digits += text[i];
    exponent = std::stoi(text.substr(e + 1));
}

// Rounds the digits half away from zero so that the last one kept has the
// weight 10^-places.
void RoundDigits(std::string& digits, int& exponent, int places)
{
    const long keep = long(exponent) + places + 1;
    if (keep >= long(digits.size()))
        return;
    if (keep < 0) {
        digits = "0";
        exponent = 0;
        return;
    }
    const bool up = digits[std::string::size_type(keep)] >= '5';
    digits.resize(std::string::size_type(keep));
    if (up) {
        long i = keep - 1;
        for (; i >= 0; --i) {
            if (digits[std::string::size_type(i)] == '9') {
                digits[std::string::size_type(i)] = '0';
            } else {
                ++digits[std::string::size_type(i)];
                break;
            }
        }
        if (i < 0) {
            digits.insert(digits.begin(), '1');
            ++exponent;
        }
    }
    if (digits.empty() || digits.find_first_not_of('0') == std::string::npos) {
        digits = "0";
        exponent = 0;
    }
}

bool IsAllZeros(const std::string& s)
{
    return s.find_first_not_of("0") == std::string::npos;
}

} // namespace

UTF16String NumberToString(long value)
{
    return FromAscii(std::to_string(value));
}

UTF16String NumberToString(unsigned long value)
{
    return FromAscii(std::to_string(value));
}

UTF16String NumberToString(double value, int width, int places, Flags<unsigned short> format)
{
    if (std::isnan(value))
        return FromAscii("nan");
    if (std::isinf(value))
        return FromAscii(value < 0 ? "-inf" : "inf");

    bool negative = std::signbit(value);
    std::string digits;
    int exponent = 0;
    ShortestDigits(std::fabs(value), digits, exponent);

    int fractionCount;
    if (places < 0) {
        fractionCount = std::max(0, int(digits.size()) - 1 - exponent);
    } else {
        fractionCount = std::min(places, int(kMaxNumberPlaces));
        RoundDigits(digits, exponent, fractionCount);
    }

    std::string integerPart, fractionPart;
    for (int weight = std::max(exponent, 0); weight >= 0; --weight) {
        const int i = exponent - weight;
        integerPart += (i >= 0 && i < int(digits.size())) ? digits[std::string::size_type(i)] : '0';
    }
    for (int j = 1; j <= fractionCount; ++j) {
        const int i = exponent + j;
        fractionPart += (i >= 0 && i < int(digits.size())) ? digits[std::string::size_type(i)] : '0';
    }
    if (IsAllZeros(integerPart) && IsAllZeros(fractionPart))
        negative = false;

    if (format.IsSet(kNumberFormatNoTrailingZeros)) {
        const std::string::size_type last = fractionPart.find_last_not_of('0');
        fractionPart.erase(last == std::string::npos ? 0 : last + 1);
    }
    if (format.IsSet(kNumberFormatUseSeparator)) {
        std::string grouped;
        const std::string::size_type n = integerPart.size();
        for (std::string::size_type i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0)
                grouped += ',';
            grouped += integerPart[i];
        }
        integerPart.swap(grouped);
    }

    std::string text;
    if (negative)
        text = "-";
    else if (format.IsSet(kNumberFormatAlwaysSign))
        text = "+";
    else if (format.IsSet(kNumberFormatPadSign))
        text = " ";
    text += integerPart;
    if (!fractionPart.empty()) {
        text += '.';
        text += fractionPart;
    }
    if (format.IsSet(kNumberFormatLeadingSpaces) && width > int(text.size()))
        text.insert(text.begin(), std::string::size_type(width) - text.size(), ' ');
    return FromAscii(text);
}

UTF16String NumberToString(double value)
{
    return NumberToString(value, 0, 2, Flags<unsigned short>(kNumberFormatNoTrailingZeros));
}

double StringToNumber(const UTF16String& text, Flags<unsigned short>)
{
    const UTF16Char* p = text.data();
    const UTF16Char* end = p + text.size();
    while (p < end && IsBlank(*p))
        ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    double value = 0;
    const UTF16Char* after = detail::ScanUnsignedDecimal(p, end, true, value);
    if (after == p)
        return 0;
    while (after < end && IsBlank(*after))
        ++after;
    if (after != end)
        return 0;
    return negative ? -value : value;
}

namespace {

// Recursive descent over the expression; every function answers false for
// a malformed expression.
class Calculator {
public:
    Calculator(const UTF16Char* begin, const UTF16Char* end) : mPos(begin), mEnd(end) {}

    bool Run(double& value)
    {
        double v = 0;
        if (!Expression(v))
            return false;
        SkipBlanks();
        if (mPos != mEnd)
            return false;
        value = v;
        return true;
    }

private:
    void SkipBlanks()
    {
        while (mPos < mEnd && IsBlank(*mPos))
            ++mPos;
    }

    bool Peek(UTF16Char c)
    {
        SkipBlanks();
        return mPos < mEnd && *mPos == c;
    }

    static bool Finite(double v) { return std::isfinite(v); }

    bool Expression(double& value)
    {
        if (!Term(value))
            return false;
        for (;;) {
            if (Peek('+') || Peek('-')) {
                const bool plus = *mPos++ == '+';
                double rhs = 0;
                if (!Term(rhs))
                    return false;
                value = plus ? value + rhs : value - rhs;
                if (!Finite(value))
                    return false;
            } else {
                return true;
            }
        }
    }

    bool Term(double& value)
    {
        if (!Unary(value))
            return false;
        for (;;) {
            if (Peek('*') || Peek('/')) {
                const bool times = *mPos++ == '*';
                double rhs = 0;
                if (!Unary(rhs))
                    return false;
                if (!times && rhs == 0)
                    return false;
                value = times ? value * rhs : value / rhs;
                if (!Finite(value))
                    return false;
            } else {
                return true;
            }
        }
    }

    bool Unary(double& value)
    {
        if (Peek('+') || Peek('-')) {
            const bool minus = *mPos++ == '-';
            if (++mDepth > kMaxCalculateDepth)
                return false;
            const bool ok = Unary(value);
            --mDepth;
            if (minus)
                value = -value;
            return ok;
        }
        return Primary(value);
    }

    bool Primary(double& value)
    {
        SkipBlanks();
        if (mPos >= mEnd)
            return false;
        if (*mPos == '(') {
            ++mPos;
            if (++mDepth > kMaxCalculateDepth)
                return false;
            if (!Expression(value) || !Peek(')'))
                return false;
            ++mPos;
            --mDepth;
            return true;
        }
        const UTF16Char* after = detail::ScanUnsignedDecimal(mPos, mEnd, true, value);
        if (after == mPos || !Finite(value))
            return false;
        mPos = after;
        return true;
    }

    const UTF16Char* mPos;
    const UTF16Char* mEnd;
    int mDepth = 0;
};

} // namespace

bool TryCalculate(const UTF16String& expression, double& value)
{
    const UTF16Char* begin = expression.data();
    const UTF16Char* end = begin + expression.size();
    // "=" may lead or close the expression, as on a calculator.
    for (;;) {
        while (begin < end && IsBlank(*begin))
            ++begin;
        if (begin < end && *begin == '=')
            ++begin;
        else
            break;
    }
    for (;;) {
        while (end > begin && IsBlank(end[-1]))
            --end;
        if (end > begin && end[-1] == '=')
            --end;
        else
            break;
    }
    return Calculator(begin, end).Run(value);
}

double Calculate(const UTF16String& expression)
{
    double value = 0;
    return TryCalculate(expression, value) ? value : 0.0;
}

} // namespace utility
} // namespace zarncore
