// The GDI+ path of the drawing layer. Besides the GDI+ path it tracks the
// current point and figure start, which GDI+ paths do not expose the way the
// drawing interfaces use them, and whether every coordinate so far was an
// integer, so that surfaces can skip the half-pixel shift.
#pragma once

#include "GdiPlusSupport.h"
#include "PinxelInterfaces.h"

namespace zarnui {
namespace pinxel {

class ZARNUI_API OSPathInterface : public PathInterface {
public:
    // An empty path with winding fill; 101/30 when GDI+ cannot make it.
    OSPathInterface();
    ~OSPathInterface() override;

    // Closes the figure before it (unless nothing was added since the last
    // MoveTo); adds nothing itself.
    void MoveTo(const PointT<long>& p) override;
    void MoveTo(const PointT<float>& p) override;
    // Without a MoveTo these start at (0, 0).
    void LineTo(const PointT<long>& p) override;
    void LineTo(const PointT<float>& p) override;
    void BezierTo(const PointT<long>& control1, const PointT<long>& control2, const PointT<long>& end) override;
    void BezierTo(const PointT<float>& control1, const PointT<float>& control2, const PointT<float>& end) override;
    // A closed figure of its own; the current point becomes its top-left
    // corner.
    void AddRect(const RectT<long>& r) override;
    void AddRect(const RectT<float>& r) override;
    // Right after a MoveTo the figure begins at the centre.
    void AddArc(const PointT<float>& centre, float radius, float startAngle, float sweepAngle) override;
    // The current point goes back to the figure's start.
    void Close() override;

    Gdiplus::GpPath* GetGdiplusPath() const { return mPath.get(); }
    // True while only integer operations were used.
    bool IsWholePixel() const { return mWholePixel; }
    PointT<float> GetCurrentPoint() const { return mCurrent; }

private:
    void AddMove(const PointT<float>& p);
    void AddLine(const PointT<float>& p);
    void AddBezier(const PointT<float>& c1, const PointT<float>& c2, const PointT<float>& end);
    void AddRectangle(const RectT<float>& r);

    bool mWholePixel;
    bool mFigureFresh; // a MoveTo and nothing added since
    PointT<float> mFigureStart;
    PointT<float> mCurrent;
    GdiPlusPtr<Gdiplus::GpPath> mPath;
};

} // namespace pinxel
} // namespace zarnui
