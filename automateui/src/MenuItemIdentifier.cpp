#include "MenuItemIdentifier.h"

#include "MenuText_Private.h"
#include "OS_Menu.h"
#include "OS_Menu_WIN.h"

namespace zarnui {
namespace automateui {

MenuItemIdentifier::MenuItemIdentifier() : mMenuItemID(0) {}

MenuItemIdentifier::MenuItemIdentifier(const MenuItemIdentifier& other)
    : mMenuItemID(other.mMenuItemID), mSubMenuList(other.mSubMenuList)
{
}

MenuItemIdentifier& MenuItemIdentifier::operator=(const MenuItemIdentifier& other)
{
    mMenuItemID = other.mMenuItemID;
    mSubMenuList = other.mSubMenuList;
    return *this;
}

MenuItemIdentifier::~MenuItemIdentifier() {}

bool MenuItemIdentifier::operator==(const MenuItemIdentifier& other) const
{
    return mMenuItemID == other.mMenuItemID && mSubMenuList == other.mSubMenuList;
}

bool MenuItemIdentifier::Initialize(HMENU__* menu, unsigned long itemId)
{
    mMenuItemID = itemId;
    return FindMenuItem(*this, menu);
}

bool MenuItemIdentifier::Initialize(const utility::OS_Menu& menu, unsigned long itemId)
{
    mMenuItemID = itemId;
    return FindMenuItem(*this, menu);
}

bool MenuItemIdentifier::FindMenuItem(MenuItemIdentifier& identifier, HMENU__* menu)
{
    if (!menu)
        return false;
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        const UTF16String text = NativeMenuItemText(menu, i);
        if (::GetMenuItemID(menu, i) == UINT(identifier.mMenuItemID)) {
            identifier.mSubMenuList.push_back(text);
            return true;
        }
        if (HMENU sub = GetSubMenu(menu, i)) {
            MenuItemIdentifier copy(identifier);
            copy.mSubMenuList.push_back(text);
            if (FindMenuItem(copy, sub)) {
                identifier = copy;
                return true;
            }
        }
    }
    return false;
}

bool MenuItemIdentifier::FindMenuItem(MenuItemIdentifier& identifier, const utility::OS_Menu& menu)
{
    // The library's menus are native ones: their texts are read as the
    // platform gives them, as playback reads them.
    if (const utility::OS_Menu_WIN* native = dynamic_cast<const utility::OS_Menu_WIN*>(&menu))
        if (native->GetHMenu())
            return FindMenuItem(identifier, native->GetHMenu());
    const long count = menu.Size();
    for (long i = 0; i < count; ++i) {
        const UTF16String text = menu.GetItemText(i);
        if (menu.GetItemID(i) == identifier.mMenuItemID) {
            identifier.mSubMenuList.push_back(text);
            return true;
        }
        if (utility::OS_Menu::MenuP sub = menu.GetItemSubMenu(i)) {
            MenuItemIdentifier copy(identifier);
            copy.mSubMenuList.push_back(text);
            if (FindMenuItem(copy, *sub)) {
                identifier = copy;
                return true;
            }
        }
    }
    return false;
}

} // namespace automateui
} // namespace zarnui
