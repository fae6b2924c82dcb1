// GDI+ brushes of the drawing layer. OSBrushInterface owns any kind of GDI+
// brush; surfaces fill with it whether the caller holds it as a brush or,
// for the gradients, as a shader.
#pragma once

#include "GdiPlusSupport.h"
#include "PinxelInterfaces.h"

namespace zarnui {
namespace pinxel {

class ZARNUI_API OSBrushInterface : public BrushInterface {
public:
    ~OSBrushInterface() override;

    Gdiplus::GpBrush* GetGdiplusBrush() const { return mBrush.get(); }

protected:
    OSBrushInterface();

    GdiPlusPtr<Gdiplus::GpBrush> mBrush;
};

// A solid fill of one colour.
class ZARNUI_API OSSolidBrushInterface : public OSBrushInterface {
public:
    // 101/30 when GDI+ cannot make the brush.
    explicit OSSolidBrushInterface(const ColorRGBA& colour);
    ~OSSolidBrushInterface() override;
};

} // namespace pinxel
} // namespace zarnui
