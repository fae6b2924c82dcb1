/*
 * Keeps a label's text and look, and measures and paints it from the same fields. The setters
 * check their argument and pass it to a helper that stores it and invalidates on a change; the
 * custom colours skip that helper. UI_Draw gathers the fields, picks the colour through
 * GetTextColor and calls the static Draw, which uses no label and so serves other painters too.
 * Width, hit test, recommended size and painting share LabelFont, so a change of font there moves
 * all of them together.
 */
#include "UI_StaticText.h"

#include "ControlGeometry_Private.h"
#include "DrawingUtils.h"
#include "PinxelHandles.h"
#include "PinxelInterfaces.h"
#include "TextUtils.h"
#include "UI_GeometryUtils.h"
#include "UI_Theme.h"

#include <algorithm>
#include <cmath>

namespace zarnui {
namespace controls {

using pinxel::ColorRGBA;
using pinxel::FontP;

namespace {

const unsigned char kStaticTextFlags =
    UI_TextControlBase::kTextControlLabelText | UI_TextControlBase::kTextControlFontSize |
    UI_TextControlBase::kTextControlFontStyleName | UI_TextControlBase::kTextControlTextTruncation |
    UI_TextControlBase::kTextControlTextAlignment;

const unsigned kTextColour = 282;
const unsigned kDisabledTextColour = 283;
const unsigned kShadowColour = 307;
const unsigned kDisabledShadowColour = 308;

// Only a filler for an unset colour. The two flags decide whether a custom colour counts, so an
// owner may choose this very white and still get it.
const ColorRGBA kNoCustomColour(1, 1, 1, 1);

bool IsTruncation(pinxel::TextTruncation t)
{
    return t == pinxel::kTruncateNone || t == pinxel::kTruncateEnd || t == pinxel::kTruncateEndEllipsis ||
           t == pinxel::kTruncatePathEllipsis;
}

// Anything but centre and right-bottom is drawn from the left; Draw has already refused values
// outside the enumeration.
pinxel::TextAlignment ToTextAlignment(ControlAlignment alignment)
{
    switch (alignment) {
    case kControlAlignCenter:
        return pinxel::kTextAlignCenter;
    case kControlAlignRightBottom:
        return pinxel::kTextAlignRight;
    default:
        return pinxel::kTextAlignLeft;
    }
}

// Every label is set in the theme font of slot 7, whatever the mixin's font
// name says.
FontP LabelFont(const pinxel::SupplierInterface* supplier, const unsigned short* style, float size)
{
    return FontP(supplier, ui::GetFontName(ui::kUIText7).c_str(), style, size);
}

// Borrows the characters of the argument, so the result lasts only as long as that string. The
// callers pass a member, never a temporary.
const unsigned short* StyleOrNull(const UTF16String& style)
{
    return style.empty() ? nullptr : style.c_str();
}

// The text as a multi-line label keeps it.
UTF16String WithPlatformLineEndings(UTF16String text)
{
    zarncore::utility::ConvertLineEndings(zarncore::utility::kLineEndingPlatform, text);
    return text;
}

} // namespace

UI_StaticText::UI_StaticText()
    : UI_TextControlBase(kStaticTextFlags), mAlignment(kControlAlignLeftTop), mFontSize(11.0f),
      mCustomColorSet(false), mCustomDisabledColorSet(false), mCustomColor(kNoCustomColour),
      mCustomDisabledColor(kNoCustomColour), mMultiline(false), mTextTruncation(pinxel::kTruncateEndEllipsis),
      mTextHasShadow(false)
{
    UI_SetNodeID("UI_StaticText");
}

UI_StaticText::~UI_StaticText() {}

void UI_StaticText::SetValue(const UTF16String& text)
{
    // Converted before the comparison, so giving a multi-line label the text
    // it shows already, in other line endings, changes nothing.
    SetValueAndInvalidate(*this, mMultiline ? WithPlatformLineEndings(text) : text, mValue);
}

void UI_StaticText::SetValue(const unsigned short* text)
{
    // Refused before the string is built, since building it would read through the pointer.
    ZARN_REQUIRE(text != nullptr);
    SetValue(UTF16String(text));
}

void UI_StaticText::SetAlignment(ControlAlignment alignment)
{
    ZARN_REQUIRE(IsControlAlignment(alignment));
    SetAndInvalidate(*this, alignment, mAlignment);
}

void UI_StaticText::SetTextHasShadow(bool shadow) { SetAndInvalidate(*this, shadow, mTextHasShadow); }

void UI_StaticText::SetIsMultiline(bool multiline)
{
    // Repeating the present setting ends here, as SetValue has kept the text converted since the
    // mode was switched on. Switching off ends here too and leaves the converted breaks in the
    // text.
    if (!SetAndInvalidate(*this, multiline, mMultiline) || !multiline)
        return;
    zarncore::utility::ConvertLineEndings(zarncore::utility::kLineEndingPlatform, mValue);
}

void UI_StaticText::SetCustomTextColor(const ColorRGBA& colour, bool disabled)
{
    ZARN_REQUIRE(IsFiniteColour(colour));
    // The two states are independent: a custom enabled colour leaves a disabled label on theme
    // colour 283, because GetTextColor never falls back from one custom colour to the other.
    if (disabled) {
        mCustomDisabledColor = colour;
        mCustomDisabledColorSet = true;
    } else {
        mCustomColor = colour;
        mCustomColorSet = true;
    }
}

void UI_StaticText::ClearCustomTextColor(bool disabled)
{
    if (disabled) {
        mCustomDisabledColorSet = false;
        mCustomDisabledColor = kNoCustomColour;
    } else {
        mCustomColorSet = false;
        mCustomColor = kNoCustomColour;
    }
}

ColorRGBA UI_StaticText::GetTextColor() const
{
    if (IsDisabled())
        return mCustomDisabledColorSet ? mCustomDisabledColor : ui::GetColor(kDisabledTextColour);
    return mCustomColorSet ? mCustomColor : ui::GetColor(kTextColour);
}

float UI_StaticText::GetTextWidth() const
{
    const pinxel::SupplierInterface* supplier = UI_GetDrawSupplier();
    if (!supplier || mValue.empty() || mFontSize == 0)
        return 0;
    const FontP font = LabelFont(supplier, StyleOrNull(mFontStyleName), mFontSize);
    return font->MeasureString(mValue.c_str(), -1);
}

const unsigned short* UI_StaticText::GetDefaultFontName() { return ui::GetFontName(ui::kUIText7).c_str(); }

RectT<float> UI_StaticText::GetLabelTextRect() const { return UI_GetLocalRectF(false); }

void UI_StaticText::SetFontSize(float size)
{
    ZARN_REQUIRE(IsLength(size));
    SetAndInvalidate(*this, size, mFontSize);
}

void UI_StaticText::SetFontStyleName(const UTF16String& style) { SetValueAndInvalidate(*this, style, mFontStyleName); }

void UI_StaticText::SetFontStyleName(const unsigned short* style)
{
    ZARN_REQUIRE(style != nullptr);
    SetFontStyleName(UTF16String(style));
}

void UI_StaticText::SetTextTruncation(pinxel::TextTruncation truncation)
{
    ZARN_REQUIRE(IsTruncation(truncation));
    SetAndInvalidate(*this, truncation, mTextTruncation);
}

bool UI_StaticText::UI_HitTest(const PointT<float>& p) const
{
    if (!UI_ControlView::UI_HitTest(p))
        return false;
    const float width = GetTextWidth();
    // No width means there is nothing to measure: no supplier, no text or size 0. The whole
    // rectangle then counts as hit, so an empty label can still be found by the pointer.
    if (width == 0)
        return true;
    const RectT<float> text = ResizeRectAnchored(mAlignment, UI_GetLocalRectF(false), width,
                                                 UI_GetLocalRectF(false).height);
    // The left edge belongs to the strip and the right edge does not. With a label from x 0 to 200
    // and a right-aligned text 50 wide, the strip runs from 150: x 150 hits, while 149 misses
    // although it lies in the label.
    return text.left <= p.x && p.x < text.left + text.width;
}

void UI_StaticText::Draw(const RectT<float>& rect, ControlAlignment alignment, pinxel::TextTruncation truncation,
                         const unsigned short* text, float size, const ColorRGBA& colour, pinxel::Pinxel* context,
                         bool multiline, const unsigned short* style, bool shadow, bool disabled)
{
    ZARN_REQUIRE(context != nullptr);
    // The checks come before the early return, so a bad argument is refused even when the text is
    // null and nothing would be drawn.
    ZARN_REQUIRE(IsFiniteRect(rect) && IsFiniteColour(colour) && IsLength(size));
    ZARN_REQUIRE(IsControlAlignment(alignment) && IsTruncation(truncation));
    // No font can be made at size 0, and nothing would show.
    if (!text || size == 0 || !(rect.width > 0) || !(rect.height > 0))
        return;
    const pinxel::SupplierInterface* supplier = context->GetSupplier();
    pinxel::SurfaceInterface* surface = context->GetSurface();
    // Must precede the policy and the clip, both of which are meant for this label alone.
    pinxel::ScSaveSurfaceState saved(surface);
    surface->SetAntiAliasPolicy(pinxel::kAntiAlias);
    UI_ClipToRect(rect, context);

    const FontP font = LabelFont(supplier, style, size);
    const pinxel::BrushP brush(supplier, colour);
    PointT<float> anchor;
    RectAnchorPoint(alignment, rect, &anchor);
    const pinxel::TextAlignment textAlignment = ToTextAlignment(alignment);
    // The light edge a label is pressed into: below it on a light theme,
    // above it on a dark one.
    const float offset = ui::GetIconType() == ui::kIconTypeDark ? -1.0f : 1.0f;

    if (multiline) {
        // The shadow is painted first in both branches, so that the text covers it where they
        // overlap.
        if (shadow) {
            const pinxel::BrushP shadowBrush(supplier, ui::GetColor(disabled ? kDisabledShadowColour : kShadowColour));
            // Top and height change by opposite amounts, which keeps the bottom edge in place.
            // From top 10 and height 40, offset 1 gives 11 and 39, offset -1 gives 9 and 41; both
            // end at 50. The width stays, so the shadow wraps at the same words as the text.
            // Truncation plays no part in this branch.
            const RectT<float> moved(rect.left, rect.top + offset, rect.width, rect.height - offset);
            surface->DrawMultiLineString(*shadowBrush, *font, text, moved, textAlignment);
        }
        surface->DrawMultiLineString(*brush, *font, text, rect, textAlignment);
        return;
    }
    // One line takes only its x from the anchor; its height comes from the font's baseline in the
    // rectangle, whatever the alignment says about top or bottom.
    const float baseline = GetFontBaseline(font, rect);
    if (shadow) {
        const pinxel::BrushP shadowBrush(supplier, ui::GetColor(disabled ? kDisabledShadowColour : kShadowColour));
        surface->DrawString(*shadowBrush, *font, text, PointT<float>(anchor.x, baseline + offset), textAlignment,
                            truncation, rect.width);
    }
    surface->DrawString(*brush, *font, text, PointT<float>(anchor.x, baseline), textAlignment, truncation,
                        rect.width);
}

void UI_StaticText::UI_Draw(pinxel::Pinxel* context) const
{
    if (!mValue.empty())
        Draw(UI_GetLocalRectF(false), mAlignment, mTextTruncation, mValue.c_str(), mFontSize, GetTextColor(), context,
             mMultiline, StyleOrNull(mFontStyleName), mTextHasShadow, IsDisabled());
    ui::UI_Node::UI_Draw(context);
}

PointT<float> UI_StaticText::GetRecommendedSize_Helper(pinxel::Pinxel* context, bool minimum)
{
    ZARN_REQUIRE(context != nullptr);
    if (mValue.empty() || mFontSize == 0)
        return PointT<float>(0, 0);
    pinxel::SurfaceInterface* surface = context->GetSurface();
    pinxel::ScSaveSurfaceState saved(surface);
    // The same policy as in Draw, so that the size is measured under the conditions the text is
    // painted in.
    surface->SetAntiAliasPolicy(pinxel::kAntiAlias);
    const FontP font = LabelFont(context->GetSupplier(), StyleOrNull(mFontStyleName), mFontSize);
    if (!mMultiline)
        return PointT<float>(surface->MeasureString(*font, mValue.c_str(), -1), font->GetAscent() + font->GetDescent());

    // Several lines are measured against the width the control has now, so a host has to give it a
    // width before it asks for a height.
    float width = UI_GetLocalRectF(false).width;
    // A negative width is a control that is not shown: no width either.
    if (!(width > 0))
        return PointT<float>(0, 0);
    const float height = font->MeasureStringWithParameter(mValue.c_str(), width, -1);
    // Only the width shrinks; the height was measured at the full width. At a present width of 200
    // and size 11, a widest line of 80 gives 91, while one of 195 would give 206 and is held at
    // 200.
    if (minimum)
        width = std::min(width, surface->MeasureMaximumMultiLineStringWidth(*font, mValue) + mFontSize);
    return PointT<float>(width, height);
}

PointT<float> UI_StaticText::UI_GetRecommendedSize(pinxel::Pinxel* context)
{
    return GetRecommendedSize_Helper(context, false);
}

PointT<float> UI_StaticText::UI_GetMinimumRecommendedSize(pinxel::Pinxel* context)
{
    return GetRecommendedSize_Helper(context, true);
}

} // namespace controls
} // namespace zarnui
