#!/bin/sh
# Configures and builds the library, its tests, benchmarks and examples into
# the folder given (default: build); further arguments name the targets.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-i686.cmake" \
    -DCMAKE_INSTALL_PREFIX="${ZARN_PREFIX:-$root/sdk}"
fi
if [ $# -gt 0 ]; then shift; fi
# Further arguments name targets to build (default: everything).
if [ $# -gt 0 ]; then
  for t in "$@"; do targets="$targets --target $t"; done
fi
cmake --build "$build" -j "${ZARN_JOBS:-$(nproc)}" $targets
