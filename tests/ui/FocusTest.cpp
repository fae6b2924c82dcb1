// Keyboard focus: gaining and losing it, the flags on the focus chain and
// their announcements, Tab navigation, modal windows and grouping.
#include "EventTestSupport.h"
#include "TestSupport.h"

using namespace zarntest;
using zarnui::ui::UI_Node;
using zarnui::ui::UI_NodeManager;
using zarnui::ui::OS_Window;

namespace {

class Focus : public ::testing::Test {
protected:
    // root > group > {a, b}; root > c
    Focus()
    {
        root = TimerRootP(new TimerRoot);
        group = MakeEventNode("group");
        a = MakeEventNode("a");
        b = MakeEventNode("b");
        c = MakeEventNode("c");
        root->ChildPushBack(group);
        root->ChildPushBack(c);
        group->ChildPushBack(a);
        group->ChildPushBack(b);
        for (EventNode* n : All()) {
            n->AttachLog(&log);
            n->SetWantsFocus(n != group.get() && n != root.get());
        }
    }
    std::vector<EventNode*> All() { return {root.get(), group.get(), a.get(), b.get(), c.get()}; }
    // The ids of the nodes whose focus flag is set.
    std::string Flagged()
    {
        std::string out;
        for (EventNode* n : All())
            if (n->UI_HasKeyboardFocus(false))
                out += (out.empty() ? "" : " ") + n->UI_GetNodeID();
        return out;
    }
    std::string Leaf()
    {
        UI_Node* leaf = UI_Node::UI_GetKeyboardFocusLeafNode();
        return leaf ? leaf->UI_GetNodeID() : "none";
    }

    TestNodeManager manager;
    std::vector<std::string> log;
    TimerRootP root;
    EventNodeP group, a, b, c;
};

} // namespace

TEST_F(Focus, GainingSetsTheChainAndAnnouncesTheChangedNodes)
{
    EXPECT_TRUE(a->UI_GainKeyboardFocus());
    EXPECT_EQ(Flagged(), "root group a");
    EXPECT_TRUE(a->UI_HasKeyboardFocus(true));
    EXPECT_FALSE(group->UI_HasKeyboardFocus(true));

    // Between siblings: only the old sibling's flag goes; common ancestors are not announced.
    log.clear();
    EXPECT_TRUE(b->UI_GainKeyboardFocus());
    EXPECT_EQ(Flagged(), "root group b");
    EXPECT_EQ(log, (std::vector<std::string>{"a:clearOSFocus", "b:setOSFocus", "a:focusChanged", "b:focusChanged"}));

    // Gaining it again changes nothing and still answers true.
    log.clear();
    EXPECT_TRUE(b->UI_GainKeyboardFocus());
    EXPECT_TRUE(log.empty());
}

TEST_F(Focus, ANodeThatDoesNotWantFocusPassesItUp)
{
    c->SetWantsFocus(false);
    root->SetWantsFocus(true);
    EXPECT_FALSE(c->UI_GainKeyboardFocus());
    EXPECT_EQ(Leaf(), "root");
    EXPECT_EQ(Flagged(), "root");
}

TEST_F(Focus, FromAContainerToItsOwnChildTheContainerKeepsItsFlag)
{
    group->SetWantsFocus(true);
    group->UI_GainKeyboardFocus();
    log.clear();
    a->UI_GainKeyboardFocus();
    EXPECT_EQ(Flagged(), "root group a");
    EXPECT_EQ(log, (std::vector<std::string>{"group:clearOSFocus", "a:setOSFocus", "group:focusChanged",
                                             "a:focusChanged"}));
    EXPECT_EQ(UI_Node::UI_GetPreviousKeyboardFocusNode(), group.get());
}

TEST_F(Focus, LosingMovesToTheNearestWillingAncestorOrClearsTheChain)
{
    a->UI_GainKeyboardFocus();
    a->UI_LoseKeyboardFocus();
    // Nothing above wants it: the flags go from a down and the leaf becomes its parent.
    EXPECT_EQ(Leaf(), "group");
    EXPECT_EQ(Flagged(), "root group");
    root->UI_LoseKeyboardFocus(); // from the chain's root: nothing is left
    EXPECT_EQ(Leaf(), "none");
    EXPECT_EQ(Flagged(), "");

    group->SetWantsFocus(true);
    a->UI_GainKeyboardFocus();
    a->UI_LoseKeyboardFocus();
    EXPECT_EQ(Leaf(), "group");
    EXPECT_EQ(Flagged(), "root group");

    // A node that is not on the chain changes nothing.
    c->UI_UpdateKeyboardFocusStateDueToLoss();
    EXPECT_EQ(Leaf(), "group");
}

TEST_F(Focus, TabMovesThroughTheTreeSkippingDisabledAndHiddenNodesAndWraps)
{
    // root > group > {a, b}; root > c; plus d (disabled) and e (hidden) in group
    EventNodeP d = MakeEventNode("d"), e = MakeEventNode("e");
    d->SetWantsFocus(true);
    e->SetWantsFocus(true);
    d->UI_SetDisabled(true);
    e->UI_Hide(true);
    group->ChildInsert(1u, d); // a d b
    group->ChildPushBack(e);   // a d b e

    struct Step {
        const char* from;
        unsigned char mods;
        const char* to;
    } steps[] = {
        {"a", 0, "b"},      // d is disabled
        {"b", 0, "c"},      // e is hidden; the search climbs out of group
        {"c", 0, "a"},      // wraps around inside the root
        {"a", 2, "c"},      // Shift+Tab runs backward and wraps
        {"c", 2, "b"},
        {"b", 8, "c"},      // Caps Lock is ignored
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.from) + " -> " + s.to);
        EventNode* from = s.from[0] == 'a' ? a.get() : s.from[0] == 'b' ? b.get() : c.get();
        from->UI_GainKeyboardFocus();
        EXPECT_TRUE(from->UI_DoAdvanceKeyboardFocus(from, KeyDown(VK_TAB, s.mods)));
        EXPECT_EQ(Leaf(), s.to);
    }
    // Control+Tab and key-ups are not focus moves.
    EXPECT_FALSE(a->UI_DoAdvanceKeyboardFocus(a.get(), KeyDown(VK_TAB, 4)));
    EXPECT_FALSE(a->UI_DoAdvanceKeyboardFocus(
        a.get(), KeyboardEvent(KeyboardEvent::kActionKeyUp, 0, VK_TAB, 0, false, zarnui::ui::OS_Event())));
}

TEST_F(Focus, TabWithNoOtherFocusableNodeComesBackToTheStart)
{
    b->SetWantsFocus(false);
    c->SetWantsFocus(false);
    a->UI_GainKeyboardFocus();
    EXPECT_FALSE(zarnui::ui::UI_AdvanceFocus(true, a->UI_GetIndex(), group.get()));
    EXPECT_EQ(Leaf(), "a");
}

TEST_F(Focus, AContainerThatRefusesAdvancingKeepsTabInside)
{
    struct Fence : EventNode {
        Fence() : EventNode("fence") {}
        bool AllowFocusToAdvanceFromChildren() const override { return false; }
    };
    intrusive_ptr<Fence> fence(new Fence);
    EventNodeP x = MakeEventNode("x"), y = MakeEventNode("y");
    x->SetWantsFocus(true);
    y->SetWantsFocus(true);
    root->ChildPushBack(fence);
    fence->ChildPushBack(MakeEventNode("inner"));
    intrusive_ptr<UI_Node> inner = fence->ChildGet(0);
    static_cast<EventNode*>(inner.get())->ChildPushBack(x);
    static_cast<EventNode*>(inner.get())->ChildPushBack(y);
    // From the last child of inner the search may not climb past the fence:
    // it wraps to the first focusable node inside the fence.
    y->UI_GainKeyboardFocus();
    y->UI_DoAdvanceKeyboardFocus(y.get(), KeyDown(VK_TAB));
    EXPECT_EQ(Leaf(), "x");
}

TEST_F(Focus, AdvancingInANullContainerIsAContractViolation)
{
    EXPECT_TRUE(RaisesError([] { zarnui::ui::UI_AdvanceFocus(true, 0, nullptr); }, 105, 25));
}

TEST_F(Focus, ModalWindowsRestoreTheFocusTheySaved)
{
    OS_Window* w1 = reinterpret_cast<OS_Window*>(0x1000); // only compared, never called
    OS_Window* w2 = reinterpret_cast<OS_Window*>(0x2000);
    a->UI_GainKeyboardFocus();
    {
        UI_NodeManager::SetModalWindow m1(&manager, w1);
        b->UI_GainKeyboardFocus();
        manager.PushModalWindow(w2);
        manager.PushModalWindow(w2); // already on top: no second entry
        c->UI_GainKeyboardFocus();
        manager.PopModalWindow(w1); // not on top: nothing
        EXPECT_EQ(manager.GetModalWindow(), w2);
        manager.PopModalWindow(w2);
        EXPECT_EQ(Leaf(), "b");
        EXPECT_EQ(manager.GetModalWindow(), w1);
    }
    EXPECT_EQ(Leaf(), "a");
    EXPECT_FALSE(manager.HasModalWindow());

    // A modal entry whose saved leaf was destroyed clears the focus when popped.
    EventNodeP temp = MakeEventNode("temp");
    temp->SetWantsFocus(true);
    root->ChildPushBack(temp);
    temp->UI_GainKeyboardFocus();
    manager.PushModalWindow(w1);
    root->ChildRemove(intrusive_ptr<UI_Node>(temp));
    temp.reset();
    EXPECT_EQ(Leaf(), "none");
    manager.PopModalWindow(w1);
    EXPECT_EQ(Leaf(), "none");
}

TEST_F(Focus, GroupingAnnouncesOnlyTheFinalStateOnce)
{
    a->UI_GainKeyboardFocus();
    log.clear();
    {
        UI_NodeManager::GroupingFocusChanges grouping(&manager, true);
        EXPECT_TRUE(manager.IsGroupingFocusChanges());
        log.clear();
        b->UI_GainKeyboardFocus();
        c->UI_GainKeyboardFocus();
        EXPECT_EQ(Leaf(), "c"); // the pointer follows ...
        EXPECT_TRUE(log.empty()); // ... but nothing is announced
        {
            UI_NodeManager::GroupingFocusChanges nested(&manager, false); // does nothing
        }
        EXPECT_TRUE(manager.IsGroupingFocusChanges());
    }
    // restoreFocus: the remembered node, a, is shown and gets the focus back.
    EXPECT_EQ(Leaf(), "a");
    EXPECT_EQ(Flagged(), "root group a");
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:focusChanged"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "b:focusChanged"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "c:focusChanged"), 0);

    // Without restoring, the last leaf wins; a hidden remembered node is passed over.
    {
        UI_NodeManager::GroupingFocusChanges grouping(&manager, true);
        a->UI_Hide(true);
        b->UI_GainKeyboardFocus();
    }
    EXPECT_EQ(Leaf(), "b");
    EXPECT_EQ(Flagged(), "root group b");
}

TEST_F(Focus, ActivationRestoresOrClearsTheWindowsFocus)
{
    root->SetWantsFocus(true);
    a->UI_GainKeyboardFocus();
    root->UI_ActivationChanged(UI_Node::kDeactivated);
    EXPECT_EQ(Leaf(), "none");
    EXPECT_EQ(Flagged(), "");
    root->UI_ActivationChanged(UI_Node::kActivated);
    EXPECT_EQ(Leaf(), "root");
}
