// The recorder: raw mouse and key events merged into clicks, multiple
// clicks and key strokes by a clock the test sets; moves recorded only when
// asked or captured; keys for a password edit never recorded; menu choices
// recorded by their texts; and the script on disk, which a recording
// replaces only once the new one is completely written.
#include "AutomationTestSupport.h"
#include "RecorderTestClock.h"

#include "ActionRecorder.h"
#include "ActionSerializer.h"
#include "KeyboardAction.h"
#include "MenuAction.h"
#include "MouseAction.h"
#include "OS_Event.h"
#include "OS_Menu.h"
#include "OS_Menu_WIN.h"
#include "TestSupport.h"
#include "UI_KeyboardEvent.h"
#include "UI_MouseEvent.h"
#include "UI_TextEdit.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <sstream>
#include <string>
#include <vector>

using namespace zarntest;
using zarnui::PointT;
using zarnui::UTF16String;
using namespace zarnui::automateui;
using zarnui::ui::KeyboardEvent;
using zarnui::ui::MouseEvent;
using zarnui::ui::OS_Event;

namespace {

// Every test starts inside a running recording and TearDown throws it away. Events are handed
// straight to the recorder, so no real input is needed, and the times it stores come from the
// test's clock. The members build on one another in declaration order: the path needs the folder,
// and the two child nodes need the window.
class ActionRecorderTest : public ::testing::Test {
protected:
    TestClock clock;
    TempDir dir;
    const std::wstring path = dir.File(L"recorded.xml");
    intrusive_ptr<zarnui::ui::OS_Window> window = MakeHiddenWindow("RecorderWindow");
    // Window (20, 20) is Left (10, 10); window (160, 20) is Right (10, 10).
    intrusive_ptr<zarnui::ui::UI_SubView> left = MakeNode("Left", {10, 10, 100, 100}, window.get());
    intrusive_ptr<zarnui::ui::UI_SubView> right = MakeNode("Right", {150, 10, 100, 100}, window.get());
    ActionRecorder& recorder = ActionRecorder::GetInstance();

    void SetUp() override
    {
        // The recorder is one shared instance and this setting is static. A value left on by one
        // test would make the next one record moves it expects to be dropped.
        ActionRecorder::SetRecordingAllMouseMovements(false);
        recorder.StartRecording(path);
        ASSERT_TRUE(ActionRecorder::IsRecording());
    }
    void TearDown() override
    {
        // The test may have shut the recorder down: the one there is now.
        ActionRecorder::GetInstance().EndRecording(true);
        ActionRecorder::SetRecordingAllMouseMovements(false);
    }

    // An event at a time after the start (ms), in window coordinates.
    void Mouse(unsigned ms, MouseEvent::Action action, int button, float x, float y)
    {
        // The recorder stores seconds since StartRecording, so an event is placed by moving the
        // clock and not by the event's own data. With start at 100000, an event at 1200 sets the
        // clock to 101200 and is recorded at 1.2.
        clock.Set(start + ms);
        // The window is given as the node; the recorder finds the node under the point and
        // converts to its coordinates. (20, 20) in the window is therefore recorded as (10, 10) in
        // Left.
        recorder.RecordMouseEvent(window, MouseEvent(action, button, 1, PointT<float>(x, y), 0, OS_Event(), 0, 1));
    }
    void Key(unsigned ms, KeyboardEvent::Action action, short code, zarnui::ui::UI_Node* at = nullptr)
    {
        clock.Set(start + ms);
        recorder.RecordKeyboardEvent(intrusive_ptr<zarnui::ui::UI_Node>(at ? at : left.get()),
                                     KeyboardEvent(action, 0, code, 0, false, OS_Event()));
    }

    // "click 1 @1.2 (12,11) Left", one line per action.
    std::string Recorded() const
    {
        std::ostringstream out;
        for (const intrusive_ptr<Action>& a : recorder.GetRecordedActions()) {
            const ParentToChildIdContainer::IdList steps = a->GetNodeIdentifier().GetIdList();
            const std::string node = steps.empty() ? "-" : steps.back().GetID();
            if (const MouseAction* m = dynamic_cast<const MouseAction*>(a.get())) {
                // Indexed by the action type, so the order of these words has to follow the values
                // of the enumeration; a new value in between would shift the names or read past
                // the end.
                static const char* const kinds[] = {"none", "down", "up", "move", "wheel", "click"};
                out << kinds[m->GetActionType()] << ' ';
                if (m->GetActionType() == MouseAction::kActionClick)
                    out << m->GetNumClicks() << ' ';
                out << "b" << m->GetButton() << " @" << a->GetTimestamp() << " (" << m->GetLocation().x << ','
                    << m->GetLocation().y << ") " << node << '\n';
            } else if (const KeyboardAction* k = dynamic_cast<const KeyboardAction*>(a.get())) {
                static const char* const kinds[] = {"none", "keydown", "keyup", "char", "stroke"};
                out << kinds[k->GetActionType()] << ' ' << k->GetKeyboardCode() << " @" << a->GetTimestamp() << ' '
                    << node << '\n';
            } else {
                out << "menu\n";
            }
        }
        return out.str();
    }

    // A test that starts another recording has to read this again from the clock, since timestamps
    // count from the latest StartRecording.
    unsigned start = 100000; // the clock's value at StartRecording
};

const int L = MouseEvent::kLeftButton;
const int R = MouseEvent::kRightButton;
const MouseEvent::Action kDown = MouseEvent::kActionDown;
const MouseEvent::Action kUp = MouseEvent::kActionUp;
const MouseEvent::Action kMove = MouseEvent::kActionMove;

} // namespace

// A release turns the press before it into a click when both have the same button and node, lie
// less than 0.5 s apart and at most 3.0 from each other. The click keeps the time and place of the
// release. A further click joins it when it ends less than 0.5 s after that first click and close
// to it; then only the count changes.
TEST_F(ActionRecorderTest, PressesAndReleasesMergeIntoClicksAndMultipleClicks)
{
    struct Event {
        unsigned ms;
        MouseEvent::Action action;
        int button;
        float x, y;
    };
    struct Case {
        const char* name;
        std::vector<Event> events;
        const char* recorded;
    };
    // Eleven clicks on one spot within 0.4 s.
    std::vector<Event> eleven = {{1000, kDown, L, 22, 21}, {1200, kUp, L, 22, 21}};
    // Round k presses at 1210 + 20k and releases 10 ms later, so the last release is at 1400, just
    // 0.2 s after the first one at 1200. Time and distance would let all eleven merge, which
    // leaves the limit of ten as the reason for a second action.
    for (unsigned k = 0; k < 10; ++k) {
        eleven.push_back({1210 + 20 * k, kDown, L, 22, 21});
        eleven.push_back({1220 + 20 * k, kUp, L, 22, 21});
    }
    // The numbers sit on both sides of each limit. From (20, 20) to (22, 21) is about 2.24, so
    // that is a click; 3.0 still is, 3.1 is not. The second click at (22.5, 21.5) is about 0.71
    // from (22, 21) and ends 0.45 s after 1.2. The third ends 0.49 s after it, while a release at
    // 1.7 is exactly 0.5 s later and starts anew. x = 111 lies past Left's right edge at 110 and
    // before Right at 150, so the window itself gets that release.
    const Case cases[] = {
        {"a quick press and release", {{1000, kDown, L, 20, 20}, {1200, kUp, L, 22, 21}},
         "click 1 b1 @1.2 (12,11) Left\n"},
        {"the release 0.5 s after the press", {{1000, kDown, L, 20, 20}, {1500, kUp, L, 22, 21}},
         "down b1 @1 (10,10) Left\nup b1 @1.5 (12,11) Left\n"},
        {"released 3.0 away", {{1000, kDown, L, 20, 20}, {1100, kUp, L, 23, 20}}, "click 1 b1 @1.1 (13,10) Left\n"},
        {"released 3.1 away", {{1000, kDown, L, 20, 20}, {1100, kUp, L, 23.1f, 20}},
         "down b1 @1 (10,10) Left\nup b1 @1.1 (13.1,10) Left\n"},
        {"a second click within 0.5 s and 1.0 of the first",
         {{1000, kDown, L, 20, 20}, {1200, kUp, L, 22, 21}, {1550, kDown, L, 22, 21}, {1650, kUp, L, 22.5f, 21.5f}},
         "click 2 b1 @1.2 (12,11) Left\n"},
        {"a third click measured against the first",
         {{1000, kDown, L, 20, 20}, {1200, kUp, L, 22, 21}, {1550, kDown, L, 22, 21}, {1650, kUp, L, 22, 21},
          {1660, kDown, L, 22, 21}, {1690, kUp, L, 22, 21}},
         "click 3 b1 @1.2 (12,11) Left\n"},
        {"a click ending 0.5 s after the first starts a new one",
         {{1000, kDown, L, 20, 20}, {1200, kUp, L, 22, 21}, {1600, kDown, L, 22, 21}, {1700, kUp, L, 22, 21}},
         "click 1 b1 @1.2 (12,11) Left\nclick 1 b1 @1.7 (12,11) Left\n"},
        {"a second click 1.5 away", {{1000, kDown, L, 20, 20}, {1100, kUp, L, 20, 20}, {1200, kDown, L, 21.5f, 20},
          {1300, kUp, L, 21.5f, 20}},
         "click 1 b1 @1.1 (10,10) Left\nclick 1 b1 @1.3 (11.5,10) Left\n"},
        {"a press of one button, a release of another", {{1000, kDown, L, 20, 20}, {1100, kUp, R, 20, 20}},
         "down b1 @1 (10,10) Left\nup b4 @1.1 (10,10) Left\n"},
        {"pressed on one node, released on another", {{1000, kDown, L, 109, 20}, {1100, kUp, L, 111, 20}},
         "down b1 @1 (99,10) Left\nup b1 @1.1 (111,20) RecorderWindow\n"},
        {"right clicks merge too", {{1000, kDown, R, 160, 20}, {1100, kUp, R, 160, 20}},
         "click 1 b4 @1.1 (10,10) Right\n"},
        {"a series stops at the most clicks a script keeps", eleven,
         "click 10 b1 @1.2 (12,11) Left\nclick 1 b1 @1.4 (12,11) Left\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.StartRecording(path); // ends the running one: an empty queue again
        start = clock.Get();
        for (const Event& e : c.events)
            Mouse(e.ms, e.action, e.button, e.x, e.y);
        EXPECT_EQ(c.recorded, Recorded());
        recorder.EndRecording(true);
        // Each case gets a different time zero. After the first case start becomes 111200; a
        // recorder that still counted from 100000 would report the next press at 12.2 and not at
        // 1.
        clock.Advance(10000);
    }
}

TEST_F(ActionRecorderTest, MovesAreRecordedWhenAskedOrCapturedExceptRightAfterAPress)
{
    Mouse(100, kMove, 0, 30, 30);
    EXPECT_EQ("", Recorded()) << "neither all moves nor a capture";

    ActionRecorder::SetRecordingAllMouseMovements(true);
    EXPECT_TRUE(ActionRecorder::IsRecordingAllMouseMovements());
    Mouse(200, kDown, L, 20, 20);
    Mouse(250, kMove, 0, 20.8f, 20);  // 0.8 from the press: the hand shaking
    Mouse(300, kMove, 0, 21.5f, 20);  // 1.5 from it: a drag
    // The release comes 2.2 s after the press and about 57 away from it, so it cannot form a click
    // and the press stays an action of its own.
    Mouse(2400, kUp, L, 60, 60);
    EXPECT_EQ("down b1 @0.2 (10,10) Left\nmove b0 @0.3 (11.5,10) Left\nup b1 @2.4 (50,50) Left\n", Recorded());

    // A drag while the platform holds the capture records moves unasked.
    ActionRecorder::SetRecordingAllMouseMovements(false);
    recorder.StartRecording(path);
    start = clock.Get();
    // This is the real Windows capture, held by a window of the calling thread. The setting for
    // all moves is off, so the capture is the reason the next move is kept.
    SetCapture(window->GetPlatformWindow(false));
    Mouse(100, kMove, 0, 30, 30);
    ReleaseCapture();
    Mouse(200, kMove, 0, 40, 40);
    EXPECT_EQ("move b0 @0.1 (20,20) Left\n", Recorded());
}

// An up joins the down of the same key on the same node when it follows less than 0.5 s later with
// no other key between them; a typed character in between does not prevent it. The stroke keeps
// the time of the up. The queue is not cleared between the groups, so the last comparison lists
// all nine actions.
TEST_F(ActionRecorderTest, KeyDownsAndUpsMergeIntoKeyStrokes)
{
    const KeyboardEvent::Action kKeyDown = KeyboardEvent::kActionKeyDown;
    const KeyboardEvent::Action kKeyUp = KeyboardEvent::kActionKeyUp;
    Key(2000, kKeyDown, 'A');
    Key(2300, kKeyUp, 'A');
    EXPECT_EQ("stroke 65 @2.3 Left\n", Recorded());

    // Down A, down B, up A: the action before the up is the down of B.
    Key(3000, kKeyDown, 'A');
    Key(3050, kKeyDown, 'B');
    Key(3100, kKeyUp, 'A');
    // A typed character comes as down, character and up.
    Key(4000, kKeyDown, 'C');
    Key(4010, KeyboardEvent::kActionKeyChar, 'C');
    Key(4020, kKeyUp, 'C');
    // Too slow, and on another node: no stroke either.
    Key(5000, kKeyDown, 'D');
    Key(5500, kKeyUp, 'D');
    Key(6000, kKeyDown, 'E');
    Key(6100, kKeyUp, 'E', right.get());
    EXPECT_EQ("stroke 65 @2.3 Left\nkeydown 65 @3 Left\nkeydown 66 @3.05 Left\nkeyup 65 @3.1 Left\n"
              "stroke 67 @4.02 Left\nkeydown 68 @5 Left\nkeyup 68 @5.5 Left\nkeydown 69 @6 Left\n"
              "keyup 69 @6.1 Right\n",
              Recorded());
}

TEST_F(ActionRecorderTest, KeysForATextEditInPasswordModeAreNeverRecorded)
{
    intrusive_ptr<zarnui::controls::UI_TextEdit> edit(
        new zarnui::controls::UI_TextEdit(0, zarnui::controls::kEditTextAlignLeft));
    edit->UI_SetNodeID("Secret");
    edit->UI_SetLocalRectF({10, 120, 200, 24});
    edit->UI_Show(true);
    window->ChildPushBack(edit);
    // The keys reach the native edit inside the text edit.
    zarnui::ui::UI_Node* inner = edit.get();
    // Follows the first child down to the innermost node. The password mode is set on the text
    // edit and not on this node, so the recorder has to notice it from below.
    while (inner->ChildSize() > 0)
        inner = inner->ChildGet(0).get();

    EXPECT_FALSE(edit->IsPasswordMode());
    // A control: this node is recorded while the mode is off. Without it the later checks would
    // also hold if its keys were never recorded at all.
    Key(100, KeyboardEvent::kActionKeyDown, 'P', inner);
    Key(150, KeyboardEvent::kActionKeyUp, 'P', inner);
    EXPECT_EQ(1u, recorder.GetRecordedActions().size());

    edit->SetPasswordMode(true, '*');
    EXPECT_TRUE(edit->IsPasswordMode());
    for (zarnui::ui::UI_Node* at : {static_cast<zarnui::ui::UI_Node*>(edit.get()), inner}) {
        Key(200, KeyboardEvent::kActionKeyDown, 'S', at);
        Key(250, KeyboardEvent::kActionKeyUp, 'S', at);
    }
    EXPECT_EQ(1u, recorder.GetRecordedActions().size()) << Recorded();

    edit->SetPasswordMode(false, '*');
    EXPECT_FALSE(edit->IsPasswordMode());
    Key(300, KeyboardEvent::kActionKeyDown, 'Q', inner);
    EXPECT_EQ(2u, recorder.GetRecordedActions().size());
}

TEST_F(ActionRecorderTest, MenuChoicesAreRecordedByTheirTextsAsThePlatformGivesThem)
{
    // One lies two levels below the bar: &File, &Recent, One. With MF_POPUP the third argument of
    // AppendMenuW is the handle of the lower menu and not a command number.
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    HMENU recent = CreatePopupMenu();
    AppendMenuW(recent, MF_STRING, 301, L"One");
    AppendMenuW(file, MF_STRING | MF_POPUP, UINT_PTR(recent), L"&Recent");
    AppendMenuW(file, MF_STRING, 102, L"&Open");
    AppendMenuW(bar, MF_STRING | MF_POPUP, UINT_PTR(file), L"&File");
    HWND hwnd = window->GetPlatformWindow(false);
    ASSERT_TRUE(SetMenu(hwnd, bar));

    clock.Set(start + 1500);
    recorder.RecordMenuItemEvent(window, 301);
    recorder.RecordMenuItemEvent(window, 999); // not in the menu
    recorder.RecordMenuItemEvent(intrusive_ptr<zarnui::ui::OS_Window>(), 102);

    intrusive_ptr<zarnui::utility::OS_Menu> context = zarnui::utility::CreateOSMenu();
    context->AppendItemID(UTF16String(L"Cut & Paste"), 7);
    clock.Set(start + 2000);
    recorder.RecordContextMenuItemEvent(*left, *context, 7);
    recorder.RecordContextMenuItemEvent(*left, *context, 8);

    const ActionList& recorded = recorder.GetRecordedActions();
    ASSERT_EQ(2u, recorded.size());
    const MenuItemAction* bar1 = dynamic_cast<const MenuItemAction*>(recorded[0].get());
    ASSERT_TRUE(bar1);
    EXPECT_EQ(1.5, bar1->GetTimestamp());
    EXPECT_EQ(301u, bar1->GetMenuIdentifier().GetMenuItemID());
    EXPECT_EQ((MenuItemIdentifier::SubMenuList{UTF16String(L"&File"), UTF16String(L"&Recent"), UTF16String(L"One")}),
              bar1->GetMenuIdentifier().GetSubMenuList());
    EXPECT_EQ(ParentToChildIdContainer(window.get(), nullptr), bar1->GetNodeIdentifier());

    const ContextMenuItemAction* item = dynamic_cast<const ContextMenuItemAction*>(recorded[1].get());
    ASSERT_TRUE(item);
    EXPECT_EQ(2.0, item->GetTimestamp());
    // The ampersand is doubled in the native menu; playback reads that text.
    EXPECT_EQ((MenuItemIdentifier::SubMenuList{UTF16String(L"Cut && Paste")}),
              item->GetMenuIdentifier().GetSubMenuList());
    EXPECT_EQ(ParentToChildIdContainer(left.get(), nullptr), item->GetNodeIdentifier());
    // Windows destroys a menu together with the window it is attached to, so it is detached before
    // being destroyed here. DestroyMenu takes the lower menus with it, which is why file and
    // recent are not destroyed separately.
    SetMenu(hwnd, nullptr);
    DestroyMenu(bar);
}

TEST_F(ActionRecorderTest, NothingIsRecordedWhileIdleOrForANullNode)
{
    recorder.RecordMouseEvent(intrusive_ptr<zarnui::ui::UI_Node>(),
                              MouseEvent(kDown, L, 1, PointT<float>(1, 1), 0, OS_Event(), 0, 1));
    recorder.RecordKeyboardEvent(intrusive_ptr<zarnui::ui::UI_Node>(),
                                 KeyboardEvent(KeyboardEvent::kActionKeyDown, 0, 'A', 0, false, OS_Event()));
    EXPECT_EQ("", Recorded());
    // From here on the nodes and events are good ones, and the idle recorder is the reason nothing
    // is kept.
    recorder.EndRecording(true);
    Mouse(100, kDown, L, 20, 20);
    Key(200, KeyboardEvent::kActionKeyDown, 'A');
    recorder.RecordMenuItemEvent(window, 1);
    EXPECT_EQ("", Recorded());
}

TEST_F(ActionRecorderTest, TheScriptIsReplacedOnlyByACompletelyWrittenRecording)
{
    int changes = 0;
    std::vector<bool> states;
    ActionRecorder::StateChangedFunctionP listener(new boost::function<void()>([&] {
        ++changes;
        states.push_back(ActionRecorder::IsRecording());
    }));
    // Registered after SetUp has started the recording, so the first change it hears is the end of
    // that one, and the list of states begins with false.
    ActionRecorder::NotifyWhenChanged(listener);

    // A first recording written: true, and the file reads back.
    Mouse(1000, kDown, L, 20, 20);
    Mouse(1100, kUp, L, 20, 20);
    EXPECT_TRUE(recorder.EndRecording(false));
    ActionList read;
    ASSERT_TRUE(ActionSerializer().Deserialize(path, read));
    ASSERT_EQ(1u, read.size());
    const std::string first = ReadFileBytes(path);

    // Starting again leaves it; a discarded recording leaves it too.
    recorder.StartRecording(path);
    EXPECT_EQ(first, ReadFileBytes(path));
    Key(100, KeyboardEvent::kActionKeyDown, 'A');
    EXPECT_FALSE(recorder.EndRecording(true));
    EXPECT_EQ(first, ReadFileBytes(path));

    // A script that cannot be written answers false and the core's error
    // reaches the sink.
    zarncore::config::ErrorManager& errors = zarncore::config::ErrorManager::Get();
    errors.ClearReports();
    // Starting does not fail on a path that cannot be written: the listener still sees a recording
    // state, and the failure shows when the recording ends.
    recorder.StartRecording(dir.File(L"no such folder\\script.xml"));
    Key(100, KeyboardEvent::kActionKeyDown, 'A');
    EXPECT_FALSE(recorder.EndRecording(false));
    EXPECT_EQ(1u, errors.GetReportCount());
    EXPECT_FALSE(ActionRecorder::IsRecording());

    // Ending while idle saves nothing and still tells the listeners.
    const int before = changes;
    EXPECT_FALSE(recorder.EndRecording(false));
    EXPECT_EQ(before + 1, changes);
    EXPECT_EQ(first, ReadFileBytes(path));
    // Start, end: each change told once, with the state already set.
    EXPECT_EQ((std::vector<bool>{false, true, false, true, false, false}), states);

    // Shutting down a recording recorder drops it and tells the listeners.
    recorder.StartRecording(path);
    recorder.ShutDown();
    EXPECT_FALSE(ActionRecorder::IsRecording());
    EXPECT_EQ(first, ReadFileBytes(path));
    // TearDown ends the recording once more, which tells listeners even when idle, and by then the
    // locals this function captured by reference are gone. Emptying the function cuts that off.
    listener->clear();
}
