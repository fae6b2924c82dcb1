// Helpers the node-tree sources share; not part of the library's interface.
#pragma once

#include "UI_Node.h"

#include <cstddef>
#include <vector>

namespace zarnui {
namespace ui {

// Lets go of the drawings kept for the node (UI_NodeDraw.cpp); its
// destructor calls it.
void ForgetKeptDrawing(const UI_Node* node);

// Keeps a node alive while it is being called. A node nobody holds yet
// (count 0) is kept from being deleted by temporary references instead of
// being adopted, so the call does not destroy it.
class ScHoldNode {
public:
    explicit ScHoldNode(UI_Node* node) : mNode(node), mSetKeepAlive(false)
    {
        if (!mNode)
            return;
        if (mNode->GetReferenceCount() > 0) {
            mRef = mNode;
        } else if (!mNode->IsKeptAlive()) {
            mNode->SetKeepAlive(true);
            mSetKeepAlive = true;
        }
    }
    ~ScHoldNode()
    {
        if (mSetKeepAlive)
            mNode->SetKeepAlive(false);
    }
    ScHoldNode(const ScHoldNode&) = delete;
    ScHoldNode& operator=(const ScHoldNode&) = delete;

private:
    UI_Node* mNode;
    intrusive_ptr<UI_Node> mRef;
    bool mSetKeepAlive;
};

// The chains from the roots to the old and the new leaf, with their common
// head removed: the nodes a change leaves and the nodes it enters.
void SplitParentChains(UI_Node* oldLeaf, UI_Node* newLeaf, UI_Node::NodeChain* oldTail,
                       UI_Node::NodeChain* newTail);

// The nodes a flag change visits: [begin, end) of a chain, or the leaf alone
// when that range is empty (the single-node case; then single holds it).
// False when there is nothing to visit.
bool ResolveChainRange(UI_Node::NodeChain::const_iterator& begin, UI_Node::NodeChain::const_iterator& end,
                       UI_Node* leaf, UI_Node::NodeChain& single);

// True while a dying container detaches child and nothing else holds the
// child: its subtree goes with it, so a parent change need not be told below
// the child (each descendant hears of its own parent's end).
bool IsDetachingDoomedChild(const UI_Node* child);

// A walk that repaints many nodes of one subtree (disabling it) opens a
// batch: inside it a sub-view's invalidation climbs only until it meets a view
// that passed on an area holding it earlier in the same batch, which makes
// the walk linear in the size of the subtree instead of quadratic in its
// depth. Anything that moves, shows, hides, re-parents or repaints nodes
// while the batch lasts starts a new epoch, so a remembered area is only
// trusted while nothing it depends on changed.
class ScInvalidationBatch {
public:
    ScInvalidationBatch();
    ~ScInvalidationBatch();
    ScInvalidationBatch(const ScInvalidationBatch&) = delete;
    ScInvalidationBatch& operator=(const ScInvalidationBatch&) = delete;
};

// The current batch's epoch; 0 outside a batch.
unsigned GetInvalidationEpoch();
// Areas passed on so far may no longer be where they were, or are painted.
void ForgetInvalidatedAreas();

// Counts every change of any node's parent link (UI_Node::UI_SetParent is
// the only place it changes): a route that sees the count unchanged after a
// handler knows the handler moved no node.
unsigned long GetParentChangeCount();
void NoteParentChange();

// Shows the standard arrow cursor (a capture that sets no cursor of its own).
void ShowStandardCursor();

// Whether the node's class overrides the handler (with GCC the function a
// virtual call reaches is compared with the default's). A class of another
// module reaches even an inherited default through that module's import
// stub and counts as overriding: a walk then visits it, as it always did.
bool OverridesNodeChanged(UI_Node& node);
bool OverridesOSControlClipRects(const UI_Node& node);

// Where the children of a container lie, for a long list of sub-views
// placed in order: when every child is a sub-view that keeps its place as
// sub-views do (its rectangle and matrix not its class's own) and their
// near edges (top, else left) never decrease along the list, the children
// that may meet an area are found by two binary searches (over the near
// edges and over the farthest far edge so far) instead of a test of each.
// Places are kept in the children's coordinates before the container's
// content matrix, so scrolling changes nothing here. Built when first asked
// after the list or a child's rectangle changed; appending a child, or
// moving the last one, keeps it as it is. The container's content matrix
// must have a positive scale; the answer is wider than the exact tests by a
// couple of pixels, and the callers still test each child found, so what
// they draw or hit is what a test of every child gives.
class UI_ChildPlaceIndex {
public:
    // Shorter lists are simply walked.
    static const std::size_t kMinChildren = 32;

    // [*first, *last) holds every child whose rectangle in the container's
    // coordinates may meet area (a point for a hit test, which also needs
    // children that hit-test as their rectangles do). False when the index
    // cannot tell: then every child is to be tested.
    static bool FindChildren(const UI_Container& container, const RectT<float>& area, bool forHitTest,
                             std::size_t* first, std::size_t* last);

    // The container's list changed: the last child was appended, or any
    // other change.
    static void ChildAppended(UI_Container& container);
    static void ListChanged(UI_Container& container);
    // The child's rectangle changed (container may be null).
    static void ChildPlaceChanged(UI_Container* container, const UI_Node& child);
    static void Release(UI_Container& container);

private:
    struct Entry {
        const UI_Node* node;
        float nearEdge;
        float farEdge;
    };
    enum State { kUnbuilt, kUnusable, kBuilt };

    static bool EntryOf(const UI_Node& child, int axis, Entry* entry, bool* hitsAsRect);
    void Build(const UI_Container& container);

    State mState = kUnbuilt;
    int mAxis = 1; // 0: x, 1: y
    bool mHitsAsRects = true;
    std::vector<Entry> mEntries;
    std::vector<float> mReach; // the farthest far edge of the children up to each
};

} // namespace ui
} // namespace zarnui
