#include "Action.h"

#include "KeyboardAction.h"
#include "MenuAction.h"
#include "MouseAction.h"
#include "PropList.h"
#include "UI_Node.h"

#include <cmath>

namespace zarnui {
namespace automateui {

namespace {

const char kTimestampKey[] = "Timestamp";
const char kNodeIDKey[] = "NodeID";

// A recording longer than a day is no recording: later timestamps would
// only make the player wait for ever.
const double kMaxTimestamp = 86400.0;

} // namespace

Action::Action() : mTimestamp(0.0) {}

Action::Action(const Action& other)
    : RefCountedObject(other), mTimestamp(other.mTimestamp), mNodeIdentifier(other.mNodeIdentifier)
{
}

Action::~Action() {}

bool Action::Play()
{
    if (mNodeIdentifier.IsEmpty())
        return PlayWithoutNode();
    return PlayAgainstNode();
}

bool Action::PlayWithoutNode()
{
    return false;
}

bool Action::PlayAgainstNode()
{
    return PlayAgainstNode(mNodeIdentifier.GetNode(intrusive_ptr<ui::UI_Node>()));
}

zarncore::PropList* Action::SerializeCommon(zarncore::PropList& event, const char* kindKey) const
{
    event.clear();
    zarncore::PropList* path = event.NewSubList(kNodeIDKey);
    zarncore::PropList* kind = event.NewSubList(kindKey);
    if (!path || !kind)
        return nullptr;
    event.SetDouble(kTimestampKey, mTimestamp);
    return mNodeIdentifier.Serialize(*path) ? kind : nullptr;
}

const zarncore::PropList* Action::DeserializeCommon(const zarncore::PropList& event, const char* kindKey)
{
    double timestamp = 0.0;
    if (!event.Get(kTimestampKey, timestamp) || !std::isfinite(timestamp))
        return nullptr;
    const zarncore::PropList* path = event.GetSubList(kNodeIDKey);
    if (!path)
        return nullptr;
    ParentToChildIdContainer identifier;
    if (!identifier.Deserialize(*path))
        return nullptr;
    mTimestamp = timestamp < 0.0 ? 0.0 : timestamp > kMaxTimestamp ? kMaxTimestamp : timestamp;
    mNodeIdentifier = identifier;
    return event.GetSubList(kindKey);
}

bool Action::DeserializeUnknownAction(const zarncore::PropList& event, intrusive_ptr<Action>& action)
{
    intrusive_ptr<Action> made;
    if (event.GetSubList("KeyboardAction"))
        made = new KeyboardAction;
    else if (event.GetSubList("MouseAction"))
        made = new MouseAction;
    else if (event.GetSubList("MenuItemAction"))
        made = new MenuItemAction;
    else if (event.GetSubList("ContextMenuItemAction"))
        made = new ContextMenuItemAction;
    else
        return false;
    action = made;
    return made->Deserialize(event);
}

} // namespace automateui
} // namespace zarnui
