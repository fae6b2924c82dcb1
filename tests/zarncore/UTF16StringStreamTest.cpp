// The UTF-16 output string stream: numbers in plain decimal digits whatever
// the process's locales say, text of both encodings appended as it is.
#include "UTF16StringStream.h"
#include "TestSupport.h"

#include <climits>
#include <clocale>
#include <locale>
#include <memory>
#include <string>

using namespace zarncore;
using namespace zarncore::utility;

namespace {

UTF16String U(const char* s) { return UTF8to16(s); }

// A locale that groups thousands with "." and writes "," before fractions,
// as a German user's settings would.
template <class Char>
class GroupingPunct : public std::numpunct<Char> {
protected:
    Char do_thousands_sep() const override { return Char('.'); }
    Char do_decimal_point() const override { return Char(','); }
    std::string do_grouping() const override { return "\3"; }
};

// Sets the global C++ locale (and, where the runtime knows it, the C
// locale's numbers) to grouping ones and puts both back afterwards.
class GroupingLocales {
public:
    GroupingLocales()
        : mPrevious(std::locale::global(std::locale(std::locale(std::locale::classic(), new GroupingPunct<char>),
                                                     new GroupingPunct<wchar_t>)))
    {
        if (const char* c = std::setlocale(LC_NUMERIC, nullptr))
            mPreviousC = c;
        std::setlocale(LC_NUMERIC, "German_Germany");
    }
    ~GroupingLocales()
    {
        std::locale::global(mPrevious);
        std::setlocale(LC_NUMERIC, mPreviousC.c_str());
    }
private:
    std::locale mPrevious;
    std::string mPreviousC = "C";
};

} // namespace

TEST(oUTF16StringStream, WritesNumbersAsPlainDigitsWhateverTheLocalesSay)
{
    struct Case {
        const char* name;
        void (*write)(oUTF16StringStream&);
        const char* text;
    };
    const Case cases[] = {
        {"int", [](oUTF16StringStream& s) { s << 0 << ' ' << -7 << ' ' << INT_MIN; }, "0 -7 -2147483648"},
        {"unsigned", [](oUTF16StringStream& s) { s << 1234567u << ' ' << UINT_MAX; }, "1234567 4294967295"},
        {"long", [](oUTF16StringStream& s) { s << LONG_MIN << ' ' << 4000000000UL; }, "-2147483648 4000000000"},
        {"long long", [](oUTF16StringStream& s) { s << LLONG_MIN << ' ' << ULLONG_MAX; },
         "-9223372036854775808 18446744073709551615"},
        {"double", [](oUTF16StringStream& s) { s << 0.5 << ' ' << 1234567.25 << ' ' << 1e21 << ' ' << -0.0; },
         "0.5 1234567.25 1e+21 -0"},
    };
    for (int pass = 0; pass < 2; ++pass) {
        // The same digits under the classic locales and under grouping ones.
        std::unique_ptr<GroupingLocales> grouping(pass ? new GroupingLocales : nullptr);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (pass ? " (grouping locales)" : ""));
            oUTF16StringStream s;
            c.write(s);
            EXPECT_EQ(s.str(), U(c.text));
        }
    }
}

TEST(oUTF16StringStream, AppendsTextOfBothEncodingsAfterWhatItHolds)
{
    oUTF16StringStream s(U("Zeit: "));
    s << U("\xC3\xA4") << UTF8String("\xE2\x82\xAC") << "\xF0\x9F\x98\x80" << static_cast<const char*>(nullptr)
      << ' ' << 3;
    s.put(UTF16Char(0x00B5)).put('%');
    EXPECT_EQ(s.str(), UTF16String(L"Zeit: \u00e4\u20ac\xd83d\xde00 3\u00b5%"));

    // A unit goes in as a unit through put(), as a number through <<.
    oUTF16StringStream n;
    n << UTF16Char(65);
    EXPECT_EQ(n.str(), U("65"));

    s.str(U("neu"));
    s << 1;
    EXPECT_EQ(s.str(), U("neu1"));
}
