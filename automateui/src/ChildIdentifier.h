// ChildIdentifier: one step of the path by which recorded input names its
// target node, so that a script can be replayed in a later run of the host
// where no object, handle or position of the recording is valid any more.
// A step names a node by its node id and says how it is reached from the
// step before; namesakes among siblings are told apart by their rank in
// reading order (the IdIndex).
#pragma once

#include "UI_CoreTypes.h"
#include "ZarnUIAPI.h"

#include <cstdint>

namespace zarnui {
namespace ui {
class UI_Node;
}

namespace automateui {

class ZARNUI_API ChildIdentifier {
public:
    // The values are stored in scripts ("Relationship").
    enum ChildType : std::int32_t {
        kTopLevelWindow = 0, // a top-level window of the thread, by its id
        kChild = 1,          // a child of the node reached so far
        kDialog = 2,         // a top-level dialog, by its id; the steps before lead to its dialog parent
        kParent = 3          // the parent of the node reached so far (understood, never built)
    };

    // Type 0, an empty id, IdIndex -1.
    ChildIdentifier();
    ChildIdentifier(ChildType type, const UTF8String& id, long idIndex);

    ChildType GetChildType() const { return mChildType; }
    void SetChildType(ChildType type) { mChildType = type; }
    UTF8String GetID() const { return mID; }
    void SetID(const UTF8String& id) { mID = id; }
    // -1: not used (the step matches by id alone); 0: the node had no
    // namesake among its siblings; 1, 2, ...: its rank among them.
    long GetIdIndex() const { return mIdIndex; }
    void SetIdIndex(long index) { mIdIndex = index; }

    // Type, id (byte for byte) and IdIndex all equal.
    bool operator==(const ChildIdentifier& other) const;
    bool operator!=(const ChildIdentifier& other) const { return !(*this == other); }

    // The node's rank among the siblings that share its id, top to bottom,
    // then left to right, by their rectangles in the parent; 0 when no
    // sibling shares it. Namesakes at the very same place share a rank. A
    // null node or one without parent answers 0.
    static long DetermineIdIndexForNode(const ui::UI_Node* node);

private:
    ChildType mChildType;
    UTF8String mID;
    long mIdIndex;
};

} // namespace automateui
} // namespace zarnui
