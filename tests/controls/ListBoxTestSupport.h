// What the list box tests share: texts made from narrow strings and a
// selection written as "{2,3,4}".
#pragma once

#include "UI_ListBox.h"

#include <string>

namespace zarntest {

inline zarnui::UTF16String U(const std::string& s) { return zarnui::UTF16String(s.begin(), s.end()); }

inline std::string Text(const zarnui::controls::UI_ListBox::SelectionSet& s)
{
    std::string out = "{";
    for (unsigned long i : s)
        out += (out.size() > 1 ? "," : "") + std::to_string(i);
    return out + "}";
}

} // namespace zarntest
