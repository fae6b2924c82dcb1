// A menu of another kind than the native one, for the tests that check that
// native menu code refuses it.
#pragma once

#include "OS_Menu.h"

namespace zarntest {

using zarnui::utility::OS_Menu;

// A menu of another kind than the native one.

class ForeignMenu : public OS_Menu {
public:
    long Size() const override { return 0; }
    void InsertItem(long, const zarnui::UTF16Char*, MenuP) override {}
    void InsertItemID(unsigned long, const zarnui::UTF16String&, unsigned long, MenuP) override {}
    void InsertSeparator(long, unsigned long) override {}
    void InsertSeparatorID(unsigned long, unsigned long) override {}
    void RemoveItem(long) override {}
    void RemoveItemID(unsigned long) override {}
    void SetItemEnabled(long, bool) override {}
    void SetItemIDEnabled(unsigned long, bool) override {}
    bool GetItemEnabled(long) const override { return true; }
    bool GetItemIDEnabled(unsigned long) const override { return true; }
    void SetItemChecked(long, bool) override {}
    void SetItemIDChecked(unsigned long, bool) override {}
    void SetItemRadioChecked(long, bool) override {}
    void SetItemIDRadioChecked(unsigned long, bool) override {}
    bool GetItemChecked(long) const override { return false; }
    bool GetItemIDChecked(unsigned long) const override { return false; }
    void SetItemText(long, const zarnui::UTF16Char*) override {}
    void SetItemIDText(unsigned long, const zarnui::UTF16String&) override {}
    zarnui::UTF16String GetItemText(long) const override { return zarnui::UTF16String(); }
    zarnui::UTF16String GetItemIDText(unsigned long) const override { return zarnui::UTF16String(); }
    void SetItemSubMenu(long, MenuP) override {}
    void SetItemIDSubMenu(unsigned long, MenuP) override {}
    MenuP GetItemSubMenu(long) const override { return MenuP(); }
    MenuP GetItemIDSubMenu(unsigned long) const override { return MenuP(); }
    void SetItemID(long, unsigned long) override {}
    unsigned long GetItemID(long) const override { return 0; }
};

} // namespace zarntest
