#include "UI_OSSubViewAdapter.h"

#include "OS_ViewContainer.h"
#include "OS_Window.h"
#include "UI_GeometryUtils.h"

#include <windows.h>

namespace zarnui {
namespace ui {

namespace {

RectT<float> ToFloat(const RectT<long>& r)
{
    return RectT<float>(float(r.left), float(r.top), float(r.width), float(r.height));
}

template <class To, class From>
To* ChildAs(From* parent)
{
    From* child = parent && parent->ChildSize() > 0 ? parent->ChildGet(0).get() : nullptr;
    return CheckedCast<To>(child, kInvalidTypeConversionKey, zarncore::config::kFacilityUtility, 21);
}

} // namespace

UI_OSSubViewAdapter::UI_OSSubViewAdapter() : mTransformUpdateCount(0)
{
    UI_SetNodeID("UI_OSSubViewAdapter");
    intrusive_ptr<UI_SubView> transform(new UI_SubView);
    transform->UI_Show(true);
    ChildPushBack(transform);
    transform->ChildPushBack(intrusive_ptr<UI_Node>(new OS_ViewContainer(false)));
}

UI_OSSubViewAdapter::~UI_OSSubViewAdapter() {}

void UI_OSSubViewAdapter::UI_Draw(Pinxel* pinxel) const
{
    UI_Node::UI_Draw(pinxel);
}

UI_SubView* UI_OSSubViewAdapter::GetTransformContainer()
{
    return ChildAs<UI_SubView, UI_Node>(this);
}

const UI_SubView* UI_OSSubViewAdapter::GetTransformContainer() const
{
    return ChildAs<const UI_SubView, const UI_Node>(this);
}

OS_Window* UI_OSSubViewAdapter::GetOSViewContainer()
{
    return ChildAs<OS_Window, UI_Node>(GetTransformContainer());
}

const OS_Window* UI_OSSubViewAdapter::GetOSViewContainer() const
{
    return ChildAs<const OS_Window, const UI_Node>(GetTransformContainer());
}

OS_Window* UI_OSSubViewAdapter::GetOSView()
{
    return ChildAs<OS_Window, UI_Node>(GetOSViewContainer());
}

const OS_Window* UI_OSSubViewAdapter::GetOSView() const
{
    return ChildAs<const OS_Window, const UI_Node>(GetOSViewContainer());
}

bool UI_OSSubViewAdapter::HasOSChildView() const
{
    // Asked by every update, also while the tree is torn down: a subtree of
    // the wrong shape answers false instead of raising.
    if (ChildSize() == 0)
        return false;
    const UI_Node* transform = dynamic_cast<const UI_SubView*>(ChildGet(0).get());
    if (!transform || transform->ChildSize() == 0)
        return false;
    const UI_Node* container = dynamic_cast<const OS_Window*>(transform->ChildGet(0).get());
    return container && container->ChildSize() > 0;
}

bool UI_OSSubViewAdapter::IsOSChildViewValid() const
{
    if (!HasOSChildView())
        return false;
    const OS_Window* view = dynamic_cast<const OS_Window*>(GetOSViewContainer()->ChildGet(0).get());
    return view && view->GetPlatformWindow(false) != nullptr;
}

void UI_OSSubViewAdapter::UI_NodeChanged(NodeChange change)
{
    switch (change) {
    case kParentChanged:
        SubViewParentChanged();
        SubViewParentTransformChanged();
        break;
    case kGeometryChanged:
    case kShownChanged:
        SubViewParentTransformChanged();
        break;
    default:
        break;
    }
}

void UI_OSSubViewAdapter::SubViewParentChanged()
{
    if (!IsOSChildViewValid())
        return;
    OS_Window* container = GetOSViewContainer();
    container->UI_Show(false);
    container->UI_SynchronizeParent();
    SubViewParentVisibilityChanged();
}

void UI_OSSubViewAdapter::SubViewParentVisibilityChanged()
{
    if (!IsOSChildViewValid())
        return;
    bool visible = UI_IsShown();
    const UI_Node* window = nullptr;
    for (const UI_Node* p = UI_GetParentNode(); p; p = p->UI_GetParentNode()) {
        if (p->UI_ReceivesEventsFromOS()) {
            window = p;
            break;
        }
        visible = visible && p->UI_IsShown();
    }
    // A window node that has no native window yet cannot hold the
    // container: shown, it would be a popup of its own on the screen.
    const OS_Window* host = dynamic_cast<const OS_Window*>(window);
    GetOSViewContainer()->UI_Show(visible && host && host->GetPlatformWindow(false));
}

void UI_OSSubViewAdapter::SubViewParentTransformChanged()
{
    if (mTransformUpdateCount >= 1)
        return;
    ScIncDec<long> busy(mTransformUpdateCount);
    UI_Node* parent = UI_GetParentNode();
    if (!IsOSChildViewValid() || !parent)
        return;
    OS_Window* container = GetOSViewContainer();
    container->UI_Show(false);
    if (OS_Window* window = container->UI_GetParentOSNode()) {
        // The adapter's own area through its own transform: its rectangle
        // lies in its parent's content coordinates, which a scrolling or
        // zooming parent moves with its content matrix.
        const RectT<long> global(UI_LocalToGlobalF(UI_GetLocalRectF(false)), kRoundInward);
        container->UI_SetLocalRect(window->UI_GlobalToLocal(global));
        // The container now lies at the rectangle: the hosted window fills it
        // from its origin.
        GetOSView()->UI_SetLocalRect(RectT<long>(0, 0, global.width, global.height));

        // The children are at one unit per screen pixel, like the native
        // window. The scale to undo is the adapter's own to global, which
        // includes its parent's content matrix.
        ScaleMatrixT<float> toGlobal = UI_GetSelfToRootMatrix(*this);
        toGlobal.Invert(true);
        const ScaleMatrixT<float> unscale(0, 0, toGlobal.xScale, toGlobal.yScale);
        if (unscale != UI_GetMatrix())
            UI_SetMatrix(unscale);

        // At the origin, the transform container's coordinates are the
        // adapter's content coordinates.
        UI_SubView* transform = GetTransformContainer();
        transform->UI_SetLocalRectF(RectT<float>());
        transform->UI_SetLocalRectF(transform->UI_GlobalToLocalF(ToFloat(global)));
        ClipOSControlUsingContainer();
    }
    SubViewParentVisibilityChanged();
}

void UI_OSSubViewAdapter::ClipOSControlUsingContainer()
{
    if (!IsOSChildViewValid())
        return;
    OS_Window* container = GetOSViewContainer();
    OS_Window* window = container->UI_GetParentOSNode();
    if (!window)
        return;
    const RectT<long> whole = window->UI_LocalToGlobal(container->UI_GetLocalRect(true));
    const RectT<long> visible = UI_GetGlobalVisibleRect(container);
    container->UI_SetLocalRect(window->UI_GlobalToLocal(visible));
    if (!RectIsEmpty(visible)) {
        // The hosted window stays where it was on screen; the container
        // (clipping its children) cuts off what the ancestors hide.
        OS_Window* view = GetOSView();
        const RectT<long> size = view->UI_GetLocalRect(false);
        view->UI_SetLocalRect(
            RectT<long>(whole.left - visible.left, whole.top - visible.top, size.width, size.height));
    }
    // The transform container keeps covering the container: the visible
    // rectangle in the adapter's content coordinates.
    UI_SubView* transform = GetTransformContainer();
    const RectT<float> at = transform->UI_GetLocalRectF(true);
    RectT<float> r = transform->UI_GlobalToLocalF(ToFloat(visible));
    r.left += at.left;
    r.top += at.top;
    transform->UI_SetLocalRectF(r);
}

void UI_OSSubViewAdapter::UI_GetOSControlClipRects(OSControlClipRects* rects) const
{
    ZARN_REQUIRE(rects != nullptr);
    if (!IsOSChildViewValid())
        return;
    const OS_Window* container = GetOSViewContainer();
    if (!container->UI_GetParentOSNode() || !container->UI_IsShown())
        return;
    const RectT<long> visible = UI_GetGlobalVisibleRect(container);
    if (!RectIsEmpty(visible))
        rects->push_back(std::make_pair(static_cast<const UI_Node*>(nullptr), ToFloat(visible)));
}

} // namespace ui
} // namespace zarnui
