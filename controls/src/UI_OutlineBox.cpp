/*
 * Stores the look of a group frame (corner radius, insets and a cut-out) and paints it beneath the
 * child nodes. The cut-out is kept in the box's own coordinates; the parent-coordinate accessors
 * convert through the self-to-parent matrix on each call, so the stored rectangle moves and scales
 * with the box.
 */
#include "UI_OutlineBox.h"

#include "ControlGeometry_Private.h"
#include "RadioButtonDrawing.h"
#include "UI_GeometryUtils.h"

#include <cmath>

namespace zarnui {
namespace controls {

UI_OutlineBox::UI_OutlineBox()
    : mCornerRadius(2.0f), mLocalClipRect(0, 0, 0, 0), mInsetLeft(0), mInsetTop(0), mInsetRight(0), mInsetBottom(0)
{
    UI_SetNodeID("UI_OutlineBox");
}

UI_OutlineBox::~UI_OutlineBox() {}

void UI_OutlineBox::SetCornerRadius(float radius)
{
    ZARN_REQUIRE(std::isfinite(radius) && radius >= 0);
    SetAndInvalidate(*this, radius, mCornerRadius);
}

void UI_OutlineBox::SetInset(const float& left, const float& top, const float& right, const float& bottom)
{
    ZARN_REQUIRE(std::isfinite(left) && std::isfinite(top) && std::isfinite(right) && std::isfinite(bottom));
    mInsetLeft = left;
    mInsetTop = top;
    mInsetRight = right;
    mInsetBottom = bottom;
}

void UI_OutlineBox::SetInset(const float& horizontal, const float& vertical)
{
    SetInset(horizontal, vertical, horizontal, vertical);
}

void UI_OutlineBox::SetInset(const float& all) { SetInset(all, all, all, all); }

void UI_OutlineBox::SetLocalClipRect(RectT<float> rect)
{
    ZARN_REQUIRE(IsFiniteRect(rect));
    if (rect == mLocalClipRect)
        return;
    mLocalClipRect = rect;
    UI_Invalidate(nullptr);
}

RectT<float> UI_OutlineBox::GetClipRect() const
{
    RectT<float> r = mLocalClipRect;
    // With a scale of 2 and an offset of 10, a local left of 5 and width of 20 become 20 and 40 in
    // the parent.
    ScaleOffsetRect(UI_GetSelfToParentMatrix(), r);
    return r;
}

void UI_OutlineBox::SetClipRect(RectT<float> rect)
{
    ZARN_REQUIRE(IsFiniteRect(rect));
    ScaleMatrixT<float> parentToSelf = UI_GetSelfToParentMatrix();
    // Inverting comes before anything is stored, so a scale that cannot be inverted raises and
    // leaves the old cut-out in place.
    parentToSelf.Invert(true);
    ScaleOffsetRect(parentToSelf, rect);
    SetLocalClipRect(rect);
}

void UI_OutlineBox::Draw(const RectT<float>& rect, const float& insetLeft, const float& insetTop,
                         const float& insetRight, const float& insetBottom, const RectT<float>& cutOut,
                         const float& radius, pinxel::Pinxel* context)
{
    DrawOutlineFrame(rect, insetLeft, insetTop, insetRight, insetBottom, cutOut, radius, context);
}

void UI_OutlineBox::UI_Draw(pinxel::Pinxel* context) const
{
    Draw(UI_GetLocalRectF(false), mInsetLeft, mInsetTop, mInsetRight, mInsetBottom, mLocalClipRect, mCornerRadius,
         context);
    // The base draws the children, so it runs last to put them over the frame.
    ui::UI_Node::UI_Draw(context);
}

} // namespace controls
} // namespace zarnui
