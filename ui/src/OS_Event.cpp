#include "OS_Event.h"

#include <windows.h>

#include <type_traits>

static_assert(std::is_same<HWND, HWND__*>::value, "the library is built with STRICT window handles");
static_assert(std::is_same<WPARAM, unsigned>::value && std::is_same<LPARAM, long>::value
                  && std::is_same<LRESULT, long>::value,
              "message parameters are 32-bit on this platform");

namespace zarnui {
namespace ui {

OS_EventBase::~OS_EventBase() = default;

OS_Event::OS_Event() : mHWnd(nullptr), mMessage(0), mWParam(0), mLParam(0), mResult(0) {}

OS_Event::OS_Event(HWND__* hwnd, unsigned message, unsigned wParam, long lParam)
    : mHWnd(hwnd), mMessage(message), mWParam(wParam), mLParam(lParam),
      mTime(utility::OS_Time::GetLastMessageTime()), mResult(0)
{
}

OS_Event::OS_Event(const OS_Event& other) : OS_EventBase(other)
{
    Copy(other);
}

OS_Event& OS_Event::operator=(const OS_Event& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

OS_Event::~OS_Event() = default;

utility::OS_Time OS_Event::GetTime() const
{
    return mTime;
}

void OS_Event::Copy(const OS_Event& other)
{
    mHWnd = other.mHWnd;
    mMessage = other.mMessage;
    mWParam = other.mWParam;
    mLParam = other.mLParam;
    mTime = other.mTime;
    mResult = other.mResult;
}

} // namespace ui
} // namespace zarnui
