// The drawing layer's abstract interfaces. A supplier is the factory of one
// drawing back end; a surface is a drawing target with a state stack, a
// transform, a clip, fills, strokes, text and images. Every object is
// reference counted and made with count 0: the first handle or intrusive
// pointer takes the first reference. The order of the virtual operations is
// part of the interface and must not change.
#pragma once

#include "PinxelTypes.h"
#include "ZarnUIAPI.h"

namespace zarnui {
namespace pinxel {

class SurfaceInterface;
class PenInterface;
class BrushInterface;
class ShaderInterface;
class LinearShaderInterface;
class RadialShaderInterface;
class FontInterface;
class ImageInterface;
class PathInterface;

class ZARNUI_API SupplierInterface : public RefCountedObject {
public:
    SupplierInterface();
    SupplierInterface(const SupplierInterface& other);
    SupplierInterface& operator=(const SupplierInterface& other);
    virtual ~SupplierInterface();

    // An offscreen layer over the target, covering the target's visible clip
    // bounds (intersected with the bounds when given); flushing it puts its
    // content onto the target.
    virtual SurfaceInterface* NewLayerSurface(SurfaceInterface* target, int flag,
                                              const RectT<long>* bounds) const = 0;
    virtual SurfaceInterface* NewBitmapSurface(long width, long height) const = 0;
    // Draws over the caller's pixels when given; they must outlive the surface.
    virtual SurfaceInterface* NewImageSurface(long width, long height, long stride, PixelFormat format,
                                              void* pixels) const = 0;
    virtual PenInterface* NewPen(const ColorRGBA& colour, float width) const = 0;
    virtual BrushInterface* NewBrush(const ColorRGBA& colour) const = 0;
    virtual bool SupportsLinearShaders() const = 0;
    virtual LinearShaderInterface* NewLinearShader(const PointT<float>& start, const PointT<float>& end,
                                                   const ColorRGBA* colours, const float* positions,
                                                   long count) const = 0;
    virtual bool SupportsRadialShaders() const = 0;
    virtual RadialShaderInterface* NewRadialShader(const PointT<float>& centre,
                                                   const PointT<float>& pointOnCircle,
                                                   const ColorRGBA& centreColour,
                                                   const ColorRGBA& surroundColour) const = 0;
    virtual bool HasCapability() const = 0;
    // style: "Bold", "Italic", "Bold Italic"; anything else (or null) is regular.
    virtual FontInterface* NewFont(const unsigned short* family, const unsigned short* style,
                                   float size) const = 0;
    virtual ImageInterface* NewFileImage(ImageFileType kind, const void* data, long size) const = 0;
    // Reads the caller's pixels in place; they must outlive the image.
    virtual ImageInterface* NewBufferImage(long width, long height, long stride, PixelFormat format,
                                           void* pixels) const = 0;
    virtual PathInterface* NewPath() const = 0;

    // A gradient from colour0 at the start to colour1 at the end.
    LinearShaderInterface* NewLinearShader(const PointT<float>& start, const PointT<float>& end,
                                           const ColorRGBA& colour0, const ColorRGBA& colour1) const;

    // A host turns gradients off for the whole library through this flag.
    bool GetShadersEnabled() const { return mShadersEnabled; }
    void SetShadersEnabled(bool enabled) { mShadersEnabled = enabled; }

private:
    bool mShadersEnabled;
};

class ZARNUI_API SurfaceInterface : public RefCountedObject {
public:
    SurfaceInterface();
    SurfaceInterface(const SurfaceInterface& other);
    virtual ~SurfaceInterface();

    virtual void PushState() = 0;
    virtual void PopState() = 0;
    // A width or height <= 0 draws nothing.
    virtual void FillRect(const ColorRGBA& colour, const RectT<float>& rect) = 0;
    virtual void FillPath(const BrushInterface& brush, const PathInterface& path, FillType fill) = 0;
    virtual void StrokePath(const PenInterface& pen, const PathInterface& path) = 0;
    virtual void ShadePath(const ShaderInterface& shader, const PathInterface& path, FillType fill) = 0;
    virtual void ClipToPath(const PathInterface& path, FillType fill) = 0;
    // The visible clip in current coordinates.
    virtual RectT<long> GetClipBounds() const = 0;
    // The part of r in which something is visible (rows, then columns).
    virtual RectT<long> GetMinimumClipBounds(const RectT<long>& r) const;
    virtual RectT<long> GetMinimumHorizontalClipBounds(const RectT<long>& r) const;
    virtual RectT<long> GetMinimumVerticalClipBounds(const RectT<long>& r) const;
    virtual bool IsWithinClipBounds(const RectT<long>& r) const;
    // Multiplies the matrix into the current transform.
    virtual void Transform(const MatrixT<float>& matrix) = 0;
    virtual void GetTransform(MatrixT<float>& matrix) const = 0;
    // One line, its anchor on the baseline, shortened to the width unless the
    // truncation is none.
    virtual void DrawString(const BrushInterface& brush, const FontInterface& font, const unsigned short* text,
                            const PointT<float>& point, TextAlignment alignment, TextTruncation truncation,
                            float width);
    virtual void DrawMultiLineString(const BrushInterface& brush, const FontInterface& font,
                                     const unsigned short* text, const RectT<float>& rect,
                                     TextAlignment alignment);
    // The width of the first length characters; -1 measures up to the 0.
    virtual float MeasureString(const FontInterface& font, const unsigned short* text, long length) = 0;
    virtual float MeasureStringWithFont(const FontInterface& font, const unsigned short* text, float layoutWidth,
                                        long length) = 0;
    virtual float MeasureMaximumMultiLineStringWidth(const FontInterface& font, const UTF16String& text);
    // The image scaled into the destination, the source's size (or the
    // image's own when source is null) mapped onto it.
    virtual void DrawImage(const SupplierInterface& supplier, const ImageInterface& image,
                           const RectT<float>& destination, const RectT<float>* source, float opacity);
    // At the image's own size; an opacity outside (0, 1] draws nothing.
    virtual void DrawImageAt(const ImageInterface& image, const PointT<float>& point, float opacity) = 0;
    // The image a bitmap or image surface draws into.
    virtual intrusive_ptr<ImageInterface> GetImage() = 0;
    virtual void SetInterpolationPolicy(InterpolationPolicy policy) = 0;
    virtual InterpolationPolicy GetInterpolationPolicy() const = 0;
    virtual void SetAntiAliasPolicy(AntiAliasPolicy policy) = 0;
    virtual AntiAliasPolicy GetAntiAliasPolicy() const = 0;
    // Completes pending drawing; a layer puts its content onto its target.
    virtual void Flush() = 0;
    // One line, never shortened.
    virtual void DoDrawString(const BrushInterface& brush, const FontInterface& font, const unsigned short* text,
                              const PointT<float>& point, TextAlignment alignment) = 0;
    // The text wrapped inside the rectangle.
    virtual void DoDrawMultiLineString(const BrushInterface& brush, const FontInterface& font,
                                       const unsigned short* text, const RectT<float>& rect,
                                       TextAlignment alignment) = 0;
};

class ZARNUI_API PenInterface : public RefCountedObject {
public:
    PenInterface();
    PenInterface(const PenInterface& other);
    virtual ~PenInterface();

    virtual void SetWidth(float width) = 0;
    virtual float GetWidth() const = 0;
    virtual void SetMiterLimit(float limit) = 0;
    virtual float GetMiterLimit() const = 0;
    virtual void SetLineJoin(LineJoin join) = 0;
    virtual LineJoin GetLineJoin() const = 0;
    virtual void SetLineCap(LineCap cap) = 0;
    virtual LineCap GetLineCap() const = 0;
    virtual void SetDashArray(const float* dashes, long count) = 0;
    virtual void GetDashArray(long count, float* dashes) const = 0;
    virtual long GetDashCount() const = 0;
};

// Brushes and shaders are opaque tokens: made by a supplier, handed back to
// a surface of the same back end.
class ZARNUI_API BrushInterface : public RefCountedObject {
public:
    BrushInterface();
    BrushInterface(const BrushInterface& other);
    virtual ~BrushInterface();
};

class ZARNUI_API ShaderInterface : public RefCountedObject {
public:
    ShaderInterface();
    ShaderInterface(const ShaderInterface& other);
    virtual ~ShaderInterface();
};

class ZARNUI_API LinearShaderInterface : public ShaderInterface {
public:
    LinearShaderInterface();
    LinearShaderInterface(const LinearShaderInterface& other);
    virtual ~LinearShaderInterface();
};

class ZARNUI_API RadialShaderInterface : public ShaderInterface {
public:
    RadialShaderInterface();
    RadialShaderInterface(const RadialShaderInterface& other);
    virtual ~RadialShaderInterface();
};

class ZARNUI_API FontInterface : public RefCountedObject {
public:
    FontInterface();
    FontInterface(const FontInterface& other);
    virtual ~FontInterface();

    virtual float GetAscent() const = 0;
    virtual float GetDescent() const = 0;
    // -1 measures up to the terminating 0.
    virtual float MeasureString(const unsigned short* text, long length) const = 0;
    // Layout width 0: the width; otherwise the height of the text wrapped to
    // that width.
    virtual float MeasureStringWithParameter(const unsigned short* text, float layoutWidth,
                                             long length) const = 0;
};

class ZARNUI_API ImageInterface : public RefCountedObject {
public:
    ImageInterface();
    ImageInterface(const ImageInterface& other);
    virtual ~ImageInterface();

    // Pixels.
    virtual long GetWidth() const = 0;
    virtual long GetHeight() const = 0;
};

// The integer overloads convert to float (a rectangle as left, top, width,
// height) and call the float overload of the same name; a back end may
// override them to know the geometry lies on whole pixels.
class ZARNUI_API PathInterface : public RefCountedObject {
public:
    PathInterface();
    PathInterface(const PathInterface& other);
    virtual ~PathInterface();

    virtual void MoveTo(const PointT<long>& p);
    virtual void MoveTo(const PointT<float>& p) = 0;
    virtual void LineTo(const PointT<long>& p);
    virtual void LineTo(const PointT<float>& p) = 0;
    virtual void BezierTo(const PointT<long>& control1, const PointT<long>& control2, const PointT<long>& end);
    virtual void BezierTo(const PointT<float>& control1, const PointT<float>& control2,
                          const PointT<float>& end) = 0;
    virtual void AddRect(const RectT<long>& r);
    virtual void AddRect(const RectT<float>& r) = 0;
    // Angles in degrees.
    virtual void AddArc(const PointT<float>& centre, float radius, float startAngle, float sweepAngle) = 0;
    virtual void Close() = 0;
};

// The drawing context of one draw call: the supplier and the surface to draw
// on, both borrowed.
class Pinxel {
public:
    Pinxel(SupplierInterface* supplier, SurfaceInterface* surface) : mSupplier(supplier), mSurface(surface) {}
    virtual ~Pinxel() {}

    SupplierInterface* GetSupplier() const { return mSupplier; }
    SurfaceInterface* GetSurface() const { return mSurface; }

private:
    SupplierInterface* mSupplier;
    SurfaceInterface* mSurface;
};

// Saves the surface state for the life of the scope, so that a temporary
// change of transform, clip or policy is undone also when an error passes.
class ScSaveSurfaceState {
public:
    explicit ScSaveSurfaceState(SurfaceInterface* surface) : mSurface(surface)
    {
        ZARN_REQUIRE(surface != nullptr);
        mSurface->PushState();
    }
    ~ScSaveSurfaceState()
    {
        if (mSurface)
            PopQuietly();
    }

    ScSaveSurfaceState(const ScSaveSurfaceState&) = delete;
    ScSaveSurfaceState& operator=(const ScSaveSurfaceState&) = delete;

private:
    // A failing pop must not replace an error that is already passing.
    void PopQuietly()
    {
        try {
            mSurface->PopState();
        } catch (...) {
        }
    }

    SurfaceInterface* mSurface;
};

// The GDI+ supplier (count 0, shaders enabled); null only when memory runs out.
ZARNUI_API SupplierInterface* NewOSSupplier();

// True when the bytes open like a file of a kind ImageFileType names: the PNG
// signature or the JPEG start-of-image marker. Encoded bytes reach a decoder
// only then, whatever kind the caller claims; null data or a size of 0 or
// less are no image.
ZARNUI_API bool IsImageFileData(const void* data, long size);

// The text shortened to the width: path ellipsis in the middle, every other
// mode (none included) at the end, with an ellipsis only for end ellipsis.
ZARNUI_API UTF16String TruncateString(const FontInterface& font, const unsigned short* text,
                                      TextTruncation truncation, float width);

} // namespace pinxel
} // namespace zarnui
