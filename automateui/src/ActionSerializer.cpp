#include "ActionSerializer.h"

#include "ErrorSupport.h"
#include "FileSupport.h"
#include "PropList.h"

#include <cstdio>
#include <exception>

namespace zarnui {
namespace automateui {

namespace {

const char kHeaderKey[] = "ScriptHeader";
const char kVersionKey[] = "VersionInfo";
const char kCreationTimeKey[] = "CreationTime";
const char kCreationOSKey[] = "CreationOS";
const char kCreationOSVersionKey[] = "CreationOSVersion";
const char kEventListKey[] = "EventList";

UTF8String EventKey(std::size_t n)
{
    char text[32];
    std::snprintf(text, sizeof text, "Event-%03u", unsigned(n));
    return UTF8String(text);
}

} // namespace

ScriptHeaderData::ScriptHeaderData() : version(0.0f) {}

bool ActionSerializer::Serialize(const ActionList& actions, const UTF16String& path, const ScriptHeaderData& header)
{
    zarncore::PropList script;
    zarncore::PropList* head = script.NewSubList(kHeaderKey);
    zarncore::PropList* events = script.NewSubList(kEventListKey);
    if (!head || !events)
        return false;
    head->SetFloat(kVersionKey, header.version);
    head->SetString(kCreationTimeKey, header.creationTime);
    head->SetString(kCreationOSKey, header.creationOS);
    head->SetString(kCreationOSVersionKey, header.creationOSVersion);
    std::size_t n = 0;
    for (const intrusive_ptr<Action>& action : actions) {
        zarncore::PropList* event = events->NewSubList(EventKey(++n));
        // A script that stops short would replay only part of the recording,
        // and replace a complete one: nothing is written instead.
        if (!event || !action || !action->Serialize(*event))
            return false;
    }
    try {
        // The core writes beside the target and moves the file over it only
        // when the whole text is written.
        zarncore::proplist::utils::SavePropList(path, script);
    } catch (const std::exception&) {
        // The caller learns that the script was not written; the sink learns
        // why, as from any other failed save of the host.
        zarncore::config::ErrorManager::Get().ReportCurrentException();
        return false;
    }
    return true;
}

bool ActionSerializer::Serialize(const ActionList& actions, const UTF16String& path)
{
    ScriptHeaderData header;
    header.version = 1.0f;
    header.creationTime = "Creation Time (not implimented)";
    header.creationOS = "Creation OS (not implimented)";
    header.creationOSVersion = "Creation OS Version (not implimented)";
    return Serialize(actions, path, header);
}

bool ActionSerializer::Deserialize(const UTF16String& path, ActionList& actions, ScriptHeaderData& header)
{
    actions.clear();
    if (!zarncore::filesupport::FileUtils::FileExists(path))
        return false;
    zarncore::PropList script;
    try {
        zarncore::proplist::utils::LoadPropList(path, script);
    } catch (const std::exception&) {
        // Unreadable, no property list, or too large: a script that is not
        // there is no reason to stop the host.
        return false;
    }
    const zarncore::PropList* head = script.GetSubList(kHeaderKey);
    if (!head)
        return false;
    ScriptHeaderData read;
    head->Get(kVersionKey, read.version);
    head->Get(kCreationTimeKey, read.creationTime);
    head->Get(kCreationOSKey, read.creationOS);
    head->Get(kCreationOSVersionKey, read.creationOSVersion);
    header = read;
    const zarncore::PropList* events = script.GetSubList(kEventListKey);
    if (!events)
        return false;
    for (std::size_t n = 1;; ++n) {
        const zarncore::PropList* event = events->GetSubList(EventKey(n));
        if (!event)
            return true;
        intrusive_ptr<Action> action;
        if (!Action::DeserializeUnknownAction(*event, action))
            return false;
        actions.push_back(action);
    }
}

bool ActionSerializer::Deserialize(const UTF16String& path, ActionList& actions)
{
    ScriptHeaderData header;
    return Deserialize(path, actions, header);
}

} // namespace automateui
} // namespace zarnui
