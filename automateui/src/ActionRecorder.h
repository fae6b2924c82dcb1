// ActionRecorder: records the user's input on node trees into a script while
// a recording runs. The dispatch hands it every mouse and keyboard event and
// the windows and menus every menu choice; while no recording runs it
// records nothing. Raw events are merged into what a user would name: a
// press and release into a click, quick clicks on one spot into a double
// click, a key down and up into a key stroke.
#pragma once

#include "Action.h"
#include "OS_Time.h"
#include "UI_CoreTypes.h"
#include "ZarnUIAPI.h"

#include <boost/function.hpp>
#include <boost/noncopyable.hpp>
#include <boost/shared_ptr.hpp>

namespace zarnui {
namespace ui {
class UI_Node;
class OS_Window;
class MouseEvent;
class KeyboardEvent;
} // namespace ui

namespace utility {
class OS_Menu;
}

namespace automateui {

class ZARNUI_API ActionRecorder : private boost::noncopyable {
public:
    typedef boost::shared_ptr<boost::function<void()>> StateChangedFunctionP;

    // The process-wide recorder, made on first use.
    static ActionRecorder& GetInstance();
    // Deletes the recorder (a running recording is dropped, not saved); the
    // next GetInstance makes a new one.
    void ShutDown();

    virtual ~ActionRecorder();

    static bool IsRecording() { return mIsRecording; }
    // Pointer moves are recorded also while the mouse is not captured.
    static void SetRecordingAllMouseMovements(bool all) { mRecordAllMouseMovements = all; }
    static bool IsRecordingAllMouseMovements() { return mRecordAllMouseMovements; }

    // Ends a running recording first (saved to its own path). A script that
    // exists at the path stays as it is until the new one is completely
    // written over it.
    void StartRecording(const UTF16String& scriptPath);
    // Writes the recording (unless discard) and returns to idle; the
    // listeners hear of it even when nothing ran. True when a script was
    // written; a script that cannot be written leaves the file at the path as
    // it was, and the core's error goes to the error manager's sink.
    bool EndRecording(bool discard);

    // Hooks of the dispatch, the windows and the menus.
    void RecordMouseEvent(intrusive_ptr<ui::UI_Node> node, const ui::MouseEvent& event);
    void RecordKeyboardEvent(intrusive_ptr<ui::UI_Node> node, const ui::KeyboardEvent& event);
    void RecordMenuItemEvent(intrusive_ptr<ui::OS_Window> window, const unsigned long& commandId);
    void RecordContextMenuItemEvent(const ui::UI_Node& node, const utility::OS_Menu& menu,
                                    const unsigned long& commandId);

    // Called at every start and end of a recording; empty entries are
    // dropped before the new one is appended.
    static void NotifyWhenChanged(const StateChangedFunctionP& function);

    // The actions recorded so far (merged as they came).
    const ActionList& GetRecordedActions() const { return mRecordedActions; }

protected:
    ActionRecorder();

    double GetElapsedTime() const;
    void SendStateChangedMessage();
    bool MouseIsBeingCaptured() const;
    // Keys that reach a text edit in password mode are never recorded: a
    // script must not keep a password.
    bool SuppressRecordingKeyboardEvent(const ui::UI_Node* node, const ui::KeyboardEvent& event, double seconds);
    bool PlatformInit();
    void PlatformShutdown();

private:
    void Drop();

    utility::OS_Time mStartTime;
    ActionList mRecordedActions;
    UTF16String mScriptPath;

    static ScopedPtr<ActionRecorder> mInstance;
    static bool mIsRecording;
    static bool mRecordAllMouseMovements;
    static SharedFunctions<StateChangedFunctionP> mNotifyWhenChangedFuncs;
};

} // namespace automateui
} // namespace zarnui
