// The resource manager over the resources of one native module: the
// library's own (GetLibraryInstance) when the node manager installs it.
#pragma once

#include "ResourceManager.h"

#include <windows.h>

namespace zarnui {
namespace utility {

// Reads the resources of one module.
class ZARNUI_API OS_ResourceManager : public ResourceManager {
public:
    explicit OS_ResourceManager(HINSTANCE instance);
    OS_ResourceManager(const OS_ResourceManager& other);
    OS_ResourceManager& operator=(const OS_ResourceManager& other);
    ~OS_ResourceManager() override;

    void GetBinary(const UTF16String& name, const UTF16String& type, std::vector<char>* out) const override;
    bool HasBinary(const UTF16String& name, const UTF16String& type) const override;
    void DisplayCursor(int id) const override;

    HINSTANCE GetInstance() const { return mInstance; }

private:
    HINSTANCE mInstance;
};

} // namespace utility
} // namespace zarnui
