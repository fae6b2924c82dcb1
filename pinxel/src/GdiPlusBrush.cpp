/*
 * Makes a solid GDI+ brush and describes it in two words, kind 1 and the converted colour, so
 * brushes of equal colour have equal descriptions.
 */
#include "GdiPlusBrush.h"

namespace zarnui {
namespace pinxel {

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

OSBrushInterface::OSBrushInterface() {}

OSBrushInterface::~OSBrushInterface() {}

OSSolidBrushInterface::OSSolidBrushInterface(const ColorRGBA& colour)
{
    // The creation call needs a GpSolidFill pointer; release() then leaves mBrush the sole owner
    // before the status is checked.
    GdiPlusPtr<GpSolidFill> fill;
    const GpStatus status = GdipCreateSolidFill(ToGdiplusColor(colour), fill.out());
    mBrush.reset(fill.release());
    CheckGdiplusStatus(mBrush.Record(status));
    mDescription.push_back(1);
    mDescription.push_back(ToGdiplusColor(colour));
}

OSSolidBrushInterface::~OSSolidBrushInterface() {}

} // namespace pinxel
} // namespace zarnui
