// The keyframe theme: interpolation along the brightness axis, independent
// ids, the source brightness, reading track files (also malformed ones), and
// the HSB and RGB conversions it stands on.
#include "MutatedInputs.h"
#include "TestSupport.h"

#include "PinxelColorConversions.h"
#include "UI_KeyframeTheme.h"
#include "XmlParse.h"

#include <boost/make_shared.hpp>

#include <chrono>
#include <string>

using namespace zarntest;
using zarncore::utility::UTF8to16;
using zarnui::pinxel::ColorRGBA;
using zarnui::pinxel::HSBtoRGB;
using zarnui::pinxel::RGBtoHSB;
using namespace zarnui::ui;

namespace {

// The members are given in the order hue, saturation, brightness, alpha, hold. Hue is in degrees,
// the next three run from 0 to 1, and hold keeps the keyframe's colour up to the next keyframe
// instead of blending towards it.
typedef KeyframeThemeEditor::KeyValue KeyValue;

::testing::AssertionResult Near(const ColorRGBA& actual, const ColorRGBA& expected)
{
    // The tolerance is absolute and applies to each channel, alpha included. A NaN channel fails
    // the check, since a comparison with NaN is false.
    const float tolerance = 1e-5f;
    if (std::fabs(actual.red - expected.red) < tolerance && std::fabs(actual.green - expected.green) < tolerance &&
        std::fabs(actual.blue - expected.blue) < tolerance && std::fabs(actual.alpha - expected.alpha) < tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.red << ", " << actual.green << ", " << actual.blue << ", "
                                         << actual.alpha << ") instead of (" << expected.red << ", "
                                         << expected.green << ", " << expected.blue << ", " << expected.alpha << ")";
}

// Builds the expected value for a colour without saturation, opaque unless an alpha is given.
ColorRGBA Grey(float v, float a = 1)
{
    return ColorRGBA(v, v, v, a);
}

// Exposes the protected brightness and interpolation operations.
class Editor : public KeyframeThemeEditor {
public:
    using KeyframeThemeEditor::InterpolateColor;
};

void Parse(KeyframeThemeParser& parser, const char* xml)
{
    // Errors from the reader or from the parser pass through to the caller, which the tests of
    // malformed files rely on.
    zarncore::xml::ParseXMLText(UTF8to16(xml), parser);
}

zarncore::UTF16String DataFile(const char* name)
{
    // The folder is a host path; Wine shows the host's root as drive Z.
    std::string path = ZARN_TEST_DATA_DIR;
    // Only a path that starts at the root gets the drive: "/src/data" becomes "Z:/src/data", while
    // "C:/data" or a relative path is left alone.
    if (!path.empty() && path[0] == '/')
        path = "Z:" + path;
    return UTF8to16(path + "/" + name);
}

} // namespace

// --- HSB and RGB ---

TEST(ColorConversions, HSBtoRGB)
{
    // Worked row: hue 300, saturation 0.5, brightness 0.8 has 0.8 as its largest channel and 0.8 *
    // (1 - 0.5) = 0.4 as its smallest, which gives (0.8, 0.4, 0.8). For hue 750, two full turns
    // are taken off; the remaining 30 is half of the 60 degrees from red to yellow, so green is
    // 0.5.
    struct Case {
        const char* name;
        // Held as double so that one table serves both overloads: passed as they are they select
        // the double version, and cast they select the float one.
        double h, s, b;
        float a;
        ColorRGBA expected;
    } const cases[] = {
        {"red", 0, 1, 1, 1, ColorRGBA(1, 0, 0, 1)},
        {"yellow", 60, 1, 1, 1, ColorRGBA(1, 1, 0, 1)},
        {"green", 120, 1, 1, 1, ColorRGBA(0, 1, 0, 1)},
        {"blue", 240, 1, 1, 1, ColorRGBA(0, 0, 1, 1)},
        {"magenta-ish", 300, 0.5, 0.8, 1, ColorRGBA(0.8f, 0.4f, 0.8f, 1)},
        {"half cyan, alpha kept", 180, 1, 0.5, 0.3f, ColorRGBA(0, 0.5f, 0.5f, 0.3f)},
        {"360 wraps to red", 360, 1, 1, 1, ColorRGBA(1, 0, 0, 1)},
        {"750 wraps to 30", 750, 1, 1, 1, ColorRGBA(1, 0.5f, 0, 1)},
        {"-120 is blue", -120, 1, 1, 1, ColorRGBA(0, 0, 1, 1)},
        {"-1e-9 rounds to red", -1e-9, 1, 1, 1, ColorRGBA(1, 0, 0, 1)},
        {"grey, hue 0", 0, 0, 0.4, 1, Grey(0.4f)},
        {"grey, positive hue", 30, 0, 0.4, 0.5f, Grey(0.4f, 0.5f)},
        {"grey, negative hue", -30, 0, 0.4, 1, Grey(0.4f)},
        {"black", 200, 1, 0, 1, Grey(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Near(HSBtoRGB(c.h, c.s, c.b, c.a), c.expected)) << "double";
        EXPECT_TRUE(Near(HSBtoRGB(float(c.h), float(c.s), float(c.b), c.a), c.expected)) << "float";
    }
    // A float hue a hair below 0 lands on 360 once 360 is added.
    EXPECT_TRUE(Near(HSBtoRGB(-1e-6f, 1.0f, 1.0f, 1.0f), ColorRGBA(1, 0, 0, 1)));
}

TEST(ColorConversions, RGBtoHSB)
{
    struct Case {
        const char* name;
        ColorRGBA colour;
        // Selects what a colour without a hue reports: -1 when true, so that a caller can tell
        // grey from red, or 0 when false.
        bool negativeUndefinedHue;
        double h, s, b;
    } const cases[] = {
        {"yellow", ColorRGBA(1, 1, 0, 1), false, 60, 1, 1},
        {"blue", ColorRGBA(0, 0, 1, 1), false, 240, 1, 1},
        {"green", ColorRGBA(0, 0.5f, 0, 1), false, 120, 1, 0.5},
        {"negative hue wraps", ColorRGBA(1, 0, 0.5f, 1), false, 330, 1, 1},
        {"grey with the option", Grey(0.5f), true, -1, 0, 0.5},
        {"grey without it", Grey(0.5f), false, 0, 0, 0.5},
        {"black", Grey(0), true, -1, 0, 0},
    };
    // Greys report hue -1 or 0, and both must survive the way back at the end of the loop. They do
    // because a saturation of 0 makes the hue irrelevant to HSBtoRGB.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No row expects 7, so an output that RGBtoHSB leaves unwritten shows up as a failure,
        // also for black and grey.
        double h = 7, s = 7, b = 7;
        RGBtoHSB(c.colour, h, s, b, c.negativeUndefinedHue);
        EXPECT_NEAR(h, c.h, 1e-5);
        EXPECT_NEAR(s, c.s, 1e-6);
        EXPECT_NEAR(b, c.b, 1e-6);
        float hf = 7, sf = 7, bf = 7;
        RGBtoHSB(c.colour, hf, sf, bf, c.negativeUndefinedHue);
        // Looser than the double check: near 330 neighbouring floats lie about 3e-5 apart, so a
        // limit of 1e-5 would demand an exact result.
        EXPECT_NEAR(hf, c.h, 1e-4);
        EXPECT_NEAR(sf, c.s, 1e-6);
        // Back again, alpha passed through.
        EXPECT_TRUE(Near(HSBtoRGB(h, s, b, c.colour.alpha), c.colour));
    }
}

// --- The editor ---

TEST(KeyframeTheme, InterpolatesAndHoldsTheEndsOfATrack)
{
    Editor editor;
    // The arguments are the id, the position on the brightness axis and the keyframe. Halfway
    // along this track the brightness is 0.2 + 0.5 * (0.8 - 0.2) = 0.5.
    editor.SetColorKeyValue(300, 0, KeyValue(0, 0, 0.2f, 1, false));
    editor.SetColorKeyValue(300, 1, KeyValue(0, 0, 0.8f, 1, false));
    // Holds 0.3 up to 0.6, then blends 0.9 into 0.1 (hold only counts when
    // it is set).
    editor.SetColorKeyValue(301, 0, KeyValue(0, 0, 0.3f, 1, true));
    // Brightness 0.8 lies (0.8 - 0.6) / (1 - 0.6) = 0.5 of the way to the last keyframe, so the
    // value is halfway from 0.9 to 0.1, which is 0.5, and alpha halfway from 1 to 0.5, which is
    // 0.75.
    editor.SetColorKeyValue(301, 0.6f, KeyValue(0, 0, 0.9f, 1, false));
    editor.SetColorKeyValue(301, 1, KeyValue(0, 0, 0.1f, 0.5f, false));
    // The hue blends as a number: 350 to 10 goes through 180.
    editor.SetColorKeyValue(302, 0, KeyValue(350, 1, 1, 1, false));
    editor.SetColorKeyValue(302, 1, KeyValue(10, 1, 1, 1, false));
    // Values out of range are clamped, hues beyond a turn reduced.
    editor.SetColorKeyValue(303, 0, KeyValue(725.9f, 2, 1.5f, -1, false));
    // The fraction is cut towards zero and not rounded down: -30.7 becomes -30, the same hue as
    // 330, and in the track above 725.9 becomes 725 and then 5.
    editor.SetColorKeyValue(304, 0, KeyValue(-30.7f, 1, 1, 1, false));

    struct Case {
        const char* name;
        unsigned id;
        float brightness;
        ColorRGBA expected;
    } const cases[] = {
        {"middle", 300, 0.5f, Grey(0.5f)},
        {"after the last keyframe", 300, 1.5f, Grey(0.8f)},
        {"before the first keyframe", 300, -1, Grey(0.2f)},
        {"on a keyframe", 300, 1, Grey(0.8f)},
        {"held", 301, 0.59f, Grey(0.3f)},
        {"next keyframe reached", 301, 0.6f, Grey(0.9f)},
        {"blending after it", 301, 0.8f, Grey(0.5f, 0.75f)},
        {"hue through 180", 302, 0.5f, ColorRGBA(0, 1, 1, 1)},
        {"clamped, 725.9 is 5 degrees", 303, 0, HSBtoRGB(5.0f, 1.0f, 1.0f, 0.0f)},
        {"-30.7 is -30 degrees", 304, 0, HSBtoRGB(330.0f, 1.0f, 1.0f, 1.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from a colour that no row expects, so an InterpolateColor that leaves its output
        // alone cannot pass.
        ColorRGBA out(0.1f, 0.2f, 0.3f, 0.4f);
        editor.InterpolateColor(c.id, c.brightness, out);
        EXPECT_TRUE(Near(out, c.expected));
        // The same result must come out of the public route, where the brightness is set on the
        // editor and the colour is then looked up by id.
        editor.SetBrightness(c.brightness);
        EXPECT_TRUE(Near(editor.GetColor(c.id), c.expected));
    }

    // Without keyframes the colour passed in stays.
    ColorRGBA untouched(0.1f, 0.2f, 0.3f, 0.4f);
    // Id 5 was given no keyframes in this editor. InterpolateColor writes nothing then, so a
    // caller has to fill in a fallback colour first.
    editor.InterpolateColor(5, 0.5f, untouched);
    EXPECT_EQ(untouched, ColorRGBA(0.1f, 0.2f, 0.3f, 0.4f));
}

TEST(KeyframeTheme, ZeroSaturationGivesGreyWhateverTheHue)
{
    KeyframeThemeEditor editor;
    // The lone keyframe at 0 also covers the brightness 0.5 set next, because a track holds its
    // last colour beyond its end.
    editor.SetColorKeyValue(10, 0, KeyValue(30, 0, 0.6f, 0.5f, false));
    editor.SetBrightness(0.5f);
    EXPECT_TRUE(Near(editor.GetColor(10), Grey(0.6f, 0.5f)));
}

TEST(KeyframeThemeEditorTracks, TrackedIdsIndependentIdsAndEmptyTracks)
{
    KeyframeThemeEditor editor;
    // A plain Theme supplies the table colour as the reference, so the test doesn't repeat the
    // table's contents.
    const ColorRGBA table5 = Theme().GetColor(5);
    // HasColor tells whether the editor has a colour of its own for the id. It is false here
    // although GetColor still answers, with the table colour.
    EXPECT_FALSE(editor.HasColor(5));
    EXPECT_EQ(editor.GetColor(5), table5);
    EXPECT_FALSE(editor.HasColorTrack(5));

    editor.SetColorKeyValue(5, 0, KeyValue(120, 1, 1, 1, false));
    EXPECT_TRUE(editor.HasColor(5));
    editor.SetBrightness(0.3f);
    EXPECT_EQ(editor.GetColor(5), ColorRGBA(0, 1, 0, 1));

    // Independent: the table colour at every brightness, until released.
    editor.SetIndependent(5, true);
    EXPECT_TRUE(editor.GetIndependent(5));
    for (float b : {0.0f, 0.5f, 1.0f}) {
        editor.SetBrightness(b);
        EXPECT_EQ(editor.GetColor(5), table5) << b;
    }
    editor.SetIndependent(5, false);
    // Releasing the id is followed by Update so that its colour is computed from the track again
    // before it is looked up.
    editor.Update();
    EXPECT_EQ(editor.GetColor(5), ColorRGBA(0, 1, 0, 1));

    // An independent id outside the table keeps whatever it was given.
    editor.SetColorKeyValue(500, 0, KeyValue(0, 0, 1, 1, false));
    editor.SetIndependent(500, true);
    editor.SetColor(500, ColorRGBA(0.25f, 0.5f, 0.75f, 1));
    editor.SetBrightness(0.7f);
    EXPECT_EQ(editor.GetColor(500), ColorRGBA(0.25f, 0.5f, 0.75f, 1));

    // An emptied track makes its id opaque black.
    editor.ClearColorKeyValue(6);
    EXPECT_TRUE(editor.HasColorTrack(6));
    EXPECT_TRUE(editor.GetColorTrack(6).empty());
    editor.Update();
    EXPECT_EQ(editor.GetColor(6), ColorRGBA(0, 0, 0, 1));

    // Tracks copy in and out; copying a track onto itself keeps it.
    KeyframeThemeEditor::Track track = editor.GetColorTrack(5);
    // Changes the local copy only. That is why id 7 ends up with two keyframes below while id 5
    // still has one.
    track[0.5f] = KeyValue(0, 0, 0.5f, 1, false);
    editor.SetColorTrack(7, track);
    editor.SetColorTrack(7, editor.GetColorTrack(7));
    EXPECT_EQ(editor.GetColorTrack(7).size(), 2u);
    EXPECT_EQ(editor.GetColorTrack(5).size(), 1u);
    const KeyframeThemeEditor& constEditor = editor;
    // Nothing has touched id 9 before this call, yet it has a track afterwards: asking for a track
    // creates an empty one, even through a const reference. To find out whether a track exists,
    // call HasColorTrack first.
    EXPECT_TRUE(constEditor.GetColorTrack(9).empty());
    EXPECT_TRUE(editor.HasColorTrack(9));

    // Unlike ClearColorKeyValue, this removes the tracks themselves. After Update, id 6 therefore
    // shows its table colour again and not black.
    editor.ClearColorKeyValues();
    EXPECT_FALSE(editor.HasColorTrack(5));
    editor.Update();
    EXPECT_EQ(editor.GetColor(6), Theme().GetColor(6));
}

TEST(KeyframeThemeEditorTracks, SourceBrightness)
{
    KeyframeThemeEditor editor;
    editor.SetColorKeyValue(20, 0, KeyValue(0, 0, 0.2f, 1, false));
    editor.SetColorKeyValue(20, 1, KeyValue(0, 0, 0.8f, 1, false));
    // GetSourceBrightness goes the other way, from a colour to the position on the track with that
    // brightness. The blue's HSB brightness is its largest channel, 0.65, so it sits at (0.65 -
    // 0.2) / (0.8 - 0.2) = 0.75; its hue plays no part. Colours beyond the track give the nearer
    // end, and an id without a track gives 0.5.
    struct Case {
        const char* name;
        unsigned id;
        ColorRGBA colour;
        float expected;
    } const cases[] = {
        {"between keyframes", 20, Grey(0.5f), 0.5f},
        {"a blue of the same brightness", 20, ColorRGBA(0, 0, 0.65f, 1), 0.75f},
        {"brighter than the track", 20, Grey(0.9f), 1},
        {"darker than the track", 20, Grey(0.1f), 0},
        {"on a keyframe", 20, Grey(0.8f), 1},
        {"no track", 21, Grey(0.9f), 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(editor.GetSourceBrightness(c.id, c.colour), c.expected, 1e-5);
    }
}

// --- Track files ---

TEST(KeyframeThemeFile, ReadsTracksFromAThemeFile)
{
    KeyframeThemeEditor editor;
    editor.SetColorKeyValue(3, 0.1f, KeyValue(0, 0, 0, 1, false)); // replaced by the file
    editor.SetColorKeyValue(9, 0, KeyValue(0, 1, 1, 1, false));    // not named: kept
    KeyframeThemeParser parser(editor);
    zarncore::xml::ParseXMLFile(DataFile("keyframe_theme.xml"), parser);

    // The size is asserted, not just expected, because the next line dereferences begin(), which
    // is undefined on an empty track.
    ASSERT_EQ(editor.GetColorTrack(3).size(), 1u);
    EXPECT_EQ(editor.GetColorTrack(3).begin()->first, 0.5f);
    ASSERT_EQ(editor.GetColorTrack(4).size(), 1u);
    EXPECT_EQ(editor.GetColorTrack(4).begin()->first, 0.25f); // the Theme's position, not its own
    EXPECT_EQ(editor.GetColorTrack(9).size(), 1u);
    EXPECT_TRUE(editor.GetColorTrack(6).begin()->second.hold);
    EXPECT_FALSE(editor.GetColorTrack(6).rbegin()->second.hold);
    EXPECT_FALSE(std::next(editor.GetColorTrack(6).begin())->second.hold); // "True" is not "true"
    ASSERT_EQ(editor.GetColorTrack(7).size(), 1u);
    EXPECT_EQ(editor.GetColorTrack(7).begin()->first, 0.5f); // blanks and trailing text around the number

    // The colours were computed at the end of the document.
    struct Case {
        const char* name;
        unsigned id;
        float brightness;
        ColorRGBA expected;
    } const cases[] = {
        {"one keyframe", 3, 0.5f, Grey(1)},
        {"inside a Theme", 4, 0.5f, ColorRGBA(0, 0, 0.5f, 0.5f)},
        {"blue into yellow", 5, 0.5f, ColorRGBA(0, 0.7f, 0.35f, 1)},
        {"blue into yellow at the start", 5, 0, ColorRGBA(0, 0, 0.4f, 1)},
        {"held", 6, 0.5f, Grey(0.2f)},
        {"after the held span", 6, 0.8f, Grey(0.5f)},
        {"defaults for the rest", 7, 0.5f, Grey(0.75f)},
        {"dropped keyframe still empties its track", 8, 0.5f, ColorRGBA(0, 0, 0, 1)},
        {"nested in an unknown element", 30, 0.5f, Grey(0.3f)},
        {"outside the table", 400, 0.25f, Grey(0.25f)},
        {"untracked", 11, 0.5f, Theme().GetColor(11)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor.SetBrightness(c.brightness);
        EXPECT_TRUE(Near(editor.GetColor(c.id), c.expected));
    }
}

TEST(KeyframeThemeFile, OneParserClearsEachIdOnce)
{
    KeyframeThemeEditor editor;
    KeyframeThemeParser parser(editor);
    Parse(parser, "<ThemeColors><KeyFrame name='3' t='0' v='0.1'/></ThemeColors>");
    // The parser remembers across documents which ids it has already emptied. The second text
    // therefore adds its keyframe at 1 beside the one at 0.
    Parse(parser, "<ThemeColors><KeyFrame name='3' t='1' v='0.9'/></ThemeColors>");
    EXPECT_EQ(editor.GetColorTrack(3).size(), 2u);

    // A new parser starts with no such memory, so it empties id 3 before adding its own keyframe
    // and one remains.
    KeyframeThemeParser other(editor);
    Parse(other, "<ThemeColors><KeyFrame name='3' t='0.5' v='0.5'/></ThemeColors>");
    EXPECT_EQ(editor.GetColorTrack(3).size(), 1u);
}

// The host's whole flow: read a file into an editor, install it, tell the
// controls, and move the brightness.
TEST(KeyframeThemeFile, InstalledEditorDrivesTheThemeLookups)
{
    // Drops any theme that is already installed, so the lookups below can only be answered by the
    // editor installed here.
    Theme::Terminate();
    int notified = 0;
    InstallThemeChangedFunction(boost::make_shared<ThemeChangedFunction>([&] { ++notified; }));

    // Created with new and handed to Theme::Initialize further down; the test doesn't delete it,
    // and ends the installation with Theme::Terminate.
    KeyframeThemeEditor* editor = new KeyframeThemeEditor;
    KeyframeThemeParser parser(*editor);
    Parse(parser,
          "<ThemeColors><Theme t='0'><KeyFrame name='282' v='0.1'/></Theme>"
          "<Theme t='1'><KeyFrame name='282' v='0.9'/></Theme></ThemeColors>");
    Theme::Initialize(editor);
    Theme::Get().NotifyThemeChanged();
    // Exactly one call in all: reading the file and installing the editor don't notify on their
    // own, so a host has to call NotifyThemeChanged itself.
    EXPECT_EQ(notified, 1);
    // No brightness has been set yet, so the editor stands at its initial 0.5: 0.1 + 0.5 * (0.9 -
    // 0.1) = 0.5.
    EXPECT_TRUE(Near(GetColor(282), Grey(0.5f)));
    EXPECT_EQ(GetIconType(), kIconTypeNormal);
    Theme::Get().SetBrightness(0.9f);
    // The free GetColor follows the installed editor at once: 0.1 + 0.9 * 0.8 = 0.82. The icon
    // type changes with the same call, from normal to dark.
    EXPECT_TRUE(Near(GetColor(282), Grey(0.82f)));
    EXPECT_EQ(GetIconType(), kIconTypeDark);
    Theme::Terminate();
}

// Elements the reader does not know are skipped wherever they stand, the
// root too.
TEST(KeyframeThemeFile, KeyframesUnderAnyRootAreRead)
{
    struct Case {
        const char* name;
        const char* xml;
        // Where the keyframe must land. The values used are exact in binary, so the test can
        // compare them with == and needs no tolerance.
        float position;
    } const cases[] = {
        {"another root", "<Colors><KeyFrame name='3' t='0.5' v='1'/></Colors>", 0.5f},
        {"a keyframe as the root", "<KeyFrame name='3' t='0.25' v='1'/>", 0.25f},
        {"a Theme as the root", "<Theme t='0.75'><KeyFrame name='3' v='1'/></Theme>", 0.75f},
        {"ThemeColors inside another root",
         "<Themes><ThemeColors><KeyFrame name='3' t='0' v='1'/></ThemeColors></Themes>", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyframeThemeEditor editor;
        KeyframeThemeParser parser(editor);
        Parse(parser, c.xml);
        ASSERT_EQ(editor.GetColorTrack(3).size(), 1u);
        EXPECT_EQ(editor.GetColorTrack(3).begin()->first, c.position);
        EXPECT_TRUE(Near(editor.GetColor(3), Grey(1))); // recomputed at the end of the document
    }
}

// Mutated copies of a track file either read or raise the library's errors:
// never a crash, a hang or another exception.
TEST(KeyframeThemeFile, MutatedFilesReadOrRaiseTheLibrarysErrors)
{
    const std::string base = ReadFileBytes(DataFile("keyframe_theme.xml").ToWString());
    // Without any bytes there would be nothing to mutate, and the loop would only repeat the case
    // of an empty file.
    ASSERT_FALSE(base.empty());
    // The fixed seed makes each run produce the same sequence, so a failure named by its
    // description can be repeated.
    MutatedInputs inputs(base, 20240611u);
    HangGuard guard(std::chrono::seconds(30));
    int read = 0, raised = 0;
    for (int i = 0; i < 2000; ++i) {
        const std::string text = inputs.Next();
        // A fresh editor and parser for each input keep one mutation from affecting the result of
        // the next.
        KeyframeThemeEditor editor;
        KeyframeThemeParser parser(editor);
        // The description is handed over before parsing starts, so that a hang can be tied to the
        // input that caused it.
        guard.Start(inputs.Description());
        try {
            // The bytes go in as they are, without the conversion to UTF-16 that Parse makes, so
            // mutations that break the encoding reach the reader too.
            zarncore::xml::ParseXML(text.data(), text.size(), parser);
            ++read;
        } catch (const zarncore::config::ZarnError& e) {
            // Two sources are allowed: the XML reader for text that is not well formed, and the
            // theme parser for well-formed text with unusable values. Any other pair ends the
            // test.
            const bool known = (e.GetFacility() == 105 && e.GetCode() == zarncore::xml::kXmlErrorMalformed) ||
                               (e.GetFacility() == 103 && e.GetCode() == kInvalidKeyframeThemeCode);
            ASSERT_TRUE(known) << inputs.Description() << " raised " << e.GetFacility() << "/" << e.GetCode();
            ++raised;
        } catch (const std::exception& e) {
            FAIL() << inputs.Description() << " raised a foreign exception: " << e.what();
        }
        guard.Done();
    }
    // Both outcomes must occur. If no input were read, or none rejected, the loop would have
    // exercised only one of the two paths.
    EXPECT_GT(read, 0);
    EXPECT_GT(raised, 0);
}

TEST(KeyframeThemeFile, MalformedFilesRaiseTheErrorAndKeepWhatWasRead)
{
    struct Case {
        const char* name;
        const char* xml;
        bool strict;
        // The pair tells the layers apart: 105 and 40 for broken XML, 103 and 10 for a keyframe
        // theme whose attributes are missing or not numbers.
        long facility, code;
    } const cases[] = {
        {"truncated", "<ThemeColors><KeyFrame name='3' t='0' v='0.5'/><KeyFr", false, 105, 40},
        {"unclosed root", "<ThemeColors><KeyFrame name='3' t='0' v='0.5'/>", false, 105, 40},
        {"mismatched end element", "<ThemeColors><KeyFrame name='3' t='0' v='0.5'></Theme></ThemeColors>", false,
         105, 40},
        {"empty", "", false, 105, 40},
        {"name not a number", "<ThemeColors><KeyFrame name='red' t='0' v='0.5'/></ThemeColors>", false, 103, 10},
        {"negative name", "<ThemeColors><KeyFrame name='-3' t='0' v='0.5'/></ThemeColors>", false, 103, 10},
        {"position not a number", "<ThemeColors><KeyFrame name='3' t='x' v='0.5'/></ThemeColors>", false, 103, 10},
        {"brightness not a number", "<ThemeColors><KeyFrame name='3' t='0' v=''/></ThemeColors>", false, 103, 10},
        {"hue not a number", "<ThemeColors><KeyFrame name='3' t='0' v='1' h='-'/></ThemeColors>", false, 103, 10},
        {"Theme position not a number", "<ThemeColors><Theme t='.'><KeyFrame name='3' v='1'/></Theme></ThemeColors>",
         false, 103, 10},
        {"overflowing number", "<ThemeColors><KeyFrame name='3' t='1e99' v='1'/></ThemeColors>", false, 103, 10},
        {"strict: no brightness", "<ThemeColors><KeyFrame name='3' t='0'/></ThemeColors>", true, 103, 10},
        {"strict: no position", "<ThemeColors><KeyFrame name='3' v='1'/></ThemeColors>", true, 103, 10},
        {"strict: text after a number", "<ThemeColors><KeyFrame name='3' t='0' v='0.5abc'/></ThemeColors>", true,
         103, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyframeThemeEditor editor;
        // Strictness belongs to the editor, not to the parser, and is set before anything is
        // parsed. It turns missing attributes and text after a number into errors.
        editor.SetStrictMode(c.strict);
        // None of the texts names id 1, so its track must survive. Id 2 starts at brightness 1 and
        // is replaced by the good keyframe, which makes the replacement visible.
        editor.SetColorKeyValue(1, 0, KeyValue(0, 0, 1, 1, false));
        editor.SetColorKeyValue(2, 0, KeyValue(0, 0, 1, 1, false));
        KeyframeThemeParser parser(editor);
        // A good keyframe ahead of the fault.
        const std::string xml = c.xml;
        // 13 is the length of "<ThemeColors>", so the good keyframe goes in right behind the
        // root's start tag. The empty text has no such tag and is parsed unchanged.
        const std::string::size_type rootEnd = xml.find("<ThemeColors>") == 0 ? 13 : std::string::npos;
        const std::string withGood =
            rootEnd == std::string::npos ? xml
                                         : xml.substr(0, rootEnd) + "<KeyFrame name='2' t='0' v='0.25'/>" +
                                               xml.substr(rootEnd);
        EXPECT_TRUE(RaisesError([&] { Parse(parser, withGood.c_str()); }, c.facility, c.code));
        EXPECT_EQ(editor.GetColorTrack(1).size(), 1u);
        if (rootEnd != std::string::npos) {
            ASSERT_EQ(editor.GetColorTrack(2).size(), 1u);
            // 0.25 and not the initial 1: id 2 was emptied and refilled before the fault was met,
            // and the error doesn't roll that back.
            EXPECT_EQ(editor.GetColorTrack(2).begin()->second.v, 0.25f);
        }
        // The parser stays usable.
        Parse(parser, "<ThemeColors><KeyFrame name='3' t='0' v='0.5'/></ThemeColors>");
        EXPECT_TRUE(Near(editor.GetColor(3), Grey(0.5f)));
    }

    // Not strict: keyframes without their required attributes are skipped.
    KeyframeThemeEditor editor;
    KeyframeThemeParser parser(editor);
    // Each keyframe lacks a different attribute: the brightness, the position and the name. A
    // position may also come from an enclosing Theme, but there is none here.
    Parse(parser, "<ThemeColors><KeyFrame name='3' t='0'/><KeyFrame name='4' v='1'/><KeyFrame t='0' v='1'/>"
                  "</ThemeColors>");
    EXPECT_TRUE(editor.GetColorTrack(3).empty());
    EXPECT_TRUE(editor.GetColorTrack(4).empty());
}

TEST(KeyframeThemeFile, TheErrorKeyNamesTheFault)
{
    KeyframeThemeEditor editor;
    KeyframeThemeParser parser(editor);
    try {
        Parse(parser, "<ThemeColors><KeyFrame name='red' t='0' v='0.5'/></ThemeColors>");
        // Reached only when Parse returns normally, so a missing error cannot slip past the checks
        // in the handler.
        FAIL() << "raised nothing";
    } catch (const zarncore::config::ZarnError& e) {
        // The key is a fixed string that carries the default text with its ^0 placeholder still in
        // it. The offending value appears only in the message.
        EXPECT_EQ(std::string(e.GetKey()), "$$$/zarnui/ui/Error/InvalidKeyframeTheme=Not a valid keyframe theme file: ^0.");
        const std::string message = zarncore::utility::UTF16to8(e.GetMessage());
        // Searches for the quoted value instead of comparing the whole message, so the wording
        // around it can change without breaking the test.
        EXPECT_NE(message.find("\"red\""), std::string::npos) << message;
    }
}
