// The GDI+ path of the drawing layer. Besides the GDI+ path it tracks the
// current point and figure start, which GDI+ paths do not expose the way the
// drawing interfaces use them, and whether every coordinate so far was an
// integer, so that surfaces can skip the half-pixel shift. It also keeps the
// calls that built it, in order: a surface that keeps drawings compares them
// with the ones that made a kept drawing, and can build the path again as it
// was at any earlier length.
#pragma once

#include "GdiPlusSupport.h"
#include "PinxelInterfaces.h"

#include <initializer_list>
#include <vector>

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

    // The GDI+ path of every call so far; the calls reach it only now.
    Gdiplus::GpPath* GetGdiplusPath() const;
    // True while only integer operations were used.
    bool IsWholePixel() const { return mWholePixel; }
    PointT<float> GetCurrentPoint() const;

    // The calls so far, each a code and its arguments (integer calls have
    // codes of their own, since they keep the whole-pixel flag).
    const std::vector<float>& GetCalls() const { return mCalls; }
    // A new path made by the first length entries of the calls of this one.
    OSPathInterface* CopyOfFirstCalls(std::size_t length) const;
    // True when the first length entries make one axis-aligned rectangle
    // (AddRect, or a move and three lines closed), which then goes to r.
    bool IsRectangle(std::size_t length, RectT<float>* r) const;
    // Every point the first length entries can reach lies in the bounds
    // (an arc counts its whole circle); false for an empty path.
    bool GetReach(std::size_t length, RectT<float>* bounds) const;

private:
    void AddMove(const PointT<float>& p);
    void AddLine(const PointT<float>& p);
    void AddBezier(const PointT<float>& c1, const PointT<float>& c2, const PointT<float>& end);
    void AddRectangle(const RectT<float>& r);

    void Note(float code, std::initializer_list<float> arguments);
    // Makes the calls not yet made on the GDI+ path.
    void Apply() const;

    std::vector<float> mCalls;
    bool mWholePixel;
    bool mFigureFresh; // a MoveTo and nothing added since
    PointT<float> mFigureStart;
    mutable PointT<float> mCurrent;
    // After an arc the current point is the GDI+ path's last point.
    mutable bool mCurrentPending;
    // The GDI+ path, the calls made on it so far, and where they left it.
    mutable GdiPlusPtr<Gdiplus::GpPath> mPath;
    mutable std::size_t mApplied;
    mutable bool mBuiltFresh;
    mutable PointT<float> mBuiltStart;
    mutable PointT<float> mBuiltCurrent;
};

} // namespace pinxel
} // namespace zarnui
