// OS_ToolTip_WIN: a tip shown with the platform's tooltip control
// ("tooltips_class32"), owned by the library window at or above the tip's
// owner node. The control lives exactly as long as the tip.
#pragma once

#include "UI_ToolTip.h"

struct HWND__;

namespace zarnui {
namespace ui {

class ZARNUI_API OS_ToolTip_WIN : public UI_ToolTip {
public:
    // Creates the control, adds the one tool and shows it. An owner without
    // a library window at or above it raises "Invalid type conversion."
    // (105/21); a control that cannot be made or take the tool raises
    // "Unknown tool tip error." (103/6), leaving nothing behind.
    OS_ToolTip_WIN(const UTF16String& text, const UI_Node* owner);
    // Destroys the control.
    ~OS_ToolTip_WIN() override;

    OS_ToolTip_WIN(const OS_ToolTip_WIN&) = delete;
    OS_ToolTip_WIN& operator=(const OS_ToolTip_WIN&) = delete;

    // Tells the control only when the text changed.
    void UpdateTooltipText(const UTF16String& text) override;

    HWND__* GetControl() const { return mControl; }

private:
    HWND__* mControl;
};

} // namespace ui
} // namespace zarnui
