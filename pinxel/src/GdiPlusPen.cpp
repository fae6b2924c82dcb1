#include "GdiPlusPen.h"

namespace zarnui {
namespace pinxel {

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

// Dashes end flat whatever caps the line has.
const DashCap kDashCap = DashCapFlat;

} // namespace

OSPenInterface::OSPenInterface(const ColorRGBA& colour, float width) : mColour(ToGdiplusColor(colour)), mChanges(0)
{
    CheckGdiplusStatus(mPen.Record(GdipCreatePen1(ToGdiplusColor(colour), width, UnitWorld, mPen.out())));
    CheckGdiplusStatus(mPen.Record(GdipSetPenMiterLimit(mPen.get(), 3.0f)));
    CheckGdiplusStatus(mPen.Record(GdipSetPenLineJoin(mPen.get(), Gdiplus::LineJoinMiter)));
    CheckGdiplusStatus(
        mPen.Record(GdipSetPenLineCap197819(mPen.get(), Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, kDashCap)));
}

OSPenInterface::~OSPenInterface() {}

void OSPenInterface::SetWidth(float width)
{
    ++mChanges;
    CheckGdiplusStatus(mPen.Record(GdipSetPenWidth(mPen.get(), width)));
}

float OSPenInterface::GetWidth() const
{
    REAL width = 0;
    mPen.Record(GdipGetPenWidth(mPen.get(), &width));
    return width;
}

void OSPenInterface::SetMiterLimit(float limit)
{
    ++mChanges;
    CheckGdiplusStatus(mPen.Record(GdipSetPenMiterLimit(mPen.get(), limit)));
}

float OSPenInterface::GetMiterLimit() const
{
    REAL limit = 0;
    mPen.Record(GdipGetPenMiterLimit(mPen.get(), &limit));
    return limit;
}

void OSPenInterface::SetLineJoin(LineJoin join)
{
    ++mChanges;
    const Gdiplus::LineJoin native = ToGdiplusLineJoin(join);
    CheckGdiplusStatus(mPen.Record(GdipSetPenLineJoin(mPen.get(), native)));
}

LineJoin OSPenInterface::GetLineJoin() const
{
    Gdiplus::LineJoin native = Gdiplus::LineJoinMiter;
    mPen.Record(GdipGetPenLineJoin(mPen.get(), &native));
    return FromGdiplusLineJoin(native);
}

void OSPenInterface::SetLineCap(LineCap cap)
{
    ++mChanges;
    const Gdiplus::LineCap native = ToGdiplusLineCap(cap);
    CheckGdiplusStatus(mPen.Record(GdipSetPenLineCap197819(mPen.get(), native, native, kDashCap)));
}

LineCap OSPenInterface::GetLineCap() const
{
    Gdiplus::LineCap native = Gdiplus::LineCapFlat;
    mPen.Record(GdipGetPenStartCap(mPen.get(), &native));
    return FromGdiplusLineCap(native);
}

void OSPenInterface::SetDashArray(const float* dashes, long count)
{
    ++mChanges;
    CheckGdiplusStatus(mPen.Record(GdipSetPenDashArray(mPen.get(), dashes, INT(count))));
}

void OSPenInterface::GetDashArray(long count, float* dashes) const
{
    if (!dashes || count <= 0)
        CheckGdiplusStatus(mPen.Record(InvalidParameter));
    CheckGdiplusStatus(mPen.Record(GdipGetPenDashArray(mPen.get(), dashes, INT(count))));
}

long OSPenInterface::GetDashCount() const
{
    INT count = 0;
    mPen.Record(GdipGetPenDashCount(mPen.get(), &count));
    return count;
}

} // namespace pinxel
} // namespace zarnui
