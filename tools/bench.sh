#!/bin/bash
# Builds and runs every benchmark under Wine on a private X display; each
# prints its sizes and ratios from one run. A benchmark that misses its goal
# (or fails) exits non-zero: the others still run, and the script then exits
# non-zero, naming them.
#
# Each benchmark runs on one processor together with the Wine server,
# ZARN_BENCH_CPU (the last one unless set; "none" leaves both free); the X
# server stays free, as a compositor would. What Wine's server answers stands
# in for system calls on Windows: on a virtual machine a round trip to it
# that has to wake another processor costs some 50-100 us, on the caller's
# own processor some 10 us, so spread over processors those wake-ups would
# outweigh much of what is measured and differ from run to run.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZARN_BUILD_DIR:-$root/build}
"$root/tools/deps.sh"
"$root/tools/build.sh" "$build"
pin=""
cpu=${ZARN_BENCH_CPU:-$(($(nproc) - 1))}
if [ "$cpu" != none ] && command -v taskset >/dev/null 2>&1; then
  export ZARN_WINESERVER_CPU=$cpu
  pin="taskset -c $cpu"
fi
. "$root/tools/wine-session.sh"
trap zarn_wine_stop EXIT
zarn_wine_start "$build/wine-prefix-bench"
# Ratios against native controls depend on Wine's own speed.
echo "Wine: $(wine --version 2>/dev/null || echo unknown)"
[ -n "$pin" ] && echo "Benchmarks and the Wine server on processor $cpu"
failed=""
for bench in "$build"/bin/bench_*.exe; do
  name=$(basename "$bench" .exe)
  echo "== $name"
  status=0
  $pin "$root/tools/wine-run.sh" "$bench" </dev/null || status=$?
  if [ "$status" -ne 0 ]; then
    echo "== $name exited with $status"
    failed="$failed $name"
  fi
done
if [ -n "$failed" ]; then
  echo "benchmarks that missed a goal or failed:$failed"
  exit 1
fi
