/*
 * Combines two layouts into one that is measured and placed as a unit. LayoutJoiner takes its own
 * size from the joined layout and, once its own box is known, passes that box on to it.
 * ParentChildLayoutJoiner reports the larger of both sizes and places the parent before the child.
 */
#include "LayoutJoiners.h"

#include <algorithm>

namespace zarnui {
namespace layout {

namespace {

// Checks inside the initializer lists, since LayoutJoiner needs the joined layout's size for its
// base before any constructor body runs.
const intrusive_ptr<SmartLayout>& Required(const intrusive_ptr<SmartLayout>& layout)
{
    ZARN_REQUIRE(layout);
    return layout;
}

} // namespace

LayoutJoiner::LayoutJoiner(const intrusive_ptr<SmartLayout>& joined, const intrusive_ptr<SmartLayout>& decoratedObject,
                           const intrusive_ptr<LayoutPlacementAlgorithm>& placement,
                           const intrusive_ptr<ExtraSpaceAlgorithm>& extraSpace)
    : StrategicLayoutDecorator(InitialSizeOf(Required(joined).get()), decoratedObject, placement, extraSpace),
      mJoined(joined)
{
}

LayoutJoiner::~LayoutJoiner() {}

const std::type_info& LayoutJoiner::LibraryType() const
{
    return typeid(LayoutJoiner);
}

PointT<float> LayoutJoiner::GetInitialSize()
{
    const PointT<float> joined = InitialSizeOf(mJoined.get());
    RequireSize(joined);
    // Must be stored before the base call, so that the base works with the fresh own size.
    mInitialSize = joined;
    return StrategicLayoutDecorator::GetInitialSize();
}

void LayoutJoiner::FinishPlacement()
{
    mJoined->SetLocation(mOwnRect);
}

ParentChildLayoutJoiner::ParentChildLayoutJoiner(const intrusive_ptr<SmartLayout>& parent,
                                                 const intrusive_ptr<SmartLayout>& child)
    : SmartLayout(PointT<float>(0, 0)), mParent(Required(parent)), mChild(Required(child))
{
    // The base began with a zero size because the members did not exist yet; the real one can be
    // measured here.
    mInitialSize = ParentChildLayoutJoiner::GetInitialSize();
}

ParentChildLayoutJoiner::~ParentChildLayoutJoiner() {}

const std::type_info& ParentChildLayoutJoiner::LibraryType() const
{
    return typeid(ParentChildLayoutJoiner);
}

PointT<float> ParentChildLayoutJoiner::GetInitialSize()
{
    const PointT<float> parent = InitialSizeOf(mParent.get());
    const PointT<float> child = InitialSizeOf(mChild.get());
    mInitialSize = PointT<float>(std::max(parent.x, child.x), std::max(parent.y, child.y));
    return mInitialSize;
}

void ParentChildLayoutJoiner::SetLocation(const RectT<float>& rect)
{
    RequireFinite(rect);
    mParent->SetLocation(rect);
    // A rectangle at (10, 20) of 100 by 50 gives the child (0, 0) with 100 by 50.
    mChild->SetLocation(RectT<float>(0, 0, rect.width, rect.height));
}

} // namespace layout
} // namespace zarnui
