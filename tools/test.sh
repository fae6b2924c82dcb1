#!/bin/bash
# Installs what is missing, builds everything and runs every test under Wine
# on a private X display and Wine prefix. Exits non-zero on any failure.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZARN_BUILD_DIR:-$root/build}
"$root/tools/deps.sh"
"$root/tools/build.sh" "$build"

. "$root/tools/wine-session.sh"
trap zarn_wine_stop EXIT
zarn_wine_start "$build/wine-prefix"

jobs=$(nproc)
ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 300 "$@"
