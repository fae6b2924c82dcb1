// Conversions between hue, saturation and brightness and RGB colours, shared
// by the keyframe theme and the colour picker. T is float or double; the
// double forms compute in double and store floats in the colour.
#pragma once

#include "PinxelTypes.h"

#include <cmath>

namespace zarnui {
namespace pinxel {

// Hue in degrees (any value; it is taken modulo 360), saturation and
// brightness 0 to 1. A saturation of 0 gives the grey of the brightness
// whatever the hue.
template <class T>
ColorRGBA HSBtoRGB(T hue, T saturation, T brightness, float alpha)
{
    if (saturation == T(0))
        return ColorRGBA(float(brightness), float(brightness), float(brightness), alpha);

    T h = std::fmod(hue, T(360));
    if (h < T(0))
        h += T(360);
    T x = h / T(60);
    int i = int(std::floor(x));
    // A hue a hair below 0 can round up to 360 when 360 is added.
    if (i >= 6) {
        i = 0;
        x = T(0);
    }
    const T f = x - T(i);
    const T b = brightness;
    const T p = b * (T(1) - saturation);
    const T q = b * (T(1) - saturation * f);
    const T t = b * (T(1) - saturation * (T(1) - f));

    T r, g, bl;
    switch (i) {
    case 0: r = b; g = t; bl = p; break;
    case 1: r = q; g = b; bl = p; break;
    case 2: r = p; g = b; bl = t; break;
    case 3: r = p; g = q; bl = b; break;
    case 4: r = t; g = p; bl = b; break;
    default: r = b; g = p; bl = q; break;
    }
    return ColorRGBA(float(r), float(g), float(bl), alpha);
}

// The hue of a grey (and of black) is undefined: -1 with
// negativeUndefinedHue, else 0.
template <class T>
void RGBtoHSB(const ColorRGBA& colour, T& hue, T& saturation, T& brightness, bool negativeUndefinedHue)
{
    const T red = colour.red, green = colour.green, blue = colour.blue;
    T max = red, min = red;
    if (green > max) max = green;
    if (blue > max) max = blue;
    if (green < min) min = green;
    if (blue < min) min = blue;

    brightness = max;
    saturation = T(0);
    if (max != T(0))
        saturation = (max - min) / max;

    if (saturation != T(0)) {
        const T d = max - min;
        T h;
        if (red == max)
            h = (green - blue) / d;
        else if (green == max)
            h = T(2) + (blue - red) / d;
        else
            h = T(4) + (red - green) / d;
        h *= T(60);
        if (h < T(0))
            h += T(360);
        hue = h;
    } else {
        hue = negativeUndefinedHue ? T(-1) : T(0);
    }
}

} // namespace pinxel
} // namespace zarnui
