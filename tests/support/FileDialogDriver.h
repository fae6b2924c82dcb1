// A common file dialog driven from inside its modal loop, as a user would
// fill it in: the dialog is modal, so a thread timer waits in its loop
// until the dialog shows.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace zarntest {

inline bool IsDialogWindow(HWND hwnd)
{
    wchar_t name[16] = {};
    return hwnd && GetClassNameW(hwnd, name, 16) && std::wstring(name) == L"#32770";
}

inline std::wstring DialogItemText(HWND dialog, int id)
{
    wchar_t text[600] = {};
    GetDlgItemTextW(dialog, id, text, 600);
    return text;
}

// The entries of the file-type box, in order.
inline std::vector<std::wstring> DialogFileTypes(HWND dialog)
{
    std::vector<std::wstring> types;
    HWND box = GetDlgItem(dialog, 0x470);
    const LRESULT count = box ? SendMessageW(box, CB_GETCOUNT, 0, 0) : 0;
    for (LRESULT i = 0; i < count; ++i) {
        wchar_t text[200] = {};
        if (SendMessageW(box, CB_GETLBTEXTLEN, WPARAM(i), 0) < 200)
            SendMessageW(box, CB_GETLBTEXT, WPARAM(i), LPARAM(text));
        types.push_back(text);
    }
    return types;
}

// Acts from inside the dialog's loop. Every 50 ms it looks whether the
// active window is the dialog; the first time it is, onOpen looks at the
// dialog, then the driver types the name into the file-name box (when given)
// and presses the button. After 20 s the watchdog cancels every dialog of
// the thread, a message box the file dialog raised over itself included,
// and notes that it had to.
class FileDialogDriver {
public:
    FileDialogDriver(int button, std::wstring name = std::wstring(),
                     std::function<void(HWND)> onOpen = std::function<void(HWND)>())
        : mButton(button), mName(std::move(name)), mOnOpen(std::move(onOpen))
    {
        Current() = this;
        mTick = SetTimer(nullptr, 0, 50, &Tick);
        mWatchdog = SetTimer(nullptr, 0, 20000, &Watchdog);
    }
    ~FileDialogDriver()
    {
        KillTimer(nullptr, mTick);
        KillTimer(nullptr, mWatchdog);
        Current() = nullptr;
    }
    FileDialogDriver(const FileDialogDriver&) = delete;
    FileDialogDriver& operator=(const FileDialogDriver&) = delete;

    bool opened = false;
    bool watchdogFired = false;
    std::vector<std::wstring> fileTypes;
    std::wstring typedName; // the file-name box as the driver left it

private:
    static FileDialogDriver*& Current()
    {
        static FileDialogDriver* current = nullptr;
        return current;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        FileDialogDriver* d = Current();
        if (!d || d->opened)
            return;
        const HWND dialog = GetActiveWindow();
        if (!IsDialogWindow(dialog))
            return;
        d->opened = true;
        d->fileTypes = DialogFileTypes(dialog);
        if (d->mOnOpen)
            d->mOnOpen(dialog);
        if (!d->mName.empty()) {
            SetDlgItemTextW(dialog, 0x47C, d->mName.c_str());
            d->typedName = DialogItemText(dialog, 0x47C);
        }
        PostMessageW(dialog, WM_COMMAND, WPARAM(d->mButton), 0);
    }
    static BOOL CALLBACK CancelDialog(HWND hwnd, LPARAM)
    {
        if (IsDialogWindow(hwnd))
            PostMessageW(hwnd, WM_COMMAND, IDCANCEL, 0);
        return TRUE;
    }
    static void CALLBACK Watchdog(HWND, UINT, UINT_PTR, DWORD)
    {
        if (Current())
            Current()->watchdogFired = true;
        EnumThreadWindows(GetCurrentThreadId(), &CancelDialog, 0);
    }

    int mButton;
    std::wstring mName;
    std::function<void(HWND)> mOnOpen;
    UINT_PTR mTick = 0;
    UINT_PTR mWatchdog = 0;
};

} // namespace zarntest
