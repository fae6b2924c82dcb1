// UI_NodeManager: the process-wide state the node trees of all windows share:
// the event-filter nodes, the remembered nodes (mouse-over leaf and root,
// keyboard-focus leaf and the previous one), the modal windows with the focus
// each one saved, the one active input capture, the counters that suspend or
// group behaviour, unique timer ids, the host's callbacks and the tooltip
// manager. The host makes exactly one, as its own subclass of the native
// node manager, before the first node and deletes it after the last.
#pragma once

#include "CoreTemplates.h"
#include "UI_CoreTypes.h"
#include "UI_InputCapture.h"
#include "UI_Node.h"
#include "UI_ToolTip.h"
#include "ZarnUIAPI.h"

#include "PinxelImageResourceCache.h"
#include "ResourceManager.h"

#include <boost/function.hpp>
#include <boost/noncopyable.hpp>

#include <set>
#include <utility>
#include <vector>

struct HWND__;

namespace zarnui {
namespace utility {
class OS_Menu;
}

namespace ui {

class UI_Node;
class OS_Window;
class KeyboardEvent;

// Show a native menu for a node (a context menu at a point, a popup menu
// below or beside a rectangle, both in the node's coordinates) with the
// popup-menu depth raised meanwhile; the chosen command id, 0 for none.
ZARNUI_API unsigned long UI_DoContextMenu(const utility::OS_Menu& menu, const UI_Node& node,
                                          const PointT<float>& point);
ZARNUI_API unsigned long UI_DoPopupMenu(const utility::OS_Menu& menu, const UI_Node& node,
                                        const RectT<float>& rect, bool beside);

class ZARNUI_API UI_NodeManager : private boost::noncopyable {
public:
    typedef boost::shared_ptr<boost::function<void(bool)>> ActivationFunction;
    typedef boost::shared_ptr<boost::function<void(bool)>> TextEditFocusFunction;
    typedef boost::shared_ptr<boost::function<void(bool, UI_Node*, bool)>> UserResizeFunction;

    // Ends a running capture (cancelled) and clears the process-wide pointer.
    virtual ~UI_NodeManager();

    static UI_NodeManager* Get() { return S_NodeManagerP; }
    static const UI_NodeManager* GetConst() { return S_NodeManagerP; }
    static void Set(UI_NodeManager* manager) { S_NodeManagerP = manager; }

    // Every remembered pointer to node now names replacement (null allowed):
    // called when a node is destroyed or its container deletes it. A node
    // being destroyed also leaves the filter lists.
    void ReplaceInAllCachedNodes(const UI_Node* node, UI_Node* replacement);

    // --- event filters: offered every event before its target ------------------
    void AddMouseEventFilterNode(UI_Node* node);
    void RemoveMouseEventFilterNode(UI_Node* node);
    void AddKeyboardEventFilterNode(UI_Node* node);
    void RemoveKeyboardEventFilterNode(UI_Node* node);
    std::size_t GetMouseEventFiltersSize() const { return mMouseFilters.size(); }
    std::size_t GetKeyboardEventFiltersSize() const { return mKeyboardFilters.size(); }
    bool DispatchPreKeyboardEvent(UI_Node* target, const KeyboardEvent& event);
    bool DispatchCursorToMouseOverRootNode(const Flags<unsigned char>& modifiers);

    // --- input capture -----------------------------------------------------------
    // Cancels a running capture first. A capture is begun once: a null one or
    // one begun before (running or ended) is a contract violation (105/25)
    // that leaves the running capture alone.
    void BeginInputCapture(intrusive_ptr<InputCapture> capture);
    void EndInputCapture(bool cancel);
    intrusive_ptr<InputCapture> GetInputCapture() const { return mCapture; }
    // The installed capture unless it ended; with a node, only its capture.
    intrusive_ptr<InputCapture> GetActiveInputCapture(const UI_Node* node) const;
    bool HasInputCapture() const { return bool(mCapture); }

    // --- modal windows, each with the focus leaf at the time it was pushed ----
    void PushModalWindow(OS_Window* window);
    void PopModalWindow(OS_Window* window);
    OS_Window* GetModalWindow() const;
    bool HasModalWindow() const { return !mModalStack.empty(); }
    void ReplaceWindowFocusNode(const UI_Node* node, UI_Node* replacement);

    // --- native mouse activation ---------------------------------------------------
    bool IsSuspendingOSMouseActivates() const { return !mMouseActivateStack.empty(); }
    HWND__* GetSuspendOSMouseActivatePlatformWindow() const
    {
        return mMouseActivateStack.empty() ? nullptr : mMouseActivateStack.back();
    }

    // --- state ------------------------------------------------------------------------
    bool IsUpdatingFocus() const { return mUpdatingFocus > 0; }
    bool IsSuspendingOSFocusChanges() const { return mSuspendOSFocus > 0; }
    bool IsSuspendingMouseOverUpdates() const { return mSuspendMouseOver > 0; }
    bool IsGroupingFocusChanges() const { return mFocusGrouping > 0; }
    bool IsUserResizing() const { return mUserResizing > 0; }
    bool IsZARNPopupMenuOnscreen() const { return mPopupMenuDepth > 0; }
    bool IsApplicationFrontmost() const { return mApplicationFrontmost; }

    // -2, -3, -4, ... for the life of the process; -1 is the tooltip timer and
    // positive ids are the nodes' own.
    long GetUniqueTimerID() { return mNextTimerID--; }

    UI_ToolTipManager* GetToolTipManager() { return mToolTipManager.get(); }
    const UI_ToolTipManager* GetToolTipManager() const { return mToolTipManager.get(); }
    // The installed resource manager; without one "Unable to access
    // resource." (105/20) is raised.
    const utility::ResourceManager* GetResourceManager() const;
    // A named image of the library's resources, decoded once by the supplier;
    // the pointer stays valid while the manager lives.
    const pinxel::ImageInterface* GetImage(const pinxel::SupplierInterface* supplier, const UTF8String& name,
                                           pinxel::ImageFileType kind) const;

    // --- host callbacks ---------------------------------------------------------------
    void InstallApplicationActivationChangedFunction(const ActivationFunction& f);
    void InstallTextEditFocusChangedFunction(const TextEditFocusFunction& f);
    void InstallUserResizeFunction(const UserResizeFunction& f);
    // Drops every entry whose callable the host emptied.
    void UnregisterFunctions();
    void NotifyTextEditFocusChanged(bool focused);

    // --- user resizing -------------------------------------------------------------------
    void BeginUserResizing(UI_Node* node, bool flag);
    void EndUserResizing(UI_Node* node, bool flag);
    // While a resize lasts, the node is kept to be invalidated when it ends.
    bool InvalidateNodeAfterUserResize(const UI_Node* node);

    // --- scopes ----------------------------------------------------------------------------
    class ZARNUI_API AddAndRemoveMouseEventFilterNode : private boost::noncopyable {
    public:
        AddAndRemoveMouseEventFilterNode(UI_NodeManager* manager, UI_Node* node);
        ~AddAndRemoveMouseEventFilterNode();

    private:
        UI_NodeManager* mManager;
        unsigned long mSerial;
        UI_Node* mNode;
    };
    class ZARNUI_API AddAndRemoveKeyboardEventFilterNode : private boost::noncopyable {
    public:
        AddAndRemoveKeyboardEventFilterNode(UI_NodeManager* manager, UI_Node* node);
        ~AddAndRemoveKeyboardEventFilterNode();

    private:
        UI_NodeManager* mManager;
        unsigned long mSerial;
        UI_Node* mNode;
    };
    class ZARNUI_API SetModalWindow : private boost::noncopyable {
    public:
        SetModalWindow(UI_NodeManager* manager, OS_Window* window);
        ~SetModalWindow();

    private:
        UI_NodeManager* mManager;
        unsigned long mSerial;
        OS_Window* mWindow;
    };
    class ZARNUI_API SuspendMouseOverUpdates : private boost::noncopyable {
    public:
        explicit SuspendMouseOverUpdates(UI_NodeManager* manager);
        ~SuspendMouseOverUpdates();

    private:
        UI_NodeManager* mManager;
        unsigned long mSerial;
    };
    class ZARNUI_API NotifyUserResizing : private boost::noncopyable {
    public:
        NotifyUserResizing(UI_NodeManager* manager, UI_Node* node);
        ~NotifyUserResizing();

    private:
        UI_NodeManager* mManager;
        unsigned long mSerial;
        UI_Node* mNode;
    };
    class ZARNUI_API SuspendOSMouseActivates : private boost::noncopyable {
    public:
        SuspendOSMouseActivates(UI_NodeManager* manager, HWND__* window);
        virtual ~SuspendOSMouseActivates();

    private:
        UI_NodeManager* mManager;
        unsigned long mSerial;
    };
    // While the window layer follows a native focus change, so that the node
    // focus does not call back into the native focus.
    class ZARNUI_API SuspendOSFocusChanges : private boost::noncopyable {
    public:
        explicit SuspendOSFocusChanges(UI_NodeManager* manager);
        ~SuspendOSFocusChanges();

    private:
        UI_NodeManager* mManager;
        unsigned long mSerial;
    };
    // Batches focus changes: flags, native focus and announcements are made
    // once, for the final state, when the outermost grouping ends.
    class ZARNUI_API GroupingFocusChanges : private boost::noncopyable {
    public:
        GroupingFocusChanges(UI_NodeManager* manager, bool restoreFocus);
        virtual ~GroupingFocusChanges();

    private:
        UI_NodeManager* mManager;
        unsigned long mSerial;
        intrusive_ptr<UI_Node> mRemembered;
        bool mRaised; // this scope raised the grouping counter
    };

    static UI_NodeManager* S_NodeManagerP;

protected:
    UI_NodeManager();

    UI_Node* GetMouseOverLeafNode() const { return mMouseOverLeaf; }
    void SetMouseOverLeafNode(UI_Node* node) { mMouseOverLeaf = node; }
    UI_Node* GetMouseOverRootNode() const { return mMouseOverRoot; }
    void SetMouseOverRootNode(UI_Node* node) { mMouseOverRoot = node; }
    UI_Node* GetKeyboardFocusLeafNode() const { return mFocusLeaf; }
    // The previous leaf becomes the current one, then the current one node.
    void SetKeyboardFocusLeafNode(UI_Node* node)
    {
        mPreviousFocusLeaf = mFocusLeaf;
        mFocusLeaf = node;
    }
    UI_Node* GetPreviousKeyboardFocusLeafNode() const { return mPreviousFocusLeaf; }
    void SetPreviousKeyboardFocusLeafNode(UI_Node* node) { mPreviousFocusLeaf = node; }

    // Takes ownership; the native node manager installs one over the
    // library's own module.
    void SetResourceManager(utility::ResourceManager* manager) { mResourceManager.reset(manager); }

    // The window layer reports the application's activation here.
    void SetApplicationFrontmost(bool frontmost);
    long GetTooltipTimerID() const { return -1; }
    void InvalidateResizedNodes();

private:
    friend class UI_Node;
    // Raises the popup-menu depth around UI_DoContextMenu and UI_DoPopupMenu.
    friend class UI_PopupMenuDepthScope;
    friend class OS_Window; // reports the application's activation
    friend class UI_SuspendToolTips;

    // The manager when it is still alive and is the one made with that
    // serial, else null: a scope or a suspension may outlive the manager it
    // was made with, and another manager may since live at the same address.
    static UI_NodeManager* FindLive(const UI_NodeManager* manager, unsigned long serial);
    static unsigned long SerialOf(const UI_NodeManager* manager) { return manager ? manager->mSerial : 0; }

    void NotifyApplicationActivationChanged(bool active);
    void NotifyUserResize(bool begin, UI_Node* node, bool flag);
    // Takes the focus from the whole chain of the current leaf.
    void LoseKeyboardFocus();

    std::vector<UI_Node*> mMouseFilters;
    std::vector<UI_Node*> mKeyboardFilters;
    UI_Node* mMouseOverLeaf;
    UI_Node* mMouseOverRoot;
    UI_Node* mFocusLeaf;
    UI_Node* mPreviousFocusLeaf;
    std::vector<HWND__*> mMouseActivateStack;
    std::vector<std::pair<OS_Window*, UI_Node*>> mModalStack;
    intrusive_ptr<InputCapture> mCapture;
    int mUpdatingFocus;
    int mSuspendOSFocus;
    int mSuspendMouseOver;
    int mFocusGrouping;
    int mUserResizing;
    bool mApplicationFrontmost;
    int mPopupMenuDepth;
    zarncore::ScopedPtr<UI_ToolTipManager> mToolTipManager;
    zarncore::ScopedPtr<utility::ResourceManager> mResourceManager;
    utility::PinxelImageResourceCache mImageCache;
    std::set<intrusive_ptr<UI_Node>> mResizedNodes;
    long mNextTimerID;
    zarncore::SharedFunctions<ActivationFunction> mActivationFunctions;
    zarncore::SharedFunctions<TextEditFocusFunction> mTextEditFocusFunctions;
    zarncore::SharedFunctions<UserResizeFunction> mUserResizeFunctions;
    Flags<unsigned char> mLastKeyModifiers;
    unsigned long mSerial; // never 0; no two managers of the process share one
};

} // namespace ui
} // namespace zarnui
