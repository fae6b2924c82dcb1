// The GDI+ objects inside the caller's pens, brushes, shaders and paths.
// Each conversion raises 101/30 (the foreign-object key) for an object of
// another back end, before anything is drawn.
#pragma once

#include "GdiPlusSupport.h"
#include "PinxelInterfaces.h"

namespace zarnui {
namespace pinxel {

Gdiplus::GpBrush* GetGdiplusBrush(const BrushInterface& brush);
Gdiplus::GpBrush* GetGdiplusBrush(const ShaderInterface& shader);
Gdiplus::GpPen* GetGdiplusPen(const PenInterface& pen);
// wholePixel (when not null) tells whether the path was built from integer
// coordinates only.
Gdiplus::GpPath* GetGdiplusPath(const PathInterface& path, bool* wholePixel);

} // namespace pinxel
} // namespace zarnui
