// The progress bar: the strips each update repaints (checked against every
// pixel that changes), amounts beyond the total, a total of 0, the look read
// back from pixels in the test theme's colours, a theme change, and bars too
// large to cache.
#include "ControlTestSupport.h"
#include "MeterTestSupport.h"

#include "UI_ProgressBar.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

using namespace zarntest;
using zarnui::controls::UI_ProgressBar;

namespace {

typedef Logging<UI_ProgressBar> Bar;
typedef intrusive_ptr<Bar> BarP;

class ProgressBarTest : public GdiDrawingTest {
protected:
    BarP NewBar(float width = 200, float height = 20)
    {
        BarP bar(new Bar);
        bar->UI_SetLocalRectF(RectT<float>(0, 0, width, height));
        bar->UI_Show(true);
        bar->Take();
        return bar;
    }
    Look LookOf(const BarP& bar)
    {
        const RectT<float> r = bar->UI_GetLocalRectF(false);
        return Look(Supplier(), *bar, int(r.width), int(r.height));
    }
    std::vector<Argb> Row(const BarP& bar, int y)
    {
        return LookOf(bar).Area(0, y, int(bar->UI_GetLocalRectF(false).width), 1);
    }

    TestNodeManager manager;
};

} // namespace

TEST_F(ProgressBarTest, UpdatesInvalidateOnlyTheStripBetweenTheOldAndTheNewBarEnd)
{
    struct Step {
        unsigned long amount, total;
        Strips strips;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"half, a pixel on, the same again, back",
         {{50, 100, {"(0, 0, 101, 20)"}},
          {51, 100, {"(100, 0, 3, 20)"}},
          {51, 100, {}},
          {50, 100, {"(100, 0, 3, 20)"}}}},
        {"less than a pixel",
         {{50, 100, {"(0, 0, 101, 20)"}}, {5010, 10000, {}}, {5020, 10000, {}}, {5050, 10000, {"(100, 0, 2, 20)"}}}},
        // 100.5 of 200 pixels covers the centre of pixel 100.
        {"over a pixel's centre", {{50, 100, {"(0, 0, 101, 20)"}}, {201, 400, {"(99, 0, 3, 20)"}}}},
        {"beyond the total",
         {{100, 100, {"(0, 0, 201, 20)"}}, {150, 100, {}}, {ULONG_MAX, 1, {}}, {50, 100, {"(100, 0, 101, 20)"}}}},
        {"a total of 0", {{50, 100, {"(0, 0, 101, 20)"}}, {5, 0, {"(0, 0, 101, 20)"}}, {0, 0, {}}}},
        {"the largest numbers", {{ULONG_MAX / 2, ULONG_MAX, {"(0, 0, 101, 20)"}}, {ULONG_MAX, ULONG_MAX, {"(100, 0, 101, 20)"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BarP bar = NewBar();
        for (const Step& step : c.steps) {
            bar->SetProgress(step.amount, step.total);
            EXPECT_EQ(bar->GetAmount(), step.amount);
            EXPECT_EQ(bar->GetTotal(), step.total);
            EXPECT_EQ(bar->Take(), step.strips) << step.amount << " of " << step.total;
        }
    }
}

TEST_F(ProgressBarTest, EveryPixelAnUpdateAltersLiesInAnInvalidatedStrip)
{
    const std::pair<unsigned long, unsigned long> run[] = {
        {1, 1},     {0, 1},   {1, 3},     {2, 3},   {3, 3},   {999, 1000}, {998, 1000}, {5, 0},
        {1, 200},   {2, 200}, {3, 200},   {7, 200}, {70, 200}, {9, 4},     {1, 400},   {3, 400},
        {5, 400},   {0, 1},
    };
    struct Case {
        const char* name;
        float width;
        float resizedTo; // 0: not resized after the first update
    } cases[] = {{"200 pixels", 200, 0}, {"37 pixels", 37, 0}, {"made wider", 100, 250}, {"made narrower", 250, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BarP bar = NewBar(c.width);
        bar->SetProgress(1, 1);
        if (c.resizedTo > 0)
            bar->UI_SetLocalRectF(RectT<float>(0, 0, c.resizedTo, 20));
        bar->Take();
        const int w = int(bar->UI_GetLocalRectF(false).width), h = 20;
        std::vector<Argb> shown = LookOf(bar).Area(0, 0, w, h);
        for (const auto& progress : run) {
            bar->SetProgress(progress.first, progress.second);
            const std::vector<Argb> now = LookOf(bar).Area(0, 0, w, h);
            int outside = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (now[std::size_t(y * w + x)] != shown[std::size_t(y * w + x)] && !bar->IsInvalidated(x, y))
                        ++outside;
            EXPECT_EQ(outside, 0) << progress.first << " of " << progress.second;
            bar->Take();
            shown = now;
        }
    }
}

TEST_F(ProgressBarTest, AResizedBarRepaintsTheStripItsNextUpdateChanges)
{
    BarP bar = NewBar();
    bar->SetProgress(100, 100);
    bar->UI_SetLocalRectF(RectT<float>(0, 0, 400, 20));
    bar->Take();
    bar->SetProgress(50, 100);
    EXPECT_EQ(bar->Take(), Strips{"(200, 0, 201, 20)"});
}

TEST_F(ProgressBarTest, TheFullLookShowsLeftOfTheBarEndAndTheEmptyOneRightOfIt)
{
    BarP empty = NewBar();
    BarP full = NewBar();
    full->SetProgress(1, 1);
    const std::vector<Argb> emptyRow = Row(empty, 10);
    const std::vector<Argb> fullRow = Row(full, 10);
    EXPECT_EQ(ArgbText(emptyRow[150]), ArgbText(Opaque(274))); // the empty trough
    EXPECT_NE(ArgbText(fullRow[150]), ArgbText(Opaque(274)));

    BarP half = NewBar();
    half->SetProgress(50, 100);
    const std::vector<Argb> halfRow = Row(half, 10);
    for (int x : {5, 50, 98}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(ArgbText(halfRow[std::size_t(x)]), ArgbText(fullRow[std::size_t(x)]));
    }
    for (int x : {101, 150, 196}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(ArgbText(halfRow[std::size_t(x)]), ArgbText(emptyRow[std::size_t(x)]));
    }

    struct Case {
        const char* name;
        unsigned long amount, total;
        bool full;
    } cases[] = {
        {"a new bar", 0, 1, false},
        {"an amount beyond the total", 150, 100, true},
        {"the largest amount of 1", ULONG_MAX, 1, true},
        {"a total of 0", 5, 0, false},
        {"nothing of nothing", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BarP bar = NewBar();
        bar->SetProgress(c.amount, c.total);
        for (int y : {2, 10, 18})
            EXPECT_EQ(Row(bar, y), Row(c.full ? full : empty, y)) << "row " << y;
    }
}

TEST_F(ProgressBarTest, AThemeChangeRedrawsTheCachedLooksInTheNewColours)
{
    BarP bar = NewBar();
    bar->SetProgress(1, 4);
    bar->Take();
    EXPECT_EQ(LookOf(bar).At(150, 10), Opaque(274));
    const ColorRGBA trough(0.2f, 0.7f, 0.9f, 1);
    mTheme.Get().SetColor(274, trough);
    zarnui::ui::Theme::Get().NotifyThemeChanged();
    EXPECT_EQ(bar->Take(), Strips{"all"});
    EXPECT_EQ(ArgbText(LookOf(bar).At(150, 10)), ArgbText(ToArgb(trough)));
}

TEST_F(ProgressBarTest, DestroyedBarsAreNeverCalledByTheTheme)
{
    BarP kept = NewBar();
    for (int i = 0; i < 100; ++i) {
        BarP gone = NewBar();
        LookOf(gone);
    }
    zarnui::ui::Theme::Get().NotifyThemeChanged();
    EXPECT_EQ(kept->Take(), Strips{"all"});
}

TEST_F(ProgressBarTest, BarsTooLargeToCacheDrawTheirLookStraight)
{
    intrusive_ptr<SupplyingParent> parent(new SupplyingParent(Supplier()));
    BarP huge(new Bar);
    parent->ChildPushBack(huge);
    EXPECT_NO_THROW(huge->UI_SetLocalRectF(RectT<float>(0, 0, 100000, 100000)));
    EXPECT_EQ(ArgbText(Look(Supplier(), *huge, 64, 64).At(30, 50)), ArgbText(Opaque(274)));
    huge->SetProgress(1, 2);
    const Argb bar = Look(Supplier(), *huge, 64, 64).At(30, 50);
    EXPECT_NE(ArgbText(bar), ArgbText(Opaque(274)));
    EXPECT_EQ(bar >> 24, 0xFFu);

    // Drawn straight just over the bound, the look is the cached one's just
    // under it.
    for (unsigned long amount : {0ul, 1ul}) {
        SCOPED_TRACE(amount);
        BarP over = NewBar(52429);
        BarP under = NewBar(52428);
        over->SetProgress(amount, 1);
        under->SetProgress(amount, 1);
        EXPECT_EQ(Look(Supplier(), *over, 64, 20).Area(0, 0, 64, 20), Look(Supplier(), *under, 64, 20).Area(0, 0, 64, 20));
    }
}

TEST_F(ProgressBarTest, DrawingWithoutAContextOrWithAHalfOneIsRefused)
{
    BarP bar = NewBar();
    Canvas canvas(Supplier(), 200, 20);
    Pinxel noSurface(Supplier(), nullptr), noSupplier(nullptr, canvas.Surface());
    EXPECT_TRUE(RaisesError([&] { bar->UI_Draw(nullptr); }, 105, 25));
    EXPECT_TRUE(RaisesError([&] { bar->UI_Draw(&noSurface); }, 105, 25));
    EXPECT_TRUE(RaisesError([&] { bar->UI_Draw(&noSupplier); }, 105, 25));
}
