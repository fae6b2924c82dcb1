// Routing of mouse, cursor and keyboard events through plain node trees,
// input captures and node timers.
#include "EventTestSupport.h"
#include "TestSupport.h"

using namespace zarntest;
using zarnui::ui::InputCapture;
using zarnui::ui::UI_Node;
using zarnui::ui::UI_NodeManager;

namespace {

// root (0,0,400,400) > panel > button; root > overlay, every node logging.
struct RoutingTree {
    RoutingTree()
    {
        // root (0,0,400,400) > panel (offset 10,10) > button (offset 5,5, 50x50); root > overlay
        root = TimerRootP(new TimerRoot);
        panel = MakeEventNode("panel", RectT<float>(0, 0, 200, 200), ScaleMatrixT<float>(10, 10, 1, 1));
        button = MakeEventNode("button", RectT<float>(0, 0, 50, 50), ScaleMatrixT<float>(5, 5, 1, 1));
        overlay = MakeEventNode("overlay", RectT<float>(300, 300, 50, 50));
        root->ChildPushBack(panel);
        root->ChildPushBack(overlay);
        panel->ChildPushBack(button);
        for (EventNode* n : {static_cast<EventNode*>(root.get()), panel.get(), button.get(), overlay.get()})
            n->AttachLog(&log);
    }

    TestNodeManager manager;
    std::vector<std::string> log;
    TimerRootP root;
    EventNodeP panel, button, overlay;
};

class EventRouting : public ::testing::Test, public RoutingTree {};

// A capture that logs what it receives and answers as told.
class LoggingCapture : public InputCapture {
public:
    LoggingCapture(intrusive_ptr<UI_Node> node, const MouseEvent& initial, std::vector<std::string>* log)
        : InputCapture(node, initial), mLog(log)
    {
    }
    bool handlesMouse = false;
    bool handlesKeys = false;
    bool handlesTimers = false;

protected:
    void Begin() override { mLog->push_back("capture:begin"); }
    void End() override { mLog->push_back(HasBeenCancelled() ? "capture:end cancelled" : "capture:end"); }
    bool DoMouseEvent(const MouseEvent& e) override
    {
        mLog->push_back("capture:mouse " + Fmt(e.GetPosition().x) + "," + Fmt(e.GetPosition().y));
        return handlesMouse;
    }
    bool DoKeyboardEvent(const KeyboardEvent&) override
    {
        mLog->push_back("capture:key");
        return handlesKeys;
    }
    bool DoCursor(const PointT<float>&, zarnui::Flags<unsigned char>) override
    {
        mLog->push_back("capture:cursor");
        return true;
    }
    bool DoTimerNotify(long id) override
    {
        mLog->push_back("capture:timer " + std::to_string(id));
        return handlesTimers;
    }

private:
    std::vector<std::string>* mLog;
};

} // namespace

TEST_F(EventRouting, MouseEventsGoToTheDeepestNodeThenUpTheChain)
{
    struct Case {
        const char* name;
        std::function<void(RoutingTree&)> setup;
        float x, y;
        bool handled;
        std::vector<std::string> expected;
    } cases[] = {
        {"nobody handles: leaf, then ancestors, each in its own coordinates", [](RoutingTree&) {}, 20, 25, false,
         {"button:mouse button 5,10", "panel:mouse button 10,15", "root:mouse button 20,25"}},
        {"the leaf handles", [](RoutingTree& t) { t.button->handlesMouse = true; }, 20, 25, true,
         {"button:mouse button 5,10"}},
        {"a disabled target is passed over", [](RoutingTree& t) { t.button->UI_SetDisabled(true); }, 20, 25,
         false, {"panel:mouse button 10,15", "root:mouse button 20,25"}},
        {"a preview node sees it first with no target, then again on the way up",
         [](RoutingTree& t) { t.panel->UI_SetStateFlags(UI_Node::kStatePreviewChildEvents); }, 20, 25, false,
         {"panel:mouse null 10,15", "button:mouse button 5,10", "panel:mouse button 10,15",
          "root:mouse button 20,25"}},
        {"a preview node that handles hides it from its children",
         [](RoutingTree& t) {
             t.panel->UI_SetStateFlags(UI_Node::kStatePreviewChildEvents);
             t.panel->handlesMouse = true;
         },
         20, 25, true, {"panel:mouse null 10,15"}},
        {"the front-most of overlapping siblings wins, its siblings are skipped",
         [](RoutingTree& t) { t.overlay->UI_SetLocalRectF(RectT<float>(0, 0, 100, 100)); }, 20, 25, false,
         {"overlay:mouse overlay 20,25", "root:mouse overlay 20,25"}},
        {"a point on no child goes to the root", [](RoutingTree&) {}, 390, 390, false,
         {"root:mouse root 390,390"}},
    };
    for (Case& k : cases) {
        SCOPED_TRACE(k.name);
        RoutingTree t;
        k.setup(t);
        t.log.clear();
        EXPECT_EQ(t.root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionDown, k.x, k.y), true), k.handled);
        EXPECT_EQ(t.log, k.expected);
    }
}

TEST_F(EventRouting, FiltersLookOnceRightBeforeTheTarget)
{
    EventNodeP filter = MakeEventNode("filter");
    filter->AttachLog(&log);
    filter->UI_SetDisabled(true); // filters are called whatever their own state
    UI_NodeManager::AddAndRemoveMouseEventFilterNode scope(&manager, filter.get());
    button->UI_SetDisabled(true);
    log.clear();
    root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionDown, 20, 25), true);
    EXPECT_EQ(log, (std::vector<std::string>{"filter:pre button 5,10", "panel:mouse button 10,15",
                                             "root:mouse button 20,25"}));
    filter->handlesPreMouse = true;
    log.clear();
    EXPECT_TRUE(root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionDown, 20, 25), true));
    EXPECT_EQ(log, std::vector<std::string>{"filter:pre button 5,10"});
}

TEST_F(EventRouting, KeyboardEventsClimbFromTheFocusLeaf)
{
    panel->UI_SetDisabled(true);
    button->UI_SetDisabled(false);
    log.clear();
    // panel is disabled itself, so button is disabled through it: only root answers.
    EXPECT_FALSE(UI_Node::UI_DispatchKeyboardEvent(button.get(), KeyDown(VK_F5)));
    EXPECT_EQ(log, std::vector<std::string>{"root:key button"});

    panel->UI_SetDisabled(false);
    panel->charsToParent = false;
    log.clear();
    // A character stops at the first node that keeps characters, handled or not ...
    EXPECT_FALSE(UI_Node::UI_DispatchKeyboardEvent(button.get(), Char('x')));
    EXPECT_EQ(log, (std::vector<std::string>{"button:key button", "panel:key button"}));
    log.clear();
    // ... while a key-down climbs to the top.
    UI_Node::UI_DispatchKeyboardEvent(button.get(), KeyDown(VK_F5));
    EXPECT_EQ(log, (std::vector<std::string>{"button:key button", "panel:key button", "root:key button"}));

    EventNodeP filter = MakeEventNode("filter");
    filter->AttachLog(&log);
    filter->handlesPreKeys = true;
    UI_NodeManager::AddAndRemoveKeyboardEventFilterNode scope(&manager, filter.get());
    log.clear();
    EXPECT_TRUE(UI_Node::UI_DispatchKeyboardEvent(button.get(), KeyDown(VK_F5)));
    EXPECT_EQ(log, std::vector<std::string>{"filter:prekey button"});
}

TEST_F(EventRouting, CursorRequestsFollowTheMouseRouteWithoutFilters)
{
    EventNodeP filter = MakeEventNode("filter");
    UI_NodeManager::AddAndRemoveMouseEventFilterNode scope(&manager, filter.get());
    panel->handlesCursor = true;
    button->UI_SetDisabled(true); // no disabled check for cursors
    log.clear();
    EXPECT_TRUE(root->UI_DispatchCursor(PointT<float>(20, 25), 0, true));
    EXPECT_EQ(log, (std::vector<std::string>{"button:cursor button 5,10", "panel:cursor button 10,15"}));
}

TEST_F(EventRouting, ACaptureTakesEveryEventUntilItsButtonIsReleased)
{
    intrusive_ptr<LoggingCapture> capture(
        new LoggingCapture(button, Mouse(MouseEvent::kActionDown, 5, 5), &log));
    manager.BeginInputCapture(capture);
    EXPECT_EQ(manager.GetActiveInputCapture(button.get()), capture);
    EXPECT_EQ(manager.GetActiveInputCapture(panel.get()), nullptr);

    log.clear();
    // A click far from the button reaches the capture only, in the button's coordinates.
    EXPECT_TRUE(root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionMove, 300, 300), true));
    EXPECT_EQ(log, (std::vector<std::string>{"capture:cursor", "capture:mouse 285,285"}));

    // Releasing another button does not end it; releasing its own does.
    root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionUp, 20, 20, /*button*/ 4), true);
    EXPECT_TRUE(manager.HasInputCapture());
    log.clear();
    root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionUp, 20, 20, 1), true);
    EXPECT_EQ(log, (std::vector<std::string>{"capture:cursor", "capture:mouse 5,5", "capture:end"}));
    EXPECT_FALSE(manager.HasInputCapture());
}

TEST_F(EventRouting, EscapeCancelsACaptureAndANewCaptureCancelsTheRunningOne)
{
    struct Case {
        const char* name;
        unsigned char mods;
        bool handlesKeys;
        bool cancelled;
    } cases[] = {
        {"Escape cancels", 0, false, true},
        {"Escape with Caps Lock cancels", 8, false, true},
        {"Shift+Escape does not", 2, false, false},
        {"a capture that handles Escape is not cancelled", 0, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        log.clear();
        intrusive_ptr<LoggingCapture> c(new LoggingCapture(button, Mouse(MouseEvent::kActionDown, 5, 5), &log));
        c->handlesKeys = k.handlesKeys;
        manager.BeginInputCapture(c);
        // No keyboard event reaches the tree while it lasts.
        EXPECT_TRUE(UI_Node::UI_DispatchKeyboardEvent(button.get(), KeyDown(VK_ESCAPE, k.mods)));
        EXPECT_EQ(std::count(log.begin(), log.end(), "button:key button"), 0);
        EXPECT_EQ(manager.HasInputCapture(), !k.cancelled);
        if (k.cancelled) {
            EXPECT_EQ(log.back(), "capture:end cancelled");
        }
        manager.EndInputCapture(true);
    }

    log.clear();
    intrusive_ptr<LoggingCapture> first(new LoggingCapture(button, Mouse(MouseEvent::kActionDown, 5, 5), &log));
    intrusive_ptr<LoggingCapture> second(new LoggingCapture(panel, Mouse(MouseEvent::kActionDown, 5, 5), &log));
    manager.BeginInputCapture(first);
    manager.BeginInputCapture(second);
    EXPECT_TRUE(first->HasBeenCancelled());
    EXPECT_EQ(manager.GetInputCapture(), second);
    EXPECT_EQ(log, (std::vector<std::string>{"capture:begin", "capture:end cancelled", "capture:begin"}));

    // Cancel() hides the capture at once; the manager still ends it later.
    second->Cancel();
    EXPECT_TRUE(manager.HasInputCapture());
    EXPECT_EQ(manager.GetActiveInputCapture(nullptr), nullptr);
    log.clear();
    root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionDown, 20, 25), true); // the tree sees it again
    EXPECT_EQ(log.front(), "button:mouse button 5,10");
    manager.EndInputCapture(false);
    EXPECT_EQ(log.back(), "capture:end cancelled");
}

TEST_F(EventRouting, TimersOfACapturedNodeGoToTheCaptureFirst)
{
    button->UI_InstallTimer(0.5f, 7);
    intrusive_ptr<LoggingCapture> c(new LoggingCapture(button, Mouse(MouseEvent::kActionDown, 5, 5), &log));
    c->handlesTimers = true;
    manager.BeginInputCapture(c);
    log.clear();
    EXPECT_TRUE(root->Fire(button.get(), 7));
    EXPECT_EQ(log, std::vector<std::string>{"capture:timer 7"});
    c->handlesTimers = false;
    log.clear();
    EXPECT_TRUE(root->Fire(button.get(), 7));
    EXPECT_EQ(log, (std::vector<std::string>{"capture:timer 7", "button:timer 7"}));
    manager.EndInputCapture(true);
}

TEST_F(EventRouting, TimersRepeatUntilTheNodeSaysNoAndGoWithTheirNode)
{
    EXPECT_EQ(manager.GetUniqueTimerID(), -2);
    EXPECT_EQ(manager.GetUniqueTimerID(), -3);

    button->UI_InstallTimer(0.5f, 1);
    button->UI_InstallTimer(0.25f, 1); // restarts with the new period
    ASSERT_NE(root->Find(button.get(), 1), nullptr);
    EXPECT_FLOAT_EQ(root->Find(button.get(), 1)->GetPeriod(), 0.25f);
    EXPECT_EQ(root->Timers().GetTimerCount(), 1u);

    EXPECT_TRUE(root->Fire(button.get(), 1));
    EXPECT_TRUE(root->Fire(button.get(), 1));
    button->timerResult = false;
    EXPECT_FALSE(root->Fire(button.get(), 1));
    EXPECT_EQ(root->Find(button.get(), 1), nullptr);
    EXPECT_FALSE(button->UI_RemoveTimer(1));

    // A stale record from a native message is not consumed.
    button->UI_InstallTimer(1, 2);
    zarnui::ui::UI_NodeTimerData* stale = root->Find(button.get(), 2);
    ASSERT_TRUE(button->UI_RemoveTimer(2));
    EXPECT_FALSE(root->UI_DispatchPossibleTimer(stale));

    // Taking a subtree out of the window removes its nodes' timers.
    button->UI_InstallTimer(1, 3);
    panel->UI_InstallTimer(1, 4);
    overlay->UI_InstallTimer(1, 5);
    root->ChildRemove(intrusive_ptr<UI_Node>(panel));
    EXPECT_EQ(root->Timers().GetTimerCount(), 1u);
    EXPECT_EQ(root->Find(button.get(), 3), nullptr);
    EXPECT_NE(root->Find(overlay.get(), 5), nullptr);

    // Outside any window, installing does nothing.
    button->UI_InstallTimer(1, 6);
    EXPECT_TRUE(button->InstalledTimers().empty());
}

TEST_F(EventRouting, HandlersMayChangeTheTreeWhileAnEventIsRouted)
{
    // Only the tree holds the nodes: a removed node dies as soon as the
    // dispatch lets go of it, and a node taken out of the route is not called.
    struct Nodes {
        TimerRoot* root;
        EventNode* panel;
        EventNode* button;
        EventNode* overlay;
    };
    struct Case {
        const char* name;
        std::function<void(Nodes&)> change;
        std::vector<std::string> expected;
    } cases[] = {
        {"the target removes itself", [](Nodes& n) { n.panel->ChildRemove(intrusive_ptr<UI_Node>(n.button)); },
         {"button:mouse button 5,10", "panel:removed button", "panel:mouse button 10,15",
          "root:mouse button 20,25"}},
        {"the target removes its parent", [](Nodes& n) { n.root->ChildRemove(intrusive_ptr<UI_Node>(n.panel)); },
         {"button:mouse button 5,10", "root:removed panel", "root:mouse button 20,25"}},
        {"the target removes a sibling of its parent and adds a child",
         [](Nodes& n) {
             n.root->ChildRemove(intrusive_ptr<UI_Node>(n.overlay));
             n.panel->ChildPushBack(MakeEventNode("late"));
         },
         {"button:mouse button 5,10", "root:removed overlay", "panel:added late", "panel:mouse button 10,15",
          "root:mouse button 20,25"}},
        {"the target deletes the whole tree", [](Nodes& n) { n.root->DeleteChildren(); },
         {"button:mouse button 5,10", "root:removed panel", "root:removed overlay", "root:mouse button 20,25"}},
    };
    for (Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<std::string> destroyed;
        RoutingTree t;
        Nodes n = {t.root.get(), t.panel.get(), t.button.get(), t.overlay.get()};
        n.button->AttachDestroyedLog(&destroyed);
        n.panel->AttachDestroyedLog(&destroyed);
        auto change = k.change;
        n.button->onMouse = [&n, change] { change(n); };
        t.button.reset();
        t.panel.reset();
        t.overlay.reset();
        t.log.clear();
        t.root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionDown, 20, 25), true);
        EXPECT_EQ(t.log, k.expected);
        t.root->DeleteChildren();
        EXPECT_EQ(std::count(destroyed.begin(), destroyed.end(), "button"), 1);
        EXPECT_EQ(std::count(destroyed.begin(), destroyed.end(), "panel"), 1);
    }
}

TEST_F(EventRouting, DeletingTheManagerEndsTheCaptureAndASecondCanBeMade)
{
    std::vector<std::string> capLog;
    intrusive_ptr<LoggingCapture> c(new LoggingCapture(button, Mouse(MouseEvent::kActionDown, 5, 5), &capLog));
    {
        std::unique_ptr<TestNodeManager> second(new TestNodeManager);
        EXPECT_EQ(UI_NodeManager::Get(), second.get());
        second->BeginInputCapture(c);
    }
    EXPECT_EQ(capLog, (std::vector<std::string>{"capture:begin", "capture:end cancelled"}));
    EXPECT_EQ(UI_NodeManager::Get(), nullptr);
    std::unique_ptr<TestNodeManager> third(new TestNodeManager);
    EXPECT_EQ(UI_NodeManager::Get(), third.get());
    third.reset();
    UI_NodeManager::Set(&manager); // the fixture's manager serves the rest of the test
}

TEST_F(EventRouting, ARootNobodyHoldsYetSurvivesEveryKindOfRouting)
{
    // A window under construction has no reference yet: routing through it
    // must not adopt it and delete it on release.
    std::vector<std::string> destroyed;
    TimerRoot* bare = new TimerRoot("bare");
    bare->AttachDestroyedLog(&destroyed);
    bare->SetWantsFocus(true);
    EventNodeP child = MakeEventNode("child");
    bare->ChildPushBack(child);
    bare->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionMove, 10, 10), true);
    bare->UI_DispatchCursor(PointT<float>(10, 10), 0, true);
    bare->UI_UpdateMouseOverState(Mouse(MouseEvent::kActionMouseOver, 10, 10));
    UI_Node::UI_DispatchKeyboardEvent(bare, KeyDown(VK_F5));
    bare->UI_GainKeyboardFocus();
    bare->UI_LoseKeyboardFocus();
    bare->UI_DispatchNodeChange(UI_Node::kGeometryChanged);
    EXPECT_TRUE(destroyed.empty());
    EXPECT_EQ(bare->GetReferenceCount(), 0);
    EXPECT_FALSE(bare->IsKeptAlive());
    delete bare;
    EXPECT_EQ(destroyed, std::vector<std::string>{"bare"});
}
