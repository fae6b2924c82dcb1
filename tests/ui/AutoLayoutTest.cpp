// Automatic layout of rows and columns: children grow to their recommended
// sizes and push the ones after them along, the view grows by the growth or
// shrink-wraps its children, nested auto-layout views are laid out first,
// and the layout view's settings map onto the subview's layout flags.
#include "TestSupport.h"
#include "../pinxel/FakeDrawing.h"
#include "HostStack.h"
#include "NodeTestSupport.h"

#include "UI_LayoutView.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <vector>

using namespace zarnui;
using namespace zarnui::ui;
using zarntest::FakeSupplier;
using zarntest::FakeSurface;

namespace {

const long kContractFacility = 105;
const long kContractCode = 25;

// A child that recommends a fixed size and counts how often it was asked.
class SizedView : public UI_SubView {
public:
    SizedView(RectT<float> rect, PointT<float> recommended) : recommended(recommended) { UI_SetLocalRectF(rect); }
    PointT<float> UI_GetRecommendedSize(Pinxel*) override
    {
        ++asked;
        if (raises)
            throw std::runtime_error("measuring failed");
        return recommended;
    }

    PointT<float> recommended;
    int asked = 0;
    bool raises = false;
};

typedef intrusive_ptr<SizedView> SizedViewP;

void ExpectRect(const RectT<float>& expected, const RectT<float>& actual)
{
    EXPECT_EQ(expected.left, actual.left);
    EXPECT_EQ(expected.top, actual.top);
    EXPECT_EQ(expected.width, actual.width);
    EXPECT_EQ(expected.height, actual.height);
}

class AutoLayout : public ::testing::Test {
protected:
    intrusive_ptr<UI_SubView> View(RectT<float> rect, unsigned char flags)
    {
        intrusive_ptr<UI_SubView> view(new UI_SubView);
        view->UI_SetLocalRectF(rect);
        view->UI_SetSubViewLayoutFlags(flags);
        return view;
    }

    SizedViewP Child(UI_Node& parent, RectT<float> rect, PointT<float> recommended)
    {
        SizedViewP child(new SizedView(rect, recommended));
        parent.ChildPushBack(child);
        return child;
    }

    RectT<float> RectOf(const intrusive_ptr<SizedView>& v) const { return v->UI_GetLocalRectF(true); }

    FakeSupplier supplier;
    FakeSurface surface;
    Pinxel pinxel{&supplier, &surface};
};

const unsigned char kRow = kAutoLayoutEnabled | kAutoLayoutHorizontal;
const unsigned char kColumn = kAutoLayoutEnabled;

} // namespace

TEST_F(AutoLayout, ARowGrowsItsChildrenPushesTheFollowingOnesAndGrowsOrShrinkWrapsTheView)
{
    struct Case {
        const char* name;
        unsigned char flags;
        bool reverseChildOrder;
        RectT<float> view;
    };
    // The same row whether the children were added in left-edge order or in
    // the reverse of it; with maintain margins the view grows by the growth,
    // without it ends at the children's right and bottom edges.
    const Case cases[] = {
        {"margins", kRow | kAutoLayoutMaintainMargins, false, RectT<float>(3, 4, 105, 40)},
        {"margins, reversed", kRow | kAutoLayoutMaintainMargins, true, RectT<float>(3, 4, 105, 40)},
        {"shrink-wrap", kRow, false, RectT<float>(3, 4, 95, 12)},
        {"shrink-wrap, reversed", kRow, true, RectT<float>(3, 4, 95, 12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        intrusive_ptr<UI_SubView> view = View(RectT<float>(3, 4, 100, 40), c.flags);
        view->UI_SetLayoutsChildren(true);
        const RectT<float> rects[] = {RectT<float>(0, 0, 20, 10), RectT<float>(20, 1, 30, 11),
                                      RectT<float>(50, 0, 40, 10)};
        const PointT<float> recommended[] = {PointT<float>(24.5f, 8), PointT<float>(10, 11),
                                             PointT<float>(40, 0)};
        SizedViewP children[3];
        for (int k = 0; k < 3; ++k) {
            const int i = c.reverseChildOrder ? 2 - k : k;
            children[i] = Child(*view, rects[i], recommended[i]);
        }

        AutoLayoutSubView(view, &pinxel);

        ExpectRect(RectT<float>(0, 0, 25, 10), RectOf(children[0]));
        ExpectRect(RectT<float>(25, 1, 30, 11), RectOf(children[1]));
        ExpectRect(RectT<float>(55, 0, 40, 10), RectOf(children[2]));
        ExpectRect(c.view, view->UI_GetLocalRectF(true));
        EXPECT_TRUE(view->UI_GetLayoutsChildren());
        for (const SizedViewP& child : children)
            EXPECT_EQ(1, child->asked);
    }
}

TEST_F(AutoLayout, ScalingGivesEveryChildTheLargestExtentAcrossTheAxis)
{
    // A column: the first child grows to 35 wide, the view by 5 in width
    // (the largest width growth) and by 6 in height (the sum of the height
    // growth); every child then gets the largest width, 35.
    intrusive_ptr<UI_SubView> column =
        View(RectT<float>(0, 0, 50, 60), kColumn | kAutoLayoutMaintainMargins | kAutoLayoutScaleChildren);
    SizedViewP a = Child(*column, RectT<float>(2, 0, 30, 10), PointT<float>(35, 16));
    SizedViewP b = Child(*column, RectT<float>(4, 10, 10, 10), PointT<float>(0, 0));
    SizedViewP c = Child(*column, RectT<float>(0, 30, 20, 5), PointT<float>(0, 0));
    AutoLayoutSubView(column, &pinxel);
    ExpectRect(RectT<float>(2, 0, 35, 16), RectOf(a));
    ExpectRect(RectT<float>(4, 16, 35, 10), RectOf(b));
    ExpectRect(RectT<float>(0, 36, 35, 5), RectOf(c));
    ExpectRect(RectT<float>(0, 0, 55, 66), column->UI_GetLocalRectF(true));

    // A row scales heights instead and leaves the widths.
    intrusive_ptr<UI_SubView> row = View(RectT<float>(0, 0, 50, 60), kRow | kAutoLayoutScaleChildren);
    SizedViewP d = Child(*row, RectT<float>(0, 0, 10, 10), PointT<float>(12, 25));
    SizedViewP e = Child(*row, RectT<float>(10, 5, 10, 10), PointT<float>(0, 0));
    AutoLayoutSubView(row, &pinxel);
    ExpectRect(RectT<float>(0, 0, 12, 25), RectOf(d));
    ExpectRect(RectT<float>(12, 5, 10, 25), RectOf(e));
    // The view ends at the edges recorded before the scaling.
    ExpectRect(RectT<float>(0, 0, 22, 25), row->UI_GetLocalRectF(true));
}

TEST_F(AutoLayout, WithoutGrowthTheViewKeepsItsFractionsAndChildEdgesAreFloored)
{
    intrusive_ptr<UI_SubView> view = View(RectT<float>(0.25f, 0.5f, 100.5f, 40.75f), kRow | kAutoLayoutMaintainMargins);
    SizedViewP a = Child(*view, RectT<float>(10.6f, 2.4f, 20.2f, 10), PointT<float>(20, 4));
    // Not finite recommended sizes count as nothing.
    SizedViewP b = Child(*view, RectT<float>(40, 0, 10, 10),
                         PointT<float>(std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()));
    AutoLayoutSubView(view, &pinxel);
    ExpectRect(RectT<float>(10, 2, 21, 10), RectOf(a));
    ExpectRect(RectT<float>(40, 0, 10, 10), RectOf(b));
    ExpectRect(RectT<float>(0.25f, 0.5f, 100.5f, 40.75f), view->UI_GetLocalRectF(true));
}

TEST_F(AutoLayout, NestedAutoLayoutViewsAreLaidOutFirstAndOnceEvenBelowPlainNodes)
{
    // root (row) holds an auto-layout column and a plain node; the plain
    // node holds another auto-layout row further down.
    intrusive_ptr<UI_SubView> root = View(RectT<float>(0, 0, 200, 100), kRow | kAutoLayoutMaintainMargins);
    intrusive_ptr<UI_SubView> inner = View(RectT<float>(0, 0, 20, 20), kColumn | kAutoLayoutMaintainMargins);
    root->ChildPushBack(inner);
    SizedViewP innerLeaf = Child(*inner, RectT<float>(0, 0, 20, 20), PointT<float>(28, 20));
    SizedViewP plain = Child(*root, RectT<float>(30, 0, 40, 40), PointT<float>(0, 0));
    intrusive_ptr<UI_SubView> below = View(RectT<float>(0, 0, 10, 10), kRow);
    plain->ChildPushBack(below);
    SizedViewP belowLeaf = Child(*below, RectT<float>(1, 1, 5, 5), PointT<float>(9, 7));
    // A view whose layout is off is measured like any node, its children not.
    intrusive_ptr<UI_SubView> off = View(RectT<float>(0, 0, 10, 10), 0);
    plain->ChildPushBack(off);
    SizedViewP offLeaf = Child(*off, RectT<float>(0, 0, 5, 5), PointT<float>(50, 50));

    AutoLayoutSubView(root, &pinxel);

    ExpectRect(RectT<float>(0, 0, 28, 20), RectOf(innerLeaf));
    ExpectRect(RectT<float>(0, 0, 28, 20), inner->UI_GetLocalRectF(true));
    ExpectRect(RectT<float>(1, 1, 9, 7), RectOf(belowLeaf));
    ExpectRect(RectT<float>(0, 0, 10, 8), below->UI_GetLocalRectF(true));
    ExpectRect(RectT<float>(38, 0, 40, 40), RectOf(plain));
    ExpectRect(RectT<float>(0, 0, 208, 100), root->UI_GetLocalRectF(true));
    EXPECT_EQ(1, innerLeaf->asked);
    EXPECT_EQ(1, belowLeaf->asked);
    EXPECT_EQ(1, plain->asked);
    EXPECT_EQ(0, offLeaf->asked);
    ExpectRect(RectT<float>(0, 0, 5, 5), RectOf(offLeaf));
}

TEST_F(AutoLayout, ContractsAndFailuresLeaveTheViewsSettings)
{
    // Layout off: nothing is needed and nothing changes.
    intrusive_ptr<UI_SubView> off = View(RectT<float>(0, 0, 10, 10), kAutoLayoutHorizontal);
    SizedViewP child = Child(*off, RectT<float>(0.5f, 0, 5, 5), PointT<float>(50, 50));
    AutoLayoutSubView(off, nullptr);
    ExpectRect(RectT<float>(0.5f, 0, 5, 5), RectOf(child));
    EXPECT_EQ(0, child->asked);

    intrusive_ptr<UI_SubView> on = View(RectT<float>(0, 0, 10, 10), kRow);
    SizedViewP grows = Child(*on, RectT<float>(0.5f, 0, 5, 5), PointT<float>(50, 50));
    EXPECT_TRUE(zarntest::RaisesError([&] { AutoLayoutSubView(on, nullptr); }, kContractFacility, kContractCode));
    EXPECT_TRUE(zarntest::RaisesError([&] { AutoLayoutSubView(intrusive_ptr<UI_SubView>(), &pinxel); },
                                      kContractFacility, kContractCode));
    intrusive_ptr<UI_LayoutView> layoutView(new UI_LayoutView);
    EXPECT_TRUE(zarntest::RaisesError([&] { layoutView->AutoLayout(nullptr); }, kContractFacility, kContractCode));
    ExpectRect(RectT<float>(0.5f, 0, 5, 5), RectOf(grows));

    // The comparison of siblings refuses nodes of different parents.
    SizedViewP stranger(new SizedView(RectT<float>(0, 0, 1, 1), PointT<float>()));
    EXPECT_TRUE(zarntest::RaisesError([&] { CompareSiblingOrder(true)(grows, stranger); }, kContractFacility,
                                      kContractCode));
    EXPECT_TRUE(CompareSiblingOrder(true)(grows, Child(*on, RectT<float>(1, -1, 1, 1), PointT<float>())));
    EXPECT_FALSE(CompareSiblingOrder(false)(grows, Child(*on, RectT<float>(1, -1, 1, 1), PointT<float>())));

    // A child that raises while measured: the error comes through and the
    // views, nested one included, re-lay their children again as before.
    intrusive_ptr<UI_SubView> outer = View(RectT<float>(0, 0, 100, 100), kRow);
    outer->UI_SetLayoutsChildren(true);
    intrusive_ptr<UI_SubView> nested = View(RectT<float>(0, 0, 50, 50), kColumn);
    nested->UI_SetLayoutsChildren(true);
    outer->ChildPushBack(nested);
    Child(*nested, RectT<float>(0, 0, 5, 5), PointT<float>())->raises = true;
    EXPECT_THROW(AutoLayoutSubView(outer, &pinxel), std::runtime_error);
    EXPECT_TRUE(outer->UI_GetLayoutsChildren());
    EXPECT_TRUE(nested->UI_GetLayoutsChildren());
}

TEST(LayoutView, StartsAsAMarginKeepingRowAndItsAccessorsMapOntoTheLayoutFlags)
{
    UI_LayoutView view;
    EXPECT_TRUE(view.GetLayoutEnabled());
    EXPECT_EQ(0u, view.GetLayoutMode());
    EXPECT_TRUE(view.GetMaintainMargins());
    EXPECT_FALSE(view.GetScaleChildren());
    EXPECT_EQ(kAutoLayoutEnabled | kAutoLayoutHorizontal | kAutoLayoutMaintainMargins,
              view.UI_GetSubViewLayoutFlags().Get());
    EXPECT_EQ("UI_SubView", view.UI_GetNodeID());

    view.SetLayoutMode(5);
    EXPECT_EQ(1u, view.GetLayoutMode());
    EXPECT_EQ(kAutoLayoutEnabled | kAutoLayoutMaintainMargins, view.UI_GetSubViewLayoutFlags().Get());
    view.SetLayoutMode(0);
    view.SetScaleChildren(true);
    view.SetMaintainMargins(false);
    view.SetLayoutEnabled(false);
    EXPECT_EQ(kAutoLayoutHorizontal | kAutoLayoutScaleChildren, view.UI_GetSubViewLayoutFlags().Get());

    // A view the host holds without a reference survives its own layout.
    view.SetLayoutEnabled(true);
    view.SetMaintainMargins(true);
    view.SetScaleChildren(false);
    FakeSupplier supplier;
    FakeSurface surface;
    Pinxel pinxel(&supplier, &surface);
    view.UI_SetLocalRectF(RectT<float>(0, 0, 10, 10));
    intrusive_ptr<SizedView> child(new SizedView(RectT<float>(0, 0, 5, 5), PointT<float>(8, 5)));
    view.ChildPushBack(child);
    view.AutoLayout(&pinxel);
    EXPECT_EQ(13, view.UI_GetLocalRectF(true).width);
    EXPECT_EQ(0, view.GetReferenceCount());
    view.DeleteChildren();
}

TEST(AutoLayoutDepth, NestedAutoLayoutViewsAsDeepAsTheHostBuildsThemRunOnAHostStack)
{
    // Every level a margin-keeping row around the next; the leaf grows by 20,
    // and so does every level above it. 200 levels as a definition may give
    // them, and far more to show that the depth costs no stack.
    for (int depth : {200, 10000}) {
        SCOPED_TRACE(depth);
        struct Seen {
            float rootWidth = 0;
            float middleWidth = 0;
            int asked = 0;
        } seen;
        const std::string failure = zarntest::RunWithTwoMegabyteStack([&] {
            FakeSupplier supplier;
            FakeSurface surface;
            Pinxel pinxel(&supplier, &surface);
            intrusive_ptr<UI_SubView> root(new UI_SubView);
            UI_SubView* level = root.get();
            UI_SubView* middle = nullptr;
            for (int i = 0; i < depth; ++i) {
                level->UI_SetLocalRectF(RectT<float>(0, 0, 10, 10));
                level->UI_SetSubViewLayoutFlags(kRow | kAutoLayoutMaintainMargins);
                intrusive_ptr<UI_SubView> next(new UI_SubView);
                level->ChildPushBack(next);
                level = next.get();
                if (i == depth / 2)
                    middle = level;
            }
            intrusive_ptr<SizedView> leaf(new SizedView(RectT<float>(0, 0, 10, 10), PointT<float>(30, 10)));
            level->UI_SetLocalRectF(RectT<float>(0, 0, 10, 10));
            level->UI_SetSubViewLayoutFlags(kRow | kAutoLayoutMaintainMargins);
            level->ChildPushBack(leaf);
            AutoLayoutSubView(root, &pinxel);
            seen.rootWidth = root->UI_GetLocalRectF(true).width;
            seen.middleWidth = middle->UI_GetLocalRectF(true).width;
            seen.asked = leaf->asked;
        });
        ASSERT_EQ("", failure);
        EXPECT_EQ(30, seen.rootWidth);
        EXPECT_EQ(30, seen.middleWidth);
        EXPECT_EQ(1, seen.asked);
    }
}
