// UI_SplitterView divides its rectangle between two panes, one above the
// other or side by side, with a bar between them that the user drags. The
// split position is a fraction of the view's length with the bar centred on
// it; the panes get whole-unit rectangles. Every change of the fraction lays
// the panes out, repaints and tells the split listeners. The panes are the
// view's only children; the view holds them and appends them when set.
// SplitViewCapture is the drag of the bar, begun by a press on the view
// between the panes.
#pragma once

#include "UI_InputCapture.h"
#include "UI_SubView.h"
#include "ZarnUIAPI.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace zarnui {

namespace pinxel {
class Pinxel;
}

namespace controls {

class SplitViewCapture;

// Told the new fraction after every change of it, also one to the same value.
typedef boost::function<void(float)> SplitChangedFunction;
typedef boost::shared_ptr<SplitChangedFunction> SplitChangedFunctionP;

class ZARNUI_API UI_SplitterView : public ui::UI_SubView {
public:
    enum SplitDirection : std::int32_t {
        kSplitHorizontal = 0, // the bar runs across: panes above and below it
        kSplitVertical = 1    // the bar runs down: panes left and right of it (so does any other value)
    };

    // The thickness is a finite length of 0 or more and the fraction a
    // finite number; anything else is a contract violation (105/25). The
    // fraction is not clamped: a host may keep a pane out of sight with it.
    explicit UI_SplitterView(SplitDirection direction = kSplitHorizontal, float fraction = 0.5f,
                             float barThickness = 6.0f);
    ~UI_SplitterView() override;

    SplitDirection GetSplitDirection() const { return mDirection; }
    // Stored only: the panes move at the next layout.
    void SetSplitDirection(SplitDirection direction) { mDirection = direction; }

    // A fraction of the view's length from 0 to 1, despite the name.
    float GetSplitPercentage() const { return mFraction; }
    // Stores the fraction, lays the panes out, repaints and calls every
    // listener, even when the fraction did not change. A fraction that is
    // not finite is ignored: nothing is stored, laid out or told.
    void SetSplitPercentage(float fraction);
    // Listeners are called in the order they were added; a null one never.
    void NotifyWhenSplitChanged(SplitChangedFunctionP listener);

    float GetBarThickness() const { return mBarThickness; }
    // Empty while fewer than two panes are set.
    RectT<float> GetBarRect() const { return mBarRect; }

    intrusive_ptr<ui::UI_Node> GetTopLeftView() const { return mTopLeft; }
    intrusive_ptr<ui::UI_Node> GetBottomRightView() const { return mBottomRight; }
    // Replaces the pane (null removes it), shows the new one and lays out.
    // A node that is the view or one of its ancestors, or that a container
    // other than this pane's place still holds, is a contract violation
    // (105/25) that leaves the view as it was.
    void SetTopLeftView(intrusive_ptr<ui::UI_Node> view);
    void SetBottomRightView(intrusive_ptr<ui::UI_Node> view);

    // The bar, a gradient of theme colours 29 and 30 across its thickness;
    // an empty rectangle draws nothing. The context is required and the
    // rectangle finite (105/25).
    static void Draw(const RectT<float>& barRect, pinxel::Pinxel* context);

    void UI_Draw(pinxel::Pinxel* context) const override;
    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_DoCursor(ui::UI_Node* target, const PointT<float>& point, Flags<unsigned char> modifiers) override;
    void UI_SizeChanged(const RectT<float>& rect) override;

protected:
    // Places the panes in the rectangle (the view's own, at origin 0, 0).
    void LayoutChildren(const RectT<float>& rect);

private:
    void ReplacePane(intrusive_ptr<ui::UI_Node>& pane, const intrusive_ptr<ui::UI_Node>& view);
    // A pane that is set and still this view's child.
    bool Holds(const intrusive_ptr<ui::UI_Node>& pane) const;
    void SetBarRect(const RectT<float>& rect);

    SplitDirection mDirection;
    float mFraction;
    float mBarThickness;
    RectT<float> mBarRect;
    intrusive_ptr<ui::UI_Node> mTopLeft;
    intrusive_ptr<ui::UI_Node> mBottomRight;
    SharedFunctions<SplitChangedFunctionP> mSplitListeners;
};

// The drag of a splitter's bar: each move puts the bar's centre where the
// pointer moved it, kept one minimum distance (the bar thickness at the
// press) from either end; a cancelled drag gives the starting fraction back.
class ZARNUI_API SplitViewCapture : public ui::InputCapture {
public:
    // The splitter is required (105/25).
    SplitViewCapture(intrusive_ptr<UI_SplitterView> splitter, const ui::MouseEvent& initial, bool dragInY,
                     float minimumDistance);
    ~SplitViewCapture() override;

protected:
    void Begin() override;
    void End() override;
    bool DoMouseEvent(const ui::MouseEvent& event) override;
    bool DoKeyboardEvent(const ui::KeyboardEvent& event) override;
    bool DoCursor(const PointT<float>& point, Flags<unsigned char> modifiers) override;

private:
    intrusive_ptr<UI_SplitterView> mSplitter;
    PointT<float> mInitialPosition;
    bool mDragInY;
    std::int32_t mCursorID;
    float mStartingFraction;
    float mMinimumDistance;
};

} // namespace controls
} // namespace zarnui
