#include "UI_Slider.h"

#include "CachedLooks_Private.h"

#include "UI_GeometryUtils.h"
#include "UI_MessageHandler.h"
#include "UI_MouseEvent.h"
#include "UI_NodeManager.h"

#include "ErrorSupport.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace zarnui {
namespace controls {

namespace {

bool IsHorizontalDirection(SliderDirection direction) { return direction < kSliderYPointerLeft; }

// The thumb as child 0, or null: for work that must not raise.
const UI_ControlView* FindThumb(const ui::UI_Node& slider)
{
    return slider.ChildSize() > 0 ? dynamic_cast<const UI_ControlView*>(slider.ChildGet(0).get()) : nullptr;
}

// What a slider's track looks depend on besides its pixel size, supplier
// and theme: the words its looks are shared by.
std::vector<std::uint32_t> TrackLookWords(SliderDirection direction, bool frame, const RectT<float>& local,
                                          const RectT<float>& drawRect)
{
    const float values[] = {local.width, local.height, drawRect.left - local.left, drawRect.top - local.top,
                            drawRect.width, drawRect.height};
    std::vector<std::uint32_t> words;
    words.push_back(std::uint32_t(direction));
    words.push_back(frame ? 1u : 0u);
    for (float v : values) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        words.push_back(bits);
    }
    return words;
}

} // namespace

// --- UI_Slider --------------------------------------------------------------------------------

UI_Slider::UI_Slider(SliderDirection direction, bool frame)
    : UI_SliderT<double>(IsHorizontalDirection(direction)), mDirection(direction), mFrame(frame),
      mPlacedRange(0, 0), mPlacedKnown(false), mHoldingThumbRepaints(false), mThumbMovePending(false),
      mPendingFromRect(0, 0, 0, 0), mPendingFromShown(false), mThemeChangedFunctions(true),
      mTrackLooks(new cachedlooks::LookPair)
{
    UI_SetNodeID("UI_Slider");
    InstallSliderThumb(new UI_SliderThumb(direction, frame));
    SetBackgroundClickBehavior(kSliderBackgroundClickJumps);
    // The first listener: every step of a drag that moved the range ends in
    // a change message, and the thumb's move is repainted before a host's
    // listener may paint.
    UI_Slider* self = this;
    NotifyWhenChangedInteractively(
        boost::make_shared<ui::UI_MessageFunction>([self](ui::UI_Message*) { self->RepaintPendingThumbMove(); }));
    // The owning list empties the listener when the slider goes.
    const ui::ThemeChangedFunctionP listener = boost::make_shared<ui::ThemeChangedFunction>([self]() {
        self->DropTrackLooks();
        self->UI_SliderT<double>::UI_Invalidate(nullptr);
    });
    mThemeChangedFunctions.Add(listener);
    ui::InstallThemeChangedFunction(listener);
}

UI_Slider::~UI_Slider() {}

void UI_Slider::DropTrackLooks()
{
    mTrackLooks->Drop();
}

void UI_Slider::UI_SizeChanged(const RectT<float>& rect)
{
    // A new size renders the looks anew at the next paint.
    DropTrackLooks();
    UI_SliderT<double>::UI_SizeChanged(rect);
}

void UI_Slider::SetValue(double value)
{
    SetValueRange(Range(value, value));
    // A host may set the value in the middle of a drag.
    RepaintPendingThumbMove();
}

double UI_Slider::GetValue() const
{
    return GetValueRange().first;
}

void UI_Slider::SetDirection(SliderDirection direction)
{
    mDirection = direction;
    DropTrackLooks();
    InstallSliderThumb(new UI_SliderThumb(direction, mFrame));
    SetHorizontal(IsHorizontalDirection(direction));
    UpdateThumb();
    // The track turns with the direction.
    UI_SliderT<double>::UI_Invalidate(nullptr);
}

float UI_Slider::GetRecommendedSize(SliderDirection direction, bool frame)
{
    switch (direction) {
    case kSliderXPointerUp:
    case kSliderXPointerDown:
        return frame ? 27.0f : 18.0f;
    case kSliderXPointerUpAndDown:
        return frame ? 27.0f : 25.0f;
    case kSliderYPointerLeft:
    case kSliderYPointerRight:
        return frame ? 29.0f : 17.0f;
    case kSliderYPointerLeftAndRight:
        return frame ? 29.0f : 24.0f;
    }
    return 0.0f;
}

float UI_Slider::GetDefaultSize(SliderDirection direction, bool frame)
{
    return GetRecommendedSize(direction, frame);
}

float UI_Slider::GetDefaultDoublePointerSize(SliderDirection direction, bool frame)
{
    return GetRecommendedSize(direction, frame);
}

RectT<float> UI_Slider::GetSlideableRect() const
{
    RectT<float> r = UI_GetLocalRectF(false);
    if (!mFrame)
        return r;
    // The frame keeps room for the pointer at the start of the axis and for
    // the pointer and its shadow at the end.
    const PointT<float> inset = GetSliderPointerSize(IsVertical());
    if (IsHorizontal()) {
        r.left += inset.x;
        r.width -= inset.x + inset.y;
    } else {
        r.top += inset.x;
        r.height -= inset.x + inset.y;
    }
    return r;
}

float UI_Slider::GetMinThumbSize() const
{
    const double base = IsHorizontal() ? 13.0 : 14.0;
    const double recommended = GetRecommendedSize(mDirection, mFrame);
    const RectT<float> local = UI_GetLocalRectF(false);
    const double thickness = IsHorizontal() ? local.height : local.width;
    // An unknown direction recommends no size: its thumb keeps the base
    // length rather than one divided by 0.
    if (thickness == 0 || recommended == 0)
        return float(base);
    // Rounded in double: a thickness far beyond an int still gives a length.
    return float(std::floor(base * thickness / recommended + 0.5));
}

RectT<float> UI_Slider::GetSlideableDrawRect() const
{
    RectT<float> r = GetSlideableRect();
    const float m = GetMinThumbSize();
    if (IsHorizontal()) {
        r.left += m * 0.5f;
        r.width -= m;
    } else {
        r.top += m * 0.5f;
        r.height -= m;
    }
    return r;
}

void UI_Slider::DrawSlider(Flags<unsigned long> state, bool valueUnknown, SliderDirection direction,
                           const RectT<float>& slideableDrawRect, pinxel::Pinxel* context,
                           const RectT<float>& controlRect, bool frame)
{
    DrawSliderTrack(state, valueUnknown, direction, slideableDrawRect, controlRect, frame, context);
}

void UI_Slider::DrawThumb(Flags<unsigned long> state, bool, SliderDirection direction, float,
                          const RectT<float>& rect, pinxel::Pinxel* context, bool frame)
{
    DrawSliderThumb(state, direction, rect, frame, context);
}

void UI_Slider::UI_Draw(pinxel::Pinxel* context) const
{
    ZARN_REQUIRE(context != nullptr && context->GetSurface() != nullptr && context->GetSupplier() != nullptr);
    const RectT<float> local = UI_GetLocalRectF(false);
    // Only the part that is to be painted is copied from the look.
    const RectT<long> clip = context->GetSurface()->GetClipBounds();
    const float left = std::max(local.left, float(clip.left)), top = std::max(local.top, float(clip.top));
    const float right = std::min(local.left + local.width, float(clip.left + clip.width));
    const float bottom = std::min(local.top + local.height, float(clip.top + clip.height));
    if (right > left && bottom > top) {
        const RectT<float> shown(left, top, right - left, bottom - top);
        // The painter tells the two looks apart by the disabled bit and the
        // unknown value alone.
        const bool inactive = IsValueUnknown() || GetControlState(true).IsSet(kStateDisabled);
        cachedlooks::Part active, dimmed;
        (inactive ? dimmed : active).Add(shown);
        const RectT<float> drawRect = GetSlideableDrawRect();
        const SliderDirection direction = mDirection;
        const bool frame = mFrame;
        // The track's looks are the same for every slider of this size,
        // direction, frame and track place: a window of many renders each
        // look once.
        mTrackLooks->ShareBy(TrackLookWords(direction, frame, local, drawRect));
        mTrackLooks->Draw(context, local, active, dimmed,
                          [&](pinxel::Pinxel* c, const RectT<float>& r, bool second) {
                              const RectT<float> d(drawRect.left + r.left - local.left,
                                                   drawRect.top + r.top - local.top, drawRect.width,
                                                   drawRect.height);
                              DrawSlider(second ? kStateDisabled : 0, false, direction, d, c, r, frame);
                          });
    }
    UI_SliderT<double>::UI_Draw(context);
}

bool UI_Slider::UI_InvalidateOnKeyboardFocusChange(bool) const
{
    return true;
}

bool UI_Slider::UI_InvalidateOnMouseOverChange(bool) const
{
    return !IsDisabled();
}

void UI_Slider::UI_Invalidate(const RectT<long>* rect)
{
    if (mHoldingThumbRepaints)
        return;
    // The model invalidates the whole slider for each new value and then
    // places the thumb; the track does not change with a known value, so the
    // thumb's leaving its old place and taking its new one is all there is
    // to repaint. Without a thumb nothing follows, so the whole goes.
    if (!rect && IsValueKnown() && mPlacedKnown && GetValueRange() != mPlacedRange && FindThumb(*this))
        return;
    UI_SliderT<double>::UI_Invalidate(rect);
}

bool UI_Slider::IsThumbDragRunning() const
{
    const ui::UI_NodeManager* m = ui::UI_NodeManager::GetConst();
    return m && IsSliderThumbCaptured(m->GetActiveInputCapture(this));
}

void UI_Slider::UpdateThumb()
{
    const UI_ControlView* thumb = FindThumb(*this);
    if (!thumb || !IsThumbDragRunning()) {
        RepaintPendingThumbMove();
        UI_SliderT<double>::UpdateThumb();
    } else {
        if (!mThumbMovePending) {
            mPendingFromRect = thumb->UI_GetLocalRectF(true);
            mPendingFromShown = thumb->UI_IsShown();
            mThumbMovePending = true;
        }
        struct ScHold {
            bool& held;
            explicit ScHold(bool& h) : held(h) { held = true; }
            ~ScHold() { held = false; }
        } hold(mHoldingThumbRepaints);
        UI_SliderT<double>::UpdateThumb();
    }
    mPlacedRange = GetValueRange();
    mPlacedKnown = IsValueKnown();
}

void UI_Slider::RepaintPendingThumbMove()
{
    if (!mThumbMovePending)
        return;
    mThumbMovePending = false;
    const UI_ControlView* thumb = FindThumb(*this);
    if (!thumb) {
        UI_SliderT<double>::UI_Invalidate(nullptr);
        return;
    }
    const RectT<float> now = thumb->UI_GetLocalRectF(true);
    const bool shown = thumb->UI_IsShown();
    if (now == mPendingFromRect && shown == mPendingFromShown)
        return;
    for (const auto& place : {std::make_pair(mPendingFromRect, mPendingFromShown), std::make_pair(now, shown)}) {
        if (!place.second)
            continue;
        const RectT<long> area(place.first, kRoundOutward);
        UI_SliderT<double>::UI_Invalidate(&area);
    }
}

// --- UI_SliderThumb ---------------------------------------------------------------------------

UI_SliderThumb::UI_SliderThumb(SliderDirection direction, bool frame) : mDirection(direction), mFrame(frame)
{
    UI_SetNodeID("UI_SliderThumb");
}

UI_SliderThumb::~UI_SliderThumb() {}

bool UI_SliderThumb::UI_DoMouseEvent(ui::UI_Node*, const ui::MouseEvent&)
{
    return false;
}

void UI_SliderThumb::UI_Draw(pinxel::Pinxel* context) const
{
    const UI_Slider* slider = nullptr;
    for (const ui::UI_Node* n = UI_GetParentNode(); n && !slider; n = n->UI_GetParentNode())
        slider = dynamic_cast<const UI_Slider*>(n);
    CheckedCast<const UI_Slider>(slider, kInvalidTypeConversionKey, zarncore::config::kFacilityUtility, 21);
    Flags<unsigned long> state = GetControlState(true);
    // The drag is the slider's capture, which takes the roll-over look from
    // the thumb: the thumb shows it again while it is dragged.
    if (const ui::UI_NodeManager* m = ui::UI_NodeManager::GetConst())
        if (slider->IsSliderThumbCaptured(m->GetInputCapture()))
            state.Set(kStateMouseOver, true);
    if (slider->GetControlState(true).IsSet(kStateKeyboardFocus))
        state.Set(kStateKeyboardFocus, true);
    DrawSliderThumb(state, mDirection, UI_GetLocalRectF(false), mFrame, context);
}

} // namespace controls
} // namespace zarnui
