#include "UI_TextButton.h"

#include "PinxelHandles.h"
#include "PushButtonDrawing.h"
#include "UI_GeometryUtils.h"
#include "UI_PictureButton.h"
#include "UI_Theme.h"

#include <algorithm>
#include <cmath>

namespace zarnui {
namespace controls {

namespace {

const unsigned char kTextButtonFlags = UI_TextControlBase::kTextControlLabelText |
                                       UI_TextControlBase::kTextControlFontSize |
                                       UI_TextControlBase::kTextControlTextAlignment;

// Labels are measured in theme font slot 6, regular style.
pinxel::FontP MeasuringFont(const pinxel::SupplierInterface* supplier, float fontSize)
{
    const UTF16String& name = ui::GetFontName(ui::kUIText6);
    return pinxel::FontP(supplier, name.c_str(), nullptr, fontSize);
}

} // namespace

// --- DrawButtonText -------------------------------------------------------------------------

DrawButtonText::DrawButtonText(const unsigned short* text, float fontSize, pinxel::TextAlignment alignment,
                               float indent)
    : mText(text), mFontSize(fontSize), mAlignment(alignment), mIndent(indent)
{
}

DrawButtonText::~DrawButtonText() {}

void DrawButtonText::operator()(Flags<unsigned long> state, const RectT<float>& rect,
                                const PointT<float>& contentOffset, pinxel::Pinxel* context,
                                const std::map<unsigned, unsigned>* colourMap) const
{
    DrawButtonLabelSmooth(context, state, rect, contentOffset, mText, mFontSize, mIndent, mAlignment, colourMap);
}

// --- UI_TextButton ----------------------------------------------------------------------------

UI_TextButton::UI_TextButton()
    : UI_TextControlBase(kTextButtonFlags), mBorderNever(false), mFontSize(11.0f),
      mAlignment(pinxel::kTextAlignCenter), mIndent(2.0f)
{
    UI_SetNodeID("UI_TextButton");
}

UI_TextButton::~UI_TextButton() {}

void UI_TextButton::SetText(const unsigned short* text)
{
    SetText(text ? UTF16String(text) : UTF16String());
}

void UI_TextButton::SetText(const UTF16String& text) { SetAndInvalidate(*this, text, mLabel); }

RectT<float> UI_TextButton::GetLabelTextRect() const { return UI_GetLocalRectF(false); }

void UI_TextButton::SetFontSize(float size)
{
    ZARN_REQUIRE(std::isfinite(size) && size >= 0);
    SetAndInvalidate(*this, size, mFontSize);
}

void UI_TextButton::SetTextAlignment(pinxel::TextAlignment alignment)
{
    ZARN_REQUIRE(alignment == pinxel::kTextAlignLeft || alignment == pinxel::kTextAlignCenter ||
                 alignment == pinxel::kTextAlignRight);
    SetAndInvalidate(*this, alignment, mAlignment);
}

void UI_TextButton::SetTextIndent(float indent)
{
    ZARN_REQUIRE(std::isfinite(indent));
    SetAndInvalidate(*this, indent, mIndent);
}

void UI_TextButton::SetDisplayBorderNever(bool never) { SetAndInvalidate(*this, never, mBorderNever); }

void UI_TextButton::Draw(Flags<unsigned long> state, bool defaultAppearance, bool drawFrame, float strokeSize,
                         float cornerRadius, const unsigned short* text, float fontSize,
                         const pinxel::TextAlignment& alignment, float indent, const RectT<float>& rect,
                         const PointT<float>& contentOffset, pinxel::Pinxel* context,
                         const std::map<unsigned, unsigned>* colourMap)
{
    const DrawButtonText face(text, fontSize, alignment, indent);
    UI_Button::Draw(state, drawFrame, defaultAppearance, false, strokeSize, cornerRadius, rect, contentOffset, face,
                    colourMap, context, false);
}

void UI_TextButton::UI_Draw(pinxel::Pinxel* context) const
{
    const unsigned short* text = mLabel.empty() ? nullptr : mLabel.c_str();
    const bool mouseOverLeaf = UI_IsMouseOver(true);
    const Flags<unsigned long> state = GetControlState(true);

    const bool down = state.IsSet(kStateDown);
    const bool drawFrame = !mBorderNever || (!state.IsSet(kStateDisabled) && (mouseOverLeaf || down));

    const ButtonFaceLayout layout = GetButtonFaceLayout(*this, down);

    Draw(state, layout.defaultAppearance, drawFrame, layout.stroke, GetCornerRadius(), text, mFontSize, mAlignment,
         mIndent, UI_GetLocalRectF(false), layout.offset, context, &GetColorChangeMap());
    ui::UI_Node::UI_Draw(context);
}

bool UI_TextButton::UI_DoKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event)
{
    if (PerformOnActivationKey(*this, event))
        return true;
    return UI_Button::UI_DoKeyboardEvent(target, event);
}

PointT<float> UI_TextButton::UI_GetRecommendedSize(const pinxel::SupplierInterface* supplier,
                                                   const UTF16String& text, float fontSize)
{
    float textWidth = 0;
    if (supplier && !text.empty() && fontSize != 0) {
        const pinxel::FontP font = MeasuringFont(supplier, fontSize);
        textWidth = font->MeasureString(text.c_str(), -1);
    }
    return PointT<float>(float(RoundToInt(20.0f + textWidth)), 4.0f + 4.0f + fontSize + 1.0f);
}

PointT<float> UI_TextButton::UI_GetRecommendedSize(pinxel::Pinxel* context)
{
    ZARN_REQUIRE(context != nullptr);
    if (mLabel.empty() || mFontSize == 0)
        return PointT<float>(0, 0);
    pinxel::SurfaceInterface* surface = context->GetSurface();
    pinxel::ScSaveSurfaceState saved(surface);
    const pinxel::FontP font = MeasuringFont(context->GetSupplier(), mFontSize);
    const float width = float(RoundToInt(surface->MeasureString(*font, mLabel.c_str(), -1) + 20.0f));
    const float height = float(RoundToInt(std::max(UI_GetLocalRectF(false).height, mFontSize + 9.0f)));
    return PointT<float>(width, height);
}

} // namespace controls
} // namespace zarnui
