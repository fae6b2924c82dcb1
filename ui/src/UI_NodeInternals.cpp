#include "UI_NodeInternals_Private.h"

#include "UI_NodeManager.h"

namespace zarnui {
namespace ui {

UI_HeldNodes::~UI_HeldNodes()
{
    for (size_t i = mNodes.size(); i-- > 0;) {
        if (mAdopted[i] == 1)
            mNodes[i]->ReleaseReference();
        else if (mAdopted[i] == 0)
            mNodes[i]->SetKeepAlive(false);
    }
}

void UI_HeldNodes::push_back(UI_Node* node)
{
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
    single.assign(1, leaf);
    begin = single.begin();
    end = single.end();
    return true;
}

namespace {

unsigned gBatchDepth = 0;
unsigned gEpoch = 0;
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
    if (gEpoch)
        StartEpoch();
}

void ShowStandardCursor()
{
    if (UI_NodeManager* m = UI_NodeManager::Get())
        m->GetResourceManager()->DisplayCursor(utility::kCursorArrow);
}

} // namespace ui
} // namespace zarnui
