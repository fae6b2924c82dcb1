// The arrangement view without a window: where its bridges, separators and
// nested views put nodes for the rectangles the engine hands out, which
// children the engine gets to see, when the view starts the engine, the
// misuse a host can commit, and its layout adapter (keys, refused values,
// arrangement held back until the tree is read, the archive round trip).
#include "NodeTestSupport.h"
#include "TestSupport.h"
#include "WindowTestSupport.h"

#include "UI_ArchiveValues.h"
#include "UI_ArrangementView.h"
#include "UI_ArrangementViewAdapter.h"
#include "UI_Divider.h"
#include "UI_NodeArchive.h"
#include "UI_StructuralAdapters.h"
#include "UI_SubView.h"

#include "PropList.h"
#include "UTFStrings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using namespace zarnui;
using namespace zarnui::ui;
using namespace zarncore::arrange;
using zarncore::PropList;
using zarncore::utility::AsciiToUTF16;
using zarntest::EnsureWindowClass;
using zarntest::RaisesError;
using zarntest::TestNodeManager;

namespace {

typedef boost::shared_ptr<IArrangeable> ItemP;

intrusive_ptr<UI_SubView> NewNode(const RectT<float>& rect, unsigned char binding = 0)
{
    intrusive_ptr<UI_SubView> node(new UI_SubView);
    node->UI_SetLocalRectF(rect);
    node->UI_SetLayoutBinding(Flags<unsigned char>(binding));
    node->UI_Show(true);
    return node;
}

std::vector<ItemP> ItemsOf(UI_ArrangementView& view)
{
    std::vector<ItemP> items;
    view.VisitChildren(ItemVisitor([&](const ItemP& item) {
        items.push_back(item);
        return true;
    }));
    return items;
}

// A view inside a plain root, itself placed away from the root's origin so
// that a missed conversion from root coordinates shows.
class ArrangementView : public ::testing::Test {
protected:
    ArrangementView() : root(NewNode(RectT<float>(0, 0, 400, 300))), view(new UI_ArrangementView)
    {
        EnsureWindowClass();
        view->UI_SetLocalRectF(RectT<float>(7, 9, 300, 200));
        view->UI_Show(true);
        root->ChildPushBack(view);
    }

    // A child of the view and its item, read with the bridge's state taken.
    // The view's own arrangement is off: the test plays the engine.
    ItemP AddChild(const intrusive_ptr<UI_Node>& node)
    {
        view->EnableArrangement(false);
        view->ChildPushBack(node);
        const std::vector<ItemP> items = ItemsOf(*view);
        ItemP item = items.back();
        item->RebuildSelf();
        return item;
    }

    RectT<float> InRoot(const UI_Node& node) const { return node.UI_LocalToGlobalF(node.UI_GetLocalRectF(false)); }

    TestNodeManager manager;
    intrusive_ptr<UI_SubView> root;
    intrusive_ptr<UI_ArrangementView> view;
};

void ExpectRect(const RectT<float>& expected, const RectT<float>& actual)
{
    EXPECT_FLOAT_EQ(expected.left, actual.left);
    EXPECT_FLOAT_EQ(expected.top, actual.top);
    EXPECT_FLOAT_EQ(expected.width, actual.width);
    EXPECT_FLOAT_EQ(expected.height, actual.height);
}

} // namespace

TEST_F(ArrangementView, StartsAsAnAutoLayoutGroupThatFollowsItsParent)
{
    intrusive_ptr<UI_ArrangementView> fresh(new UI_ArrangementView);
    EXPECT_EQ(kAutoLayout, fresh->ArrangementType());
    EXPECT_TRUE(fresh->IsArrangementEnabled());
    EXPECT_FALSE(fresh->HasSeparators());
    EXPECT_EQ("UI_ArrangementView", fresh->UI_GetNodeID());
    EXPECT_EQ(12, int(fresh->UI_GetLayoutBinding().Get()));
    EXPECT_TRUE(fresh->UI_GetLayoutsChildren());
    for (float value : {fresh->LeftMargin(), fresh->RightMargin(), fresh->TopMargin(), fresh->BottomMargin(),
                        fresh->HorizontalSpacing(), fresh->VerticalSpacing()})
        EXPECT_EQ(0.0f, value);
    EXPECT_EQ(kAlignLeft, fresh->HorizontalAlignment());
    EXPECT_EQ(kAlignTop, fresh->VerticalAlignment());

    // Made a parent's first child, the view makes the parent lay out its
    // children so that the view follows the parent's size.
    intrusive_ptr<UI_SubView> parent = NewNode(RectT<float>(0, 0, 50, 50));
    ASSERT_FALSE(parent->UI_GetLayoutsChildren());
    parent->ChildPushBack(fresh);
    EXPECT_TRUE(parent->UI_GetLayoutsChildren());
    intrusive_ptr<UI_SubView> other = NewNode(RectT<float>(0, 0, 50, 50));
    other->ChildPushBack(NewNode(RectT<float>(0, 0, 5, 5)));
    other->ChildPushBack(intrusive_ptr<UI_Node>(new UI_ArrangementView));
    EXPECT_FALSE(other->UI_GetLayoutsChildren());
}

// The rectangle's edges go to whole units, halves up, before the rectangle
// goes into the parent's coordinates; width and height follow the edges.
TEST_F(ArrangementView, ABridgePlacesItsNodeAtTheRoundedRectangleInRootCoordinates)
{
    struct Case {
        RectT<float> given;
        RectT<float> placed;
    };
    const Case cases[] = {
        {RectT<float>(10.5f, 20.4f, 30.2f, 10), RectT<float>(11, 20, 30, 10)},
        {RectT<float>(0, 0, 20.5f, 0.5f), RectT<float>(0, 0, 21, 1)},
        {RectT<float>(3.49f, 7.5f, 20, 10.4f), RectT<float>(3, 8, 20, 10)},
        // a window above or left of the main screen
        {RectT<float>(-10.5f, -3.5f, 20, 10), RectT<float>(-10, -3, 20, 10)},
    };
    // Stretching both ways, the node takes the whole rectangle it is given.
    intrusive_ptr<UI_SubView> node = NewNode(RectT<float>(0, 0, 1, 1), 12);
    ItemP item = AddChild(node);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.given.left << "," << c.given.top << "," << c.given.width << ","
                                        << c.given.height);
        const RectT<float> before = InRoot(*node);
        if (std::fabs(before.width - c.placed.width) >= 1 || std::fabs(before.height - c.placed.height) >= 1)
            item->RebuildSelf(); // the last placement differs: refresh as a pass would
        item->ArrangeInto(c.given);
        ExpectRect(c.placed, InRoot(*node));
    }
}

TEST_F(ArrangementView, RectanglesOfNegativeOrNonFiniteExtentAreSkipped)
{
    view->EnableArrangement(false);
    view->EnableSeparators(true);
    ISeparator* separator = view->BuildSeparator();
    ASSERT_NE(nullptr, separator);
    const intrusive_ptr<UI_Node> line = view->ChildGet(0);
    line->UI_SetLocalRectF(RectT<float>(1, 2, 3, 4));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The line's own thickness is fixed: only the gap's length can be bad.
    const struct {
        bool horizontal;
        RectT<float> gap;
    } refused[] = {{true, RectT<float>(0, 0, -10, 10)}, {false, RectT<float>(0, 0, 10, -3)},
                   {true, RectT<float>(inf, 0, 10, 10)}, {false, RectT<float>(nan, 0, 10, 10)},
                   {true, RectT<float>(0, 0, 10, nan)}};
    for (const auto& c : refused) {
        const RectT<float>& r = c.gap;
        SCOPED_TRACE(testing::Message() << r.left << "," << r.top << "," << r.width << "," << r.height);
        separator->Place(c.horizontal, r);
        ExpectRect(RectT<float>(1, 2, 3, 4), line->UI_GetLocalRectF(true));
    }
    // A node that left the view is never placed by its old bridge.
    intrusive_ptr<UI_SubView> node = NewNode(RectT<float>(1, 2, 1, 1), 12);
    ItemP item = AddChild(node);
    view->ChildRemove(node);
    const PointT<float> taken = item->ArrangeInto(RectT<float>(20, 20, 10, 10));
    EXPECT_EQ(0.0f, taken.x);
    EXPECT_EQ(0.0f, taken.y);
    ExpectRect(RectT<float>(1, 2, 1, 1), node->UI_GetLocalRectF(true));
}

// What the view placed last is the node's natural size only until someone
// else resizes it: a change under one unit is rounding, one of a unit or
// more is not placed but marks the item for the next pass, which takes the
// new width as the natural one.
TEST_F(ArrangementView, ANodeResizedFromOutsideKeepsItsNewSizeAsItsNaturalSize)
{
    intrusive_ptr<UI_SubView> node = NewNode(RectT<float>(0, 0, 40, 20));
    ItemP item = AddChild(node);
    EXPECT_FLOAT_EQ(40, item->NaturalWidth());
    EXPECT_FLOAT_EQ(20, item->NaturalHeight());
    item->ArrangeInto(RectT<float>(10, 10, 100, 100));
    ExpectRect(RectT<float>(10, 10, 40, 20), InRoot(*node));

    node->UI_SetLocalRectF(RectT<float>(3, 1, 40.5f, 20));
    ASSERT_FALSE(item->IsOutOfDate());
    item->ArrangeInto(RectT<float>(20, 10, 100, 100));
    EXPECT_FALSE(item->IsOutOfDate());
    ExpectRect(RectT<float>(20, 10, 40, 20), InRoot(*node));

    node->UI_SetLocalRectF(RectT<float>(3, 1, 41, 20));
    item->ArrangeInto(RectT<float>(30, 10, 100, 100));
    EXPECT_TRUE(item->IsOutOfDate());
    ExpectRect(RectT<float>(3, 1, 41, 20), node->UI_GetLocalRectF(true));
    item->RebuildSelf();
    EXPECT_FLOAT_EQ(41, item->NaturalWidth());
    item->ArrangeInto(RectT<float>(30, 10, 100, 100));
    ExpectRect(RectT<float>(30, 10, 41, 20), InRoot(*node));

    // Hidden, the node takes no place and is not placed until read again;
    // its stretch answers follow its binding.
    node->UI_Show(false);
    EXPECT_EQ(0.0f, item->NaturalWidth());
    EXPECT_EQ(0.0f, item->NaturalHeight());
    item->ArrangeInto(RectT<float>(50, 10, 100, 100));
    EXPECT_TRUE(item->IsOutOfDate());
    EXPECT_FALSE(item->StretchesHorizontally());
    node->UI_SetLayoutBinding(Flags<unsigned char>(UI_SubView::kBindRightToRight));
    EXPECT_TRUE(item->StretchesHorizontally());
    EXPECT_FALSE(item->StretchesVertically());
}

TEST_F(ArrangementView, ASeparatorIsATwoUnitLineCentredInItsGap)
{
    view->EnableArrangement(false); // the test plays the engine
    EXPECT_EQ(nullptr, view->BuildSeparator()); // separators are off
    view->EnableSeparators(true);
    EXPECT_TRUE(view->HasSeparators());
    view->ChildPushBack(NewNode(RectT<float>(0, 0, 10, 10)));
    struct Case {
        bool horizontal;
        RectT<float> gap;
        RectT<float> line;
    };
    const Case cases[] = {
        {true, RectT<float>(10, 40, 100, 6), RectT<float>(10, 42, 100, 2)},
        {false, RectT<float>(50, 10, 8, 30), RectT<float>(53, 10, 2, 30)},
        {false, RectT<float>(50, 10, 5, 30), RectT<float>(52, 10, 2, 30)}, // 51.5 rounds up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap.left);
        ISeparator* separator = view->BuildSeparator();
        ASSERT_NE(nullptr, separator);
        separator->Place(c.horizontal, c.gap);
        const intrusive_ptr<UI_Node> node = view->ChildGet(view->ChildSize() - 1);
        EXPECT_NE(nullptr, dynamic_cast<controls::UI_Divider*>(node.get()));
        EXPECT_TRUE(node->UI_IsShown());
        ExpectRect(c.line, InRoot(*node));
    }
    // Separators are children but never items.
    EXPECT_EQ(4u, view->ChildSize());
    EXPECT_EQ(1u, ItemsOf(*view).size());
    view->ClearSeparators();
    EXPECT_EQ(1u, view->ChildSize());
    EXPECT_EQ(1u, ItemsOf(*view).size());
}

TEST_F(ArrangementView, VisitsItemsInChildOrderUntilAVisitorAnswersFalse)
{
    const ConstItemVisitor countAll = [](const boost::shared_ptr<const IArrangeable>&) { return true; };
    const UI_ArrangementView& constView = *view;
    EXPECT_TRUE(constView.VisitChildren(countAll)); // no children: no visitor ran

    for (int i = 0; i < 3; ++i)
        view->ChildPushBack(NewNode(RectT<float>(0, 0, 10, 10)));
    const std::vector<ItemP> items = ItemsOf(*view);
    ASSERT_EQ(3u, items.size());
    std::vector<const IArrangeable*> seen;
    EXPECT_FALSE(constView.VisitChildren(ConstItemVisitor([&](const boost::shared_ptr<const IArrangeable>& item) {
        seen.push_back(item.get());
        return seen.size() < 2;
    })));
    ASSERT_EQ(2u, seen.size());
    EXPECT_EQ(items[0].get(), seen[0]);
    EXPECT_EQ(items[1].get(), seen[1]);

    // The order follows the children, whatever their addresses.
    view->ChildMove(2, 0);
    const std::vector<ItemP> moved = ItemsOf(*view);
    EXPECT_EQ(items[2], moved[0]);
    EXPECT_EQ(items[0], moved[1]);
    // A removed child is no longer visited; its item goes with it.
    view->ChildRemove(view->ChildGet(0));
    EXPECT_EQ(2u, ItemsOf(*view).size());
}

TEST_F(ArrangementView, ANestedViewIsOneItemTheGroupOfItsOwnChildren)
{
    intrusive_ptr<UI_ArrangementView> nested(new UI_ArrangementView);
    nested->ChildPushBack(NewNode(RectT<float>(0, 0, 10, 10)));
    nested->ChildPushBack(NewNode(RectT<float>(0, 0, 10, 10)));
    view->ChildPushBack(NewNode(RectT<float>(0, 0, 10, 10)));
    view->ChildPushBack(nested);
    const std::vector<ItemP> items = ItemsOf(*view);
    ASSERT_EQ(2u, items.size());
    EXPECT_EQ(ItemP(nested->GetArrangeable()), items[1]);
    EXPECT_EQ(2u, ItemsOf(*nested).size());
}

// A host's mistakes with the tree are refused by the container and leave
// the view's items as they were; a view never arranges itself inside itself.
TEST_F(ArrangementView, MisusedChildrenAreRefusedAndLeaveTheItemsAlone)
{
    intrusive_ptr<UI_ArrangementView> nested(new UI_ArrangementView);
    view->ChildPushBack(nested);
    EXPECT_TRUE(RaisesError([&] { view->ChildPushBack(intrusive_ptr<UI_Node>()); }, 105, 25));
    EXPECT_TRUE(RaisesError([&] { view->ChildPushBack(view); }, 105, 25));
    EXPECT_TRUE(RaisesError([&] { nested->ChildPushBack(view); }, 105, 25));
    EXPECT_TRUE(RaisesError([&] { root->ChildPushBack(nested); }, 105, 25)); // still the view's child
    EXPECT_EQ(1u, view->ChildSize());
    EXPECT_EQ(1u, ItemsOf(*view).size());
    EXPECT_EQ(0u, nested->ChildSize());
    EXPECT_EQ(view.get(), nested->UI_GetParentNode());

    // Settings outside their ranges are refused by the group.
    EXPECT_TRUE(RaisesError([&] { view->SetHorizontalSpacing(-1); }, 105, 25));
    EXPECT_TRUE(RaisesError([&] { view->SetLeftMargin(std::numeric_limits<float>::infinity()); }, 105, 25));
    EXPECT_TRUE(RaisesError([&] { view->SetVerticalAlignment(AlignmentVertical(3)); }, 105, 25));
    EXPECT_TRUE(RaisesError([&] { view->SetArrangementType(GroupArrangementType(6), nullptr); }, 105, 25));
    EXPECT_EQ(0.0f, view->HorizontalSpacing());
    EXPECT_EQ(kAlignTop, view->VerticalAlignment());
    EXPECT_EQ(kAutoLayout, view->ArrangementType());

    // Placing a view that is no item of another group does nothing: a root
    // is placed by its own parent.
    view->Position(PointT<float>(50, 50));
    view->SetDimensions(PointT<float>(10, 10));
    ExpectRect(RectT<float>(7, 9, 300, 200), view->UI_GetLocalRectF(true));
}

// ---- the adapter

namespace {

class ArrangementViewAdapter : public ArrangementView {
protected:
    ArrangementViewAdapter() : adapter(GetUI_ArrangementViewAdapter())
    {
        MakeLibraryAdapters();
        GetUI_ArrangementViewAdapter();
    }

    PropList Written(bool forArchive) const
    {
        PropList list;
        adapter->GetProperties(view, list, forArchive);
        return list;
    }

    const UI_ArrangementViewAdapter* adapter;
};

PropList Enumeration(std::int32_t selected)
{
    PropList sub;
    sub.SetInt32(".aptype", kArchiveEnumeration);
    sub.SetInt32("selected", selected);
    return sub;
}

void Configure(UI_ArrangementView& view)
{
    view.SetArrangementType(kHorizontalWrapping, nullptr);
    view.EnableSeparators(true);
    view.SetHorizontalSpacing(4);
    view.SetVerticalSpacing(6.5f);
    view.SetHorizontalAlignment(kAlignRight);
    view.SetVerticalAlignment(kAlignVerticalCenter);
}

} // namespace

TEST_F(ArrangementViewAdapter, IsRegisteredUnderTheViewsNameAboveTheSubviewAdapter)
{
    EXPECT_EQ(AsciiToUTF16("zarnui::ui::UI_ArrangementView"), adapter->GetName());
    EXPECT_EQ(adapter, UI_NodeAdapterBase::GetAdapterForName(adapter->GetName()));
    EXPECT_EQ(GetUI_SubViewAdapter(), adapter->GetBaseAdapter());
    EXPECT_TRUE(adapter->CanCreateObject());
    EXPECT_TRUE(adapter->CanHaveChildren());

    std::vector<UTF16String> names;
    adapter->GetPropertyNames(view, names);
    const char* const expected[] = {"ArrangementType", "HasSeparators", "HorizontalSpacing",
                                    "VerticalSpacing", "HorizontalAlignment", "VerticalAlignment"};
    ASSERT_EQ(6u, names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(AsciiToUTF16(expected[i]), names[i]);
}

TEST_F(ArrangementViewAdapter, WritesTheGroupSettingsWithNamesOnlyOutsideTheArchive)
{
    Configure(*view);
    view->SetLeftMargin(3);
    for (bool forArchive : {false, true}) {
        SCOPED_TRACE(forArchive);
        const PropList list = Written(forArchive);
        struct Enum {
            const char* key;
            std::int32_t selected;
            std::vector<const char*> items;
        };
        const Enum enums[] = {
            {"ArrangementType", 3,
             {"Row", "Column", "Flipping", "HorizontalWrapping", "VerticalWrapping", "AutoLayout"}},
            {"HorizontalAlignment", 2, {"Left", "Center", "Right"}},
            {"VerticalAlignment", 1, {"Top", "Center", "Bottom"}},
        };
        for (const Enum& e : enums) {
            SCOPED_TRACE(e.key);
            const PropList* sub = list.GetSubList(e.key);
            ASSERT_NE(nullptr, sub);
            EXPECT_EQ(e.selected, ReadEnumSelection(list, e.key));
            std::vector<UTF16String> items;
            EXPECT_EQ(!forArchive, sub->Get("items", items));
            if (!forArchive) {
                ASSERT_EQ(e.items.size(), items.size());
                for (std::size_t i = 0; i < items.size(); ++i)
                    EXPECT_EQ(AsciiToUTF16(e.items[i]), items[i]);
            }
        }
        bool separators = false;
        float horizontal = 0, vertical = 0, margin = -1;
        EXPECT_TRUE(list.Get("HasSeparators", separators));
        EXPECT_TRUE(separators);
        EXPECT_TRUE(list.Get("HorizontalSpacing", horizontal));
        EXPECT_TRUE(list.Get("VerticalSpacing", vertical));
        EXPECT_EQ(4.0f, horizontal);
        EXPECT_EQ(6.5f, vertical);
        EXPECT_FALSE(list.Get("LeftMargin", margin)); // margins are no part of a definition
    }
    // Other nodes are left alone.
    PropList list;
    adapter->GetProperties(root, list, false);
    EXPECT_EQ(nullptr, list.GetSubList("ArrangementType"));
}

// Absent plain keys give their defaults; an absent enumeration changes
// nothing; a value outside its range keeps the current setting rather than
// reaching the group's setter, and nothing of the section is applied half.
TEST_F(ArrangementViewAdapter, ReadsSettingsAndKeepsThoseADefinitionGetsWrong)
{
    struct Case {
        const char* name;
        std::int32_t type, horizontal, vertical; // -2: no sub-list
        float spacing;                           // NaN: absent
        GroupArrangementType expectedType;
        AlignmentHorizontal expectedHorizontal;
        AlignmentVertical expectedVertical;
        float expectedSpacing;
    };
    const float absent = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"all valid", 1, 1, 2, 8, kColumn, kAlignHorizontalCenter, kAlignBottom, 8},
        {"absent enumerations keep", -2, -2, -2, 8, kHorizontalWrapping, kAlignRight, kAlignVerticalCenter, 8},
        {"absent spacing is 0", 0, 0, 0, absent, kRow, kAlignLeft, kAlignTop, 0},
        {"type 6 keeps", 6, 0, 0, 1, kHorizontalWrapping, kAlignLeft, kAlignTop, 1},
        {"type -1 keeps", -1, 0, 0, 1, kHorizontalWrapping, kAlignLeft, kAlignTop, 1},
        {"huge type keeps", 1 << 30, 3, 0, 1, kHorizontalWrapping, kAlignRight, kAlignTop, 1},
        {"alignments 3 and -1 keep", 5, 3, -1, 2, kAutoLayout, kAlignRight, kAlignVerticalCenter, 2},
        {"negative spacing keeps", 4, 2, 0, -3, kVerticalWrapping, kAlignRight, kAlignTop, 4},
        {"infinite spacing keeps", 4, 2, 0, std::numeric_limits<float>::infinity(), kVerticalWrapping, kAlignRight,
         kAlignTop, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Configure(*view);
        PropList list;
        if (c.type != -2)
            *list.NewSubList("ArrangementType") = Enumeration(c.type);
        if (c.horizontal != -2)
            *list.NewSubList("HorizontalAlignment") = Enumeration(c.horizontal);
        if (c.vertical != -2)
            *list.NewSubList("VerticalAlignment") = Enumeration(c.vertical);
        if (!std::isnan(c.spacing))
            list.SetFloat("HorizontalSpacing", c.spacing);
        ASSERT_NO_THROW(adapter->SetProperties(view, list));
        EXPECT_EQ(c.expectedType, view->ArrangementType());
        EXPECT_EQ(c.expectedHorizontal, view->HorizontalAlignment());
        EXPECT_EQ(c.expectedVertical, view->VerticalAlignment());
        EXPECT_EQ(c.expectedSpacing, view->HorizontalSpacing());
        EXPECT_FALSE(view->HasSeparators()); // absent: off
        EXPECT_EQ(0.0f, view->VerticalSpacing());
    }
    // A sub-list without "selected" selects the first value.
    PropList bare;
    bare.NewSubList("ArrangementType")->SetInt32(".aptype", kArchiveEnumeration);
    adapter->SetProperties(view, bare);
    EXPECT_EQ(kRow, view->ArrangementType());
    // Other nodes are left alone.
    EXPECT_NO_THROW(adapter->SetProperties(root, bare));
}

TEST_F(ArrangementViewAdapter, MakesViewsThatArrangeOnlyOnceFinalized)
{
    intrusive_ptr<UI_NodeTag> tag = adapter->CreateObject();
    UI_ArrangementView* made = dynamic_cast<UI_ArrangementView*>(tag->GetNode().get());
    ASSERT_NE(nullptr, made);
    EXPECT_FALSE(made->IsArrangementEnabled());
    adapter->Finalize(root); // not a view: nothing
    adapter->Finalize(intrusive_ptr<UI_Node>());
    EXPECT_FALSE(made->IsArrangementEnabled());
    adapter->Finalize(tag->GetNode());
    EXPECT_TRUE(made->IsArrangementEnabled());

    // Children go through the view's own calls; a missing node does nothing.
    const intrusive_ptr<UI_Node> child = NewNode(RectT<float>(0, 0, 10, 10));
    adapter->ChildPushBack(intrusive_ptr<UI_Node>(), child);
    adapter->ChildPushBack(tag->GetNode(), intrusive_ptr<UI_Node>());
    EXPECT_EQ(0u, made->ChildSize());
    adapter->ChildPushBack(tag->GetNode(), child);
    EXPECT_EQ(1u, ItemsOf(*made).size());
    adapter->ChildRemove(tag->GetNode(), intrusive_ptr<UI_Node>());
    adapter->ChildRemove(intrusive_ptr<UI_Node>(), child);
    EXPECT_EQ(1u, made->ChildSize());
    adapter->ChildRemove(tag->GetNode(), child);
    EXPECT_EQ(0u, made->ChildSize());
    EXPECT_TRUE(ItemsOf(*made).empty());
    EXPECT_NO_THROW(adapter->ChildPlacementChanged(root, child));
    EXPECT_NO_THROW(adapter->ChildPlacementChanged(tag->GetNode(), intrusive_ptr<UI_Node>()));
}

// A view with a plain child and a nested view is written, read back with
// the same settings and classes (arrangement switched on again by the
// reader), and written again to the same text.
TEST_F(ArrangementViewAdapter, AViewWithANestedViewSurvivesTheArchive)
{
    intrusive_ptr<UI_NodeTag> rootTag = adapter->CreateObject();
    UI_ArrangementView* top = dynamic_cast<UI_ArrangementView*>(rootTag->GetNode().get());
    ASSERT_NE(nullptr, top);
    top->UI_SetLocalRectF(RectT<float>(0, 0, 200, 100));
    Configure(*top);
    std::vector<intrusive_ptr<UI_NodeTag>> tags;
    intrusive_ptr<UI_NodeTag> plain = GetUI_TransformSubViewAdapter()->CreateObject();
    plain->GetNode()->UI_SetLocalRectF(RectT<float>(0, 0, 30, 20));
    top->ChildPushBack(plain->GetNode());
    intrusive_ptr<UI_NodeTag> inner = adapter->CreateObject();
    UI_ArrangementView* innerView = dynamic_cast<UI_ArrangementView*>(inner->GetNode().get());
    innerView->SetArrangementType(kColumn, nullptr);
    innerView->SetVerticalSpacing(3);
    top->ChildPushBack(inner->GetNode());
    adapter->Finalize(rootTag->GetNode());
    adapter->Finalize(inner->GetNode());

    intrusive_ptr<UI_NodeArchive> first(new UI_NodeArchive(nullptr, true));
    first->BuildFromRootNode(rootTag, UI_NodeIDNames());
    const UTF8String written = first->GetAsXML();
    EXPECT_EQ(std::string::npos, written.find("HorizontalWrapping")); // no names in definitions

    intrusive_ptr<UI_NodeArchive> second(new UI_NodeArchive(nullptr, true));
    UI_NodeIDMap ids;
    second->BuildFromXML(written, ids, UI_NodeFactory());
    ASSERT_NE(second->NodeBegin(), second->NodeEnd());
    UI_ArrangementView* read = dynamic_cast<UI_ArrangementView*>((*second->NodeBegin())->GetNode().get());
    ASSERT_NE(nullptr, read);
    EXPECT_TRUE(read->IsArrangementEnabled());
    EXPECT_EQ(kHorizontalWrapping, read->ArrangementType());
    EXPECT_TRUE(read->HasSeparators());
    EXPECT_EQ(4.0f, read->HorizontalSpacing());
    EXPECT_EQ(6.5f, read->VerticalSpacing());
    EXPECT_EQ(kAlignRight, read->HorizontalAlignment());
    EXPECT_EQ(kAlignVerticalCenter, read->VerticalAlignment());
    ASSERT_EQ(2u, read->ChildSize());
    EXPECT_EQ(2u, ItemsOf(*read).size());
    UI_ArrangementView* readInner = dynamic_cast<UI_ArrangementView*>(read->ChildGet(1).get());
    ASSERT_NE(nullptr, readInner);
    EXPECT_TRUE(readInner->IsArrangementEnabled());
    EXPECT_EQ(kColumn, readInner->ArrangementType());
    EXPECT_EQ(3.0f, readInner->VerticalSpacing());

    second->BuildFromRootNode(*second->NodeBegin(), UI_NodeIDNames());
    EXPECT_EQ(written, second->GetAsXML());
}
