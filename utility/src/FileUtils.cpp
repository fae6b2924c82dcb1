#include "FileUtils.h"

#include "ErrorSupport.h"
#include "OwnerWindows_Private.h"
#include "OS_Window.h"
#include "UI_Node.h"
#include "UI_NodeManager.h"

#include <windows.h>
#include <commdlg.h>

#include <utility>
#include <vector>

namespace zarnui {
namespace utility {
namespace FileUtils {

namespace {

// The full structure, reserved fields and FlagsEx included.
constexpr DWORD kOpenFileNameSize = 88;
static_assert(sizeof(OPENFILENAMEW) == kOpenFileNameSize, "OPENFILENAMEW has the size the dialog expects");

constexpr DWORD kPathBufferLength = 520;

// Each byte on its own: only ASCII letters change, so the bytes of a
// multi-byte character stay intact.
UTF8String MapAsciiCase(const UTF8String& text, bool upper)
{
    UTF8String out(text);
    for (char& c : out) {
        if (upper && c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        else if (!upper && c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return out;
}

// The window the dialog belongs to: the nearest library window with a
// native handle at or above the node, taken up to its top-level window
// because only a top-level window can own a dialog and the tool windows
// around it.
HWND FindOwner(const ui::UI_Node* node)
{
    for (const ui::UI_Node* n = node; n; n = n->UI_GetParentNode()) {
        const ui::OS_Window* window = dynamic_cast<const ui::OS_Window*>(n);
        if (!window)
            continue;
        HWND hwnd = window->GetPlatformWindow(false);
        if (!hwnd || !IsWindow(hwnd))
            continue;
        HWND root = GetAncestor(hwnd, GA_ROOT);
        if (root)
            hwnd = root;
        return hwnd == GetDesktopWindow() ? nullptr : hwnd;
    }
    return nullptr;
}

} // namespace

UTF16String BuildSimpleFileFilter(const UTF8String& extension)
{
    // A zero byte would end the filter early and leave the pairs unbalanced.
    const UTF8String ext = extension.substr(0, extension.find('\0'));
    UTF8String filter;
    filter += MapAsciiCase(ext, true) + " Files (*." + MapAsciiCase(ext, false) + ")";
    filter += '\0';
    filter += "*." + MapAsciiCase(ext, false);
    filter += '\0';
    filter += "All Files (*.*)";
    filter += '\0';
    filter += "*.*";
    filter += '\0';
    filter += '\0';
    return zarncore::utility::UTF8to16(filter);
}

UTF16String DoSimpleFileDialog(const UTF8String& extension, bool open, const ui::UI_Node* node)
{
    const UTF16String filter = BuildSimpleFileFilter(extension);
    std::vector<wchar_t> path(kPathBufferLength, L'\0');
    HWND owner = FindOwner(node);

    OPENFILENAMEW settings;
    ZeroMemory(&settings, sizeof(settings));
    settings.lStructSize = kOpenFileNameSize;
    settings.hwndOwner = owner;
    settings.lpstrFilter = filter.w_str();
    settings.nFilterIndex = 1;
    settings.lpstrFile = path.data();
    settings.nMaxFile = kPathBufferLength;
    settings.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | (open ? OFN_FILEMUSTEXIST : 0);

    BOOL chosen = FALSE;
    {
        ScDisableOwnerWindows disabled(owner);
        // The library's windows behave as under a modal dialog that is none
        // of theirs.
        ui::UI_NodeManager::SetModalWindow modal(ui::UI_NodeManager::Get(), nullptr);
        chosen = open ? GetOpenFileNameW(&settings) : GetSaveFileNameW(&settings);
    }
    if (!chosen)
        return UTF16String();
    path.back() = L'\0';
    return UTF16String(path.data());
}

} // namespace FileUtils
} // namespace utility
} // namespace zarnui
