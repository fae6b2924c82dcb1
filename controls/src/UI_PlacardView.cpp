/*
 * Lays children end to end along one axis and paints a background behind them. The strip's own
 * local rectangle is the only record of where the next child goes: AddChildToPlacard and
 * AddGapToPlacard read its length, use it and write back a longer one. With gap 4 and children of
 * 50 and 30, the children start at 4 and 58 and the strip ends at 92.
 */
#include "UI_PlacardView.h"

#include "ControlGeometry_Private.h"
#include "DrawingUtils.h"
#include "ErrorSupport.h"
#include "PinxelInterfaces.h"

#include <cmath>

namespace zarnui {
namespace controls {

UI_PlacardView::UI_PlacardView(PlacardOrientation orientation, float gap, ui::UI_Color colour, float thickness)
    : mThickness(thickness), mGap(gap), mBackgroundColor(colour), mOrientation(orientation)
{
    ZARN_REQUIRE(IsLength(gap) && IsLength(thickness));
    UI_SetNodeID("UI_PlacardView");
    // Starts with no length along the axis and the full thickness across it; the leading gap is
    // added next.
    UI_SetLocalRectF(IsHorizontal() ? RectT<float>(0, 0, 0, thickness) : RectT<float>(0, 0, thickness, 0));
    if (gap > 0)
        AddGapToPlacard(gap);
}

UI_PlacardView::~UI_PlacardView() {}

void UI_PlacardView::AddChildToPlacard(intrusive_ptr<ui::UI_Node> child, float length)
{
    ZARN_REQUIRE(child != nullptr);
    ZARN_REQUIRE(IsLength(length));
    // Checked before the child is touched: adopting it would refuse these
    // only after its rectangle had been replaced.
    ZARN_REQUIRE(child->UI_GetParentContainer() == nullptr);
    // Either case would make a cycle in the node tree.
    ZARN_REQUIRE(child.get() != this && !UI_IsChildOf(*child));

    RectT<float> strip = UI_GetLocalRectF(true);
    RectT<float> place;
    if (IsHorizontal()) {
        place = RectT<float>(strip.width, 0, length, mThickness);
        strip.width += length;
    } else {
        place = RectT<float>(0, strip.height, mThickness, length);
        strip.height += length;
    }
    child->UI_SetLocalRectF(place);
    ChildPushBack(child);
    child->UI_Show(true);
    // Must come before the gap is added: AddGapToPlacard reads the rectangle again, and a later
    // write here would wipe out its growth.
    UI_SetLocalRectF(strip);
    if (mGap > 0)
        AddGapToPlacard(mGap);
}

void UI_PlacardView::AddGapToPlacard(float gap)
{
    ZARN_REQUIRE(IsLength(gap));
    RectT<float> strip = UI_GetLocalRectF(true);
    if (IsHorizontal())
        strip.width += gap;
    else
        strip.height += gap;
    UI_SetLocalRectF(strip);
}

void UI_PlacardView::UI_Draw(pinxel::Pinxel* context) const
{
    if (mBackgroundColor != ui::kUIColorNone)
        FillRectColor(context, UI_GetLocalRectF(false), ui::GetColor(unsigned(mBackgroundColor)));
    ui::UI_Node::UI_Draw(context);
}

UI_PlacardContainer::UI_PlacardContainer() {}

UI_PlacardContainer::~UI_PlacardContainer() {}

void UI_PlacardContainer::UI_Draw(pinxel::Pinxel* context) const
{
    ZARN_REQUIRE(context != nullptr);
    {
        // Confines the anti-alias policy to the fill, so the children draw with the surface as it
        // was on entry.
        pinxel::ScSaveSurfaceState saved(context->GetSurface());
        const pinxel::ColorRGBA& colour = ui::GetColor(ui::kUIColorDialogBackground);
        context->GetSurface()->SetAntiAliasPolicy(pinxel::kAntiAlias);
        if (colour.alpha > 0)
            FillRectColor(context, UI_GetLocalRectF(false), colour);
    }
    ui::UI_Node::UI_Draw(context);
}

} // namespace controls
} // namespace zarnui
