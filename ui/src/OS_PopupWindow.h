// OS_PopupWindow: the borderless, non-activating top-level window with a drop
// shadow that popups, flyouts and other transient views build on. It draws
// its node tree with a drawing supplier of its own. It is created hidden and
// without owner; its users position, parent and show it.
#pragma once

#include "OS_Window.h"

namespace zarnui {
namespace ui {

class ZARNUI_API OS_PopupWindow : public OS_Window {
public:
    // Creates the native window at once. The supplier is not owned and must
    // outlive the window. The drop shadow is a style of the library's window
    // class: once the first popup exists, every top-level window of that
    // class casts one.
    explicit OS_PopupWindow(const SupplierInterface* supplier);
    ~OS_PopupWindow() override;

    bool UI_SupportsPinxel() const override { return true; }
    const SupplierInterface* UI_GetDrawSupplier() const override { return mSupplier; }

private:
    const SupplierInterface* mSupplier; // not owned
};

} // namespace ui
} // namespace zarnui
