#include "UI_Divider.h"

#include "ControlGeometry_Private.h"
#include "PinxelHandles.h"
#include "PinxelInterfaces.h"
#include "UI_GeometryUtils.h"
#include "UI_Theme.h"

namespace zarnui {
namespace controls {

using pinxel::ColorRGBA;
using pinxel::PathP;

namespace {

typedef PointT<float> Pt;

const unsigned kDarkLine = 183;
const unsigned kLightLine = 184;
const unsigned kFadeColour = 277;

Pt Plus(Pt a, Pt b) { return Pt(a.x + b.x, a.y + b.y); }
Pt Times(Pt a, float f) { return Pt(a.x * f, a.y * f); }

void StrokeLine(pinxel::Pinxel* context, Pt from, Pt to, unsigned colourId)
{
    const pinxel::SupplierInterface* supplier = context->GetSupplier();
    PathP path(supplier);
    path->MoveTo(from);
    path->LineTo(to);
    const pinxel::PenP pen(supplier, ui::GetColor(colourId), 1.0f);
    context->GetSurface()->StrokePath(*pen, *path);
}

// The rectangle at the corner with the size given as a vector.
void FillHalf(pinxel::Pinxel* context, Pt corner, Pt size, Pt start, Pt end, unsigned startId, unsigned endId,
              unsigned solidId)
{
    const pinxel::SupplierInterface* supplier = context->GetSupplier();
    PathP path(supplier);
    path->AddRect(RectT<float>(corner.x, corner.y, size.x, size.y));
    if (supplier->SupportsLinearShaders()) {
        const pinxel::LinearShaderP shader(supplier, start, end, ui::GetColor(startId), ui::GetColor(endId));
        context->GetSurface()->ShadePath(*shader, *path, pinxel::kFillWinding);
    } else {
        const pinxel::BrushP brush(supplier, ui::GetColor(solidId));
        context->GetSurface()->FillPath(*brush, *path, pinxel::kFillWinding);
    }
}

} // namespace

UI_Divider::UI_Divider() { UI_SetNodeID("UI_Divider"); }

UI_Divider::~UI_Divider() {}

void UI_Divider::Draw(const RectT<float>& rect, pinxel::Pinxel* context)
{
    ZARN_REQUIRE(context != nullptr);
    ZARN_REQUIRE(IsFiniteRect(rect));
    if (!(rect.width > 0) || !(rect.height > 0))
        return;
    pinxel::SurfaceInterface* surface = context->GetSurface();
    pinxel::ScSaveSurfaceState saved(surface);
    UI_ClipToRect(rect, context);
    surface->SetAntiAliasPolicy(pinxel::kAntiAliasNone);

    const Pt P(rect.left, rect.top);
    const bool horizontal = rect.width > rect.height;
    const Pt D = horizontal ? Pt(rect.width, 0) : Pt(0, rect.height);
    const Pt N = horizontal ? Pt(0, rect.height) : Pt(rect.width, 0);
    const float thickness = horizontal ? rect.height : rect.width;

    MatrixT<float> transform;
    surface->GetTransform(transform);
    const double scaleSquared = transform.GetScaleSquared().x;

    // Only at unit scale do two one-unit lines land on whole pixel rows.
    if (scaleSquared < 1 + 1e-12 && scaleSquared > -1 - 1e-12 && ApproxEqual(double(thickness), 2.0, 1e-12)) {
        const Pt darkStart = Plus(P, Times(N, 0.25f));
        const Pt lightStart = Plus(P, Times(N, 0.75f));
        StrokeLine(context, darkStart, Plus(darkStart, D), kDarkLine);
        StrokeLine(context, lightStart, Plus(lightStart, D), kLightLine);
        return;
    }
    const Pt M = Plus(P, Times(N, 0.5f));
    const Pt halfSize = Plus(D, Times(N, 0.5f));
    FillHalf(context, P, halfSize, P, M, kFadeColour, kDarkLine, kDarkLine);
    FillHalf(context, M, halfSize, M, Plus(P, N), kLightLine, kFadeColour, kLightLine);
}

void UI_Divider::UI_Draw(pinxel::Pinxel* context) const
{
    Draw(UI_GetLocalRectF(false), context);
    ui::UI_Node::UI_Draw(context);
}

} // namespace controls
} // namespace zarnui
