// GDI+ gradient shaders of the drawing layer. Each is both a shader (what
// callers hold) and a GDI+ brush (what surfaces fill with).
#pragma once

#include "GdiPlusBrush.h"

namespace zarnui {
namespace pinxel {

// Reference counting goes through the shader side: callers hold these
// objects as shaders, never as brushes.
class ZARNUI_API OSLinearShaderInterface : public LinearShaderInterface, public OSBrushInterface {
public:
    ~OSLinearShaderInterface() override;

protected:
    OSLinearShaderInterface();
};

// A gradient along start to end with count colour stops, repeated beyond its
// ends. The first position must be exactly 0 and the last exactly 1, the
// others ascending; fewer than two stops or other end positions raise 101/30
// before any GDI+ object is made.
class ZARNUI_API OSLinearGradientBrushInterface : public OSLinearShaderInterface {
public:
    OSLinearGradientBrushInterface(const PointT<float>& start, const PointT<float>& end, const ColorRGBA* colours,
                                   const float* positions, long count);
    ~OSLinearGradientBrushInterface() override;
};

class ZARNUI_API OSRadialShaderInterface : public RadialShaderInterface, public OSBrushInterface {
public:
    ~OSRadialShaderInterface() override;

protected:
    OSRadialShaderInterface();
};

// From the centre colour at the centre to the surround colour on the circle
// through the point; a fill paints nothing outside the circle.
class ZARNUI_API OSRadialGradientBrushInterface : public OSRadialShaderInterface {
public:
    OSRadialGradientBrushInterface(const PointT<float>& centre, const PointT<float>& pointOnCircle,
                                   const ColorRGBA& centreColour, const ColorRGBA& surroundColour);
    ~OSRadialGradientBrushInterface() override;

private:
    // The gradient's circle; GDI+ path gradients keep using it.
    GdiPlusPtr<Gdiplus::GpPath> mCircle;
    Gdiplus::GpStatus mCircleStatus;
};

} // namespace pinxel
} // namespace zarnui
