// Number text: writing with places and format flags, reading back, and the
// calculator of number fields.
#include "NumberText.h"
#include "TestSupport.h"

#include <cmath>
#include <limits>

using namespace zarncore;
using namespace zarncore::utility;

namespace {

std::string Text(const UTF16String& s) { return UTF16to8(s); }
UTF16String U(const char* s) { return UTF8to16(s); }

const unsigned short kNoLoc = kNumberFormatNoLocalization;
const unsigned short kLead = kNumberFormatLeadingSpaces;
const unsigned short kNoZeros = kNumberFormatNoTrailingZeros;
const unsigned short kSep = kNumberFormatUseSeparator;
const unsigned short kSign = kNumberFormatAlwaysSign;
const unsigned short kPad = kNumberFormatPadSign;

} // namespace

TEST(NumberToString, Integers)
{
    EXPECT_EQ(Text(NumberToString(0L)), "0");
    EXPECT_EQ(Text(NumberToString(-123L)), "-123");
    EXPECT_EQ(Text(NumberToString(std::numeric_limits<long>::min())), "-2147483648");
    EXPECT_EQ(Text(NumberToString(4294967295UL)), "4294967295");
    EXPECT_EQ(Text(NumberToString(7)), "7"); // an int picks the integer overload
}

TEST(NumberToString, PlacesFlagsAndRounding)
{
    struct Case {
        const char* name;
        double value;
        int width;
        int places;
        unsigned short flags;
        const char* expected;
    };
    const Case cases[] = {
        {"integer places 0", 42, 0, 0, 0, "42"},
        {"pads zeros to places", 2.5, 0, 3, 0, "2.500"},
        {"no localisation is the same text", 1234.5, 0, 1, kNoLoc, "1234.5"},
        {"rounds half up", 0.125, 0, 2, 0, "0.13"},
        {"decimal half, binary below", 2.675, 0, 2, 0, "2.68"},
        {"decimal half of negative", -1.005, 0, 2, 0, "-1.01"},
        {"rounds down", 1.234, 0, 1, 0, "1.2"},
        {"carry through nines", 9.996, 0, 2, 0, "10.00"},
        {"carry into a new digit", 99.5, 0, 0, 0, "100"},
        {"half at place 0", 0.5, 0, 0, 0, "1"},
        {"below half at place 0", 0.49, 0, 0, 0, "0"},
        {"tiny rounds to zero", 1e-9, 0, 2, 0, "0.00"},
        {"binary noise hidden", 0.1 * 3, 0, 2, 0, "0.30"},
        {"many places are exact zeros", 0.1, 0, 20, 0, "0.10000000000000000000"},
        {"negative places: shortest", 0.1 * 3, 0, -1, 0, "0.30000000000000004"},
        {"negative places: integer", 1e21, 0, -1, 0, "1000000000000000000000"},
        {"negative zero", -0.0, 0, 0, 0, "0"},
        {"negative rounding to zero", -0.001, 0, 2, 0, "0.00"},
        {"negative rounding to zero, sign flag", -0.001, 0, 1, kSign, "+0.0"},
        {"no trailing zeros", 2.5, 0, 3, kNoZeros, "2.5"},
        {"no trailing zeros drops the point", 3.0, 0, 2, kNoZeros, "3"},
        {"no trailing zeros keeps integer zeros", 100.0, 0, 2, kNoZeros, "100"},
        {"separator", 1234567.891, 0, 2, kSep, "1,234,567.89"},
        {"separator short", 123.0, 0, 0, kSep, "123"},
        {"separator exactly four", -1000.0, 0, 0, kSep, "-1,000"},
        {"always sign", 5.0, 0, 1, kSign, "+5.0"},
        {"always sign of zero", 0.0, 0, 0, kSign, "+0"},
        {"always sign of negative", -5.0, 0, 0, kSign, "-5"},
        {"pad sign", 5.0, 0, 0, kPad, " 5"},
        {"pad sign of negative", -5.0, 0, 0, kPad, "-5"},
        {"always sign wins over pad", 5.0, 0, 0, kPad | kSign, "+5"},
        {"leading spaces to width", -2.5, 7, 1, kLead, "   -2.5"},
        {"leading spaces before pad sign", 2.5, 6, 1, kLead | kPad, "   2.5"},
        {"width without the flag", 2.5, 7, 1, 0, "2.5"},
        {"width shorter than text", 12345.0, 2, 0, kLead, "12345"},
        {"width 0 with the flag", 12.0, 0, 0, kLead, "12"},
        {"all flags", 12345.5, 12, 2, kLead | kNoZeros | kSep | kSign, "   +12,345.5"},
        {"places capped", 1.0, 0, 1000, kNoZeros, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text(NumberToString(c.value, c.width, c.places, Flags<unsigned short>(c.flags))), c.expected);
    }
    EXPECT_EQ(Text(NumberToString(1e308, 0, 0)), "1" + std::string(308, '0'));
    EXPECT_EQ(Text(NumberToString(-std::numeric_limits<double>::max(), 0, 2)).size(), 1 + 309 + 3u);
    EXPECT_EQ(NumberToString(1.0, 0, 1000).size(), 2u + kMaxNumberPlaces);
}

TEST(NumberToString, SpecialValuesDoNotCrash)
{
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(Text(NumberToString(inf, 0, 2, Flags<unsigned short>(kSep | kSign))), "inf");
    EXPECT_EQ(Text(NumberToString(-inf, 10, 2, Flags<unsigned short>(kLead))), "-inf");
    EXPECT_EQ(Text(NumberToString(std::nan(""), 0, 2)), "nan");
    EXPECT_EQ(Text(NumberToString(std::numeric_limits<double>::denorm_min(), 0, 3)), "0.000");
}

TEST(NumberToString, ShortDoubleText)
{
    EXPECT_EQ(Text(NumberToString(-48.0)), "-48");
    EXPECT_EQ(Text(NumberToString(-47.833333333)), "-47.83");
    EXPECT_EQ(Text(NumberToString(0.5)), "0.5");
}

TEST(StringToNumber, ReadsWhatTheWriterWrites)
{
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"12.5", 12.5},       {"  -3  ", -3},       {"+4", 4},
        {"1,234,567.25", 1234567.25},               {".5", 0.5},
        {"5.", 5},            {"2.5e3", 2500},      {"1E-2", 0.01},
        {"007", 7},           {"   +12,345.5", 12345.5},
        {"\t8\r\n", 8},
        // Text that is not entirely a number gives 0.
        {"", 0},              {"   ", 0},           {"abc", 0},
        {"12px", 0},          {"1.2.3", 0},         {"-", 0},
        {".", 0},             {"1,", 0},            {",5", 0},
        {"1e", 0},            {"- 5", 0},           {"--5", 0},
        {"inf", 0},           {"nan", 0},           {"2*3", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(StringToNumber(U(c.text), Flags<unsigned short>(1)), c.expected);
    }
    EXPECT_EQ(StringToNumber(U("1e999"), Flags<unsigned short>(1)), std::numeric_limits<double>::infinity());
    EXPECT_EQ(StringToNumber(U("-1e999"), Flags<unsigned short>(1)), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(StringToNumber(U("1e-999"), Flags<unsigned short>(1)), 0.0);
    EXPECT_EQ(StringToNumber(U("0.0000000000000000000000000000000000000001e-300"), Flags<unsigned short>(1)), 0.0);
    EXPECT_EQ(StringToNumber(U(("1" + std::string(400, '0')).c_str()), Flags<unsigned short>(1)),
              std::numeric_limits<double>::infinity());
}

// How the number model uses the pair: write (value, 0, places, flags), read
// the text back with flag 1; the value must survive at the shown precision.
TEST(StringToNumber, RoundTripsTheNumberModelsText)
{
    struct Case {
        double value;
        int places;
        unsigned short flags;
        double shown;
    };
    const Case cases[] = {
        {1.234, 1, 0, 1.2},
        {-2.0, 0, 0, -2},
        {1234567.891, 2, kSep, 1234567.89},
        {0.5, 3, kSign | kNoZeros, 0.5},
        {-0.25, 2, kLead | kPad | kSep, -0.25},
        {42.0, 0, kPad, 42},
        {12345.678, 1, kLead | kSep | kSign, 12345.7},
    };
    for (const Case& c : cases) {
        const UTF16String text = NumberToString(c.value, 0, c.places, Flags<unsigned short>(c.flags));
        SCOPED_TRACE(Text(text));
        EXPECT_DOUBLE_EQ(StringToNumber(text, Flags<unsigned short>(1)), c.shown);
    }
}

TEST(Calculate, PrecedenceParenthesesAndNumbers)
{
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"2*(3+4)", 14},     {"10/4", 2.5},      {"2+3*4", 14},
        {"8-2-1", 5},        {"8/2/2", 2},       {"-3+5", 2},
        {"-(2+3)*2", -10},   {"2*-3", -6},       {"--4", 4},
        {"+7", 7},           {" ( 1 + 2 ) * ( 3 - 1 ) ", 6},
        {"((((5))))", 5},    {"12.5", 12.5},     {"1,234.5+0.5", 1235},
        {"1e3/4", 250},      {"2*3=", 6},        {"= 2*3", 6},
        {"   +12,345.5", 12345.5},               {"0.1+0.2", 0.1 + 0.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double value = -99;
        EXPECT_TRUE(TryCalculate(U(c.text), value));
        EXPECT_DOUBLE_EQ(value, c.expected);
        EXPECT_DOUBLE_EQ(Calculate(U(c.text)), c.expected);
    }
}

TEST(Calculate, MalformedOrNonFiniteGivesZero)
{
    std::string deep = std::string(kMaxCalculateDepth + 1, '(') + "1" + std::string(kMaxCalculateDepth + 1, ')');
    std::string deepOk = std::string(kMaxCalculateDepth, '(') + "1" + std::string(kMaxCalculateDepth, ')');
    std::string minuses = std::string(1000, '-') + "1";
    const char* cases[] = {"", "   ", "2*", "*2", "(1+2", "1+2)", "()", "2(3)", "2 3", "abc", "1/0",
                           "0/0", "1e308*10", "1e999", "1/(1e308*10)", "1=2", "1,", "3 % 2",
                           deep.c_str(), minuses.c_str()};
    for (const char* text : cases) {
        SCOPED_TRACE(std::string(text).substr(0, 40));
        double value = -99;
        EXPECT_FALSE(TryCalculate(U(text), value));
        EXPECT_EQ(value, -99);
        EXPECT_EQ(Calculate(U(text)), 0.0);
    }
    EXPECT_EQ(Calculate(U(deepOk.c_str())), 1.0);
}
