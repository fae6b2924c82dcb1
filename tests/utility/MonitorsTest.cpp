// Monitors: the display layout rules on given layouts of several monitors,
// the machine's own monitor, the stored layout and its comparison, and the
// enumeration callback's guard.
#include "OS_MonitorInfo.h"
#include "PropList.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

using zarnui::PointT;
using zarnui::RectT;
using zarnui::utility::FixedMonitorLayout;
using zarnui::utility::MonitorLayoutEntry;
using zarnui::utility::MonitorLayoutSource;
using zarnui::utility::OS_MonitorInfo;
using zarncore::PropList;
typedef RectT<long> R;

namespace {

std::string Str(const R& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

MonitorLayoutEntry Monitor(const R& rect, bool primary = false)
{
    return MonitorLayoutEntry{rect, rect, primary};
}

const R kLeft(0, 0, 1920, 1080);       // primary
const R kRight(1920, 0, 1920, 1080);   // beside it
const R kAbove(200, -768, 1024, 768);  // a small one over the primary

// Two monitors side by side, the primary on the left.
FixedMonitorLayout SideBySide()
{
    return FixedMonitorLayout({Monitor(kLeft, true), Monitor(kRight)});
}

std::vector<std::int32_t> Values(const R& r)
{
    return {std::int32_t(r.left), std::int32_t(r.top), std::int32_t(r.width), std::int32_t(r.height)};
}

// A layout that can change under a live OS_MonitorInfo, and whose reading can
// fail the way a broken monitor driver would: by raising.
class ChangingLayout : public MonitorLayoutSource {
public:
    std::vector<MonitorLayoutEntry> entries;
    long throwAt = -1; // index of the monitor whose reading raises

    void EnumerateMonitors(MONITORENUMPROC proc, LPARAM data) const override { Fixed().EnumerateMonitors(proc, data); }
    bool GetMonitorInformation(HMONITOR monitor, MONITORINFOEXA& info) const override
    {
        if (long(reinterpret_cast<std::intptr_t>(monitor)) - 1 == throwAt)
            zarncore::config::ThrowError(zarncore::config::kErrorLevelError, "$$$/test/Monitor=Bad monitor.", 105, 99);
        return Fixed().GetMonitorInformation(monitor, info);
    }
    HMONITOR GetNearestMonitor(const RECT& rect) const override { return Fixed().GetNearestMonitor(rect); }
    bool IsTaskBarShown() const override { return true; }

private:
    FixedMonitorLayout Fixed() const { return FixedMonitorLayout(entries); }
};

// Collects what reaches the error manager's sink while it lives.
class ReportSink {
public:
    ReportSink()
    {
        zarncore::config::ErrorManager::Get().SetReportSink(
            [this](const zarncore::config::ErrorReport& r) { reports.push_back(r); });
    }
    ~ReportSink() { zarncore::config::ErrorManager::Get().SetReportSink(zarncore::config::ErrorManager::ReportSink()); }
    std::vector<zarncore::config::ErrorReport> reports;
};

} // namespace

// --- the list ----------------------------------------------------------------------

TEST(Monitors, PrimaryFirstAndWorkAreasOnlyWithATaskBar)
{
    const R rightWork(1920, 0, 1920, 1040);
    const std::vector<MonitorLayoutEntry> layout = {Monitor(kLeft), MonitorLayoutEntry{kRight, rightWork, true},
                                                    Monitor(kAbove)};
    struct Case {
        const char* name;
        bool taskBar;
        std::vector<R> expected;
    };
    const Case cases[] = {
        {"task bar: work areas, primary moved to the front", true, {rightWork, kLeft, kAbove}},
        {"no task bar: whole monitors", false, {kRight, kLeft, kAbove}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixedMonitorLayout source(layout, c.taskBar);
        OS_MonitorInfo info(source);
        ASSERT_EQ(info.GetMonitorCount(), c.expected.size());
        for (unsigned long i = 0; i < c.expected.size(); ++i) {
            R r;
            ASSERT_TRUE(info.GetMonitorRect(i, r));
            EXPECT_EQ(Str(c.expected[i]), Str(r)) << i;
        }
        R untouched(1, 2, 3, 4);
        EXPECT_FALSE(info.GetMonitorRect(3, untouched));
        EXPECT_EQ(Str(R(1, 2, 3, 4)), Str(untouched));
    }
}

TEST(Monitors, EveryQueryThatUpdatesSeesTheNewLayout)
{
    ChangingLayout source;
    source.entries = {Monitor(kLeft, true)};
    OS_MonitorInfo info(source);
    const R onRight(2500, 500, 100, 100);
    EXPECT_FALSE(info.IsRectVisible(onRight));
    source.entries.push_back(Monitor(kRight));
    // The point lookup works on the list as it stands...
    EXPECT_EQ(Str(kLeft), Str(info.GetMonitorRectFromPoint(PointT<long>(2500, 500), false)));
    // ...an updating query refreshes it.
    EXPECT_TRUE(info.IsRectVisible(onRight));
    EXPECT_EQ(Str(kRight), Str(info.GetMonitorRectFromPoint(PointT<long>(2500, 500), true)));
    source.entries.clear();
    EXPECT_EQ(0u, info.GetMonitorCount());
    EXPECT_FALSE(info.IsRectVisible(R(0, 0, 10, 10)));
    EXPECT_EQ(Str(R()), Str(info.GetMonitorRectFromPoint(PointT<long>(5, 5), false)));
    EXPECT_EQ(Str(R()), Str(info.GetMonitorRectFromRect(R(5, 5, 5, 5))));
}

// --- lookups -----------------------------------------------------------------------

TEST(Monitors, MonitorFromPoint)
{
    FixedMonitorLayout source = SideBySide();
    OS_MonitorInfo info(source);
    struct Case {
        const char* name;
        PointT<long> point;
        R exact;   // exact-only
        R nearest; // otherwise
    };
    const Case cases[] = {
        {"inside the primary", {100, 100}, kLeft, kLeft},
        {"the shared edge belongs to the right-hand one", {1920, 500}, kRight, kRight},
        {"the far right edge is outside but at no distance", {3840, 500}, R(), kRight},
        {"left of everything", {-300, 500}, R(), kLeft},
        {"below the right one", {3000, 1500}, R(), kRight},
        {"equally far below both: the first listed wins", {1920, 1200}, R(), kLeft},
        {"diagonal beyond the right one", {4000, -100}, R(), kRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Str(c.exact), Str(info.GetMonitorRectFromPoint(c.point, true)));
        EXPECT_EQ(Str(c.nearest), Str(info.GetMonitorRectFromPoint(c.point, false)));
    }
}

TEST(Monitors, MonitorFromRect)
{
    FixedMonitorLayout source({Monitor(kLeft, true), Monitor(kRight), Monitor(kAbove)});
    OS_MonitorInfo info(source);
    struct Case {
        const char* name;
        R rect;
        R expected;
    };
    const Case cases[] = {
        {"straddling 60/40 goes to the larger share", R(1520, 100, 1000, 100), kRight},
        {"straddling 40/60 the other way", R(1320, 100, 1000, 100), kLeft},
        {"exactly 50/50: the first listed", R(1420, 100, 1000, 100), kLeft},
        {"mostly on the one above", R(300, -500, 100, 600), kAbove},
        {"off all of them: nearest by the gap", R(4000, 300, 100, 100), kRight},
        {"touching without overlap counts as no gap", R(1224, -300, 100, 100), kAbove},
        {"far below", R(100, 5000, 10, 10), kLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Str(c.expected), Str(info.GetMonitorRectFromRect(c.rect)));
    }

    // With one monitor it is the answer wherever the rectangle lies.
    FixedMonitorLayout single({Monitor(kRight, true)});
    OS_MonitorInfo one(single);
    EXPECT_EQ(Str(kRight), Str(one.GetMonitorRectFromRect(R(-9000, -9000, 1, 1))));
}

// --- keeping windows on screen -------------------------------------------------------

TEST(Monitors, EnsureRectIsVisible)
{
    FixedMonitorLayout source = SideBySide();
    OS_MonitorInfo info(source);
    struct Case {
        const char* name;
        R rect;
        bool wholeRect;
        bool moved;
        R expected;
    };
    const Case cases[] = {
        {"visible stays", R(100, 100, 400, 300), false, false, R(100, 100, 400, 300)},
        {"beyond the right: only x, 100 inside the edge", R(5000, 300, 400, 300), false, true, R(3740, 300, 400, 300)},
        {"above the top: its top 90 below the monitor's", R(2200, -500, 400, 300), false, true, R(2200, 90, 400, 300)},
        {"title strip off screen, body on: moved", R(200, -200, 400, 300), false, true, R(200, 90, 400, 300)},
        {"the same with the whole rectangle: visible", R(200, -200, 400, 300), true, false, R(200, -200, 400, 300)},
        {"left of everything: right edge 100 inside", R(-1000, 300, 400, 300), false, true, R(-300, 300, 400, 300)},
        {"below: top 100 above the bottom", R(300, 3000, 400, 300), false, true, R(300, 980, 400, 300)},
        {"below with the whole rectangle", R(300, 3000, 400, 300), true, true, R(300, 980, 400, 300)},
        {"above with the whole rectangle", R(300, -900, 400, 300), true, true, R(300, -200, 400, 300)},
        {"diagonally off", R(-1000, 3000, 400, 300), false, true, R(-300, 980, 400, 300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        R r = c.rect;
        EXPECT_EQ(c.moved, info.EnsureRectIsVisible(&r, c.wholeRect));
        EXPECT_EQ(Str(c.expected), Str(r));
        if (c.moved) {
            R top = r;
            top.height = c.wholeRect ? r.height : 10;
            EXPECT_TRUE(info.IsRectVisible(top));
        }
    }
    EXPECT_FALSE(info.EnsureRectIsVisible(nullptr, true));

    // Without monitors there is nothing to pull the rectangle onto.
    FixedMonitorLayout none({});
    OS_MonitorInfo empty(none);
    R r(500, 500, 200, 200);
    EXPECT_FALSE(empty.EnsureRectIsVisible(&r, true));
    EXPECT_EQ(Str(R(500, 500, 200, 200)), Str(r));
}

// --- stored layouts ------------------------------------------------------------------

TEST(Monitors, SaveWritesTheLayoutUnderItsKeys)
{
    FixedMonitorLayout source({Monitor(kRight), Monitor(kLeft, true)});
    OS_MonitorInfo info(source);
    PropList list;
    info.SaveToPropList(list);
    EXPECT_EQ((std::vector<zarncore::UTF8String>{"Monitor-0", "Monitor-1", "NumMonitors"}), list.GetKeys());
    EXPECT_EQ(PropList::kUInt32Value, list.GetKind("NumMonitors"));
    unsigned long count = 0;
    ASSERT_TRUE(list.Get("NumMonitors", count));
    EXPECT_EQ(2u, count);
    std::vector<std::int32_t> values;
    ASSERT_TRUE(list.Get("Monitor-0", values));
    EXPECT_EQ(Values(kLeft), values); // the primary first
    ASSERT_TRUE(list.Get("Monitor-1", values));
    EXPECT_EQ(Values(kRight), values);

    // Through the XML text and back it still matches.
    PropList reread;
    zarncore::proplist::utils::ReadPropList(list.GetAsXML(), reread);
    EXPECT_TRUE(info.Equals(reread));
}

TEST(Monitors, SaveAfterTheLayoutChangedWritesOneConsistentLayout)
{
    ChangingLayout source;
    source.entries = {Monitor(kLeft, true)};
    OS_MonitorInfo info(source);
    source.entries.push_back(Monitor(kRight));
    PropList list;
    info.SaveToPropList(list);
    unsigned long count = 0;
    ASSERT_TRUE(list.Get("NumMonitors", count));
    EXPECT_EQ(2u, count);
    EXPECT_TRUE(list.Has("Monitor-1")); // a count never names an entry that is missing
    EXPECT_TRUE(info.Equals(list));
}

TEST(Monitors, Equals)
{
    FixedMonitorLayout source = SideBySide();
    OS_MonitorInfo info(source);
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, R>> monitors;
        long count; // -1: no "NumMonitors"
        bool equal;
    };
    const R moved(1921, 0, 1920, 1080);
    const Case cases[] = {
        {"same order", {{"Monitor-0", kLeft}, {"Monitor-1", kRight}}, 2, true},
        {"another order", {{"Monitor-0", kRight}, {"Monitor-1", kLeft}}, 2, true},
        {"one moved by a pixel", {{"Monitor-0", kLeft}, {"Monitor-1", moved}}, 2, false},
        {"no count while monitors are attached", {{"Monitor-0", kLeft}, {"Monitor-1", kRight}}, -1, false},
        {"another count", {{"Monitor-0", kLeft}}, 1, false},
        {"an entry missing", {{"Monitor-0", kLeft}, {"Monitor-7", kRight}}, 2, false},
        {"one monitor stored twice", {{"Monitor-0", kLeft}, {"Monitor-1", kLeft}}, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PropList list;
        for (const auto& m : c.monitors)
            list.SetInt32Array(m.first, Values(m.second));
        if (c.count >= 0)
            list.SetUInt32("NumMonitors", std::uint32_t(c.count));
        EXPECT_EQ(c.equal, info.Equals(list));
    }

    PropList shortEntry;
    shortEntry.SetUInt32("NumMonitors", 2);
    shortEntry.SetInt32Array("Monitor-0", Values(kLeft));
    shortEntry.SetInt32Array("Monitor-1", {1920, 0, 1920});
    EXPECT_FALSE(info.Equals(shortEntry));

    // Extra values after the four count for nothing.
    PropList longEntry;
    longEntry.SetUInt32("NumMonitors", 2);
    longEntry.SetInt32Array("Monitor-0", {0, 0, 1920, 1080, 77});
    longEntry.SetInt32Array("Monitor-1", Values(kRight));
    EXPECT_TRUE(info.Equals(longEntry));

    FixedMonitorLayout none({});
    OS_MonitorInfo empty(none);
    EXPECT_TRUE(empty.Equals(PropList()));
}

// --- monitor identities ---------------------------------------------------------------

TEST(Monitors, OneIdentityPerMonitorThatStaysPut)
{
    FixedMonitorLayout source({Monitor(kLeft, true), Monitor(kRight), Monitor(kAbove)});
    OS_MonitorInfo info(source);
    const void* left = info.GetMonitorIDFromRect(R(10, 10, 100, 100));
    ASSERT_NE(nullptr, left);
    EXPECT_STREQ("\\\\.\\DISPLAY1", static_cast<const char*>(left));
    EXPECT_EQ(left, info.GetMonitorIDFromRect(R(1800, 900, 100, 100)));
    const void* right = info.GetMonitorIDFromRect(R(2000, 10, 100, 100));
    EXPECT_NE(left, right);
    EXPECT_STREQ("\\\\.\\DISPLAY2", static_cast<const char*>(right));
    EXPECT_EQ(right, info.GetMonitorIDFromRect(R(3000, 10, 100, 100)));
}

TEST(Monitors, IdentitiesSurviveManyMonitorsMetLater)
{
    std::vector<MonitorLayoutEntry> row;
    for (long i = 0; i < 64; ++i)
        row.push_back(Monitor(R(i * 100, 0, 100, 100), i == 0));
    FixedMonitorLayout source(row);
    OS_MonitorInfo info(source);
    const void* first = info.GetMonitorIDFromRect(R(10, 10, 10, 10));
    std::vector<const void*> ids;
    for (long i = 1; i < 64; ++i)
        ids.push_back(info.GetMonitorIDFromRect(R(i * 100 + 10, 10, 10, 10)));
    EXPECT_EQ(first, info.GetMonitorIDFromRect(R(20, 20, 10, 10)));
    EXPECT_STREQ("\\\\.\\DISPLAY1", static_cast<const char*>(first));
    for (long i = 1; i < 64; ++i) {
        ASSERT_EQ(ids[i - 1], info.GetMonitorIDFromRect(R(i * 100 + 50, 50, 10, 10))) << i;
        EXPECT_EQ("\\\\.\\DISPLAY" + std::to_string(i + 1), static_cast<const char*>(ids[i - 1]));
    }
}

// --- the machine's monitor --------------------------------------------------------------

TEST(Monitors, TheMachinesMonitorAndItsWorkArea)
{
    OS_MonitorInfo info;
    ASSERT_GE(info.GetMonitorCount(), 1u);
    const POINT origin = {0, 0};
    MONITORINFO native;
    native.cbSize = sizeof(native);
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromPoint(origin, MONITOR_DEFAULTTOPRIMARY), &native));
    HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr);
    const RECT& expected = tray && IsWindowVisible(tray) ? native.rcWork : native.rcMonitor;
    R primary;
    ASSERT_TRUE(info.GetMonitorRect(0, primary));
    EXPECT_EQ(Str(R(expected.left, expected.top, expected.right - expected.left, expected.bottom - expected.top)),
              Str(primary));
    if (info.GetMonitorCount() == 1) {
        // The one screen of the test display.
        EXPECT_EQ(Str(R(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN))), Str(primary));
    }

    // A window dragged far off is brought back.
    R rect(primary.Right() + 500, primary.top + 50, 300, 200);
    EXPECT_TRUE(info.EnsureRectIsVisible(&rect, false));
    EXPECT_EQ(primary.Right() - 100, rect.left);
    EXPECT_TRUE(info.IsRectVisible(rect));

    const void* id = info.GetMonitorIDFromRect(R(10, 10, 10, 10));
    ASSERT_NE(nullptr, id);
    EXPECT_EQ(0, std::strncmp(static_cast<const char*>(id), "\\\\.\\", 4));
    if (info.GetMonitorCount() == 1) {
        EXPECT_EQ(id, info.GetMonitorIDFromRect(R(-5000, -5000, 10, 10)));
    }

    PropList list;
    info.SaveToPropList(list);
    EXPECT_TRUE(OS_MonitorInfo().Equals(list));
}

// --- the enumeration callback's guard -------------------------------------------------------

TEST(Monitors, ARaisingCallbackBodyIsReportedAndThatMonitorSkipped)
{
    ReportSink sink;
    ChangingLayout source;
    source.entries = {Monitor(kLeft), Monitor(kRight, true), Monitor(kAbove)};
    source.throwAt = 1;
    OS_MonitorInfo info(source);
    ASSERT_EQ(1u, sink.reports.size());
    EXPECT_EQ(105, sink.reports[0].facility);
    EXPECT_EQ(99, sink.reports[0].code);
    // The others are there; the primary was the one lost, so none moved.
    R r;
    ASSERT_EQ(2u, info.GetMonitorCount());
    ASSERT_TRUE(info.GetMonitorRect(0, r));
    EXPECT_EQ(Str(kLeft), Str(r));
    ASSERT_TRUE(info.GetMonitorRect(1, r));
    EXPECT_EQ(Str(kAbove), Str(r));
}

TEST(Monitors, ARaisingCallbackBodyNeverUnwindsIntoThePlatformsEnumeration)
{
    // The platform's own enumeration calls back into a body that raises.
    class RaisingPlatform : public MonitorLayoutSource {
    public:
        bool GetMonitorInformation(HMONITOR, MONITORINFOEXA&) const override
        {
            zarncore::config::ThrowError(zarncore::config::kErrorLevelError, "$$$/test/Monitor=Bad monitor.", 105,
                                         98);
        }
    };
    ReportSink sink;
    RaisingPlatform source;
    OS_MonitorInfo info(source);
    EXPECT_EQ(0u, info.GetMonitorCount());
    ASSERT_FALSE(sink.reports.empty());
    for (const zarncore::config::ErrorReport& r : sink.reports)
        EXPECT_EQ(98, r.code);
    EXPECT_TRUE(zarncore::config::ErrorManager::Get().GetReportCount() >= sink.reports.size());
}

TEST(Monitors, TheCallbackStopsOnlyWithoutAMonitorOrAList)
{
    std::deque<R> list;
    FixedMonitorLayout source({Monitor(kLeft, true)});
    OS_MonitorInfo::EnumContext context = {&list, 0, &source};
    OS_MonitorInfo::EnumContext noList = {nullptr, 0, &source};
    const LPARAM data = reinterpret_cast<LPARAM>(&context);
    EXPECT_FALSE(OS_MonitorInfo::MonitorEnumProc(nullptr, nullptr, nullptr, data));
    EXPECT_FALSE(OS_MonitorInfo::MonitorEnumProc(FixedMonitorLayout::HandleOf(0), nullptr, nullptr, 0));
    EXPECT_FALSE(OS_MonitorInfo::MonitorEnumProc(FixedMonitorLayout::HandleOf(0), nullptr, nullptr,
                                                 reinterpret_cast<LPARAM>(&noList)));
    // An unreadable monitor is skipped, and the enumeration goes on.
    EXPECT_TRUE(OS_MonitorInfo::MonitorEnumProc(FixedMonitorLayout::HandleOf(5), nullptr, nullptr, data));
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(OS_MonitorInfo::MonitorEnumProc(FixedMonitorLayout::HandleOf(0), nullptr, nullptr, data));
    ASSERT_EQ(1u, list.size());
    EXPECT_EQ(Str(kLeft), Str(list[0]));
}
