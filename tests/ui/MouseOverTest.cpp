// Mouse-over tracking and node tooltips on plain trees.
#include "EventTestSupport.h"
#include "TestSupport.h"
#include "UI_ToolTipFactory.h"

using namespace zarntest;
using zarnui::ui::UI_Node;
using zarnui::ui::UI_NodeManager;
using zarnui::ui::UI_ToolTipManager;

namespace {

// Plain trees have no native window for the platform's tip control.
intrusive_ptr<zarnui::ui::UI_ToolTip> MakePlainTip(const zarnui::UTF16String& text, const UI_Node* owner)
{
    return intrusive_ptr<zarnui::ui::UI_ToolTip>(new zarnui::ui::UI_ToolTip(text, owner));
}

class MouseOver : public ::testing::Test {
protected:
    // root (400x400) > parent (0,0,200,200) > {a (0,0,50,50), b (100,0,50,50)}
    MouseOver()
    {
        root = TimerRootP(new TimerRoot);
        parent = MakeEventNode("parent", RectT<float>(0, 0, 200, 200));
        a = MakeEventNode("a", RectT<float>(0, 0, 50, 50));
        b = MakeEventNode("b", RectT<float>(100, 0, 50, 50));
        root->ChildPushBack(parent);
        parent->ChildPushBack(a);
        parent->ChildPushBack(b);
        for (EventNode* n : {static_cast<EventNode*>(root.get()), parent.get(), a.get(), b.get()})
            n->AttachLog(&log);
    }
    void MoveTo(float x, float y) { root->UI_UpdateMouseOverState(Mouse(MouseEvent::kActionMouseOver, x, y)); }
    std::string Leaf()
    {
        UI_Node* leaf = UI_Node::UI_GetMouseOverLeafNode();
        return leaf ? leaf->UI_GetNodeID() : "none";
    }
    UI_ToolTipManager& Tips() { return *manager.GetToolTipManager(); }

    zarnui::ui::ScToolTipFactory plainTips{&MakePlainTip};
    TestNodeManager manager;
    std::vector<std::string> log;
    TimerRootP root;
    EventNodeP parent, a, b;
};

} // namespace

TEST_F(MouseOver, EnterAndLeaveInTheOrderOfTheChains)
{
    MoveTo(10, 10);
    EXPECT_EQ(Leaf(), "a");
    EXPECT_EQ(log, (std::vector<std::string>{"root:overChanged", "parent:overChanged", "a:overChanged"}));
    for (EventNode* n : {static_cast<EventNode*>(root.get()), parent.get(), a.get()})
        EXPECT_TRUE(n->UI_IsMouseOver(false));
    EXPECT_TRUE(a->UI_IsMouseOver(true));
    EXPECT_FALSE(parent->UI_IsMouseOver(true));

    // To the sibling: a gets the mouse-over event and loses its flag; the parent is not told.
    log.clear();
    MoveTo(110, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"a:mouse a 110,10 over", "a:overChanged", "b:overChanged"}));
    EXPECT_FALSE(a->UI_IsMouseOver(false));

    // Up into the parent: b leaves; the parent, now the leaf, is announced but keeps its flag.
    log.clear();
    MoveTo(170, 150);
    EXPECT_EQ(Leaf(), "parent");
    EXPECT_EQ(log, (std::vector<std::string>{"b:mouse b 170,150 over", "b:overChanged", "parent:overChanged"}));
    EXPECT_TRUE(parent->UI_IsMouseOver(true));

    // Down into a child: the parent is announced, keeps its flag and gets no event.
    log.clear();
    MoveTo(10, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"parent:overChanged", "a:overChanged"}));
}

TEST_F(MouseOver, HiddenNodesAreNeverTheLeafButNativeWindowsAre)
{
    a->UI_Hide(true);
    MoveTo(10, 10);
    EXPECT_EQ(Leaf(), "parent");
    a->UI_Show(true);
    a->SetReceivesEventsFromOS(true);
    MoveTo(10, 10);
    EXPECT_EQ(Leaf(), "a");
}

TEST_F(MouseOver, ExitingANodeClearsItsPartOfTheChain)
{
    MoveTo(10, 10);
    log.clear();
    MouseEvent exit = Mouse(MouseEvent::kActionMove, -1, -1);
    UI_Node::UI_MouseExited(&exit, parent.get());
    EXPECT_EQ(Leaf(), "root");
    EXPECT_EQ(log, (std::vector<std::string>{"parent:mouse parent -1,-1", "a:mouse a -1,-1", "parent:overChanged",
                                             "a:overChanged"}));
    EXPECT_FALSE(a->UI_IsMouseOver(false));
    EXPECT_TRUE(root->UI_IsMouseOver(true));

    // While updates are suspended nothing changes.
    UI_NodeManager::SuspendMouseOverUpdates suspend(&manager);
    MoveTo(110, 10);
    EXPECT_EQ(Leaf(), "root");
}

TEST_F(MouseOver, ATooltipIsDueAfterTheDelayAndGoesAfterTheDisplayTime)
{
    a->UI_SetToolTip(zarncore::utility::UTF8to16("Alpha"));
    MoveTo(10, 10);
    // Scheduled: the delay timer runs on the owner, nothing shown yet.
    zarnui::ui::UI_NodeTimerData* timer = root->Find(a.get(), -1);
    ASSERT_NE(timer, nullptr);
    EXPECT_FLOAT_EQ(timer->GetPeriod(), 0.75f);
    EXPECT_EQ(Tips().GetDisplayedTip(), nullptr);

    EXPECT_TRUE(root->Fire(a.get(), -1)); // the delay is over
    ASSERT_NE(Tips().GetDisplayedTip(), nullptr);
    EXPECT_TRUE(Tips().OwnerOfDisplayedTip(a.get()));
    EXPECT_EQ(zarncore::utility::UTF16to8(Tips().GetDisplayedTip()->GetText()), "Alpha");
    EXPECT_FLOAT_EQ(root->Find(a.get(), -1)->GetPeriod(), 5.0f);

    // Setting the same text again leaves the shown tip alone.
    const zarnui::ui::UI_ToolTip* shown = Tips().GetDisplayedTip();
    a->UI_SetToolTip(zarncore::utility::UTF8to16("Alpha"));
    EXPECT_EQ(Tips().GetDisplayedTip(), shown);

    EXPECT_TRUE(root->Fire(a.get(), -1)); // the display time is over
    EXPECT_EQ(Tips().GetDisplayedTip(), nullptr);

    // Moving on to a node without a tip right after: the next tip has no delay.
    b->UI_SetToolTip(zarncore::utility::UTF8to16("Beta"));
    MoveTo(110, 10);
    ASSERT_NE(root->Find(b.get(), -1), nullptr);
    EXPECT_FLOAT_EQ(root->Find(b.get(), -1)->GetPeriod(), 0.0f);
}

TEST_F(MouseOver, ALeafWithoutATipUsesAnAncestorThatShowsTipsForChildren)
{
    struct Lender : EventNode {
        Lender() : EventNode("lender", RectT<float>(0, 0, 400, 400)) {}
        bool UI_DisplaysToolTipForChild(const UI_Node*) const override { return true; }
    };
    intrusive_ptr<Lender> lender(new Lender);
    EventNodeP child = MakeEventNode("child", RectT<float>(300, 300, 50, 50));
    root->ChildPushBack(lender);
    lender->ChildPushBack(child);
    lender->UI_SetToolTip(zarncore::utility::UTF8to16("Lent"));
    // Over the lender itself its delay timer starts ...
    MoveTo(250, 250);
    ASSERT_NE(root->Find(lender.get(), -1), nullptr);
    // ... over its child the leaf's own empty text disposes, but the
    // lender's timer still shows its tip when it fires.
    MoveTo(310, 310);
    EXPECT_EQ(Leaf(), "child");
    EXPECT_TRUE(root->Fire(lender.get(), -1));
    EXPECT_TRUE(Tips().OwnerOfDisplayedTip(lender.get()));
}

TEST_F(MouseOver, SuspensionAndCapturesKeepTipsAway)
{
    a->UI_SetToolTip(zarncore::utility::UTF8to16("Alpha"));
    MoveTo(10, 10);
    root->Fire(a.get(), -1);
    ASSERT_NE(Tips().GetDisplayedTip(), nullptr);
    {
        zarnui::ui::UI_SuspendToolTips suspend;
        EXPECT_EQ(Tips().GetDisplayedTip(), nullptr); // taken away at once
        EXPECT_FALSE(Tips().GetTipsEnabled());
        Tips().DisplayTip(zarncore::utility::UTF8to16("x"), a.get());
        EXPECT_EQ(Tips().GetDisplayedTip(), nullptr);
    }
    EXPECT_TRUE(Tips().GetTipsEnabled());

    // While a capture runs no node's tip is chosen.
    struct Quiet : zarnui::ui::InputCapture {
        using InputCapture::InputCapture;
    };
    manager.BeginInputCapture(intrusive_ptr<Quiet>(new Quiet(b, Mouse(MouseEvent::kActionDown, 0, 0))));
    MoveTo(110, 10);
    EXPECT_EQ(Tips().GetDisplayedTip(), nullptr);
    EXPECT_EQ(root->Find(b.get(), -1), nullptr);
    manager.EndInputCapture(true);
}

TEST(ToolTipManager, DisplayTimeGrowsWithTheText)
{
    struct Case {
        size_t length;
        double seconds;
    } cases[] = {{0, 5}, {50, 5}, {51, 10}, {100, 10}, {101, 20}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.length);
        EXPECT_EQ(UI_ToolTipManager::GetDisplayTime(zarnui::UTF16String(k.length, 'x')), k.seconds);
    }
}

TEST_F(MouseOver, DestroyingTheLeafDisposesItsTip)
{
    a->UI_SetToolTip(zarncore::utility::UTF8to16("Alpha"));
    MoveTo(10, 10);
    root->Fire(a.get(), -1);
    ASSERT_TRUE(Tips().OwnerOfDisplayedTip(a.get()));
    parent->ChildRemove(intrusive_ptr<UI_Node>(a));
    a.reset();
    EXPECT_EQ(Tips().GetDisplayedTip(), nullptr);
    EXPECT_EQ(Leaf(), "none");
}
