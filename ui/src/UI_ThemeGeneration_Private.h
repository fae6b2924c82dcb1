// A count that changes whenever anything a drawing may read from the theme
// could have changed: a colour, font or brightness set, a change announced,
// a theme installed or ended. Pixels rendered under one count and kept for
// reuse by many controls are good only while it stands.
#pragma once

namespace zarnui {
namespace ui {
namespace detail {

unsigned long ThemeGeneration();

} // namespace detail
} // namespace ui
} // namespace zarnui
