/*
 * Builds margins out of strategic decorators whose own box stays empty. Each constructor picks an
 * own size, a placement for the side and an algorithm that decides who gets surplus space; the
 * placing itself is left to those strategies. The two classes for all four sides are one spacer
 * themselves and wrap their DO in three more, from the inside outwards.
 */
#include "LayoutSpacers.h"

namespace zarnui {
namespace layout {

namespace {

intrusive_ptr<ExtraSpaceAlgorithm> ExtraSpace(bool keep)
{
    // With keep, a left spacer of 10 beside a DO of 50 in a width of 100 grows to 49 and the DO
    // sits at 50 to 100. Without it the spacer stays at 10 and the DO runs from 11 to 100.
    return keep ? ExtraSpace_Keep::GetSharedPtr() : ExtraSpace_Pass::GetSharedPtr();
}

} // namespace

// The extent across the spacer's direction is zero, so that it never raises the combined height,
// which is the larger of the two.
SpacerOnTheLeft::SpacerOnTheLeft(const intrusive_ptr<SmartLayout>& decoratedObject, float extent, bool keep)
    : StrategicLayoutDecorator(PointT<float>(extent, 0), decoratedObject, LayoutPlacement_LeftOfDO::GetSharedPtr(),
                               ExtraSpace(keep))
{
}

SpacerOnTheLeft::~SpacerOnTheLeft() {}

const std::type_info& SpacerOnTheLeft::LibraryType() const
{
    return typeid(SpacerOnTheLeft);
}

SpacerOnTheRight::SpacerOnTheRight(const intrusive_ptr<SmartLayout>& decoratedObject, float extent, bool keep)
    : StrategicLayoutDecorator(PointT<float>(extent, 0), decoratedObject, LayoutPlacement_RightOfDO::GetSharedPtr(),
                               ExtraSpace(keep))
{
}

SpacerOnTheRight::~SpacerOnTheRight() {}

const std::type_info& SpacerOnTheRight::LibraryType() const
{
    return typeid(SpacerOnTheRight);
}

// Stacked boxes add up their heights, so the extent goes into y here, and the vertical strategies
// leave no gap between the boxes.
SpacerOnTheTop::SpacerOnTheTop(const intrusive_ptr<SmartLayout>& decoratedObject, float extent, bool keep)
    : StrategicLayoutDecorator(PointT<float>(0, extent), decoratedObject, LayoutPlacement_AboveDO::GetSharedPtr(),
                               ExtraSpace(keep))
{
}

SpacerOnTheTop::~SpacerOnTheTop() {}

const std::type_info& SpacerOnTheTop::LibraryType() const
{
    return typeid(SpacerOnTheTop);
}

SpacerOnTheBottom::SpacerOnTheBottom(const intrusive_ptr<SmartLayout>& decoratedObject, float extent, bool keep)
    : StrategicLayoutDecorator(PointT<float>(0, extent), decoratedObject, LayoutPlacement_BelowDO::GetSharedPtr(),
                               ExtraSpace(keep))
{
}

SpacerOnTheBottom::~SpacerOnTheBottom() {}

const std::type_info& SpacerOnTheBottom::LibraryType() const
{
    return typeid(SpacerOnTheBottom);
}

// The object itself is the left margin, outermost in the chain, and starts out decorating the
// given DO directly.
SpacerOnAllSides::SpacerOnAllSides(const intrusive_ptr<SmartLayout>& decoratedObject, float margin)
    : SpacerOnTheLeft(decoratedObject, margin, false)
{
    // Each step wraps the current DO in a new spacer and makes that the DO, so the last one set
    // lies nearest to this object. With margin 4, a width of 100 and a DO of 50, the side margins
    // take 0 to 4 and 96 to 100 and the DO gets 5 to 95.
    SetDecoratedObject(new SpacerOnTheRight(GetDecoratedObject(), margin, false));
    SetDecoratedObject(new SpacerOnTheTop(GetDecoratedObject(), margin, false));
    SetDecoratedObject(new SpacerOnTheBottom(GetDecoratedObject(), margin, false));
}

SpacerOnAllSides::~SpacerOnAllSides() {}

// Needed although the base has one: without it the object would report itself as a
// SpacerOnTheLeft.
const std::type_info& SpacerOnAllSides::LibraryType() const
{
    return typeid(SpacerOnAllSides);
}

// The size counts on both axes: the placement splits the rectangle along one, but the other still
// enters the combined size as a minimum.
StaticSpacer::StaticSpacer(const PointT<float>& size, const intrusive_ptr<SmartLayout>& decoratedObject,
                           const intrusive_ptr<LayoutPlacementAlgorithm>& placement)
    : StrategicLayoutDecorator(size, decoratedObject, placement, ExtraSpace_Pass::GetSharedPtr())
{
}

StaticSpacer::~StaticSpacer() {}

const std::type_info& StaticSpacer::LibraryType() const
{
    return typeid(StaticSpacer);
}

GrowingSpacer::GrowingSpacer(const PointT<float>& size, const intrusive_ptr<SmartLayout>& decoratedObject,
                             const intrusive_ptr<LayoutPlacementAlgorithm>& placement)
    : StrategicLayoutDecorator(size, decoratedObject, placement, ExtraSpace_Keep::GetSharedPtr())
{
}

GrowingSpacer::~GrowingSpacer() {}

const std::type_info& GrowingSpacer::LibraryType() const
{
    return typeid(GrowingSpacer);
}

// This object is the bottom margin. Its chain is nested in another order than that of
// SpacerOnAllSides, so here the side margins span the height above the bottom one and the top
// margin lies between them.
StaticSpacerOnAllSides::StaticSpacerOnAllSides(float margin, const intrusive_ptr<SmartLayout>& decoratedObject)
    : StrategicLayoutDecorator(PointT<float>(0, margin), decoratedObject, LayoutPlacement_BelowDO::GetSharedPtr(),
                               ExtraSpace_Pass::GetSharedPtr())
{
    // The wrapping runs from the inside out: top first, then left, then right, which ends up
    // directly below this object.
    SetDecoratedObject(
        new StaticSpacer(PointT<float>(0, margin), GetDecoratedObject(), LayoutPlacement_AboveDO::GetSharedPtr()));
    SetDecoratedObject(
        new StaticSpacer(PointT<float>(margin, 0), GetDecoratedObject(), LayoutPlacement_LeftOfDO::GetSharedPtr()));
    SetDecoratedObject(
        new StaticSpacer(PointT<float>(margin, 0), GetDecoratedObject(), LayoutPlacement_RightOfDO::GetSharedPtr()));
}

StaticSpacerOnAllSides::~StaticSpacerOnAllSides() {}

const std::type_info& StaticSpacerOnAllSides::LibraryType() const
{
    return typeid(StaticSpacerOnAllSides);
}

} // namespace layout
} // namespace zarnui
