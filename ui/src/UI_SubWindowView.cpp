/*
 * Puts a real native window into a tree of windowless views and keeps it over the view that owns
 * it. The first parent the view receives makes it create the sub window as its child node; after
 * that, size, show and node notifications lead to the same two steps, one setting visibility and
 * one setting bounds. Input travels the other way: events arriving at the native window are handed
 * to a node found through the proxy, with a counter marking that a hand-over is in progress.
 */
#include "UI_SubWindowView.h"

#include "UI_GeometryUtils.h"
#include "UI_MouseEvent.h"

#include <windows.h>

namespace zarnui {
namespace ui {

namespace {

RectT<float> ToFloat(const RectT<long>& r)
{
    return RectT<float>(float(r.left), float(r.top), float(r.width), float(r.height));
}

// Null when the top node is no OS_Window or has no native window yet; the SubWindow constructor
// then takes its popup branch.
HWND RootWindowHandle(UI_Node* node)
{
    OS_Window* root = dynamic_cast<OS_Window*>(node->UI_GetRootNode());
    return root ? root->GetPlatformWindow(false) : nullptr;
}

} // namespace

// --- SubWindow ----------------------------------------------------------------------

SubWindow::SubWindow(UI_SubWindowView* view) : mProxy(nullptr), mPopupBorn(false), mForwarding(0)
{
    // Only a starting rectangle: the view sets the real bounds right after creation if a window
    // lies above it.
    const RectT<long> rect(100, 100, 100, 100);
    if (HWND parent = RootWindowHandle(view)) {
        UI_CreateWindow(UTF16String(L"SubWindow"), parent, rect, WS_CHILD, 0);
    } else {
        // A child window needs a parent: outside any window the sub window
        // waits as a hidden popup and becomes a child once the view is placed
        // in a window.
        mPopupBorn = true;
        UI_CreateWindow(UTF16String(L"SubWindow"), nullptr, rect, WS_POPUP, 0);
    }
}

SubWindow::~SubWindow() {}

void SubWindow::SetProxy(UI_Node* proxy)
{
    ZARN_REQUIRE(proxy != this);
    mProxy = proxy;
}

// SetProxy rejects only the sub window itself, but a previewing proxy that is a child of the sub
// window resolves to it through its parent. The last comparison catches that case.
UI_Node* SubWindow::ForwardingTarget() const
{
    if (mForwarding > 0)
        return nullptr;
    UI_Node* target = GetProxyOrParent();
    return target == this ? nullptr : target;
}

UI_Node* SubWindow::GetProxyOrParent() const
{
    if (!mProxy)
        return nullptr;
    if (mProxy->UI_GetStateFlags().IsSet(kStatePreviewChildEvents))
        return mProxy->UI_GetParentNode();
    return mProxy;
}

bool SubWindow::UI_DoMouseEvent(UI_Node*, const MouseEvent& event)
{
    UI_Node* target = ForwardingTarget();
    if (!target)
        return false;
    ScIncDec<int> forwarding(mForwarding);
    MouseEvent copy(event);
    // The target has its own origin, so the position goes through global coordinates. At scale 1,
    // with the sub window at global (300, 200) and the target at (250, 180), position (10, 5)
    // becomes (310, 205) and then (60, 25). The copy leaves the caller's event unchanged.
    copy.SetPosition(target->UI_GlobalToLocalF(UI_LocalToGlobalF(event.GetPosition())));
    return target->UI_DoMouseEvent(target, copy);
}

bool SubWindow::UI_DoCursor(UI_Node* node, const PointT<float>& point, Flags<unsigned char> modifiers)
{
    UI_Node* target = ForwardingTarget();
    if (!target)
        return false;
    ScIncDec<int> forwarding(mForwarding);
    return target->UI_DoCursor(node, point, modifiers);
}

bool SubWindow::UI_HandleDragEnter(PointT<float> point, OS_ReceiveData& data, long& effect)
{
    if (UI_Node* target = ForwardingTarget()) {
        ScIncDec<int> forwarding(mForwarding);
        return target->UI_HandleDragEnter(point, data, effect);
    }
    // Without a target, or while another event is being handed on, the base window handles the
    // drag itself; mouse and cursor events just return false then.
    return OS_Window::UI_HandleDragEnter(point, data, effect);
}

bool SubWindow::UI_HandleDragOver(PointT<float> point, OS_ReceiveData& data, long& effect)
{
    if (UI_Node* target = ForwardingTarget()) {
        ScIncDec<int> forwarding(mForwarding);
        return target->UI_HandleDragOver(point, data, effect);
    }
    return OS_Window::UI_HandleDragOver(point, data, effect);
}

void SubWindow::UI_HandleDragLeave()
{
    if (UI_Node* target = ForwardingTarget()) {
        ScIncDec<int> forwarding(mForwarding);
        target->UI_HandleDragLeave();
    }
}

bool SubWindow::UI_HandleDrop(PointT<float> point, OS_ReceiveData& data, long& effect)
{
    if (UI_Node* target = ForwardingTarget()) {
        ScIncDec<int> forwarding(mForwarding);
        return target->UI_HandleDrop(point, data, effect);
    }
    return OS_Window::UI_HandleDrop(point, data, effect);
}

void SubWindow::UI_SynchronizeParent()
{
    // Leaving the tree must not hand the host's window to the desktop: it
    // stays under its last window until the view is placed in another.
    const OS_Window* window = UI_GetParentOSNode();
    if (!window || !window->GetPlatformWindow(false))
        return;
    // The flag stays set, so a window born as a popup passes through this step at every
    // synchronization, before the base class does its part.
    if (mPopupBorn)
        UI_SynchronizeParentForPopupBornWindow();
    OS_Window::UI_SynchronizeParent();
}

// --- UI_SubWindowView -------------------------------------------------------------------

UI_SubWindowView::UI_SubWindowView() : mOwnershipReleased(false)
{
    UI_SetNodeID("UI_SubWindowView");
}

UI_SubWindowView::~UI_SubWindowView()
{
    if (mOwnershipReleased && mSubWindow) {
        // Detached first, the native window keeps its place, parent and
        // visibility for its new owner.
        mSubWindow->DetachPlatformWindowPreDelete();
        ChildRemove(intrusive_ptr<UI_Node>(mSubWindow));
    }
    mSubWindow.reset();
}

HWND__* UI_SubWindowView::GetPlatformWindow(bool flag) const
{
    return mSubWindow ? mSubWindow->GetPlatformWindow(flag) : nullptr;
}

void UI_SubWindowView::SetProxy(UI_Node* proxy)
{
    if (mSubWindow)
        mSubWindow->SetProxy(proxy);
}

void UI_SubWindowView::CheckRootWindowChanged()
{
    if (mSubWindow)
        mSubWindow->UI_Show(UI_AreAllParentsVisible());
}

void UI_SubWindowView::UI_Show(bool show)
{
    UI_SubView::UI_Show(show);
    CheckRootWindowChanged();
}

// The base call comes first because the SubWindow constructor looks for the root window through
// the new parent link. Later calls stop at the check: moves to another parent are followed in
// UI_NodeChanged, and a null container never creates a window.
void UI_SubWindowView::UI_SetParent(UI_Container* container)
{
    UI_SubView::UI_SetParent(container);
    if (mSubWindow || !container)
        return;
    mSubWindow.reset(new SubWindow(this));
    ChildPushBack(mSubWindow);
    SyncSubWindowBounds();
    CheckRootWindowChanged();
}

void UI_SubWindowView::UI_SizeChanged(const RectT<float>&)
{
    // UI_IsShown also demands a width and height above 0, so a change of size alone can make a
    // view appear or vanish.
    CheckRootWindowChanged();
    SyncSubWindowBounds();
}

void UI_SubWindowView::UI_NodeChanged(NodeChange change)
{
    // Switching on the integer lets a plain number stand as a case beside the named changes.
    switch (int(change)) {
    case kParentChanged:
        // The view may now lie in another window, at another place.
        if (mSubWindow)
            mSubWindow->UI_SynchronizeParent();
        CheckRootWindowChanged();
        // Bounds come after the native parent is updated, because they are computed in the
        // coordinates of the window now above the view.
        SyncSubWindowBounds();
        break;
    case kGeometryChanged:
    case 2:
        SyncSubWindowBounds();
        break;
    case kShownChanged:
    case kChildrenChanged:
        CheckRootWindowChanged();
        break;
    default:
        break;
    }
}

void UI_SubWindowView::SyncSubWindowBounds()
{
    if (!mSubWindow)
        return;
    OS_Window* window = nullptr;
    // Takes the nearest window above the view, which need not be the root. With none, the sub
    // window keeps its last bounds.
    for (UI_Node* p = UI_GetParentNode(); p && !window; p = p->UI_GetParentNode())
        window = dynamic_cast<OS_Window*>(p);
    if (!window)
        return;
    // Rounding outward keeps fractional edges covered: an area from 0 to 50.5 becomes 0 to 51. The
    // result then goes through global coordinates into the window's own, so a view at global (130,
    // 90) in a window whose origin is at (100, 50) lands at (30, 40).
    const RectT<long> area(UI_GetLocalRectF(false), kRoundOutward);
    mSubWindow->UI_SetLocalRect(window->UI_GlobalToLocal(UI_LocalToGlobal(area)));
}

void UI_SubWindowView::UI_GetOSControlClipRects(OSControlClipRects* rects) const
{
    ZARN_REQUIRE(rects != nullptr);
    if (!mSubWindow || !mSubWindow->UI_IsShown() || !mSubWindow->UI_GetParentOSNode())
        return;
    const RectT<long> visible = UI_GetGlobalVisibleRect(mSubWindow.get());
    // Entries are appended to what the list already holds, and a sub window clipped away
    // completely adds none.
    if (!RectIsEmpty(visible))
        rects->push_back(std::make_pair(static_cast<const UI_Node*>(nullptr), ToFloat(visible)));
}

} // namespace ui
} // namespace zarnui
