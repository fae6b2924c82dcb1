// The tab-stop ruler on a plain node tree with a host of its own: which stop
// a press picks (7 pixels away still, 8 no longer; nothing below the top
// band; the lower index on a tie), dragging a stop out of the ruler and back,
// the scale's tick lengths and numbers as the drawing calls receive them, at
// zooms the scale is not made for, and hosts' mistakes refused with nothing
// changed.
#include "ControlTestSupport.h"
#include "RecordingDrawing.h"

#include "UI_TabStopRuler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::controls::DrawTabStopMarker;
using zarnui::controls::TabStopClientInterface;
using zarnui::controls::TabStopInfo;
using zarnui::controls::UI_TabStop;

namespace {

typedef TabStopInfo::JustificationType Justification;
// The log prints these as numbers: left is 0, centre 1 and right 2, so "set 1 2 140" asks for stop
// 1 to be a right one at 140.
const Justification kLeft = TabStopInfo::kJustifyLeft;
const Justification kCenter = TabStopInfo::kJustifyCenter;
const Justification kRight = TabStopInfo::kJustifyRight;

// %g drops trailing zeros and keeps six significant digits, so 108.0f is logged as "108" and 50
// divided by 1e-30f as "5e+31"; the expected strings rely on that form.
std::string Num(float v)
{
    char s[32];
    std::snprintf(s, sizeof s, "%g", double(v));
    return s;
}

// The host's stops, and every change the ruler asks of them.
class HostStops : public TabStopClientInterface {
public:
    std::vector<TabStopInfo> stops;
    float zoom = 1.0f;
    Log log;

    // at() throws for an index outside the vector, a negative one included because it turns into a
    // huge size_t, so asking for a stop the host lacks does not go unnoticed.
    TabStopInfo GetTabStop(int index) override { return stops.at(std::size_t(index)); }
    // An index equal to the count appends, which is how the ruler adds a stop; a smaller one
    // overwrites that stop and a larger one throws.
    void SetTabStop(int index, Justification type, float position) override
    {
        // Logged before it is carried out, so a request that then throws still shows in the log.
        log.push_back("set " + std::to_string(index) + " " + std::to_string(int(type)) + " " + Num(position));
        const TabStopInfo stop = {type, position};
        if (std::size_t(index) == stops.size())
            stops.push_back(stop);
        else
            stops.at(std::size_t(index)) = stop;
    }
    // The stops after the removed one move down by one, which is why a stop dragged out and back
    // can return under another index.
    void RemoveTabStop(int index) override
    {
        log.push_back("remove " + std::to_string(index));
        stops.erase(stops.begin() + index);
    }
    int GetTabStopCount() override { return int(stops.size()); }
    float GetZoom() override { return zoom; }
};

// A 400 x 30 ruler at the top left of a root, with a host.
class TabStopRulerTest : public ::testing::Test {
protected:
    // The ruler has to be sized, shown and in the tree, because the tests dispatch the mouse from
    // the root.
    TabStopRulerTest() : host(new HostStops), ruler(new UI_TabStop(host))
    {
        ruler->UI_SetLocalRectF(RectT<float>(0, 0, 400, 30));
        ruler->UI_Show(true);
        root->ChildPushBack(ruler);
    }
    ~TabStopRulerTest() override
    {
        // A test that ends in the middle of a drag leaves the mouse captured; the capture is ended
        // first so that the ruler does not leave the tree while still holding it.
        manager.EndInputCapture(true);
        root->ChildRemove(intrusive_ptr<zarnui::ui::UI_Node>(ruler));
    }

    // Fills the host directly, not through the ruler, and empties the log, so a later expectation
    // sees just what the ruler asked from here on.
    void Stops(std::vector<TabStopInfo> s)
    {
        host->stops = s;
        host->log.clear();
    }
    void Press(float x, float y) { root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionDown, x, y), false); }
    // Sent with the left button held, as a drag sends it.
    void MoveTo(float x, float y)
    {
        root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionMove, x, y, MouseEvent::kLeftButton, 0), false);
    }
    void Release(float x, float y) { root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionUp, x, y), false); }
    bool Captured() const { return manager.GetActiveInputCapture(nullptr).get() != nullptr; }

    // Members are destroyed in reverse order, so the manager, declared first, outlives the root,
    // the host and the ruler.
    TestNodeManager manager;
    TimerRootP root{new TimerRoot};
    intrusive_ptr<HostStops> host;
    intrusive_ptr<UI_TabStop> ruler;
};

// A stop stands at its position times the zoom, and the distance to the press is cut to a whole
// number of pixels. At zoom 2 the stop at 50 stands at pixel 100: a press at 107 picks it and the
// move to 140 sets 140 / 2 = 70, while a press at 108 is 8 away and adds a stop at 108 / 2 = 54.
TEST_F(TabStopRulerTest, APressPicksTheStopWithinSevenPixelsElseAddsOneOfTheTool)
{
    // A picked stop is the one the drag then moves: the press alone asks
    // nothing of the host.
    struct Case {
        const char* name;
        float zoom;
        std::vector<TabStopInfo> stops;
        float x, y;
        // One entry means the press picked a stop and the move shifted it; two mean the press
        // added a stop first; none means it did neither.
        Log expected;
    } cases[] = {
        {"7 right of a stop picks it", 1, {{kLeft, 100}}, 107, 5, {"set 0 0 140"}},
        {"7 left of a stop picks it", 1, {{kLeft, 100}}, 93, 5, {"set 0 0 140"}},
        {"7.9 away truncates to 7", 1, {{kRight, 100}}, 107.9f, 0, {"set 0 2 140"}},
        {"8 right adds a stop of the tool at the press", 1, {{kLeft, 100}}, 108, 5, {"set 1 1 108", "set 1 1 140"}},
        {"8 left adds one too", 1, {{kLeft, 100}}, 92, 11, {"set 1 1 92", "set 1 1 140"}},
        {"no stops: the press adds the first", 1, {}, 50, 5, {"set 0 1 50", "set 0 1 140"}},
        {"a tie goes to the lower index", 1, {{kLeft, 96}, {kRight, 104}}, 100, 5, {"set 0 0 140"}},
        {"the nearer of two wins", 1, {{kLeft, 96}, {kRight, 103}}, 100, 5, {"set 1 2 140"}},
        {"the distance is in pixels: zoom 2", 2, {{kLeft, 50}}, 107, 5, {"set 0 0 70"}},
        {"8 pixels at zoom 2 is 4 units", 2, {{kLeft, 50}}, 108, 5, {"set 1 1 54", "set 1 1 70"}},
        {"at zoom 0.5 positions double", 0.5f, {{kLeft, 200}}, 93, 5, {"set 0 0 280"}},
        {"a zoom of 0 acts as 1", 0, {{kLeft, 100}}, 107, 5, {"set 0 0 140"}},
        {"a NaN zoom acts as 1", std::numeric_limits<float>::quiet_NaN(), {{kLeft, 100}}, 108, 5,
         {"set 1 1 108", "set 1 1 140"}},
        {"a tiny zoom gives huge positions", 1e-30f, {}, 50, 5, {"set 0 1 5e+31", "set 0 1 1.4e+32"}},
        {"below the top band nothing happens", 1, {{kLeft, 100}}, 100, 12, {}},
        {"nor at its bottom edge when empty of stops", 1, {}, 50, 12, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host->zoom = c.zoom;
        // No stop in the table is a centre one, so a type of 1 in the log can come only from an
        // added stop; a picked stop keeps its own 0 or 2.
        ruler->SetJustificationTool(kCenter);
        Stops(c.stops);
        Press(c.x, c.y);
        // The press captures the mouse even at y 12, where it neither picks nor adds a stop.
        EXPECT_TRUE(Captured());
        MoveTo(140, c.y);
        // Released where the last move ended, which must add no entry of its own.
        Release(140, c.y);
        EXPECT_FALSE(Captured());
        EXPECT_EQ(c.expected, host->log);
    }
}

TEST_F(TabStopRulerTest, DraggingAStopOutRemovesItAndBackInRestoresItWithItsJustification)
{
    Stops({{kRight, 100}, {kLeft, 200}});
    Press(101, 4);
    // y 20 is below the 12 pixel band, yet the drag goes on: the band limits where a press counts,
    // not where a stop may be dragged.
    MoveTo(120, 20);
    MoveTo(130, 31); // the ruler's rectangle ends at 30
    MoveTo(140, 40); // already out: nothing more to remove
    MoveTo(150, 29);
    MoveTo(155, 10);
    Release(155, 10);
    // Coming back inside takes two equal requests, one that appends the stop and one that moves it
    // to the mouse. Its index is now 1 because only the other stop was left in the host, and its
    // type is still 2 although the tool was never set to right.
    EXPECT_EQ(Log({"set 0 2 120", "remove 0", "set 1 2 150", "set 1 2 150", "set 1 2 155"}), host->log);
    ASSERT_EQ(2u, host->stops.size());
    EXPECT_EQ(kRight, host->stops[1].justification);

    // Dropped outside, the stop stays removed.
    Stops({{kRight, 100}, {kLeft, 200}});
    Press(200, 4);
    // Leaving over the top edge removes the stop just as leaving below does.
    MoveTo(210, -1);
    Release(210, -1);
    EXPECT_EQ(Log({"remove 1"}), host->log);
    EXPECT_EQ(1u, host->stops.size());

    // Released just inside after leaving: the stop comes back at the release.
    Stops({{kCenter, 100}});
    Press(100, 4);
    MoveTo(101, 50);
    Release(60, 10);
    // One request is enough here, unlike the two of a move back inside: the release only puts the
    // stop back, with the centre type it had.
    EXPECT_EQ(Log({"remove 0", "set 0 1 60"}), host->log);
}

TEST_F(TabStopRulerTest, WithoutAClientTheMouseIsConsumedAndNothingHappens)
{
    ruler->SetClientInterface(intrusive_ptr<TabStopClientInterface>());
    // Given to the ruler itself and not to the root, so that its own answer, true for a consumed
    // event, can be checked.
    EXPECT_TRUE(ruler->UI_DoMouseEvent(ruler.get(), Mouse(MouseEvent::kActionDown, 10, 5)));
    EXPECT_TRUE(ruler->UI_DoMouseEvent(ruler.get(), Mouse(MouseEvent::kActionMove, 20, 5)));
    // The press above has no release, so its capture is ended by hand before the next press.
    manager.EndInputCapture(false);
    // A new client takes over at once.
    ruler->SetClientInterface(host);
    Press(10, 5);
    Release(10, 5);
    // Index 0 as the host is still empty, and type 0 as the tool of a new ruler is left.
    EXPECT_EQ(Log({"set 0 0 10"}), host->log);
}

// --- drawing -----------------------------------------------------------------------------

struct Scale {
    // x -> tick length, from the first path (its first two points are the
    // band's line).
    std::vector<std::pair<int, int>> ticks;
    std::vector<std::pair<std::string, int>> labels; // text, left
    std::size_t markers = 0;
};

// Reads the scale back from the recorded calls: the first stroke is the band's line with the
// ticks, the texts are the numbers, and the remaining strokes belong to markers. Two stops give 5
// strokes, so (5 - 1) / 2 = 2 markers.
Scale DrawScale(UI_TabStop& ruler)
{
    Recording rec;
    ruler.UI_Draw(&rec.context);
    Scale s;
    const std::vector<const SurfaceCall*> strokes = rec.surface.Of(SurfaceCall::kStroke);
    // gtest's ASSERT macros need a function that returns void, so the check is followed by a plain
    // return; strokes[0] below would otherwise read from an empty vector.
    EXPECT_FALSE(strokes.empty());
    if (strokes.empty())
        return s;
    const std::vector<PathOp>& lines = strokes[0]->path;
    // Each tick is a move and a line at one x. Its length is the start's y less the end's, so it
    // is positive for a tick drawn upwards.
    for (std::size_t i = 2; i + 1 < lines.size(); i += 2) {
        EXPECT_EQ(PathOp::kMove, lines[i].kind);
        EXPECT_EQ(lines[i].v[0], lines[i + 1].v[0]);
        s.ticks.push_back(std::make_pair(int(lines[i].v[0]), int(lines[i].v[1] - lines[i + 1].v[1])));
    }
    for (const SurfaceCall* t : rec.surface.Of(SurfaceCall::kText))
        s.labels.push_back(std::make_pair(std::string(t->text.begin(), t->text.end()), int(t->point.x)));
    // Two strokes per marker.
    s.markers = (strokes.size() - 1) / 2;
    return s;
}

TEST_F(TabStopRulerTest, AThirtyPixelRulerHasTicksOfEighteenFiveAndThree)
{
    // 101 wide and not 100, because a tick on the right edge itself is left out.
    ruler->UI_SetLocalRectF(RectT<float>(0, 0, 101, 30));
    const Scale s = DrawScale(*ruler);
    const std::vector<std::pair<int, int>> expected = {
        {5, 3},  {10, 5}, {15, 3}, {20, 5}, {25, 3}, {30, 5}, {35, 3}, {40, 5}, {45, 3}, {50, 18},
        {55, 3}, {60, 5}, {65, 3}, {70, 5}, {75, 3}, {80, 5}, {85, 3}, {90, 5}, {95, 3}, {100, 18}};
    EXPECT_EQ(expected, s.ticks);
    // A number starts 2 pixels right of its place on the scale. Zero has a number but no tick.
    const std::vector<std::pair<std::string, int>> labels = {{"0", 2}, {"50", 52}, {"100", 102}};
    EXPECT_EQ(labels, s.labels);

    // The band's line in black, the numbers in theme colour 305 and the
    // font of text slot 1.
    Recording rec;
    // Drawn a second time because Scale keeps places and lengths but no colours, widths or fonts.
    ruler->UI_Draw(&rec.context);
    const SurfaceCall* lines = rec.surface.Of(SurfaceCall::kStroke).at(0);
    EXPECT_EQ(std::vector<PathOp>({Move(0, 12), Line(101, 12)}),
              std::vector<PathOp>(lines->path.begin(), lines->path.begin() + 2));
    EXPECT_EQ(ColorRGBA(0, 0, 0, 1), lines->colour);
    EXPECT_EQ(1.0f, lines->width);
    // Text 1 is the "50"; text 0 is the "0".
    const SurfaceCall* number = rec.surface.Of(SurfaceCall::kText).at(1);
    EXPECT_EQ(zarnui::ui::GetColor(305), number->colour);
    EXPECT_EQ(zarnui::ui::GetFontSize(zarnui::ui::kUIText1), number->fontSize);
    const zarnui::UTF16String& family = zarnui::ui::GetFontName(zarnui::ui::kUIText1);
    EXPECT_EQ(std::u16string(family.begin(), family.end()), number->fontFamily);
}

TEST_F(TabStopRulerTest, ZoomsTheScaleIsNotMadeForStillGiveAShortEvenScale)
{
    // At 200 pixels and zoom 1 the ticks stand at 5, 10 and so on to 195, which makes 39. At zoom
    // 5 they stand at 25 to 175, which makes 7, and the number 50 would fall at pixel 250, so just
    // the 0 is left.
    struct Case {
        const char* name;
        float zoom;
        int firstTickX, firstTickLength, tickCount;
        std::vector<std::pair<std::string, int>> labels;
    } cases[] = {
        {"zoom 0.5: numbers 0, 100, 200 50 px apart", 0.5f, 5, 3, 39,
         {{"0", 2}, {"100", 52}, {"200", 102}, {"300", 152}}},
        {"zoom 1", 1, 5, 3, 39, {{"0", 2}, {"50", 52}, {"100", 102}, {"150", 152}}},
        {"zoom 0 acts as 1", 0, 5, 3, 39, {{"0", 2}, {"50", 52}, {"100", 102}, {"150", 152}}},
        {"zoom -1 acts as 1", -1, 5, 3, 39, {{"0", 2}, {"50", 52}, {"100", 102}, {"150", 152}}},
        {"NaN acts as 1", std::numeric_limits<float>::quiet_NaN(), 5, 3, 39,
         {{"0", 2}, {"50", 52}, {"100", 102}, {"150", 152}}},
        {"infinity acts as 1", std::numeric_limits<float>::infinity(), 5, 3, 39,
         {{"0", 2}, {"50", 52}, {"100", 102}, {"150", 152}}},
        // Above 1 the factor stays 1: a tick every 5 units, 25 pixels.
        {"zoom 5", 5, 25, 3, 7, {{"0", 2}}},
    };
    ruler->UI_SetLocalRectF(RectT<float>(0, 0, 200, 30));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host->zoom = c.zoom;
        const Scale s = DrawScale(*ruler);
        ASSERT_FALSE(s.ticks.empty());
        EXPECT_EQ(c.firstTickX, s.ticks[0].first);
        EXPECT_EQ(c.firstTickLength, s.ticks[0].second);
        EXPECT_EQ(std::size_t(c.tickCount), s.ticks.size());
        EXPECT_EQ(c.labels, s.labels);
    }

    // A tiny zoom gives a factor no integer holds; the ticks are still
    // about 5 pixels apart, and there are only as many as the width holds.
    host->zoom = 1e-30f;
    const Scale tiny = DrawScale(*ruler);
    // The bounds lie around the 39 ticks of zoom 1, since rounding at such large positions may
    // shift a tick or two.
    EXPECT_GE(tiny.ticks.size(), 38u);
    EXPECT_LE(tiny.ticks.size(), 41u);
    ASSERT_GE(tiny.labels.size(), 4u);
    EXPECT_LE(tiny.labels.size(), 5u);
    EXPECT_EQ("0", tiny.labels[0].first);
    EXPECT_NEAR(52, tiny.labels[1].second, 1);
}

TEST_F(TabStopRulerTest, StopsAreDrawnExceptThoseBeforeTheScale)
{
    // NaN needs a stop of its own beside -1: it compares false with everything, so a plain "below
    // zero" test would let it through.
    Stops({{kLeft, 10}, {kCenter, -1}, {kRight, 30}, {kLeft, std::numeric_limits<float>::quiet_NaN()}});
    EXPECT_EQ(2u, DrawScale(*ruler).markers);
    ruler->SetClientInterface(intrusive_ptr<TabStopClientInterface>());
    const Scale none = DrawScale(*ruler);
    EXPECT_EQ(0u, none.markers);
    // With no client to give a zoom, the scale is the one of zoom 1.
    EXPECT_EQ(std::make_pair(5, 3), none.ticks.at(0));
}

TEST_F(TabStopRulerTest, TheMarkerIsAStemWithAFootAndAnArrowHead)
{
    // Position 10 at zoom 2 is pixel 20, and the stem stands 3 further right at 23. The foot
    // points right for a left stop and left for a right stop; a centre stop has none and its stem
    // starts one pixel lower.
    struct Case {
        Justification type;
        bool highlighted;
        std::vector<PathOp> stem;
        ColorRGBA colour;
    } cases[] = {
        {kLeft, false, {Move(25, 2), Line(23, 2), Line(23, 10), Line(21, 8)}, ColorRGBA(0, 0, 0, 1)},
        {kCenter, false, {Move(23, 3), Line(23, 10), Line(21, 8)}, ColorRGBA(0, 0, 0, 1)},
        {kRight, true, {Move(21, 2), Line(23, 2), Line(23, 10), Line(21, 8)}, ColorRGBA(1, 1, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        Recording rec;
        DrawTabStopMarker(&rec.context, c.type, 10, 2, 1, true, c.highlighted);
        const std::vector<const SurfaceCall*> strokes = rec.surface.Of(SurfaceCall::kStroke);
        ASSERT_EQ(2u, strokes.size());
        EXPECT_EQ(c.stem, strokes[0]->path);
        // The first stroke ends with the left half of the arrow head; this second one is the right
        // half, the same for each justification.
        EXPECT_EQ(std::vector<PathOp>({Move(23, 10), Line(25, 8)}), strokes[1]->path);
        for (const SurfaceCall* stroke : strokes) {
            EXPECT_EQ(c.colour, stroke->colour);
            EXPECT_EQ(1.0f, stroke->width);
        }
    }
}

TEST_F(TabStopRulerTest, MistakesAreRefusedWithNothingChanged)
{
    Recording rec;
    Pinxel* pinxel = &rec.context;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::function<void()> call;
    } cases[] = {
        {"a justification tool out of range", [&] { ruler->SetJustificationTool(Justification(3)); }},
        {"a negative justification tool", [&] { ruler->SetJustificationTool(Justification(-1)); }},
        {"a marker without a context", [&] { DrawTabStopMarker(nullptr, kLeft, 1, 1, 0, false, false); }},
        {"a marker of no justification", [&] { DrawTabStopMarker(pinxel, Justification(7), 1, 1, 0, false, false); }},
        {"a marker at NaN", [&] { DrawTabStopMarker(pinxel, kLeft, nan, 1, 0, false, false); }},
        {"a marker at an infinite zoom", [&] {
             DrawTabStopMarker(pinxel, kLeft, 1, std::numeric_limits<float>::infinity(), 0, false, false);
         }},
        {"a marker with a NaN top", [&] { DrawTabStopMarker(pinxel, kLeft, 1, 1, nan, false, false); }},
    };
    // Set to a tool other than the starting one, so that a refused call that changed or reset it
    // would show in the last press.
    ruler->SetJustificationTool(kRight);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RaisesError(c.call, 105, 25));
    }
    // Refused before the first stroke, so no part of a marker is left on the surface.
    EXPECT_TRUE(rec.surface.Of(SurfaceCall::kStroke).empty());
    // The tool is still the one set before.
    Press(50, 5);
    Release(50, 5);
    EXPECT_EQ(Log({"set 0 2 50"}), host->log);
}

TEST_F(TabStopRulerTest, AHostWhoseStopsChangeUnderTheRulerIsNotAskedForStopsItLacks)
{
    // The press picks stop 1; the host then drops it before the drag.
    Stops({{kLeft, 10}, {kLeft, 100}});
    Press(100, 5);
    // Changed behind the ruler's back: it still holds index 1, while the host now has just stop 0.
    host->stops.resize(1);
    MoveTo(120, 5);
    Release(120, 5);
    EXPECT_EQ(Log(), host->log);
    // A count below zero counts as no stops: the press adds the first one.
    struct NegativeCount : HostStops {
        int GetTabStopCount() override { return -3; }
    };
    intrusive_ptr<NegativeCount> odd(new NegativeCount);
    ruler->SetClientInterface(odd);
    Press(30, 5);
    Release(30, 5);
    // The new stop goes to index 0 and not to -3, which the host accepts as an append.
    EXPECT_EQ(Log({"set 0 0 30"}), odd->log);
    // The host now holds a stop but still reports -3, so the drawing must go by the count and show
    // no marker.
    EXPECT_EQ(0u, DrawScale(*ruler).markers);
}

} // namespace
