#include "ColorPickerDialog.h"

#include "UI_TextButton.h"

#include "Localizer.h"

namespace zarnui {
namespace sharedui {

namespace {

const char kTitleKey[] = "$$$/zarnui/controls/ColorPickerDlog/Title=Color Picker";
const char kOkKey[] = "$$$/zarnui/controls/ColorPickerDlog/OK=OK";
const char kCancelKey[] = "$$$/zarnui/controls/ColorPickerDlog/Cancel=Cancel";

UTF16String Localized(const char* key) { return zarncore::config::Localizer::Get().Localize(key); }

intrusive_ptr<controls::UI_TextButton> NewButton(const char* key, const RectT<float>& rect)
{
    intrusive_ptr<controls::UI_TextButton> button(new controls::UI_TextButton);
    button->SetText(Localized(key));
    button->UI_SetLocalRectF(rect);
    button->UI_Show(true);
    button->SetWantsKeyboardFocus(true);
    return button;
}

} // namespace

ColorPickerDialog::ColorPickerDialog(const pinxel::SupplierInterface* supplier, ui::UI_Node* parent, bool hdr)
    : ui::UI_Dialog(supplier, Localized(kTitleKey), PointT<float>(0, 0), PointT<float>(490, 300), false, parent,
                    true, false, true, true, 0)
{
    UI_SetNodeID("ColorPickerDialog");
    // Sized before it is placed: growing the frame to the content keeps the
    // top-left corner, which would leave a centred dialog off centre.
    SetContentSize(PointT<float>(500, 285));
    Position();

    // Byte-valued fields: what a host asking a user for a colour expects.
    mPicker = intrusive_ptr<UI_ColorPickerControlsContainer>(new UI_ColorPickerControlsContainer(
        pinxel::ColorRGBA(0.25f, 0.25f, 0.25f, 1), kColorPickerModeRed, 255.0, hdr));
    mPicker->UI_SetLocalRectF(RectT<float>(8, 8, 500, 285));
    mPicker->UI_Show(true);
    const intrusive_ptr<controls::UI_TextButton> ok = NewButton(kOkKey, RectT<float>(395, 12, 95, 20));
    const intrusive_ptr<controls::UI_TextButton> cancel = NewButton(kCancelKey, RectT<float>(395, 40, 95, 20));
    // Without a native window there is no content container: the picker
    // still answers its colour.
    if (const intrusive_ptr<ui::OS_DialogViewContainer> content = GetDialogViewContainer()) {
        content->ChildPushBack(mPicker);
        content->ChildPushBack(ok);
        content->ChildPushBack(cancel);
    }
    SetButtons(ok, cancel);
}

ColorPickerDialog::~ColorPickerDialog() {}

bool ColorPickerDialog::UI_DoMouseEvent(ui::UI_Node*, const ui::MouseEvent&) { return false; }

void ColorPickerDialog::UI_SizeChanged(const RectT<float>& rect)
{
    ui::UI_Dialog::UI_SizeChanged(rect);
    if (const intrusive_ptr<ui::OS_DialogViewContainer> content = GetDialogViewContainer())
        content->UI_SetLocalRectF(rect);
}

pinxel::ColorRGBA ColorPickerDialog::GetColorRGB() const { return mPicker->GetConstModel().GetColorRGB(); }

void ColorPickerDialog::SetColor(const pinxel::ColorRGBA& colour) { mPicker->SetColor(colour); }

void ColorPickerDialog::InstallColorChangedFunction(const ColorChangedFunctionP& function)
{
    mPicker->InstallColorChangedFunction(function);
}

} // namespace sharedui
} // namespace zarnui
