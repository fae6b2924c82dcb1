#include "UI_Node.h"

namespace zarnui {
namespace ui {

void UI_Node::UI_DispatchDrawToChildren(Pinxel* pinxel) const
{
    const ChildList children = mChildren;
    for (const intrusive_ptr<UI_Node>& child : children)
        UI_DispatchDrawToChild(child.get(), pinxel);
}

void UI_Node::UI_DispatchDrawToChild(const UI_Node*, Pinxel*) const
{
    // Children are drawn once the drawing layer provides surfaces.
}

} // namespace ui
} // namespace zarnui
