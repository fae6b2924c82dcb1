/*
 * Keeps the one current theme, with its colours, fonts and change listeners, and makes a default
 * one when it is first asked for. Free functions read through that instance, so they follow a
 * replacement at once. The listener list is shared by pointer and passes from theme to theme,
 * which lets registrations outlive the theme they were made on. Setters only raise a generation
 * counter; listeners run when NotifyThemeChanged is called.
 */
#include "UI_Theme.h"

#include "UI_ThemeColorTable_Private.h"
#include "UI_ThemeGeneration_Private.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace zarnui {
namespace ui {

// Owned here: Initialize and Terminate delete the theme it points to.
Theme* Theme::gTheme = nullptr;

namespace {

// Two different readings mean that something changed, not how often: one SetBrightness raises it
// for each table colour and once more at the end. Changes to a theme that is not installed count
// too.
unsigned long gThemeGeneration = 0;

void NoteThemeChange() { ++gThemeGeneration; }

// The listeners of a theme that was replaced by no theme at all; the next
// theme to be installed or made takes them over.
boost::shared_ptr<SharedFunctions<ThemeChangedFunctionP>>& PendingListeners()
{
    static boost::shared_ptr<SharedFunctions<ThemeChangedFunctionP>> pending;
    return pending;
}

} // namespace

Theme::Theme(unsigned /*colorCount*/, unsigned fontCount)
    : mFontNames(fontCount, zarncore::utility::UTF8to16("Tahoma")),
      mFontSizes(fontCount, 11.0f),
      mThemeChangedFunctions(boost::make_shared<ListenerList>(false)),
      mBrightness(GetDefaultBrightness())
{
    ZARN_REQUIRE(fontCount >= unsigned(kUITextCount));
    // Always the base table here, also for a subclass: its own state is not
    // built yet.
    Theme::DoSetBrightness(mBrightness);
    DoSetFontNames();
}

Theme::~Theme()
{
    // Initialize and Terminate clear the pointer before deleting, so this matters when the current
    // theme is deleted elsewhere.
    if (gTheme == this)
        gTheme = nullptr;
}

bool Theme::HasColor(unsigned id) const
{
    return mColors.find(id) != mColors.end();
}

const pinxel::ColorRGBA& Theme::GetColor(unsigned id) const
{
    // The map itself, not the virtual HasColor: a subclass may report only
    // some of the colours it holds.
    const std::map<unsigned, pinxel::ColorRGBA>::const_iterator it = mColors.find(id);
    ZARN_REQUIRE(it != mColors.end());
    // The reference points into the map, where a later SetColor overwrites the value in place, so
    // a holder sees the new colour. It ends with the theme.
    return it->second;
}

const UTF16String& Theme::GetFontName(unsigned slot) const
{
    ZARN_REQUIRE(slot < mFontNames.size());
    return mFontNames[slot];
}

float Theme::GetFontSize(unsigned slot) const
{
    ZARN_REQUIRE(slot < mFontSizes.size());
    return mFontSizes[slot];
}

void Theme::SetColor(unsigned id, const pinxel::ColorRGBA& colour)
{
    // Only NaN and infinities are refused; components below 0 or above 1 are stored as given.
    ZARN_REQUIRE(std::isfinite(colour.red) && std::isfinite(colour.green) && std::isfinite(colour.blue) &&
                 std::isfinite(colour.alpha));
    mColors[id] = colour;
    NoteThemeChange();
}

void Theme::SetFontName(unsigned slot, const UTF16String& name)
{
    ZARN_REQUIRE(slot < mFontNames.size());
    mFontNames[slot] = name;
    NoteThemeChange();
}

void Theme::SetFontSize(unsigned slot, float size)
{
    ZARN_REQUIRE(slot < mFontSizes.size());
    ZARN_REQUIRE(std::isfinite(size) && size >= 0);
    mFontSizes[slot] = size;
    NoteThemeChange();
}

void Theme::SetBrightness(float brightness)
{
    ZARN_REQUIRE(std::isfinite(brightness));
    DoSetBrightness(brightness);
    NoteThemeChange();
}

float Theme::DoGetBrightness() const
{
    return mBrightness;
}

// Rewrites every colour whose id lies in the table's range, so custom values set there earlier are
// lost; colours with higher ids stay.
void Theme::DoSetBrightness(float brightness)
{
    mBrightness = brightness;
    for (unsigned id = 0; id < unsigned(detail::kThemeTableColorCount); ++id)
        SetColor(id, detail::GetThemeTableColor(id));
}

void Theme::DoSetFontNames()
{
    const UTF16String tahoma = zarncore::utility::UTF8to16("Tahoma");
    mFontNames[7] = tahoma;
    mFontNames[6] = tahoma;
}

void Theme::InstallThemeChangedFunction(const ThemeChangedFunctionP& function)
{
    mThemeChangedFunctions->Add(function);
}

void Theme::NotifyThemeChanged() const
{
    // Raised before the listeners run, so one that reads the generation already sees the new
    // value.
    NoteThemeChange();
    // The list stays alive even if a listener replaces this theme.
    const boost::shared_ptr<ListenerList> listeners = mThemeChangedFunctions;
    listeners->Notify();
}

void Theme::AdoptListeners(const boost::shared_ptr<ListenerList>& listeners)
{
    // Adopting its own list would add an entry that notifies the very list it sits in, without
    // end.
    if (!listeners || listeners == mThemeChangedFunctions)
        return;
    if (!mThemeChangedFunctions->empty()) {
        // This theme's own listeners follow the adopted ones, through one
        // entry that forwards to them.
        const boost::shared_ptr<ListenerList> own = mThemeChangedFunctions;
        // The entry captures the list and not the theme, so it stays valid after this theme is
        // deleted. If the adopted list holds A and B and this theme has C, one notification
        // reaches A, B and then C.
        listeners->Add(boost::make_shared<ThemeChangedFunction>([own]() { own->Notify(); }));
    }
    mThemeChangedFunctions = listeners;
}

Theme& Theme::Get()
{
    if (!gTheme) {
        Theme* theme = new Theme(kUIColorCount, kUITextCount);
        theme->AdoptListeners(PendingListeners());
        PendingListeners().reset();
        gTheme = theme;
    }
    return *gTheme;
}

// Takes ownership of the theme. Reinstalling the current one must return early, or it would be
// deleted and then used. The old list is picked up before the delete; with a null theme it is
// parked, so Initialize(nullptr) followed by Initialize(other) still carries the listeners over.
// They are not called here.
void Theme::Initialize(Theme* theme)
{
    if (theme && theme == gTheme)
        return;
    NoteThemeChange();
    Theme* old = gTheme;
    boost::shared_ptr<ListenerList> listeners = old ? old->mThemeChangedFunctions : PendingListeners();
    gTheme = nullptr;
    delete old;
    if (theme) {
        theme->AdoptListeners(listeners);
        PendingListeners().reset();
    } else {
        PendingListeners() = listeners;
    }
    gTheme = theme;
}

void Theme::Terminate()
{
    NoteThemeChange();
    Theme* old = gTheme;
    gTheme = nullptr;
    delete old;
    // Unlike Initialize(nullptr), this drops the listeners for good; a theme made later starts
    // without them.
    PendingListeners().reset();
}

const pinxel::ColorRGBA& GetColor(unsigned id)
{
    return Theme::Get().GetColor(id);
}

const UTF16String& GetFontName(UI_Text slot)
{
    return Theme::Get().GetFontName(unsigned(slot));
}

float GetFontSize(UI_Text slot)
{
    return Theme::Get().GetFontSize(unsigned(slot));
}

IconType GetIconType()
{
    const pinxel::ColorRGBA& c = GetColor(kUIColorIconReference);
    // Plain average of the three components, alpha ignored: (0.8, 0.7, 0.6) gives 0.7 and the dark
    // type, while exactly 0.5 still gives the normal one.
    return (c.red + c.green + c.blue) / 3.0f > 0.5f ? kIconTypeDark : kIconTypeNormal;
}

namespace detail {

unsigned long ThemeGeneration() { return gThemeGeneration; }

} // namespace detail

void InstallThemeChangedFunction(const ThemeChangedFunctionP& function)
{
    // Creates the default theme if there is none, so listeners can register before a theme is
    // installed; Initialize then hands them on.
    Theme::Get().InstallThemeChangedFunction(function);
}

} // namespace ui
} // namespace zarnui
