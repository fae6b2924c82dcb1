// Errors, the guarded call, contract violations and the localizer.
#include "ErrorSupport.h"
#include "Localizer.h"
#include "TestSupport.h"

#include <stdexcept>

using namespace zarncore;
using namespace zarncore::config;

TEST(ThrowError, RaisesOneTypeCarryingLevelKeyFacilityAndCode)
{
    try {
        ThrowError(kErrorLevelError, "$$$/zarn/geom/matrix/Error/NonInvertableMatrix=Matrix cannot be inverted.",
                   kFacilityGeometry, 0);
        FAIL() << "nothing raised";
    } catch (const ZarnError& e) {
        EXPECT_EQ(e.GetLevel(), kErrorLevelError);
        EXPECT_EQ(e.GetKey(), "$$$/zarn/geom/matrix/Error/NonInvertableMatrix=Matrix cannot be inverted.");
        EXPECT_EQ(e.GetFacility(), 107);
        EXPECT_EQ(e.GetCode(), 0);
        EXPECT_STREQ(e.what(), "Matrix cannot be inverted.");
    }
}

TEST(ThrowError, AppliesReplacementValues)
{
    try {
        ThrowError(kErrorLevelError, "$$$/zarn/test/Replace=File ^0 has ^1 lines.", kFacilityUtility, 1, true,
                   ReplacementValue("a.txt"), ReplacementValue("12"));
    } catch (const ZarnError& e) {
        EXPECT_STREQ(e.what(), "File a.txt has 12 lines.");
    }
}

TEST(Localizer, DefaultTextUnlessTranslated)
{
    Localizer& loc = Localizer::Get();
    const char* key = "$$$/zarnui/dialogs/OK=OK";
    EXPECT_EQ(utility::UTF16to8(loc.Localize(key)), "OK");
    loc.SetTranslation("zarnui/dialogs/OK", utility::UTF8to16("Einverstanden"));
    EXPECT_EQ(utility::UTF16to8(loc.Localize(key)), "Einverstanden");
    loc.RemoveTranslation("zarnui/dialogs/OK");
    EXPECT_EQ(utility::UTF16to8(loc.Localize(key)), "OK");
    // Text that is no key comes back as it is; a key without "=" has no default.
    EXPECT_EQ(utility::UTF16to8(loc.Localize("plain = text")), "plain = text");
    EXPECT_EQ(utility::UTF16to8(loc.Localize("$$$/zarn/NoDefault")), "");
}

TEST(ErrorManager, GuardedCallReportsEveryExceptionToTheSink)
{
    ErrorManager& em = ErrorManager::Get();
    std::vector<ErrorReport> seen;
    em.SetReportSink([&](const ErrorReport& r) { seen.push_back(r); });

    EXPECT_TRUE(em.GuardedCall([] {}));
    EXPECT_FALSE(em.GuardedCall([] { ThrowError(kErrorLevelError, "$$$/zarn/test/A=Alpha", 103, 7); }));
    EXPECT_FALSE(em.GuardedCall([] { throw std::runtime_error("foreign"); }));
    EXPECT_FALSE(em.GuardedCall([] { throw 42; }));
    // An error raised without the report flag is stopped but not reported.
    EXPECT_FALSE(em.GuardedCall([] { ThrowError(kErrorLevelError, "$$$/zarn/test/Q=Quiet", 103, 8, false); }));

    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].facility, 103);
    EXPECT_EQ(seen[0].code, 7);
    EXPECT_EQ(utility::UTF16to8(seen[0].message), "Alpha");
    EXPECT_EQ(utility::UTF16to8(seen[1].message), "foreign");
    EXPECT_TRUE(seen[2].key.empty());
    em.SetReportSink(ErrorManager::ReportSink());
}

TEST(ErrorManager, DeferredReporterDeliversOrDropsHeldReports)
{
    ErrorManager& em = ErrorManager::Get();
    int delivered = 0;
    em.SetReportSink([&](const ErrorReport&) { ++delivered; });
    auto raise = [] { ThrowError(kErrorLevelError, "$$$/zarn/test/D=D", 101, 29); };
    {
        auto reporter = em.GetDeferredErrorReporter(true);
        em.GuardedCall(raise);
        EXPECT_EQ(delivered, 0);
        reporter->Finish();
        EXPECT_EQ(delivered, 1);
    }
    {
        auto reporter = em.GetDeferredErrorReporter(true);
        em.GuardedCall(raise);
        reporter->SetReportErrorWhenFinished(false);
        reporter->Finish();
        EXPECT_EQ(delivered, 1);
    }
    em.SetReportSink(ErrorManager::ReportSink());
}

TEST(Contract, ViolationRaises105_25AtLevel0WithoutADialog)
{
    // No dialog unless the host asked for one: this would hang otherwise.
    ASSERT_FALSE(ErrorManager::Get().AreContractDialogsEnabled());
    try {
        ZARN_REQUIRE(1 + 1 == 3);
        FAIL();
    } catch (const ZarnError& e) {
        EXPECT_EQ(e.GetLevel(), kErrorLevelContract);
        EXPECT_EQ(e.GetFacility(), 105);
        EXPECT_EQ(e.GetCode(), 25);
        EXPECT_STREQ(e.what(), "An input contract violation has occurred!");
    }
    EXPECT_FALSE(debug::BreakAfterContractDialog("x", "file", 1));
}
