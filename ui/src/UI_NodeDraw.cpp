// Drawing through the tree: every node draws in its own coordinates, its
// children front to back in list order, each tested against the clip first.
#include "UI_Node.h"

#include "PinxelDrawingCache.h"
#include "OSSurface.h"
#include "PinxelInterfaces.h"
#include "UI_GeometryUtils.h"
#include "UI_KeptDrawings.h"
#include "UI_NodeInternals_Private.h"
#include "UI_OSControlHoles_Private.h"
#include "UI_Theme.h"

#include <iterator>
#include <list>
#include <memory>
#include <windows.h>
#include <cstdio>
#include <vector>
#include <algorithm>
#include <unordered_map>

namespace zarnui {
namespace ui {

using pinxel::ColorRGBA;
using pinxel::PathInterface;
using pinxel::SurfaceInterface;

namespace {

// The drawings kept for nodes without children, by node, the one drawn
// last in front: each goes with its node, all of them when the theme changes
// (a kept drawing of old theme colours would never be used again), and the
// ones drawn longest ago once together they hold more than the budget.
class KeptDrawings {
public:
    pinxel::DrawingCacheP* Find(const UI_Node* node)
    {
        const auto found = mIndex.find(node);
        if (found == mIndex.end())
            return nullptr;
        mOrder.splice(mOrder.begin(), mOrder, found->second);
        return &found->second->cache;
    }

    void Add(const UI_Node* node, pinxel::DrawingCacheP cache)
    {
        mOrder.push_front(Entry{node, std::move(cache), 0});
        mIndex[node] = mOrder.begin();
    }

    // The node's drawings were just drawn through: their size is counted
    // again, and when it may, the oldest others go while all of them hold
    // too much.
    void Drawn(const UI_Node* node, bool mayLetGo)
    {
        const auto found = mIndex.find(node);
        if (found == mIndex.end())
            return;
        Entry& entry = *found->second;
        const std::size_t bytes = pinxel::GetDrawingCacheBytes(entry.cache.get());
        mBytes = mBytes - entry.bytes + bytes;
        entry.bytes = bytes;
        while (mayLetGo && mBytes > kKeptDrawingsBudget && mOrder.size() > 1 && mOrder.back().node != node)
            Erase(std::prev(mOrder.end()));
    }

    void Forget(const UI_Node* node)
    {
        const auto found = mIndex.find(node);
        if (found != mIndex.end())
            Erase(found->second);
    }

    void Clear()
    {
        mIndex.clear();
        mOrder.clear();
        mBytes = 0;
    }

    std::size_t Bytes() const { return mBytes; }
    std::size_t Nodes() const { return mIndex.size(); }

private:
    struct Entry {
        const UI_Node* node;
        pinxel::DrawingCacheP cache;
        std::size_t bytes; // as last counted
    };
    typedef std::list<Entry> Order;

    void Erase(Order::iterator it)
    {
        mBytes -= it->bytes;
        mIndex.erase(it->node);
        mOrder.erase(it);
    }

    Order mOrder;
    std::unordered_map<const UI_Node*, Order::iterator> mIndex;
    std::size_t mBytes = 0;
};

KeptDrawings& Kept()
{
    static KeptDrawings* kept = new KeptDrawings; // lives on past static destruction: nodes may die late
    return *kept;
}

bool gWatchingTheme = false;
int gKeptDrawingDepth = 0;

// Lives in the theme's listener; when the theme lets its listeners go, the
// next kept drawing installs one again.
struct ThemeWatch {
    ~ThemeWatch() { gWatchingTheme = false; }
};

void WatchTheme()
{
    if (gWatchingTheme)
        return;
    gWatchingTheme = true;
    std::shared_ptr<ThemeWatch> watch(new ThemeWatch);
    Theme::Get().InstallThemeChangedFunction(
        ThemeChangedFunctionP(new ThemeChangedFunction([watch] { Kept().Clear(); })));
}

// Draws a child without children through its kept drawings.
void DrawKept(const UI_Node* child, const RectT<long>& bounds, Pinxel* pinxel)
{
    KeptDrawings& kept = Kept();
    pinxel::DrawingCacheP fresh;
    pinxel::DrawingCacheP* found = kept.Find(child);
    // A drawing inside another's (a node drawing a node it does not hold as
    // a child) must not let go of the cache being drawn through.
    ++gKeptDrawingDepth;
    try {
        pinxel::DrawThroughCache(pinxel, bounds, found ? found : &fresh, [&] { child->UI_Draw(pinxel); });
    } catch (...) {
        --gKeptDrawingDepth;
        throw;
    }
    --gKeptDrawingDepth;
    if (fresh) {
        WatchTheme();
        kept.Add(child, std::move(fresh));
    }
    kept.Drawn(child, gKeptDrawingDepth == 0);
}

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

using zarncore::detail::IsWhole;

// True when the child's rectangle in its parent's coordinates, a unit wider
// on each side, misses the clip: a child plainly outside. The unit keeps
// every child the exact test would draw; the comparisons are those of the
// rectangle rounded outward against the clip's whole pixels.
bool IsOutsideClip(const UI_Node& child, const ScaleMatrixT<float>& m, const RectT<long>& clip)
{
    if (clip.width <= 0 || clip.height <= 0)
        return true;
    const RectT<float> r = child.UI_GetLocalRectF(false);
    // A translation by whole pixels at scale 1, the common case, gets the
    // very test the child's drawing makes, in the parent's coordinates.
    // It compares floats only: the rectangle rounded outward meets the clip's
    // whole pixels exactly when the unrounded edges pass the same whole
    // numbers.
    if (m.xScale == 1 && m.yScale == 1 && IsWhole(m.xOffset) && IsWhole(m.yOffset)) {
        const float right = zarncore::detail::StoreFloat(r.left + r.width);
        const float bottom = zarncore::detail::StoreFloat(r.top + r.height);
        // Rounded outward, an edge pair of equal values spans no pixel only
        // when the value is whole.
        const bool wide = right > r.left || (right == r.left && !IsWhole(r.left));
        const bool high = bottom > r.top || (bottom == r.top && !IsWhole(r.top));
        return !wide || !high || !(r.left < float(clip.left + clip.width) - m.xOffset) ||
               !(right > float(clip.left) - m.xOffset) || !(r.top < float(clip.top + clip.height) - m.yOffset) ||
               !(bottom > float(clip.top) - m.yOffset);
    }
    float x0 = m.xScale * r.left + m.xOffset;
    float x1 = m.xScale * (r.left + r.width) + m.xOffset;
    float y0 = m.yScale * r.top + m.yOffset;
    float y1 = m.yScale * (r.top + r.height) + m.yOffset;
    if (x1 < x0)
        std::swap(x0, x1);
    if (y1 < y0)
        std::swap(y0, y1);
    return x1 + 1 <= float(clip.left) || x0 - 1 >= float(clip.left + clip.width) || y1 + 1 <= float(clip.top) ||
           y0 - 1 >= float(clip.top + clip.height);
}

bool IsCollapsed(const ScaleMatrixT<float>& m)
{
    return !(std::fabs(m.xScale) > 1e-6f && std::fabs(m.yScale) > 1e-6f);
}

// UI_DispatchDrawToChild with the child's matrix already known; tested
// when the child is known to meet the clip.
void DrawChild(const UI_Node* child, const ScaleMatrixT<float>& m, Pinxel* pinxel, bool tested = false)
{
    // A native child window paints itself.
    if (child->UI_ReceivesEventsFromOS() || !child->UI_IsShown())
        return;
    SurfaceInterface* surface = pinxel->GetSurface();
    ScPushedState saved(surface);
    // A collapsed child has nothing to show, and its matrix cannot be
    // inverted for the clip test.
    if (IsCollapsed(m))
        return;
    surface->Transform(ToFullMatrix(m));
    RectT<long> bounds;
    RoundRectToLong(bounds, child->UI_GetLocalRectF(false), kRoundOutward);
    if (!tested && !surface->IsWithinClipBounds(bounds))
        return;
    // What a node draws that has no children is its own to keep; a node
    // with children is drawn, and each of its children kept in turn.
    if (child->ChildSize() == 0)
        DrawKept(child, bounds, pinxel);
    else
        child->UI_Draw(pinxel);
}

} // namespace

void ForgetKeptDrawing(const UI_Node* node)
{
    Kept().Forget(node);
}

std::size_t UI_GetKeptDrawingsBytes()
{
    return Kept().Bytes();
}

std::size_t UI_GetKeptDrawingsNodes()
{
    return Kept().Nodes();
}

void UI_Node::UI_DispatchDrawToChildren(Pinxel* pinxel) const
{
    if (mChildren.empty())
        return;
    // The clip bounds are read once: children plainly outside them cost no
    // state change at all, which keeps repainting one control of a large
    // window cheap.
    const RectT<long> clip = pinxel->GetSurface()->GetClipBounds();
    // Only the children that may show are held while the others draw:
    // testing the rest touches no reference count, so repainting a strip of
    // a view of thousands of children costs little more than of a few.
    struct DrawnChild {
        intrusive_ptr<UI_Node> node;
        ScaleMatrixT<float> matrix;
        bool tested; // known to meet the clip
    };
    std::vector<DrawnChild> drawn;
    SurfaceInterface* surface = pinxel->GetSurface();
    // On a surface of the platform's under a whole-pixel translation, the
    // transform is read once for all the children.
    const pinxel::OSSurfaceInterface* os = dynamic_cast<const pinxel::OSSurfaceInterface*>(surface);
    PointT<long> device;
    const bool deviceKnown = os && os->GetDeviceOffset(&device);
    // A long list placed in order is walked only where the clip lies.
    std::size_t first = 0, last = mChildren.size();
    UI_ChildPlaceIndex::FindChildren(
        *this, RectT<float>(float(clip.left), float(clip.top), float(clip.width), float(clip.height)), false, &first,
        &last);
    for (std::size_t i = first; i < last; ++i) {
        const intrusive_ptr<UI_Node>& child = mChildren[i];
        const ScaleMatrixT<float> m = child->UI_GetSelfToParentMatrix();
        if (!IsCollapsed(m) && IsOutsideClip(*child, m, clip))
            continue;
        // The clip bounds hold the whole paint region; a paint of two areas
        // apart (a scrolled strip and a scroll bar's thumb) spans every child
        // between them. Moved by whole pixels, a child is tested against the
        // region here, as its drawing would, without a state of its own.
        bool tested = false;
        if (m.xScale == 1 && m.yScale == 1 && IsWhole(m.xOffset) && IsWhole(m.yOffset)) {
            RectT<long> bounds;
            RoundRectToLong(bounds, child->UI_GetLocalRectF(false), kRoundOutward);
            bounds.left += long(m.xOffset);
            bounds.top += long(m.yOffset);
            if (deviceKnown) {
                // IsWithinClipBounds's test without reading the transform
                // again for each child.
                RectT<long> visible = clip;
                visible.Intersect(bounds);
                if (visible.width <= 0 || visible.height <= 0 ||
                    !os->MeetsClipRegion(RectT<long>(bounds.left + device.x, bounds.top + device.y, bounds.width,
                                                     bounds.height)))
                    continue;
            } else if (!surface->IsWithinClipBounds(bounds)) {
                continue;
            }
            tested = true;
        }
        drawn.emplace_back(DrawnChild{child, m, tested});
    }
    for (const DrawnChild& entry : drawn)
        DrawChild(entry.node.get(), entry.matrix, pinxel, entry.tested);
}

void UI_Node::UI_DispatchDrawToChild(const UI_Node* child, Pinxel* pinxel) const
{
    DrawChild(child, child->UI_GetSelfToParentMatrix(), pinxel);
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

std::vector<RectT<float>> OSControlHolesOf(const UI_Node& node)
{
    UI_Node::OSControlClipRects rects;
    node.UI_GetOSControlClipRects(&rects);
    std::vector<RectT<float>> holes;
    if (rects.empty())
        return holes;
    ScaleMatrixT<float> globalToSelf = UI_Node::UI_GetSelfToRootMatrix(node);
    globalToSelf.Invert(true);
    for (const std::pair<const UI_Node*, RectT<float>>& entry : rects) {
        RectT<float> r = entry.second;
        if (entry.first)
            ScaleOffsetRect(UI_Node::UI_GetSelfToRootMatrix(*entry.first), r);
        ScaleOffsetRect(globalToSelf, r);
        holes.push_back(r);
    }
    return holes;
}

void UI_Node::UI_ClipOSControls(Pinxel* pinxel) const
{
    SurfaceInterface* surface = pinxel->GetSurface();
    std::vector<RectT<float>> holes = OSControlHolesOf(*this);
    // A hole the clip already leaves out needs no clipping: a window's paint
    // cuts its native children out of the device context's clip for nothing
    // (OS_WindowPaint.cpp), where a clip to a path would make every later
    // drawing call of the paint dearer, and a paint away from them never
    // meets them.
    holes.erase(std::remove_if(holes.begin(), holes.end(),
                               [surface](const RectT<float>& r) {
                                   RectT<long> pixels;
                                   RoundRectToLong(pixels, r, kRoundOutward);
                                   return !surface->IsWithinClipBounds(pixels);
                               }),
                holes.end());
    if (holes.empty())
        return;
    intrusive_ptr<PathInterface> path(pinxel->GetSupplier()->NewPath());
    path->AddRect(UI_GetLocalRectF(false));
    for (const RectT<float>& r : holes)
        path->AddRect(r);
    // Alternate filling turns every rectangle inside the node into a hole.
    surface->ClipToPath(*path, pinxel::kFillAlternate);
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
