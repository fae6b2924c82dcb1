// Drawing through the tree: every node draws in its own coordinates, its
// children front to back in list order, each tested against the clip first.
#include "UI_Node.h"

#include "PinxelInterfaces.h"
#include "UI_GeometryUtils.h"

namespace zarnui {
namespace ui {

using pinxel::ColorRGBA;
using pinxel::PathInterface;
using pinxel::SurfaceInterface;

namespace {

// The self-to-parent matrix as the full matrix the surface takes: scale, then
// translate.
MatrixT<float> ToFullMatrix(const ScaleMatrixT<float>& m)
{
    MatrixT<float> full(true);
    full.Scale(m.xScale, m.yScale, 0, 0);
    full.Translate(PointT<float>(m.xOffset, m.yOffset));
    return full;
}

// Restores the saved surface state on every way out; a failing restore must
// not replace an error already passing.
class ScPushedState {
public:
    explicit ScPushedState(SurfaceInterface* surface) : mSurface(surface) { mSurface->PushState(); }
    ~ScPushedState()
    {
        try {
            mSurface->PopState();
        } catch (...) {
        }
    }
    ScPushedState(const ScPushedState&) = delete;
    ScPushedState& operator=(const ScPushedState&) = delete;

private:
    SurfaceInterface* mSurface;
};

} // namespace

namespace {

// The child's rectangle in its parent's coordinates, a unit wider on each
// side so that rounding never drops a child the exact test would draw.
bool IsOutsideClip(const UI_Node& child, const ScaleMatrixT<float>& m, const RectT<long>& clip)
{
    RectT<float> inParent = child.UI_GetLocalRectF(false);
    ScaleOffsetRect(m, inParent);
    if (inParent.width < 0) {
        inParent.left += inParent.width;
        inParent.width = -inParent.width;
    }
    if (inParent.height < 0) {
        inParent.top += inParent.height;
        inParent.height = -inParent.height;
    }
    RectT<long> outer;
    RoundRectToLong(outer, RectT<float>(inParent.left - 1, inParent.top - 1, inParent.width + 2, inParent.height + 2),
                    kRoundOutward);
    outer.Intersect(clip);
    return outer.width <= 0 || outer.height <= 0;
}

bool IsCollapsed(const ScaleMatrixT<float>& m)
{
    return !(std::fabs(m.xScale) > 1e-6f && std::fabs(m.yScale) > 1e-6f);
}

} // namespace

void UI_Node::UI_DispatchDrawToChildren(Pinxel* pinxel) const
{
    // The clip bounds are read once: children plainly outside them cost no
    // state change at all, which keeps repainting one control of a large
    // window cheap.
    const RectT<long> clip = pinxel->GetSurface()->GetClipBounds();
    const ChildList children = mChildren;
    for (const intrusive_ptr<UI_Node>& child : children) {
        const ScaleMatrixT<float> m = child->UI_GetSelfToParentMatrix();
        if (!IsCollapsed(m) && IsOutsideClip(*child, m, clip))
            continue;
        UI_DispatchDrawToChild(child.get(), pinxel);
    }
}

void UI_Node::UI_DispatchDrawToChild(const UI_Node* child, Pinxel* pinxel) const
{
    // A native child window paints itself.
    if (child->UI_ReceivesEventsFromOS() || !child->UI_IsShown())
        return;
    SurfaceInterface* surface = pinxel->GetSurface();
    const ScaleMatrixT<float> m = child->UI_GetSelfToParentMatrix();
    ScPushedState saved(surface);
    // A collapsed child has nothing to show, and its matrix cannot be
    // inverted for the clip test.
    if (std::fabs(m.xScale) > 1e-6f && std::fabs(m.yScale) > 1e-6f) {
        surface->Transform(ToFullMatrix(m));
        RectT<long> bounds;
        RoundRectToLong(bounds, child->UI_GetLocalRectF(false), kRoundOutward);
        if (surface->IsWithinClipBounds(bounds))
            child->UI_Draw(pinxel);
    }
}

void UI_Node::UI_DispatchDrawFromRoot(const ColorRGBA& background, Pinxel* pinxel, bool offscreen) const
{
    UI_ClipOSControls(pinxel);
    SurfaceInterface* target = pinxel->GetSurface();
    if (!target->IsWithinClipBounds(UI_GetLocalRect(false)))
        return;
    ScPushedState saved(target);
    SupplierInterface* supplier = pinxel->GetSupplier();
    intrusive_ptr<SurfaceInterface> layer;
    if (offscreen)
        layer.reset(supplier->NewLayerSurface(target, 1, nullptr));
    Pinxel layerContext(supplier, layer.get());
    Pinxel* context = layer ? &layerContext : pinxel;
    SurfaceInterface* surface = context->GetSurface();
    surface->SetAntiAliasPolicy(pinxel::kAntiAlias);
    if (background.alpha > 0)
        surface->FillRect(background, UI_GetLocalRectF(false));
    UI_DispatchDrawToChildren(context);
    // Releasing the layer puts its content onto the target.
    layer.reset();
}

void UI_Node::UI_ClipOSControls(Pinxel* pinxel) const
{
    OSControlClipRects rects;
    UI_GetOSControlClipRects(&rects);
    if (rects.empty())
        return;
    intrusive_ptr<PathInterface> path(pinxel->GetSupplier()->NewPath());
    path->AddRect(UI_GetLocalRectF(false));
    ScaleMatrixT<float> globalToSelf = UI_GetSelfToRootMatrix(*this);
    globalToSelf.Invert(true);
    for (const std::pair<const UI_Node*, RectT<float>>& entry : rects) {
        RectT<float> r = entry.second;
        if (entry.first)
            ScaleOffsetRect(UI_GetSelfToRootMatrix(*entry.first), r);
        ScaleOffsetRect(globalToSelf, r);
        path->AddRect(r);
    }
    // Alternate filling turns every rectangle inside the node into a hole.
    pinxel->GetSurface()->ClipToPath(*path, pinxel::kFillAlternate);
}

void UI_Node::UI_ClipToRect(const RectT<float>& rect, Pinxel* pinxel)
{
    intrusive_ptr<PathInterface> path(pinxel->GetSupplier()->NewPath());
    path->AddRect(rect);
    pinxel->GetSurface()->ClipToPath(*path, pinxel::kFillWinding);
}

void UI_Node::UI_ClipToSelf(Pinxel* pinxel) const { UI_ClipToRect(UI_GetLocalRectF(false), pinxel); }

} // namespace ui
} // namespace zarnui
