// UI_SliderT is the model behind every proportional slider: a value range
// (start, end) that moves inside an extent (start, end), shown as a thumb
// that slides along a track. It places the thumb, scrolls by lines and pages,
// takes the wheel and the arrow keys, and follows the two gestures of a
// press: dragging the thumb (SliderThumbCapture) and paging toward a press
// on the track while the button is held (SliderPagingCapture). The scroll bar
// uses it over float (the range is the visible part of a content), the value
// slider over double (the range is one value, start = end).
//
// A derived class installs the thumb as child 0 (InstallSliderThumb), may add
// children after it, says where the thumb slides and how short it may get,
// and draws the track. The slider owns its thumb as any node owns its
// children.
#pragma once

#include "OS_Time.h"
#include "UI_ControlView.h"
#include "UI_InputCapture.h"
#include "ZarnUIAPI.h"

#include <cstdint>
#include <utility>

namespace zarnui {

namespace ui {
class KeyboardEvent;
class MouseEvent;
} // namespace ui

namespace controls {

// What a press on a slider's track does. Any other value makes such a press
// do nothing, though it is still taken.
enum SliderBackgroundClickBehavior : std::int32_t {
    kSliderBackgroundClickPages = 0, // pages toward the press, repeating while the button is held
    kSliderBackgroundClickJumps = 1  // puts the thumb's centre under the press and drags it from there
};

template <class T>
class SliderThumbCapture;
template <class T>
class SliderPagingCapture;

template <class T>
class UI_SliderT : public UI_InteractiveControlView {
public:
    typedef std::pair<T, T> Range;

    // The value starts unknown: the slider is not slideable and hides its
    // thumb until a value range is set or a scroll makes it known.
    explicit UI_SliderT(bool horizontal);
    ~UI_SliderT() override;

    // Numbers must be finite and a value range must not end before it starts
    // (105/25, nothing changed). The range is kept as given, also outside the
    // extent: such a slider is not slideable until a scroll pulls it back.
    // An extent that ends where or before it starts is taken and hides the
    // thumb. Both run UpdateThumb, so on a slider without its thumb they
    // raise "Invalid type conversion." (105/21) before anything changes.
    Range GetValueRange() const;
    void SetValueRange(Range range);
    Range GetExtent() const;
    void SetExtent(Range extent);

    // 0 selects the automatic size: a page is the range's length, or a fifth
    // of the extent for a one-value range, and a line a tenth of a page.
    // Sizes are finite and not negative (105/25).
    T GetPageSize() const;
    void SetPageSize(T size);
    T GetLineSize() const;
    void SetLineSize(T size);

    SliderBackgroundClickBehavior GetBackgroundClickBehavior() const;
    void SetBackgroundClickBehavior(SliderBackgroundClickBehavior behavior);

    bool IsHorizontal() const;
    bool IsVertical() const;

    // Known, inside the extent, smaller than it, in an extent that is not
    // empty.
    bool IsSlideable() const;

    // Moves the range by delta, no further than the extent's end in the
    // direction of the move; a range that sticks out of the extent comes back
    // toward it. Answers whether the range changed; tells no listener. A
    // delta that is not finite breaks the contract (105/25).
    bool OffsetScroll(T delta);

    // A scroll the user asked for (wheel, keys, a scroll bar's arrows):
    // when the range moved, the value-changed message and one complete
    // interactive change (begin, continue without modifier keys, finish).
    void DoScroll(bool towardStart, bool page, int count);

    // In the slider's coordinates.
    RectT<float> GetThumbRect() const;

    // The thumb (required, 105/25) becomes child 0 and the previous child 0
    // leaves the slider. A thumb held by another container breaks the
    // contract and changes nothing. The new thumb is placed by the next
    // UpdateThumb.
    void InstallSliderThumb(UI_ControlView* thumb);

    // A thumb drag of this slider: thumbs draw themselves hot meanwhile.
    bool IsSliderThumbCaptured(intrusive_ptr<ui::InputCapture> capture) const;

protected:
    friend class SliderThumbCapture<T>;
    friend class SliderPagingCapture<T>;

    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_DoKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event) override;
    void UI_SizeChanged(const RectT<float>& rect) override;

    // Where the thumb slides, in the slider's coordinates; by default the
    // whole slider.
    virtual RectT<float> GetSlideableRect() const;
    // Places the thumb along the slideable rectangle in proportion to the
    // range, or hides it when the slider is not slideable or the thumb would
    // not fit.
    virtual void UpdateThumb();
    // The shortest thumb; by default the slideable rectangle's thickness.
    virtual float GetMinThumbSize() const;
    // Whether a new known range that keeps the slider slideable (or not)
    // changes its look only where the thumb was and where it goes; by
    // default the whole slider repaints.
    virtual bool RepaintsOnlyThumbOnValueChange() const;
    // How far past its rectangle a thumb draws (a shadow), repainted with
    // it when it moves; by default nothing.
    virtual float GetThumbPaintMargin() const;

    void SetHorizontal(bool horizontal);

    // One line or page step, count times; tells no listener.
    void Scroll(bool towardStart, bool page, int count);

    // Child 0; "Invalid type conversion." (105/21) when it is missing or no
    // control.
    UI_ControlView* GetSliderThumb();
    const UI_ControlView* GetSliderThumb() const;

    // The drag: the range at base moved by the pointer's displacement from
    // where the drag began, scaled from the free track to the free value; a
    // continue change when the range moved.
    void DoScrollThumb(const PointT<float>& displacement, Flags<unsigned char> modifiers, Range base);
    // The jump: the thumb's centre under the point, as far as the extent
    // allows.
    void ScrollToMousePosition(const PointT<float>& point, Flags<unsigned char> modifiers);

private:
    // Stores a range through the control's setter and places the thumb when
    // it changed.
    bool StoreRange(Range range);
    // Repaints the thumb's old place (when it was shown) and its new one.
    void InvalidateThumbMove(const RectT<float>& from, bool fromShown);
    // The range moved by delta toward either end of the extent, no further
    // than that end; unmoved when the sum would not be finite.
    Range OffsetRange(Range from, T delta) const;
    // The close of a gesture: a cancel puts the starting range back and
    // says so after a last continue; else finish and the value-changed
    // message, also when nothing moved.
    void EndGesture(bool cancelled, Range startingRange);
    T StepSize(bool page) const;
    float AlongAxis(const PointT<float>& p) const;
    float StartAlongAxis(const RectT<float>& r) const;
    float LengthAlongAxis(const RectT<float>& r) const;

    bool mHorizontal;
    Range mValueRange;
    Range mExtent;
    T mPageSize;
    T mLineSize;
    SliderBackgroundClickBehavior mBackgroundClickBehavior;
};

// Follows a drag of a slider's thumb from the press to the release: the range
// follows the pointer, the release keeps it, a cancel (Escape, a lost native
// capture, another capture) puts the starting range back.
template <class T>
class SliderThumbCapture : public ui::InputCapture {
public:
    // The slider is required (105/25). With jump set the thumb first jumps
    // under the pressed point.
    SliderThumbCapture(intrusive_ptr<UI_SliderT<T>> slider, const ui::MouseEvent& initial, bool jump);
    ~SliderThumbCapture() override;

    // "Invalid type conversion." (105/21) when the node is no such slider.
    UI_SliderT<T>* GetSlider() const;

protected:
    void Begin() override;
    void End() override;
    bool DoMouseEvent(const ui::MouseEvent& event) override;
    bool DoKeyboardEvent(const ui::KeyboardEvent& event) override;

private:
    std::pair<T, T> mStartingRange;
    std::pair<T, T> mDragBaseRange;
    bool mJump;
};

// Follows a press on a slider's track: one page at once toward the press,
// then, after a delay, one page at each tick of its timer while the pointer
// stays over the slider beyond the thumb. The release keeps the range, a
// cancel puts the starting range back.
template <class T>
class SliderPagingCapture : public ui::InputCapture {
public:
    // Seconds.
    static float GetRepeatDelay();

    // The slider and a finite interval of 0 or more (0: no repeat) are
    // required (105/25).
    SliderPagingCapture(intrusive_ptr<UI_SliderT<T>> slider, const ui::MouseEvent& initial, bool towardStart,
                        float repeatInterval);
    ~SliderPagingCapture() override;

    UI_SliderT<T>* GetSlider() const;

protected:
    void Begin() override;
    void End() override;
    bool DoMouseEvent(const ui::MouseEvent& event) override;
    bool DoKeyboardEvent(const ui::KeyboardEvent& event) override;
    bool DoTimerNotify(long id) override;

private:
    bool mTowardStart;
    float mRepeatInterval;
    utility::OS_Time mStartTime;
    PointT<float> mPointer;
    std::pair<T, T> mStartingRange;
    std::int32_t mTimerID;
};

// The library holds the only instantiations; every member is defined out of
// line there, so that hosts import each one instead of making their own.
#if !defined(ZARNUI_BUILD)
extern template class ZARNUI_API UI_SliderT<float>;
extern template class ZARNUI_API UI_SliderT<double>;
extern template class ZARNUI_API SliderThumbCapture<float>;
extern template class ZARNUI_API SliderThumbCapture<double>;
extern template class ZARNUI_API SliderPagingCapture<float>;
extern template class ZARNUI_API SliderPagingCapture<double>;
#endif

} // namespace controls
} // namespace zarnui
