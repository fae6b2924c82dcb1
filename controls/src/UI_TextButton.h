// UI_TextButton: a push button with a one-line label. Besides Space it takes
// Return and keypad Enter while focused, and it recommends a size that fits
// its label.
#pragma once

#include "DrawButtonFace.h"
#include "UI_Button.h"
#include "UI_TextControlBase.h"
#include "ZarnUIAPI.h"

#include <map>

namespace zarnui {
namespace controls {

// Paints the label of a push button in the theme's label colours for the
// state, with its shadow.
class ZARNUI_API DrawButtonText : public DrawButtonFace {
public:
    // The text is borrowed; null draws nothing.
    DrawButtonText(const unsigned short* text, float fontSize, pinxel::TextAlignment alignment, float indent);
    ~DrawButtonText() override;

    void operator()(Flags<unsigned long> state, const RectT<float>& rect, const PointT<float>& contentOffset,
                    pinxel::Pinxel* context, const std::map<unsigned, unsigned>* colourMap) const override;

private:
    const unsigned short* mText;
    float mFontSize;
    pinxel::TextAlignment mAlignment;
    float mIndent;
};

class ZARNUI_API UI_TextButton : public UI_Button, public UI_TextControlBase {
public:
    UI_TextButton();
    ~UI_TextButton() override;

    void UI_Draw(pinxel::Pinxel* context) const override;
    // Return and keypad Enter on the focused button act at once; Space and
    // Escape are the push button's.
    bool UI_DoKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event) override;
    // The label's width in theme font slot 6 plus 20, and the larger of the
    // present height and the font size plus 9; (0, 0) without a label or
    // with font size 0.
    PointT<float> UI_GetRecommendedSize(pinxel::Pinxel* context) override;
    // The same width for a text measured with the supplier's font; the
    // height is always the font size plus 9.
    static PointT<float> UI_GetRecommendedSize(const pinxel::SupplierInterface* supplier, const UTF16String& text,
                                               float fontSize);

    UTF16String GetText() const { return mLabel; }
    // Null is the empty label.
    void SetText(const unsigned short* text);
    void SetText(const UTF16String& text);

    void SetLabelText(const UTF16String& text) override { SetText(text); }
    UTF16String GetLabelText() const override { return mLabel; }
    // The whole local rectangle.
    RectT<float> GetLabelTextRect() const override;
    void SetFontSize(float size) override;
    float GetFontSize() const override { return mFontSize; }
    void SetTextAlignment(pinxel::TextAlignment alignment) override;
    pinxel::TextAlignment GetTextAlignment() const override { return mAlignment; }

    // Font sizes are finite and not negative, indents finite, alignments one
    // of the three (105/25).
    float GetTextIndent() const { return mIndent; }
    void SetTextIndent(float indent);
    // The frame only while hovered or down (and never while disabled).
    bool ShouldDisplayBorderNever() const { return mBorderNever; }
    void SetDisplayBorderNever(bool never);

    // The frame (when drawFrame) and the label face through the shared
    // push-button drawing.
    static void Draw(Flags<unsigned long> state, bool defaultAppearance, bool drawFrame, float strokeSize,
                     float cornerRadius, const unsigned short* text, float fontSize,
                     const pinxel::TextAlignment& alignment, float indent, const RectT<float>& rect,
                     const PointT<float>& contentOffset, pinxel::Pinxel* context,
                     const std::map<unsigned, unsigned>* colourMap);

private:
    bool mBorderNever;
    UTF16String mLabel;
    float mFontSize;
    pinxel::TextAlignment mAlignment;
    float mIndent;
};

} // namespace controls
} // namespace zarnui
