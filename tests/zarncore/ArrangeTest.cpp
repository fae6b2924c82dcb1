// The arrangement engine with plain items: the six arrangement types with
// spacing, margins, alignments and stretching items, nested groups,
// separators, hidden items, groups that go away while they are arranged,
// and what a careless host can hand it.
#include "Arrange.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace zarncore::arrange;
using zarncore::PointT;
using zarncore::RectT;
using zarntest::RaisesError;

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();
// Leaf and Separator start out with this rectangle, so a test can tell "never placed" from any
// real position. In the table of the first test it also stands as the expected value of an item
// that must be left out.
const RectT<float> kNotPlaced(-1, -1, -1, -1);

// Rectangles are compared as text, so a failure prints the numbers. %g keeps six significant
// digits: 32.5 must match exactly, while tiny float rounding disappears and a value near 2e9 is
// compared only coarsely.
std::string Text(const RectT<float>& r)
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%g, %g, %g, %g)", r.left, r.top, r.width, r.height);
    return buffer;
}

// A leaf that records where it was put.
class Leaf : public Single {
public:
    // The parent goes straight to Single. Most leaves leave it null and get their parent through
    // the group that lists them; GroupsThatLeaveOrGoAreNeverCalledAgain passes one here to check
    // that this alone is not enough.
    Leaf(float w_, float h_, bool sh_ = false, bool sv_ = false, IArrangeable* parent = nullptr)
        : Single(parent), w(w_), h(h_), sh(sh_), sv(sv_)
    {
    }

    bool StretchesHorizontally() const override { return sh; }
    bool StretchesVertically() const override { return sv; }
    float NaturalWidth() const override { return w; }
    float NaturalHeight() const override { return h; }
    // The rectangle that arrives is the content without the item's margins: with margins 2 and 3
    // at the corner (10, 20) a leaf records (12, 23). It is stored before onPlace runs, so a hook
    // that changes the leaf or the tree cannot alter what was recorded for this placement.
    PointT<float> ArrangeInto(const RectT<float>& r) override
    {
        placed = r;
        ++placements;
        if (onPlace)
            onPlace();
        return PointT<float>(ExpandedWidth(r.width), ExpandedHeight(r.height));
    }
    // Counts the rebuild and still hands over to Single, so the leaf behaves as an ordinary item
    // and the count does not change the outcome.
    void RebuildSelf() override
    {
        ++rebuilds;
        Single::RebuildSelf();
    }

    float w, h;
    bool sh, sv;
    RectT<float> placed = kNotPlaced;
    int placements = 0;
    int rebuilds = 0;
    // Runs inside ArrangeInto, in the middle of a pass. The tests use it to resize items, edit
    // lists or destroy groups while the engine is still at work.
    std::function<void()> onPlace;
};
typedef boost::shared_ptr<Leaf> LeafP;

class Separator : public ISeparator {
public:
    void Place(bool horizontal_, const RectT<float>& between) override
    {
        horizontal = horizontal_;
        rect = between;
    }
    bool horizontal = false;
    RectT<float> rect = kNotPlaced;
};

// A group over a list the test edits; it logs what the engine calls.
class Group : public DefaultGroup<DynamicGroup> {
public:
    // The type goes through the checked setter, so an invalid one raises the error out of this
    // constructor; the "group of type 7" case relies on that. Without a log, Log does nothing.
    explicit Group(GroupArrangementType type = kRow, std::vector<std::string>* log_ = nullptr, const char* name_ = "")
        : log(log_), name(name_)
    {
        SetArrangementType(type, nullptr);
    }
    // Shares the engine object and the items, not the separators.
    Group(const Group& other)
        : DefaultGroup<DynamicGroup>(other), items(other.items), log(other.log), name(other.name)
    {
    }

    // Reads the list as it stands at each call, which is why the engine sees an edited list
    // without being told. A null entry is passed on like any other. The loop walks the vector
    // itself, so a visitor must not add or remove items while it runs.
    bool VisitChildren(const ConstItemVisitor& visitor) const override
    {
        for (const boost::shared_ptr<IArrangeable>& item : items)
            if (!visitor(item))
                return false;
        return true;
    }
    bool VisitChildren(const ItemVisitor& visitor) override
    {
        for (const boost::shared_ptr<IArrangeable>& item : items)
            if (!visitor(item))
                return false;
        return true;
    }
    // The group keeps ownership and the engine only borrows the pointer, which ends with
    // ClearSeparators or when a test empties the vector. Each separator has its own allocation, so
    // its address stays the same when the vector grows. Null is the answer of a host that wants no
    // separators.
    ISeparator* BuildSeparator() override
    {
        Log("BuildSeparator");
        if (!separatorsOn)
            return nullptr;
        separators.emplace_back(new Separator);
        return separators.back().get();
    }
    void ClearSeparators() override
    {
        Log("ClearSeparators");
        separators.clear();
    }
    // Called for a group nested in another one. A root keeps (-1, -1) here, since its rectangle is
    // given by whoever calls Arrange.
    void Position(PointT<float> p) override
    {
        Log("Position");
        at = p;
    }
    void SetDimensions(PointT<float> s) override
    {
        Log("SetDimensions");
        size = s;
    }

    // A borrowed pointer, handy for comparing with Parent; GetArrangeable holds the shared
    // ownership.
    IArrangeable* Item() const { return GetArrangeable().get(); }
    // Only edits the list: nothing is invalidated or arranged, so the new item gets its place in
    // the next pass.
    void Add(const boost::shared_ptr<IArrangeable>& item) { items.push_back(item); }
    // Joins the last Position with the last SetDimensions, and is (-1, -1, -1, -1) until both have
    // been called.
    RectT<float> Placed() const { return RectT<float>(at.x, at.y, size.x, size.y); }
    void Log(const char* what)
    {
        if (log)
            log->push_back(name + "." + what);
    }

    // Shared ownership: a listed item stays alive as long as the list does. For a nested group
    // this holds its engine object, not the Group, so the Group can be destroyed while its entry
    // remains here.
    std::vector<boost::shared_ptr<IArrangeable>> items;
    std::vector<std::unique_ptr<Separator>> separators;
    bool separatorsOn = false;
    PointT<float> at{-1, -1};
    PointT<float> size{-1, -1};
    // Not owned, and must outlive the group; the tests therefore declare the log before the groups
    // that write to it.
    std::vector<std::string>* log;
    std::string name;
};

// The order of the fields matters because the tables fill them by position: size, the two stretch
// flags, then the margins left, top, right, bottom, as SetMargins takes them.
struct ItemSpec {
    float w, h;
    bool sh, sv;
    float ml, mt, mr, mb;
};

ItemSpec Item(float w, float h, bool sh = false, bool sv = false) { return ItemSpec{w, h, sh, sv, 0, 0, 0, 0}; }

} // namespace

TEST(ArrangeTest, EachTypePlacesItemsBySpacingMarginsAlignmentAndStretching)
{
    struct Case {
        const char* name;
        GroupArrangementType type;
        RectT<float> rect;
        float hs, vs;
        AlignmentHorizontal ha;
        AlignmentVertical va;
        float margins[4]; // left, top, right, bottom of the group
        std::vector<ItemSpec> items;
        std::vector<RectT<float>> expected;
    };
    // Spans 10 to 110 across and 20 to 70 down; the expected positions in the table count from
    // these edges.
    const RectT<float> r(10, 20, 100, 50);
    // Centred row: 20 + 5 + 30 = 55 leaves 45, half of it is 22.5, so the first item starts at
    // 32.5 and the second at 32.5 + 25 = 57.5. Stretching row: 20 + 5 + 30 + 5 + 10 = 70 leaves
    // 30, which the two stretching items share as 15 each, giving widths 35 and 25. Flipping: 45 +
    // 5 + 50 = 100 still fits, 101 does not. Horizontal wrapping: 40 + 5 + 40 + 5 + 30 = 120
    // breaks before the third item, whose line starts at 20 + 12 + 3 = 35.
    const Case cases[] = {
        {"row from the top left with spacing", kRow, r, 5, 0, kAlignLeft, kAlignTop, {}, {Item(20, 10), Item(30, 15)},
         {{10, 20, 20, 10}, {35, 20, 30, 15}}},
        {"row centred both ways", kRow, r, 5, 0, kAlignHorizontalCenter, kAlignVerticalCenter, {},
         {Item(20, 10), Item(30, 15)}, {{32.5f, 40, 20, 10}, {57.5f, 37.5f, 30, 15}}},
        {"row right and bottom", kRow, r, 5, 0, kAlignRight, kAlignBottom, {}, {Item(20, 10), Item(30, 15)},
         {{55, 60, 20, 10}, {80, 55, 30, 15}}},
        {"group margins keep room inside", kRow, r, 5, 0, kAlignLeft, kAlignTop, {3, 4, 5, 6},
         {Item(20, 10), Item(30, 15)}, {{13, 24, 20, 10}, {38, 24, 30, 15}}},
        {"group margins with right alignment", kRow, r, 0, 0, kAlignRight, kAlignBottom, {3, 4, 5, 6},
         {Item(20, 10)}, {{85, 54, 20, 10}}},
        {"surplus to stretching items, alignment ignored", kRow, r, 5, 0, kAlignRight, kAlignTop, {},
         {Item(20, 10, true), Item(30, 15), Item(10, 10, true)}, {{10, 20, 35, 10}, {50, 20, 30, 15}, {85, 20, 25, 10}}},
        {"vertical stretch takes the whole height", kRow, r, 0, 0, kAlignLeft, kAlignBottom, {},
         {Item(20, 10, false, true), Item(5, 5)}, {{10, 20, 20, 50}, {30, 65, 5, 5}}},
        {"item margins around its content", kRow, r, 5, 0, kAlignLeft, kAlignTop, {},
         {ItemSpec{20, 10, false, false, 2, 3, 4, 5}, Item(30, 15)}, {{12, 23, 20, 10}, {41, 20, 30, 15}}},
        {"too wide: natural sizes overflow, no negative offset", kRow, RectT<float>(10, 20, 50, 50), 0, 0,
         kAlignHorizontalCenter, kAlignTop, {}, {Item(40, 10), Item(40, 10)}, {{10, 20, 40, 10}, {50, 20, 40, 10}}},
        {"column centred across", kColumn, r, 0, 4, kAlignHorizontalCenter, kAlignTop, {},
         {Item(20, 10), Item(30, 15)}, {{50, 20, 20, 10}, {45, 34, 30, 15}}},
        {"column: surplus down, horizontal stretch across", kColumn, r, 0, 4, kAlignRight, kAlignBottom, {},
         {Item(20, 10, false, true), Item(30, 15, true)}, {{90, 20, 20, 31}, {10, 55, 100, 15}}},
        {"column bottom aligned", kColumn, r, 0, 5, kAlignLeft, kAlignBottom, {}, {Item(20, 10), Item(30, 15)},
         {{10, 40, 20, 10}, {10, 55, 30, 15}}},
        {"flipping: exact fit stays a row", kFlipping, r, 5, 3, kAlignLeft, kAlignTop, {},
         {Item(45, 10), Item(50, 10)}, {{10, 20, 45, 10}, {60, 20, 50, 10}}},
        {"flipping: one unit too wide becomes a column", kFlipping, r, 5, 3, kAlignLeft, kAlignTop, {},
         {Item(45, 10), Item(51, 10)}, {{10, 20, 45, 10}, {10, 33, 51, 10}}},
        {"flipping: group margins count", kFlipping, r, 5, 3, kAlignLeft, kAlignTop, {1, 0, 0, 0},
         {Item(45, 10), Item(50, 10)}, {{11, 20, 45, 10}, {11, 33, 50, 10}}},
        {"horizontal wrapping breaks before the edge", kHorizontalWrapping, r, 5, 3, kAlignLeft, kAlignTop, {},
         {Item(40, 10), Item(40, 12), Item(30, 8)}, {{10, 20, 40, 10}, {55, 20, 40, 12}, {10, 35, 30, 8}}},
        {"horizontal wrapping: exact fit stays on the line", kHorizontalWrapping, r, 5, 3, kAlignLeft,
         kAlignBottom, {}, {Item(40, 10), Item(40, 12), Item(10, 8)},
         {{10, 60, 40, 10}, {55, 58, 40, 12}, {100, 62, 10, 8}}},
        {"horizontal wrapping: an item wider than the line stays first", kHorizontalWrapping, r, 5, 0, kAlignLeft,
         kAlignTop, {}, {Item(120, 10), Item(10, 10)}, {{10, 20, 120, 10}, {10, 30, 10, 10}}},
        {"horizontal wrapping: lines centred as a block, stretch per line", kHorizontalWrapping, r, 0, 0,
         kAlignLeft, kAlignVerticalCenter, {}, {Item(60, 10, true), Item(60, 10), Item(20, 10)},
         {{10, 35, 100, 10}, {10, 45, 60, 10}, {70, 45, 20, 10}}},
        {"vertical wrapping breaks before the bottom", kVerticalWrapping, RectT<float>(10, 20, 100, 30), 4, 2,
         kAlignLeft, kAlignTop, {}, {Item(20, 12), Item(25, 10), Item(15, 10)},
         {{10, 20, 20, 12}, {10, 34, 25, 10}, {39, 20, 15, 10}}},
        {"auto layout: wide is a row", kAutoLayout, r, 0, 0, kAlignLeft, kAlignTop, {},
         {Item(20, 10), Item(30, 10)}, {{10, 20, 20, 10}, {30, 20, 30, 10}}},
        {"auto layout: square is a row", kAutoLayout, RectT<float>(10, 20, 50, 50), 0, 0, kAlignLeft, kAlignTop,
         {}, {Item(20, 10), Item(30, 10)}, {{10, 20, 20, 10}, {30, 20, 30, 10}}},
        {"auto layout: taller than wide is a column", kAutoLayout, RectT<float>(10, 20, 50, 51), 0, 0, kAlignLeft,
         kAlignTop, {}, {Item(20, 10), Item(30, 10)}, {{10, 20, 20, 10}, {10, 30, 30, 10}}},
        {"hidden items take no place, spacing or stretch", kRow, r, 5, 0, kAlignLeft, kAlignTop, {},
         {Item(20, 10), Item(0, 0, true, true), Item(30, 10)}, {{10, 20, 20, 10}, kNotPlaced, {35, 20, 30, 10}}},
        {"an empty rectangle still places the first item", kHorizontalWrapping, RectT<float>(10, 20, 0, 0), 5, 5,
         kAlignRight, kAlignBottom, {}, {Item(20, 10), Item(30, 10)}, {{10, 20, 20, 10}, {10, 35, 30, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Group group(c.type);
        // All settings are made before the first Arrange, when changes do not yet start a pass.
        // That is what lets the check below demand exactly one placement per visible item.
        group.SetHorizontalSpacing(c.hs);
        group.SetVerticalSpacing(c.vs);
        group.SetHorizontalAlignment(c.ha);
        group.SetVerticalAlignment(c.va);
        group.SetLeftMargin(c.margins[0]);
        group.SetTopMargin(c.margins[1]);
        group.SetRightMargin(c.margins[2]);
        group.SetBottomMargin(c.margins[3]);
        std::vector<LeafP> leaves;
        for (const ItemSpec& s : c.items) {
            leaves.push_back(LeafP(new Leaf(s.w, s.h, s.sh, s.sv)));
            leaves.back()->SetMargins(s.ml, s.mt, s.mr, s.mb);
            group.Add(leaves.back());
        }
        group.Item()->Arrange(c.rect);
        // Fatal on a mismatch, because the loop below indexes both vectors with the same counter.
        ASSERT_EQ(c.expected.size(), leaves.size());
        for (std::size_t i = 0; i < leaves.size(); ++i) {
            EXPECT_EQ(Text(c.expected[i]), Text(leaves[i]->placed)) << "item " << i;
            // The count catches what the rectangle cannot: a hidden item placed at all, or a
            // visible one placed twice at the same spot.
            EXPECT_EQ(c.expected[i] == kNotPlaced ? 0 : 1, leaves[i]->placements) << "item " << i;
        }
    }
}

TEST(ArrangeTest, NestedGroupsArePlacedAsOneItemAndThenArrangeTheirOwn)
{
    struct Case {
        const char* name;
        // Makes y stretch. The inner group has no stretch setting of its own here: it must report
        // stretching because one of its items does.
        bool innerItemStretches;
        RectT<float> inner, x, y, z;
    };
    // Inner width is 2 + 10 + 3 + 20 + 2 = 37 and height 2 + 10 + 2 = 14, so z starts at 20 + 14 +
    // 5 = 39. When y stretches, the inner group takes all 200, and y gets 200 - 4 - 10 - 3 = 183.
    const Case cases[] = {
        {"natural size plus its margins", false, {10, 20, 37, 14}, {12, 22, 10, 10}, {25, 22, 20, 5}, {10, 39, 50, 10}},
        {"stretches with its items", true, {10, 20, 200, 14}, {12, 22, 10, 10}, {25, 22, 183, 5}, {10, 39, 50, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        Group outer(kColumn, &log, "outer");
        Group inner(kRow, &log, "inner");
        outer.SetVerticalSpacing(5);
        inner.SetHorizontalSpacing(3);
        inner.SetLeftMargin(2);
        inner.SetTopMargin(2);
        inner.SetRightMargin(2);
        inner.SetBottomMargin(2);
        LeafP x(new Leaf(10, 10)), y(new Leaf(20, 5, c.innerItemStretches)), z(new Leaf(50, 10));
        inner.Add(x);
        inner.Add(y);
        // The outer list takes the inner group's engine object; the Group itself stays a local of
        // the test and is reached through its callbacks.
        outer.Add(inner.GetArrangeable());
        outer.Add(z);

        // The log checked below also fixes the order: the outer group asks for its separators
        // first, then the inner group is moved and sized, and only then asks for its own. Each
        // group has one gap and answers null, so BuildSeparator appears once for each.
        outer.Item()->Arrange(RectT<float>(10, 20, 200, 100));
        EXPECT_EQ(Text(c.inner), Text(inner.Placed()));
        EXPECT_EQ(Text(c.x), Text(x->placed));
        EXPECT_EQ(Text(c.y), Text(y->placed));
        EXPECT_EQ(Text(c.z), Text(z->placed));
        // The root's own rectangle is the host's: only the nested group is moved.
        EXPECT_EQ((std::vector<std::string>{"outer.ClearSeparators", "outer.BuildSeparator", "inner.Position",
                                            "inner.SetDimensions", "inner.ClearSeparators", "inner.BuildSeparator"}),
                  log);
        EXPECT_EQ(outer.Item(), Parent(inner.GetArrangeable()));
        EXPECT_EQ(inner.Item(), Parent(*x));
        EXPECT_EQ(nullptr, Parent(outer.GetArrangeable()));
    }
}

TEST(ArrangeTest, SeparatorsAreCentredInEachGap)
{
    struct Case {
        const char* name;
        GroupArrangementType type;
        float hs, vs;
        std::vector<ItemSpec> items;
        // The flag is true for a horizontal line, false for a vertical one, as Separator::Place
        // receives it.
        std::vector<std::pair<bool, RectT<float>>> expected;
    };
    // Column: the first item ends at 40 and the second fills 46 to 56, so the gaps are 40 to 46
    // and 56 to 62; the hidden third item adds none. Wrapping: 60 + 4 + 30 = 94 fits, so the first
    // separator stands at 70, as tall as the line's tallest item (12). The third item breaks, and
    // its separator fills the 6 units below 20 + 12 = 32 across the full width.
    const Case cases[] = {
        {"column: horizontal lines across the width, hidden items skipped", kColumn, 0, 6,
         {Item(100, 20), Item(100, 10), Item(0, 0), Item(50, 5)},
         {{true, {10, 40, 100, 6}}, {true, {10, 56, 100, 6}}}},
        {"row: vertical lines across the height", kRow, 4, 0, {Item(20, 10), Item(30, 10)},
         {{false, {30, 20, 4, 50}}}},
        {"row without spacing: an empty gap", kRow, 0, 0, {Item(20, 10), Item(30, 10)}, {{false, {30, 20, 0, 50}}}},
        {"wrapping: a line break gets a horizontal line", kHorizontalWrapping, 4, 6,
         {Item(60, 10), Item(30, 12), Item(50, 10)}, {{false, {70, 20, 4, 12}}, {true, {10, 32, 100, 6}}}},
        {"one item: no gap", kRow, 4, 0, {Item(20, 10)}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Group group(c.type);
        // Must be set before Arrange, otherwise BuildSeparator answers null and no gap gets a
        // separator.
        group.separatorsOn = true;
        group.SetHorizontalSpacing(c.hs);
        group.SetVerticalSpacing(c.vs);
        for (const ItemSpec& s : c.items)
            group.Add(LeafP(new Leaf(s.w, s.h)));
        group.Item()->Arrange(RectT<float>(10, 20, 100, 50));
        ASSERT_EQ(c.expected.size(), group.separators.size());
        // The engine's own count has to agree with what the host holds.
        EXPECT_EQ(c.expected.size(), group.GetArrangeable()->SeparatorCount());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(c.expected[i].first, group.separators[i]->horizontal) << "separator " << i;
            EXPECT_EQ(Text(c.expected[i].second), Text(group.separators[i]->rect)) << "separator " << i;
        }
    }
}

TEST(ArrangeTest, SeparatorsFollowTheNumberOfGapsAndTheHost)
{
    std::vector<std::string> log;
    Group group(kRow, &log, "g");
    group.separatorsOn = true;
    LeafP a(new Leaf(10, 10)), b(new Leaf(10, 10)), c(new Leaf(10, 10));
    group.Add(a);
    group.Add(b);
    group.Add(c);
    group.Item()->Arrange(RectT<float>(0, 0, 100, 20));
    EXPECT_EQ(2u, group.separators.size());

    // The same gaps: the separators stay as they are.
    log.clear();
    // An empty log means that neither ClearSeparators nor BuildSeparator was called, so the two
    // existing objects were kept.
    group.Rearrange();
    EXPECT_TRUE(log.empty());

    // A hidden item closes a gap: made again for the new count.
    b->w = b->h = 0;
    b->Invalidate();
    EXPECT_EQ((std::vector<std::string>{"g.ClearSeparators", "g.BuildSeparator"}), log);
    ASSERT_EQ(1u, group.separators.size());
    EXPECT_EQ(Text(RectT<float>(10, 0, 0, 20)), Text(group.separators[0]->rect));

    // A separator the host destroys leaves the engine's list by itself.
    group.separators.clear();
    EXPECT_EQ(0u, group.GetArrangeable()->SeparatorCount());
    // One gap but no separator left: the pass notices the difference and builds a new one.
    group.Rearrange();
    EXPECT_EQ(1u, group.separators.size());

    // Turned off: asked once, then not again until BuildSeparators.
    group.separatorsOn = false;
    // Changing separatorsOn alone tells the engine nothing; this call makes it ask again. The
    // asking happens in the next pass, which is why the log is cleared after it and still shows
    // one request for the two Rearrange calls that follow.
    group.GetArrangeable()->BuildSeparators();
    EXPECT_TRUE(group.separators.empty());
    log.clear();
    group.Rearrange();
    group.Rearrange();
    EXPECT_EQ((std::vector<std::string>{"g.ClearSeparators", "g.BuildSeparator"}), log);
    group.separatorsOn = true;
    group.GetArrangeable()->BuildSeparators();
    group.Rearrange();
    EXPECT_EQ(1u, group.separators.size());
}

TEST(ArrangeTest, PassesFollowInvalidationSettingsAndTheSwitch)
{
    Group group(kRow);
    LeafP a(new Leaf(20, 10)), b(new Leaf(30, 10));
    group.Add(a);
    group.Add(b);

    // Before any Arrange, invalidating arranges nothing.
    group.Invalidate();
    EXPECT_EQ(0, a->placements);

    group.Item()->Arrange(RectT<float>(10, 20, 100, 50));
    EXPECT_EQ(1, a->rebuilds);
    EXPECT_EQ(Text(RectT<float>(30, 20, 30, 10)), Text(b->placed));

    // An item out of date is rebuilt and the root arranged again at once.
    a->w = 25;
    // No Rearrange follows: the item finds its root and the pass runs inside this call. The second
    // leaf moves from 30 to 10 + 25 = 35.
    a->Invalidate();
    EXPECT_EQ(2, a->rebuilds);
    EXPECT_EQ(Text(RectT<float>(35, 20, 30, 10)), Text(b->placed));
    EXPECT_FALSE(a->IsOutOfDate());

    // Items are visited afresh: one added without a word is placed next time.
    LeafP c(new Leaf(5, 5));
    group.Add(c);
    // The new item lands at 10 + 25 + 30 = 65 and is rebuilt once, because a fresh item starts out
    // of date.
    group.Rearrange();
    EXPECT_EQ(Text(RectT<float>(65, 20, 5, 5)), Text(c->placed));
    EXPECT_EQ(1, c->rebuilds);

    // Spacing invalidates, alignment rearranges; the same value does neither.
    const int before = b->placements;
    group.SetHorizontalSpacing(0);
    group.SetHorizontalAlignment(kAlignLeft);
    EXPECT_EQ(before, b->placements);
    group.SetHorizontalSpacing(2);
    EXPECT_EQ(Text(RectT<float>(37, 20, 30, 10)), Text(b->placed));
    // The row is 25 + 2 + 30 + 2 + 5 = 64 wide and starts at 110 - 64 = 46, which puts the second
    // leaf at 46 + 25 + 2 = 73.
    group.SetHorizontalAlignment(kAlignRight);
    EXPECT_EQ(Text(RectT<float>(73, 20, 30, 10)), Text(b->placed));
    // With the group's item as second argument the change takes effect at once. The right
    // alignment still holds in the column: 110 - 30 = 80 across, and 20 + 10 = 30 down.
    group.SetArrangementType(kColumn, group.Item());
    EXPECT_EQ(Text(RectT<float>(80, 30, 30, 10)), Text(b->placed));

    // Switched off, Arrange only remembers the rectangle; on, it runs there.
    group.EnableArrangement(false);
    const int held = b->placements;
    // Leaves every item where it was, but the new rectangle must not be lost: once arrangement is
    // on again, the second leaf sits at 60 - 30 = 30 across, measured from this rectangle's right
    // edge.
    group.Item()->Arrange(RectT<float>(0, 0, 60, 60));
    a->Invalidate();
    EXPECT_EQ(held, b->placements);
    group.EnableArrangement(true);
    EXPECT_EQ(Text(RectT<float>(30, 10, 30, 10)), Text(b->placed));
}

TEST(ArrangeTest, AnItemInvalidatedDuringAPassWaitsForTheNextOne)
{
    Group group(kRow);
    LeafP a(new Leaf(20, 10)), b(new Leaf(30, 10));
    group.Add(a);
    group.Add(b);
    group.Item()->Arrange(RectT<float>(0, 0, 100, 50));
    a->onPlace = [&] {
        a->onPlace = nullptr;
        a->w = 40;
        a->Invalidate();
    };
    // The leaf grows to 40 while it is being placed, but this pass goes on with the 20 it started
    // from, so the second leaf stays at 20. The item remains out of date, and the next pass moves
    // the second leaf to 40.
    group.Rearrange();
    EXPECT_EQ(Text(RectT<float>(20, 0, 30, 10)), Text(b->placed));
    EXPECT_TRUE(a->IsOutOfDate());
    group.Rearrange();
    EXPECT_EQ(Text(RectT<float>(40, 0, 30, 10)), Text(b->placed));
}

TEST(ArrangeTest, GroupsThatLeaveOrGoAreNeverCalledAgain)
{
    std::vector<std::string> log;
    Group outer(kColumn, &log, "outer");
    // Held by pointer so that a hook can destroy it in the middle of a pass.
    std::unique_ptr<Group> inner(new Group(kRow, &log, "inner"));
    LeafP killer(new Leaf(10, 10)), x(new Leaf(10, 10));
    inner->Add(x);
    outer.Add(killer);
    outer.Add(inner->GetArrangeable());
    // Keeps the engine object alive on its own, so it can still be asked about its parent and its
    // host after the Group is gone.
    const boost::shared_ptr<AbstractArrangeableGroup> innerItem = inner->GetArrangeable();
    outer.Item()->Arrange(RectT<float>(0, 0, 100, 100));
    EXPECT_EQ(outer.Item(), Parent(innerItem));
    EXPECT_EQ(1, x->placements);

    // Leaving: out of the outer group's list, and no parent at once.
    outer.items.pop_back();
    // With arrangement off, Invalidate places nothing. The parent is gone all the same, which
    // shows that the link follows the list and does not wait for a pass.
    outer.GetArrangeable()->EnableArrangement(false);
    outer.Invalidate();
    EXPECT_EQ(nullptr, Parent(innerItem));
    outer.items.push_back(innerItem);
    outer.GetArrangeable()->EnableArrangement(true);
    EXPECT_EQ(outer.Item(), Parent(innerItem));
    // Dropped from the list without a word: the group is asked.
    outer.items.pop_back();
    EXPECT_EQ(nullptr, Parent(innerItem));
    outer.items.push_back(innerItem);
    outer.Rearrange();
    EXPECT_EQ(outer.Item(), Parent(innerItem));
    // A parent given at construction counts while it lists the item.
    LeafP listed(new Leaf(1, 1, false, false, outer.Item())), unlisted(new Leaf(1, 1, false, false, outer.Item()));
    outer.Add(listed);
    EXPECT_EQ(outer.Item(), Parent(listed));
    EXPECT_EQ(nullptr, Parent(unlisted));
    outer.items.pop_back();
    // Taken before the Group is destroyed; any later rise would mean that its item was placed on
    // behalf of a group that no longer exists.
    const int placed = x->placements;

    // Destroyed during a pass by an item placed before it: its engine object
    // stays in the outer list, but nothing calls the group or places its items.
    killer->onPlace = [&] { inner.reset(); };
    log.clear();
    outer.Rearrange();
    EXPECT_FALSE(inner);
    EXPECT_EQ(placed, x->placements);
    for (const std::string& entry : log)
        EXPECT_NE(0u, entry.find("outer.")) << entry;
    // The leaf is still alive through the test's own pointer, but the group that listed it is not,
    // so it has no parent.
    EXPECT_EQ(nullptr, Parent(*x));
    outer.Rearrange();
    EXPECT_EQ(placed, x->placements);
    // The engine object has outlived its Group and reports null instead of a pointer to it.
    EXPECT_FALSE(innerItem->ArrangementsSelf());

    // The outer group going releases its items.
    std::unique_ptr<Group> other(new Group(kRow));
    LeafP y(new Leaf(1, 1));
    other->Add(y);
    other->Item()->Arrange(RectT<float>(0, 0, 10, 10));
    EXPECT_EQ(other->Item(), Parent(y));
    other.reset();
    EXPECT_EQ(nullptr, Parent(y));
}

TEST(ArrangeTest, AGroupTakenOutDuringAPassHasNoParentAndIsNotPlacedAgain)
{
    Group outer(kRow);
    Group inner(kRow);
    LeafP remover(new Leaf(10, 10)), x(new Leaf(5, 5));
    inner.Add(x);
    outer.Add(remover);
    outer.Add(inner.GetArrangeable());
    // Here the group is only taken out of the list and lives on, unlike the test above where it is
    // destroyed. The call to Invalidate comes from inside the running pass.
    remover->onPlace = [&] {
        remover->onPlace = nullptr;
        outer.items.pop_back();
        outer.Invalidate();
    };
    outer.Item()->Arrange(RectT<float>(0, 0, 100, 20));
    EXPECT_EQ(nullptr, Parent(inner.GetArrangeable()));
    // Read only after the first pass: the test leaves open whether that pass still placed the
    // leaf, and demands only that later ones do not.
    const int placed = x->placements;
    outer.Rearrange();
    EXPECT_EQ(placed, x->placements);
    // Its own items are still its own.
    EXPECT_EQ(inner.Item(), Parent(x));
}

TEST(ArrangeTest, AnItemMetTwiceInOnePassIsArrangedOnce)
{
    Group a(kRow), b(kRow);
    LeafP shared(new Leaf(10, 10)), last(new Leaf(10, 10));
    a.Add(shared);
    // The outer group meets the shared leaf first and places it at 0. Inside the second group both
    // the shared leaf and the outer group have been met already and take no room, so its last leaf
    // starts at that group's own left edge, 10, and the group is only 10 wide.
    a.Add(b.GetArrangeable());
    b.Add(shared);
    b.Add(a.GetArrangeable()); // a cycle
    b.Add(last);
    a.Item()->Arrange(RectT<float>(0, 0, 100, 20));
    EXPECT_EQ(1, shared->placements);
    EXPECT_EQ(Text(RectT<float>(0, 0, 10, 10)), Text(shared->placed));
    EXPECT_EQ(Text(RectT<float>(10, 0, 10, 10)), Text(b.Placed()));
    EXPECT_EQ(Text(RectT<float>(10, 0, 10, 10)), Text(last->placed));
    EXPECT_EQ(a.Item(), Parent(shared));
    // Links stay acyclic enough for walks to end.
    shared->Invalidate();
    b.Rearrange();
}

TEST(ArrangeTest, CopiesShareTheEngineObjectAndOutliveTheOriginal)
{
    std::unique_ptr<Group> original(new Group(kRow));
    LeafP a(new Leaf(10, 10));
    original->Add(a);
    original->SetLeftMargin(4);
    // The margin is read through the shared engine object, while the item list is copied here: a
    // later Add to one group would not show in the other.
    Group copy(*original);
    EXPECT_EQ(original->GetArrangeable(), copy.GetArrangeable());
    EXPECT_EQ(4, copy.LeftMargin());
    // The engine object must now reach its items through the copy, or the Arrange below would
    // place nothing.
    original.reset();
    copy.Item()->Arrange(RectT<float>(0, 0, 50, 50));
    EXPECT_EQ(Text(RectT<float>(4, 0, 10, 10)), Text(a->placed));
}

TEST(ArrangeTest, WhatAHostGetsWrongIsRefusedAndChangesNothing)
{
    Group group(kRow);
    LeafP a(new Leaf(20, 10));
    group.Add(a);
    group.SetHorizontalSpacing(3);
    group.SetLeftMargin(1);
    group.Item()->Arrange(RectT<float>(10, 20, 100, 50));
    a->SetMargins(1, 2, 3, 4);

    // Gathers settings, item margins, placement count and last rectangle in one string. Including
    // the count also reveals a refused call that ran a pass and put everything back in the same
    // place.
    auto settings = [&] {
        return std::to_string(int(group.ArrangementType())) + " " + std::to_string(int(group.HorizontalAlignment())) +
               " " + std::to_string(int(group.VerticalAlignment())) + " " + std::to_string(group.LeftMargin()) + " " +
               std::to_string(group.RightMargin()) + " " + std::to_string(group.HorizontalSpacing()) + " " +
               std::to_string(group.VerticalSpacing()) + " " + std::to_string(a->LeftMargin()) + " " +
               std::to_string(a->RightMargin()) + " " + std::to_string(a->placements) + " " + Text(a->placed);
    };
    struct Case {
        const char* name;
        std::function<void()> call;
    };
    // In the case of one bad margin among four, the two good values before it must not be kept:
    // the left margin stays 1, so all four have to be checked before any is stored.
    const Case cases[] = {
        {"type 6", [&] { group.SetArrangementType(GroupArrangementType(6), nullptr); }},
        {"type -1", [&] { group.SetArrangementType(GroupArrangementType(-1), group.Item()); }},
        {"horizontal alignment 3", [&] { group.SetHorizontalAlignment(AlignmentHorizontal(3)); }},
        {"horizontal alignment -1", [&] { group.SetHorizontalAlignment(AlignmentHorizontal(-1)); }},
        {"vertical alignment 3", [&] { group.SetVerticalAlignment(AlignmentVertical(3)); }},
        {"negative margin", [&] { group.SetLeftMargin(-1); }},
        {"NaN margin", [&] { group.SetRightMargin(kNaN); }},
        {"infinite spacing", [&] { group.SetHorizontalSpacing(kInf); }},
        {"negative spacing", [&] { group.SetVerticalSpacing(-0.5f); }},
        {"one bad item margin of four", [&] { a->SetMargins(5, 5, kNaN, 5); }},
        {"NaN width", [&] { group.Item()->Arrange(RectT<float>(0, 0, kNaN, 10)); }},
        {"negative height", [&] { group.Item()->Arrange(RectT<float>(0, 0, 10, -1)); }},
        {"infinite left", [&] { group.Item()->Arrange(RectT<float>(-kInf, 0, 10, 10)); }},
        {"null item for Parent", [&] { Parent(static_cast<const IArrangeable*>(nullptr)); }},
        {"group of type 7", [&] { Group bad(GroupArrangementType(7)); }},
    };
    // One snapshot serves all cases, so a change left behind by one of them shows at the first
    // case that makes it.
    const std::string before = settings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RaisesError(c.call, 105, 25));
        EXPECT_EQ(before, settings());
    }
    // The last good rectangle is still the one a rearrangement uses.
    group.Rearrange();
    EXPECT_EQ(Text(RectT<float>(12, 22, 20, 10)), Text(a->placed));
}

TEST(ArrangeTest, NullItemsAndBadAnswersOfAHostCountAsNothing)
{
    // Overrides the getters, so the bad values reach the engine without passing the setters that
    // refuse them; it has to check again when it reads.
    class Sloppy : public Group {
    public:
        float HorizontalSpacing() const override { return kNaN; }
        AlignmentHorizontal HorizontalAlignment() const override { return AlignmentHorizontal(9); }
        float TopMargin() const override { return -5; }
    };
    Sloppy group;
    // A NaN or negative length counts as 0, so the second leaf has no size and is hidden even
    // though it stretches. The third has an infinite width, also read as 0, but keeps its height
    // of 10 and is therefore placed, 0 wide, at 10 + 20 = 30 with the spacing taken as 0.
    LeafP a(new Leaf(20, 10)), nan(new Leaf(kNaN, -3, true)), b(new Leaf(kInf, 10));
    group.Add(nullptr);
    group.Add(a);
    group.Add(nan);
    group.Add(b);
    group.Item()->Arrange(RectT<float>(10, 20, 100, 50));
    EXPECT_EQ(Text(RectT<float>(10, 20, 20, 10)), Text(a->placed));
    EXPECT_EQ(0, nan->placements);
    EXPECT_EQ(Text(RectT<float>(30, 20, 0, 10)), Text(b->placed));

    // Lengths near the largest float would sum to infinity.
    Group row(kRow);
    // The sum of 6e38 would exceed the largest float, about 3.4e38. The expected position of 2e9
    // shows each length being held to 1e9 before it is added.
    LeafP huge1(new Leaf(3e38f, 10)), huge2(new Leaf(3e38f, 10)), after(new Leaf(1, 1));
    row.Add(huge1);
    row.Add(huge2);
    row.Add(after);
    row.Item()->Arrange(RectT<float>(0, 0, 100, 10));
    EXPECT_EQ(Text(RectT<float>(2e9f, 0, 1, 1)), Text(after->placed));
    EXPECT_TRUE(std::isfinite(row.Item()->NaturalWidth()));
}

TEST(ArrangeTest, TenThousandNestedGroupsNeitherOverflowTheStackNorLoseAnItem)
{
    // Deep enough that measuring, arranging, walking up or releasing with one nested call per
    // level would risk exhausting the stack.
    const int kDepth = 10000;
    std::vector<std::unique_ptr<Group>> groups;
    for (int i = 0; i < kDepth; ++i) {
        // Alternating types make both the along and the across direction pass width and stretching
        // through every level.
        groups.emplace_back(new Group(i % 2 ? kColumn : kRow));
        groups.back()->SetLeftMargin(1);
        if (i > 0)
            groups[i - 1]->Add(groups[i]->GetArrangeable());
    }
    // Stretches, so the flag has to travel from the deepest level up to the root, where it is
    // checked below.
    LeafP leaf(new Leaf(10, 5, true));
    groups.back()->Add(leaf);

    // Each group below the root adds its margin of 1 to the leaf's 10.
    EXPECT_EQ(float(kDepth + 9), groups.front()->Item()->NaturalWidth());
    EXPECT_TRUE(groups.front()->Item()->StretchesHorizontally());
    // For placement the root's margin counts too, so the leaf starts at 10000, not 9999, and takes
    // the remaining 20000 - 10000.
    groups.front()->Item()->Arrange(RectT<float>(0, 0, 20000, 100));
    EXPECT_EQ(Text(RectT<float>(kDepth, 0, 20000 - kDepth, 5)), Text(leaf->placed));
    EXPECT_EQ(groups.back()->Item(), Parent(leaf));

    // Invalidating the deepest item walks up to the root and arranges again.
    leaf->sh = false;
    leaf->Invalidate();
    EXPECT_EQ(Text(RectT<float>(kDepth, 0, 10, 5)), Text(leaf->placed));

    // Going from the outside in: each group releases the next.
    groups.clear();
    // The test's own pointer keeps the leaf alive, so its parent can still be asked for once all
    // the groups are gone.
    EXPECT_EQ(nullptr, Parent(leaf));
}
