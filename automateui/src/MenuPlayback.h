// Menu playback: a recorded menu choice is replayed as the keystrokes a user
// would type to reach the item by its texts (open the menu, arrow keys,
// Return), played by the player before the rest of its queue. Each step
// stands for a group of keystrokes.
#pragma once

#include "MenuItemIdentifier.h"
#include "UI_CoreTypes.h"
#include "ZarnUIAPI.h"

#include <vector>

struct HMENU__;

namespace zarnui {
namespace controls {
class UI_Popup;
}

namespace automateui {

enum MenuStep {
    kMenuStepOpenMenu = 0, // Alt down, Space down, Space up, Alt up
    kMenuStepRight = 1,    // Right arrow (extended)
    kMenuStepDown = 2,     // Down arrow (extended)
    kMenuStepReturn = 3    // Return
};

typedef std::vector<int> MenuStepList;

// Makes the keystroke actions of the steps against the node with the
// keyboard focus and hands them to the player; false at a step outside 0
// to 3.
ZARNUI_API bool BuildMenuKeystrokeActions(const MenuStepList& steps);
// Extends steps with those that lead to the identifier's item in menu.
ZARNUI_API bool FindMenuItemPath(HMENU__* menu, const MenuItemIdentifier& identifier, MenuStepList& steps,
                                 bool topLevel);
// The steps for an item of a popup control, by its text.
ZARNUI_API bool PlayPopupMenuItem(controls::UI_Popup& popup, const UTF16String& itemText);

} // namespace automateui
} // namespace zarnui
