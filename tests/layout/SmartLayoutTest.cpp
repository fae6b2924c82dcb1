// Smart layouts as a dialog built in code uses them: decorators that split a
// rectangle between their own box and the rest, spacers, joiners, centring,
// and layouts that measure texts, check boxes and text buttons. Rectangles
// are read back from the nodes placed, so every case goes through the whole
// measure-then-place cycle.
#include "NativeObjectCountsSupport.h"
#include "TestSupport.h"

#include "CenteringLayouts.h"
#include "LayoutJoiners.h"
#include "LayoutSpacers.h"
#include "NodeLayouts.h"
#include "PinxelInterfaces.h"
#include "SmartLayout.h"
#include "UI_Checkbox.h"
#include "UI_StaticText.h"
#include "UI_SubView.h"
#include "UI_TextButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace zarnui::layout;
using zarnui::intrusive_ptr;
using zarnui::PointT;
using zarnui::RectT;
using zarnui::UTF16String;
using zarnui::pinxel::Pinxel;
using zarnui::ui::UI_Node;
using zarnui::ui::UI_SubView;
using zarntest::RaisesError;

namespace {

// A Size holds a width and a height. A Rect is given as left, top, width and height, not as two
// corners: Rect(11, 0, 89, 20) ends at x = 100.
typedef PointT<float> Size;
typedef RectT<float> Rect;
typedef intrusive_ptr<SmartLayout> LayoutP;

// Both values serve only as input that must be refused. NaN compares unequal even to itself, so an
// expectation could not check for it with EXPECT_EQ.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

intrusive_ptr<UI_SubView> NewNode()
{
    return intrusive_ptr<UI_SubView>(new UI_SubView);
}

Rect RectOf(const intrusive_ptr<UI_SubView>& node)
{
    return node->UI_GetLocalRectF(true);
}

// A host's layout of a fixed size that counts how often it is measured and
// records where it was placed.
class CountingLayout : public SmartLayout {
public:
    // The size goes to the base first, and the answer below is initialised from it. Bases are
    // constructed before members, so mInitialSize is already set by then.
    explicit CountingLayout(Size size) : SmartLayout(size) {}
    Size GetInitialSize() override
    {
        ++measures;
        return answer;
    }
    void SetLocation(const Rect& rect) override
    {
        ++placements;
        placed = rect;
    }
    // What the next measuring returns. Tests overwrite it between passes, or with NaN, to play a
    // host whose size changes or is unusable.
    Size answer{mInitialSize};
    int measures = 0;
    int placements = 0;
    Rect placed;
};

// A host's decorator that adds to what the library measures and places.
class HostDecorator : public StrategicLayoutDecorator {
public:
    // The own box is 10 wide and passes surplus on, so this decorator adds exactly 10 to the width
    // of whatever it wraps.
    explicit HostDecorator(const LayoutP& decorated)
        : StrategicLayoutDecorator(Size(10, 0), decorated, LayoutPlacement_LeftOfDO::GetSharedPtr(),
                                   ExtraSpace_Pass::GetSharedPtr())
    {
    }
    // Counts first, then hands on to the library's measuring. Without that call the decorated
    // chain would not be asked, and the counts of the layouts below would prove nothing.
    Size GetInitialSize() override
    {
        ++measures;
        return StrategicLayoutDecorator::GetInitialSize();
    }
    void SetLocation(const Rect& rect) override
    {
        ++placements;
        StrategicLayoutDecorator::SetLocation(rect);
    }
    int measures = 0;
    int placements = 0;
};

// Controls whose measuring the tests decide: the layouts must take what the
// control reports, with the node's rectangle as it was when asked.
class MeasuredText : public zarnui::controls::UI_StaticText {
public:
    // The answer depends on the mode the control is in, so a layout that compares one line with
    // several has to switch the mode and ask again. The rectangle is overwritten at each call, so
    // a test sees the one from the last measuring.
    Size UI_GetMinimumRecommendedSize(Pinxel* context) override
    {
        EXPECT_NE(context, nullptr);
        rectWhenMeasured = UI_GetLocalRectF(false);
        return GetIsMultiline() ? multiLine : singleLine;
    }
    Size singleLine;
    Size multiLine;
    Rect rectWhenMeasured;
};

class MeasuredCheckbox : public zarnui::controls::UI_Checkbox {
public:
    // Returns the same size whatever the rectangle, which keeps the expected results independent
    // of fonts. The recorded rectangle shows what the layout gave the control before asking.
    Size UI_GetRecommendedSize(Pinxel* context) override
    {
        EXPECT_NE(context, nullptr);
        rectWhenMeasured = UI_GetLocalRectF(false);
        return measured;
    }
    Size measured;
    Rect rectWhenMeasured;
};

// Besides the rectangle this control counts its measurings, because text button layouts keep a
// measured size until the label changes and only a count can show that.
class MeasuredButton : public zarnui::controls::UI_TextButton {
public:
    Size UI_GetRecommendedSize(Pinxel* context) override
    {
        EXPECT_NE(context, nullptr);
        ++measures;
        rectWhenMeasured = UI_GetLocalRectF(false);
        return measured;
    }
    Size measured;
    Rect rectWhenMeasured;
    int measures = 0;
};

class SmartLayoutTest : public ::testing::Test {
protected:
    // A real drawing supplier is needed even with the faked sizes: the text, check box and button
    // layouts measure through a Pinxel, and the fakes expect it not to be null.
    SmartLayoutTest() : supplier(zarnui::pinxel::NewOSSupplier()) {}

    // A decorator with an own box of the size, over a node layout of the DO
    // size whose node shows where the DO went.
    intrusive_ptr<StrategicLayoutDecorator> Over(Size own, const intrusive_ptr<LayoutPlacementAlgorithm>& placement,
                                                 const intrusive_ptr<ExtraSpaceAlgorithm>& extra, Size doSize)
    {
        // The decorator and the node layout beneath it are new for each call, but they share the
        // fixture's doNode. A rectangle written by one case therefore stays there until something
        // overwrites it.
        return new StrategicLayoutDecorator(own, new UI_NodeLayout(doNode, doSize), placement, extra);
    }

    intrusive_ptr<zarnui::pinxel::SupplierInterface> supplier;
    intrusive_ptr<UI_SubView> doNode{NewNode()};
};

} // namespace

TEST_F(SmartLayoutTest, PlacementsSplitTheRectangleBetweenOwnBoxAndDecoratedObject)
{
    // The placement and extra-space algorithms come as shared instances, so one pointer serves
    // many cases and decorators.
    const auto left = LayoutPlacement_LeftOfDO::GetSharedPtr();
    const auto right = LayoutPlacement_RightOfDO::GetSharedPtr();
    const auto below = LayoutPlacement_BelowDO::GetSharedPtr();
    const auto above = LayoutPlacement_AboveDO::GetSharedPtr();
    const auto pass = ExtraSpace_Pass::GetSharedPtr();
    const auto keep = ExtraSpace_Keep::GetSharedPtr();
    // With 100 units for an own box of 10 and a DO of 30, 60 are surplus. Passing gives it to the
    // DO, less a gap of 1: 100 - 10 - 1 = 89. Keeping gives it to the own box: 100 - 30 - 1 = 69.
    // Only the left and right placements have the gap. Above and below split 100 into 10 and 90.
    struct Case {
        const char* name;
        intrusive_ptr<LayoutPlacementAlgorithm> placement;
        intrusive_ptr<ExtraSpaceAlgorithm> extra;
        Rect rect;
        // The own size wins when space is short. In a width of 35 the own box keeps its 10 and the
        // DO gets 25. In a width of 8 the own box takes all 8 and the DO gets an empty rectangle
        // at the origin.
        Size own;
        Size doSize;
        Rect ownBox;
        // The gap is a whole unit as soon as there is surplus, however small. At a width of 40.5
        // the DO starts at 11 and gets 29.5, which is less than the 30 it asked for. At exactly 40
        // there is no gap.
        Rect doBox;
    } cases[] = {
        {"left of, passing the surplus", left, pass, Rect(0, 0, 100, 20), Size(10, 0), Size(30, 15),
         Rect(0, 0, 10, 20), Rect(11, 0, 89, 20)},
        {"left of, keeping the surplus", left, keep, Rect(0, 0, 100, 20), Size(10, 0), Size(30, 15),
         Rect(0, 0, 69, 20), Rect(70, 0, 30, 20)},
        {"left of, exact fit: no gap", left, pass, Rect(0, 0, 40, 20), Size(10, 0), Size(30, 15),
         Rect(0, 0, 10, 20), Rect(10, 0, 30, 20)},
        {"left of, squeezed", left, keep, Rect(0, 0, 35, 20), Size(10, 0), Size(30, 15), Rect(0, 0, 10, 20),
         Rect(10, 0, 25, 20)},
        {"left of, too small for the own box", left, pass, Rect(0, 0, 8, 20), Size(10, 0), Size(30, 15),
         Rect(0, 0, 8, 20), Rect(0, 0, 0, 0)},
        {"left of, half a unit of surplus: the gap narrows the DO", left, pass, Rect(0, 0, 40.5f, 20),
         Size(10, 0), Size(30, 15), Rect(0, 0, 10, 20), Rect(11, 0, 29.5f, 20)},
        {"left of, away from the origin", left, pass, Rect(7, 3, 100, 20), Size(10, 0), Size(30, 15),
         Rect(7, 3, 10, 20), Rect(18, 3, 89, 20)},
        {"right of, passing", right, pass, Rect(0, 0, 100, 20), Size(10, 0), Size(30, 15), Rect(90, 0, 10, 20),
         Rect(0, 0, 89, 20)},
        {"right of, keeping", right, keep, Rect(0, 0, 100, 20), Size(10, 0), Size(30, 15), Rect(31, 0, 69, 20),
         Rect(0, 0, 30, 20)},
        {"right of, squeezed", right, pass, Rect(0, 0, 35, 20), Size(10, 0), Size(30, 15), Rect(25, 0, 10, 20),
         Rect(0, 0, 25, 20)},
        {"below, passing", below, pass, Rect(0, 0, 50, 100), Size(0, 10), Size(40, 30), Rect(0, 90, 50, 10),
         Rect(0, 0, 50, 90)},
        {"below, keeping", below, keep, Rect(0, 0, 50, 100), Size(0, 10), Size(40, 30), Rect(0, 30, 50, 70),
         Rect(0, 0, 50, 30)},
        {"below, too small", below, pass, Rect(0, 0, 50, 8), Size(0, 10), Size(40, 30), Rect(0, 0, 50, 8),
         Rect(0, 0, 0, 0)},
        {"above, passing", above, pass, Rect(0, 0, 50, 100), Size(0, 10), Size(40, 30), Rect(0, 0, 50, 10),
         Rect(0, 10, 50, 90)},
        {"above, keeping", above, keep, Rect(0, 0, 50, 100), Size(0, 10), Size(40, 30), Rect(0, 0, 50, 70),
         Rect(0, 70, 50, 30)},
        {"above, exact fit", above, keep, Rect(0, 0, 50, 40), Size(0, 10), Size(40, 30), Rect(0, 0, 50, 10),
         Rect(0, 10, 50, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A rectangle that no case expects. Without it, a layout that failed to place the node
        // could pass on what the case before had left, or on an empty rectangle where the case
        // expects one.
        doNode->UI_SetLocalRectF(Rect(-1, -1, 1, 1));
        const auto layout = Over(c.own, c.placement, c.extra, c.doSize);
        // SetLocation is called without a GetInitialSize before it, so placing has to find the
        // sizes it needs by itself.
        layout->SetLocation(c.rect);
        EXPECT_EQ(layout->GetOwnRect(), c.ownBox);
        EXPECT_EQ(RectOf(doNode), c.doBox);
    }
}

TEST_F(SmartLayoutTest, CombinedSizesAddAlongThePlacementAndTakeTheLargerAcross)
{
    struct Case {
        const char* name;
        intrusive_ptr<LayoutPlacementAlgorithm> placement;
        Size own;
        Size doSize;
        // The gap of 1 is not part of the reported size: left of gives 10 + 30 = 40. Across the
        // placement the larger counts, so right of reports a height of max(20, 15) = 20.
        Size combined;
    } cases[] = {
        {"left of", LayoutPlacement_LeftOfDO::GetSharedPtr(), Size(10, 0), Size(30, 15), Size(40, 15)},
        {"right of", LayoutPlacement_RightOfDO::GetSharedPtr(), Size(10, 20), Size(30, 15), Size(40, 20)},
        {"above", LayoutPlacement_AboveDO::GetSharedPtr(), Size(0, 10), Size(40, 30), Size(40, 40)},
        {"below", LayoutPlacement_BelowDO::GetSharedPtr(), Size(50, 10), Size(40, 30), Size(50, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Over(c.own, c.placement, ExtraSpace_Pass::GetSharedPtr(), c.doSize)->GetInitialSize(), c.combined);
    }
}

TEST_F(SmartLayoutTest, NodePlacementsCentreWhereTheNodeFitsAndStretchElsewhere)
{
    const auto centre = NodeSizePlacement_Center::GetSharedPtr();
    const auto stretch = NodeSizePlacement_Stretch::GetSharedPtr();
    // The offset is half the free space rounded down, and only then added to the rectangle's
    // corner. For a node 30 wide in 41 units from x = 10.5 that is 5.5, so 5, and the node lands
    // at 15.5. Rounding the position itself would give 15.
    struct Case {
        const char* name;
        // The combined algorithm runs both placements on the same rectangle, one after the other.
        // The second writes over the first, so the order of the two arguments decides the result.
        intrusive_ptr<NodeSizePlacementAlgorithm> placement;
        Size size;
        Rect rect;
        Rect placed;
    } cases[] = {
        {"centred on both axes", centre, Size(31, 9), Rect(0, 0, 100, 20), Rect(34, 5, 31, 9)},
        {"too wide: the box's width", centre, Size(120, 9), Rect(0, 0, 100, 20), Rect(0, 5, 100, 9)},
        {"too high: the box's height", centre, Size(31, 30), Rect(0, 0, 100, 20), Rect(34, 0, 31, 20)},
        {"offsets rounded down, away from the origin", centre, Size(30, 10), Rect(10.5f, 4, 41, 15),
         Rect(15.5f, 6, 30, 10)},
        {"stretched", stretch, Size(31, 9), Rect(3, 4, 100, 20), Rect(3, 4, 100, 20)},
        {"centred, then stretched: the second stays",
         new NodeSizePlacementCombinedAlgorithm(centre, stretch), Size(31, 9), Rect(0, 0, 100, 20),
         Rect(0, 0, 100, 20)},
        {"stretched, then centred", new NodeSizePlacementCombinedAlgorithm(stretch, centre), Size(31, 9),
         Rect(0, 0, 100, 20), Rect(34, 5, 31, 9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const intrusive_ptr<UI_SubView> node = NewNode();
        // The algorithm is called directly, with no layout around it, so the sizes in the table
        // reach it unrounded and unchecked by a decorator.
        c.placement->PlaceNodeInRect(node.get(), c.size, c.rect);
        EXPECT_EQ(RectOf(node), c.placed);
    }
}

TEST_F(SmartLayoutTest, TheDecoratedObjectIsNeverNullAndInsertedDecoratorsGoBetween)
{
    // The getters must hand out the same object each time. The checks below rely on it when they
    // recognise the empty layout by comparing pointers.
    EXPECT_EQ(EmptyLayout::GetSharedPtr(), EmptyLayout::GetSharedPtr());
    EXPECT_EQ(ExtraSpace_Keep::GetSharedPtr(), ExtraSpace_Keep::GetSharedPtr());
    EXPECT_EQ(NodeSizePlacement_Center::GetSharedPtr(), NodeSizePlacement_Center::GetSharedPtr());
    EXPECT_EQ(LayoutPlacement_AboveDO::GetSharedPtr(), LayoutPlacement_AboveDO::GetSharedPtr());

    // A null decorated object is replaced by the shared empty layout, so code that walks a chain
    // always finds a next object. The empty layout measures as nothing, which leaves the
    // decorator's own 10 by 4.
    const intrusive_ptr<StrategicLayoutDecorator> alone(new StrategicLayoutDecorator(
        Size(10, 4), nullptr, LayoutPlacement_LeftOfDO::GetSharedPtr(), ExtraSpace_Pass::GetSharedPtr()));
    EXPECT_EQ(alone->GetDecoratedObject(), EmptyLayout::GetSharedPtr());
    EXPECT_EQ(alone->GetInitialSize(), Size(10, 4));
    alone->SetLocation(Rect(0, 0, 100, 20));
    // The surplus is passed on even when only the empty layout is there to take it, so the own box
    // stays 10 wide and does not fill the 100.
    EXPECT_EQ(alone->GetOwnRect(), Rect(0, 0, 10, 20));

    const LayoutP b(new UI_NodeLayout(doNode, Size(30, 15)));
    const intrusive_ptr<LayoutDecorator> a(new StrategicLayoutDecorator(
        Size(10, 0), b, LayoutPlacement_LeftOfDO::GetSharedPtr(), ExtraSpace_Pass::GetSharedPtr()));
    // This layout sits under d only until d is inserted. It is held here as well, so that its
    // reference count can be read after d has let go of it.
    const LayoutP dropped(new CountingLayout(Size(1, 1)));
    const intrusive_ptr<LayoutDecorator> d(new StrategicLayoutDecorator(
        Size(0, 5), dropped, LayoutPlacement_AboveDO::GetSharedPtr(), ExtraSpace_Pass::GetSharedPtr()));
    // Afterwards the chain is a, d, b: d takes over what a decorated, and its own former object is
    // released. A count of 1 on that object means only the test's pointer is left.
    a->InsertLayoutDecorator(d);
    EXPECT_EQ(a->GetDecoratedObject(), LayoutP(d));
    EXPECT_EQ(d->GetDecoratedObject(), b);
    EXPECT_EQ(dropped->GetReferenceCount(), 1);
    // From the bottom up, d reports 30 by 15 + 5 = 20, and a adds its 10 to the width, giving 40
    // by 20.
    EXPECT_EQ(a->GetInitialSize(), Size(40, 20));
    a->SetLocation(Rect(0, 0, 100, 50));
    // First a keeps 10 and a gap of 1, which leaves Rect(11, 0, 89, 50). From that d takes 5 at
    // the top, so the node gets 89 by 45 at (11, 5).
    EXPECT_EQ(RectOf(doNode), Rect(11, 5, 89, 45));

    // Setting null later behaves like passing null to the constructor: the pointer becomes the
    // empty layout and does not stay null.
    a->SetDecoratedObject(nullptr);
    EXPECT_EQ(a->GetDecoratedObject(), EmptyLayout::GetSharedPtr());
}

TEST_F(SmartLayoutTest, SpacersAddMarginsAndTheKeepFlagDecidesWhoGrows)
{
    struct Case {
        const char* name;
        // The spacer classes differ in constructor and argument order, so each case brings a
        // function that wraps the node layout. The test below can then treat them all alike.
        std::function<LayoutP(const LayoutP&)> wrap;
        Size doSize;
        Rect rect;
        // The reported size depends on the margin and not on the keep flag: 30 + 10 = 40 for both
        // spacers on the left. The flag shows only when there is surplus to hand out.
        Size reported;
        Rect doBox;
    } cases[] = {
        {"left, keeping", [](const LayoutP& l) { return LayoutP(new SpacerOnTheLeft(l, 10, true)); }, Size(30, 15),
         Rect(0, 0, 100, 20), Size(40, 15), Rect(70, 0, 30, 20)},
        {"left, passing", [](const LayoutP& l) { return LayoutP(new SpacerOnTheLeft(l, 10, false)); },
         Size(30, 15), Rect(0, 0, 100, 20), Size(40, 15), Rect(11, 0, 89, 20)},
        {"right, keeping", [](const LayoutP& l) { return LayoutP(new SpacerOnTheRight(l, 10, true)); },
         Size(30, 15), Rect(0, 0, 100, 20), Size(40, 15), Rect(0, 0, 30, 20)},
        {"top, passing", [](const LayoutP& l) { return LayoutP(new SpacerOnTheTop(l, 10, false)); }, Size(30, 15),
         Rect(0, 0, 100, 50), Size(30, 25), Rect(0, 10, 100, 40)},
        {"bottom, keeping", [](const LayoutP& l) { return LayoutP(new SpacerOnTheBottom(l, 10, true)); },
         Size(30, 15), Rect(0, 0, 100, 50), Size(30, 25), Rect(0, 0, 100, 15)},
        {"static below",
         [](const LayoutP& l) {
             // A static spacer passes the surplus on. It stays 10 high, and the object above it
             // grows from 15 to 50 - 10 = 40.
             return LayoutP(new StaticSpacer(Size(0, 10), l, LayoutPlacement_BelowDO::GetSharedPtr()));
         },
         Size(30, 15), Rect(0, 0, 100, 50), Size(30, 25), Rect(0, 0, 100, 40)},
        {"growing above",
         [](const LayoutP& l) {
             // A growing spacer keeps the surplus. The object stays 15 high, and the spacer fills
             // the 50 - 15 = 35 above it.
             return LayoutP(new GrowingSpacer(Size(0, 10), l, LayoutPlacement_AboveDO::GetSharedPtr()));
         },
         Size(30, 15), Rect(0, 0, 100, 50), Size(30, 25), Rect(0, 35, 100, 15)},
        {"all sides", [](const LayoutP& l) { return LayoutP(new SpacerOnAllSides(l, 5)); }, Size(20, 10),
         Rect(0, 0, 100, 50), Size(30, 20), Rect(6, 5, 88, 40)},
        {"all sides, static", [](const LayoutP& l) { return LayoutP(new StaticSpacerOnAllSides(5, l)); },
         Size(20, 10), Rect(0, 0, 100, 50), Size(30, 20), Rect(6, 5, 88, 40)},
        {"all sides, exactly the reported size: no gaps", [](const LayoutP& l) { return LayoutP(new SpacerOnAllSides(l, 5)); },
         Size(20, 10), Rect(0, 0, 30, 20), Size(30, 20), Rect(5, 5, 20, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LayoutP layout = c.wrap(new UI_NodeLayout(doNode, c.doSize));
        // Margins on all sides count twice on each axis: 20 by 10 with 5 around it reports 30 by
        // 20. Placed in 100 by 50, the left and right margins each add their gap of 1, so the
        // width left is 100 - 2 * 6 = 88, while the height is 50 - 2 * 5 = 40.
        EXPECT_EQ(layout->GetInitialSize(), c.reported);
        layout->SetLocation(c.rect);
        EXPECT_EQ(RectOf(doNode), c.doBox);
    }
}

TEST_F(SmartLayoutTest, JoinersPlaceBothLayouts)
{
    const intrusive_ptr<UI_SubView> parentNode = NewNode();
    const intrusive_ptr<ParentChildLayoutJoiner> family(new ParentChildLayoutJoiner(
        new UI_NodeLayout(parentNode, Size(50, 60)), new UI_NodeLayout(doNode, Size(80, 20))));
    // Parent and child share the same space, so nothing is added up. Each axis takes the larger of
    // the two: max(50, 80) by max(60, 20).
    EXPECT_EQ(family->GetInitialSize(), Size(80, 60));
    family->SetLocation(Rect(30, 40, 200, 100));
    EXPECT_EQ(RectOf(parentNode), Rect(30, 40, 200, 100));
    // The child gets the parent's full size but starts at (0, 0), not at (30, 40), because its
    // rectangle is relative to the parent node.
    EXPECT_EQ(RectOf(doNode), Rect(0, 0, 200, 100));

    // A row above the rest of a column: the own box is the joined layout's,
    // and the joined layout is placed in it, surplus included when kept.
    const intrusive_ptr<UI_SubView> rowNode = NewNode();
    const intrusive_ptr<UI_NodeLayout> row(new UI_NodeLayout(rowNode, Size(20, 10)));
    const intrusive_ptr<LayoutJoiner> joiner(new LayoutJoiner(row, new UI_NodeLayout(doNode, Size(30, 15)),
                                                              LayoutPlacement_AboveDO::GetSharedPtr(),
                                                              ExtraSpace_Pass::GetSharedPtr()));
    // Stacked, the heights add to 10 + 15 = 25 and the wider of the two, 30, sets the width.
    EXPECT_EQ(joiner->GetInitialSize(), Size(30, 25));
    joiner->SetLocation(Rect(5, 0, 100, 50));
    EXPECT_EQ(RectOf(rowNode), Rect(5, 0, 100, 10));
    EXPECT_EQ(RectOf(doNode), Rect(5, 10, 100, 40));

    // The joined layout may itself be a chain. Here it reports 6 + 10 = 16 in height, and that,
    // not the row's 10, is what the joiner uses as its own size.
    const LayoutP taller(new SpacerOnTheTop(new UI_NodeLayout(rowNode, Size(20, 10)), 6, false));
    const intrusive_ptr<LayoutJoiner> grown(new LayoutJoiner(
        taller, new UI_NodeLayout(doNode, Size(30, 15)), LayoutPlacement_AboveDO::GetSharedPtr(),
        ExtraSpace_Keep::GetSharedPtr()));
    // The height is 16 for the joined layout plus 15 for the other, so 31.
    EXPECT_EQ(grown->GetInitialSize(), Size(30, 31));
    grown->SetLocation(Rect(0, 0, 100, 50));
    // The joiner keeps the surplus, so its own box is 50 - 15 = 35 high. The spacer inside it
    // takes 6 and passes the rest, which leaves the row 29.
    EXPECT_EQ(RectOf(rowNode), Rect(0, 6, 100, 29));
    EXPECT_EQ(RectOf(doNode), Rect(0, 35, 100, 15));
}

TEST_F(SmartLayoutTest, CentringDecoratorsCentreTheirObjectOnWholeUnits)
{
    struct Case {
        const char* name;
        std::function<LayoutP(const LayoutP&)> wrap;
        // Sizes are rounded up before centring. 30.5 by 8.2 becomes 31 by 9, the offsets are 69 /
        // 2 = 34 and 11 / 2 = 5, both rounded down, and from the corner (10, 10) that gives (44,
        // 15).
        Size doSize;
        Rect rect;
        Rect doBox;
    } cases[] = {
        {"both axes", [](const LayoutP& l) { return LayoutP(new CenteringLayout(l)); }, Size(31, 9),
         Rect(0, 0, 100, 20), Rect(34, 5, 31, 9)},
        {"too wide: the rectangle's width", [](const LayoutP& l) { return LayoutP(new CenteringLayout(l)); },
         Size(31, 9), Rect(0, 0, 20, 20), Rect(0, 5, 20, 9)},
        {"a fractional size is rounded up", [](const LayoutP& l) { return LayoutP(new CenteringLayout(l)); },
         Size(30.5f, 8.2f), Rect(10, 10, 100, 20), Rect(44, 15, 31, 9)},
        {"horizontally only", [](const LayoutP& l) { return LayoutP(new AlignHorizontallyCentered(l)); },
         Size(31, 9), Rect(0, 0, 100, 20), Rect(34, 0, 31, 20)},
        {"vertically only", [](const LayoutP& l) { return LayoutP(new AlignVerticallyCentered(l)); }, Size(31, 9),
         Rect(0, 0, 100, 20), Rect(0, 5, 100, 9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LayoutP layout = c.wrap(new UI_NodeLayout(doNode, c.doSize));
        // Measuring reports the object's size as it is, fractions included. The rounding up
        // belongs to placing alone.
        EXPECT_EQ(layout->GetInitialSize(), c.doSize);
        layout->SetLocation(c.rect);
        // The decorators that centre on one axis leave the other stretched: centred horizontally,
        // the 31 by 9 object still gets the full height of 20.
        EXPECT_EQ(RectOf(doNode), c.doBox);
    }
}

TEST_F(SmartLayoutTest, TextsChooseSeveralLinesOnlyWhenOneLineIsMuchLower)
{
    struct Case {
        const char* name;
        Size singleLine;
        Size multiLine;
        // The chosen size is rounded up and gets 1 more on each axis: 57.2 by 14 becomes 59 by 15,
        // and 90 by 28.5 becomes 91 by 30.
        Size initial;
        // Several lines win only when they are more than one and a half times as high as the
        // single line. For a line of 14 the limit is 21: a height of exactly 21 stays on one line,
        // 28.5 wraps.
        bool multiline;
    } cases[] = {
        {"the same on one line and on several", Size(57.2f, 14), Size(57.2f, 14), Size(59, 15), false},
        {"exactly one and a half lines stays one line", Size(200, 14), Size(90, 21), Size(201, 15), false},
        {"more than one and a half lines wraps", Size(200, 14), Size(90, 28.5f), Size(91, 30), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The decorator and the plain node layout must measure alike. The decorator gets no
        // decorated object, so nothing is added to its own size and both can share the expected
        // values.
        for (bool decorator : {false, true}) {
            SCOPED_TRACE(decorator ? "decorator" : "node layout");
            const intrusive_ptr<MeasuredText> text(new MeasuredText);
            text->singleLine = c.singleLine;
            text->multiLine = c.multiLine;
            LayoutP layout;
            if (decorator)
                layout = new TextLayout(Size(120, 300), nullptr, LayoutPlacement_AboveDO::GetSharedPtr(),
                                        ExtraSpace_Pass::GetSharedPtr(), text,
                                        NodeSizePlacement_Stretch::GetSharedPtr(), supplier.get());
            else
                layout = new UI_TextLayout(text, Size(120, 300), supplier.get());
            // The text is already measured while the layout is constructed. Only the width of the
            // given size limits it. The height of 300 is not passed on, and the control is asked
            // with a height of 0.
            EXPECT_EQ(text->rectWhenMeasured, Rect(0, 0, 120, 0));
            EXPECT_EQ(layout->GetInitialSize(), c.initial);
            // The control is left in the mode the layout chose, so it later draws the text the way
            // it was measured.
            EXPECT_EQ(text->GetIsMultiline(), c.multiline);
        }
    }

    const intrusive_ptr<MeasuredCheckbox> box(new MeasuredCheckbox);
    box->measured = Size(50.2f, 16.5f);
    const intrusive_ptr<UI_CheckboxLayout> boxLayout(new UI_CheckboxLayout(box, Size(80, 18), supplier.get()));
    EXPECT_EQ(box->rectWhenMeasured, Rect(0, 0, 80, 18));
    // A check box is only rounded up, with nothing added: 50.2 by 16.5 becomes 51 by 17. The given
    // 80 by 18 is the rectangle to measure in and no minimum, as the smaller result shows.
    EXPECT_EQ(boxLayout->GetInitialSize(), Size(51, 17));
    const intrusive_ptr<CheckboxLayout> boxDecorator(
        new CheckboxLayout(Size(80, 18), new UI_NodeLayout(doNode, Size(10, 40)),
                           LayoutPlacement_LeftOfDO::GetSharedPtr(), ExtraSpace_Pass::GetSharedPtr(), box,
                           NodeSizePlacement_Center::GetSharedPtr(), supplier.get()));
    // The measured 51, and not the given 80, is the decorator's own width: 51 + 10 = 61. The
    // height is the decorated object's 40.
    EXPECT_EQ(boxDecorator->GetInitialSize(), Size(61, 40));
    boxDecorator->SetLocation(Rect(0, 0, 100, 40));
    // The own box is 51 by 40 because the surplus goes to the decorated object. Centring the 17
    // high check box gives (40 - 17) / 2 = 11.5, rounded down to 11.
    EXPECT_EQ(box->UI_GetLocalRectF(true), Rect(0, 11, 51, 17));
}

TEST_F(SmartLayoutTest, TextButtonsGrowToTheirLabelAndMeasureAgainOnlyWhenTheTextChanges)
{
    struct Case {
        const char* name;
        Size measured;
        // The width gets 5 more before rounding up, the height does not, and the given size is a
        // minimum for each axis on its own. 80.2 becomes 86, 40.5 + 5 stays under 70, and 80 by 12
        // gives 85 by 20.
        Size initial;
    } cases[] = {
        {"smaller than the minimum", Size(40.5f, 17), Size(70, 20)},
        {"larger: 5 more wide, rounded up", Size(80.2f, 21.5f), Size(86, 22)},
        {"wide but low", Size(80, 12), Size(85, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool decorator : {false, true}) {
            SCOPED_TRACE(decorator ? "decorator" : "node layout");
            const intrusive_ptr<MeasuredButton> button(new MeasuredButton);
            // The label is set before the layout is made, because the constructor measures it and
            // later calls compare against that text.
            button->SetText(UTF16String(L"OK"));
            button->measured = c.measured;
            LayoutP layout;
            if (decorator)
                layout = new TextButtonLayout(Size(70, 20), nullptr, LayoutPlacement_RightOfDO::GetSharedPtr(),
                                              ExtraSpace_Pass::GetSharedPtr(), button,
                                              NodeSizePlacement_Center::GetSharedPtr(), supplier.get());
            else
                layout = new UI_TextButtonLayout(button, Size(70, 20), supplier.get());
            EXPECT_EQ(button->rectWhenMeasured, Rect(0, 0, 70, 20));
            EXPECT_EQ(layout->GetInitialSize(), c.initial);
            EXPECT_EQ(layout->GetInitialSize(), c.initial);
            layout->SetLocation(Rect(0, 0, 200, 40));
            // Two measurings and a placing have gone by, yet the control was asked only once, by
            // the constructor.
            EXPECT_EQ(button->measures, 1);

            // The control would now answer differently, but its text is the same, so the layout
            // keeps reporting the old size. A change that leaves the text alone goes unnoticed.
            button->measured = Size(120, 24);
            EXPECT_EQ(layout->GetInitialSize(), c.initial);
            button->SetText(UTF16String(L"Cancel"));
            // The new text makes the layout ask again: 120 + 5 = 125 by 24. The second call must
            // use the stored result, which brings the count to 2 and not 3.
            EXPECT_EQ(layout->GetInitialSize(), Size(125, 24));
            EXPECT_EQ(layout->GetInitialSize(), Size(125, 24));
            EXPECT_EQ(button->measures, 2);
        }
    }

    // A node that is no text button is never measured again.
    const intrusive_ptr<MeasuredButton> button(new MeasuredButton);
    button->measured = Size(100, 30);
    const intrusive_ptr<TextButtonLayout> layout(new TextButtonLayout(
        Size(70.5f, 20), nullptr, LayoutPlacement_RightOfDO::GetSharedPtr(), ExtraSpace_Pass::GetSharedPtr(), button,
        NodeSizePlacement_Center::GetSharedPtr(), supplier.get()));
    // The size measured for the button stays, 100 + 5 = 105 by 30, but the layout now holds a node
    // without a text to compare. Changing the former button's label therefore has no effect on it.
    layout->SetNode(NewNode());
    button->SetText(UTF16String(L"Changed"));
    EXPECT_EQ(layout->GetInitialSize(), Size(105, 30));
}

TEST_F(SmartLayoutTest, MeasuringRealControlsGivesBackEveryNativeObject)
{
    const intrusive_ptr<zarnui::controls::UI_TextButton> button(new zarnui::controls::UI_TextButton);
    const intrusive_ptr<zarnui::controls::UI_StaticText> text(new zarnui::controls::UI_StaticText);
    const intrusive_ptr<zarnui::controls::UI_Checkbox> box(new zarnui::controls::UI_Checkbox);
    text->SetLabelText(UTF16String(L"A line of text that wraps where it must"));
    box->SetText(UTF16String(L"Remember this choice"));
    const UTF16String labels[] = {UTF16String(L"OK"), UTF16String(L"Apply these settings to every open window")};
    // What the button itself recommends for each label, measured once here.
    Size recommended[2];
    {
        // A bitmap of one pixel is enough, since the surface only serves to measure on. The block
        // ends the life of surface and context before the rounds below count native objects.
        const intrusive_ptr<zarnui::pinxel::SurfaceInterface> surface(supplier->NewBitmapSurface(1, 1));
        Pinxel context(supplier.get(), surface.get());
        for (int i = 0; i < 2; ++i) {
            button->SetText(labels[i]);
            // The layouts below measure in this same 70 by 20 rectangle, so their results can be
            // compared with the sizes stored here.
            button->UI_SetLocalRectF(Rect(0, 0, 70, 20));
            recommended[i] = button->UI_GetRecommendedSize(&context);
        }
    }
    // The long label has to exceed the minimum width. Otherwise the layout would report 70, and
    // the check in the loop, which expects the measured width plus 5, would fail for the wrong
    // reason.
    ASSERT_GT(recommended[1].x + 5, 70);

    // The first round may fill the library's own caches; the rest must give
    // back what they take.
    zarntest::NativeObjectSnapshot before;
    for (int round = 0; round < 100; ++round) {
        // The snapshot is taken again after round 0, so the comparison at the end covers the 99
        // rounds from 1 to 99.
        if (round == 1)
            before = zarntest::NativeObjectSnapshot();
        button->SetText(labels[0]);
        const intrusive_ptr<UI_TextButtonLayout> layout(new UI_TextButtonLayout(button, Size(70, 20), supplier.get()));
        EXPECT_EQ(layout->GetInitialSize(), Size(std::max(70.0f, std::ceil(recommended[0].x + 5)),
                                                 std::max(20.0f, std::ceil(recommended[0].y))));
        button->SetText(labels[1]);
        EXPECT_EQ(layout->GetInitialSize().x, std::ceil(recommended[1].x + 5));
        // The width of 80 is chosen narrow enough for this sentence to need several lines. The
        // height may be 0, as texts are measured by width alone.
        const intrusive_ptr<UI_TextLayout> wrapped(new UI_TextLayout(text, Size(80, 0), supplier.get()));
        EXPECT_TRUE(text->GetIsMultiline());
        EXPECT_GT(wrapped->GetInitialSize().y, 0);
        const intrusive_ptr<UI_CheckboxLayout> checkbox(new UI_CheckboxLayout(box, Size(200, 20), supplier.get()));
        EXPECT_GT(checkbox->GetInitialSize().x, 0);
    }
    EXPECT_EQ(zarntest::NativeObjectSnapshot().ChangesSince(before), "");
}

TEST_F(SmartLayoutTest, OnePassMeasuresEachLayoutOnceAndTheNextPassMeasuresAgain)
{
    const intrusive_ptr<CountingLayout> leaf(new CountingLayout(Size(30, 15)));
    LayoutP chain = leaf;
    // Even steps add 3 above, odd steps add 2 on the left. Six steps make three of each, so the
    // chain adds 6 to the width and 9 to the height of the leaf.
    for (int i = 0; i < 6; ++i)
        chain = new StaticSpacer(Size(i % 2 ? 2.0f : 0.0f, i % 2 ? 0.0f : 3.0f), chain,
                                 i % 2 ? LayoutPlacement_LeftOfDO::GetSharedPtr()
                                       : LayoutPlacement_AboveDO::GetSharedPtr());
    const intrusive_ptr<HostDecorator> host(new HostDecorator(chain));
    const intrusive_ptr<LayoutDecorator> root(new SpacerOnTheBottom(new CenteringLayout(host), 4, true));

    // The width is 30 + 6 for the chain + 10 for the host's decorator = 46. The height is 15 + 9 +
    // 4 for the spacer at the bottom = 28. The centring layout adds nothing.
    EXPECT_EQ(root->GetInitialSize(), Size(46, 28));
    // One call on the root must reach each layout once. If decorators asked again for sizes
    // already known, the calls would multiply with the depth of the chain.
    EXPECT_EQ(leaf->measures, 1);
    EXPECT_EQ(host->measures, 1);

    root->SetLocation(Rect(0, 0, 46, 28));
    // Placing is a pass of its own. It measures everything once more and does not reuse the sizes
    // from the call before, but again only once for each layout.
    EXPECT_EQ(leaf->measures, 2);
    EXPECT_EQ(host->measures, 2);
    EXPECT_EQ(host->placements, 1);
    EXPECT_EQ(leaf->placements, 1);
    // The rectangle fits exactly, so there are no gaps: 10 + 6 = 16 from the left and 9 from the
    // top, with the leaf at its own size.
    EXPECT_EQ(leaf->placed, Rect(16, 9, 30, 15));

    // The next pass sees what changed since.
    leaf->answer = Size(40, 15);
    EXPECT_EQ(root->GetInitialSize(), Size(56, 28));
    root->SetLocation(Rect(0, 0, 56, 28));
    // Each of the two passes, measuring and placing, added one to the 2 from before. The leaf's
    // new width of 40 is used without telling any layout about the change.
    EXPECT_EQ(leaf->measures, 4);
    EXPECT_EQ(leaf->placed, Rect(16, 9, 40, 15));
}

TEST_F(SmartLayoutTest, ChainsOfAnyLengthAreMeasuredPlacedAndReleased)
{
    // Long enough that a call nested once for each link could exhaust the stack, whether in
    // measuring, in placing or in destroying the chain.
    const int kLength = 100000;
    const intrusive_ptr<UI_SubView> first = NewNode();
    const intrusive_ptr<UI_SubView> middle = NewNode();
    LayoutP chain(new UI_NodeLayout(doNode, Size(30, 15)));
    // Each round wraps the chain built so far, so the last decorator is the outermost and alone
    // gets the first node. The others share one node, which keeps the test from making 100000 of
    // them.
    for (int i = 0; i < kLength; ++i)
        chain = new NodeLayoutDecorator(Size(1, 2), chain, LayoutPlacement_LeftOfDO::GetSharedPtr(),
                                        ExtraSpace_Keep::GetSharedPtr(), i + 1 == kLength ? first : middle,
                                        NodeSizePlacement_Stretch::GetSharedPtr());
    // Each link adds 1 to the width, so the total is 100030, a whole number a float holds exactly.
    // The links' height of 2 is below the 15 of the object at the end.
    EXPECT_EQ(chain->GetInitialSize(), Size(float(kLength) + 30, 15));
    chain->SetLocation(Rect(0, 0, float(kLength) + 30, 15));
    // The rectangle is an exact fit, so there is no surplus and no gap. The outermost box is 1
    // wide at x = 0, and the last object starts after all 100000 boxes.
    EXPECT_EQ(RectOf(first), Rect(0, 0, 1, 15));
    EXPECT_EQ(RectOf(doNode), Rect(float(kLength), 0, 30, 15));

    // Drops the last reference to the outermost decorator, which releases the whole chain. A count
    // of 1 on each node then means no link still holds it.
    chain.reset();
    EXPECT_EQ(doNode->GetReferenceCount(), 1);
    EXPECT_EQ(first->GetReferenceCount(), 1);
    EXPECT_EQ(middle->GetReferenceCount(), 1);
}

TEST_F(SmartLayoutTest, MisuseIsRefusedBeforeAnythingIsPlaced)
{
    const auto left = LayoutPlacement_LeftOfDO::GetSharedPtr();
    const auto pass = ExtraSpace_Pass::GetSharedPtr();
    const auto stretch = NodeSizePlacement_Stretch::GetSharedPtr();
    const intrusive_ptr<UI_SubView> topNode = NewNode();
    // Distinct rectangles that no layout here would produce, so any placing during a refused call
    // shows.
    topNode->UI_SetLocalRectF(Rect(1, 2, 3, 4));
    doNode->UI_SetLocalRectF(Rect(5, 6, 7, 8));
    const LayoutP bottom(new UI_NodeLayout(doNode, Size(30, 15)));
    // A node decorator deep in the chain lacks its node.
    const intrusive_ptr<NodeLayoutDecorator> broken(new NodeLayoutDecorator(Size(5, 5), bottom, left, pass, nullptr, stretch));
    // From the top down the chain is top, a spacer, broken, bottom. Only broken lacks its node,
    // two links below the decorator that is called.
    const intrusive_ptr<NodeLayoutDecorator> top(
        new NodeLayoutDecorator(Size(10, 10), new SpacerOnTheTop(broken, 3, false), left, pass, topNode, stretch));
    const intrusive_ptr<CountingLayout> nan(new CountingLayout(Size(1, 1)));
    // The size is valid when the layout is made and becomes NaN afterwards, so the fault can only
    // be found when the decorator above measures it.
    nan->answer = Size(kNaN, 1);
    const intrusive_ptr<StaticSpacer> overNaN(new StaticSpacer(Size(1, 1), nan, left));
    // Null algorithms and null nodes are accepted by the constructors and refused at first use,
    // which is why these objects can be made outside the cases.
    const intrusive_ptr<StrategicLayoutDecorator> noPlacement(new StrategicLayoutDecorator(Size(1, 1), bottom, nullptr, pass));
    const intrusive_ptr<StrategicLayoutDecorator> noExtra(new StrategicLayoutDecorator(Size(1, 1), bottom, left, nullptr));
    const intrusive_ptr<UI_NodeLayout> noNode(new UI_NodeLayout(nullptr, Size(1, 1)));
    const intrusive_ptr<MeasuredText> text(new MeasuredText);
    const intrusive_ptr<MeasuredButton> button(new MeasuredButton);
    struct Case {
        const char* name;
        // The cases share one set of objects and run in order. A refused call that changed
        // something would show in its own case or in a later one.
        std::function<void()> call;
    } cases[] = {
        {"a rectangle of NaN", [&] { top->SetLocation(Rect(kNaN, 0, 10, 10)); }},
        {"an infinite width", [&] { top->SetLocation(Rect(0, 0, kInf, 10)); }},
        {"an infinite height for a node layout", [&] { bottom->SetLocation(Rect(0, 0, 10, -kInf)); }},
        {"a rectangle of NaN for a joiner",
         [&] { LayoutP(new ParentChildLayoutJoiner(bottom, bottom))->SetLocation(Rect(0, kNaN, 1, 1)); }},
        {"a missing node far down, placing", [&] { top->SetLocation(Rect(0, 0, 100, 50)); }},
        {"a missing node far down, measuring", [&] { top->GetInitialSize(); }},
        {"a missing node, placing itself", [&] { broken->SetLocation(Rect(0, 0, 100, 50)); }},
        {"a node layout without a node", [&] { noNode->SetLocation(Rect(0, 0, 10, 10)); }},
        {"a missing placement", [&] { noPlacement->SetLocation(Rect(0, 0, 10, 10)); }},
        {"a missing extra-space algorithm", [&] { noExtra->GetInitialSize(); }},
        {"a size of NaN from a host's layout", [&] { overNaN->SetLocation(Rect(0, 0, 10, 10)); }},
        {"inserting no decorator", [&] { top->InsertLayoutDecorator(nullptr); }},
        {"inserting a decorator into itself", [&] { top->InsertLayoutDecorator(top); }},
        {"inserting a decorator from further down", [&] { top->InsertLayoutDecorator(broken); }},
        {"decorating a decorator further up", [&] { broken->SetDecoratedObject(top); }},
        {"a negative own size", [&] { LayoutP(new StaticSpacer(Size(-1, 0), bottom, left)); }},
        {"a margin of NaN", [&] { LayoutP(new SpacerOnAllSides(bottom, kNaN)); }},
        {"an infinite extent", [&] { LayoutP(new SpacerOnTheBottom(bottom, kInf, false)); }},
        {"joining no layout", [&] { LayoutP(new LayoutJoiner(nullptr, bottom, left, pass)); }},
        {"no child to join", [&] { LayoutP(new ParentChildLayoutJoiner(bottom, nullptr)); }},
        {"combining no second node placement", [&] { intrusive_ptr<NodeSizePlacementAlgorithm>(new NodeSizePlacementCombinedAlgorithm(stretch, nullptr)); }},
        {"a text without a supplier", [&] { LayoutP(new UI_TextLayout(text, Size(10, 10), nullptr)); }},
        {"no text", [&] { LayoutP(new UI_TextLayout(nullptr, Size(10, 10), supplier.get())); }},
        {"a text width of NaN", [&] { LayoutP(new UI_TextLayout(text, Size(kNaN, 10), supplier.get())); }},
        {"no check box", [&] { LayoutP(new UI_CheckboxLayout(nullptr, Size(10, 10), supplier.get())); }},
        {"a text button without a supplier",
         [&] { LayoutP(new TextButtonLayout(Size(70, 20), nullptr, left, pass, button, stretch, nullptr)); }},
        {"a negative minimum size", [&] { LayoutP(new UI_TextButtonLayout(button, Size(70, -20), supplier.get())); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RaisesError(c.call, 105, 25));
        // top comes first in the chain, so placing link by link would already have moved its node
        // before the missing one was found. The whole chain has to be checked first.
        EXPECT_EQ(RectOf(topNode), Rect(1, 2, 3, 4));
        EXPECT_EQ(RectOf(doNode), Rect(5, 6, 7, 8));
        EXPECT_EQ(top->GetOwnRect(), Rect());
        // The two references are top's own and the pointer returned by the getter. A different
        // count would mean that a refused call kept or dropped the spacer.
        EXPECT_EQ(top->GetDecoratedObject()->GetReferenceCount(), 2);
    }
    // The missing supplier and the negative minimum size are refused before the control is asked
    // for its size.
    EXPECT_EQ(button->measures, 0);
    EXPECT_FALSE(text->GetIsMultiline());
    // Decorating something further up would close a ring: its members would keep each other alive,
    // and a walk down the chain would not end. The refused call must leave the former object in
    // place.
    EXPECT_EQ(broken->GetDecoratedObject(), bottom);

    // Mended, the same tree places everything.
    broken->SetNode(NewNode());
    // The earlier refusals must leave nothing behind that blocks the tree. The chain needs 10 + 5
    // + 30 = 45 of the 100 units and passes the surplus, so top's box stays 10 wide and its node
    // is stretched to the full height of 50.
    top->SetLocation(Rect(0, 0, 100, 50));
    EXPECT_EQ(RectOf(topNode), Rect(0, 0, 10, 50));
}
