// The simple file dialog: asks the user for one file of a given extension
// with the platform's standard open or save dialog, modal to the window of a
// node. Free functions without state.
#pragma once

#include "UI_CoreTypes.h"
#include "ZarnUIAPI.h"

namespace zarnui {
namespace ui {
class UI_Node;
}

namespace utility {
namespace FileUtils {

// The full path the user chose, or an empty string when the dialog was
// cancelled or failed (nothing is raised). The extension comes without a
// point; open picks the open dialog (the file must exist), else the save
// dialog, which returns a name typed without extension as typed. The owner is
// the top-level window of the nearest library window at or above the node
// (none for a null node or a node outside every window); it and the windows
// it owns are disabled while the dialog runs and get their earlier enabled
// states back afterwards.
ZARNUI_API UTF16String DoSimpleFileDialog(const UTF8String& extension, bool open, const ui::UI_Node* node);

// The same with the result in an out parameter: mode 1 is the open dialog,
// any other the save dialog (0).
inline void DoSimpleFileDialog(UTF16String& result, const UTF8String& extension, int mode,
                               const ui::UI_Node* node)
{
    result = DoSimpleFileDialog(extension, mode == 1, node);
}

// The dialog's filter: "EXT Files (*.ext)", "*.ext", "All Files (*.*)",
// "*.*", each ended by a zero unit, and one more zero unit at the end. EXT and
// ext are the extension with its ASCII letters in upper and lower case; other
// bytes stay as they are.
ZARNUI_API UTF16String BuildSimpleFileFilter(const UTF8String& extension);

} // namespace FileUtils
} // namespace utility
} // namespace zarnui
