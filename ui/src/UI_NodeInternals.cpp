#include "UI_NodeInternals_Private.h"

#include "UI_NodeManager.h"

namespace zarnui {
namespace ui {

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

void ShowStandardCursor()
{
    if (UI_NodeManager* m = UI_NodeManager::Get())
        m->GetResourceManager()->DisplayCursor(utility::kCursorArrow);
}

} // namespace ui
} // namespace zarnui
