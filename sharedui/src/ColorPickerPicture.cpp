#include "ColorPickerViews.h"

#include "ColorPickerViews_Private.h"

#include "ErrorSupport.h"

namespace zarnui {
namespace sharedui {
namespace detail {

ColorPickerPicture::ColorPickerPicture(MarkerAxes markerAxes, long pictureWidth, long pictureHeight,
                                       float pictureInset)
    : axes(markerAxes),
      mode(kColorPickerModeHue),
      marker(0, 255),
      pixels(std::size_t(pictureWidth * pictureHeight), PinxelPixel8(0, 0, 0, 255)),
      opaque(true),
      width(pictureWidth),
      height(pictureHeight),
      inset(pictureInset)
{
}

void ColorPickerPicture::SetMode(KavroColorPickerMode newMode)
{
    ZARN_REQUIRE(IsColorPickerMode(newMode));
    mode = newMode;
    UpdateMarker();
}

void ColorPickerPicture::SetColor(const pinxel::ColorRGBA& colour)
{
    color.SetColor(colour);
    UpdateMarker();
}

void ColorPickerPicture::SetColorHSB(double hue, double saturation, double brightness)
{
    color.SetColorHSB(hue, saturation, brightness);
    UpdateMarker();
}

void ColorPickerPicture::UpdateMarker()
{
    if (axes == kSliderAxis) {
        marker.y = ClampF(float(255.0 - color.GetSliderValue(mode) * 255.0), 0, 255);
        return;
    }
    double across = 0, up = 0;
    color.GetSquareAxes(mode, across, up);
    marker.x = ClampF(float(across * 255.0), 0, 255);
    marker.y = ClampF(float(255.0 - up * 255.0), 0, 255);
}

void ColorPickerPicture::Filled() const
{
    if (colorManage && !colorManage->empty())
        (*colorManage)(pixels.data(), width, height, width * 4);
    opaque = !colorManage || IsOpaque(pixels);
}

void ColorPickerPicture::Draw(pinxel::Pinxel* context, float opacity) const
{
    DrawPicture(context, pixels, width, height, opaque, inset, opacity);
}

} // namespace detail
} // namespace sharedui
} // namespace zarnui
