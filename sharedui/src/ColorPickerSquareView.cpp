#include "ColorPickerViews.h"

#include "ColorPickerViews_Private.h"
#include "UI_ColorPickerControlsContainer.h"

#include "UI_KeyboardEvent.h"
#include "UI_MouseEvent.h"
#include "UI_NodeManager.h"
#include "UI_Theme.h"

#include "ErrorSupport.h"

#include <algorithm>
#include <memory>

namespace zarnui {
namespace sharedui {

using pinxel::ColorRGBA;

namespace detail {

pinxel::PenP FramePen(pinxel::Pinxel* context, bool disabled, float width)
{
    ColorRGBA colour = ui::GetColor(kColorPickerFrameColorId);
    if (disabled)
        colour.alpha *= 0.25f;
    return pinxel::PenP(context->GetSupplier(), colour, width);
}

void StrokeRect(pinxel::Pinxel* context, const pinxel::PenP& pen, const RectT<float>& rect)
{
    pinxel::PathP path(context->GetSupplier());
    path->AddRect(rect);
    context->GetSurface()->StrokePath(*pen, *path);
}

bool IsOpaque(const std::vector<PinxelPixel8>& pixels)
{
    for (const PinxelPixel8& p : pixels)
        if (p.alpha != 255)
            return false;
    return true;
}

void DrawPicture(pinxel::Pinxel* context, const std::vector<PinxelPixel8>& pixels, long width, long height,
                 bool opaque, float inset, float opacity)
{
    // The image only wraps the buffer: nothing is copied per draw.
    pinxel::BufferImageP image(context->GetSupplier(), width, height, width * 4,
                               opaque ? pinxel::kPixelFormatPARGB32 : pinxel::kPixelFormatARGB32,
                               const_cast<PinxelPixel8*>(pixels.data()));
    context->GetSurface()->DrawImageAt(*image, PointT<float>(inset, inset), opacity);
}

void ReportToContainer(const ui::UI_Node* view, ReportedPoint which, const PointT<float>& point)
{
    UI_ColorPickerControlsContainer* container = FindColorPickerContainer(view);
    std::unique_ptr<ColorPickerModel> proposed(new ColorPickerModel(container->GetConstModel()));
    switch (which) {
    case kSquarePoint:
        proposed->SetSquareViewCoords(point);
        break;
    case kSliderPoint:
        proposed->SetSliderViewCoords(point);
        break;
    case kChipPoint:
        proposed->SetChipViewCoords(point);
        break;
    }
    container->ModelUpdate(proposed.get());
}

bool MarkerDragRules::Reports(const ui::MouseEvent& event, const ui::MouseEvent& previous) const
{
    const PointT<float> p = event.GetPosition(), q = previous.GetPosition();
    const bool moved = p.y != q.y || (!vertical && p.x != q.x);
    return moved || previous.IsAction(ui::MouseEvent::kActionDown);
}

PointT<float> MarkerDragRules::Clamp(const RectT<float>& local, float inset, PointT<float> point) const
{
    if (!vertical)
        point.x = std::max(local.left + inset, std::min(point.x, local.left + local.width - inset - 1));
    point.y = std::max(local.top + inset, std::min(point.y, local.top + local.height - inset - 1));
    return point;
}

bool MarkerDragRules::Step(const ui::KeyboardEvent& event, PointT<float>& step) const
{
    if (event.GetAction() != ui::KeyboardEvent::kActionKeyDown)
        return false;
    step = PointT<float>(0, 0);
    switch (event.GetCode().GetValue(true)) {
    case 42: step.x = -1; break;
    case 43: step.x = 1; break;
    case 44: step.y = -1; break;
    case 45: step.y = 1; break;
    default: return false;
    }
    if (vertical && step.x != 0)
        return false;
    const Flags<unsigned char> modifiers = event.GetModKey();
    const float factor = modifiers.IsSet(2) ? 10.0f : (modifiers.IsSet(4) ? 0.1f : 1.0f);
    step = PointT<float>(step.x * factor, step.y * factor);
    return true;
}

} // namespace detail

using namespace detail;

namespace {
const MarkerDragRules kSquareDrag = {false};
}

UI_ColorPickerControlsContainer* FindColorPickerContainer(const ui::UI_Node* node)
{
    for (ui::UI_Node* n = node ? node->UI_GetParentNode() : nullptr; n; n = n->UI_GetParentNode())
        if (UI_ColorPickerControlsContainer* container = dynamic_cast<UI_ColorPickerControlsContainer*>(n))
            return container;
    zarncore::config::ThrowError(zarncore::config::kErrorLevelError, zarncore::kInvalidTypeConversionKey,
                                 zarncore::config::kFacilityUtility, 21, true);
}

// --- the views' colour ------------------------------------------------------------------

ColorPickerViewColor::ColorPickerViewColor() : red(0), green(0), blue(0), hue(0), saturation(0), brightness(0) {}

void ColorPickerViewColor::SetColor(const ColorRGBA& colour)
{
    ZARN_REQUIRE(IsFinite(colour));
    pinxel::RGBtoHSB<double>(colour, hue, saturation, brightness, false);
    red = Clamp01(colour.red);
    green = Clamp01(colour.green);
    blue = Clamp01(colour.blue);
}

void ColorPickerViewColor::SetColorHSB(double h, double s, double b)
{
    ZARN_REQUIRE(std::isfinite(h) && std::isfinite(s) && std::isfinite(b));
    const ColorRGBA c = pinxel::HSBtoRGB<double>(s == 0 ? 0.0 : h, s, b, 1.0f);
    red = Clamp01(c.red);
    green = Clamp01(c.green);
    blue = Clamp01(c.blue);
    hue = h;
    saturation = s;
    brightness = b;
}

ColorRGBA ColorPickerViewColor::GetColor() const { return ColorRGBA(float(red), float(green), float(blue), 1); }

void ColorPickerViewColor::GetColorHSB(double& h, double& s, double& b) const
{
    h = hue;
    s = saturation;
    b = brightness;
}

void ColorPickerViewColor::GetSquareAxes(KavroColorPickerMode mode, double& across, double& up) const
{
    switch (mode) {
    case kColorPickerModeHue: across = saturation; up = brightness; break;
    case kColorPickerModeSaturation: across = hue / 360.0; up = brightness; break;
    case kColorPickerModeBrightness: across = hue / 360.0; up = saturation; break;
    case kColorPickerModeRed: across = blue; up = green; break;
    case kColorPickerModeGreen: across = blue; up = red; break;
    default: across = red; up = green; break;
    }
}

double ColorPickerViewColor::GetSliderValue(KavroColorPickerMode mode) const
{
    switch (mode) {
    case kColorPickerModeHue: return hue / 360.0;
    case kColorPickerModeSaturation: return saturation;
    case kColorPickerModeBrightness: return brightness;
    case kColorPickerModeRed: return red;
    case kColorPickerModeGreen: return green;
    default: return blue;
    }
}

// --- the square --------------------------------------------------------------------------

ColorPickerSquareView::ColorPickerSquareView() : mPicture(ColorPickerPicture::kSquareAxes, 256, 256, 2.0f)
{
    std::fill(mRGBStamp, mRGBStamp + 9, -1000L);
    std::fill(mHSBStamp, mHSBStamp + 9, -1000.0);
    UI_SetNodeID("ColorPickerSquareView");
}

ColorPickerSquareView::~ColorPickerSquareView() {}

void ColorPickerSquareView::SetMode(KavroColorPickerMode mode)
{
    mPicture.SetMode(mode);
    UI_Invalidate(nullptr);
}

void ColorPickerSquareView::SetColor(const ColorRGBA& colour)
{
    mPicture.SetColor(colour);
    UI_Invalidate(nullptr);
}

void ColorPickerSquareView::SetColorHSB(double hue, double saturation, double brightness)
{
    mPicture.SetColorHSB(hue, saturation, brightness);
    UI_Invalidate(nullptr);
}

void ColorPickerSquareView::InstallColorManageFunction(const ColorPickerPixelsFunctionP& function)
{
    mPicture.colorManage = function;
    // The kept picture was made under the old function: the next draw
    // refills it, as the slider's is on every draw.
    mRGBStamp[0] = -1000;
    mHSBStamp[0] = -1000;
    UI_Invalidate(nullptr);
}

void ColorPickerSquareView::FillPicture() const
{
    if (mPicture.mode >= kColorPickerModeRed)
        FillRGBPicture();
    else
        FillHSBPicture();
}

void ColorPickerSquareView::FillRGBPicture() const
{
    // Start, per-column step and per-row step of red, green and blue.
    long stamp[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    long* red = stamp;
    long* green = stamp + 3;
    long* blue = stamp + 6;
    // The fixed channel is the current value on every pixel; the others
    // count up across and down the rows.
    long* acrossChannel = blue;
    long* upChannel = green;
    if (mPicture.mode == kColorPickerModeRed) {
        red[0] = ToByte(mPicture.color.red);
    } else if (mPicture.mode == kColorPickerModeGreen) {
        upChannel = red;
        green[0] = ToByte(mPicture.color.green);
    } else {
        acrossChannel = red;
        blue[0] = ToByte(mPicture.color.blue);
    }
    acrossChannel[1] = 1;
    upChannel[0] = 255;
    upChannel[2] = -1;
    mHSBStamp[0] = -1000;
    if (std::equal(stamp, stamp + 9, mRGBStamp))
        return;
    std::copy(stamp, stamp + 9, mRGBStamp);

    PinxelPixel8* p = mPicture.pixels.data();
    for (long row = 0; row < mPicture.height; ++row) {
        const long steps = RowSteps(row);
        long r = red[0] + steps * red[2], g = green[0] + steps * green[2], b = blue[0] + steps * blue[2];
        for (long column = 0; column < mPicture.width; ++column, ++p) {
            *p = PinxelPixel8(ClampByte(b), ClampByte(g), ClampByte(r), 255);
            r += red[1];
            g += green[1];
            b += blue[1];
        }
    }
    mPicture.Filled();
}

void ColorPickerSquareView::FillHSBPicture() const
{
    // Start, per-column step and per-row step of hue, saturation and
    // brightness.
    double stamp[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    double* hue = stamp;
    double* saturation = stamp + 3;
    double* brightness = stamp + 6;
    switch (mPicture.mode) {
    case kColorPickerModeHue:
        hue[0] = mPicture.color.hue;
        saturation[1] = kUnitStep;
        brightness[0] = 1;
        brightness[2] = -kUnitStep;
        break;
    case kColorPickerModeSaturation:
        hue[1] = kHueStep;
        saturation[0] = mPicture.color.saturation;
        brightness[0] = 1;
        brightness[2] = -kUnitStep;
        break;
    default:
        hue[1] = kHueStep;
        saturation[0] = 1;
        saturation[2] = -kUnitStep;
        brightness[0] = mPicture.color.brightness;
        break;
    }
    mRGBStamp[0] = -1000;
    if (std::equal(stamp, stamp + 9, mHSBStamp))
        return;
    std::copy(stamp, stamp + 9, mHSBStamp);

    PinxelPixel8* p = mPicture.pixels.data();
    for (long row = 0; row < mPicture.height; ++row) {
        const double steps = double(RowSteps(row));
        double h = hue[0] + steps * hue[2], s = saturation[0] + steps * saturation[2],
               b = brightness[0] + steps * brightness[2];
        for (long column = 0; column < mPicture.width; ++column, ++p) {
            *p = HSBPixel(h, s, b);
            h += hue[1];
            s += saturation[1];
            b += brightness[1];
        }
    }
    mPicture.Filled();
}

void ColorPickerSquareView::UI_Draw(pinxel::Pinxel* context) const
{
    UI_ClipToSelf(context);
    const bool disabled = UI_IsDisabled();
    const float alpha = disabled ? 0.25f : 1.0f;
    const pinxel::PenP white(context->GetSupplier(), ColorRGBA(1, 1, 1, alpha), 1.0f);
    const pinxel::PenP black(context->GetSupplier(), ColorRGBA(0, 0, 0, alpha), 1.0f);

    FillPicture();
    mPicture.Draw(context, alpha);

    const float inset = mPicture.inset;
    const ColorPickerViewColor& c = mPicture.color;
    pinxel::PathP ring(context->GetSupplier());
    ring->AddArc(PointT<float>(mPicture.marker.x + inset, mPicture.marker.y + inset), 5.25f, 0, 360);
    const double luminance = 0.299 * c.red + 0.587 * c.green + 0.114 * c.blue;
    context->GetSurface()->StrokePath(luminance >= 0.5 ? *black : *white, *ring);

    StrokeRect(context, FramePen(context, disabled, 2.0f),
               RectT<float>(inset - 1, inset - 1, float(mPicture.width) + inset, float(mPicture.height) + inset));
}

bool ColorPickerSquareView::UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event)
{
    if (target != this || !event.IsAction(ui::MouseEvent::kActionDown) || event.GetButton() != 1)
        return false;
    ui::UI_NodeManager* manager = ui::UI_NodeManager::Get();
    if (!manager)
        return false;
    manager->BeginInputCapture(new ColorPickerSquareCapture(this, event));
    return true;
}

bool ColorPickerSquareView::UI_DoCursor(ui::UI_Node* target, const PointT<float>& point, Flags<unsigned char>)
{
    if (UI_IsDisabled() || target != this)
        return false;
    const RectT<float> r = UI_GetLocalRectF(false);
    const float inset = mPicture.inset;
    const bool inside = point.x >= r.left + inset && point.x < r.left + r.width - inset &&
                        point.y >= r.top + inset && point.y < r.top + r.height - inset;
    ui::UI_NodeManager* manager = ui::UI_NodeManager::Get();
    if (!inside || !manager)
        return false;
    manager->GetResourceManager()->DisplayCursor(kColorPickerRingCursor);
    return true;
}

void ColorPickerSquareView::ReportPoint(const PointT<float>& localPoint)
{
    ReportToContainer(this, kSquarePoint, PointT<float>(localPoint.x - mPicture.inset, localPoint.y - mPicture.inset));
}

// --- the square's capture -------------------------------------------------------------

ColorPickerSquareCapture::ColorPickerSquareCapture(intrusive_ptr<ColorPickerSquareView> view,
                                                   const ui::MouseEvent& initial)
    : ui::InputCapture(view, initial), mStart(0, 255), mCurrent(0, 0), mTracked(false)
{
}

ColorPickerSquareCapture::~ColorPickerSquareCapture() {}

intrusive_ptr<ColorPickerSquareView> ColorPickerSquareCapture::GetView() const
{
    const intrusive_ptr<ui::UI_Node> node = GetNode();
    return CheckedCast<ColorPickerSquareView>(node.get(), zarncore::kInvalidTypeConversionKey,
                                              zarncore::config::kFacilityUtility, 21);
}

void ColorPickerSquareCapture::Begin()
{
    const intrusive_ptr<ColorPickerSquareView> view = GetView();
    mStart = view->GetMarkerPosition();
    // Arrow keys before the first move step from the marker, not from the
    // picture's corner.
    mCurrent = PointT<float>(mStart.x + view->GetInset(), mStart.y + view->GetInset());
    view->BeginInteractiveChange();
}

bool ColorPickerSquareCapture::DoMouseEvent(const ui::MouseEvent& event)
{
    if (event.IsAction(ui::MouseEvent::kActionMouseOver))
        return true;
    const bool up = event.IsAction(ui::MouseEvent::kActionUp);
    if (!up && !event.IsAction(ui::MouseEvent::kActionMove))
        return false;
    if (kSquareDrag.Reports(event, GetPreviousMouseEvent())) {
        const intrusive_ptr<ColorPickerSquareView> view = GetView();
        mCurrent = kSquareDrag.Clamp(view->UI_GetLocalRectF(false), view->GetInset(), event.GetPosition());
        mTracked = true;
        view->ReportPoint(mCurrent);
        view->ContinueInteractiveChange(event.GetModKey());
    }
    return !up;
}

bool ColorPickerSquareCapture::DoKeyboardEvent(const ui::KeyboardEvent& event)
{
    PointT<float> step;
    if (!kSquareDrag.Step(event, step))
        return false;
    const intrusive_ptr<ColorPickerSquareView> view = GetView();
    mCurrent = kSquareDrag.Clamp(view->UI_GetLocalRectF(false), view->GetInset(),
                                 PointT<float>(mCurrent.x + step.x, mCurrent.y + step.y));
    view->ReportPoint(mCurrent);
    return true;
}

bool ColorPickerSquareCapture::DoCursor(const PointT<float>& point, Flags<unsigned char> modifiers)
{
    const intrusive_ptr<ColorPickerSquareView> view = GetView();
    if (!view->UI_DoCursor(view.get(), point, modifiers))
        if (ui::UI_NodeManager* manager = ui::UI_NodeManager::Get())
            manager->GetResourceManager()->DisplayCursor(kColorPickerRingCursor);
    return true;
}

void ColorPickerSquareCapture::End()
{
    const intrusive_ptr<ColorPickerSquareView> view = GetView();
    if (HasBeenCancelled()) {
        view->ReportPoint(PointT<float>(mStart.x + view->GetInset(), mStart.y + view->GetInset()));
        view->ContinueInteractiveChange(Flags<unsigned char>(0));
        view->CancelInteractiveChange();
    } else {
        view->FinishInteractiveChange();
        view->FinishedUserChange();
    }
}

} // namespace sharedui
} // namespace zarnui
