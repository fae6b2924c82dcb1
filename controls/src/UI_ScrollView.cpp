/*
 * Shows a scaled content through a clipping viewport and scrolls it by two bars, the wheel, a drag
 * or calls. The viewport is the view's first child and its matrix carries scale and offset; the
 * content sits inside it and the bars come after it. The bars' ranges are the shared state:
 * layout, wheel and drag change them first, and SetTransformMatrixFromScroll then turns their
 * visible starts into the matrix, so a changed bar moves nothing until that call.
 * UI_ManualScrollView keeps two ranges of its own in place of the bars. PanScrollCapture runs one
 * drag from press to release and reports it as an interactive change of the view.
 */
#include "UI_ScrollView.h"

#include "ControlCursor_Private.h"
#include "ControlGeometry_Private.h"
#include "UI_MouseEvent.h"
#include "UI_NodeManager.h"
#include "UI_ScrollBar.h"

#include "ErrorSupport.h"
#include "ResourceManager.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>

namespace zarnui {
namespace controls {

using ui::MouseEvent;
using ui::UI_NodeManager;
using ui::UI_SubView;

namespace {

// The visible start and end along one axis, in viewport units, as the bars hold them.
typedef std::pair<float, float> Range;

// Caps Lock is toggled, not held: a pan accepts it, no other modifier.
const unsigned char kCapsLockKey = 0x08;

// While a wheel step runs, the bar's continue does not paint: the step
// paints once at its end, the strip it uncovered and the hover it moved
// together, which spares one paint's walk over the whole tree.
int gWheelStepDepth = 0;

// Counts for the length of a scope, so the count also drops when a listener throws. A count
// instead of a flag lets a step that runs inside another one end without ending the outer one too
// early. It is shared by all scroll views: while one steps, the others' continue messages do not
// paint either.
class ScWheelStep {
public:
    ScWheelStep() { ++gWheelStepDepth; }
    ~ScWheelStep() { --gWheelStepDepth; }
    ScWheelStep(const ScWheelStep&) = delete;
    ScWheelStep& operator=(const ScWheelStep&) = delete;
};

// Null passes, since it means that the bar's present range is to be kept. An empty range such as 5
// to 5 passes too; a reversed one, an infinity or a NaN fails.
bool IsFiniteRangeOrNull(const Range* r)
{
    return r == nullptr || (std::isfinite(r->first) && std::isfinite(r->second) && r->first <= r->second);
}

// Maps two opposite corners and rebuilds the rect from them, so that width and height stay
// positive even under a negative scale. With scale 2 and offset -100, a left of 10 and a width of
// 50 become -80 and 100.
RectT<float> MapRect(const ScaleMatrixT<float>& m, const RectT<float>& r)
{
    const PointT<float> a = m.Transform(PointT<float>(r.left, r.top));
    const PointT<float> b = m.Transform(PointT<float>(r.Right(), r.Bottom()));
    return RectT<float>(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

// Nearest whole number, halves upward.
float RoundHalfUp(float x) { return std::floor(x + 0.5f); }

// The scale tested is a product taken along the way to the root, so rounding may leave it slightly
// off 1; an exact comparison would then drop the whole-pixel scrolling.
bool IsUnitScale(float s) { return std::fabs(s - 1.0f) <= 1e-6f; }

// Both tests count: where layout leaves the bars hidden it does not disable them, and then only
// the range tells whether there is something to scroll.
bool CanScroll(const UI_ScrollBar& bar) { return !bar.IsDisabled() && bar.IsScrollable(); }

} // namespace

// --- UI_ScrollTransformView ---------------------------------------------------------------------

UI_ScrollTransformView::UI_ScrollTransformView()
{
    UI_SetNodeID("UI_ScrollTransformView");
}

UI_ScrollTransformView::~UI_ScrollTransformView()
{
}

void UI_ScrollTransformView::UI_Draw(pinxel::Pinxel* context) const
{
    // Clips before the children draw, because the content is normally larger than the viewport and
    // would otherwise paint over the bars and beyond the view.
    UI_ClipToSelf(context);
    UI_DispatchDrawToChildren(context);
}

// --- UI_ScrollView ------------------------------------------------------------------------------

UI_ScrollView::UI_ScrollView(Flags<unsigned long> flags, intrusive_ptr<UI_SubView> content)
    : mScale(1, 1), mContentRect(0, 0, 0, 0), mFlags(flags), mScrollBarSize(UI_ScrollBar::GetDefaultSize()),
      mListenerTarget(boost::make_shared<UI_ScrollView*>(this))
{
    // A content that already has a parent is refused before a child is built.
    ZARN_REQUIRE(!content || content->UI_GetParentContainer() == nullptr);
    UI_SetNodeID("UI_ScrollView");
    const RectT<float> local = UI_GetLocalRectF(false);

    intrusive_ptr<UI_ScrollTransformView> transform(new UI_ScrollTransformView());
    transform->UI_Show(true);
    transform->UI_SetLocalRectF(local);
    // The order of the pushes is fixed: the getters find the viewport as child 0, the horizontal
    // bar as child 1 and the vertical bar as child 2. Inline views are pushed later and so land
    // behind these three.
    ChildPushBack(transform);
    if (!content)
        content = new UI_SubView();
    content->UI_Show(true);
    content->UI_SetLocalRectF(local);
    transform->ChildPushBack(content);

    // The bars' listener reaches the view through the target cell and never
    // holds it.
    const boost::shared_ptr<UI_ScrollView*> target = mListenerTarget;
    const UI_MessageFunctionP listener = boost::make_shared<ui::UI_MessageFunction>([target](ui::UI_Message* m) {
        if (UI_ScrollView* view = *target)
            view->ScrollBarChanged(CheckedCast<UI_InteractiveControlChangedMessage>(
                m, kInvalidTypeConversionKey, zarncore::config::kFacilityUtility, 21));
    });
    intrusive_ptr<UI_ScrollBar> x(new UI_ScrollBar(UI_ScrollBar::kScrollBarHorizontal));
    x->NotifyWhenChangedInteractively(listener);
    ChildPushBack(x);
    // A disabled bar locks its axis: it counts as offset 0 in the matrix and is passed over by
    // DoOffsetScroll. Layout enables a bar again only when it shows it.
    if (mFlags.IsSet(kScrollViewNoHorizontalBar))
        x->SetDisabled(true);
    intrusive_ptr<UI_ScrollBar> y(new UI_ScrollBar(UI_ScrollBar::kScrollBarVertical));
    y->NotifyWhenChangedInteractively(listener);
    ChildPushBack(y);
    if (mFlags.IsSet(kScrollViewNoVerticalBar))
        y->SetDisabled(true);

    // Comes last, since layout asks for the viewport, the content and both bars.
    Layout(local);
}

// Empties the cell first: a bar that outlives the view in other hands then finds null in its
// listener and calls nothing.
UI_ScrollView::~UI_ScrollView()
{
    *mListenerTarget = nullptr;
    mVertInlineView.reset();
    mHorizInlineView.reset();
}

Flags<unsigned long> UI_ScrollView::GetFlags() const
{
    return mFlags;
}

PointT<float> UI_ScrollView::GetScale() const
{
    return mScale;
}

// Takes a new scale only after all checks, so a refused one leaves the view as it was. A zero
// passes the first check in order to raise the error of a matrix without inverse instead. The bars
// count in scaled units, so their ranges must be laid out anew.
void UI_ScrollView::SetScale(const PointT<float>& scale)
{
    ZARN_REQUIRE(IsFinitePoint(scale) && scale.x >= 0 && scale.y >= 0);
    if (scale == mScale)
        return;
    if (scale.x == 0 || scale.y == 0)
        zarncore::ThrowNonInvertibleMatrix();
    mScale = scale;
    UI_Invalidate(nullptr);
    Layout(UI_GetLocalRectF(false));
}

RectT<float> UI_ScrollView::GetContentRectF() const
{
    return mContentRect;
}

// Only stores the rect. Bars, matrix and content stay as they are until the next layout, which
// Update starts.
void UI_ScrollView::SetContentRectF(const RectT<float>& rect)
{
    ZARN_REQUIRE(IsFiniteRect(rect) && rect.width >= 0 && rect.height >= 0);
    mContentRect = rect;
}

void UI_ScrollView::Update()
{
    Layout(UI_GetLocalRectF(false));
}

float UI_ScrollView::GetScrollBarSize() const
{
    return mScrollBarSize;
}

void UI_ScrollView::SetScrollBarSize(float size)
{
    ZARN_REQUIRE(IsLength(size));
    mScrollBarSize = size;
    Layout(UI_GetLocalRectF(false));
}

// The size test keeps ChildGet within the children; when the bar is missing the cast is handed
// null. The other child getters work the same way.
UI_ScrollBar* UI_ScrollView::GetScrollBarX()
{
    return CheckedCast<UI_ScrollBar>(ChildSize() > 1 ? ChildGet(1).get() : nullptr, kInvalidTypeConversionKey,
                                     zarncore::config::kFacilityUtility, 21);
}

const UI_ScrollBar* UI_ScrollView::GetScrollBarX() const
{
    return CheckedCast<const UI_ScrollBar>(ChildSize() > 1 ? ChildGet(1).get() : nullptr,
                                           kInvalidTypeConversionKey, zarncore::config::kFacilityUtility, 21);
}

UI_ScrollBar* UI_ScrollView::GetScrollBarY()
{
    return CheckedCast<UI_ScrollBar>(ChildSize() > 2 ? ChildGet(2).get() : nullptr, kInvalidTypeConversionKey,
                                     zarncore::config::kFacilityUtility, 21);
}

const UI_ScrollBar* UI_ScrollView::GetScrollBarY() const
{
    return CheckedCast<const UI_ScrollBar>(ChildSize() > 2 ? ChildGet(2).get() : nullptr,
                                           kInvalidTypeConversionKey, zarncore::config::kFacilityUtility, 21);
}

UI_SubView* UI_ScrollView::GetContentView()
{
    UI_ScrollTransformView* transform = GetTransformView();
    return CheckedCast<UI_SubView>(transform->ChildSize() > 0 ? transform->ChildGet(0).get() : nullptr,
                                   kInvalidTypeConversionKey, zarncore::config::kFacilityUtility, 21);
}

const UI_SubView* UI_ScrollView::GetContentView() const
{
    const UI_ScrollTransformView* transform = GetTransformView();
    return CheckedCast<const UI_SubView>(transform->ChildSize() > 0 ? transform->ChildGet(0).get() : nullptr,
                                         kInvalidTypeConversionKey, zarncore::config::kFacilityUtility, 21);
}

UI_ScrollTransformView* UI_ScrollView::GetTransformView()
{
    return CheckedCast<UI_ScrollTransformView>(ChildSize() > 0 ? ChildGet(0).get() : nullptr,
                                               kInvalidTypeConversionKey, zarncore::config::kFacilityUtility, 21);
}

const UI_ScrollTransformView* UI_ScrollView::GetTransformView() const
{
    return CheckedCast<const UI_ScrollTransformView>(ChildSize() > 0 ? ChildGet(0).get() : nullptr,
                                                     kInvalidTypeConversionKey, zarncore::config::kFacilityUtility,
                                                     21);
}

// Null until an inline view has been set.
UI_SubView* UI_ScrollView::GetHorizInlineView()
{
    return mHorizInlineView.get();
}

const UI_SubView* UI_ScrollView::GetHorizInlineView() const
{
    return mHorizInlineView.get();
}

UI_SubView* UI_ScrollView::GetVertInlineView()
{
    return mVertInlineView.get();
}

const UI_SubView* UI_ScrollView::GetVertInlineView() const
{
    return mVertInlineView.get();
}

void UI_ScrollView::SetHorizInlineView(intrusive_ptr<UI_SubView> view)
{
    SetInlineView(mHorizInlineView, view);
}

void UI_ScrollView::SetVertInlineView(intrusive_ptr<UI_SubView> view)
{
    SetInlineView(mVertInlineView, view);
}

// Serves both slots through the reference. Setting the view that is already there changes no child
// but still lays out, which picks up a new size or visibility of it.
void UI_ScrollView::SetInlineView(intrusive_ptr<UI_SubView>& slot, intrusive_ptr<UI_SubView> view)
{
    ZARN_REQUIRE(view);
    if (view != slot) {
        // The view may be neither this one nor one of its ancestors, or the tree would become a
        // ring. As it must have no parent, one view also cannot sit in both slots at once.
        ZARN_REQUIRE(view.get() != this && !UI_IsChildOf(*view) && view->UI_GetParentContainer() == nullptr);
        // The earlier view would stay a child that no layout places any
        // more: it leaves.
        if (slot && slot->UI_GetParentContainer() == this)
            ChildRemove(intrusive_ptr<ui::UI_Node>(slot));
        slot = view;
        ChildPushBack(view);
    }
    Layout(UI_GetLocalRectF(false));
}

RectT<float> UI_ScrollView::GetViewableRectF() const
{
    return GetTransformView()->UI_GetLocalRectF(true);
}

// Takes the viewport back through the inverse of the content's matrix, so the result is in content
// units. At scale 2, with a content rect that starts at 0, a viewport 200 wide scrolled to 100
// shows 50 to 150.
RectT<float> UI_ScrollView::GetViewedContentRectF() const
{
    ScaleMatrixT<float> toContent = GetContentView()->UI_GetSelfToParentMatrix();
    toContent.Invert(true);
    return MapRect(toContent, GetTransformView()->UI_GetLocalRectF(false));
}

// The checked entry for callers. ScrollIntoView and the pan capture test their own numbers and
// call DoOffsetScroll directly.
void UI_ScrollView::OffsetScroll(const PointT<float>& delta, const Range* xRange, const Range* yRange,
                                 bool updateNow)
{
    ZARN_REQUIRE(IsFinitePoint(delta) && IsFiniteRangeOrNull(xRange) && IsFiniteRangeOrNull(yRange));
    DoOffsetScroll(delta, xRange, yRange, updateNow);
}

// Finds the smallest move that shows the rect and leaves an axis at 0 where it already fits. A
// view of 100 to 300 and a rect of 320 to 360 give dx = 300 - 360 = -60; at scale 2 that is -120,
// and the bar moves on by 120.
void UI_ScrollView::ScrollIntoView(const RectT<float>& rect, bool updateNow)
{
    ZARN_REQUIRE(IsFiniteRect(rect));
    const RectT<float> v = GetViewedContentRectF();
    // A rect wider or taller than the view shows its left or top edge,
    // wherever the view was.
    float dx = 0;
    if (rect.left < v.left || rect.width > v.width)
        dx = v.left - rect.left;
    else if (rect.Right() > v.Right())
        dx = v.Right() - rect.Right();
    float dy = 0;
    if (rect.top < v.top || rect.height > v.height)
        dy = v.top - rect.top;
    else if (rect.Bottom() > v.Bottom())
        dy = v.Bottom() - rect.Bottom();
    // The bars count in viewport units, the rect in content units.
    const PointT<float> delta(dx * mScale.x, dy * mScale.y);
    // Far-apart finite numbers can still differ by more than a float holds.
    ZARN_REQUIRE(IsFinitePoint(delta));
    DoOffsetScroll(delta, nullptr, nullptr, updateNow);
}

void UI_ScrollView::UI_SizeChanged(const RectT<float>& rect)
{
    Layout(rect);
    UI_InteractiveControlView::UI_SizeChanged(rect);
}

// The translation is the negated visible start of each bar, and a disabled bar counts as 0. With a
// bar at 100 to 300 and scale 2, the content point 75 appears at 75 * 2 - 100 = 50.
void UI_ScrollView::SetTransformMatrixFromScroll()
{
    const UI_ScrollBar* x = GetScrollBarX();
    const UI_ScrollBar* y = GetScrollBarY();
    const float ox = x->IsDisabled() ? 0.0f : -x->GetValue().first;
    const float oy = y->IsDisabled() ? 0.0f : -y->GetValue().first;
    const ScaleMatrixT<float> m(ox, oy, mScale.x, mScale.y);
    UI_ScrollTransformView* transform = GetTransformView();
    // Setting a matrix tells every node of the content: an unchanged one is
    // left alone. At unit scale a step by whole pixels moves what the
    // viewport shows on screen and repaints only the strip it uncovers (the
    // transform view draws nothing of its own, so all it shows moves with
    // the content); otherwise the viewport is repainted.
    if (transform->UI_GetMatrix() != m)
        transform->UI_ScrollToMatrix(m);
}

// Moves both bars and then the matrix. A given range is put back before the offset is added, so a
// drag can count each move from where it began instead of adding up its steps.
void UI_ScrollView::DoOffsetScroll(const PointT<float>& delta, const Range* xRange, const Range* yRange,
                                   bool updateNow)
{
    bool moved = false;
    UI_ScrollBar* bars[2] = {GetScrollBarX(), GetScrollBarY()};
    const Range* ranges[2] = {xRange, yRange};
    const float deltas[2] = {delta.x, delta.y};
    for (int i = 0; i < 2; ++i) {
        UI_ScrollBar* bar = bars[i];
        if (bar->IsDisabled())
            continue;
        // Read before the range is put back: a drag step that ends where the bar already stood
        // then counts as no move and repaints nothing.
        const Range before = bar->GetValue();
        if (ranges[i])
            bar->SetValue(*ranges[i]);
        // A positive delta moves the content right or down, which lowers the visible start: 100 to
        // 300 with a delta of 30 asks for 70 to 270.
        bar->OffsetScroll(-deltas[i]);
        moved = moved || bar->GetValue() != before;
    }
    if (!moved)
        return;
    SetTransformMatrixFromScroll();
    if (updateNow)
        UI_UpdateNow(Flags<unsigned long>(~0ul));
}

// Works in viewport units and in a fixed order: choose the bars, size the viewport by what they
// leave, pull the content back into it, hand the ranges to the bars, then set the matrix and place
// the content. Each step uses what the one before settled. The numbers below belong to a view of
// 200 by 100 at the origin with bars 16 thick.
void UI_ScrollView::Layout(const RectT<float>& localRect)
{
    // Without children there is nothing to place, and the getters below would be casting null.
    if (ChildSize() == 0)
        return;
    UI_ScrollTransformView* transform = GetTransformView();
    UI_SubView* content = GetContentView();
    UI_ScrollBar* barX = GetScrollBarX();
    UI_ScrollBar* barY = GetScrollBarY();
    // A zero scale would leave the content nowhere and the matrices below
    // without an inverse: raised before anything changes.
    ScaleMatrixT<float> unscale(0, 0, mScale.x, mScale.y);
    unscale.Invert(true);

    const float x = localRect.left, y = localRect.top, w = localRect.width, h = localRect.height;
    const float s = mScrollBarSize;
    RectT<float> vp(x, y, w, h);

    // Where the content now lies in the viewport. The layout puts the
    // content rect's origin on the bars' start, so the origin lies at the
    // scroll offset, also in the layout right after the owner moved it. The
    // matrix itself is left to SetTransformMatrixFromScroll below, so that a
    // layout that changes nothing repaints nothing.
    const PointT<float> t = transform->UI_GetMatrix().Transform(PointT<float>(0, 0));
    // The scaled content as the viewport sees it. A content 150 wide at scale 2, scrolled to 150,
    // has left -150 and width 300.
    RectT<float> k = MapRect(ScaleMatrixT<float>(0, 0, mScale.x, mScale.y),
                             RectT<float>(0, 0, mContentRect.width, mContentRect.height));
    k.left += t.x;
    k.top += t.y;

    const bool hShown = mHorizInlineView && mHorizInlineView->UI_IsShown();
    const bool vShown = mVertInlineView && mVertInlineView->UI_IsShown();
    bool showX = false, showY = false;
    // Where the flags skip this block, both bars stay hidden and the viewport fills the whole
    // view. The bars still get their ranges below, so one that is not disabled goes on holding the
    // scroll position for a drag.
    if (!mFlags.IsSet(kScrollViewManual | kScrollViewPanMode)) {
        // The strips for the case that both bars show: 0, 84 with size 185 by 16, and 184, 0 with
        // size 16 by 85. Each reaches one unit into the corner they leave free.
        RectT<float> xr(x, y + h - s, w - s + 1, s);
        RectT<float> yr(x + w - s, y, s, h - s + 1);
        // The inline view keeps its own size and takes the start of the strip; the bar gives up
        // that length but keeps its end. An inline view 40 wide leaves the bar 40 to 185.
        if (hShown) {
            const RectT<float> r = mHorizInlineView->UI_GetLocalRectF(true);
            mHorizInlineView->UI_SetLocalRectF(RectT<float>(0, xr.top, r.width, r.height));
            const float end = xr.Right();
            xr.left = r.width;
            xr.width = end - xr.left;
        }
        if (vShown) {
            const RectT<float> r = mVertInlineView->UI_GetLocalRectF(true);
            mVertInlineView->UI_SetLocalRectF(RectT<float>(yr.left, 0, r.width, r.height));
            const float end = yr.Bottom();
            yr.top = r.height;
            yr.height = end - yr.top;
        }
        // A shown inline view brings its bar with it, even where the flags rule that bar out.
        const bool wantX = hShown || !mFlags.IsSet(kScrollViewNoHorizontalBar);
        const bool wantY = vShown || !mFlags.IsSet(kScrollViewNoVerticalBar);
        const float w1 = yr.left - x;
        const float h1 = xr.top - y;
        if (mFlags.IsSet(kScrollViewBarsAlwaysShown)) {
            showX = wantX;
            showY = wantY;
        } else {
            // One bar takes room from the other axis, so as soon as one is needed both are tested
            // again against the smaller viewport. A content of 190 by 300 needs only the vertical
            // bar at first; that leaves 184 of width, less than 190, so the horizontal bar shows
            // as well.
            const bool needX = hShown || (wantX && k.width > w);
            const bool needY = vShown || (wantY && k.height > h);
            if (needX || needY) {
                showX = hShown || (wantX && k.width > w1);
                showY = vShown || (wantY && k.height > h1);
            }
        }
        // Disabling a bar that is left out makes its axis count as offset 0 in the matrix set
        // below, and keeps wheel and drag off it.
        if (!showX)
            barX->SetDisabled(true);
        if (!showY)
            barY->SetDisabled(true);
        // A bar that shows alone also takes the corner: its strip runs to the far edge, 200
        // instead of 185.
        if (showX) {
            if (!showY)
                xr.width = x + w - xr.left;
            barX->UI_SetLocalRectF(xr);
            vp.height = h1;
        }
        if (showY) {
            if (!showX)
                yr.height = y + h - yr.top;
            barY->UI_SetLocalRectF(yr);
            vp.width = w1;
        }
    }

    // A viewport without area is hidden and keeps its last rect, so it never gets a negative size.
    if (HasArea(vp)) {
        transform->UI_SetLocalRectF(vp);
        transform->UI_Show(true);
    } else {
        transform->UI_Show(false);
    }

    // After a growing view or a shrinking content, closes the gap behind the content's end. Left
    // -150 and width 300 end at 150 in a viewport of 200: the smaller of 150 and 50 moves left to
    // -100. A content narrower than the viewport is stopped by the first term, with its start on
    // the viewport's start.
    if (k.Right() < vp.Right())
        k.left += std::min(vp.left - k.left, vp.Right() - k.Right());
    if (k.Bottom() < vp.Bottom())
        k.top += std::min(vp.top - k.top, vp.Bottom() - k.Bottom());

    // The viewport seen from the content's start. With left at -100 it begins at 100 and ends at
    // 300, so the bar gets the extent 0 to 300 and the value 100 to 300.
    const RectT<float> vpc(vp.left - k.left, vp.top - k.top, vp.width, vp.height);
    RectT<float> r(0, 0, k.width, k.height);
    // The content view covers at least the visible part, so a small content still fills the
    // viewport.
    r.width = std::max(r.width, vpc.Right());
    r.height = std::max(r.height, vpc.Bottom());

    // A viewport squeezed below nothing by the bars still spans an empty
    // value range rather than a reversed one, which the bars refuse.
    const float spanX = std::max(vp.width, 0.0f), spanY = std::max(vp.height, 0.0f);
    barX->SetExtent(Range(0, k.width));
    barX->SetValue(Range(vpc.left, vpc.left + spanX));
    barY->SetExtent(Range(0, k.height));
    barY->SetValue(Range(vpc.top, vpc.top + spanY));

    SetTransformMatrixFromScroll();
    // The content view is placed so that the content rect's origin lands on
    // the start of the re-origined content, and reaches past the viewport's
    // end.
    const RectT<float> unscaled = MapRect(unscale, r);
    // The shift to the left is added to the size again, or the far end would fall short by it.
    // With a content rect starting at 10 and an unscaled width of 150, the view lies at -10, is
    // 160 wide and still ends at 150.
    content->UI_SetLocalRectF(RectT<float>(unscaled.left - mContentRect.left, unscaled.top - mContentRect.top,
                                           unscaled.width + std::max(mContentRect.left, 0.0f),
                                           unscaled.height + std::max(mContentRect.top, 0.0f)));

    barX->UI_Show(showX);
    barY->UI_Show(showY);
    // Decided last, from the ranges just set: a bar disabled by an earlier layout works again once
    // there is something to scroll, while one that is shown with nothing to scroll stays visible
    // but disabled.
    if (showX)
        barX->SetDisabled(!barX->IsScrollable());
    if (showY)
        barY->SetDisabled(!barY->IsScrollable());
}

// Passes a bar's begin, continue, finish and cancel on as the view's own interactive change. On
// continue the matrix is set before the view reports, so its listeners already find the new
// position.
void UI_ScrollView::ScrollBarChanged(UI_InteractiveControlChangedMessage* message)
{
    ZARN_REQUIRE(message != nullptr);
    const UI_InteractiveControlChangedMessage::ChangeMessage change = message->GetChangeMessage();
    if (change == UI_InteractiveControlChangedMessage::kContinueChange) {
        UI_ScrollBar* bar = CheckedCast<UI_ScrollBar>(message->GetControl(), kInvalidTypeConversionKey,
                                                      zarncore::config::kFacilityUtility, 21);
        const ScaleMatrixT<float> toRoot = ui::UI_Node::UI_GetSelfToRootMatrix(*GetContentView());
        // Pixel content scrolls by whole pixels, or its edges would blur.
        if (IsUnitScale(toRoot.xScale) && IsUnitScale(toRoot.yScale)) {
            const Range value = bar->GetValue();
            const Range extent = bar->GetExtent();
            bar->SetExtent(Range(RoundHalfUp(extent.first), RoundHalfUp(extent.second)));
            bar->SetValue(Range(RoundHalfUp(value.first), RoundHalfUp(value.second)));
        }
        SetTransformMatrixFromScroll();
    }
    switch (change) {
    case UI_InteractiveControlChangedMessage::kBeginChange:
        BeginInteractiveChange();
        break;
    case UI_InteractiveControlChangedMessage::kContinueChange:
        ContinueInteractiveChange(message->GetModKeys());
        // Within a wheel step the paint is left to the end of UI_DoMouseEvent.
        if (gWheelStepDepth == 0)
            GetTransformView()->UI_UpdateNow(Flags<unsigned long>(~0ul));
        break;
    case UI_InteractiveControlChangedMessage::kFinishChange:
        FinishInteractiveChange();
        break;
    case UI_InteractiveControlChangedMessage::kCancelChange:
        CancelInteractiveChange();
        break;
    }
}

// Starts a pan on a middle press, or on a left press in pan mode, and turns the wheel into a bar
// step. False leaves the event unhandled.
bool UI_ScrollView::UI_DoMouseEvent(ui::UI_Node*, const MouseEvent& event)
{
    if (mFlags.IsSet(kScrollViewManual))
        return false;
    UI_ScrollBar* barX = GetScrollBarX();
    UI_ScrollBar* barY = GetScrollBarY();
    const bool panPress = event.IsMiddleButtonSingleDown() ||
                          (mFlags.IsSet(kScrollViewPanMode) && event.IsLeftButtonSingleDown());
    // A press with nothing to scroll on either axis starts no pan and falls through to the final
    // false.
    if (panPress && event.GetAction() == MouseEvent::kActionDown && (CanScroll(*barX) || CanScroll(*barY))) {
        if ((event.GetModKey().Get() & ~kCapsLockKey) != 0)
            return false;
        UI_NodeManager* m = UI_NodeManager::Get();
        if (!m)
            return false;
        const intrusive_ptr<UI_ScrollView> self(this);
        m->BeginInputCapture(intrusive_ptr<ui::InputCapture>(new PanScrollCapture(self, event)));
        return true;
    }
    if (event.GetAction() == MouseEvent::kActionWheel && event.GetMouseWheelDelta() != 0) {
        const int d = event.GetMouseWheelDelta();
        // The condition is the whole of the or: the wheel goes to the horizontal bar when it is a
        // horizontal one, and also when the vertical bar is disabled.
        UI_ScrollBar* bar = event.IsHorizontalScroll() || barY->IsDisabled() ? barX : barY;
        // The wheel counts as handled here even though nothing moves.
        if (bar->IsDisabled())
            return true;
        // Keeps the view alive to the end of the step, since listeners and hover handlers run in
        // between and may let go of it.
        const intrusive_ptr<UI_ScrollView> self(this);
        {
            ScWheelStep step;
            // The sign becomes the direction and the amount is passed as positive: a delta of -120
            // gives false and 120. The braces end the step right after this call.
            bar->DoScroll(d > 0, false, d > 0 ? d : -d);
        }
        // What lies under the pointer changed: one hit test from the root,
        // in the root's coordinates, as the window makes it before a move.
        ui::UI_Node* root = UI_GetRootNode();
        const PointT<float> atRoot = UI_GetSelfToSpecificParentMatrix(*this, root).Transform(event.GetPosition());
        root->UI_UpdateMouseOverState(MouseEvent(MouseEvent::kActionMouseOver, 0, 0, atRoot, Flags<unsigned char>(0),
                                                 event.GetOSEvent(), 0, 0));
        // Handlers run by the hover update may have moved a bar again, so the matrix is matched
        // once more before the one paint; an unchanged matrix costs nothing.
        SetTransformMatrixFromScroll();
        UI_UpdateNow(Flags<unsigned long>(~0ul));
        return true;
    }
    return false;
}

// Shows the open hand only in pan mode and only while a drag would move something.
bool UI_ScrollView::UI_DoCursor(ui::UI_Node*, const PointT<float>&, Flags<unsigned char>)
{
    if (!mFlags.IsSet(kScrollViewPanMode) || !(CanScroll(*GetScrollBarX()) || CanScroll(*GetScrollBarY())))
        return false;
    ShowControlCursor(kOpenHandCursor);
    return true;
}

// --- UI_ManualScrollView ------------------------------------------------------------------------

UI_ManualScrollView::UI_ManualScrollView(intrusive_ptr<UI_SubView> content)
    : UI_ScrollView(Flags<unsigned long>(kScrollViewManual), content), mXRange(0, 0), mYRange(0, 0)
{
}

UI_ManualScrollView::~UI_ManualScrollView()
{
}

// Takes the offsets from the view's own ranges, so the bars have no say in the position.
void UI_ManualScrollView::SetTransformMatrixFromScroll()
{
    const PointT<float> scale = GetScale();
    // Moves the viewport's pixels where that is exact, as the scroll view does.
    GetTransformView()->UI_ScrollToMatrix(ScaleMatrixT<float>(-mXRange.first, -mYRange.first, scale.x, scale.y));
}

// Ignores the ranges it is given and moves only the starts, held by no extent. From 0, a delta of
// 30 gives -30, and the matrix shifts the content by 30.
void UI_ManualScrollView::DoOffsetScroll(const PointT<float>& delta, const Range*, const Range*, bool updateNow)
{
    const Range x(mXRange.first - delta.x, mXRange.second);
    const Range y(mYRange.first - delta.y, mYRange.second);
    // A position beyond what a float holds would poison the matrix.
    ZARN_REQUIRE(std::isfinite(x.first) && std::isfinite(y.first));
    // Stored only after both axes have passed, so a refused offset leaves the position whole.
    mXRange = x;
    mYRange = y;
    SetTransformMatrixFromScroll();
    if (updateNow)
        UI_UpdateNow(Flags<unsigned long>(~0ul));
}

// --- PanScrollCapture ---------------------------------------------------------------------------

PanScrollCapture::PanScrollCapture(intrusive_ptr<UI_ScrollView> view, const MouseEvent& initial)
    : InputCapture(view, initial), mStartingXRange(view ? view->GetScrollBarX()->GetValue() : Range()),
      mStartingYRange(view ? view->GetScrollBarY()->GetValue() : Range())
{
    // The member initialisers run before this check, which is why they test the view for null
    // themselves.
    ZARN_REQUIRE(view);
}

PanScrollCapture::~PanScrollCapture()
{
}

intrusive_ptr<UI_ScrollView> PanScrollCapture::GetScrollView() const
{
    return intrusive_ptr<UI_ScrollView>(CheckedCast<UI_ScrollView>(
        GetNode().get(), kInvalidTypeConversionKey, zarncore::config::kFacilityUtility, 21));
}

// Opens the interactive change that End closes, either by finishing or by cancelling it.
void PanScrollCapture::Begin()
{
    GetScrollView()->BeginInteractiveChange();
    ShowControlCursor(UI_ScrollView::kOpenHandCursor);
}

bool PanScrollCapture::DoMouseEvent(const MouseEvent& event)
{
    if (event.GetAction() != MouseEvent::kActionMove)
        return false;
    if (event.GetPosition() == GetPreviousMouseEvent().GetPosition())
        return true;
    const intrusive_ptr<UI_ScrollView> view = GetScrollView();
    const PointT<float>& from = GetInitialMouseEvent().GetPosition();
    const PointT<float>& to = event.GetPosition();
    // Measured from the press, not from the last move, and applied to the ranges saved at the
    // press. A press at 50 followed by moves to 60 and 80 scrolls by 10 and then by 30 from the
    // start, so no error adds up.
    const PointT<float> d(to.x - from.x, to.y - from.y);
    // Two finite positions can differ by more than a float holds; such a move is taken but scrolls
    // nothing.
    if (!IsFinitePoint(d))
        return true;
    // Kept for the comparison below: a move that leaves both bars where they were is not reported
    // to the listeners.
    const Range x = view->GetScrollBarX()->GetValue();
    const Range y = view->GetScrollBarY()->GetValue();
    view->DoOffsetScroll(d, &mStartingXRange, &mStartingYRange, true);
    if (view->GetScrollBarX()->GetValue() != x || view->GetScrollBarY()->GetValue() != y)
        view->ContinueInteractiveChange(GetInitialMouseEvent().GetModKey());
    return true;
}

bool PanScrollCapture::DoCursor(const PointT<float>&, Flags<unsigned char>)
{
    ShowControlCursor(UI_ScrollView::kClosedHandCursor);
    return true;
}

// On a cancel, puts back the ranges saved at the press, sets the matrix, and reports one last
// continue before the cancel, so that listeners see the old position again first.
// FinishedUserChange is called only for a pan that was carried through.
void PanScrollCapture::End()
{
    const intrusive_ptr<UI_ScrollView> view = GetScrollView();
    if (HasBeenCancelled()) {
        UI_ScrollBar* x = view->GetScrollBarX();
        UI_ScrollBar* y = view->GetScrollBarY();
        if (!x->IsDisabled())
            x->SetValue(mStartingXRange);
        if (!y->IsDisabled())
            y->SetValue(mStartingYRange);
        view->SetTransformMatrixFromScroll();
        view->ContinueInteractiveChange(Flags<unsigned char>(0));
        view->CancelInteractiveChange();
    } else {
        view->FinishInteractiveChange();
        view->FinishedUserChange();
    }
    ShowControlCursor(UI_ScrollView::kOpenHandCursor);
}

} // namespace controls
} // namespace zarnui
