// Runs a test body on a thread whose stack is reserved at 2 MB, as a host's
// user-interface thread has, so that a walk deep enough to overflow it fails
// the test instead of passing on the test runner's larger stack.
#pragma once

#include <windows.h>

#include <exception>
#include <functional>
#include <string>

namespace zarntest {

namespace detail {

struct HostStackJob {
    const std::function<void()>* body;
    std::string failure;
};

inline DWORD WINAPI RunHostStackJob(void* p)
{
    HostStackJob* job = static_cast<HostStackJob*>(p);
    try {
        (*job->body)();
    } catch (const std::exception& e) {
        job->failure = e.what();
    } catch (...) {
        job->failure = "unknown exception";
    }
    return 0;
}

} // namespace detail

// What the body raised, as text; empty when it returned normally.
inline std::string RunWithTwoMegabyteStack(const std::function<void()>& body)
{
    detail::HostStackJob job{&body, std::string()};
    HANDLE thread = CreateThread(nullptr, 2 * 1024 * 1024, detail::RunHostStackJob, &job,
                                 STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    if (!thread)
        return "CreateThread failed";
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    return job.failure;
}

} // namespace zarntest
