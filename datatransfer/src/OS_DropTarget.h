// Drags arriving over a library window. The host makes an OS_DropTarget,
// attaches it to one window (registering it with the platform), detaches it
// before the window goes and then deletes it. The target finds the node under
// the pointer that wants drag-and-drop events and hands it the drag as enter,
// over, leave and drop calls with a receive-data object; the node's effect
// becomes the platform's. The current target node is held by reference and
// is only called while it is still in the window's tree: a node removed
// during a drag is silently forgotten.
#pragma once

#include "UI_CoreTypes.h"
#include "UI_Node.h"
#include "ZarnUIAPI.h"

#include <windows.h>

#include <ole2.h>

struct IDropTargetHelper;

namespace zarnui {

namespace ui {
class OS_Window;
} // namespace ui

namespace datatransfer {

class OS_ReceiveData;

// The platform-neutral half: which window the target is attached to and the
// node currently under the drag.
class ZARNUI_API OS_DropTargetBase {
public:
    OS_DropTargetBase();
    virtual ~OS_DropTargetBase();

    OS_DropTargetBase(const OS_DropTargetBase&) = delete;
    OS_DropTargetBase& operator=(const OS_DropTargetBase&) = delete;

    // False when already attached, for a null window or one without a native
    // handle, or when the platform refuses the registration (the target then
    // stays detached).
    virtual bool AttachToWindow(ui::OS_Window* window);
    // Revokes the registration; the target can be attached again afterwards.
    virtual void DetachFromWindow();

    ui::OS_Window* GetAttachedWindow() const { return mWindow; }
    HWND GetAttachedHandle() const { return mHWnd; }
    // The node under the drag, when it is still in the window's tree.
    ui::UI_Node* GetCurrentTargetNode() const;

    // The deepest shown node under the screen point (nodes that get their
    // own native events included), or the nearest ancestor of it, that wants
    // drag-and-drop events; else the root when it wants them; else null. The
    // point comes back in the found node's coordinates.
    static ui::UI_Node* FindDropTargetNode(ui::UI_Node& root, const PointT<float>& screenPoint,
                                           PointT<float>* localPoint);

protected:
    // What registers with the platform.
    virtual IDropTarget* GetPlatformDropTarget() = 0;

    // The current target, forgotten first when it left the tree.
    ui::UI_Node* CurrentTarget();
    void SetCurrentTarget(ui::UI_Node* node);
    bool IsInAttachedTree(const ui::UI_Node* node) const;

private:
    intrusive_ptr<ui::UI_Node> mCurrentTarget;
    HWND mHWnd;
    ui::OS_Window* mWindow; // not owned
};

class ZARNUI_API OS_DropTarget : public IDropTarget, public OS_DropTargetBase {
public:
    // Locks itself against release by the platform and makes the shell's
    // drag-image helper (none when that fails: the drag works without the
    // image feedback).
    OS_DropTarget();
    // Detaches when still attached, releases the helper and unlocks.
    ~OS_DropTarget() override;

    // The drop-target and base interfaces; anything else is E_NOINTERFACE
    // with a null out pointer.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    // The owner deletes the object: reaching 0 deletes nothing.
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // Each starts with the effect none; a disabled window refuses every drag
    // silently. Enter and Drop fail with E_FAIL for a null data object.
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keyState, POINTL point, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;

    bool HasDragImageHelper() const { return mDropTargetHelper != nullptr; }

protected:
    IDropTarget* GetPlatformDropTarget() override { return this; }

private:
    bool WindowRefusesDrags() const;
    // A node's answer as the native effect: none unless it handled the call.
    static DWORD NodeAnswer(bool handled, long effect);

    LONG mRefCount;
    IDataObject* mDataObject; // the drag's, not referenced, from enter to drop or leave
    IDropTargetHelper* mDropTargetHelper;
};

} // namespace datatransfer
} // namespace zarnui
