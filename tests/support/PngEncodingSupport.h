// Pictures made in a test, encoded by GDI+'s own encoders into the bytes of
// a file, for the code under test to decode. GDI+ must be running.
#pragma once

#include <windows.h>

#include <objbase.h>
#include <objidl.h>

#include <gdiplus.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zarntest {

// Straight ARGB pixels, row by row, encoded by the encoder of the MIME type
// ("image/png", "image/jpeg"); empty when GDI+ has no such encoder.
inline std::string EncodeImage(const std::vector<Gdiplus::ARGB>& pixels, int width, int height, const wchar_t* mimeType)
{
    using namespace Gdiplus::DllExports;
    // The bitmap reads its pixels in place: a copy it may hold on to.
    std::vector<Gdiplus::ARGB> scan(pixels);
    scan.resize(std::size_t(width) * std::size_t(height));
    Gdiplus::GpBitmap* bitmap = nullptr;
    if (GdipCreateBitmapFromScan0(width, height, width * 4, PixelFormat32bppARGB, reinterpret_cast<BYTE*>(scan.data()),
                                  &bitmap) != Gdiplus::Ok)
        return std::string();

    UINT count = 0, size = 0;
    GdipGetImageEncodersSize(&count, &size);
    std::vector<BYTE> buffer(size);
    Gdiplus::ImageCodecInfo* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    GdipGetImageEncoders(count, size, codecs);
    const CLSID* clsid = nullptr;
    for (UINT i = 0; i < count; ++i)
        if (std::wstring(codecs[i].MimeType) == mimeType)
            clsid = &codecs[i].Clsid;

    std::string bytes;
    IStream* stream = nullptr;
    if (clsid && CreateStreamOnHGlobal(nullptr, TRUE, &stream) == S_OK) {
        if (GdipSaveImageToStream(bitmap, stream, clsid, nullptr) == Gdiplus::Ok) {
            STATSTG stat = {};
            stream->Stat(&stat, STATFLAG_NONAME);
            LARGE_INTEGER zero = {};
            stream->Seek(zero, STREAM_SEEK_SET, nullptr);
            bytes.resize(std::size_t(stat.cbSize.QuadPart));
            ULONG read = 0;
            stream->Read(&bytes[0], ULONG(bytes.size()), &read);
            bytes.resize(read);
        }
        stream->Release();
    }
    GdipDisposeImage(bitmap);
    return bytes;
}

// Straight ARGB pixels (0xAARRGGBB), row by row, as a PNG file.
inline std::string EncodePNG(int width, int height, const std::vector<std::uint32_t>& pixels)
{
    return EncodeImage(std::vector<Gdiplus::ARGB>(pixels.begin(), pixels.end()), width, height, L"image/png");
}

} // namespace zarntest
