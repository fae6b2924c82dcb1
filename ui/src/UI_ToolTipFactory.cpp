// Until the native tooltip control is hosted, a tip is the platform-neutral
// record alone.
#include "UI_ToolTip.h"

namespace zarnui {
namespace ui {

intrusive_ptr<UI_ToolTip> CreateUI_ToolTip(const UTF16String& text, const UI_Node* owner)
{
    return intrusive_ptr<UI_ToolTip>(new UI_ToolTip(text, owner));
}

} // namespace ui
} // namespace zarnui
