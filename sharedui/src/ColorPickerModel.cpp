#include "ColorPickerModel.h"

namespace zarnui {
namespace sharedui {

ColorPickerModel::ColorPickerModel()
    : mMode(kColorPickerModeHue), mRed(0), mGreen(0), mBlue(0), mHue(0), mSaturation(0), mBrightness(0),
      mSquareViewCoords(0, 255), mSliderViewCoords(0, 255), mChipViewCoords(0, 80), mInitColor(0, 0, 0, 1),
      mNewColor(0, 0, 0, 1), mHexString(L"000000"), mPixScale(255.0)
{
}

ColorPickerModel::~ColorPickerModel() {}

void ColorPickerModel::GetColorHSB(double& hue, double& saturation, double& brightness) const
{
    hue = mHue;
    saturation = mSaturation;
    brightness = mBrightness;
}

void ColorPickerModel::SetColorHSB(double hue, double saturation, double brightness)
{
    mHue = hue;
    mSaturation = saturation;
    mBrightness = brightness;
}

pinxel::ColorRGBA ColorPickerModel::GetColorRGB() const
{
    return pinxel::ColorRGBA(float(mRed), float(mGreen), float(mBlue), 1.0f);
}

void ColorPickerModel::SetColorRGB(const pinxel::ColorRGBA& colour)
{
    mRed = colour.red;
    mGreen = colour.green;
    mBlue = colour.blue;
}

} // namespace sharedui
} // namespace zarnui
