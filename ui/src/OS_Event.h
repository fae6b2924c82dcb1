// A native window message as the library's windows receive it, with the time
// it was retrieved and the result the window procedure will return.
#pragma once

#include "OS_Time.h"
#include "ZarnUIAPI.h"

// The platform's window handle type, declared the way <windows.h> declares it
// (STRICT), so that this header needs no platform headers of its own.
struct HWND__;

namespace zarnui {
namespace ui {

// Anything the library treats as a native event: it has a time stamp.
class ZARNUI_API OS_EventBase {
public:
    virtual ~OS_EventBase();
    virtual utility::OS_Time GetTime() const = 0;
};

class ZARNUI_API OS_Event : public OS_EventBase {
public:
    // No window, message 0, no parameters, an invalid time.
    OS_Event();
    // Stamped with the time of the message last retrieved from the queue.
    OS_Event(HWND__* hwnd, unsigned message, unsigned wParam, long lParam);
    // A copy keeps the source's time.
    OS_Event(const OS_Event& other);
    OS_Event& operator=(const OS_Event& other);
    ~OS_Event() override;

    HWND__* GetHWnd() const { return mHWnd; }
    unsigned GetMsg() const { return mMessage; }
    unsigned GetWParam() const { return mWParam; }
    long GetLParam() const { return mLParam; }
    long GetResult() const { return mResult; }
    void SetResult(long result) { mResult = result; }
    utility::OS_Time GetTime() const override;

protected:
    void Copy(const OS_Event& other);

private:
    HWND__* mHWnd;
    unsigned mMessage;
    unsigned mWParam;
    long mLParam;
    utility::OS_Time mTime;
    long mResult;
};

} // namespace ui
} // namespace zarnui
