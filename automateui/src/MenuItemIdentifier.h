// MenuItemIdentifier: a menu choice as recorded, by the chosen item's
// command id and the texts of the menus that lead to it (outermost first,
// the item's own text last), so that playing it can find the item again by
// its texts and reach it with keystrokes.
#pragma once

#include "UI_CoreTypes.h"
#include "ZarnUIAPI.h"

#include <deque>

struct HMENU__;

namespace zarnui {
namespace utility {
class OS_Menu;
}

namespace automateui {

class ZARNUI_API MenuItemIdentifier {
public:
    typedef std::deque<UTF16String> SubMenuList;

    // Id 0, no texts.
    MenuItemIdentifier();
    MenuItemIdentifier(const MenuItemIdentifier& other);
    MenuItemIdentifier& operator=(const MenuItemIdentifier& other);
    ~MenuItemIdentifier();

    unsigned long GetMenuItemID() const { return mMenuItemID; }
    void SetMenuItemID(unsigned long id) { mMenuItemID = id; }
    SubMenuList GetSubMenuList() const { return mSubMenuList; }
    void SetSubMenuList(const SubMenuList& list) { mSubMenuList = list; }

    // Sets the id and appends the texts of the path to the item with that id
    // (searched depth first); false when the menu does not hold it.
    bool Initialize(HMENU__* menu, unsigned long itemId);
    bool Initialize(const utility::OS_Menu& menu, unsigned long itemId);

    bool operator==(const MenuItemIdentifier& other) const;
    bool operator!=(const MenuItemIdentifier& other) const { return !(*this == other); }

protected:
    static bool FindMenuItem(MenuItemIdentifier& identifier, HMENU__* menu);
    static bool FindMenuItem(MenuItemIdentifier& identifier, const utility::OS_Menu& menu);

private:
    unsigned long mMenuItemID;
    SubMenuList mSubMenuList;
};

} // namespace automateui
} // namespace zarnui
