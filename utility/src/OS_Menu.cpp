#include "OS_Menu.h"

#include "OS_Menu_WIN.h"

namespace zarnui {
namespace utility {

OS_Menu::~OS_Menu() {}

long OS_Menu::AppendItemID(const UTF16String& text, unsigned long commandId, MenuP subMenu)
{
    const long position = Size();
    InsertItem(position, text.c_str(), subMenu);
    SetItemID(position, commandId);
    return position;
}

long OS_Menu::AppendItem(const UTF16Char* text, MenuP subMenu)
{
    const long position = Size();
    InsertItem(position, text, subMenu);
    return position;
}

long OS_Menu::AppendSeparator(unsigned long commandId)
{
    const long position = Size();
    InsertSeparator(position, commandId);
    return position;
}

intrusive_ptr<OS_Menu> CreateOSMenu()
{
    return intrusive_ptr<OS_Menu>(new OS_Menu_WIN());
}

} // namespace utility
} // namespace zarnui
