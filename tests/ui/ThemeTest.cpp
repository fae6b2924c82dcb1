// The theme: its defaults and colour table, brightness, the installed
// instance and its replacement, and the theme-changed listeners.
#include "TestSupport.h"

#include "UI_Theme.h"

#include <boost/make_shared.hpp>

#include <stdexcept>
#include <string>
#include <vector>

using namespace zarntest;
using zarncore::utility::UTF8to16;
using zarnui::pinxel::ColorRGBA;
using namespace zarnui::ui;

namespace {

// Every test starts and ends without an installed theme.
class ThemeTest : public ::testing::Test {
protected:
    void SetUp() override { Theme::Terminate(); }
    void TearDown() override { Theme::Terminate(); }
};

// Counts its deletions, so a test sees when the installed theme goes.
class CountedTheme : public Theme {
public:
    explicit CountedTheme(int* deletions) : mDeletions(deletions) {}
    ~CountedTheme() override { ++*mDeletions; }

private:
    int* mDeletions;
};

ThemeChangedFunctionP Listener(std::vector<std::string>& log, const std::string& name)
{
    return boost::make_shared<ThemeChangedFunction>([&log, name]() { log.push_back(name); });
}

void ExpectColor(const ColorRGBA& actual, float r, float g, float b, float a)
{
    EXPECT_FLOAT_EQ(actual.red, r);
    EXPECT_FLOAT_EQ(actual.green, g);
    EXPECT_FLOAT_EQ(actual.blue, b);
    EXPECT_FLOAT_EQ(actual.alpha, a);
}

const int kContract = 25; // 105/25, a broken input contract

} // namespace

TEST_F(ThemeTest, DefaultThemeHasTheTableEightTahomaFontsAndHalfBrightness)
{
    Theme& theme = Theme::Get();
    EXPECT_FLOAT_EQ(theme.GetBrightness(), 0.5f);
    EXPECT_FLOAT_EQ(GetDefaultBrightness(), 0.5f);
    for (unsigned slot = 0; slot < 8; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(GetFontName(UI_Text(slot)), UTF8to16("Tahoma"));
        EXPECT_FLOAT_EQ(GetFontSize(UI_Text(slot)), 11.0f);
    }
    for (unsigned id = 0; id < 310; ++id)
        ASSERT_TRUE(theme.HasColor(id)) << id;
    EXPECT_FALSE(theme.HasColor(310));
    EXPECT_FALSE(theme.HasColor(unsigned(-1)));
    EXPECT_EQ(GetIconType(), kIconTypeNormal);
}

TEST_F(ThemeTest, ColourTableValues)
{
    struct Case {
        unsigned id;
        float r, g, b, a;
    } const cases[] = {
        {0, 1, 1, 1, 0.75f},
        {1, 38 / 255.0f, 38 / 255.0f, 38 / 255.0f, 1},
        {8, 0, 152 / 255.0f, 1, 0.74f},
        {11, 133 / 255.0f, 134 / 255.0f, 133 / 255.0f, 1},
        {21, 115 / 255.0f, 115 / 255.0f, 115 / 255.0f, 1}, // inside the run 20 to 22
        {62, 1, 1, 1, 0.3f},
        {114, 0, 0, 0, 1},
        {220, 0, 113 / 255.0f, 188 / 255.0f, 0.9f},
        {238, 0.412f, 0.612f, 0.611f, 0.5f},
        {264, 1, 46 / 255.0f, 28 / 255.0f, 1},
        {277, 0.84f, 0.84f, 0.84f, 1},
        {282, 0.15f, 0.15f, 0.15f, 1},
        {290, 1, 187 / 255.0f, 0, 1},
        {296, 0.498f, 0.498f, 0.498f, 1},
        {309, 77 / 255.0f, 77 / 255.0f, 77 / 255.0f, 0.5f},
    };
    Theme theme;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ExpectColor(theme.GetColor(c.id), c.r, c.g, c.b, c.a);
    }
    for (unsigned id = 0; id < 310; ++id) {
        const ColorRGBA& c = theme.GetColor(id);
        EXPECT_TRUE(c.red >= 0 && c.red <= 1 && c.green >= 0 && c.green <= 1 && c.blue >= 0 && c.blue <= 1 &&
                    c.alpha > 0 && c.alpha <= 1)
            << id;
    }
}

TEST_F(ThemeTest, BrightnessIsStoredAndTheTableIsWrittenAgain)
{
    Theme theme;
    const ColorRGBA table5 = theme.GetColor(5);
    const ColorRGBA& ref5 = theme.GetColor(5);
    const ColorRGBA red(1, 0, 0, 1);

    theme.SetColor(5, red);
    EXPECT_EQ(ref5, red); // overwritten in place
    theme.SetColor(400, red);
    EXPECT_TRUE(theme.HasColor(400));

    theme.SetBrightness(0.2f);
    EXPECT_FLOAT_EQ(theme.GetBrightness(), 0.2f);
    EXPECT_EQ(theme.GetColor(5), table5);
    EXPECT_EQ(ref5, table5);
    EXPECT_EQ(theme.GetColor(400), red); // outside the table: kept

    theme.SetColor(5, red);
    theme.Update();
    EXPECT_FLOAT_EQ(theme.GetBrightness(), 0.2f);
    EXPECT_EQ(theme.GetColor(5), table5);
    EXPECT_EQ(theme.GetColor(400), red);

    Theme fresh;
    for (unsigned id = 0; id < 310; ++id)
        ASSERT_EQ(theme.GetColor(id), fresh.GetColor(id)) << id;
}

TEST_F(ThemeTest, FontsAndContracts)
{
    Theme theme(310, 9);
    theme.SetFontName(3, UTF8to16("Arial"));
    theme.SetFontSize(3, 9.5f);
    theme.SetFontSize(8, 14.0f);
    EXPECT_EQ(theme.GetFontName(3), UTF8to16("Arial"));
    EXPECT_FLOAT_EQ(theme.GetFontSize(3), 9.5f);
    EXPECT_FLOAT_EQ(theme.GetFontSize(8), 14.0f);
    EXPECT_EQ(theme.GetFontName(8), UTF8to16("Tahoma"));

    EXPECT_TRUE(RaisesError([&] { theme.GetFontName(9); }, 105, kContract));
    EXPECT_TRUE(RaisesError([&] { theme.SetFontSize(9, 1.0f); }, 105, kContract));
    EXPECT_TRUE(RaisesError([&] { theme.GetColor(310); }, 105, kContract));
    EXPECT_TRUE(RaisesError([] { Theme small(310, 7); }, 105, kContract));
}

TEST_F(ThemeTest, IconTypeFollowsTheLightnessOfColour282)
{
    EXPECT_EQ(GetIconType(), kIconTypeNormal);
    Theme::Get().SetColor(282, ColorRGBA(0.9f, 0.9f, 0.9f, 1));
    EXPECT_EQ(GetIconType(), kIconTypeDark);
    Theme::Get().SetColor(282, ColorRGBA(0.5f, 0.5f, 0.5f, 1)); // a mean of one half is not light
    EXPECT_EQ(GetIconType(), kIconTypeNormal);
    Theme::Get().SetColor(282, ColorRGBA(1, 1, 0, 1));
    EXPECT_EQ(GetIconType(), kIconTypeDark);
}

TEST_F(ThemeTest, InitializeReplacesTheInstanceAndIgnoresTheInstalledOne)
{
    int deletions = 0;
    CountedTheme* first = new CountedTheme(&deletions);
    Theme::Initialize(first);
    EXPECT_EQ(&Theme::Get(), first);
    first->SetColor(1, ColorRGBA(1, 0, 0, 1));
    EXPECT_EQ(GetColor(1), ColorRGBA(1, 0, 0, 1));

    Theme::Initialize(first);
    EXPECT_EQ(deletions, 0);
    EXPECT_EQ(&Theme::Get(), first);
    EXPECT_EQ(GetColor(1), ColorRGBA(1, 0, 0, 1));

    Theme::Initialize(new CountedTheme(&deletions));
    EXPECT_EQ(deletions, 1);
    EXPECT_NE(GetColor(1), ColorRGBA(1, 0, 0, 1));

    // No instance: the next lookup makes a default theme.
    Theme::Initialize(nullptr);
    EXPECT_EQ(deletions, 2);
    EXPECT_EQ(GetColor(1), Theme().GetColor(1));

    Theme::Initialize(new CountedTheme(&deletions));
    Theme::Terminate();
    EXPECT_EQ(deletions, 3);
    EXPECT_FLOAT_EQ(Theme::Get().GetBrightness(), 0.5f);
}

TEST_F(ThemeTest, ListenersAreCalledInOrderAndEmptyOnesAreSkipped)
{
    std::vector<std::string> log;
    const ThemeChangedFunctionP a = Listener(log, "a");
    InstallThemeChangedFunction(a);
    InstallThemeChangedFunction(boost::make_shared<ThemeChangedFunction>());
    InstallThemeChangedFunction(ThemeChangedFunctionP());
    InstallThemeChangedFunction(Listener(log, "b"));
    InstallThemeChangedFunction(a);
    Theme::Get().NotifyThemeChanged();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a"}));

    // A listener that fails stops the notification and its error passes out.
    log.clear();
    Theme theme;
    theme.InstallThemeChangedFunction(Listener(log, "x"));
    theme.InstallThemeChangedFunction(
        boost::make_shared<ThemeChangedFunction>([] { throw std::runtime_error("listener failed"); }));
    theme.InstallThemeChangedFunction(Listener(log, "y"));
    EXPECT_THROW(theme.NotifyThemeChanged(), std::runtime_error);
    EXPECT_EQ(log, std::vector<std::string>{"x"});
}

// A control that caches a theme colour rebuilds it in its listener; the
// listener must still be there after the host installed another theme.
TEST_F(ThemeTest, ListenersSurviveWhenTheHostReplacesTheTheme)
{
    ColorRGBA cached = GetColor(1);
    std::vector<std::string> log;
    InstallThemeChangedFunction(boost::make_shared<ThemeChangedFunction>([&] {
        cached = GetColor(1);
        log.push_back("control");
    }));

    Theme* dark = new Theme;
    dark->SetColor(1, ColorRGBA(0.9f, 0.9f, 0.9f, 1));
    dark->InstallThemeChangedFunction(Listener(log, "own")); // installed before it became the theme
    Theme::Initialize(dark);
    Theme::Get().NotifyThemeChanged();
    EXPECT_EQ(cached, ColorRGBA(0.9f, 0.9f, 0.9f, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"control", "own"}));

    // Through a gap with no theme at all, into the next default theme.
    log.clear();
    Theme::Initialize(nullptr);
    InstallThemeChangedFunction(Listener(log, "late"));
    Theme::Get().NotifyThemeChanged();
    EXPECT_EQ(cached, Theme().GetColor(1));
    EXPECT_EQ(log, (std::vector<std::string>{"control", "own", "late"}));

    // Shut-down takes the listeners with the theme.
    log.clear();
    Theme::Terminate();
    Theme::Get().NotifyThemeChanged();
    EXPECT_TRUE(log.empty());
}
