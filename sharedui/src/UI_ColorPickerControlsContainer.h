// UI_ColorPickerControlsContainer is the colour picker as a panel a host
// embeds: mode radio buttons, hue, saturation, brightness, red, green and
// blue number fields, a hexadecimal field and the square, slider and chip
// views, kept in step through one model. Every edit (a typed number, a
// mode button, hex text, a point from a view) becomes a copy of the current
// model with one thing changed, handed to ModelUpdate; ModelUpdate applies
// the first difference, converts between HSB and RGB, refreshes the other
// fields and the views and tells the colour-changed listeners when the RGB
// colour changed. The container owns its children through its content
// view; listeners are shared, not owned.
#pragma once

#include "ColorPickerModel.h"
#include "ColorPickerViews.h"
#include "UI_ControlsContainer.h"
#include "ZarnUIAPI.h"

#include "CoreTemplates.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

namespace zarnui {

namespace controls {
class UI_ControlChangedMessage;
class UI_InteractiveControlChangedMessage;
class UI_RadioGroup;
} // namespace controls

namespace sharedui {

typedef boost::shared_ptr<boost::function<void()>> ColorChangedFunctionP;

class ZARNUI_API UI_ColorPickerControlsContainer : public controls::UI_ControlsContainer {
public:
    // Shows the colour in the mode. pixelScale is the full scale of the red,
    // green and blue fields (255 for bytes, 1 for fractions); with hdr those
    // fields get no range from it. The mode must be one of the six and the
    // scale finite and above 0, the colour's components finite (105/25,
    // before anything is built).
    UI_ColorPickerControlsContainer(const pinxel::ColorRGBA& colour, KavroColorPickerMode mode, double pixelScale,
                                    bool hdr);
    ~UI_ColorPickerControlsContainer() override;

    UI_ColorPickerControlsContainer(const UI_ColorPickerControlsContainer&) = delete;
    UI_ColorPickerControlsContainer& operator=(const UI_ColorPickerControlsContainer&) = delete;

    const ColorPickerModel& GetConstModel() const { return mModel; }
    // Applies the proposed model, which stays the caller's. Only its first
    // difference from the current model counts: the mode, then the HSB
    // values, the RGB colour, the square, slider and chip points, the hex
    // text and the pixel scale; its initial and new colours are never
    // taken. Repaints at once whether or not anything changed. A null
    // model, a mode outside the six, a value that is not finite or a pixel
    // scale not above 0 is refused (105/25) with nothing changed. An error
    // of a listener passes out after the model has changed.
    void ModelUpdate(ColorPickerModel* proposed);

    // Shows the colour everywhere and makes it current; nobody is told.
    // Components must be finite (105/25).
    void SetColor(const pinxel::ColorRGBA& colour);
    // SetColor, and the colour becomes the chip's initial colour (a press
    // on the chip's lower half brings it back).
    void SetInitColor(const pinxel::ColorRGBA& colour);

    // Added last; entries whose callable was emptied are dropped first.
    void InstallColorChangedFunction(const ColorChangedFunctionP& function);
    // Calls every listener whose callable is not empty, in the order
    // installed.
    void NotifyColorChanged() const;

    // The same function goes to the square and the slider; it acts on their
    // next draw.
    void InstallSquareAndSliderColorManageFunction(const ColorPickerPixelsFunctionP& function);
    void InstallChipColorManageFunction(const ColorPickerChipColorFunctionP& function);

private:
    ColorPickerModel& GetModel() { return mModel; }
    bool IsHDRSupported() const { return mHDR; }

    // --- construction ------------------------------------------------------------
    void InitializeView(const pinxel::ColorRGBA& colour, KavroColorPickerMode mode);
    void InitRadioButton(intrusive_ptr<controls::UI_RadioGroup> group, const UTF8String& id, float top,
                         const char* labelKey, const controls::UI_MessageFunctionP& handler);
    void InitHotTextNumber(const UTF8String& id, float top, const controls::UI_MessageFunctionP& handler);
    void TypifyHotTextNumber(const UTF8String& id, double max, const UTF16String& label);
    intrusive_ptr<ColorPickerSquareView> GetSquareView() const { return mSquareView; }
    intrusive_ptr<ColorPickerSliderView> GetSliderView() const { return mSliderView; }
    intrusive_ptr<ColorPickerChipView> GetChipView() const { return mChipView; }

    // --- the update protocol ---------------------------------------------------------
    void SetMode(KavroColorPickerMode mode);
    // Refreshes the fields and views of the other family after source's
    // family changed; with rewriteHex the hex field is rewritten too, else
    // the source family's own fields are.
    void UpdateTextEntries(KavroColorPickerMode source, bool rewriteHex);
    void SetColorHSB(double hue, double saturation, double brightness);
    void SetColorRGB(const pinxel::ColorRGBA& colour);
    void SetHueValue(double hue);
    void SetSaturationValue(double saturation);
    void SetBrightnessValue(double brightness);
    void SetRedValue(float red);
    void SetGreenValue(float green);
    void SetBlueValue(float blue);
    void SetWebText(const pinxel::ColorRGBA& colour);
    void SetHexString(const UTF16String& text);
    void SetPixelScale(double scale);
    void SetHotTextNumber(const UTF8String& id, const pinxel::ColorRGBA& colour, double max, double increment);
    void SetSquareViewCoords(const PointT<float>& point);
    void SetSliderViewCoords(const PointT<float>& point);
    void SetChipViewCoords(const PointT<float>& point);

    // --- edits from the controls ---------------------------------------------------
    void HotTextNumberChanged(controls::UI_InteractiveControlChangedMessage* message);
    void RadioButtonChanged(controls::UI_ControlChangedMessage* message);
    void TextEditChanged(controls::UI_InteractiveControlChangedMessage* message);

    intrusive_ptr<ColorPickerSquareView> mSquareView;
    intrusive_ptr<ColorPickerSliderView> mSliderView;
    intrusive_ptr<ColorPickerChipView> mChipView;
    ColorPickerModel mModel;
    bool mHDR;
    SharedFunctions<ColorChangedFunctionP> mColorChangedFunctions;
    // The handlers the children call; emptied when the container goes, so
    // that a child kept alive elsewhere never calls into it.
    controls::UI_MessageFunctionP mRadioHandler;
    controls::UI_MessageFunctionP mHotTextHandler;
    controls::UI_MessageFunctionP mTextEditHandler;
};

} // namespace sharedui
} // namespace zarnui
