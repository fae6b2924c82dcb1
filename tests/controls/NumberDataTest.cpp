// The number model of the numeric controls: steps on the grid with their
// modifier keys, the decimal places a step asks for, limits (also crossed
// ones), text out and back with custom signs, and what reading hostile text
// does.
#include "MutatedInputs.h"
#include "TestSupport.h"
#include "ThreadCpuTime.h"

#include "NumberText.h"
#include "UI_NumberData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>

using namespace zarntest;
using zarncore::Flags;
using zarncore::UTF16String;
using zarncore::utility::UTF16to8;
using zarncore::utility::UTF8to16;
using zarnui::controls::UI_NumberData;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
const double kHighest = std::numeric_limits<double>::max();
// lowest() and not min(): for a double, min() is the smallest positive normal number, so a range
// starting there would shut out zero and every negative value.
const double kLowest = std::numeric_limits<double>::lowest();

// Modifier bits as IncrementValue takes them. They combine, so Shift with Ctrl is 2 | 4 = 6, and
// the step tests expect Shift to decide then.
const unsigned char kShift = 2;
const unsigned char kCtrl = 4;

// The default of -1 asks for the model's own decimal places; zero or more overrides them for this
// one text.
std::string Text(const UI_NumberData& model, int places = -1) { return UTF16to8(model.GetText(places)); }

// Every field, so that a test sees what a call changed and a copy what it
// carried.
std::string Describe(const UI_NumberData& m)
{
    // std::to_string writes a double with six decimals, so two models that differ by less than
    // about a millionth can describe alike. Test values compared through this string have to
    // differ by more than that.
    return std::to_string(m.GetFormatFlags().Get()) + " " + std::to_string(m.GetDecimalPlaces()) + " " +
           std::to_string(m.GetIncrement()) + " " + std::to_string(m.GetShiftModifierIncrement()) + " " +
           std::to_string(m.GetCmdModifierIncrement()) + " " + std::to_string(m.GetIsShiftModifierAFactor()) +
           std::to_string(m.GetIsCmdModifierAFactor()) + " " + std::to_string(m.GetValue()) + " [" +
           std::to_string(m.GetMinValue()) + ", " + std::to_string(m.GetMaxValue()) + "] " +
           UTF16to8(m.GetCustomPlusString()) + "|" + UTF16to8(m.GetCustomMinusString());
}

} // namespace

// The expected values follow one rule: add count times the step, then go to the nearest multiple
// of the step, a half going up. 37 with Shift has the step 1 * 10 = 10, so 47 lies at 4.7 steps
// and ends at 5 * 10 = 50. From 0, a count of -0.5 lies at -0.5 steps and ends at 0, not at -1.
TEST(NumberData, StepsMoveByCountAndSnapToTheGridHalvesUpward)
{
    // count is in steps, not in units of the value. A Shift or Ctrl increment multiplies the plain
    // increment when its factor flag is true and replaces it when false: 1 * 0.1 = 0.1 against a
    // plain 0.25.
    struct Case {
        const char* name;
        double increment;
        double shiftIncrement;
        bool shiftIsFactor;
        double cmdIncrement;
        bool cmdIsFactor;
        double minimum, maximum;
        double value;
        double count;
        unsigned char modifiers;
        double expected;
    };
    // Some rows catch shortcuts in the arithmetic. Adding 0.5 to 0.49999999999999994 gives exactly
    // 1.0 in a double, so floor(x + 0.5) would answer 1 and not 0. 1 / 1e-320 overflows to
    // infinity, yet the value has to stay 1. 1e308 * 10 is an infinite step, which must leave the
    // value alone, while an infinite count with a finite step runs to the limit.
    const Case cases[] = {
        {"2.4 + 1 snaps to 3", 1, 10, true, 0.1, true, kLowest, kHighest, 2.4, 1, 0, 3},
        {"0.3 - 0.5 snaps to 0", 0.5, 10, true, 0.1, true, kLowest, kHighest, 0.3, -1, 0, 0},
        {"Shift on 37 gives 50", 1, 10, true, 0.1, true, kLowest, kHighest, 37, 1, kShift, 50},
        {"Shift replaces the step", 2, 5, false, 0.1, true, kLowest, kHighest, 7, 1, kShift, 10},
        {"Shift wins over Ctrl", 1, 10, true, 0.1, true, kLowest, kHighest, 0, 1, kShift | kCtrl, 10},
        {"Ctrl gives the fine step", 1, 10, true, 0.1, true, kLowest, kHighest, 0.3, 2, kCtrl, 0.5},
        {"Ctrl replaces the step", 1, 10, true, 0.25, false, kLowest, kHighest, 1, 1, kCtrl, 1.25},
        {"Caps Lock, Alt and other bits change nothing", 1, 10, true, 0.1, true, kLowest, kHighest, 2, 1,
         0x01 | 0x08 | 0x10 | 0x80, 3},
        {"a fractional count below half a step stays", 1, 10, true, 0.1, true, kLowest, kHighest, 0, 0.4, 0, 0},
        {"half a step up rounds up", 1, 10, true, 0.1, true, kLowest, kHighest, 0, 0.5, 0, 1},
        {"half a step down rounds up too", 1, 10, true, 0.1, true, kLowest, kHighest, 0, -0.5, 0, 0},
        {"a hair below a half rounds down", 1, 10, true, 0.1, true, kLowest, kHighest, 0.49999999999999994, 0,
         0, 0},
        {"no count snaps to the grid", 0.25, 10, true, 0.1, true, kLowest, kHighest, 1.3, 0, 0, 1.25},
        {"the maximum stops it", 1, 10, true, 0.1, true, -5, 10, 9.5, 3, 0, 10},
        {"the minimum stops it", 1, 10, true, 0.1, true, -5, 10, -4, -3, 0, -5},
        {"a negative step moves the other way", -1, 10, true, 0.1, true, kLowest, kHighest, 3, 1, 0, 2},
        {"a negative step snaps to the same grid", -0.5, 10, true, 0.1, true, kLowest, kHighest, 0.3, 1, 0, 0},
        {"a step of 0 leaves the value", 0, 10, true, 0.1, true, kLowest, kHighest, 2.5, 1, 0, 2.5},
        {"a replacement step of 0 leaves the value", 1, 0, false, 0.1, true, kLowest, kHighest, 2.5, 1, kShift,
         2.5},
        {"an infinite step leaves the value", kInf, 10, true, 0.1, true, kLowest, kHighest, 2.5, 1, 0, 2.5},
        {"a NaN step leaves the value", kNaN, 10, true, 0.1, true, kLowest, kHighest, 2.5, 1, 0, 2.5},
        {"a NaN Ctrl factor leaves the value", 1, 10, true, kNaN, true, kLowest, kHighest, 2.5, 1, kCtrl, 2.5},
        {"a step that overflows with Shift leaves the value", 1e308, 10, true, 0.1, true, kLowest, kHighest, 5,
         1, kShift, 5},
        {"a NaN count leaves the value", 1, 10, true, 0.1, true, kLowest, kHighest, 2.5, kNaN, 0, 2.5},
        {"an infinite count reaches the maximum", 1, 10, true, 0.1, true, kLowest, kHighest, 2, kInf, 0,
         kHighest},
        {"an infinite count down reaches the minimum", 1, 10, true, 0.1, true, -7, 7, 2, -kInf, 0, -7},
        {"beyond 32 bits", 1, 10, true, 0.1, true, kLowest, kHighest, 3e9, 1, 0, 3e9 + 1},
        {"beyond 32 bits below zero", 2, 10, true, 0.1, true, kLowest, kHighest, -5e9, 1, 0, -4999999998.0},
        {"near the largest double", 1e300, 10, true, 0.1, true, kLowest, kHighest, 1e307, 1, 0, 1e307 + 1e300},
        {"past the largest double stops at the maximum", 1e307, 10, true, 0.1, true, kLowest, kHighest,
         kHighest, 5, 0, kHighest},
        {"a step too fine for the value keeps the value", 1e-320, 10, true, 0.1, true, kLowest, kHighest, 1, 1,
         0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_NumberData model;
        // The limits go in before the value, since setting a limit also pulls in the value already
        // held.
        model.SetMinValue(c.minimum);
        model.SetMaxValue(c.maximum);
        model.SetIncrement(c.increment);
        model.SetShiftModifierIncrement(c.shiftIncrement);
        model.SetIsShiftModifierAFactor(c.shiftIsFactor);
        model.SetCmdModifierIncrement(c.cmdIncrement);
        model.SetIsCmdModifierAFactor(c.cmdIsFactor);
        model.SetValue(c.value);
        // The start value must have been stored unclamped, or the step below would be measured
        // from another number. A failed ASSERT leaves the whole test, so the rows after it do not
        // run.
        ASSERT_EQ(model.GetValue(), c.value);
        model.IncrementValue(c.count, Flags<unsigned char>(c.modifiers), false);
        // Allows a few units in the last place, because steps such as 0.1 have no exact binary
        // form. It also takes -0.0 as equal to 0, which is why the sign bit gets its own check.
        EXPECT_DOUBLE_EQ(model.GetValue(), c.expected);
        // A snapped zero shows and compares as 0, never "-0".
        EXPECT_FALSE(std::signbit(model.GetValue()) && c.expected == 0);
        // The last argument of IncrementValue was false, so even a fine step, such as Ctrl from
        // 0.3 to 0.5, must leave the places at a new model's 0.
        EXPECT_EQ(model.GetDecimalPlaces(), 0);
    }
}

TEST(NumberData, DecimalPlacesGrowToWhatTheStepNeedsOnlyWhenAsked)
{
    struct Case {
        const char* name;
        double increment;
        unsigned char modifiers;
        int placesBefore;
        bool adjust;
        int expected;
    };
    const Case cases[] = {
        {"0.1 needs 1", 0.1, 0, 0, true, 1},
        {"0.25 rounds to 1", 0.25, 0, 0, true, 1},
        {"0.05 rounds to 1", 0.05, 0, 0, true, 1},
        {"0.01 needs 2", 0.01, 0, 0, true, 2},
        {"Ctrl's default factor gives 1", 1, kCtrl, 0, true, 1},
        {"without adjust they stay", 0.01, 0, 0, false, 0},
        {"Ctrl without adjust stays too", 1, kCtrl, 0, false, 0},
        {"never lowered", 0.1, 0, 3, true, 3},
        {"whole steps need none", 5, 0, 0, true, 0},
        {"a negative step needs its magnitude's", -0.01, 0, 0, true, 2},
        {"a step of 0 leaves them", 0, 0, 1, true, 1},
        {"an infinite step leaves them", kInf, 0, 1, true, 1},
        {"a NaN step leaves them", kNaN, 0, 1, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_NumberData model;
        model.SetIncrement(c.increment);
        model.SetDecimalPlaces(c.placesBefore);
        // The Ctrl increment and its factor flag are not set here, so the Ctrl rows rest on a new
        // model's defaults: 1 times the default factor has to come out as a step that needs one
        // place.
        model.IncrementValue(1, Flags<unsigned char>(c.modifiers), c.adjust);
        EXPECT_EQ(model.GetDecimalPlaces(), c.expected);
    }
}

TEST(NumberData, LimitsPullTheValueInAndTheMinimumWinsWhenTheyCross)
{
    UI_NumberData model;
    model.SetValue(5);
    model.SetMinValue(-10);
    model.SetMaxValue(10);
    EXPECT_EQ(model.GetValue(), 5);
    model.SetMaxValue(3);
    EXPECT_EQ(model.GetValue(), 3);
    model.SetMinValue(4); // above the maximum: the re-clamp ends at the minimum
    EXPECT_EQ(model.GetValue(), 4);
    // Crossing the limits moves the value but not the other limit: the maximum stays at 3 below
    // the minimum of 4.
    EXPECT_EQ(model.GetMaxValue(), 3);

    // The clamped store gives the maximum to every value above it, also one
    // still below the minimum, and the minimum to the rest.
    struct Case {
        double value;
        double expected;
    };
    // With minimum 4 and maximum 3 the order of the comparisons shows. 3.5 is above 3 and becomes
    // 3, though that is below the minimum; 3 itself is not above 3, but is below 4, and becomes 4.
    // Nesting std::min and std::max would give the same answer for all four rows.
    const Case stores[] = {{10, 3}, {3.5, 3}, {3, 4}, {-20, 4}};
    for (const Case& c : stores) {
        SCOPED_TRACE(c.value);
        model.SetValue(c.value);
        EXPECT_EQ(model.GetValue(), c.expected);
    }

    // Straightened out again, the value follows.
    model.SetMaxValue(8);
    model.SetValue(6);
    EXPECT_EQ(model.GetValue(), 6);
    // Unlike NaN, an infinity is clamped like any other number too large or too small.
    model.SetValue(kInf);
    EXPECT_EQ(model.GetValue(), 8);
    model.SetValue(-kInf);
    EXPECT_EQ(model.GetValue(), 4);
}

// Each comparison with NaN is false, so a clamp made of comparisons alone would let NaN through as
// a value, and a NaN limit would stop nothing. NaN therefore has to be turned away before anything
// is stored.
TEST(NumberData, NaNValuesAndLimitsAreIgnored)
{
    UI_NumberData model;
    model.SetMinValue(-2);
    model.SetMaxValue(2);
    model.SetValue(1.5);
    const std::string before = Describe(model);
    model.SetValue(kNaN);
    model.SetMinValue(kNaN);
    model.SetMaxValue(kNaN);
    EXPECT_EQ(Describe(model), before);
    // The limits still hold: NaN did not replace them.
    model.SetValue(100);
    EXPECT_EQ(model.GetValue(), 2);
    model.SetValue(-100);
    EXPECT_EQ(model.GetValue(), -2);
}

// An infinite limit is accepted where a NaN one is ignored. The infinity it lets in is a value
// whose text does not read back: it shows as "inf", which reads as 0.
TEST(NumberData, InfiniteLimitsLeaveTheValueFree)
{
    UI_NumberData model;
    model.SetMaxValue(kInf);
    model.SetValue(kInf);
    EXPECT_EQ(model.GetValue(), kInf);
    EXPECT_EQ(Text(model), "inf");
    // "inf" is no number to the reader; the shown infinity differs from 0.
    EXPECT_TRUE(model.SetText(UTF8to16("inf")));
    EXPECT_EQ(model.GetValue(), 0);
}

TEST(NumberData, TextHasTheModelsPlacesAndFormatWithCustomSigns)
{
    struct Case {
        const char* name;
        double value;
        int modelPlaces;
        int places;
        unsigned short flags;
        const char* plus;
        const char* minus;
        const char* expected;
    };
    // The row for 2.5 with no places pins halves going up in text too; rounding halves to even
    // would show 2. The row for -0.04 pins that the sign is decided after rounding, as 0.0 must
    // carry no minus.
    const Case cases[] = {
        {"the model's places", 2.345, 1, -1, 0, "", "", "2.3"},
        {"places given win", 1.5, 0, 2, 0, "", "", "1.50"},
        {"rounded with the model's places", 2.5, 0, -1, 0, "", "", "3"},
        {"format flags pass through", 1234.5, 2, -1, 4 | 8, "", "", "1,234.5"},
        {"a typographic minus", -2, 0, -1, 0, "", u8"\u2212", u8"\u22122"},
        {"a longer minus", -2.5, 1, -1, 0, "", "minus ", "minus 2.5"},
        {"a custom plus needs a written plus", 3, 0, -1, 16, "plus ", "", "plus 3"},
        {"without a written plus the custom one is unused", 3, 0, -1, 0, "plus ", "", "3"},
        {"zero shows no minus", -0.04, 1, -1, 0, "", u8"\u2212", "0.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_NumberData model;
        model.SetValue(c.value);
        model.SetDecimalPlaces(c.modelPlaces);
        model.SetFormatFlags(Flags<unsigned short>(c.flags));
        model.SetCustomSignStrings(UTF8to16(c.plus), UTF8to16(c.minus));
        EXPECT_EQ(Text(model, c.places), c.expected);
        // What it writes it reads back to the value it shows.
        UI_NumberData back(model);
        // 999 is the value of no row, so a SetText that did nothing would be noticed. The copy has
        // the same custom signs, which it needs to read a text such as "minus 2.5".
        back.SetValue(999);
        back.SetText(model.GetText(c.places));
        UTF16String plain = model.GetText(c.places);
        model.ReplaceCustomSignStrings(plain);
        // The expected number comes from the shown text and not from the row's value, because
        // rounding loses digits: 2.345 is shown as 2.3 and reads back as 2.3.
        EXPECT_EQ(back.GetValue(), zarncore::utility::StringToNumber(plain));
    }
}

TEST(NumberData, CustomSignsAreReadBackAsPlainSigns)
{
    UI_NumberData model;
    model.SetCustomSignStrings(UTF8to16(u8"\u207A"), UTF8to16(u8"\u2212"));
    EXPECT_TRUE(model.SetText(UTF8to16(u8"\u22127")));
    EXPECT_EQ(model.GetValue(), -7);
    EXPECT_TRUE(model.SetText(UTF8to16(u8"\u207A4.5")));
    EXPECT_EQ(model.GetValue(), 4.5);
    // The plain signs still read.
    EXPECT_TRUE(model.SetText(UTF8to16("-3")));
    EXPECT_EQ(model.GetValue(), -3);

    // Replacement works on the whole text and not just on a leading sign, so the minus at the end
    // changes as well.
    UTF16String text = UTF8to16(u8"\u2212\u207A1 \u2212");
    model.ReplaceCustomSignStrings(text);
    EXPECT_EQ(UTF16to8(text), "-+1 -");
    // Without custom strings nothing is replaced, not even an empty match.
    UI_NumberData plain;
    text = UTF8to16("a-b+c");
    plain.ReplaceCustomSignStrings(text);
    EXPECT_EQ(UTF16to8(text), "a-b+c");
}

// The result compares the new, clamped value with the number the old text showed, not with the
// stored one. 1.234 at one place shows 1.2, so entering "1.2" returns false although the stored
// value moves from 1.234 to 1.2. A caller can't take false to mean that the model is untouched.
TEST(NumberData, SetTextReportsAChangeOnlyAgainstTheShownNumber)
{
    struct Case {
        const char* name;
        double value;
        int places;
        double minimum, maximum;
        const char* text;
        double expectedValue;
        bool expectedChange;
    };
    const Case cases[] = {
        {"below the shown precision", 1.234, 1, kLowest, kHighest, "1.2", 1.2, false},
        {"at the shown precision", 1.234, 1, kLowest, kHighest, "1.3", 1.3, true},
        {"finer than shown", 1.234, 1, kLowest, kHighest, "1.25", 1.25, true},
        {"shown with more places", 1.234, 3, kLowest, kHighest, "1.2", 1.2, true},
        {"blanks around", 4, 0, kLowest, kHighest, "  5 ", 5, true},
        {"no number reads as 0", 5, 0, kLowest, kHighest, "abc", 0, true},
        {"no number on 0", 0, 0, kLowest, kHighest, "12px", 0, false},
        {"minus zero on 0", 0, 0, kLowest, kHighest, "-0", 0, false},
        {"clamped to what is shown", 10, 0, 0, 10, "50", 10, false},
        {"clamped below", 3, 0, 0, 10, "-50", 0, true},
        {"too large for a double", 1, 0, kLowest, kHighest, "1e999", kHighest, true},
        {"too small for a double", 1, 0, kLowest, kHighest, "1e-999", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_NumberData model;
        model.SetMinValue(c.minimum);
        model.SetMaxValue(c.maximum);
        model.SetValue(c.value);
        model.SetDecimalPlaces(c.places);
        EXPECT_EQ(model.SetText(UTF8to16(c.text)), c.expectedChange);
        EXPECT_EQ(model.GetValue(), c.expectedValue);
        // No row expects a negative value, so the sign bit must be clear throughout. This is what
        // catches "-0" being stored as minus zero, which EXPECT_EQ takes as equal to 0.
        EXPECT_FALSE(std::signbit(model.GetValue()));
    }
}

TEST(NumberData, NegativePlacesAreRefusedAndChangeNothing)
{
    UI_NumberData model;
    model.SetValue(1.25);
    model.SetDecimalPlaces(2);
    const std::string before = Describe(model);
    EXPECT_TRUE(RaisesError([&] { model.SetDecimalPlaces(-1); }, 105, 25));
    // -2 and not -1, because GetText takes -1 as the request for the model's own places, whereas
    // SetDecimalPlaces has no such meaning for it and refuses it.
    EXPECT_TRUE(RaisesError([&] { model.GetText(-2); }, 105, 25));
    EXPECT_EQ(Describe(model), before);
    EXPECT_EQ(Text(model), "1.25");
}

TEST(NumberData, CopiesCarryEveryFieldAndStayApart)
{
    UI_NumberData model;
    model.SetFormatFlags(Flags<unsigned short>(4));
    model.SetDecimalPlaces(3);
    model.SetIncrement(0.5);
    model.SetShiftModifierIncrement(4);
    model.SetCmdModifierIncrement(0.2);
    model.SetIsShiftModifierAFactor(false);
    model.SetIsCmdModifierAFactor(false);
    model.SetMinValue(-7);
    model.SetMaxValue(9);
    model.SetValue(2.5);
    model.SetCustomSignStrings(UTF8to16("p"), UTF8to16("m"));

    const UI_NumberData copy(model);
    EXPECT_EQ(Describe(copy), Describe(model));
    // Declared first and assigned on its own line, so that the assignment operator runs; an
    // initializer would call the copy constructor a second time.
    UI_NumberData assigned;
    assigned = model;
    EXPECT_EQ(Describe(assigned), Describe(model));

    assigned.SetCustomSignStrings(UTF8to16("x"), UTF8to16("y"));
    // The result of 8 stays below the copied maximum of 9, so the snap decides it and not the
    // limit.
    assigned.IncrementValue(1, Flags<unsigned char>(kShift), false);
    EXPECT_EQ(assigned.GetValue(), 8); // Shift replaces the step with 4: 6.5 snaps to 8
    EXPECT_EQ(Describe(copy), Describe(model));
}

// Text read by SetText comes from the user: mutated copies of number texts
// (bytes flipped, cut, duplicated; huge numbers, runs of digits, megabytes
// of junk) each set a value within the limits or report no change, quickly.
TEST(NumberData, HostileTextSetsAValueOrReportsNoChange)
{
    HangGuard guard(std::chrono::seconds(20));
    // Processor time: a loaded machine stretches the wall time many times.
    const ThreadCpuTimer cpu;

    struct Base {
        const char* text;
        double minimum, maximum;
    };
    const Base bases[] = {
        {"-1,234.5678e2", kLowest, kHighest},
        {u8"\u22120.25", -1000, 1000},
        {"  +99999999999999999999.5 ", kLowest, kHighest},
    };
    int changed = 0, unchanged = 0;
    unsigned seed = 20240614u;
    for (const Base& base : bases) {
        MutatedInputs inputs(base.text, seed++);
        // One model serves all rounds of a base, so each text meets the value the previous one
        // left behind.
        UI_NumberData model;
        model.SetMinValue(base.minimum);
        model.SetMaxValue(base.maximum);
        model.SetDecimalPlaces(2);
        model.SetFormatFlags(Flags<unsigned short>(8));
        model.SetCustomSignStrings(UTF8to16(u8"\u207A"), UTF8to16(u8"\u2212"));
        for (int round = 0; round < 1500; ++round) {
            std::string bytes = inputs.Next();
            // 7 and 2 share no factor, so both special shapes meet both ways of decoding below.
            // The runs grow with the round: 400 sevens in round 10 are past the range of a double,
            // and 380 zeros in round 19 push the digits after them below its smallest value. The
            // longest are 59760 sevens and 29920 zeros.
            switch (round % 7) {
            case 3:
                bytes.insert(bytes.size() / 2, std::string(std::size_t(round) * 40, '7'));
                break;
            case 5:
                bytes = "0." + std::string(std::size_t(round) * 20, '0') + bytes;
                break;
            default:
                break;
            }
            guard.Start(inputs.Description());
            // Half as bytes standing for single units, half read as UTF-8.
            UTF16String text;
            if (round % 2) {
                text = UTF8to16(bytes);
            } else {
                // unsigned char keeps bytes from 0x80 up as units 0x80 to 0xFF; a signed char
                // would widen them to units near 0xFFFF.
                for (unsigned char b : bytes)
                    text += zarncore::UTF16Char(b);
            }
            // Taken before SetText, since the report is judged against the number shown until
            // then.
            UTF16String shownText = model.GetText();
            model.ReplaceCustomSignStrings(shownText);
            const double shown = zarncore::utility::StringToNumber(shownText);

            const bool reported = model.SetText(text);
            const double value = model.GetValue();
            ASSERT_FALSE(std::isnan(value)) << inputs.Description();
            ASSERT_GE(value, base.minimum) << inputs.Description();
            ASSERT_LE(value, base.maximum) << inputs.Description();
            ASSERT_EQ(reported, value != shown) << inputs.Description();
            // What it shows now reads back as no change.
            ASSERT_FALSE(model.SetText(model.GetText())) << inputs.Description();
            guard.Done();
            // Both operands are int variables, so the conditional yields the chosen one itself and
            // the increment reaches it.
            ++(reported ? changed : unchanged);
        }
    }
    // Both outcomes must have occurred, or the check of the report would have tested just one of
    // its two answers.
    EXPECT_GT(changed, 0);
    EXPECT_GT(unchanged, 0);
    // Three bases of 1500 rounds make 4500 texts, so the bound is about 6.7 milliseconds a text on
    // average, the making of the inputs included.
    EXPECT_LT(cpu.Seconds(), 30) << "seconds of processor time for all texts";
}
