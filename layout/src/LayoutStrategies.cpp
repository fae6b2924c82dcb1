/*
 * Holds the strategies that split a rectangle between a decorator's own box and its DO, and those
 * that fit a node into its rectangle. A placement's GetRects puts both boxes at opposite ends of
 * the rectangle at their preferred sizes; if space is left between them, it calls the extra space
 * algorithm, which stretches one box towards the other. Without surplus the own box keeps its size
 * and the DO gets what remains. GetCombinedSize is the matching measurement. The algorithms handed
 * out by GetSharedPtr are shared instances, so they must stay free of per-layout state.
 */
#include "LayoutStrategies.h"

#include "UI_Node.h"

#include <algorithm>
#include <cmath>

namespace zarnui {
namespace layout {

namespace {

// Every sum and difference is stored as a float before it is used further,
// so that results do not depend on where the compiler keeps intermediates.
inline float Sum(float a, float b)
{
    const float s = a + b;
    return s;
}

inline float Difference(float a, float b)
{
    const float d = a - b;
    return d;
}

// Boxes side by side: widths add up; boxes stacked: heights do.
PointT<float> SideBySide(const PointT<float>& own, const PointT<float>& dO)
{
    // An own box of 10 by 30 beside a DO of 50 by 20 needs 60 by 30. The one-unit gap that the
    // horizontal adjustments leave is not part of this sum.
    return PointT<float>(Sum(own.x, dO.x), std::max(own.y, dO.y));
}

PointT<float> Stacked(const PointT<float>& own, const PointT<float>& dO)
{
    return PointT<float>(std::max(own.x, dO.x), Sum(own.y, dO.y));
}

// Each pair of T and Base has its own instance. The static pointer holds a reference of its own,
// so callers that drop theirs do not destroy the object.
template <class T, class Base>
intrusive_ptr<Base> Shared()
{
    // Created on first use, released when the process exits.
    static const intrusive_ptr<Base> instance(new T);
    return instance;
}

} // namespace

LayoutPlacementAlgorithm::~LayoutPlacementAlgorithm() {}
ExtraSpaceAlgorithm::~ExtraSpaceAlgorithm() {}
NodeSizePlacementAlgorithm::~NodeSizePlacementAlgorithm() {}

void LayoutPlacement_LeftOfDO::GetRects(const RectT<float>& rect, const PointT<float>& ownSize,
                                        const PointT<float>& doSize, RectT<float>& ownRect, RectT<float>& doRect,
                                        const ExtraSpaceAlgorithm* extraSpace) const
{
    // The own box has priority: if it alone is too wide, it takes the whole rectangle and the DO
    // gets a default one.
    if (ownSize.x > rect.width) {
        ownRect = rect;
        doRect = RectT<float>();
        return;
    }
    ownRect = RectT<float>(rect.left, rect.top, ownSize.x, rect.height);
    const float right = Sum(rect.left, rect.width);
    // Strictly less, so an exact fit goes to the other branch and needs no extra space algorithm;
    // a null one is accepted there.
    if (Sum(ownSize.x, doSize.x) < rect.width) {
        // In a width of 100 from 0, an own width of 20 and a DO width of 50 give 0 to 20 and 50 to
        // 100. Pass then moves the DO's left edge to 21; Keep widens the own box to 49.
        const float left = Difference(right, doSize.x);
        doRect = RectT<float>(left, rect.top, Difference(right, left), rect.height);
        ZARN_REQUIRE(extraSpace != nullptr);
        extraSpace->AdjustRectsHorizontally(ownRect, doRect);
    } else {
        // The DO begins right at the own box's edge, without a gap, and may get less than it
        // prefers: with 20 and 90 in a width of 100 it is left with 80.
        const float ownRight = Sum(ownRect.left, ownRect.width);
        doRect = RectT<float>(ownRight, rect.top, Difference(right, ownRight), rect.height);
    }
}

PointT<float> LayoutPlacement_LeftOfDO::GetCombinedSize(const PointT<float>& ownSize,
                                                        const PointT<float>& doSize) const
{
    return SideBySide(ownSize, doSize);
}

intrusive_ptr<LayoutPlacementAlgorithm> LayoutPlacement_LeftOfDO::GetSharedPtr()
{
    return Shared<LayoutPlacement_LeftOfDO, LayoutPlacementAlgorithm>();
}

void LayoutPlacement_RightOfDO::GetRects(const RectT<float>& rect, const PointT<float>& ownSize,
                                         const PointT<float>& doSize, RectT<float>& ownRect, RectT<float>& doRect,
                                         const ExtraSpaceAlgorithm* extraSpace) const
{
    if (ownSize.x > rect.width) {
        ownRect = rect;
        doRect = RectT<float>();
        return;
    }
    const float right = Sum(rect.left, rect.width);
    const float ownLeft = Difference(right, ownSize.x);
    // The width is taken from the edges already rounded to float, not from ownSize.x, so that it
    // matches the left edge just stored.
    ownRect = RectT<float>(ownLeft, rect.top, Difference(right, ownLeft), rect.height);
    if (Sum(ownSize.x, doSize.x) < rect.width) {
        // The DO starts at the left edge. With widths of 20 and 50 in 100, the own box has 80 to
        // 100 and the DO 0 to 50; Pass widens the DO to 79, while Keep moves the own box's left
        // edge to 51.
        doRect = RectT<float>(rect.left, rect.top, doSize.x, rect.height);
        ZARN_REQUIRE(extraSpace != nullptr);
        extraSpace->AdjustRectsHorizontally(ownRect, doRect);
    } else {
        doRect = RectT<float>(rect.left, rect.top, Difference(rect.width, ownRect.width), rect.height);
    }
}

PointT<float> LayoutPlacement_RightOfDO::GetCombinedSize(const PointT<float>& ownSize,
                                                         const PointT<float>& doSize) const
{
    return SideBySide(ownSize, doSize);
}

intrusive_ptr<LayoutPlacementAlgorithm> LayoutPlacement_RightOfDO::GetSharedPtr()
{
    return Shared<LayoutPlacement_RightOfDO, LayoutPlacementAlgorithm>();
}

// The vertical counterpart of RightOfDO. With heights of 10 and 20 in 60 from 0, the own box has
// 50 to 60 and the DO 0 to 20; Pass stretches the DO to 50, and Keep starts the own box at 20.
void LayoutPlacement_BelowDO::GetRects(const RectT<float>& rect, const PointT<float>& ownSize,
                                       const PointT<float>& doSize, RectT<float>& ownRect, RectT<float>& doRect,
                                       const ExtraSpaceAlgorithm* extraSpace) const
{
    if (ownSize.y > rect.height) {
        ownRect = rect;
        doRect = RectT<float>();
        return;
    }
    const float bottom = Sum(rect.top, rect.height);
    const float ownTop = Difference(bottom, ownSize.y);
    ownRect = RectT<float>(rect.left, ownTop, rect.width, Difference(bottom, ownTop));
    if (Sum(ownSize.y, doSize.y) < rect.height) {
        doRect = RectT<float>(rect.left, rect.top, rect.width, doSize.y);
        ZARN_REQUIRE(extraSpace != nullptr);
        extraSpace->AdjustRectsVertically(ownRect, doRect);
    } else {
        doRect = RectT<float>(rect.left, rect.top, rect.width, Difference(rect.height, ownRect.height));
    }
}

PointT<float> LayoutPlacement_BelowDO::GetCombinedSize(const PointT<float>& ownSize,
                                                       const PointT<float>& doSize) const
{
    return Stacked(ownSize, doSize);
}

intrusive_ptr<LayoutPlacementAlgorithm> LayoutPlacement_BelowDO::GetSharedPtr()
{
    return Shared<LayoutPlacement_BelowDO, LayoutPlacementAlgorithm>();
}

void LayoutPlacement_AboveDO::GetRects(const RectT<float>& rect, const PointT<float>& ownSize,
                                       const PointT<float>& doSize, RectT<float>& ownRect, RectT<float>& doRect,
                                       const ExtraSpaceAlgorithm* extraSpace) const
{
    // Too little height for the own box leaves the DO with a default rectangle, whatever size it
    // asked for.
    if (ownSize.y > rect.height) {
        ownRect = rect;
        doRect = RectT<float>();
        return;
    }
    ownRect = RectT<float>(rect.left, rect.top, rect.width, ownSize.y);
    const float bottom = Sum(rect.top, rect.height);
    if (Sum(ownSize.y, doSize.y) < rect.height) {
        // The DO is set against the bottom edge first, so that its top lies below the own box's
        // top. The adjustment tells the two arrangements apart by that.
        const float top = Difference(bottom, doSize.y);
        doRect = RectT<float>(rect.left, top, rect.width, Difference(bottom, top));
        ZARN_REQUIRE(extraSpace != nullptr);
        extraSpace->AdjustRectsVertically(ownRect, doRect);
    } else {
        const float ownBottom = Sum(ownRect.top, ownRect.height);
        doRect = RectT<float>(rect.left, ownBottom, rect.width, Difference(bottom, ownBottom));
    }
}

PointT<float> LayoutPlacement_AboveDO::GetCombinedSize(const PointT<float>& ownSize,
                                                       const PointT<float>& doSize) const
{
    return Stacked(ownSize, doSize);
}

intrusive_ptr<LayoutPlacementAlgorithm> LayoutPlacement_AboveDO::GetSharedPtr()
{
    return Shared<LayoutPlacement_AboveDO, LayoutPlacementAlgorithm>();
}

// Gives the free space to the DO and leaves the own box as it is. Both rectangles must already be
// placed, because their tops decide which edge of the DO moves.
void ExtraSpace_Pass::AdjustRectsVertically(RectT<float>& own, RectT<float>& dO) const
{
    if (dO.top > own.top) {
        // The bottom edge has to be saved before the top changes, or the DO would move instead of
        // growing.
        const float oldBottom = Sum(dO.top, dO.height);
        dO.top = Sum(own.top, own.height);
        dO.height = Difference(oldBottom, dO.top);
    } else {
        dO.height = Difference(own.top, dO.top);
    }
}

void ExtraSpace_Pass::AdjustRectsHorizontally(RectT<float>& own, RectT<float>& dO) const
{
    if (dO.left > own.left) {
        const float oldRight = Sum(dO.left, dO.width);
        // One unit stays free between boxes side by side; the vertical version has no such gap.
        dO.left = Sum(Sum(own.left, own.width), 1);
        dO.width = Difference(oldRight, dO.left);
    } else {
        dO.width = Difference(Difference(own.left, 1), dO.left);
    }
}

intrusive_ptr<ExtraSpaceAlgorithm> ExtraSpace_Pass::GetSharedPtr()
{
    return Shared<ExtraSpace_Pass, ExtraSpaceAlgorithm>();
}

// The mirror image of Pass: the own box grows up to the DO, which keeps its preferred height and
// its place.
void ExtraSpace_Keep::AdjustRectsVertically(RectT<float>& own, RectT<float>& dO) const
{
    if (dO.top > own.top) {
        own.height = Difference(dO.top, own.top);
    } else {
        const float oldBottom = Sum(own.top, own.height);
        own.top = Sum(dO.top, dO.height);
        own.height = Difference(oldBottom, own.top);
    }
}

void ExtraSpace_Keep::AdjustRectsHorizontally(RectT<float>& own, RectT<float>& dO) const
{
    if (dO.left > own.left) {
        own.width = Difference(Difference(dO.left, 1), own.left);
    } else {
        // As in Pass, the far edge is fixed before the near one moves. For an own box at 80 to 100
        // and a DO at 0 to 50, the left edge becomes 51 and the width 49.
        const float oldRight = Sum(own.left, own.width);
        own.left = Sum(Sum(dO.left, dO.width), 1);
        own.width = Difference(oldRight, own.left);
    }
}

intrusive_ptr<ExtraSpaceAlgorithm> ExtraSpace_Keep::GetSharedPtr()
{
    return Shared<ExtraSpace_Keep, ExtraSpaceAlgorithm>();
}

// The preferred size is ignored, so the node fills the rectangle even where that is smaller or
// larger than it wants.
void NodeSizePlacement_Stretch::PlaceNodeInRect(ui::UI_Node* node, const PointT<float>&,
                                                const RectT<float>& rect) const
{
    ZARN_REQUIRE(node != nullptr);
    node->UI_SetLocalRectF(rect);
}

intrusive_ptr<NodeSizePlacementAlgorithm> NodeSizePlacement_Stretch::GetSharedPtr()
{
    return Shared<NodeSizePlacement_Stretch, NodeSizePlacementAlgorithm>();
}

// Each axis is decided separately. Where the node does not fit, it keeps the rectangle's origin
// and extent on that axis and is thus cut down to the space there is.
void NodeSizePlacement_Center::PlaceNodeInRect(ui::UI_Node* node, const PointT<float>& size,
                                               const RectT<float>& rect) const
{
    ZARN_REQUIRE(node != nullptr);
    RectT<float> placed = rect;
    // Whole-unit offsets keep a centred control's edges on pixel boundaries.
    if (size.x <= rect.width) {
        placed.left = Sum(rect.left, std::floor(Difference(rect.width, size.x) * 0.5f));
        placed.width = size.x;
    }
    // With a height of 25 and a size of 10, half the rest is 7.5 and the offset 7, so the odd unit
    // ends up below the node. An equal size gives offset 0.
    if (size.y <= rect.height) {
        placed.top = Sum(rect.top, std::floor(Difference(rect.height, size.y) * 0.5f));
        placed.height = size.y;
    }
    node->UI_SetLocalRectF(placed);
}

intrusive_ptr<NodeSizePlacementAlgorithm> NodeSizePlacement_Center::GetSharedPtr()
{
    return Shared<NodeSizePlacement_Center, NodeSizePlacementAlgorithm>();
}

NodeSizePlacementCombinedAlgorithm::NodeSizePlacementCombinedAlgorithm(
    const intrusive_ptr<NodeSizePlacementAlgorithm>& first, const intrusive_ptr<NodeSizePlacementAlgorithm>& second)
    : mFirst(first), mSecond(second)
{
    // Checked once here, since PlaceNodeInRect uses both pointers without a test.
    ZARN_REQUIRE(first && second);
}

NodeSizePlacementCombinedAlgorithm::~NodeSizePlacementCombinedAlgorithm() {}

void NodeSizePlacementCombinedAlgorithm::PlaceNodeInRect(ui::UI_Node* node, const PointT<float>& size,
                                                         const RectT<float>& rect) const
{
    // Both get the same size and rectangle; the second does not see what the first worked out.
    // Where both set the node's local rectangle, as Stretch and Center do, the second one's
    // stands.
    mFirst->PlaceNodeInRect(node, size, rect);
    mSecond->PlaceNodeInRect(node, size, rect);
}

} // namespace layout
} // namespace zarnui
