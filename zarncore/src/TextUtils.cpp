#include "TextUtils.h"

#include <windows.h>

namespace zarncore {
namespace utility {

void ReplaceAllStringInString(UTF16String& text, const UTF16String& find, const UTF16String& replacement)
{
    if (find.empty())
        return;
    UTF16String::size_type at = text.find(find);
    if (at == UTF16String::npos)
        return;
    UTF16String result;
    result.reserve(text.size());
    UTF16String::size_type from = 0;
    while (at != UTF16String::npos) {
        result.append(text, from, at - from);
        result += replacement;
        from = at + find.size();
        at = text.find(find, from);
    }
    result.append(text, from, UTF16String::npos);
    text.swap(result);
}

namespace {

// The invariant (culture-neutral) case mapping, or the user's where the
// system lacks the invariant one.
UTF16String MapCase(const UTF16String& text, DWORD mapping)
{
    if (text.empty())
        return text;
    UTF16String mapped(text);
    const int n = static_cast<int>(text.size());
    const int written = LCMapStringEx(LOCALE_NAME_INVARIANT, mapping, text.w_str(), n,
                                      reinterpret_cast<wchar_t*>(&mapped[0]), n, nullptr, nullptr, 0);
    if (written != n) {
        mapped = text;
        wchar_t* chars = reinterpret_cast<wchar_t*>(&mapped[0]);
        if (mapping == LCMAP_UPPERCASE)
            CharUpperBuffW(chars, static_cast<DWORD>(n));
        else
            CharLowerBuffW(chars, static_cast<DWORD>(n));
    }
    return mapped;
}

} // namespace

UTF16String FoldCase(const UTF16String& text) { return MapCase(text, LCMAP_LOWERCASE); }

UTF16String UpperCase(const UTF16String& text) { return MapCase(text, LCMAP_UPPERCASE); }

UTF16String ToLowerCase(const UTF16String& text) { return FoldCase(text); }

UTF16String NumberToHexString(unsigned long number)
{
    static const char kDigits[] = "0123456789abcdef";
    UTF16String digits;
    do {
        digits.insert(digits.begin(), UTF16Char(kDigits[number & 0xF]));
        number >>= 4;
    } while (number != 0);
    return digits;
}

void ValidateForHex(UTF16String& text)
{
    UTF16String::size_type kept = 0;
    for (UTF16Char c : text) {
        if (c >= '0' && c <= '9')
            text[kept++] = c;
        else if (c >= 'a' && c <= 'f')
            text[kept++] = c;
        else if (c >= 'A' && c <= 'F')
            text[kept++] = UTF16Char(c - 'A' + 'a');
    }
    text.resize(kept);
}

UTF16String GetLineEnding(LineEndingType type)
{
    switch (type) {
    case kLineEndingLF:
        return UTF16String(1, UTF16Char('\n'));
    case kLineEndingCR:
        return UTF16String(1, UTF16Char('\r'));
    case kLineEndingPlatform:
    case kLineEndingCRLF:
    default:
        return UTF16String(L"\r\n");
    }
}

void ConvertLineEndings(LineEndingType type, UTF16String& text)
{
    const UTF16String ending = GetLineEnding(type);
    UTF16String result;
    result.reserve(text.size() + text.size() / 8);
    const UTF16String::size_type n = text.size();
    for (UTF16String::size_type i = 0; i < n; ++i) {
        const UTF16Char c = text[i];
        if (c == '\r') {
            if (i + 1 < n && text[i + 1] == '\n')
                ++i;
            result += ending;
        } else if (c == '\n') {
            result += ending;
        } else {
            result.push_back(c);
        }
    }
    if (result != text)
        text.swap(result);
}

Locale::Locale()
{
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {0};
    if (GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH) > 0)
        mName = UTF16String(name);
}

const Locale& Locale::Default()
{
    static const Locale locale;
    return locale;
}

unsigned short Locale::CharType(UTF16Char c) const
{
    if (c >= 0xD800 && c <= 0xDFFF)
        return 0;
    WORD type = 0;
    const wchar_t ch = static_cast<wchar_t>(c);
    if (!GetStringTypeW(CT_CTYPE1, &ch, 1, &type))
        return 0;
    return type;
}

bool Locale::IsDigit(UTF16Char c) const { return (CharType(c) & C1_DIGIT) != 0; }
bool Locale::IsSpace(UTF16Char c) const { return (CharType(c) & (C1_SPACE | C1_BLANK)) != 0; }
bool Locale::IsAlpha(UTF16Char c) const { return (CharType(c) & C1_ALPHA) != 0; }
bool Locale::IsAlnum(UTF16Char c) const { return (CharType(c) & (C1_ALPHA | C1_DIGIT)) != 0; }
bool Locale::IsPunct(UTF16Char c) const { return (CharType(c) & C1_PUNCT) != 0; }
bool Locale::IsUpper(UTF16Char c) const { return (CharType(c) & C1_UPPER) != 0; }
bool Locale::IsLower(UTF16Char c) const { return (CharType(c) & C1_LOWER) != 0; }

} // namespace utility
} // namespace zarncore
