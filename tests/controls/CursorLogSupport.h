// A node manager for plain node trees whose resources only log the cursors
// shown, so that a test reads which cursor a control asked for. (Images are
// not to be had from it: every binary is missing.)
#pragma once

#include "../ui/NodeTestSupport.h"

#include "ResourceManager.h"

#include <vector>

namespace zarntest {

// Resources that log the cursors shown.
class CursorLoggingResources : public zarnui::utility::ResourceManager {
public:
    explicit CursorLoggingResources(std::vector<int>* shown) : mShown(shown) {}
    void GetBinary(const zarnui::UTF16String&, const zarnui::UTF16String&, std::vector<char>*) const override
    {
        zarnui::utility::ThrowUnableToAccessResource();
    }
    bool HasBinary(const zarnui::UTF16String&, const zarnui::UTF16String&) const override { return false; }
    void DisplayCursor(int id) const override { mShown->push_back(id); }

private:
    std::vector<int>* mShown;
};

// The ids of the cursors shown, in order.
class CursorLoggingNodeManager : public TestNodeManager {
public:
    std::vector<int> cursors;
    CursorLoggingNodeManager() { SetResourceManager(new CursorLoggingResources(&cursors)); }
};

} // namespace zarntest
