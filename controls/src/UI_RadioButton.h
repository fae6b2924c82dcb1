// Radio buttons and the group that makes them exclusive. UI_RadioButton is a
// labelled round button the user can only switch on: every completed click
// or Space press turns it on and tells its change listeners, also when it was
// on already. UI_RadioGroup holds radio buttons among its children, listens
// to each of them and switches the others off when one reports a change; its
// selection is the child index of the radio button that is on.
#pragma once

#include "UI_Button.h"
#include "UI_TextControlBase.h"
#include "ZarnUIAPI.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace zarnui {
namespace controls {

enum RadioValue : std::int32_t {
    kRadioValueOff = 0,
    kRadioValueOn = 1
};

class ZARNUI_API UI_RadioButton : public UI_Button, public UI_TextControlBase {
public:
    // Supports the label text and font size slots.
    UI_RadioButton();
    // Supports no text slots; the value is known from the start. A null text
    // is the empty label.
    UI_RadioButton(const unsigned short* text, RadioValue value);
    ~UI_RadioButton() override;

    static float GetDefaultButtonSize() { return 14.0f; }

    // The round button and its label, then the children.
    void UI_Draw(pinxel::Pinxel* context) const override;
    // The round button and the label as far as it reaches: a point right of
    // the label's end misses (without a drawing supplier the whole control
    // hits).
    bool UI_HitTest(const PointT<float>& localPoint) const override;
    // The label's width in theme font slot 6 plus 3 plus the button size,
    // and the present height but at least the default button size; (0, 0)
    // without a label or with font size 0.
    PointT<float> UI_GetRecommendedSize(pinxel::Pinxel* context) override;
    // (14 + 3 + the text's width, 14), the width measured only for a text
    // that is not empty at a font size that is not 0.
    static PointT<float> UI_GetRecommendedSize(const pinxel::SupplierInterface* supplier, const UTF16String& text,
                                               float fontSize);

    UTF16String GetText() const { return mLabel; }
    void SetText(const unsigned short* text);
    void SetText(const UTF16String& text);

    void SetLabelText(const UTF16String& text) override { SetText(text); }
    UTF16String GetLabelText() const override { return mLabel; }
    // The whole local rectangle.
    RectT<float> GetLabelTextRect() const override;
    // Sizes are finite and not negative (105/25).
    void SetFontSize(float size) override;
    float GetFontSize() const override { return mFontSize; }
    float GetButtonSize() const { return mButtonSize; }
    void SetButtonSize(float size);

    // Sets the value from code: no message is sent and no other radio button
    // of a group is switched off.
    RadioValue GetValue() const { return mValue; }
    void SetValue(RadioValue value);

    // The square of the round button at the rectangle's top-left corner and
    // the text rectangle 3 units right of it. A button wider than the
    // rectangle leaves the text rectangle at the rectangle's left edge plus
    // 3, with width -3.
    static std::pair<RectT<float>, RectT<float>> GetButtonTextRects(float buttonSize, const RectT<float>& rect);

    // Paints through DrawRadioButton. The value-unknown flag, the default
    // appearance, the two floats and the content offset are accepted and not
    // used.
    static void Draw(Flags<unsigned long> state, bool valueUnknown, RadioValue value, bool defaultAppearance,
                     float unused1, float unused2, const unsigned short* label, float buttonSize, float fontSize,
                     const RectT<float>& rect, const PointT<float>& contentOffset, pinxel::Pinxel* context);

protected:
    // Turns the button on, then settles the button and tells the listeners.
    void SendButtonChangedMessage(Flags<unsigned char> modifiers) override;

private:
    UTF16String mLabel;
    float mButtonSize;
    float mFontSize;
    RadioValue mValue;
};

class ZARNUI_API UI_RadioGroup : public UI_ControlView {
public:
    // With drawOutline the group draws the etched frame around its children.
    explicit UI_RadioGroup(bool drawOutline = true);
    ~UI_RadioGroup() override;

    void UI_Draw(pinxel::Pinxel* context) const override;
    // Tab passes the group by: its radio buttons take the focus themselves.
    bool UI_GainKeyboardFocusFromAdvance() override { return false; }

    // Appends the radio button as the last child (null is refused, 105/25).
    void AddRadio(intrusive_ptr<UI_RadioButton>& radio);

    // The child index of the first radio button that is on; the number of
    // children when none is. Indices count every child.
    int GetIndex() const;
    // Switches on the radio button at the child index and every other one
    // off, sending no messages; an index that names no radio button switches
    // all of them off.
    void SetIndex(int index);

    // Every radio button added gets the group's listener, ahead of the ones
    // the host adds later.
    void ChildAdded(intrusive_ptr<ui::UI_Node> child) override;
    // A radio button that leaves takes the group's listener with it emptied,
    // so that it never calls into the group again.
    void ChildRemoved(intrusive_ptr<ui::UI_Node> child) override;

private:
    // Raises "Invalid type conversion." (105/21) when the sender is no radio
    // button.
    void RadioChanged(UI_ControlChangedMessage* message);

    bool mDrawOutline;
    // The listener installed on each radio child, emptied when the child
    // leaves or the group goes.
    std::vector<std::pair<const ui::UI_Node*, UI_MessageFunctionP>> mListeners;
};

} // namespace controls
} // namespace zarnui
