// ActionSerializer: writes a queue of actions as an automation script (a
// property-list file: a "ScriptHeader" and an "EventList" of numbered
// events) and reads one back. It keeps no state.
#pragma once

#include "Action.h"
#include "UI_CoreTypes.h"
#include "ZarnUIAPI.h"

namespace zarnui {
namespace automateui {

struct ZARNUI_API ScriptHeaderData {
    ScriptHeaderData();

    float version; // 1.0 in every recording
    UTF8String creationTime;
    UTF8String creationOS;
    UTF8String creationOSVersion;
};

class ZARNUI_API ActionSerializer {
public:
    ActionSerializer() {}

    // Writes the script and answers whether it was written. The file is
    // replaced only once the whole script is written: a script that cannot
    // be written (a folder that is not there, a disk that is full, a text
    // XML cannot carry, an action that cannot write its lists) leaves
    // whatever file was at the path as it was. The core's error that
    // stopped the saving (a file error, or 105/41 for a text) goes to the
    // error manager's sink; nothing is raised.
    bool Serialize(const ActionList& actions, const UTF16String& path, const ScriptHeaderData& header);
    // The same with version 1.0 and the fixed header texts of every
    // recording.
    bool Serialize(const ActionList& actions, const UTF16String& path);

    // Empties the queue, then reads the script into it. False when no file
    // is at the path, the file is no readable property list, the header or
    // the event list is missing, or an event does not read; the events read
    // before a bad one stay queued. The header record is filled once the
    // header is found.
    bool Deserialize(const UTF16String& path, ActionList& actions, ScriptHeaderData& header);
    bool Deserialize(const UTF16String& path, ActionList& actions);
};

} // namespace automateui
} // namespace zarnui
