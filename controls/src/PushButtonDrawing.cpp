#include "PushButtonDrawing.h"

#include "ControlGeometry_Private.h"
#include "UI_ColorChangeMap.h"
#include "UI_Theme.h"

namespace zarnui {
namespace controls {

using namespace pinxel;

namespace {

typedef PointT<float> Pt;
typedef std::map<unsigned, unsigned> ColourMap;

const unsigned long kDown = 1;
const unsigned long kOver = 2;
const unsigned long kDisabled = 4;
const unsigned long kFocus = 8;

// Metrics of the frame, in line units.
const float kUnit = 1.0f;
const float kRingRadius = 2.5f;      // focus or default ring, outer layer
const float kHighlightRadius = 1.0f; // highlight layer, disabled ring
const float kFaceRadius = 0.5f;
const float kFaceDownRadius = 1.3f;
const float kBorderRadius = 2.0f;
const float kBandRadius = 1.3f; // also the bands' distance from the edge line

ColorRGBA ThemeColour(unsigned id, const ColourMap* map)
{
    return ui::GetColor(UI_GetColorFromChangeMap(id, map));
}

// A rounded rectangle in a three-stop vertical gradient. Without gradient
// support the layer favours its second colour: c2 + (c1 - c2) x brightness.
void DrawLayer(Pinxel* context, const RectT<float>& r, float radius, const utils::FourEdgeTupleT<bool>& edges,
               unsigned firstId, unsigned secondId, float middle, bool bottomToTop, const ColourMap* map)
{
    if (!(r.width > 0) || !(r.height > 0))
        return;
    const ColorRGBA first = ThemeColour(firstId, map);
    const ColorRGBA second = ThemeColour(secondId, map);
    const SupplierInterface* supplier = context->GetSupplier();
    PathP path(supplier);
    FormRoundedRect(path, r, radius, edges);
    if (!supplier->SupportsLinearShaders()) {
        BrushP brush(supplier, BlendColors(second, first, ui::Theme::Get().GetBrightness()));
        context->GetSurface()->FillPath(*brush, *path, kFillWinding);
        return;
    }
    const Pt top(r.left, r.top);
    const Pt bottom(r.left, r.top + r.height);
    const ColorRGBA colours[3] = {first, MidpointColor(first, second), second};
    const float positions[3] = {0.0f, middle, 1.0f};
    LinearShaderP shader(supplier, bottomToTop ? bottom : top, bottomToTop ? top : bottom, colours, positions, 3);
    context->GetSurface()->ShadePath(*shader, *path, kFillWinding);
}

struct FaceLook {
    unsigned firstId;
    unsigned secondId;
    float middle;
    bool bottomToTop;
};

FaceLook FaceLookFor(bool down, bool over, bool disabled)
{
    if (disabled)
        return down ? FaceLook{39, 40, 0.6293f, false} : FaceLook{37, 38, 0.7582f, false};
    if (over)
        return down ? FaceLook{35, 36, 0.6293f, false} : FaceLook{33, 34, 0.4011f, true};
    return down ? FaceLook{31, 32, 0.7582f, false} : FaceLook{29, 30, 0.4011f, true};
}

void DrawFrameBackground(Pinxel* context, const RectT<float>& R, Flags<unsigned long> state,
                         bool defaultAppearance, const utils::FourEdgeTupleT<bool>& edges, const ColourMap* map)
{
    const bool down = state.IsSet(kDown);
    const bool over = state.IsSet(kOver);
    const bool disabled = state.IsSet(kDisabled);
    const bool focus = state.IsSet(kFocus);

    const RectT<float> R1(R.left, R.top + kUnit, R.width, R.height - kUnit);
    const RectT<float> R3 = InsetRectByEdges(R, 2 * kUnit, 2 * kUnit, 2 * kUnit, 2 * kUnit);

    if (focus || defaultAppearance) {
        const unsigned ring = focus ? 18 : disabled ? 309 : 19;
        utils::DrawOutline(context, R, ThemeColour(ring, map), kRingRadius, edges, 2 * kUnit);
    } else if (disabled) {
        DrawLayer(context, R1, kRingRadius, edges, 16, 17, 0.4121f, true, map);
    } else {
        DrawLayer(context, R1, kRingRadius, edges, 14, 15, 0.4121f, true, map);
    }

    if (!disabled && !down) {
        if (over)
            DrawLayer(context, R3, kHighlightRadius, edges, 27, 28, 0.3901f, true, map);
        else
            DrawLayer(context, R3, kHighlightRadius, edges, 25, 26, 0.3901f, true, map);
    }

    RectT<float> R4 = R3;
    if (down)
        R4 = InsetRectByEdges(R3, 0, kUnit, 0, kUnit);
    else if (!disabled)
        R4 = InsetRectByEdges(R3, kUnit, kUnit, kUnit, kUnit);
    const FaceLook face = FaceLookFor(down, over, disabled);
    DrawLayer(context, R4, down ? kFaceDownRadius : kFaceRadius, edges, face.firstId, face.secondId, face.middle,
              face.bottomToTop, map);

    if (disabled && !down)
        utils::DrawOutline(context, R3, ThemeColour(48, map), kHighlightRadius, edges, kUnit);

    if (down) {
        const float right = R3.left + R3.width;
        const unsigned shadow = disabled ? 45 : over ? 43 : 41;
        const unsigned highlight = disabled ? 46 : over ? 44 : 42;
        DrawBand(context, Pt(right, R3.top + kUnit + kBandRadius), kBandRadius, R3.width, false, true,
                 ThemeColour(shadow, map));
        DrawBand(context, Pt(right, R3.top + R3.height - kUnit - kBandRadius), kBandRadius, R3.width, false, false,
                 ThemeColour(highlight, map));
    }
}

} // namespace

void DrawPushButton(Flags<unsigned long> state, bool drawFrame, bool defaultAppearance, const RectT<float>& rect,
                    const PointT<float>& contentOffset, Pinxel* context, bool squareLeftCorners,
                    const DrawButtonFace& face, const ColourMap* colourMap)
{
    const utils::FourEdgeTupleT<bool> edges =
        squareLeftCorners ? utils::FourEdgeTupleT<bool>(false, true, true, true) : utils::AllEdges();
    DrawButtonFrame(context, rect, contentOffset, state, drawFrame, defaultAppearance, edges, colourMap, &face);
}

void DrawButtonFrame(Pinxel* context, const RectT<float>& rect, const PointT<float>& contentOffset,
                     Flags<unsigned long> state, bool drawFrame, bool defaultAppearance,
                     const utils::FourEdgeTupleT<bool>& edges, const ColourMap* colourMap, const DrawButtonFace* face)
{
    ZARN_REQUIRE(context != nullptr);
    if (drawFrame)
        DrawFrameBackground(context, rect, state, defaultAppearance, edges, colourMap);

    if (face) {
        SurfaceInterface* surface = context->GetSurface();
        ScSaveSurfaceState saved(surface);
        PathP clip(context->GetSupplier());
        clip->AddRect(drawFrame ? InsetRectByEdges(rect, 2 * kUnit, 2 * kUnit, 2 * kUnit, 2 * kUnit) : rect);
        surface->ClipToPath(*clip, kFillWinding);
        (*face)(state, rect, contentOffset, context, colourMap);
    }

    if (drawFrame) {
        const bool down = state.IsSet(kDown);
        unsigned border;
        if (state.IsSet(kDisabled))
            border = down ? 24 : 47;
        else
            border = 20 + (down ? 1 : 0) + (state.IsSet(kOver) ? 2 : 0);
        utils::DrawOutline(context, InsetRectByEdges(rect, kUnit, kUnit, kUnit, kUnit), ThemeColour(border, colourMap),
                           kBorderRadius, edges, kUnit);
    }
}

void DrawButtonLabel(Pinxel* context, Flags<unsigned long> state, const RectT<float>& rect,
                     const PointT<float>& offset, const unsigned short* text, float fontSize, float indent,
                     TextAlignment align, float opacity, const ColourMap* colourMap)
{
    ZARN_REQUIRE(context != nullptr);
    if (!text || fontSize == 0)
        return;
    const bool down = state.IsSet(kDown);
    unsigned textId;
    unsigned shadowId;
    if (state.IsSet(kDisabled)) {
        textId = down ? 54 : 53;
        shadowId = 56;
    } else {
        textId = 49 + (down ? 1 : 0) + (state.IsSet(kOver) ? 2 : 0);
        shadowId = 55;
    }
    DrawLabelWithShadow(rect, context, text, shadowId, textId, offset, fontSize, indent, align, opacity, colourMap);
}

void DrawButtonLabelSmooth(Pinxel* context, Flags<unsigned long> state, const RectT<float>& rect,
                           const PointT<float>& offset, const unsigned short* text, float fontSize, float indent,
                           TextAlignment align, const ColourMap* colourMap)
{
    ZARN_REQUIRE(context != nullptr);
    ScSaveSurfaceState saved(context->GetSurface());
    context->GetSurface()->SetAntiAliasPolicy(kAntiAlias);
    DrawButtonLabel(context, state, rect, offset, text, fontSize, indent, align, 1.0f, colourMap);
}

void DrawLabelWithShadow(const RectT<float>& rect, Pinxel* context, const unsigned short* text,
                         unsigned shadowColourId, unsigned textColourId, const PointT<float>& offset, float fontSize,
                         float indent, TextAlignment align, float opacity, const ColourMap* colourMap)
{
    ZARN_REQUIRE(context != nullptr);
    if (!text || fontSize == 0)
        return;
    SurfaceInterface* surface = context->GetSurface();
    ScSaveSurfaceState saved(surface);
    const SupplierInterface* supplier = context->GetSupplier();
    FontP font(supplier, ui::GetFontName(ui::kUIText6).c_str(), nullptr, fontSize);

    float x = rect.left + rect.width / 2 + offset.x;
    if (align == kTextAlignLeft)
        x = rect.left + indent + offset.x;
    else if (align == kTextAlignRight)
        x = rect.left + rect.width - indent + offset.x;
    const float y = GetLabelBaseline(font, rect) + offset.y;

    ColorRGBA shadow = ThemeColour(shadowColourId, colourMap);
    ColorRGBA colour = ThemeColour(textColourId, colourMap);
    if (opacity != 1.0f) {
        shadow.alpha *= opacity;
        colour.alpha *= opacity;
    }
    // A dark theme lights its labels from below.
    const float shadowY = ui::GetIconType() == ui::kIconTypeNormal ? y + 1.0f : y - 1.0f;
    {
        BrushP brush(supplier, shadow);
        surface->DrawString(*brush, *font, text, Pt(x, shadowY), align, kTruncateNone, 0);
    }
    BrushP brush(supplier, colour);
    surface->DrawString(*brush, *font, text, Pt(x, y), align, kTruncateNone, 0);
}

} // namespace controls
} // namespace zarnui
