#include "GdiPlusShaders.h"

#include <cmath>
#include <vector>

namespace zarnui {
namespace pinxel {

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

OSLinearShaderInterface::OSLinearShaderInterface() {}

OSLinearShaderInterface::~OSLinearShaderInterface() {}

OSLinearGradientBrushInterface::OSLinearGradientBrushInterface(const PointT<float>& start, const PointT<float>& end,
                                                               const ColorRGBA* colours, const float* positions,
                                                               long count)
{
    if (count < 2 || !colours || !positions || positions[0] != 0.0f || positions[count - 1] != 1.0f)
        ThrowDrawingError(errors::kUnspecifiedKey, errors::kUnspecified);

    std::vector<ARGB> argb(static_cast<std::size_t>(count));
    std::vector<REAL> stops(positions, positions + count);
    for (long i = 0; i < count; ++i)
        argb[static_cast<std::size_t>(i)] = ToGdiplusColor(colours[i]);

    const GpPointF from(start.x, start.y);
    const GpPointF to(end.x, end.y);
    GdiPlusPtr<GpLineGradient> created;
    const GpStatus status =
        GdipCreateLineBrush(&from, &to, argb.front(), argb.back(), WrapModeTile, created.out());
    GpLineGradient* gradient = created.get();
    mBrush.reset(created.release());
    CheckGdiplusStatus(mBrush.Record(status));
    // The two end colours of the creation give way to the whole blend.
    CheckGdiplusStatus(mBrush.Record(GdipSetLinePresetBlend(gradient, argb.data(), stops.data(), INT(count))));
    mDescription.push_back(2);
    DescribeFloat(mDescription, start.x);
    DescribeFloat(mDescription, start.y);
    DescribeFloat(mDescription, end.x);
    DescribeFloat(mDescription, end.y);
    mDescription.push_back(std::uint32_t(count));
    for (long i = 0; i < count; ++i) {
        mDescription.push_back(argb[static_cast<std::size_t>(i)]);
        DescribeFloat(mDescription, positions[i]);
    }
}

OSLinearGradientBrushInterface::~OSLinearGradientBrushInterface() {}

OSRadialShaderInterface::OSRadialShaderInterface() {}

OSRadialShaderInterface::~OSRadialShaderInterface() {}

OSRadialGradientBrushInterface::OSRadialGradientBrushInterface(const PointT<float>& centre,
                                                               const PointT<float>& pointOnCircle,
                                                               const ColorRGBA& centreColour,
                                                               const ColorRGBA& surroundColour)
    : mCircleStatus(Ok)
{
    mCircleStatus = mCircle.Record(GdipCreatePath(FillModeAlternate, mCircle.out()));

    const double dx = double(pointOnCircle.x) - double(centre.x);
    const double dy = double(pointOnCircle.y) - double(centre.y);
    const REAL radius = REAL(std::sqrt(dx * dx + dy * dy));
    CheckGdiplusStatus(mCircle.Record(
        GdipAddPathEllipse(mCircle.get(), centre.x - radius, centre.y - radius, 2 * radius, 2 * radius)));

    GdiPlusPtr<GpPathGradient> created;
    const GpStatus status = GdipCreatePathGradientFromPath(mCircle.get(), created.out());
    GpPathGradient* gradient = created.get();
    mBrush.reset(created.release());
    CheckGdiplusStatus(mBrush.Record(status));
    CheckGdiplusStatus(mBrush.Record(GdipSetPathGradientCenterColor(gradient, ToGdiplusColor(centreColour))));
    const ARGB surround = ToGdiplusColor(surroundColour);
    INT surroundCount = 1;
    CheckGdiplusStatus(
        mBrush.Record(GdipSetPathGradientSurroundColorsWithCount(gradient, &surround, &surroundCount)));
    mDescription.push_back(3);
    DescribeFloat(mDescription, centre.x);
    DescribeFloat(mDescription, centre.y);
    DescribeFloat(mDescription, pointOnCircle.x);
    DescribeFloat(mDescription, pointOnCircle.y);
    mDescription.push_back(ToGdiplusColor(centreColour));
    mDescription.push_back(surround);
}

OSRadialGradientBrushInterface::~OSRadialGradientBrushInterface()
{
    // The brush goes before the path it was made from.
    mBrush.reset();
}

} // namespace pinxel
} // namespace zarnui
