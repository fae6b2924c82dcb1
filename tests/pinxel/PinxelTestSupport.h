// What the drawing tests share: GDI+ running for the whole test program, a
// supplier, pixel read-back and encoded image bytes made with GDI+'s own
// encoders.
#pragma once

#include "OSImage.h"
#include "OSSupplier.h"
#include "OSSurface.h"
#include "PinxelHandles.h"
#include "StartupShutdownGdiPlus.h"

#include "PngEncodingSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zarntest {

using namespace zarnui;
using namespace zarnui::pinxel;

// Starts GDI+ once for every test of the program.
class GdiPlusEnvironment : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;

private:
    std::unique_ptr<utility::StartupShutdownGdiPlus> mGdiPlus;
};

// A fixture with a GDI+ supplier.
class GdiPlusTest : public ::testing::Test {
protected:
    GdiPlusTest() : mSupplier(NewOSSupplier()) {}

    const SupplierInterface* Supplier() const { return mSupplier.get(); }
    SurfaceP NewBitmap(long width, long height) const
    {
        return SurfaceP(mSupplier->NewBitmapSurface(width, height));
    }

    intrusive_ptr<SupplierInterface> mSupplier;
};

// The surface's pixel as straight ARGB (0xAARRGGBB); the surface must have
// an image of its own.
Gdiplus::ARGB PixelAt(SurfaceInterface* surface, int x, int y);
Gdiplus::ARGB PixelAt(const ImageInterface& image, int x, int y);

// A 32-bit DIB section selected into a memory device context, for surfaces
// on a device context.
class DibContext {
public:
    DibContext(int width, int height);
    ~DibContext();
    HDC Dc() const { return mDc; }
    // 0x00RRGGBB as GDI wrote it.
    unsigned long Pixel(int x, int y) const;
    void Fill(COLORREF colour);

private:
    int mWidth;
    int mHeight;
    HDC mDc;
    HBITMAP mBitmap;
    HGDIOBJ mOld;
    unsigned long* mBits;
};

} // namespace zarntest
