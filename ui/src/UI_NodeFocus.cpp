// Keyboard focus: the focus leaf kept by the node manager and the
// has-keyboard-focus flag on every node of the chain from its root.
#include "UI_Node.h"

#include "UI_NodeManager.h"

#include <algorithm>

namespace zarnui {
namespace ui {

namespace {

// Raises a counter for the life of the object, also when an error passes.
struct CounterScope {
    explicit CounterScope(int& c) : counter(c) { ++counter; }
    ~CounterScope() { --counter; }
    int& counter;
};

// The chains from the roots to the old and the new leaf, with their common
// head removed.
void SplitParentChains(UI_Node* oldLeaf, UI_Node* newLeaf, UI_Node::NodeChain* oldTail,
                       UI_Node::NodeChain* newTail)
{
    UI_Node::NodeChain oldChain, newChain;
    if (oldLeaf)
        oldChain = oldLeaf->UI_GetNodeParents();
    if (newLeaf)
        newChain = newLeaf->UI_GetNodeParents();
    size_t common = 0;
    while (common < oldChain.size() && common < newChain.size() && oldChain[common] == newChain[common])
        ++common;
    oldTail->assign(oldChain.begin() + common, oldChain.end());
    newTail->assign(newChain.begin() + common, newChain.end());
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
    CounterScope updating(m->mUpdatingFocus);
    NodeChain single;
    const bool singleNode = begin == end;
    if (singleNode) {
        if (!leaf)
            return;
        single.push_back(leaf);
        begin = single.begin();
        end = single.end();
    }
    for (NodeChain::const_iterator it = begin; it != end; ++it) {
        UI_Node* node = *it;
        if (node != leaf && node->mHasKeyboardFocus == set)
            continue;
        intrusive_ptr<UI_Node> hold(node);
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
            changed->push_back(hold);
    }
}

void UI_Node::UI_DispatchFocusChange(const ChangedNodes& changed)
{
    UI_NodeManager* m = UI_NodeManager::Get();
    if (m && m->IsGroupingFocusChanges())
        return;
    for (const intrusive_ptr<UI_Node>& node : changed)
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
    intrusive_ptr<UI_Node> self(this);
    ChangedNodes changed;
    {
        CounterScope updating(m->mUpdatingFocus);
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
    intrusive_ptr<UI_Node> self(this);
    ChangedNodes changed;
    {
        CounterScope updating(m->mUpdatingFocus);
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
