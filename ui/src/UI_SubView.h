// UI_SubView is the lightweight node every control and view derives from: it
// has no native window of its own but lives inside the window of an ancestor
// OS_Window. It keeps its rectangle in its parent's coordinates, a content
// matrix for its children, a shown flag and simple edge bindings by which it
// follows its parent's size; its invalidations climb the tree until a window
// turns them into native repaints.
#pragma once

#include "UI_Node.h"

namespace zarnui {
namespace ui {

class OS_Window;

class ZARNUI_API UI_SubView : public UI_Node {
public:
    // Edge bindings: how a child follows its parent's size changes.
    enum {
        kBindLeftToRight = 0x1,    // the left edge follows the parent's right side
        kBindTopToBottom = 0x2,    // the top edge follows the parent's bottom
        kBindRightToRight = 0x4,   // the right edge follows the parent's right side
        kBindBottomToBottom = 0x8, // the bottom edge follows the parent's bottom
        kBindCenterHorizontal = 0x10,
        kBindCenterVertical = 0x20
    };

    UI_SubView();
    ~UI_SubView() override;

    ScaleMatrixT<float> UI_GetMatrix() const override { return mMatrix; }
    ScaleMatrixT<float> UI_GetSelfToParentMatrix() const override;
    RectT<long> UI_GetLocalRect(bool inParent) const override;
    RectT<float> UI_GetLocalRectF(bool inParent) const override;
    void UI_SetLocalRect(const RectT<long>& rect) override;
    void UI_SetLocalRectF(const RectT<float>& rect) override;
    void UI_Show(bool show) override;
    // The shown flag, and a width and height above 0.
    bool UI_IsShown() const override;
    void UI_Invalidate(const RectT<long>* rect) override;
    void UI_UpdateNow(Flags<unsigned long> flags) override;
    void UI_SetOpacity(float) override {}
    void UI_SetParent(UI_Container* container) override;
    bool UI_SupportsPinxel() const override { return true; }
    const SupplierInterface* UI_GetDrawSupplier() const override;
    bool UI_DoTimerNotify(long) override { return false; }
    void UI_SetCapture() override;
    void UI_ReleaseCapture() override;
    bool UI_ReceivesEventsFromOS() const override { return false; }
    void UI_SizeChanged(const RectT<float>&) override {}
    void UI_HandleOSEvent(OS_Event*) override {}
    bool UI_DispatchEvent(OS_Event*) override { return true; }
    void UI_SetKeyboardFocusWithOS() override;

    // Invalidates the view, then stores the transform from the children's
    // coordinates to the view's own and tells the subtree about the change.
    void UI_SetMatrix(const ScaleMatrixT<float>& matrix);
    // UI_SetMatrix for a view that scrolls its children. When the new
    // matrix moves them by whole pixels on their window at scale 1 (the view
    // and its ancestors at scale 1 and whole offsets too, no other node over
    // the view's area), the pixels on screen are moved along
    // (OS_Window::UI_ScrollArea) and only what that uncovers is repainted;
    // otherwise the whole view is. Moving is exact only when everything the
    // area shows moves with the children: the view itself and what lies
    // beneath it must show there nothing but one plain colour, as a
    // scrolling area's background does. True when pixels were moved (or
    // the matrix is the one the view has: then nothing happens).
    bool UI_ScrollToMatrix(const ScaleMatrixT<float>& matrix);

    void UI_SetLayoutsChildren(bool layouts);
    bool UI_GetLayoutsChildren() const;
    void UI_SetLayoutBinding(Flags<unsigned char> binding) { mLayoutBinding = binding; }
    Flags<unsigned char> UI_GetLayoutBinding() const { return mLayoutBinding; }
    // Kept for the layout engine; the view itself never reads them.
    void UI_SetSubViewLayoutFlags(Flags<unsigned char> flags) { mSubViewLayoutFlags = flags; }
    Flags<unsigned char> UI_GetSubViewLayoutFlags() const { return mSubViewLayoutFlags; }

protected:
    // Moves and resizes the sub-view children by their edge bindings. The
    // first call only marks the view as laid out: the size it has then is
    // the size its children were placed for.
    virtual void UI_LayoutChildren(PointT<float> oldSize, PointT<float> newSize);

    // Removes the timers of this view and of its sub-view descendants from
    // the window above it.
    void UI_RemoveSubViewTimers();

private:
    // Reads the places of a parent's sub-views without a virtual call each.
    friend class UI_ChildPlaceIndex;

    enum {
        kViewShown = 0x1,
        kViewLayoutsChildren = 0x2,
        kViewLaidOut = 0x4
    };

    Flags<unsigned char> UI_GetViewFlags() const { return mViewFlags; }
    void UI_SetViewFlags(Flags<unsigned char> flags) { mViewFlags = flags; }
    // The view's own area rounded outward to whole pixels.
    RectT<long> OwnPixelArea() const;
    // One step of an invalidation's climb: this view's part of the area,
    // handed to the parent in the parent's coordinates.
    void UI_PassInvalidationToParent(const RectT<long>* rect);
    // Where the window can move the view's pixels for a new children's
    // matrix: the window, the view's visible area in its client coordinates
    // and the move. False when moving would not give the pixels a repaint
    // gives.
    bool FindExactScroll(const ScaleMatrixT<float>& matrix, OS_Window** window, RectT<long>* area,
                         PointT<long>* delta) const;

    Flags<unsigned char> mViewFlags;
    Flags<unsigned char> mLayoutBinding;
    Flags<unsigned char> mSubViewLayoutFlags;
    RectT<float> mLocalRect;
    ScaleMatrixT<float> mMatrix;
    // The largest area passed on in the invalidation batch of that epoch.
    unsigned mInvalidEpoch = 0;
    RectT<long> mInvalidArea;
};

// The screen rectangle of a native child window that no ancestor clips away;
// empty for a window without a parent window.
ZARNUI_API RectT<long> UI_GetGlobalVisibleRect(const OS_Window* window);

} // namespace ui
} // namespace zarnui
