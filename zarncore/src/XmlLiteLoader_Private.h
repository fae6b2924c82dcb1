// XmlLite, loaded at run time: the toolchain has its header but no import
// library, so the reader and writer factories are found in xmllite.dll on
// first use. Private to zarncore; every XML reader and writer of the library
// is made here so that the DLL is loaded in one place, and every read of
// XML goes through CreateXmlLiteReaderOverBytes and XmlReadGuard so that
// the faults of Wine's XmlLite are kept away in one place.
#pragma once

#include <windows.h>
#include <objidl.h>
#include <xmllite.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zarncore {
namespace xml {

// A bare writer (no output set). E_NOINTERFACE when xmllite.dll or its
// factory is missing. Readers are only made over text, below.
HRESULT CreateXmlLiteWriter(IXmlWriter** out);

// What CreateXmlLiteReaderOverBytes tells about the text. Places are
// counted as XmlLite counts them: lines from 1, positions in UTF-16 units
// from 1, a line break of CR, LF or CR LF starting a new line.
struct XmlInputReport {
    // White space dropped in front of the first node: add it to the
    // reader's line and position to report a place in the text as it was.
    UINT droppedLines = 0;     // line breaks dropped
    UINT droppedPositions = 0; // characters dropped after the last of them
    // For refused text, where it fails.
    UINT faultLine = 1;
    UINT faultPosition = 1;
};

// A reader over a copy of the bytes, ready for Read(): DTDs are prohibited
// (a DOCTYPE fails the read instead of expanding entities) and elements nest
// at most maxElementDepth deep. The encoding comes from the bytes
// themselves: a UTF-8 or UTF-16 byte-order mark, else the encoding the XML
// declaration names, else UTF-8. Text in an encoding other than UTF-8,
// UTF-16 and US-ASCII goes to the reader as it is, for the reader to decode
// (Wine's refuses all others); the rest of this comment is about the text
// in those three.
//
// Results: S_OK; E_POINTER for null pointers; E_OUTOFMEMORY; E_NOINTERFACE
// without XmlLite; any other failure (one of XmlLite's own MX_E_ and WC_E_
// codes) refuses the text, with the place in the report: text that is no
// well-formed document, found before XmlLite sees it because Wine's XmlLite
// would end the process, loop for ever or read it wrong:
// - text that ends inside or right after the XML declaration ("<?xm",
//   "<?xml version='1.0'?>"): Wine's reader fails an assertion;
// - characters XML does not allow (U+0000 and other control characters
//   but tab, line feed and carriage return, U+FFFE, U+FFFF, unpaired
//   surrogates), also as character references, and bytes that are no UTF-8
//   or UTF-16 (an odd byte count): Wine's reader loops for ever or fails an
//   assertion on a zero, and passes the others through;
// - references to entities other than the five predefined ones: Wine's
//   reader passes them through as text;
// - text behind a byte-order mark whose declaration names an encoding
//   other than those three: Wine's reader ignores the name;
// And text is changed where Wine's reader fails on valid documents, without
// changing what the document says:
// - white space before the root element without a declaration is dropped
//   (Wine's reader refuses it; see XmlInputReport);
// - text is handed over as UTF-8 behind a byte-order mark, its declaration
//   naming UTF-8 (Wine's reader overruns its buffer on UTF-16 beyond a few
//   kilobytes, and reads any of the three names as UTF-8);
// - character references beyond U+FFFF become the characters themselves
//   (Wine's reader cuts their values to 16 bits);
// - where the reader splits UTF-8 characters at the end of the blocks it
//   converts (Wine's does, garbling them, and its buffer moves under a
//   predefined entity reference read across such an end, which ends the
//   process), the text is handed over in blocks that end on an ASCII
//   character outside any reference, and text with a run of more than
//   kLongestNonAsciiRun bytes of other characters is refused.
enum { kMaxXmlElementDepth = 256, kLongestNonAsciiRun = 4096 };
HRESULT CreateXmlLiteReaderOverBytes(const void* bytes, std::size_t size, IXmlReader** out,
                                     XmlInputReport* report = nullptr,
                                     unsigned maxElementDepth = kMaxXmlElementDepth);

// Whether a result of CreateXmlLiteReaderOverBytes refuses the text (rather
// than telling that the reader could not be made).
inline bool IsRefusedXmlText(HRESULT hr)
{
    return (static_cast<unsigned long>(hr) & 0xFFFFFF00ul) == 0xC00CEE00ul;
}

// Read() for a reader over complete text, answering MX_E_INPUTEND where
// Wine's XmlLite fails to see that the text stops too early: it reports the
// node it stopped in again and again ("<a>", "<a><!--"), or it closes the
// elements left open with end elements of its own ("<a><b/>"), placed where
// the element started. As every node takes at least one character, a reader
// that reports more nodes than the text has bytes is stopped too.
class XmlReadGuard {
public:
    // The size of the bytes the reader was made over.
    explicit XmlReadGuard(std::size_t textSize) : mNodesLeft(textSize + 16) {}
    HRESULT Read(IXmlReader* reader, XmlNodeType* type);

private:
    struct Place {
        UINT line;
        UINT position;
        bool operator==(const Place& o) const { return line == o.line && position == o.position; }
    };
    std::size_t mNodesLeft;
    bool mAny = false;
    XmlNodeType mType = XmlNodeType_None;
    Place mPlace = {0, 0};
    std::vector<Place> mOpen; // where each open element started
};

// Whether every character of the UTF-16 text is one that XML 1.0 documents
// can hold: tab, line feed, carriage return, U+0020 to U+FFFD except
// surrogates, and paired surrogates.
bool IsXmlText(const wchar_t* text, std::size_t length);

// XML files are read whole into memory, and larger ones are refused: a read
// makes several copies of the text, more than a 32-bit process can hold for
// much larger files, and no file the library reads comes near this size.
const std::uint64_t kMaxXmlFileSize = 64u << 20;

enum XmlFileResult {
    kXmlFileRead,
    kXmlFileNotOpened, // missing, a folder, no access
    kXmlFileNotRead    // larger than kMaxXmlFileSize, or reading failed
};
// The bytes of the file; a file shorter than its size said gives what it
// holds.
XmlFileResult ReadXmlFile(const wchar_t* path, std::string& bytes);

} // namespace xml
} // namespace zarncore
