/*
 * Lays out two panes with a bar between them and lets the user drag that bar. The split is kept as
 * a fraction of the view's length, and LayoutChildren derives the bar and pane rectangles from it
 * again whenever the view's size, a pane or the fraction changes. A left press on the view itself
 * starts a SplitViewCapture, which turns pointer movement into a new fraction and hands it to
 * SetSplitPercentage; that lays out, invalidates and then notifies the listeners. A cancelled drag
 * goes back through the same setter with the fraction it began with.
 */
#include "UI_SplitterView.h"

#include "ControlCursor_Private.h"
#include "ControlGeometry_Private.h"
#include "DrawingUtils.h"
#include "PinxelHandles.h"
#include "PinxelInterfaces.h"
#include "UI_KeyboardEvent.h"
#include "UI_MouseEvent.h"
#include "UI_NodeManager.h"
#include "UI_GeometryUtils.h"
#include "UI_Theme.h"

#include "ErrorSupport.h"
#include "ResourceManager.h"

#include <cmath>

namespace zarnui {
namespace controls {

using ui::MouseEvent;
using ui::UI_Node;
using ui::UI_NodeManager;

namespace {

const unsigned kBarStartColour = 29;
const unsigned kBarEndColour = 30;
const int kCursorLeftRightSplitter = 10;
const int kCursorUpDownSplitter = 11;

// Each edge to its nearest whole unit, halves away from zero. Kept in
// floating point: an unclamped fraction may put an edge beyond any long.
RectT<float> RoundEdges(const RectT<float>& r)
{
    // The far edge is rounded and the size taken from the difference, so rectangles that share an
    // edge still meet. Left 0.4 and width 10.3 end at 10.7, giving 0 to 11, where rounding the
    // width alone would give 10.
    const float left = std::round(r.left);
    const float top = std::round(r.top);
    return RectT<float>(left, top, std::round(r.left + r.width) - left, std::round(r.top + r.height) - top);
}

} // namespace

// --- UI_SplitterView ----------------------------------------------------------------------

UI_SplitterView::UI_SplitterView(SplitDirection direction, float fraction, float barThickness)
    : mDirection(direction), mFraction(fraction), mBarThickness(barThickness)
{
    ZARN_REQUIRE(std::isfinite(fraction));
    ZARN_REQUIRE(IsLength(barThickness));
    UI_SetNodeID("UI_SplitterView");
}

UI_SplitterView::~UI_SplitterView() {}

void UI_SplitterView::SetSplitPercentage(float fraction)
{
    // A fraction that is not finite would put every edge of both panes at
    // NaN or infinity, which no rectangle below the view accepts.
    if (!std::isfinite(fraction))
        return;
    // Held: a listener may let go of the host's last reference.
    const intrusive_ptr<UI_SplitterView> self(this);
    // The value is a fraction despite the method's name: 0.5 puts the bar in the middle. Layout
    // comes before the notification, so a listener that reads the panes finds them already in
    // their new places. Listeners are told even when the fraction is the same as before.
    mFraction = fraction;
    LayoutChildren(UI_GetLocalRectF(false));
    UI_Invalidate(nullptr);
    mSplitListeners.Notify(mFraction);
}

void UI_SplitterView::NotifyWhenSplitChanged(SplitChangedFunctionP listener) { mSplitListeners.Add(listener); }

void UI_SplitterView::SetTopLeftView(intrusive_ptr<UI_Node> view) { ReplacePane(mTopLeft, view); }

void UI_SplitterView::SetBottomRightView(intrusive_ptr<UI_Node> view) { ReplacePane(mBottomRight, view); }

void UI_SplitterView::ReplacePane(intrusive_ptr<UI_Node>& pane, const intrusive_ptr<UI_Node>& view)
{
    // Checked before the old pane goes, so that a refused node leaves both
    // panes where they were.
    if (view) {
        // Setting the node a slot already holds is allowed, although it has a parent. A node
        // sitting in the other slot also has this view as its parent but is not in place, so it is
        // refused.
        const bool inPlace = view == pane && view->UI_GetParentContainer() == this;
        ZARN_REQUIRE(inPlace || view->UI_GetParentContainer() == nullptr);
        // The view itself or one of its ancestors as a pane would close a cycle in the node tree.
        for (const UI_Node* n = this; n; n = n->UI_GetParentNode())
            ZARN_REQUIRE(n != view.get());
    }
    // Keeps the old pane alive through its removal and the overwriting of the slot. A null view
    // just empties the slot, and the layout below then gives the whole area to the other pane.
    const intrusive_ptr<UI_Node> old = pane;
    if (old && old->UI_GetParentContainer() == this)
        ChildRemove(old);
    pane = view;
    if (view) {
        view->UI_Show(true);
        ChildPushBack(view);
    }
    LayoutChildren(UI_GetLocalRectF(false));
}

bool UI_SplitterView::Holds(const intrusive_ptr<UI_Node>& pane) const
{
    // A slot may still point at a node that has since left this view, so the parent is checked as
    // well as the pointer.
    return pane && pane->UI_GetParentContainer() == this;
}

void UI_SplitterView::SetBarRect(const RectT<float>& rect)
{
    if (rect == mBarRect)
        return;
    // Where the old bar was painted shows the panes or nothing now.
    const RectT<long> before(mBarRect, kRoundOutward);
    // Rounded outward so that partly covered units are repainted too: a bar from 48.5 to 52.5
    // invalidates 48 to 53.
    const RectT<long> after(rect, kRoundOutward);
    mBarRect = rect;
    if (!RectIsEmpty(before))
        UI_Invalidate(&before);
    if (!RectIsEmpty(after))
        UI_Invalidate(&after);
}

void UI_SplitterView::LayoutChildren(const RectT<float>& rect)
{
    const bool first = Holds(mTopLeft);
    const bool second = Holds(mBottomRight);
    if (!first || !second) {
        // An old bar would be painted under the single pane.
        SetBarRect(RectT<float>());
        if (first)
            mTopLeft->UI_SetLocalRectF(rect);
        else if (second)
            mBottomRight->UI_SetLocalRectF(rect);
        return;
    }
    const float t = mBarThickness;
    const float f = mFraction;
    RectT<float> firstRect = rect;
    RectT<float> bar;
    if (mDirection == kSplitHorizontal) {
        // The fraction places the bar's centre, so the first pane stops half a thickness before
        // it. With height 101, thickness 4 and fraction 0.5 this is 50.5 - 2 = 48.5.
        firstRect.height = f * rect.height - t / 2;
        bar = RectT<float>(rect.left, rect.top + firstRect.height, rect.width, t);
    } else {
        firstRect.width = f * rect.width - t / 2;
        bar = RectT<float>(rect.left + firstRect.width, rect.top, t, rect.height);
    }
    const RectT<float> rounded = RoundEdges(firstRect);
    RectT<float> secondRect = rounded;
    if (mDirection == kSplitHorizontal) {
        // The second pane starts one thickness after the rounded first pane and runs to the view's
        // end, so it absorbs the rounding. Continuing the example, the first pane is 49 high and
        // the second covers 53 to 101, while the bar itself keeps its unrounded 48.5.
        secondRect.top = rounded.top + rounded.height + t;
        secondRect.height = rect.top + rect.height - secondRect.top;
    } else {
        secondRect.left = rounded.left + rounded.width + t;
        secondRect.width = rect.left + rect.width - secondRect.left;
    }
    // Held: a pane's size handler might drop it from the view.
    const intrusive_ptr<UI_Node> topLeft = mTopLeft, bottomRight = mBottomRight;
    SetBarRect(bar);
    topLeft->UI_SetLocalRectF(rounded);
    bottomRight->UI_SetLocalRectF(secondRect);
}

void UI_SplitterView::UI_SizeChanged(const RectT<float>& rect) { LayoutChildren(rect); }

void UI_SplitterView::Draw(const RectT<float>& barRect, pinxel::Pinxel* context)
{
    ZARN_REQUIRE(context != nullptr);
    ZARN_REQUIRE(IsFiniteRect(barRect));
    if (!(barRect.width > 0) || !(barRect.height > 0))
        return;
    // Saved before clipping, so that the clip to the bar does not carry over to the panes drawn
    // afterwards.
    pinxel::ScSaveSurfaceState saved(context->GetSurface());
    UI_ClipToRect(barRect, context);
    const pinxel::ColorRGBA& from = ui::GetColor(kBarStartColour);
    const pinxel::ColorRGBA& to = ui::GetColor(kBarEndColour);
    if (!context->GetSupplier()->SupportsLinearShaders()) {
        FillRectColor(context, barRect, MidpointColor(from, to));
        return;
    }
    // Across the thickness: a bar taller than wide runs down the view.
    const PointT<float> start(barRect.left, barRect.top);
    // The direction is read from the bar's shape alone; a square bar gets its gradient from top to
    // bottom.
    const PointT<float> end = barRect.height > barRect.width ? PointT<float>(barRect.left + barRect.width, barRect.top)
                                                             : PointT<float>(barRect.left, barRect.top + barRect.height);
    pinxel::PathP path(context->GetSupplier());
    utils::FormRect(path, barRect);
    FillPathGradient(context, path, start, end, from, to);
}

void UI_SplitterView::UI_Draw(pinxel::Pinxel* context) const
{
    Draw(mBarRect, context);
    UI_Node::UI_Draw(context);
}

bool UI_SplitterView::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event)
{
    if (target != this || event.GetAction() != MouseEvent::kActionDown || !event.IsButton(MouseEvent::kLeftButton))
        return false;
    UI_NodeManager* manager = UI_NodeManager::Get();
    if (!manager)
        return false;
    const intrusive_ptr<UI_SplitterView> self(this);
    manager->BeginInputCapture(intrusive_ptr<ui::InputCapture>(
        new SplitViewCapture(self, event, mDirection == kSplitHorizontal, mBarThickness)));
    return true;
}

bool UI_SplitterView::UI_DoCursor(UI_Node* target, const PointT<float>& point, Flags<unsigned char>)
{
    if (target != this || !RectContainsPoint(mBarRect, point))
        return false;
    ShowControlCursor(mDirection == kSplitHorizontal ? kCursorUpDownSplitter : kCursorLeftRightSplitter);
    return true;
}

// --- SplitViewCapture ---------------------------------------------------------------------

SplitViewCapture::SplitViewCapture(intrusive_ptr<UI_SplitterView> splitter, const MouseEvent& initial, bool dragInY,
                                   float minimumDistance)
    : InputCapture(splitter, initial), mSplitter(splitter), mInitialPosition(initial.GetPosition()),
      mDragInY(dragInY), mCursorID(dragInY ? kCursorUpDownSplitter : kCursorLeftRightSplitter),
      mStartingFraction(splitter ? splitter->GetSplitPercentage() : 0.0f), mMinimumDistance(minimumDistance)
{
    // The initializers run before this check, which is why the starting fraction above tests the
    // pointer itself.
    ZARN_REQUIRE(splitter);
    ZARN_REQUIRE(std::isfinite(minimumDistance));
}

SplitViewCapture::~SplitViewCapture() {}

void SplitViewCapture::Begin() {}

void SplitViewCapture::End()
{
    // Moves have already applied their fractions, so an ordinary release has nothing left to do.
    // Restoring goes through the setter, so listeners hear of the return as well.
    if (HasBeenCancelled())
        mSplitter->SetSplitPercentage(mStartingFraction);
}

bool SplitViewCapture::DoMouseEvent(const MouseEvent& event)
{
    if (event.GetAction() != MouseEvent::kActionMove)
        return false;
    const PointT<float>& p = event.GetPosition();
    // Measured from the press, not from the previous move, so errors do not add up and the bar
    // meets the pointer again after it has been past a limit. Starting at 0.25 of length 200, a
    // move of 30 gives centre 80 and fraction 0.4.
    const float d = mDragInY ? p.y - mInitialPosition.y : p.x - mInitialPosition.x;
    const RectT<float> local = mSplitter->UI_GetLocalRectF(false);
    const float length = mDragInY ? local.height : local.width;
    float centre = mStartingFraction * length + d;
    // The splitter passes its bar thickness as the minimum, which leaves each pane at least half a
    // thickness before rounding. When the view is shorter than twice the minimum, the second limit
    // wins: length 6 and minimum 4 give centre 2.
    if (centre < mMinimumDistance)
        centre = mMinimumDistance;
    if (centre > length - mMinimumDistance)
        centre = length - mMinimumDistance;
    // A view of length 0 gives no fraction, which the splitter ignores.
    mSplitter->SetSplitPercentage(centre / length);
    mSplitter->UI_UpdateNow(Flags<unsigned long>(~0ul));
    return false;
}

bool SplitViewCapture::DoKeyboardEvent(const ui::KeyboardEvent&) { return false; }

bool SplitViewCapture::DoCursor(const PointT<float>&, Flags<unsigned char>)
{
    // The bar is not hit-tested here, so the resize cursor stays while the pointer runs ahead of a
    // bar held at its limit.
    ShowControlCursor(HasBeenCancelled() ? int(utility::kCursorArrow) : int(mCursorID));
    return true;
}

} // namespace controls
} // namespace zarnui
