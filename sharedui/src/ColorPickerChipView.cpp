#include "ColorPickerViews.h"

#include "ColorPickerViews_Private.h"

#include "DrawingUtils.h"
#include "UI_MouseEvent.h"

#include "ErrorSupport.h"

namespace zarnui {
namespace sharedui {

using pinxel::ColorRGBA;
using namespace detail;

namespace {

ColorRGBA Clamped(const ColorRGBA& c)
{
    return ColorRGBA(float(Clamp01(c.red)), float(Clamp01(c.green)), float(Clamp01(c.blue)), float(Clamp01(c.alpha)));
}

} // namespace

ColorPickerChipView::ColorPickerChipView()
    : mInitColor(0, 0, 0, 1), mNewColor(0, 0, 0, 1), mChipWidth(60), mChipHeight(68), mInset(2.0f)
{
    UI_SetNodeID("ColorPickerChipView");
}

ColorPickerChipView::~ColorPickerChipView() {}

void ColorPickerChipView::SetInitColor(const ColorRGBA& colour)
{
    ZARN_REQUIRE(IsFinite(colour));
    mInitColor = colour;
}

void ColorPickerChipView::SetNewColor(const ColorRGBA& colour)
{
    ZARN_REQUIRE(IsFinite(colour));
    mNewColor = colour;
    UI_Invalidate(nullptr);
}

void ColorPickerChipView::InstallColorManageFunction(const ColorPickerChipColorFunctionP& function)
{
    mColorManage = function;
    UI_Invalidate(nullptr);
}

void ColorPickerChipView::UI_Draw(pinxel::Pinxel* context) const
{
    ColorRGBA newColor = Clamped(mNewColor);
    ColorRGBA initColor = Clamped(mInitColor);
    if (mColorManage && !mColorManage->empty()) {
        (*mColorManage)(newColor);
        (*mColorManage)(initColor);
    }
    const bool disabled = UI_IsDisabled();
    newColor.alpha = initColor.alpha = disabled ? 0.25f : 1.0f;
    const float width = float(mChipWidth);
    const float half = float(mChipHeight) * 0.5f;
    controls::FillRectColor(context, RectT<float>(mInset, mInset, width, half), newColor);
    controls::FillRectColor(context, RectT<float>(mInset, mInset + float(mChipHeight / 2), width, half), initColor);
    StrokeRect(context, FramePen(context, disabled, 2.0f),
               RectT<float>(mInset - 1, mInset - 1, width + mInset, float(mChipHeight) + mInset));
}

bool ColorPickerChipView::UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event)
{
    if (target != this || !event.IsAction(ui::MouseEvent::kActionDown))
        return false;
    ReportToContainer(this, kChipPoint,
                      PointT<float>(event.GetPosition().x - mInset, event.GetPosition().y - mInset));
    return true;
}

} // namespace sharedui
} // namespace zarnui
