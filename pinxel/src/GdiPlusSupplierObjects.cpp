// The supplier's factories of pens, brushes, shaders, paths and fonts, and
// the surface's access to the GDI+ objects inside them. The classes live in
// their own files; until one of them is there its factory and access raise
// the unspecified drawing error.
#include "GdiPlusObjectAccess.h"
#include "GdiPlusSupport.h"
#include "OSSupplier.h"

#if __has_include("GdiPlusPen.h")
#include "GdiPlusPen.h"
#define ZARN_HAVE_GDIPLUS_PEN 1
#endif
#if __has_include("GdiPlusBrush.h")
#include "GdiPlusBrush.h"
#define ZARN_HAVE_GDIPLUS_BRUSH 1
#endif
#if __has_include("GdiPlusShaders.h")
#include "GdiPlusShaders.h"
#define ZARN_HAVE_GDIPLUS_SHADERS 1
#endif
#if __has_include("GdiPlusPath.h")
#include "GdiPlusPath.h"
#define ZARN_HAVE_GDIPLUS_PATH 1
#endif
#if __has_include("GdiPlusFont.h")
#include "GdiPlusFont.h"
#define ZARN_HAVE_GDIPLUS_FONT 1
#endif
#if __has_include("StringWidthCache.h")
#include "StringWidthCache.h"
#define ZARN_HAVE_STRING_WIDTH_CACHE 1
#endif

namespace zarnui {
namespace pinxel {

namespace {

[[noreturn]] void Unavailable() { ThrowDrawingError(errors::kUnspecifiedKey, errors::kUnspecified); }

} // namespace

void DisposeStringWidthCache()
{
#ifdef ZARN_HAVE_STRING_WIDTH_CACHE
    MSC::Dispose();
#endif
}

PenInterface* OSSupplier::NewPen(const ColorRGBA& colour, float width) const
{
#ifdef ZARN_HAVE_GDIPLUS_PEN
    return new OSPenInterface(colour, width);
#else
    (void)colour;
    (void)width;
    Unavailable();
#endif
}

BrushInterface* OSSupplier::NewBrush(const ColorRGBA& colour) const
{
#ifdef ZARN_HAVE_GDIPLUS_BRUSH
    return new OSSolidBrushInterface(colour);
#else
    (void)colour;
    Unavailable();
#endif
}

LinearShaderInterface* OSSupplier::NewLinearShader(const PointT<float>& start, const PointT<float>& end,
                                                   const ColorRGBA* colours, const float* positions,
                                                   long count) const
{
#ifdef ZARN_HAVE_GDIPLUS_SHADERS
    return new OSLinearGradientBrushInterface(start, end, colours, positions, count);
#else
    (void)start;
    (void)end;
    (void)colours;
    (void)positions;
    (void)count;
    Unavailable();
#endif
}

RadialShaderInterface* OSSupplier::NewRadialShader(const PointT<float>& centre, const PointT<float>& pointOnCircle,
                                                   const ColorRGBA& centreColour,
                                                   const ColorRGBA& surroundColour) const
{
#ifdef ZARN_HAVE_GDIPLUS_SHADERS
    return new OSRadialGradientBrushInterface(centre, pointOnCircle, centreColour, surroundColour);
#else
    (void)centre;
    (void)pointOnCircle;
    (void)centreColour;
    (void)surroundColour;
    Unavailable();
#endif
}

FontInterface* OSSupplier::NewFont(const unsigned short* family, const unsigned short* style, float size) const
{
#ifdef ZARN_HAVE_GDIPLUS_FONT
    return new OSFontInterface(family, style, size);
#else
    (void)family;
    (void)style;
    (void)size;
    Unavailable();
#endif
}

PathInterface* OSSupplier::NewPath() const
{
#ifdef ZARN_HAVE_GDIPLUS_PATH
    return new OSPathInterface();
#else
    Unavailable();
#endif
}

Gdiplus::GpBrush* GetGdiplusBrush(const BrushInterface& brush)
{
#ifdef ZARN_HAVE_GDIPLUS_BRUSH
    return ToGdiPlusObject<OSBrushInterface>(brush).GetGdiplusBrush();
#else
    (void)brush;
    ThrowDrawingError(errors::kForeignObjectKey, errors::kUnspecified);
#endif
}

Gdiplus::GpBrush* GetGdiplusBrush(const ShaderInterface& shader)
{
#ifdef ZARN_HAVE_GDIPLUS_BRUSH
    return ToGdiPlusObject<OSBrushInterface>(shader).GetGdiplusBrush();
#else
    (void)shader;
    ThrowDrawingError(errors::kForeignObjectKey, errors::kUnspecified);
#endif
}

Gdiplus::GpPen* GetGdiplusPen(const PenInterface& pen)
{
#ifdef ZARN_HAVE_GDIPLUS_PEN
    return ToGdiPlusObject<OSPenInterface>(pen).GetGdiplusPen();
#else
    (void)pen;
    ThrowDrawingError(errors::kForeignObjectKey, errors::kUnspecified);
#endif
}

Gdiplus::GpPath* GetGdiplusPath(const PathInterface& path, bool* wholePixel)
{
#ifdef ZARN_HAVE_GDIPLUS_PATH
    const OSPathInterface& os = ToGdiPlusObject<OSPathInterface>(path);
    if (wholePixel)
        *wholePixel = os.IsWholePixel();
    return os.GetGdiplusPath();
#else
    (void)path;
    (void)wholePixel;
    ThrowDrawingError(errors::kForeignObjectKey, errors::kUnspecified);
#endif
}

} // namespace pinxel
} // namespace zarnui
