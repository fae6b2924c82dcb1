#include "HotTextDrawing.h"

#include "ControlGeometry_Private.h"
#include "DrawingUtils.h"
#include "HotTextDrawing_Private.h"
#include "PinxelHandles.h"
#include "PinxelInterfaces.h"
#include "UI_ColorChangeMap.h"
#include "UI_ControlView.h"
#include "UI_GeometryUtils.h"
#include "UI_HotText.h"
#include "UI_Node.h"
#include "UI_Theme.h"

namespace zarnui {
namespace controls {

namespace {

struct HotTextColours {
    unsigned text;
    unsigned underline;
    unsigned label;
};

// The first state that applies wins: disabled, focus, mouse over, plain.
HotTextColours ColoursForState(Flags<unsigned long> state)
{
    if (state.IsSet(UI_ControlView::kStateDisabled))
        return HotTextColours{222, 226, 283};
    if (state.IsSet(UI_ControlView::kStateKeyboardFocus))
        return HotTextColours{223, 227, 282};
    if (state.IsSet(UI_ControlView::kStateMouseOver))
        return HotTextColours{221, 225, 282};
    return HotTextColours{220, 224, 282};
}

const unsigned kFocusFillColour = 228;

const pinxel::ColorRGBA& MappedColour(unsigned id, const std::map<unsigned, unsigned>* colourMap)
{
    return ui::GetColor(UI_GetColorFromChangeMap(id, colourMap));
}

void DrawDottedUnderline(pinxel::Pinxel* context, const RectT<float>& textRect, float y, ControlAlignment align,
                         const pinxel::ColorRGBA& colour)
{
    pinxel::SurfaceInterface* surface = context->GetSurface();
    MatrixT<float> transform(true);
    surface->GetTransform(transform);
    // At unit scale the dots must fall on whole pixels, one on and one off;
    // magnified they would look ragged without smoothing.
    if (ApproxEqual(transform.GetScaleSquared().x, 1.0f, 1e-12f))
        surface->SetAntiAliasPolicy(pinxel::kAntiAliasNone);
    const float u = y + 2;
    // The dash pattern starts at the first point: right-aligned hot text
    // keeps its dots lined up with its right end as its text changes.
    const float right = textRect.left + textRect.width;
    const PointT<float> from = align == kControlAlignRightBottom ? PointT<float>(right, u)
                                                                 : PointT<float>(textRect.left, u);
    const PointT<float> to = align == kControlAlignRightBottom ? PointT<float>(textRect.left - 0.5f, u)
                                                               : PointT<float>(right + 0.5f, u);
    pinxel::PathP path(context->GetSupplier());
    path->MoveTo(from);
    path->LineTo(to);
    pinxel::PenP pen(context->GetSupplier(), colour, 1.0f);
    const float dashes[2] = {1.0f, 1.0f};
    pen->SetDashArray(dashes, 2);
    surface->StrokePath(*pen, *path);
}

} // namespace

void DrawHotText(const RectT<float>& rect, ControlAlignment align, Flags<unsigned long> state,
                 const unsigned short* text, const unsigned short* label, float fontSize, pinxel::Pinxel* context,
                 bool, const unsigned short* fontStyle, pinxel::TextTruncation truncation,
                 const std::map<unsigned, unsigned>* colourMap)
{
    ZARN_REQUIRE(context != nullptr && context->GetSurface() != nullptr && context->GetSupplier() != nullptr);
    ZARN_REQUIRE(IsFiniteRect(rect) && IsLength(fontSize));
    ZARN_REQUIRE(IsControlAlignment(align) && IsTextTruncation(truncation));
    // No font can be made at size 0, and nothing would show.
    if (!text || fontSize == 0)
        return;
    const pinxel::SupplierInterface* supplier = context->GetSupplier();
    pinxel::SurfaceInterface* surface = context->GetSurface();
    pinxel::ScSaveSurfaceState saved(surface);
    surface->SetAntiAliasPolicy(pinxel::kAntiAlias);
    ClipToRectAsNodesDo(rect, context);

    const pinxel::FontP font(supplier, ui::GetFontName(ui::kUIText6).c_str(), fontStyle, fontSize);
    RectT<float> textRect, labelRect;
    UI_HotText::UI_TextRectStatic(rect, align, text, label, fontSize, supplier, &textRect, &labelRect, fontStyle);
    const HotTextColours colours = ColoursForState(state);

    if (state.IsSet(UI_ControlView::kStateKeyboardFocus))
        FillRectColor(context,
                      RectT<float>(textRect.left - 2, textRect.top, textRect.width + 3, textRect.height),
                      MappedColour(kFocusFillColour, colourMap));

    const float baseline = GetFontBaseline(font, textRect);
    const pinxel::BrushP textBrush(supplier, MappedColour(colours.text, colourMap));
    surface->DrawString(*textBrush, *font, text, PointT<float>(textRect.left, baseline), pinxel::kTextAlignLeft,
                        truncation, rect.width - labelRect.width);
    if (label) {
        // Right-aligned on the label rectangle's right edge.
        const pinxel::BrushP labelBrush(supplier, MappedColour(colours.label, colourMap));
        surface->DrawString(*labelBrush, *font, label, PointT<float>(labelRect.left + labelRect.width, baseline),
                            pinxel::kTextAlignRight, pinxel::kTruncateNone, 0);
    }
    if (HasArea(textRect))
        DrawDottedUnderline(context, textRect, baseline, align, MappedColour(colours.underline, colourMap));
}

} // namespace controls
} // namespace zarnui
