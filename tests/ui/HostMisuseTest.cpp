// What a careless or hostile host can do through the public headers of the
// node manager, captures, timers, events, the theme, dialogs and hosted
// windows. A call outside its contract raises the input contract error
// (105/25) and changes nothing; objects destroyed in an odd order (a filter
// node before its removal, the manager before its scopes, a dialog by its
// own answer, a sub window handing events round in a circle) leave nothing
// dangling; and trees deeper or wider than any stack still route events,
// move the focus and find their default button.
#include "DialogTestSupport.h"
#include "EventTestSupport.h"
#include "HostStack.h"

#include "OS_MonitorInfo.h"
#include "UI_GeometryUtils.h"
#include "OS_ViewContainer.h"
#include "UI_Button.h"
#include "UI_SubWindowView.h"
#include "UI_Theme.h"
#include "UI_ToolTip.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <windows.h>

#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::UTF16String;
using zarnui::ui::InputCapture;
using zarnui::ui::UI_Node;
using zarnui::ui::UI_NodeManager;

namespace {

// NaN compares false with every number, so a check such as "less than zero" alone lets it pass.
// The cases therefore try it beside infinity and plain negative values.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// A capture that counts its begins and ends.
class CountingCapture : public InputCapture {
public:
    // The press at (1, 1) is just the event the base constructor takes. The tests read nothing
    // from it, only the two counters below.
    explicit CountingCapture(intrusive_ptr<UI_Node> node) : InputCapture(node, Mouse(MouseEvent::kActionDown, 1, 1)) {}
    int begins = 0;
    int ends = 0;

protected:
    // Neither override calls the base, so a begin or end leaves no trace but its count. A refused
    // call that still began or ended something shows up as a changed digit.
    void Begin() override { ++begins; }
    void End() override { ++ends; }
};
typedef intrusive_ptr<CountingCapture> CountingCaptureP;

// A filter that runs a hook when it is offered an event and logs it.
class FilterNode : public TestNode {
public:
    // The log is borrowed, not owned: it must outlive the node, so tests declare it before their
    // filters.
    FilterNode(const char* name, std::vector<std::string>* log) : TestNode(name), mLog(log) {}
    std::function<void()> hook;
    // Mouse and keyboard offers share one path and write the same entry, so a test that checks
    // both kinds has to clear the log in between.
    bool UI_DoPreMouseEvent(UI_Node*, const MouseEvent&) override { return Offered(); }
    bool UI_DoPreKeyboardEvent(UI_Node*, const KeyboardEvent&) override { return Offered(); }

private:
    bool Offered()
    {
        // The name is logged before the hook runs, so the entry is there whatever the hook
        // destroys, and the log keeps the order in which filters were offered the event.
        mLog->push_back(UI_GetNodeID());
        if (hook)
            hook();
        // The filter never claims the event. A later filter missing from the log is thus missing
        // because it is gone, not because this one stopped the event.
        return false;
    }
    std::vector<std::string>* mLog;
};

class PlainButton : public zarnui::controls::UI_Button {
public:
    // Drawing is emptied out because the tests press the button and search for it, but never paint
    // it.
    void UI_Draw(zarnui::pinxel::Pinxel*) const override {}
};


} // namespace

TEST(HostMisuse, CapturesAndTimersOutsideTheirContractAreRefusedAndChangeNothing)
{
    // A capture that ran and ended, the running one, and a node with timer 7.
    struct World {
        // Members are destroyed in reverse order, so the manager, declared first, outlives the
        // captures, the node and the root.
        TestNodeManager manager;
        intrusive_ptr<TimerRoot> root{new TimerRoot};
        EventNodeP node = MakeEventNode("node");
        CountingCaptureP ended{new CountingCapture(node)};
        CountingCaptureP running{new CountingCapture(node)};
        World()
        {
            // The node joins the root before it installs its timer, because the record is expected
            // in the root's timer list, where Shape() looks it up.
            root->ChildPushBack(node);
            node->UI_InstallTimer(0.5f, 7);
            // Beginning the second capture ends the first. That is how "ended" reaches one begin
            // and one end without an explicit end call.
            manager.BeginInputCapture(ended);
            manager.BeginInputCapture(running);
        }
        // The running capture is ended in the destructor body, while the manager and the node it
        // refers to are both still alive.
        ~World() { manager.EndInputCapture(true); }
        // Packs all the state a refused call could disturb into one string, in this order: begins
        // and ends of the first capture, begins and ends of the second, "R" while the second is
        // active, the number of timers, and the period of timer 7.
        std::string Shape()
        {
            const zarnui::ui::UI_NodeTimerData* timer = root->Find(node.get(), 7);
            return std::to_string(ended->begins) + std::to_string(ended->ends) + std::to_string(running->begins) +
                   std::to_string(running->ends) + (manager.GetActiveInputCapture(nullptr) == running ? "R" : "-") +
                   std::to_string(root->Timers().GetTimerCount()) + " " +
                   (timer ? std::to_string(timer->GetPeriod()) : std::string("none"));
        }
    };
    // The bad periods for the node reuse id 7, so one stored before being checked would alter the
    // period in Shape(). The bad records use the new id 9 or no node, so one added anyway would
    // raise the count from 1 to 2. The removals without a list name the node that has a timer, so
    // a removal carried out regardless would lower the count.
    struct Case {
        const char* name;
        std::function<void(World&)> call;
    } cases[] = {
        {"beginning the running capture again", [](World& w) { w.manager.BeginInputCapture(w.running); }},
        {"beginning a capture that ended", [](World& w) { w.manager.BeginInputCapture(w.ended); }},
        {"beginning no capture", [](World& w) { w.manager.BeginInputCapture(intrusive_ptr<InputCapture>()); }},
        {"a timer of NaN seconds", [](World& w) { w.node->UI_InstallTimer(kNaN, 7); }},
        {"a timer of infinite seconds", [](World& w) { w.node->UI_InstallTimer(kInf, 7); }},
        {"a timer of negative seconds", [](World& w) { w.node->UI_InstallTimer(-1.0f, 7); }},
        {"a timer record for no node", [](World& w) { w.root->Timers().CreateTimer(nullptr, 9, 1.0f); }},
        {"a timer record of NaN seconds", [](World& w) { w.root->Timers().CreateTimer(w.node.get(), 9, kNaN); }},
        {"removing a timer from no list", [](World& w) { w.root->Timers().RemoveTimer(w.node.get(), 7, nullptr); }},
        {"removing all timers of no list", [](World& w) { w.root->Timers().RemoveAllTimers(w.node.get(), nullptr); }},
        {"removing the timers under no node", [](World& w) { w.root->Timers().RemoveSubtreeTimers(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new World for each case keeps one case from passing or failing on what another left
        // behind.
        World w;
        const std::string before = w.Shape();
        // Read as 1,1 for the capture that ended, 1,0 for the running one, R for active, 1 timer,
        // then the period of 0.5, which std::to_string prints with six decimals. This proves the
        // starting state before the bad call is made.
        EXPECT_EQ(before, "1110R1 0.500000");
        EXPECT_TRUE(RaisesError([&] { c.call(w); }, 105, 25));
        EXPECT_EQ(w.Shape(), before);
    }
}

TEST(HostMisuse, EventCharactersAndThemeValuesOutsideTheirContractAreRefused)
{
    // The theme is shared by the whole process, so it is terminated before the first Get() to keep
    // values set by earlier tests out of this one.
    zarnui::ui::Theme::Terminate();
    zarnui::ui::Theme& theme = zarnui::ui::Theme::Get();
    // The event holds one character, so 0 is the only valid index, and the cases try its two
    // neighbours, -1 and 1.
    const KeyboardEvent typed = Char('a');
    // Reads just the values the cases try to overwrite: font size 0, the brightness, and of colour
    // 3 the red and the alpha, since one bad colour has NaN in red and the other infinity in
    // alpha.
    auto shape = [&] {
        const zarnui::pinxel::ColorRGBA& c = theme.GetColor(3);
        return std::to_string(theme.GetFontSize(0)) + " " + std::to_string(theme.GetBrightness()) + " " +
               std::to_string(c.red) + "," + std::to_string(c.alpha);
    };
    struct Case {
        const char* name;
        std::function<void()> call;
    } cases[] = {
        {"the character before the first", [&] { typed.GetCharacter(-1); }},
        {"the character after the last", [&] { typed.GetCharacter(1); }},
        {"a font size of NaN", [&] { theme.SetFontSize(0, kNaN); }},
        {"an infinite font size", [&] { theme.SetFontSize(0, kInf); }},
        {"a negative font size", [&] { theme.SetFontSize(0, -3.0f); }},
        {"a brightness of NaN", [&] { theme.SetBrightness(kNaN); }},
        {"an infinite brightness", [&] { theme.SetBrightness(-kInf); }},
        {"a colour of NaN", [&] { theme.SetColor(3, zarnui::pinxel::ColorRGBA(kNaN, 0, 0, 1)); }},
        {"a colour of infinite alpha", [&] { theme.SetColor(3, zarnui::pinxel::ColorRGBA(0, 0, 0, kInf)); }},
        {"an anchor point into nowhere", [] { zarnui::RectAnchorPoint(0, RectT<float>(), nullptr); }},
    };
    // Taken once for all cases, because they share one theme. A value that slipped through would
    // fail its own case and the ones after it.
    const std::string before = shape();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RaisesError(c.call, 105, 25));
        EXPECT_EQ(shape(), before);
    }
    // The valid index still works after both neighbours were refused.
    EXPECT_EQ(typed.GetCharacter(0), 'a');
    // Terminated again so later tests do not inherit this theme. The reference held above must not
    // be used past this point.
    zarnui::ui::Theme::Terminate();
}

TEST(HostMisuse, WindowsDialogsAndHostedViewsRefuseWhatTheyCannotPlace)
{
    EnsureWindowClass();
    DialogNodeManager manager;
    TestDialogP dialog(new TestDialog());
    // Stops here if no native window was made, because the sizes compared below are read from it.
    ASSERT_NE(dialog->Handle(), nullptr);
    intrusive_ptr<zarnui::ui::OS_ViewContainer> container(new zarnui::ui::OS_ViewContainer);
    // A valid rectangle to fall back on. Its width of 30 differs from the widths in both refused
    // rectangles, 10 and infinity, so a stored one would show.
    container->UI_SetLocalRectF(RectT<float>(1, 2, 30, 40));
    intrusive_ptr<zarnui::ui::UI_SubWindowView> view(new zarnui::ui::UI_SubWindowView);
    view->UI_SetLocalRectF(RectT<float>(0, 0, 50, 50));
    dialog->GetDialogViewContainer()->ChildPushBack(view);
    zarnui::ui::SubWindow* sub = view->GetSubWindow();
    // The proxy case and shape() both use this pointer, so the test cannot go on without it.
    ASSERT_NE(sub, nullptr);

    // The minimum is read by its x, which is infinite in the refused call. The maximum is read by
    // its y, so that storing the refused (-5, 10) as a whole would show as 10 even though the bad
    // part is x.
    auto shape = [&] {
        const RectT<long> outer = dialog->UI_GetGlobalStructureRect();
        const RectT<float> kept = container->UI_GetLocalRectF(false);
        return std::to_string(outer.width) + "x" + std::to_string(outer.height) + " " +
               std::to_string(dialog->GetMinimumTrackingSize().x) + "," +
               std::to_string(dialog->GetMaximumTrackingSize().y) + " " + std::to_string(kept.width) + " " +
               (sub->GetProxyOrParent() ? "proxy" : "no proxy");
    };
    // The width of 3e9 is finite and positive but above 2147483647, the largest long on Windows,
    // so it cannot be converted to a pixel count. The two dialogs of bad size fail while being
    // built, so no pointer ever takes them over, and the dialog made above must not change either.
    struct Case {
        const char* name;
        std::function<void()> call;
    } cases[] = {
        {"a content size of NaN", [&] { dialog->SetContentSize(PointT<float>(kNaN, 100)); }},
        {"a negative content size", [&] { dialog->SetContentSize(PointT<float>(100, -1)); }},
        {"a content size beyond any screen", [&] { dialog->SetContentSize(PointT<float>(3e9f, 100)); }},
        {"an infinite minimum size", [&] { dialog->SetMinimumSize(PointT<float>(kInf, 10)); }},
        {"a negative maximum size", [&] { dialog->SetMaximumSize(PointT<float>(-5, 10)); }},
        {"a dialog of NaN size",
         [&] { TestDialogP d(new TestDialog(nullptr, nullptr, false, false, true, 0, PointT<float>(kNaN, 100))); }},
        {"a dialog of negative size",
         [&] { TestDialogP d(new TestDialog(nullptr, nullptr, false, false, true, 0, PointT<float>(10, -100))); }},
        {"a view container at NaN", [&] { container->UI_SetLocalRectF(RectT<float>(kNaN, 0, 10, 10)); }},
        {"an infinitely wide view container", [&] { container->UI_SetLocalRectF(RectT<float>(0, 0, kInf, 10)); }},
        {"a sub window as its own proxy", [&] { view->SetProxy(sub); }},
        {"visiting the windows with no visit",
         [&] { OS_Window::UI_EnumerateAllWindows(boost::function<bool(OS_Window*)>()); }},
    };
    const std::string before = shape();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RaisesError(c.call, 105, 25));
        EXPECT_EQ(shape(), before);
    }
}

TEST(HostMisuse, ScopesThatOutliveTheirManagerLeaveTheNextManagerAlone)
{
    // The next manager is made at the very address of the one deleted, as an
    // allocator may well do: a scope that only kept the address would undo
    // its change on the new manager.
    typedef std::shared_ptr<void> Held;
    TestNodeP node = MakeNode("node");
    intrusive_ptr<TestWindow> window(new TestWindow);
    // An invented handle with no window behind it. The scope under test just needs a value to
    // carry.
    HWND hwnd = reinterpret_cast<HWND>(0x1234);
    struct Case {
        const char* name;
        // The shared_ptr<void> remembers how to destroy the scope it was made from, so resetting
        // it runs the right destructor although the type is no longer visible. That lets one loop
        // handle scopes of unrelated types.
        std::function<Held(UI_NodeManager*)> scope; // made on the first manager, then on the next
        std::function<bool(UI_NodeManager&)> inForce;
    } cases[] = {
        {"suspended mouse-over updates",
         [](UI_NodeManager* m) { return Held(std::make_shared<UI_NodeManager::SuspendMouseOverUpdates>(m)); },
         [](UI_NodeManager& m) { return m.IsSuspendingMouseOverUpdates(); }},
        {"suspended native focus changes",
         [](UI_NodeManager* m) { return Held(std::make_shared<UI_NodeManager::SuspendOSFocusChanges>(m)); },
         [](UI_NodeManager& m) { return m.IsSuspendingOSFocusChanges(); }},
        {"a user resize",
         [&](UI_NodeManager* m) { return Held(std::make_shared<UI_NodeManager::NotifyUserResizing>(m, node.get())); },
         [](UI_NodeManager& m) { return m.IsUserResizing(); }},
        {"suspended mouse activation",
         [&](UI_NodeManager* m) { return Held(std::make_shared<UI_NodeManager::SuspendOSMouseActivates>(m, hwnd)); },
         [](UI_NodeManager& m) { return m.IsSuspendingOSMouseActivates(); }},
        {"a mouse filter",
         [&](UI_NodeManager* m) {
             return Held(std::make_shared<UI_NodeManager::AddAndRemoveMouseEventFilterNode>(m, node.get()));
         },
         [](UI_NodeManager& m) { return m.GetMouseEventFiltersSize() == 1; }},
        {"a keyboard filter",
         [&](UI_NodeManager* m) {
             return Held(std::make_shared<UI_NodeManager::AddAndRemoveKeyboardEventFilterNode>(m, node.get()));
         },
         [](UI_NodeManager& m) { return m.GetKeyboardEventFiltersSize() == 1; }},
        {"a modal window",
         [&](UI_NodeManager* m) { return Held(std::make_shared<UI_NodeManager::SetModalWindow>(m, window.get())); },
         [&](UI_NodeManager& m) { return m.GetModalWindow() == window.get(); }},
        {"grouped focus changes",
         [](UI_NodeManager* m) { return Held(std::make_shared<UI_NodeManager::GroupingFocusChanges>(m, false)); },
         [](UI_NodeManager& m) { return m.IsGroupingFocusChanges(); }},
        {"suspended tooltips", [](UI_NodeManager*) { return Held(std::make_shared<zarnui::ui::UI_SuspendToolTips>()); },
         [](UI_NodeManager& m) { return !m.GetToolTipManager()->GetTipsEnabled(); }},
    };
    // A buffer with the size and alignment of a manager. Building both managers in it makes the
    // shared address certain instead of a matter of luck with the allocator.
    alignas(TestNodeManager) unsigned char storage[sizeof(TestNodeManager)];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestNodeManager* first = new (storage) TestNodeManager;
        Held stale = c.scope(first);
        // Destroyed by hand because placement new gave no heap block to delete. From here on the
        // stale scope has outlived its manager.
        first->~TestNodeManager();
        TestNodeManager* next = new (storage) TestNodeManager;
        // The whole test rests on this: with different addresses the stale scope could not mistake
        // one manager for the other.
        ASSERT_EQ(static_cast<void*>(next), static_cast<void*>(first));
        // The new manager gets its own scope first, so the stale one has something to undo. For
        // the mouse filter the count is now 1, and a stale scope that removed the node by mistake
        // would bring it to 0.
        Held own = c.scope(next);
        stale.reset();
        EXPECT_TRUE(c.inForce(*next));
        // Ending the right scope must clear the state, which also shows that the inForce check can
        // tell the two states apart.
        own.reset();
        EXPECT_FALSE(c.inForce(*next));
        next->~TestNodeManager();
    }
    // With the last manager destroyed, none is left registered as the current one.
    EXPECT_EQ(UI_NodeManager::Get(), nullptr);
}

TEST(HostMisuse, AFilterNodeDestroyedBeforeItsRemovalIsNeverOfferedAnEvent)
{
    TestNodeManager manager;
    std::vector<std::string> log;
    TestNodeP root = MakeNode("root");
    {
        // This is the node's sole reference, so the node is destroyed at the end of the block
        // while still registered.
        intrusive_ptr<FilterNode> gone(new FilterNode("gone", &log));
        manager.AddMouseEventFilterNode(gone.get());
        manager.AddKeyboardEventFilterNode(gone.get());
        // Registered twice on purpose: its destruction must clear both entries, since one left
        // over would point to a destroyed node.
        manager.AddKeyboardEventFilterNode(gone.get());
    }
    EXPECT_EQ(manager.GetMouseEventFiltersSize(), 0u);
    EXPECT_EQ(manager.GetKeyboardEventFiltersSize(), 0u);

    // A filter that lets go of the next filter while an event passes: the
    // next one is not offered that event.
    intrusive_ptr<FilterNode> first(new FilterNode("first", &log));
    intrusive_ptr<FilterNode> second(new FilterNode("second", &log));
    // Releases the last reference to the second filter while the manager is in the middle of
    // offering an event to its filters.
    first->hook = [&] { second.reset(); };
    // The first filter is registered through scopes, which end before the node and the manager do.
    // The second is added with plain calls, so nothing but its own destruction takes it off the
    // lists.
    UI_NodeManager::AddAndRemoveMouseEventFilterNode mouseFirst(&manager, first.get());
    UI_NodeManager::AddAndRemoveKeyboardEventFilterNode keysFirst(&manager, first.get());
    manager.AddMouseEventFilterNode(second.get());
    manager.AddKeyboardEventFilterNode(second.get());
    root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionDown, 5, 5), false);
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    EXPECT_EQ(manager.GetMouseEventFiltersSize(), 1u);

    // The mouse event destroyed the second filter, so the keyboard half needs a new one. The hook
    // captures the pointer variable by reference and so releases the new node as well.
    second.reset(new FilterNode("second", &log));
    manager.AddKeyboardEventFilterNode(second.get());
    log.clear();
    UI_Node::UI_DispatchKeyboardEvent(root.get(), KeyDown('A'));
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    // One entry is left, the first filter's. Both the second filter from the mouse half and its
    // replacement are gone from the keyboard list.
    EXPECT_EQ(manager.GetKeyboardEventFiltersSize(), 1u);
}

TEST(HostMisuse, ADialogReleasedByItsOwnAnswerGoesOnceTheAnswerIsComplete)
{
    EnsureWindowClass();
    DialogNodeManager manager;
    TestDialogP dialog(new TestDialog());
    // The test keeps its own reference to the button, so the button survives the dialog and can be
    // pressed a second time.
    intrusive_ptr<PlainButton> ok(new PlainButton);
    dialog->SetOkButton(ok);
    int calls = 0;
    dialog->SetPostCloseCallback(boost::make_shared<UI_Dialog::PostCloseFunction>([&](UI_Dialog::Response) {
        ++calls;
        dialog.reset(); // the host's last reference
        return false;
    }));
    // The callback drops the host's last reference while the dialog is still handling this press,
    // so the dialog has to stay alive until the call has unwound.
    ok->PerformAction(true, 0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(dialog, nullptr);
    // The dialog's listener went with it.
    ok->PerformAction(true, 0);
    EXPECT_EQ(calls, 1);
}

TEST(HostMisuse, ADialogWhoseParentNodeIsGoneCentresOnThePrimaryMonitor)
{
    EnsureWindowClass();
    DialogNodeManager manager;
    TestNodeP parent = MakeNode("parent");
    // The parent is passed as a plain pointer, and the next line drops the reference the test
    // held, so centring must not reach for that node.
    TestDialogP dialog(new TestDialog(nullptr, parent.get()));
    parent.reset();
    dialog->Center();
    zarnui::utility::OS_MonitorInfo monitors;
    RectT<long> primary;
    ASSERT_TRUE(monitors.GetMonitorRect(0, primary));
    const RectT<long> r = dialog->UI_GetGlobalStructureRect();
    // Each width is halved on its own with integer division, so the order matters. With left 0, a
    // monitor 1920 wide and a dialog 301 wide this gives 960 - 150 = 810, whereas halving the
    // difference would give 809.
    EXPECT_EQ(r.left, primary.left + primary.width / 2 - r.width / 2);
    EXPECT_EQ(r.top, primary.top + primary.height / 2 - r.height / 2);
}

TEST(HostMisuse, ADialogWhoseStyleThePlatformRefusedRunsModallyNotAtAll)
{
    EnsureWindowClass();
    DialogNodeManager manager;
    // Windows refuses to create a child window without a parent, so the dialog object exists but
    // has no handle.
    TestDialogP dialog(new TestDialog(nullptr, nullptr, false, false, true, WS_CHILD));
    ASSERT_EQ(dialog->Handle(), nullptr);
    // Guards against a hang: if RunModal() did enter its loop, there would be no window through
    // which to answer it.
    DialogDriver watchdog(dialog.get(), {}, 3000);
    dialog->RunModal();
    EXPECT_FALSE(watchdog.watchdogFired);
    EXPECT_FALSE(dialog->IsModal());
    EXPECT_FALSE(manager.HasModalWindow());
}

TEST(HostMisuse, SubWindowsThatHandTheirEventsToEachOtherStop)
{
    EnsureWindowClass();
    TestNodeManager manager;
    TestWindowP window(new TestWindow);
    window->Create(RectT<long>(0, 0, 200, 200), WS_POPUP);
    intrusive_ptr<zarnui::ui::UI_SubWindowView> a(new zarnui::ui::UI_SubWindowView);
    intrusive_ptr<zarnui::ui::UI_SubWindowView> b(new zarnui::ui::UI_SubWindowView);
    for (auto& v : {a, b}) {
        v->UI_SetLocalRectF(RectT<float>(0, 0, 50, 50));
        v->UI_Show(true);
        window->ChildPushBack(v);
    }
    // Closes the circle: a hands its events to b, and b hands them back to a. Followed blindly,
    // one event would go round until the stack ran out.
    a->SetProxy(b->GetSubWindow());
    b->SetProxy(a->GetSubWindow());
    zarnui::ui::SubWindow* sub = a->GetSubWindow();
    EXPECT_FALSE(sub->UI_DoMouseEvent(sub, Mouse(MouseEvent::kActionDown, 5, 5)));
    EXPECT_FALSE(sub->UI_DoCursor(sub, PointT<float>(5, 5), zarnui::Flags<unsigned char>(0)));
    // This call returns nothing to compare, so coming back from it is the check.
    sub->UI_HandleDragLeave();
    // Once the circle is broken the events flow again.
    b->SetProxy(nullptr);
    EXPECT_EQ(sub->GetProxyOrParent(), b->GetSubWindow());
    EXPECT_FALSE(sub->UI_DoMouseEvent(sub, Mouse(MouseEvent::kActionDown, 5, 5)));
    // Takes the views off the window before it is destroyed. The local pointers a and b keep the
    // view objects alive until the end of the test.
    window->DeleteChildren();
}

TEST(HostMisuse, RoutingFocusAndTheDefaultButtonReachAnyDepthAndWidthOnATwoMegabyteStack)
{
    // Two megabytes shared among 100000 levels leave about 20 bytes each, less than a function
    // call needs, so code that recursed once per level could not finish.
    const int kCount = 100000;
    TestNodeManager manager;
    // Results are collected during the run and checked afterwards. The flags start at the opposite
    // of what is expected, "gained" at true for instance, so a step that never ran cannot pass as
    // a success.
    struct Seen {
        int leafMouse = 0, rootCursor = 0, rootKeys = 0;
        bool routedDown = false, routedUp = false, keyRouted = false, gained = true;
        const UI_Node* focusAfterGain = nullptr;
        bool tabbed = false;
        const UI_Node* focusAfterTab = nullptr;
        const UI_Node* defaultButton = nullptr;
    } seen;
    // These addresses outlive the trees, which are destroyed when the lambda returns. They are
    // compared afterwards but must not be dereferenced.
    const UI_Node* deepRoot = nullptr;
    const UI_Node* wideLast = nullptr;
    const UI_Node* button = nullptr;

    // The trees are locals of the lambda, so destroying them has to fit in the small stack too,
    // not just the routing.
    const std::string failure = RunWithTwoMegabyteStack([&] {
        // A chain: the leaf takes the mouse, the root the cursor, keys and
        // the focus.
        intrusive_ptr<TimerRoot> root(new TimerRoot);
        deepRoot = root.get();
        root->SetWantsFocus(true);
        root->handlesCursor = true;
        root->handlesKeys = true;
        root->onKey = [&] { ++seen.rootKeys; };
        EventNode* leaf = root.get();
        // Counting starts at 1 because the root is the first node, so the chain is 100000 deep in
        // total. Each parent owns its child, which is why a plain pointer to the deepest node is
        // enough.
        for (int i = 1; i < kCount; ++i) {
            EventNodeP child = MakeEventNode("n");
            leaf->ChildPushBack(child);
            leaf = child.get();
        }
        leaf->handlesMouse = true;
        leaf->onMouse = [&] { ++seen.leafMouse; };
        seen.routedDown = root->UI_DispatchMouseEvent(Mouse(MouseEvent::kActionDown, 5, 5), false);
        seen.routedUp = root->UI_DispatchCursor(PointT<float>(5, 5), 0, false);
        // Dispatched at the leaf although only the root handles keys, so the event has to climb
        // the whole chain.
        seen.keyRouted = UI_Node::UI_DispatchKeyboardEvent(leaf, KeyDown('A'));
        // The leaf does not want the focus, so the request travels up to the root. The result is
        // false even though the focus did move.
        seen.gained = leaf->UI_GainKeyboardFocus();
        // Read at once, because the tab step below moves the focus again.
        seen.focusAfterGain = UI_Node::UI_GetKeyboardFocusLeafNode();

        // Many siblings that refuse the focus before the one that takes it,
        // and the default button after a deep chain.
        intrusive_ptr<TimerRoot> wide(new TimerRoot("wide"));
        for (int i = 0; i < kCount; ++i)
            wide->ChildPushBack(MakeEventNode("refuses"));
        // Placed after 100000 siblings that do not want the focus, so the advance has to pass over
        // each of them to get here.
        EventNodeP last = MakeEventNode("last");
        last->SetWantsFocus(true);
        wide->ChildPushBack(last);
        wideLast = last.get();
        seen.tabbed = zarnui::ui::UI_AdvanceFocus(true, 0, wide.get());
        seen.focusAfterTab = UI_Node::UI_GetKeyboardFocusLeafNode();

        EventNodeP chain = MakeEventNode("chain");
        EventNode* bottom = chain.get();
        for (int i = 1; i < kCount; ++i) {
            EventNodeP child = MakeEventNode("n");
            bottom->ChildPushBack(child);
            bottom = child.get();
        }
        // The root now has two deep branches, and the button is added after both, so a search in
        // child order has to come back from each before it reaches the button.
        root->ChildPushBack(chain);
        intrusive_ptr<PlainButton> defaultButton(new PlainButton);
        defaultButton->UI_SetLocalRectF(RectT<float>(0, 0, 10, 10));
        defaultButton->UI_Show(true);
        defaultButton->SetDefaultAppearance(true);
        root->ChildPushBack(defaultButton);
        button = defaultButton.get();
        seen.defaultButton = UI_Dialog::FindDefaultButton(root.get());
    });
    // Checked first, because the results below mean something only if the run came to its end.
    EXPECT_EQ(failure, "");
    EXPECT_TRUE(seen.routedDown);
    EXPECT_EQ(seen.leafMouse, 1);
    EXPECT_TRUE(seen.routedUp);
    EXPECT_TRUE(seen.keyRouted);
    EXPECT_EQ(seen.rootKeys, 1);
    EXPECT_FALSE(seen.gained); // the leaf itself did not want it
    EXPECT_EQ(seen.focusAfterGain, deepRoot);
    EXPECT_TRUE(seen.tabbed);
    EXPECT_EQ(seen.focusAfterTab, wideLast);
    EXPECT_EQ(seen.defaultButton, button);
}
