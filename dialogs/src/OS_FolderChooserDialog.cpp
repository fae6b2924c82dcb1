/*
 * Runs the shell's folder tree and keeps the one folder the user confirmed. RunModal puts the
 * start folder and flags into a BrowseData on its stack and passes its address through
 * SHBrowseForFolderW to BrowseCallback; it stays valid because that call returns only after the
 * dialog has closed. HandleBrowseMessage answers the dialog's messages with the centring, the
 * first selection and the status text. The result is set only once the chosen item has given a
 * file system path.
 */
#include "OS_FolderChooserDialog.h"
#include "OS_FileDialog_Private.h"
#include "OS_NavigationDialog_Private.h"

#include "ErrorSupport.h"

#include <windows.h>
#include <shlobj.h>
#include <shlwapi.h>

namespace zarnui {
namespace dialogs {

OS_FolderChooserDialog::OS_FolderChooserDialog() {}

OS_FolderChooserDialog::OS_FolderChooserDialog(ui::UI_Node* parent, Flags<unsigned long> flags)
{
    mParentNode = parent;
    mFlags = flags;
}

OS_FolderChooserDialog::~OS_FolderChooserDialog() {}

OS_FolderChooserDialog::Dir OS_FolderChooserDialog::GetDirectory() { return mDirectory; }

namespace {

using filedialog::kFolderChooserRoom;

struct BrowseData {
    wchar_t startFolder[kFolderChooserRoom];
    unsigned long flags;
};

void HandleBrowseMessage(HWND browser, UINT message, LPARAM lParam, const BrowseData& data)
{
    // The tree can take a selection only from this message on. TRUE marks the parameter as a path,
    // not an item list. An empty or missing start folder is not selected.
    if (message == BFFM_INITIALIZED) {
        if (data.flags & OS_NavigationDialog::kFlagCenter)
            navigation::CenterPlatformDialog(browser);
        // Twice: Wine's first selection of a session stops at the first
        // folder whose sub-folders its tree has not listed yet (it listed
        // them meanwhile, so the second one gets there).
        if (data.startFolder[0] && PathFileExistsW(data.startFolder))
            for (int i = 0; i < 2; ++i)
                SendMessageW(browser, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(data.startFolder));
    } else if (message == BFFM_SELCHANGED) {
        wchar_t path[MAX_PATH] = {};
        const LPCITEMIDLIST item = reinterpret_cast<LPCITEMIDLIST>(lParam);
        // An item without a file system path sends no new text.
        if (item && SHGetPathFromIDListW(item, path))
            SendMessageW(browser, BFFM_SETSTATUSTEXTW, 0, reinterpret_cast<LPARAM>(path));
    }
}

int CALLBACK BrowseCallback(HWND browser, UINT message, LPARAM lParam, LPARAM data)
{
    try {
        zarncore::config::ErrorManager::Get().GuardedCall([&]() {
            if (data)
                HandleBrowseMessage(browser, message, lParam, *reinterpret_cast<const BrowseData*>(data));
        });
    } catch (...) {
        // Nothing may unwind into the platform's frames.
    }
    return 0;
}

} // namespace

void OS_FolderChooserDialog::RunModal()
{
    mDirectory = Dir();
    mResponse = kResponseCancelled;
    navigation::ScNavigationModal modal(mParentNode);

    BrowseData data = {};
    data.flags = mFlags;
    const UTF16String start = filedialog::FolderChooserStartFolder(mDefaultDirectory);
    // At most 259 characters go into the zeroed buffer of 260, so a terminating zero remains.
    start.copy(reinterpret_cast<UTF16Char*>(data.startFolder), kFolderChooserRoom - 1);
    const UTF16String title = filedialog::FolderChooserTitle(mWindowTitle);

    IMalloc* allocator = nullptr;
    // Fetched before the dialog is shown: the chosen item list must be freed with it, and without
    // it the run ends as cancelled.
    if (FAILED(SHGetMalloc(&allocator)) || !allocator)
        return;
    wchar_t displayName[kFolderChooserRoom] = {};
    BROWSEINFOW info = {};
    info.hwndOwner = modal.GetOwner();
    info.pidlRoot = nullptr;
    info.pszDisplayName = displayName;
    info.lpszTitle = title.empty() ? nullptr : title.w_str();
    // BIF_NEWDIALOGSTYLE needs COM to be initialized on the calling thread.
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT | BIF_NEWDIALOGSTYLE;
    info.lpfn = &BrowseCallback;
    info.lParam = reinterpret_cast<LPARAM>(&data);
    LPITEMIDLIST chosen = SHBrowseForFolderW(&info);
    wchar_t path[kFolderChooserRoom] = {};
    const bool readable = chosen && SHGetPathFromIDListW(chosen, path);
    // Given back before anything below could raise.
    if (chosen)
        allocator->Free(chosen);
    allocator->Release();
    // Covers both a cancelled dialog, which gives a null item, and an item that has no path.
    if (!readable)
        return;
    path[kFolderChooserRoom - 1] = L'\0';
    mDirectory = Dir(UTF16String(path));
    mResponse = kResponseConfirmed;
}

} // namespace dialogs
} // namespace zarnui
