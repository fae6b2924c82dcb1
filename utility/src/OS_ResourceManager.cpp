#include "OS_ResourceManager.h"

#include <cstring>

namespace zarnui {
namespace utility {

namespace {

// Releases a loaded resource whichever way the reading ends. FreeResource
// does nothing on Win32 today, but each path gives back what it took.
class ScFreeResource {
public:
    explicit ScFreeResource(HGLOBAL resource) : mResource(resource) {}
    ~ScFreeResource()
    {
        if (mResource)
            FreeResource(mResource);
    }
    ScFreeResource(const ScFreeResource&) = delete;
    ScFreeResource& operator=(const ScFreeResource&) = delete;

private:
    HGLOBAL mResource;
};

HRSRC FindNamedResource(HINSTANCE instance, const UTF16String& name, const UTF16String& type)
{
    // An empty name or type would be taken as the integer id 0 by some
    // systems; no resource has that name.
    if (name.empty() || type.empty())
        return nullptr;
    return FindResourceW(instance, name.w_str(), type.w_str());
}

} // namespace

OS_ResourceManager::OS_ResourceManager(HINSTANCE instance) : mInstance(instance) {}

OS_ResourceManager::OS_ResourceManager(const OS_ResourceManager& other) : ResourceManager(other), mInstance(other.mInstance) {}

OS_ResourceManager& OS_ResourceManager::operator=(const OS_ResourceManager& other)
{
    mInstance = other.mInstance;
    return *this;
}

OS_ResourceManager::~OS_ResourceManager() {}

void OS_ResourceManager::GetBinary(const UTF16String& name, const UTF16String& type, std::vector<char>* out) const
{
    ZARN_REQUIRE(out != nullptr);
    const HRSRC found = FindNamedResource(mInstance, name, type);
    if (!found)
        ThrowUnableToAccessResource();
    const HGLOBAL loaded = LoadResource(mInstance, found);
    if (!loaded)
        ThrowUnableToAccessResource();
    ScFreeResource release(loaded);
    const DWORD size = SizeofResource(mInstance, found);
    const void* bytes = LockResource(loaded);
    if (!bytes && size > 0)
        ThrowUnableToAccessResource();

    // Filled apart first, so that a failing allocation leaves out as it was.
    std::vector<char> data(size);
    if (size > 0)
        std::memcpy(data.data(), bytes, size);
    out->swap(data);
}

bool OS_ResourceManager::HasBinary(const UTF16String& name, const UTF16String& type) const
{
    return FindNamedResource(mInstance, name, type) != nullptr;
}

void OS_ResourceManager::DisplayCursor(int id) const
{
    const wchar_t* standard = nullptr;
    switch (id) {
    case kCursorArrow: standard = IDC_ARROW; break;
    case kCursorIBeam: standard = IDC_IBEAM; break;
    case kCursorWait: standard = IDC_WAIT; break;
    case kCursorCross: standard = IDC_CROSS; break;
    case kCursorNotAllowed: standard = IDC_NO; break;
    default: break;
    }
    HCURSOR cursor = nullptr;
    if (standard) {
        cursor = LoadCursorW(nullptr, standard);
    } else {
        // Resource ids are 16 bits; 0 names no resource.
        const WORD resourceId = WORD(unsigned(id) & 0xFFFFu);
        if (resourceId != 0 && mInstance)
            cursor = LoadCursorW(mInstance, MAKEINTRESOURCEW(resourceId));
    }
    if (cursor)
        SetCursor(cursor);
}

} // namespace utility
} // namespace zarnui
