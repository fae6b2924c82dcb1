// The level meter: amplitudes on the 48 dB scale, the fall-back whatever
// rates the host sets, the strips each update repaints (checked against
// every pixel that changes), the clip indicator and its clicks, the dB
// tooltip, the look read back from pixels in the test theme's colours, a
// theme change, and meters too large to cache.
#include "ControlTestSupport.h"
#include "MeterTestSupport.h"

#include "Localizer.h"
#include "UI_LevelMeter.h"
#include "UI_MouseEvent.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::controls::LevelMeterClipResetFunction;
using zarnui::controls::LevelMeterContextMenuFunction;
using zarnui::controls::UI_LevelMeter;

namespace {

// Take() on the wrapped meter hands over the areas invalidated since the previous Take() and
// forgets them, as texts of the form "(x, y, width, height)" or "all" for the whole meter.
// IsInvalidated() reads the same record, so it has to be asked before Take() empties it.
typedef Logging<UI_LevelMeter> Meter;
typedef intrusive_ptr<Meter> MeterP;

// NaN and infinity serve both as signal values, which the meter must map onto its scale, and as
// settings, which some setters accept and others refuse.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// The amplitude whose meter position is p.
float AmplitudeAt(float position)
{
    // Inverts level = (20 * log10(amplitude) + 48) / 48. Position 1 gives 0 dB and amplitude 1;
    // position 0.5 gives -24 dB and about 0.063; position 0 gives -48 dB and about 0.00398. Tests
    // use it to place the bar end on a chosen pixel, as in AmplitudeAt(50.2f / 96).
    return std::pow(10.0f, (position * 48.0f - 48.0f) / 20.0f);
}

// Gives the tests below meters of known size whose invalidation record starts empty, and a way to
// draw one and read its pixels.
class LevelMeterTest : public GdiDrawingTest {
protected:
    // A meter of 20 x 100 (vertical) or 100 x 20 (horizontal).
    MeterP NewMeter(bool vertical = true, float width = 20, float height = 100)
    {
        // For a horizontal meter the two sizes swap places: width is then the thickness and height
        // the length, so NewMeter(false, 20, 300) is 300 wide and 20 high. Take() comes last
        // because it throws away what the setup itself invalidated; a test's first Take() then
        // reports the test's own changes.
        MeterP meter(new Meter);
        meter->SetOrientation(vertical);
        meter->UI_SetLocalRectF(vertical ? RectT<float>(0, 0, width, height) : RectT<float>(0, 0, height, width));
        meter->UI_Show(true);
        meter->Take();
        return meter;
    }
    // Draws the whole meter at its present size, whatever has been invalidated, so the result is
    // what a full repaint would show.
    Look LookOf(const MeterP& meter)
    {
        const RectT<float> r = meter->UI_GetLocalRectF(false);
        return Look(Supplier(), *meter, int(r.width), int(r.height));
    }

    // As a fixture member it exists before the test body runs and outlives the meters held in the
    // body's local variables.
    TestNodeManager manager;
};

} // namespace

// Levels outside 0 to 1 are clamped and NaN counts as silence. 0.00398 lies a hair under -48 dB
// and would give about -0.00005 unclamped, which the tolerance of 0.00001 would catch. An
// amplitude of 0.5 is -6.02 dB, so its level is 41.98 / 48, about 0.875.
TEST_F(LevelMeterTest, AmplitudesMapOntoTheFortyEightDecibelScale)
{
    struct Case {
        const char* name;
        float amplitude;
        float level;
    } cases[] = {
        {"0 dBFS", 1.0f, 1.0f},
        {"-48 dB", 0.00398f, 0.0f},
        {"above full scale", 2.0f, 1.0f},
        {"negative", -1.0f, 0.0f},
        {"not a number", kNaN, 0.0f},
        {"infinite", kInf, 1.0f},
        {"-6 dB", 0.5f, (20 * std::log10(0.5f) + 48) / 48},
        {"silence", 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new meter for each case, since a level falls gradually: on a meter left at 1 by the
        // case before, silence would read 0.98333 instead of 0.
        MeterP meter = NewMeter();
        meter->SetLevel(c.amplitude);
        EXPECT_NEAR(meter->GetLevel(), c.level, 1e-5f);
    }
}

// The default rates are 20 dB a second at 25 updates a second, so one update takes off 0.8 dB, and
// 0.8 / 48 is a sixtieth of the scale.
TEST_F(LevelMeterTest, AStoppedSignalFallsBackASixtiethOfTheScalePerUpdate)
{
    MeterP meter = NewMeter();
    meter->SetLevel(1.0f);
    meter->SetLevel(0);
    EXPECT_NEAR(meter->GetLevel(), 0.98333f, 1e-5f);
    // One fall has happened above and 58 follow here, which leaves a sixtieth. The 60th must then
    // land on exactly 0, with no rounding residue, because the comparison below has no tolerance.
    for (int i = 1; i < 59; ++i)
        meter->SetLevel(0);
    EXPECT_GT(meter->GetLevel(), 0.0f);
    meter->SetLevel(0);
    EXPECT_EQ(meter->GetLevel(), 0.0f);
    // It rises at once.
    meter->SetLevel(0.5f);
    EXPECT_NEAR(meter->GetLevel(), (20 * std::log10(0.5f) + 48) / 48, 1e-5f);
}

// One silent update lowers the level by fallback / updates / 48, and the table drives that
// quotient to its extremes. 20 / 0 and 3e38 / 1e-38 become infinite and empty the bar at once; 20
// / infinity and 1e-38 / 3e38 become 0 and hold it. 0 / 0 and infinity / infinity are NaN and
// count as a complete fall.
TEST_F(LevelMeterTest, TheLevelStaysOnTheScaleWhateverRatesTheHostSets)
{
    struct Case {
        const char* name;
        float fallback;
        float updates;
        float afterOneFall; // after a full level and one silent update
    } cases[] = {
        {"20 dB a second at 25 updates", 20, 25, 0.98333f},
        {"no updates a second", 20, 0, 0},
        {"0 over 0", 0, 0, 0},
        {"no release", 0, 25, 1},
        {"an infinite release", kInf, 25, 0},
        {"infinitely many updates", 20, kInf, 1},
        {"both infinite", kInf, kInf, 0},
        {"a huge release at a tiny rate", 3e38f, 1e-38f, 0},
        {"a tiny release at a huge rate", 1e-38f, 3e38f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeterP meter = NewMeter();
        meter->SetFallbackAndUpdateRate(c.fallback, c.updates);
        // The rates read back exactly as they were set, even where the fall derived from them had
        // to be limited.
        EXPECT_EQ(meter->GetFallbackdBPerSecond(), c.fallback);
        EXPECT_EQ(meter->GetUpdatesPerSecond(), c.updates);
        meter->SetLevel(1.0f);
        meter->SetLevel(0);
        EXPECT_NEAR(meter->GetLevel(), c.afterOneFall, 1e-5f);
        // Rises, falls and a NaN in turn, so that a level spoilt by one update would show in the
        // next. The check is written as two comparisons because both are false for NaN, which
        // therefore fails it too.
        for (float amplitude : {0.7f, 0.0f, 1.0f, 0.01f, kNaN, 0.0f}) {
            meter->SetLevel(amplitude);
            EXPECT_TRUE(meter->GetLevel() >= 0 && meter->GetLevel() <= 1) << meter->GetLevel();
        }
    }
}

// Positive infinity is missing from this table on purpose: the test above shows it is accepted for
// either rate, while negative infinity is refused like other negative numbers.
TEST_F(LevelMeterTest, RatesThatAreNoNumbersOrNegativeAreRefusedAndChangeNothing)
{
    MeterP meter = NewMeter();
    meter->SetLevel(1.0f);
    const std::pair<float, float> refused[] = {{kNaN, 25}, {20, kNaN}, {-1, 25}, {20, -25}, {-kInf, 25}};
    for (const auto& rates : refused) {
        SCOPED_TRACE(std::to_string(rates.first) + " dB a second at " + std::to_string(rates.second));
        EXPECT_TRUE(RaisesError([&] { meter->SetFallbackAndUpdateRate(rates.first, rates.second); }, 105, 25));
        EXPECT_EQ(meter->GetFallbackdBPerSecond(), 20.0f);
        EXPECT_EQ(meter->GetUpdatesPerSecond(), 25.0f);
    }
    // The getters could still look right if the fall per update had been recalculated before the
    // refusal. One silent update taking 1 to 0.98333 shows that the working rate is untouched too.
    meter->SetLevel(0);
    EXPECT_NEAR(meter->GetLevel(), 0.98333f, 1e-5f);
}

// At the default indicator size the scale of a 100 pixel meter is 96 pixels long. One fall from
// full moves the end by 96 / 60, or 1.6 pixels, and the strip spans the old and the new end with a
// little to spare. The spare may reach outside the meter: (0, 3, 20, 98) ends at row 101 of 100.
TEST_F(LevelMeterTest, LevelUpdatesInvalidateOnlyTheStripThatChanged)
{
    // An empty strip list means the update must request no repaint at all.
    struct Step {
        float amplitude;
        Strips strips;
    };
    struct Case {
        const char* name;
        bool vertical;
        std::vector<Step> steps;
    } cases[] = {
        {"vertical, full then one fall",
         true,
         {{1.0f, {"(0, 3, 20, 98)"}}, {0.0f, {"(0, 3, 20, 4)"}}}},
        {"horizontal, full then one fall",
         false,
         {{1.0f, {"(0, 0, 97, 20)"}}, {0.0f, {"(94, 0, 3, 20)"}}}},
        // Bar ends 50.2, 50.9 (50.4) and 51.3 of the 96 pixels: the second
        // moves less than a pixel from the first, and the bar as drawn (95
        // pixels long vertically, rounded) stays; the third adds up to one.
        {"vertical, a slow drift",
         true,
         {{AmplitudeAt(50.2f / 96), {"(0, 49, 20, 52)"}},
          {AmplitudeAt(50.9f / 96), {}},
          {AmplitudeAt(51.3f / 96), {"(0, 48, 20, 3)"}}}},
        {"horizontal, a slow drift",
         false,
         {{AmplitudeAt(50.2f / 96), {"(0, 0, 51, 20)"}},
          {AmplitudeAt(50.4f / 96), {}},
          {AmplitudeAt(51.3f / 96), {"(50, 0, 2, 20)"}}}},
        {"the same level again", true, {{1.0f, {"(0, 3, 20, 98)"}}, {1.0f, {}}}},
        // Bar ends 50.4 then 50.6: less than a pixel, but the drawn bar
        // (rounded) grows from 50 to 51 pixels.
        {"horizontal, the drawn bar crosses a pixel",
         false,
         {{AmplitudeAt(50.4f / 96), {"(0, 0, 51, 20)"}}, {AmplitudeAt(50.6f / 96), {"(49, 0, 3, 20)"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeterP meter = NewMeter(c.vertical);
        // The steps of a case build on one another, because a strip depends on where the bar end
        // was last painted and not just on the level before. In the drifts the last step alone
        // moves the end by less than a pixel, yet it has to repaint. Taking the strips after each
        // step keeps them apart.
        for (const Step& step : c.steps) {
            meter->SetLevel(step.amplitude);
            EXPECT_EQ(meter->Take(), step.strips) << "level " << meter->GetLevel();
        }
    }
}

// Plays the part of a screen that repaints invalidated pixels and nothing else. A pixel that
// differs between two full drawings but lies in no strip would stay stale there, so it is counted
// as an error. This holds the strips to what is really drawn, without relying on hand-worked
// coordinates.
TEST_F(LevelMeterTest, EveryPixelALevelChangeAltersLiesInAnInvalidatedStrip)
{
    struct Case {
        const char* name;
        bool vertical;
        std::function<void(Meter&)> before; // between the first level and the run
    } cases[] = {
        {"vertical", true, [](Meter&) {}},
        {"horizontal", false, [](Meter&) {}},
        {"vertical, peak clipped", true, [](Meter& m) { m.SetPeakClipped(true); }},
        {"horizontal, indicator hidden", false, [](Meter& m) { m.SetShowClipIndicator(false); }},
        {"made twice as tall", true, [](Meter& m) { m.UI_SetLocalRectF(RectT<float>(0, 0, 20, 200)); }},
        {"made narrower", false, [](Meter& m) { m.UI_SetLocalRectF(RectT<float>(0, 0, 60, 20)); }},
        {"turned horizontal", true,
         [](Meter& m) {
             m.UI_SetLocalRectF(RectT<float>(0, 0, 100, 100));
             m.SetOrientation(false);
         }},
        {"indicator enlarged", true, [](Meter& m) { m.SetClipIndicatorSize(9); }},
    };
    // Rises, falls of a pixel or two, a long fall, jumps and creeping drifts.
    std::vector<float> run = {0.8f, 0.83f, 0.0f, 0.0f, 0.0f, 1.0f, 0.5f, 0.51f, 0.52f, 0.9f};
    // These silent updates take two thirds off the scale. From the level of amplitude 0.9, about
    // 0.98, the bar sinks to about 0.31, below the 0.4 where the drift starts, so that each drift
    // step is a rise.
    for (int i = 0; i < 40; ++i)
        run.push_back(0.0f);
    // A step of 0.003 is about 0.29 of a pixel on a 96 pixel scale, so several updates must add up
    // before the bar end moves by a whole one.
    for (int i = 0; i < 12; ++i)
        run.push_back(AmplitudeAt(0.4f + 0.003f * float(i)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeterP meter = NewMeter(c.vertical);
        // The full level comes before the change of size or direction, so the meter already has a
        // bar end in the old geometry. If that end were still used after the change, the strips of
        // the run would be in the wrong place.
        meter->SetLevel(1.0f);
        c.before(*meter);
        // Drops what the change itself invalidated; the full drawing below stands for the repaint
        // that would have followed it.
        meter->Take();
        const RectT<float> r = meter->UI_GetLocalRectF(false);
        const int w = int(r.width), h = int(r.height);
        std::vector<Argb> shown = LookOf(meter).Area(0, 0, w, h);
        int step = 0;
        for (float amplitude : run) {
            ++step;
            // The order matters here: the drawing and IsInvalidated() belong to this update, and
            // Take() must follow them, or the strips would be gone before they are checked.
            meter->SetLevel(amplitude);
            const std::vector<Argb> now = LookOf(meter).Area(0, 0, w, h);
            int outside = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (now[std::size_t(y * w + x)] != shown[std::size_t(y * w + x)] && !meter->IsInvalidated(x, y))
                        ++outside;
            EXPECT_EQ(outside, 0) << "step " << step << ", level " << meter->GetLevel();
            meter->Take();
            // What the screen shows: only the invalidated pixels were painted.
            shown = now;
        }
    }
}

// Reset has to forget the painted bar end along with the level. If the end were kept at full, the
// next full level would look unchanged and invalidate nothing, leaving the bar invisible.
TEST_F(LevelMeterTest, ResetEmptiesTheBarAndTheNextFullLevelShowsItAgain)
{
    MeterP meter = NewMeter();
    meter->SetLevel(1.0f);
    meter->Take();
    meter->Reset();
    EXPECT_EQ(meter->GetLevel(), 0.0f);
    EXPECT_EQ(meter->Take(), Strips{"all"});
    // After the whole repaint the bar starts from empty again.
    meter->SetLevel(1.0f);
    EXPECT_EQ(meter->Take(), Strips{"(0, 3, 20, 98)"});
    EXPECT_EQ(LookOf(meter).At(10, 20), Opaque(266)); // the lit caution zone
    // And falls from full.
    meter->SetLevel(0);
    EXPECT_NEAR(meter->GetLevel(), 0.98333f, 1e-5f);
}

// The cases share one meter and run in order, each starting from the size the one before left: 4
// stays through three ignored or equal values, then becomes 6, then 2.
TEST_F(LevelMeterTest, ClipIndicatorSizesBelowTwoAreIgnoredAndOthersRedrawTheMeter)
{
    MeterP meter = NewMeter();
    EXPECT_EQ(meter->GetClipIndicatorSize(), zarnui::controls::kDefaultClipIndicatorSize);
    struct Case {
        const char* name;
        unsigned long size;
        unsigned long after;
        Strips strips;
    } cases[] = {
        {"1", 1, 4, {}},
        {"0", 0, 4, {}},
        {"the size it has", 4, 4, {}},
        {"6", 6, 6, {"all"}},
        {"2", 2, 2, {"all"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        meter->SetClipIndicatorSize(c.size);
        EXPECT_EQ(meter->GetClipIndicatorSize(), c.after);
        EXPECT_EQ(meter->Take(), c.strips);
    }
    // A negative size come through the unsigned conversion.
    for (long negative : {-1L, -4L, LONG_MIN}) {
        SCOPED_TRACE(negative);
        EXPECT_TRUE(RaisesError([&] { meter->SetClipIndicatorSize(static_cast<unsigned long>(negative)); }, 105, 25));
        EXPECT_EQ(meter->GetClipIndicatorSize(), 2u);
        EXPECT_TRUE(meter->Take().empty());
    }
    // One larger than the meter leaves no bar to draw, and draws.
    meter->SetClipIndicatorSize(500);
    meter->SetLevel(1.0f);
    EXPECT_EQ(meter->GetLevel(), 1.0f);
    EXPECT_NO_THROW(LookOf(meter));
}

// Finite thresholds off the scale are stored as given, and the limiting happens when the zones are
// laid out: 2 reads back as 2. Setting the value already held requests no repaint.
TEST_F(LevelMeterTest, ThresholdsThatAreNoNumbersAreRefusedAndOthersKeptInsideTheMeter)
{
    MeterP meter = NewMeter();
    for (float bad : {kNaN, kInf, -kInf}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(RaisesError([&] { meter->SetCautionThreshold(bad); }, 105, 25));
        EXPECT_TRUE(RaisesError([&] { meter->SetWarningThreshold(bad); }, 105, 25));
        EXPECT_EQ(meter->GetCautionThreshold(), 0.625f);
        EXPECT_EQ(meter->GetWarningThreshold(), 0.9375f);
        EXPECT_TRUE(meter->Take().empty());
    }
    meter->SetCautionThreshold(0.625f);
    EXPECT_TRUE(meter->Take().empty());
    // A warning zone past the top and a caution zone below the bottom: the
    // whole trough is the caution zone.
    meter->SetWarningThreshold(2);
    meter->SetCautionThreshold(-1);
    // One entry for each of the two setters.
    EXPECT_EQ(meter->Take(), (Strips{"all", "all"}));
    EXPECT_EQ(meter->GetWarningThreshold(), 2.0f);
    meter->SetLevel(1.0f);
    Look look = LookOf(meter);
    // With the default thresholds row 8 would be in the warning zone and rows 50 and 90 in the
    // normal zone, so the caution colour in all three shows that both limits moved.
    for (int y : {8, 50, 90}) {
        SCOPED_TRACE(y);
        EXPECT_EQ(look.At(10, y), Opaque(266));
    }
}

// The strip of a horizontal meter is 5 pixels wide although the indicator size is 4. Hiding the
// indicator does not shrink the strip, and setting the flag to the value it has invalidates
// nothing.
TEST_F(LevelMeterTest, PeakClippedInvalidatesTheClipAreaOnly)
{
    struct Case {
        const char* name;
        bool vertical;
        bool shown;
        const char* strip;
    } cases[] = {
        {"vertical", true, true, "(0, 0, 20, 4)"},
        {"horizontal", false, true, "(95, 0, 5, 20)"},
        {"vertical, indicator hidden", true, false, "(0, 0, 20, 4)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeterP meter = NewMeter(c.vertical);
        meter->SetShowClipIndicator(c.shown);
        // Hiding the indicator may invalidate the meter by itself, so that is cleared before the
        // flag is changed.
        meter->Take();
        meter->SetPeakClipped(true);
        EXPECT_TRUE(meter->IsPeakClipped());
        EXPECT_EQ(meter->Take(), Strips{c.strip});
        meter->SetPeakClipped(true);
        EXPECT_TRUE(meter->Take().empty());
        meter->SetPeakClipped(false);
        EXPECT_FALSE(meter->IsPeakClipped());
        EXPECT_EQ(meter->Take(), Strips{c.strip});
    }
}

// The two directions measure differently. Vertically 0 dB is at row 5 and 95 rows span the scale:
// row 52 gives -47 / 95 * 48, or -23.75 dB. Horizontally 96 columns span it from the left: column
// 50 gives 50 / 96 * 48 - 48, or -23 dB. With the indicator hidden, the vertical "Over" area is
// still one row high.
TEST_F(LevelMeterTest, TheTooltipShowsTheDecibelsUnderThePointer)
{
    struct Case {
        const char* name;
        bool vertical;
        bool shown;
        float x, y;
        const wchar_t* text;
    } cases[] = {
        {"the top row", true, true, 10, 0, L"Over"},
        {"the fifth row", true, true, 10, 4, L"Over"},
        {"just below the clip area", true, true, 10, 5, L"0 dB"},
        {"the middle", true, true, 10, 52, L"-23.75 dB"},
        {"the last row", true, true, 10, 99, L"-47.49 dB"},
        {"the top row, indicator hidden", true, false, 10, 0, L"Over"},
        {"the second row, indicator hidden", true, false, 10, 1, L"0 dB"},
        {"horizontal, the left end", false, true, 0, 10, L"-48 dB"},
        {"horizontal, the middle", false, true, 50, 10, L"-23 dB"},
        {"horizontal, the bar's end", false, true, 96, 10, L"0 dB"},
        {"horizontal, the clip area", false, true, 97, 10, L"Over"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeterP meter = NewMeter(c.vertical);
        meter->SetShowClipIndicator(c.shown);
        // The move sets the tooltip text but is reported as not handled.
        EXPECT_FALSE(meter->UI_DoMouseEvent(meter.get(), Mouse(MouseEvent::kActionMove, c.x, c.y, 0, 0)));
        EXPECT_EQ(meter->UI_GetToolTip(), UTF16String(c.text));
    }
    // "Over" is the host's translation when it has one.
    zarncore::config::Localizer& localizer = zarncore::config::Localizer::Get();
    localizer.SetTranslation("zarnui/controls/UI_LevelMeter/Over", UTF16String(L"Clipping"));
    MeterP meter = NewMeter();
    meter->UI_DoMouseEvent(meter.get(), Mouse(MouseEvent::kActionMove, 10, 1, 0, 0));
    // The translation is gone before the tooltip is read, so the text must have been looked up
    // during the mouse move and kept.
    localizer.RemoveTranslation("zarnui/controls/UI_LevelMeter/Over");
    EXPECT_EQ(meter->UI_GetToolTip(), UTF16String(L"Clipping"));
}

// The steps share one meter, with the indicator lit until the single left click. The steps before
// it must therefore leave it lit, and the last one shows that the reset callback runs even when
// there is nothing to put out.
TEST_F(LevelMeterTest, ALeftClickPutsTheIndicatorOutAndARightClickAsksForTheContextMenu)
{
    MeterP meter = NewMeter();
    Log log;
    // The callbacks capture a plain pointer. The meter owns its callbacks, so a counted pointer to
    // the meter inside one would form a cycle and the meter would never be destroyed.
    Meter* raw = meter.get();
    // The entry says "while lit" if the flag is still set during the call. The steps expect a bare
    // "reset", so the meter has to clear the flag before it calls back.
    meter->SetClipIndicatorResetCallback(boost::make_shared<LevelMeterClipResetFunction>(
        [&log, raw](intrusive_ptr<UI_LevelMeter> m) {
            log.push_back(std::string("reset") + (m.get() == raw ? "" : " of another meter") +
                          (m->IsPeakClipped() ? " while lit" : ""));
        }));
    meter->SetContextMenuHandlerCallback(boost::make_shared<LevelMeterContextMenuFunction>(
        [&log, raw](intrusive_ptr<UI_LevelMeter> m, const MouseEvent& e) {
            log.push_back("menu" + std::string(m.get() == raw ? "" : " of another meter") + " button " +
                          std::to_string(e.GetButton()));
        }));
    meter->SetPeakClipped(true);
    struct Step {
        const char* name;
        MouseEvent event;
        bool handled;
        bool clippedAfter;
        Log log;
    } steps[] = {
        {"a right click", Mouse(MouseEvent::kActionDown, 5, 5, MouseEvent::kRightButton), true, true, {"menu button 4"}},
        {"a left double click", Mouse(MouseEvent::kActionDown, 5, 5, MouseEvent::kLeftButton, 2), false, true, {}},
        {"a left release", Mouse(MouseEvent::kActionUp, 5, 5), false, true, {}},
        {"a middle click", Mouse(MouseEvent::kActionDown, 5, 5, MouseEvent::kMiddleButton), false, true, {}},
        {"a left click", Mouse(MouseEvent::kActionDown, 5, 5), true, false, {"reset"}},
        {"a left click on a dark indicator", Mouse(MouseEvent::kActionDown, 5, 5), true, false, {"reset"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        log.clear();
        EXPECT_EQ(meter->UI_DoMouseEvent(meter.get(), s.event), s.handled);
        EXPECT_EQ(meter->IsPeakClipped(), s.clippedAfter);
        EXPECT_EQ(log, s.log);
    }
    // A callback may replace itself while it runs; without one a click
    // still puts the indicator out.
    meter->SetClipIndicatorResetCallback(
        boost::make_shared<LevelMeterClipResetFunction>([&log](intrusive_ptr<UI_LevelMeter> m) {
            // The function drops the meter's reference to itself first and uses its captured log
            // afterwards. That works only if the meter keeps the function alive until the call
            // returns.
            m->SetClipIndicatorResetCallback(zarnui::controls::LevelMeterClipResetFunctionP());
            log.push_back("removed itself");
        }));
    meter->SetPeakClipped(true);
    log.clear();
    meter->UI_DoMouseEvent(meter.get(), Mouse(MouseEvent::kActionDown, 5, 5));
    meter->SetPeakClipped(true);
    meter->UI_DoMouseEvent(meter.get(), Mouse(MouseEvent::kActionDown, 5, 5));
    EXPECT_EQ(log, Log{"removed itself"});
    EXPECT_FALSE(meter->IsPeakClipped());
}

TEST_F(LevelMeterTest, TheLookShowsTheBarTheZonesAndTheClipIndicator)
{
    // kTrough and kCaution are compared with theme colours. kLit asks for an opaque pixel that
    // differs from the same pixel of an empty meter, and kAsEmpty for one that equals it.
    enum Expect { kTrough, kCaution, kLit, kAsEmpty };
    // The default thresholds, 0.625 and 0.9375, put the caution zone of a vertical meter roughly
    // between rows 40 and 10, and that of a horizontal one between columns 60 and 90. At half
    // level the bar is 48 pixels long, so row 70 is inside it and row 40 above it. The kAsEmpty
    // cases show that a full horizontal bar is drawn short of columns 94 and 95.
    struct Case {
        const char* name;
        bool vertical;
        float amplitude;
        bool peak;
        int x, y;
        Expect expect;
    } cases[] = {
        {"empty, the caution zone", true, 0, false, 10, 20, kTrough},
        {"empty, the normal zone", true, 0, false, 10, 70, kTrough},
        {"empty, the clip area", true, 0, false, 10, 2, kTrough},
        {"full, the caution zone", true, 1, false, 10, 20, kCaution},
        {"full, the normal zone", true, 1, false, 10, 70, kLit},
        {"full, the warning zone", true, 1, false, 5, 8, kLit},
        {"full, the clip area stays dark", true, 1, false, 10, 2, kTrough},
        {"empty and peak clipped, the clip area", true, 0, true, 10, 2, kLit},
        {"half, below the bar end", true, AmplitudeAt(0.5f), false, 10, 70, kLit},
        {"half, above the bar end", true, AmplitudeAt(0.5f), false, 10, 40, kTrough},
        {"horizontal full, the caution zone", false, 1, false, 70, 10, kCaution},
        {"horizontal full, the normal zone", false, 1, false, 20, 10, kLit},
        {"horizontal full, 6 pixels from the end", false, 1, false, 94, 10, kAsEmpty},
        {"horizontal full, 5 pixels from the end", false, 1, false, 95, 10, kAsEmpty},
        {"horizontal peak clipped, the clip area", false, 0, true, 97, 10, kLit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The comparison meter has the same direction and size and gets no signal, so any
        // difference at the pixel comes from the level or the clip flag.
        MeterP empty = NewMeter(c.vertical);
        MeterP meter = NewMeter(c.vertical);
        meter->SetLevel(c.amplitude);
        meter->SetPeakClipped(c.peak);
        const Argb pixel = LookOf(meter).At(c.x, c.y);
        const Argb emptyPixel = LookOf(empty).At(c.x, c.y);
        switch (c.expect) {
        case kTrough:
            EXPECT_EQ(ArgbText(pixel), ArgbText(Opaque(259)));
            break;
        case kCaution:
            EXPECT_EQ(ArgbText(pixel), ArgbText(Opaque(266)));
            break;
        case kLit:
            EXPECT_NE(ArgbText(pixel), ArgbText(emptyPixel));
            EXPECT_EQ(pixel >> 24, 0xFFu);
            break;
        case kAsEmpty:
            EXPECT_EQ(ArgbText(pixel), ArgbText(emptyPixel));
            break;
        }
    }
}

TEST_F(LevelMeterTest, AThemeChangeRedrawsTheCachedLooksInTheNewColours)
{
    MeterP meter = NewMeter();
    meter->SetLevel(1.0f);
    // These first drawings are needed: they make the meter build its looks in the old colours.
    // Without them the later drawing would be the first one and would show the new colours even if
    // the cache were never renewed.
    EXPECT_EQ(LookOf(meter).At(10, 20), Opaque(266));
    EXPECT_EQ(LookOf(meter).At(10, 2), Opaque(259));
    const ColorRGBA caution(0.1f, 0.9f, 0.2f, 1), trough(0.9f, 0.1f, 0.3f, 1);
    mTheme.Get().SetColor(266, caution);
    mTheme.Get().SetColor(259, trough);
    // Clears the record so that the "all" below can come from the notification alone.
    meter->Take();
    zarnui::ui::Theme::Get().NotifyThemeChanged();
    EXPECT_EQ(meter->Take(), Strips{"all"});
    Look look = LookOf(meter);
    EXPECT_EQ(ArgbText(look.At(10, 20)), ArgbText(ToArgb(caution)));
    EXPECT_EQ(ArgbText(look.At(10, 2)), ArgbText(ToArgb(trough)));
}

// Each meter is drawn once and destroyed at the end of its round. A registration left behind would
// make the notification call into freed memory, while the surviving meter must still be told
// exactly once.
TEST_F(LevelMeterTest, DestroyedMetersAreNeverCalledByTheTheme)
{
    MeterP kept = NewMeter();
    for (int i = 0; i < 100; ++i) {
        MeterP gone = NewMeter();
        LookOf(gone);
    }
    zarnui::ui::Theme::Get().NotifyThemeChanged();
    EXPECT_EQ(kept->Take(), Strips{"all"});
}

TEST_F(LevelMeterTest, MetersTooLargeToCacheDrawTheirLookStraight)
{
    intrusive_ptr<SupplyingParent> parent(new SupplyingParent(Supplier()));
    MeterP huge(new Meter);
    // The meter joins a parent that has a drawing supplier before it is resized, so the supplier
    // is already within reach when the huge size arrives.
    parent->ChildPushBack(huge);
    // Two cached looks of this size would take 80 GB.
    EXPECT_NO_THROW(huge->UI_SetLocalRectF(RectT<float>(0, 0, 100000, 100000)));
    // The 64 x 64 canvas shows just the top left corner of the meter, which keeps the test itself
    // small.
    EXPECT_EQ(ArgbText(Look(Supplier(), *huge, 64, 64).At(30, 50)), ArgbText(Opaque(259)));
    // The warning zone takes the top 0.0625 of the scale, about 6250 rows here, so row 50 is well
    // inside it.
    huge->SetLevel(1.0f);
    // The warning zone reaches thousands of rows down from the top.
    const Argb lit = Look(Supplier(), *huge, 64, 64).At(30, 50);
    EXPECT_NE(ArgbText(lit), ArgbText(Opaque(259)));
    EXPECT_EQ(lit >> 24, 0xFFu);

    // Drawn straight just over the bound, the look is the cached one's just
    // under it.
    for (float amplitude : {0.0f, 1.0f}) {
        SCOPED_TRACE(amplitude);
        // 20 x 52429 is 1048580 pixels and 20 x 52428 is 1048560, so the two lengths straddle
        // 1048576, or 2 to the power 20. If the limit for caching moves, these lengths must move
        // with it, or both meters would take the same path and the comparison would prove nothing.
        MeterP over = NewMeter(false, 20, 52429);
        MeterP under = NewMeter(false, 20, 52428);
        over->SetLevel(amplitude);
        under->SetLevel(amplitude);
        const std::vector<Argb> a = Look(Supplier(), *over, 64, 20).Area(0, 0, 64, 20);
        const std::vector<Argb> b = Look(Supplier(), *under, 64, 20).Area(0, 0, 64, 20);
        // Counts colour channels, not pixels, and lets each differ by up to 2 of 255, since
        // drawing straight and copying a cached look may round differently.
        int differing = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            for (int shift : {0, 8, 16, 24})
                if (std::abs(int(a[i] >> shift & 0xFF) - int(b[i] >> shift & 0xFF)) > 2)
                    ++differing;
        EXPECT_EQ(differing, 0);
    }
}

// A context needs both a surface and a supplier. The canvas is there so that the third context
// lacks nothing but the supplier.
TEST_F(LevelMeterTest, DrawingWithoutAContextOrWithAHalfOneIsRefused)
{
    MeterP meter = NewMeter();
    Canvas canvas(Supplier(), 20, 100);
    Pinxel noSurface(Supplier(), nullptr), noSupplier(nullptr, canvas.Surface());
    EXPECT_TRUE(RaisesError([&] { meter->UI_Draw(nullptr); }, 105, 25));
    EXPECT_TRUE(RaisesError([&] { meter->UI_Draw(&noSurface); }, 105, 25));
    EXPECT_TRUE(RaisesError([&] { meter->UI_Draw(&noSupplier); }, 105, 25));
}
