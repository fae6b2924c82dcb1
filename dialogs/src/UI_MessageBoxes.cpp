#include "UI_MessageBoxes.h"

#include "ErrorSupport.h"
#include "LayoutSpacers.h"
#include "NodeLayouts.h"
#include "SmartLayout.h"
#include "UI_Checkbox.h"
#include "UI_ControlMessages.h"
#include "UI_NodeManager.h"
#include "UI_TextButton.h"
#include "UI_TextEdit.h"

namespace zarnui {
namespace dialogs {

using controls::UI_Checkbox;
using controls::UI_TextButton;
using controls::UI_TextEdit;
using namespace layout;

namespace {

// Pop-up, caption, clip siblings, clip children and modal frame: no system
// menu, so no close box.
const unsigned long kReadyMadeStyle = 0x86C00080UL;

typedef intrusive_ptr<UI_MessageBox> MessageBoxP;

MessageBoxP MakeBox(const pinxel::SupplierInterface* supplier, const UTF16String& title, const UTF16String& message,
                    int buttons, UI_MessageBox::Button defaultButton, UI_MessageBox::Icon icon,
                    intrusive_ptr<ui::UI_Node> parent)
{
    return MessageBoxP(
        new UI_MessageBox(supplier, title, message, buttons, defaultButton, icon, parent, kReadyMadeStyle, 0, 0));
}

// Keeps the input box's OK button disabled while the field is empty.
class OKButtonStateEnabler {
public:
    OKButtonStateEnabler(UI_TextEdit& field, intrusive_ptr<UI_TextButton> ok) : mOkButton(ok), mListeners(true)
    {
        const ui::UI_MessageFunctionP listener = ui::MakeMessageHandler(&OKButtonStateEnabler::EditChanged, this);
        mListeners.Add(listener);
        field.NotifyWhenChangedInteractively(listener);
    }
    OKButtonStateEnabler(const OKButtonStateEnabler&) = delete;
    OKButtonStateEnabler& operator=(const OKButtonStateEnabler&) = delete;

    void EditChanged(controls::UI_InteractiveControlChangedMessage* message)
    {
        if (message->GetChangeMessage() == controls::UI_InteractiveControlChangedMessage::kBeginChange)
            return;
        const UI_TextEdit* field = CheckedCast<UI_TextEdit>(message->GetSubject(), kInvalidTypeConversionKey,
                                                            zarncore::config::kFacilityUtility, 21);
        if (mOkButton)
            mOkButton->SetDisabled(field->GetValue().empty());
    }

private:
    intrusive_ptr<UI_TextButton> mOkButton;
    // Emptied when the call ends: the field may outlive it in a host's hands.
    SharedFunctions<ui::UI_MessageFunctionP> mListeners;
};

} // namespace

namespace messagebox {

UI_MessageBox::Button Messagebox(const pinxel::SupplierInterface* supplier, const UTF16String& title,
                                 const UTF16String& message, int buttons, UI_MessageBox::Button defaultButton,
                                 UI_MessageBox::Icon icon, intrusive_ptr<ui::UI_Node> parent)
{
    const MessageBoxP box = MakeBox(supplier, title, message, buttons, defaultButton, icon, parent);
    box->RunModal();
    return box->GetResponse();
}

void ShowNote(const pinxel::SupplierInterface* supplier, const UTF16String& title, const UTF16String& message,
              ui::UI_Node* parent)
{
    Messagebox(supplier, title, message, UI_MessageBox::kButtonOK, UI_MessageBox::kButtonOK,
               UI_MessageBox::kIconNote, intrusive_ptr<ui::UI_Node>(parent));
}

void ShowStop(const pinxel::SupplierInterface* supplier, const UTF16String& title, const UTF16String& message,
              ui::UI_Node* parent)
{
    Messagebox(supplier, title, message, UI_MessageBox::kButtonOK, UI_MessageBox::kButtonOK,
               UI_MessageBox::kIconStop, intrusive_ptr<ui::UI_Node>(parent));
}

void ShowCaution(const pinxel::SupplierInterface* supplier, const UTF16String& title, const UTF16String& message,
                 ui::UI_Node* parent)
{
    Messagebox(supplier, title, message, UI_MessageBox::kButtonOK, UI_MessageBox::kButtonOK,
               UI_MessageBox::kIconCaution, intrusive_ptr<ui::UI_Node>(parent));
}

UI_MessageBox::Button ShowNoteWithCheckbox(const pinxel::SupplierInterface* supplier, const UTF16String& title,
                                           const UTF16String& message, const UTF16String& checkboxText, bool& state,
                                           ui::UI_Node* parent, int buttons, UI_MessageBox::Button defaultButton,
                                           UI_MessageBox::Icon icon)
{
    const MessageBoxP box =
        MakeBox(supplier, title, message, buttons, defaultButton, icon, intrusive_ptr<ui::UI_Node>(parent));
    const intrusive_ptr<UI_Checkbox> checkbox(new UI_Checkbox);
    checkbox->SetText(checkboxText);
    checkbox->UI_SetNodeID("CheckBox");
    box->RegisterForKeyboardFocus(checkbox, -1, false);
    if (const intrusive_ptr<ui::OS_DialogViewContainer> container = box->GetDialogViewContainer())
        container->ChildPushBack(checkbox);
    checkbox->SetValue(state ? controls::kCheckboxValueOn : controls::kCheckboxValueOff);
    checkbox->UI_Show(true);

    // Each goes directly under the pre-button decorator, just above the
    // buttons' spacing: message, 15 units, check box, 15 units, buttons.
    const intrusive_ptr<LayoutDecorator> preButton = box->GetPreButtonLayoutDecorator();
    preButton->InsertLayoutDecorator(intrusive_ptr<LayoutDecorator>(
        new StaticSpacer(PointT<float>(15, 15), intrusive_ptr<SmartLayout>(), LayoutPlacement_BelowDO::GetSharedPtr())));
    preButton->InsertLayoutDecorator(intrusive_ptr<LayoutDecorator>(new CheckboxLayout(
        PointT<float>(0, 15), intrusive_ptr<SmartLayout>(), LayoutPlacement_BelowDO::GetSharedPtr(),
        ExtraSpace_Pass::GetSharedPtr(), checkbox, NodeSizePlacement_Center::GetSharedPtr(),
        box->UI_GetDrawSupplier())));

    box->RunModal();
    state = checkbox->GetValue() == controls::kCheckboxValueOn;
    return box->GetResponse();
}

} // namespace messagebox

bool SimpleConfirmationBox(const pinxel::SupplierInterface* supplier, const UTF16String& title,
                           const UTF16String& message, ui::UI_Node* parent, const unsigned short* okText,
                           const unsigned short* cancelText)
{
    const MessageBoxP box = MakeBox(supplier, title, message, UI_MessageBox::kButtonOK | UI_MessageBox::kButtonCancel,
                                    UI_MessageBox::kButtonOK, UI_MessageBox::kIconCaution,
                                    intrusive_ptr<ui::UI_Node>(parent));
    if (okText)
        if (const intrusive_ptr<UI_TextButton> ok = box->GetSpecificButton(UI_MessageBox::kButtonOK))
            ok->SetText(okText);
    if (cancelText)
        if (const intrusive_ptr<UI_TextButton> cancel = box->GetSpecificButton(UI_MessageBox::kButtonCancel))
            cancel->SetText(cancelText);
    box->RunModal();
    return box->GetResponse() == UI_MessageBox::kButtonOK;
}

bool SimpleInputBox(const pinxel::SupplierInterface* supplier, const UTF16String& title, const UTF16String& prompt,
                    UTF16String& value, bool beside, ui::UI_Node* parent, bool allowEmpty, float minimumWidth,
                    float minimumHeight)
{
    const MessageBoxP box(new UI_MessageBox(supplier, title, prompt,
                                            UI_MessageBox::kButtonOK | UI_MessageBox::kButtonCancel,
                                            UI_MessageBox::kButtonOK, UI_MessageBox::kIconNone,
                                            intrusive_ptr<ui::UI_Node>(parent), 0, minimumWidth, minimumHeight));
    const intrusive_ptr<UI_TextEdit> field(new UI_TextEdit(0, controls::kEditTextAlignLeft));
    field->SetValue(value);
    field->UI_SetNodeID("InputBox");
    box->RegisterForKeyboardFocus(field, 0, true);
    if (const intrusive_ptr<ui::OS_DialogViewContainer> container = box->GetDialogViewContainer())
        container->ChildPushBack(field);
    field->UI_Show(true);

    ScopedPtr<OKButtonStateEnabler> enabler;
    if (!allowEmpty) {
        const intrusive_ptr<UI_TextButton> ok = box->GetSpecificButton(UI_MessageBox::kButtonOK);
        enabler.reset(new OKButtonStateEnabler(*field, ok));
        if (ok) {
            ok->SetDisabled(value.empty());
            box->SetOkButton(ok);
        }
    }

    const intrusive_ptr<LayoutPlacementAlgorithm> placement =
        beside ? LayoutPlacement_RightOfDO::GetSharedPtr() : LayoutPlacement_BelowDO::GetSharedPtr();
    const float spacing = UI_MessageBox::kRowSpacingAboveAndBelow;
    const intrusive_ptr<LayoutDecorator> preButton = box->GetPreButtonLayoutDecorator();
    preButton->InsertLayoutDecorator(intrusive_ptr<LayoutDecorator>(
        new StaticSpacer(PointT<float>(spacing, spacing), intrusive_ptr<SmartLayout>(), placement)));
    preButton->InsertLayoutDecorator(intrusive_ptr<LayoutDecorator>(
        new NodeLayoutDecorator(PointT<float>(200, 19), intrusive_ptr<SmartLayout>(), placement,
                                ExtraSpace_Pass::GetSharedPtr(), field, NodeSizePlacement_Center::GetSharedPtr())));

    bool ok = false;
    {
        ui::UI_NodeManager::SetModalWindow scope(ui::UI_NodeManager::Get(), nullptr);
        box->UI_Show(true);
        field->SelectAll();
        box->RunModal();
        value = field->GetValue();
        ok = box->GetResponse() == UI_MessageBox::kButtonOK;
    }
    return ok;
}

} // namespace dialogs
} // namespace zarnui
