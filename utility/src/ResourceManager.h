// Access to the library's own resources: named binary data (PNG and JPEG
// images, XML layout definitions) and cursors. The node manager installs the
// Windows implementation, OS_ResourceManager; tests and hosts may install
// their own.
#pragma once

#include "UI_CoreTypes.h"
#include "ZarnUIAPI.h"

#include <vector>

namespace zarnui {
namespace utility {

// Raised (level 1) for a resource that cannot be read, and by the node
// manager when no resource manager is installed.
constexpr const char kUnableToAccessResourceKey[] =
    "$$$/zarn/utility/Error/ResourceUtils/UnableToAccessResource=Unable to access resource.";
enum { kUnableToAccessResource = 20 };

// Raises "Unable to access resource." (105/20).
[[noreturn]] ZARNUI_API void ThrowUnableToAccessResource();

// Ids of the system's cursors; every other id is a cursor group of the
// library's resources.
enum StandardCursor {
    kCursorArrow = 0,
    kCursorIBeam = 1,
    kCursorWait = 2,
    kCursorCross = 3,
    kCursorNotAllowed = 4
};

class ZARNUI_API ResourceManager {
public:
    virtual ~ResourceManager();

    // out receives exactly the bytes of the resource; names and types are
    // compared without regard to letter case. A missing resource raises
    // "Unable to access resource." (105/20) and leaves out as it was.
    virtual void GetBinary(const UTF16String& name, const UTF16String& type, std::vector<char>* out) const = 0;
    virtual bool HasBinary(const UTF16String& name, const UTF16String& type) const = 0;
    // Makes the cursor the current one: a StandardCursor, or the library's
    // cursor group with that id; an id without a cursor changes nothing.
    virtual void DisplayCursor(int id) const = 0;
};

} // namespace utility
} // namespace zarnui
