// UI_StaticText: a label that shows a text and takes no input. One line or
// several, placed by its alignment, shortened by its truncation when it does
// not fit, optionally with a one-pixel shadow, always in the theme font of
// slot 7. Its colour is the theme's label colour (282, or 283 while
// disabled) unless the owner sets a custom one: list items do that while
// they paint, so a custom colour takes effect at the next paint and does not
// ask for one. Dialogs, message boxes and lists build their labels from it.
#pragma once

#include "PinxelTypes.h"
#include "UI_ControlAlignment.h"
#include "UI_ControlView.h"
#include "UI_TextControlBase.h"
#include "ZarnUIAPI.h"

namespace zarnui {
namespace controls {

class ZARNUI_API UI_StaticText : public UI_ControlView, public UI_TextControlBase {
public:
    UI_StaticText();
    ~UI_StaticText() override;

    // Marks the value known and invalidates when it was unknown or the text
    // differs. A multi-line label keeps its text with the platform's line
    // endings (CR LF), whatever breaks it was given. A null text is refused
    // (105/25).
    void SetValue(const UTF16String& text);
    void SetValue(const unsigned short* text);
    UTF16String GetValue() const { return mValue; }

    // One of the three alignments (105/25).
    void SetAlignment(ControlAlignment alignment);
    ControlAlignment GetAlignment() const { return mAlignment; }
    void SetTextHasShadow(bool shadow);
    bool GetTextHasShadow() const { return mTextHasShadow; }
    // Switching it on converts the present text's line endings too.
    void SetIsMultiline(bool multiline);
    bool GetIsMultiline() const { return mMultiline; }

    // The colour used while enabled (disabled false) or while disabled, in
    // place of the theme's; no repaint is asked for. Components must be
    // finite (105/25).
    void SetCustomTextColor(const pinxel::ColorRGBA& colour, bool disabled);
    // Back to the theme's colour for that state.
    void ClearCustomTextColor(bool disabled);
    // The colour the label paints with in its present state.
    pinxel::ColorRGBA GetTextColor() const;

    // The width of the whole text in the label's font; 0 outside a window
    // that draws (no drawing supplier), for an empty text or a font size of 0.
    float GetTextWidth() const;
    // The theme's font name of slot 7; the theme keeps the characters.
    static const unsigned short* GetDefaultFontName();

    // --- UI_TextControlBase ----------------------------------------------------------------
    void SetLabelText(const UTF16String& text) override { SetValue(text); }
    UTF16String GetLabelText() const override { return mValue; }
    // The whole local rectangle.
    RectT<float> GetLabelTextRect() const override;
    // Finite and not negative (105/25).
    void SetFontSize(float size) override;
    float GetFontSize() const override { return mFontSize; }
    // Empty is the plain style. Like a value, a style makes the value known.
    void SetFontStyleName(const UTF16String& style) override;
    // A null style is refused (105/25).
    void SetFontStyleName(const unsigned short* style);
    UTF16String GetFontStyleName() const override { return mFontStyleName; }
    // One of the four truncations (105/25).
    void SetTextTruncation(pinxel::TextTruncation truncation) override;
    pinxel::TextTruncation GetTextTruncation() const override { return mTextTruncation; }

    // --- UI_Node -----------------------------------------------------------------------------
    // Inside the rectangle and, once the text has a width, inside the strip
    // of that width where the alignment puts the text (full height).
    bool UI_HitTest(const PointT<float>& localPoint) const override;
    void UI_Draw(pinxel::Pinxel* context) const override;
    // One line: the text's width and the font's ascent plus descent. Several
    // lines: the present width and the height of the text wrapped to it.
    // (0, 0) for an empty text, a font size of 0, or several lines in a
    // control without width. The context is required (105/25).
    PointT<float> UI_GetRecommendedSize(pinxel::Pinxel* context) override;
    // Several lines: no wider than the widest line plus the font size.
    virtual PointT<float> UI_GetMinimumRecommendedSize(pinxel::Pinxel* context);

    // Draws a label into any rectangle, clipped to it: one line on the
    // rectangle's centred baseline, several wrapped inside it. The shadow
    // (theme colour 307, 308 when disabled) lies one pixel below the text,
    // above it on a dark theme (icon type 1). A null text, a font size of 0
    // or an empty rectangle draws nothing. The context is required, the
    // rectangle and colour finite, the size finite and not negative and the
    // enumerations in their lists (105/25); a null style is the plain one.
    static void Draw(const RectT<float>& rect, ControlAlignment alignment, pinxel::TextTruncation truncation,
                     const unsigned short* text, float size, const pinxel::ColorRGBA& colour,
                     pinxel::Pinxel* context, bool multiline, const unsigned short* style, bool shadow,
                     bool disabled);

protected:
    PointT<float> GetRecommendedSize_Helper(pinxel::Pinxel* context, bool minimum);

private:
    ControlAlignment mAlignment;
    UTF16String mValue;
    float mFontSize;
    UTF16String mFontStyleName;
    bool mCustomColorSet;
    bool mCustomDisabledColorSet;
    pinxel::ColorRGBA mCustomColor;
    pinxel::ColorRGBA mCustomDisabledColor;
    bool mMultiline;
    pinxel::TextTruncation mTextTruncation;
    bool mTextHasShadow;
};

} // namespace controls
} // namespace zarnui
