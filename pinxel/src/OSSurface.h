// The GDI+ surface. One class serves four kinds of surface that differ only
// in how they are made: on a native device context (clipped to a region),
// into a new bitmap, into a bitmap of a chosen pixel format (optionally over
// the caller's pixels), and the layer: an offscreen copy of part of another
// surface that flushing copies back. A layer over an empty part of its
// target has no bitmap and draws straight into the target.
#pragma once

#include "GdiPlusSupport.h"
#include "OSImage.h"
#include "PinxelInterfaces.h"

#include <vector>

namespace zarnui {
namespace pinxel {

class ZARNUI_API OSSurfaceInterface : public SurfaceInterface {
public:
    // The factories; each surface comes back with count 0.
    // Raises 101/21 when GDI+ is not running and 101/31 when GDI+ refuses
    // the device context. The region is borrowed and must outlive the surface.
    static OSSurfaceInterface* NewDeviceContextSurface(HDC dc, HRGN region);
    // A 32-bit premultiplied ARGB bitmap; 101/29 when it cannot be made.
    static OSSurfaceInterface* NewBitmapSurface(long width, long height);
    // 101/22 for an unsupported format; the caller's pixels (when given)
    // must outlive the surface.
    static OSSurfaceInterface* NewImageSurface(long width, long height, long stride, PixelFormat format,
                                               void* pixels);
    // A layer over the part of the target that is visible, within the bounds
    // when given. It saves the target's state for as long as it lives; the
    // target must outlive it.
    static OSSurfaceInterface* NewLayerSurface(OSSurfaceInterface* target, const RectT<long>* bounds);

    ~OSSurfaceInterface() override;

    void PushState() override;
    void PopState() override;
    void FillRect(const ColorRGBA& colour, const RectT<float>& rect) override;
    void FillPath(const BrushInterface& brush, const PathInterface& path, FillType fill) override;
    void StrokePath(const PenInterface& pen, const PathInterface& path) override;
    void ShadePath(const ShaderInterface& shader, const PathInterface& path, FillType fill) override;
    void ClipToPath(const PathInterface& path, FillType fill) override;
    RectT<long> GetClipBounds() const override;
    // Narrowed by the native clip region when the surface has one.
    bool IsWithinClipBounds(const RectT<long>& r) const override;
    void Transform(const MatrixT<float>& matrix) override;
    void GetTransform(MatrixT<float>& matrix) const override;
    float MeasureString(const FontInterface& font, const unsigned short* text, long length) override;
    float MeasureStringWithFont(const FontInterface& font, const unsigned short* text, float layoutWidth,
                                long length) override;
    void DrawImageAt(const ImageInterface& image, const PointT<float>& point, float opacity) override;
    intrusive_ptr<ImageInterface> GetImage() override;
    void SetInterpolationPolicy(InterpolationPolicy policy) override;
    InterpolationPolicy GetInterpolationPolicy() const override;
    void SetAntiAliasPolicy(AntiAliasPolicy policy) override;
    AntiAliasPolicy GetAntiAliasPolicy() const override;
    void Flush() override;
    void DoDrawString(const BrushInterface& brush, const FontInterface& font, const unsigned short* text,
                      const PointT<float>& point, TextAlignment alignment) override;
    void DoDrawMultiLineString(const BrushInterface& brush, const FontInterface& font, const unsigned short* text,
                               const RectT<float>& rect, TextAlignment alignment) override;

    // The GDI+ graphics object every operation draws with.
    Gdiplus::GpGraphics* GetOutputGraphics() const { return mGraphics; }
    // Where the surface's bitmap sits in its target's device pixels: the
    // layer rectangle's corner for a layer, (0, 0) for other surfaces.
    PointT<long> GetReferenceOffset() const;
    // Appends the translation by the reference offset (or by its negative
    // when inverse is set), which maps what is drawn in the target's
    // coordinates into the layer's bitmap; nothing for other surfaces.
    void ApplyReferenceTransform(bool inverse);
    // Drawing done outside this class (text) marks the surface.
    void SetDirty() { mDirty = true; }
    bool IsDirty() const { return mDirty; }

    bool IsLayer() const { return mTarget != nullptr; }
    bool IsCompositingLayer() const { return mTarget != nullptr && mImage; }
    // For a layer: the part of the target it covers, in the target's device
    // pixels; zero for other surfaces.
    const RectT<long>& GetLayerRect() const { return mLayerRect; }
    // The native clip region kept from construction, if any.
    HRGN GetClipRegion() const { return mClipRegion; }

    // Appends the translation by (-0.5, -0.5) that centres GDI+'s sampling
    // on pixel centres.
    void ApplyHalfPixelShift();

private:
    OSSurfaceInterface();

    // Runs f between a PushState and its PopState; the pop also runs when
    // an error passes.
    template <class F>
    void Saved(F f);

    void MakeBitmap(long width, long height, long stride, Gdiplus::PixelFormat format, void* pixels);
    void ApplyDefaultSettings();
    void CopySettingsFrom(Gdiplus::GpGraphics* source);
    void InvertInitialTransform();
    // The layer offset of the drawing operations.
    void ApplyLayerOffset();
    // Puts this surface's pixels of the rectangle (in its reference device
    // pixels) into the graphics, replacing what is there.
    void CopyPixelsInto(Gdiplus::GpGraphics* destination, const RectT<long>& rect);
    void FlushLayer();
    void PopQuietly();

    GdiPlusPtr<Gdiplus::GpGraphics> mOwnedGraphics;
    Gdiplus::GpGraphics* mGraphics;
    OSSurfaceInterface* mTarget;
    intrusive_ptr<OSImageInterface> mImage;
    RectT<long> mLayerRect;
    bool mHasImage;
    bool mDirty;
    HRGN mClipRegion;
    HDC mDeviceContext;
    MatrixT<float> mInverseInitialTransform;
    std::vector<Gdiplus::GraphicsState> mStates;
    mutable Gdiplus::GpStatus mLastStatus;
};

// Lends the native device context of a surface for as long as it lives.
// While it is out, GDI+ refuses other drawing on that surface.
class ZARNUI_API ScAcquireSurfaceHDC {
public:
    // 101/30 for a surface of another back end.
    explicit ScAcquireSurfaceHDC(SurfaceInterface* surface);
    ~ScAcquireSurfaceHDC();

    ScAcquireSurfaceHDC(const ScAcquireSurfaceHDC&) = delete;
    ScAcquireSurfaceHDC& operator=(const ScAcquireSurfaceHDC&) = delete;

    // Obtained on first use, then the same every time (null when GDI+
    // refuses it).
    operator HDC();

private:
    struct Record;
    Record* mRecord;
};

} // namespace pinxel
} // namespace zarnui
