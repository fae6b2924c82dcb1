// Automatic layout of a subview's children in a row or a column: every child
// grows to the size it recommends for its content, the children after it are
// pushed along by that growth, and the subview grows to fit. The settings are
// the subview's layout flags; UI_LayoutView is a plain container that has the
// layout switched on from construction.
#pragma once

#include "UI_SubView.h"

namespace zarnui {
namespace ui {

// Bits of UI_SubView::UI_GetSubViewLayoutFlags read by the auto layout.
enum {
    kAutoLayoutEnabled = 0x01,
    kAutoLayoutHorizontal = 0x02,     // a row ordered by left edges; else a column by top edges
    kAutoLayoutMaintainMargins = 0x04, // grow by the children's growth; else shrink-wrap them
    kAutoLayoutScaleChildren = 0x08   // give every child the largest width (column) or height (row)
};

// Orders siblings by the left edge (a row) or the top edge (a column) of
// their rectangles in their parent. Nodes of different parents, or a null
// node, break the input contract (105/25).
class ZARNUI_API CompareSiblingOrder {
public:
    explicit CompareSiblingOrder(bool horizontal) : mHorizontal(horizontal) {}
    bool operator()(const intrusive_ptr<UI_Node>& inLHS, const intrusive_ptr<UI_Node>& inRHS) const;

private:
    bool mHorizontal;
};

// Lays out the view's children and resizes the view when its layout is
// enabled; auto-layout subviews further down are laid out first, once each.
// Leaves the view alone when the layout is off (the context may then be
// null); otherwise a null context breaks the input contract (105/25).
// Recommended sizes that are not finite count as 0.
ZARNUI_API void AutoLayoutSubView(intrusive_ptr<UI_SubView> view, Pinxel* inPinxel);

class ZARNUI_API UI_LayoutView : public UI_SubView {
public:
    // Enabled, horizontal, maintaining margins, not scaling children.
    UI_LayoutView();
    ~UI_LayoutView() override;

    // Lays the view out (AutoLayoutSubView on itself).
    virtual void AutoLayout(Pinxel* inPinxel);
    void UI_Draw(Pinxel* pinxel) const override;

    // 0 is a row; any other value a column, read back as 1.
    void SetLayoutMode(unsigned long mode);
    unsigned long GetLayoutMode() const;
    void SetLayoutEnabled(bool enabled);
    bool GetLayoutEnabled() const;
    void SetMaintainMargins(bool maintain);
    bool GetMaintainMargins() const;
    void SetScaleChildren(bool scale);
    bool GetScaleChildren() const;

private:
    void SetLayoutBit(unsigned char bit, bool on);
    bool GetLayoutBit(unsigned char bit) const;
};

} // namespace ui
} // namespace zarnui
