// Theme colours a test sets for its own life, opaque colours given as
// 0x00RRGGBB as pixels read back are, and the text of such a colour for
// failure messages.
#pragma once

#include "UI_Theme.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

namespace zarntest {

// The opaque colour of 0x00RRGGBB.
inline zarnui::pinxel::ColorRGBA OpaqueRgb(std::uint32_t rgb)
{
    return zarnui::pinxel::ColorRGBA(((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f,
                                     (rgb & 0xFF) / 255.0f, 1.0f);
}

// "RRGGBB".
inline std::string RgbText(std::uint32_t rgb)
{
    char text[16];
    std::snprintf(text, sizeof text, "%06X", unsigned(rgb));
    return text;
}

// Sets colours of the theme; each id keeps the colour it had before it was
// first set here, and gets it back when the object goes.
class ScThemeColours {
public:
    ScThemeColours() {}
    ~ScThemeColours()
    {
        for (const auto& saved : mSaved)
            zarnui::ui::Theme::Get().SetColor(saved.first, saved.second);
    }
    ScThemeColours(const ScThemeColours&) = delete;
    ScThemeColours& operator=(const ScThemeColours&) = delete;

    void Set(unsigned id, const zarnui::pinxel::ColorRGBA& colour)
    {
        zarnui::ui::Theme& theme = zarnui::ui::Theme::Get();
        if (!mSaved.count(id))
            mSaved[id] = theme.GetColor(id);
        theme.SetColor(id, colour);
    }
    void SetRgb(unsigned id, std::uint32_t rgb) { Set(id, OpaqueRgb(rgb)); }

private:
    std::map<unsigned, zarnui::pinxel::ColorRGBA> mSaved;
};

} // namespace zarntest
