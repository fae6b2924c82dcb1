// What the pick whip tests share: OLE running for a test, a pick whip that
// logs the feedback calls it gets and what its presses answered, and
// listeners that put text into the drag's data.
#pragma once

#include "DataTransfer.h"
#include "UI_MouseEvent.h"
#include "UI_PickWhip.h"

#include <boost/make_shared.hpp>

#include <windows.h>

#include <ole2.h>

#include <string>
#include <vector>

namespace zarntest {

using zarnui::controls::UI_PickWhipBase;
using zarnui::controls::UI_PickWhipButton;

// OLE initialised on this thread for the life of the object, as a host does.
class ScOleRunning {
public:
    ScOleRunning() : mRunning(SUCCEEDED(OleInitialize(nullptr))) {}
    ~ScOleRunning()
    {
        if (mRunning)
            OleUninitialize();
    }
    ScOleRunning(const ScOleRunning&) = delete;
    ScOleRunning& operator=(const ScOleRunning&) = delete;

    bool IsRunning() const { return mRunning; }

private:
    bool mRunning;
};

// Logs each feedback call with the tick count it came at, and what each
// mouse event answered.
class RecordingPickWhip : public UI_PickWhipButton {
public:
    std::vector<std::string> calls; // "suspend", "resume", "begin", "end"
    DWORD lastSuspendTick = 0;
    DWORD endTick = 0;
    // What the last press answered, and how many presses came.
    bool lastHandled = false;
    int presses = 0;
    // Whether this pick whip was the active one when its feedback began.
    bool activeAtBegin = false;

    void SuspendFeedback() override
    {
        calls.push_back("suspend");
        lastSuspendTick = GetTickCount();
        UI_PickWhipButton::SuspendFeedback();
    }
    void ResumeFeedback() override
    {
        calls.push_back("resume");
        UI_PickWhipButton::ResumeFeedback();
    }
    void BeginFeedback() override
    {
        calls.push_back("begin");
        activeAtBegin = GetActive() == this;
        UI_PickWhipButton::BeginFeedback();
    }
    void EndFeedback() override
    {
        calls.push_back("end");
        endTick = GetTickCount();
        UI_PickWhipButton::EndFeedback();
    }
    bool UI_DoMouseEvent(zarnui::ui::UI_Node* target, const zarnui::ui::MouseEvent& event) override
    {
        if (event.GetAction() != zarnui::ui::MouseEvent::kActionDown)
            return UI_PickWhipButton::UI_DoMouseEvent(target, event);
        ++presses;
        lastHandled = false;
        lastHandled = UI_PickWhipButton::UI_DoMouseEvent(target, event);
        return lastHandled;
    }

    // The time from the last suspension (the drag loop's end) to the end of
    // the feedback: the whip-back's length.
    DWORD WhipBackTicks() const { return endTick - lastSuspendTick; }
    std::size_t InstalledTimerCount() const { return mTimers.size(); }
};

typedef zarnui::intrusive_ptr<RecordingPickWhip> RecordingPickWhipP;

// A listener that logs its name and the button it was called with and puts
// the text into the data.
inline UI_PickWhipButton::PutSendDataFunction TextPutter(std::vector<std::string>* log, const char* name,
                                                        const wchar_t* text)
{
    const std::string n(name);
    const std::wstring t(text);
    return boost::make_shared<UI_PickWhipButton::PutSendDataFunction::element_type>(
        [log, n, t](zarnui::intrusive_ptr<UI_PickWhipButton> button, zarnui::datatransfer::OS_SendDataBase* data) {
            log->push_back(n + (button ? "" : " without a button") + (data ? "" : " without data"));
            if (data)
                data->PutText(zarnui::UTF16String(t.c_str()));
        });
}

} // namespace zarntest
