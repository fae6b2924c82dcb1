// ParentToChildIdContainer: the path of steps (ChildIdentifier) from a
// top-level window of the host's thread down to one node. It is built from a
// live node when input is recorded and resolved back to a live node when the
// input is played; scripts store it. A path resolves only when exactly one
// node matches it.
#pragma once

#include "ChildIdentifier.h"
#include "UI_CoreTypes.h"
#include "ZarnUIAPI.h"

#include <cstddef>
#include <deque>
#include <vector>

namespace zarncore {
class PropList;
}

namespace zarnui {
namespace automateui {

class ZARNUI_API ParentToChildIdContainer {
public:
    typedef std::deque<ChildIdentifier> IdList;

    // Resolving gives up (answers null) on a path longer than this...
    static constexpr std::size_t kMaxSteps = 256;
    // ...or once it has looked at this many nodes: a crafted script of parent
    // and child steps over many namesakes would otherwise take for ever.
    static constexpr std::size_t kMaxVisitedNodes = 100000;

    // An empty path: it addresses no node.
    ParentToChildIdContainer();
    // The path of node up to, not including, stop (see Initialize).
    ParentToChildIdContainer(const ui::UI_Node* node, const ui::UI_Node* stop);

    // Replaces the path with the path of node, up to but not including stop;
    // a null stop walks up to the window at the top (and through dialogs to
    // their dialog parents). A null node gives an empty path. The walk ends
    // after kMaxSteps + 1 steps (a path that then resolves to nothing).
    void Initialize(const ui::UI_Node* node, const ui::UI_Node* stop);

    // The one node the path leads to, or null when none or several do. A
    // null start resolves from the thread's top-level windows (the first
    // step names one by id); a given start resolves the path below it (and
    // an empty path then gives start itself).
    intrusive_ptr<ui::UI_Node> GetNode(const intrusive_ptr<ui::UI_Node>& start) const;

    // The numbered node lists of a script ("Node-01", ...): Serialize clears
    // the list first; Deserialize empties the path first and answers false
    // at a step that lacks "Relationship" or "ID", keeping the steps before.
    bool Serialize(zarncore::PropList& list) const;
    bool Deserialize(const zarncore::PropList& list);

    // Outermost step first, the addressed node's own step last.
    const IdList& GetIdList() const { return mIdList; }
    void SetIdList(const IdList& list) { mIdList = list; }
    bool IsEmpty() const { return mIdList.empty(); }
    std::size_t GetSize() const { return mIdList.size(); }

    // Same number of steps, equal position by position.
    bool operator==(const ParentToChildIdContainer& other) const;
    bool operator!=(const ParentToChildIdContainer& other) const { return !(*this == other); }

protected:
    typedef std::vector<intrusive_ptr<ui::UI_Node>> NodeList;
    struct MatchState;

    // Prepends the step of node; answers the node to continue with (null
    // ends the walk).
    const ui::UI_Node* InsertUniqueIDForSingleNode(const ui::UI_Node* node);
    // The top-level windows whose id is the first step's.
    void GetRootNodes(NodeList& roots) const;
    void GetAllMatchingNodes(NodeList& result, const intrusive_ptr<ui::UI_Node>& start) const;
    void GetAllMatchingNodesRecursive(ui::UI_Node* node, MatchState& state, std::size_t position) const;

private:
    IdList mIdList;
};

} // namespace automateui
} // namespace zarnui
