// Keyboard focus: the focus leaf kept by the node manager and the
// has-keyboard-focus flag on every node of the chain from its root.
#include "UI_Node.h"

#include "UI_KeyboardEvent.h"
#include "UI_NodeInternals_Private.h"
#include "UI_NodeManager.h"

#include <windows.h>

#include <algorithm>
#include <set>

namespace zarnui {
namespace ui {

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
    if (!UI_WantsKeyboardFocus()) {
        if (UI_Node* parent = UI_GetParentNode())
            parent->UI_GainKeyboardFocus();
        return false;
    }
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
    if (UI_Node* parent = UI_GetParentNode())
        parent->UI_PrepareForKeyboardFocusFromAdvance(node);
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

int AdvanceFocusInContainer(int d, int index, UI_Container* container, VisitedSet& visited, int depth);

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

int TryFocusNode(int d, UI_Node* node, int depth, VisitedSet& visited)
{
    if (!visited.insert(node).second)
        return kAlreadyVisited;
    if (node->UI_IsEnabled()) {
        node->UI_PrepareForKeyboardFocusFromAdvance(node);
        if (node->UI_AreAllParentsVisible() && node->UI_GainKeyboardFocusFromAdvance())
            return kFocusTaken;
    }
    // A disabled node's children are disabled through it: they are only marked visited.
    return AdvanceFocusInContainer(d, -1, node, visited, depth);
}

int AdvanceFocusFromParent(int d, UI_Container* container, VisitedSet& visited, int depth)
{
    UI_Node* node = container->GetAsANode();
    if (!node)
        return kNotFound;
    UI_Container* parent = node->UI_GetParentContainer();
    if (!parent || !parent->AllowFocusToAdvanceFromChildren())
        return kNotFound;
    return AdvanceFocusInContainer(d, node->UI_GetIndex(), parent, visited, depth);
}

int AdvanceFocusInContainer(int d, int index, UI_Container* container, VisitedSet& visited, int depth)
{
    if (!container)
        return kNotFound;
    ++depth;
    if (container->ChildSize() == 0)
        return AdvanceFocusFromParent(d, container, visited, depth);
    bool wrapped = false;
    for (;;) {
        const std::pair<bool, int> step = StepChildIndex(d, *container, index);
        if (step.first && !wrapped) {
            if (AdvanceFocusFromParent(d, container, visited, depth) == kFocusTaken)
                return kFocusTaken;
            wrapped = true;
        }
        if (step.second < 0 || step.second >= int(container->ChildSize()))
            return kNotFound; // a handler emptied the container meanwhile
        intrusive_ptr<UI_Node> child = container->ChildGet(unsigned(step.second));
        const int r = TryFocusNode(d, child.get(), depth, visited);
        if (r == kFocusTaken)
            return kFocusTaken;
        if (r == kAlreadyVisited) {
            if (depth == 1)
                return kAlreadyVisited;
            return wrapped ? kNotFound : AdvanceFocusFromParent(d, container, visited, depth);
        }
    }
}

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
    const int r = AdvanceFocusInContainer(d, startIndex, container, visited, 0);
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
