// Input to a colour picker as a user gives it on the desktop: a click on a
// point of a node, and hex digits typed over the picker's hex field.
#pragma once

#include "ColorPickerTestSupport.h"

#include "../controls/DesktopControlsSupport.h"

#include "UI_OSSubViewAdapter.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace zarntest {

inline void ClickOn(const zarnui::ui::UI_Node& node, float x, float y)
{
    MovePointerOnto(node, x, y);
    InjectMouse(MOUSEEVENTF_LEFTDOWN);
    InjectMouse(MOUSEEVENTF_LEFTUP);
}

// A click into the hex field, once no earlier press could make it a double
// click, then the field's text selected and the digits typed over it.
inline void TypeOverHex(const PickerP& picker, const char* digits)
{
    zarnui::controls::UI_TextEdit* hex = PickerHex(picker);
    const HWND native =
        dynamic_cast<zarnui::ui::UI_OSSubViewAdapter*>(hex->ChildGet(0).get())->GetOSView()->GetPlatformWindow();
    PumpFor(600);
    ClickOn(*hex, 25, 9);
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == native || IsChild(native, GetFocus()); }));
    InjectKey(VK_CONTROL, false);
    TapKey('A');
    InjectKey(VK_CONTROL, true);
    for (const char* d = digits; *d; ++d)
        TapKey(WORD(*d));
}

} // namespace zarntest
