#!/bin/bash
# Builds and runs every benchmark under Wine on a private X display; each
# prints its sizes and ratios from one run.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZARN_BUILD_DIR:-$root/build}
"$root/tools/deps.sh"
"$root/tools/build.sh" "$build"
. "$root/tools/wine-session.sh"
trap zarn_wine_stop EXIT
zarn_wine_start "$build/wine-prefix-bench"
for bench in "$build"/bin/bench_*.exe; do
  echo "== $(basename "$bench" .exe)"
  "$root/tools/wine-run.sh" "$bench" </dev/null
done
