#include "ActionPlayer.h"

#include "ActionSerializer.h"
#include "AutomationClock.h"
#include "MouseAction.h"
#include "UI_NodeManager.h"

#include <windows.h>

#include <algorithm>
#include <cmath>

namespace zarnui {
namespace automateui {

// The listeners are defined first so that they outlive a player the
// instance deletes at the end of the process.
SharedFunctions<ActionPlayer::StateChangedFunctionP> ActionPlayer::mNotifyWhenChangedFuncs;
bool ActionPlayer::mIsPlaying = false;
HMENU__* ActionPlayer::mCurrentContextMenu = nullptr;
ScopedPtr<ActionPlayer> ActionPlayer::mInstance;

namespace {

// Used when the host has no node manager to hand out timer ids.
const long kFallbackTimerID = -7001;
// No recording lasts longer: a later time would only make the player wait.
const double kMaxWait = 86400.0;

ActionPlayer::PlayPermission gPermission = nullptr;

// A player that ended inside its own timer notification waits here until
// the notification has returned; a thread timer then deletes it.
ScopedPtr<ActionPlayer> gRetired;
UINT_PTR gRetireTimer = 0;

bool IsOwnWindow(HWND hwnd)
{
    DWORD process = 0;
    return hwnd && GetWindowThreadProcessId(hwnd, &process) && process == GetCurrentProcessId();
}

} // namespace

ActionPlayer::ActionPlayer()
    : mTimerID(kFallbackTimerID), mTriggerPending(false), mInTimerNotify(0), mDeletePending(false)
{
    // The singleton owns the player: the holds the dispatch takes on a
    // node must never be the ones that delete it.
    SetKeepAlive(true);
    UI_SetNodeID("OS_ActionPlayerWindow");
    if (ui::UI_NodeManager* manager = ui::UI_NodeManager::Get())
        mTimerID = manager->GetUniqueTimerID();
    CreatePlayerOSWindow();
}

ActionPlayer::~ActionPlayer()
{
    if (mTriggerPending)
        RemoveTriggerForNextAction();
    mQueue.clear();
    if (mInstance.get() == this || mInstance.get() == nullptr)
        mIsPlaying = false;
}

void ActionPlayer::CreatePlayerOSWindow()
{
    UI_CreateWindow(UTF16String(L"OS_ActionPlayerWindow"), nullptr, RectT<long>(0, 0, 0, 0), 0,
                    WS_EX_NOACTIVATE | WS_EX_NOPARENTNOTIFY);
}

ActionPlayer& ActionPlayer::GetInstance()
{
    if (!mInstance)
        mInstance.reset(new ActionPlayer);
    return *mInstance;
}

namespace {

void CALLBACK RetireProc(HWND, UINT, UINT_PTR, DWORD);

void ArmRetireTimer()
{
    if (!gRetireTimer)
        gRetireTimer = SetTimer(nullptr, 0, 0, &RetireProc);
}

void CALLBACK RetireProc(HWND, UINT, UINT_PTR id, DWORD)
{
    // A nested loop (a dialog an action opened) can run this timer while
    // the notification that ended the player is still on the stack.
    if (gRetired && gRetired->IsInTimerNotification())
        return;
    KillTimer(nullptr, id);
    gRetireTimer = 0;
    gRetired.reset();
}

} // namespace

void ActionPlayer::DeleteSelf()
{
    if (mInstance.get() != this)
        return;
    if (mInTimerNotify == 0) {
        mInstance.reset();
        return;
    }
    mDeletePending = true;
    if (mTriggerPending)
        RemoveTriggerForNextAction();
    gRetired.reset(mInstance.release());
    ArmRetireTimer();
}

void ActionPlayer::ShutDown()
{
    mIsPlaying = false;
    DeleteSelf();
}

bool ActionPlayer::LoadActionsFromFile(const UTF16String& scriptPath)
{
    StopPlaying();
    ActionSerializer serializer;
    return serializer.Deserialize(scriptPath, mQueue);
}

void ActionPlayer::StartPlaying()
{
    if (mIsPlaying)
        StopPlaying();
    mStartTime = AutomationNow();
    mIsPlaying = true;
    SendStateChangedMessage();
    if (!mQueue.empty()) {
        ScheduleTriggerForNextAction();
        return;
    }
    StopPlaying();
    DeleteSelf();
}

void ActionPlayer::StopPlaying()
{
    if (mTriggerPending)
        RemoveTriggerForNextAction();
    mIsPlaying = false;
    SendStateChangedMessage();
}

void ActionPlayer::EndPlaying()
{
    StopPlaying();
    DeleteSelf();
}

namespace {

// Every action there, with a time that is a number; checked before
// anything changes.
void RequirePlayable(const ActionList& actions)
{
    for (const intrusive_ptr<Action>& a : actions)
        ZARN_REQUIRE(a && std::isfinite(a->GetTimestamp()));
}

} // namespace

void ActionPlayer::InsertActions(const ActionList& actions)
{
    RequirePlayable(actions);
    const bool wasPending = mTriggerPending;
    if (wasPending)
        RemoveTriggerForNextAction();
    const double duration = actions.empty() ? 0.0 : actions.back()->GetTimestamp();
    const double playTime = GetCurrentPlayTime();
    if (mIsPlaying && playTime > 0.0)
        for (const intrusive_ptr<Action>& a : actions)
            a->SetTimestamp(a->GetTimestamp() + playTime);
    if (duration > 0.0)
        for (const intrusive_ptr<Action>& a : mQueue)
            a->SetTimestamp(a->GetTimestamp() + duration);
    mQueue.insert(mQueue.begin(), actions.begin(), actions.end());
    if (wasPending)
        ScheduleTriggerForNextAction();
}

void ActionPlayer::AppendActions(const ActionList& actions)
{
    RequirePlayable(actions);
    const double base = mQueue.empty() ? GetCurrentPlayTime() : mQueue.back()->GetTimestamp();
    if (base > 0.0)
        for (const intrusive_ptr<Action>& a : actions)
            a->SetTimestamp(a->GetTimestamp() + base);
    mQueue.insert(mQueue.end(), actions.begin(), actions.end());
}

void ActionPlayer::NotifyWhenChanged(const StateChangedFunctionP& function)
{
    mNotifyWhenChangedFuncs.Add(function);
}

void ActionPlayer::SendStateChangedMessage()
{
    mNotifyWhenChangedFuncs.Notify();
}

void ActionPlayer::SetCurrentContextMenu(HMENU__* menu)
{
    mCurrentContextMenu = menu;
}

HMENU__* ActionPlayer::GetCurrentContextMenu()
{
    return mCurrentContextMenu;
}

bool ActionPlayer::MayPlayNow(const Action& action)
{
    if (!IsOwnWindow(GetForegroundWindow()))
        return false;
    const MouseAction* mouse = dynamic_cast<const MouseAction*>(&action);
    if (!mouse || !action.GetNodeIdentifier().IsEmpty())
        return true;
    // The location is a screen point: it must land in one of our windows.
    const PointT<float> at = mouse->GetLocation();
    const double x = std::floor(double(at.x) + 0.5);
    const double y = std::floor(double(at.y) + 0.5);
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 32767.0 || std::fabs(y) > 32767.0)
        return false;
    POINT point = {LONG(x), LONG(y)};
    return IsOwnWindow(WindowFromPoint(point));
}

ActionPlayer::PlayPermission ActionPlayer::SetPlayPermission(PlayPermission permission)
{
    const PlayPermission previous = gPermission ? gPermission : &MayPlayNow;
    gPermission = permission;
    return previous;
}

bool ActionPlayer::ProcessAction(const intrusive_ptr<Action>& action)
{
    if (!action)
        return false;
    const PlayPermission mayPlay = gPermission ? gPermission : &MayPlayNow;
    if (!mayPlay(*action))
        return false;
    return action->Play();
}

double ActionPlayer::GetCurrentPlayTime() const
{
    if (!mIsPlaying)
        return 0.0;
    const double elapsed = AutomationNow() - mStartTime;
    return elapsed > 0.0 ? elapsed : 0.0;
}

double ActionPlayer::GetNextActionWaitTime() const
{
    if (mQueue.empty())
        return 0.0;
    const double due = mQueue.front()->GetTimestamp();
    const double elapsed = AutomationNow() - mStartTime;
    return elapsed < due ? due - elapsed : 0.0;
}

void ActionPlayer::ScheduleTriggerForNextAction()
{
    const double wait = GetNextActionWaitTime();
    UI_InstallTimer(wait > 0.0 && std::isfinite(wait) ? float(std::min(wait, kMaxWait)) : 0.0f, mTimerID);
    mTriggerPending = true;
}

void ActionPlayer::RemoveTriggerForNextAction()
{
    UI_RemoveTimer(mTimerID);
    mTriggerPending = false;
}

bool ActionPlayer::UI_DoTimerNotify(long id)
{
    if (!mIsPlaying || id != mTimerID || mDeletePending)
        return false;
    RemoveTriggerForNextAction();
    ++mInTimerNotify;
    PlayNextAction();
    --mInTimerNotify;
    return true;
}

void ActionPlayer::PlayNextAction()
{
    if (!mQueue.empty()) {
        const intrusive_ptr<Action> action = mQueue.front();
        mQueue.pop_front();
        const bool armed = !mQueue.empty();
        if (armed)
            ScheduleTriggerForNextAction();
        // An action that cannot be played is skipped: the next one plays
        // at its time all the same.
        ProcessAction(action);
        // Playing can end the player (a nested loop ran the rest of the
        // queue, or a listener stopped it): nothing more to do then.
        if (mDeletePending || mInstance.get() != this)
            return;
        if (armed && mTriggerPending)
            return;
        if (!mQueue.empty()) {
            if (mIsPlaying && !mTriggerPending)
                ScheduleTriggerForNextAction();
            return;
        }
        if (!mIsPlaying)
            return;
    }
    StopPlaying();
    DeleteSelf();
}

} // namespace automateui
} // namespace zarnui
