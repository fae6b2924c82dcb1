#include "ActionPlayer.h"

namespace zarnui {
namespace automateui {

namespace {
HMENU__* gCurrentContextMenu = nullptr;
}

void ActionPlayer::SetCurrentContextMenu(HMENU__* menu)
{
    gCurrentContextMenu = menu;
}

HMENU__* ActionPlayer::GetCurrentContextMenu()
{
    return gCurrentContextMenu;
}

} // namespace automateui
} // namespace zarnui
