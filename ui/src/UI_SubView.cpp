#include "UI_SubView.h"

#include "OS_Window.h"
#include "UI_GeometryUtils.h"
#include "UI_NodeInternals_Private.h"
#include "UI_NodeTimer.h"

#include "ErrorSupport.h"

#include <cmath>
#include <vector>

namespace zarnui {
namespace ui {

namespace {

// A flipping scale gives a negative width or height; the pixels it covers are
// the same as those of the normalised rectangle.
RectT<float> Normalized(RectT<float> r)
{
    if (r.width < 0) {
        r.left += r.width;
        r.width = -r.width;
    }
    if (r.height < 0) {
        r.top += r.height;
        r.height = -r.height;
    }
    return r;
}

float HalfTruncated(float v)
{
    return std::trunc(v * 0.5f);
}

bool Holds(const RectT<long>& outer, const RectT<long>& inner)
{
    return outer.left <= inner.left && outer.top <= inner.top && inner.Right() <= outer.Right() &&
           inner.Bottom() <= outer.Bottom();
}

// Requests that reached a sub-view's UI_Invalidate while another one was
// passing its own on to its parent. The outermost call carries them on in a
// loop, so a request climbs a tree of any depth without a stack frame per
// level; a parent that invalidates in its own way is still called in turn.
struct InvalidationClimb {
    struct Request {
        UI_SubView* view;
        bool whole;
        RectT<long> area;
    };
    bool active = false;
    std::vector<Request> pending;
};

InvalidationClimb& TheClimb()
{
    static InvalidationClimb* climb = new InvalidationClimb;
    return *climb;
}

class ScClimbing {
public:
    explicit ScClimbing(InvalidationClimb& climb) : mClimb(climb) { mClimb.active = true; }
    ~ScClimbing()
    {
        mClimb.active = false;
        mClimb.pending.clear();
    }
    ScClimbing(const ScClimbing&) = delete;
    ScClimbing& operator=(const ScClimbing&) = delete;

private:
    InvalidationClimb& mClimb;
};

} // namespace

UI_SubView::UI_SubView() : mViewFlags(0), mLayoutBinding(0), mSubViewLayoutFlags(0)
{
    mIsSubView = true;
    UI_SetNodeID("UI_SubView");
}

UI_SubView::~UI_SubView()
{
    if (UI_NodeTimerManager* tm = UI_GetTimerManager(true))
        tm->RemoveAllTimers(this, &mTimers);
}

ScaleMatrixT<float> UI_SubView::UI_GetSelfToParentMatrix() const
{
    ScaleMatrixT<float> m(mLocalRect.left, mLocalRect.top, 1, 1);
    const UI_Node* node = UI_GetParentNode();
    if (node && node->mIsSubView) {
        const ScaleMatrixT<float>& c = static_cast<const UI_SubView*>(node)->mMatrix;
        m.xOffset = m.xOffset * c.xScale + c.xOffset;
        m.yOffset = m.yOffset * c.yScale + c.yOffset;
        m.xScale = c.xScale;
        m.yScale = c.yScale;
    }
    return m;
}

RectT<long> UI_SubView::UI_GetLocalRect(bool inParent) const
{
    return RectT<long>(UI_GetLocalRectF(inParent), kRoundNearest);
}

RectT<float> UI_SubView::UI_GetLocalRectF(bool inParent) const
{
    if (inParent)
        return mLocalRect;
    return RectT<float>(0, 0, mLocalRect.width, mLocalRect.height);
}

void UI_SubView::UI_SetLocalRect(const RectT<long>& r)
{
    UI_SetLocalRectF(RectT<float>(float(r.left), float(r.top), float(r.width), float(r.height)));
}

void UI_SubView::UI_SetLocalRectF(const RectT<float>& r)
{
    // A negative size is allowed (the view is then not shown), one that is
    // not a number would poison every conversion below the view.
    ZARN_REQUIRE(std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.width) &&
                 std::isfinite(r.height));
    if (r == mLocalRect)
        return;
    const PointT<float> oldSize(mLocalRect.width, mLocalRect.height);
    UI_Invalidate(nullptr);
    mLocalRect = r;
    UI_ChildPlaceIndex::ChildPlaceChanged(UI_GetParentContainer(), *this);
    ForgetInvalidatedAreas();
    UI_Invalidate(nullptr);
    UI_SizeChanged(UI_GetLocalRectF(false));
    UI_DispatchNodeChange(kGeometryChanged);
    if (UI_GetLayoutsChildren())
        UI_LayoutChildren(oldSize, PointT<float>(mLocalRect.width, mLocalRect.height));
}

void UI_SubView::UI_LayoutChildren(PointT<float> oldSize, PointT<float> newSize)
{
    if (!mViewFlags.IsSet(kViewLaidOut)) {
        mViewFlags.Set(kViewLaidOut, true);
        return;
    }
    const float dx = newSize.x - oldSize.x;
    const float dy = newSize.y - oldSize.y;
    const ChildList children = mChildren;
    for (const intrusive_ptr<UI_Node>& node : children) {
        UI_SubView* child = dynamic_cast<UI_SubView*>(node.get());
        if (!child || child->UI_GetParentContainer() != this)
            continue; // a layout step may have moved it elsewhere
        const Flags<unsigned char> b = child->mLayoutBinding;
        RectT<float> r = child->UI_GetLocalRectF(true);
        if (b.IsSet(kBindCenterHorizontal)) {
            r.left = HalfTruncated(newSize.x - r.width);
        } else {
            if (b.IsSet(kBindLeftToRight)) {
                r.left += dx;
                r.width -= dx;
            }
            if (b.IsSet(kBindRightToRight))
                r.width += dx;
        }
        if (b.IsSet(kBindCenterVertical)) {
            r.top = HalfTruncated(newSize.y - r.height);
        } else {
            if (b.IsSet(kBindTopToBottom)) {
                r.top += dy;
                r.height -= dy;
            }
            if (b.IsSet(kBindBottomToBottom))
                r.height += dy;
        }
        child->UI_SetLocalRectF(r);
    }
}

void UI_SubView::UI_Show(bool show)
{
    if (show == mViewFlags.IsSet(kViewShown))
        return;
    ForgetInvalidatedAreas();
    if (show) {
        mViewFlags.Set(kViewShown, true);
        UI_Invalidate(nullptr);
    } else {
        UI_Invalidate(nullptr);
        mViewFlags.Set(kViewShown, false);
    }
    UI_DispatchNodeChange(kShownChanged);
}

bool UI_SubView::UI_IsShown() const
{
    return mViewFlags.IsSet(kViewShown) && mLocalRect.width > 0 && mLocalRect.height > 0;
}

RectT<long> UI_SubView::OwnPixelArea() const
{
    return RectT<long>(UI_GetLocalRectF(false), kRoundOutward);
}

void UI_SubView::UI_Invalidate(const RectT<long>* rect)
{
    InvalidationClimb& climb = TheClimb();
    if (climb.active) {
        // Called on the way up from a child: the loop below carries it on.
        climb.pending.push_back(InvalidationClimb::Request{this, rect == nullptr, rect ? *rect : RectT<long>()});
        return;
    }
    ScClimbing climbing(climb);
    UI_PassInvalidationToParent(rect);
    for (size_t next = 0; next < climb.pending.size(); ++next) {
        const InvalidationClimb::Request request = climb.pending[next];
        request.view->UI_PassInvalidationToParent(request.whole ? nullptr : &request.area);
    }
}

void UI_SubView::UI_PassInvalidationToParent(const RectT<long>* rect)
{
    UI_Node* parent = UI_GetParentNode();
    if (!mViewFlags.IsSet(kViewShown) || !parent)
        return;
    RectT<long> area = OwnPixelArea();
    if (RectIsEmpty(area))
        return;
    if (rect)
        area.Intersect(*rect);
    if (RectIsEmpty(area))
        return;
    if (const unsigned epoch = GetInvalidationEpoch()) {
        if (mInvalidEpoch == epoch && Holds(mInvalidArea, area))
            return; // passed on already in this batch
        if (mInvalidEpoch != epoch || Holds(area, mInvalidArea)) {
            mInvalidEpoch = epoch;
            mInvalidArea = area;
        }
    }
    RectT<float> mapped(float(area.left), float(area.top), float(area.width), float(area.height));
    ScaleOffsetRect(UI_GetSelfToParentMatrix(), mapped);
    const RectT<long> inParent(Normalized(mapped), kRoundOutward);
    if (RectIsEmpty(inParent))
        return; // a zero scale leaves nothing to repaint
    parent->UI_Invalidate(&inParent);
}

void UI_SubView::UI_UpdateNow(Flags<unsigned long> flags)
{
    ForgetInvalidatedAreas();
    if (UI_Node* parent = UI_GetParentNode())
        parent->UI_UpdateNow(flags);
}

void UI_SubView::UI_SetParent(UI_Container* container)
{
    // UI_Node::UI_SetParent removes the timers of the whole subtree from the
    // old window when the parent really changes.
    ForgetInvalidatedAreas();
    UI_Node::UI_SetParent(container);
    if (!container && IsDetachingDoomedChild(this)) {
        // Its subtree goes with it: each descendant is told when its own
        // parent goes, which keeps tearing down a deep tree linear.
        UI_NodeChanged(kParentChanged);
        return;
    }
    UI_DispatchNodeChange(kParentChanged);
}

const SupplierInterface* UI_SubView::UI_GetDrawSupplier() const
{
    const UI_Node* parent = UI_GetParentNode();
    return parent ? parent->UI_GetDrawSupplier() : nullptr;
}

void UI_SubView::UI_SetCapture()
{
    if (UI_Node* parent = UI_GetParentNode())
        parent->UI_SetCapture();
}

void UI_SubView::UI_ReleaseCapture()
{
    if (UI_Node* parent = UI_GetParentNode())
        parent->UI_ReleaseCapture();
}

void UI_SubView::UI_SetKeyboardFocusWithOS()
{
    if (UI_Node* parent = UI_GetParentNode())
        parent->UI_SetKeyboardFocusWithOS();
}

void UI_SubView::UI_SetMatrix(const ScaleMatrixT<float>& matrix)
{
    ZARN_REQUIRE(std::isfinite(matrix.xOffset) && std::isfinite(matrix.yOffset) && std::isfinite(matrix.xScale) &&
                 std::isfinite(matrix.yScale));
    UI_Invalidate(nullptr);
    mMatrix = matrix;
    ForgetInvalidatedAreas();
    UI_DispatchNodeChange(kGeometryChanged);
}

namespace {

using zarncore::detail::IsWhole;

// Scale 1 and whole offsets: a move that shifts pixels without changing them.
bool IsWholePixelShift(const ScaleMatrixT<float>& m)
{
    return m.xScale == 1 && m.yScale == 1 && IsWhole(m.xOffset) && IsWhole(m.yOffset);
}

// Beyond it a difference of offsets is no pixel count worth moving by.
const float kLargestMove = 1e6f;

// True when a shown node of the parent's other than self covers part of
// area (in the parent's coordinates): moved, its pixels would leave it.
bool SiblingOverlaps(const UI_Node& parent, const UI_Node* self, const RectT<long>& area)
{
    for (auto it = parent.ChildBegin(); it != parent.ChildEnd(); ++it) {
        const UI_Node* sibling = it->get();
        // A native window among them is the window's to find.
        if (sibling == self || sibling->UI_ReceivesEventsFromOS() || !sibling->UI_IsShown())
            continue;
        RectT<float> r = sibling->UI_GetLocalRectF(false);
        ScaleOffsetRect(sibling->UI_GetSelfToParentMatrix(), r);
        RectT<long> covered(Normalized(r), kRoundOutward);
        covered.Intersect(area);
        if (!RectIsEmpty(covered))
            return true;
    }
    return false;
}

} // namespace

bool UI_SubView::FindExactScroll(const ScaleMatrixT<float>& matrix, OS_Window** window, RectT<long>* area,
                                 PointT<long>* delta) const
{
    if (!IsWholePixelShift(mMatrix) || !IsWholePixelShift(matrix))
        return false;
    const float dx = matrix.xOffset - mMatrix.xOffset;
    const float dy = matrix.yOffset - mMatrix.yOffset;
    if (!(std::fabs(dx) < kLargestMove && std::fabs(dy) < kLargestMove))
        return false;
    // Climb as an invalidation does, keeping the part of the view's area
    // that every ancestor lets through, in each one's coordinates.
    RectT<long> visible = OwnPixelArea();
    const UI_Node* node = this;
    for (;;) {
        if (!node->UI_IsShown() || RectIsEmpty(visible))
            return false; // nothing shows: the plain way costs nothing either
        const ScaleMatrixT<float> step = node->UI_GetSelfToParentMatrix();
        const UI_Node* parent = node->UI_GetParentNode();
        if (!parent || !IsWholePixelShift(step))
            return false;
        visible = RectT<long>(visible.left + long(step.xOffset), visible.top + long(step.yOffset), visible.width,
                              visible.height);
        visible.Intersect(RectT<long>(parent->UI_GetLocalRectF(false), kRoundOutward));
        if (SiblingOverlaps(*parent, node, visible))
            return false;
        if (parent->UI_ReceivesEventsFromOS()) {
            OS_Window* os = dynamic_cast<OS_Window*>(const_cast<UI_Node*>(parent));
            if (!os || RectIsEmpty(visible))
                return false;
            *window = os;
            break;
        }
        if (!parent->mIsSubView)
            return false;
        node = parent;
    }
    *area = visible;
    *delta = PointT<long>(long(dx), long(dy));
    return true;
}

bool UI_SubView::UI_ScrollToMatrix(const ScaleMatrixT<float>& matrix)
{
    ZARN_REQUIRE(std::isfinite(matrix.xOffset) && std::isfinite(matrix.yOffset) && std::isfinite(matrix.xScale) &&
                 std::isfinite(matrix.yScale));
    // Nothing moves, and nothing below needs telling: a scroll that reached
    // its end, or a second call for the same position.
    if (matrix == mMatrix)
        return true;
    OS_Window* window = nullptr;
    RectT<long> area;
    PointT<long> delta;
    if (!FindExactScroll(matrix, &window, &area, &delta) ||
        ((delta.x != 0 || delta.y != 0) && !window->UI_ScrollArea(area, delta))) {
        UI_SetMatrix(matrix);
        return false;
    }
    // What was invalid moved with the pixels; what the children invalidate
    // from now on is at their new places.
    mMatrix = matrix;
    ForgetInvalidatedAreas();
    UI_DispatchNodeChange(kGeometryChanged);
    return true;
}

void UI_SubView::UI_SetLayoutsChildren(bool layouts)
{
    mViewFlags.Set(kViewLayoutsChildren, layouts);
}

bool UI_SubView::UI_GetLayoutsChildren() const
{
    return mViewFlags.IsSet(kViewLayoutsChildren);
}

void UI_SubView::UI_RemoveSubViewTimers()
{
    // Pre-order over the sub-views of the subtree, without recursion.
    std::vector<UI_SubView*> pending(1, this);
    while (!pending.empty()) {
        UI_SubView* view = pending.back();
        pending.pop_back();
        if (UI_NodeTimerManager* tm = view->UI_GetTimerManager(true))
            tm->RemoveAllTimers(view, &view->mTimers);
        for (auto it = view->ChildRBegin(); it != view->ChildREnd(); ++it)
            if (UI_SubView* child = dynamic_cast<UI_SubView*>(it->get()))
                pending.push_back(child);
    }
}

RectT<long> UI_GetGlobalVisibleRect(const OS_Window* window)
{
    const OS_Window* parentWindow = window->UI_GetParentOSNode();
    if (!parentWindow)
        return RectT<long>();
    RectT<long> visible = parentWindow->UI_LocalToGlobal(window->UI_GetLocalRect(true));
    // Climbing from node to parent, the transform to global coordinates loses
    // the step just passed.
    ScaleMatrixT<float> toGlobal = UI_Node::UI_GetSelfToRootMatrix(*window);
    const UI_Node* passed = window;
    for (const UI_Node* a = window->UI_GetParentNode(); a; passed = a, a = a->UI_GetParentNode()) {
        ScaleMatrixT<float> step = passed->UI_GetSelfToParentMatrix();
        step.Invert(true);
        toGlobal = ScaleMatrixT<float>(toGlobal.xScale * step.xOffset + toGlobal.xOffset,
                                       toGlobal.yScale * step.yOffset + toGlobal.yOffset,
                                       toGlobal.xScale * step.xScale, toGlobal.yScale * step.yScale);
        RectT<float> area = a->UI_GetLocalRectF(false);
        ScaleOffsetRect(toGlobal, area);
        visible.Intersect(RectT<long>(Normalized(area), kRoundNearest));
    }
    return visible;
}

} // namespace ui
} // namespace zarnui
