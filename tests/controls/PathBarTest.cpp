// Path bars on a plain node tree: the atoms and arrows a fill makes, with
// their indices and widths; the held atom and the dimming on its downstream
// side; the ellipses that follow the scroll position; the default tooltip;
// what a click on an atom's text or popup part tells the host; the
// whole-path popup's rows and its place on a monitor fed by the test; and
// what a host may not hand them, refused with nothing changed.
#include "../ui/WindowTestSupport.h"
#include "ControlTestSupport.h"
#include "DrawingTestSupport.h"

#include "OS_ViewContainer.h"
#include "UI_PathBar.h"
#include "UI_PlacardView.h"
#include "UI_PopupWindow.h"
#include "UI_ScrollBar.h"
#include "UI_ScrollView.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::UTF16String;
using zarnui::controls::PathBarActionFunction;
using zarnui::controls::UI_PathAtomArrow;
using zarnui::controls::UI_PathAtomButton;
using zarnui::controls::UI_PathBar;
using zarnui::controls::UI_PathBarAction;
using zarnui::controls::UI_PlacardView;
using zarnui::controls::UI_PopupParent;
using zarnui::controls::UI_PopupWindow;
using zarnui::controls::UI_ScrollView;
using zarnui::controls::UI_ScUpdatePathBar;
using zarnui::controls::UI_TextButton;
using zarnui::controls::UI_WholePathPopup;
using zarnui::ui::UI_Node;

namespace {

typedef intrusive_ptr<UI_PathBar> PathBarP;

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();
const char kDefaultTip[] = "tool tips are provided by UI_PathBar client - override virtual GetAtomToolTip()";

std::string Str(const RectT<float>& r)
{
    return std::to_string(int(r.left)) + "," + std::to_string(int(r.top)) + "," + std::to_string(int(r.width)) + "," +
           std::to_string(int(r.height));
}

std::string Str(const RectT<long>& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.width) + "," +
           std::to_string(r.height);
}

std::string Narrow(const UTF16String& s) { return std::string(s.begin(), s.end()); }

UI_PathAtomButton* AtomOf(const intrusive_ptr<UI_ControlView>& e) { return dynamic_cast<UI_PathAtomButton*>(e.get()); }

// "atom 0", "arrow", "atom 1" ... in placard order.
std::vector<std::string> Elements(const UI_PathBar& bar)
{
    std::vector<std::string> out;
    for (const intrusive_ptr<UI_ControlView>& e : bar.GetElements())
        out.push_back(AtomOf(e) ? "atom " + std::to_string(AtomOf(e)->GetIndex()) : "arrow");
    return out;
}

// The atoms in placard order.
std::vector<UI_PathAtomButton*> Atoms(const UI_PathBar& bar)
{
    std::vector<UI_PathAtomButton*> out;
    for (const intrusive_ptr<UI_ControlView>& e : bar.GetElements())
        if (UI_PathAtomButton* a = AtomOf(e))
            out.push_back(a);
    return out;
}

// Per element: "d" a dimmed atom or a disabled arrow, "-" neither.
std::string Dimming(const UI_PathBar& bar)
{
    std::string out;
    for (const intrusive_ptr<UI_ControlView>& e : bar.GetElements())
        out += (AtomOf(e) ? AtomOf(e)->IsDimmed() : e->UI_IsDisabled()) ? "d" : "-";
    return out;
}

class PathBarTest : public GdiDrawingTest {
protected:
    PathBarTest() : canvas(Supplier(), 40, 30), context(Supplier(), canvas.Surface())
    {
        root = TimerRootP(new TimerRoot("root", RectT<float>(0, 0, 800, 400)));
        bar = PathBarP(new UI_PathBar);
        bar->UI_SetLocalRectF(RectT<float>(30, 40, 500, 19));
        bar->UI_Show(true);
        root->ChildPushBack(bar);
    }
    ~PathBarTest() override { manager.EndInputCapture(true); }

    // Replaces the path: one atom per name, with a popup part where the flag
    // is set, the one at depressed (-1: none) held.
    void Fill(const std::vector<const char*>& names, const std::vector<bool>& popups = {}, int depressed = -1)
    {
        UI_ScUpdatePathBar update(bar.get());
        for (std::size_t i = 0; i < names.size(); ++i)
            bar->AddPathAtom(Supplier(), UTF16String(names[i], names[i] + strlen(names[i])), nullptr, nullptr,
                             i < popups.size() && popups[i], int(i) == depressed);
    }
    float TextButtonWidth(const char* name)
    {
        intrusive_ptr<UI_TextButton> b(new UI_TextButton);
        b->SetText(UTF16String(name, name + strlen(name)));
        return b->UI_GetRecommendedSize(&context).x;
    }
    // Action log: "<action> <index> <popup rect or none> depressed=<index of the held atom>".
    PathBarActionFunction Logging(bool answer)
    {
        return boost::make_shared<boost::function<bool(const UI_PathBarAction&)>>(
            [this, answer](const UI_PathBarAction& a) {
                const UI_PathAtomButton* held = dynamic_cast<const UI_PathAtomButton*>(bar->GetDepressed());
                actions.push_back(std::to_string(int(a.GetAction())) + " " + std::to_string(a.GetPathAtomIndex()) +
                                  " " + (a.GetPopupRect() ? Str(*a.GetPopupRect()) : std::string("none")) +
                                  " depressed=" + (held ? std::to_string(held->GetIndex()) : std::string("none")) +
                                  (a.GetContainer() == bar.get() ? "" : " other bar"));
                return answer;
            });
    }
    // A press and release on the atom, at a point of its own coordinates, as
    // the window delivers them.
    void Click(UI_PathAtomButton* atom, float x, float y)
    {
        const PointT<float> p = atom->UI_LocalToGlobalF(PointT<float>(x, y));
        root->UI_UpdateMouseOverState(Mouse(MouseEvent::kActionMouseOver, p.x, p.y, 0, 0));
        root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionMove, p.x, p.y, 0, 0), false);
        root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionDown, p.x, p.y), false);
        root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionUp, p.x, p.y), false);
    }

    TestNodeManager manager;
    Canvas canvas;
    Pinxel context;
    TimerRootP root;
    PathBarP bar;
    std::vector<std::string> actions;
};

} // namespace

TEST_F(PathBarTest, AFillMakesAtomsWithArrowsBetweenThemIndexedByTheElementsBefore)
{
    struct Case {
        const char* name;
        std::vector<const char*> names;
        std::vector<bool> popups;
        std::vector<std::string> elements;
    } const cases[] = {
        {"three atoms", {"Disk", "Users", "Me"}, {}, {"atom 0", "arrow", "atom 1", "arrow", "atom 3"}},
        {"one atom", {"Disk"}, {}, {"atom 0"}},
        {"a popup part shows its own arrow", {"Disk", "Users", "Me"}, {false, true, false},
         {"atom 0", "arrow", "atom 1", "atom 3"}},
        {"popup parts throughout", {"Disk", "Users", "Me"}, {true, true, true}, {"atom 0", "atom 1", "atom 2"}},
        {"nothing", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(c.names, c.popups);
        EXPECT_EQ(c.elements, Elements(*bar));
        // Each element lies after the one before on the strip, 18 high; an
        // atom is as wide as its text button, 12 wider with a popup part,
        // and an arrow 12 wide.
        float x = 0;
        std::size_t atom = 0;
        for (const intrusive_ptr<UI_ControlView>& e : bar->GetElements()) {
            float w = 12;
            if (UI_PathAtomButton* a = AtomOf(e)) {
                w = TextButtonWidth(c.names[atom]) + (c.popups.size() > atom && c.popups[atom] ? 12 : 0);
                EXPECT_EQ(UTF16String(c.names[atom], c.names[atom] + strlen(c.names[atom])), a->GetText());
                EXPECT_EQ(atom + 1 == c.names.size(), a->IsLast());
                EXPECT_EQ(bar.get(), a->GetPathBar());
                ++atom;
            }
            EXPECT_EQ(Str(RectT<float>(x, 0, w, 18)), Str(e->UI_GetLocalRectF(true)));
            EXPECT_EQ(bar->GetPlacard(), e->UI_GetParentNode());
            x += w;
        }
        EXPECT_EQ(Str(RectT<float>(0, 0, x, 18)), Str(bar->GetPlacard()->UI_GetLocalRectF(true)));
        EXPECT_EQ(Str(RectT<float>(0, 0, x, 18)), Str(bar->GetScrollView()->GetContentRectF()));
    }
}

TEST_F(PathBarTest, LayoutPlacesTheChildrenInTheBarAndLeavesTheBarWhereItsParentPutIt)
{
    Fill({"Disk", "Users", "Me"});
    const float strip = bar->GetPlacard()->UI_GetLocalRectF(false).width;
    EXPECT_EQ("30,40,500,19", Str(bar->UI_GetLocalRectF(true)));
    EXPECT_EQ(Str(RectT<float>(18, 2, strip, 15)), Str(bar->GetScrollView()->UI_GetLocalRectF(true)));
    EXPECT_EQ("0,0,18,15", Str(bar->GetLeftEllipses()->UI_GetLocalRectF(true)));
    EXPECT_EQ("482,0,18,15", Str(bar->GetRightEllipses()->UI_GetLocalRectF(true)));
    // The whole path fits: no ellipses.
    EXPECT_FALSE(bar->GetLeftEllipses()->UI_IsShown());
    EXPECT_FALSE(bar->GetRightEllipses()->UI_IsShown());

    // Narrower than the path: the scroll view takes what the ellipses leave.
    bar->UI_SetLocalRectF(RectT<float>(30, 40, 60, 19));
    EXPECT_EQ("30,40,60,19", Str(bar->UI_GetLocalRectF(true)));
    EXPECT_EQ("18,2,24,15", Str(bar->GetScrollView()->UI_GetLocalRectF(true)));
    // Narrower than both ellipses: nothing to show, and no negative width.
    bar->UI_SetLocalRectF(RectT<float>(30, 40, 20, 3));
    EXPECT_EQ("18,2,0,0", Str(bar->GetScrollView()->UI_GetLocalRectF(true)));
    EXPECT_FALSE(bar->GetLeftEllipses()->UI_IsShown());
    EXPECT_FALSE(bar->GetRightEllipses()->UI_IsShown());

    const PointT<float> m = bar->UI_GetRecommendedSize(&context);
    EXPECT_EQ(TextButtonWidth("M"), m.x);
    EXPECT_EQ(11 + 9 + 4, m.y);
}

TEST_F(PathBarTest, TheHeldAtomDimsItsDownstreamSide)
{
    const std::vector<const char*> five = {"A", "B", "C", "D", "E"};
    struct Case {
        const char* name;
        bool onLeft;
        bool dimmed;
        int depressed;
        std::string dimming; // atoms and arrows in placard order
    } const cases[] = {
        {"downstream on the left, third held", true, true, 2, "dddd-----"},
        {"downstream on the right, third held", false, true, 2, "----ddddd"},
        {"downstream on the left, first held", true, true, 0, "---------"},
        {"downstream on the right, last held", false, true, 4, "--------d"},
        {"no dimming", true, false, 2, "---------"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bar.reset(new UI_PathBar);
        bar->SetDownstreamOnLeft(c.onLeft);
        bar->SetDownstreamDimmed(c.dimmed);
        Fill(five, {}, c.depressed);
        EXPECT_EQ(c.dimming, Dimming(*bar));
        UI_PathAtomButton* held = Atoms(*bar)[c.depressed];
        EXPECT_TRUE(bar->IsDepressed(held));
        EXPECT_EQ(zarnui::controls::kButtonValueDown, held->GetValue());
        EXPECT_FALSE(held->IsSpringLoaded());
        // The arrows point to the downstream side.
        EXPECT_EQ(c.onLeft, dynamic_cast<UI_PathAtomArrow&>(*bar->GetElements()[1]).PointsLeft());
    }

    // Holding another atom outside a fill pops the old one back and dims
    // afresh.
    bar.reset(new UI_PathBar);
    Fill(five, {}, 2);
    UI_PathAtomButton* third = Atoms(*bar)[2];
    bar->SetDepressed(intrusive_ptr<UI_Node>(Atoms(*bar)[3]));
    EXPECT_EQ("dddddd---", Dimming(*bar));
    EXPECT_EQ(zarnui::controls::kButtonValueUp, third->GetValue());
    EXPECT_TRUE(third->IsSpringLoaded());
    EXPECT_FALSE(bar->IsDepressed(third));
    EXPECT_FALSE(bar->IsDepressed(nullptr));
    // A node that is no button is taken and held by nobody's value.
    intrusive_ptr<UI_Node> plain(new zarnui::ui::UI_SubView);
    bar->SetDepressed(plain);
    EXPECT_EQ(plain.get(), bar->GetDepressed());
    EXPECT_EQ(zarnui::controls::kButtonValueUp, Atoms(*bar)[3]->GetValue());
}

TEST_F(PathBarTest, TheEllipsesShowWhereThePathRunsPastTheView)
{
    const std::vector<const char*> names = {"First", "Second", "Third", "Fourth", "Fifth", "Sixth"};
    bar->UI_SetLocalRectF(RectT<float>(30, 40, 150, 19)); // 114 of the path in view
    struct Case {
        const char* name;
        int depressed;
        bool left, right;
    } const cases[] = {
        {"none held: the start in view", -1, false, true},
        {"the first held", 0, false, true},
        {"the last held: the end in view", 5, true, false},
        {"a middle one held", 3, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(names, {}, c.depressed);
        ASSERT_GT(bar->GetPlacard()->UI_GetLocalRectF(false).width, 200);
        EXPECT_EQ(c.left, bar->GetLeftEllipses()->UI_IsShown());
        EXPECT_EQ(c.right, bar->GetRightEllipses()->UI_IsShown());
    }

    // A user's scroll (the wheel over the path) syncs them as it goes.
    Fill(names);
    UI_ScrollView* view = bar->GetScrollView();
    const PointT<float> middle = view->UI_LocalToGlobalF(PointT<float>(50, 7));
    for (int i = 0; i < 100 && bar->GetRightEllipses()->UI_IsShown(); ++i)
        root->UI_DispatchMouseEvent(MouseEvent(MouseEvent::kActionWheel, 0, 0, middle, 0, zarnui::ui::OS_Event(), -3, 0),
                                    false);
    EXPECT_TRUE(bar->GetLeftEllipses()->UI_IsShown());
    EXPECT_FALSE(bar->GetRightEllipses()->UI_IsShown());
    root->UI_DispatchMouseEvent(MouseEvent(MouseEvent::kActionWheel, 0, 0, middle, 0, zarnui::ui::OS_Event(), 1, 0),
                                false);
    EXPECT_TRUE(bar->GetLeftEllipses()->UI_IsShown());
    EXPECT_TRUE(bar->GetRightEllipses()->UI_IsShown());
}

namespace {

// A host's bar that names the atom the pointer is on.
class TippingBar : public UI_PathBar {
public:
    UTF16String GetAtomToolTip(unsigned long index, bool overPopupPart) const override
    {
        const std::string s = "atom " + std::to_string(index) + (overPopupPart ? " popup" : "");
        return UTF16String(s.begin(), s.end());
    }
};

} // namespace

TEST_F(PathBarTest, AtomsShowTheBarsTooltipWithTheDefaultTextUnlessTheHostOverridesIt)
{
    Fill({"Disk", "Users", "Me"});
    for (UI_PathAtomButton* atom : Atoms(*bar))
        EXPECT_EQ(kDefaultTip, Narrow(atom->UI_GetToolTip()));
    // The default does not look at the index: any index has it.
    EXPECT_EQ(kDefaultTip, Narrow(bar->GetAtomToolTip(99, true)));
    bar->SetAtomToolTips(false);
    EXPECT_EQ("", Narrow(Atoms(*bar)[0]->UI_GetToolTip()));

    root->ChildRemove(intrusive_ptr<UI_Node>(bar));
    bar.reset(new TippingBar);
    bar->UI_SetLocalRectF(RectT<float>(30, 40, 500, 19));
    bar->UI_Show(true);
    root->ChildPushBack(bar);
    Fill({"Disk", "Users", "Me"}, {false, false, true});
    UI_PathAtomButton* last = Atoms(*bar)[2];
    EXPECT_EQ("atom 3", Narrow(last->UI_GetToolTip()));
    const RectT<float> r = last->UI_GetLocalRectF(false);
    const PointT<float> onPopup = last->UI_LocalToGlobalF(PointT<float>(r.width - 4, 8));
    root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionMove, onPopup.x, onPopup.y, 0, 0), false);
    EXPECT_EQ("atom 3 popup", Narrow(last->UI_GetToolTip()));
}

TEST_F(PathBarTest, AClickTellsTheHostOfTheTextPartOrThePopupPart)
{
    bar->SetActionFunc(Logging(true));
    Fill({"Disk", "Users", "Me"}, {false, true, false});
    UI_PathAtomButton* users = Atoms(*bar)[1];
    const RectT<float> r = users->UI_GetLocalRectF(false);
    const RectT<float> part = users->UI_LocalToGlobalF(RectT<float>(r.width - 13, 0, 13, r.height));

    // The text part: held before the host hears of it.
    Click(users, 5, 8);
    ASSERT_EQ(1u, actions.size());
    EXPECT_EQ("0 1 none depressed=1", actions[0]);
    EXPECT_TRUE(bar->IsDepressed(users));

    // The popup part of another atom: its global rectangle, nothing held
    // changes, and the host's yes makes it the popped-up control.
    Fill({"Disk", "Users", "Me"}, {false, true, false}, 0);
    users = Atoms(*bar)[1];
    Click(users, r.width - 5, 8);
    ASSERT_EQ(2u, actions.size());
    EXPECT_EQ("1 1 " + Str(part) + " depressed=0", actions[1]);
    EXPECT_EQ(users, bar->GetPoppedUpControl());
    EXPECT_TRUE(bar->IsPopupUp(users));
    EXPECT_FALSE(bar->IsPopupUp(nullptr));
    bar->PopupWindowClosing();
    EXPECT_EQ(nullptr, bar->GetPoppedUpControl());

    // A host that says no: the popup part is not popped up, and a second
    // click on the held atom's text tells the host again.
    bar->SetActionFunc(Logging(false));
    Fill({"Disk", "Users", "Me"}, {false, true, false}, 0);
    users = Atoms(*bar)[1];
    Click(users, r.width - 5, 8);
    EXPECT_EQ(nullptr, bar->GetPoppedUpControl());
    Click(Atoms(*bar)[0], 5, 8);
    ASSERT_EQ(4u, actions.size());
    EXPECT_EQ("0 0 none depressed=0", actions[3]);

    // Without a function, or with an empty one, a click changes nothing held.
    for (const PathBarActionFunction& none :
         {PathBarActionFunction(), boost::make_shared<boost::function<bool(const UI_PathBarAction&)>>()}) {
        bar->SetActionFunc(none);
        Fill({"Disk", "Users", "Me"}, {}, 0);
        Click(Atoms(*bar)[2], 5, 8);
        EXPECT_TRUE(bar->IsDepressed(Atoms(*bar)[0]));
        EXPECT_EQ(zarnui::controls::kButtonValueUp, Atoms(*bar)[2]->GetValue());
    }
    EXPECT_EQ(4u, actions.size());
}

namespace {

// A bar with elements of the given widths on its placard (an atom for each
// even position, an arrow for each odd one), at a place in screen
// coordinates (it is a root, so its place is global), and the whole-path
// popup made over it on a monitor the test gives.
class WholePathPopupTest : public PathBarTest {
protected:
    WholePathPopupTest()
    {
        EnsureWindowClass();
        UI_WholePathPopup::SetMonitorRectFunction([this](const RectT<long>&) { return monitor; });
    }
    ~WholePathPopupTest() override { UI_WholePathPopup::SetMonitorRectFunction(UI_WholePathPopup::MonitorRectFunction()); }

    void MakeBar(const RectT<float>& place, const std::vector<float>& widths)
    {
        standalone.reset(new UI_PathBar);
        standalone->UI_SetLocalRectF(place);
        for (std::size_t i = 0; i < widths.size(); ++i) {
            intrusive_ptr<UI_Node> e;
            if (i % 2 == 0)
                e.reset(new UI_PathAtomButton(PathBarActionFunction(), standalone.get(), i, UTF16String(L"x"), nullptr,
                                              false, true));
            else
                e.reset(new UI_PathAtomArrow(true));
            standalone->GetPlacard()->AddChildToPlacard(e, widths[i]);
        }
    }
    // The widths of the popup's rows' elements, row by row, and each row's
    // rectangle.
    std::vector<std::vector<float>> Rows(UI_WholePathPopup& popup, std::vector<std::string>* rects)
    {
        zarnui::ui::OS_ViewContainer& container = dynamic_cast<zarnui::ui::OS_ViewContainer&>(*popup.ChildGet(0));
        UI_ScrollView& view = dynamic_cast<UI_ScrollView&>(*container.ChildGet(0));
        std::vector<std::vector<float>> rows;
        UI_Node* content = view.GetContentView();
        for (unsigned i = 0; i < content->ChildSize(); ++i) {
            UI_PlacardView& row = dynamic_cast<UI_PlacardView&>(*content->ChildGet(i));
            rects->push_back(Str(row.UI_GetLocalRectF(true)));
            rows.emplace_back();
            for (unsigned j = 0; j < row.ChildSize(); ++j)
                rows.back().push_back(row.ChildGet(j)->UI_GetLocalRectF(false).width);
        }
        return rows;
    }

    RectT<long> monitor{0, 0, 1280, 1024};
    PathBarP standalone;
};

} // namespace

TEST_F(WholePathPopupTest, ThePathWrapsIntoRowsOfTheBarsWidthOverTheBarOnItsMonitor)
{
    struct Case {
        const char* name;
        RectT<float> bar;
        std::vector<float> widths;
        RectT<long> monitor;
        std::vector<std::vector<float>> rows;
        std::vector<std::string> rowRects;
        std::string place;     // on the screen
        std::string container; // the view container's rectangle
    } const cases[] = {
        {"two rows", RectT<float>(100, 500, 200, 19), {80, 12, 80, 12, 80}, RectT<long>(0, 0, 1280, 1024),
         {{80, 12, 80, 12}, {80}}, {"0,0,184,18", "0,18,80,18"}, "100,500,200,36", "0,0,200,36"},
        {"20 above the monitor's bottom: moved up 16", RectT<float>(100, 1004, 200, 19), {80, 12, 80, 12, 80},
         RectT<long>(0, 0, 1280, 1024), {{80, 12, 80, 12}, {80}}, {"0,0,184,18", "0,18,80,18"}, "100,988,200,36",
         "0,0,200,36"},
        {"a monitor whose top is not 0", RectT<float>(10, 1500, 200, 19), {80, 12, 80, 12, 80},
         RectT<long>(0, 1024, 800, 500), {{80, 12, 80, 12}, {80}}, {"0,0,184,18", "0,18,80,18"}, "10,1488,200,36",
         "0,0,200,36"},
        {"a monitor lower than the popup: cut to it", RectT<float>(100, 10, 200, 19), {80, 12, 80, 12, 80},
         RectT<long>(0, 0, 1280, 30), {{80, 12, 80, 12}, {80}}, {"0,0,184,18", "0,18,80,18"}, "100,0,200,30",
         "0,0,200,30"},
        {"an element wider than the bar stands alone", RectT<float>(100, 500, 100, 19), {150, 12, 40},
         RectT<long>(0, 0, 1280, 1024), {{150}, {12, 40}}, {"0,0,150,18", "0,18,52,18"}, "100,500,100,36",
         "0,0,100,36"},
        {"fractions round to the nearest pixel", RectT<float>(100.6f, 500.4f, 200.7f, 19), {80},
         RectT<long>(0, 0, 1280, 1024), {{80}}, {"0,0,80,18"}, "101,500,200,18", "0,0,200,18"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        monitor = c.monitor;
        MakeBar(c.bar, c.widths);
        intrusive_ptr<UI_WholePathPopup> popup(new UI_WholePathPopup(Supplier(), standalone.get()));
        EXPECT_EQ("UI_WholePathPopup", popup->UI_GetNodeID());
        EXPECT_EQ(standalone.get(), popup->GetPopupParent());
        EXPECT_TRUE(popup->UI_WantsKeyboardFocus());
        EXPECT_FALSE(popup->UI_IsShown());
        std::vector<std::string> rects;
        EXPECT_EQ(c.rows, Rows(*popup, &rects));
        EXPECT_EQ(c.rowRects, rects);
        EXPECT_EQ(c.place, Str(popup->UI_GetGlobalStructureRect()));
        EXPECT_EQ(c.container, Str(popup->ChildGet(0)->UI_GetLocalRectF(false)));
    }
}

TEST_F(WholePathPopupTest, CopiedAtomsActOnTheBarsOwnAtoms)
{
    bar->SetActionFunc(Logging(true));
    Fill({"Disk", "Users", "Me"}, {}, 2);
    intrusive_ptr<UI_WholePathPopup> popup(new UI_WholePathPopup(Supplier(), bar.get()));
    std::vector<std::string> rects;
    Rows(*popup, &rects);
    ASSERT_EQ(1u, rects.size());
    UI_PathAtomButton* copy = dynamic_cast<UI_PathAtomButton*>(
        popup->ChildGet(0)->ChildGet(0)->ChildGet(0)->ChildGet(0)->ChildGet(0)->ChildGet(0).get());
    ASSERT_NE(nullptr, copy);
    // The copy holds down what its source holds down, dims as it does and
    // carries its index.
    UI_PathAtomButton* held = dynamic_cast<UI_PathAtomButton*>(
        popup->ChildGet(0)->ChildGet(0)->ChildGet(0)->ChildGet(0)->ChildGet(0)->ChildGet(4).get());
    ASSERT_NE(nullptr, held);
    EXPECT_EQ(zarnui::controls::kButtonValueDown, held->GetValue());
    EXPECT_EQ(Atoms(*bar)[2], held->GetSourceAtom());
    EXPECT_TRUE(copy->IsDimmed());
    EXPECT_EQ(Atoms(*bar)[0], copy->GetSourceAtom());

    // A press on the copy holds the source down and tells the host with the
    // source's index and the bar.
    EXPECT_TRUE(copy->UI_DoMouseEvent(copy, Mouse(MouseEvent::kActionDown, 3, 5)));
    ASSERT_EQ(1u, actions.size());
    EXPECT_EQ("0 0 none depressed=0", actions[0]);
    EXPECT_TRUE(bar->IsDepressed(Atoms(*bar)[0]));
}

TEST_F(WholePathPopupTest, ValuesAndObjectsOutsideTheContractAreRefusedAndChangeNothing)
{
    Fill({"Disk", "Users", "Me"}, {}, 2);
    auto shape = [this] {
        std::string s = Str(bar->UI_GetLocalRectF(true)) + " " + Str(bar->GetPlacard()->UI_GetLocalRectF(true)) +
                        " " + Str(bar->GetScrollView()->UI_GetLocalRectF(true)) + " " +
                        std::to_string(bar->IsPoppedUp()) + " " + Dimming(*bar);
        for (const std::string& e : Elements(*bar))
            s += " " + e;
        return s;
    };
    struct Case {
        const char* name;
        std::function<void()> call;
    } cases[] = {
        {"an atom measured with no supplier",
         [&] { bar->AddPathAtom(nullptr, UTF16String(L"x"), nullptr, nullptr, false, true); }},
        {"a fill of no bar", [] { UI_ScUpdatePathBar update(nullptr); }},
        {"an atom of no bar",
         [] { (void)UI_PathAtomButton(PathBarActionFunction(), nullptr, 0, UTF16String(L"x"), nullptr, false, true); }},
        {"a copy of no atom", [] { (void)UI_PathAtomButton(static_cast<UI_PathAtomButton*>(nullptr)); }},
        {"a copy of no arrow", [] { (void)UI_PathAtomArrow(static_cast<const UI_PathAtomArrow*>(nullptr)); }},
        {"a recommended size without a context", [&] { bar->UI_GetRecommendedSize(nullptr); }},
        {"a size of NaN", [&] { bar->UI_SizeChanged(RectT<float>(0, 0, kNaN, 19)); }},
        {"an infinite size", [&] { bar->UI_SizeChanged(RectT<float>(0, 0, 300, kInf)); }},
        {"opening no popup", [&] { bar->OpenPopup(intrusive_ptr<UI_PopupWindow>()); }},
        {"a whole-path popup of no bar", [&] { (void)intrusive_ptr<UI_WholePathPopup>(new UI_WholePathPopup(Supplier(), nullptr)); }},
        {"a whole-path popup drawn by no supplier",
         [&] { (void)intrusive_ptr<UI_WholePathPopup>(new UI_WholePathPopup(nullptr, bar.get())); }},
        {"a popup of no parent", [&] { (void)intrusive_ptr<UI_PopupWindow>(new UI_PopupWindow(Supplier(), nullptr)); }},
        {"an atom drawn without a context", [&] { Atoms(*bar)[0]->UI_Draw(nullptr); }},
        {"a bar drawn without a context", [&] { bar->UI_Draw(nullptr); }},
    };
    const std::string before = shape();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RaisesError(c.call, 105, 25));
        EXPECT_EQ(before, shape());
    }
    // Nothing was left registered by the refused popups.
    EXPECT_EQ(0u, manager.GetMouseEventFiltersSize());
}
