// The library's version string.
#pragma once

#include "UI_CoreTypes.h"
#include "ZarnUIAPI.h"

namespace zarnui {
namespace config {

// The version number, a point and the build name: "2.0.0.Vantle".
ZARNUI_API UTF16String GetVersionString();

} // namespace config
} // namespace zarnui
