// GDI+ brushes of the drawing layer. OSBrushInterface owns any kind of GDI+
// brush; surfaces fill with it whether the caller holds it as a brush or,
// for the gradients, as a shader.
#pragma once

#include "GdiPlusSupport.h"
#include "PinxelInterfaces.h"

#include <cstdint>
#include <vector>

namespace zarnui {
namespace pinxel {

class ZARNUI_API OSBrushInterface : public BrushInterface {
public:
    ~OSBrushInterface() override;

    Gdiplus::GpBrush* GetGdiplusBrush() const { return mBrush.get(); }
    // What the brush fills with, as words that two brushes share exactly
    // when they fill alike (its kind first); empty for a brush that cannot
    // tell, whose drawings are never kept.
    const std::vector<std::uint32_t>& GetDescription() const { return mDescription; }

protected:
    OSBrushInterface();

    GdiPlusPtr<Gdiplus::GpBrush> mBrush;
    std::vector<std::uint32_t> mDescription;
};

// Appends the float's bits to a description.
inline void DescribeFloat(std::vector<std::uint32_t>& words, float v)
{
    union {
        float f;
        std::uint32_t u;
    } bits;
    bits.f = v;
    words.push_back(bits.u);
}

// A solid fill of one colour.
class ZARNUI_API OSSolidBrushInterface : public OSBrushInterface {
public:
    // 101/30 when GDI+ cannot make the brush.
    explicit OSSolidBrushInterface(const ColorRGBA& colour);
    ~OSSolidBrushInterface() override;
};

} // namespace pinxel
} // namespace zarnui
