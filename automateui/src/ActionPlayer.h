// ActionPlayer: replays a queue of recorded actions, usually read from a
// script, each at its timestamp measured from the moment playing started,
// by injecting its input again. It is a hidden native window of the library
// on whose node timer playback runs, so playing goes on inside any message
// loop of the thread: a dialog an injected click opened, or a menu.
//
// Input goes out only while the foreground window belongs to this process,
// and a mouse action without a node only at a point inside one of this
// process's windows: a script never types or clicks into another program.
#pragma once

#include "Action.h"
#include "OS_Time.h"
#include "OS_Window.h"
#include "UI_CoreTypes.h"
#include "ZarnUIAPI.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

struct HMENU__;

namespace zarnui {
namespace automateui {

class ZARNUI_API ActionPlayer : public ui::OS_Window {
public:
    typedef boost::shared_ptr<boost::function<void()>> StateChangedFunctionP;
    // Whether the action may send its input now.
    typedef bool (*PlayPermission)(const Action& action);

    // The process-wide player (with its hidden window), made on first use.
    static ActionPlayer& GetInstance();
    // The player as it is, null when none was made or the last one ended.
    static ActionPlayer* GetExistingInstance() { return mInstance.get(); }
    // Deletes the player at once; a playback it was running is stopped
    // without telling the listeners.
    void ShutDown();

    ~ActionPlayer() override;

    static bool IsPlaying() { return mIsPlaying; }

    // Stops playing, then reads the script into the emptied queue. The
    // reader's answer: false for a script that cannot be read or stops at a
    // bad event (the events before it stay queued).
    bool LoadActionsFromFile(const UTF16String& scriptPath);

    void StartPlaying();
    // Keeps the rest of the queue: a later start plays it on.
    void StopPlaying();
    // Stops and deletes the player.
    void EndPlaying();

    // Puts the actions in front of the queue; while playing they are moved
    // to the play time, and the queued ones back by the list's duration.
    void InsertActions(const ActionList& actions);
    // Puts the actions after the last queued one (or the play time).
    // Both raise the input contract error (105/25) and change nothing for a
    // list holding a null action or a time that is not a finite number.
    void AppendActions(const ActionList& actions);

    // The actions still to play.
    const ActionList& GetQueuedActions() const { return mQueue; }

    static void NotifyWhenChanged(const StateChangedFunctionP& function);

    // The context menu open now (null when none); set before and cleared
    // after each native popup or context menu.
    static void SetCurrentContextMenu(HMENU__* menu);
    static HMENU__* GetCurrentContextMenu();

    // The check every action passes before it plays: the foreground window
    // belongs to this process, and a mouse action without a node is at a
    // point inside a window of this process.
    static bool MayPlayNow(const Action& action);
    // Puts another check in (null puts MayPlayNow back) and answers the one
    // before; for tests that play queues of their own actions.
    static PlayPermission SetPlayPermission(PlayPermission permission);

    bool UI_DoTimerNotify(long id) override;
    bool IsInTimerNotification() const { return mInTimerNotify > 0; }

protected:
    ActionPlayer();

    bool ProcessAction(const intrusive_ptr<Action>& action);
    void PlayNextAction();
    double GetNextActionWaitTime() const;
    double GetCurrentPlayTime() const;
    void ScheduleTriggerForNextAction();
    void RemoveTriggerForNextAction();
    void SendStateChangedMessage();

private:
    void CreatePlayerOSWindow();
    // Deletes the player, at once or, inside its own timer notification,
    // once the notification has returned.
    void DeleteSelf();

    utility::OS_Time mStartTime;
    long mTimerID;
    ActionList mQueue;
    bool mTriggerPending;
    int mInTimerNotify;
    bool mDeletePending;

    static ScopedPtr<ActionPlayer> mInstance;
    static bool mIsPlaying;
    static HMENU__* mCurrentContextMenu;
    static SharedFunctions<StateChangedFunctionP> mNotifyWhenChangedFuncs;
};

} // namespace automateui
} // namespace zarnui
