// UI_HotText: the library's clickable-looking inline text, a value drawn
// over a dotted underline in theme colours that follow hover, focus and the
// disabled state, with an optional unit label (the host's suffix) after it.
// It lays the two out, draws them, shows the hot-text cursor over them and
// takes hits only there, so clicks beside a wide hot text reach its parent;
// it handles no clicks itself (the hot-text number adds that).
// UI_HotTextButton paints its text the same way but acts like any button.
#pragma once

#include "PinxelTypes.h"
#include "UI_Button.h"
#include "UI_ColorChangeSupport.h"
#include "UI_ControlAlignment.h"
#include "UI_ControlView.h"
#include "UI_TextControlBase.h"
#include "ZarnUIAPI.h"

#include <map>

namespace zarnui {

namespace pinxel {
class SupplierInterface;
}

namespace controls {

class ZARNUI_API UI_HotText : public UI_InteractiveControlView,
                              public UI_TextControlBase,
                              public UI_ColorChangeSupport {
public:
    // The library's cursor over the text and its label.
    enum { kHotTextCursor = 18 };

    UI_HotText();
    ~UI_HotText() override;

    // Each setter stores a differing value and invalidates. Texts are
    // required (105/25); an empty label is no label, an empty style the
    // plain one.
    void SetText(const unsigned short* text);
    void SetTextLabel(const unsigned short* label);
    void SetFontStyle(const UTF16String& style);
    // One of the three alignments (105/25).
    void SetAlignment(ControlAlignment alignment);
    ControlAlignment GetAlignment() const { return mAlignment; }

    // Where the text and the label go inside the rectangle: inset by 2 on
    // the left and on the right, the text, a gap of a quarter of the font
    // size and the label (the gap only with a label that has a width) are
    // placed together by the alignment, measured in theme font slot 0 in
    // the style (null for the plain one). Fills the text and label
    // rectangles when their pointers are not null and returns the rectangle
    // the two take. A null text or supplier, or a font size of 0, gives
    // empty rectangles. The rectangle is finite, the size finite and not
    // negative, the alignment one of the three (105/25).
    static RectT<float> UI_TextRectStatic(const RectT<float>& rect, ControlAlignment align,
                                          const unsigned short* text, const unsigned short* label, float fontSize,
                                          const pinxel::SupplierInterface* supplier, RectT<float>* textRect,
                                          RectT<float>* labelRect, const unsigned short* fontStyle);

    // Paints a hot text through the shared painter (DrawHotText), with the
    // same arguments and checks.
    static void Draw(const RectT<float>& rect, ControlAlignment align, Flags<unsigned long> state,
                     const unsigned short* text, const unsigned short* label, float fontSize,
                     pinxel::Pinxel* context, bool unused, const unsigned short* fontStyle,
                     pinxel::TextTruncation truncation, const std::map<unsigned, unsigned>* colourMap);

    // --- UI_TextControlBase ----------------------------------------------------------------
    void SetLabelText(const UTF16String& label) override;
    UTF16String GetLabelText() const override { return mLabel; }
    // The local rectangle at origin (0, 0).
    RectT<float> GetLabelTextRect() const override;
    // Finite and not negative (105/25).
    void SetFontSize(float size) override;
    float GetFontSize() const override { return mFontSize; }
    void SetFontStyleName(const UTF16String& style) override;
    UTF16String GetFontStyleName() const override { return mFontStyleName; }

    // --- UI_Node -----------------------------------------------------------------------------
    // Inside the node and, once the text has been laid out with a width and
    // a height, inside the text and its label.
    bool UI_HitTest(const PointT<float>& localPoint) const override;
    void UI_Draw(pinxel::Pinxel* context) const override;
    // The hot-text cursor while enabled and the pointer is over the text
    // and its label of this very node.
    bool UI_DoCursor(ui::UI_Node* node, const PointT<float>& localPoint, Flags<unsigned char> modifiers) override;
    bool UI_InvalidateOnMouseOverChange(bool leaf) const override;
    bool UI_InvalidateOnKeyboardFocusChange(bool leaf) const override;
    // Wide enough for the text, the gap and the label after the left inset,
    // as high as the control is now; the context is required (105/25).
    PointT<float> UI_GetRecommendedSize(pinxel::Pinxel* context) override;

protected:
    UTF16String GetText() const { return mText; }
    UTF16String GetTextLabel() const { return mLabel; }
    UTF16String GetFontStyle() const { return mFontStyleName; }

    // UI_TextRectStatic over the local rectangle at origin (0, 0) with the
    // control's settings and its window's drawing supplier: empty outside a
    // window that draws, or with an empty text.
    RectT<float> UI_TextRect(RectT<float>* textRect, RectT<float>* labelRect) const;

private:
    ControlAlignment mAlignment;
    UTF16String mText;
    UTF16String mLabel;
    float mFontSize;
    UTF16String mFontStyleName;
};

// A push button that shows its text as hot text (left-aligned, no label):
// clicks, Space and the change messages are UI_Button's.
class ZARNUI_API UI_HotTextButton : public UI_Button, public UI_TextControlBase {
public:
    UI_HotTextButton();
    ~UI_HotTextButton() override;

    // A differing text is stored and invalidates; the text is required
    // (105/25).
    void SetText(const unsigned short* text);
    UTF16String GetText() const { return mText; }

    void UI_Draw(pinxel::Pinxel* context) const override;
    // Both forms: (0, 0) with an empty text or a font size of 0; otherwise
    // the text's width in theme font slot 0 plus 2, and the larger of the
    // present height and the font's line height plus 2. The context or
    // supplier is required (105/25).
    PointT<float> UI_GetRecommendedSize(pinxel::Pinxel* context) override;
    virtual PointT<float> UI_GetRecommendedSize(const pinxel::SupplierInterface* supplier);

    // --- UI_TextControlBase ----------------------------------------------------------------
    UTF16String GetLabelText() const override { return mText; }
    // The local rectangle at origin (0, 0).
    RectT<float> GetLabelTextRect() const override;
    // Finite and not negative (105/25).
    void SetFontSize(float size) override;
    float GetFontSize() const override { return mFontSize; }
    // One of the four truncations (105/25).
    void SetTextTruncation(pinxel::TextTruncation truncation) override;
    pinxel::TextTruncation GetTextTruncation() const override { return mTruncation; }

private:
    UTF16String mText;
    float mFontSize;
    pinxel::TextTruncation mTruncation;
};

} // namespace controls
} // namespace zarnui
