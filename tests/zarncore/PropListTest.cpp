// Property lists: typed values, sub-lists, the prop.map XML form, reading
// bad text, the rectangle and point helpers, and saving to files.
#include "FileSupport.h"
#include "MutatedInputs.h"
#include "PropList.h"
#include "TestSupport.h"
#include "ThreadCpuTime.h"

#include <windows.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cctype>
#include <clocale>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

using namespace zarncore;
using namespace zarncore::proplist::utils;
using zarncore::config::ZarnError;

namespace {

const char* const kMalformedKey = "$$$/zarn/proplist/Error/MalformedPropList=The property list is not valid.";

UTF16String U(const char* utf8)
{
    return utility::UTF8to16(utf8);
}

PropList RoundTrip(const PropList& list)
{
    PropList back;
    ReadPropList(WritePropList(list), back);
    return back;
}

// The text without the white space between elements.
std::string Squeeze(const std::string& xml)
{
    std::string out;
    size_t i = 0;
    while (i < xml.size()) {
        if (xml[i] == '>') {
            size_t j = i + 1;
            while (j < xml.size() && std::isspace((unsigned char)xml[j]))
                ++j;
            out += '>';
            if (j < xml.size() && xml[j] == '<')
                i = j;
            else
                ++i;
            continue;
        }
        out += xml[i++];
    }
    return out;
}

template <class T>
bool SameBits(T a, T b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Wraps pairs into a whole document.
std::string Doc(const std::string& pairs)
{
    return "<?xml version='1.0'?><prop.map version=\"4\"><prop.list>" + pairs + "</prop.list></prop.map>";
}

std::string Pair(const std::string& key, const std::string& value)
{
    return "<prop.pair><key>" + key + "</key>" + value + "</prop.pair>";
}

// A list holding every kind of value, nested lists too.
PropList EveryKind()
{
    PropList list;
    list.SetDouble("double", 0.1);
    list.SetFloat("float", -2.75f);
    list.SetInt32("int32", INT32_MIN);
    list.SetUInt32("uint32", UINT32_MAX);
    list.SetUInt16("uint16", 65535);
    list.SetBool("true", true);
    list.SetBool("false", false);
    list.SetString("string", "narrow & <text>");
    list.SetUString("ustring", U(" wide \xC3\xBC text\n"));
    list.SetUStringArray("texts", {U("a"), U(""), U("c d")});
    list.SetInt32Array("ints", {1, -2, INT32_MAX});
    PropList* sub = list.NewSubList("sub");
    sub->SetInt32(".aptype", 1);
    sub->NewSubList("inner")->SetString("deep", "yes");
    list.NewSubList("empty");
    return list;
}

} // namespace

// --- Values ---------------------------------------------------------------

TEST(PropList, EveryKindRoundTripsThroughXmlInItsOwnForm)
{
    struct Case {
        const char* name;
        std::function<void(PropList&)> set;
        const char* form; // how the value element is written
        PropList::ValueKind kind;
    };
    const Case cases[] = {
        {"signed", [](PropList& l) { l.SetInt32("k", -5); }, "<int type=\"signed\" size=\"32\">-5</int>",
         PropList::kInt32Value},
        {"signed min", [](PropList& l) { l.SetInt32("k", INT32_MIN); },
         "<int type=\"signed\" size=\"32\">-2147483648</int>", PropList::kInt32Value},
        {"unsigned", [](PropList& l) { l.SetUInt32("k", 7); }, "<int type=\"unsigned\" size=\"32\">7</int>",
         PropList::kUInt32Value},
        {"unsigned max", [](PropList& l) { l.SetUInt32("k", UINT32_MAX); },
         "<int type=\"unsigned\" size=\"32\">4294967295</int>", PropList::kUInt32Value},
        {"unsigned 16", [](PropList& l) { l.SetUInt16("k", 65535); },
         "<int type=\"unsigned\" size=\"16\">65535</int>", PropList::kUInt16Value},
        {"float", [](PropList& l) { l.SetFloat("k", 1.5f); }, "<float>1.5</float>", PropList::kFloatValue},
        {"double", [](PropList& l) { l.SetDouble("k", 1.5); }, "<float size=\"64\">1.5</float>",
         PropList::kDoubleValue},
        {"true", [](PropList& l) { l.SetBool("k", true); }, "<true/>", PropList::kBoolValue},
        {"false", [](PropList& l) { l.SetBool("k", false); }, "<false/>", PropList::kBoolValue},
        {"string", [](PropList& l) { l.SetString("k", "text"); }, "<string>text</string>",
         PropList::kStringValue},
        {"empty string", [](PropList& l) { l.SetString("k", ""); }, "<string></string>", PropList::kStringValue},
        {"ustring", [](PropList& l) { l.SetUString("k", U("text")); }, "<ustring>text</ustring>",
         PropList::kUStringValue},
        {"text array", [](PropList& l) { l.SetUStringArray("k", {U("a"), U("b")}); },
         "<array><array.type><ustring/></array.type><ustring>a</ustring><ustring>b</ustring></array>",
         PropList::kUStringArrayValue},
        {"empty text array", [](PropList& l) { l.SetUStringArray("k", {}); },
         "<array><array.type><ustring/></array.type></array>", PropList::kUStringArrayValue},
        {"int array", [](PropList& l) { l.SetInt32Array("k", {1, -2}); },
         "<array><array.type><int type=\"signed\" size=\"32\"/></array.type><int type=\"signed\" "
         "size=\"32\">1</int><int type=\"signed\" size=\"32\">-2</int></array>",
         PropList::kInt32ArrayValue},
        {"empty int array", [](PropList& l) { l.SetInt32Array("k", {}); },
         "<array><array.type><int type=\"signed\" size=\"32\"/></array.type></array>",
         PropList::kInt32ArrayValue},
        {"sub-list", [](PropList& l) { l.NewSubList("k")->SetBool("b", true); },
         "<prop.list><prop.pair><key>b</key><true/></prop.pair></prop.list>",
         PropList::kSubListValue},
        {"empty sub-list", [](PropList& l) { l.NewSubList("k"); }, "<prop.list/>", PropList::kSubListValue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PropList list;
        c.set(list);
        UTF8String xml = list.GetAsXML();
        EXPECT_NE(Squeeze(xml).find(std::string("<key>k</key>") + c.form), std::string::npos) << xml;
        PropList back = RoundTrip(list);
        EXPECT_EQ(back.GetKind("k"), c.kind);
        EXPECT_TRUE(back == list) << xml;
        EXPECT_EQ(WritePropList(back), xml);
    }
}

TEST(PropList, WholeDocumentHasTheFixedFrame)
{
    PropList list;
    list.SetInt32("a", 1);
    EXPECT_EQ(list.GetAsXML(),
              "<?xml version='1.0'?>\n"
              "<prop.map version=\"4\">\n"
              "  <prop.list>\n"
              "    <prop.pair>\n"
              "      <key>a</key>\n"
              "      <int type=\"signed\" size=\"32\">1</int>\n"
              "    </prop.pair>\n"
              "  </prop.list>\n"
              "</prop.map>\n");
    EXPECT_EQ(PropList().GetAsXML(), "<?xml version='1.0'?>\n<prop.map version=\"4\">\n  <prop.list/>\n</prop.map>\n");
}

TEST(PropList, FloatsAndDoublesRoundTripBitForBit)
{
    const float floats[] = {0.1f, -0.0f, 1e-45f, FLT_MIN, FLT_MAX, -FLT_MAX, 16777217.0f, 3.14159274f,
                            std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    const double doubles[] = {0.1, 1.0 / 3.0, -0.0, 5e-324, DBL_MIN, DBL_MAX, 9007199254740993.0, 1e23,
                              -std::numeric_limits<double>::infinity()};
    PropList list;
    int i = 0;
    for (float f : floats)
        list.SetFloat("f" + std::to_string(i++), f);
    for (double d : doubles)
        list.SetDouble("d" + std::to_string(i++), d);
    list.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());

    // A decimal comma of the process's locale must not leak into the text.
    const char* old = setlocale(LC_NUMERIC, nullptr);
    std::string saved = old ? old : "C";
    setlocale(LC_NUMERIC, "German");
    PropList back = RoundTrip(list);
    setlocale(LC_NUMERIC, saved.c_str());

    i = 0;
    for (float f : floats) {
        float got = 0;
        ASSERT_TRUE(back.Get("f" + std::to_string(i++), got));
        EXPECT_TRUE(SameBits(got, f)) << f << " came back as " << got;
    }
    for (double d : doubles) {
        double got = 0;
        ASSERT_TRUE(back.Get("d" + std::to_string(i++), got));
        EXPECT_TRUE(SameBits(got, d)) << d << " came back as " << got;
    }
    float nan = 0;
    ASSERT_TRUE(back.Get("nan", nan));
    EXPECT_TRUE(std::isnan(nan));
    EXPECT_TRUE(back == list);
}

TEST(PropList, SetChoosesTheKindByArgumentType)
{
    PropList l;
    struct Case {
        const char* key;
        std::function<void()> set;
        PropList::ValueKind kind;
    };
    const Case cases[] = {
        {"int literal", [&] { l.Set("int literal", 5); }, PropList::kInt32Value},
        {"long", [&] { l.Set("long", 5L); }, PropList::kInt32Value},
        {"unsigned", [&] { l.Set("unsigned", 5u); }, PropList::kUInt32Value},
        {"unsigned long", [&] { l.Set("unsigned long", 5ul); }, PropList::kUInt32Value},
        {"unsigned short", [&] { l.Set("unsigned short", (unsigned short)5); }, PropList::kUInt16Value},
        {"char promotes", [&] { l.Set("char promotes", 'c'); }, PropList::kInt32Value},
        {"double", [&] { l.Set("double", 1.5); }, PropList::kDoubleValue},
        {"float", [&] { l.Set("float", 1.5f); }, PropList::kFloatValue},
        {"bool", [&] { l.Set("bool", true); }, PropList::kBoolValue},
        {"narrow literal", [&] { l.Set("narrow literal", "text"); }, PropList::kStringValue},
        {"std::string", [&] { l.Set("std::string", std::string("text")); }, PropList::kStringValue},
        {"wide literal", [&] { l.Set("wide literal", L"text"); }, PropList::kUStringValue},
        {"UTF16String", [&] { l.Set("UTF16String", U("text")); }, PropList::kUStringValue},
        {"sub-list", [&] { l.Set("sub-list", PropList()); }, PropList::kSubListValue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        c.set();
        EXPECT_EQ(l.GetKind(c.key), c.kind);
    }
    UTF8String s;
    ASSERT_TRUE(l.Get("narrow literal", s));
    EXPECT_EQ(s, "text");
    UTF16String w;
    ASSERT_TRUE(l.Get("wide literal", w));
    EXPECT_EQ(w, U("text"));
}

TEST(PropList, ReadsOfAbsentKeysOrOtherKindsLeaveTheValueUntouched)
{
    PropList l;
    l.SetFloat("float", 2.5f);
    l.SetInt32("int", -1);
    l.SetUInt32("uint", 1);

    double d = 9;
    EXPECT_FALSE(l.Get("missing", d));
    EXPECT_FALSE(l.Get("float", d)); // no widening
    EXPECT_EQ(d, 9);
    float f = 9;
    EXPECT_FALSE(l.Get("int", f));
    EXPECT_EQ(f, 9);
    long sl = 9;
    EXPECT_FALSE(l.Get("uint", sl)); // no signedness change
    EXPECT_EQ(sl, 9);
    unsigned long ul = 9;
    EXPECT_FALSE(l.Get("int", ul));
    EXPECT_EQ(ul, 9u);
    unsigned short us = 9;
    EXPECT_FALSE(l.Get("uint", us));
    EXPECT_EQ(us, 9);
    bool b = true;
    EXPECT_FALSE(l.Get("int", b));
    EXPECT_TRUE(b);
    UTF8String s("keep");
    EXPECT_FALSE(l.Get("missing", s));
    EXPECT_EQ(s, "keep");
    UTF16String w(U("keep"));
    EXPECT_FALSE(l.Get("missing", w));
    EXPECT_EQ(w, U("keep"));
    std::vector<UTF16String> texts{U("keep")};
    EXPECT_FALSE(l.Get("missing", texts));
    EXPECT_EQ(texts.size(), 1u);
    std::vector<int32_t> ints{7};
    EXPECT_FALSE(l.Get("int", ints));
    EXPECT_EQ(ints, std::vector<int32_t>{7});
    EXPECT_EQ(l.GetSubList("int"), nullptr);
    EXPECT_EQ(l.GetSubList("missing"), nullptr);

    // Both integer types of each signedness read the same value.
    int si = 0;
    EXPECT_TRUE(l.Get("int", si));
    EXPECT_EQ(si, -1);
    unsigned int ui = 0;
    EXPECT_TRUE(l.Get("uint", ui));
    EXPECT_EQ(ui, 1u);
}

TEST(PropList, KeysAreKeptAndWrittenInByteOrder)
{
    PropList l;
    const char* inserted[] = {"b", "width", "\xC3\xA9", "B", "a", ".aptype", "_x", "A", "height", "10", "9"};
    for (const char* k : inserted)
        l.SetBool(k, true);
    const std::vector<UTF8String> expected = {".aptype", "10", "9", "A", "B", "_x", "a", "b", "height", "width",
                                              "\xC3\xA9"};
    EXPECT_EQ(l.GetKeys(), expected);

    // The same order in the text.
    UTF8String xml = l.GetAsXML();
    std::vector<UTF8String> written;
    for (size_t at = xml.find("<key>"); at != std::string::npos; at = xml.find("<key>", at + 1)) {
        size_t b = at + 5;
        written.push_back(xml.substr(b, xml.find("</key>", b) - b));
    }
    EXPECT_EQ(written, expected);
    EXPECT_EQ(RoundTrip(l).GetKeys(), expected);
}

TEST(PropList, TextIsKeptExactly)
{
    const UTF16String texts[] = {
        U("a&b<c>d\"e'f"),
        U("  leading and trailing  "),
        U("   "),
        U("line\nbreaks\n\n"),
        U("tab\there"),
        U("]]> and &amp; literally"),
        U("\xC3\xBC\xE2\x82\xAC \xF0\x9F\x98\x80 surrogate pair"),
        U(""),
    };
    PropList l;
    int i = 0;
    for (const UTF16String& t : texts) {
        std::string n = std::to_string(i++);
        l.SetUString("u" + n, t);
        l.SetString("s" + n, utility::UTF16to8(t));
        l.SetString(utility::UTF16to8(t) + n, "as key");
    }
    l.SetUStringArray("array", std::vector<UTF16String>(std::begin(texts), std::end(texts)));
    UTF8String xml = l.GetAsXML();
    EXPECT_NE(xml.find("a&amp;b&lt;c&gt;d\"e'f"), std::string::npos);
    PropList back = RoundTrip(l);
    EXPECT_TRUE(back == l);
    UTF16String got;
    ASSERT_TRUE(back.Get("u6", got));
    EXPECT_EQ(got, texts[6]);
}

// Keeps a carriage return through a character reference, the one form XML
// readers must not turn into a line feed.
TEST(PropList, CarriageReturnsAreWrittenAsReferences)
{
    PropList l;
    l.SetUString("k", U("a\r\nb\rc"));
    UTF8String xml = l.GetAsXML();
    EXPECT_NE(xml.find("<ustring>a&#13;\nb&#13;c</ustring>"), std::string::npos);

    // Wine's XmlLite reads every white-space character reference as a space.
    PropList probe;
    ReadPropList(Doc(Pair("k", "<string>&#13;</string>")), probe);
    UTF8String cr;
    probe.Get("k", cr);
    if (cr != "\r")
        GTEST_SKIP() << "this XmlLite reads &#13; as a space";
    UTF16String back;
    ASSERT_TRUE(RoundTrip(l).Get("k", back));
    EXPECT_EQ(back, U("a\r\nb\rc"));
}

TEST(PropList, TextXmlCannotCarryIsRefusedOnWriting)
{
    struct Case {
        const char* name;
        std::function<void(PropList&)> set;
    };
    const UTF16Char lone[] = {'a', 0xD800, 'b', 0};
    const UTF16Char nul[] = {'a', 0x0001, 0};
    const Case cases[] = {
        {"control character", [](PropList& l) { l.SetString("k", "a\x01"); }},
        {"nul byte", [](PropList& l) { l.SetString("k", std::string("a\0b", 3)); }},
        {"ill-formed UTF-8", [](PropList& l) { l.SetString("k", "a\xFF"); }},
        {"truncated UTF-8", [](PropList& l) { l.SetString("k", "a\xE2\x82"); }},
        {"overlong UTF-8", [](PropList& l) { l.SetString("k", "\xC0\xAF"); }},
        {"U+FFFE", [](PropList& l) { l.SetString("k", "\xEF\xBF\xBE"); }},
        {"in a key", [](PropList& l) { l.SetBool("bad\x02key", true); }},
        {"lone surrogate", [&](PropList& l) { l.SetUString("k", UTF16String(lone)); }},
        {"wide control character", [&](PropList& l) { l.SetUString("k", UTF16String(nul)); }},
        {"in an array", [&](PropList& l) { l.SetUStringArray("k", {U("ok"), UTF16String(lone)}); }},
        {"in a sub-list", [](PropList& l) { l.NewSubList("k")->SetString("s", "\x1B"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PropList l;
        c.set(l);
        EXPECT_TRUE(zarntest::RaisesError([&] { l.GetAsXML(); }, 105, proplist::kErrorNotWritable));
    }
}

// --- Sub-lists ------------------------------------------------------------

TEST(PropList, SubListsNestAndCopyDeeply)
{
    PropList root;
    PropList* a = root.NewSubList("a");
    a->SetInt32("depth", 1);
    PropList* b = a->NewSubList("b");
    b->SetInt32("depth", 2);
    b->NewSubList("c")->SetUString("leaf", U("x"));

    const PropList& croot = root;
    ASSERT_NE(croot.GetSubList("a"), nullptr);
    EXPECT_EQ(croot.GetSubList("a")->GetSubList("b"), b);

    PropList copy(root);
    copy.GetSubList("a")->GetSubList("b")->SetInt32("depth", 99);
    long depth = 0;
    EXPECT_TRUE(b->Get("depth", depth));
    EXPECT_EQ(depth, 2);
    EXPECT_FALSE(copy == root);

    PropList assigned;
    assigned.SetBool("old", true);
    assigned = root;
    EXPECT_TRUE(assigned == root);
    EXPECT_FALSE(assigned.Has("old"));

    PropList back = RoundTrip(root);
    EXPECT_TRUE(back == root);
    UTF16String leaf;
    EXPECT_TRUE(back.GetSubList("a")->GetSubList("b")->GetSubList("c")->Get("leaf", leaf));
    EXPECT_EQ(leaf, U("x"));
}

TEST(PropList, NewSubListReplacesAndSelfAssignmentIsSafe)
{
    PropList l;
    l.SetInt32("k", 3);
    PropList* sub = l.NewSubList("k");
    EXPECT_EQ(l.GetKind("k"), PropList::kSubListValue);
    EXPECT_TRUE(sub->empty());
    sub->SetBool("x", true);
    EXPECT_NE(l.NewSubList("k"), nullptr);
    EXPECT_TRUE(l.GetSubList("k")->empty());

    // A list given its own sub-list, a sub-list stored under its own key.
    PropList tree;
    tree.NewSubList("child")->SetInt32("v", 1);
    tree.SetSubList("child", *tree.GetSubList("child"));
    long v = 0;
    EXPECT_TRUE(tree.GetSubList("child")->Get("v", v));
    tree = *tree.GetSubList("child");
    EXPECT_EQ(tree.GetKeys(), std::vector<UTF8String>{"v"});
    PropList moved;
    moved.NewSubList("s")->SetInt32("w", 2);
    moved = std::move(*moved.GetSubList("s"));
    EXPECT_EQ(moved.GetKeys(), std::vector<UTF8String>{"w"});

    EXPECT_TRUE(l.Remove("k"));
    EXPECT_FALSE(l.Remove("k"));
    EXPECT_FALSE(l.Has("k"));
    l.SetInt32("a", 1);
    l.clear();
    EXPECT_EQ(l.size(), 0u);
}

TEST(PropList, NestingIsBoundedWhenReadingAndWriting)
{
    auto nested = [](int levels) {
        std::string open, close;
        for (int i = 0; i < levels; ++i) {
            open += "<prop.pair><key>n</key><prop.list>";
            close = "</prop.list></prop.pair>" + close;
        }
        return Doc(open + close);
    };
    PropList out;
    ReadPropList(nested(proplist::kMaxNesting), out);
    EXPECT_EQ(out.GetAsXML(), RoundTrip(out).GetAsXML());
    EXPECT_TRUE(zarntest::RaisesError([&] { ReadPropList(nested(proplist::kMaxNesting + 1), out); }, 105, 40));
    EXPECT_TRUE(zarntest::RaisesError([&] { ReadPropList(nested(5000), out); }, 105, 40));

    PropList deep;
    PropList* at = &deep;
    for (int i = 0; i <= proplist::kMaxNesting; ++i)
        at = at->NewSubList("n");
    EXPECT_TRUE(zarntest::RaisesError([&] { deep.GetAsXML(); }, 105, proplist::kErrorNotWritable));
}

namespace {

// Runs f on a thread whose stack is far smaller than a program's: work that
// recursed once per nesting level of a deep list would overflow it.
struct SmallStackJob {
    std::function<void()> f;
    std::string failure;
};

DWORD WINAPI RunSmallStackJob(void* p)
{
    SmallStackJob& job = *static_cast<SmallStackJob*>(p);
    try {
        job.f();
    } catch (const std::exception& e) {
        job.failure = e.what();
    }
    return 0;
}

void OnSmallStack(std::function<void()> f)
{
    SmallStackJob job{std::move(f), std::string()};
    HANDLE thread = CreateThread(nullptr, 96 * 1024, RunSmallStackJob, &job, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    ASSERT_NE(nullptr, thread);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    EXPECT_EQ("", job.failure);
}

} // namespace

TEST(PropList, ListsAsDeepAsTheBoundAreCheapToReadWriteCopyCompareAndDestroy)
{
    // Layout definitions take four lists a node level: the bound admits
    // sixty levels of nodes.
    ASSERT_GE(proplist::kMaxNesting, 160);
    OnSmallStack([] {
        const zarntest::ThreadCpuTimer cpu;
        for (int round = 0; round < 20; ++round) {
            PropList deep;
            PropList* at = &deep;
            for (int i = 0; i < proplist::kMaxNesting; ++i) {
                at->SetInt32("level", i);
                at = at->NewSubList("n");
            }
            const UTF8String text = WritePropList(deep);
            PropList read;
            ReadPropList(text, read);
            const PropList copy(read);
            if (!(copy == deep) || copy != read)
                throw std::runtime_error("the copies differ");
            PropList assigned;
            assigned = copy;
            if (assigned != deep)
                throw std::runtime_error("the assigned copy differs");
            RequireReadableNesting(deep);
        }
        if (cpu.Seconds() > 5)
            throw std::runtime_error("too slow: more than 5 s of processor time");
    });

    PropList deeper;
    PropList* at = &deeper;
    for (int i = 0; i <= proplist::kMaxNesting; ++i)
        at = at->NewSubList("n");
    EXPECT_TRUE(zarntest::RaisesError([&] { RequireReadableNesting(deeper); }, 105, 40));
    EXPECT_TRUE(zarntest::RaisesError([&] { WritePropList(deeper); }, 105, 41));
    // Wide lists are no deeper than their deepest branch.
    PropList wide;
    for (int i = 0; i < 1000; ++i)
        wide.NewSubList("w" + std::to_string(i))->NewSubList("x")->SetInt32("y", i);
    RequireReadableNesting(wide);
}

// --- Reading text from elsewhere ------------------------------------------

TEST(ReadPropList, AcceptsTheFreedomsOfXml)
{
    const std::string text =
        "\xEF\xBB\xBF<!-- written by hand -->\n"
        "<prop.map version='4'>\n"
        " <prop.list>\n"
        "  <prop.pair><key>cdata</key><string><![CDATA[<raw> & ]]>tail</string></prop.pair>\n"
        "  <prop.pair><!-- note --><key>empty</key><ustring/></prop.pair>\n"
        "  <prop.pair><key>f</key><float size=\"32\"> 2.5 </float></prop.pair>\n"
        "  <prop.pair><key>t</key><true></true></prop.pair>\n"
        "  <prop.pair><key>l</key><prop.list></prop.list></prop.pair>\n"
        "  <prop.pair><key>e</key><string>&lt;&amp;&gt;&quot;&apos;</string></prop.pair>\n"
        " </prop.list>\n"
        "</prop.map>\n";
    PropList l;
    ReadPropList(text, l);
    UTF8String s;
    EXPECT_TRUE(l.Get("cdata", s));
    EXPECT_EQ(s, "<raw> & tail");
    UTF16String w(U("x"));
    EXPECT_TRUE(l.Get("empty", w));
    EXPECT_TRUE(w.empty());
    float f = 0;
    EXPECT_TRUE(l.Get("f", f));
    EXPECT_EQ(f, 2.5f);
    bool t = false;
    EXPECT_TRUE(l.Get("t", t));
    EXPECT_TRUE(t);
    EXPECT_NE(l.GetSubList("l"), nullptr);
    EXPECT_TRUE(l.Get("e", s));
    EXPECT_EQ(s, "<&>\"'");
}

namespace {

template <class T>
struct NumberCase {
    const char* text;
    T expected;
};

template <class T, std::size_t N>
void ExpectEachReads(const char* element, const NumberCase<T> (&cases)[N])
{
    for (const NumberCase<T>& c : cases) {
        SCOPED_TRACE(c.text);
        PropList l;
        ASSERT_NO_THROW(ReadPropList(Doc(Pair("v", std::string(element) + c.text + "</float>")), l));
        T got = 1;
        ASSERT_TRUE(l.Get("v", got));
        EXPECT_TRUE(SameBits(got, c.expected)) << got;
    }
}

} // namespace

// Other writers print six significant digits and a three-digit exponent;
// values that fall below the normal range (definitions hold such ones) must
// still read as the nearest float or double.
TEST(ReadPropList, NumbersInOtherWritersFormsReadAsTheNearestValue)
{
    const NumberCase<float> floats[] = {
        {"1.73445e-039", 1.73445e-39f},
        {"-1.07374e+008", -1.07374e+8f},
        {"1.4013e-045", std::numeric_limits<float>::denorm_min()},
        {"-8e-46", -std::numeric_limits<float>::denorm_min()},
        {"1.17549e-038", 1.17549e-38f},
        {"1.17549435e-38", FLT_MIN},
        {"0e-300", 0.0f},
        {"-0.0", -0.0f},
    };
    ExpectEachReads("<float>", floats);
    const NumberCase<double> doubles[] = {
        {"4.94066e-324", std::numeric_limits<double>::denorm_min()},
        {"2.5e-320", 2.5e-320},
        {"-1.73445e-039", -1.73445e-39},
    };
    ExpectEachReads("<float size=\"64\">", doubles);
}

TEST(ReadPropList, BadTextRaisesTheMalformedErrorAndKeepsTheList)
{
    struct Case {
        const char* name;
        std::string text;
    };
    const std::string good = Doc(Pair("a", "<int type=\"signed\" size=\"32\">1</int>"));
    const Case cases[] = {
        {"empty", ""},
        {"no xml", "property list"},
        {"truncated", good.substr(0, good.size() / 2)},
        {"truncated at the end", good.substr(0, good.size() - 1)},
        {"wrong root", "<?xml version='1.0'?><plist><prop.list/></plist>"},
        {"empty root", "<prop.map version=\"4\"/>"},
        {"other version", "<prop.map version=\"3\"><prop.list/></prop.map>"},
        {"two lists", "<prop.map><prop.list/><prop.list/></prop.map>"},
        {"second root", good + "<prop.map/>"},
        {"text between elements", Doc("junk" + Pair("a", "<true/>"))},
        {"unknown element in list", Doc("<pair><key>a</key><true/></pair>")},
        {"pair without key", Doc("<prop.pair><true/></prop.pair>")},
        {"empty pair", Doc("<prop.pair/>")},
        {"pair without value", Doc("<prop.pair><key>a</key></prop.pair>")},
        {"pair with two values", Doc(Pair("a", "<true/><false/>"))},
        {"key with element", Doc(Pair("a<b/>", "<true/>"))},
        {"duplicate key", Doc(Pair("a", "<true/>") + Pair("a", "<false/>"))},
        {"unknown value", Doc(Pair("a", "<integer>1</integer>"))},
        {"int without type", Doc(Pair("a", "<int size=\"32\">1</int>"))},
        {"int of unknown type", Doc(Pair("a", "<int type=\"float\" size=\"32\">1</int>"))},
        {"int of unknown size", Doc(Pair("a", "<int type=\"signed\" size=\"64\">1</int>"))},
        {"signed 16", Doc(Pair("a", "<int type=\"signed\" size=\"16\">1</int>"))},
        {"int with letters", Doc(Pair("a", "<int type=\"signed\" size=\"32\">12a</int>"))},
        {"int empty", Doc(Pair("a", "<int type=\"signed\" size=\"32\"></int>"))},
        {"int hex", Doc(Pair("a", "<int type=\"signed\" size=\"32\">0x10</int>"))},
        {"int plus", Doc(Pair("a", "<int type=\"signed\" size=\"32\">+5</int>"))},
        {"int fraction", Doc(Pair("a", "<int type=\"signed\" size=\"32\">1.5</int>"))},
        {"int inner blank", Doc(Pair("a", "<int type=\"signed\" size=\"32\">1 2</int>"))},
        {"signed too large", Doc(Pair("a", "<int type=\"signed\" size=\"32\">2147483648</int>"))},
        {"signed too small", Doc(Pair("a", "<int type=\"signed\" size=\"32\">-2147483649</int>"))},
        {"unsigned negative", Doc(Pair("a", "<int type=\"unsigned\" size=\"32\">-1</int>"))},
        {"unsigned too large", Doc(Pair("a", "<int type=\"unsigned\" size=\"32\">4294967296</int>"))},
        {"unsigned 16 too large", Doc(Pair("a", "<int type=\"unsigned\" size=\"16\">65536</int>"))},
        {"int huge", Doc(Pair("a", "<int type=\"signed\" size=\"32\">99999999999999999999999</int>"))},
        {"float text", Doc(Pair("a", "<float>abc</float>"))},
        {"float comma", Doc(Pair("a", "<float>1,5</float>"))},
        {"float overflow", Doc(Pair("a", "<float>1e39</float>"))},
        {"double overflow", Doc(Pair("a", "<float size=\"64\">1e400</float>"))},
        {"float below half the smallest", Doc(Pair("a", "<float>-1e-46</float>"))},
        {"double below half the smallest", Doc(Pair("a", "<float size=\"64\">1e-330</float>"))},
        {"float of unknown size", Doc(Pair("a", "<float size=\"16\">1</float>"))},
        {"bool with text", Doc(Pair("a", "<true>yes</true>"))},
        {"string with element", Doc(Pair("a", "<string>a<b/>c</string>"))},
        {"array without type", Doc(Pair("a", "<array><ustring>a</ustring></array>"))},
        {"empty array element", Doc(Pair("a", "<array/>"))},
        {"array of unknown type", Doc(Pair("a", "<array><array.type><float/></array.type></array>"))},
        {"array type with text",
         Doc(Pair("a", "<array><array.type><ustring>x</ustring></array.type></array>"))},
        {"array item of other type",
         Doc(Pair("a", "<array><array.type><ustring/></array.type><string>a</string></array>"))},
        {"int array item out of range",
         Doc(Pair("a", "<array><array.type><int type=\"signed\" size=\"32\"/></array.type>"
                       "<int type=\"signed\" size=\"32\">3000000000</int></array>"))},
        {"int array item unsigned",
         Doc(Pair("a", "<array><array.type><int type=\"signed\" size=\"32\"/></array.type>"
                       "<int type=\"unsigned\" size=\"32\">3</int></array>"))},
        {"mismatched tags", Doc(Pair("a", "<string>x</ustring>"))},
        {"document type", "<!DOCTYPE prop.map [<!ENTITY e 'x'>]><prop.map><prop.list>" +
                              Pair("a", "<string>&e;</string>") + "</prop.list></prop.map>"},
        {"nul byte", Doc(Pair("a", std::string("<string>a\0b</string>", 20)))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PropList out;
        out.SetInt32("kept", 1);
        try {
            ReadPropList(c.text, out);
            ADD_FAILURE() << "read without error";
        } catch (const ZarnError& e) {
            EXPECT_EQ(e.GetKey(), kMalformedKey);
            EXPECT_EQ(e.GetFacility(), 105);
            EXPECT_EQ(e.GetCode(), proplist::kErrorMalformedPropList);
            EXPECT_EQ(e.GetLevel(), config::kErrorLevelError);
        }
        EXPECT_EQ(out.GetKeys(), std::vector<UTF8String>{"kept"});
    }
}

// A file cut short must never read as a shorter list.
TEST(ReadPropList, EveryTruncationRaises)
{
    const std::string text = WritePropList(EveryKind());
    const size_t complete = text.rfind("</prop.map>") + std::strlen("</prop.map>");
    for (size_t cut = 0; cut < complete; ++cut) {
        PropList out;
        EXPECT_TRUE(zarntest::RaisesError([&] { ReadPropList(text.substr(0, cut), out); }, 105,
                                          proplist::kErrorMalformedPropList))
            << "cut at " << cut << ": ..." << text.substr(cut > 40 ? cut - 40 : 0, 40);
    }
    PropList out;
    ReadPropList(text.substr(0, complete), out);
    EXPECT_TRUE(out == EveryKind());
}

namespace {

// Reads text as ReadPropList or LoadPropList does: true when it read, false
// when it raised the malformed error; anything else fails the test.
::testing::AssertionResult ReadsOrIsMalformed(const std::function<void(PropList&)>& read, PropList& out, bool& readIt)
{
    readIt = false;
    try {
        read(out);
        readIt = true;
    } catch (const ZarnError& e) {
        if (e.GetFacility() != 105 || e.GetCode() != proplist::kErrorMalformedPropList)
            return ::testing::AssertionFailure() << "raised " << e.GetFacility() << "/" << e.GetCode();
    } catch (const std::exception& e) {
        return ::testing::AssertionFailure() << "raised a foreign exception: " << e.what();
    }
    return ::testing::AssertionSuccess();
}

// What was read writes again and reads back the same.
::testing::AssertionResult WritesAgain(const PropList& list)
{
    UTF8String again;
    try {
        again = WritePropList(list);
    } catch (const ZarnError& e) {
        return ::testing::AssertionFailure() << "cannot be written: " << e.GetFacility() << "/" << e.GetCode();
    }
    PropList back;
    ReadPropList(again, back);
    if (!(back == list))
        return ::testing::AssertionFailure() << "reads back otherwise";
    return ::testing::AssertionSuccess();
}

} // namespace

// Reads rounds mutated copies, each through read(copy, list): every one
// reads or raises the malformed error within the hang guard's time, what
// reads writes again, and both outcomes occur.
void ExpectMutatedCopiesReadOrRaise(zarntest::MutatedInputs& inputs, int rounds,
                                    const std::function<void(const std::string&, PropList&)>& read)
{
    zarntest::HangGuard guard(std::chrono::seconds(30));
    int readCount = 0, raised = 0;
    for (int round = 0; round < rounds; ++round) {
        const std::string copy = inputs.Next();
        guard.Start(inputs.Description());
        PropList out;
        bool readIt = false;
        ASSERT_TRUE(ReadsOrIsMalformed([&](PropList& l) { read(copy, l); }, out, readIt)) << inputs.Description();
        if (readIt) {
            ASSERT_TRUE(WritesAgain(out)) << inputs.Description();
        }
        guard.Done();
        ++(readIt ? readCount : raised);
    }
    EXPECT_GT(raised, 0);
    EXPECT_GT(readCount, 0);
}

// Mutated copies of a valid text either read or raise the malformed error,
// and what reads writes again: never a crash, a hang or another error.
TEST(ReadPropList, MutatedTextsReadOrRaiseTheMalformedError)
{
    zarntest::MutatedInputs inputs(WritePropList(EveryKind()), 20240611u);
    ExpectMutatedCopiesReadOrRaise(inputs, 3000, [](const std::string& text, PropList& l) { ReadPropList(text, l); });
}

// Whatever reads can be written again: text that XML cannot carry is
// refused when it is read, not first when the list is saved.
TEST(ReadPropList, TextTheWriterRefusesIsRefusedWhenRead)
{
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"U+FFFE", Doc(Pair("k", "<string>a\xEF\xBF\xBE</string>"))},
        {"U+FFFF", Doc(Pair("k", "<ustring>\xEF\xBF\xBF</ustring>"))},
        {"control character", Doc(Pair("k", "<ustring>a\x01</ustring>"))},
        {"escape character in a key", Doc(Pair("a\x1B", "<true/>"))},
        {"reference to U+0001", Doc(Pair("k", "<ustring>&#1;</ustring>"))},
        {"reference to U+0000", Doc(Pair("k", "<string>&#x0;</string>"))},
        {"reference to a high surrogate", Doc(Pair("k", "<ustring>&#xD800;</ustring>"))},
        {"reference to a low surrogate", Doc(Pair("k", "<string>&#56320;</string>"))},
        {"references to a surrogate pair", Doc(Pair("k", "<ustring>&#xD83D;&#xDE00;</ustring>"))},
        {"reference beyond Unicode", Doc(Pair("k", "<ustring>&#x110000;</ustring>"))},
        {"reference in a key", Doc(Pair("&#xFFFE;", "<true/>"))},
        {"reference in an array item",
         Doc(Pair("k", "<array><array.type><ustring/></array.type><ustring>&#2;</ustring></array>"))},
        {"undefined entity", Doc(Pair("k", "<string>&bogus;</string>"))},
        {"lone surrogate in UTF-16", [] {
             std::string utf16 = zarntest::ToUTF16LE(Doc(Pair("k", "<ustring>~</ustring>")));
             utf16.replace(utf16.find(std::string("~\0", 2)), 2, "\x00\xD8", 2);
             return utf16;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PropList out;
        out.SetInt32("kept", 1);
        EXPECT_TRUE(zarntest::RaisesError([&] { ReadPropList(c.text, out); }, 105, proplist::kErrorMalformedPropList));
        EXPECT_EQ(out.GetKeys(), std::vector<UTF8String>{"kept"});
    }

    // References to characters beyond U+FFFF are good XML.
    PropList l;
    ReadPropList(Doc(Pair("k", "<ustring>&#x1F600;&#65536;</ustring>")), l);
    UTF16String got;
    ASSERT_TRUE(l.Get("k", got));
    EXPECT_EQ(got, U("\xF0\x9F\x98\x80\xF0\x90\x80\x80"));
    EXPECT_TRUE(WritesAgain(l));
}

// Long texts of characters beyond ASCII come back exactly; a reader that
// converts its input in blocks must not split or lose a character.
TEST(PropList, LongTextsOfAnyCharactersRoundTrip)
{
    struct Case {
        const char* name;
        const char* character; // UTF-8
        size_t count;
    };
    const Case cases[] = {
        {"five million e acute", "\xC3\xA9", 5000000},
        {"a million euro signs", "\xE2\x82\xAC", 1000000},
        {"a million emoji", "\xF0\x9F\x98\x80", 1000000},
        {"mixed with ASCII", "a\xC3\xA9\xE2\x82\xAC \xF0\x9F\x98\x80&<", 200000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text;
        text.reserve(std::strlen(c.character) * c.count);
        for (size_t i = 0; i < c.count; ++i)
            text += c.character;
        PropList list;
        list.SetUString("u", U(text.c_str()));
        list.SetString(text.substr(0, 4096 * std::strlen(c.character)), text); // as a key too
        PropList back = RoundTrip(list);
        UTF16String u;
        ASSERT_TRUE(back.Get("u", u));
        EXPECT_TRUE(u == U(text.c_str())) << u.size() << " units came back";
        EXPECT_TRUE(back == list);
    }
}

// UTF-16 text behind its byte-order mark reads as well as UTF-8, also when
// it is longer than the blocks a reader converts at a time.
TEST(ReadPropList, ReadsUTF16Text)
{
    PropList list = EveryKind();
    list.SetUString("long", UTF16String(100000, UTF16Char('x')));
    const std::string utf8 = WritePropList(list);
    PropList back;
    ReadPropList(zarntest::ToUTF16LE(utf8), back);
    EXPECT_TRUE(back == list);

    // Its declaration may name the encoding; big-endian too.
    const std::string declared = "<?xml version='1.0' encoding='UTF-16'?>" + utf8.substr(utf8.find('\n'));
    std::string bigEndian = zarntest::ToUTF16LE(declared);
    for (size_t i = 0; i + 1 < bigEndian.size(); i += 2)
        std::swap(bigEndian[i], bigEndian[i + 1]);
    ReadPropList(bigEndian, back);
    EXPECT_TRUE(back == list);
}

// --- Rectangles and points ------------------------------------------------

TEST(PropListUtils, RectanglesAndPointsAsSubLists)
{
    PropList l;
    WriteRect32("Position", RectT<long>(-1920, 100, 640, 480), l);
    WriteRectF32("bounds", RectT<float>(0.5f, -2.25f, 100.125f, 1e-3f), l);
    WritePointF32("LayoutSize", PointT<float>(320.5f, -7.f), l);

    const PropList* pos = l.GetSubList("Position");
    ASSERT_NE(pos, nullptr);
    EXPECT_EQ(pos->GetKeys(), (std::vector<UTF8String>{"height", "left", "top", "width"}));
    EXPECT_EQ(pos->GetKind("left"), PropList::kInt32Value);
    const PropList* bounds = l.GetSubList("bounds");
    ASSERT_NE(bounds, nullptr);
    EXPECT_EQ(bounds->GetKeys(), (std::vector<UTF8String>{".aptype", "height", "left", "top", "width"}));
    long aptype = 0;
    EXPECT_TRUE(bounds->Get(".aptype", aptype));
    EXPECT_EQ(aptype, 1);
    EXPECT_EQ(bounds->GetKind("width"), PropList::kFloatValue);
    EXPECT_EQ(l.GetSubList("LayoutSize")->GetKeys(), (std::vector<UTF8String>{"x", "y"}));

    PropList back = RoundTrip(l);
    RectT<long> r;
    EXPECT_TRUE(ReadRect32("Position", r, back));
    EXPECT_EQ(r, RectT<long>(-1920, 100, 640, 480));
    RectT<float> rf;
    EXPECT_TRUE(ReadRectF32("bounds", rf, back));
    EXPECT_EQ(rf, RectT<float>(0.5f, -2.25f, 100.125f, 1e-3f));
    PointT<float> p;
    EXPECT_TRUE(ReadPointF32("LayoutSize", p, back));
    EXPECT_EQ(p, PointT<float>(320.5f, -7.f));
}

TEST(PropListUtils, IncompleteRectanglesAndPointsLeaveTheValue)
{
    PropList l;
    l.SetInt32("notalist", 1);
    PropList* part = l.NewSubList("part");
    part->SetInt32("left", 1);
    part->SetInt32("top", 2);
    part->SetInt32("height", 3);
    PropList* floats = l.NewSubList("floats"); // float members, not integers
    for (const char* k : {"left", "top", "width", "height", "x"})
        floats->SetFloat(k, 1.f);

    const RectT<long> keep(5, 6, 7, 8);
    for (const char* key : {"absent", "notalist", "part", "floats"}) {
        SCOPED_TRACE(key);
        RectT<long> r = keep;
        EXPECT_FALSE(ReadRect32(key, r, l));
        EXPECT_EQ(r, keep);
    }
    RectT<float> rf(1, 2, 3, 4);
    EXPECT_FALSE(ReadRectF32("part", rf, l));
    EXPECT_EQ(rf, RectT<float>(1, 2, 3, 4));
    PointT<float> p(9, 9);
    EXPECT_FALSE(ReadPointF32("floats", p, l)); // no "y"
    EXPECT_EQ(p, PointT<float>(9, 9));
}

// --- Files ----------------------------------------------------------------

class PropListFile : public ::testing::Test {
protected:
    zarntest::TempDir dir;
    std::wstring target = dir.File(L"list.xml");

    std::vector<std::wstring> Names() const
    {
        std::vector<std::wstring> names;
        WIN32_FIND_DATAW fd;
        HANDLE h = FindFirstFileW((dir.Path() + L"\\*").c_str(), &fd);
        if (h == INVALID_HANDLE_VALUE)
            return names;
        do {
            if (wcscmp(fd.cFileName, L".") && wcscmp(fd.cFileName, L".."))
                names.push_back(fd.cFileName);
        } while (FindNextFileW(h, &fd));
        FindClose(h);
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(PropListFile, SaveThenLoadGivesTheSameListAndLeavesNoTemporary)
{
    PropList list = EveryKind();
    SavePropList(target, list);
    EXPECT_EQ(zarntest::ReadFileBytes(target), list.GetAsXML());
    PropList back;
    LoadPropList(target, back);
    EXPECT_TRUE(back == list);

    // Replacing an existing file.
    list.SetInt32("added", 1);
    SavePropList(target, list);
    LoadPropList(target, back);
    EXPECT_TRUE(back.Has("added"));
    EXPECT_EQ(Names(), std::vector<std::wstring>{L"list.xml"});
}

TEST_F(PropListFile, FailedSavesLeaveTheOldFileAndNoTemporary)
{
    PropList old;
    old.SetString("version", "old");
    SavePropList(target, old);
    const std::string oldBytes = zarntest::ReadFileBytes(target);
    PropList fresh;
    fresh.SetString("version", "new");

    // The target held open without sharing: it cannot be replaced.
    HANDLE lock = CreateFileW(target.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(zarntest::RaisesError([&] { SavePropList(target, fresh); }, 105,
                                      filesupport::kErrorUnableToWriteFile));
    CloseHandle(lock);
    EXPECT_EQ(zarntest::ReadFileBytes(target), oldBytes);
    EXPECT_EQ(Names(), std::vector<std::wstring>{L"list.xml"});

    // A list that cannot be written never reaches the disk.
    PropList bad;
    bad.SetString("k", "\x01");
    EXPECT_TRUE(zarntest::RaisesError([&] { SavePropList(target, bad); }, 105, proplist::kErrorNotWritable));
    EXPECT_EQ(zarntest::ReadFileBytes(target), oldBytes);

    // A folder where the file should go.
    const std::wstring folder = dir.File(L"folder.xml");
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    EXPECT_TRUE(zarntest::RaisesError([&] { SavePropList(folder, fresh); }, 105,
                                      filesupport::kErrorUnableToWriteFile));
    EXPECT_TRUE(filesupport::FileUtils::FolderExists(folder));

    // A folder that does not exist.
    EXPECT_TRUE(zarntest::RaisesError([&] { SavePropList(dir.File(L"missing\\list.xml"), fresh); }, 105,
                                      filesupport::kErrorUnableToWriteFile));
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"folder.xml", L"list.xml"}));
}

TEST_F(PropListFile, LoadRaisesForMissingFilesAndBadContent)
{
    PropList out;
    out.SetInt32("kept", 1);
    EXPECT_TRUE(zarntest::RaisesError([&] { LoadPropList(dir.File(L"absent.xml"), out); }, 105,
                                      filesupport::kErrorUnableToOpenFile));
    EXPECT_TRUE(zarntest::RaisesError([&] { LoadPropList(dir.Path(), out); }, 105,
                                      filesupport::kErrorUnableToOpenFile));
    zarntest::WriteFileBytes(target, "<prop.map version=\"4\"><prop.list>");
    EXPECT_TRUE(zarntest::RaisesError([&] { LoadPropList(target, out); }, 105,
                                      proplist::kErrorMalformedPropList));
    EXPECT_EQ(out.GetKeys(), std::vector<UTF8String>{"kept"});
}

// Mutated files either load or raise the malformed error, and what loads
// writes again.
TEST_F(PropListFile, MutatedFilesLoadOrRaiseTheMalformedError)
{
    zarntest::MutatedInputs inputs(WritePropList(EveryKind()), 20240612u);
    ExpectMutatedCopiesReadOrRaise(inputs, 1000, [this](const std::string& bytes, PropList& l) {
        zarntest::WriteFileBytes(target, bytes);
        LoadPropList(target, l);
    });
}

// Files are read whole into memory: one just over 64 MB is refused with the
// read error before any of it is read.
TEST_F(PropListFile, FilesOverTheSizeLimitAreNotRead)
{
    const LONGLONG limit = 64LL << 20;
    HANDLE h = CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    LARGE_INTEGER end;
    end.QuadPart = limit + 1;
    const bool sized = SetFilePointerEx(h, end, nullptr, FILE_BEGIN) && SetEndOfFile(h);
    CloseHandle(h);
    ASSERT_TRUE(sized);
    PropList out;
    out.SetInt32("kept", 1);
    EXPECT_TRUE(zarntest::RaisesError([&] { LoadPropList(target, out); }, 105, filesupport::kErrorUnableToReadFile));
    EXPECT_EQ(out.GetKeys(), std::vector<UTF8String>{"kept"});
    DeleteFileW(target.c_str());
}
