// The node tree: child lists and their notifications, ids, disabled
// propagation, coordinate conversions, hit testing and tear-down.
#include "NodeTestSupport.h"
#include "TestSupport.h"

#include <functional>

using namespace zarntest;
using zarnui::ui::UI_Container;
using zarnui::ui::UI_Node;

namespace {

class NodeTree : public ::testing::Test {
protected:
    TestNodeManager manager;
    std::vector<std::string> log;
};

// A plain holder of nodes that is not itself a node.
class Holder : public UI_Container {};

} // namespace

TEST_F(NodeTree, InsertRemoveAndReorderKeepIndicesAndNotify)
{
    TestNodeP root = MakeNode("root"), a = MakeNode("a"), b = MakeNode("b"), c = MakeNode("c");
    root->AttachLog(&log);
    root->ChildPushBack(a);
    root->ChildPushBack(b);
    root->ChildPushBack(c);
    EXPECT_EQ(a->UI_GetIndex(), 0);
    EXPECT_EQ(c->UI_GetIndex(), 2);
    EXPECT_EQ(b->UI_GetParentNode(), root.get());

    root->ChildRemove(intrusive_ptr<UI_Node>(b));
    EXPECT_EQ(ChildIDs(*root), "a c");
    EXPECT_EQ(c->UI_GetIndex(), 1);
    EXPECT_EQ(b->UI_GetIndex(), -1);
    EXPECT_EQ(b->UI_GetParentContainer(), nullptr);

    root->ChildInsert(0u, b);
    EXPECT_EQ(ChildIDs(*root), "b a c");
    EXPECT_EQ(a->UI_GetIndex(), 1);
    TestNodeP d = MakeNode("d");
    root->ChildInsert(root->ChildSize(), d); // an index equal to the size appends
    EXPECT_EQ(ChildIDs(*root), "b a c d");
    EXPECT_EQ(d->UI_GetIndex(), 3);

    // Removing something that is no child changes nothing.
    root->ChildRemove(intrusive_ptr<UI_Node>(MakeNode("stranger")));
    EXPECT_FALSE(root->ChildRequestRemove(MakeNode("stranger")));
    EXPECT_TRUE(root->ChildRequestRemove(d));

    EXPECT_EQ(log, (std::vector<std::string>{"root:added a", "root:added b", "root:added c", "root:removed b",
                                             "root:added b", "root:added d", "root:removed d"}));
}

TEST_F(NodeTree, MoveAndSwapRotateTheRangeAndNotifyOnce)
{
    struct Case {
        const char* name;
        bool swap;
        unsigned from, to;
        const char* order;
    } cases[] = {
        {"move first to last", false, 0, 2, "b c a"},
        {"move last to first", false, 2, 0, "c a b"},
        {"move in place", false, 1, 1, "a b c"},
        {"move middle down", false, 1, 2, "a c b"},
        {"swap ends", true, 0, 2, "c b a"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<std::string> moves; // outlives the tree, which logs into it as it goes
        TestNodeP root = MakeNode("root");
        for (const char* id : {"a", "b", "c"})
            root->ChildPushBack(MakeNode(id));
        root->AttachLog(&moves);
        if (k.swap)
            root->ChildSwapOrder(k.from, k.to);
        else
            root->ChildMove(k.from, k.to);
        EXPECT_EQ(ChildIDs(*root), k.order);
        EXPECT_EQ(moves, std::vector<std::string>{"root:order"});
        for (unsigned i = 0; i < root->ChildSize(); ++i)
            EXPECT_EQ(root->ChildGet(i)->UI_GetIndex(), int(i));
    }
}

TEST_F(NodeTree, IdsAreFoundAmongDirectChildrenOnly)
{
    TestNodeP root = MakeNode("root"), first = MakeNode("twin"), second = MakeNode("twin"), mid = MakeNode("mid");
    root->ChildPushBack(mid);
    root->ChildPushBack(first);
    root->ChildPushBack(second);
    mid->ChildPushBack(MakeNode("grandchild"));
    EXPECT_EQ(root->UI_ChildGetFromID("twin").get(), first.get());
    EXPECT_EQ(root->UI_ChildGetFromID("grandchild"), nullptr);
    EXPECT_EQ(root->UI_ChildGetFromID("Twin"), nullptr); // exact byte comparison
    EXPECT_TRUE(root->UI_ChildFindFromID("none") == root->ChildEnd());
}

TEST_F(NodeTree, DisablingPropagatesAndStopsBelowSelfDisabledNodes)
{
    // root > mid > leaf, root > other
    TestNodeP root = MakeNode("root"), mid = MakeNode("mid"), leaf = MakeNode("leaf"), other = MakeNode("other");
    root->ChildPushBack(mid);
    root->ChildPushBack(other);
    mid->ChildPushBack(leaf);
    for (TestNode* n : {root.get(), mid.get(), leaf.get(), other.get()})
        n->AttachLog(&log);

    mid->UI_SetDisabled(true);
    log.clear();
    root->UI_SetDisabled(true);
    // mid gets the inherited bit; leaf already sees mid as disabled.
    EXPECT_EQ(log, (std::vector<std::string>{"root:disabled", "mid:disabled", "other:disabled"}));
    EXPECT_TRUE(mid->UI_GetStateFlags().IsSet(UI_Node::kStateParentDisabled));
    EXPECT_TRUE(leaf->UI_GetStateFlags().IsSet(UI_Node::kStateParentDisabled));
    EXPECT_FALSE(leaf->UI_GetStateFlags().IsSet(UI_Node::kStateSelfDisabled));

    log.clear();
    root->UI_SetEnabled(true);
    EXPECT_EQ(log, (std::vector<std::string>{"root:disabled", "mid:disabled", "other:disabled"}));
    EXPECT_TRUE(mid->UI_IsDisabled());
    EXPECT_TRUE(leaf->UI_IsDisabled());
    EXPECT_TRUE(other->UI_IsEnabled());

    log.clear();
    root->UI_SetEnabled(true); // no change, no call
    EXPECT_TRUE(log.empty());
}

TEST_F(NodeTree, AddingUnderADisabledParentDisablesTheWholeSubtree)
{
    TestNodeP root = MakeNode("root"), sub = MakeNode("sub"), a = MakeNode("a"), b = MakeNode("b");
    sub->ChildPushBack(a);
    a->ChildPushBack(b);
    root->UI_SetDisabled(true);
    for (TestNode* n : {sub.get(), a.get(), b.get()})
        n->AttachLog(&log);
    root->ChildPushBack(sub);
    EXPECT_EQ(log, (std::vector<std::string>{"sub:disabled", "a:disabled", "b:disabled"}));
    EXPECT_TRUE(b->UI_IsDisabled());

    log.clear();
    root->ChildRemove(intrusive_ptr<UI_Node>(sub)); // leaving the container enables them again
    EXPECT_EQ(log, (std::vector<std::string>{"sub:disabled", "a:disabled", "b:disabled"}));
    EXPECT_TRUE(b->UI_IsEnabled());
}

TEST_F(NodeTree, ConversionsWalkTheParentMatricesUpToAndAboveTheRoot)
{
    // The root's own matrix stands for the window's client origin on screen.
    TestNodeP root = MakeNode("root", RectT<float>(0, 0, 500, 500), ScaleMatrixT<float>(100, 200, 1, 1));
    TestNodeP view = MakeNode("view", RectT<float>(0, 0, 100, 100), ScaleMatrixT<float>(10, 20, 2, 4));
    TestNodeP leaf = MakeNode("leaf", RectT<float>(0, 0, 10, 10), ScaleMatrixT<float>(1, 1, 0.5f, 0.5f));
    root->ChildPushBack(view);
    view->ChildPushBack(leaf);

    // leaf -> view: p * 0.5 + 1; view -> root: p * (2, 4) + (10, 20); root -> screen: + (100, 200)
    const PointT<float> g = leaf->UI_LocalToGlobalF(PointT<float>(4, 8));
    EXPECT_FLOAT_EQ(g.x, (4 * 0.5f + 1) * 2 + 10 + 100);
    EXPECT_FLOAT_EQ(g.y, (8 * 0.5f + 1) * 4 + 20 + 200);
    const PointT<float> back = leaf->UI_GlobalToLocalF(g);
    EXPECT_FLOAT_EQ(back.x, 4);
    EXPECT_FLOAT_EQ(back.y, 8);

    const RectT<float> r = leaf->UI_LocalToGlobalF(RectT<float>(0, 0, 10, 10));
    EXPECT_EQ(r, RectT<float>(112, 224, 10, 20));
    EXPECT_EQ(leaf->UI_GlobalToLocal(RectT<long>(112, 224, 10, 20)), RectT<long>(0, 0, 10, 10));

    const ScaleMatrixT<float> toView = UI_Node::UI_GetSelfToSpecificParentMatrix(*leaf, view.get());
    EXPECT_EQ(toView, ScaleMatrixT<float>(1, 1, 0.5f, 0.5f));
    EXPECT_EQ(UI_Node::UI_GetSelfToSpecificParentMatrix(*leaf, leaf.get()), ScaleMatrixT<float>());
}

TEST_F(NodeTree, LongConversionsRoundHalvesUpward)
{
    TestNodeP root = MakeNode("root", RectT<float>(0, 0, 10, 10), ScaleMatrixT<float>(0, 0, 1, 1));
    TestNodeP half = MakeNode("half", RectT<float>(0, 0, 10, 10), ScaleMatrixT<float>(0, 0, 2, 2));
    root->ChildPushBack(half);
    EXPECT_EQ(half->UI_GlobalToLocal(PointT<long>(-5, 5)), PointT<long>(-2, 3)); // -2.5 and 2.5
    EXPECT_EQ(half->UI_LocalToGlobal(PointT<long>(3, -3)), PointT<long>(6, -6));
}

TEST_F(NodeTree, MatrixErrorsRaiseTheirCodes)
{
    TestNodeP root = MakeNode("root"), flat = MakeNode("flat", RectT<float>(0, 0, 10, 10), ScaleMatrixT<float>(0, 0, 0, 1));
    TestNodeP sibling = MakeNode("sibling");
    root->ChildPushBack(flat);
    root->ChildPushBack(sibling);
    EXPECT_TRUE(RaisesError([&] { flat->UI_GlobalToLocalF(PointT<float>(1, 1)); }, 107, 0));
    EXPECT_TRUE(RaisesError([&] { UI_Node::UI_GetSelfToSpecificParentMatrix(*flat, sibling.get()); }, 103, 7));
    // Hit testing maps into each child and raises on the flat one.
    PointT<float> p(5, 5);
    root->ChildRemove(intrusive_ptr<UI_Node>(sibling));
    EXPECT_TRUE(RaisesError([&] { root->GetChildHit(false, false, &p); }, 107, 0));
}

TEST_F(NodeTree, HitTestingFindsTheFrontMostShownChildUnderThePoint)
{
    TestNodeP root = MakeNode("root", RectT<float>(0, 0, 200, 200));
    TestNodeP back = MakeNode("back", RectT<float>(0, 0, 100, 100));
    TestNodeP front = MakeNode("front", RectT<float>(0, 0, 50, 50), ScaleMatrixT<float>(20, 20, 1, 1));
    TestNodeP inner = MakeNode("inner", RectT<float>(0, 0, 10, 10), ScaleMatrixT<float>(5, 5, 1, 1));
    root->ChildPushBack(back);
    root->ChildPushBack(front);
    front->ChildPushBack(inner);

    struct Case {
        const char* name;
        float x, y;
        bool recurse, skipOS;
        const char* hit; // null: none
        float lx, ly;    // the point in the hit node's coordinates
    } cases[] = {
        {"front wins where they overlap", 30, 30, false, false, "front", 10, 10},
        {"recursion reaches the inner node", 26, 26, true, false, "inner", 1, 1},
        {"left and top edges are inside", 20, 20, false, false, "front", 0, 0},
        {"right edge is outside", 70, 30, false, false, "back", 70, 30},
        {"outside every child", 150, 150, false, false, nullptr, 150, 150},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PointT<float> p(k.x, k.y);
        auto hit = root->GetChildHit(k.recurse, k.skipOS, &p);
        EXPECT_EQ(hit.first, k.hit != nullptr);
        if (hit.first) {
            EXPECT_EQ((*hit.second)->UI_GetNodeID(), k.hit);
        }
        EXPECT_FLOAT_EQ(p.x, k.lx);
        EXPECT_FLOAT_EQ(p.y, k.ly);
    }

    // Hidden nodes are never hit; native receivers only when not skipped.
    front->UI_Hide(true);
    PointT<float> p(30, 30);
    EXPECT_EQ((*root->GetChildHit(false, false, &p).second)->UI_GetNodeID(), "back");
    front->UI_Show(true);
    front->SetReceivesEventsFromOS(true);
    p = PointT<float>(30, 30);
    EXPECT_EQ((*root->GetChildHit(false, true, &p).second)->UI_GetNodeID(), "back");
    p = PointT<float>(30, 30);
    EXPECT_EQ((*root->GetChildHit(false, false, &p).second)->UI_GetNodeID(), "front");
}

TEST_F(NodeTree, NodeChangesBroadcastPreOrder)
{
    TestNodeP root = MakeNode("root"), a = MakeNode("a"), a1 = MakeNode("a1"), b = MakeNode("b");
    root->ChildPushBack(a);
    root->ChildPushBack(b);
    a->ChildPushBack(a1);
    for (TestNode* n : {root.get(), a.get(), a1.get(), b.get()})
        n->AttachLog(&log);
    root->UI_DispatchNodeChange(UI_Node::kShownChanged);
    EXPECT_EQ(log, (std::vector<std::string>{"root:change 3", "a:change 3", "a1:change 3", "b:change 3"}));
}

TEST_F(NodeTree, RootsParentsAndVisibility)
{
    Holder holder;
    TestNodeP root = MakeNode("root"), mid = MakeNode("mid"), leaf = MakeNode("leaf");
    holder.ChildPushBack(root);
    root->ChildPushBack(mid);
    mid->ChildPushBack(leaf);

    EXPECT_EQ(leaf->UI_GetRootNode(), root.get());
    EXPECT_EQ(leaf->UI_GetRootContainer(), &holder);
    EXPECT_EQ(root->UI_GetParentNode(), nullptr); // a plain holder is no parent node
    EXPECT_TRUE(leaf->UI_IsChildOf(*root));
    EXPECT_FALSE(leaf->UI_IsChildOf(*leaf));
    EXPECT_FALSE(root->UI_IsChildOf(*leaf));
    const std::vector<UI_Node*> chain = leaf->UI_GetNodeParents();
    EXPECT_EQ(chain, (std::vector<UI_Node*>{root.get(), mid.get(), leaf.get()}));

    // Visibility needs a parent node all the way up; a root under a holder has none.
    EXPECT_FALSE(root->UI_AreAllParentsVisible());
    EXPECT_FALSE(leaf->UI_AreAllParentsVisible());

    mid->SetReceivesEventsFromOS(true);
    EXPECT_EQ(leaf->UI_GetParentEventRecipientNode(), mid.get());
    EXPECT_EQ(mid->UI_GetParentEventRecipientNode(), nullptr);
}

TEST_F(NodeTree, TearDownReleasesChildrenAndClearsRememberedNodes)
{
    std::vector<std::string> destroyed;
    TestNodeP keep;
    {
        TestNodeP root = MakeNode("root"), a = MakeNode("a"), b = MakeNode("b");
        a->AttachDestroyedLog(&destroyed);
        b->AttachDestroyedLog(&destroyed);
        root->AttachDestroyedLog(&destroyed);
        root->ChildPushBack(a);
        a->ChildPushBack(b);
        keep = b; // the host holds b: it outlives its tree
        manager.SetMouseOverLeafNode(a.get());
        manager.SetKeyboardFocusLeafNode(b.get());
    }
    EXPECT_EQ(destroyed, (std::vector<std::string>{"root", "a"}));
    EXPECT_EQ(keep->UI_GetParentContainer(), nullptr);
    EXPECT_EQ(keep->UI_GetIndex(), -1);
    // a was destroyed: it is gone from the manager. b was deleted from a's
    // list while a was being destroyed, so a's replacement for it is null.
    EXPECT_EQ(manager.GetMouseOverLeafNode(), nullptr);
    EXPECT_EQ(manager.GetKeyboardFocusLeafNode(), nullptr);
    keep.reset();
    EXPECT_EQ(destroyed.back(), "b");
}

TEST_F(NodeTree, DeleteChildrenHandsRememberedNodesToTheContainer)
{
    TestNodeP root = MakeNode("root"), a = MakeNode("a"), b = MakeNode("b");
    root->ChildPushBack(a);
    root->ChildPushBack(b);
    root->AttachLog(&log);
    manager.SetKeyboardFocusLeafNode(b.get());
    manager.SetMouseOverRootNode(a.get());
    root->DeleteChildren();
    EXPECT_EQ(root->ChildSize(), 0u);
    EXPECT_EQ(manager.GetKeyboardFocusLeafNode(), root.get());
    EXPECT_EQ(manager.GetMouseOverRootNode(), root.get());
    EXPECT_EQ(log, (std::vector<std::string>{"root:removed a", "root:removed b"}));
    EXPECT_EQ(a->UI_GetIndex(), -1);
}

TEST_F(NodeTree, DestroyingTheFocusLeafClearsItAndThePreviousLeaf)
{
    TestNodeP other = MakeNode("other");
    {
        TestNodeP leaf = MakeNode("leaf");
        manager.SetKeyboardFocusLeafNode(leaf.get());
    }
    EXPECT_EQ(manager.GetKeyboardFocusLeafNode(), nullptr);
    EXPECT_EQ(manager.GetPreviousKeyboardFocusLeafNode(), nullptr);
}

TEST_F(NodeTree, NotificationThatRemovesASiblingDuringDeleteChildren)
{
    // A container whose removal notification removes the next child too.
    struct Greedy : TestNode {
        Greedy() : TestNode("greedy") {}
        void ChildRemoved(intrusive_ptr<UI_Node> c) override
        {
            TestNode::ChildRemoved(c);
            for (auto it = ChildBegin(); it != ChildEnd(); ++it)
                if ((*it)->UI_GetParentContainer() == this) {
                    ChildRemove(it);
                    break;
                }
        }
    };
    intrusive_ptr<Greedy> g(new Greedy);
    g->AttachLog(&log);
    for (const char* id : {"a", "b", "c"})
        g->ChildPushBack(MakeNode(id));
    log.clear();
    g->DeleteChildren();
    EXPECT_EQ(g->ChildSize(), 0u);
    // Every child is told once.
    EXPECT_EQ(std::count(log.begin(), log.end(), "greedy:removed a"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "greedy:removed b"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "greedy:removed c"), 1);
}

TEST_F(NodeTree, ChildListMisuseIsAContractViolationThatChangesNothing)
{
    // root holds [a, b]; a holds [a1]; other holds [held]; loose is in no list.
    struct Tree {
        TestNodeP root = MakeNode("root"), a = MakeNode("a"), b = MakeNode("b"), a1 = MakeNode("a1");
        TestNodeP other = MakeNode("other"), held = MakeNode("held"), loose = MakeNode("loose");
        Tree()
        {
            root->ChildPushBack(a);
            root->ChildPushBack(b);
            a->ChildPushBack(a1);
            other->ChildPushBack(held);
        }
        std::string Shape() const
        {
            return ChildIDs(*root) + "|" + ChildIDs(*a) + "|" + ChildIDs(*other) + "|" +
                   std::to_string(a->UI_GetIndex()) + std::to_string(b->UI_GetIndex()) +
                   std::to_string(held->UI_GetIndex());
        }
    };
    struct Case {
        const char* name;
        std::function<void(Tree&)> call;
    };
    const Case cases[] = {
        {"push back null", [](Tree& t) { t.root->ChildPushBack(intrusive_ptr<UI_Node>()); }},
        {"insert null", [](Tree& t) { t.root->ChildInsert(0u, intrusive_ptr<UI_Node>()); }},
        {"push back under itself", [](Tree& t) { t.root->ChildPushBack(t.root); }},
        {"push back the root under its grandchild", [](Tree& t) { t.a1->ChildPushBack(t.root); }},
        {"insert the root under its child", [](Tree& t) { t.a->ChildInsert(0u, t.root); }},
        {"insert at an iterator of another list", [](Tree& t) { t.root->ChildInsert(t.a->ChildEnd() + 1, t.loose); }},
        {"insert beyond the end", [](Tree& t) { t.root->ChildInsert(1000u, t.loose); }},
        {"insert into an empty list beyond its end", [](Tree& t) { t.loose->ChildInsert(1u, MakeNode("x")); }},
        {"push back a node another list holds", [](Tree& t) { t.root->ChildPushBack(t.held); }},
        {"insert a node this list holds", [](Tree& t) { t.root->ChildInsert(0u, t.b); }},
        {"move from outside", [](Tree& t) { t.root->ChildMove(5, 0); }},
        {"move to outside", [](Tree& t) { t.root->ChildMove(0, 2); }},
        {"swap with outside", [](Tree& t) { t.a->ChildSwapOrder(0, 7); }},
        {"get outside", [](Tree& t) { t.root->ChildGet(2); }},
        {"get from an empty list", [](Tree& t) { static_cast<const TestNode&>(*t.loose).ChildGet(0); }},
        {"remove at the end iterator", [](Tree& t) { t.root->ChildRemove(t.root->ChildEnd()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree t;
        const std::string before = t.Shape();
        EXPECT_TRUE(RaisesError([&] { c.call(t); }, 105, 25));
        EXPECT_EQ(t.Shape(), before);
        EXPECT_EQ(t.loose->UI_GetParentContainer(), nullptr);
        EXPECT_EQ(t.root->UI_GetParentContainer(), nullptr);
    }
}

TEST_F(NodeTree, AChainUnderANewParentAndANewLeafUnderAChainAreAccepted)
{
    // Both directions of the cycle check: a deep subtree added under a fresh
    // node, and a fresh node added at the bottom of a deep chain.
    TestNodeP top = MakeNode("top"), bottom = top;
    for (int i = 0; i < 200; ++i) {
        TestNodeP n = MakeNode("n");
        bottom->ChildPushBack(n);
        bottom = n;
    }
    TestNodeP fresh = MakeNode("fresh");
    fresh->ChildPushBack(top);
    bottom->ChildPushBack(MakeNode("leaf"));
    EXPECT_EQ(top->UI_GetParentNode(), fresh.get());
    EXPECT_EQ(bottom->ChildSize(), 1u);
    // The old top is below fresh now: fresh may not go under any of it.
    EXPECT_TRUE(RaisesError([&] { bottom->ChildPushBack(fresh); }, 105, 25));
}
