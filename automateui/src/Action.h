// Action: one recorded unit of user input (a key, a character, a mouse
// button, a click, a move, a wheel turn, a menu choice), when it happened and
// at which node, by path. Actions are made from live events while
// recording, stored in scripts and played by injecting the same input again,
// so that it reaches the host as a user's input would. Reference counted;
// queues hold them through intrusive pointers.
#pragma once

#include "ParentToChildIdContainer.h"
#include "UI_CoreTypes.h"
#include "ZarnUIAPI.h"

#include <deque>

namespace zarncore {
class PropList;
}

namespace zarnui {
namespace ui {
class UI_Node;
}

namespace automateui {

class Action;

// The queue the recorder fills, the scripts hold and the player plays.
typedef std::deque<intrusive_ptr<Action>> ActionList;

class ZARNUI_API Action : public RefCountedObject {
public:
    Action();
    Action(const Action& other);
    ~Action() override;

    // Seconds from the start of the recording (or of an inserted sequence)
    // to this action.
    double GetTimestamp() const { return mTimestamp; }
    void SetTimestamp(double seconds) { mTimestamp = seconds; }
    // The target's path; empty for none.
    ParentToChildIdContainer GetNodeIdentifier() const { return mNodeIdentifier; }
    void SetNodeIdentifier(const ParentToChildIdContainer& path) { mNodeIdentifier = path; }

    // An empty path plays without a node, any other resolves its node and
    // plays against it (a path that resolves to no node or to several plays
    // nothing and answers false). True when the input was sent.
    virtual bool Play();
    // The base answers false.
    virtual bool PlayWithoutNode();
    virtual bool PlayAgainstNode(const intrusive_ptr<ui::UI_Node>& node) = 0;
    // Resolves the path from the thread's windows and plays against the
    // result, null included.
    virtual bool PlayAgainstNode();

    // Writes the action into the list of one event ("Timestamp", "NodeID"
    // and the list of its kind); the list is cleared first.
    virtual bool Serialize(zarncore::PropList& event) const = 0;
    // Reads the action from the list of one event. Numbers are kept within
    // what a recording can hold: a timestamp within 0 to 86,400 s (one not
    // finite fails the event), and the bounds of each kind.
    virtual bool Deserialize(const zarncore::PropList& event) = 0;

    // Makes the action of the event's kind (the first of "KeyboardAction",
    // "MouseAction", "MenuItemAction", "ContextMenuItemAction" the event
    // holds), hands it out and answers whether it read. Without any of them
    // the answer is false and action is left alone.
    static bool DeserializeUnknownAction(const zarncore::PropList& event, intrusive_ptr<Action>& action);

protected:
    // Clears the event, writes "Timestamp" and the path into "NodeID", and
    // answers the new list of the kind (null when a list cannot be made).
    zarncore::PropList* SerializeCommon(zarncore::PropList& event, const char* kindKey) const;
    // Reads "Timestamp" and "NodeID" and answers the kind's list; null when
    // one is missing or does not read.
    const zarncore::PropList* DeserializeCommon(const zarncore::PropList& event, const char* kindKey);

private:
    Action& operator=(const Action&);

    double mTimestamp;
    ParentToChildIdContainer mNodeIdentifier;
};

} // namespace automateui
} // namespace zarnui
