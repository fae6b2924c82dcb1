// The XML reader: handler events in document order, encodings, and the
// errors for text that is no well-formed document.
#include "XmlParse.h"
#include "TestSupport.h"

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
