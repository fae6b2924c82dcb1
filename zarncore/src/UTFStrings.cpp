#include "UTFStrings.h"

namespace zarncore {
namespace utility {

namespace {

const unsigned kReplacement = 0xFFFD;

void AppendUTF16(UTF16String& out, unsigned cp)
{
    if (cp >= 0x10000) {
        cp -= 0x10000;
        out.push_back(UTF16Char(0xD800 + (cp >> 10)));
        out.push_back(UTF16Char(0xDC00 + (cp & 0x3FF)));
    } else {
        out.push_back(UTF16Char(cp));
    }
}

void AppendUTF8(UTF8String& out, unsigned cp)
{
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (cp >> 18)));
        out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}

UTF16String Decode8(const unsigned char* s, size_t n)
{
    UTF16String out;
    out.reserve(n);
    size_t i = 0;
    while (i < n) {
        const unsigned c = s[i];
        if (c < 0x80) {
            out.push_back(UTF16Char(c));
            ++i;
            continue;
        }
        int extra;
        unsigned cp, min;
        if ((c & 0xE0) == 0xC0) { extra = 1; cp = c & 0x1F; min = 0x80; }
        else if ((c & 0xF0) == 0xE0) { extra = 2; cp = c & 0x0F; min = 0x800; }
        else if ((c & 0xF8) == 0xF0) { extra = 3; cp = c & 0x07; min = 0x10000; }
        else { out.push_back(UTF16Char(kReplacement)); ++i; continue; }
        bool ok = true;
        for (size_t j = 1; j <= size_t(extra); ++j) {
            if (i + j >= n || (s[i + j] & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (s[i + j] & 0x3F);
        }
        if (!ok || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(UTF16Char(kReplacement));
            ++i;
            continue;
        }
        AppendUTF16(out, cp);
        i += extra + 1;
    }
    return out;
}

UTF8String Encode8(const UTF16Char* s, size_t n)
{
    UTF8String out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        unsigned cp = s[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;
        }
        AppendUTF8(out, cp);
    }
    return out;
}

} // namespace

UTF16String UTF8to16(const UTF8String& text)
{
    return Decode8(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

UTF16String UTF8to16(const char* text)
{
    if (!text)
        return UTF16String();
    return Decode8(reinterpret_cast<const unsigned char*>(text), std::char_traits<char>::length(text));
}

UTF8String UTF16to8(const UTF16String& text)
{
    return Encode8(text.data(), text.size());
}

UTF8String UTF16to8(const UTF16Char* text)
{
    if (!text)
        return UTF8String();
    size_t n = 0;
    while (text[n])
        ++n;
    return Encode8(text, n);
}

UTF16String AsciiToUTF16(const char* text)
{
    UTF16String out;
    if (text)
        for (; *text; ++text)
            out.push_back(UTF16Char(static_cast<unsigned char>(*text)));
    return out;
}

} // namespace utility
} // namespace zarncore
