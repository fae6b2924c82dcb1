// What the tests of the text-entry controls share: their text as plain
// characters, and a text edit that opens its native window to the tests.
#pragma once

#include "OS_Window.h"
#include "UI_CoreTypes.h"
#include "UI_Node.h"

#include <windows.h>

#include <string>

namespace zarntest {

// The text as the tests write it: each unit taken for the character it is.
inline std::string Text(const zarnui::UTF16String& s)
{
    return std::string(s.begin(), s.end());
}

// A text edit of class Base (the text edit or one built on it) that opens
// the window of its native edit to the tests.
template <class Base>
class NativeWindowEdit : public Base {
public:
    using Base::Base;
    HWND Native() const
    {
        const zarnui::ui::OS_Window* item =
            dynamic_cast<const zarnui::ui::OS_Window*>(this->GetTextEdit()->ChildGet(0).get());
        return item ? item->GetPlatformWindow() : nullptr;
    }
};

} // namespace zarntest
