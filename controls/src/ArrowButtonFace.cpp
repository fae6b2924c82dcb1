#include "ArrowButtonFace.h"

#include "ControlGeometry_Private.h"
#include "DrawingUtils.h"
#include "PinxelHandles.h"
#include "UI_Theme.h"

namespace zarnui {
namespace controls {

using namespace pinxel;

namespace {

typedef PointT<float> Pt;

// The arrow in the unit square, pointing down: the base corners and the tip.
const Pt kBaseLeft(0.18f, 0.4f);
const Pt kBaseRight(0.82f, 0.4f);
const Pt kTip(0.5f, 0.73f);
const Pt kBaseMiddle(0.5f, 0.4f);

// The shadow's offset as a fraction of the face's height: the arrow's own
// axis is along the height for vertical arrows and across it once turned.
const float kVerticalShadow = 1.0f / 15.0f;
const float kHorizontalShadow = 1.0f / 11.0f;

PathP Triangle(const SupplierInterface* supplier, float dx, float dy)
{
    PathP path(supplier);
    path->MoveTo(Pt(kBaseLeft.x + dx, kBaseLeft.y + dy));
    path->LineTo(Pt(kBaseRight.x + dx, kBaseRight.y + dy));
    path->LineTo(Pt(kTip.x + dx, kTip.y + dy));
    path->Close();
    return path;
}

} // namespace

void DrawArrowButtonFace(bool disabled, bool vertical, bool reversed, const RectT<float>& rect, Pinxel* context)
{
    ZARN_REQUIRE(context != nullptr && context->GetSurface() != nullptr && context->GetSupplier() != nullptr);
    ZARN_REQUIRE(IsFiniteRect(rect));
    // A face of no size would collapse the transform.
    if (!HasArea(rect))
        return;
    const ColorRGBA& tip = ui::GetColor(disabled ? 157 : 155);
    const ColorRGBA& base = ui::GetColor(disabled ? 158 : 156);
    const ColorRGBA& shadow = ui::GetColor(disabled ? 160 : 159);
    // Dark icons stand on light backgrounds, where a shadow above reads as
    // an engraving.
    const float sign = ui::GetIconType() == ui::kIconTypeDark ? -1.0f : 1.0f;
    float dx = 0;
    float dy = 0;
    if (vertical)
        dy = reversed ? -sign * kVerticalShadow : sign * kVerticalShadow;
    else
        dx = -sign * kHorizontalShadow;

    const SupplierInterface* supplier = context->GetSupplier();
    SurfaceInterface* surface = context->GetSurface();
    ScSaveSurfaceState saved(surface);
    // One matrix: the unit square is flipped and turned in place first, then
    // mapped onto the rectangle. A unit point (x, y) lands at (x, y),
    // (x, 1 - y), (y, 1 - x) or (1 - y, 1 - x) for down, up, right and left.
    MatrixT<float> m(true);
    if (reversed) {
        m.Scale(1, -1, 0, 0);
        m.Translate(0, 1);
    }
    if (!vertical) {
        m.Rotate(-90, 0, 0);
        m.Translate(0, 1);
    }
    m.Scale(rect.width, rect.height, 0, 0);
    m.Translate(rect.left, rect.top);
    surface->Transform(m);

    {
        const PathP shadowPath = Triangle(supplier, dx, dy);
        BrushP brush(supplier, shadow);
        surface->FillPath(*brush, *shadowPath, kFillWinding);
    }
    const PathP arrow = Triangle(supplier, 0, 0);
    FillPathGradient(context, arrow, kTip, kBaseMiddle, tip, base);
}

} // namespace controls
} // namespace zarnui
