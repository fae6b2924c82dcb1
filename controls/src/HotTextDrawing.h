// The painter of hot text, the clickable value text of the value controls:
// the value in the theme's hot-text colour of the state over a dotted
// underline, the unit label after it, and a filled background behind the
// value while it has the keyboard focus. UI_HotText and UI_HotTextButton
// paint through it; where the value and the label go comes from
// UI_HotText::UI_TextRectStatic.
#pragma once

#include "PinxelTypes.h"
#include "UI_ControlAlignment.h"
#include "UI_CoreTypes.h"
#include "ZarnUIAPI.h"

#include <map>

namespace zarnui {

namespace pinxel {
class Pinxel;
}

namespace controls {

// Paints the text (and the label, when not null) inside the rectangle,
// clipped to it, with the control state bits of UI_ControlView (disabled,
// then focus, then mouse over pick the colours; the focus fill shows in any
// state that has the focus bit). Each theme colour id goes through the
// colour-change map first. The text is set in theme font slot 6 in the style
// (null for the plain one). The unused flag is kept for the callers' sake.
// A null text or a font size of 0 draws nothing. The context is required,
// the rectangle finite, the size finite and not negative, the alignment and
// the truncation in their lists (105/25).
ZARNUI_API void DrawHotText(const RectT<float>& rect, ControlAlignment align, Flags<unsigned long> state,
                            const unsigned short* text, const unsigned short* label, float fontSize,
                            pinxel::Pinxel* context, bool unused, const unsigned short* fontStyle,
                            pinxel::TextTruncation truncation, const std::map<unsigned, unsigned>* colourMap);

} // namespace controls
} // namespace zarnui
