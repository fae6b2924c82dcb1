// OS_ViewContainer: a library window that hosts a node tree in a borderless
// native window of its own inside another window. It is born as a hidden,
// non-activating popup and becomes a child window of the window above it
// once it is placed in a tree; its owner (a sub-view adapter, a dialog, a
// popup) positions and shows it. It draws its tree directly or through one
// offscreen layer.
#pragma once

#include "OS_Window.h"

namespace zarnui {
namespace ui {

class ZARNUI_API OS_ViewContainer : public OS_Window {
public:
    explicit OS_ViewContainer(bool doubleBuffered = false);
    ~OS_ViewContainer() override;

    bool UI_SupportsPinxel() const override { return true; }
    void UI_Draw(Pinxel* pinxel) const override;
    const SupplierInterface* UI_GetDrawSupplier() const override;

    // The rectangle is also kept, so that the window is placed again after a
    // change of parent; a rectangle of numbers that are not finite is a
    // contract violation (105/25).
    void UI_SetLocalRect(const RectT<long>& rect) override;
    void UI_SetLocalRectF(const RectT<float>& rect) override;
    // Runs whenever the parent changes (OS_Window::UI_SetParent ends with it):
    // the popup becomes a child of the window above (or is hidden without
    // one), follows it natively and takes its kept rectangle again.
    void UI_SynchronizeParent() override;

protected:
    bool UI_GetDoubleBuffered() const { return mDoubleBuffered; }

private:
    bool mDoubleBuffered;
    RectT<float> mRequestedRect;
};

} // namespace ui
} // namespace zarnui
