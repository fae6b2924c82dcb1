// The painters of round and framed controls. A radio button is drawn in a
// 14-unit design box scaled to its button size: the focus halo or the drop
// shadow, the pressed ring, the body gradient and the outline, then the dot
// when on, and its label beside it; disabled, the circle and the dot keep
// 0.55 of their theme alpha. The outline frame is the etched, rounded frame
// of outline boxes and radio groups: two one-unit strokes (theme colours 209
// and 208) offset by one unit, left out where a cut-out lies over them.
// Colours come straight from the theme by id. State bits: 1 down, 2 mouse
// over, 4 disabled, 8 keyboard focus.
#pragma once

#include "PinxelInterfaces.h"
#include "UI_CoreTypes.h"
#include "UI_RadioButton.h"
#include "ZarnUIAPI.h"

namespace zarnui {
namespace controls {

// The whole radio button, clipped to the rectangle; the button is no larger
// than the rectangle is high. The context is required and the sizes and the
// rectangle are finite, the font size not negative (105/25).
ZARNUI_API void DrawRadioButton(Flags<unsigned long> state, RadioValue value, const unsigned short* label,
                                float buttonSize, float fontSize, const RectT<float>& rect, pinxel::Pinxel* context);

// The round button in design coordinates: the box the design metrics were
// made for is (0, 0, 14, 14), the circles are placed around its centre.
ZARNUI_API void DrawRadioCircle(pinxel::Pinxel* context, const RectT<float>& designBox, Flags<unsigned long> state);
ZARNUI_API void DrawRadioDot(pinxel::Pinxel* context, const RectT<float>& designBox, Flags<unsigned long> state);
// One line on the label baseline of the rectangle, truncated with an
// ellipsis; nothing for a null label or a font size of 0.
ZARNUI_API void DrawRadioLabel(pinxel::Pinxel* context, const RectT<float>& textRect, Flags<unsigned long> state,
                               const unsigned short* label, float fontSize);

// The etched frame inside the rectangle less the insets, not drawn inside
// the cut-out (an empty cut-out leaves it whole). The context is required
// and every number is finite (105/25).
ZARNUI_API void DrawOutlineFrame(const RectT<float>& rect, const float& insetLeft, const float& insetTop,
                                 const float& insetRight, const float& insetBottom, const RectT<float>& cutOut,
                                 const float& radius, pinxel::Pinxel* context);

} // namespace controls
} // namespace zarnui
