#include "PrefManager.h"

#include "ErrorSupport.h"
#include "FileSupport.h"
#include "OS_MonitorInfo.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace zarnui {
namespace ui {

using zarncore::PropList;
using zarncore::config::ZarnError;
using zarncore::filesupport::Dir;
using zarncore::filesupport::FileUtils;
using zarncore::utility::UTF16to8;
using zarncore::utility::UTF8to16;
using utility::MonitorLayoutSource;
using utility::OS_MonitorInfo;
namespace pl = zarncore::proplist;

namespace {

const long kCoreFacility = 105;

UTF8String MonitorKey(std::size_t index)
{
    return UTF8String(utility::kMonitorKeyPrefix) + std::to_string(index);
}

long ClampToLong(long long v)
{
    return v < LONG_MIN ? LONG_MIN : v > LONG_MAX ? LONG_MAX : long(v);
}

// 64-bit edges: monitors and positions come from a file and may be anything.
bool Holds(const RectT<long>& m, long long x, long long y)
{
    return m.left <= x && x < (long long)m.left + m.width && m.top <= y && y < (long long)m.top + m.height;
}

// A coordinate moved from one monitor's origin to another's, its distance
// from the origin scaled by a single-precision ratio and truncated toward
// zero.
long long Rebase(long long v, long fromOrigin, long toOrigin, float ratio)
{
    double scaled = std::trunc(double(float(v - fromOrigin) * ratio));
    if (scaled > double(LLONG_MAX / 4))
        scaled = double(LLONG_MAX / 4);
    else if (scaled < double(LLONG_MIN / 4))
        scaled = double(LLONG_MIN / 4);
    return toOrigin + (long long)scaled;
}

} // namespace

PrefManager* PrefManager::S_instance = nullptr;

// --- the singleton -----------------------------------------------------------------

void PrefManager::Initialize(const UTF16String& baseFolder, bool reset, const MonitorLayoutSource* layout)
{
    if (S_instance)
        Finalize();
    S_instance = new PrefManager(baseFolder, reset, layout ? *layout : MonitorLayoutSource::Platform());
}

void PrefManager::Finalize()
{
    if (!S_instance)
        return;
    // Gone whatever happens while saving: the host finalizes once.
    std::unique_ptr<PrefManager> going(S_instance);
    S_instance = nullptr;
    going->SaveDialogPrefFile();
}

PrefManager* PrefManager::GetPrefManager(bool)
{
    return S_instance;
}

// --- the instance ------------------------------------------------------------------

PrefManager::PrefManager(const UTF16String& baseFolder, bool reset, const MonitorLayoutSource& layout)
    : mStoredMonitorCount(0), mLayout(&layout)
{
    mFilePath = FileUtils::BuildPathSpec(GetDialogPrefsDirectory(baseFolder, reset), kDialogPrefsFileName);
    LoadDialogPrefFile();
}

PrefManager::PrefManager(const PrefManager& other) = default;
PrefManager& PrefManager::operator=(const PrefManager& other) = default;

// Saving is Finalize's: its errors must reach the host, which a destructor
// cannot let them do.
PrefManager::~PrefManager() {}

UTF16String PrefManager::GetDialogPrefsDirectory(const UTF16String& baseFolder, bool reset)
{
    Dir folder(Dir(baseFolder), kDialogPrefsFolderName);
    if (folder.Exists()) {
        if (reset) {
            folder.Delete();
            folder.Create();
        }
    } else {
        folder.Create();
    }
    return folder.FullPath();
}

// --- positions ---------------------------------------------------------------------

PrefManager::Record& PrefManager::EntryFor(const UTF16String& dialogID)
{
    Record& record = mEntries[dialogID];
    if (!record) {
        record = std::make_shared<PropList>();
        record->SetUString(kDialogIDKey, dialogID);
    }
    return record;
}

bool PrefManager::GetWindowPositionAndSize(const UTF16String& dialogID, RectT<long>& rect) const
{
    Entries::const_iterator found = mEntries.find(dialogID);
    if (found == mEntries.end())
        return false;
    RectT<long> stored;
    if (!pl::utils::ReadRect32(kPositionKey, stored, *found->second))
        return false;
    rect = stored;
    return true;
}

void PrefManager::SetWindowPositionAndSize(const UTF16String& dialogID, const RectT<long>& rect)
{
    pl::utils::WriteRect32(kPositionKey, rect, *EntryFor(dialogID));
}

bool PrefManager::GetWindowPosition(const UTF16String& dialogID, RectT<long>& rect) const
{
    RectT<long> stored;
    if (!GetWindowPositionAndSize(dialogID, stored))
        return false;
    rect.left = stored.left;
    rect.top = stored.top;
    return true;
}

void PrefManager::SetWindowPosition(const UTF16String& dialogID, const RectT<long>& rect)
{
    SetWindowPositionAndSize(dialogID, RectT<long>(rect.left, rect.top, 0, 0));
}

bool PrefManager::GetWindowSize(const UTF16String& dialogID, RectT<long>& rect) const
{
    RectT<long> stored;
    if (!GetWindowPositionAndSize(dialogID, stored))
        return false;
    rect.width = ClampToLong((long long)stored.left + stored.width - rect.left);
    rect.height = ClampToLong((long long)stored.top + stored.height - rect.top);
    return true;
}

void PrefManager::SetWindowSize(const UTF16String& dialogID, const RectT<long>& rect)
{
    SetWindowPositionAndSize(dialogID, RectT<long>(0, 0, rect.width, rect.height));
}

// --- following the monitors --------------------------------------------------------

void PrefManager::AdjustForMonitorInfoChange(RectT<long>& rect) const
{
    if (mStoredMonitors.empty())
        return;

    const long long xs[4] = {rect.left, (long long)rect.left + rect.width, (long long)rect.left + rect.width,
                             rect.left};
    const long long ys[4] = {rect.top, rect.top, (long long)rect.top + rect.height,
                             (long long)rect.top + rect.height};

    // The dialog's monitor: the first stored one holding a corner, the
    // corners taken from the top-left one on.
    long from = -1;
    for (int c = 0; c < 4 && from < 0; ++c)
        for (std::size_t i = 0; i < mStoredMonitors.size(); ++i)
            if (Holds(mStoredMonitors[i], xs[c], ys[c])) {
                from = long(i);
                break;
            }
    if (from < 0)
        return;
    const RectT<long> stored = mStoredMonitors[std::size_t(from)];

    OS_MonitorInfo present(*mLayout);
    const unsigned long count = present.GetMonitorCount();
    std::vector<RectT<long>> monitors(count);
    for (unsigned long i = 0; i < count; ++i)
        present.GetMonitorRect(i, monitors[i]);
    if (monitors.empty())
        return;
    // A monitor still attached as it was, wherever it now is in the list.
    for (const RectT<long>& m : monitors)
        if (m == stored)
            return;

    // With as many monitors as before, the index says which one took this
    // one's place; otherwise only the primary one is known to be there.
    const bool sameCount = count == mStoredMonitorCount && (unsigned long)from < count;
    const RectT<long> target = monitors[sameCount ? std::size_t(from) : 0];
    const float xRatio = float(target.width) / float(stored.width);
    const float yRatio = float(target.height) / float(stored.height);

    long long x[4], y[4];
    for (int c = 0; c < 4; ++c) {
        x[c] = Rebase(xs[c], stored.left, target.left, xRatio);
        y[c] = Rebase(ys[c], stored.top, target.top, yRatio);
    }
    rect.left = ClampToLong(x[0]);
    rect.top = ClampToLong(y[0]);
    rect.width = ClampToLong(x[1] - x[0]);
    rect.height = ClampToLong(y[2] - y[0]);
}

// --- the file ----------------------------------------------------------------------

void PrefManager::LoadDialogPrefFile()
{
    PropList root;
    if (FileUtils::FileExists(mFilePath))
        pl::utils::LoadPropList(mFilePath, root);

    if (const PropList* monitorInfo = root.GetSubList(kMonitorInfoKey))
        LoadMonitorInfo(*monitorInfo);
    PropList unreadDialogs;
    if (const PropList* dialogInfo = root.GetSubList(kDialogInfoKey))
        LoadDialogInfo(*dialogInfo, unreadDialogs);

    // The monitors are rewritten with the layout of the moment; everything
    // else not understood goes back as it came.
    root.Remove(kMonitorInfoKey);
    root.Remove(kDialogInfoKey);
    if (!unreadDialogs.empty())
        root.SetSubList(kDialogInfoKey, unreadDialogs);
    mUnread.swap(root);
}

void PrefManager::LoadMonitorInfo(const PropList& monitorInfo)
{
    unsigned long count = 0;
    if (!monitorInfo.Get(utility::kNumMonitorsKey, count))
        return;
    mStoredMonitorCount = count;
    // A bad entry is one empty monitor, not a lost layout: the others keep
    // their indices. More entries than the list has keys cannot be there.
    const std::size_t readable = std::min<std::size_t>(count, monitorInfo.size());
    for (std::size_t i = 0; i < readable; ++i) {
        std::vector<std::int32_t> values;
        RectT<long> monitor;
        if (monitorInfo.Get(MonitorKey(i), values) && values.size() >= 4)
            monitor = RectT<long>(values[0], values[1], values[2], values[3]);
        mStoredMonitors.push_back(monitor);
    }
}

void PrefManager::LoadDialogInfo(const PropList& dialogInfo, PropList& unread)
{
    unread = dialogInfo;
    for (const UTF8String& key : dialogInfo.GetKeys()) {
        UTF8String text;
        if (!dialogInfo.Get(key, text))
            continue;
        Record record = std::make_shared<PropList>();
        try {
            pl::utils::ReadPropList(text, *record);
        } catch (const ZarnError&) {
            continue;
        }
        RectT<long> position;
        if (!pl::utils::ReadRect32(kPositionKey, position, *record))
            continue;
        AdjustForMonitorInfoChange(position);
        pl::utils::WriteRect32(kPositionKey, position, *record);
        mEntries[UTF8to16(key)] = record;
        unread.Remove(key);
    }
}

void PrefManager::SaveDialogPrefFile() const
{
    PropList root(mUnread);
    PropList* dialogs = root.GetSubList(kDialogInfoKey);
    if (!dialogs)
        dialogs = root.NewSubList(kDialogInfoKey);
    for (const Entries::value_type& entry : mEntries) {
        UTF8String text;
        try {
            text = entry.second->GetAsXML();
        } catch (const ZarnError& e) {
            // An id that XML cannot carry costs its own position only, not
            // the whole file.
            if (e.GetFacility() != kCoreFacility || e.GetCode() != pl::kErrorNotWritable)
                throw;
            continue;
        }
        dialogs->SetString(UTF16to8(entry.first), text);
    }
    OS_MonitorInfo(*mLayout).SaveToPropList(*root.NewSubList(kMonitorInfoKey));
    pl::utils::SavePropList(mFilePath, root);
}

} // namespace ui
} // namespace zarnui
