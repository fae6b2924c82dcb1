// What the colour picker's views share: the byte conversions of picture
// pixels, the marker frame pen and the report of a point to the container.
#pragma once

#include "ColorPickerViews.h"

#include "UI_KeyboardEvent.h"
#include "UI_MouseEvent.h"

#include "PinxelColorConversions.h"
#include "PinxelHandles.h"
#include "UI_GeometryUtils.h"

#include <cmath>

namespace zarnui {
namespace sharedui {
namespace detail {

// The library's ring cursor over the square.
enum { kColorPickerRingCursor = 21 };
// The theme colour of the views' frames and the slider's markers.
enum { kColorPickerFrameColorId = 20 };
// Per-column and per-row steps of the pictures, rounded to single precision
// as the pictures have always been stepped.
const double kUnitStep = double(float(1.0 / 255.0));
const double kHueStep = double(float(360.0 / 255.0));

inline double Clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float ClampF(float v, float low, float high) { return v < low ? low : (v > high ? high : v); }

// A component 0..1 as a byte: clamped first (an HDR component may be far
// past 1), then rounded half up.
inline unsigned char ToByte(double v) { return (unsigned char)RoundToInt(Clamp01(v) * 255.0); }

inline unsigned char ClampByte(long v) { return (unsigned char)(v < 0 ? 0 : (v > 255 ? 255 : v)); }

// An HSB colour as an opaque picture pixel; a saturation of exactly 0 is
// drawn with hue 0.
inline PinxelPixel8 HSBPixel(double hue, double saturation, double brightness)
{
    const pinxel::ColorRGBA c = pinxel::HSBtoRGB<double>(saturation == 0 ? 0.0 : hue, saturation, brightness, 1.0f);
    return PinxelPixel8(ToByte(c.blue), ToByte(c.green), ToByte(c.red), 255);
}

// The step count of a picture row: the top two rows are alike.
inline long RowSteps(long row) { return row == 0 ? 0 : row - 1; }

inline bool IsFinite(const pinxel::ColorRGBA& c)
{
    return std::isfinite(c.red) && std::isfinite(c.green) && std::isfinite(c.blue) && std::isfinite(c.alpha);
}

// The frame pen: theme colour 20, at a quarter of its opacity when
// disabled.
pinxel::PenP FramePen(pinxel::Pinxel* context, bool disabled, float width);
// Strokes the rectangle's outline.
void StrokeRect(pinxel::Pinxel* context, const pinxel::PenP& pen, const RectT<float>& rect);
// Whether every pixel is opaque: such a picture is the same bytes
// premultiplied, which the drawing layer copies to the device without
// blending (a straight-alpha image costs some 12 ms a draw under Wine).
bool IsOpaque(const std::vector<PinxelPixel8>& pixels);
// The view's current picture drawn at (inset, inset); opaque tells it was
// found opaque when filled.
void DrawPicture(pinxel::Pinxel* context, const std::vector<PinxelPixel8>& pixels, long width, long height,
                 bool opaque, float inset, float opacity);

// What the square's and the slider's marker drags share; vertical is the
// slider's, which tracks and steps in y only.
struct MarkerDragRules {
    bool vertical;

    // Whether a move or release reports a point: it moved (the slider: in
    // y), or the previous event was the press.
    bool Reports(const ui::MouseEvent& event, const ui::MouseEvent& previous) const;
    // The point kept inside the picture: [edge + inset, far edge - inset -
    // 1] on each axis the drag tracks.
    PointT<float> Clamp(const RectT<float>& local, float inset, PointT<float> point) const;
    // The step of an arrow key-down, times 10 with Shift or 0.1 with Ctrl;
    // false for any other key (and, for the slider, left and right).
    bool Step(const ui::KeyboardEvent& event, PointT<float>& step) const;
};

// Which coordinates of the model a view reports.
enum ReportedPoint { kSquarePoint, kSliderPoint, kChipPoint };
// Hands the nearest container a copy of its model with the point set
// (ModelUpdate); "Invalid type conversion." (105/21) without a container.
void ReportToContainer(const ui::UI_Node* view, ReportedPoint which, const PointT<float>& point);

} // namespace detail
} // namespace sharedui
} // namespace zarnui
