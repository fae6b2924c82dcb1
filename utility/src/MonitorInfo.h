// MonitorInfo: the library's view of the display layout. It keeps the monitor
// rectangles in screen pixels, primary monitor first, and answers what dialog
// placement needs: is a rectangle visible, which monitor holds a point or a
// rectangle, pull a rectangle back onto a monitor, and store the layout in a
// property list or compare a stored one with the present one. Subclasses say
// where the layout comes from (OS_MonitorInfo: the platform).
//
// Rectangles are half-open: (x, y) lies in a rectangle when
// left <= x < left + width and top <= y < top + height.
#pragma once

#include "UI_CoreTypes.h"
#include "ZarnUIAPI.h"

#include <boost/noncopyable.hpp>

#include <deque>

namespace zarncore {
class PropList;
}

namespace zarnui {
namespace utility {

// Keys of a stored layout: "Monitor-<index>" holds left, top, width and
// height as four signed 32-bit integers; "NumMonitors" the count, unsigned
// 32-bit. "MonRect" is reserved.
constexpr const char kMonitorKeyPrefix[] = "Monitor-";
constexpr const char kNumMonitorsKey[] = "NumMonitors";
constexpr const char kMonRectKey[] = "MonRect";

class ZARNUI_API MonitorInfo : private boost::noncopyable {
public:
    MonitorInfo();
    virtual ~MonitorInfo();

    // Refills the list from the layout source; here it only empties it.
    virtual void Update() const;

    // Both update first. Index 0 is the primary monitor.
    unsigned long GetMonitorCount() const;
    bool GetMonitorRect(unsigned long index, RectT<long>& rect) const;

    // Updates; true when the rectangle overlaps some monitor by at least one
    // pixel in both directions.
    virtual bool IsRectVisible(const RectT<long>& rect) const;

    // From the present list, without updating. The monitor holding the point;
    // when none does, the all-zero rectangle with exactOnly, else the nearest.
    RectT<long> GetMonitorRectFromPoint(const PointT<long>& point, bool exactOnly) const;
    // The monitor sharing the largest area with the rectangle (the first of
    // equals); when none overlaps, the nearest. All zero without monitors.
    RectT<long> GetMonitorRectFromRect(const RectT<long>& rect) const;

    // Moves a rectangle that lies off every monitor to 100 pixels inside the
    // monitor that best holds it; true when it moved. Without wholeRect only
    // its top 10 pixels (where a title bar is) have to be visible. A null
    // pointer, a visible rectangle or a layout without monitors: false, and
    // the rectangle stays.
    virtual bool EnsureRectIsVisible(RectT<long>* rect, bool wholeRect) const;

    // Writes the present layout (updated first, so the monitors and the count
    // always agree).
    void SaveToPropList(zarncore::PropList& list) const;
    // True when a layout written by SaveToPropList matches the present one in
    // any order of the monitors.
    bool Equals(const zarncore::PropList& list) const;

    // An opaque identity of the monitor nearest to the rectangle.
    virtual const void* GetMonitorIDFromRect(const RectT<long>& rect) const = 0;

    static const long kVisibleMargin = 100;
    static const long kTitleStripHeight = 10;

protected:
    typedef std::deque<RectT<long>> MonitorList;
    // Filled by Update; mutable because every query refreshes it.
    mutable MonitorList mMonitors;
};

// The rules on a plain list of monitor rectangles, shared by MonitorInfo and
// the layout sources that must pick a nearest monitor themselves.
namespace monitors {

ZARNUI_API bool ContainsPoint(const RectT<long>& monitor, const PointT<long>& point);
// Index of the monitor holding the point or, when none does and exactOnly is
// false, of the nearest one; -1 when there is none.
ZARNUI_API long IndexFromPoint(const std::deque<RectT<long>>& list, const PointT<long>& point, bool exactOnly);
// Index of the monitor best holding the rectangle; -1 for an empty list.
ZARNUI_API long IndexFromRect(const std::deque<RectT<long>>& list, const RectT<long>& rect);

} // namespace monitors

} // namespace utility
} // namespace zarnui
