// Text helpers of the text controls: replacing, case folding, line endings
// and character classification.
#pragma once

#include "UTFStrings.h"
#include "ZarnCoreAPI.h"

namespace zarncore {
namespace utility {

// Replaces every occurrence of `find` in `text`, left to right, occurrences
// not overlapping ("aaa" with "aa" replaced gives one replacement). The
// replacement is never searched again, so one containing `find` is safe. An
// empty `find` changes nothing.
ZARNCORE_API void ReplaceAllStringInString(UTF16String& text, const UTF16String& find,
                                           const UTF16String& replacement);

// A copy in which upper and title case become lower case by the invariant
// (culture-neutral) mapping of the platform, for comparing texts without
// regard to case: "ÄBC" and "äbc" fold alike. The length never changes and
// characters without case pass unchanged.
ZARNCORE_API UTF16String FoldCase(const UTF16String& text);

// A copy in upper case by the same invariant mapping, for matching a typed
// character against a mnemonic ("y" and "Y" both give "Y"). The length never
// changes.
ZARNCORE_API UTF16String UpperCase(const UTF16String& text);

// A copy in lower case by the invariant mapping: FoldCase under the name
// the file dialogs and other callers comparing extensions use.
ZARNCORE_API UTF16String ToLowerCase(const UTF16String& text);

// The number's hexadecimal digits in lower case, without prefix or leading
// zeros: 0 gives "0", 0xff8000 "ff8000".
ZARNCORE_API UTF16String NumberToHexString(unsigned long number);

// Keeps only the hexadecimal digits of the text, in order, letters lowered
// ("#F0 0x" gives "f00"): what a field for hexadecimal colours accepts as
// it is typed. The text may get shorter, never longer.
ZARNCORE_API void ValidateForHex(UTF16String& text);

// Kinds of line ending; the platform's is CR LF.
enum LineEndingType {
    kLineEndingPlatform = 0,
    kLineEndingLF = 1,
    kLineEndingCR = 2,
    kLineEndingCRLF = 3
};

// The text of a kind of line ending; a value outside the enumeration means
// the platform's.
ZARNCORE_API UTF16String GetLineEnding(LineEndingType type);

// Rewrites every line break of the text as the given kind. A break is CR LF,
// a lone CR or a lone LF; CR LF is one break, so converting twice changes
// nothing more.
ZARNCORE_API void ConvertLineEndings(LineEndingType type, UTF16String& text);

// Character classification for text editing (word boundaries, digits in
// number fields). A lone surrogate is in no class.
class ZARNCORE_API Locale {
public:
    // The user's default locale.
    static const Locale& Default();

    // The locale's name, e.g. "en-US".
    const UTF16String& GetName() const { return mName; }

    bool IsDigit(UTF16Char c) const;
    bool IsSpace(UTF16Char c) const;
    bool IsAlpha(UTF16Char c) const;
    bool IsAlnum(UTF16Char c) const;
    bool IsPunct(UTF16Char c) const;
    bool IsUpper(UTF16Char c) const;
    bool IsLower(UTF16Char c) const;

private:
    Locale();
    Locale(const Locale&) = delete;
    Locale& operator=(const Locale&) = delete;
    unsigned short CharType(UTF16Char c) const;

    UTF16String mName;
};

} // namespace utility
} // namespace zarncore
