// The colour-change map of a control: theme colour ids replaced by others,
// so that one control can draw in colours of its own without a theme of its
// own. The shared drawing routines pass every colour id through it.
#pragma once

#include "ZarnUIAPI.h"

#include <map>

namespace zarnui {
namespace controls {

// Theme colour id to the id that replaces it.
typedef std::map<unsigned, unsigned> UI_ColorChangeMap;

// The replacement of the id when the map is given and holds one, else the
// id itself.
ZARNUI_API unsigned UI_GetColorFromChangeMap(unsigned id, const std::map<unsigned, unsigned>* map);

} // namespace controls
} // namespace zarnui
