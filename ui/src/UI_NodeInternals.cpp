#include "UI_NodeInternals_Private.h"

#include "UI_NodeManager.h"

namespace zarnui {
namespace ui {

void ShowStandardCursor()
{
    if (UI_NodeManager* m = UI_NodeManager::Get())
        m->GetResourceManager()->DisplayCursor(utility::kCursorArrow);
}

} // namespace ui
} // namespace zarnui
