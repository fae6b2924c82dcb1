#include "StringWidthCache.h"

#include "Threads.h"

#include <boost/thread/exceptions.hpp>

#include <memory>

namespace zarnui {
namespace pinxel {

namespace {

const char kNotEnoughThreadResourcesKey[] =
    "$$$/zarn/threads/Error/NotEnoughThreadResources=Not enough thread resources.";
const char kFailedToAcquireThreadLockKey[] =
    "$$$/zarn/threads/Error/FailedToAcquireThreadLock=Failure to acquire thread lock.";

MSC::Map* gCache = nullptr;

zarncore::utility::RecursiveMutex& CacheMutex()
{
    // Never destroyed: a supplier released by a static destructor may still
    // dispose the cache after this file's statics are gone.
    static zarncore::utility::RecursiveMutex* mutex = new zarncore::utility::RecursiveMutex("MSCMutex");
    return *mutex;
}

// The cache's lock, with the threading library's failures turned into the
// family's errors.
class CacheLock {
public:
    explicit CacheLock(const char* name)
    {
        using namespace zarncore::config;
        try {
            mLock.reset(new zarncore::utility::ScopedLock(name, CacheMutex()));
        } catch (const boost::thread_resource_error&) {
            ThrowError(kErrorLevelError, kNotEnoughThreadResourcesKey, kFacilityThreads, 20, true);
        } catch (const boost::lock_error&) {
            ThrowError(kErrorLevelError, kFailedToAcquireThreadLockKey, kFacilityThreads, 21, true);
        }
    }

private:
    std::unique_ptr<zarncore::utility::ScopedLock> mLock;
};

} // namespace

bool MSCKey::operator<(const MSCKey& other) const
{
    const int byText = text.compare(other.text);
    if (byText != 0)
        return byText < 0;
    if (style != other.style)
        return style < other.style;
    if (size != other.size)
        return size < other.size;
    return family.compare(other.family) < 0;
}

MSC::Map* MSC::Get()
{
    CacheLock lock("MSC::Get");
    if (!gCache)
        gCache = new Map;
    return gCache;
}

bool MSC::Find(const MSCKey& key, float* width)
{
    CacheLock lock("MSC::Find");
    Map* cache = Get();
    Map::const_iterator it = cache->find(key);
    if (it == cache->end())
        return false;
    if (width)
        *width = it->second;
    return true;
}

void MSC::Insert(const MSCKey& key, float width)
{
    CacheLock lock("MSC::Insert");
    Map* cache = Get();
    if (cache->size() > kThinningThreshold) {
        std::size_t index = 0;
        for (Map::iterator it = cache->begin(); it != cache->end(); ++index) {
            if (index % 3 == 0)
                it = cache->erase(it);
            else
                ++it;
        }
    }
    cache->insert(Map::value_type(key, width));
}

void MSC::Dispose()
{
    CacheLock lock("MSC::Dispose");
    Map* cache = gCache;
    gCache = nullptr;
    delete cache;
}

std::size_t MSC::GetSize()
{
    CacheLock lock("MSC::GetSize");
    return gCache ? gCache->size() : 0;
}

} // namespace pinxel
} // namespace zarnui
