// OS_Menu_WIN: the menu over a native popup menu. Item texts have their "&"
// doubled on the way in unless mnemonics are allowed, so that an ampersand
// shows as itself. Sub-menus are owned through a map from their native handle,
// never through the native menu: destroying this menu detaches them first,
// so each sub-menu dies with its last reference and not with its parent.
#pragma once

#include "OS_Menu.h"

#include <map>

struct HMENU__;

namespace zarnui {
namespace utility {

class ZARNUI_API OS_Menu_WIN : public OS_Menu {
public:
    // Raises the menu error when the native menu cannot be made.
    OS_Menu_WIN();
    ~OS_Menu_WIN() override;

    // Returns the previous setting.
    bool AllowMnemonics(bool allow);
    HMENU__* GetHMenu() const { return mMenu; }

    long Size() const override;

    void InsertItem(long position, const UTF16Char* text, MenuP subMenu) override;
    void InsertItemID(unsigned long beforeId, const UTF16String& text, unsigned long commandId,
                      MenuP subMenu) override;
    void InsertSeparator(long position, unsigned long commandId) override;
    void InsertSeparatorID(unsigned long beforeId, unsigned long commandId) override;
    void RemoveItem(long position) override;
    void RemoveItemID(unsigned long commandId) override;

    void SetItemEnabled(long position, bool enabled) override;
    void SetItemIDEnabled(unsigned long commandId, bool enabled) override;
    bool GetItemEnabled(long position) const override;
    bool GetItemIDEnabled(unsigned long commandId) const override;
    void SetItemChecked(long position, bool checked) override;
    void SetItemIDChecked(unsigned long commandId, bool checked) override;
    void SetItemRadioChecked(long position, bool checked) override;
    void SetItemIDRadioChecked(unsigned long commandId, bool checked) override;
    bool GetItemChecked(long position) const override;
    bool GetItemIDChecked(unsigned long commandId) const override;

    void SetItemText(long position, const UTF16Char* text) override;
    void SetItemIDText(unsigned long commandId, const UTF16String& text) override;
    UTF16String GetItemText(long position) const override;
    UTF16String GetItemIDText(unsigned long commandId) const override;

    void SetItemSubMenu(long position, MenuP subMenu) override;
    void SetItemIDSubMenu(unsigned long commandId, MenuP subMenu) override;
    MenuP GetItemSubMenu(long position) const override;
    MenuP GetItemIDSubMenu(unsigned long commandId) const override;

    void SetItemID(long position, unsigned long commandId) override;
    unsigned long GetItemID(long position) const override;

private:
    // One entry per attached native handle; the count is the number of items
    // of this menu that hang it, so detaching one of two items that share a
    // sub-menu keeps it alive for the other.
    struct SubMenuEntry {
        MenuP menu;
        int uses;
    };
    typedef std::map<HMENU__*, SubMenuEntry> SubMenuMap;

    // Sets or clears the bits of the item's native state, the type bits too
    // (radio mark); a missing item changes nothing.
    void SetMenuItemState(unsigned long where, bool byPosition, unsigned int stateBits, bool on,
                          unsigned int typeBits, bool typeOn);
    // The native state, all bits set for a missing item.
    unsigned int GetMenuItemState(unsigned long where, bool byPosition) const;

    // The item is addressed by position or, with byPosition false, by
    // command id (passed in the same argument).
    void Insert(unsigned long where, bool byPosition, const UTF16String& text, bool separator,
                unsigned long commandId);
    // The sub-menu as this class, null for none; raises the type-conversion
    // error for a menu of another class and the menu error when hanging it
    // here would make a menu its own ancestor.
    OS_Menu_WIN* CheckSubMenu(const MenuP& subMenu) const;
    // Clears the item's native link to its sub-menu and forgets one use of
    // it; an item without a sub-menu, or no item, is passed over. Never raises.
    void RemoveSubMenu(long position);
    // True when this menu hangs, at any depth, under menu (or is it).
    bool IsReachableFrom(const OS_Menu_WIN& menu) const;
    void SetText(unsigned long where, bool byPosition, const UTF16String& text);
    UTF16String GetText(unsigned long where, bool byPosition) const;
    // The menu, this one or one of its attached sub-menus at any depth, whose
    // item carries the command id (depth first in item order, an item before
    // its sub-menu), and that item's position; null when none.
    const OS_Menu_WIN* FindOwner(unsigned long commandId, long* position) const;
    OS_Menu_WIN* FindOwner(unsigned long commandId, long* position);
    void CheckInsertPosition(long position) const;

    UTF16String ToNative(const UTF16String& text) const;
    UTF16String FromNative(const UTF16String& text) const;

    bool mAllowMnemonics;
    HMENU__* mMenu;
    SubMenuMap mSubMenus;
};

} // namespace utility
} // namespace zarnui
