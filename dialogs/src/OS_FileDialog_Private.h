// Not part of the API: the texts the file dialogs hand to the platform and
// read back from it. Every buffer the platform writes has a fixed room, and
// nothing here reads or writes past it.
#pragma once

#include "OS_FileDialog.h"
#include "ZarnUIAPI.h"

#include <cstddef>
#include <vector>

namespace zarnui {
namespace dialogs {
namespace filedialog {

// Rooms in characters, the terminating zero included.
enum : unsigned {
    kFileNameRoom = 32767,
    kFileTitleRoom = 32767,
    kFilterTextRoom = 4096,
    kDirectoryRoom = 4096,
    kTitleRoom = 1024,
    kDefaultExtensionRoom = 12,
    // What the save dialog's type change reads of the name typed so far.
    kTypedNameRoom = 512,
    // Start folder, title and chosen path of the folder chooser.
    kFolderChooserRoom = 260
};

// A text fits a room when it and its terminating zero do.
inline bool FitsIn(const UTF16String& text, unsigned room) { return text.size() < room; }

// The filter at the index, or null when the index names none.
inline const FileDialogFilterInfo* FilterAt(const FileDialogFilters& filters, unsigned index)
{
    return index < filters.size() ? &filters[index] : nullptr;
}

// The filter a type number of the platform names (1-based), or null: 0 is
// a custom filter, and a number past the list names none either.
inline const FileDialogFilterInfo* FilterForPlatformIndex(const FileDialogFilters& filters,
                                                          unsigned long platformIndex)
{
    return platformIndex > 0 && platformIndex <= filters.size() ? &filters[platformIndex - 1] : nullptr;
}

// The platform's filter list: for each filter its description, a zero, its
// extensions as patterns ("txt;log" gives "*.txt;*.log") and a zero, then
// one more zero. The filters are written in order for as long as they fit
// the room whole, final zero included, so that the platform's type numbers
// stay those of the list; the count written goes to `written`. A zero
// inside a text ends that text, and an empty description shows the
// patterns, since either would otherwise end the list early.
ZARNUI_API UTF16String BuildFilterText(const FileDialogFilters& filters, unsigned room, unsigned* written);

// The name with its extension replaced by `extension`: the part before the
// last "." of its final path component (all of it when there is none),
// then ".", then the extension. An empty extension keeps the name.
ZARNUI_API UTF16String ReplaceExtension(const UTF16String& name, const UTF16String& extension);

// The text the file-name field starts with: the default name carrying the
// default extension of the selected filter, when the index names one.
ZARNUI_API UTF16String InitialFileName(const UTF16String& defaultName, const FileDialogFilters& filters,
                                       unsigned selectedIndex);

// The save dialog's result: the name as the platform returned it, with "."
// and the extension appended when the platform found no extension
// (`extensionOffset` 0 or at the end of the name) or the name's extension
// differs from it, compared without regard to case. An empty extension
// keeps the name as typed.
ZARNUI_API UTF16String FixUpSavedName(const UTF16String& name, std::size_t extensionOffset,
                                      const UTF16String& extension);

// The save dialog's answer to the user picking the type of the platform's
// number while `typed` is in the name field: false when the number names no
// filter (nothing changes); else the new default extension (empty when the
// filter's does not fit) and the field's new text, empty when the field is
// to stay as it is.
ZARNUI_API bool FollowTypeChange(const FileDialogFilters& filters, unsigned long platformIndex,
                                 const UTF16String& typed, UTF16String* defaultExtension, UTF16String* renamed);

// What a file dialog hands to the platform, each text up to its first zero;
// an empty text is not handed over (the platform's own choice then).
struct PlatformSettings {
    // The file-name field's start text; left empty when it does not fit.
    UTF16String fileName;
    UTF16String filterText;
    unsigned filterCount = 0;
    // 1-based, as the platform counts.
    unsigned filterIndex = 0;
    // The selected filter's, when one is selected and it fits.
    UTF16String defaultExtension;
    UTF16String directory;
    UTF16String title;
    // The platform's OFN_ bits.
    unsigned long platformFlags = 0;
};

ZARNUI_API PlatformSettings ComposePlatformSettings(const FileDialogFilters& filters, unsigned selectedIndex,
                                                    const UTF16String& defaultName, const UTF16String& directory,
                                                    const UTF16String& title, unsigned long flags, bool save);

// The folder chooser's start folder: the default directory when it fits,
// else (and when it is empty) the process's current directory, or nothing
// when that does not fit either.
ZARNUI_API UTF16String FolderChooserStartFolder(const UTF16String& defaultDirectory);
// The text above the folder tree: the window title when it fits, else none.
ZARNUI_API UTF16String FolderChooserTitle(const UTF16String& title);

// The paths in the open dialog's file-name buffer of the room: one full
// path, or a folder followed by names in it, each ended by a zero and the
// list by one more.
ZARNUI_API std::vector<UTF16String> SplitChosenFiles(const UTF16Char* buffer, std::size_t room);

} // namespace filedialog
} // namespace dialogs
} // namespace zarnui
