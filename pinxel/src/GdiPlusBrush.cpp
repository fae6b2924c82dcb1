#include "GdiPlusBrush.h"

namespace zarnui {
namespace pinxel {

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

OSBrushInterface::OSBrushInterface() {}

OSBrushInterface::~OSBrushInterface() {}

OSSolidBrushInterface::OSSolidBrushInterface(const ColorRGBA& colour)
{
    GpSolidFill* fill = nullptr;
    const GpStatus status = GdipCreateSolidFill(ToGdiplusColor(colour), &fill);
    mBrush.reset(fill);
    CheckGdiplusStatus(mBrush.Record(status));
}

OSSolidBrushInterface::~OSSolidBrushInterface() {}

} // namespace pinxel
} // namespace zarnui
