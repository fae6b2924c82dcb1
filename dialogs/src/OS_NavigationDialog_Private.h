// Not part of the API: what the platform choosers share while one is up —
// the owner window and its disabled family, the node manager's modal scope,
// the reactivation afterwards — and the centring of the platform's dialog.
#pragma once

#include "OwnerWindows_Private.h"
#include "UI_CoreTypes.h"
#include "UI_NodeManager.h"
#include "ZarnUIAPI.h"

#include <utility>
#include <vector>

struct HWND__;

namespace zarnui {
namespace ui {
class UI_Node;
}

namespace dialogs {
namespace navigation {

// Where a dialog of the rectangle goes to be centred: over the parent's
// rectangle when it is narrower and lower than that, else on a screen of
// the size; offsets are halved with integer division. Without a parent the
// dialog stays where it is.
ZARNUI_API PointT<long> CenteredOrigin(const RectT<long>& dialog, const RectT<long>* parent,
                                       const PointT<long>& screen);

// Centres the platform's dialog window as CenteredOrigin says, over its
// parent window, without repainting.
void CenterPlatformDialog(HWND__* dialog);

// The window that owns a platform dialog for the node: the node's own when
// the node is a library window, else its parent's when that is one; none
// for no node, a window without a native window, or the desktop.
HWND__* FindOwnerWindow(const ui::UI_Node* parent);

// Lasts for one run of a platform dialog: the node manager knows that a
// modal dialog of no library window runs; the owner and every top-level
// window it owns are disabled; at the end each of them still there gets its
// earlier enabled state back and the window active before is active again.
class ScNavigationModal {
public:
    explicit ScNavigationModal(const ui::UI_Node* parent);
    ~ScNavigationModal();
    ScNavigationModal(const ScNavigationModal&) = delete;
    ScNavigationModal& operator=(const ScNavigationModal&) = delete;

    HWND__* GetOwner() const { return mOwner; }

private:
    ui::UI_NodeManager::SetModalWindow mModal;
    HWND__* mOwner;
    utility::ScDisableOwnerWindows mDisabled;
};

} // namespace navigation
} // namespace dialogs
} // namespace zarnui
