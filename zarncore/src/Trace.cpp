#include "Trace.h"

#include <windows.h>

#include <map>
#include <mutex>
#include <string>

namespace zarncore {
namespace utility {

namespace {

struct TraceSettings {
    std::mutex mutex;
    std::map<std::string, int> maxLevels;
    TraceSink sink;
};

TraceSettings& Settings()
{
    static TraceSettings settings;
    return settings;
}

} // namespace

bool TraceEnabled(const char* category, int level, bool flag)
{
    if (!flag || !category)
        return false;
    TraceSettings& s = Settings();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::map<std::string, int>::const_iterator it = s.maxLevels.find(category);
    return it != s.maxLevels.end() && level <= it->second;
}

void SetTraceEnabled(const char* category, int maxLevel)
{
    if (!category)
        return;
    TraceSettings& s = Settings();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (maxLevel < 0)
        s.maxLevels.erase(category);
    else
        s.maxLevels[category] = maxLevel;
}

void ClearTraceSettings()
{
    TraceSettings& s = Settings();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.maxLevels.clear();
}

void SetTraceSink(const TraceSink& sink)
{
    TraceSettings& s = Settings();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.sink = sink;
}

void Trace(const char* text)
{
    if (!text)
        return;
    try {
        std::string line(text);
        line += '\n';
        OutputDebugStringA(line.c_str());
        TraceSink sink;
        {
            TraceSettings& s = Settings();
            std::lock_guard<std::mutex> lock(s.mutex);
            sink = s.sink;
        }
        if (sink)
            sink(text);
    } catch (...) {
        // Tracing must never change what the traced code does.
    }
}

} // namespace utility
} // namespace zarncore
