#include "OS_NavigationDialog.h"
#include "OS_NavigationDialog_Private.h"

#include "ErrorSupport.h"
#include "OS_Window.h"
#include "UI_Node.h"

#include <windows.h>

namespace zarnui {
namespace dialogs {

OS_NavigationDialog::OS_NavigationDialog() : mResponse(kResponseCancelled), mParentNode(nullptr), mFlags(0) {}

OS_NavigationDialog::~OS_NavigationDialog() {}

int OS_NavigationDialog::GetResponse() const { return mResponse; }

void OS_NavigationDialog::SetParentNode(ui::UI_Node* node) { mParentNode = node; }

void OS_NavigationDialog::SetDefaultDirectory(const UTF16String& directory) { mDefaultDirectory = directory; }

void OS_NavigationDialog::SetWindowTitle(const UTF16String& title) { mWindowTitle = title; }

void OS_NavigationDialog::SetFlags(Flags<unsigned long> flags) { mFlags = flags; }

namespace navigation {

PointT<long> CenteredOrigin(const RectT<long>& dialog, const RectT<long>* parent, const PointT<long>& screen)
{
    if (!parent)
        return PointT<long>(dialog.left, dialog.top);
    if (dialog.width < parent->width && dialog.height < parent->height)
        return PointT<long>(parent->left + (parent->width - dialog.width) / 2,
                            parent->top + (parent->height - dialog.height) / 2);
    return PointT<long>((screen.x - dialog.width) / 2, (screen.y - dialog.height) / 2);
}

namespace {

RectT<long> WindowRectOf(HWND hwnd)
{
    RECT r = {};
    GetWindowRect(hwnd, &r);
    return RectT<long>(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

} // namespace

void CenterPlatformDialog(HWND dialog)
{
    if (!dialog)
        return;
    // The window it belongs to: GetParent names the owner of pop-up windows
    // only, and Wine's folder browser is none.
    HWND parent = GetWindow(dialog, GW_OWNER);
    if (!parent)
        parent = GetParent(dialog);
    if (!parent)
        return;
    const RectT<long> parentRect = WindowRectOf(parent);
    const RectT<long> dialogRect = WindowRectOf(dialog);
    const PointT<long> origin = CenteredOrigin(
        dialogRect, &parentRect, PointT<long>(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)));
    SetWindowPos(dialog, nullptr, origin.x, origin.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

HWND FindOwnerWindow(const ui::UI_Node* parent)
{
    if (!parent)
        return nullptr;
    const ui::OS_Window* window = dynamic_cast<const ui::OS_Window*>(parent);
    if (!window) {
        const ui::UI_Node* up = parent->UI_GetParentNode();
        window = up ? dynamic_cast<const ui::OS_Window*>(up) : nullptr;
    }
    HWND hwnd = window ? window->GetPlatformWindow(false) : nullptr;
    if (!hwnd || !IsWindow(hwnd) || hwnd == GetDesktopWindow())
        return nullptr;
    return hwnd;
}

ScNavigationModal::ScNavigationModal(const ui::UI_Node* parent)
    : mModal(ui::UI_NodeManager::Get(), nullptr), mOwner(FindOwnerWindow(parent)), mDisabled(mOwner)
{
}

ScNavigationModal::~ScNavigationModal() {}

} // namespace navigation
} // namespace dialogs
} // namespace zarnui
