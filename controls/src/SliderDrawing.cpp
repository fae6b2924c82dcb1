/*
 * Computes the layout of a slider and paints its well, groove and thumb. GetSliderTrackRects
 * derives both the thumb's area and the groove from one rectangle, and the track and thumb
 * painters both go through it, so they line up only when given the same rectangle, direction and
 * well flag. The exported painters check their arguments and then call the unchecked helpers above
 * them. A thumb is a stack of polygons or rectangles filled back to front, each layer covering all
 * but a rim of the one below, with colours picked by layer type and control state.
 */
#include "SliderDrawing.h"

#include "ControlGeometry_Private.h"
#include "DrawingUtils.h"
#include "PinxelHandles.h"
#include "UI_ControlView.h"
#include "UI_Node.h"
#include "UI_Theme.h"

#include <cstring>

namespace zarnui {
namespace controls {

using namespace pinxel;

namespace {

typedef PointT<float> Pt;
typedef RectT<float> Rect;

// The slider unit: every margin, inset and radius of the track is a
// multiple of it.
const float V = 1.0f;
// Offset between the thumb's layers, and the width of a pointer's flat tip.
const float K = 1.0f;
const float W = 1.0f;
const float kGrooveThickness = 4.0f;

// Indexed by the direction's value, so the order must match the enumeration. The name lookup walks
// the same table.
const char* const kDirectionNames[] = {"X_POINTER_UP",   "X_POINTER_DOWN",  "X_POINTER_UP_AND_DOWN",
                                       "Y_POINTER_LEFT", "Y_POINTER_RIGHT", "Y_POINTER_LEFT_AND_RIGHT"};

// Guards the tables that have one entry per direction; a value outside the range must not be used
// as an index.
bool IsKnown(SliderDirection d) { return d >= kSliderXPointerUp && d <= kSliderYPointerLeftAndRight; }

// Values no layout gives are drawn as the plain vertical slider whose
// pointer needs no room of its own.
SliderDirection Known(SliderDirection d) { return IsKnown(d) ? d : kSliderYPointerRight; }

// Relies on the Y directions following the X ones in the enumeration. An unknown value counts as
// vertical, in step with Known.
bool IsVertical(SliderDirection d) { return Known(d) >= kSliderYPointerLeft; }

float Floor(float v) { return float(zarncore::detail::Floor(v)); }
float Ceil(float v) { return float(zarncore::detail::Ceil(v)); }
// Halves upward.
float Nearest(float v) { return Floor(v + 0.5f); }

void RequireContext(Pinxel* context)
{
    ZARN_REQUIRE(context != nullptr && context->GetSurface() != nullptr && context->GetSupplier() != nullptr);
}

// A negative amount shrinks the rectangle: (10, 10, 20, 20) grown by 1 is (9, 9, 22, 22), and by
// -1 it is (11, 11, 18, 18).
Rect Grown(const Rect& r, float by) { return InsetRectByEdges(r, -by, -by, -by, -by); }

void FillSolid(Pinxel* context, const PathP& path, const ColorRGBA& colour)
{
    BrushP brush(context->GetSupplier(), colour);
    context->GetSurface()->FillPath(*brush, *path, kFillWinding);
}

// --- The track ---------------------------------------------------------

// Well layer types: 0 and 2 gradients from the top, 3 to 5 solid; type 1
// has neither and draws nothing.
void DrawWellLayer(Pinxel* context, const Rect& r, float radius, int type, bool inactive)
{
    // Arcs of a layer smaller than nothing would turn inside out.
    if (type == 1 || !HasArea(r))
        return;
    PathP path(context->GetSupplier());
    // A negative radius selects a plain rectangle.
    if (radius >= 0)
        FormRoundedRect(path, r, radius);
    else
        utils::FormRect(path, r);
    switch (type) {
    case 0:
        FillPathAngleGradient(context, r, path, ui::GetColor(162), ui::GetColor(163), 0.4121f, -90);
        break;
    case 2:
        FillPathAngleGradient(context, r, path, ui::GetColor(inactive ? 167 : 165), ui::GetColor(inactive ? 168 : 166),
                              0.4121f, -90);
        break;
    default:
        FillSolid(context, path, ui::GetColor(type == 3 ? 169 : type == 4 ? 171 : 172));
        break;
    }
}

void pDrawSliderWell(Pinxel* context, const Rect& rect, bool inactive)
{
    if (!HasArea(rect))
        return;
    SurfaceInterface* surface = context->GetSurface();
    ScSaveSurfaceState saved(surface);
    surface->SetAntiAliasPolicy(kAntiAlias);
    const float l = rect.left, t = rect.top, w = rect.width, h = rect.height;
    // The layers step inwards by one unit at the sides and the bottom, so each leaves a rim of the
    // one before. For (0, 0, 20, 100) the lefts are 0, 1, 2, 3, 4 and the bottoms 100, 99, 98, 97,
    // 96. The first two layers start one unit below the top, while k3 starts at the top itself.
    const Rect k3(l + 2, t, w - 4, h - 2);
    const Rect k4 = InsetRectByEdges(k3, V, V, V, V);
    // An inactive well lacks the three outer layers, so nothing of this function is painted
    // outside k4.
    if (!inactive) {
        DrawWellLayer(context, Rect(l, t + 1, w, h - 1), 4, 4, false);
        DrawWellLayer(context, Rect(l + 1, t + 1, w - 2, h - 2), 3, 5, false);
        DrawWellLayer(context, k3, 2, 0, false);
    }
    DrawWellLayer(context, k4, 1, 2, inactive);
    DrawWellLayer(context, InsetRectByEdges(k4, V, V, V, V), 1, 3, inactive);
}

void pDrawSliderGroove(Pinxel* context, const Rect& g, bool inactive, bool vertical)
{
    if (!HasArea(g))
        return;
    // One unit wider on both sides and one longer at the bottom, but flush at the top, so the
    // gradient under the groove shows at the sides and below only.
    const Rect outer(g.left - V, g.top, g.width + 2 * V, g.height + V);
    const Rect inner = InsetRectByEdges(g, V, V, V, V);
    utils::DrawRoundedGradient(context, outer, 2 * V, ui::GetColor(inactive ? 175 : 173),
                               ui::GetColor(inactive ? 176 : 174), 0.6667f, vertical ? 90 : 0);
    utils::DrawRoundedFill(context, g, ui::GetColor(inactive ? 178 : 177), 2 * V, utils::AllEdges());
    // The rim takes one unit from each side, so the usual thickness of 4 leaves 2 inside. A groove
    // of 2 or less has no interior and ends with its rim.
    if (!HasArea(inner))
        return;
    utils::DrawRoundedFill(context, inner, ui::GetColor(inactive ? 180 : 179), V, utils::AllEdges());
    // The groove's lit inner edge: the right one of a vertical groove, the
    // bottom one of a horizontal one, bulging into the groove.
    const ColorRGBA& edge = ui::GetColor(inactive ? 182 : 181);
    const float right = inner.left + inner.width;
    if (vertical)
        DrawBand(context, Pt(right, inner.top), V, inner.height, true, true, edge);
    else
        DrawBand(context, Pt(right, inner.top + inner.height), V, inner.width, false, true, edge);
}

// --- Thumb shapes --------------------------------------------------------

// One closed polygon; the longest shape has fourteen vertices.
struct Polygon {
    Pt p[14];
    int n = 0;

    Polygon& operator()(float x, float y)
    {
        p[n++] = Pt(x, y);
        return *this;
    }
};

// Four pointer families: kU points up, kF down, kD both up and down, kE both left and right. The
// suffix H marks the highlight, S1 the inner shadow, S2 the outer shadow, and kDSF is the shadow
// used under the focus ring of kD.
enum Shape { kU, kUH, kF, kFH, kFS1, kFS2, kD, kDH, kDS1, kDS2, kDSF, kE, kEH, kES1, kES2 };

// Builds the outline of a shape within r, with y growing downwards; the shadows reach past r by up
// to two units. The switch is split in three so that the coordinates shared by a family are
// computed just before it. Vertices run in order round the edge, and ShapePath closes the last to
// the first.
Polygon MakeShape(Shape shape, const Rect& r)
{
    const float l = r.left, t = r.top, w = r.width, h = r.height;
    const float R = l + w, B = t + h;
    const float cx = l + w / 2, cy = t + h / 2;
    const float x0 = cx - W / 2, x1 = cx + W / 2; // the flat tip
    Polygon g;
    switch (shape) {
    case kU: {
        // The shoulder, where the slanted edges start. It is measured up from the bottom in whole
        // units: for (0, 0, 10, 12) it is 12 - 6 = 6, giving (0, 12) (10, 12) (10, 6) (5.5, 0)
        // (4.5, 0) (0, 6).
        const float q = B - Ceil(h / 2);
        return g(l, B)(R, B)(R, q)(x1, t)(x0, t)(l, q);
    }
    case kUH: {
        // Must match the shoulder of kU, since this is a band along the pointer's two slanted
        // edges, tapering in to a point one unit below the tip.
        const float q = B - Ceil(h / 2);
        return g(l, q)(l + K, q)(cx, t + K)(R - K, q)(R, q)(x1, t)(x0, t);
    }
    case kF: {
        const float m = Ceil(cy);
        return g(l, t)(R, t)(R, m)(x1, B)(x0, B)(l, m);
    }
    // The down pointer's upper edge is flat, so its highlight is a bar one unit high.
    case kFH:
        return g(l, t)(R, t)(R, t + K)(l, t + K);
    // The pointer with its shoulder and tip one unit lower but the same top; the body painted over
    // it leaves only the lower rim.
    case kFS1: {
        const float m = Ceil(cy);
        return g(l, t)(R, t)(R, m + K)(x1, B + K)(x0, B + K)(l, m + K);
    }
    // One unit wider on each side and two units lower at the tip. It starts two units below the
    // top, so the shadow does not show beside the upper corners.
    case kFS2: {
        const float m = Ceil(cy);
        return g(l - K, t + 2 * K)(R + K, t + 2 * K)(R + K, m + K)(x1, B + 2 * K)(x0, B + 2 * K)(l - K, m + K);
    }
    default:
        break;
    }
    // The sides are straight over the middle third, and each tip takes an outer third of the
    // height: for t = 0 and h = 12 the corners lie at 4 and 8.
    const float a = t + h / 3, c = t + 2 * h / 3;
    switch (shape) {
    case kD:
        return g(x0, B)(x1, B)(R, c)(R, a)(x1, t)(x0, t)(l, a)(l, c);
    case kDH:
        return g(l, a)(l + K, a)(cx, t + K)(R - K, a)(R, a)(x1, t)(x0, t);
    // Only a strip below the lower slanted edges, not a full body: out along the edge lowered by
    // one unit and back along the pointer's own edge.
    case kDS1:
        return g(l, c)(l, c + K)(x0, B + K)(x1, B + K)(R, c + K)(R, c)(x1, B)(x0, B);
    // The strip one step further out. It runs down both sides one unit outside the pointer,
    // reaches two units below the tip and returns along the pointer's lower edge, so it also lies
    // beneath kDS1 and has to be filled before it.
    case kDS2:
        return g(l, a + K)(l - K, a + K)(l - K, c + K)(x0, B + 2 * K)(x1, B + 2 * K)(R + K, c + K)(R + K, a + K)(
            R, a + K)(R, c)(x1, B)(x0, B)(l, c);
    // A filled body rather than a strip, without an upper tip because the ring painted over it
    // covers that part. Its lower corners are rounded to whole units.
    case kDSF: {
        const float n = Nearest(c + K);
        return g(l, a)(l, n)(x0, B + K)(x1, B + K)(R, n)(R, a);
    }
    default:
        break;
    }
    // The same split turned sideways: flat top and bottom over the middle third of the width, and
    // tips one unit high at the left and right, from y0 to y1.
    const float p = l + w / 3, s = R - w / 3;
    const float y0 = cy - W / 2, y1 = cy + W / 2;
    switch (shape) {
    case kE:
        return g(l, y1)(l, y0)(p, t)(s, t)(R, y0)(R, y1)(s, B)(p, B);
    // Runs round the outside, then back one unit further in. The turn at s and the end at p leave
    // the middle third of the bottom edge without a highlight.
    case kEH:
        return g(l, y1)(l, y0)(p, t)(s, t)(R, y0)(R, y1)(s, B)(s, B - K)(R - K, cy)(s, t + K)(p, t + K)(l + K, cy)(
            p, B - K)(p, B);
    case kES1:
        return g(l, y1)(p, B)(s, B)(R, y1)(R, y1 + K)(s, B + K)(p, B + K)(l, y1 + K);
    // The strip from one to two units below the lower edges, directly under kES1, so these two
    // shadows do not overlap.
    default: // kES2
        return g(l, y1 + K)(p, B + K)(s, B + K)(R, y1 + K)(R, y1 + 2 * K)(s, B + 2 * K)(p, B + 2 * K)(l, y1 + 2 * K);
    }
}

PathP ShapePath(const SupplierInterface* supplier, Shape shape, const Rect& r)
{
    const Polygon g = MakeShape(shape, r);
    PathP path(supplier);
    path->MoveTo(g.p[0]);
    for (int i = 1; i < g.n; ++i)
        path->LineTo(g.p[i]);
    path->Close();
    return path;
}

// --- Thumb layers -------------------------------------------------------

bool IsLayerType(int type) { return type >= 0 && type <= 5; }

// Two colour ids, the position of their halfway colour, and the direction. The first colour is at
// the top when fromTop is set and at the bottom otherwise.
struct LayerGradient {
    unsigned first, second;
    float middle;
    bool fromTop;
};

// Disabled is decided first, then down, then over.
LayerGradient GradientOf(int type, Flags<unsigned long> state)
{
    const bool disabled = state.IsSet(UI_ControlView::kStateDisabled);
    if (type == 0)
        return disabled ? LayerGradient{187, 188, 0.4121f, true} : LayerGradient{185, 186, 0.4121f, true};
    if (disabled)
        return LayerGradient{191, 192, 0.4011f, false};
    if (state.IsSet(UI_ControlView::kStateDown))
        return LayerGradient{193, 194, 0.6293f, true};
    if (state.IsSet(UI_ControlView::kStateMouseOver))
        return LayerGradient{195, 196, 0.4011f, false};
    return LayerGradient{189, 190, 0.4011f, false};
}

// Types 2 and 3 follow the same precedence as the gradients. Type 4 knows only disabled, and type
// 5, the focus ring, has one colour for every state.
unsigned SolidOf(int type, Flags<unsigned long> state)
{
    const bool disabled = state.IsSet(UI_ControlView::kStateDisabled);
    const bool down = state.IsSet(UI_ControlView::kStateDown);
    const bool over = state.IsSet(UI_ControlView::kStateMouseOver);
    switch (type) {
    case 2:
        return disabled ? 198 : down ? 199 : over ? 200 : 197;
    case 3:
        return disabled ? 202 : down ? 203 : over ? 204 : 201;
    case 4:
        return disabled ? 206 : 205;
    default:
        return 207;
    }
}

// The path filled as the layer type; gradients run down or up the left
// edge of the layer's rectangle.
void FillLayer(Pinxel* context, const PathP& path, const Rect& r, int type, Flags<unsigned long> state)
{
    if (type >= 2) {
        FillSolid(context, path, ui::GetColor(SolidOf(type, state)));
        return;
    }
    const LayerGradient g = GradientOf(type, state);
    const ColorRGBA& c1 = ui::GetColor(g.first);
    const ColorRGBA& c2 = ui::GetColor(g.second);
    if (!context->GetSupplier()->SupportsLinearShaders()) {
        // The thumb's fallback favours the second colour, unlike the
        // drawing utilities'.
        FillSolid(context, path, BlendColors(c2, c1, ui::Theme::Get().GetBrightness()));
        return;
    }
    const Pt top(r.left, r.top);
    const Pt bottom(r.left, r.top + r.height);
    const ColorRGBA colours[3] = {c1, MidpointColor(c1, c2), c2};
    const float positions[3] = {0.0f, g.middle, 1.0f};
    FillPathMultiGradient(context, path, g.fromTop ? top : bottom, g.fromTop ? bottom : top, colours, positions, 3);
}

// A shape layer; one of no area has no gradient to run and nothing to show.
void FillShape(Pinxel* context, Shape shape, const Rect& r, int type, Flags<unsigned long> state)
{
    // This is also how the inner layers of a tiny thumb vanish: shrunk by one unit on each side, a
    // rectangle 2 wide has no width left.
    if (!HasArea(r))
        return;
    FillLayer(context, ShapePath(context->GetSupplier(), shape, r), r, type, state);
}

void pFillSliderRect(Pinxel* context, const Rect& r, int type, Flags<unsigned long> state)
{
    if (!HasArea(r))
        return;
    PathP path(context->GetSupplier());
    utils::FormRect(path, r);
    FillLayer(context, path, r, type, state);
}

void pDrawThumbPointer(Pinxel* context, const Rect& rect, int type, Flags<unsigned long> state, bool highlight,
                       bool left)
{
    if (!HasArea(rect))
        return;
    if (!left) {
        // Nothing of the surface changes: no state to keep.
        FillShape(context, kU, rect, type, state);
        if (highlight)
            FillShape(context, kUH, rect, 2, state);
        return;
    }
    // The up pointer of the rectangle with width and height exchanged,
    // turned a quarter to the left about its corner and moved down by its
    // width again, so that it fills the rectangle with its tip on the left.
    SurfaceInterface* surface = context->GetSurface();
    ScSaveSurfaceState saved(surface);
    MatrixT<float> m(true);
    // Corner by corner, with offsets from the corner in a rectangle 12 wide and 20 high: the up
    // pointer is 20 wide and 12 high with its tip at (10, 0). The turn takes that to (0, -10) and
    // the move by 20 to (0, 10), the middle of the left side. The turn has to come first.
    m.Rotate(-90, rect.left, rect.top);
    m.Translate(0, rect.height);
    surface->Transform(m);
    const Rect exchanged(rect.left, rect.top, rect.height, rect.width);
    FillShape(context, kU, exchanged, type, state);
    if (highlight)
        FillShape(context, kUH, exchanged, 2, state);
}

// Layers of the single-pointer thumbs pointing left (and, mirrored, right).
void DrawLeftThumb(Pinxel* context, const Rect& a, Flags<unsigned long> state, bool focus)
{
    pDrawThumbPointer(context, Rect(a.left, a.top + 2 * K, a.width + K, a.height), 3, state, false, true);
    if (focus)
        pDrawThumbPointer(context, Grown(a, K), 5, state, false, true);
    else
        pDrawThumbPointer(context, Rect(a.left, a.top + K, a.width, a.height), 4, state, false, true);
    pDrawThumbPointer(context, a, 0, state, false, true);
    pDrawThumbPointer(context, Grown(a, -K), 1, state, true, true);
}

void DrawUpThumb(Pinxel* context, const Rect& rect, const Rect& a, const Rect& groove, Flags<unsigned long> state,
                 bool focus)
{
    // The stem from just below the groove's top to below the pointer.
    const float stemTop = groove.top + K;
    // With pointer margins, a rectangle (0, 0, 12, 24) gives the area (1, 3, 10, 12) and a groove
    // top of 9. The stem is then (0, 10, 12, 7): it ends at 17, two units below the pointer's 15,
    // and shows one unit on each side as the shadow.
    const Rect stem(rect.left, stemTop, rect.width, a.top + a.height + 2 * K - stemTop);
    pFillSliderRect(context, stem, 3, state);
    if (focus)
        FillShape(context, kU, Grown(a, K), 5, state);
    else
        pFillSliderRect(context, Grown(stem, -K), 4, state);
    FillShape(context, kU, a, 0, state);
    pDrawThumbPointer(context, Grown(a, -K), 1, state, true, false);
}

// The thumbs whose every layer is one shape of one family: the pointer, its
// highlight, its inner and outer shadows and the shadow under a focus ring.
struct ShapeFamily {
    Shape pointer, highlight, innerShadow, outerShadow, focusShadow;
};

void DrawShapeThumb(Pinxel* context, const ShapeFamily& f, const Rect& a, Flags<unsigned long> state, bool focus)
{
    if (focus) {
        // With focus, the shadow is built from the grown rectangle so that it lies below the ring
        // and not below the smaller pointer. One shadow then stands in for the usual two.
        const Rect ae = Grown(a, K);
        FillShape(context, f.focusShadow, ae, 3, state);
        FillShape(context, f.pointer, ae, 5, state);
    } else {
        // Outer before inner: where the two overlap, the inner one has to end up on top.
        FillShape(context, f.outerShadow, a, 3, state);
        FillShape(context, f.innerShadow, a, 4, state);
    }
    const Rect ai = Grown(a, -K);
    FillShape(context, f.pointer, a, 0, state);
    FillShape(context, f.pointer, ai, 1, state);
    FillShape(context, f.highlight, ai, 2, state);
}

} // namespace

// Gives null for a value outside the enumeration, so callers must check before using the text.
const char* GetSliderDirectionName(SliderDirection direction)
{
    return IsKnown(direction) ? kDirectionNames[direction] : nullptr;
}

// Returns false and leaves the output as it was when no name matches, so a default set beforehand
// survives.
bool FindSliderDirection(const UTF8String& name, SliderDirection* direction)
{
    ZARN_REQUIRE(direction != nullptr);
    for (int i = 0; i <= kSliderYPointerLeftAndRight; ++i) {
        if (name == kDirectionNames[i]) {
            *direction = SliderDirection(i);
            return true;
        }
    }
    return false;
}

PointT<float> GetSliderPointerSize(bool vertical)
{
    return PointT<float>(vertical ? 2 * V : 4 * V, 4 * V);
}

// Both results are computed in locals and stored at the end, so either output may be the same
// object as the input rectangle.
void GetSliderTrackRects(RectT<float>& area, const RectT<float>& rect, SliderDirection direction,
                         bool pointerMargins, RectT<float>& groove)
{
    ZARN_REQUIRE(IsFiniteRect(rect));
    const SliderDirection d = Known(direction);
    // One unit on the left, top and right leaves room for the focus ring, and two at the bottom
    // for the shadows, which reach two units below the pointer.
    Rect a = InsetRectByEdges(rect, V, V, V, 2 * V);
    if (pointerMargins) {
        // The pointer's room on each side (left, top, right, bottom).
        static const float kMargins[6][4] = {{0, 2, 0, 7}, {0, 4, 0, 5}, {0, 0, 0, 2},
                                             {4, 0, 8, 0}, {0, 0, 0, 0}, {2.5f, 0, 2.5f, 0}};
        const float* m = kMargins[d];
        a = InsetRectByEdges(a, m[0] * V, m[1] * V, m[2] * V, m[3] * V);
    }
    Rect g = rect;
    const float cy = a.top + a.height / 2;
    const float cx = a.left + a.width / 2;
    // For a single pointer, the groove starts at the area's centre line and lies on the side away
    // from the tip; for a double one, it is centred. Example: a left pointer with margins in (0,
    // 0, 24, 12) has the area (5, 1, 10, 9) and centre 10, so the groove covers x 10 to 14.
    // Rounding keeps its edges on whole units.
    switch (d) {
    case kSliderXPointerUp:
        g.top = Floor(cy);
        break;
    case kSliderXPointerDown:
        g.top = Ceil(cy) - kGrooveThickness;
        break;
    case kSliderXPointerUpAndDown:
        g.top = Nearest(cy) - kGrooveThickness / 2;
        break;
    case kSliderYPointerLeft:
        g.left = Floor(cx);
        break;
    case kSliderYPointerRight:
        g.left = Ceil(cx) - kGrooveThickness;
        break;
    default:
        g.left = Nearest(cx) - kGrooveThickness / 2;
        break;
    }
    // Only the thickness is set here; along the slider the groove keeps the full length of the
    // rectangle until GetSliderGrooveRect replaces it.
    if (IsVertical(d))
        g.width = kGrooveThickness;
    else
        g.height = kGrooveThickness;
    area = a;
    groove = g;
}

// Position and thickness across the slider come from the rectangle, start and length along it from
// the slideable range.
void GetSliderGrooveRect(const RectT<float>& slideable, const RectT<float>& rect, RectT<float>& groove,
                         SliderDirection direction, bool pointerMargins)
{
    ZARN_REQUIRE(IsFiniteRect(slideable));
    Rect area, g;
    GetSliderTrackRects(area, rect, direction, pointerMargins, g);
    if (IsVertical(direction)) {
        g.top = slideable.top;
        g.height = slideable.height;
    } else {
        g.left = slideable.left;
        g.width = slideable.width;
    }
    groove = g;
}

void DrawSliderWell(Flags<unsigned long> state, bool valueUnknown, const RectT<float>& rect, Pinxel* context)
{
    RequireContext(context);
    ZARN_REQUIRE(IsFiniteRect(rect));
    // An unknown value looks the same as a disabled slider.
    pDrawSliderWell(context, rect, valueUnknown || state.IsSet(UI_ControlView::kStateDisabled));
}

void DrawSliderGroove(Pinxel* context, const RectT<float>& groove, bool inactive, bool vertical)
{
    RequireContext(context);
    ZARN_REQUIRE(IsFiniteRect(groove));
    pDrawSliderGroove(context, groove, inactive, vertical);
}

void DrawSliderTrack(Flags<unsigned long> state, bool valueUnknown, SliderDirection direction,
                     const RectT<float>& slideable, const RectT<float>& rect, bool well, Pinxel* context)
{
    RequireContext(context);
    ZARN_REQUIRE(IsFiniteRect(slideable) && IsFiniteRect(rect));
    // The groove's thickness does not shrink with the slider: a slider of
    // no size would show it outside itself.
    if (!HasArea(rect))
        return;
    const bool inactive = valueUnknown || state.IsSet(UI_ControlView::kStateDisabled);
    if (well)
        pDrawSliderWell(context, rect, inactive);
    Rect groove;
    // The well flag doubles as the pointer margins: a track drawn with a well moves its groove to
    // where the thumb's pointer has room.
    GetSliderGrooveRect(slideable, rect, groove, direction, well);
    pDrawSliderGroove(context, groove, inactive, IsVertical(direction));
}

void DrawSliderThumb(Flags<unsigned long> state, SliderDirection direction, const RectT<float>& rect, bool well,
                     Pinxel* context)
{
    RequireContext(context);
    ZARN_REQUIRE(IsFiniteRect(rect));
    if (!HasArea(rect))
        return;
    SurfaceInterface* surface = context->GetSurface();
    ScSaveSurfaceState saved(surface);
    surface->SetAntiAliasPolicy(kAntiAlias);
    // Set before the mirroring below. It still fits afterwards, since the mirror maps the
    // rectangle onto itself.
    ClipToRectAsNodesDo(rect, context);
    Rect a, groove;
    // The groove is needed only by the up thumb, whose stem starts from it.
    GetSliderTrackRects(a, rect, direction, well, groove);
    const bool focus = state.IsSet(UI_ControlView::kStateKeyboardFocus);
    switch (Known(direction)) {
    case kSliderXPointerUp:
        DrawUpThumb(context, rect, a, groove, state, focus);
        break;
    case kSliderXPointerDown:
        DrawShapeThumb(context, ShapeFamily{kF, kFH, kFS1, kFS2, kFS1}, a, state, focus);
        break;
    case kSliderXPointerUpAndDown:
        DrawShapeThumb(context, ShapeFamily{kD, kDH, kDS1, kDS2, kDSF}, a, state, focus);
        break;
    case kSliderYPointerLeftAndRight:
        DrawShapeThumb(context, ShapeFamily{kE, kEH, kES1, kES2, kES1}, a, state, focus);
        break;
    case kSliderYPointerLeft:
        DrawLeftThumb(context, a, state, focus);
        break;
    default: {
        // The left thumb mirrored within the rectangle: x becomes
        // 2 left + width - x, so the mirror image stays on the rectangle.
        MatrixT<float> m(true);
        m.Scale(-1, 1, 0, 0);
        // After the flip x is negative, and this moves it back: for left 10 and width 20, x = 12
        // becomes -12 + 40 = 28. The area is inset equally at left and right and has no margins in
        // this direction, so it too lands on itself.
        m.Translate(2 * rect.left + rect.width, 0);
        surface->Transform(m);
        DrawLeftThumb(context, a, state, focus);
        break;
    }
    }
}

// Sets neither a clip nor the antialiasing, unlike DrawSliderThumb, so the caller's surface
// settings apply.
void DrawThumbPointer(const RectT<float>& rect, int type, Flags<unsigned long> state, Pinxel* context,
                      bool highlight, bool left)
{
    RequireContext(context);
    ZARN_REQUIRE(IsFiniteRect(rect) && IsLayerType(type));
    pDrawThumbPointer(context, rect, type, state, highlight, left);
}

// A rectangle of no area draws nothing, but a type outside 0 to 5 fails the check even then.
void FillSliderRect(const RectT<float>& rect, int type, Flags<unsigned long> state, Pinxel* context)
{
    RequireContext(context);
    ZARN_REQUIRE(IsFiniteRect(rect) && IsLayerType(type));
    pFillSliderRect(context, rect, type, state);
}

} // namespace controls
} // namespace zarnui
