// Drives the example host as a user would: starts it, waits for its window,
// clicks its button with injected input, closes the window and checks what
// the host printed and how it ended.
//
//   sdk_host_driver <host.exe>
//
// The host starts with only the system folders on its search path, so it
// runs on the DLLs installed beside it alone. It must print "button at
// <x>,<y>" once its window shows, "button clicked" once for the one click,
// nothing on stderr, and end with exit code 0. Exit code 0 when it did.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <string>

namespace {

const DWORD kShowTimeout = 20000;
const DWORD kClickTimeout = 10000;
const DWORD kCloseTimeout = 15000;

bool Expired(DWORD deadline) { return LONG(GetTickCount() - deadline) >= 0; }

// The host's output: what came so far on each of its two pipes.
struct HostOutput {
    HANDLE out = nullptr;
    HANDLE err = nullptr;
    std::string outText;
    std::string errText;

    void Drain()
    {
        Read(out, outText);
        Read(err, errText);
    }

    static void Read(HANDLE pipe, std::string& text)
    {
        DWORD available = 0;
        while (PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
            char buffer[512];
            DWORD got = 0;
            if (!ReadFile(pipe, buffer, available < sizeof buffer ? available : sizeof buffer, &got, nullptr) ||
                got == 0)
                return;
            text.append(buffer, got);
        }
    }

    int Count(const char* line) const
    {
        int count = 0;
        const std::string wanted = std::string(line) + "\n";
        std::string text;
        for (char c : outText)
            if (c != '\r')
                text += c;
        for (std::size_t at = 0; (at = text.find(wanted, at)) != std::string::npos; at += wanted.size())
            if (at == 0 || text[at - 1] == '\n')
                ++count;
        return count;
    }
};

struct Host {
    PROCESS_INFORMATION process = {};
    HostOutput output;
    HWND window = nullptr;

    bool HasEnded() const { return WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0; }
    DWORD ExitCode() const
    {
        DWORD code = 0;
        GetExitCodeProcess(process.hProcess, &code);
        return code;
    }
};

int Fail(Host& host, const char* what)
{
    host.output.Drain();
    std::fprintf(stderr, "host test: %s\n", what);
    if (host.HasEnded()) {
        const DWORD code = host.ExitCode();
        std::fprintf(stderr, "host test: the host ended with exit code 0x%lx%s\n", code,
                     code == 0xC0000135 ? " (a DLL it needs was not found)" : "");
    } else {
        TerminateProcess(host.process.hProcess, 99);
    }
    std::fprintf(stderr, "host test: stdout:\n%s\nhost test: stderr:\n%s\n", host.output.outText.c_str(),
                 host.output.errText.c_str());
    return 1;
}

// Only the system folders: the DLLs come from the host's own folder.
void KeepSearchPathToSystem()
{
    wchar_t system[MAX_PATH];
    wchar_t windows[MAX_PATH];
    GetSystemDirectoryW(system, MAX_PATH);
    GetWindowsDirectoryW(windows, MAX_PATH);
    const std::wstring path = std::wstring(system) + L";" + windows;
    SetEnvironmentVariableW(L"PATH", path.c_str());
    SetEnvironmentVariableW(L"WINEPATH", nullptr);
}

bool Start(Host& host, std::wstring exe)
{
    for (wchar_t& c : exe)
        if (c == L'/')
            c = L'\\';
    const std::wstring folder = exe.substr(0, exe.find_last_of(L'\\'));

    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE outWrite = nullptr;
    HANDLE errWrite = nullptr;
    if (!CreatePipe(&host.output.out, &outWrite, &inherit, 0) || !CreatePipe(&host.output.err, &errWrite, &inherit, 0))
        return false;
    SetHandleInformation(host.output.out, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(host.output.err, HANDLE_FLAG_INHERIT, 0);
    HANDLE input = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0,
                               nullptr);

    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = outWrite;
    startup.hStdError = errWrite;
    std::wstring commandLine = L"\"" + exe + L"\"";
    const BOOL started = CreateProcessW(exe.c_str(), &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr,
                                        folder.c_str(), &startup, &host.process);
    CloseHandle(outWrite);
    CloseHandle(errWrite);
    if (input != INVALID_HANDLE_VALUE)
        CloseHandle(input);
    return started != FALSE;
}

struct WindowSearch {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK FindVisibleWindow(HWND hwnd, LPARAM param)
{
    WindowSearch* search = reinterpret_cast<WindowSearch*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    if (owner == search->processId && IsWindowVisible(hwnd)) {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

// Waits for the line "button at <x>,<y>" and the host's visible window.
bool WaitUntilShown(Host& host, POINT& button)
{
    const DWORD deadline = GetTickCount() + kShowTimeout;
    bool placed = false;
    while (!Expired(deadline) && !host.HasEnded()) {
        host.output.Drain();
        if (!placed) {
            const std::size_t at = host.output.outText.find("button at ");
            placed = at != std::string::npos && host.output.outText.find('\n', at) != std::string::npos &&
                     std::sscanf(host.output.outText.c_str() + at, "button at %ld,%ld", &button.x, &button.y) == 2;
        }
        if (placed) {
            WindowSearch search = {host.process.dwProcessId, nullptr};
            EnumWindows(FindVisibleWindow, LPARAM(&search));
            host.window = search.found;
            if (host.window)
                return true;
        }
        Sleep(50);
    }
    return false;
}

// The window must be in front and under the point before the click, or the
// click would land elsewhere.
bool BringToFront(Host& host, POINT point)
{
    const DWORD deadline = GetTickCount() + kShowTimeout;
    while (!Expired(deadline) && !host.HasEnded()) {
        SetForegroundWindow(host.window);
        HWND under = WindowFromPoint(point);
        if (GetForegroundWindow() == host.window && under && GetAncestor(under, GA_ROOT) == host.window)
            return true;
        Sleep(50);
    }
    return false;
}

void Click(POINT point)
{
    INPUT input[3] = {};
    for (INPUT& in : input) {
        in.type = INPUT_MOUSE;
        in.mi.dx = LONG((point.x * 65535 + GetSystemMetrics(SM_CXSCREEN) / 2) / (GetSystemMetrics(SM_CXSCREEN) - 1));
        in.mi.dy = LONG((point.y * 65535 + GetSystemMetrics(SM_CYSCREEN) / 2) / (GetSystemMetrics(SM_CYSCREEN) - 1));
    }
    input[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
    input[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
    SendInput(3, input, sizeof(INPUT));
}

bool WaitForLine(Host& host, const char* line, DWORD timeout)
{
    const DWORD deadline = GetTickCount() + timeout;
    while (!Expired(deadline)) {
        host.output.Drain();
        if (host.output.Count(line) > 0)
            return true;
        if (host.HasEnded())
            return false;
        Sleep(20);
    }
    return false;
}

bool WaitUntilEnded(Host& host, DWORD timeout)
{
    const DWORD deadline = GetTickCount() + timeout;
    while (!Expired(deadline)) {
        // Read while waiting: a full pipe would block the host.
        host.output.Drain();
        if (WaitForSingleObject(host.process.hProcess, 20) == WAIT_OBJECT_0) {
            host.output.Drain();
            return true;
        }
    }
    return false;
}

} // namespace

int main()
{
    // A host that cannot load a DLL must end, not wait on a dialog.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc != 2) {
        std::fprintf(stderr, "usage: sdk_host_driver <host.exe>\n");
        return 2;
    }
    const std::wstring exe = argv[1];
    LocalFree(argv);
    Host host;
    KeepSearchPathToSystem();
    if (!Start(host, exe)) {
        std::fprintf(stderr, "host test: the host could not be started (error %lu)\n", GetLastError());
        return 1;
    }

    POINT button = {};
    if (!WaitUntilShown(host, button))
        return Fail(host, "no window and no \"button at <x>,<y>\" line came from the host");
    if (!BringToFront(host, button))
        return Fail(host, "the host's window did not come to the front under its button's point");
    Click(button);
    if (!WaitForLine(host, "button clicked", kClickTimeout))
        return Fail(host, "the click on the button printed no \"button clicked\"");

    PostMessageW(host.window, WM_CLOSE, 0, 0);
    if (!WaitUntilEnded(host, kCloseTimeout))
        return Fail(host, "the host did not end after its window was closed");
    if (host.ExitCode() != 0)
        return Fail(host, "the host did not end cleanly");
    if (host.output.Count("button clicked") != 1)
        return Fail(host, "one click printed \"button clicked\" more than once");
    if (!host.output.errText.empty())
        return Fail(host, "the host reported errors on stderr");
    std::printf("host test: the host showed its window, printed \"button clicked\" for the click and ended "
                "with exit code 0\n");
    return 0;
}
