// The tab-stop ruler in a native window with a host of its own, driven with
// the real pointer: a click on a stop, or resting on it for the tooltip
// delay, opens the justification popup centred over the stop 1 pixel above
// the ruler, and a click in the popup re-justifies the stop; a stop dragged
// out of the ruler leaves the host and comes back when dragged in again; the
// scale's ticks and numbers and a stop's marker read back from the window;
// and rulers whose popups opened give back what they took.
//
// Every test works in a child window of the program's one frame.
#include "ControlTestSupport.h"
#include "DesktopControlsSupport.h"
#include "ThemeColoursSupport.h"

#include "UI_TabStopRuler.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

using namespace zarntest;
using zarnui::controls::TabStopClientInterface;
using zarnui::controls::TabStopInfo;
using zarnui::controls::UI_TabStop;

namespace {

typedef TabStopInfo::JustificationType Justification;
typedef UI_TabStop::UI_JustifySelectionPopup JustifyPopup;

const unsigned kBackground = 0xE0E0E0;
const unsigned kNumbers = 0x2040C0;
const unsigned kHotCell = 0x30A050;

class HostStops : public TabStopClientInterface {
public:
    std::vector<TabStopInfo> stops;

    TabStopInfo GetTabStop(int index) override { return stops.at(std::size_t(index)); }
    void SetTabStop(int index, Justification type, float position) override
    {
        const TabStopInfo stop = {type, position};
        if (std::size_t(index) == stops.size())
            stops.push_back(stop);
        else
            stops.at(std::size_t(index)) = stop;
    }
    void RemoveTabStop(int index) override { stops.erase(stops.begin() + index); }
    int GetTabStopCount() override { return int(stops.size()); }
};

int gLiveRulers = 0;

class CountedRuler : public UI_TabStop {
public:
    explicit CountedRuler(intrusive_ptr<TabStopClientInterface> client) : UI_TabStop(client) { ++gLiveRulers; }
    ~CountedRuler() override { --gLiveRulers; }
};

// A 300 x 30 ruler at (kLeft, kTop) of the host, its background, numbers
// and the popup's lit cell in colours of their own.
class DesktopTabStopRuler : public DesktopHostFixture {
protected:
    static const int kLeft = 20;
    static const int kTop = 60;

    DesktopTabStopRuler() : stops(new HostStops)
    {
        colours.SetRgb(304, kBackground);
        colours.SetRgb(305, kNumbers);
        colours.SetRgb(234, kHotCell);
        CreateHost(L"tab-stop ruler");
        ruler = intrusive_ptr<UI_TabStop>(new UI_TabStop(stops));
        AddToHost(ruler, RectT<float>(kLeft, kTop, 300, 30));
        ShowHost();
        PumpFor(20);
    }
    ~DesktopTabStopRuler() override { CloseHost(); }

    JustifyPopup* Popup() { return dynamic_cast<JustifyPopup*>(ruler->GetJustificationPopupWindow()); }
    bool PopupShown()
    {
        JustifyPopup* popup = Popup();
        return popup && popup->UI_IsShown() && IsWindowVisible(popup->GetPlatformWindow());
    }
    RectT<long> PopupScreenRect()
    {
        RECT r = {};
        GetWindowRect(Popup()->GetPlatformWindow(), &r);
        return RectT<long>(r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
    // The screen rectangle the popup takes for a stop at x of the ruler.
    RectT<long> ExpectedPopupRect(float x)
    {
        const PointT<float> origin = ruler->UI_LocalToGlobalF(PointT<float>(0, 0));
        return RectT<long>(long(origin.x + x) - 28, long(origin.y) - 17, 56, 16);
    }
    void Click()
    {
        PressUntilCaptured(manager);
        ReleaseUntilUncaptured(manager);
        PumpFor(30);
    }

    ScThemeColours colours;
    intrusive_ptr<HostStops> stops;
    intrusive_ptr<UI_TabStop> ruler;
};

std::string Str(const RectT<long>& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

TEST_F(DesktopTabStopRuler, AClickOnAStopOpensThePopupAboveItAndAChoiceRejustifiesTheStop)
{
    stops->stops = {{TabStopInfo::kJustifyLeft, 100}, {TabStopInfo::kJustifyRight, 200}};
    MovePointerOnto(*ruler, 203, 5);
    Click();
    ASSERT_TRUE(PumpUntil([&] { return PopupShown(); }));
    EXPECT_EQ(Str(ExpectedPopupRect(200)), Str(PopupScreenRect()));
    EXPECT_EQ(TabStopInfo::kJustifyRight, Popup()->GetInnerView()->GetHotJustification());
    // Pressing the stop did not move it.
    EXPECT_EQ(200, stops->stops[1].position);

    // The popup's lit cell is the stop's own, the right third.
    UpdateWindow(Popup()->GetPlatformWindow());
    PumpFor(30);
    {
        WindowPixels popupPixels(Popup()->GetPlatformWindow());
        ASSERT_EQ(56, popupPixels.Width());
        EXPECT_EQ(kHotCell, popupPixels.At(54, 1) & 0xFFFFFF);
        EXPECT_EQ(kBackground, popupPixels.At(2, 1) & 0xFFFFFF);
    }

    // Centre: the middle cell.
    MovePointerTo(*Popup()->GetInnerView(), 30, 8);
    ASSERT_TRUE(PumpUntil([&] { return Popup()->GetInnerView()->GetHotJustification() == TabStopInfo::kJustifyCenter; }));
    InjectMouse(MOUSEEVENTF_LEFTDOWN);
    InjectMouse(MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(PumpUntil([&] { return !PopupShown(); }));
    EXPECT_EQ(TabStopInfo::kJustifyCenter, stops->stops[1].justification);
    EXPECT_EQ(200, stops->stops[1].position);
    EXPECT_EQ(TabStopInfo::kJustifyLeft, stops->stops[0].justification);

    // A click 8 pixels off a stop adds one, and opens the popup for it.
    MovePointerOnto(*ruler, 108, 5);
    Click();
    ASSERT_EQ(3u, stops->stops.size());
    EXPECT_EQ(108, stops->stops[2].position);
    ASSERT_TRUE(PumpUntil([&] { return PopupShown(); }));
    EXPECT_EQ(Str(ExpectedPopupRect(108)), Str(PopupScreenRect()));
    // A press below the top band neither adds a stop nor closes the popup.
    MovePointerTo(*ruler, 150, 20);
    Click();
    EXPECT_EQ(3u, stops->stops.size());
    EXPECT_TRUE(PopupShown());
}

TEST_F(DesktopTabStopRuler, RestingOnAStopOpensThePopupAfterTheTooltipDelay)
{
    stops->stops = {{TabStopInfo::kJustifyCenter, 150}};
    MovePointerOnto(*ruler, 60, 5);
    PumpFor(30);
    const DWORD arrived = GetTickCount();
    MovePointerTo(*ruler, 152, 6);
    ASSERT_TRUE(PumpUntil([&] { return PopupShown(); }, 3000));
    // No tip went away just before: the initial delay.
    EXPECT_GE(GetTickCount() - arrived, 600u);
    EXPECT_EQ(Str(ExpectedPopupRect(150)), Str(PopupScreenRect()));
    EXPECT_EQ(TabStopInfo::kJustifyCenter, Popup()->GetInnerView()->GetHotJustification());
    EXPECT_TRUE(stops->stops.size() == 1u);

    // In the band but off every stop, the popup goes.
    MovePointerTo(*ruler, 250, 6);
    ASSERT_TRUE(PumpUntil([&] { return !PopupShown(); }));
}

TEST_F(DesktopTabStopRuler, AStopDraggedOutLeavesTheHostAndDraggedBackReturns)
{
    stops->stops = {{TabStopInfo::kJustifyRight, 100}, {TabStopInfo::kJustifyLeft, 250}};
    MovePointerOnto(*ruler, 101, 4);
    PressUntilCaptured(manager);
    MovePointerTo(*ruler, 130, 10);
    ASSERT_TRUE(PumpUntil([&] { return stops->stops[0].position == 130; }));
    MovePointerTo(*ruler, 140, 60);
    ASSERT_TRUE(PumpUntil([&] { return stops->stops.size() == 1u; }));
    EXPECT_EQ(250, stops->stops[0].position);
    MovePointerTo(*ruler, 160, 20);
    ASSERT_TRUE(PumpUntil([&] { return stops->stops.size() == 2u; }));
    MovePointerTo(*ruler, 170, 20);
    ASSERT_TRUE(PumpUntil([&] { return stops->stops[1].position == 170; }));
    EXPECT_EQ(TabStopInfo::kJustifyRight, stops->stops[1].justification);
    ReleaseUntilUncaptured(manager);
    // Dragged, not clicked: no popup, also once the tooltip delay of the
    // rest before the press is over.
    PumpFor(900);
    EXPECT_FALSE(PopupShown());

    // Dropped outside, it stays gone.
    MovePointerOnto(*ruler, 250, 4);
    PressUntilCaptured(manager);
    MovePointerTo(*ruler, 260, -20);
    ASSERT_TRUE(PumpUntil([&] { return stops->stops.size() == 1u; }));
    ReleaseUntilUncaptured(manager);
    PumpFor(30);
    ASSERT_EQ(1u, stops->stops.size());
    EXPECT_EQ(170, stops->stops[0].position);
}

TEST_F(DesktopTabStopRuler, TicksNumbersAndMarkersReadBack)
{
    stops->stops = {{TabStopInfo::kJustifyLeft, 200}};
    ruler->UI_Invalidate(nullptr);
    const WindowPixels& p = Capture();
    const int bottom = kTop + 30;
    // Rows above the ruler's bottom in which one of the columns around the
    // tick is not background.
    auto tickLength = [&](int x) {
        int n = 0;
        for (int y = bottom - 1; y >= kTop + 12; --y) {
            bool marked = false;
            for (int dx = -1; dx <= 0; ++dx)
                marked = marked || (p.At(kLeft + x + dx, y) & 0xFFFFFF) != kBackground;
            if (!marked)
                break;
            ++n;
        }
        return n;
    };
    struct Tick {
        int x, length;
    } ticks[] = {{15, 3}, {20, 5}, {35, 3}, {40, 5}, {45, 3}, {50, 18}, {100, 18}, {250, 18}};
    for (const Tick& t : ticks) {
        SCOPED_TRACE(t.x);
        EXPECT_EQ(t.length, tickLength(t.x));
    }
    // The band's line under the top band, all along.
    for (int x : {1, 33, 299})
        EXPECT_NE(kBackground, p.At(kLeft + x, kTop + 12) & 0xFFFFFF) << x;
    // Numbers right of the full ticks, in their own blue; none elsewhere
    // (the ticks are grey at most).
    auto hasNumber = [&](int left, int right) {
        for (int y = kTop + 13; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                const unsigned c = p.At(kLeft + x, y);
                if (int(c & 0xFF) - int((c >> 16) & 0xFF) > 0x20)
                    return true;
            }
        return false;
    };
    EXPECT_TRUE(hasNumber(2, 12));
    EXPECT_TRUE(hasNumber(52, 66));
    EXPECT_TRUE(hasNumber(102, 122));
    EXPECT_FALSE(hasNumber(25, 45));
    // The marker's stem at 203, from row 1 to row 9, and nothing at 210.
    int stem = 0;
    for (int y = kTop; y < kTop + 12; ++y)
        stem += (p.At(kLeft + 203, y) & 0xFFFFFF) != kBackground || (p.At(kLeft + 202, y) & 0xFFFFFF) != kBackground;
    EXPECT_GE(stem, 8);
    for (int y = kTop; y < kTop + 12; ++y)
        EXPECT_EQ(kBackground, p.At(kLeft + 210, y) & 0xFFFFFF) << y;
}

TEST_F(DesktopTabStopRuler, ThePopupsMistakesAreRefusedWithNothingChanged)
{
    EXPECT_TRUE(RaisesError([&] { JustifyPopup popup(nullptr, ruler.get()); }, 105, 25));
    EXPECT_TRUE(RaisesError([&] { UI_TabStop::TabInputCapture capture(nullptr, Mouse(MouseEvent::kActionDown, 1, 1)); },
                            105, 25));
    ASSERT_NE(nullptr, Popup());
    UI_TabStop::UI_InnerJustifySelectionView* inner = Popup()->GetInnerView();
    inner->SetHotJustification(TabStopInfo::kJustifyRight);
    EXPECT_TRUE(RaisesError([&] { inner->SetHotJustification(Justification(3)); }, 105, 25));
    EXPECT_EQ(TabStopInfo::kJustifyRight, inner->GetHotJustification());

    // A popup of no ruler closes itself on a choice.
    intrusive_ptr<JustifyPopup> alone(new JustifyPopup(supplier.get(), nullptr));
    alone->UI_SetGlobalStructureRect(RectT<long>(100, 100, 56, 16));
    alone->UI_Show(true);
    MovePointerTo(*alone->GetInnerView(), 10, 8);
    PumpFor(30);
    InjectMouse(MOUSEEVENTF_LEFTDOWN);
    InjectMouse(MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(PumpUntil([&] { return !alone->UI_IsShown(); }));
}

TEST_F(DesktopTabStopRuler, RulersWhosePopupsOpenedGiveBackWhatTheyTook)
{
    CloseHost();
    RoundsAfterTheFirst rounds;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        intrusive_ptr<PressLoggingWindow> window = NewRoundWindow(supplier.get());
        intrusive_ptr<HostStops> host(new HostStops);
        host->stops = {{TabStopInfo::kJustifyLeft, 40}, {TabStopInfo::kJustifyRight, 120}};
        std::vector<intrusive_ptr<UI_TabStop>> rulers;
        for (int i = 0; i < 3; ++i) {
            intrusive_ptr<UI_TabStop> r(new CountedRuler(host));
            r->UI_SetLocalRectF(RectT<float>(10, 40 + 50.0f * float(i), 300, 30));
            r->UI_Show(true);
            window->ChildPushBack(r);
            rulers.push_back(r);
        }
        window->UI_Show(true);
        ActivateAndSettle(DesktopFrame());
        for (std::size_t i = 0; i < rulers.size(); ++i) {
            MovePointerOnto(*rulers[i], 41, 5);
            InjectMouse(MOUSEEVENTF_LEFTDOWN);
            InjectMouse(MOUSEEVENTF_LEFTUP);
            ASSERT_TRUE(PumpUntil([&] {
                JustifyPopup* popup = dynamic_cast<JustifyPopup*>(rulers[i]->GetJustificationPopupWindow());
                return popup && popup->UI_IsShown();
            }));
        }
        // The popups are still open when their rulers go.
        rulers.clear();
        host.reset();
        ASSERT_TRUE(EndRound(window, 30, gLiveRulers, rounds));
    }
}

} // namespace
