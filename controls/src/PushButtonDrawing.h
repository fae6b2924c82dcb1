// The look of every push-style button: the frame and background layers in
// theme gradients with the face content painted by a functor, and the
// one-line label with its drop shadow. Theme colour ids pass through the
// control's colour-change map (null leaves them unchanged) before the theme
// lookup. Control state bits: 1 down, 2 mouse over, 4 disabled, 8 keyboard
// focus.
#pragma once

#include "DrawButtonFace.h"
#include "DrawingUtils.h"

#include <map>

namespace zarnui {
namespace controls {

// The frame, then the face content, for the whole button rectangle; with
// square left corners the two left corners of every layer and outline stay
// square.
ZARNUI_API void DrawPushButton(Flags<unsigned long> state, bool drawFrame, bool defaultAppearance,
                               const RectT<float>& rect, const PointT<float>& contentOffset, pinxel::Pinxel* context,
                               bool squareLeftCorners, const DrawButtonFace& face,
                               const std::map<unsigned, unsigned>* colourMap);

// Without the frame only the face runs, clipped to the whole rectangle;
// with it the face is clipped to the inside of the frame. A null face paints
// the frame alone.
ZARNUI_API void DrawButtonFrame(pinxel::Pinxel* context, const RectT<float>& rect, const PointT<float>& contentOffset,
                                Flags<unsigned long> state, bool drawFrame, bool defaultAppearance,
                                const utils::FourEdgeTupleT<bool>& edges,
                                const std::map<unsigned, unsigned>* colourMap, const DrawButtonFace* face);

// The label in the state's text and shadow colours, their alpha multiplied
// by the opacity. A null text or a font size of 0 draws nothing.
ZARNUI_API void DrawButtonLabel(pinxel::Pinxel* context, Flags<unsigned long> state, const RectT<float>& rect,
                                const PointT<float>& offset, const unsigned short* text, float fontSize, float indent,
                                pinxel::TextAlignment align, float opacity,
                                const std::map<unsigned, unsigned>* colourMap);
// The label fully opaque and anti-aliased.
ZARNUI_API void DrawButtonLabelSmooth(pinxel::Pinxel* context, Flags<unsigned long> state, const RectT<float>& rect,
                                      const PointT<float>& offset, const unsigned short* text, float fontSize,
                                      float indent, pinxel::TextAlignment align,
                                      const std::map<unsigned, unsigned>* colourMap);

// One line in the theme's label font on the label baseline: centred, or
// indented from the left or right edge; the shadow one unit below the text
// (above it when the theme is dark).
ZARNUI_API void DrawLabelWithShadow(const RectT<float>& rect, pinxel::Pinxel* context, const unsigned short* text,
                                    unsigned shadowColourId, unsigned textColourId, const PointT<float>& offset,
                                    float fontSize, float indent, pinxel::TextAlignment align, float opacity,
                                    const std::map<unsigned, unsigned>* colourMap);

} // namespace controls
} // namespace zarnui
