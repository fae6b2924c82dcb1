#include "ActionRecorder.h"

#include "ActionSerializer.h"
#include "AutomationClock.h"
#include "KeyboardAction.h"
#include "MenuAction.h"
#include "MenuItemIdentifier.h"
#include "MouseAction.h"
#include "OS_Window.h"
#include "UI_KeyboardEvent.h"
#include "UI_MouseEvent.h"
#include "UI_Node.h"
#include "UI_NodeManager.h"
#include "UI_TextEdit.h"

#include <windows.h>

#include <cmath>

namespace zarnui {
namespace automateui {

// The listeners are defined first so that they outlive the recorder the
// instance deletes at the end of the process (its destructor tells them).
SharedFunctions<ActionRecorder::StateChangedFunctionP> ActionRecorder::mNotifyWhenChangedFuncs;
bool ActionRecorder::mIsRecording = false;
bool ActionRecorder::mRecordAllMouseMovements = false;
ScopedPtr<ActionRecorder> ActionRecorder::mInstance;

namespace {

// A press and release this close in time and place is one click; a click
// this close to the click before adds to it.
const double kClickTime = 0.5;
const float kClickDistance = 3.0f;
const float kMultiClickDistance = 1.0f;
// A move this close to the press it follows is the hand shaking.
const float kPressJitter = 1.0f;

float Distance(const PointT<float>& a, const PointT<float>& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

MouseAction* LastMouseAction(const ActionList& actions, std::size_t fromEnd = 1)
{
    if (actions.size() < fromEnd)
        return nullptr;
    return dynamic_cast<MouseAction*>(actions[actions.size() - fromEnd].get());
}

} // namespace

ActionRecorder::ActionRecorder() {}

ActionRecorder::~ActionRecorder()
{
    if (mIsRecording)
        Drop();
}

ActionRecorder& ActionRecorder::GetInstance()
{
    if (!mInstance)
        mInstance.reset(new ActionRecorder);
    return *mInstance;
}

void ActionRecorder::ShutDown()
{
    if (mInstance.get() == this)
        mInstance.reset();
}

void ActionRecorder::NotifyWhenChanged(const StateChangedFunctionP& function)
{
    mNotifyWhenChangedFuncs.Add(function);
}

void ActionRecorder::SendStateChangedMessage()
{
    mNotifyWhenChangedFuncs.Notify();
}

void ActionRecorder::Drop()
{
    mRecordedActions.clear();
    PlatformShutdown();
    mIsRecording = false;
    SendStateChangedMessage();
}

void ActionRecorder::StartRecording(const UTF16String& scriptPath)
{
    if (mIsRecording)
        EndRecording(false);
    if (!PlatformInit())
        return;
    // An existing script is not deleted here: it is replaced only once its
    // successor is completely written, and a discarded recording keeps it.
    mRecordedActions.clear();
    mStartTime = AutomationNow();
    mIsRecording = true;
    mScriptPath = scriptPath;
    SendStateChangedMessage();
}

bool ActionRecorder::EndRecording(bool discard)
{
    bool written = false;
    if (mIsRecording && !discard) {
        ActionSerializer serializer;
        written = serializer.Serialize(mRecordedActions, mScriptPath);
    }
    Drop();
    return written;
}

double ActionRecorder::GetElapsedTime() const
{
    return AutomationNow() - mStartTime;
}

bool ActionRecorder::MouseIsBeingCaptured() const
{
    const ui::UI_NodeManager* manager = ui::UI_NodeManager::GetConst();
    return (manager && manager->HasInputCapture()) || GetCapture() != nullptr;
}

bool ActionRecorder::SuppressRecordingKeyboardEvent(const ui::UI_Node* node, const ui::KeyboardEvent&, double)
{
    // The keys go to the native edit inside the text edit, or to the text
    // edit itself: either way the text edit is on the way up.
    for (const ui::UI_Node* n = node; n; n = n->UI_GetParentNode())
        if (const controls::UI_TextEdit* edit = dynamic_cast<const controls::UI_TextEdit*>(n))
            return edit->IsPasswordMode();
    return false;
}

bool ActionRecorder::PlatformInit()
{
    return true;
}

void ActionRecorder::PlatformShutdown() {}

void ActionRecorder::RecordMouseEvent(intrusive_ptr<ui::UI_Node> node, const ui::MouseEvent& event)
{
    if (!mIsRecording || !node)
        return;
    if (event.GetAction() == ui::MouseEvent::kActionMove && !mRecordAllMouseMovements && !MouseIsBeingCaptured())
        return;
    const double t = GetElapsedTime();
    intrusive_ptr<MouseAction> action(new MouseAction);
    if (!action->RecordInto(t, node.get(), event))
        return;

    if (action->GetActionType() == MouseAction::kActionButtonUp) {
        MouseAction* down = LastMouseAction(mRecordedActions);
        if (down && down->GetActionType() == MouseAction::kActionButtonDown &&
            down->GetButton() == action->GetButton() && action->GetTimestamp() < down->GetTimestamp() + kClickTime &&
            Distance(down->GetLocation(), action->GetLocation()) <= kClickDistance &&
            down->GetNodeIdentifier() == action->GetNodeIdentifier()) {
            down->SetLocation(action->GetLocation());
            down->SetActionType(MouseAction::kActionClick);
            down->SetNumClicks(1);
            down->SetTimestamp(action->GetTimestamp());
            // Each further click is measured against the first click of the
            // series, which keeps its own time and place; a series ends at the
            // most clicks a script keeps.
            MouseAction* first = LastMouseAction(mRecordedActions, 2);
            if (first && first->GetActionType() == MouseAction::kActionClick &&
                first->GetNumClicks() < MouseAction::kMaxNumClicks && first->GetButton() == down->GetButton() &&
                down->GetTimestamp() < first->GetTimestamp() + kClickTime &&
                Distance(first->GetLocation(), down->GetLocation()) <= kMultiClickDistance &&
                first->GetNodeIdentifier() == down->GetNodeIdentifier()) {
                first->SetNumClicks(first->GetNumClicks() + 1);
                mRecordedActions.pop_back();
            }
            return;
        }
    } else if (action->GetActionType() == MouseAction::kActionMove) {
        MouseAction* down = LastMouseAction(mRecordedActions);
        if (down && down->GetActionType() == MouseAction::kActionButtonDown &&
            Distance(down->GetLocation(), action->GetLocation()) <= kPressJitter &&
            down->GetNodeIdentifier() == action->GetNodeIdentifier())
            return;
    }
    mRecordedActions.push_back(action);
}

void ActionRecorder::RecordKeyboardEvent(intrusive_ptr<ui::UI_Node> node, const ui::KeyboardEvent& event)
{
    if (!mIsRecording || !node)
        return;
    if (event.GetAction() != ui::KeyboardEvent::kActionKeyDown && event.GetAction() != ui::KeyboardEvent::kActionKeyUp)
        return;
    const double t = GetElapsedTime();
    if (SuppressRecordingKeyboardEvent(node.get(), event, t))
        return;
    intrusive_ptr<KeyboardAction> action(new KeyboardAction);
    if (!action->RecordInto(t, node.get(), event))
        return;
    if (action->GetActionType() == KeyboardAction::kActionKeyUp && !mRecordedActions.empty()) {
        KeyboardAction* down = dynamic_cast<KeyboardAction*>(mRecordedActions.back().get());
        if (down && down->GetActionType() == KeyboardAction::kActionKeyDown &&
            down->GetKeyboardCode() == action->GetKeyboardCode() &&
            action->GetTimestamp() < down->GetTimestamp() + kClickTime &&
            down->GetNodeIdentifier() == action->GetNodeIdentifier()) {
            down->SetActionType(KeyboardAction::kActionKeyStroke);
            down->SetTimestamp(action->GetTimestamp());
            return;
        }
    }
    mRecordedActions.push_back(action);
}

void ActionRecorder::RecordMenuItemEvent(intrusive_ptr<ui::OS_Window> window, const unsigned long& commandId)
{
    if (!mIsRecording || !window)
        return;
    MenuItemIdentifier identifier;
    if (!identifier.Initialize(window->GetPlatformMenu(), commandId))
        return;
    intrusive_ptr<MenuItemAction> action(new MenuItemAction);
    action->RecordInto(GetElapsedTime(), window.get(), identifier);
    mRecordedActions.push_back(action);
}

void ActionRecorder::RecordContextMenuItemEvent(const ui::UI_Node& node, const utility::OS_Menu& menu,
                                                const unsigned long& commandId)
{
    if (!mIsRecording)
        return;
    MenuItemIdentifier identifier;
    if (!identifier.Initialize(menu, commandId))
        return;
    intrusive_ptr<ContextMenuItemAction> action(new ContextMenuItemAction);
    action->RecordInto(GetElapsedTime(), &node, identifier);
    mRecordedActions.push_back(action);
}

} // namespace automateui
} // namespace zarnui
