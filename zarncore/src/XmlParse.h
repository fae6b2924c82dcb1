// Event-driven XML reading: ParseXML walks a document through the platform's
// XmlLite reader and tells a handler about each element and each piece of
// text, in document order.
#pragma once

#include "UTFStrings.h"
#include "ZarnCoreAPI.h"

#include <cstddef>
#include <map>

namespace zarncore {
namespace xml {

// Attribute name to value, names as written (with any prefix).
typedef std::map<UTF16String, UTF16String> AttributeMap;

// What a reader of a particular XML format implements. Names and values come
// with entities and character references resolved.
class ZARNCORE_API AbstractParseHandler {
public:
    virtual ~AbstractParseHandler();
    // Before anything else of the document.
    virtual void StartDocument() = 0;
    // An element opens; an empty element (<a/>) is followed at once by its
    // EndElement.
    virtual void StartElement(const UTF16String& name, const AttributeMap& attributes) = 0;
    virtual void EndElement(const UTF16String& name) = 0;
    // Text, CDATA or white space inside an element; a text broken by a
    // comment or an element arrives in several calls.
    virtual void Characters(const UTF16String& text) = 0;
    // After the root element closed, when the whole document was valid.
    virtual void EndDocument() = 0;
};

// Error codes (facility 105) that the parse functions raise.
enum {
    kXmlErrorMalformed = 40,   // "$$$/zarn/xml/Error/MalformedXML=..."
    kXmlErrorCannotRead = 41,  // "$$$/zarn/xml/Error/CannotReadFile=..."
    kXmlErrorNoReader = 42     // "$$$/zarn/xml/Error/XmlReaderUnavailable=..."
};

// Parses a document held in bytes; the encoding comes from a byte-order mark
// or the XML declaration, UTF-8 when neither says (the platform's reader
// decodes encodings other than UTF-8 and UTF-16; Wine's knows none).
// Document type declarations are refused (no entity expansion), and elements
// nest at most 256 deep.
//
// Text that is not a well-formed document (also empty text, a DOCTYPE,
// characters XML does not allow, written or as references, or references
// to entities other than the five predefined ones) raises 105/40 "The XML
// text is not valid (line ^0, position ^1)."; the handler has then seen the
// events up to the fault, but no EndDocument. So does, where the platform's
// XML reader would garble it (Wine's does), a text with more than 4096
// bytes of non-ASCII characters in a row. An error raised by the handler
// stops the parse and passes through unchanged. Without the platform's XML
// reader 105/42 is raised.
ZARNCORE_API void ParseXML(const void* bytes, std::size_t size, AbstractParseHandler& handler);

// Parses a document held as UTF-16 text.
ZARNCORE_API void ParseXMLText(const UTF16String& text, AbstractParseHandler& handler);

// Parses the file at the path; a file that cannot be read, or one larger
// than 64 MB, raises 105/41 "The file ^0 could not be read.".
ZARNCORE_API void ParseXMLFile(const UTF16String& path, AbstractParseHandler& handler);

} // namespace xml
} // namespace zarncore
