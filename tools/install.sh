#!/bin/sh
# The main set-up: installs what is missing, builds the library and installs
# the SDK (headers, DLLs, import libraries, CMake package) into the prefix
# given by ZARN_PREFIX (default: sdk/ in the source tree).
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZARN_BUILD_DIR:-$root/build}
"$root/tools/deps.sh"
"$root/tools/build.sh" "$build" zarncore zarnui
cmake --install "$build" --prefix "${ZARN_PREFIX:-$root/sdk}"
echo "SDK installed in ${ZARN_PREFIX:-$root/sdk}"
