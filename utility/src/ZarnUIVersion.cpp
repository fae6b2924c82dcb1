#include "ZarnUIVersion.h"

namespace zarnui {
namespace config {

namespace {
const char kVersionNumber[] = "2.0.0";
const char kBuildName[] = "Vantle";
} // namespace

UTF16String GetVersionString()
{
    const UTF8String version = UTF8String(kVersionNumber) + "." + kBuildName;
    return zarncore::utility::UTF8to16(version);
}

} // namespace config
} // namespace zarnui
