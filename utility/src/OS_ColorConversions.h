// The library's conversions between its colours and native colour values
// (COLORREF: red in the lowest byte, then green, then blue). The core
// library's ZARNtoWIN and WINtoZARN convert points and rectangles.
#pragma once

#include "PinxelTypes.h"
#include "ZarnUIAPI.h"

namespace zarnui {
namespace utility {

// Each component to the nearest of 0 to 255; alpha is dropped. Components
// outside 0 to 1 count as 0 or 1, so an overshoot of white stays white.
ZARNUI_API unsigned long ZARNtoWIN(const pinxel::ColorRGBA& colour);
// Opaque, each component the byte over 255.
ZARNUI_API pinxel::ColorRGBA WINtoZARN(unsigned long colour);

} // namespace utility
} // namespace zarnui
