// Keeps the click that closes a control's popup from opening it again: the
// control notes when its popup closed and asks, on the next press, whether
// to open it.
#pragma once

#include "OS_Time.h"
#include "ZarnUIAPI.h"

namespace zarnui {
namespace controls {

class ZARNUI_API PopupToggler {
public:
    PopupToggler() {}

    // True unless the popup closed no more than 0.1 s ago.
    bool DoPopup() const;
    // The popup just closed.
    void EndPopup();

private:
    utility::OS_Time mClosed;
};

} // namespace controls
} // namespace zarnui
