// UI_Slider is the value slider: one double value (the slider model's range
// with start = end) shown as a pointer-shaped thumb, UI_SliderThumb, that
// slides along a track. The direction says whether the slider lies along x
// or y and to which side or sides the pointer points; the frame flag puts a
// framed well around it. A press on the track puts the thumb under the
// pointer and drags it from there. The slider owns its thumb (child 0);
// both draw through the shared slider painters of SliderDrawing.h.
#pragma once

#include "SliderDrawing.h"
#include "UI_Button.h"
#include "UI_SliderT.h"
#include "UI_Theme.h"
#include "ZarnUIAPI.h"

#include <memory>
#include <utility>

namespace zarnui {
namespace controls {

namespace cachedlooks {
class LookPair;
}

class ZARNUI_API UI_Slider : public UI_SliderT<double> {
public:
    // Any direction is taken; one outside the six is laid out as a vertical
    // slider (3 and above) or a horizontal one (below 0), recommends no size
    // and keeps the unscaled minimum thumb. The value stays unknown and the
    // thumb hidden until an extent that is not empty and a value are set.
    UI_Slider(SliderDirection direction, bool frame);
    ~UI_Slider() override;

    UI_Slider(const UI_Slider&) = delete;
    UI_Slider& operator=(const UI_Slider&) = delete;

    // The value must be finite (105/25); it is kept as given, also outside
    // the extent (then the thumb hides until a scroll brings it back).
    void SetValue(double value);
    double GetValue() const;

    // Lays the slider along the direction's axis with a new thumb for it.
    void SetDirection(SliderDirection direction);
    SliderDirection GetDirection() const { return mDirection; }
    bool HasFrame() const { return mFrame; }

    // The thickness a slider of the direction is meant to have (its height
    // when horizontal, its width when vertical); 0 for an unknown direction.
    static float GetRecommendedSize(SliderDirection direction, bool frame);
    static float GetDefaultSize(SliderDirection direction, bool frame);
    static float GetDefaultDoublePointerSize(SliderDirection direction, bool frame);

    // Where the track is drawn: the slideable rectangle less half a minimum
    // thumb at each end, so that the track ends under the thumb's centre at
    // either end of the extent.
    RectT<float> GetSlideableDrawRect() const;

    // The shared track and thumb painters. DrawThumb's second and fourth
    // arguments are not used.
    static void DrawSlider(Flags<unsigned long> state, bool valueUnknown, SliderDirection direction,
                           const RectT<float>& slideableDrawRect, pinxel::Pinxel* context,
                           const RectT<float>& controlRect, bool frame);
    static void DrawThumb(Flags<unsigned long> state, bool unused, SliderDirection direction, float unusedSize,
                          const RectT<float>& rect, pinxel::Pinxel* context, bool frame);

    void UI_Draw(pinxel::Pinxel* context) const override;
    bool UI_InvalidateOnKeyboardFocusChange(bool leaf) const override;
    bool UI_InvalidateOnMouseOverChange(bool leaf) const override;
    // A move of the value repaints only where the thumb was and where it
    // went (the thumb's own invalidation); every other whole-slider
    // invalidation goes through.
    void UI_Invalidate(const RectT<long>* rect) override;

protected:
    void UI_SizeChanged(const RectT<float>& rect) override;
    RectT<float> GetSlideableRect() const override;
    void UpdateThumb() override;
    float GetMinThumbSize() const override;

private:
    // A drag step puts the range back to where the drag began and then
    // moves it on: the thumb visits the start of the drag on the way, and
    // repainting that place at every step would repaint the track between.
    // While this slider's thumb drag runs, the thumb's moves are therefore
    // repainted once the step is over (at its interactive change, which the
    // slider hears first), from where the thumb was painted to where it
    // ended.
    bool IsThumbDragRunning() const;
    void RepaintPendingThumbMove();
    // The track is drawn from two looks rendered once per size, direction
    // and theme (active, and disabled or unknown): a drag step shows only a
    // thumb's width of it, but painting the groove costs its whole length.
    void DropTrackLooks();

    SliderDirection mDirection;
    bool mFrame;
    // The value range and its known state as the last UpdateThumb placed
    // the thumb for them.
    std::pair<double, double> mPlacedRange;
    bool mPlacedKnown;
    // Inside a deferred placement: the thumb's invalidations are dropped.
    bool mHoldingThumbRepaints;
    // A thumb move not yet repainted, and where the thumb was before it.
    bool mThumbMovePending;
    RectT<float> mPendingFromRect;
    bool mPendingFromShown;
    SharedFunctions<ui::ThemeChangedFunctionP> mThemeChangedFunctions;
    std::unique_ptr<cachedlooks::LookPair> mTrackLooks;
};

// The thumb of a UI_Slider. It handles no mouse event itself, so that every
// press on it reaches the slider, which drags it. It draws hot while its
// slider's thumb drag runs and with the focus ring while its slider has the
// keyboard focus.
class ZARNUI_API UI_SliderThumb : public UI_Button {
public:
    UI_SliderThumb(SliderDirection direction, bool frame);
    ~UI_SliderThumb() override;

    SliderDirection GetDirection() const { return mDirection; }

    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;
    // "Invalid type conversion." (105/21) when no UI_Slider holds the thumb.
    void UI_Draw(pinxel::Pinxel* context) const override;

private:
    SliderDirection mDirection;
    bool mFrame;
};

} // namespace controls
} // namespace zarnui
