// The XML reader: handler events in document order, encodings, and the
// errors for text that is no well-formed document.
#include "XmlParse.h"
#include "MutatedInputs.h"
#include "TestSupport.h"

#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace zarncore;
using namespace zarncore::xml;

namespace {

// Writes each event as one line: "<name a=v>", "</name>", "'text'", and
// "begin"/"end" for the document.
class Recorder : public AbstractParseHandler {
public:
    std::vector<std::string> events;

    void StartDocument() override { events.push_back("begin"); }
    void StartElement(const UTF16String& name, const AttributeMap& attributes) override
    {
        std::string e = "<" + utility::UTF16to8(name);
        for (const AttributeMap::value_type& a : attributes)
            e += " " + utility::UTF16to8(a.first) + "=" + utility::UTF16to8(a.second);
        events.push_back(e + ">");
    }
    void EndElement(const UTF16String& name) override { events.push_back("</" + utility::UTF16to8(name) + ">"); }
    void Characters(const UTF16String& text) override { events.push_back("'" + utility::UTF16to8(text) + "'"); }
    void EndDocument() override { events.push_back("end"); }
};

std::vector<std::string> Parse(const std::string& bytes)
{
    Recorder r;
    ParseXML(bytes.data(), bytes.size(), r);
    return r.events;
}

typedef std::vector<std::string> Events;

// Gathers the text of a document and the attributes of its last element,
// for documents too large to record event by event.
class Collector : public AbstractParseHandler {
public:
    UTF16String text;
    AttributeMap attributes;
    bool ended = false;

    void StartDocument() override {}
    void StartElement(const UTF16String&, const AttributeMap& a) override { attributes = a; }
    void EndElement(const UTF16String&) override {}
    void Characters(const UTF16String& t) override { text += t; }
    void EndDocument() override { ended = true; }
};

UTF16String Repeated(const char* utf8, size_t count)
{
    const UTF16String one = utility::UTF8to16(utf8);
    UTF16String all;
    all.reserve(one.size() * count);
    for (size_t i = 0; i < count; ++i)
        all += one;
    return all;
}

std::string RepeatedBytes(const char* bytes, size_t count)
{
    std::string all;
    for (size_t i = 0; i < count; ++i)
        all += bytes;
    return all;
}

} // namespace

TEST(ParseXML, ReportsEventsInDocumentOrder)
{
    const std::string theme =
        "<?xml version='1.0' encoding='UTF-8'?>\n"
        "<!-- track file -->\n"
        "<ThemeColors>"
        "<Theme t=\"0.25\"><KeyFrame name=\"12\" v=\"0.5\" hold=\"true\"/></Theme>"
        "<KeyFrame t='1' name='3' v='1'>x &amp; y<![CDATA[<raw>]]></KeyFrame>"
        "<Other a='&#x263A;' b='&lt;q&gt;'/>"
        "</ThemeColors>";
    EXPECT_EQ(Parse(theme), (Events{"begin", "<ThemeColors>", "<Theme t=0.25>",
                                    "<KeyFrame hold=true name=12 v=0.5>", "</KeyFrame>", "</Theme>",
                                    "<KeyFrame name=3 t=1 v=1>", "'x & y'", "'<raw>'", "</KeyFrame>",
                                    "<Other a=\xE2\x98\xBA b=<q>>", "</Other>", "</ThemeColors>", "end"}));
}

TEST(ParseXML, ProcessingInstructionsAndCommentsAreSkipped)
{
    EXPECT_EQ(Parse("<?xml-stylesheet href='a'?><!--c--><a><?p x?></a><!--d-->"),
              (Events{"begin", "<a>", "</a>", "end"}));
    EXPECT_EQ(Parse("<?xml version='1.0'?>\n<a/>\n"), (Events{"begin", "<a>", "</a>", "end"}));
}

TEST(ParseXML, WhiteSpaceInsideElementsOnly)
{
    EXPECT_EQ(Parse("\r\n\t<a>\n <b/> </a>\n"),
              (Events{"begin", "<a>", "'\n '", "<b>", "</b>", "' '", "</a>", "end"}));
    Recorder r;
    ParseXMLText(utility::UTF8to16("\n  <a/>"), r);
    EXPECT_EQ(r.events, (Events{"begin", "<a>", "</a>", "end"}));
}

TEST(ParseXML, ReadsTheEncodingFromTheText)
{
    EXPECT_EQ(Parse("<a v='\xC3\xA4'/>"), (Events{"begin", "<a v=\xC3\xA4>", "</a>", "end"}));
    EXPECT_EQ(Parse("\xEF\xBB\xBF<a v='\xC3\xA4'/>"), (Events{"begin", "<a v=\xC3\xA4>", "</a>", "end"}));
    Recorder r;
    ParseXMLText(utility::UTF8to16("<?xml version='1.0'?><k\xC3\xA9 name='\xF0\x9F\x98\x80'/>"), r);
    EXPECT_EQ(r.events, (Events{"begin", "<k\xC3\xA9 name=\xF0\x9F\x98\x80>", "</k\xC3\xA9>", "end"}));
}

TEST(ParseXML, MalformedTextRaisesTheMalformedError)
{
    std::string deep;
    for (int i = 0; i < 300; ++i)
        deep = "<a>" + deep + "</a>";
    const std::string cases[] = {
        "",
        "   ",
        "<a>",
        "<a></b>",
        "<a x='1' x='2'/>",
        " <?xml version='1.0'?><a/>",
        "<a/><b/>",
        "text only",
        "<a b=1/>",
        "<!DOCTYPE a [<!ENTITY e 'boom'>]><a>&e;</a>",
        deep,
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        Recorder r;
        EXPECT_TRUE(zarntest::RaisesError([&] { ParseXML(text.data(), text.size(), r); }, 105, kXmlErrorMalformed));
        EXPECT_TRUE(r.events.empty() || r.events.back() != "end");
    }
    for (const char* text : {"<?xml version='1.0'?>", "<?xm", "<a>"}) {
        SCOPED_TRACE(text);
        Recorder r;
        EXPECT_TRUE(zarntest::RaisesError([&] { ParseXMLText(utility::UTF8to16(text), r); }, 105, kXmlErrorMalformed));
    }
    try {
        Parse("\n\n<a>\n<b>\n</a>");
        FAIL() << "nothing raised";
    } catch (const config::ZarnError& e) {
        EXPECT_EQ(e.GetLevel(), config::kErrorLevelError);
        EXPECT_EQ(e.GetKey().rfind("$$$/zarn/xml/Error/MalformedXML=", 0), 0u);
        EXPECT_NE(std::string(e.what()).find("line 5"), std::string::npos) << e.what();
    }
}

// Texts on which Wine's XmlLite fails an assertion (ending the process),
// loops for ever, reads an empty document, or passes through what XML does
// not allow: refused as malformed before the reader sees them.
TEST(ParseXML, TextsThatBreakWinesReaderAreRefused)
{
    const std::string utf16 = zarntest::ToUTF16LE("<a/>");
    const struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"zero byte after the declaration", std::string("<?xml version='1.0'?>\0<a/>", 26)},
        {"zero byte in the declaration", std::string("<?x\0ml version='1.0'?><a/>", 26)},
        {"zero byte in text", std::string("<a>\0</a>", 8)},
        {"zero byte before the root", std::string("\0<a/>", 5)},
        {"zero byte after the root", std::string("<a/>\0", 5)},
        {"UTF-16 of odd length", utf16 + "x"},
        {"UTF-16 without a byte-order mark", std::string("<\0a\0/\0>\0", 8)},
        {"control character", "<a>\x01</a>"},
        {"U+FFFE", "<a v='\xEF\xBF\xBE'/>"},
        {"bytes that are no UTF-8", "<a>\xC3</a>"},
        {"reference to U+0001", "<a>&#1;</a>"},
        {"reference to a surrogate", "<a v='&#xD800;'/>"},
        {"reference beyond Unicode", "<a>&#x110000;</a>"},
        {"reference without its semicolon", "<a>&#65</a>"},
        {"undefined entity", "<a>&bogus;</a>"},
        {"UTF-16 naming another encoding", zarntest::ToUTF16LE("<?xml version='1.0' encoding='ISO-8859-1'?><a/>")},
        {"UTF-8 behind its mark naming another encoding",
         "\xEF\xBB\xBF<?xml version='1.0' encoding='windows-1252'?><a/>"},
        {"zero byte in a text of another encoding", std::string("<?xml version='1.0' encoding='ISO-8859-1'?><a>\0</a>", 51)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder r;
        EXPECT_TRUE(zarntest::RaisesError([&] { ParseXML(c.text.data(), c.text.size(), r); }, 105, kXmlErrorMalformed));
        EXPECT_TRUE(r.events.empty() || r.events.back() != "end");
    }

    // The error says where.
    const struct Place {
        std::string text;
        const char* where;
    } places[] = {
        {"<a>\n  x\x01</a>", "line 2, position 4"},
        {"<a>\r\n\xC3\xA9" + std::string(100000, 'y') + "\xC3(</a>", "line 2, position 100002"},
        {"\n\n<a>&#1;</a>", "line 3, position 4"},
    };
    for (const Place& p : places) {
        try {
            Parse(p.text);
            ADD_FAILURE() << "nothing raised";
        } catch (const config::ZarnError& e) {
            EXPECT_NE(std::string(e.what()).find(p.where), std::string::npos) << e.what();
        }
    }

    // References and reference-like text where XML keeps text as it is.
    EXPECT_EQ(Parse("<a><![CDATA[&bogus; &#1;]]><!-- &#0; --><?p &x;?></a>"),
              (Events{"begin", "<a>", "'&bogus; &#1;'", "</a>", "end"}));
}

// Valid texts that Wine's XmlLite crashes on or reads wrong read right.
TEST(ParseXML, TextsThatBreakWinesReaderReadRight)
{
    const struct Case {
        const char* name;
        std::string text;
        UTF16String expected; // the text of the document
        UTF16String attribute; // the value of attribute v of the last element
    } cases[] = {
        // Wine's reader moves its buffer under a predefined entity reference
        // that it reads across the end of a block, and writes to freed memory.
        {"two million &amp; in text", "<a>" + RepeatedBytes("&amp;", 2000000) + "</a>", Repeated("&", 2000000),
         UTF16String()},
        {"&amp; all through a long attribute", "<a v='" + RepeatedBytes("x&amp;\xC3\xA9", 300000) + "'/>",
         UTF16String(), Repeated("x&\xC3\xA9", 300000)},
        // Wine's reader garbles a character split at the end of a block.
        {"UTF-8 characters across blocks", "<a>" + RepeatedBytes("a\xC3\xA9", 1000000) + "</a>",
         Repeated("a\xC3\xA9", 1000000), UTF16String()},
        // Wine's reader overruns its buffer on UTF-16 beyond a few kilobytes.
        {"long UTF-16", zarntest::ToUTF16LE("<a>" + std::string(100000, 'x') + "</a>"), Repeated("x", 100000),
         UTF16String()},
        {"long UTF-16 naming its encoding",
         zarntest::ToUTF16LE("<?xml version='1.0' encoding='utf-16'?><a v='\xC3\xA9'>" + std::string(9000, 'y') +
                             "</a>"),
         Repeated("y", 9000), utility::UTF8to16("\xC3\xA9")},
        // Wine's reader reads any of the names it knows as UTF-8.
        {"UTF-8 naming UTF-16", "<?xml version='1.0' encoding='UTF-16'?><a>\xC3\xA9</a>", utility::UTF8to16("\xC3\xA9"),
         UTF16String()},
        {"UTF-16 naming UTF-8", zarntest::ToUTF16LE("<?xml version=\"1.0\" encoding=\"utf-8\"?><a>\xC3\xA9</a>"),
         utility::UTF8to16("\xC3\xA9"), UTF16String()},
        // Wine's reader cuts references to 16 bits.
        {"references beyond U+FFFF", "<a v='&#x1F600;'>&#65601;</a>", utility::UTF8to16("\xF0\x90\x81\x81"),
         utility::UTF8to16("\xF0\x9F\x98\x80")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Collector collected;
        ParseXML(c.text.data(), c.text.size(), collected);
        EXPECT_TRUE(collected.ended);
        EXPECT_TRUE(collected.text == c.expected) << collected.text.size() << " units of text";
        const AttributeMap::const_iterator v = collected.attributes.find(utility::UTF8to16("v"));
        EXPECT_TRUE((v == collected.attributes.end() ? UTF16String() : v->second) == c.attribute);
    }

    Collector text;
    ParseXMLText(Repeated("<b>\xE2\x82\xAC</b>", 20000).insert(0, utility::UTF8to16("<a>")) +
                     utility::UTF8to16("</a>"),
                 text);
    EXPECT_TRUE(text.text == Repeated("\xE2\x82\xAC", 20000));
}

// Other encodings are the platform reader's to decode; Wine's refuses them.
TEST(ParseXML, OtherEncodingsReadRightOrAreRefused)
{
    const std::string latin1 = "<?xml version='1.0' encoding='ISO-8859-1'?><a>caf\xE9</a>";
    Collector collected;
    try {
        ParseXML(latin1.data(), latin1.size(), collected);
        EXPECT_TRUE(collected.text == utility::UTF8to16("caf\xC3\xA9"));
    } catch (const config::ZarnError& e) {
        EXPECT_EQ(e.GetFacility(), 105);
        EXPECT_EQ(e.GetCode(), kXmlErrorMalformed);
    }
}

// A long run of characters beyond ASCII reads exactly, or, where the
// platform's reader would garble it (Wine's does), is refused: it is never
// read wrong. Runs of up to 4096 bytes always read.
TEST(ParseXML, LongRunsOfNonAsciiCharactersReadExactlyOrAreRefused)
{
    const std::string run = "<a>" + RepeatedBytes("\xC3\xA9", 50000) + "</a>";
    Collector collected;
    try {
        ParseXML(run.data(), run.size(), collected);
        EXPECT_TRUE(collected.text == Repeated("\xC3\xA9", 50000));
    } catch (const config::ZarnError& e) {
        EXPECT_EQ(e.GetFacility(), 105);
        EXPECT_EQ(e.GetCode(), kXmlErrorMalformed);
    }

    const std::string runs = "<a>" + RepeatedBytes((RepeatedBytes("\xE2\x82\xAC", 1365) + "\n").c_str(), 40) + "</a>";
    Collector short_runs;
    ParseXML(runs.data(), runs.size(), short_runs);
    EXPECT_TRUE(short_runs.text == Repeated((RepeatedBytes("\xE2\x82\xAC", 1365) + "\n").c_str(), 40));
}

TEST(ParseXML, AHandlerErrorStopsTheParseUnchanged)
{
    struct Failing : Recorder {
        void StartElement(const UTF16String& name, const AttributeMap& attributes) override
        {
            Recorder::StartElement(name, attributes);
            if (name == utility::UTF8to16("stop"))
                throw std::runtime_error("handler failed");
        }
    } handler;
    const std::string text = "<a><stop/><after/></a>";
    EXPECT_THROW(ParseXML(text.data(), text.size(), handler), std::runtime_error);
    EXPECT_EQ(handler.events, (Events{"begin", "<a>", "<stop>"}));
}

TEST(ParseXMLFile, ReadsAFileOrRaises)
{
    zarntest::TempDir dir;
    const std::wstring path = dir.File(L"theme.xml");
    zarntest::WriteFileBytes(path, "\xEF\xBB\xBF<ThemeColors><KeyFrame name='1'/></ThemeColors>");
    Recorder r;
    ParseXMLFile(UTF16String(path), r);
    EXPECT_EQ(r.events, (Events{"begin", "<ThemeColors>", "<KeyFrame name=1>", "</KeyFrame>", "</ThemeColors>", "end"}));

    Recorder missing;
    EXPECT_TRUE(zarntest::RaisesError([&] { ParseXMLFile(UTF16String(dir.File(L"none.xml")), missing); }, 105,
                                      kXmlErrorCannotRead));
    EXPECT_TRUE(missing.events.empty());
}

// Files are read whole into memory: one just over 64 MB is refused with the
// read error before any of it is read.
TEST(ParseXMLFile, FilesOverTheSizeLimitAreNotRead)
{
    zarntest::TempDir dir;
    const std::wstring path = dir.File(L"large.xml");
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    LARGE_INTEGER end;
    end.QuadPart = (64LL << 20) + 1;
    const bool sized = SetFilePointerEx(h, end, nullptr, FILE_BEGIN) && SetEndOfFile(h);
    CloseHandle(h);
    ASSERT_TRUE(sized);
    Recorder r;
    EXPECT_TRUE(zarntest::RaisesError([&] { ParseXMLFile(UTF16String(path), r); }, 105, kXmlErrorCannotRead));
    EXPECT_TRUE(r.events.empty());
    DeleteFileW(path.c_str());
}
