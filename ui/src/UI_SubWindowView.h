// UI_SubWindowView: a sub-view that owns a plain native child window, the
// SubWindow, which the host fills itself (with an edit control, a video
// surface, another toolkit's window). The native window is kept over the
// view, shown exactly when the view can be seen, and passes its mouse,
// cursor and drag-and-drop events to a proxy node of the tree.
#pragma once

#include "OS_Window.h"
#include "UI_SubView.h"

namespace zarnui {
namespace ui {

class UI_SubWindowView;

// The native child window of a UI_SubWindowView.
class ZARNUI_API SubWindow : public OS_Window {
public:
    // A child of the window at the top of the view's tree, made at once.
    explicit SubWindow(UI_SubWindowView* view);
    ~SubWindow() override;

    // The sub window itself is no proxy (105/25): it would hand its events
    // to itself.
    void SetProxy(UI_Node* proxy);
    // The proxy, or the proxy's parent when the proxy previews its children's
    // events; null without a proxy.
    UI_Node* GetProxyOrParent() const;

    bool UI_DoMouseEvent(UI_Node* node, const MouseEvent& event) override;
    bool UI_DoCursor(UI_Node* node, const PointT<float>& point, Flags<unsigned char> modifiers) override;
    bool UI_WantsDragDropEvents() const override { return true; }
    bool UI_HandleDragEnter(PointT<float> point, OS_ReceiveData& data, long& effect) override;
    bool UI_HandleDragOver(PointT<float> point, OS_ReceiveData& data, long& effect) override;
    void UI_HandleDragLeave() override;
    bool UI_HandleDrop(PointT<float> point, OS_ReceiveData& data, long& effect) override;
    // Follows the view into whatever window it is placed in; outside any
    // window the native window stays where it is (hidden by its view).
    void UI_SynchronizeParent() override;

private:
    // The node to hand an event to: none while one is being handed on, so
    // proxies that lead back here end instead of going round for ever.
    UI_Node* ForwardingTarget() const;

    UI_Node* mProxy; // not owned
    bool mPopupBorn;
    mutable int mForwarding; // events being handed on right now
};

class ZARNUI_API UI_SubWindowView : public UI_SubView {
public:
    UI_SubWindowView();
    ~UI_SubWindowView() override;

    void UI_Show(bool show) override;
    void UI_SetOpacity(float) override {}
    // The first parent brings the sub window; it stays for the view's life.
    void UI_SetParent(UI_Container* container) override;
    void UI_SizeChanged(const RectT<float>& localRect) override;
    void UI_NodeChanged(NodeChange change) override;
    // The visible part of the sub window, in global coordinates.
    void UI_GetOSControlClipRects(OSControlClipRects* rects) const override;

    // The sub window's native handle; null before the view had a parent.
    virtual HWND__* GetPlatformWindow(bool flag) const;
    SubWindow* GetSubWindow() const { return mSubWindow.get(); }

    // The native window outlives the view: its new owner destroys it.
    void ReleaseWindowOwnership() { mOwnershipReleased = true; }
    // The sub window itself is no proxy (105/25). Proxies that hand events
    // round in a circle end the round at the sub window that began it.
    void SetProxy(UI_Node* proxy);
    // Shows the sub window exactly when the view and all its parents are
    // shown.
    void CheckRootWindowChanged();

protected:
    // Puts the sub window over the view's area, in whole pixels.
    void SyncSubWindowBounds();

private:
    intrusive_ptr<SubWindow> mSubWindow;
    bool mOwnershipReleased;
};

} // namespace ui
} // namespace zarnui
