// Trees far deeper than any stack: every walk over a chain of 100,000 nested
// sub-views (building it, hit testing, converting coordinates, telling of a
// change, attaching it to a window and taking it out, disabling it, and
// destroying it) runs on a thread with a 2 MB stack, as a host's thread has.
#include "UI_SubView.h"
#include "HostStack.h"
#include "WindowTestSupport.h"

#include <windows.h>

#include <functional>
#include <string>

using namespace zarntest;
using zarnui::ui::UI_Node;
using zarnui::ui::UI_SubView;

namespace {

const int kDepth = 100000;

struct Counts {
    long changes = 0;
    long disabledChanges = 0;
    long destroyed = 0;
};

// A sub-view that counts what the walks tell it; disabling still invalidates
// it as every node does.
class CountingView : public UI_SubView {
public:
    explicit CountingView(Counts* counts) : mCounts(counts)
    {
        UI_SetLocalRectF(RectT<float>(0, 0, 100, 100));
        UI_Show(true);
    }
    ~CountingView() override { ++mCounts->destroyed; }
    void UI_NodeChanged(NodeChange) override { ++mCounts->changes; }
    void UI_DisabledStateChanged() override
    {
        ++mCounts->disabledChanges;
        UI_SubView::UI_DisabledStateChanged();
    }

private:
    Counts* mCounts;
};

// A window that keeps the bounds of what its tree invalidated (a hidden
// window has no update region to read back).
class InvalidationWindow : public TestWindow {
public:
    RECT invalidated = {0, 0, 0, 0};
    void UI_Invalidate(const RectT<long>* rect) override
    {
        RECT r = rect ? RECT{rect->left, rect->top, rect->Right(), rect->Bottom()} : RECT{0, 0, 200, 150};
        UnionRect(&invalidated, &invalidated, &r);
        TestWindow::UI_Invalidate(rect);
    }
};

} // namespace

TEST(DeepTree, EveryWalkOverAHundredThousandLevelsRunsOnATwoMegabyteStack)
{
    TestNodeManager manager;
    Counts counts;
    struct Seen {
        bool hitLeaf = false;
        PointT<float> hitPoint, global, backToLocal;
        long changesAfterDispatch = 0, changesAfterAttach = 0, disabledAfterDisable = 0;
        bool leafDisabled = false, leafEnabledAgain = false;
        RECT update = {};
        bool leafParentAfterDetach = false;
        long destroyedAtEnd = 0;
    } seen;

    const std::string failure = RunWithTwoMegabyteStack([&] {
        // Built top down, as a builder reads a definition.
        intrusive_ptr<CountingView> root(new CountingView(&counts));
        UI_SubView* leaf = root.get();
        for (int i = 1; i < kDepth; ++i) {
            intrusive_ptr<CountingView> child(new CountingView(&counts));
            leaf->ChildPushBack(child);
            leaf = child.get();
        }

        PointT<float> p(50, 60);
        auto hit = root->GetChildHit(true, false, &p);
        seen.hitLeaf = hit.first && hit.second->get() == leaf;
        seen.hitPoint = p;

        counts.changes = 0;
        root->UI_DispatchNodeChange(UI_Node::kGeometryChanged);
        seen.changesAfterDispatch = counts.changes;

        EnsureWindowClass();
        intrusive_ptr<InvalidationWindow> window(new InvalidationWindow());
        window->Create(RectT<long>(40, 40, 200, 150), WS_POPUP, WS_EX_NOACTIVATE);
        root->UI_SetLocalRectF(RectT<float>(5, 7, 100, 100));
        counts.changes = 0;
        window->ChildPushBack(root);
        seen.changesAfterAttach = counts.changes;

        seen.global = leaf->UI_LocalToGlobalF(PointT<float>(1, 2));
        seen.backToLocal = leaf->UI_GlobalToLocalF(seen.global);

        window->invalidated = RECT{0, 0, 0, 0};
        counts.disabledChanges = 0;
        root->UI_SetDisabled(true);
        seen.disabledAfterDisable = counts.disabledChanges;
        seen.leafDisabled = leaf->UI_IsDisabled();
        seen.update = window->invalidated;
        root->UI_SetDisabled(false);
        seen.leafEnabledAgain = leaf->UI_IsEnabled();

        window->ChildRemove(intrusive_ptr<UI_Node>(root));
        seen.leafParentAfterDetach = leaf->UI_GetParentNode() != nullptr;
        window.reset();

        counts.destroyed = 0;
        root.reset();
        seen.destroyedAtEnd = counts.destroyed;
    });

    ASSERT_EQ(failure, "");
    EXPECT_TRUE(seen.hitLeaf);
    EXPECT_EQ(seen.hitPoint.x, 50);
    EXPECT_EQ(seen.hitPoint.y, 60);
    // Pre-order over every node, once each.
    EXPECT_EQ(seen.changesAfterDispatch, kDepth);
    // Attaching tells the subtree of its new parent and of the window's new child.
    EXPECT_EQ(seen.changesAfterAttach, 2 * kDepth);
    // The window's client area starts at 40, 40 on the screen; the chain at 5, 7 in it.
    EXPECT_EQ(seen.global.x, 46);
    EXPECT_EQ(seen.global.y, 49);
    EXPECT_EQ(seen.backToLocal.x, 1);
    EXPECT_EQ(seen.backToLocal.y, 2);
    EXPECT_EQ(seen.disabledAfterDisable, kDepth);
    EXPECT_TRUE(seen.leafDisabled);
    EXPECT_TRUE(seen.leafEnabledAgain);
    // Every node invalidated its area: the chain's rectangle in the window.
    EXPECT_EQ(seen.update.left, 5);
    EXPECT_EQ(seen.update.top, 7);
    EXPECT_EQ(seen.update.right, 105);
    EXPECT_EQ(seen.update.bottom, 107);
    EXPECT_TRUE(seen.leafParentAfterDetach);
    EXPECT_EQ(seen.destroyedAtEnd, kDepth);
}

TEST(DeepTree, InvalidatingADeepLeafReachesTheWindowInItsCoordinates)
{
    TestNodeManager manager;
    Counts counts;
    RECT update = {};
    const std::string failure = RunWithTwoMegabyteStack([&] {
        EnsureWindowClass();
        intrusive_ptr<InvalidationWindow> window(new InvalidationWindow());
        window->Create(RectT<long>(40, 40, 200, 150), WS_POPUP, WS_EX_NOACTIVATE);
        intrusive_ptr<CountingView> root(new CountingView(&counts));
        window->ChildPushBack(root);
        // Each level one pixel further in, so the leaf's area lands at a
        // place only the whole climb gives.
        UI_SubView* leaf = root.get();
        for (int i = 1; i < kDepth; ++i) {
            intrusive_ptr<CountingView> child(new CountingView(&counts));
            if (i <= 20)
                child->UI_SetLocalRectF(RectT<float>(1, 1, 100 - 2 * float(i), 100 - 2 * float(i)));
            else
                child->UI_SetLocalRectF(RectT<float>(0, 0, 60, 60));
            leaf->ChildPushBack(child);
            leaf = child.get();
        }
        window->invalidated = RECT{0, 0, 0, 0};
        const RectT<long> part(2, 3, 4, 5);
        leaf->UI_Invalidate(&part);
        update = window->invalidated;
        window->ChildRemove(intrusive_ptr<UI_Node>(root));
    });
    ASSERT_EQ(failure, "");
    EXPECT_EQ(update.left, 22);
    EXPECT_EQ(update.top, 23);
    EXPECT_EQ(update.right, 26);
    EXPECT_EQ(update.bottom, 28);
}

TEST(DeepTree, VisibilityIsAskedUpAHundredThousandLevelsThroughAWindowsOwnAnswer)
{
    TestNodeManager manager;
    // A top that answers for itself as a window does; halfway down a node
    // that answers as a window too, asking its own parent.
    struct Top : TestNode {
        Top() : TestNode("top") {}
        bool UI_AreAllParentsVisible() const override { return UI_IsShown(); }
    };
    struct Middle : TestNode {
        Middle() : TestNode("middle") {}
        bool UI_AreAllParentsVisible() const override
        {
            const UI_Node* parent = UI_GetParentNode();
            return UI_IsShown() && (!parent || parent->UI_AreAllParentsVisible());
        }
    };
    bool visible = false, hiddenAbove = true, hiddenTop = true;
    const std::string failure = RunWithTwoMegabyteStack([&] {
        intrusive_ptr<TestNode> top(new Top);
        TestNode* leaf = top.get();
        TestNode* above = nullptr;
        for (int i = 1; i < kDepth; ++i) {
            intrusive_ptr<TestNode> child(i == kDepth / 2 ? static_cast<TestNode*>(new Middle) : new TestNode("n"));
            leaf->ChildPushBack(child);
            leaf = child.get();
            if (i == kDepth / 4)
                above = leaf;
        }
        visible = leaf->UI_AreAllParentsVisible();
        above->UI_Show(false);
        hiddenAbove = leaf->UI_AreAllParentsVisible();
        above->UI_Show(true);
        top->UI_Show(false);
        hiddenTop = leaf->UI_AreAllParentsVisible();
    });
    ASSERT_EQ(failure, "");
    EXPECT_TRUE(visible);
    EXPECT_FALSE(hiddenAbove);
    EXPECT_FALSE(hiddenTop);
}
