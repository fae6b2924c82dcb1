// The tab well on a plain node tree: how its tabs are laid out from their
// titles (the lock's and the multi-pane arrow's room, the scroller once the
// tabs and the flyout's room pass the well's width, the front tab kept in
// view), what each change of the tabs does to the front tab and reports,
// and the calls a host can get wrong, which are refused and change nothing.
#include "ControlTestSupport.h"
#include "DrawingTestSupport.h"
#include "LibraryPictureNamesSupport.h"

#include "UI_StaticImage.h"
#include "UI_TabWell.h"
#include "UI_TabWellFlyout.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::controls::TabItemAction;
using zarnui::controls::TabItemActionFunction;
using zarnui::controls::TabItemActionFunctionP;
using zarnui::controls::UI_TabItem;
using zarnui::controls::UI_TabTextControl;
using zarnui::controls::UI_TabWell;
using zarnui::controls::UI_TabWellFlyout;
using zarnui::controls::UI_TabsContainer;

namespace {

// Widens each char to one UTF-16 unit, which is right for the ASCII titles used here. A c_str()
// taken from the result lasts until the end of the full expression, long enough for the call it is
// passed to.
zarnui::UTF16String U(const char* s) { return zarnui::UTF16String(s, s + std::char_traits<char>::length(s)); }

// A well of 21 units (scale 1) and width, whose reports go to log as
// "action:index".
class TabWellTest : public GdiDrawingTest {
protected:
    // The callback keeps a pointer to the fixture, so a well must not outlive its test. The
    // rectangle that comes with a report is not logged.
    intrusive_ptr<UI_TabWell> MakeWell(float width, bool withFlyout = false)
    {
        TabItemActionFunctionP callback = boost::make_shared<TabItemActionFunction>(
            [this](TabItemAction action, int index, const RectT<long>*) {
                log.push_back(std::to_string(int(action)) + ":" + std::to_string(index));
            });
        intrusive_ptr<UI_TabWell> well(new UI_TabWell(callback, withFlyout));
        // A height of 21 gives scale 1, so widths and margins in the tests are the same in the
        // well's units and its parent's.
        well->UI_SetLocalRectF(RectT<float>(0, 0, width, 21));
        return well;
    }
    // Appends, since an index equal to the tab count is the end of the row.
    static void Add(UI_TabWell& well, const char* title)
    {
        well.AddTab(unsigned(well.GetTabCount()), U(title).c_str(), true, true);
    }
    static float Width(const UI_TabWell& well, int index) { return well.GetTabItem(index)->UI_GetLocalRectF(true).width; }
    // The titles in order, the front one in brackets.
    static std::string Titles(const UI_TabWell& well)
    {
        std::string out;
        // With no front tab GetFrontmost() is -1, which matches no index, so no title gets
        // brackets.
        for (int i = 0; i < well.GetTabCount(); ++i) {
            const zarnui::UTF16String t = well.GetTabItem(i)->GetText();
            const std::string title(t.begin(), t.end());
            out += (out.empty() ? "" : " ") + (i == well.GetFrontmost() ? "[" + title + "]" : title);
        }
        return out;
    }
    // The reports in the order they came, as in "7:1 6:0"; an empty string means there were none.
    std::string Joined() const
    {
        std::string out;
        for (const std::string& s : log)
            out += (out.empty() ? "" : " ") + s;
        return out;
    }

    Log log;
};

} // namespace

TEST_F(TabWellTest, TabsAreAsWideAsTheirTitlesWithRoomForTheLockAndTheMultiPaneArrow)
{
    intrusive_ptr<UI_TabWell> well = MakeWell(600);
    Add(*well, "Layers");
    Add(*well, "Layers");
    const float plain = Width(*well, 0);
    // The text's width depends on the font, so a lower bound is all that is checked here; the
    // differences further down are exact.
    EXPECT_GT(plain, 10 + 2 + 13);
    // Whole numbers of this size are exact in a float, which lets the sums below be compared with
    // EXPECT_EQ.
    EXPECT_EQ(plain, std::floor(plain)) << "whole units";

    well->SetLockable(1, true);
    // The lock takes 15 units and the multi-pane arrow 33. They add up to 48 while both are there,
    // and turning the lock off gives back its 15 alone.
    EXPECT_EQ(plain + 15, Width(*well, 1));
    well->SetMultitab(1, true);
    EXPECT_EQ(plain + 15 + 33, Width(*well, 1));
    well->SetLockable(1, false);
    EXPECT_EQ(plain + 33, Width(*well, 1));

    // Each tab starts one unit after the one before; the strip keeps the
    // flyout's 39 units after the last, shown or not.
    const RectT<float> first = well->GetTabItem(0)->UI_GetLocalRectF(true);
    const RectT<float> second = well->GetTabItem(1)->UI_GetLocalRectF(true);
    // Tab 0 has kept its width through the changes made to tab 1.
    EXPECT_EQ(RectT<float>(0, 0, plain, 21), first);
    EXPECT_EQ(first.Right() + 1, second.left);
    EXPECT_EQ(second.Right() + 39, well->GetTabsContainer()->UI_GetLocalRectF(true).width);
    EXPECT_EQ(second, well->GetLastTabRect());

    // A longer title widens its tab and moves the ones after it.
    Add(*well, "Paths");
    // Read before the renaming, to have the old place to compare with.
    const float third = well->GetTabItem(2)->UI_GetLocalRectF(true).left;
    well->UpdateTabName(1, U("Layers and channels").c_str());
    EXPECT_GT(well->GetTabItem(2)->UI_GetLocalRectF(true).left, third);
    EXPECT_EQ(well->GetTabItem(1)->UI_GetLocalRectF(true).Right() + 1, well->GetTabItem(2)->UI_GetLocalRectF(true).left);
}

// The flyout's room is 39 units, so in a well of 100 the tabs may reach 100 - 39 = 61 before the
// scroller is needed.
TEST_F(TabWellTest, AHundredUnitWellShowsItsScrollerOnceTheLastTabEndsAfterSixtyOne)
{
    intrusive_ptr<UI_TabWell> well = MakeWell(100);
    // A width of 0 asks about the well's own width. Without tabs there is no scroller, and the
    // rectangles are empty.
    EXPECT_EQ(0, well->GetTabScrollbarHeight(0));
    EXPECT_EQ(RectT<float>(), well->GetLastTabRect());
    EXPECT_EQ(RectT<float>(), well->GetTabsContainer()->UI_GetLocalRectF(true));
    Add(*well, "Tab");
    const float width = Width(*well, 0);
    // The last case returns to 61 after 75, to show that the scroller goes away again once the
    // tabs fit.
    struct Case {
        float right;
        bool scroller;
    } cases[] = {{60, false}, {61, false}, {62, true}, {75, true}, {61, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.right);
        // The margin is where the first tab starts, so this one ends at margin + width, which is
        // the wanted right edge whatever the font makes of the title.
        well->SetTabMargin(c.right - width);
        EXPECT_EQ(c.right, well->GetLastTabRect().Right());
        EXPECT_EQ(c.scroller ? 6 : 0, well->GetTabScrollbarHeight(0));
        // 21 units of tabs plus the scroller's 6 make 27.
        EXPECT_EQ(c.scroller ? 27 : 21, well->GetTabWellHeight(0));
        EXPECT_EQ(c.scroller, well->GetTabSlider()->UI_IsShown());
        // The tabs move down under the scroller, and the flyout with them.
        EXPECT_EQ(c.scroller ? 6.0f : 0.0f, well->GetTabsContainer()->UI_GetLocalRectF(true).top);
        // The flyout loses to the scroller the height that the scroller takes, 21 - 6 = 15, and
        // stays in the last 39 units of the well.
        EXPECT_EQ(RectT<float>(61, c.scroller ? 6.0f : 0.0f, 39, c.scroller ? 15.0f : 21.0f),
                  well->GetFlyout()->UI_GetLocalRectF(true));
    }
    // An explicit width is compared instead of the well's.
    EXPECT_EQ(0, well->GetTabScrollbarHeight(101));
    // The tab still ends at 61 from the last case. A width of 101 leaves 62 units for tabs, which
    // is enough; 99 leaves 60, which is not.
    EXPECT_EQ(6, well->GetTabScrollbarHeight(99));
}

TEST_F(TabWellTest, TheFrontTabIsScrolledIntoViewAtEitherEnd)
{
    intrusive_ptr<UI_TabWell> well = MakeWell(100);
    for (const char* t : {"One", "Two", "Three", "Four", "Five"})
        Add(*well, t);
    // The rest means nothing if the five tabs fit, so the test ends here in that case.
    ASSERT_TRUE(well->GetTabSlider()->UI_IsShown());
    const UI_TabsContainer* strip = well->GetTabsContainer();
    // The tab's left and right edges in the well.
    auto inWell = [&](int i) {
        const RectT<float> r = well->GetTabItem(i)->UI_GetLocalRectF(true);
        const float x = strip->UI_GetLocalRectF(true).left;
        return std::make_pair(r.left + x, r.Right() + x);
    };
    well->SetFrontmost(4);
    // The last tab ends where the flyout's room begins.
    EXPECT_EQ(61.0f, inWell(4).second);
    const std::pair<float, float> range = well->GetTabSlider()->GetValueRange();
    // The slider's range is as long as the well is wide, and it starts at the distance the strip
    // is scrolled.
    EXPECT_EQ(100.0f, range.second - range.first);
    EXPECT_EQ(-strip->UI_GetLocalRectF(true).left, range.first) << "the scroller shows what the strip shows";

    well->SetFrontmost(2);
    // A middle tab's exact place depends on the widths of the titles and on the scrolling before,
    // so it only has to lie within the well.
    EXPECT_GE(inWell(2).first, -1.0f);
    EXPECT_LE(inWell(2).second, 100.0f);
    well->SetFrontmost(0);
    // One unit in: a tab's first column is the gap before it.
    EXPECT_EQ(-1.0f, inWell(0).first);
}

TEST_F(TabWellTest, ChangesOfTheTabsKeepTheFrontTabAndReportOnlyWhatTheyMustAtEveryPlace)
{
    // Action 7 reports the tab that stops being the front one and 6 the one that becomes it.
    // Adding at or before the front tab moves it from 1 to 2 and reports both with the new index,
    // "7:2 6:2". Removing an earlier tab or moving tabs shifts its index with no report. When the
    // front tab itself is removed, the tab that takes its place follows it, or the new last one if
    // it stood at the end.
    struct Case {
        const char* name;
        std::vector<const char*> titles;
        // -1 stands for no front tab, the only value that fits a well without tabs.
        int front;
        std::function<void(UI_TabWell&)> change;
        const char* reports;
        const char* after;
    } cases[] = {
        {"add before the front tab", {"A", "B", "C"}, 1,
         [](UI_TabWell& w) { w.AddTab(0, U("N").c_str(), false, false); }, "7:2 6:2", "N A [B] C"},
        {"add at the front tab", {"A", "B", "C"}, 1,
         [](UI_TabWell& w) { w.AddTab(1, U("N").c_str(), false, false); }, "7:2 6:2", "A N [B] C"},
        {"add after the front tab", {"A", "B", "C"}, 1,
         [](UI_TabWell& w) { w.AddTab(2, U("N").c_str(), false, false); }, "", "A [B] N C"},
        {"add at the end", {"A", "B", "C"}, 1, [](UI_TabWell& w) { w.AddTab(3, U("N").c_str(), false, false); }, "",
         "A [B] C N"},
        {"add to no tabs", {}, -1, [](UI_TabWell& w) { w.AddTab(0, U("N").c_str(), false, false); }, "6:0", "[N]"},
        {"remove before the front tab", {"A", "B", "C"}, 1, [](UI_TabWell& w) { w.RemoveTab(0); }, "", "[B] C"},
        {"remove the front tab", {"A", "B", "C"}, 1, [](UI_TabWell& w) { w.RemoveTab(1); }, "6:1", "A [C]"},
        {"remove after the front tab", {"A", "B", "C"}, 1, [](UI_TabWell& w) { w.RemoveTab(2); }, "", "A [B]"},
        {"remove the front tab at the end", {"A", "B", "C"}, 2, [](UI_TabWell& w) { w.RemoveTab(2); }, "6:1",
         "A [B]"},
        {"remove the front tab at the start", {"A", "B", "C"}, 0, [](UI_TabWell& w) { w.RemoveTab(0); }, "6:0",
         "[B] C"},
        {"remove the only tab", {"A"}, 0, [](UI_TabWell& w) { w.RemoveTab(0); }, "", ""},
        {"move the front tab to the start", {"A", "B", "C"}, 1, [](UI_TabWell& w) { w.MoveTab(1, 0); }, "",
         "[B] A C"},
        {"move the front tab to the end", {"A", "B", "C"}, 1, [](UI_TabWell& w) { w.MoveTab(1, 2); }, "", "A C [B]"},
        {"move a tab from before to after it", {"A", "B", "C"}, 1, [](UI_TabWell& w) { w.MoveTab(0, 2); }, "",
         "[B] C A"},
        {"move a tab from after to before it", {"A", "B", "C"}, 1, [](UI_TabWell& w) { w.MoveTab(2, 0); }, "",
         "C A [B]"},
        {"move a tab onto the front tab's place", {"A", "B", "C", "D"}, 1, [](UI_TabWell& w) { w.MoveTab(3, 1); },
         "", "A D [B] C"},
        {"move the only tab", {"A"}, 0, [](UI_TabWell& w) { w.MoveTab(0, 0); }, "", "[A]"},
        {"move beside the front tab", {"A", "B", "C", "D"}, 1, [](UI_TabWell& w) { w.MoveTab(2, 3); }, "",
         "A [B] D C"},
        {"bring the first tab to the front", {"A", "B", "C"}, 1, [](UI_TabWell& w) { w.SetFrontmost(0); },
         "7:1 6:0", "[A] B C"},
        {"bring the last tab to the front", {"A", "B", "C"}, 1, [](UI_TabWell& w) { w.SetFrontmost(2); },
         "7:1 6:2", "A B [C]"},
        {"bring the front tab to the front", {"A", "B", "C"}, 1, [](UI_TabWell& w) { w.SetFrontmost(1); }, "",
         "A [B] C"},
        {"no front tab", {"A", "B", "C"}, 1, [](UI_TabWell& w) { w.SetFrontmost(-1); }, "7:1", "A B C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        intrusive_ptr<UI_TabWell> well = MakeWell(400);
        for (const char* t : c.titles)
            Add(*well, t);
        well->SetFrontmost(c.front);
        // Adding the titles and choosing the front tab may report too; just the reports of the
        // change itself are compared.
        log.clear();
        c.change(*well);
        EXPECT_EQ(c.reports, Joined());
        EXPECT_EQ(c.after, Titles(*well));
        // Only the front tab says it is, and the row is laid out again.
        float x = 0;
        for (int i = 0; i < well->GetTabCount(); ++i) {
            const UI_TabItem* tab = well->GetTabItem(i);
            EXPECT_EQ(i == well->GetFrontmost(), tab->IsFrontmost()) << i;
            EXPECT_EQ(x, tab->UI_GetLocalRectF(true).left) << i;
            x = tab->UI_GetLocalRectF(true).Right() + 1;
        }
    }
}

TEST_F(TabWellTest, AWellWithoutCallbackOrHeightStillWorks)
{
    // An empty callback pointer: the adds, the change of the front tab and the removal below have
    // nobody to report to and must still work.
    intrusive_ptr<UI_TabWell> well(new UI_TabWell(TabItemActionFunctionP(), true));
    // A scale worked out as height / 21 would be 0 here.
    well->UI_SetLocalRectF(RectT<float>(0, 0, 200, 0));
    Add(*well, "A");
    Add(*well, "B");
    well->SetFrontmost(1);
    well->RemoveTab(1);
    EXPECT_EQ("[A]", Titles(*well));
    // A well of no height keeps scale 1 (its matrix stays invertible) and
    // takes a margin as it is.
    EXPECT_EQ(1.0f, well->UI_GetMatrix().xScale);
    well->SetTabMargin(5);
    EXPECT_EQ(5.0f, well->GetMargin());
    EXPECT_EQ(5.0f, well->GetTabItem(0)->UI_GetLocalRectF(true).left);
    // At twice the height the scale doubles, and a margin in the parent's
    // units is halved.
    well->UI_SetLocalRectF(RectT<float>(0, 0, 400, 42));
    EXPECT_EQ(2.0f, well->UI_GetMatrix().xScale);
    well->SetTabMargin(10);
    EXPECT_EQ(5.0f, well->GetMargin());
    well->RestoreDefaultMargin();
    EXPECT_EQ(0.0f, well->GetTabItem(0)->UI_GetLocalRectF(true).left);
}

TEST_F(TabWellTest, CallsOutsideTheContractAreRefusedAndChangeNothing)
{
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    intrusive_ptr<UI_TabWell> well = MakeWell(400);
    for (const char* t : {"A", "B", "C"})
        Add(*well, t);
    well->SetFrontmost(1);
    log.clear();
    // Puts into one string what a refused call could have changed: the titles with the front tab,
    // the margin, each tab's place and width, and L for locked and K for lockable.
    auto shape = [&] {
        std::string s = Titles(*well) + " margin " + std::to_string(well->GetMargin());
        for (int i = 0; i < well->GetTabCount(); ++i) {
            const RectT<float> r = well->GetTabItem(i)->UI_GetLocalRectF(true);
            s += " " + std::to_string(r.left) + "+" + std::to_string(r.width);
            s += well->GetLocked(i) ? "L" : "";
            s += well->GetTabItem(i)->IsLockable() ? "K" : "";
        }
        return s;
    };
    const std::string before = shape();
    // Most indices lie just past the valid ones for three tabs: 3 where a tab must exist, 4 for
    // adding because 3 would append, and -2 for the front because -1 means none.
    struct Case {
        const char* name;
        std::function<void()> call;
    } cases[] = {
        {"front beyond the tabs", [&] { well->SetFrontmost(3); }},
        {"front below -1", [&] { well->SetFrontmost(-2); }},
        {"remove beyond the tabs", [&] { well->RemoveTab(3); }},
        {"move from beyond", [&] { well->MoveTab(3, 0); }},
        {"move to beyond", [&] { well->MoveTab(0, 3); }},
        {"add beyond the end", [&] { well->AddTab(4, U("X").c_str(), false, false); }},
        {"tab below 0", [&] { well->GetTabItem(-1); }},
        {"locked of a missing tab", [&] { well->GetLocked(3); }},
        {"lock a missing tab", [&] { well->SetLocked(-1, true); }},
        {"rename a missing tab", [&] { well->UpdateTabName(3, U("X").c_str()); }},
        {"rename to nothing", [&] { well->UpdateTabName(0, nullptr); }},
        {"multi-pane on a missing tab", [&] { well->SetMultitab(7, true); }},
        {"lockable on a missing tab", [&] { well->SetLockable(7, true); }},
        {"a margin that is no number", [&] { well->SetTabMargin(kNaN); }},
        {"a negative width", [&] { well->GetTabScrollbarHeight(-1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RaisesError(c.call, 105, 25));
        // Compared after each call and not once at the end, so that a change is pinned on the call
        // that made it.
        EXPECT_EQ(before, shape());
        EXPECT_TRUE(log.empty());
    }
}

TEST_F(TabWellTest, PartsOutsideTheirWellOrTabRaiseInvalidTypeConversion)
{
    Canvas canvas(Supplier(), 60, 30);
    zarnui::pinxel::Pinxel context(Supplier(), canvas.Surface());

    // A title needs its tab to draw or to become multi-pane.
    intrusive_ptr<UI_TabTextControl> title(new UI_TabTextControl(false));
    // Setting the text needs no tab; the calls that follow do.
    title->SetValueString(U("Loose"), true);
    title->UI_SetLocalRectF(RectT<float>(0, 0, 50, 19));
    EXPECT_TRUE(RaisesError([&] { title->SetMultipane(true); }, 105, 21));
    // The error comes before the flag is set, so the title is not left half changed.
    EXPECT_FALSE(title->IsMultipane());
    EXPECT_TRUE(RaisesError([&] { title->UI_Draw(&context); }, 105, 21));

    intrusive_ptr<UI_TabsContainer> strip(new UI_TabsContainer);
    EXPECT_TRUE(RaisesError([&] { strip->UI_Draw(&context); }, 105, 21));
    intrusive_ptr<UI_TabWellFlyout> flyout(new UI_TabWellFlyout(TabItemActionFunctionP()));
    EXPECT_TRUE(RaisesError([&] { flyout->GetTabWell(); }, 105, 21));
    EXPECT_TRUE(RaisesError([&] { flyout->UI_Draw(&context); }, 105, 21));

    // A host that swapped a well's children gets the error from the getters,
    // and the tabs stay.
    intrusive_ptr<UI_TabWell> well = MakeWell(300);
    Add(*well, "A");
    // The strip is child 0 and the flyout child 1. The getters expect each at its place, so
    // swapping the two makes both of them raise.
    const intrusive_ptr<zarnui::ui::UI_Node> tabs = well->ChildGet(0);
    well->ChildMove(0, 1);
    EXPECT_TRUE(RaisesError([&] { well->GetTabsContainer(); }, 105, 21));
    EXPECT_TRUE(RaisesError([&] { well->GetFlyout(); }, 105, 21));
    // Adding needs the strip as well, so it fails before a tab is made part of the well; the
    // titles at the end show no B.
    EXPECT_TRUE(RaisesError([&] { well->AddTab(0, U("B").c_str(), false, false); }, 105, 21));
    // Undoes the swap; the same strip node is then found at its place again.
    well->ChildMove(1, 0);
    EXPECT_EQ(tabs, well->ChildGet(0));
    EXPECT_EQ("[A]", Titles(*well));
}

TEST_F(TabWellTest, ARemovedTabKeptByItsOwnerDrawsAfterItsWellIsGone)
{
    Canvas canvas(Supplier(), 80, 30);
    zarnui::pinxel::Pinxel context(Supplier(), canvas.Surface());
    // Declared outside the block so that this pointer keeps the tab alive when the well is
    // released at the closing brace.
    intrusive_ptr<UI_TabItem> kept;
    {
        intrusive_ptr<UI_TabWell> well = MakeWell(300);
        Add(*well, "A");
        Add(*well, "B");
        kept = well->RemoveTab(1);
        EXPECT_EQ(1, well->GetTabCount());
    }
    // The removed tab must not point at a parent that is gone, since drawing it would then reach
    // for a destroyed well.
    EXPECT_EQ(nullptr, kept->UI_GetParentNode());
    kept->UI_Draw(&context);
    // Drawn as a background tab of an unfocused well: its outline.
    EXPECT_EQ(ToArgb(TestColour(287)), canvas.Pixel(0, 10));
}

namespace {

// The picture a picture button or a static image would draw now.
struct OpenButton : zarnui::controls::UI_PictureButton {
    // C++ lets a derived class name a protected member through itself, and the member pointer it
    // gets has the type of the class that declares the member. So it can be called on any picture
    // button, without an OpenButton ever being made.
    static const zarnui::pinxel::ImageInterface* Of(const zarnui::controls::UI_PictureButton& b)
    {
        return (b.*(&OpenButton::GetImage))();
    }
};
// The same access for static images, which are a class of their own.
struct OpenImage : zarnui::controls::UI_StaticImage {
    static const zarnui::pinxel::ImageInterface* Of(const zarnui::controls::UI_StaticImage& i)
    {
        return (i.*(&OpenImage::GetImage))();
    }
};
const zarnui::pinxel::ImageInterface* PictureOf(const zarnui::ui::UI_Node* node)
{
    if (const auto* b = dynamic_cast<const zarnui::controls::UI_PictureButton*>(node))
        return OpenButton::Of(*b);
    // The cast to a reference throws std::bad_cast for a node that is neither kind, so a wrong
    // child index does not pass quietly.
    return OpenImage::Of(dynamic_cast<const zarnui::controls::UI_StaticImage&>(*node));
}

// A well with its flyout and one lockable front tab at the top of a root
// that draws with GDI+. The image cache hands out one image per name, so a
// part's picture is the one its name gives.
class TabWellPictures : public PictureRootFixture {
protected:
    TabWellPictures() : well(new UI_TabWell(TabItemActionFunctionP(), true))
    {
        well->UI_SetLocalRectF(RectT<float>(0, 0, 300, 21));
        well->UI_Show(true);
        root->ChildPushBack(well);
        well->AddTab(0, U("Tab").c_str(), true, true);
        // Makes the tab show its lock, one of the parts whose pictures are checked.
        well->SetLockable(0, true);
    }
    // The middle of a node in the root.
    PointT<float> Middle(const zarnui::ui::UI_Node* node)
    {
        // Goes through global coordinates because the node lies several levels below the root, and
        // takes off the root's own origin because the mouse events are given relative to the root.
        const RectT<float> r = node->UI_LocalToGlobalF(node->UI_GetLocalRectF(false));
        const RectT<float> origin = root->UI_LocalToGlobalF(RectT<float>());
        return PointT<float>(r.left - origin.left + r.width / 2, r.top - origin.top + r.height / 2);
    }
    void Hover(const zarnui::ui::UI_Node* node)
    {
        // No node means a point far outside the 300 x 21 well, which ends any hovering.
        const PointT<float> p = node ? Middle(node) : PointT<float>(350, 350);
        Move(p.x, p.y);
    }

    intrusive_ptr<UI_TabWell> well;
};

} // namespace

TEST_F(TabWellPictures, ThePartsShowTheirPicturesForTheirStateInEitherIconSet)
{
    const UI_TabItem* tab = well->GetTabItem(0);
    // A tab's children are taken by place: the gripper, the close box, then the lock. The flyout
    // has its button first and its gripper second.
    const zarnui::ui::UI_Node* gripper = tab->ChildGet(0).get();
    const zarnui::ui::UI_Node* close = tab->ChildGet(1).get();
    const zarnui::ui::UI_Node* lock = tab->ChildGet(2).get();
    const zarnui::ui::UI_Node* flyout = well->GetFlyout()->ChildGet(0).get();
    const zarnui::ui::UI_Node* flyoutGripper = well->GetFlyout()->ChildGet(1).get();
    struct Case {
        const char* name;
        std::function<void()> enter;
        const zarnui::ui::UI_Node* part;
        const char* picture;
    };
    const Case cases[] = {
        {"gripper", [] {}, gripper, "JX5_gripper"},
        {"flyout gripper", [] {}, flyoutGripper, "JX5_gripper"},
        {"close box", [] {}, close, "JX5_close_normal"},
        {"close box hovered", [&] { Hover(close); }, close, "JX5_close_over"},
        {"close box held", [&] {
             Hover(close);
             const PointT<float> p = Middle(close);
             // Pressed and not released, so the button is still held when its picture is read; the
             // loop ends the capture afterwards.
             root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionDown, p.x, p.y), false);
         }, close, "JX5_close_down"},
        {"lock", [] {}, lock, "JX5_Unlocked_Sm_N"},
        {"lock hovered", [&] { Hover(lock); }, lock, "JX5_Unlocked_Sm_R"},
        {"locked", [&] { well->SetLocked(0, true); }, lock, "JX5_Locked_Sm_R"},
        {"locked and hovered", [&] {
             // A locked lock has the same picture with and without the mouse over it, unlike an
             // unlocked one, which changes from N to R.
             well->SetLocked(0, true);
             Hover(lock);
         }, lock, "JX5_Locked_Sm_R"},
        {"flyout button", [] {}, flyout, "JX5_flyout"},
        {"flyout button hovered", [&] { Hover(flyout); }, flyout, "JX5_flyout_over"},
    };
    for (bool dark : {false, true}) {
        // Switched while the well already exists, so the parts have to choose their picture from
        // the current setting and not from the one they were made under.
        SetDarkIcons(dark);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (dark ? ", dark icons" : ""));
            c.enter();
            // The dark set uses the same names with "_D" at the end, as in "JX5_flyout_D".
            const std::string expected = std::string(c.picture) + (dark ? "_D" : "");
            EXPECT_EQ(well->GetImage(supplier.get(), expected), PictureOf(c.part)) << "not " << expected;
            // Puts the well back for the next case. The capture of a held close box goes first, so
            // that the move away is not sent to that button, and the lock is opened last.
            manager.EndInputCapture(true);
            Hover(nullptr);
            well->SetLocked(0, false);
        }
    }
}

TEST_F(TabWellTest, TheFlyoutJoinsTheEmptySpaceOnlyWhenThereIsSome)
{
    intrusive_ptr<UI_TabWell> well = MakeWell(300);
    Add(*well, "A");
    // The width that the tabs, one unit of gap and the flyout's 39 fill exactly. If the last tab
    // ended at 50 this would be 90, and a well of 91 would be the first with empty space.
    const float tight = well->GetLastTabRect().Right() + 1 + 39;
    struct Case {
        float width;
        float height;
        bool joins;
    } cases[] = {{tight, 21, false}, {tight + 1, 21, true}, {tight + 1, 0, false}, {tight - 1, 21, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // The same well is resized for each case, so the answer has to follow the current
        // rectangle; the case of height 0 has the spare unit of width but still no space to join.
        well->UI_SetLocalRectF(RectT<float>(0, 0, c.width, c.height));
        EXPECT_EQ(c.joins, well->DoesFlyoutEdgeJoinsEmptySpace());
    }
}
