#include "ListBoxDrawing.h"

#include "ControlGeometry_Private.h"
#include "DrawingUtils.h"
#include "PinxelHandles.h"
#include "PinxelInterfaces.h"
#include "UI_StaticText.h"
#include "UI_Theme.h"

namespace zarnui {
namespace controls {

using pinxel::ColorRGBA;

namespace {

const unsigned kListBackground = 233;
const unsigned kFrame = 232;
const unsigned kFocusFrame = 267;
const unsigned kPlainLabel = 241;
const unsigned kSelectedLabel = 242;
const unsigned kHighlightedLabel = 243;
const unsigned kTopSeparator = 240;
const unsigned kBottomSeparator = 236;

// A row on whole pixels, at least two of them high.
bool IsPixelRow(const RectT<float>& r)
{
    return IsOnWholePixels(r) && r.width >= 1 && r.height >= 2;
}

// The colour over an opaque ground.
ColorRGBA Over(const ColorRGBA& colour, const ColorRGBA& ground)
{
    return BlendColors(ground, ColorRGBA(colour.red, colour.green, colour.blue, 1), colour.alpha);
}

// An opaque row with its separators on whole pixels, as opaque fills that
// do not overlap, each separator in the colour it takes over the row. The
// top separator's ends, half a unit in from the row's, fall on its first and
// last pixels' centres, which the stroked line fills as it fills the rest.
// Fills of whole opaque pixels go straight to the device, where a stroked
// line costs as much as ten of them.
void DrawOpaqueRowOnPixels(pinxel::SurfaceInterface* surface, const RectT<float>& r, const ColorRGBA& background,
                           const ColorRGBA& top, const ColorRGBA& bottom)
{
    surface->FillRect(Over(top, background), RectT<float>(r.left, r.top, r.width, 1));
    surface->FillRect(Over(bottom, background), RectT<float>(r.left, r.top + r.height - 1, r.width, 1));
    if (r.height > 2)
        surface->FillRect(background, RectT<float>(r.left, r.top + 1, r.width, r.height - 2));
}

} // namespace

void DrawListBoxBackground(pinxel::Pinxel* context, const RectT<float>& rect)
{
    ZARN_REQUIRE(context != nullptr);
    ZARN_REQUIRE(IsFiniteRect(rect));
    context->GetSurface()->FillRect(ui::GetColor(kListBackground), rect);
}

void DrawListBoxFrame(pinxel::Pinxel* context, const RectT<float>& rect, bool focused)
{
    ZARN_REQUIRE(IsFiniteRect(rect));
    utils::DrawOutline(context, rect, ui::GetColor(focused ? kFocusFrame : kFrame), 0, utils::AllEdges(), 1.0f);
}

void DrawListBoxItem(pinxel::Pinxel* context, const RectT<float>& rect, UI_StaticText* label, bool highlighted,
                     bool selected, const ColorRGBA& highlightColour, const ColorRGBA& selectionColour,
                     bool separators)
{
    ZARN_REQUIRE(context != nullptr);
    ZARN_REQUIRE(IsFiniteRect(rect) && IsFiniteColour(highlightColour) && IsFiniteColour(selectionColour));
    // Highlight wins over selection.
    ColorRGBA background = ui::GetColor(kListBackground);
    unsigned labelId = kPlainLabel;
    if (highlighted) {
        background = highlightColour;
        labelId = kHighlightedLabel;
    } else if (selected) {
        background = selectionColour;
        labelId = kSelectedLabel;
    }
    if (label)
        label->SetCustomTextColor(ui::GetColor(labelId), false);

    pinxel::SurfaceInterface* surface = context->GetSurface();
    if (!separators) {
        surface->FillRect(background, rect);
        return;
    }
    const ColorRGBA top = ui::GetColor(kTopSeparator);
    const ColorRGBA bottom = ui::GetColor(kBottomSeparator);
    if (IsPixelRow(rect) && background.alpha == 1) {
        DrawOpaqueRowOnPixels(surface, rect, background, top, bottom);
        return;
    }
    FillRectColor(context, rect, background);
    const float l = rect.left;
    const float t = rect.top;
    // The top one stops half a unit short of either end.
    utils::DrawLineRect(context, RectT<float>(l + 0.5f, t, rect.width - 1, 1), ui::GetColor(kTopSeparator));
    utils::DrawLineRect(context, RectT<float>(l, t + rect.height - 1, rect.width, 1), ui::GetColor(kBottomSeparator));
}

} // namespace controls
} // namespace zarnui
