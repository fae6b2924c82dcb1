/*
 * Models a value range within an extent, places a thumb for it along one axis and turns mouse,
 * wheel, key and timer input into moves of the range. Changes of the range go through StoreRange,
 * which stores it, has UpdateThumb lay out child 0 and sees to the repaint, so a thumb must be
 * installed first. A press starts a capture that holds the slider: one kind drags the thumb, the
 * other pages on a timer. Both open an interactive change in Begin and close it in End through
 * EndGesture, which restores the starting range after a cancel. Wheel and keys use DoScroll, a
 * complete change in one call.
 */
#include "UI_SliderT.h"

#include "UI_KeyboardEvent.h"
#include "UI_MouseEvent.h"
#include "UI_NodeManager.h"

#include "ErrorSupport.h"

#include <algorithm>
#include <cmath>

namespace zarnui {
namespace controls {

using ui::KeyboardCode;
using ui::KeyboardEvent;
using ui::MouseEvent;
using ui::UI_NodeManager;

namespace {

// A mask tested with &, so other modifiers held at the same time do not hide it.
const unsigned char kShiftKey = 2;

// The paging repeat the slider asks for, in seconds.
const float kPagingRepeatInterval = 0.05f;

// Nearest whole number, halves upward, kept in floating point: a thumb is
// placed along a rectangle that may be wider than an int reaches.
double RoundHalfUp(double x) { return std::floor(x + 0.5); }

// Refuses NaN and infinities. It checks arguments and also catches sums that overflowed: two
// finite doubles such as 1.7e308 and 1.7e308 add up to infinity.
template <class T>
bool IsFiniteRange(const std::pair<T, T>& r)
{
    return std::isfinite(r.first) && std::isfinite(r.second);
}

// The thumb as child 0, or null: for work that must not raise, such as the
// end of a gesture.
UI_ControlView* FindThumb(ui::UI_Node& slider)
{
    return slider.ChildSize() > 0 ? dynamic_cast<UI_ControlView*>(slider.ChildGet(0).get()) : nullptr;
}

// The capture stores its slider as a plain node; the checked cast brings back the typed slider and
// raises if the node is not a slider of this number type.
template <class T>
UI_SliderT<T>* SliderOfCapture(const ui::InputCapture& capture)
{
    return CheckedCast<UI_SliderT<T>>(capture.GetNode().get(), kInvalidTypeConversionKey,
                                      zarncore::config::kFacilityUtility, 21);
}

} // namespace

// --- UI_SliderT -------------------------------------------------------------------------------

template <class T>
UI_SliderT<T>::UI_SliderT(bool horizontal)
    : mHorizontal(horizontal), mValueRange(T(0), T(0)), mExtent(T(0), T(0)), mPageSize(0), mLineSize(0),
      mBackgroundClickBehavior(kSliderBackgroundClickPages)
{
    // No thumb is made here, so whatever goes through GetSliderThumb raises until
    // InstallSliderThumb has run. The extent 0 to 0 is empty, which keeps IsSlideable false, and
    // page and line sizes of 0 leave the steps to StepSize.
    UI_SetNodeID("UI_SliderT");
}

template <class T>
UI_SliderT<T>::~UI_SliderT()
{
}

template <class T>
typename UI_SliderT<T>::Range UI_SliderT<T>::GetValueRange() const
{
    return mValueRange;
}

// The two ends may be equal, which is how a single value is held, and the range may lie outside
// the extent: it is stored as given and UpdateThumb hides the thumb.
template <class T>
void UI_SliderT<T>::SetValueRange(Range range)
{
    ZARN_REQUIRE(IsFiniteRange(range) && range.first <= range.second);
    // Raises on a slider without its thumb before anything is stored.
    GetSliderThumb();
    StoreRange(range);
}

template <class T>
typename UI_SliderT<T>::Range UI_SliderT<T>::GetExtent() const
{
    return mExtent;
}

template <class T>
void UI_SliderT<T>::SetExtent(Range extent)
{
    // Unlike a value range, an extent is not checked for order. An empty or reversed one is stored
    // and makes IsSlideable false, which hides the thumb. The value range is not clamped to the
    // new extent.
    ZARN_REQUIRE(IsFiniteRange(extent));
    GetSliderThumb();
    if (SetAndInvalidate(*this, extent, mExtent))
        UpdateThumb();
}

template <class T>
T UI_SliderT<T>::GetPageSize() const
{
    return mPageSize;
}

template <class T>
void UI_SliderT<T>::SetPageSize(T size)
{
    // 0 is allowed and means that StepSize derives the page from the range or the extent.
    ZARN_REQUIRE(std::isfinite(size) && size >= 0);
    mPageSize = size;
}

template <class T>
T UI_SliderT<T>::GetLineSize() const
{
    return mLineSize;
}

template <class T>
void UI_SliderT<T>::SetLineSize(T size)
{
    ZARN_REQUIRE(std::isfinite(size) && size >= 0);
    mLineSize = size;
}

template <class T>
SliderBackgroundClickBehavior UI_SliderT<T>::GetBackgroundClickBehavior() const
{
    return mBackgroundClickBehavior;
}

template <class T>
void UI_SliderT<T>::SetBackgroundClickBehavior(SliderBackgroundClickBehavior behavior)
{
    mBackgroundClickBehavior = behavior;
}

template <class T>
bool UI_SliderT<T>::IsHorizontal() const
{
    return mHorizontal;
}

template <class T>
bool UI_SliderT<T>::IsVertical() const
{
    return !mHorizontal;
}

template <class T>
void UI_SliderT<T>::SetHorizontal(bool horizontal)
{
    // Stores the axis only. The thumb keeps its old place until the next UpdateThumb, so a caller
    // that turns the slider has to follow up with one, as UI_Slider::SetDirection does.
    mHorizontal = horizontal;
}

// Tells whether there is anywhere to slide to. With an extent of 0 to 100, the range 0 to 20 is
// slideable; 0 to 100 fills the extent and -5 to 15 sticks out of it, so neither is.
template <class T>
bool UI_SliderT<T>::IsSlideable() const
{
    const T a = mValueRange.first, b = mValueRange.second;
    const T lo = mExtent.first, hi = mExtent.second;
    return IsValueKnown() && a >= lo && b <= hi && !(a == lo && b == hi) && hi > lo;
}

// Returns whether the range changed; an equal range neither moves nor repaints anything. The first
// path repaints through SetValueAndInvalidate and serves an unknown value too, which the
// thumb-only path must not see, since the change to known has to be recorded.
template <class T>
bool UI_SliderT<T>::StoreRange(Range range)
{
    if (IsValueUnknown() || !RepaintsOnlyThumbOnValueChange()) {
        if (!SetValueAndInvalidate(*this, range, mValueRange))
            return false;
        UpdateThumb();
        return true;
    }
    if (mValueRange == range)
        return false;
    // Slideability and the thumb's place and visibility have to be read before the new range is
    // stored and UpdateThumb moves the thumb; afterwards the area to clear would be lost.
    const bool wasSlideable = IsSlideable();
    const UI_ControlView* thumb = GetSliderThumb();
    const RectT<float> from = thumb->UI_GetLocalRectF(true);
    const bool fromShown = thumb->UI_IsShown();
    mValueRange = range;
    UpdateThumb();
    // A thumb that merely moved needs its two places repainted; when the range starts or stops
    // being slideable, the whole slider is.
    if (IsSlideable() != wasSlideable)
        UI_Invalidate(nullptr);
    else
        InvalidateThumbMove(from, fromShown);
    return true;
}

// A subclass that returns true makes StoreRange repaint just the thumb's old and new places, so
// nothing else it draws may depend on the value.
template <class T>
bool UI_SliderT<T>::RepaintsOnlyThumbOnValueChange() const
{
    return false;
}

// How far a subclass paints beyond the thumb's rectangle, on each side. InvalidateThumbMove widens
// both places by it, so too small a margin leaves traces behind a moving thumb.
template <class T>
float UI_SliderT<T>::GetThumbPaintMargin() const
{
    return 0;
}

template <class T>
void UI_SliderT<T>::InvalidateThumbMove(const RectT<float>& from, bool fromShown)
{
    const UI_ControlView* thumb = GetSliderThumb();
    const float m = GetThumbPaintMargin();
    for (const auto& place : {std::make_pair(from, fromShown), std::make_pair(thumb->UI_GetLocalRectF(true),
                                                                                thumb->UI_IsShown())}) {
        if (!place.second)
            continue;
        // Rounded outward so that partly covered pixels are included: a thumb from 10.4 to 30.4
        // with a margin of 2 covers 8.4 to 32.4 and repaints 8 to 33.
        const RectT<float> r(place.first.left - m, place.first.top - m, place.first.width + 2 * m,
                             place.first.height + 2 * m);
        const RectT<long> area(r, zarncore::kRoundOutward);
        UI_Invalidate(&area);
    }
}

template <class T>
bool UI_SliderT<T>::OffsetScroll(T delta)
{
    ZARN_REQUIRE(std::isfinite(delta));
    // Zero has to stop here: OffsetRange would treat it as a move toward the start and pull a
    // range lying before the extent into it.
    if (delta == 0)
        return false;
    const Range before = mValueRange;
    StoreRange(OffsetRange(mValueRange, delta));
    return mValueRange != before;
}

// Moves both ends by one step, so the length is kept, and cuts the step where the range meets the
// end of the extent. With an extent of 0 to 100, moving 70 to 90 by 20 gives a step of min(20, 10)
// and the range 80 to 100.
template <class T>
typename UI_SliderT<T>::Range UI_SliderT<T>::OffsetRange(Range from, T delta) const
{
    const T step = delta > 0 ? std::min(delta, mExtent.second - from.second)
                             : std::max(delta, mExtent.first - from.first);
    const Range moved(from.first + step, from.second + step);
    // Near the ends of the number type the sum may overflow: such a move is
    // not taken, so the range stays finite.
    return IsFiniteRange(moved) ? moved : from;
}

// A set size wins. Otherwise a page is the range's length, or a fifth of the extent for a single
// value, and a line is a tenth of that: the range 20 to 40 gives 20 and 2, as does a single value
// in 0 to 100. A set page size does not affect a derived line.
template <class T>
T UI_SliderT<T>::StepSize(bool page) const
{
    const T set = page ? mPageSize : mLineSize;
    if (set != 0)
        return set;
    const T length = mValueRange.second - mValueRange.first;
    const T pageSize = length != 0 ? length : (mExtent.second - mExtent.first) / T(5);
    return page ? pageSize : pageSize / T(10);
}

template <class T>
void UI_SliderT<T>::Scroll(bool towardStart, bool page, int count)
{
    if (count == 0)
        return;
    const T step = StepSize(page) * T(count);
    // A large count may overflow the product; the scroll is then dropped.
    if (std::isfinite(step))
        OffsetScroll(towardStart ? -step : step);
}

// For input that is complete in itself, a key or a wheel turn. The range is moved first, so
// listeners find the new value, and a scroll that is already at the end reports nothing.
template <class T>
void UI_SliderT<T>::DoScroll(bool towardStart, bool page, int count)
{
    const Range before = mValueRange;
    Scroll(towardStart, page, count);
    if (mValueRange == before)
        return;
    FinishedUserChange();
    ScBeginAndEndInteractiveChange change(this);
    ContinueInteractiveChange(0);
    change.Finish();
}

// UpdateThumb hides the thumb without moving it, so for a hidden thumb this is the place it last
// had.
template <class T>
RectT<float> UI_SliderT<T>::GetThumbRect() const
{
    return GetSliderThumb()->UI_GetLocalRectF(true);
}

template <class T>
void UI_SliderT<T>::InstallSliderThumb(UI_ControlView* thumb)
{
    ZARN_REQUIRE(thumb != nullptr);
    // Takes a reference at once, so the thumb survives being removed from its old place among the
    // children.
    const intrusive_ptr<ui::UI_Node> newThumb(thumb);
    const intrusive_ptr<ui::UI_Node> previous = ChildSize() > 0 ? ChildGet(0) : intrusive_ptr<ui::UI_Node>();
    if (previous == newThumb)
        return;
    // One of this slider's later children may become its thumb.
    if (thumb->UI_GetParentNode() == this)
        ChildRemove(newThumb);
    // Inserting before removing keeps a thumb at child 0 throughout, where GetSliderThumb looks
    // for it; the previous one is pushed to a later place and then removed by identity.
    ChildInsert(0u, newThumb);
    if (previous)
        ChildRemove(previous);
}

// True just for a thumb drag of this very slider; a paging capture, another slider's drag or a
// null capture gives false.
template <class T>
bool UI_SliderT<T>::IsSliderThumbCaptured(intrusive_ptr<ui::InputCapture> capture) const
{
    const SliderThumbCapture<T>* drag = dynamic_cast<const SliderThumbCapture<T>*>(capture.get());
    return drag && drag->GetNode().get() == this;
}

template <class T>
UI_ControlView* UI_SliderT<T>::GetSliderThumb()
{
    return CheckedCast<UI_ControlView>(ChildSize() > 0 ? ChildGet(0).get() : nullptr, kInvalidTypeConversionKey,
                                       zarncore::config::kFacilityUtility, 21);
}

template <class T>
const UI_ControlView* UI_SliderT<T>::GetSliderThumb() const
{
    return CheckedCast<const UI_ControlView>(ChildSize() > 0 ? ChildGet(0).get() : nullptr,
                                             kInvalidTypeConversionKey, zarncore::config::kFacilityUtility, 21);
}

// This and the next two pick the coordinate, start and length along the slider's axis, so the
// layout and drag arithmetic is written once for both directions.
template <class T>
float UI_SliderT<T>::AlongAxis(const PointT<float>& p) const
{
    return mHorizontal ? p.x : p.y;
}

template <class T>
float UI_SliderT<T>::StartAlongAxis(const RectT<float>& r) const
{
    return mHorizontal ? r.left : r.top;
}

template <class T>
float UI_SliderT<T>::LengthAlongAxis(const RectT<float>& r) const
{
    return mHorizontal ? r.width : r.height;
}

template <class T>
RectT<float> UI_SliderT<T>::GetSlideableRect() const
{
    return UI_GetLocalRectF(false);
}

// The slider's thickness across its axis, so the shortest thumb is a square.
template <class T>
float UI_SliderT<T>::GetMinThumbSize() const
{
    const RectT<float> r = GetSlideableRect();
    return mHorizontal ? r.height : r.width;
}

template <class T>
void UI_SliderT<T>::UpdateThumb()
{
    UI_ControlView* thumb = GetSliderThumb();
    if (!IsSlideable()) {
        thumb->UI_Show(false);
        return;
    }
    const RectT<float> slideable = GetSlideableRect();
    const double length = LengthAlongAxis(slideable);
    const double minimum = GetMinThumbSize();
    // The thumb needs half its minimum length again as room to move: with a minimum of 20 it is
    // hidden on a track shorter than 30.
    if (1.5 * minimum > length) {
        thumb->UI_Show(false);
        return;
    }
    // Worked in double: a float extent never overflows there.
    const double a = double(mValueRange.first), b = double(mValueRange.second);
    const double lo = double(mExtent.first), hi = double(mExtent.second);
    // The thumb takes the share of the track that the range takes of the extent, but no less than
    // the minimum. A track of 200 from 0, an extent of 0 to 100 and the range 20 to 40 give a
    // length of 40. The position then maps free value to free track: 20 / 80 * (200 - 40) = 40.
    const double thumbLength = std::max(RoundHalfUp(length * (b - a) / (hi - lo)), minimum);
    const double freeValue = (hi - lo) - (b - a);
    // Rounding can leave no free value even for a slideable range; the division below needs it
    // positive.
    if (!(freeValue > 0)) {
        thumb->UI_Show(false);
        return;
    }
    const double position = RoundHalfUp(StartAlongAxis(slideable) + (a - lo) / freeValue * (length - thumbLength));
    // A double extent near the ends of its type gives no place.
    if (!std::isfinite(position) || !std::isfinite(thumbLength)) {
        thumb->UI_Show(false);
        return;
    }
    // Starts from the slideable rectangle so that the thumb fills the slider across its axis.
    RectT<float> r = slideable;
    if (mHorizontal) {
        r.left = float(position);
        r.width = float(thumbLength);
    } else {
        r.top = float(position);
        r.height = float(thumbLength);
    }
    thumb->UI_SetLocalRectF(r);
    thumb->UI_Show(true);
}

template <class T>
void UI_SliderT<T>::UI_SizeChanged(const RectT<float>& rect)
{
    UpdateThumb();
    UI_InteractiveControlView::UI_SizeChanged(rect);
}

// The displacement is the total since the drag began and is applied to the base, not to the
// current range. Rounding therefore does not build up, and a pointer that overshoots the end and
// returns finds the same values again.
template <class T>
void UI_SliderT<T>::DoScrollThumb(const PointT<float>& displacement, Flags<unsigned char> modifiers, Range base)
{
    const T freeValue = (mExtent.second - mExtent.first) - (mValueRange.second - mValueRange.first);
    if (!(freeValue > 0))
        return;
    const float freeTrack = LengthAlongAxis(GetSlideableRect()) - LengthAlongAxis(GetThumbRect());
    if (freeTrack == 0)
        return;
    const Range before = mValueRange;
    // The drag's range is the base moved by the displacement, stored once so
    // that a step places and repaints the thumb once.
    const T delta = T(AlongAxis(displacement)) * freeValue / T(freeTrack);
    StoreRange(std::isfinite(delta) && delta != 0 ? OffsetRange(base, delta) : base);
    if (mValueRange != before)
        ContinueInteractiveChange(modifiers);
}

template <class T>
void UI_SliderT<T>::EndGesture(bool cancelled, Range startingRange)
{
    // After a cancel the listeners get one more change step with the range already restored, then
    // the cancel. FinishedUserChange is reported for a completed gesture only.
    if (cancelled) {
        StoreRange(startingRange);
        ContinueInteractiveChange(0);
        CancelInteractiveChange();
    } else {
        FinishInteractiveChange();
        FinishedUserChange();
    }
}

// Puts the thumb's centre under the point by first moving the range to the start, where the
// thumb's centre is measured. With the extent 0 to 100, the range 20 to 40 and a track of 200,
// that centre is 20; a press at 100 is 80 further, which moves the range by 40 to 40 to 60.
template <class T>
void UI_SliderT<T>::ScrollToMousePosition(const PointT<float>& point, Flags<unsigned char> modifiers)
{
    const Range original = mValueRange;
    const T length = mValueRange.second - mValueRange.first;
    const Range atStart(mExtent.first, mExtent.first + length);
    if (IsFiniteRange(atStart))
        StoreRange(atStart);
    const Range start = mValueRange;
    const RectT<float> thumb = GetThumbRect();
    const PointT<float> centre(thumb.left + thumb.width * 0.5f, thumb.top + thumb.height * 0.5f);
    DoScrollThumb(PointT<float>(point.x - centre.x, point.y - centre.y), modifiers, start);
    // DoScrollThumb compares with the range at the start and so reports nothing when it ends
    // there; the move from the original range still has to be reported.
    if (mValueRange == start && start != original)
        ContinueInteractiveChange(modifiers);
}

template <class T>
bool UI_SliderT<T>::UI_DoMouseEvent(ui::UI_Node* target, const MouseEvent& event)
{
    if (IsDisabled())
        return false;
    if (event.GetAction() == MouseEvent::kActionDown && event.IsButton(MouseEvent::kLeftButton)) {
        UI_NodeManager* m = UI_NodeManager::Get();
        if (!m)
            return false;
        // Held: a focus listener or a capture that cancels may let go of the
        // last other reference.
        const intrusive_ptr<UI_SliderT<T>> self(this);
        if (UI_WantsKeyboardFocus())
            UI_GainKeyboardFocus();
        UI_ControlView* thumb = GetSliderThumb();
        if (target == thumb) {
            m->BeginInputCapture(intrusive_ptr<ui::InputCapture>(new SliderThumbCapture<T>(self, event, false)));
            return true;
        }
        if (target != this)
            return false;
        if (mBackgroundClickBehavior == kSliderBackgroundClickPages) {
            // A hidden thumb gives no side to page toward; the press is still consumed.
            if (!thumb->UI_IsShown())
                return true;
            const RectT<float> r = GetThumbRect();
            const bool towardStart = StartAlongAxis(r) + LengthAlongAxis(r) * 0.5f > AlongAxis(event.GetPosition());
            m->BeginInputCapture(intrusive_ptr<ui::InputCapture>(
                new SliderPagingCapture<T>(self, event, towardStart, kPagingRepeatInterval)));
        } else if (mBackgroundClickBehavior == kSliderBackgroundClickJumps) {
            m->BeginInputCapture(intrusive_ptr<ui::InputCapture>(new SliderThumbCapture<T>(self, event, true)));
        }
        return true;
    }
    if (event.GetAction() == MouseEvent::kActionWheel && event.GetMouseWheelDelta() != 0) {
        // A positive wheel delta scrolls toward the start, and its size is the number of lines: -3
        // moves three lines toward the end.
        const int delta = event.GetMouseWheelDelta();
        DoScroll(delta > 0, false, delta > 0 ? delta : -delta);
        return true;
    }
    return false;
}

template <class T>
bool UI_SliderT<T>::UI_DoKeyboardEvent(ui::UI_Node*, const KeyboardEvent& event)
{
    if (IsDisabled() || !event.IsActionKeyDown())
        return false;
    const bool page = (event.GetModKey().Get() & kShiftKey) != 0;
    // Both axes answer to all four arrows. A handled arrow is consumed even when the range is
    // already at its end.
    if (event.CompareCode(KeyboardCode(ui::kKeyUp)) || event.CompareCode(KeyboardCode(ui::kKeyLeft))) {
        DoScroll(true, page, 1);
        return true;
    }
    if (event.CompareCode(KeyboardCode(ui::kKeyDown)) || event.CompareCode(KeyboardCode(ui::kKeyRight))) {
        DoScroll(false, page, 1);
        return true;
    }
    return false;
}

// --- SliderThumbCapture ---------------------------------------------------------------------

template <class T>
SliderThumbCapture<T>::SliderThumbCapture(intrusive_ptr<UI_SliderT<T>> slider, const MouseEvent& initial, bool jump)
    : InputCapture(slider, initial), mStartingRange(slider ? slider->GetValueRange() : std::pair<T, T>()),
      mDragBaseRange(mStartingRange), mJump(jump)
{
    // The initializers run before this check, which is why they test the slider before reading its
    // range.
    ZARN_REQUIRE(slider);
}

template <class T>
SliderThumbCapture<T>::~SliderThumbCapture()
{
}

template <class T>
UI_SliderT<T>* SliderThumbCapture<T>::GetSlider() const
{
    return SliderOfCapture<T>(*this);
}

template <class T>
void SliderThumbCapture<T>::Begin()
{
    UI_SliderT<T>* slider = GetSlider();
    slider->BeginInteractiveChange();
    if (mJump) {
        slider->ScrollToMousePosition(GetInitialMouseEvent().GetPosition(), GetInitialMouseEvent().GetModKey());
        // Later moves are measured from the jumped-to range, while mStartingRange keeps the one
        // from before the press, so a cancel undoes the jump as well.
        mDragBaseRange = slider->GetValueRange();
    }
}

template <class T>
bool SliderThumbCapture<T>::DoMouseEvent(const MouseEvent& event)
{
    if (event.GetAction() != MouseEvent::kActionMove)
        return false;
    const PointT<float>& from = GetInitialMouseEvent().GetPosition();
    const PointT<float>& to = event.GetPosition();
    GetSlider()->DoScrollThumb(PointT<float>(to.x - from.x, to.y - from.y), event.GetModKey(), mDragBaseRange);
    return true;
}

template <class T>
bool SliderThumbCapture<T>::DoKeyboardEvent(const KeyboardEvent&)
{
    return false;
}

template <class T>
void SliderThumbCapture<T>::End()
{
    UI_SliderT<T>* slider = GetSlider();
    // The thumb drops its dragged look.
    if (UI_ControlView* thumb = FindThumb(*slider))
        thumb->UI_Invalidate(nullptr);
    slider->EndGesture(HasBeenCancelled(), mStartingRange);
}

// --- SliderPagingCapture --------------------------------------------------------------------

template <class T>
float SliderPagingCapture<T>::GetRepeatDelay()
{
    // In seconds, compared with the time since Begin. Ticks come every 0.05 seconds but are
    // ignored until this has passed, so a short click pages once.
    return 0.25f;
}

template <class T>
SliderPagingCapture<T>::SliderPagingCapture(intrusive_ptr<UI_SliderT<T>> slider, const MouseEvent& initial,
                                            bool towardStart, float repeatInterval)
    : InputCapture(slider, initial), mTowardStart(towardStart), mRepeatInterval(repeatInterval),
      mPointer(initial.GetPosition()), mStartingRange(slider ? slider->GetValueRange() : std::pair<T, T>()),
      mTimerID(UI_NodeManager::Get() ? std::int32_t(UI_NodeManager::Get()->GetUniqueTimerID()) : 0)
{
    ZARN_REQUIRE(slider && std::isfinite(repeatInterval) && repeatInterval >= 0);
}

template <class T>
SliderPagingCapture<T>::~SliderPagingCapture()
{
}

template <class T>
UI_SliderT<T>* SliderPagingCapture<T>::GetSlider() const
{
    return SliderOfCapture<T>(*this);
}

template <class T>
void SliderPagingCapture<T>::Begin()
{
    UI_SliderT<T>* slider = GetSlider();
    slider->BeginInteractiveChange();
    const std::pair<T, T> before = slider->GetValueRange();
    slider->Scroll(mTowardStart, true, 1);
    if (slider->GetValueRange() != before)
        slider->ContinueInteractiveChange(0);
    // Set before the timer is installed, since DoTimerNotify measures the delay from it. An
    // interval of 0 installs no timer and leaves the single page above.
    mStartTime = utility::CurrentTime();
    if (mRepeatInterval != 0)
        slider->UI_InstallTimer(mRepeatInterval, mTimerID);
}

template <class T>
bool SliderPagingCapture<T>::DoMouseEvent(const MouseEvent& event)
{
    // Only remembers the pointer; the next timer tick uses it to decide whether to go on paging.
    if (event.GetAction() == MouseEvent::kActionMove)
        mPointer = event.GetPosition();
    return false;
}

template <class T>
bool SliderPagingCapture<T>::DoKeyboardEvent(const KeyboardEvent&)
{
    return false;
}

template <class T>
bool SliderPagingCapture<T>::DoTimerNotify(long id)
{
    if (id != mTimerID)
        return false;
    UI_SliderT<T>* slider = GetSlider();
    if (!slider->UI_IsMouseOver(false) || utility::CurrentTime() - mStartTime <= GetRepeatDelay())
        return true;
    const RectT<float> thumb = slider->GetThumbRect();
    const float pointer = slider->AlongAxis(mPointer);
    const float thumbStart = slider->StartAlongAxis(thumb);
    // Paging goes on until the thumb reaches the pointer and does not turn back: with the pointer
    // at 100, a thumb from 40 to 80 pages toward the end, and one from 80 to 120 stays.
    const bool beyond = mTowardStart ? pointer < thumbStart : pointer > thumbStart + slider->LengthAlongAxis(thumb);
    if (!beyond)
        return true;
    const std::pair<T, T> before = slider->GetValueRange();
    slider->Scroll(mTowardStart, true, 1);
    if (slider->GetValueRange() != before)
        slider->ContinueInteractiveChange(0);
    return true;
}

template <class T>
void SliderPagingCapture<T>::End()
{
    UI_SliderT<T>* slider = GetSlider();
    // Removed before the gesture ends, as EndGesture calls out to listeners.
    if (mRepeatInterval != 0)
        slider->UI_RemoveTimer(mTimerID);
    slider->EndGesture(HasBeenCancelled(), mStartingRange);
}

// The member definitions live in this source file, so the templates can be used elsewhere just for
// the number types instantiated here.
template class ZARNUI_API UI_SliderT<float>;
template class ZARNUI_API UI_SliderT<double>;
template class ZARNUI_API SliderThumbCapture<float>;
template class ZARNUI_API SliderThumbCapture<double>;
template class ZARNUI_API SliderPagingCapture<float>;
template class ZARNUI_API SliderPagingCapture<double>;

} // namespace controls
} // namespace zarnui
