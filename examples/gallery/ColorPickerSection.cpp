// The gallery row of the colour picker: the picker embedded as a panel in
// hue mode, the status line reporting each colour it changes to, and a
// button that runs the ready-made colour picker dialog over the window on
// the panel's colour; OK hands the chosen colour back to the panel.
#include "Gallery.h"

#include "ColorPickerDialog.h"
#include "UI_ColorPickerControlsContainer.h"
#include "UI_ControlMessages.h"
#include "UI_TextButton.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace gallery {

using zarnui::pinxel::ColorRGBA;
using zarnui::sharedui::ColorPickerDialog;
using zarnui::sharedui::UI_ColorPickerControlsContainer;
using zarnui::ui::UI_Node;

namespace {

// The picker's controls reach x 385 and y 270.
const PointT<float> kPickerSize(390, 272);
const PointT<float> kButtonSize(112, 20);

std::wstring HexText(const ColorRGBA& c)
{
    const auto byte = [](float x) { return int(std::lround(std::min(1.0f, std::max(0.0f, x)) * 255)); };
    wchar_t text[16];
    std::swprintf(text, 16, L"#%02x%02x%02x", byte(c.red), byte(c.green), byte(c.blue));
    return text;
}

} // namespace

void FillColorPicker(SectionGrid& grid)
{
    intrusive_ptr<UI_ColorPickerControlsContainer> picker(new UI_ColorPickerControlsContainer(
        ColorRGBA(0.2f, 0.45f, 0.8f, 1), zarnui::sharedui::kColorPickerModeHue, 255.0, false));
    picker->UI_SetLocalRectF(RectT<float>(0, 0, kPickerSize.x, kPickerSize.y));
    picker->UI_Show(true);
    SectionGrid* status = &grid;
    // A plain pointer: the picker owns its listeners.
    UI_ColorPickerControlsContainer* reported = picker.get();
    picker->InstallColorChangedFunction(boost::make_shared<boost::function<void()>>([status, reported] {
        status->Report(UTF16String(L"Colour picker: " + HexText(reported->GetConstModel().GetColorRGB())));
    }));
    grid.Add(picker, kPickerSize, UTF16String(L"Embedded, hue mode"));

    intrusive_ptr<zarnui::controls::UI_TextButton> button(new zarnui::controls::UI_TextButton);
    button->SetText(UTF16String(L"Colour dialog"));
    button->UI_SetLocalRectF(RectT<float>(0, 0, kButtonSize.x, kButtonSize.y));
    button->UI_Show(true);
    button->SetWantsKeyboardFocus(true);
    UI_Node* self = button.get();
    button->NotifyWhenChanged(
        boost::make_shared<zarnui::ui::UI_MessageFunction>([status, self, picker](zarnui::ui::UI_Message*) {
            UI_Node* window = self->UI_GetRootNode();
            intrusive_ptr<ColorPickerDialog> dialog(
                new ColorPickerDialog(window->UI_GetDrawSupplier(), window, false));
            dialog->SetColor(picker->GetConstModel().GetColorRGB());
            dialog->RunModal();
            if (dialog->GetResponse() != ColorPickerDialog::kResponseOK) {
                status->Report(UTF16String(L"Colour dialog: Cancel"));
                return;
            }
            const ColorRGBA chosen = dialog->GetColorRGB();
            picker->SetColor(chosen);
            status->Report(UTF16String(L"Colour dialog: OK, " + HexText(chosen)));
        }));
    grid.Add(button, kButtonSize, UTF16String(L"OK sets the panel"));
}

} // namespace gallery
