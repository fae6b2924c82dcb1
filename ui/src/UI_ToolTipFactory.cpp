// A tip on this platform is the native tooltip control, unless the host
// installed a maker of its own.
#include "UI_ToolTipFactory.h"

#include "OS_ToolTip_WIN.h"

namespace zarnui {
namespace ui {

namespace {

intrusive_ptr<UI_ToolTip> MakeNativeToolTip(const UTF16String& text, const UI_Node* owner)
{
    return intrusive_ptr<UI_ToolTip>(new OS_ToolTip_WIN(text, owner));
}

ToolTipFactory gFactory = &MakeNativeToolTip;

} // namespace

ToolTipFactory SetToolTipFactory(ToolTipFactory factory)
{
    ToolTipFactory previous = gFactory;
    gFactory = factory ? factory : &MakeNativeToolTip;
    return previous;
}

intrusive_ptr<UI_ToolTip> CreateUI_ToolTip(const UTF16String& text, const UI_Node* owner)
{
    return gFactory(text, owner);
}

} // namespace ui
} // namespace zarnui
