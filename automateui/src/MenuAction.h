// MenuAction: the choice of a menu item, recorded as the item's identifier
// (its command id and menu texts) against the node the menu belonged to.
// MenuItemAction is an item of a window's menu bar, ContextMenuItemAction
// an item of a context menu or of a popup control; both are played as the
// keystrokes that reach the item by its texts (see MenuPlayback.h).
#pragma once

#include "Action.h"
#include "MenuItemIdentifier.h"
#include "UI_CoreTypes.h"
#include "ZarnUIAPI.h"

namespace zarnui {
namespace automateui {

class ZARNUI_API MenuAction : public Action {
public:
    MenuAction();
    MenuAction(const MenuAction& other);
    ~MenuAction() override;

    // Timestamp, the node's path (up to its window) and the identifier;
    // always true.
    bool RecordInto(double seconds, const ui::UI_Node* node, const MenuItemIdentifier& identifier);

    MenuItemIdentifier GetMenuIdentifier() const { return mMenuIdentifier; }
    void SetMenuIdentifier(const MenuItemIdentifier& identifier) { mMenuIdentifier = identifier; }

protected:
    // The event's common keys and the kind's list (kindKey: "MenuItemAction"
    // or "ContextMenuItemAction") holding "MenuItemID" and "MenuLocation".
    bool SerializeMenu(zarncore::PropList& event, const char* kindKey) const;
    bool DeserializeMenu(const zarncore::PropList& event, const char* kindKey);
    bool SerializeMenuIdentifier(zarncore::PropList& kindList) const;
    bool DeserializeMenuIdentifier(const zarncore::PropList& kindList);

private:
    MenuItemIdentifier mMenuIdentifier;
};

class ZARNUI_API MenuItemAction : public MenuAction {
public:
    MenuItemAction();
    MenuItemAction(const MenuItemAction& other);
    ~MenuItemAction() override;

    using Action::PlayAgainstNode;
    // Defined with menu playback (MenuPlayback.cpp): node is the window
    // whose menu bar holds the item.
    bool PlayAgainstNode(const intrusive_ptr<ui::UI_Node>& node) override;

    bool Serialize(zarncore::PropList& event) const override;
    bool Deserialize(const zarncore::PropList& event) override;
};

class ZARNUI_API ContextMenuItemAction : public MenuAction {
public:
    ContextMenuItemAction();
    ContextMenuItemAction(const ContextMenuItemAction& other);
    ~ContextMenuItemAction() override;

    using Action::PlayAgainstNode;
    // Defined with menu playback (MenuPlayback.cpp): node is the popup
    // control, or the node the context menu was shown for.
    bool PlayAgainstNode(const intrusive_ptr<ui::UI_Node>& node) override;

    bool Serialize(zarncore::PropList& event) const override;
    bool Deserialize(const zarncore::PropList& event) override;
};

} // namespace automateui
} // namespace zarnui
