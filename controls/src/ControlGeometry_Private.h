// Not part of the API: the input checks and the rectangle arithmetic the
// controls and their painters share.
#pragma once

#include "PinxelTypes.h"
#include "UI_CoreTypes.h"
#include "UI_GeometryUtils.h"
#include "UI_Node.h"

#include <cmath>
#include <utility>

namespace zarnui {
namespace controls {

inline bool IsFiniteRect(const RectT<float>& r)
{
    return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.width) && std::isfinite(r.height);
}

// Every edge on a whole pixel (false for NaN and infinities), as fills
// that go straight to a window's device need.
inline bool IsOnWholePixels(const RectT<float>& r)
{
    using zarncore::detail::IsWhole;
    return IsWhole(r.left) && IsWhole(r.top) && IsWhole(r.width) && IsWhole(r.height);
}

inline bool IsFiniteColour(const pinxel::ColorRGBA& c)
{
    return std::isfinite(c.red) && std::isfinite(c.green) && std::isfinite(c.blue) && std::isfinite(c.alpha);
}

inline bool IsFinitePoint(const PointT<float>& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Finite and not negative: a size, a font size.
inline bool IsLength(float v) { return std::isfinite(v) && v >= 0; }


inline bool HasArea(const RectT<float>& r) { return r.width > 0 && r.height > 0; }

// A labelled mark (a check box's box, a radio button's round button): the
// mark's square at the rectangle's top-left corner, and the label's
// rectangle the gap after it. A mark wider than the rectangle leaves the
// label the gap's negative width, from the gap past the rectangle's left.
inline std::pair<RectT<float>, RectT<float>> MarkAndLabelRects(float markSize, float gap, const RectT<float>& rect)
{
    const RectT<float> mark(rect.left, rect.top, markSize, markSize);
    if (markSize > rect.width)
        return std::make_pair(mark, RectT<float>(rect.left + gap, rect.top, -gap, rect.height));
    return std::make_pair(mark, RectT<float>(rect.left + markSize + gap, rect.top, rect.width - markSize - gap,
                                             rect.height));
}

// Painters that are not nodes clip as nodes do, with the node tree's own
// rectangle clip, which it keeps for its subclasses.
struct NodeClip : ui::UI_Node {
    using ui::UI_Node::UI_ClipToRect;
};

inline void ClipToRectAsNodesDo(const RectT<float>& rect, pinxel::Pinxel* context)
{
    NodeClip::UI_ClipToRect(rect, context);
}

} // namespace controls
} // namespace zarnui
