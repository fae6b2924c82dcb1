// String streams of the family: oUTF8StringStream builds UTF-8 text (keys
// with decimal indices, messages), iUTF16StringStream reads numbers from the
// front of UTF-16 text (attribute values). Neither depends on the C or C++
// locale: numbers are always written and read with "." and no grouping.
#pragma once

#include "UTFStrings.h"
#include "ZarnCoreAPI.h"

#include <cstddef>

namespace zarncore {
namespace utility {

// Output stream whose text is UTF-8. UTF-16 text is converted on the way in.
// Integers are written in decimal; floating-point numbers as the shortest
// text that reads back as the same value ("0.1", "1234567", "1e+21", "inf",
// "nan").
class ZARNCORE_API oUTF8StringStream {
public:
    oUTF8StringStream() {}
    explicit oUTF8StringStream(const UTF8String& initial) : mText(initial) {}

    oUTF8StringStream& operator<<(const std::string& text);
    oUTF8StringStream& operator<<(const char* text); // null writes nothing
    oUTF8StringStream& operator<<(const UTF16String& text);
    oUTF8StringStream& operator<<(char c);
    oUTF8StringStream& operator<<(int value);
    oUTF8StringStream& operator<<(unsigned int value);
    oUTF8StringStream& operator<<(long value);
    oUTF8StringStream& operator<<(unsigned long value);
    oUTF8StringStream& operator<<(long long value);
    oUTF8StringStream& operator<<(unsigned long long value);
    oUTF8StringStream& operator<<(double value);
    oUTF8StringStream& operator<<(float value) { return *this << static_cast<double>(value); }

    const UTF8String& str() const { return mText; }
    void str(const UTF8String& text) { mText = text; }

private:
    UTF8String mText;
};

// Input stream over a copy of UTF-16 text, in the manner of
// std::istringstream: each extraction skips blanks, then takes the longest
// decimal number at the reading position and leaves the rest.
//
// Integers: an optional sign and digits. Floating point: an optional sign,
// digits with an optional point and fraction, an optional exponent; no
// grouping, no "inf" or "nan".
// A failed extraction (no number there, a number out of the target's range,
// "-" before an unsigned number) leaves the target untouched and sets the
// failure state, after which every extraction does nothing until clear().
// Reaching the end of the text sets eof(); running into it before a number
// sets fail() as well.
class ZARNCORE_API iUTF16StringStream {
public:
    iUTF16StringStream() {}
    explicit iUTF16StringStream(const UTF16String& text) : mText(text) {}

    iUTF16StringStream& operator>>(short& value);
    iUTF16StringStream& operator>>(unsigned short& value);
    iUTF16StringStream& operator>>(int& value);
    iUTF16StringStream& operator>>(unsigned int& value);
    iUTF16StringStream& operator>>(long& value);
    iUTF16StringStream& operator>>(unsigned long& value);
    iUTF16StringStream& operator>>(double& value);
    iUTF16StringStream& operator>>(float& value);
    // The next run of characters that are not blanks.
    iUTF16StringStream& operator>>(UTF16String& word);

    bool fail() const { return mFail; }
    bool eof() const { return mEof; }
    bool good() const { return !mFail && !mEof; }
    explicit operator bool() const { return !mFail; }
    bool operator!() const { return mFail; }
    // Clears the failure and end states; the reading position stays.
    void clear() { mFail = mEof = false; }

    // The reading position, in UTF-16 units from the start.
    std::size_t tellg() const { return mPos; }
    const UTF16String& str() const { return mText; }
    // Replaces the text and reads it from its start.
    void str(const UTF16String& text);

private:
    bool SkipBlanks();
    template <class T> iUTF16StringStream& ExtractInteger(T& value);
    template <class T> iUTF16StringStream& ExtractFloating(T& value);

    UTF16String mText;
    std::size_t mPos = 0;
    bool mFail = false;
    bool mEof = false;
};

} // namespace utility
} // namespace zarncore
