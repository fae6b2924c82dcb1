// XmlLite, loaded at run time: the toolchain has its header but no import
// library, so the reader and writer factories are found in xmllite.dll on
// first use. Private to zarncore; every XML reader and writer of the library
// is made here so that the DLL is loaded in one place.
#pragma once

#include <windows.h>
#include <objidl.h>
#include <xmllite.h>

#include <cstddef>

namespace zarncore {
namespace xml {

// A bare reader (no input set). E_NOINTERFACE when xmllite.dll or its factory
// is missing.
HRESULT CreateXmlLiteReader(IXmlReader** out);

// A bare writer (no output set), same failures as the reader.
HRESULT CreateXmlLiteWriter(IXmlWriter** out);

// A reader over a copy of the bytes, ready for Read(): DTDs are prohibited
// (a DOCTYPE fails the read instead of expanding entities) and elements nest
// at most kMaxXmlElementDepth deep. The encoding comes from the bytes
// themselves (byte-order mark or XML declaration; UTF-8 otherwise).
enum { kMaxXmlElementDepth = 256 };
HRESULT CreateXmlLiteReaderOverBytes(const void* bytes, std::size_t size, IXmlReader** out);

} // namespace xml
} // namespace zarncore
