#include "StringStreams.h"

#include "NumberScan_Private.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace zarncore {
namespace utility {

using detail::IsAsciiDigit;
using detail::IsBlank;

namespace {

template <class T>
void AppendInteger(UTF8String& text, T value)
{
    char buffer[32];
    std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value);
    text.append(buffer, r.ptr);
}

} // namespace

oUTF8StringStream& oUTF8StringStream::operator<<(const std::string& text) { mText += text; return *this; }

oUTF8StringStream& oUTF8StringStream::operator<<(const char* text)
{
    if (text)
        mText += text;
    return *this;
}

oUTF8StringStream& oUTF8StringStream::operator<<(const UTF16String& text)
{
    mText += UTF16to8(text);
    return *this;
}

oUTF8StringStream& oUTF8StringStream::operator<<(char c) { mText += c; return *this; }
oUTF8StringStream& oUTF8StringStream::operator<<(int value) { AppendInteger(mText, value); return *this; }
oUTF8StringStream& oUTF8StringStream::operator<<(unsigned int value) { AppendInteger(mText, value); return *this; }
oUTF8StringStream& oUTF8StringStream::operator<<(long value) { AppendInteger(mText, value); return *this; }
oUTF8StringStream& oUTF8StringStream::operator<<(unsigned long value) { AppendInteger(mText, value); return *this; }
oUTF8StringStream& oUTF8StringStream::operator<<(long long value) { AppendInteger(mText, value); return *this; }
oUTF8StringStream& oUTF8StringStream::operator<<(unsigned long long value) { AppendInteger(mText, value); return *this; }

oUTF8StringStream& oUTF8StringStream::operator<<(double value)
{
    if (std::isnan(value)) {
        mText += "nan";
    } else if (std::isinf(value)) {
        mText += value < 0 ? "-inf" : "inf";
    } else {
        char buffer[64];
        std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value);
        mText.append(buffer, r.ptr);
    }
    return *this;
}

void iUTF16StringStream::str(const UTF16String& text)
{
    mText = text;
    mPos = 0;
    mFail = mEof = false;
}

// True when a character other than a blank follows; otherwise the stream
// has run out: end and failure.
bool iUTF16StringStream::SkipBlanks()
{
    if (mFail)
        return false;
    while (mPos < mText.size() && IsBlank(mText[mPos]))
        ++mPos;
    if (mPos >= mText.size()) {
        mEof = true;
        mFail = true;
        return false;
    }
    return true;
}

template <class T>
iUTF16StringStream& iUTF16StringStream::ExtractInteger(T& value)
{
    if (!SkipBlanks())
        return *this;
    const std::size_t n = mText.size();
    std::size_t p = mPos;
    bool negative = false;
    if (mText[p] == '+' || mText[p] == '-') {
        negative = mText[p] == '-';
        ++p;
    }
    if (p >= n || !IsAsciiDigit(mText[p])) {
        mFail = true;
        mEof = p >= n;
        return *this;
    }
    // The magnitude, saturated just above anything a long long holds.
    const unsigned long long cap = static_cast<unsigned long long>(std::numeric_limits<long long>::max()) + 1;
    unsigned long long magnitude = 0;
    bool overflow = false;
    for (; p < n && IsAsciiDigit(mText[p]); ++p) {
        magnitude = magnitude * 10 + (mText[p] - '0');
        if (magnitude > cap) {
            overflow = true;
            magnitude = cap;
        }
    }
    mPos = p;
    mEof = p >= n;

    bool fits;
    long long signedValue = 0;
    if (std::numeric_limits<T>::is_signed) {
        const long long lowest = static_cast<long long>(std::numeric_limits<T>::lowest());
        const unsigned long long maxMagnitude = negative ? static_cast<unsigned long long>(-(lowest + 1)) + 1
                                                         : static_cast<unsigned long long>(std::numeric_limits<T>::max());
        fits = !overflow && magnitude <= maxMagnitude;
        if (fits)
            signedValue = negative ? static_cast<long long>(-(magnitude - 1)) - 1 : static_cast<long long>(magnitude);
        if (negative && magnitude == 0)
            signedValue = 0;
    } else {
        fits = !overflow && (!negative || magnitude == 0) &&
               magnitude <= static_cast<unsigned long long>(std::numeric_limits<T>::max());
        signedValue = static_cast<long long>(magnitude);
    }
    if (!fits) {
        mFail = true;
        return *this;
    }
    value = static_cast<T>(signedValue);
    return *this;
}

template <class T>
iUTF16StringStream& iUTF16StringStream::ExtractFloating(T& value)
{
    if (!SkipBlanks())
        return *this;
    const UTF16Char* begin = mText.data();
    const UTF16Char* end = begin + mText.size();
    const UTF16Char* p = begin + mPos;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    double number = 0;
    const UTF16Char* after = detail::ScanUnsignedDecimal(p, end, false, number);
    if (after == p) {
        mFail = true;
        mEof = p >= end;
        return *this;
    }
    mPos = static_cast<std::size_t>(after - begin);
    mEof = after >= end;
    if (!std::isfinite(number) || number > static_cast<double>(std::numeric_limits<T>::max())) {
        mFail = true;
        return *this;
    }
    value = static_cast<T>(negative ? -number : number);
    return *this;
}

iUTF16StringStream& iUTF16StringStream::operator>>(short& value) { return ExtractInteger(value); }
iUTF16StringStream& iUTF16StringStream::operator>>(unsigned short& value) { return ExtractInteger(value); }
iUTF16StringStream& iUTF16StringStream::operator>>(int& value) { return ExtractInteger(value); }
iUTF16StringStream& iUTF16StringStream::operator>>(unsigned int& value) { return ExtractInteger(value); }
iUTF16StringStream& iUTF16StringStream::operator>>(long& value) { return ExtractInteger(value); }
iUTF16StringStream& iUTF16StringStream::operator>>(unsigned long& value) { return ExtractInteger(value); }
iUTF16StringStream& iUTF16StringStream::operator>>(double& value) { return ExtractFloating(value); }
iUTF16StringStream& iUTF16StringStream::operator>>(float& value) { return ExtractFloating(value); }

iUTF16StringStream& iUTF16StringStream::operator>>(UTF16String& word)
{
    if (!SkipBlanks())
        return *this;
    const std::size_t start = mPos;
    while (mPos < mText.size() && !IsBlank(mText[mPos]))
        ++mPos;
    word.assign(mText, start, mPos - start);
    mEof = mPos >= mText.size();
    return *this;
}

} // namespace utility
} // namespace zarncore
