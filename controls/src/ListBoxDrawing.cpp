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

} // namespace

void DrawListBoxBackground(pinxel::Pinxel* context, const RectT<float>& rect)
{
    ZARN_REQUIRE(IsFiniteRect(rect));
    FillRectColor(context, rect, ui::GetColor(kListBackground));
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

    FillRectColor(context, rect, background);
    if (!separators)
        return;
    const float l = rect.left;
    const float t = rect.top;
    // The top one stops half a unit short of either end.
    utils::DrawLineRect(context, RectT<float>(l + 0.5f, t, rect.width - 1, 1), ui::GetColor(kTopSeparator));
    utils::DrawLineRect(context, RectT<float>(l, t + rect.height - 1, rect.width, 1), ui::GetColor(kBottomSeparator));
}

} // namespace controls
} // namespace zarnui
