// The walks that pass children by: drawing and hit tests over a long list of
// sub-views placed in order search only where the clip or the point lies,
// the geometry notification reaches only the nodes that listen, and the
// native-window clip walk only the subtrees that report. Each is compared
// with what a walk over every child gives: a twin list that cannot be
// searched (a hidden child out of order at its end) is drawn, hit and told
// the same way.
#include "../pinxel/FakeDrawing.h"
#include "NodeTestSupport.h"

#include "UI_GeometryUtils.h"
#include "UI_SubView.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <sstream>

using namespace zarntest;
using zarnui::ui::UI_Node;
using zarnui::ui::UI_SubView;

namespace {

typedef intrusive_ptr<UI_SubView> SubViewP;

// The clip in the current coordinates, as GDI+ answers it (scale and offset
// only).
class ClipSurface : public FakeSurface {
public:
    RectT<long> GetClipBounds() const override
    {
        const float sx = transform[0][0], sy = transform[1][1];
        const float l = (float(clip.left) - transform[2][0]) / sx;
        const float t = (float(clip.top) - transform[2][1]) / sy;
        return RectT<long>(RectT<float>(l, t, float(clip.width) / sx, float(clip.height) / sy), 0);
    }
};

// The only child of each listed sub-view: it fills it and logs the list
// index of its parent when drawn.
class Marker : public TestNode {
public:
    Marker(const RectT<float>& rect, std::vector<int>* log) : TestNode("marker", rect), mDrawLog(log) {}
    void UI_Draw(Pinxel*) const override { mDrawLog->push_back(UI_GetParentNode()->UI_GetIndex()); }

private:
    std::vector<int>* mDrawLog;
};

struct Place {
    RectT<float> rect;
    bool shown;
};

// A sub-view of listed children, the same children again in a twin that
// ends with a hidden child out of order, and both drawn and hit alike.
class Lists {
public:
    explicit Lists(const std::vector<Place>& places)
    {
        for (SubViewP* list : {&indexed, &plain}) {
            *list = new UI_SubView;
            (*list)->UI_SetLocalRectF(RectT<float>(0, 0, 400, 400));
            (*list)->UI_Show(true);
        }
        SubViewP breaker(new UI_SubView);
        breaker->UI_SetLocalRectF(RectT<float>(-1e6f, -1e6f, 10, 10));
        plain->ChildPushBack(breaker);
        for (const Place& p : places)
            Append(p);
    }

    void Append(const Place& p)
    {
        indexed->ChildPushBack(Child(p, &indexedLog));
        plain->ChildInsert(plain->ChildSize() - 1, Child(p, &plainLog));
    }
    // The same on both lists (i below the indexed list's size).
    void Move(unsigned i, const RectT<float>& r)
    {
        indexed->ChildGet(i)->UI_SetLocalRectF(r);
        plain->ChildGet(i)->UI_SetLocalRectF(r);
    }
    void SetMatrix(const ScaleMatrixT<float>& m)
    {
        indexed->UI_SetMatrix(m);
        plain->UI_SetMatrix(m);
    }

    // Draws both with the clip and compares what each drew, in order.
    void ExpectSameDrawing(const RectT<long>& clip)
    {
        indexedLog.clear();
        plainLog.clear();
        ClipSurface surface;
        FakeSupplier supplier;
        Pinxel pinxel(&supplier, &surface);
        surface.clip = clip;
        indexed->UI_DispatchDrawToChildren(&pinxel);
        plain->UI_DispatchDrawToChildren(&pinxel);
        EXPECT_EQ(plainLog, indexedLog) << "clip " << clip.left << ", " << clip.top << ", " << clip.width << " x "
                                        << clip.height;
        EXPECT_EQ(surface.pushes, surface.pops);
    }

    // Hits both at the point, one level and all the way down.
    void ExpectSameHit(const PointT<float>& p)
    {
        for (bool recurse : {false, true}) {
            PointT<float> a = p, b = p;
            const auto hitA = indexed->GetChildHit(recurse, false, &a);
            const auto hitB = plain->GetChildHit(recurse, false, &b);
            std::ostringstream where;
            where << "point " << p.x << ", " << p.y << (recurse ? " (recursive)" : "");
            ASSERT_EQ(hitB.first, hitA.first) << where.str();
            if (!hitA.first)
                continue;
            EXPECT_EQ(Describe(**hitB.second), Describe(**hitA.second)) << where.str();
            EXPECT_EQ(b.x, a.x) << where.str();
            EXPECT_EQ(b.y, a.y) << where.str();
        }
    }

    // The node by its id, its place in its list and its parent's.
    static std::string Describe(const UI_Node& n)
    {
        const UI_Node* parent = n.UI_GetParentNode();
        return n.UI_GetNodeID() + "#" + std::to_string(n.UI_GetIndex()) + " in " +
               (parent ? parent->UI_GetNodeID() + "#" + std::to_string(parent->UI_GetIndex()) : "-");
    }

    SubViewP indexed;
    SubViewP plain;
    std::vector<int> indexedLog;
    std::vector<int> plainLog;

private:
    SubViewP Child(const Place& p, std::vector<int>* log)
    {
        SubViewP child(new UI_SubView);
        child->UI_SetLocalRectF(p.rect);
        child->UI_Show(p.shown);
        child->UI_SetNodeID(std::to_string(mNext++ / 2));
        const RectT<float> own(0, 0, p.rect.width, p.rect.height);
        child->ChildPushBack(intrusive_ptr<UI_Node>(new Marker(own, log)));
        return child;
    }

    int mNext = 0;
};

// Rows placed downward, some overlapping, some apart, a tall one early that
// spans most of the list, hidden, empty and reversed ones, and columns that
// leave the parent on either side.
std::vector<Place> MakeRows(std::mt19937& random, int count)
{
    std::uniform_real_distribution<float> unit(0, 1);
    std::vector<Place> places;
    float top = -60;
    for (int i = 0; i < count; ++i) {
        const int kind = int(unit(random) * 10);
        float height = 4 + std::floor(unit(random) * 40);
        float left = std::floor(unit(random) * 9) * 50 - 60;
        float width = 10 + std::floor(unit(random) * 80);
        if (kind == 0)
            height = 0;
        if (kind == 1)
            top += 0.25f; // a fractional edge
        Place p{RectT<float>(left, top, width, height), kind != 2};
        if (kind == 3) {
            // Reversed: its near edge is three above its top.
            top += 3;
            p.rect = RectT<float>(left, top, width, -3);
        }
        if (i == 3)
            p.rect.height = 2000;
        places.push_back(p);
        top += std::floor(unit(random) * 30);
    }
    return places;
}

void ExpectSameEverywhere(Lists& lists, std::mt19937& random, int probes)
{
    std::uniform_real_distribution<float> coordinate(-150, 1500);
    std::uniform_real_distribution<float> extent(0, 300);
    for (int i = 0; i < probes; ++i) {
        lists.ExpectSameDrawing(RectT<long>(long(coordinate(random) / 3), long(coordinate(random)),
                                            long(extent(random)), long(extent(random) / 4)));
        lists.ExpectSameHit(PointT<float>(coordinate(random) / 3, coordinate(random)));
    }
    // Right on the edges of children, and a hair either side of them.
    const unsigned count = lists.indexed->ChildSize();
    for (unsigned i = 0; i < count; i += 7) {
        const UI_Node& child = *lists.indexed->ChildGet(i);
        RectT<float> r = child.UI_GetLocalRectF(false);
        zarnui::ScaleOffsetRect(child.UI_GetSelfToParentMatrix(), r);
        for (float d : {-1e-3f, 0.0f, 1e-3f}) {
            lists.ExpectSameHit(PointT<float>(r.left + d, r.top + d));
            lists.ExpectSameHit(PointT<float>(r.Right() + d, r.Bottom() + d));
        }
        lists.ExpectSameDrawing(RectT<long>(long(std::floor(r.left)), long(std::floor(r.Bottom())), 1, 1));
        lists.ExpectSameDrawing(RectT<long>(long(std::floor(r.left)), long(std::floor(r.top)) - 1, 1, 1));
    }
    lists.ExpectSameDrawing(RectT<long>(0, 0, 0, 0));
    lists.ExpectSameDrawing(RectT<long>(-100000, -100000, 200000, 200000));
}

} // namespace

TEST(ChildWalksTest, SearchedListsDrawAndHitAsAWalkOverEveryChild)
{
    struct Case {
        const char* name;
        ScaleMatrixT<float> matrix;
    };
    const Case cases[] = {
        {"unscrolled", ScaleMatrixT<float>(0, 0, 1, 1)},
        {"scrolled by whole pixels", ScaleMatrixT<float>(3, -1234, 1, 1)},
        {"scrolled by fractions", ScaleMatrixT<float>(0.5f, -37.25f, 1, 1)},
        {"far down", ScaleMatrixT<float>(0, -100000.5f, 1, 1)},
        {"magnified", ScaleMatrixT<float>(0, -500, 2, 2)},
        {"reduced", ScaleMatrixT<float>(10, -200, 0.37f, 0.37f)},
        {"mirrored across", ScaleMatrixT<float>(300, -20, -1, 1)},
        // No search: every child is tested.
        {"mirrored up", ScaleMatrixT<float>(0, 900, 1, -1)},
        {"flattened", ScaleMatrixT<float>(0, 0, 1, 1e-5f)},
    };
    std::mt19937 random(17);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lists lists(MakeRows(random, 300));
        lists.SetMatrix(c.matrix);
        ExpectSameEverywhere(lists, random, 60);
    }
}

TEST(ChildWalksTest, SearchedListsFollowEveryChangeOfTheList)
{
    std::mt19937 random(5);
    Lists lists(MakeRows(random, 120));
    lists.SetMatrix(ScaleMatrixT<float>(0, -300, 1, 1));
    ExpectSameEverywhere(lists, random, 20);
    struct Step {
        const char* name;
        std::function<void(Lists&)> change;
    };
    const Step steps[] = {
        {"a row appended below the others",
         [](Lists& l) { l.Append(Place{RectT<float>(0, 3000, 50, 20), true}); }},
        {"an empty row appended, then placed", [](Lists& l) {
             l.Append(Place{RectT<float>(0, 0, 0, 0), true});
             l.Move(l.indexed->ChildSize() - 1, RectT<float>(20, 3010, 50, 20));
         }},
        {"the last row moved above the others",
         [](Lists& l) { l.Move(l.indexed->ChildSize() - 1, RectT<float>(20, -500, 50, 20)); }},
        {"the last row moved back below", [](Lists& l) {
             l.Move(l.indexed->ChildSize() - 1, RectT<float>(20, 3020, 50, 2000));
         }},
        {"a middle row moved down", [](Lists& l) { l.Move(40, RectT<float>(0, 900, 300, 60)); }},
        {"a middle row put back in order", [](Lists& l) {
             const RectT<float> before = l.indexed->ChildGet(39)->UI_GetLocalRectF(true);
             l.Move(40, RectT<float>(0, before.top, 300, 5));
         }},
        {"a row removed", [](Lists& l) {
             l.indexed->ChildRemove(l.indexed->ChildBegin() + 50);
             l.plain->ChildRemove(l.plain->ChildBegin() + 50);
         }},
        {"a row inserted", [](Lists& l) {
             const RectT<float> at = l.indexed->ChildGet(60)->UI_GetLocalRectF(true);
             for (SubViewP list : {l.indexed, l.plain}) {
                 SubViewP row(new UI_SubView);
                 row->UI_SetLocalRectF(RectT<float>(5, at.top, 500, 30));
                 row->UI_Show(true);
                 row->UI_SetNodeID("inserted");
                 list->ChildInsert(60u, row);
             }
         }},
        {"two rows swapped", [](Lists& l) {
             l.indexed->ChildSwapOrder(10, 80);
             l.plain->ChildSwapOrder(10, 80);
         }},
        {"a row moved in the list", [](Lists& l) {
             l.indexed->ChildMove(80, 10);
             l.plain->ChildMove(80, 10);
         }},
        {"scrolled", [](Lists& l) { l.SetMatrix(ScaleMatrixT<float>(-7, -1000, 1, 1)); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(lists);
        ExpectSameEverywhere(lists, random, 20);
    }
}

TEST(ChildWalksTest, ListsWithOtherKindsOfChildrenAreWalkedWhole)
{
    // A child of the host's own class (its own rectangle and hit test) among
    // sub-views: every child is tested, and the host's one is hit and drawn
    // where it says it is.
    class Wide : public TestNode {
    public:
        Wide() : TestNode("wide", RectT<float>(0, 0, 10, 10), ScaleMatrixT<float>(0, 5000, 1, 1)) {}
        bool UI_HitTest(const PointT<float>&) const override { return true; }
        void UI_Draw(Pinxel*) const override { ++draws; }
        mutable int draws = 0;
    };
    std::mt19937 random(9);
    Lists lists(MakeRows(random, 100));
    intrusive_ptr<Wide> wide(new Wide);
    lists.indexed->ChildInsert(50u, wide);
    PointT<float> p(1, 1);
    const auto hit = lists.indexed->GetChildHit(false, false, &p);
    ASSERT_TRUE(hit.first);
    EXPECT_EQ(wide.get(), hit.second->get());
    ClipSurface surface;
    FakeSupplier supplier;
    Pinxel pinxel(&supplier, &surface);
    surface.clip = RectT<long>(0, 5000, 5, 5);
    lists.indexed->UI_DispatchDrawToChildren(&pinxel);
    EXPECT_EQ(1, wide->draws);
}

namespace {

// Logs the changes it is told, and reports its rectangle as a native
// window's, as the nodes of native windows do.
class Listener : public UI_SubView {
public:
    Listener(const char* name, std::vector<std::string>* log) : mLog(log) { UI_SetNodeID(name); }
    void UI_NodeChanged(NodeChange change) override
    {
        if (change == kGeometryChanged)
            mLog->push_back(UI_GetNodeID());
    }

private:
    std::vector<std::string>* mLog;
};

class Reporter : public UI_SubView {
public:
    explicit Reporter(const char* name) { UI_SetNodeID(name); }
    void UI_GetOSControlClipRects(OSControlClipRects* rects) const override
    {
        rects->push_back(std::make_pair(this, UI_GetLocalRectF(false)));
        UI_SubView::UI_GetOSControlClipRects(rects);
    }
};

SubViewP Plain(const char* name)
{
    SubViewP v(new UI_SubView);
    v->UI_SetNodeID(name);
    return v;
}

std::vector<std::string> Reported(const UI_Node& root)
{
    UI_Node::OSControlClipRects rects;
    root.UI_GetOSControlClipRects(&rects);
    std::vector<std::string> names;
    for (const auto& r : rects)
        names.push_back(r.first->UI_GetNodeID());
    return names;
}

} // namespace

TEST(ChildWalksTest, GeometryChangesReachEveryListenerInPreOrderAsTheTreeChanges)
{
    std::vector<std::string> log;
    SubViewP root = Plain("root");
    SubViewP a = Plain("a"), b = Plain("b"), deep = Plain("deep");
    intrusive_ptr<Listener> l1(new Listener("l1", &log)), l2(new Listener("l2", &log)),
        l3(new Listener("l3", &log)), l4(new Listener("l4", &log));
    // Many plain children between them, which no walk needs to visit.
    for (int i = 0; i < 50; ++i)
        a->ChildPushBack(Plain("filler"));
    root->ChildPushBack(a);
    a->ChildPushBack(l1);
    root->ChildPushBack(b);
    // Filled before it joins the tree: its count comes along.
    deep->ChildPushBack(l2);
    l2->ChildPushBack(l3);
    b->ChildPushBack(deep);
    b->ChildPushBack(l4);

    float shift = 0;
    const auto expectTold = [&](const std::vector<std::string>& expected) {
        log.clear();
        root->UI_SetMatrix(ScaleMatrixT<float>(0, ++shift, 1, 1));
        EXPECT_EQ(expected, log);
    };
    expectTold({"l1", "l2", "l3", "l4"});
    // A listener moved to another subtree is told there, once.
    a->ChildRemove(l1);
    deep->ChildPushBack(l1);
    expectTold({"l2", "l3", "l1", "l4"});
    // A subtree taken out takes its listeners with it.
    b->ChildRemove(deep);
    expectTold({"l4"});
    // Put back under a plain node of the other subtree, deeper than before.
    a->ChildGet(7)->ChildPushBack(deep);
    expectTold({"l2", "l3", "l1", "l4"});
    a->DeleteChildren();
    expectTold({"l4"});
    // The node that changes is told even without a listening class.
    log.clear();
    l4->UI_SetMatrix(ScaleMatrixT<float>(1, 1, 1, 1));
    EXPECT_EQ(std::vector<std::string>{"l4"}, log);
}

TEST(ChildWalksTest, NativeWindowRectanglesComeFromEveryReporterAsTheTreeChanges)
{
    SubViewP root = Plain("root");
    SubViewP a = Plain("a"), b = Plain("b");
    intrusive_ptr<Reporter> r1(new Reporter("r1")), r2(new Reporter("r2")), r3(new Reporter("r3"));
    for (int i = 0; i < 50; ++i)
        a->ChildPushBack(Plain("filler"));
    root->ChildPushBack(a);
    root->ChildPushBack(b);
    EXPECT_TRUE(Reported(*root).empty());
    a->ChildGet(20)->ChildPushBack(r1);
    b->ChildPushBack(r2);
    // A reporter below a reporter, reached through its default walk.
    r2->ChildPushBack(Plain("between"));
    r2->ChildGet(0)->ChildPushBack(r3);
    EXPECT_EQ((std::vector<std::string>{"r1", "r2", "r3"}), Reported(*root));
    a->ChildGet(20)->ChildRemove(r1);
    b->ChildPushBack(r1);
    EXPECT_EQ((std::vector<std::string>{"r2", "r3", "r1"}), Reported(*root));
    r2->ChildGet(0)->DeleteChildren();
    EXPECT_EQ((std::vector<std::string>{"r2", "r1"}), Reported(*root));
    root->ChildRemove(b);
    EXPECT_TRUE(Reported(*root).empty());
    EXPECT_EQ((std::vector<std::string>{"r2", "r1"}), Reported(*b));
}
