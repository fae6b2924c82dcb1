// The base look of the library's controls: the fixed colour of every theme
// colour id. Private to the theme; controls read colours through the theme.
#pragma once

#include "PinxelTypes.h"

namespace zarnui {
namespace ui {
namespace detail {

enum { kThemeTableColorCount = 310 };

// The table colour of an id below kThemeTableColorCount.
pinxel::ColorRGBA GetThemeTableColor(unsigned id);

} // namespace detail
} // namespace ui
} // namespace zarnui
