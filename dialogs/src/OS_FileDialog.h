// The platform's dialogs for choosing files to open and a name to save
// under, as plain values: the host sets the file types, the selected type
// and the default name, runs the dialog and reads the chosen files and the
// type the user ended with. While a dialog is up, the window that owns it
// and that window's other top-level windows are disabled.
#pragma once

#include "FileSupport.h"
#include "OS_NavigationDialog.h"
#include "ZarnUIAPI.h"

#include <vector>

namespace zarnui {
namespace dialogs {

// One entry of the file-type list.
struct FileDialogFilterInfo {
    // The text shown in the type list.
    UTF16String description;
    // Without an asterisk and a dot in front, separated by semicolons:
    // "txt;log".
    UTF16String extensions;
    // Without the dot; given to the default name, to names typed without an
    // extension and to the save dialog's result. Empty for none.
    UTF16String defaultExtension;
};

typedef std::vector<FileDialogFilterInfo> FileDialogFilters;

class ZARNUI_API OS_FileDialog : public OS_NavigationDialog {
public:
    typedef zarncore::filesupport::File File;

    OS_FileDialog();
    OS_FileDialog(ui::UI_Node* parent, const FileDialogFilters& filters, unsigned selectedFilterIndex,
                  const UTF16String& defaultFileName, Flags<unsigned long> flags);
    OS_FileDialog(const OS_FileDialog& other) = default;
    OS_FileDialog& operator=(const OS_FileDialog& other) = default;

    // The files of the last confirmed run, in the order the platform gave
    // them; none after a cancelled one.
    virtual std::vector<File> GetFiles();
    // The first of them, or a File without a path.
    virtual File GetFile();
    // 0-based; a confirmed run sets it to the type the user ended with when
    // that is one of the filters, else it keeps its value.
    virtual unsigned GetSelectedFilterIndex() const;
    virtual void SetSelectedFilterIndex(unsigned index);
    virtual void SetFileFilters(const FileDialogFilters& filters);
    // The name the file-name field starts with; its extension becomes the
    // selected type's default extension.
    virtual void SetDefaultFileName(const UTF16String& name);

protected:
    ~OS_FileDialog() override;

    std::vector<File> mFiles;
    FileDialogFilters mFilters;
    unsigned mSelectedFilterIndex;
    UTF16String mDefaultFileName;
};

// Chooses one existing file, or several in one folder with
// kFlagMultipleFiles.
class ZARNUI_API OS_FileOpenDialog : public OS_FileDialog {
public:
    OS_FileOpenDialog();
    OS_FileOpenDialog(ui::UI_Node* parent, const FileDialogFilters& filters, unsigned selectedFilterIndex,
                      Flags<unsigned long> flags);
    ~OS_FileOpenDialog() override;

    void RunModal() override;
};

// Chooses one name to save under; the result carries the selected type's
// default extension unless the name already ends with it (in any case).
// kFlagConfirmReplace asks before an existing file is chosen.
class ZARNUI_API OS_FileSaveAsDialog : public OS_FileDialog {
public:
    OS_FileSaveAsDialog();
    OS_FileSaveAsDialog(ui::UI_Node* parent, const FileDialogFilters& filters, unsigned selectedFilterIndex,
                        const UTF16String& defaultFileName, Flags<unsigned long> flags);
    ~OS_FileSaveAsDialog() override;

    void RunModal() override;
};

} // namespace dialogs
} // namespace zarnui
