// A program of its own that shows a window at the rectangle its arguments
// give ("x y width height"), takes the foreground and holds it until its
// window is closed or 30 seconds have passed: the automation tests check
// that the player sends nothing while another program is in front.
#include <windows.h>
#include <shellapi.h>

#include <cwchar>

namespace {

LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    int r[4] = {600, 100, 300, 200};
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    for (int i = 1; argv && i < argc && i <= 4; ++i)
        r[i - 1] = int(std::wcstol(argv[i], nullptr, 10));

    WNDCLASSW wc = {};
    wc.lpfnWndProc = Proc;
    wc.hInstance = instance;
    wc.hbrBackground = HBRUSH(GetStockObject(GRAY_BRUSH));
    wc.lpszClassName = L"ZarnForegroundHolder";
    RegisterClassW(&wc);
    HWND hwnd = CreateWindowExW(0, wc.lpszClassName, L"foreground holder", WS_POPUP | WS_VISIBLE, r[0], r[1], r[2],
                                r[3], nullptr, nullptr, instance, nullptr);
    if (!hwnd)
        return 1;
    SetTimer(hwnd, 1, 30000, nullptr);
    MSG msg;
    DWORD lastClaim = 0;
    for (;;) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT)
                return 0;
            if (msg.message == WM_TIMER && msg.hwnd == hwnd) {
                DestroyWindow(hwnd);
                continue;
            }
            DispatchMessageW(&msg);
        }
        // Keeps taking the foreground back: it holds it for as long as it runs.
        if (GetTickCount() - lastClaim > 100) {
            if (GetForegroundWindow() != hwnd)
                SetForegroundWindow(hwnd);
            lastClaim = GetTickCount();
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}
