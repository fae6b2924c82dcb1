// Sub-views: rectangles and their rounding, content matrices, visibility,
// invalidation climbing to the root, edge bindings and timers bound to the
// window above.
#include "EventTestSupport.h"
#include "TestSupport.h"
#include "UI_SubView.h"

#include <functional>
#include <limits>

using namespace zarntest;
using zarnui::Flags;
using zarnui::ui::UI_Node;
using zarnui::ui::UI_SubView;

namespace {

std::string Str(const RectT<long>& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.width) + "," +
           std::to_string(r.height);
}

// A root that stands for the window: it records every rectangle that
// reaches it and owns the timer manager.
class RecordingRoot : public TimerRoot {
public:
    RecordingRoot() : TimerRoot("root") {}
    void UI_Invalidate(const RectT<long>* r) override { rects.push_back(r ? Str(*r) : "all"); }
    std::vector<std::string> rects;
};

// A sub-view that logs its size changes and node changes.
class LogView : public UI_SubView {
public:
    LogView(const char* id, std::vector<std::string>* log = nullptr) : mLog(log) { UI_SetNodeID(id); }
    void UI_SizeChanged(const RectT<float>& r) override
    {
        Log("size " + std::to_string(int(r.width)) + "x" + std::to_string(int(r.height)));
    }
    void UI_NodeChanged(NodeChange c) override { Log("change " + std::to_string(int(c))); }
    bool UI_DoTimerNotify(long) override { return true; }
    void Log(const std::string& s)
    {
        if (mLog)
            mLog->push_back(UI_GetNodeID() + ":" + s);
    }
    const zarnui::ui::NodeTimerList& Timers() const { return mTimers; }

private:
    std::vector<std::string>* mLog;
};

typedef intrusive_ptr<LogView> LogViewP;

LogViewP MakeView(const char* id, RectT<float> r, std::vector<std::string>* log = nullptr, bool shown = true)
{
    LogViewP v(new LogView(id, log));
    v->UI_SetLocalRectF(r);
    v->UI_Show(shown);
    return v;
}

class SubView : public ::testing::Test {
protected:
    TestNodeManager manager;
    // Before the tree: views still write to it as the root lets them go.
    std::vector<std::string> log;
    intrusive_ptr<RecordingRoot> root{new RecordingRoot};
};

} // namespace

TEST_F(SubView, StartsHiddenAndEmptyAndDrawsThroughPinxel)
{
    intrusive_ptr<UI_SubView> v(new UI_SubView);
    EXPECT_EQ(v->UI_GetNodeID(), "UI_SubView");
    EXPECT_FALSE(v->UI_IsShown());
    EXPECT_EQ(v->UI_GetLocalRectF(true), RectT<float>());
    EXPECT_EQ(v->UI_GetMatrix(), ScaleMatrixT<float>());
    EXPECT_TRUE(v->UI_SupportsPinxel());
    EXPECT_FALSE(v->UI_ReceivesEventsFromOS());
    EXPECT_EQ(v->UI_GetDrawSupplier(), nullptr);

    // Without a parent, requests that climb the tree are ignored.
    v->UI_Show(true);
    v->UI_SetLocalRectF(RectT<float>(0, 0, 10, 10));
    v->UI_Invalidate(nullptr);
    v->UI_UpdateNow(Flags<unsigned long>(1));
    v->UI_SetCapture();
    v->UI_ReleaseCapture();
    v->UI_SetKeyboardFocusWithOS();
    EXPECT_TRUE(v->UI_IsShown());
}

TEST_F(SubView, AViewThatShowsItselfWhileBeingBuiltSurvives)
{
    // Controls size and show themselves in their constructors, before anyone
    // holds them: the change notices must not adopt and delete them.
    struct SelfShowing : UI_SubView {
        explicit SelfShowing(bool* gone) : mGone(gone)
        {
            UI_SetLocalRectF(RectT<float>(0, 0, 10, 10));
            UI_Show(true);
            UI_SetMatrix(ScaleMatrixT<float>(1, 1, 2, 2));
        }
        ~SelfShowing() override { *mGone = true; }
        bool* mGone;
    };
    bool gone = false;
    intrusive_ptr<UI_SubView> v(new SelfShowing(&gone));
    EXPECT_FALSE(gone);
    EXPECT_TRUE(v->UI_IsShown());
    v.reset();
    EXPECT_TRUE(gone);
}

TEST_F(SubView, LocalRectRoundsEachEdgeToNearestAndOwnAreaStartsAtOrigin)
{
    struct Case {
        const char* name;
        RectT<float> in;
        RectT<long> inParent;
    } cases[] = {
        {"whole", RectT<float>(3, 4, 10, 20), RectT<long>(3, 4, 10, 20)},
        {"halves go up", RectT<float>(1.5f, 2.5f, 10, 3), RectT<long>(2, 3, 10, 3)},
        {"edges round, not the size", RectT<float>(0.4f, 0.6f, 10.2f, 10.1f), RectT<long>(0, 1, 11, 10)},
        {"negative halves go up", RectT<float>(-2.5f, -1.5f, 5, 1), RectT<long>(-2, -1, 5, 1)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        LogViewP v = MakeView("v", k.in);
        EXPECT_EQ(v->UI_GetLocalRect(true), k.inParent);
        EXPECT_EQ(v->UI_GetLocalRectF(false), RectT<float>(0, 0, k.in.width, k.in.height));
        EXPECT_EQ(v->UI_GetLocalRect(false),
                  RectT<long>(RectT<float>(0, 0, k.in.width, k.in.height), zarncore::kRoundNearest));
    }
}

TEST_F(SubView, SettingTheRectangleInvalidatesOldAndNewAreaAndNotifiesOnce)
{
    LogViewP v = MakeView("v", RectT<float>(10, 10, 20, 20), &log);
    LogViewP child = MakeView("child", RectT<float>(0, 0, 5, 5), &log);
    v->ChildPushBack(child);
    root->ChildPushBack(v);
    log.clear();
    root->rects.clear();

    v->UI_SetLocalRectF(RectT<float>(40, 50, 8, 6));
    v->UI_SetLocalRectF(RectT<float>(40, 50, 8, 6)); // the same again: nothing
    EXPECT_EQ(root->rects, (std::vector<std::string>{"10,10,20,20", "40,50,8,6"}));
    EXPECT_EQ(log, (std::vector<std::string>{"v:size 8x6", "v:change 1", "child:change 1"}));

    // The integer setter goes through the float one.
    v->UI_SetLocalRect(RectT<long>(1, 2, 3, 4));
    EXPECT_EQ(v->UI_GetLocalRectF(true), RectT<float>(1, 2, 3, 4));
}

TEST_F(SubView, ShowingAndHiding)
{
    LogViewP v = MakeView("v", RectT<float>(5, 5, 10, 10), &log, false);
    LogViewP child = MakeView("child", RectT<float>(0, 0, 5, 5), &log);
    v->ChildPushBack(child);
    root->ChildPushBack(v);
    log.clear();
    root->rects.clear();

    // A hidden view does not invalidate, neither when it moves.
    v->UI_SetLocalRectF(RectT<float>(6, 6, 10, 10));
    v->UI_Invalidate(nullptr);
    EXPECT_TRUE(root->rects.empty());

    log.clear();
    v->UI_Show(true); // the bit is set first, then the view repaints
    v->UI_Show(true);
    EXPECT_EQ(root->rects, (std::vector<std::string>{"6,6,10,10"}));
    EXPECT_EQ(log, (std::vector<std::string>{"v:change 3", "child:change 3"}));
    EXPECT_TRUE(v->UI_IsShown());

    v->UI_Show(false); // the view repaints while it is still shown
    EXPECT_EQ(root->rects, (std::vector<std::string>{"6,6,10,10", "6,6,10,10"}));
    EXPECT_FALSE(v->UI_IsShown());

    // The shown bit alone is not enough: an empty view is not shown and
    // invalidates nothing.
    struct Case {
        const char* name;
        RectT<float> r;
        bool shown;
    } cases[] = {
        {"zero width", RectT<float>(0, 0, 0, 10), false},
        {"zero height", RectT<float>(0, 0, 10, 0), false},
        {"negative width", RectT<float>(0, 0, -3, 10), false},
        {"a sliver", RectT<float>(0, 0, 0.25f, 10), true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        LogViewP e = MakeView("e", k.r);
        root->ChildPushBack(e);
        root->rects.clear();
        EXPECT_EQ(e->UI_IsShown(), k.shown);
        e->UI_Invalidate(nullptr);
        EXPECT_EQ(root->rects.size(), k.shown ? 1u : 0u);
    }
}

TEST_F(SubView, SelfToParentMatrixComposesTheParentsContentMatrix)
{
    LogViewP outer = MakeView("outer", RectT<float>(100, 200, 400, 400));
    LogViewP inner = MakeView("inner", RectT<float>(10, 20, 50, 50));
    outer->ChildPushBack(inner);
    root->ChildPushBack(outer);

    // Under a node that is not a sub-view only the origin counts.
    EXPECT_EQ(outer->UI_GetSelfToParentMatrix(), ScaleMatrixT<float>(100, 200, 1, 1));

    outer->UI_SetMatrix(ScaleMatrixT<float>(5, 7, 2, 4));
    EXPECT_EQ(outer->UI_GetMatrix(), ScaleMatrixT<float>(5, 7, 2, 4));
    EXPECT_EQ(inner->UI_GetSelfToParentMatrix(), ScaleMatrixT<float>(25, 87, 2, 4));
    // A point of inner: (p + origin) * parent scale + parent offset, then the
    // outer origin.
    EXPECT_EQ(inner->UI_LocalToGlobalF(PointT<float>(1, 1)), PointT<float>(100 + 22 + 5, 200 + 84 + 7));
    EXPECT_EQ(inner->UI_GlobalToLocalF(PointT<float>(127, 291)), PointT<float>(1, 1));

    // Hit testing from the root goes through the content matrix.
    PointT<float> p(100 + 25 + 2 * 49.5f, 200 + 87 + 4 * 0.5f);
    auto hit = root->GetChildHit(true, false, &p);
    ASSERT_TRUE(hit.first);
    EXPECT_EQ(hit.second->get(), inner.get());
    EXPECT_EQ(p, PointT<float>(49.5f, 0.5f));
}

TEST_F(SubView, SetMatrixRepaintsAndNotifiesTheSubtree)
{
    LogViewP outer = MakeView("outer", RectT<float>(10, 10, 40, 40), &log);
    LogViewP inner = MakeView("inner", RectT<float>(0, 0, 4, 4), &log);
    outer->ChildPushBack(inner);
    root->ChildPushBack(outer);
    log.clear();
    root->rects.clear();

    outer->UI_SetMatrix(ScaleMatrixT<float>(0, 0, 2, 2));
    EXPECT_EQ(root->rects, (std::vector<std::string>{"10,10,40,40"}));
    EXPECT_EQ(log, (std::vector<std::string>{"outer:change 1", "inner:change 1"}));
}

TEST_F(SubView, InvalidationClimbsMappedAndRoundedOutward)
{
    // root <- a at (10, 10), 50 x 50, content matrix given by the case
    //      <- b at the case's position, 10 x 10
    struct Case {
        const char* name;
        ScaleMatrixT<float> content;
        RectT<float> b;
        bool hasRect;
        RectT<long> rect; // in b's coordinates
        std::vector<std::string> expected;
    } cases[] = {
        {"whole view", ScaleMatrixT<float>(), RectT<float>(3, 4, 10, 10), false, RectT<long>(),
         {"13,14,10,10"}},
        {"a part of it", ScaleMatrixT<float>(), RectT<float>(3, 4, 10, 10), true, RectT<long>(2, 2, 3, 3),
         {"15,16,3,3"}},
        {"cut to the view", ScaleMatrixT<float>(), RectT<float>(3, 4, 10, 10), true, RectT<long>(-5, 8, 10, 10),
         {"13,22,5,2"}},
        {"outside the view", ScaleMatrixT<float>(), RectT<float>(3, 4, 10, 10), true, RectT<long>(10, 0, 5, 5),
         {}},
        {"scaled parent", ScaleMatrixT<float>(0, 0, 2, 2), RectT<float>(3, 4, 10, 10), true,
         RectT<long>(1, 1, 2, 2), {"18,20,4,4"}},
        {"fractional offset rounds outward", ScaleMatrixT<float>(0.25f, 0.5f, 1, 1), RectT<float>(3, 4, 10, 10),
         false, RectT<long>(), {"13,14,11,11"}},
        {"fractional size rounds outward", ScaleMatrixT<float>(), RectT<float>(3, 4, 2.5f, 2.5f), false,
         RectT<long>(), {"13,14,3,3"}},
        {"half scale", ScaleMatrixT<float>(0, 0, 0.5f, 0.5f), RectT<float>(3, 4, 10, 10), false, RectT<long>(),
         {"11,12,6,5"}},
        {"beyond the parent is cut there", ScaleMatrixT<float>(), RectT<float>(45, 45, 10, 10), false,
         RectT<long>(), {"55,55,5,5"}},
        {"flipped parent", ScaleMatrixT<float>(50, 0, -1, 1), RectT<float>(3, 4, 10, 10), false, RectT<long>(),
         {"47,14,10,10"}},
        {"zero scale", ScaleMatrixT<float>(0, 0, 0, 1), RectT<float>(3, 4, 10, 10), false, RectT<long>(), {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        intrusive_ptr<RecordingRoot> r(new RecordingRoot);
        LogViewP a = MakeView("a", RectT<float>(10, 10, 50, 50));
        a->UI_SetMatrix(k.content);
        LogViewP b = MakeView("b", k.b);
        a->ChildPushBack(b);
        r->ChildPushBack(a);
        r->rects.clear();
        b->UI_Invalidate(k.hasRect ? &k.rect : nullptr);
        EXPECT_EQ(r->rects, k.expected);
    }
}

TEST_F(SubView, AHiddenAncestorStopsTheRequest)
{
    LogViewP a = MakeView("a", RectT<float>(10, 10, 50, 50));
    LogViewP b = MakeView("b", RectT<float>(1, 1, 5, 5));
    a->ChildPushBack(b);
    root->ChildPushBack(a);
    a->UI_Show(false);
    root->rects.clear();
    b->UI_Invalidate(nullptr);
    EXPECT_TRUE(root->rects.empty());
}

TEST_F(SubView, EdgeBindingsFollowTheParentsSize)
{
    // The parent goes from 100 x 100 to 150 x 130: dx 50, dy 30. The child
    // starts at (10, 20), 31 x 40.
    struct Case {
        const char* name;
        unsigned char binding;
        RectT<float> expected;
    } cases[] = {
        {"fixed", 0, RectT<float>(10, 20, 31, 40)},
        {"left edge alone", 0x1, RectT<float>(60, 20, -19, 40)},
        {"moves with the right side", 0x1 | 0x4, RectT<float>(60, 20, 31, 40)},
        {"stretches", 0x4, RectT<float>(10, 20, 81, 40)},
        {"moves with the bottom", 0x2 | 0x8, RectT<float>(10, 50, 31, 40)},
        {"grows downward", 0x8, RectT<float>(10, 20, 31, 70)},
        {"centred horizontally, truncated", 0x10, RectT<float>(59, 20, 31, 40)},
        {"centred vertically", 0x20, RectT<float>(10, 45, 31, 40)},
        {"centring wins over edges", 0x10 | 0x4 | 0x20 | 0x8, RectT<float>(59, 45, 31, 40)},
        {"all four edges", 0xF, RectT<float>(60, 50, 31, 40)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        LogViewP parent = MakeView("parent", RectT<float>());
        parent->UI_SetLayoutsChildren(true);
        EXPECT_TRUE(parent->UI_GetLayoutsChildren());
        LogViewP child = MakeView("child", RectT<float>(10, 20, 31, 40));
        child->UI_SetLayoutBinding(Flags<unsigned char>(k.binding));
        EXPECT_EQ(child->UI_GetLayoutBinding().Get(), k.binding);
        parent->ChildPushBack(child);
        // The first size is the one the children were placed for.
        parent->UI_SetLocalRectF(RectT<float>(0, 0, 100, 100));
        EXPECT_EQ(child->UI_GetLocalRectF(true), RectT<float>(10, 20, 31, 40));
        parent->UI_SetLocalRectF(RectT<float>(0, 0, 150, 130));
        EXPECT_EQ(child->UI_GetLocalRectF(true), k.expected);
    }
}

TEST_F(SubView, TheFirstLayoutLeavesChildrenAndLaterOnesCascade)
{
    LogViewP parent = MakeView("parent", RectT<float>(0, 0, 100, 100));
    parent->UI_SetLayoutsChildren(true);
    LogViewP child = MakeView("child", RectT<float>(0, 0, 50, 50));
    child->UI_SetLayoutBinding(Flags<unsigned char>(0x4 | 0x8));
    child->UI_SetLayoutsChildren(true);
    LogViewP grandchild = MakeView("grandchild", RectT<float>(5, 5, 10, 10));
    grandchild->UI_SetLayoutBinding(Flags<unsigned char>(0x1 | 0x4));
    child->ChildPushBack(grandchild);
    parent->ChildPushBack(child);

    // The parent was sized before it laid out its children: this resize is
    // its first layout and moves nothing.
    parent->UI_SetLocalRectF(RectT<float>(0, 0, 120, 120));
    EXPECT_EQ(child->UI_GetLocalRectF(true), RectT<float>(0, 0, 50, 50));

    // The child's own first layout comes with its first stretch.
    parent->UI_SetLocalRectF(RectT<float>(0, 0, 130, 130));
    EXPECT_EQ(child->UI_GetLocalRectF(true), RectT<float>(0, 0, 60, 60));
    EXPECT_EQ(grandchild->UI_GetLocalRectF(true), RectT<float>(5, 5, 10, 10));

    parent->UI_SetLocalRectF(RectT<float>(0, 0, 140, 125));
    EXPECT_EQ(child->UI_GetLocalRectF(true), RectT<float>(0, 0, 70, 55));
    EXPECT_EQ(grandchild->UI_GetLocalRectF(true), RectT<float>(15, 5, 10, 10));

    // Without the layout bit the children stay.
    parent->UI_SetLayoutsChildren(false);
    parent->UI_SetLocalRectF(RectT<float>(0, 0, 300, 300));
    EXPECT_EQ(child->UI_GetLocalRectF(true), RectT<float>(0, 0, 70, 55));

    // The sub-view layout flags are only stored.
    child->UI_SetSubViewLayoutFlags(Flags<unsigned char>(0x81));
    EXPECT_EQ(child->UI_GetSubViewLayoutFlags().Get(), 0x81);
}

TEST_F(SubView, ParentChangeNotifiesTheSubtree)
{
    LogViewP v = MakeView("v", RectT<float>(0, 0, 10, 10), &log);
    LogViewP child = MakeView("child", RectT<float>(0, 0, 5, 5), &log);
    v->ChildPushBack(child);
    log.clear();
    root->ChildPushBack(v);
    EXPECT_EQ(log, (std::vector<std::string>{"v:change 0", "child:change 0"}));
}

TEST_F(SubView, TimersAreBoundToTheWindowAbove)
{
    LogViewP v = MakeView("v", RectT<float>(0, 0, 10, 10));
    LogViewP child = MakeView("child", RectT<float>(0, 0, 5, 5));
    v->ChildPushBack(child);
    root->ChildPushBack(v);
    v->UI_InstallTimer(1, 1);
    v->UI_InstallTimer(1, 2);
    child->UI_InstallTimer(1, 3);
    ASSERT_EQ(root->Timers().GetTimerCount(), 3u);

    // Leaving the parent drops the timers of the whole subtree, from the
    // window's manager and from the nodes' own lists.
    root->ChildRemove(intrusive_ptr<UI_Node>(v));
    EXPECT_EQ(root->Timers().GetTimerCount(), 0u);
    EXPECT_TRUE(v->Timers().empty());
    EXPECT_TRUE(child->Timers().empty());

    // In another window they can be installed again; they live there.
    intrusive_ptr<RecordingRoot> second(new RecordingRoot);
    second->ChildPushBack(v);
    child->UI_InstallTimer(1, 3);
    EXPECT_EQ(second->Timers().GetTimerCount(), 1u);
    EXPECT_EQ(root->Timers().GetTimerCount(), 0u);

    // Deleting the window's children takes the timers with them.
    second->DeleteChildren();
    EXPECT_EQ(second->Timers().GetTimerCount(), 0u);
}

TEST_F(SubView, TearingDownTellsEachViewOfItsOwnParentsEndAndAHeldSubtreeOfItsDetach)
{
    // top <- a <- a1 <- a11, top <- b; the host holds a1, so a1 and a11
    // outlive the tree and hear of their detach; a and b go with top and
    // hear of their own parent's end only.
    struct DyingView : LogView {
        DyingView(const char* id, std::vector<std::string>* log) : LogView(id, log) {}
        ~DyingView() override { Log("destroyed"); }
    };
    auto make = [this](const char* id) { return intrusive_ptr<DyingView>(new DyingView(id, &log)); };
    intrusive_ptr<DyingView> top = make("top"), a = make("a"), a1 = make("a1"), a11 = make("a11"), b = make("b");
    top->ChildPushBack(a);
    top->ChildPushBack(b);
    a->ChildPushBack(a1);
    a1->ChildPushBack(a11);
    intrusive_ptr<UI_Node> held = a1;
    a.reset();
    a1.reset();
    a11.reset();
    b.reset();
    log.clear();
    top.reset();
    EXPECT_EQ(log, (std::vector<std::string>{"top:destroyed", "a:change 0", "b:change 0", "a:destroyed",
                                             "a1:change 0", "a11:change 0", "b:destroyed"}));
    EXPECT_EQ(held->UI_GetParentContainer(), nullptr);
    EXPECT_EQ(held->ChildSize(), 1u);
}

TEST_F(SubView, DisablingRepaintsWhatMovesOrIsPaintedDuringTheWalk)
{
    // a at (10, 10), 50 x 50 holds c1 (0, 0, 5, 5), which holds c2 inside
    // it, and c3 (20, 20, 5, 5). Disabling a repaints a whole; the children
    // inside a add nothing, unless something moved or painted in between.
    struct Case {
        const char* name;
        std::function<void(UI_SubView& a)> onC1; // runs when c1 is told it is disabled
        std::vector<std::string> expected;
    } cases[] = {
        {"nothing happens", [](UI_SubView&) {}, {"10,10,50,50"}},
        {"a paints", [](UI_SubView& a) { a.UI_UpdateNow(Flags<unsigned long>(1)); },
         {"10,10,50,50", "10,10,5,5", "30,30,5,5"}},
        {"a moves", [](UI_SubView& a) { a.UI_SetLocalRectF(RectT<float>(100, 100, 50, 50)); },
         {"10,10,50,50", "100,100,50,50"}},
    };
    struct HookView : LogView {
        HookView(const char* id) : LogView(id) {}
        std::function<void()> onDisabled;
        void UI_DisabledStateChanged() override
        {
            if (onDisabled)
                onDisabled();
            LogView::UI_DisabledStateChanged();
        }
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        intrusive_ptr<RecordingRoot> r(new RecordingRoot);
        LogViewP a = MakeView("a", RectT<float>(10, 10, 50, 50));
        intrusive_ptr<HookView> c1(new HookView("c1")), c2(new HookView("c2")), c3(new HookView("c3"));
        c1->UI_SetLocalRectF(RectT<float>(0, 0, 5, 5));
        c2->UI_SetLocalRectF(RectT<float>(1, 1, 2, 2));
        c3->UI_SetLocalRectF(RectT<float>(20, 20, 5, 5));
        for (UI_SubView* v : {c1.get(), c2.get(), c3.get()})
            v->UI_Show(true);
        a->ChildPushBack(c1);
        c1->ChildPushBack(c2);
        a->ChildPushBack(c3);
        r->ChildPushBack(a);
        UI_SubView* aView = a.get();
        c1->onDisabled = [&k, aView] { k.onC1(*aView); };
        r->rects.clear();
        a->UI_SetDisabled(true);
        c1->onDisabled = nullptr; // tearing down enables the views again
        EXPECT_EQ(r->rects, k.expected);
        EXPECT_TRUE(c2->UI_IsDisabled());
        EXPECT_TRUE(c3->UI_IsDisabled());
    }
}

TEST_F(SubView, RectanglesAndMatricesThatAreNotNumbersAreRefused)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    LogViewP v = MakeView("v", RectT<float>(1, 2, 3, 4));
    v->UI_SetMatrix(ScaleMatrixT<float>(5, 6, 2, 2));
    struct Case {
        const char* name;
        std::function<void()> call;
    } cases[] = {
        {"left", [&] { v->UI_SetLocalRectF(RectT<float>(nan, 0, 1, 1)); }},
        {"top", [&] { v->UI_SetLocalRectF(RectT<float>(0, -inf, 1, 1)); }},
        {"width", [&] { v->UI_SetLocalRectF(RectT<float>(0, 0, inf, 1)); }},
        {"height", [&] { v->UI_SetLocalRectF(RectT<float>(0, 0, 1, nan)); }},
        {"matrix offset", [&] { v->UI_SetMatrix(ScaleMatrixT<float>(nan, 0, 1, 1)); }},
        {"matrix scale", [&] { v->UI_SetMatrix(ScaleMatrixT<float>(0, 0, 1, inf)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RaisesError(c.call, 105, 25));
        EXPECT_EQ(v->UI_GetLocalRectF(true), RectT<float>(1, 2, 3, 4));
        EXPECT_EQ(v->UI_GetMatrix().xOffset, 5);
        EXPECT_EQ(v->UI_GetMatrix().yScale, 2);
    }
    // A negative size is a view that is not shown, not an error.
    v->UI_SetLocalRectF(RectT<float>(0, 0, -3, 4));
    EXPECT_FALSE(v->UI_IsShown());
}
