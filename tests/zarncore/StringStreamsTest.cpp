// The UTF-8 output and UTF-16 input string streams.
#include "StringStreams.h"
#include "TestSupport.h"

#include <climits>

using namespace zarncore;
using namespace zarncore::utility;

namespace {
UTF16String U(const char* s) { return UTF8to16(s); }
} // namespace

TEST(oUTF8StringStream, BuildsKeysAndMessages)
{
    oUTF8StringStream s;
    s << "item." << 3 << '.' << UTF8String("name") << ' ' << U("\xC3\xA4") << ' ' << -7L << ' ' << 4000000000UL;
    EXPECT_EQ(s.str(), "item.3.name \xC3\xA4 -7 4000000000");

    oUTF8StringStream d;
    d << 0.1 << ' ' << 1234567.0 << ' ' << -2.5f << ' ' << 1e21 << ' ' << (0.1 + 0.2);
    EXPECT_EQ(d.str(), "0.1 1234567 -2.5 1e+21 0.30000000000000004");

    oUTF8StringStream n;
    n << static_cast<const char*>(nullptr) << LLONG_MIN;
    EXPECT_EQ(n.str(), "-9223372036854775808");
}

TEST(iUTF16StringStream, TakesTheLongestNumberAtTheFront)
{
    struct Case {
        const char* text;
        bool ok;
        double value; // -1 stands for untouched
        bool eof;
    };
    const Case cases[] = {
        {"0.75", true, 0.75, true},
        {"  12.5abc", true, 12.5, false},
        {"-3e2 rest", true, -300, false},
        {"+.5", true, 0.5, true},
        {"1e", true, 1, false},       // an "e" without digits is not taken
        {"1,5", true, 1, false},      // no grouping in streams
        {"abc", false, -1, false},
        {"", false, -1, true},
        {"   ", false, -1, true},
        {"-", false, -1, true},
        {"nan", false, -1, false},
        {"1e999", false, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        iUTF16StringStream s(U(c.text));
        double v = -1;
        s >> v;
        EXPECT_EQ(bool(s), c.ok);
        EXPECT_EQ(s.fail(), !c.ok);
        EXPECT_EQ(v, c.value);
        EXPECT_EQ(s.eof(), c.eof);
    }
}

TEST(iUTF16StringStream, IntegersKeepTheirRange)
{
    struct Case {
        const char* text;
        bool ok;
        long long value; // -1 stands for untouched where the type has no -1
    };
    {
        const Case cases[] = {
            {"42", true, 42},          {"007x", true, 7},      {"-0", true, 0},
            {"4294967295", true, 4294967295LL},  {"4294967296", false, -1},
            {"-1", false, -1},         {"+3", true, 3},        {"3.9", true, 3},
            {"99999999999999999999999", false, -1},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            iUTF16StringStream s(U(c.text));
            unsigned long v = 123456;
            s >> v;
            EXPECT_EQ(bool(s), c.ok);
            EXPECT_EQ(v, c.ok ? static_cast<unsigned long>(c.value) : 123456UL);
        }
    }
    {
        const Case cases[] = {
            {"-2147483648", true, -2147483648LL}, {"2147483647", true, 2147483647LL},
            {"2147483648", false, 0},             {"-2147483649", false, 0},
            {"- 5", false, 0},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            iUTF16StringStream s(U(c.text));
            long v = 0;
            s >> v;
            EXPECT_EQ(bool(s), c.ok);
            EXPECT_EQ(v, c.value);
        }
    }
    iUTF16StringStream s(U("70000"));
    short sh = 5;
    s >> sh;
    EXPECT_TRUE(s.fail());
    EXPECT_EQ(sh, 5);
}

TEST(iUTF16StringStream, ReadsInSequenceAndStopsAfterAFailure)
{
    iUTF16StringStream s(U(" 12 -3.5\t7 word 9"));
    int a = 0;
    double b = 0;
    unsigned c = 0;
    UTF16String w;
    s >> a >> b >> c >> w;
    EXPECT_TRUE(s.good());
    EXPECT_EQ(a, 12);
    EXPECT_EQ(b, -3.5);
    EXPECT_EQ(c, 7u);
    EXPECT_EQ(w, U("word"));

    int d = 0, e = 0;
    s >> d >> e; // the second runs into the end
    EXPECT_EQ(d, 9);
    EXPECT_TRUE(s.fail());
    EXPECT_TRUE(s.eof());
    EXPECT_EQ(e, 0);

    iUTF16StringStream t(U("x 5"));
    int f = -1;
    t >> f;
    EXPECT_TRUE(t.fail());
    t >> f; // failed streams read nothing
    EXPECT_EQ(f, -1);
    t.clear();
    UTF16String skip;
    t >> skip >> f;
    EXPECT_EQ(f, 5);

    t.str(U("8"));
    t >> f;
    EXPECT_FALSE(t.fail());
    EXPECT_EQ(f, 8);
}
