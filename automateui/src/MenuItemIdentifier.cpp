#include "MenuItemIdentifier.h"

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

} // namespace automateui
} // namespace zarnui
