// Keyboard focus: the focus leaf kept by the node manager and the
// has-keyboard-focus flag on every node of the chain from its root.
#include "UI_Node.h"

#include "UI_KeyboardEvent.h"
#include "UI_NodeInternals_Private.h"
#include "UI_NodeManager.h"

#include <windows.h>

#include <algorithm>
#include <set>
#include <vector>

namespace zarnui {
namespace ui {

namespace {

// A call that a node hands on to its parent (gaining the focus when it does
// not want it, preparing for an advance) climbs the tree one call per level.
// The first call of a climb loops over the parents itself; each call it makes
// hands its parent back as the next step instead of calling it, so a deep
// tree costs no stack. An override that calls the base still takes part: the
// base's part of it is one step.
struct ParentClimb {
    bool stepping = false;       // the next base call is a step of a running climb
    UI_Node* next = nullptr;     // the parent the step handed back
    UI_HeldNodes* held = nullptr; // keeps the parents handed back alive
};

ParentClimb gGainClimb;
ParentClimb gPrepareClimb;

// Runs the climb from first on: step(n) makes the virtual call on n. The
// state of an enclosing climb (a handler may start one) is kept and put back.
template <class Step>
void RunParentClimb(ParentClimb& climb, UI_Node* first, const Step& step)
{
    struct Restore {
        ParentClimb& climb;
        ParentClimb saved;
        ~Restore() { climb = saved; }
    } restore{climb, climb};
    UI_HeldNodes held;
    held.push_back(first);
    for (UI_Node* n = first; n;) {
        climb.stepping = true;
        climb.next = nullptr;
        climb.held = &held;
        step(n);
        climb.stepping = false;
        n = climb.next;
    }
}

// In the base call: true when it is a step of a running climb, which then
// goes on with the parent; the flag is taken, so calls the step makes are
// calls of their own.
bool HandOnToParent(ParentClimb& climb, UI_Node* parent)
{
    if (!climb.stepping)
        return false;
    climb.stepping = false;
    climb.next = parent;
    if (parent)
        climb.held->push_back(parent);
    return true;
}

} // namespace

bool UI_Node::UI_HasKeyboardFocus(bool leafOnly) const
{
    return mHasKeyboardFocus && (!leafOnly || UI_GetKeyboardFocusLeafNode() == this);
}

bool UI_Node::UI_IsMouseOver(bool leafOnly) const
{
    return mStateFlags.IsSet(kStateMouseOver) && (!leafOnly || UI_GetMouseOverLeafNode() == this);
}

void UI_Node::UI_SetKeyboardFocusLeafNode(UI_Node* node)
{
    if (UI_NodeManager* m = UI_NodeManager::Get())
        m->SetKeyboardFocusLeafNode(node);
    if (node)
        node->UI_SetKeyboardFocusWithOS();
}

void UI_Node::UI_SetKeyboardFocusState(bool set, NodeChain::const_iterator begin, NodeChain::const_iterator end,
                                       UI_Node* leaf, ChangedNodes* changed)
{
    UI_NodeManager* m = UI_NodeManager::Get();
    if (!m || m->IsGroupingFocusChanges())
        return;
    zarncore::ScIncDec<int> updating(&m->mUpdatingFocus);
    NodeChain single;
    const bool singleNode = begin == end;
    if (!ResolveChainRange(begin, end, leaf, single))
        return;
    for (NodeChain::const_iterator it = begin; it != end; ++it) {
        UI_Node* node = *it;
        if (node != leaf && node->mHasKeyboardFocus == set)
            continue;
        ScHoldNode hold(node);
        if (node->UI_InvalidateOnKeyboardFocusChange(node == leaf))
            node->UI_Invalidate(nullptr);
        if (m->IsSuspendingOSFocusChanges()) {
            if (set || !singleNode)
                node->mHasKeyboardFocus = set;
        } else if (set) {
            node->UI_SetKeyboardFocusWithOS();
            node->mHasKeyboardFocus = true;
        } else {
            node->UI_ClearKeyboardFocusWithOS();
            if (!singleNode)
                node->mHasKeyboardFocus = false;
        }
        if (changed)
            changed->push_back(node);
    }
}

void UI_Node::UI_DispatchFocusChange(const ChangedNodes& changed)
{
    UI_NodeManager* m = UI_NodeManager::Get();
    if (m && m->IsGroupingFocusChanges())
        return;
    for (UI_Node* node : changed)
        node->UI_FocusChanged();
}

bool UI_Node::UI_GainKeyboardFocus()
{
    const bool stepping = gGainClimb.stepping;
    if (!UI_WantsKeyboardFocus()) {
        // The parent is asked instead and its answer ignored.
        UI_Node* parent = UI_GetParentNode();
        if (!HandOnToParent(gGainClimb, parent) && parent)
            RunParentClimb(gGainClimb, parent, [](UI_Node* n) { n->UI_GainKeyboardFocus(); });
        return false;
    }
    // The node takes the focus: whatever its handlers call is no step.
    if (stepping)
        gGainClimb.stepping = false;
    UI_NodeManager* m = UI_NodeManager::Get();
    if (!m)
        return false;
    ScHoldNode self(this);
    ChangedNodes changed;
    {
        zarncore::ScIncDec<int> updating(&m->mUpdatingFocus);
        if (m->mFocusLeaf != this) {
            UI_Node* oldLeaf = m->mFocusLeaf;
            m->SetKeyboardFocusLeafNode(this);
            NodeChain oldTail, newTail;
            SplitParentChains(oldLeaf, this, &oldTail, &newTail);
            UI_SetKeyboardFocusState(false, oldTail.begin(), oldTail.end(), oldLeaf, &changed);
            UI_SetKeyboardFocusState(true, newTail.begin(), newTail.end(), this, &changed);
        }
    }
    UI_DispatchFocusChange(changed);
    return true;
}

void UI_Node::UI_PrepareForKeyboardFocusFromAdvance(UI_Node* node)
{
    UI_Node* parent = UI_GetParentNode();
    if (!HandOnToParent(gPrepareClimb, parent) && parent)
        RunParentClimb(gPrepareClimb, parent,
                       [node](UI_Node* n) { n->UI_PrepareForKeyboardFocusFromAdvance(node); });
}

void UI_Node::UI_LoseKeyboardFocus()
{
    UI_Node* parent = UI_GetParentNode();
    if (parent && parent->UI_GainKeyboardFocus())
        return;
    UI_UpdateKeyboardFocusStateDueToLoss();
}

void UI_Node::UI_UpdateKeyboardFocusStateDueToLoss()
{
    UI_NodeManager* m = UI_NodeManager::Get();
    if (!m)
        return;
    ScHoldNode self(this);
    ChangedNodes changed;
    {
        zarncore::ScIncDec<int> updating(&m->mUpdatingFocus);
        UI_Node* leaf = m->mFocusLeaf;
        if (leaf) {
            const NodeChain chain = leaf->UI_GetNodeParents();
            NodeChain::const_iterator at = std::find(chain.begin(), chain.end(), this);
            if (at != chain.end()) {
                m->mPreviousFocusLeaf = leaf;
                m->mFocusLeaf = at == chain.begin() ? nullptr : *(at - 1);
                UI_SetKeyboardFocusState(false, at, chain.end(), leaf, &changed);
            }
        }
    }
    UI_DispatchFocusChange(changed);
}

void UI_Node::UI_ActivationChanged(WindowActivation activation)
{
    UI_NodeManager* m = UI_NodeManager::Get();
    if (!m || m->IsUpdatingFocus())
        return;
    if (activation == kDeactivated) {
        if (m->IsApplicationFrontmost())
            UI_UpdateKeyboardFocusStateDueToLoss();
        return;
    }
    if (UI_HasKeyboardFocus(false))
        return;
    if (!m->IsApplicationFrontmost()) {
        UI_Node* previous = m->mPreviousFocusLeaf;
        if (!previous || previous == this || previous->UI_IsChildOf(*this))
            return;
        m->mPreviousFocusLeaf = nullptr;
    }
    UI_GainKeyboardFocus();
}

} // namespace ui
} // namespace zarnui

// --- Tab navigation ----------------------------------------------------------------

namespace zarnui {
namespace ui {

namespace {

typedef std::set<const UI_Container*> VisitedSet;

enum AdvanceResult { kFocusTaken = 0, kNotFound = 1, kAlreadyVisited = 2 };

// (wrapped, new index)
std::pair<bool, int> StepChildIndex(int d, const UI_Container& container, int index)
{
    const int n = int(container.ChildSize());
    if (index == -1)
        return std::make_pair(false, d > 0 ? 0 : n - 1);
    const int next = index + d;
    if (next >= n)
        return std::make_pair(true, next - n);
    if (next < 0)
        return std::make_pair(true, next + n);
    return std::make_pair(false, next);
}

// The Tab search: depth first through containers, into a node's children
// when the node does not take the focus, from a container on to the next
// child of its parent, and around when the end is passed. It is written as
// three mutually calling steps (search a container, try a node, go on from
// the parent), but a search through many siblings or many levels calls them
// once per node visited, so the calls are kept in a list of open container
// searches instead of on the stack. A step whose answer is its caller's
// answer ends its own entry first, so only the searches that still have to
// look at an answer stay open.
class FocusSearch {
public:
    FocusSearch(int d, VisitedSet& visited) : mD(d), mVisited(visited) {}

    int Run(int startIndex, UI_Container* container)
    {
        int answer = kNotFound;
        bool answered = SearchContainer(startIndex, container, 0, &answer);
        for (;;) {
            if (answered) {
                if (mOpen.empty())
                    return answer;
                answered = Deliver(answer, &answer);
            } else {
                answered = Resume(&answer);
            }
        }
    }

private:
    enum Site {
        kStepping,    // next: step to the child to try
        kTrying,      // next: try the child stepped to
        kAwaitParent, // waiting for the parent's search after a wrap
        kAwaitChild   // waiting for the try of a child
    };
    struct Open {
        UI_Container* container;
        int index; // the argument: it does not change between rounds
        int depth; // 1 for the outermost search
        bool wrapped;
        Site site;
        std::pair<bool, int> step;
        intrusive_ptr<UI_Node> child; // held while it is tried
    };

    // Each of the three steps either answers at once (true, the answer in
    // *answer) or opens a container search whose answer comes later (false).

    bool SearchContainer(int index, UI_Container* container, int callerDepth, int* answer)
    {
        if (!container) {
            *answer = kNotFound;
            return true;
        }
        const int depth = callerDepth + 1;
        if (container->ChildSize() == 0)
            return SearchFromParent(container, depth, answer);
        mOpen.push_back(Open{container, index, depth, false, kStepping, std::make_pair(false, 0),
                             intrusive_ptr<UI_Node>()});
        return false;
    }

    bool SearchFromParent(UI_Container* container, int depth, int* answer)
    {
        UI_Node* node = container->GetAsANode();
        UI_Container* parent = node ? node->UI_GetParentContainer() : nullptr;
        if (!parent || !parent->AllowFocusToAdvanceFromChildren()) {
            *answer = kNotFound;
            return true;
        }
        return SearchContainer(node->UI_GetIndex(), parent, depth, answer);
    }

    bool TryNode(UI_Node* node, int depth, int* answer)
    {
        if (!mVisited.insert(node).second) {
            *answer = kAlreadyVisited;
            return true;
        }
        if (node->UI_IsEnabled()) {
            node->UI_PrepareForKeyboardFocusFromAdvance(node);
            if (node->UI_AreAllParentsVisible() && node->UI_GainKeyboardFocusFromAdvance()) {
                *answer = kFocusTaken;
                return true;
            }
        }
        // A disabled node's children are disabled through it: they are only
        // marked visited.
        return SearchContainer(-1, node, depth, answer);
    }

    // Runs the innermost open search on from where it stopped.
    bool Resume(int* answer)
    {
        Open& open = mOpen.back();
        if (open.site == kStepping) {
            open.step = StepChildIndex(mD, *open.container, open.index);
            if (open.step.first && !open.wrapped) {
                open.site = kAwaitParent;
                return SearchFromParent(open.container, open.depth, answer);
            }
            open.site = kTrying;
        }
        const int i = open.step.second;
        if (i < 0 || i >= int(open.container->ChildSize())) {
            // A handler emptied the container meanwhile.
            mOpen.pop_back();
            *answer = kNotFound;
            return true;
        }
        open.child = open.container->ChildGet(unsigned(i));
        open.site = kAwaitChild;
        const int depth = open.depth;
        UI_Node* child = open.child.get();
        return TryNode(child, depth, answer);
    }

    // Hands an answer to the innermost open search, which waits for it.
    bool Deliver(int result, int* answer)
    {
        Open& open = mOpen.back();
        if (open.site == kAwaitParent) {
            if (result == kFocusTaken) {
                mOpen.pop_back();
                *answer = kFocusTaken;
                return true;
            }
            open.wrapped = true;
            open.site = kTrying;
            return false;
        }
        open.child.reset();
        if (result == kFocusTaken) {
            mOpen.pop_back();
            *answer = kFocusTaken;
            return true;
        }
        if (result == kAlreadyVisited) {
            UI_Container* container = open.container;
            const int depth = open.depth;
            const bool wrapped = open.wrapped;
            mOpen.pop_back();
            if (depth == 1) {
                *answer = kAlreadyVisited;
                return true;
            }
            if (wrapped) {
                *answer = kNotFound;
                return true;
            }
            return SearchFromParent(container, depth, answer);
        }
        // Not found: the next round finds the same child visited.
        open.site = kStepping;
        return false;
    }

    int mD;
    VisitedSet& mVisited;
    std::vector<Open> mOpen;
};

} // namespace

bool UI_AdvanceFocus(bool forward, int startIndex, UI_Container* container)
{
    if (!container)
        zarncore::debug::ContractViolation("parent_containerP", "..\\..\\ui\\src\\OS_UI", 2637);
    const int d = forward ? 1 : -1;
    VisitedSet visited;
    if (UI_Node* node = container->GetAsANode())
        for (UI_Node* n : node->UI_GetNodeParents())
            visited.insert(n);
    // The node the advance starts from counts as visited: coming back to it
    // means no other node takes the focus.
    if (startIndex >= 0 && unsigned(startIndex) < container->ChildSize())
        visited.insert(container->ChildGet(unsigned(startIndex)).get());
    const int r = FocusSearch(d, visited).Run(startIndex, container);
    if (r != kFocusTaken)
        return false;
    // The Tab key's character must not reach the newly focused node.
    MSG msg;
    PeekMessageW(&msg, nullptr, WM_KEYDOWN, WM_UNICHAR, PM_REMOVE);
    return true;
}

bool UI_Node::UI_DoAdvanceKeyboardFocus(UI_Node* node, const KeyboardEvent& event)
{
    if (!event.IsActionKeyDown())
        return false;
    if (!event.CompareShortcut(KeyboardCode(kKeyTab), 0) && !event.CompareShortcut(KeyboardCode(kKeyTab), 2))
        return false;
    const bool forward = !event.GetModKey().IsSet(2);
    if (!node || !node->UI_GetParentContainer())
        return false;
    UI_AdvanceFocus(forward, node->UI_GetIndex(), node->UI_GetParentContainer());
    return true;
}

} // namespace ui
} // namespace zarnui
