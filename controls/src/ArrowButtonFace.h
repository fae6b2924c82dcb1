// The small triangle arrow with its drop shadow that scroll-bar buttons and
// path-bar arrows paint on their faces. It is drawn in a unit square mapped
// onto the face rectangle, so it scales with the button; the shadow lies
// below the arrow on screen, or above it when the theme's icons are dark.
// Colours come straight from the theme: 155 at the tip and 156 at the base
// of the arrow, 159 for the shadow; 157, 158 and 160 when disabled.
#pragma once

#include "PinxelInterfaces.h"
#include "UI_CoreTypes.h"
#include "ZarnUIAPI.h"

namespace zarnui {
namespace controls {

// Vertical arrows point down (up when reversed), horizontal ones right (left
// when reversed). A rectangle without area draws nothing. The context with
// its surface and supplier is required and the rectangle finite (105/25).
ZARNUI_API void DrawArrowButtonFace(bool disabled, bool vertical, bool reversed, const RectT<float>& rect,
                                    pinxel::Pinxel* context);

} // namespace controls
} // namespace zarnui
