// Conversions between UTF-8 and UTF-16: round trips, and U+FFFD for each
// bad byte and each unpaired surrogate.
#include "UTFStrings.h"
#include "TestSupport.h"

using namespace zarncore;
using namespace zarncore::utility;

namespace {
UTF16String Units(std::initializer_list<UTF16Char> units) { return UTF16String(units); }
const UTF16Char R = 0xFFFD;
} // namespace

TEST(UTFStrings, RoundTripsEveryPlane)
{
    struct Case {
        const char* name;
        std::string utf8;
        UTF16String utf16;
    };
    const Case cases[] = {
        {"empty", "", Units({})},
        {"ascii", "Key.3", Units({'K', 'e', 'y', '.', '3'})},
        {"two bytes", "\xC3\xA4\xC3\x9F", Units({0xE4, 0xDF})},
        {"three bytes", "\xE2\x82\xAC\xEF\xBF\xBF", Units({0x20AC, 0xFFFF})},
        {"surrogate pair", "\xF0\x9F\x98\x80", Units({0xD83D, 0xDE00})},
        {"highest code point", "\xF4\x8F\xBF\xBF", Units({0xDBFF, 0xDFFF})},
        {"embedded zero", std::string("a\0b", 3), Units({'a', 0, 'b'})},
        {"edges of each length", "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xF0\x90\x80\x80",
         Units({0x7F, 0x80, 0x7FF, 0x800, 0xD800, 0xDC00})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UTF8to16(UTF8String(c.utf8)), c.utf16);
        EXPECT_EQ(UTF16to8(c.utf16), c.utf8);
    }
}

TEST(UTFStrings, IllFormedUTF8BecomesReplacementCharacters)
{
    struct Case {
        const char* name;
        const char* utf8;
        UTF16String utf16;
    };
    const Case cases[] = {
        {"lone continuation byte", "a\x80z", Units({'a', R, 'z'})},
        {"truncated at the end", "a\xE2\x82", Units({'a', R, R})},
        {"interrupted sequence", "\xE2\x82" "A", Units({R, R, 'A'})},
        {"overlong slash", "\xC0\xAF", Units({R, R})},
        {"overlong three bytes", "\xE0\x80\xAF", Units({R, R, R})},
        {"encoded surrogate", "\xED\xA0\x80", Units({R, R, R})},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", Units({R, R, R, R})},
        {"invalid lead bytes", "\xF8\xFF\xFE", Units({R, R, R})},
        {"good after bad", "\xFF\xC3\xA4", Units({R, 0xE4})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UTF8to16(c.utf8), c.utf16);
    }
}

TEST(UTFStrings, UnpairedSurrogatesBecomeReplacementCharacters)
{
    const std::string r = "\xEF\xBF\xBD";
    struct Case {
        const char* name;
        UTF16String utf16;
        std::string utf8;
    };
    const Case cases[] = {
        {"lone high", Units({'a', 0xD83D, 'b'}), "a" + r + "b"},
        {"lone low", Units({0xDE00}), r},
        {"high at the end", Units({'x', 0xD83D}), "x" + r},
        {"reversed pair", Units({0xDE00, 0xD83D}), r + r},
        {"two highs then a low", Units({0xD83D, 0xD83D, 0xDE00}), r + "\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UTF16to8(c.utf16), c.utf8);
        EXPECT_EQ(UTF16to8(c.utf16.c_str()), c.utf8);
    }
}

TEST(UTFStrings, NullPointersAndAscii)
{
    EXPECT_EQ(UTF8to16(static_cast<const char*>(nullptr)), UTF16String());
    EXPECT_EQ(UTF16to8(static_cast<const UTF16Char*>(nullptr)), UTF8String());
    EXPECT_EQ(AsciiToUTF16(nullptr), UTF16String());
    EXPECT_EQ(AsciiToUTF16("JX5_Test 09"), UTF8to16("JX5_Test 09"));
    EXPECT_EQ(UTF16String(L"w\u00E4"), Units({'w', 0xE4}));
    EXPECT_EQ(UTF16String(L"w\u00E4").ToWString(), std::wstring(L"w\u00E4"));
}
