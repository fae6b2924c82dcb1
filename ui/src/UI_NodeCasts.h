// The two casts composite controls use to reach the nodes they are built
// from: a child by its index as the class the control put there, and the
// nearest ancestor of a class (a tab title looking for its tab). A node of
// another class raises "Invalid type conversion." (105/21), as every node
// and message cast does, unless the caller says it can do without.
#pragma once

#include "UI_Node.h"

#include "ErrorSupport.h"

#include <type_traits>

namespace zarnui {
namespace ui {

// The child at the index as a To. Unchecked, a child of another class gives
// null; checked, it raises 105/21. A null container or an index at or beyond
// the child count breaks the input contract (105/25) either way: that is the
// caller's mistake, not a question of class. From is UI_Container, a node
// class, or a const one (then To must be const too).
template <class To, class From>
To* GetChildAs(From* container, unsigned index, bool unchecked = false)
{
    // The child list hands out mutable children even from a const container.
    static_assert(!std::is_const<From>::value || std::is_const<To>::value,
                  "a const container gives const children");
    ZARN_REQUIRE(container != nullptr);
    ZARN_REQUIRE(index < container->ChildSize());
    auto* child = container->ChildGet(index).get();
    if (unchecked)
        return dynamic_cast<To*>(child);
    return CheckedCast<To>(child, kInvalidTypeConversionKey, zarncore::config::kFacilityUtility, 21);
}

// The nearest proper ancestor of the node that is a To. When none is, null
// with allowNone set, else 105/21. A null node breaks the input contract
// (105/25).
template <class To, class From>
To* FindAncestorOfType(From* node, bool allowNone = false)
{
    typedef typename std::conditional<std::is_const<From>::value, const UI_Node, UI_Node>::type Node;
    ZARN_REQUIRE(node != nullptr);
    for (Node* parent = node->UI_GetParentNode(); parent; parent = parent->UI_GetParentNode()) {
        if (To* found = dynamic_cast<To*>(parent))
            return found;
    }
    if (allowNone)
        return nullptr;
    return CheckedCast<To>(static_cast<Node*>(nullptr), kInvalidTypeConversionKey,
                           zarncore::config::kFacilityUtility, 21);
}

} // namespace ui
} // namespace zarnui
