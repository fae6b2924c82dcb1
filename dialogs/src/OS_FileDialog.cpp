/*
 * Runs the platform's open and save dialogs from the host's plain settings and turns the user's
 * choice back into File values. The functions in filedialog work on texts alone, without a window.
 * ComposePlatformSettings gathers their results, PlatformRecord copies these into buffers that
 * last for the whole modal call, and RunModal shows the dialog and reads the buffers back.
 * Meanwhile the platform calls FileDialogHook, which finds its data through the record's
 * lCustData. Filter indexes are 0-based in the members and 1-based in the record. A run starts by
 * clearing the files and setting the cancelled response, so an early return leaves a cancelled
 * result.
 */
#include "OS_FileDialog.h"
#include "OS_FileDialog_Private.h"
#include "OS_NavigationDialog_Private.h"

#include "ErrorSupport.h"
#include "TextUtils.h"

#include <windows.h>
#include <commdlg.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace zarnui {
namespace dialogs {

// --- the settings --------------------------------------------------------------------------------------

OS_FileDialog::OS_FileDialog() : mSelectedFilterIndex(0) {}

OS_FileDialog::OS_FileDialog(ui::UI_Node* parent, const FileDialogFilters& filters, unsigned selectedFilterIndex,
                             const UTF16String& defaultFileName, Flags<unsigned long> flags)
    : mFilters(filters), mSelectedFilterIndex(selectedFilterIndex), mDefaultFileName(defaultFileName)
{
    // These two belong to the base class, so the initializer list above cannot set them.
    mParentNode = parent;
    mFlags = flags;
}

OS_FileDialog::~OS_FileDialog() {}

std::vector<OS_FileDialog::File> OS_FileDialog::GetFiles() { return mFiles; }

OS_FileDialog::File OS_FileDialog::GetFile() { return mFiles.empty() ? File() : mFiles.front(); }

unsigned OS_FileDialog::GetSelectedFilterIndex() const { return mSelectedFilterIndex; }

// The index is not checked against the list. FilterAt gives null for one past the end, and a run
// then starts without a default extension and leaves the default name unchanged.
void OS_FileDialog::SetSelectedFilterIndex(unsigned index) { mSelectedFilterIndex = index; }

void OS_FileDialog::SetFileFilters(const FileDialogFilters& filters) { mFilters = filters; }

void OS_FileDialog::SetDefaultFileName(const UTF16String& name) { mDefaultFileName = name; }

// --- the texts -----------------------------------------------------------------------------------------

namespace filedialog {

namespace {

// The platform reads every text up to its first zero.
UTF16String UpToZero(const UTF16String& text) { return text.substr(0, text.find(UTF16Char(0))); }

// Both kinds count, because a typed name may use either.
bool IsPathSeparator(UTF16Char c) { return c == '\\' || c == '/'; }

// Where the extension's "." of the final path component is, or npos: a "."
// in a folder's name is no extension of the file.
std::size_t ExtensionDot(const UTF16String& name)
{
    // In "C:\a.b\file" the last dot is at 4 and a separator follows at 6, so the answer is npos.
    // In "C:\a.b\f.txt" the last dot is at 8 with no separator after it, so the answer is 8.
    const std::size_t dot = name.rfind(UTF16Char('.'));
    if (dot == UTF16String::npos)
        return dot;
    for (std::size_t i = dot + 1; i < name.size(); ++i)
        if (IsPathSeparator(name[i]))
            return UTF16String::npos;
    return dot;
}

// Puts "*." at the start and again after each semicolon, without looking at what lies between. An
// empty text therefore gives "*.", never an empty pattern, which in the filter list would read as
// the list's end.
UTF16String Patterns(const UTF16String& extensions)
{
    UTF16String patterns(L"*.");
    for (UTF16Char c : extensions) {
        if (c == ';')
            patterns += UTF16String(L";*.");
        else
            patterns += c;
    }
    return patterns;
}

} // namespace

UTF16String BuildFilterText(const FileDialogFilters& filters, unsigned room, unsigned* written)
{
    UTF16String text;
    unsigned count = 0;
    for (const FileDialogFilterInfo& filter : filters) {
        const UTF16String patterns = Patterns(UpToZero(filter.extensions));
        UTF16String description = UpToZero(filter.description);
        if (description.empty())
            description = patterns;
        // With the description "Text" and the extensions "txt" the entry is "Text", a zero,
        // "*.txt" and a zero: 4 + 1 + 5 + 1 = 11 characters. With the list's final zero it needs a
        // room of 12; in a room of 11 it is left out and the count stays 0.
        UTF16String entry = description;
        entry += UTF16Char(0);
        entry += patterns;
        entry += UTF16Char(0);
        // The final zero must still fit after this filter.
        if (text.size() + entry.size() + 1 > room)
            break;
        text += entry;
        ++count;
    }
    // A room of 0 cannot hold even the final zero, so the text stays empty. When no filter fitted
    // a larger room, the text is that one zero, and the count of 0 tells the caller not to hand it
    // over.
    if (room > 0)
        text += UTF16Char(0);
    if (written)
        *written = count;
    return text;
}

UTF16String ReplaceExtension(const UTF16String& name, const UTF16String& extension)
{
    if (extension.empty())
        return name;
    // Only the last extension goes: "archive.tar.gz" with "log" gives "archive.tar.log". A name
    // without one gains it: "report" gives "report.log", and a dot in a folder's name is left
    // alone.
    const std::size_t dot = ExtensionDot(name);
    UTF16String result = dot == UTF16String::npos ? name : UTF16String(name.substr(0, dot));
    result += UTF16Char('.');
    result += extension;
    return result;
}

UTF16String InitialFileName(const UTF16String& defaultName, const FileDialogFilters& filters, unsigned selectedIndex)
{
    const UTF16String name = UpToZero(defaultName);
    // An empty name must return early: ReplaceExtension would otherwise turn it into a bare ".txt"
    // in the name field.
    const FileDialogFilterInfo* filter = FilterAt(filters, selectedIndex);
    if (name.empty() || !filter)
        return name;
    return ReplaceExtension(name, UpToZero(filter->defaultExtension));
}

UTF16String FixUpSavedName(const UTF16String& name, std::size_t extensionOffset, const UTF16String& extension)
{
    if (extension.empty())
        return name;
    bool append = extensionOffset == 0 || extensionOffset >= name.size();
    if (!append) {
        // The file's own extension decides, not a "." in a folder's name.
        const std::size_t dot = ExtensionDot(name);
        // A different extension is kept and the filter's is added behind it, so nothing typed is
        // lost. With "txt", "notes.log" becomes "notes.log.txt", while "notes.TXT" stays as it is
        // because both sides are compared in lower case.
        append = dot == UTF16String::npos ||
                 (dot + 1 < name.size() &&
                  zarncore::utility::ToLowerCase(name.substr(dot + 1)) != zarncore::utility::ToLowerCase(extension));
    }
    if (!append)
        return name;
    UTF16String result = name;
    result += UTF16Char('.');
    result += extension;
    return result;
}

// For "C:\docs", "a.txt" and "b.txt", each ended by a zero and followed by one more, the result is
// "C:\docs\a.txt" and "C:\docs\b.txt". An empty or null buffer gives no paths.
std::vector<UTF16String> SplitChosenFiles(const UTF16Char* buffer, std::size_t room)
{
    std::vector<UTF16String> paths;
    if (!buffer || room == 0)
        return paths;
    const UTF16Char* end = buffer + room;
    const UTF16Char* p = buffer;
    // Reads one text and leaves p on the start of the next. When the buffer ends without a zero, p
    // is already at the end and must not be moved beyond it; the loops below rely on p never
    // passing end.
    auto next = [&]() {
        const UTF16Char* start = p;
        while (p < end && *p)
            ++p;
        UTF16String s(start, p);
        if (p < end)
            ++p;
        return s;
    };
    const UTF16String first = next();
    if (first.empty())
        return paths;
    std::vector<UTF16String> names;
    while (p < end && *p)
        names.push_back(next());
    // A single text is already a full path. Only when names follow it is the first one a folder.
    if (names.empty()) {
        paths.push_back(first);
        return paths;
    }
    // The root of a drive comes as "C:\" and already ends with the separator; adding another would
    // give "C:\\a.txt".
    const bool endsWithSeparator = first.back() == '\\';
    for (const UTF16String& name : names) {
        UTF16String path = first;
        if (!endsWithSeparator)
            path += UTF16Char('\\');
        path += name;
        paths.push_back(path);
    }
    return paths;
}

// Either output may be null, and then it is not computed. When the number names no filter both are
// left untouched, so callers must look at the answer first.
bool FollowTypeChange(const FileDialogFilters& filters, unsigned long platformIndex, const UTF16String& typed,
                      UTF16String* defaultExtension, UTF16String* renamed)
{
    const FileDialogFilterInfo* filter = FilterForPlatformIndex(filters, platformIndex);
    if (!filter)
        return false;
    const UTF16String extension = UpToZero(filter->defaultExtension);
    // An extension that does not fit gives none: the previous type's would
    // otherwise be appended to a name typed without one.
    if (defaultExtension)
        *defaultExtension = FitsIn(extension, kDefaultExtensionRoom) ? extension : UTF16String();
    // With the extension "log", a typed "a.txt" gives "a.log". A typed "a.log" gives an empty
    // text, so the caller does not rewrite a field that already shows the right name. An empty
    // name or an empty extension also leaves the field alone.
    if (renamed) {
        const UTF16String name = UpToZero(typed);
        const UTF16String changed = ReplaceExtension(name, extension);
        *renamed = !name.empty() && changed != name ? changed : UTF16String();
    }
    return true;
}

PlatformSettings ComposePlatformSettings(const FileDialogFilters& filters, unsigned selectedIndex,
                                         const UTF16String& defaultName, const UTF16String& directory,
                                         const UTF16String& title, unsigned long flags, bool save)
{
    // A text that does not fit is left out whole and not cut, since a shortened path or name would
    // mean a different place or file.
    PlatformSettings settings;
    const UTF16String name = InitialFileName(defaultName, filters, selectedIndex);
    if (FitsIn(name, kFileNameRoom))
        settings.fileName = name;
    settings.filterText = BuildFilterText(filters, kFilterTextRoom, &settings.filterCount);
    // Index 1, the second filter, becomes 2 here.
    settings.filterIndex = selectedIndex + 1;
    if (const FileDialogFilterInfo* filter = FilterAt(filters, selectedIndex)) {
        const UTF16String extension = UpToZero(filter->defaultExtension);
        if (FitsIn(extension, kDefaultExtensionRoom))
            settings.defaultExtension = extension;
    }
    const UTF16String start = UpToZero(directory);
    if (FitsIn(start, kDirectoryRoom))
        settings.directory = start;
    const UTF16String caption = UpToZero(title);
    if (FitsIn(caption, kTitleRoom))
        settings.title = caption;

    // OFN_EXPLORER is needed beside the hook: it makes the dialog send the CDN_ notifications that
    // HandleHookMessage waits for, and it separates several chosen names by zeros, as
    // SplitChosenFiles expects. A dialog with a hook can be resized only when OFN_ENABLESIZING
    // asks for it.
    settings.platformFlags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_ENABLEHOOK | OFN_EXPLORER | OFN_ENABLESIZING;
    if (save) {
        // A save name may be new, so only its folder has to exist. The open dialog below demands
        // the file itself.
        settings.platformFlags |= OFN_PATHMUSTEXIST;
        if (flags & OS_NavigationDialog::kFlagConfirmReplace)
            settings.platformFlags |= OFN_OVERWRITEPROMPT;
    } else {
        settings.platformFlags |= OFN_FILEMUSTEXIST;
        if (flags & OS_NavigationDialog::kFlagMultipleFiles)
            settings.platformFlags |= OFN_ALLOWMULTISELECT;
    }
    return settings;
}

// With a room of 260, a folder of 259 characters still fits and one of 260 does not; the latter
// falls back to the current directory and is not shortened.
UTF16String FolderChooserStartFolder(const UTF16String& defaultDirectory)
{
    const UTF16String start = UpToZero(defaultDirectory);
    if (!start.empty() && FitsIn(start, kFolderChooserRoom))
        return start;
    wchar_t current[kFolderChooserRoom] = {};
    // The answer counts the zero only when the room was too small.
    const DWORD length = GetCurrentDirectoryW(kFolderChooserRoom, current);
    // A length of 0 means the call failed. An empty result then leaves the chooser without a start
    // folder to select.
    if (length == 0 || length >= kFolderChooserRoom)
        return UTF16String();
    return UTF16String(current, length);
}

UTF16String FolderChooserTitle(const UTF16String& title)
{
    const UTF16String caption = UpToZero(title);
    return FitsIn(caption, kFolderChooserRoom) ? caption : UTF16String();
}

} // namespace filedialog

// --- the platform dialog ---------------------------------------------------------------------------------

namespace {

using namespace filedialog;

// The full structure, reserved fields and FlagsEx included.
constexpr DWORD kOpenFileNameSize = 88;
// The size is that of the structure with 4-byte pointers. On a 64-bit target the structure is
// larger, and this line stops the build.
static_assert(sizeof(OPENFILENAMEW) == kOpenFileNameSize, "OPENFILENAMEW has the size the dialog expects");

// The file-name field the type change rewrites: an edit field in older
// dialogs, the combo box in those that keep a history of names (Wine's has
// only the box).
constexpr int kFileNameField = 1152;
constexpr int kFileNameBox = 0x47C;

// What the hook reads through the record's custom data.
struct HookData {
    // A copy of the list for this run, in the same order as the filter text, so that the
    // platform's type numbers can be looked up in it.
    FileDialogFilters filters;
    unsigned long flags = 0;
    // The save dialog's default extension, which follows the chosen type;
    // null for the open dialog.
    wchar_t* defaultExtension = nullptr;
};

// The room must be at least 1, since room - 1 would wrap around at 0. A longer text is cut to room
// - 1 characters, but the callers here pass only texts that FitsIn accepted.
void CopyInto(wchar_t* buffer, unsigned room, const UTF16String& text)
{
    const std::size_t n = std::min<std::size_t>(text.size(), room - 1);
    std::memcpy(buffer, text.data(), n * sizeof(wchar_t));
    buffer[n] = L'\0';
}

// A type the user picked in the save dialog: the default extension and the
// typed name's extension follow it.
void SaveTypeChanged(HWND dialog, const HookData& data, DWORD platformIndex)
{
    wchar_t typed[kTypedNameRoom] = {};
    const LRESULT length = SendMessageW(dialog, CDM_GETSPEC, kTypedNameRoom, reinterpret_cast<LPARAM>(typed));
    // Negative on failure; a name longer than the room is not read at all.
    if (length < 0 || length > LRESULT(kTypedNameRoom))
        typed[0] = L'\0';
    // Guarantees an end for the string made from the buffer below. When the name could not be read
    // it is empty, so the default extension still follows the type but the field is not rewritten.
    typed[kTypedNameRoom - 1] = L'\0';
    UTF16String extension;
    UTF16String renamed;
    if (!FollowTypeChange(data.filters, platformIndex, UTF16String(typed), &extension, &renamed))
        return;
    // The buffer belongs to the running PlatformRecord. An empty extension is written too, so that
    // the previous type's does not remain in it.
    if (data.defaultExtension)
        CopyInto(data.defaultExtension, kDefaultExtensionRoom, extension);
    if (renamed.empty())
        return;
    // Each control that exists gets the new name. When neither is found, the message still goes to
    // the edit field's number; when only the box exists, only the box gets it.
    const bool hasBox = GetDlgItem(dialog, kFileNameBox) != nullptr;
    for (int field : {kFileNameField, kFileNameBox})
        if (GetDlgItem(dialog, field) || (field == kFileNameField && !hasBox))
            SendMessageW(dialog, CDM_SETCONTROLTEXT, field, reinterpret_cast<LPARAM>(renamed.w_str()));
}

// With OFN_EXPLORER the hook's window is a child of the real dialog, which is why the calls below
// use GetParent. An answer of 0 leaves the message to the platform's default handling.
UINT_PTR HandleHookMessage(HWND hook, UINT message, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        const OPENFILENAMEW* record = reinterpret_cast<const OPENFILENAMEW*>(lParam);
        const HookData* data = record ? reinterpret_cast<const HookData*>(record->lCustData) : nullptr;
        if (data && (data->flags & OS_NavigationDialog::kFlagCenter))
            navigation::CenterPlatformDialog(GetParent(hook));
        return 0;
    }
    if (message != WM_NOTIFY)
        return 0;
    // Only the dialog's own notifications carry the record after the header.
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    // These codes are negative numbers held as unsigned and count downward: CDN_TYPECHANGE is
    // CDN_FIRST - 6. CDN_FIRST is therefore the upper bound and CDN_LAST the lower one.
    if (!header || header->code > UINT(CDN_FIRST) || header->code < UINT(CDN_LAST))
        return 0;
    const OFNOTIFYW* note = reinterpret_cast<const OFNOTIFYW*>(lParam);
    if (!note->lpOFN)
        return 0;
    const HookData* data = reinterpret_cast<const HookData*>(note->lpOFN->lCustData);
    // Wine arranges the dialog after the hook's WM_INITDIALOG and changes its
    // height then: once the dialog is complete it is centred again.
    if (note->hdr.code == UINT(CDN_INITDONE) && data && (data->flags & OS_NavigationDialog::kFlagCenter)) {
        navigation::CenterPlatformDialog(GetParent(hook));
        return 0;
    }
    // The open dialog has no default extension buffer, so its type changes end here.
    if (note->hdr.code != UINT(CDN_TYPECHANGE) || !data || !data->defaultExtension)
        return 0;
    SaveTypeChanged(GetParent(hook), *data, note->lpOFN->nFilterIndex);
    return 1;
}

UINT_PTR CALLBACK FileDialogHook(HWND hook, UINT message, WPARAM, LPARAM lParam)
{
    // Set inside the guarded call; if that ends early, it stays 0 and the dialog goes on with its
    // default handling.
    UINT_PTR answer = 0;
    try {
        zarncore::config::ErrorManager::Get().GuardedCall(
            [&]() { answer = HandleHookMessage(hook, message, lParam); });
    } catch (...) {
        // Nothing may unwind into the platform's frames.
        answer = 0;
    }
    return answer;
}

// The record and every buffer it points to, for one run.
struct PlatformRecord {
    OPENFILENAMEW record;
    // At 32767 characters of two bytes, each of these takes about 64 KB, which the vectors keep
    // off the stack.
    std::vector<wchar_t> fileName;
    std::vector<wchar_t> fileTitle;
    UTF16String filterText;
    UTF16String directory;
    UTF16String title;
    wchar_t defaultExtension[kDefaultExtensionRoom];
    HookData hook;

    PlatformRecord(HWND owner, const PlatformSettings& settings, const FileDialogFilters& filters,
                   unsigned long flags, bool save)
        : fileName(kFileNameRoom, L'\0'), fileTitle(kFileTitleRoom, L'\0'), filterText(settings.filterText),
          directory(settings.directory), title(settings.title)
    {
        // Every field not set below must be zero, because the platform takes a null pointer as
        // "use your own choice". The conditional assignments below depend on this.
        std::memset(&record, 0, sizeof(record));
        std::memset(defaultExtension, 0, sizeof(defaultExtension));
        record.lStructSize = kOpenFileNameSize;
        record.hwndOwner = owner;
        // The same buffer carries the start text in and the chosen path or paths out, so it has
        // the full room however short the start text is.
        CopyInto(fileName.data(), kFileNameRoom, settings.fileName);
        record.lpstrFile = fileName.data();
        record.nMaxFile = kFileNameRoom;
        record.lpstrFileTitle = fileTitle.data();
        record.nMaxFileTitle = kFileTitleRoom;
        if (settings.filterCount > 0)
            record.lpstrFilter = filterText.w_str();
        record.nFilterIndex = settings.filterIndex;
        if (!settings.defaultExtension.empty()) {
            CopyInto(defaultExtension, kDefaultExtensionRoom, settings.defaultExtension);
            record.lpstrDefExt = defaultExtension;
        }
        if (!directory.empty())
            record.lpstrInitialDir = directory.w_str();
        if (!title.empty())
            record.lpstrTitle = title.w_str();
        record.Flags = settings.platformFlags;

        hook.filters = filters;
        hook.flags = flags;
        hook.defaultExtension = save ? defaultExtension : nullptr;
        // The platform hands this address back to the hook while the dialog is up, so the object
        // must stay where it is until the dialog call returns.
        record.lpfnHook = &FileDialogHook;
        record.lCustData = reinterpret_cast<LPARAM>(&hook);
    }
    // The record points into this very object, at defaultExtension and hook. A copy would keep
    // pointing into the original.
    PlatformRecord(const PlatformRecord&) = delete;
    PlatformRecord& operator=(const PlatformRecord&) = delete;

    // Meaningful only after the dialog returned, when the platform has stored the user's type in
    // nFilterIndex. The list passed must be the one the record was built from.
    const FileDialogFilterInfo* ChosenFilter(const FileDialogFilters& filters) const
    {
        return FilterForPlatformIndex(filters, record.nFilterIndex);
    }
};

} // namespace

OS_FileOpenDialog::OS_FileOpenDialog() {}

OS_FileOpenDialog::OS_FileOpenDialog(ui::UI_Node* parent, const FileDialogFilters& filters,
                                     unsigned selectedFilterIndex, Flags<unsigned long> flags)
    : OS_FileDialog(parent, filters, selectedFilterIndex, UTF16String(), flags)
{
}

OS_FileOpenDialog::~OS_FileOpenDialog() {}

void OS_FileOpenDialog::RunModal()
{
    mFiles.clear();
    mResponse = kResponseCancelled;
    // Comes before the record because it supplies the owner window, and so is also destroyed after
    // it.
    navigation::ScNavigationModal modal(mParentNode);
    const PlatformSettings settings = ComposePlatformSettings(mFilters, mSelectedFilterIndex, mDefaultFileName,
                                                              mDefaultDirectory, mWindowTitle, mFlags, false);
    std::unique_ptr<PlatformRecord> run(new PlatformRecord(modal.GetOwner(), settings, mFilters, mFlags, false));
    // Zero means that the user cancelled or that the dialog failed; both end as cancelled, with
    // the selected index unchanged.
    if (!GetOpenFileNameW(&run->record))
        return;
    const std::vector<UTF16String> paths = SplitChosenFiles(
        reinterpret_cast<const UTF16Char*>(run->fileName.data()), run->fileName.size());
    for (const UTF16String& path : paths)
        mFiles.push_back(File(path));
    // The check also keeps a type number of 0 from wrapping around to the largest unsigned value.
    // A number of 2 gives index 1.
    if (run->ChosenFilter(mFilters))
        mSelectedFilterIndex = run->record.nFilterIndex - 1;
    // Set last: if storing the paths raises, the response is still the cancelled one.
    mResponse = kResponseConfirmed;
}

OS_FileSaveAsDialog::OS_FileSaveAsDialog() {}

OS_FileSaveAsDialog::OS_FileSaveAsDialog(ui::UI_Node* parent, const FileDialogFilters& filters,
                                         unsigned selectedFilterIndex, const UTF16String& defaultFileName,
                                         Flags<unsigned long> flags)
    : OS_FileDialog(parent, filters, selectedFilterIndex, defaultFileName, flags)
{
}

OS_FileSaveAsDialog::~OS_FileSaveAsDialog() {}

void OS_FileSaveAsDialog::RunModal()
{
    mFiles.clear();
    mResponse = kResponseCancelled;
    navigation::ScNavigationModal modal(mParentNode);
    const PlatformSettings settings = ComposePlatformSettings(mFilters, mSelectedFilterIndex, mDefaultFileName,
                                                              mDefaultDirectory, mWindowTitle, mFlags, true);
    std::unique_ptr<PlatformRecord> run(new PlatformRecord(modal.GetOwner(), settings, mFilters, mFlags, true));
    if (!GetSaveFileNameW(&run->record))
        return;
    // The string below is read up to a zero, so the buffer must end with one whatever the platform
    // wrote.
    run->fileName.back() = L'\0';
    const UTF16String name(run->fileName.data());
    UTF16String extension;
    // When the platform's number names no filter, the extension stays empty and FixUpSavedName
    // returns the name as typed.
    if (const FileDialogFilterInfo* filter = run->ChosenFilter(mFilters)) {
        mSelectedFilterIndex = run->record.nFilterIndex - 1;
        extension = UpToZero(filter->defaultExtension);
    }
    // nFileExtension is an offset in characters into the same buffer, so it fits the name only as
    // long as that is unchanged.
    if (!name.empty())
        mFiles.push_back(File(FixUpSavedName(name, run->record.nFileExtension, extension)));
    mResponse = kResponseConfirmed;
}

} // namespace dialogs
} // namespace zarnui
