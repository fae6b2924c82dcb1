// Dialog-position preferences: positions remembered across runs, the reset,
// the getters' rules, positions following changed monitor layouts, and files
// that are partly or wholly unreadable.
#include "PrefManager.h"

#include "FileSupport.h"
#include "MutatedInputs.h"
#include "OS_MonitorInfo.h"
#include "PropList.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

using zarncore::PropList;
using zarncore::UTF16String;
using zarncore::UTF8String;
using zarnui::RectT;
using zarnui::ui::PrefManager;
using zarnui::utility::FixedMonitorLayout;
using zarnui::utility::MonitorLayoutEntry;
namespace pl = zarncore::proplist;
typedef RectT<long> R;

namespace {

MonitorLayoutEntry Monitor(const R& rect, bool primary = false)
{
    return MonitorLayoutEntry{rect, rect, primary};
}

const R kPrimary(0, 0, 1920, 1080);
const R kSecond(1920, 0, 1920, 1080); // right of the primary

FixedMonitorLayout OneMonitor()
{
    return FixedMonitorLayout({Monitor(kPrimary, true)});
}

std::vector<std::int32_t> Values(const R& r)
{
    return {std::int32_t(r.left), std::int32_t(r.top), std::int32_t(r.width), std::int32_t(r.height)};
}

// A dialog's record as the file holds it: property-list XML text.
UTF8String RecordText(const UTF16String& id, const R& position)
{
    PropList record;
    record.SetUString(zarnui::ui::kDialogIDKey, id);
    pl::utils::WriteRect32(zarnui::ui::kPositionKey, position, record);
    return record.GetAsXML();
}

class PrefManagerTest : public ::testing::Test {
protected:
    zarntest::TempDir dir;
    UTF16String base = dir.Path();
    FixedMonitorLayout oneMonitor = OneMonitor();

    void TearDown() override
    {
        // No test leaves the singleton behind, even when it failed half-way.
        try {
            PrefManager::Finalize();
        } catch (...) {
        }
    }

    std::wstring Folder() const { return dir.File(L"ZARNDialogPrefs"); }
    std::wstring PrefsFile() const { return Folder() + L"\\ZARNDialogPrefs.xml"; }

    PrefManager& Start(const zarnui::utility::MonitorLayoutSource* layout, bool reset = false)
    {
        PrefManager::Initialize(base, reset, layout);
        PrefManager* prefs = PrefManager::GetPrefManager();
        EXPECT_NE(prefs, nullptr);
        return *prefs;
    }

    void WriteFile(const PropList& root)
    {
        zarncore::filesupport::Dir(Folder()).Create();
        pl::utils::SavePropList(PrefsFile(), root);
    }

    PropList ReadFile() const
    {
        PropList root;
        pl::utils::LoadPropList(PrefsFile(), root);
        return root;
    }
};

// --- remembering -------------------------------------------------------------------

TEST_F(PrefManagerTest, PositionsAreRememberedAcrossRunsInTheFile)
{
    // The host's own path: the platform's monitors. The base folder does not
    // exist yet.
    base = dir.File(L"host\\data");
    const UTF16String umlaut = L"Gr\u00f6\u00dfe \u2014 dialog";
    ASSERT_EQ(PrefManager::GetPrefManager(), nullptr);
    PrefManager::Initialize(base, false);
    PrefManager* prefs = PrefManager::GetPrefManager();
    ASSERT_NE(prefs, nullptr);
    prefs->SetWindowPositionAndSize(L"Find", R(100, 120, 300, 200));
    prefs->SetWindowPosition(umlaut, R(40, 50, 999, 999));
    PrefManager::Finalize();
    EXPECT_EQ(PrefManager::GetPrefManager(), nullptr);

    // What the file holds: per dialog its record as XML text, and the layout.
    PropList root;
    pl::utils::LoadPropList(dir.File(L"host\\data\\ZARNDialogPrefs\\ZARNDialogPrefs.xml"), root);
    const PropList* dialogs = root.GetSubList("DialogInfo");
    ASSERT_NE(dialogs, nullptr);
    EXPECT_EQ(dialogs->size(), 2u);
    UTF8String text;
    ASSERT_TRUE(dialogs->Get(zarncore::utility::UTF16to8(umlaut), text));
    PropList record;
    pl::utils::ReadPropList(text, record);
    UTF16String id;
    EXPECT_TRUE(record.Get("DialogID", id));
    EXPECT_EQ(id, umlaut);
    R position;
    EXPECT_TRUE(pl::utils::ReadRect32("Position", position, record));
    EXPECT_EQ(position, R(40, 50, 0, 0));
    const PropList* monitors = root.GetSubList("MonitorInfo");
    ASSERT_NE(monitors, nullptr);
    unsigned long count = 0;
    EXPECT_TRUE(monitors->Get("NumMonitors", count));
    EXPECT_EQ(count, 1u); // Xvfb's one screen
    EXPECT_TRUE(monitors->Has("Monitor-0"));

    // The next run finds them where they were.
    PrefManager::Initialize(base, false);
    prefs = PrefManager::GetPrefManager();
    R rect;
    EXPECT_TRUE(prefs->GetWindowPositionAndSize(L"Find", rect));
    EXPECT_EQ(rect, R(100, 120, 300, 200));
    EXPECT_TRUE(prefs->GetWindowPositionAndSize(umlaut, rect));
    EXPECT_EQ(rect, R(40, 50, 0, 0));

    // A second Initialize saves what the first instance had before reading.
    prefs->SetWindowPosition(L"Late", R(7, 8, 0, 0));
    PrefManager::Initialize(base, false);
    EXPECT_TRUE(PrefManager::GetPrefManager()->GetWindowPosition(L"Late", rect));
    EXPECT_EQ(rect, R(7, 8, 0, 0));
}

TEST_F(PrefManagerTest, ResetDeletesTheFolderWithItsContent)
{
    Start(&oneMonitor).SetWindowPosition(L"Find", R(10, 20, 0, 0));
    PrefManager::Finalize();
    zarntest::WriteFileBytes(Folder() + L"\\other.txt", "x");

    // Without reset the position is there.
    R rect;
    EXPECT_TRUE(Start(&oneMonitor).GetWindowPosition(L"Find", rect));
    PrefManager::Finalize();

    PrefManager& prefs = Start(&oneMonitor, true);
    EXPECT_TRUE(zarncore::filesupport::FileUtils::FolderExists(Folder()));
    EXPECT_FALSE(zarncore::filesupport::FileUtils::FileExists(PrefsFile()));
    EXPECT_FALSE(zarncore::filesupport::FileUtils::FileExists(Folder() + L"\\other.txt"));
    rect = R(1, 2, 3, 4);
    EXPECT_FALSE(prefs.GetWindowPosition(L"Find", rect));
    EXPECT_EQ(rect, R(1, 2, 3, 4));
}

TEST_F(PrefManagerTest, GettersAndSettersKeepOrDropTheParts)
{
    PrefManager& prefs = Start(&oneMonitor);
    prefs.SetWindowPositionAndSize(L"D", R(100, 200, 300, 400)); // right 400, bottom 600

    R rect(5, 6, 70, 80);
    EXPECT_TRUE(prefs.GetWindowPosition(L"D", rect));
    EXPECT_EQ(rect, R(100, 200, 70, 80)); // its own size

    rect = R(150, 250, 1, 1);
    EXPECT_TRUE(prefs.GetWindowSize(L"D", rect));
    EXPECT_EQ(rect, R(150, 250, 250, 350)); // its own corner, the stored far edges

    prefs.SetWindowPosition(L"D", R(11, 12, 13, 14));
    EXPECT_TRUE(prefs.GetWindowPositionAndSize(L"D", rect));
    EXPECT_EQ(rect, R(11, 12, 0, 0)); // not the size stored before

    prefs.SetWindowSize(L"D", R(11, 12, 13, 14));
    EXPECT_TRUE(prefs.GetWindowPositionAndSize(L"D", rect));
    EXPECT_EQ(rect, R(0, 0, 13, 14));

    // Ids are compared exactly; an unknown one leaves the rectangle alone.
    rect = R(1, 2, 3, 4);
    EXPECT_FALSE(prefs.GetWindowPositionAndSize(L"d", rect));
    EXPECT_FALSE(prefs.GetWindowPosition(L"d", rect));
    EXPECT_FALSE(prefs.GetWindowSize(L"d", rect));
    EXPECT_EQ(rect, R(1, 2, 3, 4));

    // Copies share the records.
    PrefManager copy(prefs);
    copy.SetWindowPosition(L"D", R(9, 9, 0, 0));
    EXPECT_TRUE(prefs.GetWindowPosition(L"D", rect));
    EXPECT_EQ(rect.left, 9);
}

// --- following the monitors --------------------------------------------------------

// A position stored under one layout, read back under another. A moved or
// resized monitor carries its dialogs along: the distance from the monitor's
// origin is scaled by the ratio of the sizes, so the dialog stays on the
// monitor it was on.
TEST_F(PrefManagerTest, PositionsFollowTheMonitorsTheyWereOn)
{
    typedef std::vector<MonitorLayoutEntry> Layout;
    struct Case {
        const char* name;
        Layout before;
        Layout after;
        R stored;
        R expected;
    } cases[] = {
        {"same layout", {Monitor(kPrimary, true), Monitor(kSecond)}, {Monitor(kPrimary, true), Monitor(kSecond)},
         R(2000, 100, 400, 300), R(2000, 100, 400, 300)},
        // 80 pixels into the monitor become 80 * 2560 / 1920 = 106; about the
        // screen's origin the corner would have gone to 2000 * 4 / 3 = 2666.
        {"second monitor grows to 2560x1440", {Monitor(kPrimary, true), Monitor(kSecond)},
         {Monitor(kPrimary, true), Monitor(R(1920, 0, 2560, 1440))}, R(2000, 100, 400, 300),
         R(2026, 133, 534, 400)},
        // About the screen's origin: x = 2000 * 1280 / 1920 = 1333, on the
        // primary monitor.
        {"second monitor shrinks to 1280x1024", {Monitor(kPrimary, true), Monitor(kSecond)},
         {Monitor(kPrimary, true), Monitor(R(1920, 0, 1280, 1024))}, R(2000, 100, 0, 0), R(1973, 94, 0, 0)},
        {"second monitor moves left of the primary", {Monitor(kPrimary, true), Monitor(kSecond)},
         {Monitor(kPrimary, true), Monitor(R(-1920, 0, 1920, 1080))}, R(2000, 100, 400, 300),
         R(-1840, 100, 400, 300)},
        // The same monitors, listed in another order: nothing moved.
        {"the other monitor becomes the primary", {Monitor(kPrimary, true), Monitor(R(1920, 0, 1280, 1024))},
         {Monitor(kPrimary), Monitor(R(1920, 0, 1280, 1024), true)}, R(2000, 100, 400, 300),
         R(2000, 100, 400, 300)},
        // Its top-left corner is on the unchanged primary; the dialog is not
        // stretched by the corners that reach into the changed monitor.
        {"straddling into a changed monitor", {Monitor(kPrimary, true), Monitor(kSecond)},
         {Monitor(kPrimary, true), Monitor(R(1920, 0, 2560, 1440))}, R(1800, 100, 400, 300),
         R(1800, 100, 400, 300)},
        {"on no stored monitor", {Monitor(kPrimary, true), Monitor(kSecond)},
         {Monitor(kPrimary, true), Monitor(R(1920, 0, 2560, 1440))}, R(5000, 5000, 100, 100),
         R(5000, 5000, 100, 100)},
        // Other numbers of monitors.
        {"second monitor unplugged: onto the primary", {Monitor(kPrimary, true), Monitor(kSecond)},
         {Monitor(R(0, 0, 1280, 1024), true)}, R(2000, 100, 400, 300), R(53, 94, 267, 285)},
        {"the other monitor stays as it was", {Monitor(kPrimary, true), Monitor(kSecond)},
         {Monitor(kSecond, true)}, R(2000, 100, 400, 300), R(2000, 100, 400, 300)},
        {"a monitor added", {Monitor(kPrimary, true)}, {Monitor(kPrimary, true), Monitor(kSecond)},
         R(100, 100, 400, 300), R(100, 100, 400, 300)},
        {"a monitor added and the primary grows", {Monitor(kPrimary, true)},
         {Monitor(R(0, 0, 2560, 1440), true), Monitor(R(2560, 0, 1920, 1080))}, R(960, 540, 0, 0),
         R(1280, 720, 0, 0)},
        {"no monitors now", {Monitor(kPrimary, true)}, {}, R(960, 540, 10, 10), R(960, 540, 10, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixedMonitorLayout before(c.before), after(c.after);
        Start(&before, true).SetWindowPositionAndSize(L"D", c.stored);
        PrefManager::Finalize();
        R rect;
        EXPECT_TRUE(Start(&after).GetWindowPositionAndSize(L"D", rect));
        EXPECT_EQ(rect, c.expected);
        PrefManager::Finalize();
    }
}

// A stored layout with a monitor entry that cannot be read: the other
// monitors keep their indices, and every dialog entry loads.
TEST_F(PrefManagerTest, BadMonitorEntryKeepsTheDialogPositions)
{
    struct Case {
        const char* name;
        void (*spoil)(PropList& monitors);
        R onSecond;
    } cases[] = {
        // Its own monitor unknown, this one stays where it was saved; the
        // dialog pulls it onto a monitor when it opens.
        {"entry missing", [](PropList& m) { m.Remove("Monitor-1"); }, R(2000, 100, 0, 0)},
        {"three values", [](PropList& m) { m.SetInt32Array("Monitor-1", {1920, 0, 1920}); }, R(2000, 100, 0, 0)},
        {"wrong kind", [](PropList& m) { m.SetString("Monitor-1", "1920 0 1920 1080"); }, R(2000, 100, 0, 0)},
        // Both monitors read; as the counts differ, the gone second monitor's
        // dialog moves onto the primary.
        {"count far beyond the entries", [](PropList& m) { m.SetUInt32("NumMonitors", 4000000000u); },
         R(53, 94, 0, 0)},
    };
    // Now two monitors of 1280x1024.
    FixedMonitorLayout now({Monitor(R(0, 0, 1280, 1024), true), Monitor(R(1280, 0, 1280, 1024))});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PropList root;
        PropList* monitors = root.NewSubList("MonitorInfo");
        monitors->SetUInt32("NumMonitors", 2u);
        monitors->SetInt32Array("Monitor-0", Values(kPrimary));
        monitors->SetInt32Array("Monitor-1", Values(kSecond));
        c.spoil(*monitors);
        PropList* dialogs = root.NewSubList("DialogInfo");
        dialogs->SetString("OnPrimary", RecordText(L"OnPrimary", R(300, 108, 0, 0)));
        dialogs->SetString("OnSecond", RecordText(L"OnSecond", R(2000, 100, 0, 0)));
        WriteFile(root);

        PrefManager& prefs = Start(&now);
        R rect;
        // The primary's entry still reads: scaled onto the present primary
        // (with the count spoiled, as the only monitor known to be there).
        EXPECT_TRUE(prefs.GetWindowPosition(L"OnPrimary", rect));
        EXPECT_EQ(rect, R(200, 102, 0, 0));
        EXPECT_TRUE(prefs.GetWindowPosition(L"OnSecond", rect));
        EXPECT_EQ(rect, c.onSecond);
        PrefManager::Finalize();
    }

    // No stored layout at all: the positions load unchanged.
    PropList root;
    root.NewSubList("DialogInfo")->SetString("D", RecordText(L"D", R(300, 540, 0, 0)));
    WriteFile(root);
    R rect;
    EXPECT_TRUE(Start(&now).GetWindowPosition(L"D", rect));
    EXPECT_EQ(rect, R(300, 540, 0, 0));
    PrefManager::Finalize(); // before the layout goes
}

// --- damaged files -----------------------------------------------------------------

// Entries that do not load go back into the file as they were read, so a
// partly readable file never shrinks.
TEST_F(PrefManagerTest, UnreadableEntriesAreWrittenBackAsTheyWere)
{
    const UTF8String broken = "<prop.map><bad";
    PropList noPosition;
    noPosition.SetUString("DialogID", L"NoPosition");
    const UTF8String noPositionText = noPosition.GetAsXML();

    PropList root;
    PropList* dialogs = root.NewSubList("DialogInfo");
    dialogs->SetString("Good", RecordText(L"Good", R(10, 20, 0, 0)));
    dialogs->SetString("Broken", broken);
    dialogs->SetString("NoPosition", noPositionText);
    dialogs->SetInt32("WrongKind", 7);
    dialogs->SetString("Replaced", broken);
    root.SetString("FromALaterVersion", "kept");
    WriteFile(root);

    PrefManager& prefs = Start(&oneMonitor);
    R rect;
    EXPECT_TRUE(prefs.GetWindowPosition(L"Good", rect));
    EXPECT_FALSE(prefs.GetWindowPosition(L"Broken", rect));
    EXPECT_FALSE(prefs.GetWindowPosition(L"NoPosition", rect));
    prefs.SetWindowPosition(L"New", R(1, 2, 0, 0));
    prefs.SetWindowPosition(L"Replaced", R(3, 4, 0, 0)); // a new position wins
    // An id XML cannot carry costs only its own entry.
    prefs.SetWindowPosition(UTF16String(L"Bad\x01Id"), R(5, 6, 0, 0));
    PrefManager::Finalize();

    PropList saved = ReadFile();
    UTF8String text;
    EXPECT_TRUE(saved.Get("FromALaterVersion", text));
    EXPECT_EQ(text, "kept");
    dialogs = saved.GetSubList("DialogInfo");
    ASSERT_NE(dialogs, nullptr);
    EXPECT_EQ(dialogs->GetKeys(),
              (std::vector<UTF8String>{"Broken", "Good", "New", "NoPosition", "Replaced", "WrongKind"}));
    EXPECT_TRUE(dialogs->Get("Broken", text));
    EXPECT_EQ(text, broken);
    EXPECT_TRUE(dialogs->Get("NoPosition", text));
    EXPECT_EQ(text, noPositionText);
    int wrongKind = 0;
    EXPECT_TRUE(dialogs->Get("WrongKind", wrongKind));
    EXPECT_EQ(wrongKind, 7);

    PrefManager& again = Start(&oneMonitor);
    EXPECT_TRUE(again.GetWindowPosition(L"Good", rect));
    EXPECT_EQ(rect, R(10, 20, 0, 0));
    EXPECT_TRUE(again.GetWindowPosition(L"Replaced", rect));
    EXPECT_EQ(rect, R(3, 4, 0, 0));
}

// A file that cannot be read at all: Initialize raises, there are no
// preferences, and nothing is ever written over the file.
TEST_F(PrefManagerTest, UnreadableFileRaisesAndIsNeverOverwritten)
{
    PropList good;
    good.NewSubList("DialogInfo")->SetString("D", RecordText(L"D", R(10, 20, 0, 0)));
    const std::string goodText = good.GetAsXML();
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"not XML", "dialog positions"},
        {"cut short", goodText.substr(0, goodText.size() / 2)},
        {"another shape", "<?xml version=\"1.0\"?><positions/>"},
        {"empty", ""},
    };
    zarncore::filesupport::Dir(Folder()).Create();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zarntest::WriteFileBytes(PrefsFile(), c.bytes);
        EXPECT_TRUE(zarntest::RaisesError([&] { PrefManager::Initialize(base, false, &oneMonitor); }, 105,
                                          pl::kErrorMalformedPropList));
        EXPECT_EQ(PrefManager::GetPrefManager(), nullptr);
        PrefManager::Finalize();
        EXPECT_EQ(zarntest::ReadFileBytes(PrefsFile()), c.bytes);
    }
}

// Mutated copies of a preferences file either load or make Initialize raise
// the property-list reader's error, and what loads saves again: never a
// crash, a hang or another error.
TEST_F(PrefManagerTest, MutatedFilesLoadOrRaiseTheReadersError)
{
    PropList root;
    PropList* monitors = root.NewSubList("MonitorInfo");
    monitors->SetUInt32("NumMonitors", 2u);
    monitors->SetInt32Array("Monitor-0", Values(kPrimary));
    monitors->SetInt32Array("Monitor-1", Values(kSecond));
    PropList* dialogs = root.NewSubList("DialogInfo");
    dialogs->SetString("Find", RecordText(L"Find", R(300, 108, 400, 300)));
    dialogs->SetString("Gr\xC3\xB6\xC3\x9F" "e", RecordText(L"Gr\u00f6\u00dfe", R(2000, 100, 0, 0)));
    dialogs->SetString("Colours", RecordText(L"Colours", R(-50, 20, 640, 480)));
    zarncore::filesupport::Dir(Folder()).Create();
    zarntest::MutatedInputs inputs(root.GetAsXML(), 20240613u);
    zarntest::HangGuard guard(std::chrono::seconds(30));
    int loaded = 0, raised = 0;
    for (int round = 0; round < 1000; ++round) {
        zarntest::WriteFileBytes(PrefsFile(), inputs.Next());
        guard.Start(inputs.Description());
        try {
            PrefManager::Initialize(base, false, &oneMonitor);
            ++loaded;
        } catch (const zarncore::config::ZarnError& e) {
            ASSERT_TRUE(e.GetFacility() == 105 && e.GetCode() == pl::kErrorMalformedPropList)
                << inputs.Description() << " raised " << e.GetFacility() << "/" << e.GetCode();
            ++raised;
        } catch (const std::exception& e) {
            FAIL() << inputs.Description() << " raised a foreign exception: " << e.what();
        }
        if (PrefManager::GetPrefManager()) {
            try {
                PrefManager::Finalize();
            } catch (const zarncore::config::ZarnError& e) {
                FAIL() << inputs.Description() << " loaded but did not save: " << e.GetFacility() << "/"
                       << e.GetCode();
            }
        }
        guard.Done();
    }
    EXPECT_GT(loaded, 0);
    EXPECT_GT(raised, 0);
}

// Saving fails: the error reaches the host, the instance is gone, and the
// target is left as it was.
TEST_F(PrefManagerTest, FinalizeRaisesWhenTheFileCannotBeWritten)
{
    Start(&oneMonitor).SetWindowPosition(L"D", R(1, 2, 0, 0));
    zarncore::filesupport::Dir(PrefsFile()).Create(); // a folder where the file goes
    EXPECT_TRUE(zarntest::RaisesError([] { PrefManager::Finalize(); }, 105,
                                      zarncore::filesupport::kErrorUnableToWriteFile));
    EXPECT_EQ(PrefManager::GetPrefManager(), nullptr);
    EXPECT_TRUE(zarncore::filesupport::FileUtils::FolderExists(PrefsFile()));
}

} // namespace
