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
