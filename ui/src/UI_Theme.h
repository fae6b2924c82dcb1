// The theme: the process-wide colours and fonts that the library's controls
// draw with. Controls name a colour by its id and a font by its slot and look
// them up on every draw, so a host can swap the whole look at once.
#pragma once

#include "PinxelTypes.h"
#include "UI_CoreTypes.h"
#include "ZarnUIAPI.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <map>
#include <vector>

namespace zarnui {
namespace ui {

// Theme colour ids. Every id from kUIColorFirst to kUIColorLast has a colour
// in the default theme; the Parts that draw give each id its meaning.
enum UI_Color {
    kUIColorNone = -1, // "no colour" where a control stores an optional id
    kUIColorFirst = 0,
    kUIColorDialogBackground = 277,
    kUIColorIconReference = 282, // its lightness chooses the icon type
    kUIColorLast = 309,
    kUIColorCount = 310
};

// Font slots of the theme.
enum UI_Text {
    kUIText0 = 0, // hot-text measuring, tab titles, text crawl
    kUIText1 = 1, // ruler numbers
    kUIText2 = 2,
    kUIText3 = 3,
    kUIText4 = 4,
    kUIText5 = 5,
    kUIText6 = 6, // hot-text painting
    kUIText7 = 7, // text edits, popups, tree cells
    kUITextCount = 8
};

// Which of their two image sets controls draw: the normal one on a light
// theme, the "_D" one when the theme is dark.
enum IconType {
    kIconTypeNormal = 0,
    kIconTypeDark = 1
};

typedef boost::function<void()> ThemeChangedFunction;
typedef boost::shared_ptr<ThemeChangedFunction> ThemeChangedFunctionP;

class ZARNUI_API Theme {
public:
    explicit Theme(unsigned colorCount = kUIColorCount, unsigned fontCount = kUITextCount);
    virtual ~Theme();

    Theme(const Theme&) = delete;
    Theme& operator=(const Theme&) = delete;

    virtual bool HasColor(unsigned id) const;
    // The id must be in the colour map.
    virtual const pinxel::ColorRGBA& GetColor(unsigned id) const;
    // The slot must be below the font count.
    virtual const UTF16String& GetFontName(unsigned slot) const;
    virtual float GetFontSize(unsigned slot) const;

    // Inserts the id or overwrites its colour in place, so references handed
    // out by GetColor see the new value. Components must be finite (105/25).
    void SetColor(unsigned id, const pinxel::ColorRGBA& colour);
    void SetFontName(unsigned slot, const UTF16String& name);
    // A finite size of 0 or more (105/25).
    void SetFontSize(unsigned slot, float size);

    float GetBrightness() const { return DoGetBrightness(); }
    // Any finite brightness; what it means is the theme's.
    void SetBrightness(float brightness);
    // Re-applies the current brightness, so a subclass recomputes its colours.
    void Update() { DoSetBrightness(DoGetBrightness()); }

    void InstallThemeChangedFunction(const ThemeChangedFunctionP& function);
    // Calls the listeners in the order they were installed; an exception
    // from one passes out and the rest are not called. The host calls it
    // after it changed the theme.
    void NotifyThemeChanged() const;

    // The installed theme; a default one is made when there is none.
    static Theme& Get();
    // Installs the given theme (which may be null) and takes ownership; the
    // previous one is deleted. The listeners of the previous theme move to
    // the new one (or wait for the next default theme), so controls that
    // cache theme colours still hear of the change. Passing the installed
    // theme again does nothing.
    static void Initialize(Theme* theme);
    // Deletes the installed theme and its listeners.
    static void Terminate();

protected:
    virtual float DoGetBrightness() const;
    // Stores the brightness and writes the base colour table into ids 0 to
    // 309 (the base theme's colours do not follow the brightness).
    virtual void DoSetBrightness(float brightness);

private:
    typedef SharedFunctions<ThemeChangedFunctionP> ListenerList;

    void DoSetFontNames();
    // Takes over a replaced theme's listeners, ahead of its own.
    void AdoptListeners(const boost::shared_ptr<ListenerList>& listeners);

    std::vector<UTF16String> mFontNames;
    std::vector<float> mFontSizes;
    // Shared so that the list can outlive the theme that held it.
    boost::shared_ptr<ListenerList> mThemeChangedFunctions;
    std::map<unsigned, pinxel::ColorRGBA> mColors;
    float mBrightness;

    static Theme* gTheme;
};

ZARNUI_API const pinxel::ColorRGBA& GetColor(unsigned id);
ZARNUI_API const UTF16String& GetFontName(UI_Text slot);
ZARNUI_API float GetFontSize(UI_Text slot);
inline float GetDefaultBrightness()
{
    return 0.5f;
}
// Dark when colour 282 is light: the mean of its red, green and blue is
// above one half.
ZARNUI_API IconType GetIconType();
ZARNUI_API void InstallThemeChangedFunction(const ThemeChangedFunctionP& function);

} // namespace ui
} // namespace zarnui
