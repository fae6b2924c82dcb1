#include "MonitorInfo.h"

#include "PropList.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace zarnui {
namespace utility {

namespace monitors {

namespace {

// Truncated Euclidean length; 64-bit squares so far-off points cannot wrap.
unsigned long Distance(long long dx, long long dy)
{
    return static_cast<unsigned long>(std::sqrt(double(dx * dx + dy * dy)));
}

long long Gap(long lowEdge, long highEdge, long from, long to)
{
    // How far [from, to] lies beyond [lowEdge, highEdge], 0 when they meet.
    if (from > highEdge)
        return (long long)from - highEdge;
    if (to < lowEdge)
        return (long long)lowEdge - to;
    return 0;
}

} // namespace

bool ContainsPoint(const RectT<long>& m, const PointT<long>& p)
{
    return m.left <= p.x && p.x < m.Right() && m.top <= p.y && p.y < m.Bottom();
}

long IndexFromPoint(const std::deque<RectT<long>>& list, const PointT<long>& p, bool exactOnly)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (ContainsPoint(list[i], p))
            return long(i);
    if (exactOnly)
        return -1;
    long best = -1;
    unsigned long bestDistance = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const RectT<long>& m = list[i];
        const long long dx = Gap(m.left, m.Right(), p.x, p.x);
        const long long dy = Gap(m.top, m.Bottom(), p.y, p.y);
        // On a right or bottom edge: not inside, yet no distance to go.
        if (dx == 0 && dy == 0)
            return long(i);
        const unsigned long d = Distance(dx, dy);
        if (best < 0 || d < bestDistance) {
            best = long(i);
            bestDistance = d;
        }
    }
    return best;
}

long IndexFromRect(const std::deque<RectT<long>>& list, const RectT<long>& r)
{
    if (list.empty())
        return -1;
    if (list.size() == 1)
        return 0;
    long best = -1;
    long long bestArea = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        RectT<long> overlap = list[i];
        overlap.Intersect(r);
        const long long area = (long long)overlap.width * overlap.height;
        if (area > bestArea) {
            best = long(i);
            bestArea = area;
        }
    }
    if (best >= 0)
        return best;
    unsigned long bestDistance = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const RectT<long>& m = list[i];
        const unsigned long d = Distance(Gap(m.left, m.Right(), r.left, r.Right()),
                                         Gap(m.top, m.Bottom(), r.top, r.Bottom()));
        if (best < 0 || d < bestDistance) {
            best = long(i);
            bestDistance = d;
        }
    }
    return best;
}

} // namespace monitors

MonitorInfo::MonitorInfo() {}

MonitorInfo::~MonitorInfo() {}

void MonitorInfo::Update() const
{
    mMonitors.clear();
}

unsigned long MonitorInfo::GetMonitorCount() const
{
    Update();
    return (unsigned long)mMonitors.size();
}

bool MonitorInfo::GetMonitorRect(unsigned long index, RectT<long>& rect) const
{
    Update();
    if (index >= mMonitors.size())
        return false;
    rect = mMonitors[index];
    return true;
}

bool MonitorInfo::IsRectVisible(const RectT<long>& rect) const
{
    Update();
    for (const RectT<long>& m : mMonitors) {
        RectT<long> overlap = m;
        overlap.Intersect(rect);
        if (overlap.width > 0 && overlap.height > 0)
            return true;
    }
    return false;
}

RectT<long> MonitorInfo::GetMonitorRectFromPoint(const PointT<long>& point, bool exactOnly) const
{
    const long i = monitors::IndexFromPoint(mMonitors, point, exactOnly);
    return i < 0 ? RectT<long>() : mMonitors[std::size_t(i)];
}

RectT<long> MonitorInfo::GetMonitorRectFromRect(const RectT<long>& rect) const
{
    const long i = monitors::IndexFromRect(mMonitors, rect);
    return i < 0 ? RectT<long>() : mMonitors[std::size_t(i)];
}

bool MonitorInfo::EnsureRectIsVisible(RectT<long>* rect, bool wholeRect) const
{
    Update();
    if (!rect)
        return false;
    RectT<long> test = *rect;
    if (!wholeRect)
        test.height = kTitleStripHeight;
    if (IsRectVisible(test))
        return false;
    // Nothing to pull the rectangle onto: moving it towards an all-zero
    // "monitor" would only put it somewhere arbitrary.
    if (mMonitors.empty())
        return false;

    const RectT<long> m = GetMonitorRectFromRect(*rect);
    const RectT<long> inner(m.left + kVisibleMargin, m.top + kVisibleMargin, m.width - 2 * kVisibleMargin,
                            m.height - 2 * kVisibleMargin);
    if (rect->left > inner.Right())
        rect->left = inner.Right();
    else if (rect->Right() < inner.left)
        rect->left = inner.left - rect->width;
    if (rect->top > inner.Bottom())
        rect->top = inner.Bottom();
    else if (rect->top + test.height < inner.top)
        rect->top = inner.top - test.height;
    return true;
}

namespace {

UTF8String MonitorKey(std::size_t index)
{
    return UTF8String(kMonitorKeyPrefix + std::to_string(index));
}

} // namespace

void MonitorInfo::SaveToPropList(zarncore::PropList& list) const
{
    Update();
    for (std::size_t i = 0; i < mMonitors.size(); ++i) {
        const RectT<long>& m = mMonitors[i];
        list.SetInt32Array(MonitorKey(i), std::vector<std::int32_t>{std::int32_t(m.left), std::int32_t(m.top),
                                                                    std::int32_t(m.width),
                                                                    std::int32_t(m.height)});
    }
    list.SetUInt32(kNumMonitorsKey, std::uint32_t(mMonitors.size()));
}

bool MonitorInfo::Equals(const zarncore::PropList& list) const
{
    unsigned long count = 0;
    list.Get(kNumMonitorsKey, count);
    Update();
    if (count != mMonitors.size())
        return false;
    // Each present monitor answers for one stored entry only, so two stored
    // copies of one monitor never match a layout with another one beside it.
    std::vector<bool> used(mMonitors.size(), false);
    for (unsigned long i = 0; i < count; ++i) {
        std::vector<std::int32_t> values;
        if (!list.Get(MonitorKey(i), values) || values.size() < 4)
            return false;
        const RectT<long> stored(values[0], values[1], values[2], values[3]);
        bool matched = false;
        for (std::size_t j = 0; j < mMonitors.size() && !matched; ++j) {
            if (!used[j] && mMonitors[j] == stored) {
                used[j] = true;
                matched = true;
            }
        }
        if (!matched)
            return false;
    }
    return true;
}

} // namespace utility
} // namespace zarnui
