#!/bin/sh
# Runs a Windows executable of the build under Wine with the GCC runtime DLLs
# and the project's DLLs on the search path. The caller provides WINEPREFIX and
# DISPLAY (tools/test.sh does); without them Wine's defaults are used.
here=$(cd "$(dirname "$0")" && pwd)
runtime="Z:/usr/lib/gcc/i686-w64-mingw32/12-posix;Z:/usr/i686-w64-mingw32/lib"
if [ -n "$ZARN_DLL_DIRS" ]; then
  runtime="$runtime;$ZARN_DLL_DIRS"
fi
WINEPATH="$runtime${WINEPATH:+;$WINEPATH}"
WINEDEBUG=${WINEDEBUG:--all}
WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree=;mshtml=}
export WINEPATH WINEDEBUG WINEDLLOVERRIDES
exec wine "$@"
