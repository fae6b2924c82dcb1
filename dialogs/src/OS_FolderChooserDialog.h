// The platform's folder browser as a plain value: it starts at the default
// directory when that exists (the process's current directory when none is
// set), shows the window title as the text above its folder tree and hands
// back the folder the user confirmed.
#pragma once

#include "FileSupport.h"
#include "OS_NavigationDialog.h"
#include "ZarnUIAPI.h"

namespace zarnui {
namespace dialogs {

class ZARNUI_API OS_FolderChooserDialog : public OS_NavigationDialog {
public:
    typedef zarncore::filesupport::Dir Dir;

    OS_FolderChooserDialog();
    OS_FolderChooserDialog(ui::UI_Node* parent, Flags<unsigned long> flags);
    OS_FolderChooserDialog(const OS_FolderChooserDialog& other) = default;
    OS_FolderChooserDialog& operator=(const OS_FolderChooserDialog& other) = default;
    ~OS_FolderChooserDialog() override;

    void RunModal() override;
    // The folder of the last confirmed run; a Dir without a path otherwise.
    virtual Dir GetDirectory();

private:
    Dir mDirectory;
};

} // namespace dialogs
} // namespace zarnui
