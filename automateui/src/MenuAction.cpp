/*
 * Records a chosen menu item and moves its identifier to and from a script. Both concrete actions
 * share the base class's reading and writing and differ here only in the kind name they pass,
 * under which the event's list is kept. That list holds the command id and a sublist of menu
 * texts, numbered from 1 in their order.
 */
#include "MenuAction.h"

#include "PropList.h"
#include "UI_Node.h"

#include <cstdio>

namespace zarnui {
namespace automateui {

namespace {

const char kMenuItemIDKey[] = "MenuItemID";
const char kMenuLocationKey[] = "MenuLocation";
const char kMenuItemKind[] = "MenuItemAction";
const char kContextMenuItemKind[] = "ContextMenuItemAction";

UTF8String TextKey(std::size_t n)
{
    // The longest key is 10 letters, 10 digits and the closing null, 21 bytes, so 32 are enough.
    char text[32];
    std::snprintf(text, sizeof text, "MenuItemID%u", unsigned(n));
    return UTF8String(text);
}

} // namespace

MenuAction::MenuAction() {}

// The identifier has to be copied explicitly, or a copied action would name no item.
MenuAction::MenuAction(const MenuAction& other) : Action(other), mMenuIdentifier(other.mMenuIdentifier) {}

MenuAction::~MenuAction() {}

bool MenuAction::RecordInto(double seconds, const ui::UI_Node* node, const MenuItemIdentifier& identifier)
{
    SetTimestamp(seconds);
    SetNodeIdentifier(ParentToChildIdContainer(node, nullptr));
    mMenuIdentifier = identifier;
    return true;
}

bool MenuAction::SerializeMenu(zarncore::PropList& event, const char* kindKey) const
{
    zarncore::PropList* kind = SerializeCommon(event, kindKey);
    return kind && SerializeMenuIdentifier(*kind);
}

bool MenuAction::DeserializeMenu(const zarncore::PropList& event, const char* kindKey)
{
    const zarncore::PropList* kind = DeserializeCommon(event, kindKey);
    return kind && DeserializeMenuIdentifier(*kind);
}

bool MenuAction::SerializeMenuIdentifier(zarncore::PropList& kindList) const
{
    // Starting from an empty list keeps numbered texts of an earlier, longer path from being read
    // back as part of this one.
    kindList.clear();
    kindList.SetUInt32(kMenuItemIDKey, std::uint32_t(mMenuIdentifier.GetMenuItemID()));
    zarncore::PropList* location = kindList.NewSubList(kMenuLocationKey);
    if (!location)
        return false;
    const MenuItemIdentifier::SubMenuList texts = mMenuIdentifier.GetSubMenuList();
    std::size_t n = 0;
    for (const UTF16String& text : texts)
        location->SetUString(TextKey(++n), text);
    return true;
}

bool MenuAction::DeserializeMenuIdentifier(const zarncore::PropList& kindList)
{
    const zarncore::PropList* location = kindList.GetSubList(kMenuLocationKey);
    if (!location)
        return false;
    MenuItemIdentifier::SubMenuList texts;
    // The first missing number ends the list: with texts 1, 2 and 4 present, two are read. An
    // empty location list is accepted and gives no texts.
    for (std::size_t n = 1;; ++n) {
        UTF16String text;
        if (!location->Get(TextKey(n), text))
            break;
        texts.push_back(text);
    }
    unsigned long id = 0;
    if (!kindList.Get(kMenuItemIDKey, id))
        return false;
    // The identifier is changed only after both parts have been found, so a failed read leaves the
    // old one whole.
    mMenuIdentifier.SetSubMenuList(texts);
    mMenuIdentifier.SetMenuItemID(id);
    return true;
}

MenuItemAction::MenuItemAction() {}
MenuItemAction::MenuItemAction(const MenuItemAction& other) : MenuAction(other) {}
MenuItemAction::~MenuItemAction() {}

bool MenuItemAction::Serialize(zarncore::PropList& event) const
{
    return SerializeMenu(event, kMenuItemKind);
}

bool MenuItemAction::Deserialize(const zarncore::PropList& event)
{
    return DeserializeMenu(event, kMenuItemKind);
}

ContextMenuItemAction::ContextMenuItemAction() {}
ContextMenuItemAction::ContextMenuItemAction(const ContextMenuItemAction& other) : MenuAction(other) {}
ContextMenuItemAction::~ContextMenuItemAction() {}

bool ContextMenuItemAction::Serialize(zarncore::PropList& event) const
{
    return SerializeMenu(event, kContextMenuItemKind);
}

bool ContextMenuItemAction::Deserialize(const zarncore::PropList& event)
{
    return DeserializeMenu(event, kContextMenuItemKind);
}

} // namespace automateui
} // namespace zarnui
