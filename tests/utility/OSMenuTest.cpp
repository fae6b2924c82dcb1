// Native menus built by position and by command id: what the platform's menu
// holds afterwards (read back with GetMenuItemInfoW), text escaping with and
// without mnemonics, check and radio marks, sub-menu ownership and the errors.
#include "OS_Menu.h"
#include "OS_Menu_WIN.h"
#include "ForeignMenu.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

using zarnui::intrusive_ptr;
using zarnui::UTF16Char;
using zarnui::UTF16String;
using zarnui::utility::CreateOSMenu;
using zarnui::utility::OS_Menu;
using zarnui::utility::OS_Menu_WIN;

namespace {

typedef intrusive_ptr<OS_Menu> MenuP;

const long kUtility = 105;
const long kTypeConversion = 21;
const long kMenuOperation = 22;

const UTF16Char* T(const wchar_t* s)
{
    return reinterpret_cast<const UTF16Char*>(s);
}

HMENU H(const MenuP& menu)
{
    return static_cast<OS_Menu_WIN*>(menu.get())->GetHMenu();
}

// What the platform holds for the item at a position.
struct NativeItem {
    bool found = false;
    UINT type = 0;
    UINT state = 0;
    UINT id = 0;
    HMENU subMenu = nullptr;
    std::wstring text;
};

NativeItem ReadNative(HMENU menu, UINT position)
{
    NativeItem item;
    wchar_t buffer[256] = {};
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
    info.dwTypeData = buffer;
    info.cch = 255;
    item.found = GetMenuItemInfoW(menu, position, TRUE, &info) != FALSE;
    if (item.found) {
        item.type = info.fType;
        item.state = info.fState;
        item.id = info.wID;
        item.subMenu = info.hSubMenu;
        item.text = buffer;
    }
    return item;
}

std::wstring W(const UTF16String& s)
{
    return std::wstring(s.begin(), s.end());
}

// The positions' command ids and texts as "id:text" joined by blanks.
std::string Layout(HMENU menu)
{
    std::string out;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        const NativeItem item = ReadNative(menu, UINT(i));
        std::string text(item.text.begin(), item.text.end());
        if (item.type & MFT_SEPARATOR)
            text = "-";
        out += (out.empty() ? "" : " ") + std::to_string(item.id) + ":" + text;
    }
    return out;
}


// --- building ----------------------------------------------------------------------

TEST(OSMenu, BuiltByPositionAndByCommandId)
{
    MenuP menu = CreateOSMenu();
    EXPECT_EQ(0, menu->Size());
    EXPECT_EQ(0, menu->AppendItem(T(L"First")));
    EXPECT_EQ(0u, menu->GetItemID(0)) << "an appended item has no command id until SetItemID";
    menu->SetItemID(0, 10);
    EXPECT_EQ(1, menu->AppendItemID(UTF16String(L"Third"), 30));
    EXPECT_EQ(2, menu->AppendSeparator(99));
    menu->InsertItem(1, T(L"Second"), MenuP());
    menu->SetItemID(1, 20);
    menu->InsertItemID(99, UTF16String(L"Fourth"), 40, MenuP());
    menu->InsertSeparatorID(30, 98);
    menu->InsertSeparator(0, 0);
    EXPECT_EQ("0:- 10:First 20:Second 98:- 30:Third 40:Fourth 99:-", Layout(H(menu)));
    EXPECT_EQ(7, menu->Size());
    EXPECT_EQ(40u, menu->GetItemID(5));
    EXPECT_EQ(UTF16String(L"Fourth"), menu->GetItemIDText(40));
    EXPECT_TRUE(ReadNative(H(menu), 3).type & MFT_SEPARATOR);

    menu->RemoveItem(0);
    menu->RemoveItemID(98);
    menu->RemoveItemID(99);
    EXPECT_EQ("10:First 20:Second 30:Third 40:Fourth", Layout(H(menu)));
    menu->SetItemText(1, T(L"Two"));
    menu->SetItemIDText(30, UTF16String(L"Three"));
    EXPECT_EQ("10:First 20:Two 30:Three 40:Fourth", Layout(H(menu)));
}

TEST(OSMenu, BadPositionsAndIdsRaiseTheMenuError)
{
    MenuP menu = CreateOSMenu();
    menu->AppendItemID(UTF16String(L"Only"), 7);
    struct Case {
        const char* name;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"insert past the end", [&] { menu->InsertItem(2, T(L"x"), MenuP()); }},
        {"insert before the start", [&] { menu->InsertItem(-1, T(L"x"), MenuP()); }},
        {"separator past the end", [&] { menu->InsertSeparator(5, 0); }},
        {"insert before a missing id", [&] { menu->InsertItemID(8, UTF16String(L"x"), 9, MenuP()); }},
        {"separator before a missing id", [&] { menu->InsertSeparatorID(8, 9); }},
        {"remove a missing position", [&] { menu->RemoveItem(1); }},
        {"remove a missing id", [&] { menu->RemoveItemID(8); }},
        {"id of a missing position", [&] { menu->GetItemID(1); }},
        {"set the id of a missing position", [&] { menu->SetItemID(-1, 3); }},
        {"text of a missing position", [&] { menu->SetItemText(3, T(L"x")); }},
        {"text of a missing id", [&] { menu->SetItemIDText(8, UTF16String(L"x")); }},
        {"sub-menu of a missing id", [&] { menu->GetItemIDSubMenu(8); }},
        {"attach to a missing id", [&] { menu->SetItemIDSubMenu(8, CreateOSMenu()); }},
        {"attach to a missing position", [&] { menu->SetItemSubMenu(4, CreateOSMenu()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(zarntest::RaisesError(c.call, kUtility, kMenuOperation));
    }
    EXPECT_EQ("7:Only", Layout(H(menu))) << "nothing was changed by a refused call";
}

// --- texts --------------------------------------------------------------------------

TEST(OSMenu, AmpersandsDoubledUnlessMnemonicsAreAllowed)
{
    struct Case {
        const char* name;
        bool mnemonics;
        const wchar_t* given;
        const wchar_t* native;
        const wchar_t* readBack;
    };
    const Case cases[] = {
        {"one ampersand between letters", false, L"Salt & Pepper", L"Salt && Pepper", L"Salt & Pepper"},
        {"ampersand before a letter", false, L"A&B", L"A&&B", L"A&B"},
        {"two ampersands", false, L"&&", L"&&&&", L"&&"},
        {"trailing ampersand", false, L"Save&", L"Save&&", L"Save&"},
        {"no ampersand", false, L"Plain", L"Plain", L"Plain"},
        {"empty", false, L"", L"", L""},
        {"mnemonic on the first letter", true, L"&File", L"&File", L"&File"},
        {"escaped ampersand with mnemonics", true, L"Fish && &Chips", L"Fish && &Chips", L"Fish && &Chips"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuP menu = CreateOSMenu();
        EXPECT_FALSE(static_cast<OS_Menu_WIN*>(menu.get())->AllowMnemonics(c.mnemonics));
        menu->AppendItemID(UTF16String(c.given), 1);
        menu->AppendItem(T(L"placeholder"));
        menu->SetItemText(1, T(c.given));
        for (UINT position = 0; position < 2; ++position) {
            EXPECT_EQ(std::wstring(c.native), ReadNative(H(menu), position).text);
            EXPECT_EQ(std::wstring(c.readBack), W(menu->GetItemText(long(position))));
        }
        EXPECT_EQ(std::wstring(c.readBack), W(menu->GetItemIDText(1)));
    }
}

TEST(OSMenu, MnemonicTextReadWithoutMnemonicsKeepsItsLetters)
{
    MenuP menu = CreateOSMenu();
    OS_Menu_WIN* native = static_cast<OS_Menu_WIN*>(menu.get());
    native->AllowMnemonics(true);
    menu->AppendItem(T(L"&Open"));
    EXPECT_TRUE(native->AllowMnemonics(false));
    // Only the doubling is undone: no letter is lost.
    EXPECT_EQ(std::wstring(L"&Open"), W(menu->GetItemText(0)));
}

// --- marks and states ------------------------------------------------------------------

TEST(OSMenu, EnabledCheckedAndRadioMarks)
{
    MenuP menu = CreateOSMenu();
    for (unsigned long id = 1; id <= 4; ++id)
        menu->AppendItemID(UTF16String(L"Item"), id);

    menu->SetItemEnabled(0, false);
    menu->SetItemIDEnabled(2, false);
    menu->SetItemIDEnabled(2, true);
    EXPECT_FALSE(menu->GetItemEnabled(0));
    EXPECT_TRUE(menu->GetItemIDEnabled(2));
    EXPECT_EQ(UINT(MFS_GRAYED), ReadNative(H(menu), 0).state & MFS_GRAYED) << "disabled and grey";

    menu->SetItemChecked(0, true);
    menu->SetItemRadioChecked(1, true);
    menu->SetItemIDRadioChecked(3, true);
    EXPECT_TRUE(menu->GetItemChecked(0));
    EXPECT_TRUE(menu->GetItemChecked(1)) << "each radio item is a group of its own";
    EXPECT_TRUE(menu->GetItemIDChecked(3));
    EXPECT_FALSE(menu->GetItemChecked(3));
    EXPECT_FALSE(ReadNative(H(menu), 0).type & MFT_RADIOCHECK);
    for (UINT position : {1u, 2u}) {
        SCOPED_TRACE(position);
        const NativeItem item = ReadNative(H(menu), position);
        EXPECT_TRUE(item.type & MFT_RADIOCHECK);
        EXPECT_TRUE(item.state & MFS_CHECKED);
    }

    menu->SetItemRadioChecked(1, false);
    EXPECT_FALSE(menu->GetItemChecked(1));
    menu->SetItemIDChecked(3, true);
    EXPECT_FALSE(ReadNative(H(menu), 2).type & MFT_RADIOCHECK) << "a check mark replaces the bullet";
    EXPECT_TRUE(menu->GetItemIDChecked(3));
    menu->SetItemChecked(0, false);
    EXPECT_FALSE(menu->GetItemChecked(0));
    EXPECT_EQ(UTF16String(L"Item"), menu->GetItemText(0)) << "marks leave the text alone";
}

TEST(OSMenu, MissingItemsReadAsThePlatformAnswers)
{
    MenuP menu = CreateOSMenu();
    menu->AppendItemID(UTF16String(L"Only"), 1);
    // The setters raise nothing for an item that is not there.
    menu->SetItemEnabled(5, false);
    menu->SetItemIDChecked(9, true);
    menu->SetItemRadioChecked(-1, true);
    EXPECT_FALSE(menu->GetItemEnabled(5));
    EXPECT_FALSE(menu->GetItemIDEnabled(9));
    EXPECT_TRUE(menu->GetItemChecked(5));
    EXPECT_TRUE(menu->GetItemText(5).empty());
    EXPECT_TRUE(menu->GetItemIDText(9).empty());
    EXPECT_FALSE(menu->GetItemSubMenu(5));
    EXPECT_FALSE(menu->GetItemSubMenu(-1));
    EXPECT_TRUE(menu->GetItemEnabled(0));
}

// --- sub-menus ---------------------------------------------------------------------

TEST(OSMenu, SubMenusHangUnderItemsAndAreHeldByThem)
{
    MenuP menu = CreateOSMenu();
    MenuP sub = CreateOSMenu();
    sub->AppendItemID(UTF16String(L"Inner"), 100);
    menu->AppendItemID(UTF16String(L"Outer"), 1, sub);
    menu->AppendItemID(UTF16String(L"Plain"), 2);
    EXPECT_EQ(2, sub->GetReferenceCount());
    EXPECT_EQ(H(sub), GetSubMenu(H(menu), 0));
    EXPECT_EQ(sub, menu->GetItemSubMenu(0));
    EXPECT_EQ(sub, menu->GetItemIDSubMenu(1));
    EXPECT_FALSE(menu->GetItemSubMenu(1));
    EXPECT_EQ(1u, menu->GetItemID(0)) << "an item with a sub-menu keeps its command id";

    // Items of a sub-menu are found by command id through the parent.
    EXPECT_EQ(UTF16String(L"Inner"), menu->GetItemIDText(100));
    MenuP deeper = CreateOSMenu();
    menu->SetItemIDSubMenu(100, deeper);
    EXPECT_EQ(deeper, sub->GetItemSubMenu(0));

    menu->SetItemSubMenu(0, MenuP());
    EXPECT_EQ(nullptr, GetSubMenu(H(menu), 0));
    EXPECT_EQ(1, sub->GetReferenceCount());

    // A native sub-menu that was not attached through the class reads null.
    HMENU stray = CreatePopupMenu();
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_SUBMENU;
    info.hSubMenu = stray;
    ASSERT_TRUE(SetMenuItemInfoW(H(menu), 1, TRUE, &info));
    EXPECT_FALSE(menu->GetItemSubMenu(1));
    info.hSubMenu = nullptr;
    SetMenuItemInfoW(H(menu), 1, TRUE, &info);
    DestroyMenu(stray);
}

TEST(OSMenu, SubMenuOutlivesItsParentWhileHeld)
{
    MenuP sub = CreateOSMenu();
    sub->AppendItemID(UTF16String(L"Inner"), 100);
    {
        MenuP menu = CreateOSMenu();
        menu->AppendItem(T(L"A"), sub);
        menu->InsertItemID(0, UTF16String(L"B"), 5, sub); // before the item with id 0
        EXPECT_EQ(2, sub->GetReferenceCount());
    }
    EXPECT_EQ(1, sub->GetReferenceCount());
    ASSERT_TRUE(IsMenu(H(sub)));
    EXPECT_EQ(1, sub->AppendItemID(UTF16String(L"Still usable"), 101));
    EXPECT_EQ(UTF16String(L"Inner"), sub->GetItemIDText(100));

    HMENU handle = H(sub);
    sub.reset();
    EXPECT_FALSE(IsMenu(handle)) << "the native menu goes with the last reference";
}

TEST(OSMenu, SharedSubMenuStaysAliveForTheItemStillHoldingIt)
{
    MenuP menu = CreateOSMenu();
    MenuP sub = CreateOSMenu();
    HMENU handle = H(sub);
    menu->AppendItem(T(L"A"), sub);
    menu->AppendItem(T(L"B"), sub);
    sub.reset();
    menu->RemoveItem(0);
    ASSERT_TRUE(IsMenu(handle)) << "item B still hangs the sub-menu";
    EXPECT_EQ(handle, GetSubMenu(H(menu), 0));
    ASSERT_TRUE(menu->GetItemSubMenu(0));
    EXPECT_EQ(handle, H(menu->GetItemSubMenu(0)));
    menu->SetItemSubMenu(0, MenuP());
    EXPECT_FALSE(IsMenu(handle));
}

TEST(OSMenu, RemovingAnItemReleasesItsSubMenu)
{
    MenuP menu = CreateOSMenu();
    MenuP sub = CreateOSMenu();
    menu->AppendItemID(UTF16String(L"Opens"), 3, sub);
    menu->RemoveItemID(3);
    EXPECT_EQ(1, sub->GetReferenceCount());
    EXPECT_TRUE(IsMenu(H(sub)));
    EXPECT_EQ(0, menu->Size());
}

TEST(OSMenu, RefusedSubMenusChangeNothing)
{
    MenuP menu = CreateOSMenu();
    MenuP sub = CreateOSMenu();
    menu->AppendItemID(UTF16String(L"A"), 1);
    sub->AppendItemID(UTF16String(L"B"), 2);
    menu->SetItemSubMenu(0, sub);

    MenuP foreign(new zarntest::ForeignMenu());
    EXPECT_TRUE(zarntest::RaisesError([&] { menu->AppendItem(T(L"x"), foreign); }, kUtility, kTypeConversion));
    EXPECT_EQ(1, menu->Size()) << "no half-made item is left behind";
    EXPECT_TRUE(zarntest::RaisesError([&] { sub->SetItemSubMenu(0, foreign); }, kUtility, kTypeConversion));
    EXPECT_EQ(1, foreign->GetReferenceCount());

    // A menu under itself, directly or through a sub-menu, would never be
    // released.
    EXPECT_TRUE(zarntest::RaisesError([&] { menu->AppendItem(T(L"self"), menu); }, kUtility, kMenuOperation));
    EXPECT_TRUE(zarntest::RaisesError([&] { sub->SetItemSubMenu(0, menu); }, kUtility, kMenuOperation));
    EXPECT_EQ(1, menu->Size());
    EXPECT_EQ(nullptr, GetSubMenu(H(sub), 0));
    EXPECT_EQ(1, menu->GetReferenceCount());
    EXPECT_EQ(sub, menu->GetItemSubMenu(0));
}

} // namespace
