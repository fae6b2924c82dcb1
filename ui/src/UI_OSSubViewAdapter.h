// UI_OSSubViewAdapter: a sub-view that carries a native window inside the
// node tree. Its subtree is fixed: child 0 is the transform container (a
// plain sub-view), whose child 0 is an OS_ViewContainer, whose child 0 is the
// hosted OS_Window that the user adds. As the adapter or any ancestor moves,
// scales, hides or changes parent, the native windows are placed over the
// adapter at one unit per screen pixel, cut to what the ancestors leave
// visible, and shown exactly when the adapter can be seen.
#pragma once

#include "UI_SubView.h"

namespace zarnui {
namespace ui {

class ZARNUI_API UI_OSSubViewAdapter : public UI_SubView {
public:
    UI_OSSubViewAdapter();
    ~UI_OSSubViewAdapter() override;

    void UI_Draw(Pinxel* pinxel) const override;
    void UI_NodeChanged(NodeChange change) override;
    // The visible part of the native view container, in global coordinates;
    // what lies inside it is the native windows' own business.
    void UI_GetOSControlClipRects(OSControlClipRects* rects) const override;

    // The view container and the hosted window; a missing child or one of
    // another class raises the invalid type conversion error (105/21).
    OS_Window* GetOSViewContainer();
    const OS_Window* GetOSViewContainer() const;
    OS_Window* GetOSView();
    const OS_Window* GetOSView() const;
    // The view container holds a child; never raises.
    bool HasOSChildView() const;

protected:
    UI_SubView* GetTransformContainer();
    const UI_SubView* GetTransformContainer() const;

private:
    bool IsOSChildViewValid() const;
    void SubViewParentChanged();
    void SubViewParentVisibilityChanged();
    void SubViewParentTransformChanged();
    void ClipOSControlUsingContainer();

    long mTransformUpdateCount;
};

} // namespace ui
} // namespace zarnui
