#include "UI_ProgressBar.h"

#include "CachedLooks_Private.h"
#include "ControlGeometry_Private.h"
#include "DrawingUtils.h"
#include "UI_GeometryUtils.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace zarnui {
namespace controls {

using cachedlooks::Part;
using pinxel::Pinxel;
using pinxel::ScSaveSurfaceState;

UI_ProgressBar::UI_ProgressBar()
    : mAmount(0), mTotal(1), mThemeChangedFunctions(true), mLastBarEnd(0), mImages(new cachedlooks::LookPair)
{
    UI_SetNodeID("UI_ProgressBar");
    const ui::ThemeChangedFunctionP listener =
        boost::make_shared<ui::ThemeChangedFunction>([this]() { ThemeChanged(); });
    mThemeChangedFunctions.Add(listener);
    ui::InstallThemeChangedFunction(listener);
}

UI_ProgressBar::~UI_ProgressBar() {}

float UI_ProgressBar::BarLength(float width) const
{
    using zarncore::detail::StoreFloat;
    if (mTotal == 0 || !(width > 0))
        return 0;
    // Each value goes through memory: x87 registers would keep the integers
    // exact, and half of the largest total would fall short of half.
    const float b = StoreFloat(StoreFloat(width * StoreFloat(float(mAmount))) / StoreFloat(float(mTotal)));
    return b < width ? b : width;
}

void UI_ProgressBar::SetProgress(unsigned long amount, unsigned long total)
{
    const RectT<float> local = UI_GetLocalRectF(false);
    // The clip of a paint ends on whole pixels: the bar as drawn covers the
    // pixels whose centres it covers.
    const float drawnBefore = float(RoundToLong(BarLength(local.width)));
    mAmount = amount;
    mTotal = total;
    const float drawnAfter = float(RoundToLong(BarLength(local.width)));
    const float end = FloorFloat(BarLength(local.width));
    const float change = std::fabs(end - mLastBarEnd);
    RectT<long> strip;
    RoundRectToLong(strip, local, kRoundOutward);
    if (change >= 1.0f) {
        strip.left = cachedlooks::TruncToLong(end < mLastBarEnd ? end : mLastBarEnd);
        strip.width = cachedlooks::TruncToLong(change + 1.0f);
        UI_Invalidate(&strip);
        mLastBarEnd = end;
        return;
    }
    // The bar end the strips follow moved less than a pixel, but the drawn
    // bar crossed a pixel's centre: that column is repainted, with one more
    // on either side.
    if (drawnAfter == drawnBefore)
        return;
    const float lower = drawnBefore < drawnAfter ? drawnBefore : drawnAfter;
    const float higher = drawnBefore < drawnAfter ? drawnAfter : drawnBefore;
    strip.left = cachedlooks::TruncToLong(lower) - 1;
    strip.width = cachedlooks::TruncToLong(higher - lower) + 2;
    UI_Invalidate(&strip);
}

// --- caches -------------------------------------------------------------------------------------

void UI_ProgressBar::ResetCachesAndInvalidate()
{
    mImages->Drop();
    UI_Invalidate(nullptr);
}

void UI_ProgressBar::ThemeChanged()
{
    ResetCachesAndInvalidate();
}

void UI_ProgressBar::UI_SizeChanged(const RectT<float>& rect)
{
    // The sub-view repaints the whole bar at its new size; the bar end of
    // the old size would leave strips of it unpainted later.
    mLastBarEnd = FloorFloat(BarLength(rect.width));
    InitCacheImages(rect);
}

void UI_ProgressBar::InitCacheImages(const RectT<float>& rect) const
{
    mImages->Init(UI_GetDrawSupplier(), rect, Renderer());
}

void UI_ProgressBar::RenderCacheImages(const RectT<float>& rect) const
{
    mImages->Render(UI_GetDrawSupplier(), rect, Renderer());
}

cachedlooks::RenderFunction UI_ProgressBar::Renderer() const
{
    return [this](Pinxel* context, const RectT<float>& rect, bool full) { RenderLook(context, rect, full); };
}

// --- drawing ------------------------------------------------------------------------------------

void UI_ProgressBar::RenderLook(Pinxel* context, const RectT<float>& r, bool full) const
{
    ScSaveSurfaceState saved(context->GetSurface());
    context->GetSurface()->SetAntiAliasPolicy(pinxel::kAntiAlias);
    const RectT<float> inner = InsetRectByEdges(r, 1, 0, 1, 1);
    if (!full) {
        const RectT<float> t = InsetRectByEdges(r, 2, 1, 2, 2);
        const RectT<float> trough = InsetRectByEdges(r, 2, 3, 2, 3);
        if (HasArea(r))
            utils::DrawRoundedGradient(context, r, 2.5f, ui::GetColor(268), ui::GetColor(269), 0.41f, 90);
        if (HasArea(inner))
            utils::DrawRoundedFill(context, inner, ui::GetColor(270), 2.0f, utils::AllEdges());
        if (t.width >= 2.6f) {
            DrawBand(context, PointT<float>(t.Right(), t.top + 2.6f), 1.3f, t.width, false, true, ui::GetColor(273));
            DrawBand(context, PointT<float>(t.Right(), t.top + 3.6f), 1.3f, t.width, false, true, ui::GetColor(272));
            DrawBand(context, PointT<float>(t.Right(), t.Bottom() - 2.6f), 1.3f, t.width, false, false,
                     ui::GetColor(271));
        }
        if (HasArea(trough))
            utils::DrawRoundedFill(context, trough, ui::GetColor(274), 1.3f, utils::AllEdges());
        return;
    }
    const RectT<float> bar = InsetRectByEdges(r, 2, 1, 2, 2);
    if (HasArea(r))
        utils::DrawRoundedGradient(context, r, 1.3f, ui::GetColor(268), ui::GetColor(269), 0.41f, 90);
    if (HasArea(inner))
        utils::DrawRoundedFill(context, inner, ui::GetColor(270), 2.0f, utils::AllEdges());
    if (HasArea(bar))
        utils::DrawRoundedGradient(context, bar, 2.5f, ui::GetColor(275), ui::GetColor(276), 0.63f, -90);
}

void UI_ProgressBar::UI_Draw(Pinxel* context) const
{
    ZARN_REQUIRE(context != nullptr && context->GetSurface() != nullptr && context->GetSupplier() != nullptr);
    const RectT<float> r = UI_GetLocalRectF(false);
    RectT<long> pixels;
    RoundRectToLong(pixels, r, kRoundOutward);
    if (!context->GetSurface()->IsWithinClipBounds(pixels))
        return;
    // The bar ends on a pixel edge, where the clip's pixel centres put it
    // anyway: the looks then reach the device one to one.
    const float b = float(RoundToLong(BarLength(r.width)));
    Part empty, full;
    empty.Add(RectT<float>(r.left + b, r.top, r.width - b, r.height));
    full.Add(RectT<float>(r.left, r.top, b, r.height));

    mImages->Draw(context, r, empty, full, Renderer());
}

} // namespace controls
} // namespace zarnui
