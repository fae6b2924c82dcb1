#include "Threads.h"

#include <windows.h>

#include <exception>

namespace zarncore {
namespace utility {

namespace {

static_assert(sizeof(INIT_ONCE) == sizeof(void*), "OnceFlag holds an INIT_ONCE");

struct OnceCall {
    const boost::function<void()>* function;
    std::exception_ptr error;
};

// Runs inside the platform's frames, which an exception must not cross: an
// error is carried out and raised again by CallOnce.
BOOL CALLBACK RunOnce(PINIT_ONCE, PVOID parameter, PVOID*)
{
    OnceCall* call = static_cast<OnceCall*>(parameter);
    try {
        if (*call->function)
            (*call->function)();
        return TRUE;
    } catch (...) {
        call->error = std::current_exception();
        return FALSE;
    }
}

} // namespace

void CallOnce(OnceFlag& flag, const boost::function<void()>& function)
{
    OnceCall call = {&function, std::exception_ptr()};
    InitOnceExecuteOnce(reinterpret_cast<PINIT_ONCE>(&flag.mState), RunOnce, &call, nullptr);
    if (call.error)
        std::rethrow_exception(call.error);
}

unsigned long GetCurrentThreadID()
{
    return GetCurrentThreadId();
}

} // namespace utility
} // namespace zarncore
