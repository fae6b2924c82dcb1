// The text slots of the GDI+ surface. Measuring goes to the font until the
// surface's cached measuring and text drawing are in place.
#include "OSSurface.h"

namespace zarnui {
namespace pinxel {

float OSSurfaceInterface::MeasureString(const FontInterface& font, const unsigned short* text, long length)
{
    return font.MeasureString(text, length);
}

float OSSurfaceInterface::MeasureStringWithFont(const FontInterface& font, const unsigned short* text,
                                                float layoutWidth, long length)
{
    return font.MeasureStringWithParameter(text, layoutWidth, length);
}

void OSSurfaceInterface::DoDrawString(const BrushInterface&, const FontInterface&, const unsigned short* text,
                                      const PointT<float>&, TextAlignment)
{
    if (text && *text)
        ThrowDrawingError(errors::kUnspecifiedKey, errors::kUnspecified);
}

void OSSurfaceInterface::DoDrawMultiLineString(const BrushInterface&, const FontInterface&,
                                               const unsigned short* text, const RectT<float>&, TextAlignment)
{
    if (text && *text)
        ThrowDrawingError(errors::kUnspecifiedKey, errors::kUnspecified);
}

} // namespace pinxel
} // namespace zarnui
