/*
 * Turns linear amplitudes into a bar on a 48 dB scale and paints it by cutting two prepared
 * pictures of the whole meter, one unlit and one lit, at the bar end. SetLevel converts the
 * amplitude, applies the fall limit and invalidates just the strip that changed; UI_Draw later
 * recomputes the bar from mLevel and hands the unlit and lit areas to mImages. RenderLook paints
 * the pictures themselves and reads geometry settings and theme colours but not the level, so the
 * setters that change such a setting go through ResetCachesAndInvalidate. mLastBarEnd ties updates
 * together: it holds the bar end that the next SetLevel measures its strip from, and must be
 * renewed whenever the whole meter is invalidated for new geometry.
 */
#include "UI_LevelMeter.h"

#include "CachedLooks_Private.h"
#include "ControlGeometry_Private.h"
#include "DrawingUtils.h"
#include "Localizer.h"
#include "NumberText.h"
#include "UI_GeometryUtils.h"
#include "UI_MouseEvent.h"

#include <boost/make_shared.hpp>

#include <climits>
#include <cmath>
#include <limits>

namespace zarnui {
namespace controls {

using cachedlooks::Part;
using pinxel::ColorRGBA;
using pinxel::Pinxel;
using pinxel::ScSaveSurfaceState;
using pinxel::SurfaceInterface;
using utils::FourEdgeTupleT;

namespace {

const char kOverKey[] = "$$$/zarnui/controls/UI_LevelMeter/Over=Over";

// The span of the scale in dB. FallPerUpdate divides by its own literal 48.0, and the two must
// agree for the bar to fall at the set rate.
const float kScaledB = 48.0f;

// The meter position of an amplitude: 0 dBFS at 1, -48 dB and below at 0.
float PositionOf(float amplitude)
{
    if (!(amplitude > 0)) // NaN too
        return 0;
    const float x = amplitude > 1 ? 1.0f : amplitude;
    // An amplitude of 0.1 is -20 dB, so 28 / 48 gives 0.583. The 1e-8 floor stands for -160 dB,
    // far below the scale, so it does not alter the result: anything under about 0.004 ends at 0
    // anyway.
    const float dB = 20.0f * std::log10(x > 1e-8f ? x : 1e-8f) + kScaledB;
    return dB > 0 ? dB / kScaledB : 0.0f;
}

// The part of the scale the bar may lose in one SetLevel call. The defaults of 20 dB per second
// and 25 updates give 20 / (25 * 48) = 1/60, so a full bar needs 60 updates, or 2.4 seconds, to
// empty.
float FallPerUpdate(float fallbackdBPerSecond, float updatesPerSecond)
{
    // Handled apart because 0 / 0 would give NaN; infinity makes SetLevel drop straight to the new
    // level.
    if (updatesPerSecond == 0 || std::isinf(fallbackdBPerSecond))
        return std::numeric_limits<float>::infinity();
    return float(double(fallbackdBPerSecond) / (double(updatesPerSecond) * 48.0));
}

// NaN fails the first comparison and comes back as low, so a bad product cannot reach the
// geometry.
float Clamp(float v, float low, float high)
{
    if (!(v > low))
        return low;
    return v < high ? v : high;
}

// x87 intermediates are stored first: a product whose rounding decides a
// pixel must be the float every build computes.
float Nearest(float v)
{
    return float(RoundToLong(zarncore::detail::StoreFloat(v)));
}

float Floored(float v)
{
    return FloorFloat(zarncore::detail::StoreFloat(v));
}

// Draws an open line of width 1 through the points in order. points[0] is read without a look at
// count, so there must be at least one point.
void Stroke(Pinxel* context, const PointT<float>* points, int count, const ColorRGBA& colour)
{
    pinxel::PenP pen(context->GetSupplier(), colour, 1.0f);
    pinxel::PathP path(context->GetSupplier());
    path->MoveTo(points[0]);
    for (int i = 1; i < count; ++i)
        path->LineTo(points[i]);
    context->GetSurface()->StrokePath(*pen, *path);
}

} // namespace

// The default thresholds are positions on the scale: 0.625 is -18 dB and 0.9375 is -3 dB.
// mFallPerUpdate is derived from the two rates, so its arguments here must match their initial
// values.
UI_LevelMeter::UI_LevelMeter()
    : mLevel(0), mHeldLevel(0), mCautionThreshold(0.625f), mWarningThreshold(0.9375f), mUpdatesPerSecond(25.0f),
      mFallbackdBPerSecond(20.0f), mFallPerUpdate(FallPerUpdate(20.0f, 25.0f)), mVertical(true),
      mShowClipIndicator(true), mPeakClipped(false), mClipIndicatorSize(kDefaultClipIndicatorSize),
      mThemeChangedFunctions(true), mImages(new cachedlooks::LookPair), mLastBarEnd(0)
{
    UI_SetNodeID("UI_LevelMeter");
    // The listener holds a bare this and does not keep the meter alive, so it must not be called
    // once the meter is gone. mThemeChangedFunctions is the member that ties it to the meter's
    // lifetime.
    const ui::ThemeChangedFunctionP listener =
        boost::make_shared<ui::ThemeChangedFunction>([this]() { ThemeChanged(); });
    mThemeChangedFunctions.Add(listener);
    ui::InstallThemeChangedFunction(listener);
}

// Has to be defined here and not in the header: mImages is a unique_ptr to LookPair, which the
// header only declares, and deleting it needs the complete type.
UI_LevelMeter::~UI_LevelMeter()
{
    mClipResetCallback.reset();
    mContextMenuCallback.reset();
}

// --- values -------------------------------------------------------------------------------------

float UI_LevelMeter::ClipLength(float length) const
{
    if (!mShowClipIndicator)
        return 0;
    const float size = float(mClipIndicatorSize);
    return length > 0 ? (size < length ? size : length) : 0;
}

// Rounds down, and unlike DrawnBar leaves no extra pixels free beside the clip indicator. A
// vertical meter 100 high with a clip size of 4 at level 0.5 gives 96 * 0.5 = 48.
float UI_LevelMeter::BarEnd() const
{
    const RectT<float> r = UI_GetLocalRectF(false);
    const float length = mVertical ? r.height : r.width;
    return Floored((length - ClipLength(length)) * mLevel);
}

// UI_Draw and SetLevel both use this, so the strip that is invalidated matches what gets painted.
// A vertical meter 100 high with a clip size of 4 draws 95 * 0.6 = 57 at level 0.6, and 95 at
// most.
float UI_LevelMeter::DrawnBar(float level) const
{
    const RectT<float> r = UI_GetLocalRectF(false);
    if (mVertical) {
        const float clip = ClipLength(r.height);
        return Clamp(Nearest((r.height - (clip + 1)) * level), 0, r.height);
    }
    const float clip = ClipLength(r.width);
    // At width 100, clip 4 and level 1 this gives 96; only 4 pixels would remain where 6 are
    // required, so the bar is cut to 94. In a meter narrower than clip + 2 the cut goes negative,
    // which the final Clamp turns into 0.
    float bar = Nearest((r.width - clip) * level);
    // The last clip + 2 pixels are never lit by the bar.
    if (clip + 2 > r.width - bar)
        bar = r.width - (clip + 2);
    return Clamp(bar, 0, r.width);
}

void UI_LevelMeter::SetLevel(float amplitude)
{
    const float p = PositionOf(amplitude);
    // Must be taken before mLevel changes, since it is the length now on the screen.
    const float before = DrawnBar(mLevel);
    if (mHeldLevel <= p) {
        mHeldLevel = p;
    } else {
        // With the default rates a bar held at 1 with a new position of 0.5 goes to 0.983, and
        // stops at 0.5 once a further fall would pass it.
        const double fallen = mHeldLevel - double(mFallPerUpdate);
        mHeldLevel = fallen > p ? fallen : p; // an infinite fall drops to p
    }
    if (!(mHeldLevel > 0))
        mHeldLevel = 0;
    else if (mHeldLevel > 1)
        mHeldLevel = 1;
    mLevel = float(mHeldLevel);

    const RectT<float> local = UI_GetLocalRectF(false);
    RectT<long> strip;
    // Starts as the whole meter; the branches below narrow it only along the bar, so the strip
    // keeps the full thickness.
    RoundRectToLong(strip, local, kRoundOutward);
    const float end = BarEnd();
    const float change = std::fabs(end - mLastBarEnd);
    // Both ends come out of Floored as whole numbers, so a change below 1 means they are equal,
    // and mLastBarEnd stays right on the path further down that does not store it.
    if (change >= 1.0f) {
        if (mVertical) {
            const float higher = end > mLastBarEnd ? end : mLastBarEnd;
            // The bar grows upwards, so its end is measured from the bottom. Going from 48 to 60
            // in a height of 100 gives top 39 and height 14, rows 39 to 52, which cover the
            // changed rows 40 to 51 with a margin.
            strip.top = cachedlooks::TruncToLong(local.height - higher) - 1;
            strip.height = cachedlooks::TruncToLong(change + 1.0f) + 1;
        } else {
            const float lower = end < mLastBarEnd ? end : mLastBarEnd;
            strip.left = cachedlooks::TruncToLong(lower);
            strip.width = cachedlooks::TruncToLong(change + 1.0f);
        }
        UI_Invalidate(&strip);
        mLastBarEnd = end;
        return;
    }
    // The bar end the strips follow moved less than a pixel, but the bar as
    // drawn is rounded on a scale of its own and may still have moved one:
    // those pixels are repainted too, with one more on either side.
    const float after = DrawnBar(mLevel);
    if (after == before)
        return;
    const float lower = before < after ? before : after;
    const float higher = before < after ? after : before;
    if (mVertical) {
        // A drawn bar going from 57 to 58 in a height of 100 changes row 42; the strip is rows 41
        // to 43.
        strip.top = cachedlooks::TruncToLong(local.height - higher) - 1;
        strip.height = cachedlooks::TruncToLong(higher - lower) + 2;
    } else {
        strip.left = cachedlooks::TruncToLong(lower) - 1;
        strip.width = cachedlooks::TruncToLong(higher - lower) + 2;
    }
    UI_Invalidate(&strip);
}

void UI_LevelMeter::Reset()
{
    // Both values have to go: SetLevel falls from mHeldLevel, so a value left there would bring
    // the old bar back at the next update. The clip indicator is not touched.
    mLevel = 0;
    mHeldLevel = 0;
    // What the whole repaint shows is where the next update starts from.
    mLastBarEnd = 0;
    UI_Invalidate(nullptr);
}

void UI_LevelMeter::SetThreshold(float position, float* threshold)
{
    // Finite but out-of-range positions pass, and so does a caution threshold above the warning
    // one; RenderLook sorts these out when it sizes the zones.
    ZARN_REQUIRE(std::isfinite(position));
    if (position == *threshold)
        return;
    *threshold = position;
    ResetCachesAndInvalidate();
}

void UI_LevelMeter::SetCautionThreshold(float position)
{
    SetThreshold(position, &mCautionThreshold);
}

void UI_LevelMeter::SetWarningThreshold(float position)
{
    SetThreshold(position, &mWarningThreshold);
}

void UI_LevelMeter::SetFallbackAndUpdateRate(float fallbackdBPerSecond, float updatesPerSecond)
{
    // NaN fails these comparisons while infinity passes, which is how an instant release is
    // requested. Nothing is repainted, as the new fall matters only from the next SetLevel.
    ZARN_REQUIRE(fallbackdBPerSecond >= 0 && updatesPerSecond >= 0);
    mFallbackdBPerSecond = fallbackdBPerSecond;
    mUpdatesPerSecond = updatesPerSecond;
    mFallPerUpdate = FallPerUpdate(fallbackdBPerSecond, updatesPerSecond);
}

void UI_LevelMeter::SetOrientation(bool vertical)
{
    if (vertical == mVertical)
        return;
    mVertical = vertical;
    ResetCachesAndInvalidate();
}

void UI_LevelMeter::SetShowClipIndicator(bool show)
{
    if (show == mShowClipIndicator)
        return;
    mShowClipIndicator = show;
    ResetCachesAndInvalidate();
}

void UI_LevelMeter::SetClipIndicatorSize(unsigned long pixels)
{
    // The limit leaves room for the conversion to long and the size + 1 in SetPeakClipped.
    ZARN_REQUIRE(pixels <= static_cast<unsigned long>(LONG_MAX / 2));
    if (pixels < 2 || pixels == mClipIndicatorSize)
        return;
    mClipIndicatorSize = pixels;
    ResetCachesAndInvalidate();
}

void UI_LevelMeter::SetPeakClipped(bool clipped)
{
    if (clipped == mPeakClipped)
        return;
    // No cache reset is needed: the lit look already contains the lit indicator, and UI_Draw
    // decides whether to show it.
    mPeakClipped = clipped;
    RectT<long> area;
    RoundRectToLong(area, UI_GetLocalRectF(false), kRoundOutward);
    const long size = long(mClipIndicatorSize);
    if (mVertical) {
        area.height = size;
    } else {
        // One pixel wider than the indicator, to match the clip + 1 that UI_Draw lights. At width
        // 100 and size 4 this is columns 95 to 99.
        area.left = area.width - size - 1;
        area.width = size + 1;
    }
    UI_Invalidate(&area);
}

void UI_LevelMeter::SetClipIndicatorResetCallback(const LevelMeterClipResetFunctionP& callback)
{
    mClipResetCallback = callback;
}

void UI_LevelMeter::SetContextMenuHandlerCallback(const LevelMeterContextMenuFunctionP& callback)
{
    mContextMenuCallback = callback;
}

// --- caches -------------------------------------------------------------------------------------

void UI_LevelMeter::ResetCachesAndInvalidate()
{
    // Any setting that RenderLook reads must come through here when it changes, or paints would go
    // on cutting the old pictures.
    mImages->Drop();
    // The whole repaint shows the bar in the new geometry: later updates
    // compare against that.
    mLastBarEnd = BarEnd();
    UI_Invalidate(nullptr);
}

void UI_LevelMeter::ThemeChanged()
{
    ResetCachesAndInvalidate();
}

void UI_LevelMeter::UI_SizeChanged(const RectT<float>& rect)
{
    // The sub-view repaints the whole meter at its new size; the bar end
    // of the old size would leave strips of it unpainted later.
    mLastBarEnd = BarEnd();
    InitCacheImages(rect);
}

// Const even though images may be made, because constness does not reach through the mImages
// pointer.
void UI_LevelMeter::InitCacheImages(const RectT<float>& rect) const
{
    mImages->Init(UI_GetDrawSupplier(), rect, Renderer());
}

void UI_LevelMeter::RenderCacheImages(const RectT<float>& rect) const
{
    mImages->Render(UI_GetDrawSupplier(), rect, Renderer());
}

cachedlooks::RenderFunction UI_LevelMeter::Renderer() const
{
    // Holds a bare this and reads the members when it runs, not when it is made, so a render uses
    // the settings of that moment.
    return [this](Pinxel* context, const RectT<float>& rect, bool lit) { RenderLook(context, rect, lit); };
}

// --- drawing ------------------------------------------------------------------------------------

void UI_LevelMeter::RenderLook(Pinxel* context, const RectT<float>& rect, bool lit) const
{
    // Paints from the outside in, body, frame, trough, zones, bevels and then the dividing lines,
    // each layer over the one before, so the order matters.
    SurfaceInterface* surface = context->GetSurface();
    ScSaveSurfaceState saved(surface);
    surface->SetAntiAliasPolicy(pinxel::kAntiAlias);

    const RectT<float> frame1 = InsetRectByEdges(rect, 1, 0, 1, 1);
    const RectT<float> trough = InsetRectByEdges(rect, 2, 1, 2, 2);
    const float troughLength = mVertical ? trough.height : trough.width;
    const float clip = ClipLength(troughLength);
    // Zones clamped into the trough, whatever the thresholds say.
    const float available = troughLength > clip ? troughLength - clip : 0.0f;
    // With a trough of 100 and a clip of 4, available is 96 and the default thresholds give
    // warning 6, caution 36 - 6 = 30 and normal 60.
    const float warning = Clamp(Nearest((1 - mWarningThreshold) * available), 0, available);
    // Subtracting the warning length after its rounding, and giving normal the remainder, makes
    // the zones meet without gap or overlap. A caution threshold above the warning one gives a
    // negative length here, which becomes 0.
    const float caution = Clamp(Nearest((1 - mCautionThreshold) * available - warning), 0, available - warning);
    const float normal = available - warning - caution;
    const int angle = mVertical ? 90 : 0;
    const float middle = mVertical ? 0.21f : 0.42f;
    // The inner edge of each end zone stays square.
    const FourEdgeTupleT<bool> normalEdges =
        mVertical ? FourEdgeTupleT<bool>(true, false, true, true) : FourEdgeTupleT<bool>(true, true, false, true);
    const FourEdgeTupleT<bool> warningEdges =
        mVertical ? FourEdgeTupleT<bool>(true, true, true, false) : FourEdgeTupleT<bool>(false, true, true, true);

    RectT<float> clipArea, warningZone, cautionZone, normalZone;
    // Vertical zones are laid from the top, clip first; horizontal ones from the left, clip last.
    // Either way the clip area sits at the loud end.
    if (mVertical) {
        const float x = trough.left, w = trough.width;
        clipArea = RectT<float>(x, trough.top, w, clip);
        warningZone = RectT<float>(x, trough.top + clip, w, warning);
        cautionZone = RectT<float>(x, warningZone.top + warning, w, caution);
        normalZone = RectT<float>(x, cautionZone.top + caution, w, normal);
    } else {
        const float y = trough.top, h = trough.height;
        normalZone = RectT<float>(trough.left, y, normal, h);
        cautionZone = RectT<float>(normalZone.left + normal, y, caution, h);
        warningZone = RectT<float>(cautionZone.left + caution, y, warning, h);
        clipArea = RectT<float>(trough.left + troughLength - clip, y, clip, h);
    }

    if (HasArea(rect))
        utils::DrawRoundedGradient(context, rect, 3, ui::GetColor(14), ui::GetColor(15), 0.42f, 90);
    if (HasArea(frame1))
        utils::DrawRoundedGradient(context, frame1, 2, ui::GetColor(257), ui::GetColor(258), middle, -90);
    if (!HasArea(trough))
        return;
    utils::DrawRoundedFill(context, trough, ui::GetColor(259), 1, utils::AllEdges());
    // The zones and the clip fill are the only differences between the looks. Frame, bevels and
    // lines are the same in both, so they run on unbroken across the cut at the bar end.
    if (lit) {
        if (HasArea(normalZone))
            utils::DrawRoundedGradient(context, normalZone, 1, ui::GetColor(262), ui::GetColor(263), 0.3f, angle,
                                       normalEdges);
        if (HasArea(cautionZone))
            FillRectColor(context, cautionZone, ui::GetColor(266));
        if (HasArea(warningZone))
            utils::DrawRoundedGradient(context, warningZone, 1, ui::GetColor(264), ui::GetColor(265), 0.53f, angle,
                                       warningEdges);
    }
    // The bevel slivers along the trough's long sides.
    if (troughLength >= 2) {
        if (mVertical) {
            DrawBand(context, PointT<float>(trough.left + 2, trough.top), 1, trough.height, true, true,
                     ui::GetColor(260));
            DrawBand(context, PointT<float>(trough.Right() - 2, trough.top), 1, trough.height, true, false,
                     ui::GetColor(261));
        } else {
            DrawBand(context, PointT<float>(trough.Right(), trough.top + 2), 1, trough.width, false, true,
                     ui::GetColor(260));
            DrawBand(context, PointT<float>(trough.Right(), trough.Bottom() - 2), 1, trough.width, false, false,
                     ui::GetColor(261));
        }
    }
    if (!mShowClipIndicator || !HasArea(clipArea))
        return;
    // Filled whatever mPeakClipped says, since this picture is kept while that flag changes.
    if (lit) {
        ScSaveSurfaceState clipState(surface);
        utils::DrawRoundedGradient(context, clipArea, 1, ui::GetColor(264), ui::GetColor(265), 0.53f, angle,
                                   warningEdges);
    }
    // Two lines with a one-pixel notch in their middle part the clip area
    // from the warning zone.
    for (int line = 0; line < 2; ++line) {
        const ColorRGBA colour = ui::GetColor(line == 0 ? 257 : 260);
        if (mVertical) {
            // The half pixel puts a line of width 1 on exactly one row when the trough starts on a
            // whole pixel. With a clip of 4 the lines fall on the last clip row and the first row
            // after it.
            const float y = trough.top + clip - 0.5f + float(line);
            // The notch is two pixels wide with its tip in the centre: a trough 16 wide has mid at
            // 7 and the tip at 8. In both orientations it points into the warning zone.
            const float mid = trough.left + (trough.width - 2) / 2;
            const PointT<float> points[] = {PointT<float>(trough.left, y), PointT<float>(mid, y),
                                            PointT<float>(mid + 1, y + 1), PointT<float>(mid + 2, y),
                                            PointT<float>(trough.Right(), y)};
            Stroke(context, points, 5, colour);
        } else {
            const float x = trough.Right() - clip + 0.5f + float(line);
            const float mid = trough.top + (trough.height - 2) / 2;
            const PointT<float> points[] = {PointT<float>(x, trough.top), PointT<float>(x, mid),
                                            PointT<float>(x - 1, mid + 1), PointT<float>(x, mid + 2),
                                            PointT<float>(x, trough.Bottom())};
            Stroke(context, points, 5, colour);
        }
    }
}

void UI_LevelMeter::UI_Draw(Pinxel* context) const
{
    ZARN_REQUIRE(context != nullptr && context->GetSurface() != nullptr && context->GetSupplier() != nullptr);
    const RectT<float> r = UI_GetLocalRectF(false);
    RectT<long> pixels;
    // Rounded outward so that a pixel covered only in part still counts when the clip bounds are
    // tested.
    RoundRectToLong(pixels, r, kRoundOutward);
    if (!context->GetSurface()->IsWithinClipBounds(pixels))
        return;
    const float w = r.width, h = r.height;
    const float clip = ClipLength(mVertical ? h : w);
    const float bar = DrawnBar(mLevel);

    Part unlit, lit;
    if (mVertical) {
        // At height 100 with a bar of 57, the unlit part takes the top 43 rows and the lit part
        // the rest.
        unlit.Add(RectT<float>(r.left, r.top, w, h - bar));
        lit.Add(RectT<float>(r.left, r.top + h - bar, w, bar));
        if (mShowClipIndicator && mPeakClipped)
            lit.Add(RectT<float>(r.left, r.top, w, clip));
    } else {
        unlit.Add(RectT<float>(r.left + bar, r.top, w - bar, h));
        lit.Add(RectT<float>(r.left, r.top, bar, h));
        // DrawnBar keeps the last clip + 2 pixels free, so one unlit pixel stays between a full
        // bar and this strip: at width 100 and clip 4 the bar ends at 94 and the strip starts at
        // 95.
        if (mShowClipIndicator && mPeakClipped)
            lit.Add(RectT<float>(r.left + w - (clip + 1), r.top, clip + 1, h));
    }

    mImages->Draw(context, r, unlit, lit, Renderer());
}

// --- mouse --------------------------------------------------------------------------------------

bool UI_LevelMeter::UI_DoMouseEvent(ui::UI_Node*, const ui::MouseEvent& event)
{
    if (event.IsAction(ui::MouseEvent::kActionMove)) {
        const RectT<float> r = UI_GetLocalRectF(false);
        const PointT<float> p = event.GetPosition();
        const float size = mShowClipIndicator ? float(mClipIndicatorSize) : 0.0f;
        float value = 0;
        if (mVertical) {
            const float a = r.height - size - 1;
            // Undoes the mapping of DrawnBar, with the same clip size + 1 left out at the top. At
            // height 105 and size 4, a is 100, and y = 30 gives 0.75 * 48 - 48 = -12 dB. A meter
            // too short for a scale keeps the value 0.
            if (a > 0)
                value = (1 - (p.y - size - 1) / a) * kScaledB - kScaledB;
        } else {
            const float a = r.width - size;
            if (a > 0)
                value = p.x / a * kScaledB - kScaledB;
        }
        // Positive values arise where the pointer is beyond the loud end of the scale, over the
        // clip indicator; there a word replaces the number.
        const UTF16String text = value > 0 ? zarncore::config::Localizer::Get().Localize(kOverKey)
                                           : zarncore::utility::NumberToString(double(value)) + UTF16String(L" dB");
        // Moves that give the same text leave the tooltip alone.
        if (text != UI_GetToolTip()) {
            if (!UI_GetToolTip().empty())
                UI_DisplayToolTip(true);
            UI_SetToolTip(text);
        }
        return false;
    }
    if (event.IsLeftButtonSingleDown()) {
        // Holds a reference for the length of the call, so the meter survives a callback that
        // releases the last other one.
        const intrusive_ptr<UI_LevelMeter> self(this);
        // Done before the callback, which therefore sees IsPeakClipped() as false and may light
        // the indicator again. The callback runs even if the indicator was not lit.
        SetPeakClipped(false);
        // A copy: the callback may replace itself.
        const LevelMeterClipResetFunctionP callback = mClipResetCallback;
        // The pointer may be null, and a boost::function that is set but empty would throw when
        // called.
        if (callback && !callback->empty())
            (*callback)(self);
        return true;
    }
    if (event.IsContextMenuClick()) {
        // Reference and copy serve the same purpose as for the left click; the clip indicator
        // keeps its state here.
        const intrusive_ptr<UI_LevelMeter> self(this);
        const LevelMeterContextMenuFunctionP callback = mContextMenuCallback;
        if (callback && !callback->empty())
            (*callback)(self, event);
        return true;
    }
    return false;
}

} // namespace controls
} // namespace zarnui
