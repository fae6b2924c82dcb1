#include "ColorPickerViews.h"

#include "ColorPickerViews_Private.h"

#include "UI_KeyboardEvent.h"
#include "UI_MouseEvent.h"
#include "UI_NodeManager.h"

#include "ErrorSupport.h"

#include <algorithm>

namespace zarnui {
namespace sharedui {

using pinxel::ColorRGBA;
using namespace detail;

namespace {
const MarkerDragRules kSliderDrag = {true};
}

ColorPickerSliderView::ColorPickerSliderView() : mPicture(ColorPickerPicture::kSliderAxis, 18, 256, 8.0f)
{
    UI_SetNodeID("ColorPickerSliderView");
}

ColorPickerSliderView::~ColorPickerSliderView() {}

void ColorPickerSliderView::SetMode(KavroColorPickerMode mode)
{
    mPicture.SetMode(mode);
    UI_Invalidate(nullptr);
}

void ColorPickerSliderView::SetColor(const ColorRGBA& colour)
{
    mPicture.SetColor(colour);
    UI_Invalidate(nullptr);
}

void ColorPickerSliderView::SetColorHSB(double hue, double saturation, double brightness)
{
    mPicture.SetColorHSB(hue, saturation, brightness);
    UI_Invalidate(nullptr);
}

void ColorPickerSliderView::InstallColorManageFunction(const ColorPickerPixelsFunctionP& function)
{
    mPicture.colorManage = function;
    UI_Invalidate(nullptr);
}

void ColorPickerSliderView::FillPicture() const
{
    const ColorPickerViewColor& c = mPicture.color;
    PinxelPixel8* p = mPicture.pixels.data();
    const long red = ToByte(c.red), green = ToByte(c.green), blue = ToByte(c.blue);
    for (long row = 0; row < mPicture.height; ++row) {
        const long steps = RowSteps(row);
        const double fraction = 1.0 - double(steps) * kUnitStep;
        PinxelPixel8 colour(0, 0, 0, 255);
        switch (mPicture.mode) {
        case kColorPickerModeHue: colour = HSBPixel(360.0 - double(steps) * kHueStep, 1, 1); break;
        case kColorPickerModeSaturation: colour = HSBPixel(c.hue, fraction, c.brightness); break;
        case kColorPickerModeBrightness: colour = HSBPixel(c.hue, c.saturation, fraction); break;
        case kColorPickerModeRed: colour = PinxelPixel8(ClampByte(blue), ClampByte(green), ClampByte(255 - steps), 255); break;
        case kColorPickerModeGreen: colour = PinxelPixel8(ClampByte(blue), ClampByte(255 - steps), ClampByte(red), 255); break;
        case kColorPickerModeBlue: colour = PinxelPixel8(ClampByte(255 - steps), ClampByte(green), ClampByte(red), 255); break;
        }
        p = std::fill_n(p, mPicture.width, colour);
    }
    mPicture.Filled();
}

void ColorPickerSliderView::UI_Draw(pinxel::Pinxel* context) const
{
    const bool disabled = UI_IsDisabled();
    const float alpha = disabled ? 0.25f : 1.0f;
    const float inset = mPicture.inset;
    FillPicture();
    mPicture.Draw(context, alpha);

    pinxel::ScSaveSurfaceState saved(context->GetSurface());
    StrokeRect(context, FramePen(context, disabled, 2.0f),
               RectT<float>(inset - 1, inset - 1, float(mPicture.width) + 2, float(mPicture.height) + 2));

    const pinxel::PenP pen = FramePen(context, disabled, 1.75f);
    const float y = mPicture.marker.y + inset;
    // Right-pointing at the strip's left, left-pointing at its right.
    const struct {
        float x, d;
    } markers[] = {{1, 4}, {float(mPicture.width) + inset + 7, -4}};
    for (const auto& m : markers) {
        pinxel::PathP path(context->GetSupplier());
        path->MoveTo(PointT<float>(m.x, y - m.d));
        path->LineTo(PointT<float>(m.x, y + m.d));
        path->LineTo(PointT<float>(m.x + m.d, y));
        path->Close();
        context->GetSurface()->StrokePath(*pen, *path);
    }
}

bool ColorPickerSliderView::UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event)
{
    if (target != this || !event.IsAction(ui::MouseEvent::kActionDown) || event.GetButton() != 1)
        return false;
    ui::UI_NodeManager* manager = ui::UI_NodeManager::Get();
    if (!manager)
        return false;
    manager->BeginInputCapture(new ColorPickerSliderCapture(this, event));
    return true;
}

void ColorPickerSliderView::ReportPoint(const PointT<float>& localPoint)
{
    ReportToContainer(this, kSliderPoint, PointT<float>(localPoint.x, localPoint.y - mPicture.inset));
}

// --- the slider's capture -------------------------------------------------------------

ColorPickerSliderCapture::ColorPickerSliderCapture(intrusive_ptr<ColorPickerSliderView> view,
                                                   const ui::MouseEvent& initial)
    : ui::InputCapture(view, initial), mStart(0, 255), mCurrent(0, 0), mTracked(false)
{
}

ColorPickerSliderCapture::~ColorPickerSliderCapture() {}

intrusive_ptr<ColorPickerSliderView> ColorPickerSliderCapture::GetView() const
{
    const intrusive_ptr<ui::UI_Node> node = GetNode();
    return CheckedCast<ColorPickerSliderView>(node.get(), zarncore::kInvalidTypeConversionKey,
                                              zarncore::config::kFacilityUtility, 21);
}

void ColorPickerSliderCapture::Begin()
{
    const intrusive_ptr<ColorPickerSliderView> view = GetView();
    mStart = PointT<float>(0, view->GetMarkerPosition());
    // Arrow keys before the first move step from the markers.
    mCurrent = PointT<float>(0, mStart.y + view->GetInset());
    view->BeginInteractiveChange();
}

bool ColorPickerSliderCapture::DoMouseEvent(const ui::MouseEvent& event)
{
    if (event.IsAction(ui::MouseEvent::kActionMouseOver))
        return true;
    const bool up = event.IsAction(ui::MouseEvent::kActionUp);
    if (!up && !event.IsAction(ui::MouseEvent::kActionMove))
        return false;
    if (kSliderDrag.Reports(event, GetPreviousMouseEvent())) {
        const intrusive_ptr<ColorPickerSliderView> view = GetView();
        mCurrent = kSliderDrag.Clamp(view->UI_GetLocalRectF(false), view->GetInset(), event.GetPosition());
        mTracked = true;
        view->ReportPoint(mCurrent);
        view->ContinueInteractiveChange(event.GetModKey());
    }
    return !up;
}

bool ColorPickerSliderCapture::DoKeyboardEvent(const ui::KeyboardEvent& event)
{
    PointT<float> step;
    if (!kSliderDrag.Step(event, step))
        return false;
    const intrusive_ptr<ColorPickerSliderView> view = GetView();
    mCurrent = kSliderDrag.Clamp(view->UI_GetLocalRectF(false), view->GetInset(),
                                 PointT<float>(mCurrent.x, mCurrent.y + step.y));
    view->ReportPoint(mCurrent);
    return true;
}

void ColorPickerSliderCapture::End()
{
    const intrusive_ptr<ColorPickerSliderView> view = GetView();
    if (HasBeenCancelled()) {
        view->ReportPoint(PointT<float>(mStart.x, mStart.y + view->GetInset()));
        view->ContinueInteractiveChange(Flags<unsigned char>(0));
        view->CancelInteractiveChange();
    } else {
        view->FinishInteractiveChange();
        view->FinishedUserChange();
    }
}

} // namespace sharedui
} // namespace zarnui
