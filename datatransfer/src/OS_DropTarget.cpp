#include "OS_DropTarget.h"

#include "DataTransfer.h"
#include "DataTransfer_Private.h"
#include "OS_ReceiveData.h"
#include "OS_Window.h"

#include <shlobj.h>

namespace zarnui {
namespace datatransfer {

using detail::GuardedHResult;
using ui::OS_Window;
using ui::UI_Node;

namespace {

PointT<float> ToPoint(const POINTL& point) { return PointT<float>(float(point.x), float(point.y)); }

} // namespace

// --- OS_DropTargetBase ------------------------------------------------------------

OS_DropTargetBase::OS_DropTargetBase() : mHWnd(nullptr), mWindow(nullptr) {}

OS_DropTargetBase::~OS_DropTargetBase() {}

bool OS_DropTargetBase::AttachToWindow(OS_Window* window)
{
    if (mWindow || mHWnd || !window)
        return false;
    HWND hwnd = window->GetPlatformWindow(false);
    if (!hwnd)
        return false;
    if (FAILED(RegisterDragDrop(hwnd, GetPlatformDropTarget())))
        return false;
    mHWnd = hwnd;
    mWindow = window;
    return true;
}

void OS_DropTargetBase::DetachFromWindow()
{
    if (mHWnd)
        RevokeDragDrop(mHWnd);
    mHWnd = nullptr;
    mWindow = nullptr;
    mCurrentTarget.reset();
}

UI_Node* OS_DropTargetBase::GetCurrentTargetNode() const
{
    return IsInAttachedTree(mCurrentTarget.get()) ? mCurrentTarget.get() : nullptr;
}

UI_Node* OS_DropTargetBase::CurrentTarget()
{
    if (mCurrentTarget && !IsInAttachedTree(mCurrentTarget.get()))
        mCurrentTarget.reset();
    return mCurrentTarget.get();
}

void OS_DropTargetBase::SetCurrentTarget(UI_Node* node) { mCurrentTarget.reset(node); }

bool OS_DropTargetBase::IsInAttachedTree(const UI_Node* node) const
{
    if (!node || !mWindow)
        return false;
    const UI_Node* root = mWindow;
    return node == root || node->UI_IsChildOf(*root);
}

UI_Node* OS_DropTargetBase::FindDropTargetNode(UI_Node& root, const PointT<float>& screenPoint,
                                               PointT<float>* localPoint)
{
    const PointT<float> rootPoint = root.UI_GlobalToLocalF(screenPoint);
    PointT<float> point = rootPoint;
    auto hit = root.GetChildHit(true, false, &point);
    if (hit.first) {
        // Up from the hit node, the point following into each parent.
        for (UI_Node* node = hit.second->get(); node && node != &root; node = node->UI_GetParentNode()) {
            if (node->UI_WantsDragDropEvents()) {
                if (localPoint)
                    *localPoint = point;
                return node;
            }
            point = node->UI_GetSelfToParentMatrix().Transform(point);
        }
    }
    if (root.UI_WantsDragDropEvents()) {
        if (localPoint)
            *localPoint = rootPoint;
        return &root;
    }
    return nullptr;
}

// --- OS_DropTarget ----------------------------------------------------------------

OS_DropTarget::OS_DropTarget() : mRefCount(1), mDataObject(nullptr), mDropTargetHelper(nullptr)
{
    CoLockObjectExternal(static_cast<IDropTarget*>(this), TRUE, FALSE);
    void* helper = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_DragDropHelper, nullptr, CLSCTX_INPROC_SERVER, IID_IDropTargetHelper,
                                   &helper)))
        mDropTargetHelper = static_cast<IDropTargetHelper*>(helper);
}

OS_DropTarget::~OS_DropTarget()
{
    // A registration left behind would hand the platform a deleted object.
    if (GetAttachedHandle())
        DetachFromWindow();
    if (mDropTargetHelper)
        mDropTargetHelper->Release();
    CoLockObjectExternal(static_cast<IDropTarget*>(this), FALSE, TRUE);
}

HRESULT OS_DropTarget::QueryInterface(REFIID iid, void** out)
{
    return GuardedHResult([&]() -> HRESULT {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (iid != IID_IDropTarget && iid != IID_IUnknown)
            return E_NOINTERFACE;
        *out = static_cast<IDropTarget*>(this);
        AddRef();
        return S_OK;
    });
}

// Reference counting runs nothing that can raise.
ULONG OS_DropTarget::AddRef() { return ULONG(++mRefCount); }

ULONG OS_DropTarget::Release() { return ULONG(--mRefCount); }

bool OS_DropTarget::WindowRefusesDrags() const
{
    return !GetAttachedWindow() || !GetAttachedHandle() || !IsWindowEnabled(GetAttachedHandle());
}

DWORD OS_DropTarget::NodeAnswer(bool handled, long effect)
{
    return handled ? DWORD(ToNativeDropEffect(effect)) : DWORD(DROPEFFECT_NONE);
}

HRESULT OS_DropTarget::DragEnter(IDataObject* data, DWORD, POINTL point, DWORD* effect)
{
    if (effect)
        *effect = DROPEFFECT_NONE;
    return GuardedHResult([&]() -> HRESULT {
        if (!data)
            return E_FAIL;
        if (WindowRefusesDrags())
            return S_OK;
        mDataObject = data;
        SetCurrentTarget(nullptr);
        if (mDropTargetHelper) {
            POINT native = {point.x, point.y};
            mDropTargetHelper->DragEnter(GetAttachedHandle(), data, &native, DROPEFFECT_NONE);
        }
        PointT<float> local;
        intrusive_ptr<UI_Node> node(FindDropTargetNode(*GetAttachedWindow(), ToPoint(point), &local));
        if (!node)
            return S_OK;
        SetCurrentTarget(node.get());
        OS_ReceiveData receive(data, false);
        long nodeEffect = 0;
        const bool handled = node->UI_HandleDragEnter(local, receive, nodeEffect);
        if (effect)
            *effect = NodeAnswer(handled, nodeEffect);
        return S_OK;
    });
}

HRESULT OS_DropTarget::DragOver(DWORD, POINTL point, DWORD* effect)
{
    if (effect)
        *effect = DROPEFFECT_NONE;
    return GuardedHResult([&]() -> HRESULT {
        if (WindowRefusesDrags())
            return S_OK;
        if (mDropTargetHelper) {
            POINT native = {point.x, point.y};
            mDropTargetHelper->DragOver(&native, DROPEFFECT_NONE);
        }
        PointT<float> local;
        intrusive_ptr<UI_Node> found(FindDropTargetNode(*GetAttachedWindow(), ToPoint(point), &local));
        intrusive_ptr<UI_Node> current(CurrentTarget());
        if (current && current != found) {
            SetCurrentTarget(nullptr);
            current->UI_HandleDragLeave();
        }
        // The leave call may have taken the found node out of the tree.
        if (!found || !IsInAttachedTree(found.get())) {
            SetCurrentTarget(nullptr);
            return S_OK;
        }
        OS_ReceiveData receive(mDataObject, false);
        long nodeEffect = 0;
        bool handled;
        if (found != current) {
            SetCurrentTarget(found.get());
            handled = found->UI_HandleDragEnter(local, receive, nodeEffect);
        } else {
            handled = found->UI_HandleDragOver(local, receive, nodeEffect);
        }
        if (effect)
            *effect = NodeAnswer(handled, nodeEffect);
        return S_OK;
    });
}

HRESULT OS_DropTarget::DragLeave()
{
    mDataObject = nullptr;
    return GuardedHResult([&]() -> HRESULT {
        intrusive_ptr<UI_Node> current(CurrentTarget());
        SetCurrentTarget(nullptr);
        if (WindowRefusesDrags())
            return S_OK;
        if (current)
            current->UI_HandleDragLeave();
        if (mDropTargetHelper)
            mDropTargetHelper->DragLeave();
        return S_OK;
    });
}

HRESULT OS_DropTarget::Drop(IDataObject* data, DWORD, POINTL point, DWORD* effect)
{
    if (effect)
        *effect = DROPEFFECT_NONE;
    mDataObject = nullptr;
    return GuardedHResult([&]() -> HRESULT {
        if (!data)
            return E_FAIL;
        if (WindowRefusesDrags())
            return S_OK;
        if (mDropTargetHelper) {
            POINT native = {point.x, point.y};
            mDropTargetHelper->Drop(data, &native, DROPEFFECT_NONE);
        }
        intrusive_ptr<UI_Node> target(CurrentTarget());
        if (!target)
            return S_OK;
        const PointT<float> screenPoint = ToPoint(point);
        PointT<float> local;
        if (FindDropTargetNode(*GetAttachedWindow(), screenPoint, &local) != target.get())
            local = target->UI_GlobalToLocalF(screenPoint);
        OS_ReceiveData receive(data, false);
        long nodeEffect = 0;
        const bool handled = target->UI_HandleDrop(local, receive, nodeEffect);
        if (handled && CurrentTarget() == target.get())
            SetCurrentTarget(nullptr);
        if (effect)
            *effect = NodeAnswer(handled, nodeEffect);
        return S_OK;
    });
}

} // namespace datatransfer
} // namespace zarnui
