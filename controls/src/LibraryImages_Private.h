// Not part of the API: how the buttons that show the library's own pictures
// find them. Their supply functions compose a resource name from the state
// and take the picture from the node manager's image cache.
#pragma once

#include "PinxelInterfaces.h"
#include "UI_CoreTypes.h"

namespace zarnui {
namespace ui {
class UI_Node;
}
namespace controls {

// The name with "_D" appended when the theme asks for dark icons.
UTF8String WithIconTypeSuffix(UTF8String name);

// The drawing supplier of the window that hosts the node: only windows
// answer UI_GetDrawSupplier, so the nearest answer up the tree. Null outside
// any window.
const pinxel::SupplierInterface* HostDrawSupplier(const ui::UI_Node& node);

// The PNG of that name from the image cache, decoded by the supplier. Null
// without a supplier or a node manager, where nothing could draw it; a
// missing resource raises the image cache's error.
const pinxel::ImageInterface* GetLibraryImage(const pinxel::SupplierInterface* supplier, const UTF8String& name);

} // namespace controls
} // namespace zarnui
