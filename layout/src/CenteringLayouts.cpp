/*
 * Shrinks a given rectangle to the preferred size of the decorated layout and centres it, on both
 * axes or on one. The three decorators differ just in which axes they hand to Centre, which edits
 * an origin and an extent in place. PlaceOwnBox asks the DO for its size at each placement, so a
 * size that has changed since construction is used.
 */
#include "CenteringLayouts.h"

#include <cmath>

namespace zarnui {
namespace layout {

namespace {

// Centres an extent on one axis where it fits.
void Centre(float& origin, float& extent, float wanted)
{
    // Written as a negated test so that a NaN on either side also leaves the axis alone, as an
    // equal or larger wanted size does.
    if (!(extent > wanted))
        return;
    // For origin 10, extent 101 and wanted 20.5 the centre is 60.5 and the start 50.25, which
    // gives origin 50 and extent 21.
    const float half = extent * 0.5f;
    const float centre = origin + half;
    const float start = centre - wanted * 0.5f;
    origin = std::floor(start);
    extent = std::ceil(wanted);
}

} // namespace

CenteringLayout::CenteringLayout(const intrusive_ptr<SmartLayout>& decoratedObject)
    : LayoutDecorator(PointT<float>(0, 0), decoratedObject)
{
}

CenteringLayout::~CenteringLayout() {}

const std::type_info& CenteringLayout::LibraryType() const
{
    return typeid(CenteringLayout);
}

RectT<float> CenteringLayout::PlaceOwnBox(const RectT<float>& rect)
{
    const PointT<float> size = InitialSizeOf(mDecoratedObject.get());
    RectT<float> r = rect;
    Centre(r.left, r.width, size.x);
    Centre(r.top, r.height, size.y);
    return r;
}

AlignHorizontallyCentered::AlignHorizontallyCentered(const intrusive_ptr<SmartLayout>& decoratedObject)
    : LayoutDecorator(PointT<float>(0, 0), decoratedObject)
{
}

AlignHorizontallyCentered::~AlignHorizontallyCentered() {}

const std::type_info& AlignHorizontallyCentered::LibraryType() const
{
    return typeid(AlignHorizontallyCentered);
}

RectT<float> AlignHorizontallyCentered::PlaceOwnBox(const RectT<float>& rect)
{
    const PointT<float> size = InitialSizeOf(mDecoratedObject.get());
    RectT<float> r = rect;
    Centre(r.left, r.width, size.x);
    return r;
}

AlignVerticallyCentered::AlignVerticallyCentered(const intrusive_ptr<SmartLayout>& decoratedObject)
    : LayoutDecorator(PointT<float>(0, 0), decoratedObject)
{
}

AlignVerticallyCentered::~AlignVerticallyCentered() {}

const std::type_info& AlignVerticallyCentered::LibraryType() const
{
    return typeid(AlignVerticallyCentered);
}

RectT<float> AlignVerticallyCentered::PlaceOwnBox(const RectT<float>& rect)
{
    const PointT<float> size = InitialSizeOf(mDecoratedObject.get());
    RectT<float> r = rect;
    Centre(r.top, r.height, size.y);
    return r;
}

} // namespace layout
} // namespace zarnui
