/*
 * Gives the node tree its shared bookkeeping: holding nodes through a call, comparing parent
 * chains, numbering the epochs of invalidation batches, and finding the children near an area by
 * binary search. The batch depth, the epochs and the parent-change count are file-wide variables
 * changed without a lock. A container's place index is created by the first query on a long enough
 * list; later edits either patch its end or empty it for the next query to rebuild. Queries check
 * just the number of children, so every list or place change has to be reported to the index.
 */
#include "UI_NodeInternals_Private.h"

#include "UI_NodeManager.h"
#include "UI_SubView.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace zarnui {
namespace ui {

UI_HeldNodes::~UI_HeldNodes()
{
    // Undone newest first. A node pushed twice while unheld has 0 on its first entry and 2 on its
    // second, so the keep-alive flag is cleared once, by the entry that set it.
    for (size_t i = mNodes.size(); i-- > 0;) {
        if (mAdopted[i] == 1)
            mNodes[i]->ReleaseReference();
        else if (mAdopted[i] == 0)
            mNodes[i]->SetKeepAlive(false);
    }
}

void UI_HeldNodes::push_back(UI_Node* node)
{
    // 2 means there is nothing to undo: the node was already kept alive by someone else, and
    // clearing the flag here would end that hold early.
    char how = 2;
    if (node->GetReferenceCount() > 0) {
        node->AddReference();
        how = 1;
    } else if (!node->IsKeptAlive()) {
        node->SetKeepAlive(true);
        how = 0;
    }
    mNodes.push_back(node);
    mAdopted.push_back(how);
}

void SplitParentChains(UI_Node* oldLeaf, UI_Node* newLeaf, UI_Node::NodeChain* oldTail,
                       UI_Node::NodeChain* newTail)
{
    UI_Node::NodeChain oldChain, newChain;
    if (oldLeaf)
        oldChain = oldLeaf->UI_GetNodeParents();
    if (newLeaf)
        newChain = newLeaf->UI_GetNodeParents();
    // Chains A B C and A B D give common = 2 and the tails C and D. A null leaf has an empty
    // chain, so the other chain becomes a tail whole.
    size_t common = 0;
    while (common < oldChain.size() && common < newChain.size() && oldChain[common] == newChain[common])
        ++common;
    oldTail->assign(oldChain.begin() + common, oldChain.end());
    newTail->assign(newChain.begin() + common, newChain.end());
}

bool ResolveChainRange(UI_Node::NodeChain::const_iterator& begin, UI_Node::NodeChain::const_iterator& end,
                       UI_Node* leaf, UI_Node::NodeChain& single)
{
    if (begin != end)
        return true;
    if (!leaf)
        return false;
    // The iterators handed back point into single, so the caller must keep it unchanged until the
    // walk is over.
    single.assign(1, leaf);
    begin = single.begin();
    end = single.end();
    return true;
}

namespace {

unsigned gBatchDepth = 0;
unsigned gEpoch = 0;
// Runs on across batches, so a later batch does not reuse the number under which an earlier one
// remembered its areas.
unsigned gLastEpoch = 0;

void StartEpoch()
{
    if (++gLastEpoch == 0)
        gLastEpoch = 1; // 0 means no batch
    gEpoch = gLastEpoch;
}

} // namespace

ScInvalidationBatch::ScInvalidationBatch()
{
    // Nested batches share the outermost one's epoch: depth 0 to 1 starts one, 1 to 2 does not.
    if (gBatchDepth++ == 0)
        StartEpoch();
}

ScInvalidationBatch::~ScInvalidationBatch()
{
    if (--gBatchDepth == 0)
        gEpoch = 0;
}

unsigned GetInvalidationEpoch() { return gEpoch; }

namespace {
unsigned long gParentChanges = 0;
}

unsigned long GetParentChangeCount() { return gParentChanges; }

void NoteParentChange() { ++gParentChanges; }

void ForgetInvalidatedAreas()
{
    // A new number makes all areas remembered under the old one stale without visiting a view.
    // Outside a batch the epoch has to stay 0.
    if (gEpoch)
        StartEpoch();
}

void ShowStandardCursor()
{
    if (UI_NodeManager* m = UI_NodeManager::Get())
        m->GetResourceManager()->DisplayCursor(utility::kCursorArrow);
}

// --- what a node's class overrides --------------------------------------------------------

namespace {

// A sub-view overrides none of the handlers asked about below, and keeps
// its place the sub-views' way: what its calls reach is the default. Made
// once in static storage and never destroyed (nodes may be asked about
// during static destruction), so asking takes nothing from the heap.
UI_Node& PlainSubView()
{
    alignas(UI_SubView) static unsigned char storage[sizeof(UI_SubView)];
    static UI_SubView* plain = new (storage) UI_SubView;
    return *plain;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"

// GCC can turn a member function bound to an object into the plain address its virtual call
// reaches, with the object as explicit first parameter. These pointers are compared here, not
// called.
typedef void (*NodeChangedTarget)(UI_Node*, UI_Node::NodeChange);
typedef void (*ClipRectsTarget)(const UI_Node*, UI_Node::OSControlClipRects*);
typedef ScaleMatrixT<float> (*MatrixTarget)(const UI_Node*);
typedef RectT<float> (*RectTarget)(const UI_Node*, bool);
typedef bool (*HitTestTarget)(const UI_Node*, const PointT<float>&);

NodeChangedTarget NodeChangedOf(UI_Node& node)
{
    return reinterpret_cast<NodeChangedTarget>(node.*(&UI_Node::UI_NodeChanged));
}

ClipRectsTarget ClipRectsOf(const UI_Node& node)
{
    return reinterpret_cast<ClipRectsTarget>(node.*(&UI_Node::UI_GetOSControlClipRects));
}

MatrixTarget MatrixOf(const UI_Node& node)
{
    return reinterpret_cast<MatrixTarget>(node.*(&UI_Node::UI_GetSelfToParentMatrix));
}

RectTarget RectOf(const UI_Node& node)
{
    return reinterpret_cast<RectTarget>(node.*(&UI_Node::UI_GetLocalRectF));
}

HitTestTarget HitTestOf(const UI_Node& node)
{
    return reinterpret_cast<HitTestTarget>(node.*(&UI_Node::UI_HitTest));
}

#pragma GCC diagnostic pop

} // namespace

bool OverridesNodeChanged(UI_Node& node)
{
    return NodeChangedOf(node) != NodeChangedOf(PlainSubView());
}

bool OverridesOSControlClipRects(const UI_Node& node)
{
    return ClipRectsOf(node) != ClipRectsOf(PlainSubView());
}

// --- where the children lie -------------------------------------------------------------------

bool UI_ChildPlaceIndex::EntryOf(const UI_Node& child, int axis, Entry* entry, bool* hitsAsRect)
{
    const UI_Node& plain = PlainSubView();
    // The sub-view flag must be tested before the cast below, and the two comparisons are what
    // allow mLocalRect to be read directly in place of the virtual getters.
    if (!child.mIsSubView || MatrixOf(child) != MatrixOf(plain) || RectOf(child) != RectOf(plain))
        return false;
    const RectT<float>& r = static_cast<const UI_SubView&>(child).mLocalRect;
    const float a = axis ? r.top : r.left;
    const float b = a + (axis ? r.height : r.width);
    entry->node = &child;
    // A negative size swaps the edges: top 50 with height -20 gives near 30 and far 50.
    entry->nearEdge = std::min(a, b);
    entry->farEdge = std::max(a, b);
    *hitsAsRect = HitTestOf(child) == HitTestOf(plain);
    return true;
}

void UI_ChildPlaceIndex::Build(const UI_Container& container)
{
    const UI_Container::ChildList& children = container.mChildren;
    mEntries.clear();
    mReach.clear();
    // Stays so unless a whole axis passes, so a list that fails is not tried again on every query,
    // just after ListChanged has reset the state.
    mState = kUnusable;
    // Tries y first, then x. Equal near edges still count as ordered.
    for (int axis = 1; axis >= 0; --axis) {
        mEntries.resize(children.size());
        mHitsAsRects = true;
        bool ordered = true;
        for (std::size_t i = 0; i < children.size() && ordered; ++i) {
            bool hitsAsRect = true;
            if (!EntryOf(*children[i], axis, &mEntries[i], &hitsAsRect)) {
                mEntries.clear();
                return; // the same on either axis
            }
            // One child with a hit test of its own rules the index out for hit tests, but drawing
            // may still use it.
            mHitsAsRects = mHitsAsRects && hitsAsRect;
            ordered = i == 0 || mEntries[i].nearEdge >= mEntries[i - 1].nearEdge;
        }
        if (!ordered)
            continue;
        mReach.resize(mEntries.size());
        // The running maximum never decreases, which the binary search needs: far edges 100, 30,
        // 60 become 100, 100, 100.
        for (std::size_t i = 0; i < mEntries.size(); ++i)
            mReach[i] = i == 0 ? mEntries[i].farEdge : std::max(mReach[i - 1], mEntries[i].farEdge);
        mAxis = axis;
        mState = kBuilt;
        return;
    }
    mEntries.clear();
}

bool UI_ChildPlaceIndex::FindChildren(const UI_Container& container, const RectT<float>& area, bool forHitTest,
                                      std::size_t* first, std::size_t* last)
{
    const std::size_t count = container.mChildren.size();
    if (count < kMinChildren)
        return false;
    UI_ChildPlaceIndex*& index = const_cast<UI_Container&>(container).mPlaceIndex;
    if (!index)
        index = new UI_ChildPlaceIndex;
    if (index->mState == kUnbuilt)
        index->Build(container);
    if (index->mState != kBuilt || index->mEntries.size() != count || (forHitTest && !index->mHitsAsRects))
        return false;
    const int axis = index->mAxis;
    // The children's places before the content matrix a sub-view applies.
    float scale = 1, offset = 0;
    const UI_Node* node = container.GetAsANode();
    if (node && node->mIsSubView) {
        const ScaleMatrixT<float>& m = static_cast<const UI_SubView*>(node)->mMatrix;
        scale = axis ? m.yScale : m.xScale;
        offset = axis ? m.yOffset : m.xOffset;
    }
    const float a = axis ? area.top : area.left;
    const float b = a + (axis ? area.height : area.width);
    // Written as a negation so that a NaN scale fails too. A zero or negative scale would break
    // the division or swap lo and hi.
    if (!(scale > 1e-3f) || !std::isfinite(scale) || !std::isfinite(offset) || !std::isfinite(a) ||
        !std::isfinite(b) || b < a)
        return false;
    // Two pixels and a little of the magnitudes wider than the area, for
    // the unit the drawing's test adds and for every rounding on the way.
    const float slack = 2 + 1e-4f * (std::fabs(a) + std::fabs(b) + std::fabs(offset));
    // Takes the area back through the content matrix. For 100 to 200 with scale 2 and offset -300,
    // slack is 2.06, and lo and hi end near 198.95 and 251.06.
    float lo = (a - slack - offset) / scale;
    float hi = (b + slack - offset) / scale;
    lo -= 1e-4f * (1 + std::fabs(lo));
    hi += 1e-4f * (1 + std::fabs(hi));
    if (!std::isfinite(lo) || !std::isfinite(hi))
        return false;
    // Before *first every child ends at or before lo; from *last on every
    // child begins at or after hi.
    const std::vector<float>& reach = index->mReach;
    // With rows 20 high at 0, 20, 40 and so on, those bounds give first = 9 (far edge 200) and
    // last = 13 (near edge 260), so rows 9 to 12 are tested.
    const std::vector<Entry>& entries = index->mEntries;
    *first = std::size_t(std::upper_bound(reach.begin(), reach.end(), lo) - reach.begin());
    *last = std::size_t(std::lower_bound(entries.begin(), entries.end(), hi,
                                         [](const Entry& e, float v) { return e.nearEdge < v; }) -
                        entries.begin());
    if (*last < *first)
        *last = *first;
    // An empty range is an answer as well: no child can meet the area.
    return true;
}

void UI_ChildPlaceIndex::ChildAppended(UI_Container& container)
{
    UI_ChildPlaceIndex* index = container.mPlaceIndex;
    if (!index || index->mState == kUnbuilt)
        return;
    // A list that could not be indexed stays so with one child more.
    if (index->mState == kUnusable)
        return;
    const UI_Container::ChildList& children = container.mChildren;
    Entry entry;
    bool hitsAsRect = true;
    // Expects the child to be in the list already and to be the one addition since the index was
    // built.
    if (index->mEntries.size() + 1 != children.size() ||
        !EntryOf(*children.back(), index->mAxis, &entry, &hitsAsRect) ||
        (!index->mEntries.empty() && entry.nearEdge < index->mEntries.back().nearEdge)) {
        // Emptied, not rebuilt, so a run of changes costs one rebuild at the next query.
        ListChanged(container);
        return;
    }
    index->mReach.push_back(index->mReach.empty() ? entry.farEdge : std::max(index->mReach.back(), entry.farEdge));
    index->mEntries.push_back(entry);
    index->mHitsAsRects = index->mHitsAsRects && hitsAsRect;
}

void UI_ChildPlaceIndex::ListChanged(UI_Container& container)
{
    if (UI_ChildPlaceIndex* index = container.mPlaceIndex) {
        index->mState = kUnbuilt;
        index->mEntries.clear();
        index->mReach.clear();
    }
}

void UI_ChildPlaceIndex::ChildPlaceChanged(UI_Container* container, const UI_Node& child)
{
    UI_ChildPlaceIndex* index = container ? container->mPlaceIndex : nullptr;
    if (!index || index->mState == kUnbuilt)
        return;
    // The last child moved: its entry follows while the order holds, as
    // when a list is filled by appending rows and placing each.
    const std::size_t count = index->mEntries.size();
    Entry entry;
    bool hitsAsRect = true;
    if (index->mState == kBuilt && count > 0 && count == container->mChildren.size() &&
        index->mEntries.back().node == &child && container->mChildren.back().get() == &child &&
        EntryOf(child, index->mAxis, &entry, &hitsAsRect) &&
        (count == 1 || entry.nearEdge >= index->mEntries[count - 2].nearEdge)) {
        index->mEntries.back() = entry;
        // Worked out from the entry before, not from the old value, because the child may have
        // shrunk: with 140 before it, a far edge going from 200 to 150 must give 150.
        index->mReach.back() = count == 1 ? entry.farEdge : std::max(index->mReach[count - 2], entry.farEdge);
        // Its hit test is its class's, which a move does not change.
        return;
    }
    ListChanged(*container);
}

void UI_ChildPlaceIndex::Release(UI_Container& container)
{
    delete container.mPlaceIndex;
    // The null lets a later query start a new index instead of touching the deleted one.
    container.mPlaceIndex = nullptr;
}

} // namespace ui
} // namespace zarnui
