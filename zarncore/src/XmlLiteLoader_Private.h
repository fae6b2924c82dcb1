// XmlLite, loaded at run time: the toolchain has its header but no import
// library, so the reader and writer factories are found in xmllite.dll on
// first use. Private to zarncore; every XML reader and writer of the library
// is made here so that the DLL is loaded in one place.
#pragma once

#include <windows.h>
#include <objidl.h>
#include <xmllite.h>

#include <cstddef>
#include <vector>

namespace zarncore {
namespace xml {

// A bare reader (no input set). E_NOINTERFACE when xmllite.dll or its factory
// is missing.
HRESULT CreateXmlLiteReader(IXmlReader** out);

// A bare writer (no output set), same failures as the reader.
HRESULT CreateXmlLiteWriter(IXmlWriter** out);

// White space dropped in front of the first node by
// CreateXmlLiteReaderOverBytes: add it to the reader's line and position to
// report a place in the text as it was.
struct XmlLeadingBlanks {
    UINT lines = 0;     // line breaks dropped
    UINT positions = 0; // characters dropped after the last of them
};

// A reader over a copy of the bytes, ready for Read(): DTDs are prohibited
// (a DOCTYPE fails the read instead of expanding entities) and elements nest
// at most kMaxXmlElementDepth deep. The encoding comes from the bytes
// themselves (byte-order mark or XML declaration; UTF-8 otherwise).
//
// Two faults of Wine's XmlLite are kept away here. White space before the
// root element without a declaration is refused by it although XML allows
// it: such white space is dropped (see XmlLeadingBlanks). Text that ends
// inside or right after the XML declaration ("<?xm", "<?xml version='1.0'?>")
// ends the process through an assertion in it: such text is refused with
// MX_E_INPUTEND before the reader sees it.
enum { kMaxXmlElementDepth = 256 };
HRESULT CreateXmlLiteReaderOverBytes(const void* bytes, std::size_t size, IXmlReader** out,
                                     XmlLeadingBlanks* dropped = nullptr);

// Read() for a reader over complete text, answering MX_E_INPUTEND where
// Wine's XmlLite fails to see that the text stops too early: it reports the
// node it stopped in again and again ("<a>", "<a><!--"), or it closes the
// elements left open with end elements of its own ("<a><b/>"), placed where
// the element started.
class XmlReadGuard {
public:
    HRESULT Read(IXmlReader* reader, XmlNodeType* type);

private:
    struct Place {
        UINT line;
        UINT position;
        bool operator==(const Place& o) const { return line == o.line && position == o.position; }
    };
    bool mAny = false;
    XmlNodeType mType = XmlNodeType_None;
    Place mPlace = {0, 0};
    std::vector<Place> mOpen; // where each open element started
};

} // namespace xml
} // namespace zarncore
