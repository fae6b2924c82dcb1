// Not part of the API: the input checks the static controls, the divider
// and the list painters share.
#pragma once

#include "PinxelTypes.h"
#include "UI_CoreTypes.h"

#include <cmath>

namespace zarnui {
namespace controls {

inline bool IsFiniteRect(const RectT<float>& r)
{
    return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.width) && std::isfinite(r.height);
}

inline bool IsFiniteColour(const pinxel::ColorRGBA& c)
{
    return std::isfinite(c.red) && std::isfinite(c.green) && std::isfinite(c.blue) && std::isfinite(c.alpha);
}

} // namespace controls
} // namespace zarnui
