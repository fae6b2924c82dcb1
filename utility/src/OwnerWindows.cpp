// The owner's family of windows disabled while a platform dialog runs.
#include "OwnerWindows_Private.h"

#include "ErrorSupport.h"

#include <windows.h>

namespace zarnui {
namespace utility {

namespace {

struct OwnedWindowsSearch {
    HWND owner;
    std::vector<std::pair<HWND, bool>>* enabled;
};

BOOL CALLBACK CollectOwnedWindow(HWND hwnd, LPARAM data)
{
    OwnedWindowsSearch* search = reinterpret_cast<OwnedWindowsSearch*>(data);
    // Without the list nothing more could be disabled: the walk stops.
    return zarncore::config::ErrorManager::Get().GuardedCall([hwnd, search]() {
        // The owner link, not GetParent: GetParent names the owner of popup
        // windows only, and owned overlapped windows belong to the family too.
        if (GetWindow(hwnd, GW_OWNER) == search->owner)
            search->enabled->emplace_back(hwnd, IsWindowEnabled(hwnd) != FALSE);
    })
               ? TRUE
               : FALSE;
}

} // namespace

ScDisableOwnerWindows::ScDisableOwnerWindows(HWND owner) : mActive(GetActiveWindow())
{
    if (!owner)
        return;
    mEnabled.emplace_back(owner, IsWindowEnabled(owner) != FALSE);
    OwnedWindowsSearch search = {owner, &mEnabled};
    EnumWindows(&CollectOwnedWindow, reinterpret_cast<LPARAM>(&search));
    for (const auto& window : mEnabled)
        EnableWindow(window.first, FALSE);
}

ScDisableOwnerWindows::~ScDisableOwnerWindows()
{
    for (const auto& window : mEnabled)
        if (IsWindow(window.first))
            EnableWindow(window.first, window.second ? TRUE : FALSE);
    // Activation goes back only after the windows are enabled again: a
    // disabled window cannot be activated.
    if (mActive && IsWindow(mActive))
        SetActiveWindow(mActive);
}

} // namespace utility
} // namespace zarnui
