#include "PinxelTestSupport.h"

#include <objbase.h>

namespace zarntest {

using namespace Gdiplus::DllExports;

void GdiPlusEnvironment::SetUp() { mGdiPlus.reset(new utility::StartupShutdownGdiPlus); }

void GdiPlusEnvironment::TearDown() { mGdiPlus.reset(); }

namespace {
::testing::Environment* const gGdiPlus = ::testing::AddGlobalTestEnvironment(new GdiPlusEnvironment);
}

Gdiplus::ARGB PixelAt(const ImageInterface& image, int x, int y)
{
    const OSImageInterface& os = dynamic_cast<const OSImageInterface&>(image);
    Gdiplus::ARGB argb = 0;
    EXPECT_EQ(Gdiplus::Ok, GdipBitmapGetPixel(os.GetGdiplusBitmap(), x, y, &argb));
    return argb;
}

Gdiplus::ARGB PixelAt(SurfaceInterface* surface, int x, int y)
{
    surface->Flush();
    intrusive_ptr<ImageInterface> image = surface->GetImage();
    return PixelAt(*image, x, y);
}

std::string EncodeImage(const std::vector<Gdiplus::ARGB>& pixels, int width, int height, const wchar_t* mimeType)
{
    Gdiplus::GpBitmap* bitmap = nullptr;
    GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr, &bitmap);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            GdipBitmapSetPixel(bitmap, x, y, pixels[std::size_t(y * width + x)]);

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

DibContext::DibContext(int width, int height) : mWidth(width), mHeight(height), mBits(nullptr)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    mDc = CreateCompatibleDC(nullptr);
    mBitmap = CreateDIBSection(mDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    mBits = static_cast<unsigned long*>(bits);
    mOld = SelectObject(mDc, mBitmap);
}

DibContext::~DibContext()
{
    SelectObject(mDc, mOld);
    DeleteObject(mBitmap);
    DeleteDC(mDc);
}

unsigned long DibContext::Pixel(int x, int y) const
{
    GdiFlush();
    return mBits[y * mWidth + x] & 0xFFFFFF;
}

void DibContext::Fill(COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    RECT all = {0, 0, mWidth, mHeight};
    ::FillRect(mDc, &all, brush);
    DeleteObject(brush);
    GdiFlush();
}

} // namespace zarntest
