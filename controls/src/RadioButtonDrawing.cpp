/*
 * Paints a radio button and an etched frame on a drawing surface. DrawRadioButton clips to the
 * rectangle, scales and moves the surface so that the fixed design metrics land on the requested
 * size, paints the circle and the dot there, then drops that transform before the label is drawn
 * in the caller's coordinates. Layers go down back to front, so the order of the fills decides
 * what stays visible. Clip and transform changes live in saved surface states that end with their
 * scope.
 */
#include "RadioButtonDrawing.h"

#include "ControlGeometry_Private.h"
#include "DrawingUtils.h"
#include "PinxelHandles.h"
#include "UI_ControlView.h"
#include "UI_Theme.h"

#include <algorithm>
#include <cmath>

namespace zarnui {
namespace controls {

using namespace pinxel;

namespace {

typedef PointT<float> Pt;

// Design metrics of the round button, in units of the 14-unit design box.
const float kHaloRadius = 7.0f;
// The shadow's centre lies kShadowOffset below the box's centre, so it reaches 7 + 1 + 6 = 14, the
// lower edge of the box. A larger radius or offset would leave the box.
const float kShadowRadius = 6.0f;
const float kBodyRadius = 5.0f;
// Stroked one unit wide, this radius covers 5 to 6, so the outline starts right where the body
// ends.
const float kOutlineRadius = 5.5f;
const float kOutlineWidth = 1.0f;
const float kDotRadius = 2.0f;
const float kShadowOffset = 1.0f;
const float kBodyMiddleStop = 0.2967f;
const float kDisabledAlpha = 0.55f;
// Sizes this close to the design size are drawn without a scale.
const float kScaleTolerance = 0.01f;

const RectT<float>& DesignBox()
{
    // Built on the first call and then shared, so the scale in DrawRadioButton and the circles use
    // the same box.
    static const RectT<float> box(0, 0, UI_RadioButton::GetDefaultButtonSize(),
                                  UI_RadioButton::GetDefaultButtonSize());
    return box;
}

Pt Centre(const RectT<float>& box) { return Pt(box.left + box.width / 2, box.top + box.height / 2); }

// A theme colour, faded when the control is disabled.
ColorRGBA CircleColour(unsigned id, Flags<unsigned long> state)
{
    // A copy, so that fading leaves the theme's own colour alone; an alpha of 1 becomes 0.55.
    ColorRGBA c = ui::GetColor(id);
    if (state.IsSet(UI_ControlView::kStateDisabled))
        c.alpha *= kDisabledAlpha;
    return c;
}

PathP Circle(Pinxel* context, const Pt& centre, float radius)
{
    PathP path(context->GetSupplier());
    path->AddArc(centre, radius, 0, 360);
    return path;
}

void FillCircle(Pinxel* context, const Pt& centre, float radius, const ColorRGBA& colour)
{
    const PathP path = Circle(context, centre, radius);
    BrushP brush(context->GetSupplier(), colour);
    context->GetSurface()->FillPath(*brush, *path, kFillWinding);
}

void FillBody(Pinxel* context, const Pt& centre, Flags<unsigned long> state)
{
    // Colours come in pairs, h at the top and h + 1 at the bottom: 6 and 7 pressed, 4 and 5 under
    // the mouse, 2 and 3 otherwise. Pressed is tested first and wins when both bits are set.
    const unsigned h = state.IsSet(UI_ControlView::kStateDown)        ? 6
                       : state.IsSet(UI_ControlView::kStateMouseOver) ? 4
                                                                      : 2;
    const ColorRGBA top = CircleColour(h, state);
    const ColorRGBA bottom = CircleColour(h + 1, state);
    const PathP path = Circle(context, centre, kBodyRadius);
    if (!context->GetSupplier()->SupportsLinearShaders()) {
        // As every gradient of the look: the far colour blended towards the
        // near one by the brightness.
        BrushP brush(context->GetSupplier(), BlendColors(bottom, top, ui::Theme::Get().GetBrightness()));
        context->GetSurface()->FillPath(*brush, *path, kFillWinding);
        return;
    }
    const ColorRGBA colours[3] = {top, MidpointColor(top, bottom), bottom};
    // The halfway colour sits at 0.2967 of the 10-unit height, about 3 units down, so the upper
    // part changes faster than the lower.
    const float positions[3] = {0.0f, kBodyMiddleStop, 1.0f};
    FillPathMultiGradient(context, path, Pt(centre.x, centre.y - kBodyRadius), Pt(centre.x, centre.y + kBodyRadius),
                          colours, positions, 3);
}

// The clip stays on the surface after the return, so the caller must already hold a saved state,
// as DrawRadioButton does.
void ClipTo(Pinxel* context, const RectT<float>& rect)
{
    PathP path(context->GetSupplier());
    path->AddRect(rect);
    context->GetSurface()->ClipToPath(*path, kFillWinding);
}

} // namespace

void DrawRadioButton(Flags<unsigned long> state, RadioValue value, const unsigned short* label, float buttonSize,
                     float fontSize, const RectT<float>& rect, Pinxel* context)
{
    ZARN_REQUIRE(context != nullptr);
    ZARN_REQUIRE(std::isfinite(buttonSize) && std::isfinite(fontSize) && fontSize >= 0 && IsFiniteRect(rect));
    // A button size of 20 in a rectangle 16 high gives 16. The limited size also places the button
    // and text rectangles below.
    const float size = std::min(buttonSize, rect.height);
    SurfaceInterface* surface = context->GetSurface();
    ScSaveSurfaceState outer(surface);
    surface->SetAntiAliasPolicy(kAntiAlias);
    ClipTo(context, rect);
    const std::pair<RectT<float>, RectT<float>> rects = UI_RadioButton::GetButtonTextRects(size, rect);
    // A button of no size has nothing to show, and its scale would collapse
    // the surface's transform.
    if (size > 0) {
        ScSaveSurfaceState inner(surface);
        MatrixT<float> m(true);
        const float design = DesignBox().width;
        if (std::fabs(size - design) >= kScaleTolerance) {
            const float k = size / design;
            m.Scale(k, k, 0, 0);
        }
        // Must follow the scale: the offset is in the surface's own units and would otherwise be
        // multiplied by k.
        m.Translate(Pt(rects.first.left, rects.first.top));
        surface->Transform(m);
        DrawRadioCircle(context, DesignBox(), state);
        if (value == kRadioValueOn)
            DrawRadioDot(context, DesignBox(), state);
    }
    RectT<float> text = rects.second;
    text.height = size;
    DrawRadioLabel(context, text, state, label, fontSize);
}

void DrawRadioCircle(Pinxel* context, const RectT<float>& designBox, Flags<unsigned long> state)
{
    ZARN_REQUIRE(context != nullptr);
    const Pt q = Centre(designBox);
    const Pt below(q.x, q.y + kShadowOffset);
    const bool down = state.IsSet(UI_ControlView::kStateDown);
    // The halo fills the box at radius 7 and shows one unit beyond the outline. It takes the place
    // of the shadow.
    if (state.IsSet(UI_ControlView::kStateKeyboardFocus))
        FillCircle(context, q, kHaloRadius, CircleColour(8, state));
    else
        FillCircle(context, below, kShadowRadius, CircleColour(0, state));
    // A pressed body moves one unit down, and this disc, which stays at the centre, shows as a
    // crescent above it.
    if (down)
        FillCircle(context, q, kBodyRadius, CircleColour(11, state));
    FillBody(context, down ? below : q, state);
    // Stroked last and around the unmoved centre, so it covers the lower rim of a pressed body,
    // which ends at 8 + 5 = 13 like the outline itself.
    const PathP outline = Circle(context, q, kOutlineRadius);
    PenP pen(context->GetSupplier(), CircleColour(1, state), kOutlineWidth);
    context->GetSurface()->StrokePath(*pen, *outline);
}

void DrawRadioDot(Pinxel* context, const RectT<float>& designBox, Flags<unsigned long> state)
{
    ZARN_REQUIRE(context != nullptr);
    const Pt q = Centre(designBox);
    FillCircle(context, Pt(q.x, q.y + kShadowOffset), kDotRadius, CircleColour(10, state));
    FillCircle(context, q, kDotRadius, CircleColour(9, state));
}

void DrawRadioLabel(Pinxel* context, const RectT<float>& textRect, Flags<unsigned long> state,
                    const unsigned short* label, float fontSize)
{
    ZARN_REQUIRE(context != nullptr);
    if (!label || fontSize == 0)
        return;
    // Disabled text has a theme colour of its own instead of the alpha fading of CircleColour.
    const unsigned id = state.IsSet(UI_ControlView::kStateDisabled) ? 13 : 12;
    utils::DrawTextW(context, ui::GetFontName(ui::kUIText6).c_str(), ui::GetColor(id), label, textRect, fontSize,
                     kTextAlignLeft, kTruncateEndEllipsis);
}

void DrawOutlineFrame(const RectT<float>& rect, const float& insetLeft, const float& insetTop,
                      const float& insetRight, const float& insetBottom, const RectT<float>& cutOut,
                      const float& radius, Pinxel* context)
{
    ZARN_REQUIRE(context != nullptr);
    ZARN_REQUIRE(IsFiniteRect(rect) && IsFiniteRect(cutOut) && std::isfinite(insetLeft) && std::isfinite(insetTop) &&
                 std::isfinite(insetRight) && std::isfinite(insetBottom) && std::isfinite(radius));
    const SupplierInterface* supplier = context->GetSupplier();
    SurfaceInterface* surface = context->GetSurface();
    ScSaveSurfaceState saved(surface);
    {
        // Even-odd over the rectangle and the cut-out: the cut-out is a hole.
        PathP clip(supplier);
        clip->AddRect(rect);
        clip->AddRect(cutOut);
        surface->ClipToPath(*clip, kFillAlternate);
    }
    // The half units centre each stroke so that it covers whole units. For a rectangle (0, 0, 100,
    // 50) without insets, a is (1.5, 0.5, 97, 48) and b is (0.5, 1.5, 99, 48): b's left stroke
    // covers 0 to 1 and a's covers 1 to 2, and the lower stroke of b ends exactly at 50.
    const RectT<float> a(rect.left + insetLeft + 1.5f, rect.top + insetTop + 0.5f,
                         rect.width - insetLeft - insetRight - 3.0f, rect.height - insetTop - insetBottom - 2.0f);
    const RectT<float> b(a.left - 1.0f, a.top + 1.0f, a.width + 2.0f, a.height);
    PenP outer(supplier, ui::GetColor(209), 1.0f);
    PenP inner(supplier, ui::GetColor(208), 1.0f);
    PathP path;
    GetRoundedRectPath(supplier, b, radius, &path);
    surface->StrokePath(*outer, *path);
    GetRoundedRectPath(supplier, a, radius, &path);
    surface->StrokePath(*inner, *path);
}

} // namespace controls
} // namespace zarnui
