#!/bin/bash
# Builds and runs every benchmark under Wine on a private X display; each
# prints its sizes and ratios from one run. A benchmark that misses its goal
# (or fails) exits non-zero: the others still run, and the script then exits
# non-zero, naming them.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZARN_BUILD_DIR:-$root/build}
"$root/tools/deps.sh"
"$root/tools/build.sh" "$build"
. "$root/tools/wine-session.sh"
trap zarn_wine_stop EXIT
zarn_wine_start "$build/wine-prefix-bench"
# Ratios against native controls depend on Wine's own speed.
echo "Wine: $(wine --version 2>/dev/null || echo unknown)"
failed=""
for bench in "$build"/bin/bench_*.exe; do
  name=$(basename "$bench" .exe)
  echo "== $name"
  status=0
  "$root/tools/wine-run.sh" "$bench" </dev/null || status=$?
  if [ "$status" -ne 0 ]; then
    echo "== $name exited with $status"
    failed="$failed $name"
  fi
done
if [ -n "$failed" ]; then
  echo "benchmarks that missed a goal or failed:$failed"
  exit 1
fi
