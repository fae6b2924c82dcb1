// ColorPickerDialog: the colour picker as a ready-made modal dialog. One
// UI_ColorPickerControlsContainer fills the dialog, opening on a dark grey in
// red mode, with OK and Cancel at its right; the host runs it with RunModal,
// reads the answer with GetResponse and the chosen colour with GetColorRGB.
// The dialog owns its picker; its position is remembered under the node id
// "ColorPickerDialog".
#pragma once

#include "PinxelTypes.h"
#include "UI_ColorPickerControlsContainer.h"
#include "UI_Dialog.h"
#include "ZarnUIAPI.h"

namespace zarnui {
namespace sharedui {

class ZARNUI_API ColorPickerDialog : public ui::UI_Dialog {
public:
    // The supplier is borrowed; the parent's window, when it has one, owns
    // the dialog. With hdr the red, green and blue fields take values beyond
    // 255.
    ColorPickerDialog(const pinxel::SupplierInterface* supplier, ui::UI_Node* parent, bool hdr);
    ~ColorPickerDialog() override;

    ColorPickerDialog(const ColorPickerDialog&) = delete;
    ColorPickerDialog& operator=(const ColorPickerDialog&) = delete;

    // Presses belong to the controls; the dialog itself handles none.
    bool UI_DoMouseEvent(ui::UI_Node* node, const ui::MouseEvent& event) override;
    bool UI_WantsKeyboardFocus() const override { return true; }
    // The content container follows the window; the picker and the buttons
    // keep their places.
    void UI_SizeChanged(const RectT<float>& rect) override;

    // The current colour, alpha always 1.
    pinxel::ColorRGBA GetColorRGB() const;
    // Shows the colour and makes it current; listeners are not told and the
    // chip keeps its initial colour. Components must be finite (105/25).
    void SetColor(const pinxel::ColorRGBA& colour);
    // Listeners follow every change while the dialog is up.
    void InstallColorChangedFunction(const ColorChangedFunctionP& function);

private:
    intrusive_ptr<UI_ColorPickerControlsContainer> mPicker;
};

} // namespace sharedui
} // namespace zarnui
