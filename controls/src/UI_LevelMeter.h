// UI_LevelMeter: an audio level meter. The host feeds it linear amplitudes
// at its update rate; the meter shows them as a bar on a 48 dB scale with a
// normal, a caution and a warning zone, falls back at a set number of dB per
// second, and keeps a clip indicator at the top (vertical) or the right end
// (horizontal) lit from the host's SetPeakClipped(true) until the user clicks
// the meter. Hovering shows the dB value under the pointer as the tooltip.
// The look is rendered once per size and theme into two cached images (unlit
// and lit) that every paint cuts at the bar end. It sends no value messages:
// the host hears of clicks through its two callbacks.
#pragma once

#include "PinxelHandles.h"
#include "UI_ControlView.h"
#include "UI_Theme.h"
#include "ZarnUIAPI.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <functional>
#include <memory>

namespace zarnui {

namespace ui {
class MouseEvent;
}

namespace controls {

namespace cachedlooks {
class LookPair;
}

class UI_LevelMeter;

// Pixels: how thick a new meter's clip indicator is.
const unsigned long kDefaultClipIndicatorSize = 4;

typedef boost::function<void(intrusive_ptr<UI_LevelMeter>)> LevelMeterClipResetFunction;
typedef boost::shared_ptr<LevelMeterClipResetFunction> LevelMeterClipResetFunctionP;
typedef boost::function<void(intrusive_ptr<UI_LevelMeter>, const ui::MouseEvent&)> LevelMeterContextMenuFunction;
typedef boost::shared_ptr<LevelMeterContextMenuFunction> LevelMeterContextMenuFunctionP;

class ZARNUI_API UI_LevelMeter : public UI_ControlView {
public:
    UI_LevelMeter();
    ~UI_LevelMeter() override;

    UI_LevelMeter(const UI_LevelMeter&) = delete;
    UI_LevelMeter& operator=(const UI_LevelMeter&) = delete;

    // A linear amplitude: values below 0 (and NaN) count as 0, above 1 as 1.
    // The bar rises at once and falls by at most the fall per update.
    void SetLevel(float amplitude);
    // The bar's position, 0 to 1 of the scale.
    float GetLevel() const { return mLevel; }
    // Empties the bar at once.
    void Reset();

    // Positions (0 to 1 of the scale) where the caution and warning zones
    // start; finite numbers (105/25). Values outside 0 to 1 are kept, and
    // the zones drawn inside the meter.
    void SetCautionThreshold(float position);
    float GetCautionThreshold() const { return mCautionThreshold; }
    void SetWarningThreshold(float position);
    float GetWarningThreshold() const { return mWarningThreshold; }

    // The release speed and how often the host calls SetLevel: numbers of 0
    // or more (105/25). With 0 updates a second, or an infinite release,
    // the bar drops to each new level at once.
    void SetFallbackAndUpdateRate(float fallbackdBPerSecond, float updatesPerSecond);
    float GetFallbackdBPerSecond() const { return mFallbackdBPerSecond; }
    float GetUpdatesPerSecond() const { return mUpdatesPerSecond; }

    void SetOrientation(bool vertical);
    bool IsOrientationVertical() const { return mVertical; }
    void SetShowClipIndicator(bool show);
    bool GetShowClipIndicator() const { return mShowClipIndicator; }
    // Pixels; below 2 is ignored. Above LONG_MAX / 2 (a negative size come
    // through an unsigned conversion) breaks the input contract (105/25).
    void SetClipIndicatorSize(unsigned long pixels);
    unsigned long GetClipIndicatorSize() const { return mClipIndicatorSize; }
    // Only the host lights the indicator; a left click on the meter puts it
    // out.
    void SetPeakClipped(bool clipped);
    bool IsPeakClipped() const { return mPeakClipped; }

    // Called after a left click put the indicator out, and on a context-menu
    // click; each replaces the one before (null removes it).
    void SetClipIndicatorResetCallback(const LevelMeterClipResetFunctionP& callback);
    void SetContextMenuHandlerCallback(const LevelMeterContextMenuFunctionP& callback);

    bool UI_SupportsPinxel() const override { return true; }
    void UI_Draw(pinxel::Pinxel* context) const override;
    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;
    void UI_SizeChanged(const RectT<float>& rect) override;

protected:
    // Drops both cached images and invalidates the whole meter.
    void ResetCachesAndInvalidate();
    void ThemeChanged();
    // Makes both cached images for the rectangle unless they have its size
    // already; nothing without a drawing supplier or for an empty rectangle.
    void InitCacheImages(const RectT<float>& rect) const;
    void RenderCacheImages(const RectT<float>& rect) const;

private:
    void SetThreshold(float position, float* threshold);
    // Draws the unlit or the lit look of the whole meter.
    void RenderLook(pinxel::Pinxel* context, const RectT<float>& rect, bool lit) const;
    std::function<void(pinxel::Pinxel*, const RectT<float>&, bool)> Renderer() const;
    // The clip indicator's size as the bar sees it: 0 when hidden, never
    // more than the meter's length.
    float ClipLength(float length) const;
    // The bar end the invalidations follow, for the present level and size.
    float BarEnd() const;
    // The bar's length as a paint draws it at the level.
    float DrawnBar(float level) const;

    float mLevel;
    // In double: sixty falls of a sixtieth reach 0, where float rounding
    // would leave a residue of 3e-7.
    double mHeldLevel;
    float mCautionThreshold;
    float mWarningThreshold;
    float mUpdatesPerSecond;
    float mFallbackdBPerSecond;
    float mFallPerUpdate;
    bool mVertical;
    bool mShowClipIndicator;
    bool mPeakClipped;
    unsigned long mClipIndicatorSize;
    // Owns the theme listener and empties it when the meter goes.
    SharedFunctions<ui::ThemeChangedFunctionP> mThemeChangedFunctions;
    // The unlit look first, the lit one second.
    std::unique_ptr<cachedlooks::LookPair> mImages;
    float mLastBarEnd;
    LevelMeterClipResetFunctionP mClipResetCallback;
    LevelMeterContextMenuFunctionP mContextMenuCallback;
};

} // namespace controls
} // namespace zarnui
