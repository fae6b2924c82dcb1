// The ready-made boxes: each builds a UI_MessageBox, runs it modally and
// turns its answer into a plain result. All but SimpleInputBox have no close
// box in their caption (Escape still answers Cancel). The supplier draws and
// measures the box; it is borrowed for the call.
#pragma once

#include "UI_MessageBox.h"
#include "ZarnUIAPI.h"

namespace zarnui {
namespace dialogs {

namespace messagebox {

// The response of the button the user pressed; Cancel for Escape.
ZARNUI_API UI_MessageBox::Button Messagebox(const pinxel::SupplierInterface* supplier, const UTF16String& title,
                                            const UTF16String& message, int buttons,
                                            UI_MessageBox::Button defaultButton, UI_MessageBox::Icon icon,
                                            intrusive_ptr<ui::UI_Node> parent);

// One "OK" button with the note, stop or caution icon.
ZARNUI_API void ShowNote(const pinxel::SupplierInterface* supplier, const UTF16String& title,
                         const UTF16String& message, ui::UI_Node* parent);
ZARNUI_API void ShowStop(const pinxel::SupplierInterface* supplier, const UTF16String& title,
                         const UTF16String& message, ui::UI_Node* parent);
ZARNUI_API void ShowCaution(const pinxel::SupplierInterface* supplier, const UTF16String& title,
                            const UTF16String& message, ui::UI_Node* parent);

// A check box between the message and the buttons, ticked as `state` says;
// whatever the answer, `state` then says whether it was left ticked.
ZARNUI_API UI_MessageBox::Button ShowNoteWithCheckbox(const pinxel::SupplierInterface* supplier,
                                                      const UTF16String& title, const UTF16String& message,
                                                      const UTF16String& checkboxText, bool& state,
                                                      ui::UI_Node* parent, int buttons,
                                                      UI_MessageBox::Button defaultButton, UI_MessageBox::Icon icon);

} // namespace messagebox

// OK and Cancel with the caution icon; null texts keep the buttons' own
// labels. True when answered OK.
ZARNUI_API bool SimpleConfirmationBox(const pinxel::SupplierInterface* supplier, const UTF16String& title,
                                      const UTF16String& message, ui::UI_Node* parent, const unsigned short* okText,
                                      const unsigned short* cancelText);

// A one-line text field below the prompt, or beside it, holding `value`;
// the field's text is copied back into `value` whatever the answer. Without
// allowEmpty, OK (and Return) stay disabled while the field is empty. True
// when answered OK. The minimum content size must be finite and not
// negative (105/25).
ZARNUI_API bool SimpleInputBox(const pinxel::SupplierInterface* supplier, const UTF16String& title,
                               const UTF16String& prompt, UTF16String& value, bool beside, ui::UI_Node* parent,
                               bool allowEmpty, float minimumWidth, float minimumHeight);

} // namespace dialogs
} // namespace zarnui
