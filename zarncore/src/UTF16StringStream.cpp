#include "UTF16StringStream.h"

#include "StringStreams.h"

#include <charconv>

namespace zarncore {
namespace utility {

namespace {

template <class T>
void AppendInteger(UTF16String& text, T value)
{
    char buffer[32];
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value);
    // Digits and the sign are ASCII: each byte is one unit.
    text.append(buffer, r.ptr);
}

} // namespace

oUTF16StringStream& oUTF16StringStream::operator<<(const UTF16String& text)
{
    mText += text;
    return *this;
}

oUTF16StringStream& oUTF16StringStream::operator<<(const UTF8String& text)
{
    mText += UTF8to16(text);
    return *this;
}

oUTF16StringStream& oUTF16StringStream::operator<<(const char* text)
{
    if (text)
        mText += UTF8to16(text);
    return *this;
}

oUTF16StringStream& oUTF16StringStream::operator<<(char c)
{
    mText += UTF16Char(static_cast<unsigned char>(c));
    return *this;
}

oUTF16StringStream& oUTF16StringStream::operator<<(int value) { AppendInteger(mText, value); return *this; }
oUTF16StringStream& oUTF16StringStream::operator<<(unsigned int value) { AppendInteger(mText, value); return *this; }
oUTF16StringStream& oUTF16StringStream::operator<<(long value) { AppendInteger(mText, value); return *this; }
oUTF16StringStream& oUTF16StringStream::operator<<(unsigned long value) { AppendInteger(mText, value); return *this; }
oUTF16StringStream& oUTF16StringStream::operator<<(long long value) { AppendInteger(mText, value); return *this; }
oUTF16StringStream& oUTF16StringStream::operator<<(unsigned long long value)
{
    AppendInteger(mText, value);
    return *this;
}

oUTF16StringStream& oUTF16StringStream::operator<<(double value)
{
    oUTF8StringStream digits;
    digits << value;
    const UTF8String& text = digits.str();
    mText.append(text.begin(), text.end());
    return *this;
}

oUTF16StringStream& oUTF16StringStream::put(UTF16Char unit)
{
    mText += unit;
    return *this;
}

} // namespace utility
} // namespace zarncore
