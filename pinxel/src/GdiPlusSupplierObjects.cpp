// The supplier's factories of pens, brushes, shaders, paths and fonts, and
// the surface's access to the GDI+ objects inside them.
#include "GdiPlusBrush.h"
#include "GdiPlusFont.h"
#include "GdiPlusObjectAccess.h"
#include "GdiPlusPath.h"
#include "GdiPlusPen.h"
#include "GdiPlusShaders.h"
#include "GdiPlusSupport.h"
#include "OSSupplier.h"
#include "StringWidthCache.h"

namespace zarnui {
namespace pinxel {

void DisposeStringWidthCache()
{
    MSC::Dispose();
    DisposeFontWidths();
}

PenInterface* OSSupplier::NewPen(const ColorRGBA& colour, float width) const
{
    return new OSPenInterface(colour, width);
}

BrushInterface* OSSupplier::NewBrush(const ColorRGBA& colour) const
{
    return new OSSolidBrushInterface(colour);
}

LinearShaderInterface* OSSupplier::NewLinearShader(const PointT<float>& start, const PointT<float>& end,
                                                   const ColorRGBA* colours, const float* positions,
                                                   long count) const
{
    return new OSLinearGradientBrushInterface(start, end, colours, positions, count);
}

RadialShaderInterface* OSSupplier::NewRadialShader(const PointT<float>& centre, const PointT<float>& pointOnCircle,
                                                   const ColorRGBA& centreColour,
                                                   const ColorRGBA& surroundColour) const
{
    return new OSRadialGradientBrushInterface(centre, pointOnCircle, centreColour, surroundColour);
}

FontInterface* OSSupplier::NewFont(const unsigned short* family, const unsigned short* style, float size) const
{
    return new OSFontInterface(family, style, size);
}

PathInterface* OSSupplier::NewPath() const
{
    return new OSPathInterface();
}

Gdiplus::GpBrush* GetGdiplusBrush(const BrushInterface& brush)
{
    return ToGdiPlusObject<OSBrushInterface>(brush).GetGdiplusBrush();
}

Gdiplus::GpBrush* GetGdiplusBrush(const ShaderInterface& shader)
{
    return ToGdiPlusObject<OSBrushInterface>(shader).GetGdiplusBrush();
}

Gdiplus::GpPen* GetGdiplusPen(const PenInterface& pen)
{
    return ToGdiPlusObject<OSPenInterface>(pen).GetGdiplusPen();
}

Gdiplus::GpPath* GetGdiplusPath(const PathInterface& path, bool* wholePixel)
{
    const OSPathInterface& os = ToGdiPlusObject<OSPathInterface>(path);
    if (wholePixel)
        *wholePixel = os.IsWholePixel();
    return os.GetGdiplusPath();
}

} // namespace pinxel
} // namespace zarnui
