// OS_Window: the node that owns one native window and joins it to the node
// tree. It is the root of every tree the host shows on screen and the base of
// every other native window of the library. All messages of the library's
// windows enter StaticOSWindowWndProc, which runs the handling inside the
// core library's guarded call (no exception ever reaches the platform), finds
// the window through its window property and translates the message into
// node-tree events; what the tree leaves goes to the host's message function
// on the node, else to the platform's default procedure.
#pragma once

#include "OS_Time.h"
#include "UI_CoreTypes.h"
#include "UI_KeyboardEvent.h"
#include "UI_MouseEvent.h"
#include "UI_Node.h"
#include "UI_NodeTimer.h"
#include "ZarnUIAPI.h"

#include <boost/function.hpp>

#include <vector>

// The platform's handle types, declared the way <windows.h> declares them
// (STRICT), so that this header needs no platform headers.
struct HWND__;
struct HMENU__;
struct HINSTANCE__;

namespace zarnui {
namespace ui {

class OS_Event;

// The platform-neutral side of a window: its owner and the window operations
// the rest of the library asks of any window.
class ZARNUI_API UI_Window {
public:
    UI_Window() : mOwner(nullptr) {}
    UI_Window(const UI_Window& other) : mOwner(other.mOwner) {}
    UI_Window& operator=(const UI_Window& other)
    {
        mOwner = other.mOwner;
        return *this;
    }
    virtual ~UI_Window();

    // The native handle; the flag is for windows that keep more than one.
    virtual HWND__* GetPlatformWindow(bool flag) const = 0;
    virtual HMENU__* GetPlatformMenu() const = 0;
    virtual void UI_SetTitle(const UTF16String& title) = 0;
    virtual bool UI_IsMinimized() const = 0;
    virtual void UI_Minimize(bool minimize) = 0;
    // After the native destroy message was handled.
    virtual void UI_DuringClose() = 0;
    // After the last native message was handled and the handle detached.
    virtual void UI_PostClose() = 0;
    // The outer rectangle (frame included) in screen coordinates.
    virtual RectT<long> UI_GetGlobalStructureRect() const = 0;
    virtual void UI_SetGlobalStructureRect(const RectT<long>& rect) = 0;
    virtual void UI_Move(const PointT<long>& position) = 0;
    virtual void UI_Activate() = 0;

    UI_Window* GetOwner() const { return mOwner; }
    void SetOwner(UI_Window* owner) { mOwner = owner; }
    // True when this window or one up its owner chain is the current modal
    // window.
    bool OwnedByModalWindow() const;

private:
    UI_Window* mOwner; // not owned
};

class ZARNUI_API OS_Window : public UI_Node, public UI_Window {
public:
    // Applies a structure rectangle for as long as it lives: the window's
    // maximum tracking size is that rectangle's size meanwhile, so the
    // platform does not clamp a move to the screen.
    class ZARNUI_API SetGlobalStructureRect {
    public:
        SetGlobalStructureRect(OS_Window* window, const RectT<long>& rect);
        ~SetGlobalStructureRect();
        SetGlobalStructureRect(const SetGlobalStructureRect&) = delete;
        SetGlobalStructureRect& operator=(const SetGlobalStructureRect& other) = default;

    private:
        OS_Window* mWindow;
        RectT<long> mSaved;
    };

    // Node id "OS_Window"; no native window until one is created or attached.
    OS_Window();
    // Removes the window node's own timers, deletes the children and destroys
    // a still attached native window.
    ~OS_Window() override;

    // --- UI_Window ------------------------------------------------------------
    HWND__* GetPlatformWindow(bool flag = false) const override;
    HMENU__* GetPlatformMenu() const override;
    void UI_SetTitle(const UTF16String& title) override;
    bool UI_IsMinimized() const override;
    void UI_Minimize(bool minimize) override;
    void UI_DuringClose() override {}
    void UI_PostClose() override {}
    RectT<long> UI_GetGlobalStructureRect() const override;
    void UI_SetGlobalStructureRect(const RectT<long>& rect) override;
    void UI_Move(const PointT<long>& position) override;
    void UI_Activate() override;

    // --- UI_Node --------------------------------------------------------------
    // Scale 1; the offset is the client origin in the parent window's client
    // area, or on the screen at the top of a tree (none under a sub-view).
    ScaleMatrixT<float> UI_GetSelfToParentMatrix() const override;
    // The client rectangle; with inParent its origin is the client origin's
    // position in the parent window.
    RectT<long> UI_GetLocalRect(bool inParent) const override;
    RectT<float> UI_GetLocalRectF(bool inParent) const override;
    void UI_SetLocalRect(const RectT<long>& rect) override;
    void UI_SetLocalRectF(const RectT<float>& rect) override;
    void UI_Show(bool show) override;
    bool UI_IsShown() const override;
    bool UI_AreAllParentsVisible() const override;
    void UI_Invalidate(const RectT<long>* rect) override;
    // Bit 1 paints the pending update region now.
    void UI_UpdateNow(Flags<unsigned long> flags) override;
    // 1 is opaque; values outside [0, 1] are ignored.
    void UI_SetOpacity(float opacity) override;
    void UI_SetParent(UI_Container* container) override;
    void UI_SetCapture() override;
    void UI_ReleaseCapture() override;
    bool UI_ReceivesEventsFromOS() const override { return true; }
    void UI_DisabledStateChanged() override;
    // The tree first, then the default handling for what it left.
    void UI_HandleOSEvent(OS_Event* event) override;
    // Translates a native message into node events: true when the message
    // was not consumed and default handling should follow.
    bool UI_DispatchEvent(OS_Event* event) override;
    void UI_SetKeyboardFocusWithOS() override;
    UI_NodeTimerManager* UI_GetTimerManager(bool create) override;
    const UI_NodeTimerManager* UI_GetTimerManager(bool create) const override;

    void ChildAdded(intrusive_ptr<UI_Node> child) override;
    void ChildRemoved(intrusive_ptr<UI_Node> child) override;

    // --- native window ---------------------------------------------------------
    virtual void UI_AttachOSWindow(HWND__* hwnd);
    // A window of the library's class with this node as creation parameter;
    // the handle is attached while the window is being created.
    virtual void UI_CreateWindow(const UTF16String& name, HWND__* parent, const RectT<long>& rect,
                                 unsigned long style, unsigned long exStyle);
    // Adopts an existing native window: its messages come here from now on
    // (its previous procedure is not kept).
    virtual void UI_AttachWindow(HWND__* hwnd);
    // The native parent follows the node tree.
    virtual void UI_SynchronizeParent();

    // Moves the client pixels inside area (client coordinates) by delta and
    // invalidates the part of area they uncover; what lay invalid inside the
    // area moves with them, and what the platform could not move (a part
    // covered by another window) is invalidated too. Nothing is moved, and
    // false answered, when the window is not on screen or a native child
    // window lies in the area: the child would stay where it is while the
    // pixels around it and its own moved. The caller then repaints the area.
    // Inside a wheel step the pixels move around child windows instead,
    // which are neither read nor written, and the step paints what is left
    // before its message returns. An area of negative size breaks the input
    // contract (105/25).
    bool UI_ScrollArea(const RectT<long>& area, const PointT<long>& delta);

protected:
    // Paints the update region through the drawing supplier: true when the
    // message was handled.
    virtual bool UI_Paint() const;

private:
    virtual bool UI_DispatchMouseEventFromOS(OS_Event* event);
    virtual bool UI_DispatchKeyboardEventFromOS(OS_Event* event);

public:
    // Forgets the handle and removes the window property; returns the handle.
    HWND__* UI_DetachOSWindow();
    // Lets the native window outlive the node.
    void DetachPlatformWindowPreDelete();

    // The nearest ancestor that receives native events, when it is a window.
    OS_Window* UI_GetParentOSNode();
    const OS_Window* UI_GetParentOSNode() const;

    // Registers the library's window class "SkarvenLord - Window Class"; the
    // host calls it once before it creates windows.
    static void UI_Initialize(HINSTANCE__* instance);
    static long __stdcall StaticOSWindowWndProc(HWND__* hwnd, unsigned message, unsigned wParam, long lParam);

    // The window of a handle of the calling thread, else null.
    static OS_Window* UI_GetWindow(HWND__* hwnd);
    // Hands one native message to the window's UI_HandleOSEvent, then tells
    // it of its close (WM_DESTROY) or detaches it (WM_NCDESTROY, also when the
    // handling fails); the window and dialog procedures share it.
    void UI_DeliverOSEvent(OS_Event* event);
    // The library window of the calling thread under a screen point.
    static OS_Window* GetWindowFromMouse(PointT<long>& screenPoint);
    // True for the library's class and for windows routed to its procedure.
    static bool UI_IsOSWindowType(HWND__* hwnd);

    // The top-level library windows of the calling thread (defined with the
    // native node manager). The visit answers false to stop.
    static void UI_EnumerateAllWindows(const boost::function<bool(OS_Window*)>& visit);
    // Replaces found's content with the windows whose node id equals id.
    static void UI_FindAllWindowsMatchingID(const UTF8String& id, std::vector<OS_Window*>& found);
    static OS_Window* UI_FindWindowFromID(const UTF8String& id);

protected:
    Flags<long> UI_GetWindowStyleFlags() const;
    Flags<long> UI_GetWindowExStyleFlags() const;
    void UI_SetWindowStyleFlags(Flags<long> style);
    void UI_SetWindowExStyleFlags(Flags<long> exStyle);
    // A window born with the popup style becomes a child window under a
    // native parent, or is hidden without one.
    void UI_SynchronizeParentForPopupBornWindow();

    // The host's message function when one is installed, else the platform's
    // default procedure.
    void UI_DefaultHandleOSEvent(OS_Event* event);
    // An edit control inside took (fromChild) or this window took the native
    // focus.
    void UI_OSSetFocus(bool fromChild);
    void UI_OSKillFocus(HWND__* gaining);

private:
    static void StaticOSWindowWndProcImpl(HWND__* hwnd, unsigned message, unsigned wParam, long lParam,
                                          long* result);
    void GainKeyboardFocusForWindow();
    // Places the native windows of the subtree that were made before this
    // window had one.
    void AdoptWaitingNativeDescendants();
    int UI_GetClickCount(int seedCount, MouseEvent::Action action, int button, const PointT<long>& position);
    void UI_InstallMouseLeavingMessage(const MouseEvent& event);

    HWND__* mPlatformWindow;
    UI_NodeTimerManager mTimerManager;
    bool mShownBeforeDetach;
    long mStructureRectCount;
    RectT<long> mStructureRect;
    utility::OS_Time mLastMouseTime;
    long mLastMouseAction;
    long mLastButton;
    PointT<long> mLastDownPosition;
    long mLastClickCount;
};

// The native timer factory every window gives its timer manager: a record
// whose address is the id of a native timer on the window node's window.
// Defined with the native node manager.
ZARNUI_API UI_NodeTimerData* OS_CreateNodeTimer(UI_Node* managerNode, UI_Node* node, long id, float seconds);

// The library's keyboard event for a native key or character message.
ZARNUI_API KeyboardEvent UI_GetKeyboardEventFromOSEvent(const OS_Event* event);

// The pointer in screen coordinates.
ZARNUI_API PointT<long> GetGlobalMousePosition();

} // namespace ui
} // namespace zarnui
