// The look of list boxes: the background, the one-unit frame and each
// item's row. The list box and its items call these; the item's label is a
// static text child that paints after its row, so the row painter only
// tells it which colour to take. Colours come straight from the theme
// (233 background, 232 and 267 frame, 241 to 243 labels, 240 and 236
// separators) or, for highlighted and selected rows, from the caller.
#pragma once

#include "PinxelTypes.h"
#include "UI_CoreTypes.h"
#include "ZarnUIAPI.h"

namespace zarnui {

namespace pinxel {
class Pinxel;
}

namespace controls {

class UI_StaticText;

// Each painter requires a context, a finite rectangle and finite colours
// (105/25).
ZARNUI_API void DrawListBoxBackground(pinxel::Pinxel* context, const RectT<float>& rect);
// A square one-unit outline just inside the rectangle.
ZARNUI_API void DrawListBoxFrame(pinxel::Pinxel* context, const RectT<float>& rect, bool focused);
// The row in the highlight colour, else the selection colour, else the list
// background; the label (when given) takes the matching label colour 243,
// 242 or 241 for its next paint. Separators put a line in 240 along the
// top edge and one in 236 along the bottom.
ZARNUI_API void DrawListBoxItem(pinxel::Pinxel* context, const RectT<float>& rect, UI_StaticText* label,
                                bool highlighted, bool selected, const pinxel::ColorRGBA& highlightColour,
                                const pinxel::ColorRGBA& selectionColour, bool separators);

} // namespace controls
} // namespace zarnui
