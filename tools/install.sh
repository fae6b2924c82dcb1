#!/bin/sh
# The whole set-up in one command: installs what is missing, builds the
# library and the gallery, installs the SDK (headers, DLLs, import libraries,
# CMake package) into the prefix given by ZARN_PREFIX (default: sdk/ in the
# source tree), then runs the gallery under Wine on a private X display to
# write its screenshot, docs/gallery.png.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZARN_BUILD_DIR:-$root/build}
"$root/tools/deps.sh"
"$root/tools/build.sh" "$build" zarncore zarnui gallery
cmake --install "$build" --prefix "${ZARN_PREFIX:-$root/sdk}"
echo "SDK installed in ${ZARN_PREFIX:-$root/sdk}"

# A prefix of its own, so a test run going on meanwhile keeps its server.
. "$root/tools/wine-session.sh"
trap zarn_wine_stop EXIT
trap "exit 130" INT TERM
zarn_wine_start "$build/wine-prefix-gallery"
mkdir -p "$root/docs"
"$root/tools/wine-run.sh" "$build/bin/gallery.exe" --screenshot "Z:$root/docs/gallery.png" </dev/null
echo "Gallery screenshot written to $root/docs/gallery.png"
