// Entry point of every test executable.
#include <gmock/gmock.h>

#include <windows.h>
#include <tlhelp32.h>

#include <cstdio>

namespace {

// A crash ends the test process at once with a line saying where, instead of
// waiting for a debugger.
LONG WINAPI ReportCrash(EXCEPTION_POINTERS* info)
{
    std::fprintf(stderr, "crash: exception 0x%08lx at %p\n", info->ExceptionRecord->ExceptionCode,
                 info->ExceptionRecord->ExceptionAddress);
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), 3);
    return EXCEPTION_EXECUTE_HANDLER;
}

// The threads whose start-up has finished, as the loader reports each to the
// executable's thread callback. Fixed storage: the callback runs inside the
// loader, where nothing may be allocated.
const LONG kMaxStarted = 4096;
volatile LONG gStartedCount = 0;
volatile DWORD gStarted[kMaxStarted];

void NTAPI OnThreadEvent(PVOID, DWORD reason, PVOID)
{
    if (reason != DLL_THREAD_ATTACH)
        return;
    const LONG slot = InterlockedIncrement(&gStartedCount) - 1;
    if (slot < kMaxStarted)
        gStarted[slot] = GetCurrentThreadId();
}

bool HasStarted(DWORD id)
{
    const LONG count = gStartedCount < kMaxStarted ? gStartedCount : kMaxStarted;
    for (LONG i = 0; i < count; ++i)
        if (gStarted[i] == id)
            return true;
    return gStartedCount > kMaxStarted; // too many to know: do not wait
}

// Whether a thread of this process other than the caller was made in the
// last two seconds and has not finished starting.
bool AThreadIsStarting()
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return false;
    FILETIME nowFile;
    GetSystemTimeAsFileTime(&nowFile);
    const ULONGLONG now = (ULONGLONG(nowFile.dwHighDateTime) << 32) | nowFile.dwLowDateTime;
    bool starting = false;
    THREADENTRY32 entry;
    entry.dwSize = sizeof(entry);
    for (BOOL more = Thread32First(snapshot, &entry); more && !starting; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID != GetCurrentProcessId() || entry.th32ThreadID == GetCurrentThreadId() ||
            HasStarted(entry.th32ThreadID))
            continue;
        HANDLE thread = OpenThread(THREAD_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ThreadID);
        if (!thread)
            continue;
        FILETIME created, exited, kernel, user;
        if (GetThreadTimes(thread, &created, &exited, &kernel, &user)) {
            const ULONGLONG made = (ULONGLONG(created.dwHighDateTime) << 32) | created.dwLowDateTime;
            starting = now < made + 20000000ull; // 2 s in 100 ns steps; older ones are the platform's own
        }
        CloseHandle(thread);
    }
    CloseHandle(snapshot);
    return starting;
}

// GoogleTest starts a watcher thread for each thread that first reports a
// result. Ending the process while such a thread is still starting kills
// Wine in that thread's start-up (SIGSEGV after the tests have passed), so
// the process waits, a few seconds at most, until every young thread is up.
void WaitForStartingThreads()
{
    for (int i = 0; i < 5000 && AThreadIsStarting(); ++i)
        Sleep(1);
}

} // namespace

// The loader calls the executable's thread callbacks, listed in this
// section, as each thread starts.
extern "C" __attribute__((section(".CRT$XLB"), used)) const PIMAGE_TLS_CALLBACK zarnTestThreadCallback = OnThreadEvent;

int main(int argc, char** argv)
{
    // A crash must fail the test at once, never wait on a dialog.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    SetUnhandledExceptionFilter(ReportCrash);
    testing::InitGoogleMock(&argc, argv);
    const int result = RUN_ALL_TESTS();
    WaitForStartingThreads();
    return result;
}
