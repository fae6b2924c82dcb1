// Mouse-over tracking: the node manager remembers the deepest shown node
// under the pointer; every node on the chain from its root carries
// kStateMouseOver. Node tooltips are scheduled, shown and taken away as the
// leaf changes, on the tooltip timer (id -1).
#include "UI_Node.h"

#include "UI_MouseEvent.h"
#include "UI_NodeInternals_Private.h"
#include "UI_NodeManager.h"

#include <algorithm>

namespace zarnui {
namespace ui {

namespace {

const long kToolTipTimerID = -1;

UI_ToolTipManager* ToolTips()
{
    UI_NodeManager* m = UI_NodeManager::Get();
    return m ? m->GetToolTipManager() : nullptr;
}

void DisposeTip()
{
    if (UI_ToolTipManager* t = ToolTips())
        t->DisposeTip();
}

} // namespace

void UI_Node::UI_UpdateMouseOverState(const MouseEvent& event)
{
    UI_NodeManager* m = UI_NodeManager::Get();
    if (!m || m->IsSuspendingMouseOverUpdates())
        return;
    ScHoldNode hold(this);
    PointT<float> point = event.GetPosition();
    auto hit = GetChildHit(true, false, &point);
    UI_Node* candidate = hit.first ? hit.second->get() : this;
    if (candidate != m->mMouseOverLeaf) {
        ScHoldNode keep(candidate);
        candidate->UI_SetMouseOverLeafNode(event);
    }
}

void UI_Node::UI_SetMouseOverLeafNode(const MouseEvent& event)
{
    UI_NodeManager* m = UI_NodeManager::Get();
    if (!m || m->mMouseOverLeaf == this)
        return;
    UI_Node* oldLeaf = m->mMouseOverLeaf;
    NodeChain oldTail, newTail;
    SplitParentChains(oldLeaf, this, &oldTail, &newTail);
    UI_SetMouseOverState(false, &event, oldTail.begin(), oldTail.end(), oldLeaf);
    UI_SetMouseOverState(true, &event, newTail.begin(), newTail.end(), this);
    m->mMouseOverLeaf = this;
    UI_ToolTipManager* tips = m->GetToolTipManager();
    if (!tips)
        return;
    if (!tips->GetTipsEnabled() || !UI_DisplayToolTip(false))
        tips->DisposeTip();
}

void UI_Node::UI_SetMouseOverState(bool entering, const MouseEvent* event, NodeChain::const_iterator begin,
                                   NodeChain::const_iterator end, UI_Node* leaf)
{
    NodeChain single;
    const bool singleNode = begin == end;
    if (!ResolveChainRange(begin, end, leaf, single))
        return;
    // The nodes are held from the start: a handler may remove any of them.
    UI_HeldNodes nodes;
    for (NodeChain::const_iterator it = begin; it != end; ++it)
        nodes.push_back(*it);
    ChangedNodes changed;
    for (UI_Node* node : nodes) {
        if (node != leaf && node->mStateFlags.IsSet(kStateMouseOver) == entering)
            continue;
        changed.push_back(node);
        if (node->UI_InvalidateOnMouseOverChange(node == leaf))
            node->UI_Invalidate(nullptr);
        if (singleNode)
            continue;
        if (entering) {
            node->mStateFlags.Set(kStateMouseOver);
        } else {
            node->mStateFlags.Clear(kStateMouseOver);
            if (event)
                node->UI_DoMouseEvent(node, *event);
        }
    }
    UI_DispatchMouseOverChange(changed);
}

void UI_Node::UI_DispatchMouseOverChange(const ChangedNodes& changed)
{
    for (UI_Node* node : changed)
        node->UI_MouseOverChanged();
}

void UI_Node::UI_MouseExited(const MouseEvent* event, UI_Node* node)
{
    UI_NodeManager* m = UI_NodeManager::Get();
    if (!m || m->IsSuspendingMouseOverUpdates() || !m->mMouseOverLeaf || !node)
        return;
    UI_Node* leaf = m->mMouseOverLeaf;
    const NodeChain chain = leaf->UI_GetNodeParents();
    NodeChain::const_iterator at = std::find(chain.begin(), chain.end(), node);
    if (at == chain.end())
        return;
    m->mMouseOverLeaf = at == chain.begin() ? nullptr : *(at - 1);
    UI_SetMouseOverState(false, event, at, chain.end(), leaf);
    UI_UpdateToolTipsAfterMouseOverChange();
}

void UI_Node::UI_InvalidateMouseOverNodes()
{
    UI_NodeManager* m = UI_NodeManager::Get();
    if (!m)
        return;
    UI_HeldNodes chain;
    for (UI_Node* n = m->mMouseOverLeaf; n; n = n->UI_GetParentNode())
        chain.push_back(n);
    for (UI_Node* n : chain)
        if (n->UI_InvalidateOnMouseOverChange(false) || n->UI_InvalidateOnMouseOverChange(true))
            n->UI_Invalidate(nullptr);
}

UI_Node* UI_Node::UI_GetToolTipForDisplay(UI_Node* node) const
{
    UI_NodeManager* m = UI_NodeManager::Get();
    if (!node || !m || m->GetActiveInputCapture(nullptr))
        return nullptr;
    if (!node->UI_GetToolTip().empty())
        return node;
    for (UI_Node* a = node->UI_GetParentNode(); a; a = a->UI_GetParentNode())
        if (!a->UI_GetToolTip().empty() && a->UI_DisplaysToolTipForChild(node))
            return a;
    return nullptr;
}

bool UI_Node::UI_DisplayToolTip(bool now)
{
    UI_NodeManager* m = UI_NodeManager::Get();
    UI_ToolTipManager* tips = m ? m->GetToolTipManager() : nullptr;
    if (!tips || !m->mMouseOverLeaf)
        return false;
    UI_Node* owner = UI_GetToolTipForDisplay(m->mMouseOverLeaf);
    const UTF16String text = UI_GetToolTip();
    if (!tips->GetTipsEnabled() || !owner || text.empty()) {
        tips->DisposeTip();
        return false;
    }
    if (!now && owner == this && !tips->OwnerOfDisplayedTip(this)) {
        tips->DisposeTip();
        owner->UI_InstallTimer(float(tips->GetDisplayDelay()), kToolTipTimerID);
        return true;
    }
    tips->DisplayTip(text, this);
    owner->UI_InstallTimer(float(UI_ToolTipManager::GetDisplayTime(text)), kToolTipTimerID);
    return true;
}

void UI_Node::UI_UpdateToolTipsAfterMouseOverChange()
{
    UI_NodeManager* m = UI_NodeManager::Get();
    UI_ToolTipManager* tips = m ? m->GetToolTipManager() : nullptr;
    if (!tips)
        return;
    UI_Node* leaf = m->mMouseOverLeaf;
    if (leaf && tips->GetTipsEnabled() && leaf->UI_DisplayToolTip(false))
        return;
    tips->DisposeTip();
}

void UI_Node::UI_SetToolTip(const UTF16String& text)
{
    if (text == mToolTip)
        return;
    mToolTip = text;
    UI_ToolTipManager* tips = ToolTips();
    if (!tips)
        return;
    UI_Node* leaf = UI_GetMouseOverLeafNode();
    const bool owner = leaf && UI_GetToolTipForDisplay(leaf) == this;
    if (tips->OwnerOfDisplayedTip(this) || owner) {
        if (!UI_DisplayToolTip(false))
            DisposeTip();
    }
}

} // namespace ui
} // namespace zarnui
