// UI_OutlineBox: the etched, rounded frame that groups controls. The frame
// is drawn inside the box, optionally inset from each edge, and left out
// where a cut-out rectangle lies over it (usually where a group label sits);
// the grouped controls are the box's children and draw on top.
#pragma once

#include "UI_ControlView.h"
#include "ZarnUIAPI.h"

namespace zarnui {
namespace controls {

class ZARNUI_API UI_OutlineBox : public UI_ControlView {
public:
    UI_OutlineBox();
    ~UI_OutlineBox() override;

    // The frame, then the children.
    void UI_Draw(pinxel::Pinxel* context) const override;

    // A finite radius of 0 or more (105/25).
    float GetCornerRadius() const { return mCornerRadius; }
    void SetCornerRadius(float radius);

    // Distances of the frame from the box's edges; finite (105/25). They
    // take effect at the next paint and repaint nothing themselves.
    void SetInset(const float& left, const float& top, const float& right, const float& bottom);
    void SetInset(const float& horizontal, const float& vertical);
    void SetInset(const float& all);

    // The cut-out in the box's own coordinates; finite (105/25).
    RectT<float> GetLocalClipRect() const { return mLocalClipRect; }
    void SetLocalClipRect(RectT<float> rect);
    // The cut-out in the parent's coordinates. Setting it raises "Matrix
    // cannot be inverted." (107/0) when the box's scale in its parent has a
    // zero component, and keeps the cut-out it had.
    RectT<float> GetClipRect() const;
    void SetClipRect(RectT<float> rect);

    // Draws the frame through DrawOutlineFrame.
    static void Draw(const RectT<float>& rect, const float& insetLeft, const float& insetTop, const float& insetRight,
                     const float& insetBottom, const RectT<float>& cutOut, const float& radius,
                     pinxel::Pinxel* context);

private:
    float mCornerRadius;
    RectT<float> mLocalClipRect;
    float mInsetLeft;
    float mInsetTop;
    float mInsetRight;
    float mInsetBottom;
};

} // namespace controls
} // namespace zarnui
