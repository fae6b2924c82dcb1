/*
 * Compares path steps and works out the rank that tells siblings with the same node id apart, by
 * counting the namesakes that come earlier in reading order.
 */
#include "ChildIdentifier.h"

#include "UI_Node.h"

namespace zarnui {
namespace automateui {

ChildIdentifier::ChildIdentifier() : mChildType(kTopLevelWindow), mIdIndex(-1) {}

ChildIdentifier::ChildIdentifier(ChildType type, const UTF8String& id, long idIndex)
    : mChildType(type), mID(id), mIdIndex(idIndex)
{
}

bool ChildIdentifier::operator==(const ChildIdentifier& other) const
{
    return mChildType == other.mChildType && mID == other.mID && mIdIndex == other.mIdIndex;
}

long ChildIdentifier::DetermineIdIndexForNode(const ui::UI_Node* node)
{
    if (!node)
        return 0;
    const ui::UI_Node* parent = node->UI_GetParentNode();
    if (!parent)
        return 0;
    const UTF8String id = node->UI_GetNodeID();
    const RectT<float> own = node->UI_GetLocalRectF(true);
    bool namesake = false;
    long before = 0;
    for (ui::UI_Container::const_iterator it = parent->ChildBegin(); it != parent->ChildEnd(); ++it) {
        const ui::UI_Node* sibling = it->get();
        if (sibling == node || sibling->UI_GetNodeID() != id)
            continue;
        namesake = true;
        const RectT<float> r = sibling->UI_GetLocalRectF(true);
        // Namesakes at top 10, left 50; top 10, left 5; and top 30, left 0 get before = 1, 0 and
        // 2, so their ranks are 2, 1 and 3.
        if (r.top < own.top || (r.top == own.top && r.left < own.left))
            ++before;
    }
    // Without the flag, the first of several namesakes would look like a node that has none.
    return namesake ? 1 + before : 0;
}

} // namespace automateui
} // namespace zarnui
