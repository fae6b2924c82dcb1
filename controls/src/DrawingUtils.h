// The free drawing functions every control paints itself with: rectangle and
// rounded-rectangle paths, solid, outlined and gradient fills, the bevel band
// and one line of text on a computed baseline. They take colours, not theme
// ids; looking colours up is the caller's business. Every call makes its own
// drawing objects and releases them before it returns, also when a drawing
// error passes.
#pragma once

#include "PinxelHandles.h"
#include "PinxelInterfaces.h"
#include "UI_CoreTypes.h"
#include "ZarnUIAPI.h"

namespace zarnui {
namespace utils {

// Four values for the edges of a rectangle, in the order left, top, right,
// bottom. A corner of a rounded rectangle is rounded only when both edges
// that meet there are true.
template <class T>
struct FourEdgeTupleT {
    T left;
    T top;
    T right;
    T bottom;

    FourEdgeTupleT() : left(), top(), right(), bottom() {}
    FourEdgeTupleT(T l, T t, T r, T b) : left(l), top(t), right(r), bottom(b) {}

    bool operator==(const FourEdgeTupleT& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const FourEdgeTupleT& o) const { return !(*this == o); }
};

// Every corner rounded.
inline FourEdgeTupleT<bool> AllEdges()
{
    return FourEdgeTupleT<bool>(true, true, true, true);
}

// One closed figure: top-left, top-right, bottom-right, bottom-left.
ZARNUI_API void FormRect(pinxel::PathP& path, const RectT<float>& r);

ZARNUI_API void DrawRoundedFill(pinxel::Pinxel* context, const RectT<float>& r, const pinxel::ColorRGBA& colour,
                                float radius, const FourEdgeTupleT<bool>& edges);
// The stroke of the given width lies inside the rectangle.
ZARNUI_API void DrawOutline(pinxel::Pinxel* context, const RectT<float>& r, const pinxel::ColorRGBA& colour,
                            float radius, const FourEdgeTupleT<bool>& edges, float width);
// Covers the rectangle with one stroke as wide as the rectangle is high.
ZARNUI_API void DrawLineRect(pinxel::Pinxel* context, const RectT<float>& r, const pinxel::ColorRGBA& colour);

// Three-stop gradients of c0 and c1 (their midpoint at the middle position)
// across the rectangle in the direction of the angle: 0 from the left edge,
// 90 from the bottom, 180 from the right, 270 (or -90) from the top. Any
// angle that is not a multiple of 90 breaks the input contract. Without
// gradient support the shape is filled with c0 + (c1 - c0) x the theme
// brightness.
ZARNUI_API void DrawGradient(pinxel::Pinxel* context, const RectT<float>& r, const pinxel::ColorRGBA& c0,
                             const pinxel::ColorRGBA& c1, float middle, int angle);
ZARNUI_API void DrawRoundedGradient(pinxel::Pinxel* context, const RectT<float>& r, float radius,
                                    const pinxel::ColorRGBA& c0, const pinxel::ColorRGBA& c1, float middle,
                                    int angle, const FourEdgeTupleT<bool>& edges);
ZARNUI_API void DrawRoundedGradient(pinxel::Pinxel* context, const RectT<float>& r, float radius,
                                    const pinxel::ColorRGBA& c0, const pinxel::ColorRGBA& c1, float middle,
                                    int angle);

// One line of text in the regular style of the family, on the label
// baseline of the rectangle, anchored at its left edge, centre or right edge
// by the alignment. A null text or a font size of 0 draws nothing.
ZARNUI_API void DrawTextW(pinxel::Pinxel* context, const unsigned short* fontName, const pinxel::ColorRGBA& colour,
                          const unsigned short* text, const RectT<float>& r, float fontSize,
                          pinxel::TextAlignment align, pinxel::TextTruncation truncation);
// The same, first in the shadow colour shifted down by the offset.
ZARNUI_API void DrawTextWithShadow(pinxel::Pinxel* context, const unsigned short* fontName,
                                   const pinxel::ColorRGBA& textColour, const pinxel::ColorRGBA& shadowColour,
                                   const unsigned short* text, const RectT<float>& r, float fontSize,
                                   float shadowOffset, pinxel::TextAlignment align,
                                   pinxel::TextTruncation truncation);

} // namespace utils

// A new path from the supplier in the handle, holding a rectangle whose four
// corners are one cubic Bezier each, the radius clamped to half of each side.
// A radius of 0 or less adds the plain rectangle.
ZARNUI_API void GetRoundedRectPath(const pinxel::SupplierInterface* supplier, const RectT<float>& r, float radius,
                                   pinxel::PathP* path);

// The baseline that centres a line of the font's ascent and descent in the
// rectangle, on a whole unit.
ZARNUI_API float GetFontBaseline(const pinxel::FontP& font, const RectT<float>& r);

// List boxes draw no shadow in this look.
ZARNUI_API void DrawListBoxShadow(const RectT<float>& r, pinxel::Pinxel* context);

namespace controls {

// A rounded rectangle of circular arcs, rounding only the corners the edges
// select; the radius is not limited by the size. A radius below the float
// epsilon forms the plain rectangle.
ZARNUI_API void FormRoundedRect(pinxel::PathP& path, const RectT<float>& r, float radius,
                                const utils::FourEdgeTupleT<bool>& edges);
ZARNUI_API void FormRoundedRect(pinxel::PathP& path, const RectT<float>& r, float radius);

ZARNUI_API void FillRectColor(pinxel::Pinxel* context, const RectT<float>& r, const pinxel::ColorRGBA& colour);

// The gradient fills (winding). Without gradient support each fills the path
// with its first colour blended towards its last by the theme brightness.
ZARNUI_API void FillPathGradient(pinxel::Pinxel* context, const pinxel::PathP& path, const PointT<float>& start,
                                 const PointT<float>& end, const pinxel::ColorRGBA& c0,
                                 const pinxel::ColorRGBA& c1);
ZARNUI_API void FillPathMultiGradient(pinxel::Pinxel* context, const pinxel::PathP& path, const PointT<float>& start,
                                      const PointT<float>& end, const pinxel::ColorRGBA* colours,
                                      const float* positions, long count);
// See utils::DrawGradient for the angle; with gradients, a rectangle less
// than 1e-12 wide or high draws nothing.
ZARNUI_API void FillPathAngleGradient(pinxel::Pinxel* context, const RectT<float>& r, const pinxel::PathP& path,
                                      const pinxel::ColorRGBA& c0, const pinxel::ColorRGBA& c1, float middle,
                                      int angle);

// A narrow band with crescent ends for bevel highlights and shadows. Upright
// it runs down from the anchor for the length and lies right of it (left
// when mirrored), covering the strip from radius to twice the radius away;
// not vertical it runs from the anchor to the left and lies below it (above
// when mirrored).
ZARNUI_API void DrawBand(pinxel::Pinxel* context, const PointT<float>& anchor, float radius, float length,
                         bool vertical, bool mirrored, const pinxel::ColorRGBA& colour);

// The font baseline raised by a tenth of a unit before the rounding: where
// labels sit.
ZARNUI_API float GetLabelBaseline(const pinxel::FontP& font, const RectT<float>& r);

// x + (y - x) x amount, per component including alpha.
ZARNUI_API pinxel::ColorRGBA BlendColors(const pinxel::ColorRGBA& x, const pinxel::ColorRGBA& y, float amount);
// The mean of the two colours, per component including alpha.
ZARNUI_API pinxel::ColorRGBA MidpointColor(const pinxel::ColorRGBA& c0, const pinxel::ColorRGBA& c1);

} // namespace controls
} // namespace zarnui
