// What the colour picker's tests share: a picker's fields found by id, what
// the picker shows summed up in one line, and a listener that counts.
#pragma once

#include "UI_ColorPickerControlsContainer.h"
#include "UI_HotTextNumber.h"
#include "UI_RadioButton.h"
#include "UI_TextEdit.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <cstdio>
#include <string>

namespace zarntest {

using zarnui::intrusive_ptr;
using zarnui::pinxel::ColorRGBA;
using zarnui::sharedui::ColorPickerModel;
using zarnui::sharedui::KavroColorPickerMode;
using zarnui::sharedui::UI_ColorPickerControlsContainer;

typedef intrusive_ptr<UI_ColorPickerControlsContainer> PickerP;

template <class T>
T* PickerChild(const PickerP& picker, const char* id)
{
    return dynamic_cast<T*>(picker->GetContentView()->UI_ChildGetFromID(id).get());
}

inline zarnui::controls::UI_HotTextNumber* PickerNumber(const PickerP& picker, const char* id)
{
    return PickerChild<zarnui::controls::UI_HotTextNumber>(picker, id);
}

inline zarnui::controls::UI_TextEdit* PickerHex(const PickerP& picker)
{
    return PickerChild<zarnui::controls::UI_TextEdit>(picker, "Hex");
}

inline std::string Narrow(const zarnui::UTF16String& s) { return std::string(s.begin(), s.end()); }

// The six number fields and the hex field as a user reads them:
// "h s b | r g b | hex".
inline std::string Fields(const PickerP& picker)
{
    char text[160];
    const auto v = [&](const char* id) { return PickerNumber(picker, id)->GetValue(); };
    std::snprintf(text, sizeof text, "%g %g %g | %g %g %g | %s", v("HotText_Hue"), v("HotText_Sat"),
                  v("HotText_Bri"), v("HotText_Red"), v("HotText_Green"), v("HotText_Blue"),
                  Narrow(PickerHex(picker)->GetValue()).c_str());
    return text;
}

// The model's colour in both forms, rounded to 4 places: "r g b / h s b".
inline std::string ModelColour(const ColorPickerModel& m)
{
    char text[160];
    const auto r = [](double x) { return std::round(x * 10000) / 10000 + 0.0; };
    std::snprintf(text, sizeof text, "%g %g %g / %g %g %g", r(m.GetRedValue()), r(m.GetGreenValue()),
                  r(m.GetBlueValue()), r(m.GetHueValue()), r(m.GetSaturationValue()), r(m.GetBrightnessValue()));
    return text;
}

// A colour-changed listener that counts its calls.
struct ColourChangeCounter {
    int calls = 0;
    zarnui::sharedui::ColorChangedFunctionP function =
        boost::make_shared<boost::function<void()>>([this] { ++calls; });
};

} // namespace zarntest
