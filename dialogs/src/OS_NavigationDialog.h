// OS_NavigationDialog: the settings every platform chooser shares (the node
// whose window owns it, the start folder, the title, the flags) and the
// user's answer. The host fills one in, runs it and reads the answer; the
// object holds no platform resources between runs and can be copied,
// reused and run again. The file and folder choosers derive from it.
#pragma once

#include "UI_CoreTypes.h"
#include "ZarnUIAPI.h"

namespace zarnui {
namespace ui {
class UI_Node;
}

namespace dialogs {

class ZARNUI_API OS_NavigationDialog {
public:
    enum {
        // The user may choose several files (open dialog).
        kFlagMultipleFiles = 1,
        // Ask before replacing an existing file (save dialog).
        kFlagConfirmReplace = 2,
        // Centre the platform dialog over its owner, or on the screen when it
        // does not fit inside the owner.
        kFlagCenter = 4
    };
    enum { kResponseCancelled = 0, kResponseConfirmed = 1 };

    OS_NavigationDialog();
    OS_NavigationDialog(const OS_NavigationDialog& other) = default;
    OS_NavigationDialog& operator=(const OS_NavigationDialog& other) = default;

    // 0 until a run ends with the user confirming a choice, then 1.
    virtual int GetResponse() const;
    // The node whose window owns the platform dialog: the node itself when
    // it is a window, else its parent when that is one; not owned.
    virtual void SetParentNode(ui::UI_Node* node);
    // The folder the chooser starts in; empty for the platform's choice.
    virtual void SetDefaultDirectory(const UTF16String& directory);
    // Empty for the platform's default title.
    virtual void SetWindowTitle(const UTF16String& title);
    virtual void SetFlags(Flags<unsigned long> flags);
    // Shows the platform dialog and returns when the user has closed it.
    virtual void RunModal() = 0;

protected:
    virtual ~OS_NavigationDialog();

    int mResponse;
    ui::UI_Node* mParentNode;
    UTF16String mDefaultDirectory;
    UTF16String mWindowTitle;
    Flags<unsigned long> mFlags;
};

} // namespace dialogs
} // namespace zarnui
