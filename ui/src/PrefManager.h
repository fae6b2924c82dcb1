// PrefManager: remembers where each dialog was last placed, per dialog id,
// across runs of the host. The positions live in memory while the host runs;
// Initialize reads them from "ZARNDialogPrefs.xml" in a "ZARNDialogPrefs"
// folder under the host's base folder and moves them to follow a changed
// monitor layout; Finalize writes them back with the layout of the moment.
//
// The file is a property list whose root holds "DialogInfo" (per dialog: the
// id in UTF-8 -> the dialog's record as property-list XML text, the record
// holding "DialogID" and "Position") and "MonitorInfo" (the layout as
// MonitorInfo::SaveToPropList writes it).
//
// Whatever of the file could not be understood (a dialog entry that does not
// parse or has no position, keys of a later version) is kept as it was read
// and written back, so saving never leaves the file with less than it held.
// A file that cannot be read at all makes Initialize raise, and then nothing
// is written over it.
#pragma once

#include "UI_CoreTypes.h"
#include "ZarnUIAPI.h"

#include "PropList.h"

#include <deque>
#include <map>
#include <memory>

namespace zarnui {
namespace utility {
class MonitorLayoutSource;
}

namespace ui {

// Keys of the file and of a dialog's record. "Size" and "MonRect" are
// reserved.
constexpr const char kDialogInfoKey[] = "DialogInfo";
constexpr const char kMonitorInfoKey[] = "MonitorInfo";
constexpr const char kDialogIDKey[] = "DialogID";
constexpr const char kPositionKey[] = "Position";
constexpr const char kSizeKey[] = "Size";
constexpr const wchar_t kDialogPrefsFolderName[] = L"ZARNDialogPrefs";
constexpr const wchar_t kDialogPrefsFileName[] = L"ZARNDialogPrefs.xml";

class ZARNUI_API PrefManager {
public:
    // Makes the process-wide instance from the file under baseFolder; with
    // reset the preferences folder is deleted with its content first. The
    // layout source stands in for the platform's monitors (tests); it must
    // outlive the instance. An instance made before is finalized (saved)
    // first. Folder and file errors of the core library pass through, and
    // then there is no instance.
    static void Initialize(const UTF16String& baseFolder, bool reset,
                           const utility::MonitorLayoutSource* layout = nullptr);
    // Saves the file and destroys the instance. The instance is gone even
    // when saving raises; the error then passes through and the file on disk
    // stays as it was.
    static void Finalize();
    // The instance; null before Initialize and after Finalize.
    static PrefManager* GetPrefManager(bool unused = false);

    // Copies share the dialogs' records. A copy never writes the file.
    PrefManager(const PrefManager& other);
    PrefManager& operator=(const PrefManager& other);
    ~PrefManager();

    // The stored left, top, width and height; false (rect untouched) when
    // the id has no entry.
    bool GetWindowPositionAndSize(const UTF16String& dialogID, RectT<long>& rect) const;
    void SetWindowPositionAndSize(const UTF16String& dialogID, const RectT<long>& rect);
    // Only left and top change; the rectangle keeps its size.
    bool GetWindowPosition(const UTF16String& dialogID, RectT<long>& rect) const;
    // Stores left and top with width and height 0.
    void SetWindowPosition(const UTF16String& dialogID, const RectT<long>& rect);
    // The rectangle keeps left and top and reaches to the stored right and
    // bottom edges.
    bool GetWindowSize(const UTF16String& dialogID, RectT<long>& rect) const;
    // Stores width and height with left and top 0.
    void SetWindowSize(const UTF16String& dialogID, const RectT<long>& rect);

    // Moves a rectangle from the layout stored in the file to the present
    // one. The dialog's monitor is the first stored monitor holding one of
    // its corners (top-left first). When that monitor is still attached
    // unchanged, the rectangle stays. Otherwise it is moved onto the present
    // monitor at the same index (same number of monitors) or the present
    // primary (another number), keeping its place relative to the monitor's
    // origin, scaled by the ratio of the monitors' sizes: it stays on the
    // monitor it was on. A rectangle on no stored monitor, or a file without
    // a layout, stays.
    void AdjustForMonitorInfoChange(RectT<long>& rect) const;

private:
    typedef std::shared_ptr<zarncore::PropList> Record;
    typedef std::map<UTF16String, Record> Entries;

    PrefManager(const UTF16String& baseFolder, bool reset, const utility::MonitorLayoutSource& layout);

    static UTF16String GetDialogPrefsDirectory(const UTF16String& baseFolder, bool reset);
    void LoadDialogPrefFile();
    void LoadMonitorInfo(const zarncore::PropList& monitorInfo);
    // Dialog entries that do not load are copied into unread.
    void LoadDialogInfo(const zarncore::PropList& dialogInfo, zarncore::PropList& unread);
    void SaveDialogPrefFile() const;
    Record& EntryFor(const UTF16String& dialogID);

    Entries mEntries;
    // "NumMonitors" of the file, 0 when it gave none.
    unsigned long mStoredMonitorCount;
    // The file's monitors by index; an unreadable entry is an empty
    // rectangle, which holds no dialog.
    std::deque<RectT<long>> mStoredMonitors;
    UTF16String mFilePath;
    const utility::MonitorLayoutSource* mLayout;
    // What the file held that this run could not read, written back as it
    // was: root keys other than the two above, and under kDialogInfoKey the
    // dialog entries that did not load.
    zarncore::PropList mUnread;

    static PrefManager* S_instance;
};

} // namespace ui
} // namespace zarnui
