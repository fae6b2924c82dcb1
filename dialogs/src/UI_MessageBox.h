// UI_MessageBox: the library's modal message dialog. An optional icon, a
// multi-line message and one row of standard push buttons chosen by a mask;
// the box answers with the value of the button the user pressed. Its
// controls are plain library controls in the content container, placed by a
// tree of smart layouts that is measured again each time the box is shown,
// so a host may change button texts or insert rows in between.
#pragma once

#include "UI_Dialog.h"
#include "ZarnUIAPI.h"

#include <cstdint>
#include <vector>

namespace zarnui {

namespace controls {
class UI_ControlChangedMessage;
class UI_ControlView;
class UI_StaticImage;
class UI_StaticText;
class UI_TextButton;
} // namespace controls

namespace layout {
class LayoutDecorator;
class SmartLayout;
} // namespace layout

namespace dialogs {

class ZARNUI_API UI_MessageBox : public ui::UI_Dialog {
public:
    // Each value is both the button's bit in a buttons mask and the answer
    // it gives. The order is that of the row, left to right.
    enum Button : std::int32_t {
        kButtonOK = 1,
        kButtonYes = 2,
        kButtonYesToAll = 4,
        kButtonNo = 8,
        kButtonNoToAll = 16,
        kButtonAbort = 32,
        kButtonRetry = 64,
        kButtonIgnore = 128,
        kButtonCancel = 256
    };
    enum Icon : std::int32_t {
        kIconNone = 0,
        kIconStop = 1,
        kIconCaution = 2,
        kIconNote = 3
    };

    static const float kTopAndBottomMargins;
    static const float kRowSpacingAboveAndBelow;
    static const float kLeftAndRightMargins;

    // buttons: a mask of Button values (other bits are ignored); a mask
    // without any builds no row. The default button need not be in the
    // mask: Return answers it all the same. style 0 takes the dialog's
    // default style. The minimum content size must be finite and not
    // negative (105/25).
    UI_MessageBox(const pinxel::SupplierInterface* supplier, const UTF16String& title, const UTF16String& message,
                  int buttons, Button defaultButton, Icon icon, intrusive_ptr<ui::UI_Node> parent,
                  unsigned long style, float minimumWidth, float minimumHeight);
    ~UI_MessageBox() override;

    // Cancel until a button, Return, Escape or the close box answered.
    Button GetResponse() const { return mResponse; }

    // Null when the mask did not name the button.
    intrusive_ptr<controls::UI_TextButton> GetSpecificButton(Button button) const;
    // Null before the box was laid out and for a button not made.
    intrusive_ptr<layout::LayoutDecorator> GetSpecificButtonButtonLayoutDecorator(Button button) const;

    intrusive_ptr<controls::UI_StaticImage> GetIconImage() const;
    intrusive_ptr<controls::UI_StaticText> GetMessageStaticText() const;
    intrusive_ptr<layout::SmartLayout> GetSmartLayout() const;
    intrusive_ptr<layout::LayoutDecorator> GetIconLayoutDecorator() const;
    intrusive_ptr<layout::LayoutDecorator> GetStaticTextLayoutDecorator() const;
    // Rows a host adds go under this decorator: between the message and the
    // buttons.
    intrusive_ptr<layout::LayoutDecorator> GetPreButtonLayoutDecorator() const;

    // Enters the control into the tab order: appended for a negative index,
    // inserted at an index up to the list's length; an index beyond it
    // leaves the list as it is. makeFocusTarget gives it the focus when the
    // box is shown. The control is told it wants the keyboard focus in
    // every case; a null control does nothing.
    virtual void RegisterForKeyboardFocus(intrusive_ptr<controls::UI_ControlView> control, long index,
                                          bool makeFocusTarget);

    // Sizes the dialog to its layout (at least the minimum size) and places
    // the layout in the content.
    void UpdateSmartLayout();

    // Showing lays the box out, centres it over its parent, orders the tab
    // stops and gives the focus target the keyboard focus.
    void UI_Show(bool show) override;
    // The Yes and No mnemonics, while one of the box's buttons has the focus.
    bool UI_DoKeyboardEvent(ui::UI_Node* node, const ui::KeyboardEvent& event) override;
    void UI_SizeChanged(const RectT<float>& rect) override;
    // Answers the default button's value, made or not.
    void DefaultCloseOk() override;
    // Answers Cancel, whether or not there is a Cancel button.
    void DefaultCloseCancel() override;

protected:
    typedef ui::UI_MessageFunctionP ButtonHandler;

    virtual void OkButtonChanged(controls::UI_ControlChangedMessage* message);
    virtual void YesButtonChanged(controls::UI_ControlChangedMessage* message);
    virtual void YesToAllButtonChanged(controls::UI_ControlChangedMessage* message);
    virtual void NoButtonChanged(controls::UI_ControlChangedMessage* message);
    virtual void NoToAllButtonChanged(controls::UI_ControlChangedMessage* message);
    virtual void AbortButtonChanged(controls::UI_ControlChangedMessage* message);
    virtual void RetryButtonChanged(controls::UI_ControlChangedMessage* message);
    virtual void IgnoreButtonChanged(controls::UI_ControlChangedMessage* message);
    virtual void CancelButtonChanged(controls::UI_ControlChangedMessage* message);

    // Puts the controls of the tab order first among the container's
    // children, in that order.
    virtual void UpdateTabOrder();
    virtual void InitIcon(Icon icon);
    virtual void InitTextMessage();
    virtual void InitButtons(int buttons);
    virtual void InitSpecificButton(int buttons, Button button, const UTF16String& label, ButtonHandler handler);
    // Builds the layout tree.
    virtual void PopulateControls();

private:
    struct ButtonRecord;

    void Answer(Button button);
    const ButtonRecord* FindRecord(Button button) const;
    bool PressMnemonic(Button button, const UTF16String& label, const ui::KeyboardEvent& event);

    intrusive_ptr<controls::UI_StaticImage> mIconImage;
    intrusive_ptr<controls::UI_StaticText> mMessageText;
    UTF16String mMessage;
    std::vector<ButtonRecord> mButtons;
    Button mDefaultButton;
    Button mResponse;
    std::vector<intrusive_ptr<controls::UI_ControlView>> mFocusList;
    long mFocusIndex;
    intrusive_ptr<layout::SmartLayout> mSmartLayout;
    intrusive_ptr<layout::LayoutDecorator> mPreButtonDecorator;
    intrusive_ptr<layout::LayoutDecorator> mIconDecorator;
    intrusive_ptr<layout::LayoutDecorator> mStaticTextDecorator;
    float mMinimumWidth;
    float mMinimumHeight;
    // The buttons' listeners, emptied when the box goes: a button a host
    // still holds never calls into a box that is gone.
    SharedFunctions<ui::UI_MessageFunctionP> mListeners;
};

namespace messagebox {

// A new icon control for the kind, drawn with the library's image of that
// kind; null for kIconNone. A kind outside the enumeration shows nothing.
ZARNUI_API intrusive_ptr<controls::UI_StaticImage> CreateMessageboxIcon(UI_MessageBox::Icon icon,
                                                                       const pinxel::SupplierInterface* supplier);
ZARNUI_API intrusive_ptr<controls::UI_StaticImage> CreateMessageboxIcon_NoBrand(UI_MessageBox::Icon icon,
                                                                               const pinxel::SupplierInterface* supplier);

} // namespace messagebox

} // namespace dialogs
} // namespace zarnui
