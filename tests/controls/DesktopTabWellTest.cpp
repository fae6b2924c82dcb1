// The tab well in a native window, driven with the real pointer: what each
// gesture reports (press, context click, close box, lock, a multi-pane
// title, the flyout's button and gripper, the wheel), the scroller moving
// the strip while it is dragged, the pixels of the tabs, the base line and
// the well in and out of focus and in a dialog's flat look, and windows of
// wells made and destroyed repeatedly.
//
// Every test works in a child window of the program's one frame.
#include "ButtonLookSupport.h"
#include "ControlTestSupport.h"
#include "DesktopControlsSupport.h"

#include "UI_PictureButton.h"
#include "UI_StaticImage.h"
#include "UI_TabItem.h"
#include "UI_TabWell.h"
#include "UI_TabWellFlyout.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::UTF16String;
using zarnui::controls::TabItemAction;
using zarnui::controls::TabItemActionFunction;
using zarnui::controls::TabItemActionFunctionP;
using zarnui::controls::UI_InteractiveControlChangedMessage;
using zarnui::controls::UI_TabItem;
using zarnui::controls::UI_TablessDragger;
using zarnui::controls::UI_TabSlider;
using zarnui::controls::UI_TabWell;
using zarnui::controls::UI_TabWellFlyoutButton;
using zarnui::ui::UI_Node;

namespace {

UTF16String U(const char* s) { return UTF16String(s, s + std::char_traits<char>::length(s)); }

void InjectClick()
{
    InjectMouse(MOUSEEVENTF_LEFTDOWN);
    InjectMouse(MOUSEEVENTF_LEFTUP);
}

// The parent of the well in these tests: it takes the keyboard focus and
// repaints when it comes or goes, as a tab container does.
class FocusView : public zarnui::ui::UI_SubView {
public:
    bool UI_WantsKeyboardFocus() const override { return true; }
    bool UI_InvalidateOnKeyboardFocusChange(bool) const override { return true; }
};

// Its colours named by their ids; the gradients' two ends alike, so a fill
// is flat.
class ScTabTestTheme : public ScThemeColours {
public:
    ScTabTestTheme()
    {
        for (unsigned id : {277u, 284u, 287u, 290u, 291u, 293u})
            SetRgb(id, TestColourOf(id));
        SetRgb(285, TestColourOf(285));
        SetRgb(286, TestColourOf(285));
        SetRgb(292, TestColourOf(291));
        // Grey 100 both ends: brightened by 1.3 it stays below white.
        SetRgb(288, 0x646464);
        SetRgb(289, 0x646464);
    }
};

int gLiveWells = 0;

class CountedWell : public UI_TabWell {
public:
    CountedWell(TabItemActionFunctionP callback, bool withFlyout) : UI_TabWell(callback, withFlyout) { ++gLiveWells; }
    ~CountedWell() override { --gLiveWells; }
};

// A well with a flyout, 300 wide at (kLeft, kTop) of the host, inside a
// view that takes the focus; tabs "One", "Two" and "Three" with close boxes
// and grippers, "Two" in front. Reports go to log as "action:index" and the
// last rectangle to lastRect.
class DesktopTabWell : public DesktopHostFixture {
protected:
    static const int kLeft = 20;
    static const int kTop = 40;
    static const int kWidth = 300;

    DesktopTabWell()
    {
        CreateHost(L"tab well");
        view = intrusive_ptr<FocusView>(new FocusView);
        AddToHost(view, RectT<float>(kLeft - 10, kTop - 10, kWidth + 20, 60));
        callback = boost::make_shared<TabItemActionFunction>(
            [this](TabItemAction action, int index, const RectT<long>* rect) {
                log.push_back(std::to_string(int(action)) + ":" + std::to_string(index));
                lastRect = rect ? *rect : RectT<long>(-1, -1, -1, -1);
                if (onReport)
                    onReport(action);
            });
        well = intrusive_ptr<UI_TabWell>(new UI_TabWell(callback, true));
        well->UI_SetLocalRectF(RectT<float>(10, 10, kWidth, 21));
        well->UI_Show(true);
        view->ChildPushBack(well);
        for (const char* t : {"One", "Two", "Three"})
            well->AddTab(unsigned(well->GetTabCount()), U(t).c_str(), true, true);
        well->SetFrontmost(1);
        ShowHost();
        SetFocus(hwnd);
        MoveAway();
        log.clear();
    }
    ~DesktopTabWell() override
    {
        onReport = nullptr;
        CloseHost();
    }

    void MoveAway() { MovePointerOff(*well, kWidth + 60, 150); }
    // A tab's rectangle in the host.
    RectT<float> TabInHost(int index) const { return InHost(*well->GetTabItem(index)); }
    RectT<float> InHost(const UI_Node& node) const
    {
        return host->UI_GlobalToLocalF(node.UI_LocalToGlobalF(node.UI_GetLocalRectF(false)));
    }
    // A click at a point of the node; returns once reports stopped coming:
    // a while after the first (none is waited for with reports false).
    void ClickOn(const UI_Node& node, float x, float y, bool reports = true)
    {
        MovePointerOnto(node, x, y);
        const std::size_t before = log.size();
        InjectClick();
        if (reports)
            PumpUntil([&] { return log.size() > before; }, 5000);
        PumpFor(150);
    }
    // Waits for the first report, then for any further one.
    void AwaitReports(DWORD quietMs)
    {
        PumpUntil([this] { return !log.empty(); }, 5000);
        PumpFor(quietMs);
    }
    // The global point the pointer had at that point of the node.
    static RectT<long> PointOf(const UI_Node& node, float x, float y)
    {
        const PointT<float> p = node.UI_LocalToGlobalF(PointT<float>(x, y));
        return RectT<long>(long(p.x), long(p.y), 0, 0);
    }
    std::string Joined() const
    {
        std::string out;
        for (const std::string& s : log)
            out += (out.empty() ? "" : " ") + s;
        return out;
    }
    // The theme id of a host pixel of the last capture (-1: none).
    int IdAt(float x, float y) const { return TestColourID(pixels->At(int(x), int(y))); }
    unsigned GreyAt(float x, float y) const { return pixels->At(int(x), int(y)) & 0xFF; }

    ScTabTestTheme theme;
    intrusive_ptr<FocusView> view;
    TabItemActionFunctionP callback;
    intrusive_ptr<UI_TabWell> well;
    Log log;
    RectT<long> lastRect;
    std::function<void(TabItemAction)> onReport;
};

} // namespace

TEST_F(DesktopTabWell, PressesOnATabItsCloseBoxAndItsLockReportWhatTheyAre)
{
    ASSERT_EQ(DesktopFrame(), GetForegroundWindow());
    UI_TabItem* back = well->GetTabItem(0);
    ClickOn(*back, 5, 10);
    EXPECT_EQ("0:0", Joined());
    EXPECT_EQ(PointOf(*back, 5, 10), lastRect) << "the press point on the screen";
    EXPECT_EQ(1, well->GetFrontmost()) << "the owner brings tabs to the front, not the well";

    log.clear();
    MovePointerOnto(*back, 6, 12);
    InjectMouse(MOUSEEVENTF_RIGHTDOWN);
    InjectMouse(MOUSEEVENTF_RIGHTUP);
    AwaitReports(150);
    EXPECT_EQ("9:0", Joined());
    EXPECT_EQ(PointOf(*back, 6, 12), lastRect);

    // The close box of the front tab handles its own press: 2 and no 0.
    UI_Node* close = well->GetTabItem(1)->ChildGet(1).get();
    ASSERT_TRUE(close->UI_IsShown());
    log.clear();
    ClickOn(*close, 5, 5);
    EXPECT_EQ("2:1", Joined());
    EXPECT_EQ(3, well->GetTabCount()) << "the owner closes tabs";

    well->SetLockable(1, true);
    UI_Node* lock = well->GetTabItem(1)->ChildGet(2).get();
    ASSERT_TRUE(lock->UI_IsShown());
    log.clear();
    ClickOn(*lock, 8, 8);
    EXPECT_EQ("8:1", Joined());
    EXPECT_FALSE(well->GetLocked(1)) << "the owner locks";
}

TEST_F(DesktopTabWell, TheFrontMultiPaneTitleAsksForItsMenuAndTheClosingClickDoesNotReopenIt)
{
    well->SetMultitab(1, true);
    well->SetMultitab(0, true);
    UI_Node* title = well->GetTabItem(1)->ChildGet(3).get();
    // The owner's menu: while it is up, the user clicks again, which the
    // title sees right after the menu closed.
    int menus = 0;
    onReport = [&](TabItemAction action) {
        if (action == 3 && ++menus == 1)
            InjectClick();
    };
    ClickOn(*title, 12, 8);
    PumpFor(100);
    EXPECT_EQ("3:1", Joined());
    const UI_Node* titleNode = title;
    EXPECT_EQ(RectT<long>(InHost(*titleNode), zarncore::kRoundNearest).width, lastRect.width);

    // Later the title opens again.
    PumpFor(600);
    log.clear();
    ClickOn(*title, 12, 8);
    EXPECT_EQ("3:1", Joined());

    // A multi-pane title of a background tab is the tab's press.
    log.clear();
    PumpFor(600);
    ClickOn(*well->GetTabItem(0)->ChildGet(3), 12, 8);
    EXPECT_EQ("0:0", Joined());
}

TEST_F(DesktopTabWell, TheFlyoutButtonReportsOnceForTwoQuickClicksAndNothingWithoutTabs)
{
    UI_TabWellFlyoutButton* button = well->GetFlyout()->GetTabWellFlyoutButton();
    std::vector<int> valuesDuring;
    onReport = [&](TabItemAction action) {
        if (action != 4)
            return;
        valuesDuring.push_back(int(button->GetValue()));
        if (valuesDuring.size() == 1)
            InjectClick(); // the click that closes the owner's menu
    };
    ClickOn(*button, 11, 7);
    PumpFor(100);
    EXPECT_EQ("4:1", Joined());
    EXPECT_EQ(std::vector<int>({1}), valuesDuring) << "drawn pressed while the menu is up";
    EXPECT_EQ(0, int(button->GetValue()));
    EXPECT_EQ(RectT<long>(InHost(*button), zarncore::kRoundNearest).width, lastRect.width);

    while (well->GetTabCount() > 0)
        well->RemoveTab(0);
    PumpFor(600);
    log.clear();
    ClickOn(*button, 11, 7, false);
    EXPECT_EQ("", Joined());
    EXPECT_EQ(0, int(button->GetValue()));
}

TEST_F(DesktopTabWell, TheFlyoutGripperReportsSingleClicksOnly)
{
    const UI_Node& flyout = *well->GetFlyout();
    MovePointerOnto(flyout, 33, 15);
    InjectClick();
    InjectClick(); // the second press is a double click's
    AwaitReports(200);
    EXPECT_EQ("1:0", Joined());
    EXPECT_EQ(PointOf(flyout, 33, 15), lastRect);
}

TEST_F(DesktopTabWell, TheWheelAsksForTheTabItPointsToAndTheFrontTabStays)
{
    MovePointerOnto(*well->GetTabItem(2), 10, 10);
    InjectWheelTurn(3);
    ASSERT_TRUE(PumpUntil([&] { return !log.empty(); }));
    InjectWheelTurn(-5);
    ASSERT_TRUE(PumpUntil([&] { return log.size() == 2; }));
    EXPECT_EQ("10:2 10:0", Joined());
    EXPECT_EQ(1, well->GetFrontmost());
}

TEST_F(DesktopTabWell, DraggingTheScrollerMovesTheStripOnContinueOnly)
{
    for (const char* t : {"Four", "Five", "Six", "Seven", "Eight", "Nine"})
        well->AddTab(unsigned(well->GetTabCount()), U(t).c_str(), true, true);
    well->SetFrontmost(0);
    UI_TabSlider* slider = well->GetTabSlider();
    ASSERT_TRUE(slider->UI_IsShown());
    const UI_Node* strip = well->GetTabsContainer();
    Log steps;
    std::vector<float> stripX;
    slider->NotifyWhenChangedInteractively(boost::make_shared<zarntest::UI_MessageFunction>([&](zarnui::ui::UI_Message* m) {
        const auto* change = dynamic_cast<UI_InteractiveControlChangedMessage*>(m);
        steps.push_back(std::to_string(int(change->GetChangeMessage())));
        stripX.push_back(strip->UI_GetLocalRectF(true).left);
    }));
    const float before = strip->UI_GetLocalRectF(true).left;
    const RectT<float> thumb = slider->GetThumbRect();
    MovePointerOnto(*slider, thumb.left + thumb.width / 2, 3);
    PressUntilCaptured(manager);
    for (int dx = 10; dx <= 40; dx += 10) {
        MovePointerTo(*slider, thumb.left + thumb.width / 2 + dx, 3);
        PumpFor(40);
    }
    ReleaseUntilUncaptured(manager);
    PumpFor(50);
    ASSERT_GE(steps.size(), 3u);
    EXPECT_EQ("0", steps.front());
    EXPECT_EQ("2", steps.back());
    EXPECT_EQ(before, stripX.front()) << "begin leaves the strip";
    EXPECT_LT(stripX[stripX.size() - 2], before) << "the continues moved it";
    EXPECT_EQ(stripX[stripX.size() - 2], stripX.back()) << "finish leaves it";
    EXPECT_EQ(-slider->GetValueRange().first, strip->UI_GetLocalRectF(true).left);
    // The track is painted in its own colour beside the thumb.
    Capture();
    const RectT<float> track = InHost(*slider);
    EXPECT_TRUE(Has(RectT<long>(track, zarncore::kRoundInward), TestColourOf(293)));
}

TEST_F(DesktopTabWell, TheTabsLineAndWellPaintInTheThemesColoursForFocusHoverAndDialogs)
{
    const RectT<float> front = TabInHost(1);
    const RectT<float> back = TabInHost(0);
    const RectT<float> last = TabInHost(2);
    const float emptyX = last.Right() + 10; // between the last tab and the flyout
    Capture();
    EXPECT_EQ(285, IdAt(front.left + 3, front.top + 14)) << "front fill";
    EXPECT_EQ(100u, GreyAt(back.left + 3, back.top + 14)) << "background fill";
    EXPECT_EQ(284, IdAt(front.left, front.top + 10)) << "front outline unfocused";
    EXPECT_EQ(287, IdAt(back.left, back.top + 10)) << "background outline";
    EXPECT_EQ(284, IdAt(emptyX, front.Bottom() - 1)) << "base line unfocused";
    EXPECT_EQ(285, IdAt(front.left + 3, front.Bottom() - 1)) << "the front tab opens into the page";
    EXPECT_EQ(291, IdAt(emptyX, front.top)) << "the well above the tabs";

    // Hovering brightens a background tab's top colour by 1.3.
    MovePointerOnto(*well->GetTabItem(0), 10, 10);
    PumpFor(50);
    Capture();
    EXPECT_GE(GreyAt(back.left + 3, back.top + 3), 118u);
    EXPECT_LE(GreyAt(back.left + 3, back.top + 3), 131u);
    EXPECT_LE(GreyAt(back.left + 3, back.Bottom() - 3), 106u) << "towards the bottom colour";
    MoveAway();
    PumpFor(50);
    Capture();
    EXPECT_EQ(100u, GreyAt(back.left + 3, back.top + 3));

    // The focus inside the well's parent: line and front outline 290.
    view->UI_GainKeyboardFocus();
    ASSERT_TRUE(well->IsFrontmostFocused());
    PumpFor(50);
    Capture();
    EXPECT_EQ(290, IdAt(front.left, front.top + 10));
    EXPECT_EQ(290, IdAt(emptyX, front.Bottom() - 1));
    EXPECT_EQ(290, IdAt(back.left + 5, back.Bottom() - 1));

    // As in a dialog: flat 277, no focus colour, no tab in the empty space.
    well->SetShowTabsOnly(true);
    view->UI_Invalidate(nullptr);
    PumpFor(50);
    Capture();
    EXPECT_EQ(277, IdAt(emptyX, front.top));
    EXPECT_EQ(277, IdAt(emptyX, front.top + 10));
    EXPECT_EQ(284, IdAt(front.left, front.top + 10));
    EXPECT_EQ(284, IdAt(emptyX, front.Bottom() - 1));
}

TEST_F(DesktopTabWell, TabPartsTakeTheSizesOfTheirPicturesAlsoWhenTheWellJoinsTheWindowLate)
{
    // Filled before it has a window, where pictures have no size yet.
    intrusive_ptr<UI_TabWell> late(new UI_TabWell(callback, false));
    late->UI_SetLocalRectF(RectT<float>(10, 35, 280, 21));
    late->AddTab(0, U("Late").c_str(), true, false);
    late->SetLockable(0, true);
    late->UI_Show(true);
    view->ChildPushBack(late);
    const UI_TabItem* tab = late->GetTabItem(0);
    const RectT<float> title = tab->ChildGet(3)->UI_GetLocalRectF(true);
    EXPECT_EQ(25.0f, title.left) << "after the lock's room";
    // The close box: its 8-unit picture and a unit round it, 3 after the title.
    EXPECT_EQ(RectT<float>(std::ceil(title.Right()) + 3, 6, 10, 10), tab->ChildGet(1)->UI_GetLocalRectF(true));
    // The lock keeps its place after the 5-unit gripper on a tab without one.
    const RectT<float> lock = tab->ChildGet(2)->UI_GetLocalRectF(true);
    EXPECT_EQ(12.0f, lock.left);
    EXPECT_EQ(3.0f, lock.top);
    EXPECT_GT(lock.width, 16.0f) << "the 16-unit padlock and its strokes";
    EXPECT_TRUE(tab->ChildGet(2)->UI_IsShown());
    EXPECT_FALSE(tab->ChildGet(0)->UI_IsShown()) << "no gripper asked for";
    EXPECT_EQ(RectT<float>(4, 5, 5, 6), well->GetTabItem(1)->ChildGet(0)->UI_GetLocalRectF(true));
}

TEST_F(DesktopTabWell, ATablessDraggerReportsAPressWithItsPlaceAmongItsSiblings)
{
    intrusive_ptr<UI_TablessDragger> dragger(new UI_TablessDragger(callback));
    dragger->UI_SetLocalRectF(RectT<float>(kWidth + 12, 2, 12, 40));
    dragger->UI_Show(true);
    view->ChildPushBack(dragger);
    EXPECT_EQ(RectT<float>(5, 10, 2, 20), dragger->ChildGet(0)->UI_GetLocalRectF(true));
    MovePointerOnto(*dragger, 6, 20);
    InjectClick();
    InjectClick();
    AwaitReports(200);
    EXPECT_EQ("0:1", Joined()) << "single clicks only";
    EXPECT_EQ(PointOf(*dragger, 6, 20), lastRect);
}

TEST_F(DesktopTabWell, WindowsOfWellsMadeAndDestroyedRepeatedlyGiveBackWhatTheyTook)
{
    const int kRounds = 20;
    RoundsAfterTheFirst rounds;
    for (int round = 0; round < kRounds; ++round) {
        intrusive_ptr<PressLoggingWindow> window = NewRoundWindow(supplier.get());
        for (int w = 0; w < 4; ++w) {
            intrusive_ptr<UI_TabWell> counted(new CountedWell(callback, w % 2 == 0));
            counted->UI_SetLocalRectF(RectT<float>(4, 4 + 30 * w, 200 + 40 * w, 21));
            counted->UI_Show(true);
            window->ChildPushBack(counted);
            for (int t = 0; t < 6; ++t)
                counted->AddTab(unsigned(t), U(t % 2 ? "Tab" : "Other tab").c_str(), t % 3 == 0, true);
            counted->SetFrontmost((round + w) % 6);
            counted->SetLockable(unsigned(counted->GetFrontmost()), true);
            counted->SetMultitab(1, true);
        }
        window->UI_Show(true);
        UpdateWindow(window->GetPlatformWindow());
        ASSERT_TRUE(EndRound(window, 0, gLiveWells, rounds)) << "round " << round;
    }
    const NativeObjectSnapshot atEnd;
    EXPECT_GE(atEnd.Created(zarnui::utility::kGdiPlusPath) - rounds.First().Created(zarnui::utility::kGdiPlusPath),
              unsigned(kRounds - 1));
}
