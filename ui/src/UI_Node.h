// The retained node tree. UI_Container is the child list of a node (or of any
// other holder of nodes); UI_NodeBase joins it with the reference count;
// UI_Node adds the parent link, id, tooltip, state flags and the virtual
// handlers every node offers for drawing, input, focus, timers and drag and
// drop. Children are drawn in list order and hit-tested in reverse order.
#pragma once

#include "UI_CoreTypes.h"
#include "ZarnUIAPI.h"

#include <boost/noncopyable.hpp>

#include <list>
#include <utility>
#include <vector>

namespace zarnui {

namespace pinxel {
class Pinxel;
class SupplierInterface;
struct ColorRGBA;
} // namespace pinxel

namespace datatransfer {
class OS_ReceiveData;
}

namespace ui {

class UI_Node;
class UI_NodeTimerData;
class UI_NodeTimerManager;
class MouseEvent;
class KeyboardEvent;
class OS_Event;

using pinxel::Pinxel;
using pinxel::SupplierInterface;
using datatransfer::OS_ReceiveData;

class UI_HeldNodes;
class UI_ChildPlaceIndex;

// The child list of a node or of a plain holder of nodes. It holds one
// reference on each child.
class ZARNUI_API UI_Container : private boost::noncopyable {
public:
    typedef std::vector<intrusive_ptr<UI_Node>> ChildList;
    typedef ChildList::iterator iterator;
    typedef ChildList::const_iterator const_iterator;
    typedef ChildList::reverse_iterator reverse_iterator;
    typedef ChildList::const_reverse_iterator const_reverse_iterator;

    UI_Container() {}
    virtual ~UI_Container();

    // Removes the child and answers true; false when it is not a child. The
    // window layer asks before closing a child window; subclasses may refuse.
    virtual bool ChildRequestRemove(intrusive_ptr<UI_Node> child);
    virtual void ChildPushBack(intrusive_ptr<UI_Node> child);
    virtual bool AllowFocusToAdvanceFromChildren() const { return true; }
    virtual void ChildAdded(intrusive_ptr<UI_Node>) {}
    virtual void ChildRemoved(intrusive_ptr<UI_Node>) {}
    virtual void ChildOrderChanged() {}
    virtual bool IsANode() const { return false; }

    UI_Node* GetAsANode();
    const UI_Node* GetAsANode() const;

    unsigned ChildSize() const { return unsigned(mChildren.size()); }
    // An index at or beyond ChildSize() is a contract violation.
    intrusive_ptr<UI_Node> ChildGet(unsigned index);
    intrusive_ptr<const UI_Node> ChildGet(unsigned index) const;

    iterator ChildBegin() { return mChildren.begin(); }
    iterator ChildEnd() { return mChildren.end(); }
    const_iterator ChildBegin() const { return mChildren.begin(); }
    const_iterator ChildEnd() const { return mChildren.end(); }
    reverse_iterator ChildRBegin() { return mChildren.rbegin(); }
    reverse_iterator ChildREnd() { return mChildren.rend(); }
    const_reverse_iterator ChildRBegin() const { return mChildren.rbegin(); }
    const_reverse_iterator ChildREnd() const { return mChildren.rend(); }

    iterator ChildFind(intrusive_ptr<UI_Node> child);

    // Adding a null node, a node that a container still holds (remove it
    // first), or the node itself or one above it is a contract violation
    // (105/25) that leaves the tree as it was; so are indices and positions
    // outside the list.
    // Inserts before the position; returns the inserted child's position.
    iterator ChildInsert(iterator position, intrusive_ptr<UI_Node> child);
    // An index equal to ChildSize() appends.
    iterator ChildInsert(unsigned index, intrusive_ptr<UI_Node> child);
    intrusive_ptr<UI_Node> ChildRemove(iterator position);
    void ChildRemove(intrusive_ptr<UI_Node> child);
    void DeleteChildren();
    void ChildMove(unsigned from, unsigned to);
    void ChildSwapOrder(unsigned i, unsigned j);

    // The front-most shown child under the point (searched deeper when
    // recurse is set); on success the point is in the found child's
    // coordinates. Children that receive events from the OS are skipped when
    // skipOSReceivers is set. A long list of sub-views placed in order
    // along y (or x) is searched only where the point lies (see
    // UI_ChildPlaceIndex); the answer is the one a test of every child gives.
    std::pair<bool, reverse_iterator> GetChildHit(bool recurse, bool skipOSReceivers, PointT<float>* point);
    std::pair<bool, const_reverse_iterator> GetChildHit(bool recurse, bool skipOSReceivers,
                                                        PointT<float>* point) const;

    void DebugValidateParent() const {}

protected:
    // Changed only through the calls above: the index of the children's
    // places follows those calls, not writes through an iterator.
    ChildList mChildren;

private:
    friend class UI_ChildPlaceIndex;

    void RenumberFrom(size_t first);
    void RequireAdoptable(const intrusive_ptr<UI_Node>& child) const;
    void ForgetChildPlaces();

    // Where the children lie, built when first asked after a change.
    UI_ChildPlaceIndex* mPlaceIndex = nullptr;
};

// A node: the reference count together with the child list.
class ZARNUI_API UI_NodeBase : public RefCountedObject, public UI_Container {
public:
    UI_NodeBase() {}
    ~UI_NodeBase() override;
};

class ZARNUI_API UI_Node : public UI_NodeBase {
public:
    // State flags.
    enum {
        kStateMouseOver = 0x2,        // on the chain from the root to the mouse-over leaf
        kStateSelfDisabled = 0x4,     // disabled by itself
        kStateParentDisabled = 0x8,   // disabled through an ancestor
        kStatePreviewChildEvents = 0x10 // offered mouse and cursor events before its children
    };

    enum NodeChange {
        kParentChanged = 0,
        kGeometryChanged = 1,
        kShownChanged = 3,
        kChildrenChanged = 4
    };

    enum WindowActivation {
        kActivated = 0,
        kActivatedByClick = 1,
        kDeactivated = 2
    };

    typedef void (*ClientOSEventFunc)(OS_Event*);
    typedef std::vector<UI_Node*> NodeChain;
    typedef UI_HeldNodes ChangedNodes;
    typedef std::vector<std::pair<const UI_Node*, RectT<float>>> OSControlClipRects;

    UI_Node();
    ~UI_Node() override;

    bool IsANode() const override { return true; }

    // --- virtual operations -------------------------------------------------
    virtual ScaleMatrixT<float> UI_GetMatrix() const { return ScaleMatrixT<float>(); }
    virtual ScaleMatrixT<float> UI_GetSelfToParentMatrix() const = 0;
    // Half-open: the left and top edges are inside, the right and bottom not.
    virtual bool UI_HitTest(const PointT<float>& localPoint) const;
    virtual RectT<long> UI_GetLocalRect(bool flag) const = 0;
    virtual RectT<float> UI_GetLocalRectF(bool flag) const = 0;
    virtual void UI_SetLocalRect(const RectT<long>& rect) = 0;
    virtual void UI_SetLocalRectF(const RectT<float>& rect) = 0;
    virtual void UI_Show(bool show) = 0;
    virtual bool UI_IsShown() const = 0;
    virtual bool UI_AreAllParentsVisible() const;
    // Null means the whole node.
    virtual void UI_Invalidate(const RectT<long>* rect) = 0;
    virtual void UI_UpdateNow(Flags<unsigned long> flags) = 0;
    virtual void UI_SetOpacity(float opacity) = 0;
    virtual void UI_SetParent(UI_Container* container);
    virtual bool UI_SupportsPinxel() const { return false; }
    virtual void UI_Draw(Pinxel* pinxel) const;
    virtual const SupplierInterface* UI_GetDrawSupplier() const { return nullptr; }
    virtual bool UI_DoPreMouseEvent(UI_Node*, const MouseEvent&) { return false; }
    virtual bool UI_DoMouseEvent(UI_Node*, const MouseEvent&) { return false; }
    virtual bool UI_DoMouseActivate() { return false; }
    virtual bool UI_DoCursor(UI_Node*, const PointT<float>&, Flags<unsigned char>) { return false; }
    virtual bool UI_InvalidateOnMouseOverChange(bool) const { return false; }
    virtual bool UI_IsMouseOver(bool leafOnly) const;
    virtual bool UI_DoPreKeyboardEvent(UI_Node*, const KeyboardEvent&) { return false; }
    virtual bool UI_DoKeyboardEvent(UI_Node*, const KeyboardEvent&) { return false; }
    virtual bool UI_InvalidateOnKeyboardFocusChange(bool) const { return false; }
    virtual bool UI_WantsKeyboardFocus() const { return false; }
    virtual bool UI_GainKeyboardFocus();
    virtual void UI_PrepareForKeyboardFocusFromAdvance(UI_Node* node);
    virtual bool UI_GainKeyboardFocusFromAdvance() { return false; }
    virtual void UI_LoseKeyboardFocus();
    virtual void UI_UpdateKeyboardFocusStateDueToLoss();
    virtual bool UI_HasKeyboardFocus(bool leafOnly) const;
    virtual bool UI_DoTimerNotify(long) { return false; }
    virtual void UI_SetCapture() = 0;
    virtual void UI_ReleaseCapture() = 0;
    virtual bool UI_ReceivesEventsFromOS() const = 0;
    virtual UTF16String UI_GetToolTip() { return mToolTip; }
    virtual PointT<float> UI_GetRecommendedSize(Pinxel*) { return PointT<float>(); }
    virtual bool UI_WantsDragDropEvents() const { return false; }
    virtual bool UI_HandleDragEnter(PointT<float>, OS_ReceiveData&, long& effect) { effect = 0; return false; }
    virtual bool UI_HandleDragOver(PointT<float>, OS_ReceiveData&, long& effect) { effect = 0; return false; }
    virtual void UI_HandleDragLeave() {}
    virtual bool UI_HandleDrop(PointT<float>, OS_ReceiveData&, long& effect) { effect = 0; return false; }
    virtual void UI_ActivationChanged(WindowActivation activation);
    virtual void UI_SizeChanged(const RectT<float>&) {}
    virtual void UI_DisabledStateChanged() { UI_Invalidate(nullptr); }
    virtual void UI_NodeChanged(NodeChange) {}
    virtual void UI_HandleOSEvent(OS_Event* event) = 0;
    virtual bool UI_DispatchEvent(OS_Event* event) = 0;
    virtual bool UI_DispatchKeyboardCharEventToParent() { return true; }
    virtual void UI_GetOSControlClipRects(OSControlClipRects* rects) const;
    virtual void UI_MouseOverChanged() {}
    virtual void UI_FocusChanged() {}
    virtual void UI_SetKeyboardFocusWithOS() = 0;
    virtual void UI_ClearKeyboardFocusWithOS() {}
    virtual UI_NodeTimerManager* UI_GetTimerManager(bool create);
    virtual const UI_NodeTimerManager* UI_GetTimerManager(bool create) const;
    virtual bool UI_DisplaysToolTipForChild(const UI_Node*) const { return false; }

    // --- tree -------------------------------------------------------------------
    UI_Container* UI_GetParentContainer() const { return mParent; }
    // Null at a root: the parent container is missing or is not a node.
    UI_Node* UI_GetParentNode() const;
    int UI_GetIndex() const { return mIndex; }
    void UI_SetIndex(int index) { mIndex = index; }
    UI_Node* UI_GetRootNode();
    const UI_Node* UI_GetRootNode() const;
    UI_Container* UI_GetRootContainer() const;
    // True when n is a proper ancestor of this node.
    bool UI_IsChildOf(const UI_Node& n) const;
    // The chain from the root down to this node (this node last).
    std::vector<UI_Node*> UI_GetNodeParents();
    UI_Node* UI_GetParentEventRecipientNode() const;

    // --- ids and tooltip ------------------------------------------------------
    UTF8String UI_GetNodeID() const { return mNodeID; }
    void UI_SetNodeID(const UTF8String& id) { mNodeID = id; }
    // Direct children only, first exact match in list order.
    iterator UI_ChildFindFromID(const UTF8String& id);
    intrusive_ptr<UI_Node> UI_ChildGetFromID(const UTF8String& id);

    ClientOSEventFunc UI_GetClientOSEventFunc() const { return mClientOSEventFunc; }
    void UI_SetClientOSEventFunc(ClientOSEventFunc f) { mClientOSEventFunc = f; }

    // --- visibility and disabled state ---------------------------------------
    void UI_Hide(bool hide) { UI_Show(!hide); }
    bool UI_IsHidden() const { return !UI_IsShown(); }
    Flags<unsigned long> UI_GetStateFlags() const { return mStateFlags; }
    void UI_SetDisabled(bool disabled);
    void UI_SetEnabled(bool enabled) { UI_SetDisabled(!enabled); }
    bool UI_IsDisabled() const { return mStateFlags.IsSet(kStateSelfDisabled | kStateParentDisabled); }
    bool UI_IsEnabled() const { return !UI_IsDisabled(); }

    // Pre-order, depth first: this node, then each child's subtree. Below
    // this node only the nodes whose class overrides UI_NodeChanged are told
    // (the default handler does nothing), and the walk passes by every
    // subtree that holds none, so a scroll of thousands of plain controls
    // costs no walk over them. Each node counts the overriding nodes of its
    // subtree; a node's own class is looked at when it is given a parent
    // (not while it is still being constructed), and a node a handler adds
    // during the walk is told only when its parent's subtree held one
    // already.
    void UI_DispatchNodeChange(NodeChange change);

    // --- matrices and conversions ---------------------------------------------
    // Raises 103/7 "Parent not found." when parent is given and is not an
    // ancestor; a null parent gives the self-to-root matrix.
    static ScaleMatrixT<float> UI_GetSelfToSpecificParentMatrix(const UI_Node& node, const UI_Node* parent);
    static ScaleMatrixT<float> UI_GetSelfToRootMatrix(const UI_Node& node);

    // Global coordinates lie above the root: the root's own self-to-parent
    // matrix is applied too, so under a top-level window they are screen
    // coordinates. Converting to local raises 107/0 on a zero scale.
    PointT<float> UI_LocalToGlobalF(const PointT<float>& p) const;
    PointT<float> UI_GlobalToLocalF(const PointT<float>& p) const;
    RectT<float> UI_LocalToGlobalF(const RectT<float>& r) const;
    RectT<float> UI_GlobalToLocalF(const RectT<float>& r) const;
    PointT<long> UI_LocalToGlobal(const PointT<long>& p) const;
    PointT<long> UI_GlobalToLocal(const PointT<long>& p) const;
    RectT<long> UI_LocalToGlobal(const RectT<long>& r) const;
    RectT<long> UI_GlobalToLocal(const RectT<long>& r) const;

    // --- focus and mouse-over, as kept by the node manager -------------------
    static UI_Node* UI_GetKeyboardFocusLeafNode();
    static UI_Node* UI_GetPreviousKeyboardFocusNode();
    static void UI_ClearPreviousKeyboardFocus();
    static UI_Node* UI_GetMouseOverLeafNode();

    // --- event dispatch (the window calls these on its root) ----------------------
    // An active input capture takes the event whole; otherwise the deepest
    // shown node under the point is the target, the mouse filters look right
    // before it, and the target and its ancestors are offered the event until
    // one handles it, disabled nodes passed over. A node flagged
    // kStatePreviewChildEvents is offered the event before its children.
    bool UI_DispatchMouseEvent(const MouseEvent& event, bool skipOSReceivers);
    std::pair<bool, UI_Node*> UI_DispatchMouseEventTowardsLeaf(const MouseEvent& event, bool skipOSReceivers);
    bool UI_DispatchMouseEventTowardsRoot(UI_Node* target, const MouseEvent& event);
    bool UI_DispatchCapturedMouseEvent(const MouseEvent& event);
    static bool UI_DispatchPreMouseEvent(UI_Node* target, const MouseEvent& event);
    bool UI_DispatchCursor(const PointT<float>& point, Flags<unsigned char> modifiers, bool skipOSReceivers);
    std::pair<bool, UI_Node*> UI_DispatchCursorTowardsLeaf(const PointT<float>& point, Flags<unsigned char> modifiers,
                                                           bool skipOSReceivers);
    bool UI_DispatchCursorTowardsRoot(UI_Node* target, const PointT<float>& point, Flags<unsigned char> modifiers);
    bool UI_DispatchCapturedCursor(const PointT<float>& point, Flags<unsigned char> modifiers);
    // node: the keyboard-focus leaf, or the window when nothing has focus.
    static bool UI_DispatchKeyboardEvent(UI_Node* node, const KeyboardEvent& event);
    static bool UI_DispatchCapturedKeyboardEvent(UI_Node* node, const KeyboardEvent& event);

    // --- timers ------------------------------------------------------------------------
    // Installing again with the same id restarts the timer with the new period.
    // A node outside any window has no timer manager: nothing happens. A
    // period that is negative or not a finite number is a contract violation.
    void UI_InstallTimer(float seconds, long id);
    bool UI_RemoveTimer(long id);

    // --- mouse-over and tooltips ------------------------------------------------------
    // The window calls this on its root with the mouse-over event before each move.
    void UI_UpdateMouseOverState(const MouseEvent& event);
    // The pointer left node.
    static void UI_MouseExited(const MouseEvent* event, UI_Node* node);
    static void UI_InvalidateMouseOverNodes();
    void UI_SetToolTip(const UTF16String& text);

    // --- keyboard focus advance ------------------------------------------------------
    // Tab and Shift+Tab key-downs move the focus on from node; true for them.
    bool UI_DoAdvanceKeyboardFocus(UI_Node* node, const KeyboardEvent& event);

    // True while a user resize lasts: the node then defers its drawing.
    bool UI_PerformUserResizingDraw();

    // --- drawing ------------------------------------------------------------------
    // Draws each shown child that paints through the tree, in list order,
    // each in its own coordinates. Children are not clipped to their
    // rectangles: a node that needs that clips itself. Children plainly
    // outside the clip are passed by; a long list of sub-views placed in
    // order is not even walked outside it (UI_ChildPlaceIndex).
    void UI_DispatchDrawToChildren(Pinxel* pinxel) const;
    void UI_DispatchDrawToChild(const UI_Node* child, Pinxel* pinxel) const;
    // Draws the tree of a window: the native child windows are cut out of the
    // clip, the background (when not transparent) fills the node, then the
    // children draw, through one offscreen layer when offscreen is set.
    void UI_DispatchDrawFromRoot(const pinxel::ColorRGBA& background, Pinxel* pinxel, bool offscreen) const;
    // Makes holes in the clip where descendants host native windows. The
    // rectangles are asked (UI_GetOSControlClipRects, whose default asks the
    // children) only of subtrees that hold a node whose class overrides it;
    // each node counts those of its subtree as it does the change listeners.
    void UI_ClipOSControls(Pinxel* pinxel) const;

    static void TurnOffDebugValidations() { mDoDebugValidations = false; }
    static bool mDoDebugValidations;

protected:
    // Intersect the surface clip with the rectangle or with the node's own.
    static void UI_ClipToRect(const RectT<float>& rect, Pinxel* pinxel);
    void UI_ClipToSelf(Pinxel* pinxel) const;

    void UI_SetStateFlags(Flags<unsigned long> flags) { mStateFlags = flags; }
    bool UI_GetSelfDisabled() const { return mStateFlags.IsSet(kStateSelfDisabled); }
    bool UI_GetParentDisabled() const { return mStateFlags.IsSet(kStateParentDisabled); }
    void UI_SetSelfDisabled(bool disabled);
    void UI_SetParentDisabled(bool disabled);
    void UI_DispatchParentDisabledChange(bool selfChanged, bool disabled);
    // One step of that walk: true when the change goes on to the children.
    bool UI_ApplyParentDisabled(bool disabled);

    // Makes node the keyboard-focus leaf and tells it to take the native focus.
    static void UI_SetKeyboardFocusLeafNode(UI_Node* node);
    // Sets or clears the focus flag over [begin, end) of a chain, root first;
    // with an empty range only the leaf is visited.
    // Dispatches a native timer's record: false when it is stale or belongs to
    // a node outside this tree.
    bool UI_DispatchPossibleTimer(UI_NodeTimerData* record);
    void UI_SetMouseOverLeafNode(const MouseEvent& event);
    static void UI_SetMouseOverState(bool entering, const MouseEvent* event, NodeChain::const_iterator begin,
                                     NodeChain::const_iterator end, UI_Node* leaf);
    bool UI_DisplayToolTip(bool now);

    static void UI_SetKeyboardFocusState(bool set, NodeChain::const_iterator begin, NodeChain::const_iterator end,
                                         UI_Node* leaf, ChangedNodes* changed);

    std::list<UI_NodeTimerData*> mTimers;

private:
    static void UI_DispatchFocusChange(const ChangedNodes& changed);
    static void UI_DispatchMouseOverChange(const ChangedNodes& changed);
    static void UI_UpdateToolTipsAfterMouseOverChange();
    UI_Node* UI_GetToolTipForDisplay(UI_Node* node) const;
    void UI_RemoveTimersLeavingManager();

    friend class UI_Container;
    friend class UI_NodeManager;
    friend class UI_NodeTimerManager;
    friend class UI_SubView;
    friend class UI_ChildPlaceIndex;

    // What a node's class overrides of the handlers whose walks are pruned.
    enum {
        kOverridesNodeChanged = 0x1,
        kOverridesOSControlClipRects = 0x2
    };
    // Looks at the node's class again.
    void UI_NoteOwnOverrides();
    // Marks the overrides as present below node and below each of its
    // ancestors, up to the first that has them marked already.
    static void UI_MarkInAncestors(UI_Node* node, unsigned char overrides);
    // The overrides of the node itself or of a node below it.
    unsigned char UI_OverridesInSubtree() const { return mOwnOverrides | mOverridesBelow; }

    ClientOSEventFunc mClientOSEventFunc;
    UI_Container* mParent;
    int mIndex;
    Flags<unsigned long> mStateFlags;
    UTF8String mNodeID;
    UTF16String mToolTip;
    bool mHasKeyboardFocus;
    // Set by the sub-view part: drawing asks it of every parent, where a
    // dynamic cast would compare type names.
    bool mIsSubView;
    unsigned char mOwnOverrides = 0;
    // The overrides some node below this one may have. A mark is set as a
    // subtree arrives and stays when it leaves: a walk then visits a subtree
    // in vain, never passes one by wrongly. Marking stops at the first
    // ancestor marked already, so that building a chain of any depth costs
    // no climb to the root per node.
    unsigned char mOverridesBelow = 0;
};

// Nodes kept alive, in order, while they are told of a change. A node nobody
// holds yet (count 0, for example while it is being built) is kept by its
// keep-alive flag instead of being adopted, which would delete it on release.
class ZARNUI_API UI_HeldNodes : private boost::noncopyable {
public:
    typedef std::vector<UI_Node*>::const_iterator const_iterator;

    UI_HeldNodes() {}
    ~UI_HeldNodes();
    void push_back(UI_Node* node);
    const_iterator begin() const { return mNodes.begin(); }
    const_iterator end() const { return mNodes.end(); }
    bool empty() const { return mNodes.empty(); }

private:
    std::vector<UI_Node*> mNodes;
    std::vector<char> mAdopted; // 1: a reference was taken; 0: the keep-alive flag was set here; 2: neither
};

// Moves the keyboard focus from the child at startIndex of the container to
// the next node that takes it, forward or backward, depth first, climbing into
// parents that allow it and wrapping around. True when a node took it. A null
// container is a contract violation.
ZARNUI_API bool UI_AdvanceFocus(bool forward, int startIndex, UI_Container* container);

} // namespace ui
} // namespace zarnui
