// What the colour picker dialog's tests share: the dialog made over the
// library's supplier, its picker and controls found as a host finds them,
// and its colour in one line.
#pragma once

#include "ColorPickerTestSupport.h"

#include "../ui/DialogTestSupport.h"

#include "ColorPickerDialog.h"
#include "ColorPickerViews.h"
#include "OSSupplier.h"
#include "UI_TextButton.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace zarntest {

using zarnui::sharedui::ColorPickerDialog;
typedef intrusive_ptr<ColorPickerDialog> ColorDialogP;

inline PickerP DialogPicker(const ColorPickerDialog& dialog)
{
    return PickerP(dynamic_cast<UI_ColorPickerControlsContainer*>(
        dialog.GetDialogViewContainer()->UI_ChildGetFromID("UI_ColorPickerControlsContainer").get()));
}

// "r g b a" in bytes, as a user reads a colour.
inline std::string Bytes(const ColorRGBA& c)
{
    char text[64];
    const auto b = [](float x) { return int(std::lround(x * 255)); };
    std::snprintf(text, sizeof text, "%d %d %d %g", b(c.red), b(c.green), b(c.blue), double(c.alpha));
    return text;
}

inline std::string Rect(const RectT<float>& r)
{
    char text[96];
    std::snprintf(text, sizeof text, "%g %g %g %g", double(r.left), double(r.top), double(r.width),
                  double(r.height));
    return text;
}

} // namespace zarntest
