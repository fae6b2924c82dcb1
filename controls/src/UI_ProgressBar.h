// UI_ProgressBar: a horizontal bar showing an amount of work done out of a
// total. Its look is rendered once per size and theme into two cached images
// (empty and full); each paint shows the full one left of the bar end and
// the empty one right of it, and a progress update repaints only the strip
// between the old and the new bar end. No interaction, no notifications.
#pragma once

#include "PinxelHandles.h"
#include "UI_ControlView.h"
#include "UI_Theme.h"
#include "ZarnUIAPI.h"

#include <functional>
#include <memory>

namespace zarnui {
namespace controls {

namespace cachedlooks {
class LookPair;
}

class ZARNUI_API UI_ProgressBar : public UI_ControlView {
public:
    UI_ProgressBar();
    ~UI_ProgressBar() override;

    UI_ProgressBar(const UI_ProgressBar&) = delete;
    UI_ProgressBar& operator=(const UI_ProgressBar&) = delete;

    // Any amount of any total: an amount above the total shows a full bar,
    // a total of 0 an empty one.
    void SetProgress(unsigned long amount, unsigned long total);
    unsigned long GetAmount() const { return mAmount; }
    unsigned long GetTotal() const { return mTotal; }

    bool UI_SupportsPinxel() const override { return true; }
    void UI_Draw(pinxel::Pinxel* context) const override;
    void UI_SizeChanged(const RectT<float>& rect) override;

protected:
    // Drops both cached images and invalidates the whole bar.
    void ResetCachesAndInvalidate();
    void ThemeChanged();
    // Makes both cached images for the rectangle unless they have its size
    // already; nothing without a drawing supplier or for an empty rectangle.
    void InitCacheImages(const RectT<float>& rect) const;
    void RenderCacheImages(const RectT<float>& rect) const;

private:
    // Draws the empty or the full look of the whole bar.
    void RenderLook(pinxel::Pinxel* context, const RectT<float>& rect, bool full) const;
    std::function<void(pinxel::Pinxel*, const RectT<float>&, bool)> Renderer() const;
    // W x amount / total within 0 to W; 0 for a total of 0.
    float BarLength(float width) const;

    unsigned long mAmount;
    unsigned long mTotal;
    // Owns the theme listener and empties it when the bar goes.
    SharedFunctions<ui::ThemeChangedFunctionP> mThemeChangedFunctions;
    float mLastBarEnd;
    // The empty look first, the full one second.
    std::unique_ptr<cachedlooks::LookPair> mImages;
};

} // namespace controls
} // namespace zarnui
