// What tests of a button's painted look share: a theme whose button colours
// are flat and unique per id (each pixel then names the colour id that
// painted it), a face that paints a label, and a push button drawn with it.
#pragma once

#include "ThemeColoursSupport.h"

#include "PushButtonDrawing.h"
#include "UI_Button.h"

#include <cstdint>
#include <map>
#include <string>

namespace zarntest {

// 0x00RRGGBB of the test colour of a theme id: no two ids below 512 share one.
inline std::uint32_t TestColourOf(unsigned id)
{
    const unsigned r = 10 + (id % 16) * 15;
    const unsigned g = 10 + ((id / 16) % 16) * 15;
    const unsigned b = 160 + (id / 256) * 40;
    return (r << 16) | (g << 8) | b;
}

// The theme id whose test colour the pixel has, or -1.
inline int TestColourID(std::uint32_t rgb)
{
    for (unsigned id = 0; id < 512; ++id)
        if (TestColourOf(id) == (rgb & 0xFFFFFF))
            return int(id);
    return -1;
}

// The background hosts paint behind the buttons: no theme id has it.
const std::uint32_t kBackground = 0xFFFFFF;

// Gives the ids of the push-button look their test colours; both ends of
// every layer gradient the colour of the first, so layers are flat.
// Restores the theme as it was when it goes.
class ScButtonTestTheme : public ScThemeColours {
public:
    ScButtonTestTheme()
    {
        for (unsigned id = 14; id <= 56; ++id)
            SetRgb(id, TestColourOf(id));
        SetRgb(309, TestColourOf(309));
        static const unsigned kGradientPairs[][2] = {{14, 15}, {16, 17}, {25, 26}, {27, 28}, {29, 30},
                                                     {31, 32}, {33, 34}, {35, 36}, {37, 38}, {39, 40}};
        for (const auto& pair : kGradientPairs)
            SetRgb(pair[1], TestColourOf(pair[0]));
    }
};

// Paints a centred label in the button-label colours of the state.
class LabelFace : public zarnui::controls::DrawButtonFace {
public:
    LabelFace(const zarnui::UTF16String& text, float size) : mText(text), mSize(size) {}
    void operator()(zarnui::Flags<unsigned long> state, const zarnui::RectT<float>& rect,
                    const zarnui::PointT<float>& offset, zarnui::pinxel::Pinxel* context,
                    const std::map<unsigned, unsigned>* colourMap) const override
    {
        zarnui::controls::DrawButtonLabel(context, state, rect, offset,
                                          reinterpret_cast<const unsigned short*>(mText.c_str()), mSize, 0,
                                          zarnui::pinxel::kTextAlignCenter, 1.0f, colourMap);
    }

private:
    zarnui::UTF16String mText;
    float mSize;
};

// A push button with a label: what a host's simplest button looks like.
class LabelButton : public zarnui::controls::UI_Button {
public:
    explicit LabelButton(const zarnui::UTF16String& label) : mLabel(label) {}
    void UI_Draw(zarnui::pinxel::Pinxel* context) const override
    {
        const LabelFace face(mLabel, 14.0f);
        const bool isDefault = GetDefaultAppearance();
        zarnui::PointT<float> offset = GetContentOffset();
        if (GetDownState()) {
            offset.x += GetDownOffset().x;
            offset.y += GetDownOffset().y;
        }
        Draw(GetControlState(true), true, isDefault, false,
             isDefault ? GetStrokeSizes().second : GetStrokeSizes().first, GetCornerRadius(),
             UI_GetLocalRectF(false), offset, face, &GetColorChangeMap(), context, false);
    }

private:
    zarnui::UTF16String mLabel;
};

} // namespace zarntest
