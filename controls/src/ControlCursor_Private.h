// Controls show their cursors by resource id through the node manager's
// resource manager; without a node manager there is nothing to show them on.
#pragma once

#include "ResourceManager.h"
#include "UI_NodeManager.h"

namespace zarnui {
namespace controls {

inline void ShowControlCursor(int id)
{
    if (const ui::UI_NodeManager* manager = ui::UI_NodeManager::GetConst())
        manager->GetResourceManager()->DisplayCursor(id);
}

} // namespace controls
} // namespace zarnui
