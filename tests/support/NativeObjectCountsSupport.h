// The library's native-object counts at one moment, and what changed since
// another moment: the measure of the leak tests, kind by kind.
#pragma once

#include "NativeObjectCounts.h"

#include <string>

namespace zarntest {

class NativeObjectSnapshot {
public:
    NativeObjectSnapshot()
    {
        for (int k = 0; k < zarnui::utility::kNativeObjectKindCount; ++k) {
            const zarnui::utility::NativeObjectKind kind = zarnui::utility::NativeObjectKind(k);
            mLive[k] = zarnui::utility::GetLiveNativeObjects(kind);
            mCreated[k] = zarnui::utility::GetNativeObjectsCreated(kind);
        }
    }

    long Live(zarnui::utility::NativeObjectKind kind) const { return mLive[kind]; }
    unsigned long Created(zarnui::utility::NativeObjectKind kind) const { return mCreated[kind]; }

    // "GDI region +3 (5 made since)" for every kind whose live count is not
    // what it was then, joined by "; "; empty when every count is back.
    std::string ChangesSince(const NativeObjectSnapshot& earlier) const
    {
        std::string out;
        for (int k = 0; k < zarnui::utility::kNativeObjectKindCount; ++k) {
            const long change = mLive[k] - earlier.mLive[k];
            if (change == 0)
                continue;
            if (!out.empty())
                out += "; ";
            out += zarnui::utility::GetNativeObjectKindName(zarnui::utility::NativeObjectKind(k));
            out += change > 0 ? " +" : " ";
            out += std::to_string(change) + " (" + std::to_string(mCreated[k] - earlier.mCreated[k]) +
                   " made since)";
        }
        return out;
    }

private:
    long mLive[zarnui::utility::kNativeObjectKindCount];
    unsigned long mCreated[zarnui::utility::kNativeObjectKindCount];
};

} // namespace zarntest
