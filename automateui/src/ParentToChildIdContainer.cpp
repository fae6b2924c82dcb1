#include "ParentToChildIdContainer.h"

#include "OS_Dialog.h"
#include "OS_Window.h"
#include "PropList.h"
#include "UI_Node.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace zarnui {
namespace automateui {

namespace {

const char kRelationshipKey[] = "Relationship";
const char kIDKey[] = "ID";
const char kIdIndexKey[] = "IdIndex";

UTF8String NodeKey(std::size_t n)
{
    char text[32];
    std::snprintf(text, sizeof text, "Node-%02u", unsigned(n));
    return UTF8String(text);
}

// Reading order of namesakes: top, then left. A coordinate that is not a
// number sorts last, so that the order stays strict and weak.
struct PlaceKey {
    float top;
    float left;

    static float Ordered(float v) { return std::isnan(v) ? std::numeric_limits<float>::infinity() : v; }
    bool operator<(const PlaceKey& o) const
    {
        const float t = Ordered(top), ot = Ordered(o.top);
        return t < ot || (t == ot && Ordered(left) < Ordered(o.left));
    }
};

} // namespace

// The matches found so far, shared by every branch of one resolution, and
// the budget of nodes it may still look at.
struct ParentToChildIdContainer::MatchState {
    NodeList* result;
    std::size_t visited;
    bool exhausted;

    // Two matches give the same answer as more; a spent budget gives none.
    bool Done() const { return exhausted || result->size() >= 2; }
    bool Visit(std::size_t count = 1)
    {
        visited += count;
        if (visited > kMaxVisitedNodes)
            exhausted = true;
        return !exhausted;
    }
};

ParentToChildIdContainer::ParentToChildIdContainer() {}

ParentToChildIdContainer::ParentToChildIdContainer(const ui::UI_Node* node, const ui::UI_Node* stop)
{
    Initialize(node, stop);
}

void ParentToChildIdContainer::Initialize(const ui::UI_Node* node, const ui::UI_Node* stop)
{
    mIdList.clear();
    // A dialog whose dialog parent lies inside the dialog itself would lead
    // the walk round for ever; a path longer than resolving accepts is of
    // no use anyway.
    for (const ui::UI_Node* current = node; current && current != stop && mIdList.size() <= kMaxSteps;)
        current = InsertUniqueIDForSingleNode(current);
}

const ui::UI_Node* ParentToChildIdContainer::InsertUniqueIDForSingleNode(const ui::UI_Node* node)
{
    if (const ui::UI_Node* parent = node->UI_GetParentNode()) {
        mIdList.push_front(ChildIdentifier(ChildIdentifier::kChild, node->UI_GetNodeID(),
                                           ChildIdentifier::DetermineIdIndexForNode(node)));
        return parent;
    }
    if (const ui::OS_Dialog* dialog = dynamic_cast<const ui::OS_Dialog*>(node)) {
        if (const ui::UI_Node* dialogParent = dialog->GetDialogParent()) {
            mIdList.push_front(ChildIdentifier(ChildIdentifier::kDialog, node->UI_GetNodeID(), -1));
            return dialogParent;
        }
    }
    mIdList.push_front(ChildIdentifier(ChildIdentifier::kTopLevelWindow, node->UI_GetNodeID(), -1));
    return nullptr;
}

intrusive_ptr<ui::UI_Node> ParentToChildIdContainer::GetNode(const intrusive_ptr<ui::UI_Node>& start) const
{
    NodeList matches;
    GetAllMatchingNodes(matches, start);
    return matches.size() == 1 ? matches.front() : intrusive_ptr<ui::UI_Node>();
}

void ParentToChildIdContainer::GetRootNodes(NodeList& roots) const
{
    roots.clear();
    if (mIdList.empty())
        return;
    std::vector<ui::OS_Window*> windows;
    ui::OS_Window::UI_FindAllWindowsMatchingID(mIdList.front().GetID(), windows);
    for (ui::OS_Window* window : windows)
        roots.push_back(intrusive_ptr<ui::UI_Node>(window));
}

void ParentToChildIdContainer::GetAllMatchingNodes(NodeList& result, const intrusive_ptr<ui::UI_Node>& start) const
{
    result.clear();
    if (mIdList.size() > kMaxSteps)
        return;
    NodeList startSet;
    std::size_t first = 0;
    if (start) {
        startSet.push_back(start);
    } else {
        GetRootNodes(startSet);
        first = 1;
    }
    MatchState state = {&result, 0, false};
    for (const intrusive_ptr<ui::UI_Node>& node : startSet) {
        if (state.Done())
            break;
        GetAllMatchingNodesRecursive(node.get(), state, first);
    }
    if (state.exhausted)
        result.clear();
}

void ParentToChildIdContainer::GetAllMatchingNodesRecursive(ui::UI_Node* node, MatchState& state,
                                                            std::size_t position) const
{
    if (!node || state.Done() || !state.Visit())
        return;
    if (position >= mIdList.size()) {
        state.result->push_back(intrusive_ptr<ui::UI_Node>(node));
        return;
    }
    const ChildIdentifier& step = mIdList[position];
    switch (step.GetChildType()) {
    case ChildIdentifier::kChild: {
        const UTF8String id = step.GetID();
        // Held while the branches below run: a node they reach may not
        // change the list, but the list must outlive them all the same.
        NodeList namesakes;
        if (!state.Visit(node->ChildSize()))
            return;
        for (ui::UI_Container::iterator it = node->ChildBegin(); it != node->ChildEnd(); ++it)
            if ((*it)->UI_GetNodeID() == id)
                namesakes.push_back(*it);
        if (step.GetIdIndex() != -1) {
            // The rank of each namesake as DetermineIdIndexForNode gives it,
            // for all of them at once: one sort instead of a walk over the
            // siblings per child.
            std::vector<PlaceKey> keys;
            keys.reserve(namesakes.size());
            for (const intrusive_ptr<ui::UI_Node>& n : namesakes) {
                const RectT<float> r = n->UI_GetLocalRectF(true);
                keys.push_back(PlaceKey{r.top, r.left});
            }
            std::vector<PlaceKey> sorted(keys);
            std::sort(sorted.begin(), sorted.end());
            for (std::size_t i = 0; i < namesakes.size() && !state.Done(); ++i) {
                long rank = 0;
                if (namesakes.size() > 1)
                    rank = 1 + long(std::lower_bound(sorted.begin(), sorted.end(), keys[i]) - sorted.begin());
                if (rank == step.GetIdIndex())
                    GetAllMatchingNodesRecursive(namesakes[i].get(), state, position + 1);
            }
        }
        // An index that no child holds any more (a namesake was removed or
        // added since the recording) falls back to the id alone.
        if (state.result->empty())
            for (std::size_t i = 0; i < namesakes.size() && !state.Done(); ++i)
                GetAllMatchingNodesRecursive(namesakes[i].get(), state, position + 1);
        break;
    }
    case ChildIdentifier::kDialog: {
        std::vector<ui::OS_Window*> windows;
        ui::OS_Window::UI_FindAllWindowsMatchingID(step.GetID(), windows);
        NodeList held(windows.begin(), windows.end());
        for (std::size_t i = 0; i < held.size() && !state.Done(); ++i)
            GetAllMatchingNodesRecursive(held[i].get(), state, position + 1);
        break;
    }
    case ChildIdentifier::kParent:
        if (ui::UI_Node* parent = node->UI_GetParentNode())
            GetAllMatchingNodesRecursive(parent, state, position + 1);
        break;
    default:
        break;
    }
}

bool ParentToChildIdContainer::Serialize(zarncore::PropList& list) const
{
    list.clear();
    std::size_t n = 0;
    for (const ChildIdentifier& step : mIdList) {
        zarncore::PropList* node = list.NewSubList(NodeKey(++n));
        if (!node)
            return false;
        node->SetInt32(kRelationshipKey, std::int32_t(step.GetChildType()));
        node->SetString(kIDKey, step.GetID());
        node->SetInt32(kIdIndexKey, std::int32_t(step.GetIdIndex()));
    }
    return true;
}

bool ParentToChildIdContainer::Deserialize(const zarncore::PropList& list)
{
    mIdList.clear();
    for (std::size_t n = 1;; ++n) {
        const zarncore::PropList* node = list.GetSubList(NodeKey(n));
        if (!node)
            return true;
        int relationship = 0;
        UTF8String id;
        long idIndex = -1;
        node->Get(kIdIndexKey, idIndex);
        if (!node->Get(kRelationshipKey, relationship) || !node->Get(kIDKey, id))
            return false;
        mIdList.push_back(ChildIdentifier(ChildIdentifier::ChildType(relationship), id, idIndex));
    }
}

bool ParentToChildIdContainer::operator==(const ParentToChildIdContainer& other) const
{
    return mIdList == other.mIdList;
}

} // namespace automateui
} // namespace zarnui
