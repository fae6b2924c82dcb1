// UI_ScrollView is the scrolling container that lists, trees, grids, the
// path bar, the controls container and dialogs put their content in. It shows
// a window onto a content view: child 0, a UI_ScrollTransformView, clips to
// the visible area and carries the scale-and-offset matrix that scales the
// content and shifts it by the scroll position; children 1 and 2, a
// horizontal and a vertical UI_ScrollBar, hold that position as their value
// ranges and are shown, hidden, enabled and sized by the view's layout.
// Inline views (a zoom field, a page number) share a bar's row or column and
// are appended after the bars. The view scrolls by bar gestures, the wheel,
// a drag with the middle button (or the left one in pan mode) and by calls
// from its owner, and it reports every scroll a user makes as its own
// interactive change. The owner keeps the content rect current and calls
// Update after changing it.
//
// UI_ManualScrollView keeps the structure but no bars: its owner scrolls it.
#pragma once

#include "UI_ControlView.h"
#include "UI_InputCapture.h"
#include "ZarnUIAPI.h"

#include <boost/shared_ptr.hpp>

#include <utility>

namespace zarnui {

namespace ui {
class MouseEvent;
}

namespace controls {

class UI_ScrollBar;
class PanScrollCapture;

// The clipping view between a scroll view and its content. Its matrix is the
// scroll transform (offset = minus the scroll position, scale = the content's
// scale); its only child is the content view.
class ZARNUI_API UI_ScrollTransformView : public ui::UI_SubView {
public:
    UI_ScrollTransformView();
    ~UI_ScrollTransformView() override;

    // Clips to the view's own rectangle, then draws the children.
    void UI_Draw(pinxel::Pinxel* context) const override;
};

class ZARNUI_API UI_ScrollView : public UI_InteractiveControlView {
public:
    // Bits of the constructor's flags.
    enum {
        // Handles no mouse event and never places the bars (they stay
        // hidden); the owner scrolls.
        kScrollViewManual = 0x1,
        // Each wanted bar is always shown, disabled while it cannot scroll.
        kScrollViewBarsAlwaysShown = 0x2,
        // No vertical bar unless a vertical inline view is shown.
        kScrollViewNoVerticalBar = 0x4,
        // No horizontal bar unless a horizontal inline view is shown.
        kScrollViewNoHorizontalBar = 0x8,
        // A left-button press pans too, the open hand shows while the view
        // can scroll, and the bars stay hidden but keep scrolling.
        kScrollViewPanMode = 0x10
    };

    // Cursor resources of the pan gesture.
    enum {
        kOpenHandCursor = 13,
        kClosedHandCursor = 14
    };

    // A null content makes a new empty sub-view.
    UI_ScrollView(Flags<unsigned long> flags, intrusive_ptr<ui::UI_SubView> content);
    ~UI_ScrollView() override;

    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_DoCursor(ui::UI_Node* target, const PointT<float>& localPoint, Flags<unsigned char> modifiers) override;
    // Lays out for the new rectangle, then the sub-view's own size handling.
    void UI_SizeChanged(const RectT<float>& rect) override;

    Flags<unsigned long> GetFlags() const;

    // Negative or non-finite scales break the contract (105/25); a zero
    // scale has no inverse and raises "Matrix cannot be inverted." (107/0).
    // Either leaves the view as it was.
    PointT<float> GetScale() const;
    void SetScale(const PointT<float>& scale);

    // The part of the content, in the content view's coordinates, that the
    // bars span. Stored only: the bars follow at the next layout. A rect that
    // is not finite or has a negative size breaks the contract (105/25).
    RectT<float> GetContentRectF() const;
    void SetContentRectF(const RectT<float>& rect);

    // Lays out for the view's current rectangle.
    void Update();

    // The bars' thickness: finite and not negative (105/25).
    float GetScrollBarSize() const;
    void SetScrollBarSize(float size);

    // Children 1 and 2; "Invalid type conversion." (105/21) when missing or
    // of another class.
    UI_ScrollBar* GetScrollBarX();
    const UI_ScrollBar* GetScrollBarX() const;
    UI_ScrollBar* GetScrollBarY();
    const UI_ScrollBar* GetScrollBarY() const;

    // The transform view's child 0.
    ui::UI_SubView* GetContentView();
    const ui::UI_SubView* GetContentView() const;

    // The held inline views, or null.
    ui::UI_SubView* GetHorizInlineView();
    const ui::UI_SubView* GetHorizInlineView() const;
    ui::UI_SubView* GetVertInlineView();
    const ui::UI_SubView* GetVertInlineView() const;

    // The view is appended to the children and laid out in the bar's row
    // (horizontal) or column (vertical). A second view on the same axis
    // replaces the first, which leaves the children. The view is required
    // and must be held by no container, nor be this view or one above it
    // (105/25, nothing changed).
    void SetHorizInlineView(intrusive_ptr<ui::UI_SubView> view);
    void SetVertInlineView(intrusive_ptr<ui::UI_SubView> view);

    // The visible area: the transform view's rectangle.
    RectT<float> GetViewableRectF() const;
    // The part of the content now visible, in content coordinates.
    RectT<float> GetViewedContentRectF() const;

    // Scrolls so that the content moves by delta (a positive x shows more of
    // its left part), no further than the content's ends; a range given for
    // an axis is set first. Tells nobody. Deltas and ranges are finite
    // (105/25, nothing changed).
    void OffsetScroll(const PointT<float>& delta, const std::pair<float, float>* xRange,
                      const std::pair<float, float>* yRange, bool updateNow);
    // Scrolls the least that shows the rect (its left and top edges when it
    // is larger than the view). A rect that is not finite breaks the
    // contract (105/25).
    void ScrollIntoView(const RectT<float>& contentRect, bool updateNow);

protected:
    friend class PanScrollCapture;

    // The one place that sets the transform view's matrix: the content's
    // scale, and minus the bars' starts as offset (a disabled bar counts 0).
    virtual void SetTransformMatrixFromScroll();

    void Layout(const RectT<float>& localRect);

    UI_ScrollTransformView* GetTransformView();
    const UI_ScrollTransformView* GetTransformView() const;

    // The bars' interactive listener: a thumb step at unit scale is rounded
    // to whole pixels, and every step is passed on as the view's own change.
    void ScrollBarChanged(UI_InteractiveControlChangedMessage* message);

private:
    // The one scrolling primitive; tells nobody.
    virtual void DoOffsetScroll(const PointT<float>& delta, const std::pair<float, float>* xRange,
                                const std::pair<float, float>* yRange, bool updateNow);

    void SetInlineView(intrusive_ptr<ui::UI_SubView>& slot, intrusive_ptr<ui::UI_SubView> view);

    PointT<float> mScale;
    RectT<float> mContentRect;
    Flags<unsigned long> mFlags;
    intrusive_ptr<ui::UI_SubView> mHorizInlineView;
    intrusive_ptr<ui::UI_SubView> mVertInlineView;
    float mScrollBarSize;
    // What the bars' listeners call: this view, or null once it goes. The
    // bars are the view's children, so a listener holding the view would
    // keep it alive for ever; and a bar may outlive the view in a host's
    // hands.
    boost::shared_ptr<UI_ScrollView*> mListenerTarget;
};

// A scroll view without bars whose owner scrolls it: the starts of its two
// ranges are the scroll position, moved by the whole delta, unclamped.
class ZARNUI_API UI_ManualScrollView : public UI_ScrollView {
public:
    explicit UI_ManualScrollView(intrusive_ptr<ui::UI_SubView> content);
    ~UI_ManualScrollView() override;

protected:
    void SetTransformMatrixFromScroll() override;

private:
    void DoOffsetScroll(const PointT<float>& delta, const std::pair<float, float>* xRange,
                        const std::pair<float, float>* yRange, bool updateNow) override;

    std::pair<float, float> mXRange;
    std::pair<float, float> mYRange;
};

// Follows a pan of a scroll view from the press to the release: every move
// re-applies the whole displacement from where the drag began, the release
// keeps the position and tells the view's value listeners, a cancel (Escape,
// a lost native capture, another capture) puts both bars back.
class ZARNUI_API PanScrollCapture : public ui::InputCapture {
public:
    // The view is required (105/25).
    PanScrollCapture(intrusive_ptr<UI_ScrollView> view, const ui::MouseEvent& initial);
    ~PanScrollCapture() override;

    // The capture's node; "Invalid type conversion." (105/21) when it is no
    // scroll view.
    virtual intrusive_ptr<UI_ScrollView> GetScrollView() const;

protected:
    void Begin() override;
    void End() override;
    bool DoMouseEvent(const ui::MouseEvent& event) override;
    bool DoCursor(const PointT<float>& point, Flags<unsigned char> modifiers) override;

private:
    std::pair<float, float> mStartingXRange;
    std::pair<float, float> mStartingYRange;
};

} // namespace controls
} // namespace zarnui
