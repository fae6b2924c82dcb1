#include "UI_ArrangementView.h"

#include "UI_Divider.h"

#include <algorithm>
#include <cmath>

namespace zarnui {
namespace ui {

using namespace zarncore::arrange;

namespace {

float RoundHalfUp(float value)
{
    return std::floor(value + 0.5f);
}

// Whether the engine can work in the rectangle. Root coordinates are screen
// coordinates under a top-level window, so a window left of or above the
// main screen has negative ones: only the size must not be negative.
bool IsUsable(const RectT<float>& rect)
{
    return rect.width >= 0 && rect.height >= 0 && std::isfinite(rect.left + rect.top + rect.width + rect.height);
}

// Puts the node at a rectangle the engine gave in root coordinates: edges to
// whole units, then into the parent's coordinates. Rectangles of negative or
// non-finite extent, and nodes without a parent, are skipped.
void PlaceNode(UI_Node& node, const RectT<float>& rect)
{
    UI_Node* parent = node.UI_GetParentNode();
    if (!parent || !IsUsable(rect))
        return;
    const float left = RoundHalfUp(rect.left);
    const float top = RoundHalfUp(rect.top);
    const float right = RoundHalfUp(rect.left + rect.width);
    const float bottom = RoundHalfUp(rect.top + rect.height);
    node.UI_SetLocalRectF(parent->UI_GlobalToLocalF(RectT<float>(left, top, right - left, bottom - top)));
}

// The line the engine puts in a gap between two items: two units thick,
// centred across the gap.
class UI_ArrangeableSeparator : public controls::UI_Divider, public ISeparator {
public:
    void Place(bool horizontal, const RectT<float>& r) override
    {
        const float thickness = 2;
        if (horizontal)
            PlaceNode(*this, RectT<float>(r.left, r.top + (r.height - thickness) * 0.5f, r.width, thickness));
        else
            PlaceNode(*this, RectT<float>(r.left + (r.width - thickness) * 0.5f, r.top, thickness, r.height));
    }
};

bool IsSeparator(const intrusive_ptr<UI_Node>& node)
{
    return dynamic_cast<const UI_ArrangeableSeparator*>(node.get()) != nullptr;
}

// A plain child node as the engine's leaf item. It remembers what the node
// looked like when last arranged, so that a node resized from outside keeps
// its new size as its natural size.
class ArrangeableNodeBridge : public Single {
public:
    explicit ArrangeableNodeBridge(const intrusive_ptr<UI_Node>& node) : mNode(node) {}

    bool StretchesHorizontally() const override { return BindingHas(UI_SubView::kBindRightToRight); }
    bool StretchesVertically() const override { return BindingHas(UI_SubView::kBindBottomToBottom); }
    float NaturalWidth() const override { return mNode && mNode->UI_IsShown() ? mNaturalWidth : 0; }
    float NaturalHeight() const override { return mNode && mNode->UI_IsShown() ? mNaturalHeight : 0; }

    PointT<float> ArrangeInto(const RectT<float>& rect) override
    {
        if (!mNode || !mNode->UI_GetParentNode())
            return PointT<float>(0, 0);
        if (HasChanged()) {
            // Placed again only once the next pass has read its new state.
            Invalidate();
            return PointT<float>(std::max(mLastWidth, 0.0f), std::max(mLastHeight, 0.0f));
        }
        const float width = ExpandedWidth(rect.width);
        const float height = ExpandedHeight(rect.height);
        mLastWidth = width;
        mLastHeight = height;
        PlaceNode(*mNode, RectT<float>(rect.left, rect.top, width, height));
        return PointT<float>(width, height);
    }

    void RebuildSelf() override
    {
        if (mNode && HasChanged()) {
            const RectT<float> r = mNode->UI_GetLocalRectF(false);
            if (r.width != mLastWidth)
                mNaturalWidth = r.width;
            if (r.height != mLastHeight)
                mNaturalHeight = r.height;
            mLastWidth = r.width;
            mLastHeight = r.height;
            mShown = mNode->UI_IsShown();
            mStretchesHorizontally = StretchesHorizontally();
            mStretchesVertically = StretchesVertically();
        }
        Single::RebuildSelf();
    }

private:
    bool BindingHas(unsigned char bit) const
    {
        const UI_SubView* view = dynamic_cast<const UI_SubView*>(mNode.get());
        return view && view->UI_GetLayoutBinding().IsSet(bit);
    }

    // A change under one unit is the rounding of the last placement.
    bool HasChanged() const
    {
        if (!mNode)
            return false;
        const RectT<float> r = mNode->UI_GetLocalRectF(false);
        return mNode->UI_IsShown() != mShown || !(std::fabs(r.width - mLastWidth) < 1) ||
               !(std::fabs(r.height - mLastHeight) < 1) || StretchesHorizontally() != mStretchesHorizontally ||
               StretchesVertically() != mStretchesVertically;
    }

    intrusive_ptr<UI_Node> mNode;
    bool mShown = false;
    float mNaturalWidth = -1;
    float mNaturalHeight = -1;
    bool mStretchesHorizontally = false;
    bool mStretchesVertically = false;
    float mLastWidth = -1;
    float mLastHeight = -1;
};

} // namespace

UI_ArrangementView::UI_ArrangementView() : mSeparatorsEnabled(false)
{
    UI_SetNodeID("UI_ArrangementView");
    UI_SetLayoutBinding(Flags<unsigned char>(kBindRightToRight | kBindBottomToBottom));
    UI_SetLayoutsChildren(true);
}

UI_ArrangementView::~UI_ArrangementView()
{
    mItems.clear();
}

void UI_ArrangementView::EnableSeparators(bool enabled)
{
    if (enabled == mSeparatorsEnabled)
        return;
    mSeparatorsEnabled = enabled;
    if (UI_GetLayoutsChildren() && UI_GetParentNode()) {
        GetArrangeable()->BuildSeparators();
        GetArrangeable()->Rearrange();
    }
}

bool UI_ArrangementView::VisitChildren(const ConstItemVisitor& visitor) const
{
    // A copy of the list: a visitor may change the tree.
    const ChildList children = mChildren;
    bool answer = true;
    for (const intrusive_ptr<UI_Node>& child : children) {
        const ItemMap::const_iterator found = mItems.find(child);
        if (found == mItems.end() || !found->second)
            continue;
        answer = visitor(boost::shared_ptr<const IArrangeable>(found->second));
        if (!answer)
            break;
    }
    return answer;
}

bool UI_ArrangementView::VisitChildren(const ItemVisitor& visitor)
{
    const ChildList children = mChildren;
    bool answer = true;
    for (const intrusive_ptr<UI_Node>& child : children) {
        const ItemMap::const_iterator found = mItems.find(child);
        if (found == mItems.end() || !found->second)
            continue;
        // Held here: the visitor may remove the child and its entry.
        const boost::shared_ptr<IArrangeable> item = found->second;
        answer = visitor(item);
        if (!answer)
            break;
    }
    return answer;
}

ISeparator* UI_ArrangementView::BuildSeparator()
{
    if (!mSeparatorsEnabled)
        return nullptr;
    intrusive_ptr<UI_ArrangeableSeparator> separator(new UI_ArrangeableSeparator);
    separator->UI_Show(true);
    ChildPushBack(separator);
    return separator.get();
}

void UI_ArrangementView::ClearSeparators()
{
    for (;;) {
        const iterator found = std::find_if(ChildBegin(), ChildEnd(), IsSeparator);
        if (found == ChildEnd())
            return;
        ChildRemove(found);
    }
}

void UI_ArrangementView::Position(PointT<float> topLeft)
{
    if (IsRootArrangement())
        return;
    const RectT<float> r = UI_GetLocalRectF(false);
    PlaceNode(*this, RectT<float>(topLeft.x, topLeft.y, r.width, r.height));
}

void UI_ArrangementView::SetDimensions(PointT<float> size)
{
    if (IsRootArrangement())
        return;
    if (!(size.x >= 0 && size.y >= 0) || !std::isfinite(size.x + size.y))
        return;
    RectT<float> r = UI_GetLocalRectF(true);
    r.width = size.x;
    r.height = size.y;
    UI_SetLocalRectF(r);
}

void UI_ArrangementView::UI_SetParent(UI_Container* container)
{
    UI_SubView::UI_SetParent(container);
    if (!container)
        return;
    if (UI_GetLayoutsChildren())
        GetArrangeable()->Invalidate();
    UI_LayoutChildren(PointT<float>(), PointT<float>());
    // As its parent's first child the view follows the parent's size
    // through its binding. Appending tells the child before it enters the
    // list, inserting after.
    UI_SubView* parent = dynamic_cast<UI_SubView*>(container->GetAsANode());
    if (parent && (parent->ChildSize() == 0 || (parent->ChildSize() == 1 && parent->ChildGet(0).get() == this)))
        parent->UI_SetLayoutsChildren(true);
}

void UI_ArrangementView::UI_NodeChanged(NodeChange change)
{
    if (change == kParentChanged || change == kGeometryChanged || change == kShownChanged)
        UI_LayoutChildren(PointT<float>(), PointT<float>());
}

void UI_ArrangementView::UI_LayoutChildren(PointT<float>, PointT<float>)
{
    if (!IsRootArrangement() || !UI_GetParentNode() || !UI_IsShown())
        return;
    const RectT<float> r = UI_LocalToGlobalF(UI_GetLocalRectF(false));
    if (IsUsable(r))
        GetArrangeable()->Arrange(r);
}

void UI_ArrangementView::ChildAdded(intrusive_ptr<UI_Node> child)
{
    if (!child || IsSeparator(child))
        return;
    boost::shared_ptr<IArrangeable> item;
    if (UI_ArrangementView* nested = dynamic_cast<UI_ArrangementView*>(child.get()))
        item = nested->GetArrangeable();
    else
        item.reset(new ArrangeableNodeBridge(child));
    mItems[child] = item;
    InvalidateIfPlaced();
}

void UI_ArrangementView::ChildRemoved(intrusive_ptr<UI_Node> child)
{
    if (!child || IsSeparator(child))
        return;
    mItems.erase(child);
    InvalidateIfPlaced();
}

void UI_ArrangementView::ChildOrderChanged()
{
    InvalidateIfPlaced();
}

bool UI_ArrangementView::IsRootArrangement() const
{
    return Parent(GetArrangeable()) == nullptr;
}

void UI_ArrangementView::InvalidateIfPlaced()
{
    if (UI_GetLayoutsChildren() && UI_GetParentNode())
        GetArrangeable()->Invalidate();
}

} // namespace ui
} // namespace zarnui
