// The drawings window paints keep for nodes without children (see
// PinxelDrawingCache.h): each node's looks stay until the node goes, the
// theme changes, or, beyond a budget for all of them, until they are the
// ones drawn longest ago. The budget keeps a long list scrolled from end to
// end from holding a look for every row it ever showed.
#pragma once

#include "ZarnUIAPI.h"

#include <cstddef>

namespace zarnui {
namespace ui {

// What all kept drawings may hold together, in bytes: about two screens of
// 1920 x 1080 pixels with the pixels they were drawn over.
const std::size_t kKeptDrawingsBudget = 32u * 1024u * 1024u;

// What they hold now, and for how many nodes.
ZARNUI_API std::size_t UI_GetKeptDrawingsBytes();
ZARNUI_API std::size_t UI_GetKeptDrawingsNodes();

} // namespace ui
} // namespace zarnui
