// OS_Menu: a menu the library and the host fill with items and then show as a
// context or popup menu. Items are addressed either by position (zero-based)
// or by command id; the operations named "...ID..." take the command id.
// Menus are reference counted; a sub-menu stays alive while an item of a
// parent menu holds it.
#pragma once

#include "UI_CoreTypes.h"
#include "ZarnUIAPI.h"

#include <boost/noncopyable.hpp>

namespace zarnui {
namespace utility {

// The error of a native menu call that failed.
constexpr const char kInvalidMenuOperationKey[] =
    "$$$/zarn/utility/Error/MenuUtils/InvalidMenuOperation=Invalid menu operation.";
enum { kInvalidMenuOperationCode = 22, kInvalidTypeConversionCode = 21 };

class ZARNUI_API OS_Menu : public RefCountedObject, private boost::noncopyable {
public:
    typedef intrusive_ptr<OS_Menu> MenuP;

    ~OS_Menu() override;

    virtual long Size() const = 0;

    // The appenders insert at Size() and return the new item's position.
    virtual long AppendItemID(const UTF16String& text, unsigned long commandId, MenuP subMenu = MenuP());
    // The item keeps command id 0 until SetItemID.
    virtual long AppendItem(const UTF16Char* text, MenuP subMenu = MenuP());
    virtual long AppendSeparator(unsigned long commandId = 0);

    // Inserts before the position (at the end when it equals Size()).
    virtual void InsertItem(long position, const UTF16Char* text, MenuP subMenu) = 0;
    // Inserts before the item with command id beforeId.
    virtual void InsertItemID(unsigned long beforeId, const UTF16String& text, unsigned long commandId,
                              MenuP subMenu) = 0;
    virtual void InsertSeparator(long position, unsigned long commandId) = 0;
    virtual void InsertSeparatorID(unsigned long beforeId, unsigned long commandId) = 0;
    virtual void RemoveItem(long position) = 0;
    virtual void RemoveItemID(unsigned long commandId) = 0;

    // State setters and getters never raise; a missing item reads disabled
    // and checked.
    virtual void SetItemEnabled(long position, bool enabled) = 0;
    virtual void SetItemIDEnabled(unsigned long commandId, bool enabled) = 0;
    virtual bool GetItemEnabled(long position) const = 0;
    virtual bool GetItemIDEnabled(unsigned long commandId) const = 0;
    virtual void SetItemChecked(long position, bool checked) = 0;
    virtual void SetItemIDChecked(unsigned long commandId, bool checked) = 0;
    // True gives this one item the radio bullet; other items keep their marks.
    virtual void SetItemRadioChecked(long position, bool checked) = 0;
    virtual void SetItemIDRadioChecked(unsigned long commandId, bool checked) = 0;
    // Check mark or bullet.
    virtual bool GetItemChecked(long position) const = 0;
    virtual bool GetItemIDChecked(unsigned long commandId) const = 0;

    virtual void SetItemText(long position, const UTF16Char* text) = 0;
    virtual void SetItemIDText(unsigned long commandId, const UTF16String& text) = 0;
    // Empty for a missing item.
    virtual UTF16String GetItemText(long position) const = 0;
    virtual UTF16String GetItemIDText(unsigned long commandId) const = 0;

    // A null sub-menu detaches the item's one.
    virtual void SetItemSubMenu(long position, MenuP subMenu) = 0;
    virtual void SetItemIDSubMenu(unsigned long commandId, MenuP subMenu) = 0;
    // Null when the item has no sub-menu attached through this class.
    virtual MenuP GetItemSubMenu(long position) const = 0;
    virtual MenuP GetItemIDSubMenu(unsigned long commandId) const = 0;

    virtual void SetItemID(long position, unsigned long commandId) = 0;
    virtual unsigned long GetItemID(long position) const = 0;

protected:
    OS_Menu() {}
};

// A new empty native menu.
ZARNUI_API intrusive_ptr<OS_Menu> CreateOSMenu();

} // namespace utility

namespace ui {
using utility::OS_Menu;
}

} // namespace zarnui
