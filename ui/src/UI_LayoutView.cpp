#include "UI_LayoutView.h"

#include "ErrorSupport.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zarnui {
namespace ui {

namespace {

// Contract reports name this source and the lines hosts may know from
// earlier releases.
const char kLayoutSource[] = "ui/src/UI_LayoutView";

typedef std::vector<intrusive_ptr<UI_Node>> NodeList;

// The subview when the node is one whose own layout is switched on.
UI_SubView* AsAutoLayoutSubView(UI_Node* node)
{
    UI_SubView* view = dynamic_cast<UI_SubView*>(node);
    return view && view->UI_GetSubViewLayoutFlags().IsSet(kAutoLayoutEnabled) ? view : nullptr;
}

float FiniteOrZero(float value)
{
    return std::isfinite(value) ? value : 0.0f;
}

// A subview re-lays its children whenever its rectangle changes; the auto
// layout has placed them already.
void SetRectWithoutChildLayout(UI_Node& node, const RectT<float>& rect)
{
    UI_SubView* view = dynamic_cast<UI_SubView*>(&node);
    if (!view) {
        node.UI_SetLocalRectF(rect);
        return;
    }
    const bool layouts = view->UI_GetLayoutsChildren();
    view->UI_SetLayoutsChildren(false);
    try {
        view->UI_SetLocalRectF(rect);
    } catch (...) {
        view->UI_SetLayoutsChildren(layouts);
        throw;
    }
    view->UI_SetLayoutsChildren(layouts);
}

// One open step of the layout. Depth comes from the host's tree, so the
// passes run from an explicit list of these instead of the call stack.
struct Frame {
    enum Kind {
        kLayout, // a subview whose children are being placed
        kVisit   // a node whose descendants are searched for auto-layout subviews
    };
    enum Step {
        kNextChild,     // take the next child of the sorted list
        kNestedLaidOut, // the current child laid itself out
        kVisited        // the auto-layout subviews below the current child are done
    };

    Kind kind = kLayout;
    NodeList nodes; // the sorted children (kLayout) or the children in child order (kVisit)
    std::size_t next = 0;

    // kLayout only. Kept alive by the caller (the root) or by the list of
    // the frame below.
    UI_SubView* view = nullptr;
    bool layoutsChildren = false;
    bool horizontal = false;
    bool maintainMargins = false;
    bool scaleChildren = false;
    Step step = kNextChild;
    RectT<float> start;
    PointT<float> growth;
    float largestWidth = 0;
    float largestHeight = 0;
    float largestRight = 0;
    float largestBottom = 0;
};

Frame MakeLayoutFrame(UI_SubView* view)
{
    Frame frame;
    frame.kind = Frame::kLayout;
    frame.view = view;
    const Flags<unsigned char> flags = view->UI_GetSubViewLayoutFlags();
    frame.horizontal = flags.IsSet(kAutoLayoutHorizontal);
    frame.maintainMargins = flags.IsSet(kAutoLayoutMaintainMargins);
    frame.scaleChildren = flags.IsSet(kAutoLayoutScaleChildren);
    frame.nodes.assign(view->ChildBegin(), view->ChildEnd());
    std::stable_sort(frame.nodes.begin(), frame.nodes.end(), CompareSiblingOrder(frame.horizontal));
    frame.layoutsChildren = view->UI_GetLayoutsChildren();
    view->UI_SetLayoutsChildren(false);
    return frame;
}

Frame MakeVisitFrame(UI_Node& node)
{
    Frame frame;
    frame.kind = Frame::kVisit;
    frame.nodes.assign(node.ChildBegin(), node.ChildEnd());
    return frame;
}

// Child steps 4 to 10: the child's rectangle after its own growth, moved
// along by the growth of the children before it.
void PlaceChild(Frame& frame, UI_Node& child, RectT<float> rect)
{
    frame.largestWidth = std::max(frame.largestWidth, rect.width);
    frame.largestHeight = std::max(frame.largestHeight, rect.height);
    if (frame.horizontal)
        rect.left += frame.growth.x;
    else
        rect.top += frame.growth.y;
    rect.left = std::floor(rect.left);
    rect.top = std::floor(rect.top);
    const float widthGrowth = rect.width - frame.start.width;
    const float heightGrowth = rect.height - frame.start.height;
    if (frame.horizontal) {
        frame.growth.x += widthGrowth;
        frame.growth.y = std::max(frame.growth.y, heightGrowth);
    } else {
        frame.growth.x = std::max(frame.growth.x, widthGrowth);
        frame.growth.y += heightGrowth;
    }
    rect.width = std::ceil(rect.width);
    rect.height = std::ceil(rect.height);
    SetRectWithoutChildLayout(child, rect);
    frame.largestRight = std::max(frame.largestRight, rect.left + rect.width);
    frame.largestBottom = std::max(frame.largestBottom, rect.top + rect.height);
}

// After the last child: scaling, the view's own size, its flag back.
void FinishLayout(Frame& frame)
{
    if (frame.scaleChildren) {
        for (const intrusive_ptr<UI_Node>& child : frame.nodes) {
            RectT<float> rect = child->UI_GetLocalRectF(true);
            if (frame.horizontal)
                rect.height = frame.largestHeight;
            else
                rect.width = frame.largestWidth;
            child->UI_SetLocalRectF(rect);
        }
    }
    if (frame.growth.x != 0 || frame.growth.y != 0) {
        RectT<float> rect = frame.view->UI_GetLocalRectF(true);
        if (frame.maintainMargins) {
            rect.width += frame.growth.x;
            rect.height += frame.growth.y;
        } else {
            rect.width = frame.largestRight;
            rect.height = frame.largestBottom;
        }
        rect.width = std::ceil(rect.width);
        rect.height = std::ceil(rect.height);
        frame.view->UI_SetLocalRectF(rect);
    }
    frame.view->UI_SetLayoutsChildren(frame.layoutsChildren);
}

void RunLayout(UI_SubView& root, Pinxel* pinxel)
{
    std::vector<Frame> frames;
    try {
        frames.push_back(MakeLayoutFrame(&root));
        while (!frames.empty()) {
            Frame& frame = frames.back();
            if (frame.kind == Frame::kVisit) {
                if (frame.next == frame.nodes.size()) {
                    frames.pop_back();
                    continue;
                }
                const intrusive_ptr<UI_Node> node = frame.nodes[frame.next++];
                // `frame` dangles once a frame is pushed.
                if (UI_SubView* nested = AsAutoLayoutSubView(node.get()))
                    frames.push_back(MakeLayoutFrame(nested));
                else
                    frames.push_back(MakeVisitFrame(*node));
                continue;
            }
            if (frame.step == Frame::kNextChild) {
                if (frame.next == frame.nodes.size()) {
                    FinishLayout(frame);
                    frames.pop_back();
                    continue;
                }
                UI_Node& child = *frame.nodes[frame.next];
                frame.start = child.UI_GetLocalRectF(true);
                if (UI_SubView* nested = AsAutoLayoutSubView(&child)) {
                    frame.step = Frame::kNestedLaidOut;
                    frames.push_back(MakeLayoutFrame(nested));
                } else {
                    frame.step = Frame::kVisited;
                    frames.push_back(MakeVisitFrame(child));
                }
                continue;
            }
            UI_Node& child = *frame.nodes[frame.next];
            RectT<float> rect = frame.start;
            if (frame.step == Frame::kNestedLaidOut) {
                rect = child.UI_GetLocalRectF(true);
            } else {
                // A child never shrinks here.
                const PointT<float> recommended = child.UI_GetRecommendedSize(pinxel);
                const float width = FiniteOrZero(recommended.x);
                const float height = FiniteOrZero(recommended.y);
                if (width > rect.width)
                    rect.width = std::ceil(width);
                if (height > rect.height)
                    rect.height = std::ceil(height);
            }
            PlaceChild(frame, child, rect);
            frame.step = Frame::kNextChild;
            ++frame.next;
        }
    } catch (...) {
        // Children placed so far stay where they went; the views' own
        // settings come back.
        for (const Frame& open : frames)
            if (open.kind == Frame::kLayout)
                open.view->UI_SetLayoutsChildren(open.layoutsChildren);
        throw;
    }
}

} // namespace

bool CompareSiblingOrder::operator()(const intrusive_ptr<UI_Node>& inLHS, const intrusive_ptr<UI_Node>& inRHS) const
{
    if (!(inLHS && inRHS))
        zarncore::debug::ContractViolation("inLHS != 0 && inRHS != 0", kLayoutSource, 57);
    if (inLHS->UI_GetParentNode() != inRHS->UI_GetParentNode())
        zarncore::debug::ContractViolation("inLHS->UI_GetParentNode() == inRHS->UI_GetParentNode()", kLayoutSource,
                                           58);
    const RectT<float> lhs = inLHS->UI_GetLocalRectF(true);
    const RectT<float> rhs = inRHS->UI_GetLocalRectF(true);
    return mHorizontal ? lhs.left < rhs.left : lhs.top < rhs.top;
}

namespace {

void LayOut(UI_SubView& view, Pinxel* inPinxel)
{
    if (!view.UI_GetSubViewLayoutFlags().IsSet(kAutoLayoutEnabled))
        return;
    if (!inPinxel)
        zarncore::debug::ContractViolation("inPinxel != 0", kLayoutSource, 267);
    RunLayout(view, inPinxel);
}

} // namespace

void AutoLayoutSubView(intrusive_ptr<UI_SubView> view, Pinxel* inPinxel)
{
    if (!view)
        zarncore::debug::ContractViolation("inView != 0", kLayoutSource, 262);
    LayOut(*view, inPinxel);
}

// ---- UI_LayoutView

UI_LayoutView::UI_LayoutView()
{
    UI_SetSubViewLayoutFlags(
        Flags<unsigned char>(kAutoLayoutEnabled | kAutoLayoutHorizontal | kAutoLayoutMaintainMargins));
}

UI_LayoutView::~UI_LayoutView() {}

// Takes no reference: a view the host made without one must not be
// released here.
void UI_LayoutView::AutoLayout(Pinxel* inPinxel)
{
    LayOut(*this, inPinxel);
}

void UI_LayoutView::UI_Draw(Pinxel* pinxel) const
{
    UI_Node::UI_Draw(pinxel);
}

void UI_LayoutView::SetLayoutMode(unsigned long mode)
{
    SetLayoutBit(kAutoLayoutHorizontal, mode == 0);
}

unsigned long UI_LayoutView::GetLayoutMode() const
{
    return GetLayoutBit(kAutoLayoutHorizontal) ? 0 : 1;
}

void UI_LayoutView::SetLayoutEnabled(bool enabled)
{
    SetLayoutBit(kAutoLayoutEnabled, enabled);
}

bool UI_LayoutView::GetLayoutEnabled() const
{
    return GetLayoutBit(kAutoLayoutEnabled);
}

void UI_LayoutView::SetMaintainMargins(bool maintain)
{
    SetLayoutBit(kAutoLayoutMaintainMargins, maintain);
}

bool UI_LayoutView::GetMaintainMargins() const
{
    return GetLayoutBit(kAutoLayoutMaintainMargins);
}

void UI_LayoutView::SetScaleChildren(bool scale)
{
    SetLayoutBit(kAutoLayoutScaleChildren, scale);
}

bool UI_LayoutView::GetScaleChildren() const
{
    return GetLayoutBit(kAutoLayoutScaleChildren);
}

void UI_LayoutView::SetLayoutBit(unsigned char bit, bool on)
{
    Flags<unsigned char> flags = UI_GetSubViewLayoutFlags();
    flags.Set(bit, on);
    UI_SetSubViewLayoutFlags(flags);
}

bool UI_LayoutView::GetLayoutBit(unsigned char bit) const
{
    return UI_GetSubViewLayoutFlags().IsSet(bit);
}

} // namespace ui
} // namespace zarnui
