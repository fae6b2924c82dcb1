// The GDI+ pen of the drawing layer: one flat-API pen, made by the GDI+
// supplier and handed back to a GDI+ surface to stroke paths.
#pragma once

#include "GdiPlusSupport.h"
#include "PinxelInterfaces.h"

namespace zarnui {
namespace pinxel {

class ZARNUI_API OSPenInterface : public PenInterface {
public:
    // Miter limit 3, miter joins, flat caps; a failing GDI+ call raises 101/30.
    OSPenInterface(const ColorRGBA& colour, float width);
    ~OSPenInterface() override;

    void SetWidth(float width) override;
    float GetWidth() const override;
    void SetMiterLimit(float limit) override;
    float GetMiterLimit() const override;
    void SetLineJoin(LineJoin join) override;
    LineJoin GetLineJoin() const override;
    void SetLineCap(LineCap cap) override;
    LineCap GetLineCap() const override;
    void SetDashArray(const float* dashes, long count) override;
    // A null array or a count <= 0 raises 101/30.
    void GetDashArray(long count, float* dashes) const override;
    long GetDashCount() const override;

    Gdiplus::GpPen* GetGdiplusPen() const { return mPen.get(); }
    Gdiplus::ARGB GetColour() const { return mColour; }
    // Counts the changes since the pen was made: a kept drawing tells by it
    // whether the pen still strokes as it did.
    unsigned long GetChangeCount() const { return mChanges; }

private:
    GdiPlusPtr<Gdiplus::GpPen> mPen;
    Gdiplus::ARGB mColour;
    unsigned long mChanges;
};

} // namespace pinxel
} // namespace zarnui
