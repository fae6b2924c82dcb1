#include "XmlLiteLoader_Private.h"

#include <shlwapi.h>

#include <string>

namespace zarncore {
namespace xml {

namespace {

// The IIDs are spelled out here: xmllite.h only declares them and there is
// no library that defines them.
const GUID kIIDXmlReader = {0x7279fc81, 0x709d, 0x4095, {0xb6, 0x3d, 0x69, 0xfe, 0x4b, 0x0d, 0x90, 0x30}};
const GUID kIIDXmlWriter = {0x7279fc88, 0x709d, 0x4095, {0xb6, 0x3d, 0x69, 0xfe, 0x4b, 0x0d, 0x90, 0x30}};

typedef HRESULT(WINAPI* FactoryFunction)(REFIID, void**, IMalloc*);

struct XmlLiteFunctions {
    FactoryFunction createReader = nullptr;
    FactoryFunction createWriter = nullptr;

    XmlLiteFunctions()
    {
        // Loaded once and never freed: readers may outlive any one caller.
        HMODULE module = LoadLibraryW(L"xmllite.dll");
        if (!module)
            return;
        createReader = reinterpret_cast<FactoryFunction>(
            reinterpret_cast<void*>(GetProcAddress(module, "CreateXmlReader")));
        createWriter = reinterpret_cast<FactoryFunction>(
            reinterpret_cast<void*>(GetProcAddress(module, "CreateXmlWriter")));
    }
};

const XmlLiteFunctions& Functions()
{
    static const XmlLiteFunctions functions; // initialised once, thread-safe
    return functions;
}

// "Unexpected end of input", as XmlLite itself reports it.
const HRESULT kInputEnd = static_cast<HRESULT>(0xC00CEE01);

// The text's code units behind any byte-order mark.
class Units {
public:
    Units(const unsigned char* bytes, std::size_t size) : mBytes(bytes), mSize(size)
    {
        if (size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
            mStart = 3;
        } else if (size >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF))) {
            mStart = 2;
            mWidth = 2;
            mBigEndian = bytes[0] == 0xFE;
        }
    }
    std::size_t Start() const { return mStart; }
    std::size_t Width() const { return mWidth; }
    bool AtEnd(std::size_t at) const { return at + mWidth > mSize; }
    // The unit at a byte offset, 0 past the end.
    unsigned At(std::size_t at) const
    {
        if (AtEnd(at))
            return 0;
        if (mWidth == 1)
            return mBytes[at];
        return mBigEndian ? (unsigned(mBytes[at]) << 8) | mBytes[at + 1] : (unsigned(mBytes[at + 1]) << 8) | mBytes[at];
    }
    bool IsBlank(std::size_t at) const
    {
        const unsigned c = At(at);
        return !AtEnd(at) && (c == ' ' || c == '\t' || c == '\r' || c == '\n');
    }
    // Whether the text from `at` starts with the ASCII word; with `prefix`,
    // also whether the text ends inside it.
    bool StartsWith(std::size_t at, const char* word, bool prefix) const
    {
        for (; *word; ++word, at += mWidth) {
            if (AtEnd(at))
                return prefix;
            if (At(at) != unsigned(static_cast<unsigned char>(*word)))
                return false;
        }
        return true;
    }

private:
    const unsigned char* mBytes;
    std::size_t mSize;
    std::size_t mStart = 0;
    std::size_t mWidth = 1;
    bool mBigEndian = false;
};

// Whether Wine's reader could assert on the text from `at`: it ends inside
// "<?xml" or inside the declaration, or nothing but white space follows the
// declaration. Such text holds no root element, so refusing it is right.
bool EndsAtTheDeclaration(const Units& units, std::size_t at)
{
    if (!units.StartsWith(at, "<?xml", true))
        return false;
    if (!units.StartsWith(at, "<?xml", false))
        return true; // the text ends inside the word (or is empty)
    const unsigned after = units.At(at + 5 * units.Width());
    if (!units.AtEnd(at + 5 * units.Width()) && after != ' ' && after != '\t' && after != '\r' && after != '\n')
        return false; // "<?xml-stylesheet ...?>" is a processing instruction
    for (std::size_t i = at; !units.AtEnd(i); i += units.Width()) {
        if (units.At(i) == '?' && units.At(i + units.Width()) == '>' && !units.AtEnd(i + units.Width())) {
            i += 2 * units.Width();
            while (units.IsBlank(i))
                i += units.Width();
            return units.AtEnd(i);
        }
    }
    return true; // the declaration never closes
}

} // namespace

HRESULT XmlReadGuard::Read(IXmlReader* reader, XmlNodeType* type)
{
    const HRESULT hr = reader->Read(type);
    if (hr != S_OK)
        return hr;
    Place place = {0, 0};
    reader->GetLineNumber(&place.line);
    reader->GetLinePosition(&place.position);
    if (mAny && *type == mType && place == mPlace)
        return kInputEnd;
    mAny = true;
    mType = *type;
    mPlace = place;
    if (*type == XmlNodeType_Element && !reader->IsEmptyElement()) {
        mOpen.push_back(place);
    } else if (*type == XmlNodeType_EndElement) {
        if (mOpen.empty() || mOpen.back() == place)
            return kInputEnd;
        mOpen.pop_back();
    }
    return hr;
}

HRESULT CreateXmlLiteReader(IXmlReader** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    FactoryFunction create = Functions().createReader;
    if (!create)
        return E_NOINTERFACE;
    return create(kIIDXmlReader, reinterpret_cast<void**>(out), nullptr);
}

HRESULT CreateXmlLiteWriter(IXmlWriter** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    FactoryFunction create = Functions().createWriter;
    if (!create)
        return E_NOINTERFACE;
    return create(kIIDXmlWriter, reinterpret_cast<void**>(out), nullptr);
}

HRESULT CreateXmlLiteReaderOverBytes(const void* bytes, std::size_t size, IXmlReader** out,
                                     XmlLeadingBlanks* dropped)
{
    if (dropped)
        *dropped = XmlLeadingBlanks();
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (!bytes && size != 0)
        return E_POINTER;
    if (size > 0x7fffffffu)
        return E_OUTOFMEMORY;

    if (size == 0)
        return kInputEnd; // no text, no root element
    const unsigned char* data = static_cast<const unsigned char*>(bytes);
    const Units units(data, size);
    std::size_t at = units.Start();
    XmlLeadingBlanks blanks;
    while (units.IsBlank(at)) {
        const unsigned c = units.At(at);
        if (c == '\n' || (c == '\r' && units.At(at + units.Width()) != '\n')) {
            ++blanks.lines;
            blanks.positions = 0;
        } else if (c != '\r') {
            ++blanks.positions;
        }
        at += units.Width();
    }
    if (EndsAtTheDeclaration(units, at))
        return kInputEnd;
    // White space before a declaration stays: that text is not well formed.
    std::string trimmed;
    if (at != units.Start() && !units.StartsWith(at, "<?xml", false)) {
        trimmed.assign(reinterpret_cast<const char*>(data), units.Start());
        trimmed.append(reinterpret_cast<const char*>(data) + at, size - at);
        data = reinterpret_cast<const unsigned char*>(trimmed.data());
        size = trimmed.size();
        if (dropped)
            *dropped = blanks;
    }

    IXmlReader* reader = nullptr;
    HRESULT hr = CreateXmlLiteReader(&reader);
    if (FAILED(hr))
        return hr;

    hr = reader->SetProperty(XmlReaderProperty_DtdProcessing, DtdProcessing_Prohibit);
    if (SUCCEEDED(hr))
        hr = reader->SetProperty(XmlReaderProperty_MaxElementDepth, kMaxXmlElementDepth);

    IStream* stream = nullptr;
    if (SUCCEEDED(hr)) {
        stream = SHCreateMemStream(data, static_cast<UINT>(size)); // a copy of the bytes
        if (!stream)
            hr = E_OUTOFMEMORY;
    }
    if (SUCCEEDED(hr))
        hr = reader->SetInput(stream); // the reader keeps its own reference
    if (stream)
        stream->Release();
    if (FAILED(hr)) {
        reader->Release();
        return hr;
    }
    *out = reader;
    return S_OK;
}

} // namespace xml
} // namespace zarncore
