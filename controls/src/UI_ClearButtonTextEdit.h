// UI_ClearButtonTextEdit: a text edit with a small picture button at its
// right end that empties the text. The button shows only while there is
// text to clear and the value is known, so it follows typing; a click on it
// leaves the keyboard focus where it was. Search fields derive from it.
#pragma once

#include "UI_ControlMessages.h"
#include "UI_PictureButton.h"
#include "UI_TextEdit.h"
#include "ZarnUIAPI.h"

namespace zarnui {
namespace controls {

class ZARNUI_API UI_ClearButtonTextEdit : public UI_TextEdit {
public:
    // The edit flags and alignment are the text edit's.
    UI_ClearButtonTextEdit(Flags<unsigned long> flags, EditTextAlignment alignment);
    ~UI_ClearButtonTextEdit() override;

    // The button is (size - 2.5) wide and size high from the next size
    // change on; finite and not negative (105/25).
    virtual void SetClearButtonSize(float size);
    float GetClearButtonSize() const { return mClearButtonSize; }
    // How far the picture moves while the button is pressed.
    virtual void SetClearButtonDownOffset(const PointT<float>& offset);

    void UI_SizeChanged(const RectT<float>& rect) override;

protected:
    void SetValueOverride(const UTF16String& text) override;

    // The button was clicked: the text goes, with one value-changed message.
    virtual void ButtonChanged(UI_ButtonChangedMessage* message);
    // The button's picture for the state the message carries: the darker
    // one while the pointer is over it, the light set for dark icons.
    virtual void GetClearButtonImage(UI_PictureSupplyMessage* message);

    // Shows the button when there is known text, hides it otherwise.
    void ShowHideButton();
    void EditTextChanged(UI_ControlChangedMessage* message);
    void EditTextChangedInteractively(UI_InteractiveControlChangedMessage* message);

private:
    static float GetDefaultClearButtonSize() { return 15.0f; }
    static PointT<float> GetDefaultClearButtonDownOffset() { return PointT<float>(1.0f, 1.0f); }

    float mClearButtonSize;
    intrusive_ptr<UI_PictureButton> mClearButton;
    // The button's handlers call this control: emptied with it, so a button
    // a host still holds never calls a destroyed control.
    SharedFunctions<UI_MessageFunctionP> mButtonHandlers;
    SharedFunctions<UI_ConstMessageFunctionP> mImageSupplyHolder;
};

} // namespace controls
} // namespace zarnui
