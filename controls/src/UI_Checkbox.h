// UI_Checkbox: a labelled check box. The small square box is drawn in theme
// gradients with a check mark, or the mixed mark while the value is unknown,
// and the label sits to its right. It is a spring-loaded push button whose
// every completed click or Space press flips its own value between 0 and 1
// before the change listeners hear of it. A new check box shows the mixed
// mark until its value is set or it is clicked. DrawCheckbox paints the mark.
#pragma once

#include "DrawButtonFace.h"
#include "UI_Button.h"
#include "UI_TextControlBase.h"
#include "ZarnUIAPI.h"

#include <cstdint>
#include <map>
#include <utility>

namespace zarnui {
namespace controls {

enum CheckboxValue : std::int32_t {
    kCheckboxValueOff = 0,
    kCheckboxValueOn = 1
};

// The mark inside a check box, scaled to fill the rectangle it is given:
// the mixed mark while the value is unknown, the check mark for 1, nothing
// for 0 or any other value. It takes no colour-change map: its colours are
// always the theme's.
class ZARNUI_API DrawCheckbox : public DrawButtonFace {
public:
    DrawCheckbox(bool valueUnknown, CheckboxValue value);
    ~DrawCheckbox() override;

    // The content offset and the colour map are not used. A rectangle with
    // no positive width or height draws nothing; otherwise its numbers must
    // be finite and the context given (105/25).
    void operator()(Flags<unsigned long> state, const RectT<float>& rect, const PointT<float>& contentOffset,
                    pinxel::Pinxel* context, const std::map<unsigned, unsigned>* colourMap) const override;

private:
    bool mValueUnknown;
    CheckboxValue mValue;
};

class ZARNUI_API UI_Checkbox : public UI_Button, public UI_TextControlBase {
public:
    // Supports the label text and font size slots.
    UI_Checkbox();
    ~UI_Checkbox() override;

    static float GetDefaultCheckSize() { return 14.0f; }

    // The box, its mark and the label, then the children.
    void UI_Draw(pinxel::Pinxel* context) const override;
    // The box and the label as far as it reaches: a point right of the
    // label's end misses. With an empty label, or without a drawing supplier
    // to measure it with, the whole control hits.
    bool UI_HitTest(const PointT<float>& localPoint) const override;
    // The label's width in theme font slot 0 plus the check size plus 3,
    // and the present height; (0, 0) without a label or with font size 0.
    PointT<float> UI_GetRecommendedSize(pinxel::Pinxel* context) override;

    UTF16String GetText() const { return mLabel; }
    // Null is the empty label.
    void SetText(const unsigned short* text);
    void SetText(const UTF16String& text);

    void SetLabelText(const UTF16String& text) override { SetText(text); }
    UTF16String GetLabelText() const override { return mLabel; }
    // The whole local rectangle.
    RectT<float> GetLabelTextRect() const override;
    // Sizes are finite and not negative (105/25).
    void SetFontSize(float size) override;
    float GetFontSize() const override { return mFontSize; }
    float GetCheckSize() const { return mCheckSize; }
    void SetCheckSize(float size);

    // Setting the value from code makes it known and sends no message. Any
    // value is kept; only 1 shows the check mark.
    CheckboxValue GetValue() const { return mValue; }
    void SetValue(CheckboxValue value);

    // The box at the rectangle's top-left corner, check size square, and the
    // text rectangle 3 units right of it. A box wider than the rectangle
    // leaves the text rectangle at the rectangle's left edge plus 3, with
    // width -3.
    static std::pair<RectT<float>, RectT<float>> GetButtonTextRects(float checkSize, const RectT<float>& rect);

    // Paints the box, its mark and the label (null for none) clipped to the
    // rectangle. The default appearance, stroke size, corner radius and
    // content offset are accepted and not used. The context is required and
    // the sizes and the rectangle are finite, sizes not negative (105/25).
    static void Draw(Flags<unsigned long> state, bool valueUnknown, CheckboxValue value, bool defaultAppearance,
                     float strokeSize, float cornerRadius, const unsigned short* label, float fontSize,
                     float checkSize, const RectT<float>& rect, const PointT<float>& contentOffset,
                     pinxel::Pinxel* context);

protected:
    // Flips the value (0 becomes 1, anything else 0), then lets the push
    // button settle its own value and tell the change listeners.
    void SendButtonChangedMessage(Flags<unsigned char> modifiers) override;

private:
    UTF16String mLabel;
    float mFontSize;
    float mCheckSize;
    CheckboxValue mValue;
};

} // namespace controls
} // namespace zarnui
