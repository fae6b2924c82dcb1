// ColorPickerModel is the colour picker's state as a copyable value: the
// mode, the colour in RGB and in HSB, the colour the picker was opened with
// and the new one, the last points the square, slider and chip reported,
// the hexadecimal text and the full scale of the red, green and blue
// fields. It keeps nothing consistent by itself: the picker's container
// copies it, changes one thing in the copy and hands the copy back to
// ModelUpdate, which converts between the two colour forms.
#pragma once

#include "PinxelTypes.h"
#include "UI_CoreTypes.h"
#include "ZarnUIAPI.h"

#include <cstdint>

namespace zarnui {
namespace sharedui {

// What the slider shows and which two components the square spans
// (horizontal, vertical). Values 0 to 2 are the HSB family, 3 to 5 the RGB
// family; the order is the order of the mode radio buttons.
enum KavroColorPickerMode : std::int32_t {
    kColorPickerModeHue = 0,        // square: saturation, brightness
    kColorPickerModeSaturation = 1, // square: hue, brightness
    kColorPickerModeBrightness = 2, // square: hue, saturation
    kColorPickerModeRed = 3,        // square: blue, green
    kColorPickerModeGreen = 4,      // square: blue, red
    kColorPickerModeBlue = 5        // square: red, green
};

// True for the six modes.
inline bool IsColorPickerMode(std::int32_t mode) { return mode >= 0 && mode <= 5; }
// True for the hue, saturation and brightness modes.
inline bool IsHSBColorPickerMode(KavroColorPickerMode mode) { return mode <= kColorPickerModeBrightness; }

class ZARNUI_API ColorPickerModel {
public:
    // Mode hue, every colour component 0, the chip colours opaque black,
    // the square and slider points (0, 255), the chip point (0, 80), the
    // hexadecimal text "000000", pixel scale 255.
    ColorPickerModel();
    ColorPickerModel(const ColorPickerModel&) = default;
    ColorPickerModel& operator=(const ColorPickerModel&) = default;
    // Proposed models are made on the heap and deleted through this.
    virtual ~ColorPickerModel();

    KavroColorPickerMode GetMode() const { return mMode; }
    void SetMode(KavroColorPickerMode mode) { mMode = mode; }

    const pinxel::ColorRGBA& GetInitColor() const { return mInitColor; }
    void SetInitColor(const pinxel::ColorRGBA& colour) { mInitColor = colour; }
    const pinxel::ColorRGBA& GetNewColor() const { return mNewColor; }
    void SetNewColor(const pinxel::ColorRGBA& colour) { mNewColor = colour; }

    void GetColorHSB(double& hue, double& saturation, double& brightness) const;
    void SetColorHSB(double hue, double saturation, double brightness);
    // Red, green and blue narrowed to float, alpha 1.
    pinxel::ColorRGBA GetColorRGB() const;
    // Takes red, green and blue; the alpha is not kept.
    void SetColorRGB(const pinxel::ColorRGBA& colour);

    // Hue in degrees, the other components 0 to 1 (HDR colours may exceed
    // 1).
    double GetHueValue() const { return mHue; }
    void SetHueValue(double hue) { mHue = hue; }
    double GetSaturationValue() const { return mSaturation; }
    void SetSaturationValue(double saturation) { mSaturation = saturation; }
    double GetBrightnessValue() const { return mBrightness; }
    void SetBrightnessValue(double brightness) { mBrightness = brightness; }
    double GetRedValue() const { return mRed; }
    void SetRedValue(double red) { mRed = red; }
    double GetGreenValue() const { return mGreen; }
    void SetGreenValue(double green) { mGreen = green; }
    double GetBlueValue() const { return mBlue; }
    void SetBlueValue(double blue) { mBlue = blue; }

    // Points in picture pixels, as the views last reported them.
    PointT<float> GetSquareViewCoords() const { return mSquareViewCoords; }
    void SetSquareViewCoords(const PointT<float>& point) { mSquareViewCoords = point; }
    PointT<float> GetSliderViewCoords() const { return mSliderViewCoords; }
    void SetSliderViewCoords(const PointT<float>& point) { mSliderViewCoords = point; }
    PointT<float> GetChipViewCoords() const { return mChipViewCoords; }
    void SetChipViewCoords(const PointT<float>& point) { mChipViewCoords = point; }

    // The text of the hexadecimal field: lower-case digits.
    const UTF16String& GetHexString() const { return mHexString; }
    void SetHexString(const UTF16String& text) { mHexString = text; }

    // The full scale of the red, green and blue fields: 255 for bytes, 1 for
    // fractions, 65535 for 16-bit values.
    double GetPixScale() const { return mPixScale; }
    void SetPixScale(double scale) { mPixScale = scale; }

private:
    KavroColorPickerMode mMode;
    double mRed;
    double mGreen;
    double mBlue;
    double mHue;
    double mSaturation;
    double mBrightness;
    PointT<float> mSquareViewCoords;
    PointT<float> mSliderViewCoords;
    PointT<float> mChipViewCoords;
    pinxel::ColorRGBA mInitColor;
    pinxel::ColorRGBA mNewColor;
    UTF16String mHexString;
    double mPixScale;
};

} // namespace sharedui
} // namespace zarnui
