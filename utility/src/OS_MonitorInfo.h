// OS_MonitorInfo: the display layout as the platform reports it. The layout
// comes through a MonitorLayoutSource: by default the platform itself; a
// FixedMonitorLayout hands out monitor and work-area rectangles it was given,
// so that the multi-monitor rules can run where the machine has one screen.
#pragma once

#include "MonitorInfo.h"

#include <windows.h>

#include <deque>
#include <vector>

namespace zarnui {
namespace utility {

// Where an OS_MonitorInfo learns the layout. This base class asks the
// platform.
class ZARNUI_API MonitorLayoutSource {
public:
    virtual ~MonitorLayoutSource();

    // Calls proc for every monitor of the desktop, as EnumDisplayMonitors.
    virtual void EnumerateMonitors(MONITORENUMPROC proc, LPARAM data) const;
    // The monitor's extended information (info.cbSize set by the caller);
    // false when it cannot be read.
    virtual bool GetMonitorInformation(HMONITOR monitor, MONITORINFOEXA& info) const;
    // The monitor nearest to the screen rectangle; null when there is none.
    virtual HMONITOR GetNearestMonitor(const RECT& rect) const;
    // The shell's task bar ("Shell_TrayWnd") exists and is visible: then the
    // work areas count, else the whole monitors.
    virtual bool IsTaskBarShown() const;

    // The platform's source, shared.
    static const MonitorLayoutSource& Platform();
};

// One monitor of a given layout.
struct MonitorLayoutEntry {
    RectT<long> monitor;
    RectT<long> workArea;
    bool primary;
};

// A layout given as rectangles, enumerated in the order given. Its monitor
// handles are stand-ins (HandleOf), meaningful to this source only.
class ZARNUI_API FixedMonitorLayout : public MonitorLayoutSource {
public:
    explicit FixedMonitorLayout(const std::vector<MonitorLayoutEntry>& entries, bool taskBarShown = true);
    ~FixedMonitorLayout() override;

    void EnumerateMonitors(MONITORENUMPROC proc, LPARAM data) const override;
    bool GetMonitorInformation(HMONITOR monitor, MONITORINFOEXA& info) const override;
    HMONITOR GetNearestMonitor(const RECT& rect) const override;
    bool IsTaskBarShown() const override { return mTaskBarShown; }

    static HMONITOR HandleOf(std::size_t index) { return reinterpret_cast<HMONITOR>(index + 1); }

private:
    std::vector<MonitorLayoutEntry> mEntries;
    bool mTaskBarShown;
};

class ZARNUI_API OS_MonitorInfo : public MonitorInfo {
public:
    // Both fill the list at once. The source must outlive the object.
    OS_MonitorInfo();
    explicit OS_MonitorInfo(const MonitorLayoutSource& source);
    ~OS_MonitorInfo() override;

    // Enumerates the monitors: their work areas while the task bar shows,
    // else the whole monitors; the primary one is moved to the front. A
    // monitor whose information cannot be read is left out.
    void Update() const override;

    // The device name of the monitor nearest to the rectangle, kept in a
    // record per distinct work area: the same address for every rectangle on
    // that monitor for the object's lifetime. Null when the platform names no
    // monitor.
    const void* GetMonitorIDFromRect(const RectT<long>& rect) const override;

    // What Update hands to the enumeration callback.
    struct EnumContext {
        std::deque<RectT<long>>* monitors;
        unsigned long primaryIndex;
        const MonitorLayoutSource* source;
    };
    // The platform's enumeration callback; data points to an EnumContext.
    // Its body runs under the error manager's guard, so an error is reported
    // and that monitor skipped; nothing unwinds into the platform. Stops the
    // enumeration only when given no monitor or no list.
    static BOOL CALLBACK MonitorEnumProc(HMONITOR monitor, HDC dc, LPRECT rect, LPARAM data);

private:
    const MonitorLayoutSource* mSource;
    // A deque, so the addresses handed out stay put as records are added.
    mutable std::deque<MONITORINFOEXA> mRecords;
};

} // namespace utility
} // namespace zarnui
