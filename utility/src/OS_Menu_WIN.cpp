#include "OS_Menu_WIN.h"

#include "NativeObjectCounts.h"

#include <windows.h>

#include <vector>

namespace zarnui {
namespace utility {

namespace {

[[noreturn]] void RaiseMenuError()
{
    zarncore::config::ThrowError(zarncore::config::kErrorLevelError, kInvalidMenuOperationKey,
                                 zarncore::config::kFacilityUtility, kInvalidMenuOperationCode);
}

MENUITEMINFOW MakeItemInfo(UINT mask)
{
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = mask;
    return info;
}

UINT ByFlag(bool byPosition)
{
    return byPosition ? MF_BYPOSITION : MF_BYCOMMAND;
}

} // namespace

OS_Menu_WIN::OS_Menu_WIN() : mAllowMnemonics(false), mMenu(CreatePopupMenu())
{
    if (!mMenu)
        RaiseMenuError();
    CountNativeObjectCreated(kUserMenu);
}

OS_Menu_WIN::~OS_Menu_WIN()
{
    // The platform would destroy attached sub-menus with this menu; they
    // belong to their references, so every link is cut first.
    for (long position = 0; position < Size(); ++position)
        RemoveSubMenu(position);
    DestroyMenu(mMenu);
    CountNativeObjectReleased(kUserMenu);
    mSubMenus.clear();
}

bool OS_Menu_WIN::AllowMnemonics(bool allow)
{
    const bool previous = mAllowMnemonics;
    mAllowMnemonics = allow;
    return previous;
}

long OS_Menu_WIN::Size() const
{
    const int count = GetMenuItemCount(mMenu);
    return count < 0 ? 0 : count;
}

// --- text ----------------------------------------------------------------------------

UTF16String OS_Menu_WIN::ToNative(const UTF16String& text) const
{
    if (mAllowMnemonics)
        return text;
    UTF16String native;
    native.reserve(text.size() + 2);
    for (UTF16Char c : text) {
        native.push_back(c);
        if (c == '&')
            native.push_back(c);
    }
    return native;
}

UTF16String OS_Menu_WIN::FromNative(const UTF16String& native) const
{
    if (mAllowMnemonics)
        return native;
    // Only the doubling made on the way in is undone: a single "&" (from a
    // text set while mnemonics were allowed) and the letter after it stay.
    UTF16String text;
    text.reserve(native.size());
    for (std::size_t i = 0; i < native.size(); ++i) {
        text.push_back(native[i]);
        if (native[i] == '&' && i + 1 < native.size() && native[i + 1] == '&')
            ++i;
    }
    return text;
}

void OS_Menu_WIN::SetText(unsigned long where, bool byPosition, const UTF16String& text)
{
    UTF16String native = ToNative(text);
    MENUITEMINFOW info = MakeItemInfo(MIIM_STRING);
    info.dwTypeData = reinterpret_cast<LPWSTR>(&native[0]);
    if (!SetMenuItemInfoW(mMenu, where, byPosition, &info))
        RaiseMenuError();
}

UTF16String OS_Menu_WIN::GetText(unsigned long where, bool byPosition) const
{
    MENUITEMINFOW info = MakeItemInfo(MIIM_STRING);
    info.dwTypeData = nullptr;
    if (!GetMenuItemInfoW(mMenu, where, byPosition, &info) || info.cch == 0)
        return UTF16String();
    std::vector<wchar_t> buffer(info.cch + 1, 0);
    info.dwTypeData = buffer.data();
    info.cch = UINT(buffer.size());
    if (!GetMenuItemInfoW(mMenu, where, byPosition, &info))
        return UTF16String();
    std::size_t length = 0;
    while (length + 1 < buffer.size() && buffer[length] != 0)
        ++length;
    return FromNative(UTF16String(buffer.data(), length));
}

void OS_Menu_WIN::SetItemText(long position, const UTF16Char* text)
{
    SetText(position, true, text ? UTF16String(text) : UTF16String());
}

void OS_Menu_WIN::SetItemIDText(unsigned long commandId, const UTF16String& text)
{
    SetText(commandId, false, text);
}

UTF16String OS_Menu_WIN::GetItemText(long position) const
{
    return position < 0 ? UTF16String() : GetText(position, true);
}

UTF16String OS_Menu_WIN::GetItemIDText(unsigned long commandId) const
{
    return GetText(commandId, false);
}

// --- insertion and removal --------------------------------------------------------

void OS_Menu_WIN::CheckInsertPosition(long position) const
{
    // The platform would append for any position past the end, and the
    // item would not be where the caller addresses it next.
    if (position < 0 || position > Size())
        RaiseMenuError();
}

void OS_Menu_WIN::Insert(unsigned long where, bool byPosition, const UTF16String& text, bool separator,
                         unsigned long commandId)
{
    MENUITEMINFOW info = MakeItemInfo(MIIM_FTYPE | MIIM_ID);
    info.wID = UINT(commandId);
    UTF16String native;
    if (separator) {
        info.fType = MFT_SEPARATOR;
    } else {
        native = ToNative(text);
        info.fType = MFT_STRING;
        info.fMask |= MIIM_STRING;
        info.dwTypeData = reinterpret_cast<LPWSTR>(&native[0]);
    }
    // The platform appends when it finds no item with the command id.
    if (!byPosition && GetMenuItemState(where, false) == 0xFFFFFFFFu)
        RaiseMenuError();
    if (!InsertMenuItemW(mMenu, where, byPosition, &info))
        RaiseMenuError();
}

void OS_Menu_WIN::InsertItem(long position, const UTF16Char* text, MenuP subMenu)
{
    CheckInsertPosition(position);
    CheckSubMenu(subMenu); // refused before the item exists
    Insert(position, true, text ? UTF16String(text) : UTF16String(), false, 0);
    if (subMenu)
        SetItemSubMenu(position, subMenu);
}

void OS_Menu_WIN::InsertItemID(unsigned long beforeId, const UTF16String& text, unsigned long commandId,
                               MenuP subMenu)
{
    CheckSubMenu(subMenu);
    Insert(beforeId, false, text, false, commandId);
    if (subMenu)
        SetItemIDSubMenu(commandId, subMenu);
}

void OS_Menu_WIN::InsertSeparator(long position, unsigned long commandId)
{
    CheckInsertPosition(position);
    Insert(position, true, UTF16String(), true, commandId);
}

void OS_Menu_WIN::InsertSeparatorID(unsigned long beforeId, unsigned long commandId)
{
    Insert(beforeId, false, UTF16String(), true, commandId);
}

void OS_Menu_WIN::RemoveItem(long position)
{
    RemoveSubMenu(position);
    if (position < 0 || !RemoveMenu(mMenu, UINT(position), MF_BYPOSITION))
        RaiseMenuError();
}

void OS_Menu_WIN::RemoveItemID(unsigned long commandId)
{
    long position = 0;
    OS_Menu_WIN* owner = FindOwner(commandId, &position);
    if (!owner)
        RaiseMenuError();
    owner->RemoveItem(position);
}

// --- state ------------------------------------------------------------------------------

void OS_Menu_WIN::SetMenuItemState(unsigned long where, bool byPosition, unsigned int stateBits, bool on,
                                   unsigned int typeBits, bool typeOn)
{
    MENUITEMINFOW info = MakeItemInfo(MIIM_FTYPE | MIIM_STATE);
    if (!GetMenuItemInfoW(mMenu, where, byPosition, &info))
        return;
    info.fState = on ? (info.fState | stateBits) : (info.fState & ~stateBits);
    info.fType = typeOn ? (info.fType | typeBits) : (info.fType & ~typeBits);
    SetMenuItemInfoW(mMenu, where, byPosition, &info);
}

unsigned int OS_Menu_WIN::GetMenuItemState(unsigned long where, bool byPosition) const
{
    return GetMenuState(mMenu, UINT(where), ByFlag(byPosition));
}

void OS_Menu_WIN::SetItemEnabled(long position, bool enabled)
{
    SetMenuItemState(position, true, MFS_DISABLED | MFS_GRAYED, !enabled, 0, false);
}

void OS_Menu_WIN::SetItemIDEnabled(unsigned long commandId, bool enabled)
{
    SetMenuItemState(commandId, false, MFS_DISABLED | MFS_GRAYED, !enabled, 0, false);
}

bool OS_Menu_WIN::GetItemEnabled(long position) const
{
    return (GetMenuItemState(position, true) & (MF_DISABLED | MF_GRAYED)) == 0;
}

bool OS_Menu_WIN::GetItemIDEnabled(unsigned long commandId) const
{
    return (GetMenuItemState(commandId, false) & (MF_DISABLED | MF_GRAYED)) == 0;
}

// A check mark: an item that carried a radio bullet becomes a check item.
void OS_Menu_WIN::SetItemChecked(long position, bool checked)
{
    SetMenuItemState(position, true, MFS_CHECKED, checked, MFT_RADIOCHECK, false);
}

void OS_Menu_WIN::SetItemIDChecked(unsigned long commandId, bool checked)
{
    SetMenuItemState(commandId, false, MFS_CHECKED, checked, MFT_RADIOCHECK, false);
}

// The item alone is its radio group, so no other item loses its mark.
void OS_Menu_WIN::SetItemRadioChecked(long position, bool checked)
{
    SetMenuItemState(position, true, MFS_CHECKED, checked, checked ? MFT_RADIOCHECK : 0, true);
}

void OS_Menu_WIN::SetItemIDRadioChecked(unsigned long commandId, bool checked)
{
    SetMenuItemState(commandId, false, MFS_CHECKED, checked, checked ? MFT_RADIOCHECK : 0, true);
}

bool OS_Menu_WIN::GetItemChecked(long position) const
{
    return (GetMenuItemState(position, true) & MF_CHECKED) != 0;
}

bool OS_Menu_WIN::GetItemIDChecked(unsigned long commandId) const
{
    return (GetMenuItemState(commandId, false) & MF_CHECKED) != 0;
}

// --- command ids ------------------------------------------------------------------------

void OS_Menu_WIN::SetItemID(long position, unsigned long commandId)
{
    MENUITEMINFOW info = MakeItemInfo(MIIM_ID);
    info.wID = UINT(commandId);
    if (position < 0 || !SetMenuItemInfoW(mMenu, UINT(position), TRUE, &info))
        RaiseMenuError();
}

unsigned long OS_Menu_WIN::GetItemID(long position) const
{
    MENUITEMINFOW info = MakeItemInfo(MIIM_ID);
    if (position < 0 || !GetMenuItemInfoW(mMenu, UINT(position), TRUE, &info))
        RaiseMenuError();
    return info.wID;
}

// --- sub-menus --------------------------------------------------------------------------

bool OS_Menu_WIN::IsReachableFrom(const OS_Menu_WIN& menu) const
{
    if (&menu == this)
        return true;
    for (const auto& entry : menu.mSubMenus) {
        if (IsReachableFrom(static_cast<const OS_Menu_WIN&>(*entry.second.menu)))
            return true;
    }
    return false;
}

OS_Menu_WIN* OS_Menu_WIN::CheckSubMenu(const MenuP& subMenu) const
{
    if (!subMenu)
        return nullptr;
    OS_Menu_WIN* native = CheckedCast<OS_Menu_WIN>(subMenu.get(), kInvalidTypeConversionKey,
                                                   zarncore::config::kFacilityUtility, kInvalidTypeConversionCode);
    // A menu under itself would never be released and the platform would
    // walk the loop for ever.
    if (IsReachableFrom(*native))
        RaiseMenuError();
    return native;
}

void OS_Menu_WIN::RemoveSubMenu(long position)
{
    if (position < 0)
        return;
    HMENU subMenu = GetSubMenu(mMenu, int(position));
    if (!subMenu)
        return;
    MENUITEMINFOW info = MakeItemInfo(MIIM_SUBMENU);
    info.hSubMenu = nullptr;
    SetMenuItemInfoW(mMenu, UINT(position), TRUE, &info);
    SubMenuMap::iterator it = mSubMenus.find(subMenu);
    if (it == mSubMenus.end() || --it->second.uses > 0)
        return;
    // Released only once the map no longer names it: its destructor may
    // look at other menus.
    MenuP released;
    released.swap(it->second.menu);
    mSubMenus.erase(it);
}

void OS_Menu_WIN::SetItemSubMenu(long position, MenuP subMenu)
{
    RemoveSubMenu(position);
    OS_Menu_WIN* native = CheckSubMenu(subMenu);
    MENUITEMINFOW info = MakeItemInfo(MIIM_SUBMENU);
    info.hSubMenu = native ? native->mMenu : nullptr;
    if (position < 0 || !SetMenuItemInfoW(mMenu, UINT(position), TRUE, &info))
        RaiseMenuError();
    if (native) {
        SubMenuEntry entry = {subMenu, 0};
        ++mSubMenus.insert(std::make_pair(native->mMenu, entry)).first->second.uses;
    }
}

void OS_Menu_WIN::SetItemIDSubMenu(unsigned long commandId, MenuP subMenu)
{
    long position = 0;
    OS_Menu_WIN* owner = FindOwner(commandId, &position);
    if (!owner)
        RaiseMenuError();
    owner->SetItemSubMenu(position, subMenu);
}

OS_Menu::MenuP OS_Menu_WIN::GetItemSubMenu(long position) const
{
    if (position < 0)
        return MenuP();
    HMENU subMenu = GetSubMenu(mMenu, int(position));
    if (!subMenu)
        return MenuP();
    SubMenuMap::const_iterator it = mSubMenus.find(subMenu);
    return it == mSubMenus.end() ? MenuP() : it->second.menu;
}

OS_Menu::MenuP OS_Menu_WIN::GetItemIDSubMenu(unsigned long commandId) const
{
    long position = 0;
    const OS_Menu_WIN* owner = FindOwner(commandId, &position);
    if (!owner)
        RaiseMenuError();
    return owner->GetItemSubMenu(position);
}

const OS_Menu_WIN* OS_Menu_WIN::FindOwner(unsigned long commandId, long* position) const
{
    const long count = Size();
    for (long i = 0; i < count; ++i) {
        MENUITEMINFOW info = MakeItemInfo(MIIM_ID | MIIM_SUBMENU);
        if (!GetMenuItemInfoW(mMenu, UINT(i), TRUE, &info))
            continue;
        if (info.wID == commandId) {
            *position = i;
            return this;
        }
        SubMenuMap::const_iterator it = info.hSubMenu ? mSubMenus.find(info.hSubMenu) : mSubMenus.end();
        if (it != mSubMenus.end()) {
            const OS_Menu_WIN* sub = static_cast<const OS_Menu_WIN*>(it->second.menu.get());
            if (const OS_Menu_WIN* owner = sub->FindOwner(commandId, position))
                return owner;
        }
    }
    return nullptr;
}

OS_Menu_WIN* OS_Menu_WIN::FindOwner(unsigned long commandId, long* position)
{
    return const_cast<OS_Menu_WIN*>(static_cast<const OS_Menu_WIN*>(this)->FindOwner(commandId, position));
}

} // namespace utility
} // namespace zarnui
