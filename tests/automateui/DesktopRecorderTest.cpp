// The recorder fed by the real dispatch: a double click a user gives is one
// action of two clicks at the node under the pointer, a typed key one key
// stroke, and what is typed into a text edit in password mode leaves no
// trace in the recording.
#include "AutomationTestSupport.h"

#include "ActionRecorder.h"
#include "KeyboardAction.h"
#include "MouseAction.h"
#include "OS_NodeManager.h"
#include "TestSupport.h"
#include "UI_TextEdit.h"

#include "../ui/DialogTestSupport.h"
#include "DesktopFrame.h"
#include "MessagePump.h"

#include <gtest/gtest.h>

#include <windows.h>

using namespace zarntest;
using zarnui::PointT;
using zarnui::UTF16String;
using namespace zarnui::automateui;

namespace {

class HostNodeManager : public zarnui::ui::OS_NodeManager {};

// Wants the keyboard focus, so that keys are dispatched to it.
class Pad : public zarnui::ui::UI_SubView {
public:
    bool UI_WantsKeyboardFocus() const override { return true; }
    bool UI_DoMouseEvent(zarnui::ui::UI_Node*, const zarnui::ui::MouseEvent&) override { return true; }
    bool UI_DoKeyboardEvent(zarnui::ui::UI_Node*, const zarnui::ui::KeyboardEvent&) override { return true; }
};

// Puts a pad and, below it, a text edit into one child window of the desktop frame. The recorder
// is a process-wide instance, so each test starts its own recording and leaves it running; the
// destructor ends it.
class DesktopRecorder : public ::testing::Test {
protected:
    DesktopRecorder()
    {
        EnsureLibraryWindowClass();
        host = new zarnui::ui::OS_Window;
        host->UI_SetNodeID("RecorderHost");
        // Created without WS_VISIBLE, so the window stays hidden until UI_Show below, when both
        // children are in place.
        host->UI_CreateWindow(UTF16String(L"recorder"), DesktopFrame(), zarnui::RectT<long>(8, 8, 400, 300), WS_CHILD,
                              0);
        pad = new Pad;
        pad->UI_SetNodeID("Pad");
        pad->UI_SetLocalRectF(zarnui::RectT<float>(20, 20, 150, 100));
        pad->UI_Show(true);
        host->ChildPushBack(pad);
        edit = new zarnui::controls::UI_TextEdit(0, zarnui::controls::kEditTextAlignLeft);
        edit->UI_SetNodeID("Secret");
        edit->UI_SetLocalRectF(zarnui::RectT<float>(20, 150, 200, 24));
        edit->UI_Show(true);
        host->ChildPushBack(edit);
        host->UI_Show(true);
        // The frame is activated, not the host: a WS_CHILD window can't be the foreground window,
        // and injected keys go to the foreground one.
        ActivateAndSettle(DesktopFrame());
        PumpFor(50);
    }
    ~DesktopRecorder() override
    {
        // Runs after a failed ASSERT too, so no recording carries over into the next test, and it
        // comes before the nodes are taken down.
        ActionRecorder::GetInstance().EndRecording(true);
        host->DeleteChildren();
        host.reset();
    }

    POINT Screen(const zarnui::ui::UI_Node& node, float x, float y) const
    {
        const PointT<float> p = node.UI_LocalToGlobalF(PointT<float>(x, y));
        // The cast cuts off fractions, so the points passed in should land on whole pixels;
        // otherwise the location recorded for (30, 40) would differ.
        return POINT{LONG(p.x), LONG(p.y)};
    }

    // Declared first, so it exists before the window is made and is destroyed after the last node
    // reference.
    HostNodeManager manager;
    intrusive_ptr<zarnui::ui::OS_Window> host;
    intrusive_ptr<Pad> pad;
    intrusive_ptr<zarnui::controls::UI_TextEdit> edit;
    TempDir dir;
};

} // namespace

TEST_F(DesktopRecorder, ADoubleClickAndATypedKeyAreOneActionEach)
{
    const POINT at = Screen(*pad, 30, 40);
    InjectMouse(MOUSEEVENTF_MOVE, at.x, at.y);
    // Lets the move be dispatched before recording starts, so that the list holds just the clicks
    // and the key.
    PumpFor(50);
    pad->UI_GainKeyboardFocus();
    ActionRecorder& recorder = ActionRecorder::GetInstance();
    recorder.StartRecording(dir.File(L"double.xml"));
    // Both pairs are injected with no pumping or movement between them, which keeps the second
    // press within the system's double-click time and distance.
    for (int i = 0; i < 2; ++i) {
        InjectMouse(MOUSEEVENTF_LEFTDOWN);
        InjectMouse(MOUSEEVENTF_LEFTUP);
    }
    PumpFor(100);
    pad->UI_GainKeyboardFocus();
    TapKey('K');
    PumpFor(100);

    const ActionList recorded = recorder.GetRecordedActions();
    ASSERT_EQ(2u, recorded.size());
    const MouseAction* click = dynamic_cast<const MouseAction*>(recorded[0].get());
    ASSERT_TRUE(click);
    EXPECT_EQ(MouseAction::kActionClick, click->GetActionType());
    EXPECT_EQ(2u, click->GetNumClicks());
    // Relative to the pad, not the screen: the same (30, 40) that Screen turned into the injected
    // point.
    EXPECT_EQ(PointT<float>(30, 40), click->GetLocation());
    EXPECT_EQ(ParentToChildIdContainer(pad.get(), nullptr), click->GetNodeIdentifier());
    const KeyboardAction* key = dynamic_cast<const KeyboardAction*>(recorded[1].get());
    ASSERT_TRUE(key);
    EXPECT_EQ(KeyboardAction::kActionKeyStroke, key->GetActionType());
    EXPECT_EQ('K', key->GetKeyboardCode());
}

TEST_F(DesktopRecorder, WhatIsTypedIntoAPasswordEditIsNotRecorded)
{
    edit->SetPasswordMode(true, '*');
    const zarnui::RectT<float> r = edit->UI_GetLocalRectF(false);
    const POINT at = Screen(*edit, r.left + r.width / 2, r.top + r.height / 2);
    InjectMouse(MOUSEEVENTF_MOVE, at.x, at.y);
    PumpFor(50);
    ActionRecorder& recorder = ActionRecorder::GetInstance();
    recorder.StartRecording(dir.File(L"password.xml"));
    // This click also has to give the edit the keyboard focus, as the test never sets it directly.
    InjectMouse(MOUSEEVENTF_LEFTDOWN);
    InjectMouse(MOUSEEVENTF_LEFTUP);
    PumpFor(100);
    // Virtual key codes of letters equal the capitals, but without Shift they type "sec".
    for (WORD vk : {'S', 'E', 'C'})
        TapKey(vk);
    // Waits until the text has arrived; otherwise a list without keys could just mean that they
    // were still on their way.
    PumpUntil([&] { return edit->GetValue() == UTF16String(L"sec"); }, 5000);
    PumpFor(50);
    EXPECT_EQ(UTF16String(L"sec"), edit->GetValue()) << "the keys reached the edit";
    for (const intrusive_ptr<Action>& a : recorder.GetRecordedActions())
        EXPECT_FALSE(dynamic_cast<const KeyboardAction*>(a.get())) << "a key was recorded";
    // Shows that the recorder was running, so the missing keys were left out on purpose.
    EXPECT_FALSE(recorder.GetRecordedActions().empty()) << "the click was recorded";

    // The same edit out of password mode: the keys are recorded.
    edit->SetPasswordMode(false, '*');
    // Still the same recording. It held no key action up to here, so one at its end can only come
    // from this T.
    TapKey('T');
    PumpUntil(
        [&] {
            return !recorder.GetRecordedActions().empty() &&
                   dynamic_cast<const KeyboardAction*>(recorder.GetRecordedActions().back().get());
        },
        5000);
    ASSERT_FALSE(recorder.GetRecordedActions().empty());
    EXPECT_TRUE(dynamic_cast<const KeyboardAction*>(recorder.GetRecordedActions().back().get()));
}
