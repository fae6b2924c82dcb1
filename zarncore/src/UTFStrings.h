// The family's two string types: UTF16String (16-bit UTF-16 units, all text a
// user sees, file names) and UTF8String (UTF-8 bytes: ids, keys, class names),
// and the conversions between them.
#pragma once

#include "ZarnCoreAPI.h"

#include <string>

namespace zarncore {

typedef unsigned short UTF16Char;

class UTF16String : public std::basic_string<UTF16Char> {
public:
    typedef std::basic_string<UTF16Char> Base;
    using Base::Base;
    UTF16String() {}
    UTF16String(const Base& s) : Base(s) {}
    UTF16String(Base&& s) : Base(std::move(s)) {}
    // Windows' wchar_t is a UTF-16 unit too.
    UTF16String(const wchar_t* s)
        : Base(reinterpret_cast<const UTF16Char*>(s), std::char_traits<wchar_t>::length(s)) {}
    UTF16String(const wchar_t* s, size_type n) : Base(reinterpret_cast<const UTF16Char*>(s), n) {}
    UTF16String(const std::wstring& s) : Base(reinterpret_cast<const UTF16Char*>(s.data()), s.size()) {}

    const wchar_t* w_str() const { return reinterpret_cast<const wchar_t*>(c_str()); }
    std::wstring ToWString() const { return std::wstring(w_str(), size()); }
};

class UTF8String : public std::string {
public:
    using std::string::string;
    UTF8String() {}
    UTF8String(const std::string& s) : std::string(s) {}
    UTF8String(std::string&& s) : std::string(std::move(s)) {}
};

namespace utility {

// Ill-formed input never fails: each bad byte or unpaired surrogate becomes
// U+FFFD.
ZARNCORE_API UTF16String UTF8to16(const UTF8String& text);
ZARNCORE_API UTF16String UTF8to16(const char* text);
ZARNCORE_API UTF8String UTF16to8(const UTF16String& text);
ZARNCORE_API UTF8String UTF16to8(const UTF16Char* text);
// Each byte of the text becomes one unit (the text is 7-bit ASCII).
ZARNCORE_API UTF16String AsciiToUTF16(const char* text);

} // namespace utility
} // namespace zarncore
