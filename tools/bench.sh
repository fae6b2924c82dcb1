#!/bin/bash
# Builds and runs every benchmark under Wine on a private X display; each
# prints its sizes and ratios from one run. A benchmark that misses its goal
# (or fails) exits non-zero: the others still run, and the script then exits
# non-zero, naming them.
#
# The session (X server, Wine server) and the benchmarks run on one
# processor, ZARN_BENCH_CPU (the last one unless set; "none" leaves them
# free). Every call that asks Wine's server or the X server something is a
# round trip between processes: on a virtual machine one that has to wake
# another processor costs some 50-100 us, where on one processor it costs
# some 10 us, about what the system calls Wine stands in for cost on
# Windows. Spread over processors, those wake-ups would outweigh the drawing
# measured and differ from run to run.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZARN_BUILD_DIR:-$root/build}
if [ "$1" != "--on-one-processor" ]; then
  "$root/tools/deps.sh"
  "$root/tools/build.sh" "$build"
  cpu=${ZARN_BENCH_CPU:-$(($(nproc) - 1))}
  if [ "$cpu" != none ] && command -v taskset >/dev/null 2>&1; then
    echo "Benchmarks on processor $cpu, with their X server and Wine server"
    exec taskset -c "$cpu" "$0" --on-one-processor
  fi
fi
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
