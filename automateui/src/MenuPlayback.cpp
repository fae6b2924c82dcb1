// Placeholder until menu playback lands: the menu search finds nothing and
// the menu actions play nothing (every call answers false).
#include "MenuPlayback.h"

#include "MenuAction.h"

namespace zarnui {
namespace automateui {

bool MenuItemIdentifier::Initialize(HMENU__*, unsigned long itemId)
{
    mMenuItemID = itemId;
    return false;
}

bool MenuItemIdentifier::Initialize(const utility::OS_Menu&, unsigned long itemId)
{
    mMenuItemID = itemId;
    return false;
}

bool MenuItemIdentifier::FindMenuItem(MenuItemIdentifier&, HMENU__*)
{
    return false;
}

bool MenuItemIdentifier::FindMenuItem(MenuItemIdentifier&, const utility::OS_Menu&)
{
    return false;
}

bool MenuItemAction::PlayAgainstNode(const intrusive_ptr<ui::UI_Node>&)
{
    return false;
}

bool ContextMenuItemAction::PlayAgainstNode(const intrusive_ptr<ui::UI_Node>&)
{
    return false;
}

bool BuildMenuKeystrokeActions(const MenuStepList&)
{
    return false;
}

bool FindMenuItemPath(HMENU__*, const MenuItemIdentifier&, MenuStepList&, bool)
{
    return false;
}

bool PlayPopupMenuItem(controls::UI_Popup&, const UTF16String&)
{
    return false;
}

} // namespace automateui
} // namespace zarnui
