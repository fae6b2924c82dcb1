// Not part of the API: what a platform dialog of no library window needs
// while it is up, as a modal dialog of the owner would have it — the owner
// and every top-level window it owns disabled.
#pragma once

#include <utility>
#include <vector>

struct HWND__;

namespace zarnui {
namespace utility {

// Disables the owner and the top-level windows it owns for as long as it
// lives, then gives every one still there its earlier enabled state and the
// window active before, when it still exists, its activation. Nothing for
// no owner.
class ScDisableOwnerWindows {
public:
    explicit ScDisableOwnerWindows(HWND__* owner);
    ~ScDisableOwnerWindows();
    ScDisableOwnerWindows(const ScDisableOwnerWindows&) = delete;
    ScDisableOwnerWindows& operator=(const ScDisableOwnerWindows&) = delete;

private:
    HWND__* mActive;
    std::vector<std::pair<HWND__*, bool>> mEnabled;
};

} // namespace utility
} // namespace zarnui
