// The module handle of zarnui.dll, kept from the moment the library is
// attached to a process, so that resources come from the library itself.
#pragma once

#include "ZarnUIAPI.h"

#include <windows.h>

namespace zarnui {
namespace utility {

// Null before the library is attached and after it is detached.
ZARNUI_API HINSTANCE GetLibraryInstance();

} // namespace utility
} // namespace zarnui
