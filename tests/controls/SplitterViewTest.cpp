// The splitter view on a plain node tree: where its panes and bar go for a
// fraction, a thickness and a direction, whichever of size and panes comes
// first; the listeners told of every fraction, also an unchanged one, and
// never of one that is not finite; a single pane filling the view with no
// bar left behind; the bar painted across its thickness in theme colours 29
// and 30; what a careless host may hand it refused with nothing changed; and
// the drag's cursors and its answer to a view of no length.
#include "ControlTestSupport.h"
#include "CursorLogSupport.h"
#include "RecordingDrawing.h"

#include "UI_SplitterView.h"
#include "UI_Theme.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::controls::SplitChangedFunction;
using zarnui::controls::SplitChangedFunctionP;
using zarnui::controls::SplitViewCapture;
using zarnui::controls::UI_SplitterView;
using zarnui::ui::UI_Node;
using zarnui::ui::UI_SubView;
using zarnui::pinxel::ColorRGBA;
typedef UI_SplitterView::SplitDirection Direction;
typedef intrusive_ptr<UI_SplitterView> SplitterP;

namespace {

// The values that are not finite. Passed to the constructor or to Draw they must raise an error;
// passed to SetSplitPercentage they are silently ignored.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();
// Both names tell how the bar lies. With kAcross the fraction is measured down the height, with
// kDown along the width.
const Direction kAcross = UI_SplitterView::kSplitHorizontal; // panes above and below the bar
const Direction kDown = UI_SplitterView::kSplitVertical;     // panes left and right of it
const zarnui::Flags<unsigned char> kNoKeys;

// Rectangles are compared as text so that a failure prints its numbers. The stream's default six
// significant digits also absorb float noise: 0.3333f * 100 - 3 prints as 30.33 on both sides of a
// comparison.
std::string Text(const RectT<float>& r)
{
    std::ostringstream out;
    out << "(" << r.left << ", " << r.top << ", " << r.width << ", " << r.height << ")";
    return out.str();
}

// The pane is never shown here, so a test that later finds it shown knows the splitter did it. The
// id is what ChildIDs lists.
intrusive_ptr<UI_Node> NewPane(const char* id)
{
    intrusive_ptr<UI_Node> pane(new UI_SubView);
    pane->UI_SetNodeID(id);
    return pane;
}

RectT<float> RectOf(const intrusive_ptr<UI_Node>& node) { return node->UI_GetLocalRectF(true); }

// Logs each fraction it is told, with a name, into one list.
SplitChangedFunctionP FractionLogger(Log* log, const char* name)
{
    // The lambda keeps the two pointers and copies neither target: the list must outlive the last
    // call, and the name must be a literal or live as long.
    return boost::make_shared<SplitChangedFunction>([log, name](float f) {
        std::ostringstream out;
        out << name << " " << f;
        log->push_back(out.str());
    });
}

// A drag whose cursor answer a test may ask for itself.
class OpenCapture : public SplitViewCapture {
public:
    // The press at (1, 1) and the 6 kept from the ends are mere valid values. Just the splitter
    // and dragInY matter to the cursor; dragInY is true for a bar lying across, which moves up and
    // down.
    OpenCapture(const SplitterP& splitter, bool dragInY)
        : SplitViewCapture(splitter, Mouse(MouseEvent::kActionDown, 1, 1), dragInY, 6)
    {
    }
    using SplitViewCapture::DoCursor;
};

// A splitter at (0, 0) in a 400 x 400 root, two panes ready to be set and
// a log of the fractions its listeners hear.
class SplitterFixture : public ::testing::Test {
protected:
    SplitterFixture() : root(new TimerRoot) {}
    // Some tests finish with a drag still running. The destructor's body runs before the members
    // are destroyed, so the capture ends while the manager, the root and the splitter still exist.
    ~SplitterFixture() override { manager.EndInputCapture(true); }

    // Adds a splitter to the root without taking out an earlier one, so a test that calls this in
    // a loop has to empty the root between rounds.
    void Make(Direction direction, float fraction, float thickness, const RectT<float>& rect)
    {
        splitter = SplitterP(new UI_SplitterView(direction, fraction, thickness));
        splitter->UI_SetLocalRectF(rect);
        splitter->UI_Show(true);
        root->ChildPushBack(splitter);
        // Registered last, after sizing, showing and adopting, so nothing done in this method can
        // reach the log and a test starts with an empty one.
        splitter->NotifyWhenSplitChanged(FractionLogger(&log, "a"));
    }
    // Top before bottom: ChildIDs lists the children as they were added, and the tests expect "top
    // bottom".
    void SetBoth()
    {
        splitter->SetTopLeftView(top);
        splitter->SetBottomRightView(bottom);
    }
    // Both panes and the bar.
    std::string Layout() const { return Text(RectOf(top)) + " " + Text(splitter->GetBarRect()) + " " + Text(RectOf(bottom)); }

    // Declared first, so it is built before the nodes and destroyed after them.
    CursorLoggingNodeManager manager;
    TimerRootP root;
    SplitterP splitter;
    intrusive_ptr<UI_Node> top = NewPane("top");
    intrusive_ptr<UI_Node> bottom = NewPane("bottom");
    Log log;
};

} // namespace

// --- Layout ---------------------------------------------------------------------------------

TEST_F(SplitterFixture, PanesAndBarSitWhereTheFractionPutsTheBarsCentreWhateverComesFirst)
{
    // The bar starts at fraction * length - thickness / 2 and keeps that exact place, while the
    // panes' edges are rounded to whole units. A third of 100 gives 33.33 - 3 = 30.33 for the bar;
    // the first pane ends at 30, the second starts at round(36.33) = 36 and gets the remaining 64.
    // With 101 high and halved, 47.5 becomes 48 and 53.5 becomes 54, leaving 47.
    struct Case {
        const char* name;
        Direction direction;
        // Out of range fractions run through the same sum: 1.5 of 100 puts the bar at 150 - 3 =
        // 147, and the second pane gets 100 - 153 = -53, a negative height that is kept as it is.
        float width, height, fraction, thickness;
        RectT<float> first, bar, second;
    } cases[] = {
        {"200 high, halved", kAcross, 150, 200, 0.5f, 6, RectT<float>(0, 0, 150, 97), RectT<float>(0, 97, 150, 6),
         RectT<float>(0, 103, 150, 97)},
        {"a third of 100 high", kAcross, 150, 100, 0.3333f, 6, RectT<float>(0, 0, 150, 30),
         RectT<float>(0, 0.3333f * 100 - 3, 150, 6), RectT<float>(0, 36, 150, 64)},
        {"200 wide, halved", kDown, 200, 150, 0.5f, 6, RectT<float>(0, 0, 97, 150), RectT<float>(97, 0, 6, 150),
         RectT<float>(103, 0, 97, 150)},
        {"a third of 100 wide", kDown, 100, 150, 0.3333f, 6, RectT<float>(0, 0, 30, 150),
         RectT<float>(0.3333f * 100 - 3, 0, 6, 150), RectT<float>(36, 0, 64, 150)},
        {"a half unit rounds away from zero", kAcross, 80, 101, 0.5f, 6, RectT<float>(0, 0, 80, 48),
         RectT<float>(0, 47.5f, 80, 6), RectT<float>(0, 54, 80, 47)},
        {"a bar of no thickness", kAcross, 80, 100, 0.25f, 0, RectT<float>(0, 0, 80, 25),
         RectT<float>(0, 25, 80, 0), RectT<float>(0, 25, 80, 75)},
        {"any direction but 0 puts the panes side by side", Direction(7), 200, 50, 0.5f, 4,
         RectT<float>(0, 0, 98, 50), RectT<float>(98, 0, 4, 50), RectT<float>(102, 0, 98, 50)},
        // Not clamped: a host may push a pane out of the view.
        {"a fraction above 1", kAcross, 80, 100, 1.5f, 6, RectT<float>(0, 0, 80, 147), RectT<float>(0, 147, 80, 6),
         RectT<float>(0, 153, 80, -53)},
        {"a negative fraction", kAcross, 80, 100, -0.5f, 6, RectT<float>(0, 0, 80, -53),
         RectT<float>(0, -53, 80, 6), RectT<float>(0, -47, 80, 147)},
    };
    for (const Case& c : cases) {
        // Size and panes can arrive in either order, and both have to trigger a layout. With the
        // panes first, they are set while the view has not yet been given a size.
        for (bool sizeFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (sizeFirst ? ", sized first" : ", panes first"));
            // New panes each round: the old ones may still belong to the last round's splitter,
            // and a node held by another container is refused.
            top = NewPane("top");
            bottom = NewPane("bottom");
            // This splitter is neither shown nor put under a root, so the layout may depend on
            // neither.
            splitter = SplitterP(new UI_SplitterView(c.direction, c.fraction, c.thickness));
            if (sizeFirst)
                splitter->UI_SetLocalRectF(RectT<float>(0, 0, c.width, c.height));
            SetBoth();
            if (!sizeFirst)
                splitter->UI_SetLocalRectF(RectT<float>(0, 0, c.width, c.height));
            EXPECT_EQ(Text(c.first) + " " + Text(c.bar) + " " + Text(c.second), Layout());
            EXPECT_EQ("top bottom", ChildIDs(*splitter));
        }
    }
}

TEST_F(SplitterFixture, ASizeChangeLaysThePanesOutForTheNewSize)
{
    Make(kAcross, 0.5f, 6, RectT<float>(0, 0, 100, 100));
    SetBoth();
    // The view moves to (10, 20) but the panes still start at (0, 0), because their rectangles are
    // relative to the splitter. Along the new height, 200 * 0.5 - 3 = 97.
    splitter->UI_SetLocalRectF(RectT<float>(10, 20, 120, 200));
    EXPECT_EQ("(0, 0, 120, 97) (0, 97, 120, 6) (0, 103, 120, 97)", Layout());
    EXPECT_TRUE(log.empty()); // a new size is not a new fraction
}

TEST_F(SplitterFixture, ANewDirectionWaitsForTheNextLayout)
{
    // A square view, so the two directions give the same numbers with the axes swapped and the
    // difference is easy to see.
    Make(kAcross, 0.5f, 6, RectT<float>(0, 0, 200, 200));
    SetBoth();
    const std::string before = Layout();
    splitter->SetSplitDirection(kDown);
    EXPECT_EQ(before, Layout());
    // The fraction is the one already set. Setting it lays out regardless, and that is when the
    // stored direction takes effect.
    splitter->SetSplitPercentage(0.5f);
    EXPECT_EQ("(0, 0, 97, 200) (97, 0, 6, 200) (103, 0, 97, 200)", Layout());
}

// --- The fraction and its listeners -------------------------------------------------------------

TEST_F(SplitterFixture, EveryFractionSetIsToldToEveryListenerInOrderAlsoAnUnchangedOne)
{
    Make(kAcross, 0.5f, 6, RectT<float>(0, 0, 200, 200));
    SetBoth();
    // Kept in a variable so that the function can be emptied after it was registered; the splitter
    // shares the object and does not hold a copy of its target.
    SplitChangedFunctionP emptied = FractionLogger(&log, "emptied");
    splitter->NotifyWhenSplitChanged(emptied);
    // A null pointer is accepted as a listener and passed over when the fraction is told.
    splitter->NotifyWhenSplitChanged(SplitChangedFunctionP());
    splitter->NotifyWhenSplitChanged(FractionLogger(&log, "b"));
    // Calling an empty function would throw, so the splitter has to check the target at the time
    // of telling, not just at registration. Listener "b", registered later, must still be reached.
    emptied->clear();
    const std::string before = Layout();
    splitter->SetSplitPercentage(0.5f);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ((Log{"a 0.5", "b 0.5"}), log);
    EXPECT_EQ(before, Layout());
    log.clear();
    splitter->SetSplitPercentage(0.25f);
    EXPECT_EQ((Log{"a 0.25", "b 0.25"}), log);
    // 200 * 0.25 - 3 = 47 for the bar's start and 53 for its end, which leaves 147 for the bottom
    // pane.
    EXPECT_EQ("(0, 0, 200, 47) (0, 47, 200, 6) (0, 53, 200, 147)", Layout());
}

TEST_F(SplitterFixture, AFractionThatIsNotFiniteIsIgnored)
{
    Make(kAcross, 0.25f, 6, RectT<float>(0, 0, 200, 200));
    SetBoth();
    const std::string before = Layout();
    // Unlike the constructor, the setter raises nothing here. A NaN taken over would spread into
    // the bar and both panes, so fraction, layout and log are each checked.
    for (float f : {kNaN, kInf, -kInf}) {
        SCOPED_TRACE(f);
        splitter->SetSplitPercentage(f);
        EXPECT_EQ(0.25f, splitter->GetSplitPercentage());
        EXPECT_EQ(before, Layout());
        EXPECT_TRUE(log.empty());
    }
}

TEST_F(SplitterFixture, SettingTheFractionRepaintsTheWholeView)
{
    Make(kAcross, 0.5f, 6, RectT<float>(0, 0, 200, 200));
    SetBoth();
    typedef InvalidationCounting<UI_SplitterView> Counting;
    intrusive_ptr<Counting> counted(new Counting);
    counted->UI_SetLocalRectF(RectT<float>(0, 0, 50, 50));
    counted->UI_Show(true);
    root->ChildPushBack(counted);
    // Sizing, showing and adopting may repaint too, so the count is reset just before the call
    // under test.
    counted->invalidations = 0;
    counted->SetSplitPercentage(0.5f);
    // At least one: how many invalidations a single call makes is left open.
    EXPECT_GE(counted->invalidations, 1);
}

// --- One pane -----------------------------------------------------------------------------------

TEST_F(SplitterFixture, ASinglePaneFillsTheViewAndLeavesNoBar)
{
    struct Case {
        const char* name;
        bool keepTop;
        // True when both panes are set first and one is then removed with a null pointer; false
        // when the other side was never set.
        bool hadBoth;
    } cases[] = {
        {"only the top pane ever", true, false},
        {"only the bottom pane ever", false, false},
        {"the bottom pane taken away", true, true},
        {"the top pane taken away", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        top = NewPane("top");
        bottom = NewPane("bottom");
        Make(kAcross, 0.25f, 6, RectT<float>(0, 0, 200, 100));
        if (c.hadBoth) {
            SetBoth();
            // Asserted first, so that the empty bar checked below is known to have gone away: 100
            // * 0.25 - 3 = 22.
            ASSERT_EQ(RectT<float>(0, 22, 200, 6), splitter->GetBarRect());
            if (c.keepTop)
                splitter->SetBottomRightView(nullptr);
            else
                splitter->SetTopLeftView(nullptr);
        } else if (c.keepTop) {
            splitter->SetTopLeftView(top);
        } else {
            splitter->SetBottomRightView(bottom);
        }
        const intrusive_ptr<UI_Node> kept = c.keepTop ? top : bottom;
        const intrusive_ptr<UI_Node> gone = c.keepTop ? bottom : top;
        EXPECT_EQ(RectT<float>(0, 0, 200, 100), RectOf(kept));
        // The bar's rectangle is reset to the empty one, not merely left unpainted; an old
        // rectangle would still answer for a bar that is no longer there.
        EXPECT_EQ(RectT<float>(), splitter->GetBarRect());
        EXPECT_EQ(kept->UI_GetNodeID(), ChildIDs(*splitter));
        // Holds for both histories: a pane taken away has lost its parent, and one never set had
        // none.
        EXPECT_EQ(nullptr, gone->UI_GetParentContainer());
        // Setting a fraction lays out again, which must not bring the bar back or shrink the
        // single pane to 60 of the 100 units.
        splitter->SetSplitPercentage(0.6f); // still the whole view
        EXPECT_EQ(RectT<float>(0, 0, 200, 100), RectOf(kept));
        EXPECT_EQ(RectT<float>(), splitter->GetBarRect());
        // Make adds a new splitter each round, so this round's is removed from the root.
        root->DeleteChildren();
    }
}

TEST_F(SplitterFixture, AReplacedPaneLeavesAndTheNewOneIsShownInItsPlace)
{
    Make(kDown, 0.5f, 6, RectT<float>(0, 0, 200, 100));
    SetBoth();
    const intrusive_ptr<UI_Node> other = NewPane("other");
    // Without this check the later one could pass for a pane that was shown all along.
    ASSERT_FALSE(other->UI_IsShown());
    splitter->SetTopLeftView(other);
    EXPECT_EQ(nullptr, top->UI_GetParentContainer());
    // The new pane is added behind the remaining child, so the order of children says nothing
    // about which side a pane is on; its rectangle does.
    EXPECT_EQ("bottom other", ChildIDs(*splitter));
    EXPECT_TRUE(other->UI_IsShown());
    EXPECT_EQ(RectT<float>(0, 0, 97, 100), RectOf(other));
    EXPECT_EQ(other, splitter->GetTopLeftView());
    // The same pane again stays where it is.
    splitter->SetTopLeftView(other);
    EXPECT_EQ("bottom other", ChildIDs(*splitter));
    EXPECT_EQ(RectT<float>(0, 0, 97, 100), RectOf(other));
}

// --- Misuse ---------------------------------------------------------------------------------------

TEST_F(SplitterFixture, WhatAHostGetsWrongIsRefusedAndChangesNothing)
{
    Make(kAcross, 0.5f, 6, RectT<float>(0, 0, 200, 200));
    SetBoth();
    // A second root that holds "adopted", so a splitter that took the node would steal it from a
    // living container.
    const TimerRootP elsewhere(new TimerRoot("elsewhere"));
    const intrusive_ptr<UI_Node> adopted = NewPane("adopted");
    elsewhere->ChildPushBack(adopted);
    const intrusive_ptr<UI_Node> inside = NewPane("inside");
    // "inside" becomes a grandchild of the splitter. It already has a parent, so taking it as the
    // bottom pane would pull it out of the top one.
    top->ChildPushBack(inside);
    Recording drawing;
    struct Case {
        const char* name;
        std::function<void()> call;
    } cases[] = {
        {"a bar of NaN thickness", [] { UI_SplitterView s(kAcross, 0.5f, kNaN); }},
        {"a bar of negative thickness", [] { UI_SplitterView s(kAcross, 0.5f, -1); }},
        {"a bar of infinite thickness", [] { UI_SplitterView s(kAcross, 0.5f, kInf); }},
        {"a first fraction of NaN", [] { UI_SplitterView s(kAcross, kNaN, 6); }},
        {"an infinite first fraction", [] { UI_SplitterView s(kDown, -kInf, 6); }},
        {"the splitter as its own pane", [&] { splitter->SetTopLeftView(splitter); }},
        {"a splitter of no parent as its own pane",
         [] {
             // A splitter without a parent: a search for the new pane that began at the splitter's
             // parent would find nothing, so the splitter itself must be compared as well.
             const SplitterP lone(new UI_SplitterView);
             lone->SetTopLeftView(lone);
         }},
        {"the splitter's parent as a pane", [&] { splitter->SetBottomRightView(root); }},
        {"a node another container holds", [&] { splitter->SetTopLeftView(adopted); }},
        {"a node inside a pane", [&] { splitter->SetBottomRightView(inside); }},
        {"the top pane as the bottom one too", [&] { splitter->SetBottomRightView(top); }},
        {"a bar drawn without a context", [] { UI_SplitterView::Draw(RectT<float>(0, 0, 5, 5), nullptr); }},
        {"a bar of NaN width", [&] { UI_SplitterView::Draw(RectT<float>(0, 0, kNaN, 5), &drawing.context); }},
        {"a drag of no splitter",
         [] { (void)SplitViewCapture(SplitterP(), Mouse(MouseEvent::kActionDown, 1, 1), true, 6); }},
        {"a drag kept NaN from the ends",
         [&] { (void)SplitViewCapture(splitter, Mouse(MouseEvent::kActionDown, 1, 1), true, kNaN); }},
    };
    // One layout serves as the reference for the whole table. The cases share the fixture, so a
    // change let through by one would also show up in those after it.
    const std::string before = Layout();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The error has to come before the first change: below, the layout, children, panes,
        // foreign parents and log are compared with what they were before the call.
        EXPECT_TRUE(RaisesError(c.call, 105, 25));
        EXPECT_EQ(before, Layout());
        EXPECT_EQ("top bottom", ChildIDs(*splitter));
        EXPECT_EQ(top, splitter->GetTopLeftView());
        EXPECT_EQ(bottom, splitter->GetBottomRightView());
        EXPECT_EQ(elsewhere.get(), adopted->UI_GetParentNode());
        EXPECT_EQ(top.get(), inside->UI_GetParentNode());
        EXPECT_TRUE(log.empty());
    }
    // The NaN rectangle was refused before a single call reached the surface.
    EXPECT_TRUE(drawing.surface.calls.empty());
}

TEST_F(SplitterFixture, APaneAnotherContainerTookIsNotTakenBackAsThatPane)
{
    Make(kAcross, 0.5f, 6, RectT<float>(0, 0, 200, 200));
    SetBoth();
    const TimerRootP elsewhere(new TimerRoot("elsewhere"));
    // The pane leaves through the container's own method and not through SetTopLeftView, so
    // setting it again tests whether the shortcut for "the same pane" also looks at who holds it
    // now.
    splitter->ChildRemove(top);
    // Hidden on purpose: a refused call that had already shown the pane would be noticed below.
    top->UI_Show(false);
    elsewhere->ChildPushBack(top);
    EXPECT_TRUE(RaisesError([&] { splitter->SetTopLeftView(top); }, 105, 25));
    EXPECT_EQ(elsewhere.get(), top->UI_GetParentNode());
    EXPECT_FALSE(top->UI_IsShown());
    EXPECT_EQ("bottom", ChildIDs(*splitter));
    // The bottom pane, alone among the children, has the view.
    splitter->SetSplitPercentage(0.5f);
    EXPECT_EQ(RectT<float>(0, 0, 200, 200), RectOf(bottom));
}

// --- Drawing ------------------------------------------------------------------------------------

TEST(SplitterBarDrawing, TheBarRunsFromColour29ToColour30AcrossItsThickness)
{
    const ColorRGBA& c29 = zarnui::ui::GetColor(29);
    const ColorRGBA& c30 = zarnui::ui::GetColor(30);
    // With two equal colours a gradient running the wrong way would pass unseen.
    ASSERT_NE(c29, c30);
    struct Case {
        const char* name;
        RectT<float> bar;
        // The gradient follows the shorter side. A bar 150 wide and 6 high runs from y 97 to 103
        // at a fixed x, an upright one from x 97 to 103; a square counts as lying across.
        PointT<float> start, end;
    } cases[] = {
        {"lying across", RectT<float>(0, 97, 150, 6), PointT<float>(0, 97), PointT<float>(0, 103)},
        {"standing upright", RectT<float>(97, 5, 6, 150), PointT<float>(97, 5), PointT<float>(103, 5)},
        {"square", RectT<float>(10, 20, 6, 6), PointT<float>(10, 20), PointT<float>(10, 26)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recording drawing;
        UI_SplitterView::Draw(c.bar, &drawing.context);
        const std::vector<const SurfaceCall*> shades = drawing.surface.Of(SurfaceCall::kShade);
        ASSERT_EQ(1u, shades.size());
        EXPECT_EQ(c.start, shades[0]->shader.start);
        EXPECT_EQ(c.end, shades[0]->shader.end);
        ASSERT_EQ(2u, shades[0]->shader.colours.size());
        EXPECT_EQ(c29, shades[0]->shader.colours[0]);
        EXPECT_EQ(c30, shades[0]->shader.colours[1]);
        // Clipped to the bar inside a saved state that is given back.
        const std::vector<const SurfaceCall*> clips = drawing.surface.Of(SurfaceCall::kClip);
        ASSERT_EQ(1u, clips.size());
        // Depth counts the saved states open at the time of the call: 1 for the clip and the
        // shade, and 0 after Draw has returned.
        EXPECT_EQ(1, clips[0]->depth);
        EXPECT_EQ(1, shades[0]->depth);
        EXPECT_EQ(0, drawing.surface.Depth());
    }
}

TEST(SplitterBarDrawing, WithoutGradientsTheBarIsTheEvenMixAndAnEmptyBarIsNotDrawn)
{
    Recording drawing;
    // With shaders off Draw has to fall back to one plain fill and no shade.
    drawing.supplier.SetShadersEnabled(false);
    UI_SplitterView::Draw(RectT<float>(0, 10, 40, 6), &drawing.context);
    const std::vector<const SurfaceCall*> fills = drawing.surface.Of(SurfaceCall::kFill);
    ASSERT_EQ(1u, fills.size());
    EXPECT_TRUE(drawing.surface.Of(SurfaceCall::kShade).empty());
    const ColorRGBA& c29 = zarnui::ui::GetColor(29);
    const ColorRGBA& c30 = zarnui::ui::GetColor(30);
    EXPECT_FLOAT_EQ((c29.red + c30.red) / 2, fills[0]->colour.red);
    EXPECT_FLOAT_EQ((c29.green + c30.green) / 2, fills[0]->colour.green);
    EXPECT_FLOAT_EQ((c29.blue + c30.blue) / 2, fills[0]->colour.blue);

    // A zero in either dimension is enough. Nothing is recorded then, not even a saved state or a
    // clip.
    for (const RectT<float>& empty : {RectT<float>(0, 0, 0, 6), RectT<float>(0, 0, 40, 0), RectT<float>()}) {
        SCOPED_TRACE(Text(empty));
        Recording none;
        UI_SplitterView::Draw(empty, &none.context);
        EXPECT_TRUE(none.surface.calls.empty());
    }
}

// --- The drag -----------------------------------------------------------------------------------

TEST_F(SplitterFixture, TheBarShowsTheSplitterCursorOfItsDirectionAndTheDragKeepsIt)
{
    struct Case {
        const char* name;
        Direction direction;
        // The bar covers 97 up to but not including 103: its near edge belongs to it, its far edge
        // to the pane behind.
        PointT<float> onBar, onPane;
        int cursor;
    } cases[] = {
        {"across", kAcross, PointT<float>(50, 97), PointT<float>(50, 103), 11},
        {"down", kDown, PointT<float>(97, 50), PointT<float>(103, 50), 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last round's splitter has the same rectangle and would compete for the same points.
        root->DeleteChildren();
        top = NewPane("top");
        bottom = NewPane("bottom");
        Make(c.direction, 0.5f, 6, RectT<float>(0, 0, 200, 200));
        SetBoth();
        manager.cursors.clear();
        EXPECT_TRUE(root->UI_DispatchCursor(c.onBar, kNoKeys, false));
        EXPECT_FALSE(root->UI_DispatchCursor(c.onPane, kNoKeys, false)); // the bar's far edge is a pane's
        // Exactly one entry: the dispatch over the pane returned false and set no cursor of its
        // own.
        EXPECT_EQ((std::vector<int>{c.cursor}), manager.cursors);

        manager.cursors.clear();
        ASSERT_TRUE(root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionDown, c.onBar.x, c.onBar.y), false));
        const intrusive_ptr<zarnui::ui::InputCapture> capture = manager.GetInputCapture();
        ASSERT_TRUE(capture);
        // The same point was refused a moment ago. Now the capture answers for it, so the cursor
        // holds while the mouse runs ahead of the bar.
        EXPECT_TRUE(root->UI_DispatchCursor(c.onPane, kNoKeys, false));
        EXPECT_EQ((std::vector<int>{c.cursor}), manager.cursors);
        manager.EndInputCapture(true);

        // The node manager asks no cancelled capture; asked, it shows the arrow.
        manager.cursors.clear();
        // Made directly and never handed to the manager, since a cancelled capture could not be
        // reached through it.
        OpenCapture cancelled(splitter, c.direction == kAcross);
        cancelled.Cancel();
        EXPECT_TRUE(cancelled.DoCursor(c.onPane, kNoKeys));
        EXPECT_EQ((std::vector<int>{0}), manager.cursors);
    }
}

TEST_F(SplitterFixture, APressOnAPaneOrWithAnotherButtonBeginsNoDrag)
{
    Make(kAcross, 0.5f, 6, RectT<float>(0, 0, 200, 200));
    SetBoth();
    root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionDown, 50, 50), false);
    EXPECT_FALSE(manager.HasInputCapture());
    // y 100 is the middle of the bar, which covers 97 to 103, so the button alone is to blame for
    // the press being ignored.
    root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionDown, 50, 100, 4), false);
    EXPECT_FALSE(manager.HasInputCapture());
    // The same place with button 1 starts the drag, which proves the point was right. The
    // fixture's destructor ends it.
    root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionDown, 50, 100, 1), false);
    EXPECT_TRUE(manager.HasInputCapture());
}

TEST_F(SplitterFixture, ADragInAViewOfNoLengthLeavesTheFractionAlone)
{
    Make(kAcross, 0.4f, 6, RectT<float>(0, 0, 200, 0));
    // A view of no height is hit by no press: the drag is begun as the view would begin it.
    manager.BeginInputCapture(intrusive_ptr<zarnui::ui::InputCapture>(
        new SplitViewCapture(splitter, Mouse(MouseEvent::kActionDown, 50, 0), true, 6)));
    // Turning this move into a fraction would divide by a height of 0. The fraction must stay
    // exactly 0.4f and no listener may be told.
    root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionMove, 50, 30), false);
    EXPECT_EQ(0.4f, splitter->GetSplitPercentage());
    EXPECT_TRUE(log.empty());
}
