#include "OS_MonitorInfo.h"

#include "ErrorSupport.h"
#include "WinGeometry.h"

#include <cstdio>
#include <cstring>

namespace zarnui {
namespace utility {

using zarncore::utility::WINtoZARN;
using zarncore::utility::ZARNtoWIN;

// --- sources -----------------------------------------------------------------------

MonitorLayoutSource::~MonitorLayoutSource() {}

void MonitorLayoutSource::EnumerateMonitors(MONITORENUMPROC proc, LPARAM data) const
{
    EnumDisplayMonitors(nullptr, nullptr, proc, data);
}

bool MonitorLayoutSource::GetMonitorInformation(HMONITOR monitor, MONITORINFOEXA& info) const
{
    return GetMonitorInfoA(monitor, &info) != 0;
}

HMONITOR MonitorLayoutSource::GetNearestMonitor(const RECT& rect) const
{
    return MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST);
}

bool MonitorLayoutSource::IsTaskBarShown() const
{
    HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr);
    return tray && IsWindowVisible(tray);
}

const MonitorLayoutSource& MonitorLayoutSource::Platform()
{
    static const MonitorLayoutSource platform;
    return platform;
}

FixedMonitorLayout::FixedMonitorLayout(const std::vector<MonitorLayoutEntry>& entries, bool taskBarShown)
    : mEntries(entries), mTaskBarShown(taskBarShown)
{
}

FixedMonitorLayout::~FixedMonitorLayout() {}

void FixedMonitorLayout::EnumerateMonitors(MONITORENUMPROC proc, LPARAM data) const
{
    for (std::size_t i = 0; i < mEntries.size(); ++i) {
        RECT r = ZARNtoWIN(mEntries[i].monitor);
        if (!proc(HandleOf(i), nullptr, &r, data))
            break;
    }
}

bool FixedMonitorLayout::GetMonitorInformation(HMONITOR monitor, MONITORINFOEXA& info) const
{
    const std::size_t index = reinterpret_cast<std::size_t>(monitor) - 1;
    if (!monitor || index >= mEntries.size() || info.cbSize != sizeof(MONITORINFOEXA))
        return false;
    const MonitorLayoutEntry& e = mEntries[index];
    info.rcMonitor = ZARNtoWIN(e.monitor);
    info.rcWork = ZARNtoWIN(e.workArea);
    info.dwFlags = e.primary ? MONITORINFOF_PRIMARY : 0;
    std::snprintf(info.szDevice, sizeof(info.szDevice), "\\\\.\\DISPLAY%u", unsigned(index + 1));
    return true;
}

HMONITOR FixedMonitorLayout::GetNearestMonitor(const RECT& rect) const
{
    std::deque<RectT<long>> list;
    for (const MonitorLayoutEntry& e : mEntries)
        list.push_back(e.monitor);
    const long i = monitors::IndexFromRect(list, WINtoZARN(rect));
    return i < 0 ? nullptr : HandleOf(std::size_t(i));
}

// --- OS_MonitorInfo ------------------------------------------------------------

OS_MonitorInfo::OS_MonitorInfo() : mSource(&MonitorLayoutSource::Platform())
{
    Update();
}

OS_MonitorInfo::OS_MonitorInfo(const MonitorLayoutSource& source) : mSource(&source)
{
    Update();
}

OS_MonitorInfo::~OS_MonitorInfo() {}

void OS_MonitorInfo::Update() const
{
    mMonitors.clear();
    EnumContext context = {&mMonitors, 0, mSource};
    mSource->EnumerateMonitors(&OS_MonitorInfo::MonitorEnumProc, reinterpret_cast<LPARAM>(&context));
    if (context.primaryIndex != 0 && context.primaryIndex < mMonitors.size()) {
        const RectT<long> primary = mMonitors[context.primaryIndex];
        mMonitors.erase(mMonitors.begin() + context.primaryIndex);
        mMonitors.push_front(primary);
    }
}

BOOL CALLBACK OS_MonitorInfo::MonitorEnumProc(HMONITOR monitor, HDC, LPRECT, LPARAM data)
{
    EnumContext* context = reinterpret_cast<EnumContext*>(data);
    if (!monitor || !context || !context->monitors)
        return FALSE;
    // An error is reported there and leaves this monitor out; the
    // enumeration goes on with the next one.
    zarncore::config::ErrorManager::Get().GuardedCall([monitor, context]() {
        const MonitorLayoutSource& source =
            context->source ? *context->source : MonitorLayoutSource::Platform();
        MONITORINFOEXA info;
        std::memset(&info, 0, sizeof(info));
        info.cbSize = sizeof(info);
        if (!source.GetMonitorInformation(monitor, info))
            return;
        const RECT& r = source.IsTaskBarShown() ? info.rcWork : info.rcMonitor;
        context->monitors->push_back(WINtoZARN(r));
        if (info.dwFlags & MONITORINFOF_PRIMARY)
            context->primaryIndex = (unsigned long)(context->monitors->size() - 1);
    });
    return TRUE;
}

const void* OS_MonitorInfo::GetMonitorIDFromRect(const RectT<long>& rect) const
{
    HMONITOR monitor = mSource->GetNearestMonitor(ZARNtoWIN(rect));
    if (!monitor)
        return nullptr;
    MONITORINFOEXA info;
    std::memset(&info, 0, sizeof(info));
    info.cbSize = sizeof(info);
    if (!mSource->GetMonitorInformation(monitor, info))
        return nullptr;
    for (const MONITORINFOEXA& record : mRecords)
        if (std::memcmp(&record.rcWork, &info.rcWork, sizeof(RECT)) == 0)
            return record.szDevice;
    mRecords.push_back(info);
    return mRecords.back().szDevice;
}

} // namespace utility
} // namespace zarnui
