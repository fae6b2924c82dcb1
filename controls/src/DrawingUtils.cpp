#include "DrawingUtils.h"

#include "ControlGeometry_Private.h"
#include "UI_Theme.h"

#include <cmath>
#include <limits>

namespace zarnui {

using namespace pinxel;

namespace {

typedef PointT<float> Pt;

// Baselines decide whole pixels: each step goes through memory so that the
// x87 unit's extra precision cannot move a value across a rounding edge.
float Stored(float v)
{
    volatile float stored = v;
    return stored;
}

float RoundedBaseline(const FontP& font, const RectT<float>& r, float raise)
{
    const float ascent = font->GetAscent();
    const float descent = font->GetDescent();
    const float spare = Stored(r.height - Stored(ascent + descent));
    float v = Stored(r.top + Stored(spare / 2));
    v = Stored(v + ascent);
    v = Stored(v + raise);
    return float(zarncore::detail::Floor(Stored(v + 0.5f)));
}

void FillSolid(Pinxel* context, const PathP& path, const ColorRGBA& colour)
{
    BrushP brush(context->GetSupplier(), colour);
    context->GetSurface()->FillPath(*brush, *path, kFillWinding);
}

float Brightness()
{
    return ui::Theme::Get().GetBrightness();
}

float TextAnchorX(const RectT<float>& r, TextAlignment align)
{
    switch (align) {
    case kTextAlignCenter:
        return r.left + r.width / 2;
    case kTextAlignRight:
        return r.left + r.width;
    default:
        return r.left;
    }
}

} // namespace

namespace utils {

void FormRect(PathP& path, const RectT<float>& r)
{
    const float right = r.left + r.width;
    const float bottom = r.top + r.height;
    path->MoveTo(Pt(r.left, r.top));
    path->LineTo(Pt(right, r.top));
    path->LineTo(Pt(right, bottom));
    path->LineTo(Pt(r.left, bottom));
    path->Close();
}

void DrawRoundedFill(Pinxel* context, const RectT<float>& r, const ColorRGBA& colour, float radius,
                     const FourEdgeTupleT<bool>& edges)
{
    ZARN_REQUIRE(context != nullptr);
    PathP path(context->GetSupplier());
    controls::FormRoundedRect(path, r, radius, edges);
    FillSolid(context, path, colour);
}

namespace {

// A square outline of whole pixels as the four fills it covers, each pixel
// once: fills of whole pixels go straight to a window's device, where a
// stroke round a large rectangle costs milliseconds.
bool FillSquareOutline(Pinxel* context, const RectT<float>& r, const ColorRGBA& colour, float width)
{
    if (!(controls::IsOnWholePixels(r) && zarncore::detail::IsWhole(width) && width > 0 && r.width >= 2 * width &&
          r.height >= 2 * width && r.width < 1e6f && r.height < 1e6f))
        return false;
    pinxel::SurfaceInterface* surface = context->GetSurface();
    surface->FillRect(colour, RectT<float>(r.left, r.top, r.width, width));
    surface->FillRect(colour, RectT<float>(r.left, r.top + r.height - width, r.width, width));
    const float side = r.height - 2 * width;
    surface->FillRect(colour, RectT<float>(r.left, r.top + width, width, side));
    surface->FillRect(colour, RectT<float>(r.left + r.width - width, r.top + width, width, side));
    return true;
}

} // namespace

void DrawOutline(Pinxel* context, const RectT<float>& r, const ColorRGBA& colour, float radius,
                 const FourEdgeTupleT<bool>& edges, float width)
{
    ZARN_REQUIRE(context != nullptr);
    if (radius == 0 && FillSquareOutline(context, r, colour, width))
        return;
    const float half = width / 2;
    const RectT<float> inset(r.left + half, r.top + half, r.width - width, r.height - width);
    PathP path(context->GetSupplier());
    controls::FormRoundedRect(path, inset, radius, edges);
    PenP pen(context->GetSupplier(), colour, width);
    context->GetSurface()->StrokePath(*pen, *path);
}

void DrawLineRect(Pinxel* context, const RectT<float>& r, const ColorRGBA& colour)
{
    ZARN_REQUIRE(context != nullptr);
    const float y = r.top + r.height / 2;
    PathP path(context->GetSupplier());
    path->MoveTo(Pt(r.left, y));
    path->LineTo(Pt(r.left + r.width, y));
    PenP pen(context->GetSupplier(), colour, r.height);
    context->GetSurface()->StrokePath(*pen, *path);
}

void DrawGradient(Pinxel* context, const RectT<float>& r, const ColorRGBA& c0, const ColorRGBA& c1, float middle,
                  int angle)
{
    ZARN_REQUIRE(context != nullptr);
    PathP path(context->GetSupplier());
    FormRect(path, r);
    controls::FillPathAngleGradient(context, r, path, c0, c1, middle, angle);
}

void DrawRoundedGradient(Pinxel* context, const RectT<float>& r, float radius, const ColorRGBA& c0,
                         const ColorRGBA& c1, float middle, int angle, const FourEdgeTupleT<bool>& edges)
{
    ZARN_REQUIRE(context != nullptr);
    PathP path(context->GetSupplier());
    controls::FormRoundedRect(path, r, radius, edges);
    controls::FillPathAngleGradient(context, r, path, c0, c1, middle, angle);
}

void DrawRoundedGradient(Pinxel* context, const RectT<float>& r, float radius, const ColorRGBA& c0,
                         const ColorRGBA& c1, float middle, int angle)
{
    DrawRoundedGradient(context, r, radius, c0, c1, middle, angle, AllEdges());
}

void DrawTextW(Pinxel* context, const unsigned short* fontName, const ColorRGBA& colour, const unsigned short* text,
               const RectT<float>& r, float fontSize, TextAlignment align, TextTruncation truncation)
{
    ZARN_REQUIRE(context != nullptr);
    if (!text || fontSize == 0)
        return;
    const SupplierInterface* supplier = context->GetSupplier();
    FontP font(supplier, fontName, nullptr, fontSize);
    BrushP brush(supplier, colour);
    const Pt anchor(TextAnchorX(r, align), controls::GetLabelBaseline(font, r));
    context->GetSurface()->DrawString(*brush, *font, text, anchor, align, truncation, r.width);
}

void DrawTextWithShadow(Pinxel* context, const unsigned short* fontName, const ColorRGBA& textColour,
                        const ColorRGBA& shadowColour, const unsigned short* text, const RectT<float>& r,
                        float fontSize, float shadowOffset, TextAlignment align, TextTruncation truncation)
{
    ZARN_REQUIRE(context != nullptr);
    if (!text || fontSize == 0)
        return;
    const SupplierInterface* supplier = context->GetSupplier();
    SurfaceInterface* surface = context->GetSurface();
    FontP font(supplier, fontName, nullptr, fontSize);
    const float x = TextAnchorX(r, align);
    const float y = controls::GetLabelBaseline(font, r);
    {
        BrushP shadow(supplier, shadowColour);
        surface->DrawString(*shadow, *font, text, Pt(x, y + shadowOffset), align, truncation, r.width);
    }
    BrushP brush(supplier, textColour);
    surface->DrawString(*brush, *font, text, Pt(x, y), align, truncation, r.width);
}

} // namespace utils

void GetRoundedRectPath(const SupplierInterface* supplier, const RectT<float>& r, float radius, PathP* path)
{
    ZARN_REQUIRE(supplier != nullptr && path != nullptr);
    path->SetImpl(supplier->NewPath());
    PathP& p = *path;
    if (radius <= 0) {
        p->AddRect(r);
        return;
    }
    const float l = r.left;
    const float t = r.top;
    const float R = r.left + r.width;
    const float B = r.top + r.height;
    const float halfW = r.width / 2;
    const float halfH = r.height / 2;
    const float rx = radius < halfW ? radius : halfW;
    const float ry = radius < halfH ? radius : halfH;
    const float kx = rx / 2;
    const float ky = ry / 2;
    // At half the side both ends of the straight part are the very centre,
    // not two values that rounding set apart.
    const float X1 = rx < halfW ? l + rx : l + halfW;
    const float X2 = rx < halfW ? R - rx : X1;
    const float Y1 = ry < halfH ? t + ry : t + halfH;
    const float Y2 = ry < halfH ? B - ry : Y1;

    p->MoveTo(Pt(X1, t));
    p->LineTo(Pt(X2, t));
    p->BezierTo(Pt(X2 + kx, t), Pt(R, Y1 - ky), Pt(R, Y1));
    p->LineTo(Pt(R, Y2));
    p->BezierTo(Pt(R, Y2 + ky), Pt(X2 + kx, B), Pt(X2, B));
    p->LineTo(Pt(X1, B));
    p->BezierTo(Pt(X1 - kx, B), Pt(l, Y2 + ky), Pt(l, Y2));
    p->LineTo(Pt(l, Y1));
    p->BezierTo(Pt(l, Y1 - ky), Pt(X1 - kx, t), Pt(X1, t));
    p->Close();
}

float GetFontBaseline(const FontP& font, const RectT<float>& r)
{
    return RoundedBaseline(font, r, 0.0f);
}

void DrawListBoxShadow(const RectT<float>&, Pinxel*) {}

namespace controls {

void FormRoundedRect(PathP& path, const RectT<float>& r, float radius, const utils::FourEdgeTupleT<bool>& edges)
{
    if (radius < std::numeric_limits<float>::epsilon()) {
        utils::FormRect(path, r);
        return;
    }
    const float l = r.left;
    const float t = r.top;
    const float R = r.left + r.width;
    const float B = r.top + r.height;
    const bool topLeft = edges.left && edges.top;
    const bool topRight = edges.top && edges.right;
    const bool bottomRight = edges.right && edges.bottom;
    const bool bottomLeft = edges.bottom && edges.left;

    path->MoveTo(bottomLeft ? Pt(l, B - radius) : Pt(l, B));
    if (topLeft) {
        path->LineTo(Pt(l, t + radius));
        path->AddArc(Pt(l + radius, t + radius), radius, 180, 90);
    } else {
        path->LineTo(Pt(l, t));
    }
    if (topRight) {
        path->LineTo(Pt(R - radius, t));
        path->AddArc(Pt(R - radius, t + radius), radius, 270, 90);
    } else {
        path->LineTo(Pt(R, t));
    }
    if (bottomRight) {
        path->LineTo(Pt(R, B - radius));
        path->AddArc(Pt(R - radius, B - radius), radius, 0, 90);
    } else {
        path->LineTo(Pt(R, B));
    }
    if (bottomLeft) {
        path->LineTo(Pt(l + radius, B));
        path->AddArc(Pt(l + radius, B - radius), radius, 90, 90);
    } else {
        path->LineTo(Pt(l, B));
    }
    path->Close();
}

void FormRoundedRect(PathP& path, const RectT<float>& r, float radius)
{
    FormRoundedRect(path, r, radius, utils::AllEdges());
}

void FillRectColor(Pinxel* context, const RectT<float>& r, const ColorRGBA& colour)
{
    ZARN_REQUIRE(context != nullptr);
    PathP path(context->GetSupplier());
    utils::FormRect(path, r);
    FillSolid(context, path, colour);
}

void FillPathGradient(Pinxel* context, const PathP& path, const PointT<float>& start, const PointT<float>& end,
                      const ColorRGBA& c0, const ColorRGBA& c1)
{
    ZARN_REQUIRE(context != nullptr);
    const SupplierInterface* supplier = context->GetSupplier();
    if (!supplier->SupportsLinearShaders()) {
        FillSolid(context, path, BlendColors(c0, c1, Brightness()));
        return;
    }
    LinearShaderP shader(supplier, start, end, c0, c1);
    context->GetSurface()->ShadePath(*shader, *path, kFillWinding);
}

void FillPathMultiGradient(Pinxel* context, const PathP& path, const PointT<float>& start, const PointT<float>& end,
                           const ColorRGBA* colours, const float* positions, long count)
{
    ZARN_REQUIRE(context != nullptr);
    const SupplierInterface* supplier = context->GetSupplier();
    if (!supplier->SupportsLinearShaders()) {
        ZARN_REQUIRE(colours != nullptr && count > 0);
        FillSolid(context, path, BlendColors(colours[0], colours[count - 1], Brightness()));
        return;
    }
    LinearShaderP shader(supplier, start, end, colours, positions, count);
    context->GetSurface()->ShadePath(*shader, *path, kFillWinding);
}

void FillPathAngleGradient(Pinxel* context, const RectT<float>& r, const PathP& path, const ColorRGBA& c0,
                           const ColorRGBA& c1, float middle, int angle)
{
    ZARN_REQUIRE(context != nullptr);
    // Whole turns name the same direction; anything between the four right
    // angles has no defined gradient and is refused.
    const int direction = ((angle % 360) + 360) % 360;
    ZARN_REQUIRE(direction % 90 == 0);

    if (!context->GetSupplier()->SupportsLinearShaders()) {
        FillSolid(context, path, BlendColors(c0, c1, Brightness()));
        return;
    }
    if (r.width < 1e-12f || r.height < 1e-12f)
        return;

    const float R = r.left + r.width;
    const float B = r.top + r.height;
    Pt start, end;
    switch (direction) {
    case 0:
        start = Pt(r.left, r.top);
        end = Pt(R, r.top);
        break;
    case 90:
        start = Pt(r.left, B);
        end = Pt(r.left, r.top);
        break;
    case 180:
        start = Pt(R, r.top);
        end = Pt(r.left, r.top);
        break;
    default:
        start = Pt(r.left, r.top);
        end = Pt(r.left, B);
        break;
    }
    const ColorRGBA colours[3] = {c0, MidpointColor(c0, c1), c1};
    const float positions[3] = {0.0f, middle, 1.0f};
    FillPathMultiGradient(context, path, start, end, colours, positions, 3);
}

void DrawBand(Pinxel* context, const PointT<float>& anchor, float radius, float length, bool vertical,
              bool mirrored, const ColorRGBA& colour)
{
    ZARN_REQUIRE(context != nullptr);
    SurfaceInterface* surface = context->GetSurface();
    ScSaveSurfaceState saved(surface);

    const float ax = anchor.x;
    const float ay = anchor.y;
    MatrixT<float> m(true);
    if (vertical) {
        if (mirrored)
            m.Scale(-1, 1, ax, ay);
    } else {
        // A quarter turn about the anchor: along the band (+y) becomes -x,
        // across it (+x) becomes +y.
        m = MatrixT<float>(0, 1, -1, 0, ax + ay, ay - ax);
        if (mirrored)
            m.Scale(1, -1, ax, ay);
    }
    surface->Transform(m);

    const float r = radius;
    const float e = length - 2 * r;
    PathP path(context->GetSupplier());
    path->MoveTo(Pt(ax, ay));
    path->LineTo(Pt(ax + r, ay));
    path->AddArc(Pt(ax + r, ay + r), r, 270, 90);
    path->LineTo(Pt(ax + 2 * r, ay + r + e));
    path->AddArc(Pt(ax + r, ay + r + e), r, 0, 90);
    path->LineTo(Pt(ax, ay + 2 * r + e));
    path->AddArc(Pt(ax, ay + r + e), r, 90, -90);
    path->MoveTo(Pt(ax + r, ay + r + e));
    path->LineTo(Pt(ax + r, ay + r));
    path->AddArc(Pt(ax, ay + r), r, 0, -90);
    path->Close();

    FillSolid(context, path, colour);
}

float GetLabelBaseline(const FontP& font, const RectT<float>& r)
{
    return RoundedBaseline(font, r, 0.1f);
}

ColorRGBA BlendColors(const ColorRGBA& x, const ColorRGBA& y, float amount)
{
    return ColorRGBA(x.red + (y.red - x.red) * amount, x.green + (y.green - x.green) * amount,
                     x.blue + (y.blue - x.blue) * amount, x.alpha + (y.alpha - x.alpha) * amount);
}

ColorRGBA MidpointColor(const ColorRGBA& c0, const ColorRGBA& c1)
{
    return ColorRGBA((c0.red + c1.red) / 2, (c0.green + c1.green) / 2, (c0.blue + c1.blue) / 2,
                     (c0.alpha + c1.alpha) / 2);
}

} // namespace controls
} // namespace zarnui
