// Text drawing on GDI+ surfaces. Single lines are placed by their baseline
// and aligned at their anchor; longer texts are drawn with trailing padding
// (clipped away) so that GDI+ lays out the last glyph exactly as measured.
#pragma once

#include "GdiPlusFont.h"
#include "OSSurface.h"

namespace zarnui {
namespace pinxel {

// Layout width 0: one line whose baseline starts (left), is centred on
// (centre) or ends at (right) the anchor. Otherwise the text wrapped to the
// width, its first line's top at the anchor, each line aligned within the
// width. A null or empty text draws nothing and leaves the surface as it was.
ZARNUI_API void DrawTextOnSurface(OSSurfaceInterface& surface, const BrushInterface& brush,
                                  const FontInterface& font, const unsigned short* text,
                                  const PointT<float>& anchor, TextAlignment alignment, float layoutWidth);

// Narrows the surface's clip to the box a padded line is drawn in: from the
// origin, the font size plus the width wide and twice the font size high.
ZARNUI_API void ClipToTextBox(const PointT<float>& origin, OSSurfaceInterface& surface,
                              const OSFontInterface& font, float width);

} // namespace pinxel
} // namespace zarnui
