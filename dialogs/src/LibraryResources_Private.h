// Not part of the API: where the library's own dialogs find their
// definitions.
#pragma once

#include "ResourceManager.h"
#include "UI_NodeManager.h"

namespace zarnui {
namespace dialogs {

// The node manager's resources, which hold the definitions of the library's
// dialogs. Without a node manager, or one without resources, "Unable to
// access resource." (105/20), before any window is made.
inline const utility::ResourceManager* LibraryResources()
{
    const ui::UI_NodeManager* manager = ui::UI_NodeManager::GetConst();
    if (!manager)
        utility::ThrowUnableToAccessResource();
    return manager->GetResourceManager();
}

} // namespace dialogs
} // namespace zarnui
