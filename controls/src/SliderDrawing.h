// The painters of the value sliders: the track (an optional framed well
// behind the whole slider and the rounded groove the thumb slides in) and
// the pointer-shaped thumb. The slider control and its thumb call them with
// their state flags (1 down, 2 mouse over, 4 disabled, 8 keyboard focus), so
// every slider looks alike. A slider whose value is unknown draws its track
// as a disabled one. Colours come straight from the theme by id: well 162 to
// 172, groove 173 to 182, thumb 185 to 207.
#pragma once

#include "PinxelInterfaces.h"
#include "UI_CoreTypes.h"
#include "ZarnUIAPI.h"

namespace zarnui {
namespace controls {

// The axis of a slider and the side or sides its thumb points to. Layout
// definitions name the values by the texts of GetSliderDirectionName. Any
// value outside these is drawn as kSliderYPointerRight.
enum SliderDirection : int {
    kSliderXPointerUp = 0,
    kSliderXPointerDown = 1,
    kSliderXPointerUpAndDown = 2,
    kSliderYPointerLeft = 3,
    kSliderYPointerRight = 4, // the mirror image of kSliderYPointerLeft
    kSliderYPointerLeftAndRight = 5
};

// "X_POINTER_UP" ... "Y_POINTER_LEFT_AND_RIGHT"; null for any other value.
ZARNUI_API const char* GetSliderDirectionName(SliderDirection direction);
// False, and the direction untouched, for a name that is none of them
// (the names are matched exactly).
ZARNUI_API bool FindSliderDirection(const UTF8String& name, SliderDirection* direction);

// The margins a framed slider keeps free for its pointer at the start and
// at the end of its axis.
ZARNUI_API PointT<float> GetSliderPointerSize(bool vertical);

// The track area of a slider rectangle (inset by one unit on the left, top
// and right and by two at the bottom, and with the pointer margins further
// by the pointer's room) and the groove: the whole rectangle along the axis,
// 4 units thick across it, placed by the direction about the area's centre.
// Rectangles must be finite (105/25).
ZARNUI_API void GetSliderTrackRects(RectT<float>& area, const RectT<float>& rect, SliderDirection direction,
                                    bool pointerMargins, RectT<float>& groove);
// The groove of GetSliderTrackRects with its extent along the axis taken
// from the slideable rectangle.
ZARNUI_API void GetSliderGrooveRect(const RectT<float>& slideable, const RectT<float>& rect, RectT<float>& groove,
                                    SliderDirection direction, bool pointerMargins);

// Each painter requires a context with its surface and supplier and finite
// rectangles (105/25); a rectangle without area draws nothing.

// The framed well behind the whole slider; inactive (disabled or value
// unknown) it shows only its inner two layers.
ZARNUI_API void DrawSliderWell(Flags<unsigned long> state, bool valueUnknown, const RectT<float>& rect,
                               pinxel::Pinxel* context);
ZARNUI_API void DrawSliderGroove(pinxel::Pinxel* context, const RectT<float>& groove, bool inactive, bool vertical);
// The well when asked for, then the groove over the slideable extent.
ZARNUI_API void DrawSliderTrack(Flags<unsigned long> state, bool valueUnknown, SliderDirection direction,
                                const RectT<float>& slideable, const RectT<float>& rect, bool well,
                                pinxel::Pinxel* context);

// The thumb, clipped to its rectangle: shadows, the focus ring when focused,
// the body, the inner body and its highlight. The well flag is the slider's:
// a framed slider's thumb keeps the same pointer margins as its track.
ZARNUI_API void DrawSliderThumb(Flags<unsigned long> state, SliderDirection direction, const RectT<float>& rect,
                                bool well, pinxel::Pinxel* context);

// Thumb layer types: 0 body and 1 inner body (vertical gradients over the
// layer's rectangle), 2 highlight, 3 outer shadow, 4 inner shadow, 5 focus
// ring (solid). Other types break the input contract (105/25).

// One layer of a single pointer: the up pointer of the rectangle, or with
// left set the pointer that points left and fills the rectangle; with
// highlight set also its highlight (type 2) over it.
ZARNUI_API void DrawThumbPointer(const RectT<float>& rect, int type, Flags<unsigned long> state,
                                 pinxel::Pinxel* context, bool highlight, bool left);
// The rectangle filled as a layer type.
ZARNUI_API void FillSliderRect(const RectT<float>& rect, int type, Flags<unsigned long> state,
                               pinxel::Pinxel* context);

} // namespace controls
} // namespace zarnui
