// ActionPlayer: replays recorded scripts by injecting the same input again.
// Playback finds the open context menu through the handle stored here.
#pragma once

#include "ZarnUIAPI.h"

struct HMENU__;

namespace zarnui {
namespace automateui {

class ZARNUI_API ActionPlayer {
public:
    // The context menu open now (null when none); set before and cleared
    // after each native popup or context menu.
    static void SetCurrentContextMenu(HMENU__* menu);
    static HMENU__* GetCurrentContextMenu();
};

} // namespace automateui
} // namespace zarnui
