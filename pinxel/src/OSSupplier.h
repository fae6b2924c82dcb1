// The GDI+ drawing back end's supplier, and the handle that owns the surface
// a window paint draws on. GDI+ must be running before anything here is made.
#pragma once

#include "PinxelHandles.h"
#include "PinxelInterfaces.h"

#include <windows.h>

namespace zarnui {
namespace pinxel {

// Keeps no state of its own: every factory makes an independent object,
// returned with count 0.
class ZARNUI_API OSSupplier : public SupplierInterface {
public:
    OSSupplier();
    // Also empties the process-wide string-width cache.
    ~OSSupplier() override;

    SurfaceInterface* NewLayerSurface(SurfaceInterface* target, int flag, const RectT<long>* bounds) const override;
    SurfaceInterface* NewBitmapSurface(long width, long height) const override;
    SurfaceInterface* NewImageSurface(long width, long height, long stride, PixelFormat format,
                                      void* pixels) const override;
    PenInterface* NewPen(const ColorRGBA& colour, float width) const override;
    BrushInterface* NewBrush(const ColorRGBA& colour) const override;
    bool SupportsLinearShaders() const override;
    LinearShaderInterface* NewLinearShader(const PointT<float>& start, const PointT<float>& end,
                                           const ColorRGBA* colours, const float* positions,
                                           long count) const override;
    bool SupportsRadialShaders() const override;
    RadialShaderInterface* NewRadialShader(const PointT<float>& centre, const PointT<float>& pointOnCircle,
                                           const ColorRGBA& centreColour,
                                           const ColorRGBA& surroundColour) const override;
    bool HasCapability() const override;
    FontInterface* NewFont(const unsigned short* family, const unsigned short* style, float size) const override;
    ImageInterface* NewFileImage(ImageFileType kind, const void* data, long size) const override;
    ImageInterface* NewBufferImage(long width, long height, long stride, PixelFormat format,
                                   void* pixels) const override;
    PathInterface* NewPath() const override;

    // A surface drawing on the device context, clipped to the region when
    // one is given; the region is borrowed and must outlive the surface.
    virtual SurfaceInterface* NewOSSurface(HDC dc, HRGN region) const;

    using SupplierInterface::NewLinearShader;
};

// The sole owner of the surface one window paint draws on.
class ZARNUI_API OSSurfaceP : public utility::PImpl<SurfaceInterface> {
public:
    OSSurfaceP() {}
    OSSurfaceP(const SupplierInterface* supplier, HDC dc, HRGN region);

    // Replaces the held surface by a new one on the device context; a
    // supplier of another back end raises 101/30.
    void New(const SupplierInterface* supplier, HDC dc, HRGN region);
};

} // namespace pinxel
} // namespace zarnui
