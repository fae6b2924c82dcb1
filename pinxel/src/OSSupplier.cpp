#include "OSSupplier.h"

#include "GdiPlusSupport.h"
#include "OSImage.h"
#include "OSSurface.h"

#include <new>

namespace zarnui {
namespace pinxel {

// Empties the string-width cache; defined with the factories of the fonts.
void DisposeStringWidthCache();

SupplierInterface* NewOSSupplier() { return new (std::nothrow) OSSupplier; }

OSSupplier::OSSupplier() {}

OSSupplier::~OSSupplier() { DisposeStringWidthCache(); }

SurfaceInterface* OSSupplier::NewLayerSurface(SurfaceInterface* target, int, const RectT<long>* bounds) const
{
    OSSurfaceInterface* os =
        zarncore::CheckedCast<OSSurfaceInterface>(target, errors::kForeignObjectKey, errors::kUnspecified);
    return OSSurfaceInterface::NewLayerSurface(os, bounds);
}

SurfaceInterface* OSSupplier::NewBitmapSurface(long width, long height) const
{
    return OSSurfaceInterface::NewBitmapSurface(width, height);
}

SurfaceInterface* OSSupplier::NewImageSurface(long width, long height, long stride, PixelFormat format,
                                              void* pixels) const
{
    return OSSurfaceInterface::NewImageSurface(width, height, stride, format, pixels);
}

bool OSSupplier::SupportsLinearShaders() const { return GetShadersEnabled(); }

bool OSSupplier::SupportsRadialShaders() const { return GetShadersEnabled(); }

bool OSSupplier::HasCapability() const { return true; }

ImageInterface* OSSupplier::NewFileImage(ImageFileType, const void* data, long size) const
{
    // GDI+ tells the format from the bytes; the image refuses any but PNG
    // and JPEG.
    return new OSImageFileInterface(data, size);
}

ImageInterface* OSSupplier::NewBufferImage(long width, long height, long stride, PixelFormat format,
                                           void* pixels) const
{
    return new OSImageBufferInterface(width, height, stride, format, pixels);
}

SurfaceInterface* OSSupplier::NewOSSurface(HDC dc, HRGN region) const
{
    return OSSurfaceInterface::NewDeviceContextSurface(dc, region);
}

OSSurfaceP::OSSurfaceP(const SupplierInterface* supplier, HDC dc, HRGN region) { New(supplier, dc, region); }

void OSSurfaceP::New(const SupplierInterface* supplier, HDC dc, HRGN region)
{
    const OSSupplier* os = zarncore::CheckedCast<const OSSupplier>(supplier, errors::kForeignObjectKey,
                                                                   errors::kUnspecified);
    SurfaceInterface* surface = os->NewOSSurface(dc, region);
    if (surface != mImpl.get())
        mImpl.reset(surface);
}

} // namespace pinxel
} // namespace zarnui
