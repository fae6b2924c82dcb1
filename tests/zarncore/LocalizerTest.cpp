// Keys wrapped in parentheses, as definitions written by other tools carry
// them: the wrapping goes, the key resolves as any other, and every text
// that only looks like one comes back as it is.
#include "Localizer.h"
#include "TestSupport.h"

using namespace zarncore;
using namespace zarncore::config;

TEST(Localizer, KeyInOnePairOfParenthesesResolvesWithoutTheWrapping)
{
    struct Case {
        const char* name;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"wrapped key", "($$$/zarnui/dialogs/OK=OK)", "OK"},
        {"wrapped key, default with parentheses", "($$$/zarnui/test/P=(a) b)", "(a) b"},
        {"wrapped key without default", "($$$/zarnui/test/NoDefault)", ""},
        {"unwrapped default ending in a parenthesis", "$$$/zarnui/test/Q=smile :)", "smile :)"},
        {"opening parenthesis only", "($$$/zarnui/test/R=R", "($$$/zarnui/test/R=R"},
        {"closing parenthesis only", "$$$/zarnui/test/S=S)", "S)"},
        {"two pairs", "(($$$/zarnui/test/T=T))", "(($$$/zarnui/test/T=T))"},
        {"text in parentheses", "(plain text)", "(plain text)"},
        {"empty parentheses", "()", "()"},
        {"lone parenthesis", "(", "("},
        {"space before the key", "( $$$/zarnui/test/U=U)", "( $$$/zarnui/test/U=U)"},
    };
    const Localizer& loc = Localizer::Get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utility::UTF16to8(loc.Localize(c.text)), c.expected);
    }
}

TEST(Localizer, TranslationWinsOverTheDefaultOfAWrappedKey)
{
    Localizer& loc = Localizer::Get();
    loc.SetTranslation("zarnui/dialogs/Cancel", utility::UTF8to16("Abbrechen"));
    EXPECT_EQ(utility::UTF16to8(loc.Localize("($$$/zarnui/dialogs/Cancel=Cancel)")), "Abbrechen");
    UTF8String path, text;
    EXPECT_TRUE(Localizer::SplitKey("($$$/zarnui/dialogs/Cancel=Cancel)", &path, &text));
    EXPECT_EQ(path, "zarnui/dialogs/Cancel");
    EXPECT_EQ(text, "Cancel");
    loc.RemoveTranslation("zarnui/dialogs/Cancel");
    EXPECT_EQ(utility::UTF16to8(loc.Localize("($$$/zarnui/dialogs/Cancel=Cancel)")), "Cancel");
}
