/*
 * Implements two text controls that lay out, measure and paint a short text: one with an optional
 * second piece, the label, beside it, and a simpler button with truncation. Setters check their
 * argument and store it through SetAndInvalidate; no rectangle is cached, so each query measures
 * the strings again. In UI_HotText one static layout function serves hit testing, the cursor and
 * the recommended size, which keeps these in step. Painting goes to DrawHotText in both classes,
 * and the node's own drawing follows it.
 */
#include "UI_HotText.h"

#include "ControlGeometry_Private.h"
#include "HotTextDrawing.h"
#include "HotTextDrawing_Private.h"
#include "PinxelHandles.h"
#include "PinxelInterfaces.h"
#include "ResourceManager.h"
#include "UI_GeometryUtils.h"
#include "UI_NodeManager.h"
#include "UI_Theme.h"

#include <algorithm>

namespace zarnui {
namespace controls {

namespace {

const unsigned char kHotTextFlags = UI_TextControlBase::kTextControlLabelText |
                                    UI_TextControlBase::kTextControlFontSize |
                                    UI_TextControlBase::kTextControlFontStyleName;

// Has the truncation bit where the other set has the style name: the button measures and paints
// with a null style, and its truncation can be set.
const unsigned char kHotTextButtonFlags = UI_TextControlBase::kTextControlLabelText |
                                          UI_TextControlBase::kTextControlFontSize |
                                          UI_TextControlBase::kTextControlTextTruncation;

// The result points into the given string, so it lasts only while that string lives unchanged;
// don't pass a temporary whose pointer is kept. Layout reads null as no text or no label.
const unsigned short* NullWhenEmpty(const UTF16String& s) { return s.empty() ? nullptr : s.c_str(); }

// Hot text is measured in theme font slot 0 and painted in slot 6.
pinxel::FontP MeasuringFont(const pinxel::SupplierInterface* supplier, const unsigned short* style, float size)
{
    return pinxel::FontP(supplier, ui::GetFontName(ui::kUIText0).c_str(), style, size);
}

// Half-open test: with left 2 and width 73, x = 2 is inside and x = 75 is not. A rectangle without
// width or height therefore contains no point.
bool Contains(const RectT<float>& r, const PointT<float>& p)
{
    return r.left <= p.x && p.x < r.left + r.width && r.top <= p.y && p.y < r.top + r.height;
}

// Drops the offset and keeps the size, so that layout, painting and the points compared with them
// all start from (0, 0).
RectT<float> AtOrigin(const RectT<float>& r) { return RectT<float>(0, 0, r.width, r.height); }

} // namespace

// --- UI_HotText ----------------------------------------------------------------------------------

UI_HotText::UI_HotText()
    : UI_TextControlBase(kHotTextFlags), mAlignment(kControlAlignLeftTop), mFontSize(11.0f)
{
    UI_SetNodeID("UI_HotText");
}

UI_HotText::~UI_HotText() {}

void UI_HotText::SetText(const unsigned short* text)
{
    // Null is refused; an empty string is the way to clear the text, and then the label is neither
    // laid out nor painted.
    ZARN_REQUIRE(text != nullptr);
    SetAndInvalidate(*this, UTF16String(text), mText);
}

void UI_HotText::SetTextLabel(const unsigned short* label)
{
    ZARN_REQUIRE(label != nullptr);
    SetAndInvalidate(*this, UTF16String(label), mLabel);
}

// Writes the same member as SetTextLabel, so the later call of the two wins.
void UI_HotText::SetLabelText(const UTF16String& label) { SetAndInvalidate(*this, label, mLabel); }

void UI_HotText::SetFontStyle(const UTF16String& style) { SetAndInvalidate(*this, style, mFontStyleName); }

void UI_HotText::SetFontStyleName(const UTF16String& style) { SetFontStyle(style); }

void UI_HotText::SetFontSize(float size)
{
    ZARN_REQUIRE(IsLength(size));
    SetAndInvalidate(*this, size, mFontSize);
}

void UI_HotText::SetAlignment(ControlAlignment alignment)
{
    ZARN_REQUIRE(IsControlAlignment(alignment));
    SetAndInvalidate(*this, alignment, mAlignment);
}

RectT<float> UI_HotText::GetLabelTextRect() const { return AtOrigin(UI_GetLocalRectF(false)); }

RectT<float> UI_HotText::UI_TextRectStatic(const RectT<float>& rect, ControlAlignment align,
                                           const unsigned short* text, const unsigned short* label, float fontSize,
                                           const pinxel::SupplierInterface* supplier, RectT<float>* textRect,
                                           RectT<float>* labelRect, const unsigned short* fontStyle)
{
    ZARN_REQUIRE(IsFiniteRect(rect) && IsLength(fontSize) && IsControlAlignment(align));
    const RectT<float> none(0, 0, 0, 0);
    // Both outputs are cleared before the early return, so a caller such as UI_HitTest can read
    // them even when there is nothing to lay out.
    if (textRect)
        *textRect = none;
    if (labelRect)
        *labelRect = none;
    if (!text || !supplier || fontSize == 0)
        return none;

    const pinxel::FontP font = MeasuringFont(supplier, fontStyle, fontSize);
    const float textWidth = font->MeasureString(text, -1);
    const float labelWidth = label ? font->MeasureString(label, -1) : 0.0f;

    const RectT<float> inset = InsetRectByEdges(rect, 2, 0, 2, 0);
    // The gap is a quarter of the font size and exists only beside a label with width. With size
    // 12, text 40 wide and label 30 wide, the gap is 3 and the whole is 73 wide.
    const float gap = labelWidth != 0 ? fontSize * 0.25f : 0.0f;
    // The alignment places text and label as one block. The block keeps the full inset height, so
    // only its horizontal place varies.
    const RectT<float> both = ResizeRectAnchored(align, inset, textWidth + labelWidth + gap, inset.height);
    // The block is split from its two ends: in the example above the text gets the left 40 and the
    // label the right 30, which leaves the gap of 3 between them.
    if (textRect)
        *textRect = ResizeRectAnchored(kAnchorTopLeft, both, textWidth, both.height);
    if (labelRect)
        *labelRect = ResizeRectAnchored(kAnchorBottomRight, both, labelWidth, both.height);
    return both;
}

RectT<float> UI_HotText::UI_TextRect(RectT<float>* textRect, RectT<float>* labelRect) const
{
    return UI_TextRectStatic(AtOrigin(UI_GetLocalRectF(false)), mAlignment, NullWhenEmpty(mText),
                             NullWhenEmpty(mLabel), mFontSize, UI_GetDrawSupplier(), textRect, labelRect,
                             NullWhenEmpty(mFontStyleName));
}

void UI_HotText::Draw(const RectT<float>& rect, ControlAlignment align, Flags<unsigned long> state,
                      const unsigned short* text, const unsigned short* label, float fontSize,
                      pinxel::Pinxel* context, bool unused, const unsigned short* fontStyle,
                      pinxel::TextTruncation truncation, const std::map<unsigned, unsigned>* colourMap)
{
    DrawHotText(rect, align, state, text, label, fontSize, context, unused, fontStyle, truncation, colourMap);
}

// Narrows the base class's hit area to the block of text and label. If the text has no area, for
// instance because it is empty, the whole area the base accepts stays hittable.
bool UI_HotText::UI_HitTest(const PointT<float>& localPoint) const
{
    if (!UI_InteractiveControlView::UI_HitTest(localPoint))
        return false;
    RectT<float> text;
    const RectT<float> both = UI_TextRect(&text, nullptr);
    if (!HasArea(text))
        return true;
    return Contains(both, localPoint);
}

void UI_HotText::UI_Draw(pinxel::Pinxel* context) const
{
    if (!mText.empty()) {
        const std::map<unsigned, unsigned>& changes = GetColorChangeMap();
        // An empty colour map is passed as null, as is an empty label or style.
        Draw(AtOrigin(UI_GetLocalRectF(false)), mAlignment, GetControlState(true), mText.c_str(),
             NullWhenEmpty(mLabel), mFontSize, context, false, NullWhenEmpty(mFontStyleName), pinxel::kTruncateNone,
             changes.empty() ? nullptr : &changes);
    }
    // Runs even when there is no text, so the node's own drawing is not lost with it.
    ui::UI_Node::UI_Draw(context);
}

// Shows the hot text cursor only for this node itself, while enabled, and only over the text and
// label. Without text the rectangle is empty, so false is returned and the cursor is left alone.
bool UI_HotText::UI_DoCursor(ui::UI_Node* node, const PointT<float>& localPoint, Flags<unsigned char>)
{
    if (IsDisabled() || node != this)
        return false;
    ui::UI_NodeManager* manager = ui::UI_NodeManager::Get();
    if (!manager || !Contains(UI_TextRect(nullptr, nullptr), localPoint))
        return false;
    manager->GetResourceManager()->DisplayCursor(kHotTextCursor);
    return true;
}

// A disabled control asks for no repaint when the pointer enters or leaves.
bool UI_HotText::UI_InvalidateOnMouseOverChange(bool) const { return !IsDisabled(); }

bool UI_HotText::UI_InvalidateOnKeyboardFocusChange(bool) const { return true; }

PointT<float> UI_HotText::UI_GetRecommendedSize(pinxel::Pinxel* context)
{
    ZARN_REQUIRE(context != nullptr);
    const RectT<float> local = AtOrigin(UI_GetLocalRectF(false));
    // Laid out from the left edge, whatever the alignment: placed by the
    // centre or the right edge, the answer would follow the present width
    // and never settle.
    const RectT<float> both =
        UI_TextRectStatic(local, kControlAlignLeftTop, NullWhenEmpty(mText), NullWhenEmpty(mLabel), mFontSize,
                          context->GetSupplier(), nullptr, nullptr, NullWhenEmpty(mFontStyleName));
    // Returns the far corner of the block, not just its size, so the space before the text is
    // counted. The height follows the present one; without text the answer is (0, 0).
    return PointT<float>(both.left + both.width, both.top + both.height);
}

// --- UI_HotTextButton -----------------------------------------------------------------------------

UI_HotTextButton::UI_HotTextButton()
    : UI_TextControlBase(kHotTextButtonFlags), mFontSize(11.0f), mTruncation(pinxel::kTruncateEndEllipsis)
{
    UI_SetNodeID("UI_HotTextButton");
}

UI_HotTextButton::~UI_HotTextButton() {}

void UI_HotTextButton::SetText(const unsigned short* text)
{
    ZARN_REQUIRE(text != nullptr);
    SetAndInvalidate(*this, UTF16String(text), mText);
}

RectT<float> UI_HotTextButton::GetLabelTextRect() const { return AtOrigin(UI_GetLocalRectF(false)); }

void UI_HotTextButton::SetFontSize(float size)
{
    ZARN_REQUIRE(IsLength(size));
    SetAndInvalidate(*this, size, mFontSize);
}

void UI_HotTextButton::SetTextTruncation(pinxel::TextTruncation truncation)
{
    ZARN_REQUIRE(IsTextTruncation(truncation));
    SetAndInvalidate(*this, truncation, mTruncation);
}

void UI_HotTextButton::UI_Draw(pinxel::Pinxel* context) const
{
    if (!mText.empty()) {
        const std::map<unsigned, unsigned>& changes = GetColorChangeMap();
        DrawHotText(AtOrigin(UI_GetLocalRectF(false)), kControlAlignLeftTop, GetControlState(true), mText.c_str(),
                    nullptr, mFontSize, context, true, nullptr, mTruncation, changes.empty() ? nullptr : &changes);
    }
    ui::UI_Node::UI_Draw(context);
}

PointT<float> UI_HotTextButton::UI_GetRecommendedSize(pinxel::Pinxel* context)
{
    ZARN_REQUIRE(context != nullptr);
    return UI_GetRecommendedSize(context->GetSupplier());
}

PointT<float> UI_HotTextButton::UI_GetRecommendedSize(const pinxel::SupplierInterface* supplier)
{
    ZARN_REQUIRE(supplier != nullptr);
    // Nothing to measure: the answer is (0, 0), whatever the present height.
    if (mText.empty() || mFontSize == 0)
        return PointT<float>(0, 0);
    const pinxel::FontP font = MeasuringFont(supplier, nullptr, mFontSize);
    // Not the present height plus 2: a layout that applies the answer and
    // asks again would see the button grow at every pass.
    const float lineHeight = font->GetAscent() + font->GetDescent();
    // The width is that of the whole text, before any truncation. The height never falls below the
    // present one: with ascent 9 and descent 3, a button 10 high gets 14 and then stays at 14,
    // while one 20 high keeps 20.
    return PointT<float>(font->MeasureString(mText.c_str(), -1) + 2,
                         std::max(UI_GetLocalRectF(false).height, lineHeight + 2));
}

} // namespace controls
} // namespace zarnui
