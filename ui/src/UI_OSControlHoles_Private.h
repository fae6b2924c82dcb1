// Where a node's drawing must leave the native child windows of its
// descendants alone; shared by the tree's drawing and the window's paint.
#pragma once

#include "UI_Node.h"

#include <vector>

namespace zarnui {
namespace ui {

// The rectangles, in the node's own coordinates, that the native child
// windows of its descendants cover (UI_Node::UI_GetOSControlClipRects).
std::vector<RectT<float>> OSControlHolesOf(const UI_Node& node);

} // namespace ui
} // namespace zarnui
