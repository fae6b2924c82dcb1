/*
 * Builds the colour picker's controls and keeps them, the three views and mModel in step. A
 * control's handler copies mModel, changes one value and passes the copy to ModelUpdate, which
 * hands the first difference to a private setter and notifies listeners if the RGB colour moved.
 * UpdateTextEntries and SetPixelScale read mModel, so the model must be written before they run.
 * The model holds hue in degrees and the other components as fractions of full scale; fields are
 * converted where they are written or read. SetColor and SetInitColor bypass ModelUpdate and
 * notify nobody by themselves.
 */
#include "UI_ColorPickerControlsContainer.h"

#include "ColorPickerViews_Private.h"

#include "UI_ControlMessages.h"
#include "UI_GeometryUtils.h"
#include "UI_HotTextNumber.h"
#include "UI_MessageHandler.h"
#include "UI_RadioButton.h"
#include "UI_StaticText.h"
#include "UI_TextEdit.h"

#include "PinxelColorConversions.h"

#include "ErrorSupport.h"
#include "Localizer.h"
#include "TextUtils.h"

#include <cmath>
#include <cstdio>
#include <memory>

namespace zarnui {
namespace sharedui {

using controls::UI_HotTextNumber;
using controls::UI_InteractiveControlChangedMessage;
using pinxel::ColorRGBA;

namespace {

// These ids serve twice: InitializeView gives them to the fields, and later updates find the
// fields by them, since no pointers to the fields are kept. HotTextNumberChanged also tells by
// them which component was edited, so each must stay unique among the content view's children.
const char kHueId[] = "HotText_Hue";
const char kSaturationId[] = "HotText_Sat";
const char kBrightnessId[] = "HotText_Bri";
const char kRedId[] = "HotText_Red";
const char kGreenId[] = "HotText_Green";
const char kBlueId[] = "HotText_Blue";
const char kHexId[] = "Hex";

bool IsFiniteColor(const ColorRGBA& c)
{
    return std::isfinite(c.red) && std::isfinite(c.green) && std::isfinite(c.blue) && std::isfinite(c.alpha);
}

bool IsFinitePoint(const PointT<float>& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// The scale is a divisor in HotTextNumberChanged, so 0 has to be refused as well as NaN and
// infinity.
bool IsValidPixelScale(double scale) { return std::isfinite(scale) && scale > 0; }

// Everything ModelUpdate would take from a proposed model must be a number.
bool IsUsableModel(const ColorPickerModel& m)
{
    // The hex text is not tested because SetHexString ignores text it cannot read, and the initial
    // and new colours are not because ModelUpdate does not take them.
    return IsColorPickerMode(m.GetMode()) && std::isfinite(m.GetHueValue()) &&
           std::isfinite(m.GetSaturationValue()) && std::isfinite(m.GetBrightnessValue()) &&
           std::isfinite(m.GetRedValue()) && std::isfinite(m.GetGreenValue()) && std::isfinite(m.GetBlueValue()) &&
           IsFinitePoint(m.GetSquareViewCoords()) && IsFinitePoint(m.GetSliderViewCoords()) &&
           IsFinitePoint(m.GetChipViewCoords()) && IsValidPixelScale(m.GetPixScale());
}

// Exact comparison works here because a proposal starts as a copy of the model, so an untouched
// component is still equal to the last bit. Alpha is left out: a change in alpha alone neither
// counts as a difference nor notifies the listeners.
bool SameRGB(const ColorRGBA& a, const ColorRGBA& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

bool SamePoint(const PointT<float>& a, const PointT<float>& b) { return a.x == b.x && a.y == b.y; }

UTF16String Localized(const char* key) { return zarncore::config::Localizer::Get().Localize(key); }

} // namespace

// --- construction ----------------------------------------------------------------------

UI_ColorPickerControlsContainer::UI_ColorPickerControlsContainer(const ColorRGBA& colour, KavroColorPickerMode mode,
                                                                 double pixelScale, bool hdr)
    : controls::UI_ControlsContainer(Flags<unsigned long>(0)), mHDR(hdr)
{
    // A mode outside the six would name a radio button that is not there.
    ZARN_REQUIRE(IsColorPickerMode(mode));
    ZARN_REQUIRE(IsValidPixelScale(pixelScale));
    ZARN_REQUIRE(IsFiniteColor(colour));
    UI_SetNodeID("UI_ColorPickerControlsContainer");
    // The scale must be in the model before InitializeView runs, which reads it for the range,
    // step and decimals of the red, green and blue fields and for each channel value it shows.
    mModel.SetPixScale(pixelScale);
    InitializeView(colour, mode);
}

UI_ColorPickerControlsContainer::~UI_ColorPickerControlsContainer()
{
    // The listeners go before the handlers and views, so nothing that happens in the rest of the
    // teardown can reach a host's callback.
    mColorChangedFunctions.Clear();
    // A child kept alive by someone else must not call into a container
    // that is gone.
    for (controls::UI_MessageFunctionP* handler : {&mRadioHandler, &mHotTextHandler, &mTextEditHandler})
        if (*handler)
            (*handler)->clear();
    // These give up only this object's own references; the content view has held the views as
    // children since InitializeView.
    mSquareView.reset();
    mSliderView.reset();
    mChipView.reset();
}

// The order matters. The handlers come first because the children are given them, and all fields
// and views must exist before SetInitColor, because the setters silently skip a field or view that
// is not there and the colour would then not be shown in it.
void UI_ColorPickerControlsContainer::InitializeView(const ColorRGBA& colour, KavroColorPickerMode mode)
{
    // The handlers are bound to a plain pointer to this container, which is why the destructor has
    // to empty them.
    mRadioHandler = ui::MakeMessageHandler(&UI_ColorPickerControlsContainer::RadioButtonChanged, this);
    mHotTextHandler = ui::MakeMessageHandler(&UI_ColorPickerControlsContainer::HotTextNumberChanged, this);
    mTextEditHandler = ui::MakeMessageHandler(&UI_ColorPickerControlsContainer::TextEditChanged, this);
    ui::UI_SubView* content = GetContentView();

    // The buttons' tops count from the group's top of 86, so Saturation at 86 + 23 = 109 lines up
    // with its field at 108. The order in which the buttons are added must follow the values of
    // KavroColorPickerMode, because SetIndex below and RadioButtonChanged convert between index
    // and mode by a plain cast.
    intrusive_ptr<controls::UI_RadioGroup> group(new controls::UI_RadioGroup(false));
    group->UI_SetNodeID("radio_group");
    group->SetWantsKeyboardFocus(true);
    group->UI_SetLocalRectF(RectT<float>(310, 86, 34, 150));
    group->UI_Show(true);
    InitRadioButton(group, "Hue", 0, "$$$/zarnui/sharedui/ColorPicker/HueRadioString=H:", mRadioHandler);
    InitRadioButton(group, "Saturation", 23, "$$$/zarnui/sharedui/ColorPicker/SatRadioString=S:", mRadioHandler);
    InitRadioButton(group, "Brightness", 46, "$$$/zarnui/sharedui/ColorPicker/BriRadioString=B:", mRadioHandler);
    InitRadioButton(group, "Red", 75, "$$$/zarnui/sharedui/ColorPicker/RedRadioString=R:", mRadioHandler);
    InitRadioButton(group, "Green", 98, "$$$/zarnui/sharedui/ColorPicker/GreenRadioString=G:", mRadioHandler);
    InitRadioButton(group, "Blue", 121, "$$$/zarnui/sharedui/ColorPicker/BlueRadioString=B:", mRadioHandler);
    group->SetIndex(int(mode));
    content->ChildPushBack(group);

    const UTF16String degree(1, UTF16Char(0x00B0));
    const UTF16String percent(L"%");
    // Each field must be in the content view before it gets its range, since TypifyHotTextNumber
    // looks it up by id and does nothing if it is missing. The red, green and blue fields get
    // theirs from SetPixelScale, because it depends on the scale.
    InitHotTextNumber(kHueId, 85, mHotTextHandler);
    TypifyHotTextNumber(kHueId, 360, degree);
    InitHotTextNumber(kSaturationId, 108, mHotTextHandler);
    TypifyHotTextNumber(kSaturationId, 100, percent);
    InitHotTextNumber(kBrightnessId, 131, mHotTextHandler);
    TypifyHotTextNumber(kBrightnessId, 100, percent);
    InitHotTextNumber(kRedId, 160, mHotTextHandler);
    InitHotTextNumber(kGreenId, 183, mHotTextHandler);
    InitHotTextNumber(kBlueId, 206, mHotTextHandler);
    SetPixelScale(mModel.GetPixScale());

    intrusive_ptr<controls::UI_StaticText> hash(new controls::UI_StaticText);
    hash->UI_SetLocalRectF(RectT<float>(305, 235, 20, 16));
    hash->SetValue(UTF16String(L"#"));
    hash->UI_Show(true);
    content->ChildPushBack(hash);

    intrusive_ptr<controls::UI_TextEdit> hex(
        new controls::UI_TextEdit(Flags<unsigned long>(0), controls::kEditTextAlignLeft));
    hex->UI_SetNodeID(kHexId);
    hex->UI_SetLocalRectF(RectT<float>(314, 235, 50, 18));
    hex->UI_Show(true);
    hex->NotifyWhenChangedInteractively(mTextEditHandler);
    // Only a placeholder: SetInitColor below replaces it with the digits of the real colour.
    hex->SetValue(UTF16String(L"000000"));
    content->ChildPushBack(hex);

    mSquareView.reset(new ColorPickerSquareView);
    mSquareView->UI_SetNodeID("SquareView");
    mSquareView->UI_Show(true);
    // The picking area is 256 units each way and the inset is added on both sides, so an inset of
    // 3 would give a view of 262 by 262. The slider and the chip are sized in the same way.
    const float squareInset = mSquareView->GetInset();
    mSquareView->UI_SetLocalRectF(RectT<float>(4, 4, 256 + 2 * squareInset, 256 + 2 * squareInset));
    content->ChildPushBack(mSquareView);

    mSliderView.reset(new ColorPickerSliderView);
    mSliderView->UI_SetNodeID("SliderView");
    mSliderView->UI_Show(true);
    const float sliderInset = mSliderView->GetInset();
    mSliderView->UI_SetLocalRectF(RectT<float>(268, -2, 18 + 2 * sliderInset, 256 + 2 * sliderInset));
    content->ChildPushBack(mSliderView);

    mChipView.reset(new ColorPickerChipView);
    mChipView->UI_SetNodeID("ChipView");
    mChipView->UI_Show(true);
    const float chipInset = mChipView->GetInset();
    mChipView->UI_SetLocalRectF(RectT<float>(308, 4, 60 + 2 * chipInset, 68 + 2 * chipInset));
    content->ChildPushBack(mChipView);

    SetInitColor(colour);
    mModel.SetColorRGB(colour);
    // The mode goes through ModelUpdate just as a later press of a radio button does, so it
    // reaches the views by the same path. No listener can be installed yet, so nobody is told.
    std::unique_ptr<ColorPickerModel> proposed(new ColorPickerModel(mModel));
    proposed->SetMode(mode);
    ModelUpdate(proposed.get());
}

// Adds one button, switched off, to the group; InitializeView selects the right one once all six
// are in. The top is relative to the group and not to the content view.
void UI_ColorPickerControlsContainer::InitRadioButton(intrusive_ptr<controls::UI_RadioGroup> group,
                                                      const UTF8String& id, float top, const char* labelKey,
                                                      const controls::UI_MessageFunctionP& handler)
{
    intrusive_ptr<controls::UI_RadioButton> radio(
        new controls::UI_RadioButton(Localized(labelKey).c_str(), controls::kRadioValueOff));
    radio->UI_SetNodeID(id);
    radio->SetWantsKeyboardFocus(true);
    radio->UI_SetLocalRectF(RectT<float>(0, top, 34, 16));
    radio->UI_Show(true);
    radio->NotifyWhenChanged(handler);
    group->AddRadio(radio);
}

// The field is left without a range here, because that differs by family: TypifyHotTextNumber sets
// it for hue, saturation and brightness, SetHotTextNumber for red, green and blue.
void UI_ColorPickerControlsContainer::InitHotTextNumber(const UTF8String& id, float top,
                                                        const controls::UI_MessageFunctionP& handler)
{
    intrusive_ptr<UI_HotTextNumber> number(new UI_HotTextNumber);
    number->UI_SetNodeID(id);
    number->UI_SetLocalRectF(RectT<float>(338, top, 47, 16));
    // No trailing zeros, thousands separator.
    number->SetFormatFlags(Flags<unsigned short>(12));
    number->NotifyWhenChangedInteractively(handler);
    number->SetWantsKeyboardFocus(true);
    number->UI_Show(true);
    GetContentView()->ChildPushBack(number);
}

// The range is in the field's own units, 0 to 360 degrees or 0 to 100 percent, and not in the
// model's fractions.
void UI_ColorPickerControlsContainer::TypifyHotTextNumber(const UTF8String& id, double max, const UTF16String& label)
{
    UI_HotTextNumber* number = dynamic_cast<UI_HotTextNumber*>(GetContentView()->UI_ChildGetFromID(id).get());
    if (!number)
        return;
    number->SetValue(0);
    number->SetMinValue(0);
    number->SetMaxValue(max);
    number->SetTextLabel(label.c_str());
}

// --- the public model operations ------------------------------------------------------------

void UI_ColorPickerControlsContainer::ModelUpdate(ColorPickerModel* proposed)
{
    ZARN_REQUIRE(proposed != nullptr);
    ZARN_REQUIRE(IsUsableModel(*proposed));
    const ColorPickerModel& m = *proposed;
    // Taken as a copy before any branch runs, because the setters below overwrite mModel. It
    // decides at the end whether the colour has changed.
    const ColorRGBA before = mModel.GetColorRGB();

    // One branch runs per call. If a proposal brings both a new mode and a new hue, only the mode
    // is applied and the hue needs a second call. HSB is tested before RGB, so when both differ
    // the proposal's RGB values are ignored and worked out again from its HSB values.
    if (m.GetMode() != mModel.GetMode()) {
        mModel.SetMode(m.GetMode());
        SetMode(m.GetMode());
    } else if (m.GetHueValue() != mModel.GetHueValue() || m.GetSaturationValue() != mModel.GetSaturationValue() ||
               m.GetBrightnessValue() != mModel.GetBrightnessValue()) {
        // Through the fields' setters: a host's proposal shows in the fields
        // of its own family too, not only an edit typed into them.
        SetHueValue(m.GetHueValue());
        SetSaturationValue(m.GetSaturationValue());
        SetBrightnessValue(m.GetBrightnessValue());
        UpdateTextEntries(kColorPickerModeHue, true);
    } else if (!SameRGB(m.GetColorRGB(), before)) {
        const ColorRGBA rgb = m.GetColorRGB();
        SetRedValue(rgb.red);
        SetGreenValue(rgb.green);
        SetBlueValue(rgb.blue);
        UpdateTextEntries(kColorPickerModeRed, true);
    } else if (!SamePoint(m.GetSquareViewCoords(), mModel.GetSquareViewCoords())) {
        // The two calls do different things: the model's setter records the point, and this
        // class's method of the same name acts on it by updating components, fields and views. The
        // slider, chip, hex and scale branches below follow the same pattern.
        mModel.SetSquareViewCoords(m.GetSquareViewCoords());
        SetSquareViewCoords(m.GetSquareViewCoords());
    } else if (!SamePoint(m.GetSliderViewCoords(), mModel.GetSliderViewCoords())) {
        mModel.SetSliderViewCoords(m.GetSliderViewCoords());
        SetSliderViewCoords(m.GetSliderViewCoords());
    } else if (!SamePoint(m.GetChipViewCoords(), mModel.GetChipViewCoords())) {
        mModel.SetChipViewCoords(m.GetChipViewCoords());
        SetChipViewCoords(m.GetChipViewCoords());
    } else if (m.GetHexString() != mModel.GetHexString()) {
        mModel.SetHexString(m.GetHexString());
        SetHexString(m.GetHexString());
    } else if (m.GetPixScale() != mModel.GetPixScale()) {
        mModel.SetPixScale(m.GetPixScale());
        SetPixelScale(m.GetPixScale());
    }

    // Compares the final colour with the one at entry, so a new pixel scale, for example, is
    // applied silently. The listeners run after the fields and views have been updated, so through
    // GetConstModel they read the finished state.
    if (!SameRGB(mModel.GetColorRGB(), before))
        NotifyColorChanged();
    UI_UpdateNow(Flags<unsigned long>(~0UL));
}

// Writes every field and view directly instead of calling UpdateTextEntries, so both families and
// the hex text come from the one colour given. The red, green and blue values are stored as passed
// in, not converted back from HSB, which avoids the loss of a round trip.
void UI_ColorPickerControlsContainer::SetColor(const ColorRGBA& colour)
{
    ZARN_REQUIRE(IsFiniteColor(colour));
    double hue = 0, saturation = 0, brightness = 0;
    pinxel::RGBtoHSB<double>(colour, hue, saturation, brightness, false);
    SetHueValue(hue);
    SetSaturationValue(saturation);
    SetBrightnessValue(brightness);
    SetWebText(colour);
    SetRedValue(colour.red);
    SetGreenValue(colour.green);
    SetBlueValue(colour.blue);
    if (mSquareView)
        mSquareView->SetColor(colour);
    if (mSliderView)
        mSliderView->SetColor(colour);
    if (mChipView)
        mChipView->SetNewColor(colour);
}

void UI_ColorPickerControlsContainer::SetInitColor(const ColorRGBA& colour)
{
    // A copy: the colour may be the model's own initial colour.
    const ColorRGBA c = colour;
    SetColor(c);
    if (mChipView)
        mChipView->SetInitColor(c);
    // SetColor leaves the model's initial colour alone, so it is stored here, where
    // SetChipViewCoords finds it when the chip is pressed.
    mModel.SetInitColor(c);
    mModel.SetNewColor(c);
}

void UI_ColorPickerControlsContainer::InstallColorChangedFunction(const ColorChangedFunctionP& function)
{
    mColorChangedFunctions.Add(function);
}

void UI_ColorPickerControlsContainer::NotifyColorChanged() const { mColorChangedFunctions.Notify(); }

void UI_ColorPickerControlsContainer::InstallSquareAndSliderColorManageFunction(
    const ColorPickerPixelsFunctionP& function)
{
    if (mSquareView)
        mSquareView->InstallColorManageFunction(function);
    if (mSliderView)
        mSliderView->InstallColorManageFunction(function);
}

void UI_ColorPickerControlsContainer::InstallChipColorManageFunction(const ColorPickerChipColorFunctionP& function)
{
    if (mChipView)
        mChipView->InstallColorManageFunction(function);
}

// --- the update protocol ------------------------------------------------------------------

namespace {

// Returns null when there is no child with this id or it is of another type, and callers must test
// for that. The pointer is not owned: the content view's reference keeps the field alive after the
// temporary smart pointer is gone.
UI_HotTextNumber* FindNumber(ui::UI_SubView* content, const char* id)
{
    return dynamic_cast<UI_HotTextNumber*>(content->UI_ChildGetFromID(id).get());
}

} // namespace

// The views keep the mode themselves, and SetSquareViewCoords and SetSliderViewCoords read it back
// from them to know which components a point stands for.
void UI_ColorPickerControlsContainer::SetMode(KavroColorPickerMode mode)
{
    if (mSquareView)
        mSquareView->SetMode(mode);
    if (mSliderView)
        mSliderView->SetMode(mode);
}

// The source only selects the family: an HSB mode converts HSB to RGB, the others RGB to HSB, and
// mModel must already hold the new values of that family. SetHexString is the caller that passes
// false for rewriteHex: the text being typed must not be replaced, while the red, green and blue
// fields still show the old colour, since only the model was written.
void UI_ColorPickerControlsContainer::UpdateTextEntries(KavroColorPickerMode source, bool rewriteHex)
{
    if (IsHSBColorPickerMode(source)) {
        const double hue = mModel.GetHueValue(), saturation = mModel.GetSaturationValue(),
                     brightness = mModel.GetBrightnessValue();
        // At saturation 0 the hue has no effect on the colour, so the conversion gets 0 while the
        // model keeps the real hue. With hue 200, raising the saturation from 0 to 0.5 therefore
        // brings back 200 and not red.
        const ColorRGBA rgb = pinxel::HSBtoRGB<double>(saturation == 0 ? 0.0 : hue, saturation, brightness, 1.0f);
        SetRedValue(rgb.red);
        SetGreenValue(rgb.green);
        SetBlueValue(rgb.blue);
        if (rewriteHex) {
            SetWebText(rgb);
        } else {
            SetHueValue(hue);
            SetSaturationValue(saturation);
            SetBrightnessValue(brightness);
        }
        // The square and slider get the HSB values and not rgb, because a grey or black colour no
        // longer tells which hue or saturation was chosen.
        if (mSquareView)
            mSquareView->SetColorHSB(hue, saturation, brightness);
        if (mSliderView)
            mSliderView->SetColorHSB(hue, saturation, brightness);
        if (mChipView)
            mChipView->SetNewColor(rgb);
    } else {
        const ColorRGBA c = mModel.GetColorRGB();
        double hue = 0, saturation = 0, brightness = 0;
        // Only the HSB values are derived here. The RGB values stay as they were entered, so
        // repeated edits do not drift through conversions back and forth.
        pinxel::RGBtoHSB<double>(c, hue, saturation, brightness, false);
        SetHueValue(hue);
        SetSaturationValue(saturation);
        SetBrightnessValue(brightness);
        if (rewriteHex) {
            SetWebText(c);
        } else {
            SetRedValue(c.red);
            SetGreenValue(c.green);
            SetBlueValue(c.blue);
        }
        if (mSquareView)
            mSquareView->SetColor(c);
        if (mSliderView)
            mSliderView->SetColor(c);
        if (mChipView)
            mChipView->SetNewColor(c);
    }
}

void UI_ColorPickerControlsContainer::SetColorHSB(double, double, double)
{
    UpdateTextEntries(kColorPickerModeHue, true);
}

void UI_ColorPickerControlsContainer::SetColorRGB(const ColorRGBA&) { UpdateTextEntries(kColorPickerModeRed, true); }

// The model keeps the full value and only the field is rounded: a hue of 200.4 shows as 200, while
// later conversions still use 200.4. The model is written even when the field is not found.
void UI_ColorPickerControlsContainer::SetHueValue(double hue)
{
    mModel.SetHueValue(hue);
    if (UI_HotTextNumber* number = FindNumber(GetContentView(), kHueId))
        number->SetValue(RoundToInt(hue));
}

// The model holds a fraction and the field a percentage, so 0.256 shows as 26.
// HotTextNumberChanged does the reverse with its factor of 0.01.
void UI_ColorPickerControlsContainer::SetSaturationValue(double saturation)
{
    mModel.SetSaturationValue(saturation);
    if (UI_HotTextNumber* number = FindNumber(GetContentView(), kSaturationId))
        number->SetValue(RoundToInt(saturation * 100));
}

void UI_ColorPickerControlsContainer::SetBrightnessValue(double brightness)
{
    mModel.SetBrightnessValue(brightness);
    if (UI_HotTextNumber* number = FindNumber(GetContentView(), kBrightnessId))
        number->SetValue(RoundToInt(brightness * 100));
}

namespace {

// A channel as its field shows it: whole numbers from a scale of 100 up.
double ChannelShown(float value, double scale)
{
    // On a scale of 255 a channel of 0.25 gives 63.75 and shows as 64; on a scale of 1 it stays
    // 0.25. The limit of 100 matches the one in SetHotTextNumber, which gives smaller scales four
    // decimals, so the two must change together.
    const double shown = double(value) * scale;
    return scale >= 100 ? double(RoundToInt(shown)) : shown;
}

} // namespace

void UI_ColorPickerControlsContainer::SetRedValue(float red)
{
    mModel.SetRedValue(red);
    if (UI_HotTextNumber* number = FindNumber(GetContentView(), kRedId))
        number->SetValue(ChannelShown(red, mModel.GetPixScale()));
}

void UI_ColorPickerControlsContainer::SetGreenValue(float green)
{
    mModel.SetGreenValue(green);
    if (UI_HotTextNumber* number = FindNumber(GetContentView(), kGreenId))
        number->SetValue(ChannelShown(green, mModel.GetPixScale()));
}

void UI_ColorPickerControlsContainer::SetBlueValue(float blue)
{
    mModel.SetBlueValue(blue);
    if (UI_HotTextNumber* number = FindNumber(GetContentView(), kBlueId))
        number->SetValue(ChannelShown(blue, mModel.GetPixScale()));
}

void UI_ColorPickerControlsContainer::SetWebText(const ColorRGBA& colour)
{
    // Red takes the highest byte and blue the lowest: the bytes 0, 255 and 0 give 65280, which is
    // FF00 in hex and is padded below to 00FF00. Without the padding a colour with no red would
    // show fewer than six digits.
    const unsigned long n = (detail::ToByte(colour.red) * 256UL + detail::ToByte(colour.green)) * 256UL +
                            detail::ToByte(colour.blue);
    UTF16String text = zarncore::utility::NumberToHexString(n);
    if (text.size() < 6)
        text.insert(text.begin(), 6 - text.size(), UTF16Char('0'));
    controls::UI_TextEdit* hex = dynamic_cast<controls::UI_TextEdit*>(GetContentView()->UI_ChildGetFromID(kHexId).get());
    if (!hex)
        return;
    hex->SetValue(text);
    // The model gets the text together with the field, so a later copy of the model carries the
    // text on display and ModelUpdate sees no hex difference unless the text is edited.
    mModel.SetHexString(text);
}

// The text is read as one number, so FF means 0x0000FF, a pure blue, which is also what
// TextEditChanged makes of it when it pads to 0000FF at the end of the edit. Empty text gives no
// number and leaves the colour as it was.
void UI_ColorPickerControlsContainer::SetHexString(const UTF16String& text)
{
    const UTF8String bytes = zarncore::utility::UTF16to8(text);
    unsigned long n = 0;
    // At most six digits count: a seventh typed is not read.
    if (std::sscanf(bytes.c_str(), "%6lx", &n) != 1)
        return;
    // 80FF00 gives the bytes 128, 255 and 0, stored as about 0.502, 1 and 0. Only the model is
    // written here; the call below brings the fields and views up to date.
    mModel.SetRedValue(float((n >> 16) & 0xFF) / 255.0f);
    mModel.SetGreenValue(float((n >> 8) & 0xFF) / 255.0f);
    mModel.SetBlueValue(float(n & 0xFF) / 255.0f);
    UpdateTextEntries(kColorPickerModeRed, false);
}

// The argument is not used: the scale comes from mModel, so callers must store a new one there
// first.
void UI_ColorPickerControlsContainer::SetPixelScale(double)
{
    const double scale = mModel.GetPixScale();
    // A scale of 255 steps by 1, one of 32768 by 100 and one of 1 by 0.01.
    const double increment = scale >= 256 ? 100 : (scale >= 100 ? 1 : 0.01);
    const ColorRGBA colour = mModel.GetColorRGB();
    for (const char* id : {kRedId, kGreenId, kBlueId})
        SetHotTextNumber(id, colour, scale, increment);
}

// Here max is the pixel scale, the number a full channel of 1.0 shows as. With HDR the field's
// range is left alone, because a channel may then go beyond full scale. Below a scale of 100 whole
// numbers would be too coarse, so four decimals are shown.
void UI_ColorPickerControlsContainer::SetHotTextNumber(const UTF8String& id, const ColorRGBA& colour, double max,
                                                       double increment)
{
    UI_HotTextNumber* number = FindNumber(GetContentView(), id.c_str());
    if (!number)
        return;
    if (!IsHDRSupported()) {
        number->SetMinValue(0);
        number->SetMaxValue(max);
    }
    number->SetDecimalPlaces(max < 100 ? 4 : 0);
    number->SetIncrement(increment);
    if (id == kRedId)
        number->SetValue(double(colour.red) * max);
    else if (id == kGreenId)
        number->SetValue(double(colour.green) * max);
    else if (id == kBlueId)
        number->SetValue(double(colour.blue) * max);
}

void UI_ColorPickerControlsContainer::SetSquareViewCoords(const PointT<float>& point)
{
    if (!mSquareView)
        return;
    const KavroColorPickerMode mode = mSquareView->GetMode();
    const float x = point.x / 255.0f;
    // The view's y grows downwards while the component grows upwards, hence the subtraction. In
    // hue mode the point (51, 204) gives x = 0.2 and y = 51 / 255 = 0.2, so saturation and
    // brightness both become 0.2; in saturation mode the same x gives a hue of 72.
    const float y = (255.0f - point.y) / 255.0f;
    switch (mode) {
    case kColorPickerModeHue: SetSaturationValue(x); SetBrightnessValue(y); break;
    case kColorPickerModeSaturation: SetHueValue(x * 360.0f); SetBrightnessValue(y); break;
    case kColorPickerModeBrightness: SetHueValue(x * 360.0f); SetSaturationValue(y); break;
    case kColorPickerModeRed: SetGreenValue(y); SetBlueValue(x); break;
    case kColorPickerModeGreen: SetRedValue(y); SetBlueValue(x); break;
    case kColorPickerModeBlue: SetRedValue(x); SetGreenValue(y); break;
    }
    // The component the mode is named after was not touched above, so it keeps its model value.
    // The mode also tells which family has just been written and which has to be derived.
    UpdateTextEntries(mode, true);
}

void UI_ColorPickerControlsContainer::SetSliderViewCoords(const PointT<float>& point)
{
    if (!mSliderView)
        return;
    const KavroColorPickerMode mode = mSliderView->GetMode();
    // Only y counts on the slider. The top, y = 0, gives 1, or a hue of 360, and the bottom, y =
    // 255, gives 0.
    const float v = (255.0f - point.y) / 255.0f;
    switch (mode) {
    case kColorPickerModeHue: SetHueValue(v * 360.0f); break;
    case kColorPickerModeSaturation: SetSaturationValue(v); break;
    case kColorPickerModeBrightness: SetBrightnessValue(v); break;
    case kColorPickerModeRed: SetRedValue(v); break;
    case kColorPickerModeGreen: SetGreenValue(v); break;
    case kColorPickerModeBlue: SetBlueValue(v); break;
    }
    UpdateTextEntries(mode, true);
}

void UI_ColorPickerControlsContainer::SetChipViewCoords(const PointT<float>& point)
{
    if (!mChipView)
        return;
    // The lower half shows the initial colour: a press there restores it.
    const long half = mChipView->GetChipHeight() / 2;
    // A press in the upper half changes no colour. SetInitColor does not notify, but ModelUpdate,
    // which leads here, compares the colours afterwards and tells the listeners.
    if (point.y > float(half))
        SetInitColor(mModel.GetInitColor());
}

// --- edits from the controls ------------------------------------------------------------

void UI_ColorPickerControlsContainer::HotTextNumberChanged(UI_InteractiveControlChangedMessage* message)
{
    // Edits are taken while they go on: begin and finish messages of a number field are ignored.
    if (message->GetChangeMessage() != UI_InteractiveControlChangedMessage::kContinueChange)
        return;
    UI_HotTextNumber* number = CheckedCast<UI_HotTextNumber>(message->GetControl(), zarncore::kInvalidTypeConversionKey,
                                                             zarncore::config::kFacilityUtility, 21);
    // The fields' units are undone here: 50 in the saturation field becomes 0.5, and 51 in the red
    // field at a scale of 255 becomes 0.2. An id that matches none of the tests leaves the copy
    // equal to the model, and ModelUpdate then only repaints.
    std::unique_ptr<ColorPickerModel> proposed(new ColorPickerModel(mModel));
    const UTF8String id = number->UI_GetNodeID();
    const double value = number->GetValue();
    if (id == kHueId)
        proposed->SetHueValue(value);
    else if (id == kSaturationId)
        proposed->SetSaturationValue(value * 0.01);
    else if (id == kBrightnessId)
        proposed->SetBrightnessValue(value * 0.01);
    else if (id == kRedId)
        proposed->SetRedValue(value / mModel.GetPixScale());
    else if (id == kGreenId)
        proposed->SetGreenValue(value / mModel.GetPixScale());
    else if (id == kBlueId)
        proposed->SetBlueValue(value / mModel.GetPixScale());
    ModelUpdate(proposed.get());
}

// The button's index becomes the mode. The cast checks nothing by itself; a value outside the six
// is refused by ModelUpdate.
void UI_ColorPickerControlsContainer::RadioButtonChanged(controls::UI_ControlChangedMessage* message)
{
    controls::UI_RadioButton* radio = CheckedCast<controls::UI_RadioButton>(
        message->GetControl(), zarncore::kInvalidTypeConversionKey, zarncore::config::kFacilityUtility, 21);
    std::unique_ptr<ColorPickerModel> proposed(new ColorPickerModel(mModel));
    proposed->SetMode(KavroColorPickerMode(radio->UI_GetIndex()));
    ModelUpdate(proposed.get());
}

void UI_ColorPickerControlsContainer::TextEditChanged(UI_InteractiveControlChangedMessage* message)
{
    const UI_InteractiveControlChangedMessage::ChangeMessage change = message->GetChangeMessage();
    if (change == UI_InteractiveControlChangedMessage::kBeginChange)
        return;
    controls::UI_TextEdit* edit = CheckedCast<controls::UI_TextEdit>(
        message->GetControl(), zarncore::kInvalidTypeConversionKey, zarncore::config::kFacilityUtility, 21);
    UTF16String text = edit->GetValue();
    int caret = edit->GetSelection().second;
    const std::size_t oldLength = text.size();
    zarncore::utility::ValidateForHex(text);
    // Text is brought to six digits only when the edit ends, since padding during typing would
    // push digits in front of the caret. ABC becomes 000ABC, and 1234567 is cut to 123456, the
    // same six digits SetHexString reads, so finishing does not alter the colour.
    if (change == UI_InteractiveControlChangedMessage::kFinishChange) {
        if (text.size() < 6)
            text.insert(text.begin(), 6 - text.size(), UTF16Char('0'));
        text.resize(6);
    }
    edit->SetValue(text);
    // When a typed character has been taken out, the caret moves back over the gap: 12G4 with the
    // caret at 3 becomes 124 with the caret at 2.
    if (text.size() < oldLength && caret > 0)
        --caret;
    // More than one character taken out (a paste) must not leave the caret
    // past the end.
    if (caret > int(text.size()))
        caret = int(text.size());
    edit->SetSelection(std::make_pair(caret, caret));
    std::unique_ptr<ColorPickerModel> proposed(new ColorPickerModel(mModel));
    proposed->SetHexString(edit->GetValue());
    ModelUpdate(proposed.get());
}

} // namespace sharedui
} // namespace zarnui
