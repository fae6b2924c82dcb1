// Replacing, case folding, line endings and character classes.
#include "TextUtils.h"
#include "TestSupport.h"

using namespace zarncore;
using namespace zarncore::utility;

namespace {
UTF16String U(const char* s) { return UTF8to16(s); }
std::string Text(const UTF16String& s) { return UTF16to8(s); }
} // namespace

TEST(ReplaceAllStringInString, EdgeCases)
{
    struct Case {
        const char* name;
        const char* text;
        const char* find;
        const char* replacement;
        const char* expected;
    };
    const Case cases[] = {
        {"every occurrence", "a-b-c", "-", "+", "a+b+c"},
        {"non-overlapping, left to right", "aaa", "aa", "b", "ba"},
        {"replacement containing find", "xax", "a", "aa", "xaax"},
        {"replacement equal to find", "abab", "ab", "ab", "abab"},
        {"empty find", "abc", "", "z", "abc"},
        {"empty replacement", "a--b--", "--", "", "ab"},
        {"longer replacement", "1-2", "-", "\xE2\x88\x92\xE2\x88\x92", "1\xE2\x88\x92\xE2\x88\x92" "2"},
        {"not found", "abc", "d", "e", "abc"},
        {"whole text", "abc", "abc", "", ""},
        {"empty text", "", "a", "b", ""},
        {"find longer than text", "ab", "abc", "x", "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UTF16String text = U(c.text);
        ReplaceAllStringInString(text, U(c.find), U(c.replacement));
        EXPECT_EQ(Text(text), c.expected);
    }
}

TEST(FoldCase, FoldsUpperCaseBeyondAscii)
{
    EXPECT_EQ(Text(FoldCase(U("Hello WORLD 42!"))), "hello world 42!");
    EXPECT_EQ(Text(FoldCase(U("\xC3\x84\xC3\x96\xC3\x9C"))), "\xC3\xA4\xC3\xB6\xC3\xBC");         // ÄÖÜ
    EXPECT_EQ(Text(FoldCase(U("\xD0\x9C\xD0\x98\xD0\xA0"))), "\xD0\xBC\xD0\xB8\xD1\x80");         // МИР
    EXPECT_EQ(Text(FoldCase(U("\xCE\xA3\xCE\xB1"))), "\xCF\x83\xCE\xB1");                         // Σα
    EXPECT_EQ(FoldCase(U("")), U(""));
    // Characters without case, surrogate pairs included, pass unchanged.
    const UTF16String emoji = U("\xF0\x9F\x98\x80 \xE4\xB8\xAD");
    EXPECT_EQ(FoldCase(emoji), emoji);
    EXPECT_EQ(FoldCase(U("A")), FoldCase(U("a")));
}

TEST(LineEndings, EveryBreakBecomesTheChosenKind)
{
    EXPECT_EQ(Text(GetLineEnding(kLineEndingPlatform)), "\r\n");
    EXPECT_EQ(Text(GetLineEnding(kLineEndingLF)), "\n");
    EXPECT_EQ(Text(GetLineEnding(kLineEndingCR)), "\r");
    EXPECT_EQ(Text(GetLineEnding(kLineEndingCRLF)), "\r\n");
    EXPECT_EQ(Text(GetLineEnding(LineEndingType(99))), "\r\n");

    struct Case {
        const char* name;
        const char* text;
        LineEndingType type;
        const char* expected;
    };
    const Case cases[] = {
        {"mix to platform", "a\rb\nc\r\nd", kLineEndingPlatform, "a\r\nb\r\nc\r\nd"},
        {"mix to LF", "a\rb\nc\r\nd", kLineEndingLF, "a\nb\nc\nd"},
        {"mix to CR", "a\rb\nc\r\nd", kLineEndingCR, "a\rb\rc\rd"},
        {"LF CR is two breaks", "a\n\rb", kLineEndingLF, "a\n\nb"},
        {"CR CR LF", "\r\r\n", kLineEndingLF, "\n\n"},
        {"break at both ends", "\nx\r", kLineEndingCRLF, "\r\nx\r\n"},
        {"already converted", "a\r\nb", kLineEndingCRLF, "a\r\nb"},
        {"no breaks", "plain", kLineEndingLF, "plain"},
        {"empty", "", kLineEndingCR, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UTF16String text = U(c.text);
        ConvertLineEndings(c.type, text);
        EXPECT_EQ(Text(text), c.expected);
        ConvertLineEndings(c.type, text); // a second pass changes nothing
        EXPECT_EQ(Text(text), c.expected);
    }
}

TEST(Locale, ClassifiesCharacters)
{
    const Locale& locale = Locale::Default();
    EXPECT_EQ(&locale, &Locale::Default());
    struct Case {
        UTF16Char c;
        bool digit, space, alpha, punct;
    };
    const Case cases[] = {
        {'7', true, false, false, false},   {'a', false, false, true, false},
        {'Z', false, false, true, false},   {' ', false, true, false, false},
        {'\t', false, true, false, false},  {0x00A0, false, true, false, false}, // no-break space
        {',', false, false, false, true},   {'!', false, false, false, true},
        {0x00E9, false, false, true, false}, {0x0416, false, false, true, false}, // é, Ж
        {0xD83D, false, false, false, false}, // a lone surrogate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.c);
        EXPECT_EQ(locale.IsDigit(c.c), c.digit);
        EXPECT_EQ(locale.IsSpace(c.c), c.space);
        EXPECT_EQ(locale.IsAlpha(c.c), c.alpha);
        EXPECT_EQ(locale.IsPunct(c.c), c.punct);
        EXPECT_EQ(locale.IsAlnum(c.c), c.digit || c.alpha);
    }
    EXPECT_TRUE(locale.IsUpper('Q'));
    EXPECT_FALSE(locale.IsUpper('q'));
    EXPECT_TRUE(locale.IsLower('q'));
}
