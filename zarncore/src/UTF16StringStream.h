// oUTF16StringStream: builds UTF-16 text a user reads (counts and time
// estimates in messages). It never consults the C or C++ locale: integers
// are plain decimal digits without grouping, whatever the user's settings,
// so that a translated unit after them reads the same on every machine.
#pragma once

#include "UTFStrings.h"
#include "ZarnCoreAPI.h"

namespace zarncore {
namespace utility {

// Output stream whose text is UTF-16. UTF-8 text is converted on the way in.
// A UTF16Char is an unsigned short and would be written as a number by the
// integer operators: single units go through put().
class ZARNCORE_API oUTF16StringStream {
public:
    oUTF16StringStream() {}
    explicit oUTF16StringStream(const UTF16String& initial) : mText(initial) {}

    oUTF16StringStream& operator<<(const UTF16String& text);
    oUTF16StringStream& operator<<(const UTF8String& text);
    oUTF16StringStream& operator<<(const char* text); // UTF-8; null writes nothing
    // One ASCII character as one unit (a char would otherwise be taken for
    // a number).
    oUTF16StringStream& operator<<(char c);
    oUTF16StringStream& operator<<(int value);
    oUTF16StringStream& operator<<(unsigned int value);
    oUTF16StringStream& operator<<(long value);
    oUTF16StringStream& operator<<(unsigned long value);
    oUTF16StringStream& operator<<(long long value);
    oUTF16StringStream& operator<<(unsigned long long value);
    // The shortest text that reads back as the same value, as the UTF-8
    // stream writes it ("0.1", "1e+21", "inf", "nan").
    oUTF16StringStream& operator<<(double value);

    oUTF16StringStream& put(UTF16Char unit);

    const UTF16String& str() const { return mText; }
    void str(const UTF16String& text) { mText = text; }

private:
    UTF16String mText;
};

} // namespace utility
} // namespace zarncore
