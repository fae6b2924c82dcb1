#include "GdiPlusPath.h"

namespace zarnui {
namespace pinxel {

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

PointT<float> ToFloat(const PointT<long>& p) { return PointT<float>(float(p.x), float(p.y)); }

} // namespace

OSPathInterface::OSPathInterface() : mWholePixel(true), mFigureFresh(false)
{
    CheckGdiplusStatus(mPath.Record(GdipCreatePath(FillModeWinding, mPath.out())));
}

OSPathInterface::~OSPathInterface() {}

void OSPathInterface::MoveTo(const PointT<long>& p) { AddMove(ToFloat(p)); }

void OSPathInterface::MoveTo(const PointT<float>& p)
{
    mWholePixel = false;
    AddMove(p);
}

void OSPathInterface::LineTo(const PointT<long>& p) { AddLine(ToFloat(p)); }

void OSPathInterface::LineTo(const PointT<float>& p)
{
    mWholePixel = false;
    AddLine(p);
}

void OSPathInterface::BezierTo(const PointT<long>& control1, const PointT<long>& control2, const PointT<long>& end)
{
    AddBezier(ToFloat(control1), ToFloat(control2), ToFloat(end));
}

void OSPathInterface::BezierTo(const PointT<float>& control1, const PointT<float>& control2,
                               const PointT<float>& end)
{
    mWholePixel = false;
    AddBezier(control1, control2, end);
}

void OSPathInterface::AddRect(const RectT<long>& r)
{
    AddRectangle(RectT<float>(float(r.left), float(r.top), float(r.width), float(r.height)));
}

void OSPathInterface::AddRect(const RectT<float>& r)
{
    mWholePixel = false;
    AddRectangle(r);
}

void OSPathInterface::AddArc(const PointT<float>& centre, float radius, float startAngle, float sweepAngle)
{
    mWholePixel = false;
    const bool afterMove = mFigureFresh;
    mFigureFresh = false;
    if (afterMove) {
        // GDI+ would start the figure at the arc; the drawing layer's pie
        // shapes expect it to start at the centre.
        CheckGdiplusStatus(
            mPath.Record(GdipAddPathLine(mPath.get(), centre.x, centre.y, centre.x, centre.y)));
    }
    CheckGdiplusStatus(mPath.Record(GdipAddPathArc(mPath.get(), centre.x - radius, centre.y - radius, 2 * radius,
                                                   2 * radius, startAngle, sweepAngle)));
    GpPointF last;
    if (mPath.Record(GdipGetPathLastPoint(mPath.get(), &last)) == Ok)
        mCurrent = PointT<float>(last.X, last.Y);
}

void OSPathInterface::Close()
{
    mFigureFresh = false;
    CheckGdiplusStatus(mPath.Record(GdipClosePathFigure(mPath.get())));
    mCurrent = mFigureStart;
}

void OSPathInterface::AddMove(const PointT<float>& p)
{
    if (!mFigureFresh)
        CheckGdiplusStatus(mPath.Record(GdipClosePathFigure(mPath.get())));
    mFigureFresh = true;
    mFigureStart = p;
    mCurrent = p;
}

void OSPathInterface::AddLine(const PointT<float>& p)
{
    mFigureFresh = false;
    CheckGdiplusStatus(mPath.Record(GdipAddPathLine(mPath.get(), mCurrent.x, mCurrent.y, p.x, p.y)));
    mCurrent = p;
}

void OSPathInterface::AddBezier(const PointT<float>& c1, const PointT<float>& c2, const PointT<float>& end)
{
    mFigureFresh = false;
    CheckGdiplusStatus(mPath.Record(
        GdipAddPathBezier(mPath.get(), mCurrent.x, mCurrent.y, c1.x, c1.y, c2.x, c2.y, end.x, end.y)));
    mCurrent = end;
}

void OSPathInterface::AddRectangle(const RectT<float>& r)
{
    mFigureFresh = false;
    CheckGdiplusStatus(mPath.Record(GdipAddPathRectangle(mPath.get(), r.left, r.top, r.width, r.height)));
    mFigureStart = PointT<float>(r.left, r.top);
    mCurrent = mFigureStart;
}

} // namespace pinxel
} // namespace zarnui
