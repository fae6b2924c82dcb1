#include "MenuPlayback.h"

#include "ActionPlayer.h"
#include "KeyboardAction.h"
#include "MenuAction.h"
#include "MenuText_Private.h"
#include "MouseAction.h"
#include "OS_Window.h"
#include "UI_Node.h"
#include "UI_Popup.h"

#include <windows.h>

namespace zarnui {
namespace automateui {

namespace {

const short kAltKey = 18;
const short kSpaceKey = 32;
const short kRightKey = -39; // extended
const short kDownKey = -40;  // extended
const short kReturnKey = 13;

void AddKey(ActionList& actions, const ParentToChildIdContainer& path, short key, KeyboardAction::ActionType type)
{
    intrusive_ptr<KeyboardAction> action(new KeyboardAction);
    action->SetActionType(type);
    action->SetKeyboardCode(key);
    action->SetNodeIdentifier(path);
    action->SetTimestamp(0.0);
    actions.push_back(action);
}

void AddStroke(ActionList& actions, const ParentToChildIdContainer& path, short key)
{
    AddKey(actions, path, key, KeyboardAction::kActionKeyDown);
    AddKey(actions, path, key, KeyboardAction::kActionKeyUp);
}

// How many levels of first items open sub-menus again below menu: a Right
// arrow passing such a menu opens them one by one before it moves on.
int NestedFirstSubMenus(HMENU menu)
{
    int levels = 0;
    for (HMENU sub = GetSubMenu(menu, 0); sub && levels < 64; sub = GetSubMenu(sub, 0))
        ++levels;
    return levels;
}

} // namespace

bool BuildMenuKeystrokeActions(const MenuStepList& steps)
{
    const ParentToChildIdContainer path(ui::UI_Node::UI_GetKeyboardFocusLeafNode(), nullptr);
    ActionList actions;
    bool valid = true;
    for (int step : steps) {
        switch (step) {
        case kMenuStepOpenMenu:
            AddKey(actions, path, kAltKey, KeyboardAction::kActionKeyDown);
            AddStroke(actions, path, kSpaceKey);
            AddKey(actions, path, kAltKey, KeyboardAction::kActionKeyUp);
            break;
        case kMenuStepRight: AddStroke(actions, path, kRightKey); break;
        case kMenuStepDown: AddStroke(actions, path, kDownKey); break;
        case kMenuStepReturn: AddStroke(actions, path, kReturnKey); break;
        default: valid = false; break;
        }
        if (!valid)
            break;
    }
    ActionPlayer& player = ActionPlayer::GetInstance();
    player.InsertActions(actions);
    if (!ActionPlayer::IsPlaying())
        player.StartPlaying();
    return valid;
}

bool FindMenuItemPath(HMENU__* menu, const MenuItemIdentifier& identifier, MenuStepList& steps, bool topLevel)
{
    const MenuItemIdentifier::SubMenuList texts = identifier.GetSubMenuList();
    if (texts.empty() || !menu)
        return false;
    const UTF16String& wanted = texts.front();
    const std::size_t n = texts.size();
    const int count = GetMenuItemCount(menu);
    bool found = false;
    for (int i = 0; i < count && !found; ++i) {
        const UTF16String text = NativeMenuItemText(menu, i);
        if (text.empty())
            continue;
        HMENU sub = GetSubMenu(menu, i);
        if (text != wanted) {
            steps.push_back(topLevel ? kMenuStepRight : kMenuStepDown);
            if (topLevel && sub)
                steps.insert(steps.end(), std::size_t(NestedFirstSubMenus(sub)), kMenuStepRight);
        } else if (n == 1) {
            if (!sub) {
                steps.push_back(kMenuStepReturn);
                found = true;
            }
        } else if (sub) {
            if (!topLevel)
                steps.push_back(kMenuStepRight);
            MenuItemIdentifier rest(identifier);
            MenuItemIdentifier::SubMenuList restTexts = texts;
            restTexts.pop_front();
            rest.SetSubMenuList(restTexts);
            found = FindMenuItemPath(sub, rest, steps, false);
        }
    }
    return found;
}

bool PlayPopupMenuItem(controls::UI_Popup& popup, const UTF16String& itemText)
{
    MenuStepList steps;
    bool found = false;
    for (const UTF16String& item : popup.GetItems()) {
        if (item.empty())
            continue;
        steps.push_back(kMenuStepDown);
        if (item == itemText) {
            found = true;
            break;
        }
    }
    if (!found)
        return false;
    steps.push_back(kMenuStepReturn);
    return BuildMenuKeystrokeActions(steps);
}

bool MenuItemAction::PlayAgainstNode(const intrusive_ptr<ui::UI_Node>& node)
{
    MouseAction::PerformMouseButtonUp(MouseAction::kButtonLeft);
    // A menu loop started while the keyboard still holds Alt from the
    // recording's own choice would close at once.
    KeyboardAction::PerformKeyUp(kAltKey);
    ui::OS_Window* window = dynamic_cast<ui::OS_Window*>(node.get());
    HWND hwnd = window ? window->GetPlatformWindow(false) : nullptr;
    HMENU bar = hwnd ? GetMenu(hwnd) : nullptr;
    if (!bar)
        return false;
    MenuStepList steps;
    steps.push_back(kMenuStepOpenMenu);
    steps.push_back(kMenuStepRight);
    if (!FindMenuItemPath(bar, GetMenuIdentifier(), steps, true))
        return false;
    return BuildMenuKeystrokeActions(steps);
}

bool ContextMenuItemAction::PlayAgainstNode(const intrusive_ptr<ui::UI_Node>& node)
{
    MouseAction::PerformMouseButtonUp(MouseAction::kButtonLeft);
    MouseAction::PerformMouseButtonUp(MouseAction::kButtonMiddle);
    MouseAction::PerformMouseButtonUp(MouseAction::kButtonRight);
    if (!node)
        return false;
    const MenuItemIdentifier identifier = GetMenuIdentifier();
    if (controls::UI_Popup* popup = dynamic_cast<controls::UI_Popup*>(node.get())) {
        const MenuItemIdentifier::SubMenuList texts = identifier.GetSubMenuList();
        if (texts.size() != 1)
            return false;
        return PlayPopupMenuItem(*popup, texts.front());
    }
    if (!dynamic_cast<ui::OS_Window*>(node.get()) &&
        !dynamic_cast<ui::OS_Window*>(node->UI_GetParentEventRecipientNode()))
        return false;
    HMENU menu = ActionPlayer::GetCurrentContextMenu();
    if (!menu)
        return false;
    MenuStepList steps;
    steps.push_back(kMenuStepDown);
    if (!FindMenuItemPath(menu, identifier, steps, false))
        return false;
    return BuildMenuKeystrokeActions(steps);
}

} // namespace automateui
} // namespace zarnui
