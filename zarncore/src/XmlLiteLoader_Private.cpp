#include "XmlLiteLoader_Private.h"

#include <shlwapi.h>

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

    XmlLiteFunctions() {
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

const XmlLiteFunctions& Functions() {
    static const XmlLiteFunctions functions; // initialised once, thread-safe
    return functions;
}

} // namespace

HRESULT CreateXmlLiteReader(IXmlReader** out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    FactoryFunction create = Functions().createReader;
    if (!create)
        return E_NOINTERFACE;
    return create(kIIDXmlReader, reinterpret_cast<void**>(out), nullptr);
}

HRESULT CreateXmlLiteWriter(IXmlWriter** out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    FactoryFunction create = Functions().createWriter;
    if (!create)
        return E_NOINTERFACE;
    return create(kIIDXmlWriter, reinterpret_cast<void**>(out), nullptr);
}

HRESULT CreateXmlLiteReaderOverBytes(const void* bytes, std::size_t size, IXmlReader** out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (!bytes && size != 0)
        return E_POINTER;
    if (size > 0x7fffffffu)
        return E_OUTOFMEMORY;

    IXmlReader* reader = nullptr;
    HRESULT hr = CreateXmlLiteReader(&reader);
    if (FAILED(hr))
        return hr;

    hr = reader->SetProperty(XmlReaderProperty_DtdProcessing, DtdProcessing_Prohibit);
    if (SUCCEEDED(hr))
        hr = reader->SetProperty(XmlReaderProperty_MaxElementDepth, kMaxXmlElementDepth);

    IStream* stream = nullptr;
    if (SUCCEEDED(hr)) {
        // SHCreateMemStream copies the bytes; it refuses a null pointer even
        // for an empty buffer.
        static const BYTE kEmpty = 0;
        const BYTE* data = size ? static_cast<const BYTE*>(bytes) : &kEmpty;
        stream = SHCreateMemStream(data, static_cast<UINT>(size));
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
