#include "XmlParse.h"

#include "ErrorSupport.h"
#include "XmlLiteLoader_Private.h"

#include <new>
#include <string>

namespace zarncore {
namespace xml {

AbstractParseHandler::~AbstractParseHandler() {}

namespace {

const char kMalformedKey[] = "$$$/zarn/xml/Error/MalformedXML=The XML text is not valid (line ^0, position ^1).";
const char kCannotReadKey[] = "$$$/zarn/xml/Error/CannotReadFile=The file ^0 could not be read.";
const char kNoReaderKey[] = "$$$/zarn/xml/Error/XmlReaderUnavailable=The XML reader is not available.";

// Releases the reader however the parse ends.
class ReaderHolder {
public:
    explicit ReaderHolder(IXmlReader* reader) : mReader(reader) {}
    ~ReaderHolder() { if (mReader) mReader->Release(); }
    ReaderHolder(const ReaderHolder&) = delete;
    ReaderHolder& operator=(const ReaderHolder&) = delete;
    IXmlReader* operator->() const { return mReader; }

private:
    IXmlReader* mReader;
};

[[noreturn]] void RaiseMalformedAt(UINT line, UINT position)
{
    config::ThrowError(config::kErrorLevelError, kMalformedKey, config::kFacilityUtility, kXmlErrorMalformed, true,
                       config::ReplacementValue(std::to_string(line).c_str()),
                       config::ReplacementValue(std::to_string(position).c_str()));
}

// The reader's place, counted in the text as it was given.
[[noreturn]] void RaiseMalformed(IXmlReader* reader, const XmlInputReport& report)
{
    UINT line = 0, position = 0;
    reader->GetLineNumber(&line);
    reader->GetLinePosition(&position);
    if (line <= 1)
        position += report.droppedPositions;
    RaiseMalformedAt(line + report.droppedLines, position);
}

UTF16String Name(const ReaderHolder& reader)
{
    const WCHAR* name = nullptr;
    UINT length = 0;
    if (FAILED(reader->GetQualifiedName(&name, &length)) || !name)
        return UTF16String();
    return UTF16String(name, length);
}

UTF16String Value(const ReaderHolder& reader)
{
    const WCHAR* value = nullptr;
    UINT length = 0;
    if (FAILED(reader->GetValue(&value, &length)) || !value)
        return UTF16String();
    return UTF16String(value, length);
}

} // namespace

void ParseXML(const void* bytes, std::size_t size, AbstractParseHandler& handler)
{
    ZARN_REQUIRE(bytes || size == 0);
    XmlInputReport report;
    IXmlReader* raw = nullptr;
    const HRESULT created = CreateXmlLiteReaderOverBytes(bytes, size, &raw, &report);
    if (created == E_OUTOFMEMORY)
        throw std::bad_alloc();
    if (IsRefusedXmlText(created))
        RaiseMalformedAt(report.faultLine, report.faultPosition);
    if (FAILED(created) || !raw)
        config::ThrowError(config::kErrorLevelError, kNoReaderKey, config::kFacilityUtility, kXmlErrorNoReader);
    ReaderHolder reader(raw);

    handler.StartDocument();
    XmlReadGuard guard(size);
    bool sawRoot = false;
    int depth = 0;
    for (;;) {
        XmlNodeType type = XmlNodeType_None;
        const HRESULT hr = guard.Read(raw, &type);
        if (hr == S_FALSE)
            break;
        if (FAILED(hr))
            RaiseMalformed(raw, report);
        switch (type) {
        case XmlNodeType_Element: {
            sawRoot = true;
            const UTF16String name = Name(reader);
            const bool empty = reader->IsEmptyElement() != FALSE;
            AttributeMap attributes;
            HRESULT moved = reader->MoveToFirstAttribute();
            while (moved == S_OK) {
                // Wine's reader lets a repeated attribute pass.
                if (!attributes.emplace(Name(reader), Value(reader)).second)
                    RaiseMalformed(raw, report);
                moved = reader->MoveToNextAttribute();
            }
            if (FAILED(moved))
                RaiseMalformed(raw, report);
            reader->MoveToElement();
            handler.StartElement(name, attributes);
            if (empty)
                handler.EndElement(name);
            else
                ++depth;
            break;
        }
        case XmlNodeType_EndElement:
            --depth;
            handler.EndElement(Name(reader));
            break;
        case XmlNodeType_Text:
        case XmlNodeType_CDATA:
            handler.Characters(Value(reader));
            break;
        case XmlNodeType_Whitespace:
            if (depth > 0)
                handler.Characters(Value(reader));
            break;
        default:
            break; // declarations, comments, processing instructions
        }
    }
    if (!sawRoot || depth != 0)
        RaiseMalformed(raw, report);
    handler.EndDocument();
}

void ParseXMLText(const UTF16String& text, AbstractParseHandler& handler)
{
    // Little-endian UTF-16 behind its byte-order mark, whatever encoding an
    // XML declaration in the text names.
    std::string bytes;
    bytes.reserve(2 + text.size() * 2);
    bytes += '\xFF';
    bytes += '\xFE';
    for (UTF16Char c : text) {
        bytes += char(c & 0xFF);
        bytes += char(c >> 8);
    }
    ParseXML(bytes.data(), bytes.size(), handler);
}

void ParseXMLFile(const UTF16String& path, AbstractParseHandler& handler)
{
    std::string bytes;
    if (ReadXmlFile(path.w_str(), bytes) != kXmlFileRead)
        config::ThrowError(config::kErrorLevelError, kCannotReadKey, config::kFacilityUtility, kXmlErrorCannotRead,
                           true, config::ReplacementValue(path));
    ParseXML(bytes.data(), bytes.size(), handler);
}

} // namespace xml
} // namespace zarncore
