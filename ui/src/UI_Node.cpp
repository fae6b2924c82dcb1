#include "UI_Node.h"

#include "UI_GeometryUtils.h"
#include "UI_NodeInternals_Private.h"
#include "UI_NodeManager.h"

#include "ErrorSupport.h"

#include <algorithm>

namespace zarnui {
namespace ui {

namespace {

const char kParentNotFoundKey[] = "$$$/zarnui/ui/Error/ParentNotFound=Parent not found.";

void ReplaceInManager(const UI_Node* node, UI_Node* replacement)
{
    if (UI_NodeManager* manager = UI_NodeManager::Get())
        manager->ReplaceInAllCachedNodes(node, replacement);
}

// The hit search of GetChildHit, over const or non-const child lists. It
// descends without recursion, so the depth of the tree costs no stack.
template <class Container, class ReverseIterator>
std::pair<bool, ReverseIterator> FindChildHit(Container& container, bool recurse, bool skipOSReceivers,
                                              PointT<float>* point)
{
    std::pair<bool, ReverseIterator> result(false, container.ChildREnd());
    PointT<float> found = *point;
    Container* level = &container;
    for (;;) {
        bool hit = false;
        // A long list placed in order is searched only where the point is.
        ReverseIterator from = level->ChildRBegin();
        ReverseIterator to = level->ChildREnd();
        std::size_t first = 0, last = 0;
        if (UI_ChildPlaceIndex::FindChildren(*level, RectT<float>(found.x, found.y, 0, 0), true, &first, &last)) {
            from = ReverseIterator(level->ChildBegin() + last);
            to = ReverseIterator(level->ChildBegin() + first);
        }
        for (ReverseIterator it = from; it != to; ++it) {
            const UI_Node& child = **it;
            if (skipOSReceivers && child.UI_ReceivesEventsFromOS())
                continue;
            if (!child.UI_IsShown())
                continue;
            ScaleMatrixT<float> toChild = child.UI_GetSelfToParentMatrix();
            toChild.Invert(true);
            const PointT<float> local = toChild.Transform(found);
            if (!child.UI_HitTest(local))
                continue;
            found = local;
            result = std::make_pair(true, it);
            hit = true;
            break;
        }
        if (!hit || !recurse)
            break;
        level = &static_cast<Container&>(**result.second);
    }
    if (result.first)
        *point = found;
    return result;
}

// Nodes whose last owner let go while another node was being destroyed. The
// outermost destruction releases them one by one, so a deep subtree is torn
// down without one stack frame per level. Only the user-interface thread
// destroys nodes.
struct ReleaseQueue {
    std::vector<intrusive_ptr<UI_Node>> pending; // released from the back
    bool draining = false;
};

ReleaseQueue& TheReleaseQueue()
{
    // Never destroyed: nodes may still go after the library's statics.
    static ReleaseQueue* queue = new ReleaseQueue;
    return *queue;
}

// The child a dying container is detaching, when nothing else holds it: its
// subtree goes with it, so the parent change is told to the child alone and
// each descendant hears of its own parent's end instead.
const UI_Node* gDetachingDoomedChild = nullptr;

class ScDetachingDoomedChild {
public:
    explicit ScDetachingDoomedChild(const UI_Node* child) : mSaved(gDetachingDoomedChild)
    {
        gDetachingDoomedChild = child;
    }
    ~ScDetachingDoomedChild() { gDetachingDoomedChild = mSaved; }
    ScDetachingDoomedChild(const ScDetachingDoomedChild&) = delete;
    ScDetachingDoomedChild& operator=(const ScDetachingDoomedChild&) = delete;

private:
    const UI_Node* mSaved;
};

// True when adding child under parent would make a cycle: child is parent
// itself or the root above it. The child is in no container, so it can only
// be above parent as the top of parent's chain. Climbing from parent and
// walking down through child's subtree go in step, so the check costs the
// smaller of the two: a new leaf under a deep chain and a deep chain under a
// new parent are both cheap.
bool WouldMakeCycle(const UI_Node* parent, const UI_Node* child)
{
    if (parent == child)
        return true;
    const UI_Node* up = parent;
    std::vector<const UI_Node*> down;
    size_t downDone = 0;
    down.push_back(child);
    for (;;) {
        up = up->UI_GetParentNode();
        if (!up)
            return false;
        if (up == child)
            return true;
        if (downDone == down.size())
            return false;
        const UI_Node* n = down[downDone++];
        for (auto it = n->ChildBegin(); it != n->ChildEnd(); ++it) {
            if (it->get() == parent)
                return true;
            down.push_back(it->get());
        }
    }
}

} // namespace

// --- UI_Container ---------------------------------------------------------------

UI_Container::~UI_Container()
{
    UI_ChildPlaceIndex::Release(*this);
    // Every child is detached as DeleteChildren does, but the references are
    // handed to the release queue instead of dropped here.
    ReleaseQueue& queue = TheReleaseQueue();
    while (!mChildren.empty()) {
        ChildList children;
        children.swap(mChildren);
        for (const intrusive_ptr<UI_Node>& child : children) {
            if (child->UI_GetParentContainer() != this)
                continue;
            ReplaceInManager(child.get(), GetAsANode());
            {
                // Only this list holds it: it goes right after.
                ScDetachingDoomedChild doomed(child->GetReferenceCount() == 1 ? child.get() : nullptr);
                child->UI_SetParent(nullptr);
            }
            child->UI_SetIndex(-1);
            ChildRemoved(child);
        }
        // First child on top: the subtrees go in list order, depth first.
        for (ChildList::reverse_iterator it = children.rbegin(); it != children.rend(); ++it)
            queue.pending.push_back(std::move(*it));
    }
    if (queue.draining)
        return;
    queue.draining = true;
    while (!queue.pending.empty()) {
        intrusive_ptr<UI_Node> next = std::move(queue.pending.back());
        queue.pending.pop_back();
        next.reset(); // may destroy it, which queues its children
    }
    queue.draining = false;
    if (queue.pending.capacity() > 4096)
        ChildList().swap(queue.pending);
}

bool IsDetachingDoomedChild(const UI_Node* child)
{
    return child && child == gDetachingDoomedChild;
}

UI_Node* UI_Container::GetAsANode()
{
    return IsANode() ? static_cast<UI_Node*>(this) : nullptr;
}

const UI_Node* UI_Container::GetAsANode() const
{
    return IsANode() ? static_cast<const UI_Node*>(this) : nullptr;
}

intrusive_ptr<UI_Node> UI_Container::ChildGet(unsigned index)
{
    ZARN_REQUIRE(index < mChildren.size());
    return mChildren[index];
}

intrusive_ptr<const UI_Node> UI_Container::ChildGet(unsigned index) const
{
    ZARN_REQUIRE(index < mChildren.size());
    return mChildren[index];
}

UI_Container::iterator UI_Container::ChildFind(intrusive_ptr<UI_Node> child)
{
    return std::find(mChildren.begin(), mChildren.end(), child);
}

void UI_Container::ForgetChildPlaces()
{
    UI_ChildPlaceIndex::ListChanged(*this);
}

void UI_Container::RenumberFrom(size_t first)
{
    for (size_t i = first; i < mChildren.size(); ++i)
        if (mChildren[i]->UI_GetParentContainer() == this) // skips children a notification detached
            mChildren[i]->UI_SetIndex(int(i));
}

void UI_Container::RequireAdoptable(const intrusive_ptr<UI_Node>& child) const
{
    ZARN_REQUIRE(child);
    // A node lives in one child list at a time: the caller removes it first.
    ZARN_REQUIRE(child->UI_GetParentContainer() == nullptr);
    const UI_Node* self = GetAsANode();
    ZARN_REQUIRE(!self || !WouldMakeCycle(self, child.get()));
}

bool UI_Container::ChildRequestRemove(intrusive_ptr<UI_Node> child)
{
    iterator it = ChildFind(child);
    if (!child || it == mChildren.end())
        return false;
    ChildRemove(it);
    return true;
}

void UI_Container::ChildPushBack(intrusive_ptr<UI_Node> child)
{
    RequireAdoptable(child);
    child->UI_SetParent(this);
    child->UI_SetIndex(int(mChildren.size()));
    mChildren.push_back(child);
    UI_ChildPlaceIndex::ChildAppended(*this);
    ChildAdded(child);
}

UI_Container::iterator UI_Container::ChildInsert(iterator position, intrusive_ptr<UI_Node> child)
{
    ZARN_REQUIRE(position >= mChildren.begin() && position <= mChildren.end());
    RequireAdoptable(child);
    const size_t at = size_t(position - mChildren.begin());
    mChildren.insert(position, child);
    if (at + 1 == mChildren.size())
        UI_ChildPlaceIndex::ChildAppended(*this);
    else
        ForgetChildPlaces();
    child->UI_SetParent(this);
    RenumberFrom(at);
    ChildAdded(child);
    // The notification may have changed the list: find the child again.
    iterator found = ChildFind(child);
    return found;
}

UI_Container::iterator UI_Container::ChildInsert(unsigned index, intrusive_ptr<UI_Node> child)
{
    ZARN_REQUIRE(index <= mChildren.size());
    return ChildInsert(mChildren.begin() + index, child);
}

intrusive_ptr<UI_Node> UI_Container::ChildRemove(iterator position)
{
    ZARN_REQUIRE(position >= mChildren.begin() && position < mChildren.end());
    intrusive_ptr<UI_Node> child = *position;
    const size_t at = size_t(position - mChildren.begin());
    mChildren.erase(position);
    ForgetChildPlaces();
    RenumberFrom(at);
    child->UI_SetParent(nullptr);
    child->UI_SetIndex(-1);
    ChildRemoved(child);
    return child;
}

void UI_Container::ChildRemove(intrusive_ptr<UI_Node> child)
{
    iterator it = ChildFind(child);
    if (child && it != mChildren.end())
        ChildRemove(it);
}

void UI_Container::DeleteChildren()
{
    if (mChildren.empty())
        return;
    UI_Node* self = GetAsANode();
    // The walk runs over a copy, so notifications may change the list.
    const ChildList children = mChildren;
    for (const intrusive_ptr<UI_Node>& child : children) {
        if (child->UI_GetParentContainer() != this)
            continue; // a notification removed it already
        ReplaceInManager(child.get(), self);
        child->UI_SetParent(nullptr);
        child->UI_SetIndex(-1);
        ChildRemoved(child);
    }
    // Drop the walked children; children added meanwhile stay.
    ChildList rest;
    for (const intrusive_ptr<UI_Node>& child : mChildren)
        if (child->UI_GetParentContainer() == this)
            rest.push_back(child);
    mChildren.swap(rest);
    ForgetChildPlaces();
    RenumberFrom(0);
    rest.clear(); // children without other owners go here
}

void UI_Container::ChildMove(unsigned from, unsigned to)
{
    ZARN_REQUIRE(from < mChildren.size() && to < mChildren.size());
    const unsigned lo = std::min(from, to);
    const unsigned hi = std::max(from, to);
    if (from < to)
        std::rotate(mChildren.begin() + lo, mChildren.begin() + lo + 1, mChildren.begin() + hi + 1);
    else if (from > to)
        std::rotate(mChildren.begin() + lo, mChildren.begin() + hi, mChildren.begin() + hi + 1);
    ForgetChildPlaces();
    for (unsigned i = lo; i <= hi; ++i)
        mChildren[i]->UI_SetIndex(int(i));
    ChildOrderChanged();
}

void UI_Container::ChildSwapOrder(unsigned i, unsigned j)
{
    ZARN_REQUIRE(i < mChildren.size() && j < mChildren.size());
    std::swap(mChildren[i], mChildren[j]);
    ForgetChildPlaces();
    mChildren[i]->UI_SetIndex(int(i));
    mChildren[j]->UI_SetIndex(int(j));
    ChildOrderChanged();
}

std::pair<bool, UI_Container::reverse_iterator> UI_Container::GetChildHit(bool recurse, bool skipOSReceivers,
                                                                          PointT<float>* point)
{
    return FindChildHit<UI_Container, reverse_iterator>(*this, recurse, skipOSReceivers, point);
}

std::pair<bool, UI_Container::const_reverse_iterator> UI_Container::GetChildHit(bool recurse, bool skipOSReceivers,
                                                                                PointT<float>* point) const
{
    return FindChildHit<const UI_Container, const_reverse_iterator>(*this, recurse, skipOSReceivers, point);
}

// --- UI_NodeBase / UI_Node -------------------------------------------------

UI_NodeBase::~UI_NodeBase() {}

bool UI_Node::mDoDebugValidations = true;

UI_Node::UI_Node()
    : mClientOSEventFunc(nullptr), mParent(nullptr), mIndex(-1), mStateFlags(0), mHasKeyboardFocus(false),
      mIsSubView(false)
{
}

UI_Node::~UI_Node()
{
    ForgetKeptDrawing(this);
    ReplaceInManager(this, nullptr);
    // The container part deletes the children next.
}

bool UI_Node::UI_HitTest(const PointT<float>& p) const
{
    const RectT<float> r = UI_GetLocalRectF(false);
    return r.left <= p.x && p.x < r.left + r.width && r.top <= p.y && p.y < r.top + r.height;
}

namespace {

// The ancestor whose answer a visibility climb still waits for: while one
// runs, a node asked on the way up (directly, or by a window's own answer
// asking its parent) leaves itself here and answers yes for the moment, and
// the climb asks it next. Every answer is "shown and so are all above", so
// the climb needs no stack frame per level.
struct VisibilityClimb {
    bool active = false;
    const UI_Node* next = nullptr;
};
VisibilityClimb gVisibilityClimb;

} // namespace

bool UI_Node::UI_AreAllParentsVisible() const
{
    VisibilityClimb& climb = gVisibilityClimb;
    if (climb.active) {
        climb.next = this;
        return true;
    }
    struct ScClimb {
        VisibilityClimb& c;
        ~ScClimb()
        {
            c.active = false;
            c.next = nullptr;
        }
    } scope{climb};
    climb.active = true;
    for (const UI_Node* node = this;;) {
        if (!node->UI_IsShown())
            return false;
        const UI_Node* parent = node->UI_GetParentNode();
        if (!parent)
            return false;
        climb.next = nullptr;
        if (!parent->UI_AreAllParentsVisible())
            return false;
        if (!climb.next)
            return true; // answered whole, by a window at the top
        node = climb.next;
    }
}

void UI_Node::UI_SetParent(UI_Container* container)
{
    NoteParentChange();
    if (container != mParent)
        UI_RemoveTimersLeavingManager();
    mParent = container;
    if (container)
        UI_NoteOwnOverrides();
    if (UI_Node* newNode = container ? container->GetAsANode() : nullptr)
        UI_MarkInAncestors(newNode, UI_OverridesInSubtree());
    const UI_Node* parentNode = container ? container->GetAsANode() : nullptr;
    UI_DispatchParentDisabledChange(false, parentNode && parentNode->UI_IsDisabled());
}

void UI_Node::UI_NoteOwnOverrides()
{
    mOwnOverrides = (OverridesNodeChanged(*this) ? kOverridesNodeChanged : 0) |
                    (OverridesOSControlClipRects(*this) ? kOverridesOSControlClipRects : 0);
}

void UI_Node::UI_MarkInAncestors(UI_Node* node, unsigned char overrides)
{
    for (UI_Node* n = node; n && (n->mOverridesBelow & overrides) != overrides; n = n->UI_GetParentNode())
        n->mOverridesBelow |= overrides;
}

void UI_Node::UI_Draw(Pinxel* pinxel) const
{
    UI_DispatchDrawToChildren(pinxel);
}

void UI_Node::UI_GetOSControlClipRects(OSControlClipRects* rects) const
{
    // Asked on every paint: the list is read in place, by index and holding
    // each child asked, so that an answer that changes the tree cannot leave
    // the walk on a released list. A subtree where no class answers in its
    // own way has nothing to add.
    if (!(mOverridesBelow & kOverridesOSControlClipRects))
        return;
    for (std::size_t i = 0; i < mChildren.size(); ++i) {
        if (!(mChildren[i]->UI_OverridesInSubtree() & kOverridesOSControlClipRects))
            continue;
        const intrusive_ptr<UI_Node> child = mChildren[i];
        child->UI_GetOSControlClipRects(rects);
    }
}

UI_NodeTimerManager* UI_Node::UI_GetTimerManager(bool create)
{
    UI_Node* parent = UI_GetParentNode();
    return parent ? parent->UI_GetTimerManager(create) : nullptr;
}

const UI_NodeTimerManager* UI_Node::UI_GetTimerManager(bool create) const
{
    const UI_Node* parent = UI_GetParentNode();
    return parent ? parent->UI_GetTimerManager(create) : nullptr;
}

// --- tree ---------------------------------------------------------------------

UI_Node* UI_Node::UI_GetParentNode() const
{
    return mParent ? mParent->GetAsANode() : nullptr;
}

UI_Node* UI_Node::UI_GetRootNode()
{
    UI_Node* node = this;
    while (UI_Node* parent = node->UI_GetParentNode())
        node = parent;
    return node;
}

const UI_Node* UI_Node::UI_GetRootNode() const
{
    return const_cast<UI_Node*>(this)->UI_GetRootNode();
}

UI_Container* UI_Node::UI_GetRootContainer() const
{
    UI_Container* top = mParent;
    while (top) {
        const UI_Node* node = top->GetAsANode();
        if (!node || !node->mParent)
            break;
        top = node->mParent;
    }
    return top;
}

bool UI_Node::UI_IsChildOf(const UI_Node& n) const
{
    for (const UI_Node* p = UI_GetParentNode(); p; p = p->UI_GetParentNode())
        if (p == &n)
            return true;
    return false;
}

std::vector<UI_Node*> UI_Node::UI_GetNodeParents()
{
    std::vector<UI_Node*> chain;
    for (UI_Node* p = this; p; p = p->UI_GetParentNode())
        chain.push_back(p);
    std::reverse(chain.begin(), chain.end());
    return chain;
}

UI_Node* UI_Node::UI_GetParentEventRecipientNode() const
{
    for (UI_Node* p = UI_GetParentNode(); p; p = p->UI_GetParentNode())
        if (p->UI_ReceivesEventsFromOS())
            return p;
    return nullptr;
}

UI_Container::iterator UI_Node::UI_ChildFindFromID(const UTF8String& id)
{
    for (iterator it = ChildBegin(); it != ChildEnd(); ++it)
        if ((*it)->mNodeID == id)
            return it;
    return ChildEnd();
}

intrusive_ptr<UI_Node> UI_Node::UI_ChildGetFromID(const UTF8String& id)
{
    iterator it = UI_ChildFindFromID(id);
    return it == ChildEnd() ? intrusive_ptr<UI_Node>() : *it;
}

// --- disabled state ---------------------------------------------------------------

void UI_Node::UI_SetDisabled(bool disabled)
{
    if (UI_GetSelfDisabled() == disabled)
        return;
    ScInvalidationBatch batch;
    mStateFlags.Set(kStateSelfDisabled, disabled);
    UI_DisabledStateChanged();
    UI_DispatchParentDisabledChange(true, UI_IsDisabled());
}

void UI_Node::UI_SetSelfDisabled(bool disabled)
{
    if (UI_GetSelfDisabled() == disabled)
        return;
    mStateFlags.Set(kStateSelfDisabled, disabled);
    UI_DisabledStateChanged();
}

void UI_Node::UI_SetParentDisabled(bool disabled)
{
    if (UI_GetParentDisabled() == disabled)
        return;
    mStateFlags.Set(kStateParentDisabled, disabled);
    UI_DisabledStateChanged();
}

namespace {

// The nodes a pre-order walk still has to visit, the next one last. Each is
// held by a reference while it is visited. Children are taken from a node's
// list right after the node itself was visited, as a recursive walk over a
// copy of each list would, so the order and what each node sees are the
// same, without a stack frame per level.
class PreOrderWalk {
public:
    void PushChildrenOf(const UI_Node& node)
    {
        const size_t first = mPending.size();
        mPending.insert(mPending.end(), node.ChildBegin(), node.ChildEnd());
        std::reverse(mPending.begin() + first, mPending.end());
    }
    // Only the children whose subtrees pass the test.
    template <class Keep>
    void PushChildrenOf(const UI_Node& node, const Keep& keep)
    {
        const size_t first = mPending.size();
        for (auto it = node.ChildBegin(); it != node.ChildEnd(); ++it)
            if (keep(**it))
                mPending.push_back(*it);
        std::reverse(mPending.begin() + first, mPending.end());
    }
    bool Next(intrusive_ptr<UI_Node>& node)
    {
        if (mPending.empty())
            return false;
        node = std::move(mPending.back());
        mPending.pop_back();
        return true;
    }

private:
    UI_Container::ChildList mPending;
};

} // namespace

void UI_Node::UI_DispatchParentDisabledChange(bool selfChanged, bool disabled)
{
    // Each node whose inherited state changes is told; the walk goes no
    // deeper below a node that saw no change or is disabled by itself (its
    // descendants see it as disabled already).
    ScInvalidationBatch batch;
    PreOrderWalk walk;
    if (selfChanged || UI_ApplyParentDisabled(disabled))
        walk.PushChildrenOf(*this);
    intrusive_ptr<UI_Node> node;
    while (walk.Next(node))
        if (node->UI_ApplyParentDisabled(disabled))
            walk.PushChildrenOf(*node);
}

bool UI_Node::UI_ApplyParentDisabled(bool disabled)
{
    if (UI_GetParentDisabled() == disabled)
        return false;
    mStateFlags.Set(kStateParentDisabled, disabled);
    UI_DisabledStateChanged();
    return !UI_GetSelfDisabled();
}

void UI_Node::UI_DispatchNodeChange(NodeChange change)
{
    // A node still being built (count 0) tells of its own changes too: it
    // must not be adopted and deleted by the hold.
    ScHoldNode self(this);
    UI_NodeChanged(change);
    // The default handler does nothing: only subtrees that hold a node of
    // a class with its own are walked, and only such nodes are called.
    const auto listens = [](const UI_Node& n) {
        return (n.UI_OverridesInSubtree() & kOverridesNodeChanged) != 0;
    };
    PreOrderWalk walk;
    if (mOverridesBelow & kOverridesNodeChanged)
        walk.PushChildrenOf(*this, listens);
    intrusive_ptr<UI_Node> node;
    while (walk.Next(node)) {
        if (node->mOwnOverrides & kOverridesNodeChanged)
            node->UI_NodeChanged(change);
        if (node->mOverridesBelow & kOverridesNodeChanged)
            walk.PushChildrenOf(*node, listens);
    }
}

// --- matrices and conversions -------------------------------------------------------

ScaleMatrixT<float> UI_Node::UI_GetSelfToSpecificParentMatrix(const UI_Node& node, const UI_Node* parent)
{
    ScaleMatrixT<float> acc;
    const UI_Node* current = &node;
    while (current) {
        if (current == parent)
            return acc;
        const ScaleMatrixT<float> m = current->UI_GetSelfToParentMatrix();
        acc.xScale *= m.xScale;
        acc.yScale *= m.yScale;
        acc.xOffset = acc.xOffset * m.xScale + m.xOffset;
        acc.yOffset = acc.yOffset * m.yScale + m.yOffset;
        current = current->UI_GetParentNode();
    }
    if (parent)
        zarncore::config::ThrowError(zarncore::config::kErrorLevelError, kParentNotFoundKey,
                                     zarncore::config::kFacilityUI, 7);
    return acc;
}

ScaleMatrixT<float> UI_Node::UI_GetSelfToRootMatrix(const UI_Node& node)
{
    return UI_GetSelfToSpecificParentMatrix(node, nullptr);
}

PointT<float> UI_Node::UI_LocalToGlobalF(const PointT<float>& p) const
{
    return UI_GetSelfToRootMatrix(*this).Transform(p);
}

PointT<float> UI_Node::UI_GlobalToLocalF(const PointT<float>& p) const
{
    ScaleMatrixT<float> m = UI_GetSelfToRootMatrix(*this);
    m.Invert(true);
    return m.Transform(p);
}

RectT<float> UI_Node::UI_LocalToGlobalF(const RectT<float>& r) const
{
    RectT<float> out = r;
    ScaleOffsetRect(UI_GetSelfToRootMatrix(*this), out);
    return out;
}

RectT<float> UI_Node::UI_GlobalToLocalF(const RectT<float>& r) const
{
    ScaleMatrixT<float> m = UI_GetSelfToRootMatrix(*this);
    m.Invert(true);
    RectT<float> out = r;
    ScaleOffsetRect(m, out);
    return out;
}

PointT<long> UI_Node::UI_LocalToGlobal(const PointT<long>& p) const
{
    const PointT<float> g = UI_LocalToGlobalF(ToFloatPoint(p));
    return PointT<long>(RoundToLong(g.x), RoundToLong(g.y));
}

PointT<long> UI_Node::UI_GlobalToLocal(const PointT<long>& p) const
{
    const PointT<float> l = UI_GlobalToLocalF(ToFloatPoint(p));
    return PointT<long>(RoundToLong(l.x), RoundToLong(l.y));
}

RectT<long> UI_Node::UI_LocalToGlobal(const RectT<long>& r) const
{
    const RectT<float> in(float(r.left), float(r.top), float(r.width), float(r.height));
    RectT<long> out;
    return RoundRectToLong(out, UI_LocalToGlobalF(in), 2);
}

RectT<long> UI_Node::UI_GlobalToLocal(const RectT<long>& r) const
{
    const RectT<float> in(float(r.left), float(r.top), float(r.width), float(r.height));
    RectT<long> out;
    return RoundRectToLong(out, UI_GlobalToLocalF(in), 2);
}

// --- remembered nodes ------------------------------------------------------------

UI_Node* UI_Node::UI_GetKeyboardFocusLeafNode()
{
    const UI_NodeManager* m = UI_NodeManager::Get();
    return m ? m->mFocusLeaf : nullptr;
}

UI_Node* UI_Node::UI_GetPreviousKeyboardFocusNode()
{
    const UI_NodeManager* m = UI_NodeManager::Get();
    return m ? m->mPreviousFocusLeaf : nullptr;
}

void UI_Node::UI_ClearPreviousKeyboardFocus()
{
    if (UI_NodeManager* m = UI_NodeManager::Get())
        m->mPreviousFocusLeaf = nullptr;
}

UI_Node* UI_Node::UI_GetMouseOverLeafNode()
{
    const UI_NodeManager* m = UI_NodeManager::Get();
    return m ? m->mMouseOverLeaf : nullptr;
}

} // namespace ui
} // namespace zarnui
