#include "GdiPlusPath.h"

#include <algorithm>
#include <memory>

namespace zarnui {
namespace pinxel {

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

PointT<float> ToFloat(const PointT<long>& p) { return PointT<float>(float(p.x), float(p.y)); }

// Codes of the calls a path keeps; the integer calls leave the whole-pixel
// flag set, so they have codes of their own.
enum PathCall {
    kCallMoveTo = 1,
    kCallLineTo,
    kCallBezierTo,
    kCallAddRect,
    kCallAddArc,
    kCallClose,
    kCallMoveToWhole,
    kCallLineToWhole,
    kCallBezierToWhole,
    kCallAddRectWhole
};

// The arguments each code takes.
std::size_t ArgumentCount(int code)
{
    switch (code) {
    case kCallMoveTo:
    case kCallLineTo:
    case kCallMoveToWhole:
    case kCallLineToWhole:
        return 2;
    case kCallBezierTo:
    case kCallBezierToWhole:
        return 6;
    case kCallAddRect:
    case kCallAddRectWhole:
        return 4;
    case kCallAddArc:
        return 5;
    default:
        return 0;
    }
}

} // namespace

OSPathInterface::OSPathInterface()
    : mWholePixel(true), mFigureFresh(false), mCurrentPending(false), mApplied(0), mBuiltFresh(false)
{
    CheckGdiplusStatus(mPath.Record(GdipCreatePath(FillModeWinding, mPath.out())));
}

OSPathInterface::~OSPathInterface() {}

void OSPathInterface::Note(float code, std::initializer_list<float> arguments)
{
    mCalls.push_back(code);
    mCalls.insert(mCalls.end(), arguments.begin(), arguments.end());
}

void OSPathInterface::MoveTo(const PointT<long>& p)
{
    const PointT<float> f = ToFloat(p);
    Note(kCallMoveToWhole, {f.x, f.y});
    AddMove(f);
}

void OSPathInterface::MoveTo(const PointT<float>& p)
{
    mWholePixel = false;
    Note(kCallMoveTo, {p.x, p.y});
    AddMove(p);
}

void OSPathInterface::LineTo(const PointT<long>& p)
{
    const PointT<float> f = ToFloat(p);
    Note(kCallLineToWhole, {f.x, f.y});
    AddLine(f);
}

void OSPathInterface::LineTo(const PointT<float>& p)
{
    mWholePixel = false;
    Note(kCallLineTo, {p.x, p.y});
    AddLine(p);
}

void OSPathInterface::BezierTo(const PointT<long>& control1, const PointT<long>& control2, const PointT<long>& end)
{
    const PointT<float> c1 = ToFloat(control1), c2 = ToFloat(control2), e = ToFloat(end);
    Note(kCallBezierToWhole, {c1.x, c1.y, c2.x, c2.y, e.x, e.y});
    AddBezier(c1, c2, e);
}

void OSPathInterface::BezierTo(const PointT<float>& control1, const PointT<float>& control2,
                               const PointT<float>& end)
{
    mWholePixel = false;
    Note(kCallBezierTo, {control1.x, control1.y, control2.x, control2.y, end.x, end.y});
    AddBezier(control1, control2, end);
}

void OSPathInterface::AddRect(const RectT<long>& r)
{
    const RectT<float> f(float(r.left), float(r.top), float(r.width), float(r.height));
    Note(kCallAddRectWhole, {f.left, f.top, f.width, f.height});
    AddRectangle(f);
}

void OSPathInterface::AddRect(const RectT<float>& r)
{
    mWholePixel = false;
    Note(kCallAddRect, {r.left, r.top, r.width, r.height});
    AddRectangle(r);
}

void OSPathInterface::AddArc(const PointT<float>& centre, float radius, float startAngle, float sweepAngle)
{
    mWholePixel = false;
    Note(kCallAddArc, {centre.x, centre.y, radius, startAngle, sweepAngle});
    mFigureFresh = false;
    // Where the arc ends is GDI+'s to say: known once the path is built.
    mCurrentPending = true;
}

void OSPathInterface::Close()
{
    Note(kCallClose, {});
    mFigureFresh = false;
    mCurrent = mFigureStart;
    mCurrentPending = false;
}

void OSPathInterface::AddMove(const PointT<float>& p)
{
    mFigureFresh = true;
    mFigureStart = p;
    mCurrent = p;
    mCurrentPending = false;
}

void OSPathInterface::AddLine(const PointT<float>& p)
{
    mFigureFresh = false;
    mCurrent = p;
    mCurrentPending = false;
}

void OSPathInterface::AddBezier(const PointT<float>&, const PointT<float>&, const PointT<float>& end)
{
    mFigureFresh = false;
    mCurrent = end;
    mCurrentPending = false;
}

void OSPathInterface::AddRectangle(const RectT<float>& r)
{
    mFigureFresh = false;
    mFigureStart = PointT<float>(r.left, r.top);
    mCurrent = mFigureStart;
    mCurrentPending = false;
}

PointT<float> OSPathInterface::GetCurrentPoint() const
{
    if (mCurrentPending) {
        Apply();
        mCurrent = mBuiltCurrent;
        mCurrentPending = false;
    }
    return mCurrent;
}

Gdiplus::GpPath* OSPathInterface::GetGdiplusPath() const
{
    Apply();
    return mPath.get();
}

void OSPathInterface::Apply() const
{
    // The calls reach GDI+ only when the path is drawn, clipped with or
    // asked where an arc ended: a path a kept drawing only describes never
    // costs GDI+ anything. Figures are made exactly as the calls would have
    // made them one by one.
    while (mApplied < mCalls.size()) {
        const int code = int(mCalls[mApplied]);
        const float* a = &mCalls[mApplied] + 1;
        switch (code) {
        case kCallMoveTo:
        case kCallMoveToWhole:
            if (!mBuiltFresh)
                CheckGdiplusStatus(mPath.Record(GdipClosePathFigure(mPath.get())));
            mBuiltFresh = true;
            mBuiltStart = mBuiltCurrent = PointT<float>(a[0], a[1]);
            break;
        case kCallLineTo:
        case kCallLineToWhole:
            mBuiltFresh = false;
            CheckGdiplusStatus(
                mPath.Record(GdipAddPathLine(mPath.get(), mBuiltCurrent.x, mBuiltCurrent.y, a[0], a[1])));
            mBuiltCurrent = PointT<float>(a[0], a[1]);
            break;
        case kCallBezierTo:
        case kCallBezierToWhole:
            mBuiltFresh = false;
            CheckGdiplusStatus(mPath.Record(GdipAddPathBezier(mPath.get(), mBuiltCurrent.x, mBuiltCurrent.y, a[0],
                                                              a[1], a[2], a[3], a[4], a[5])));
            mBuiltCurrent = PointT<float>(a[4], a[5]);
            break;
        case kCallAddRect:
        case kCallAddRectWhole:
            mBuiltFresh = false;
            CheckGdiplusStatus(mPath.Record(GdipAddPathRectangle(mPath.get(), a[0], a[1], a[2], a[3])));
            mBuiltStart = mBuiltCurrent = PointT<float>(a[0], a[1]);
            break;
        case kCallAddArc: {
            const bool afterMove = mBuiltFresh;
            mBuiltFresh = false;
            const float x = a[0], y = a[1], radius = a[2];
            if (afterMove) {
                // GDI+ would start the figure at the arc; the drawing layer's
                // pie shapes expect it to start at the centre.
                CheckGdiplusStatus(mPath.Record(GdipAddPathLine(mPath.get(), x, y, x, y)));
            }
            CheckGdiplusStatus(mPath.Record(
                GdipAddPathArc(mPath.get(), x - radius, y - radius, 2 * radius, 2 * radius, a[3], a[4])));
            GpPointF last;
            if (mPath.Record(GdipGetPathLastPoint(mPath.get(), &last)) == Ok)
                mBuiltCurrent = PointT<float>(last.X, last.Y);
            break;
        }
        default:
            mBuiltFresh = false;
            CheckGdiplusStatus(mPath.Record(GdipClosePathFigure(mPath.get())));
            mBuiltCurrent = mBuiltStart;
            break;
        }
        mApplied += 1 + ArgumentCount(code);
    }
}

OSPathInterface* OSPathInterface::CopyOfFirstCalls(std::size_t length) const
{
    std::unique_ptr<OSPathInterface> copy(new OSPathInterface);
    std::size_t i = 0;
    while (i < length && i < mCalls.size()) {
        const int code = int(mCalls[i]);
        const float* a = &mCalls[i] + 1;
        switch (code) {
        case kCallMoveTo:
            copy->MoveTo(PointT<float>(a[0], a[1]));
            break;
        case kCallMoveToWhole:
            copy->MoveTo(PointT<long>(long(a[0]), long(a[1])));
            break;
        case kCallLineTo:
            copy->LineTo(PointT<float>(a[0], a[1]));
            break;
        case kCallLineToWhole:
            copy->LineTo(PointT<long>(long(a[0]), long(a[1])));
            break;
        case kCallBezierTo:
            copy->BezierTo(PointT<float>(a[0], a[1]), PointT<float>(a[2], a[3]), PointT<float>(a[4], a[5]));
            break;
        case kCallBezierToWhole:
            copy->BezierTo(PointT<long>(long(a[0]), long(a[1])), PointT<long>(long(a[2]), long(a[3])),
                           PointT<long>(long(a[4]), long(a[5])));
            break;
        case kCallAddRect:
            copy->AddRect(RectT<float>(a[0], a[1], a[2], a[3]));
            break;
        case kCallAddRectWhole:
            copy->AddRect(RectT<long>(long(a[0]), long(a[1]), long(a[2]), long(a[3])));
            break;
        case kCallAddArc:
            copy->AddArc(PointT<float>(a[0], a[1]), a[2], a[3], a[4]);
            break;
        default:
            copy->Close();
            break;
        }
        i += 1 + ArgumentCount(code);
    }
    return copy.release();
}

bool OSPathInterface::IsRectangle(std::size_t length, RectT<float>* r) const
{
    if (length > mCalls.size())
        return false;
    const float* c = mCalls.data();
    if (length == 5 && (int(c[0]) == kCallAddRect || int(c[0]) == kCallAddRectWhole)) {
        if (!(c[3] >= 0 && c[4] >= 0))
            return false;
        *r = RectT<float>(c[1], c[2], c[3], c[4]);
        return true;
    }
    // A move, three lines and the close: the corners in either turning
    // direction, each edge along an axis.
    if (length != 3 + 3 * 3 + 1)
        return false;
    const bool calls = (int(c[0]) == kCallMoveTo || int(c[0]) == kCallMoveToWhole) &&
                       (int(c[3]) == kCallLineTo || int(c[3]) == kCallLineToWhole) &&
                       (int(c[6]) == kCallLineTo || int(c[6]) == kCallLineToWhole) &&
                       (int(c[9]) == kCallLineTo || int(c[9]) == kCallLineToWhole) && int(c[12]) == kCallClose;
    if (!calls)
        return false;
    const float x[4] = {c[1], c[4], c[7], c[10]};
    const float y[4] = {c[2], c[5], c[8], c[11]};
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        if (!(x[i] == x[j]) == !(y[i] == y[j]))
            return false; // every edge changes exactly one coordinate
    }
    const float left = std::min(std::min(x[0], x[1]), std::min(x[2], x[3]));
    const float right = std::max(std::max(x[0], x[1]), std::max(x[2], x[3]));
    const float top = std::min(std::min(y[0], y[1]), std::min(y[2], y[3]));
    const float bottom = std::max(std::max(y[0], y[1]), std::max(y[2], y[3]));
    for (int i = 0; i < 4; ++i)
        if ((x[i] != left && x[i] != right) || (y[i] != top && y[i] != bottom))
            return false;
    *r = RectT<float>(left, top, right - left, bottom - top);
    return true;
}

bool OSPathInterface::GetReach(std::size_t length, RectT<float>* bounds) const
{
    bool any = false;
    float left = 0, top = 0, right = 0, bottom = 0;
    auto add = [&](float x, float y) {
        if (!any) {
            left = right = x;
            top = bottom = y;
            any = true;
            return;
        }
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    };
    // A figure that starts with a line or curve starts where the path stood,
    // at first the origin.
    add(0, 0);
    bool first = true;
    std::size_t i = 0;
    while (i < length && i < mCalls.size()) {
        const int code = int(mCalls[i]);
        const float* a = &mCalls[i] + 1;
        if (first && (code == kCallMoveTo || code == kCallMoveToWhole || code == kCallAddRect ||
                      code == kCallAddRectWhole)) {
            any = false; // the origin is never reached
        }
        first = false;
        switch (code) {
        case kCallAddRect:
        case kCallAddRectWhole:
            add(a[0], a[1]);
            add(a[0] + a[2], a[1] + a[3]);
            break;
        case kCallAddArc:
            add(a[0] - a[2], a[1] - a[2]);
            add(a[0] + a[2], a[1] + a[2]);
            break;
        default: // points in pairs: moves, lines, curves (a curve stays inside its control points)
            for (std::size_t k = 0; k + 1 < ArgumentCount(code); k += 2)
                add(a[k], a[k + 1]);
            break;
        }
        i += 1 + ArgumentCount(code);
    }
    if (!any || !(left == left) || !(top == top) || !(right == right) || !(bottom == bottom))
        return false;
    *bounds = RectT<float>(left, top, right - left, bottom - top);
    return true;
}

} // namespace pinxel
} // namespace zarnui
