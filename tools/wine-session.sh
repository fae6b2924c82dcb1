# Sourced by the scripts that run Windows programs: a private Xvfb display and
# a private Wine prefix with a persistent wineserver. zarn_wine_stop ends only
# what zarn_wine_start started.

zarn_wine_start() {
  prefix_dir=$1
  export WINEPREFIX="$prefix_dir"
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree=;mshtml="
  export WINEARCH=win32

  n=${ZARN_DISPLAY_BASE:-91}
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  ZARN_XVFB_PID=$!
  export DISPLAY=":$n"
  i=0
  while [ ! -e "/tmp/.X11-unix/X$n" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done

  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1 || true
    wineserver -w
  fi
  fonts="$WINEPREFIX/drive_c/windows/Fonts"
  mkdir -p "$fonts"
  for f in tahoma.ttf tahomabd.ttf; do
    [ -f "$fonts/$f" ] || cp "/usr/share/wine/fonts/$f" "$fonts/$f"
  done
  # ZARN_WINESERVER_CPU keeps the server on one processor (the benchmarks'
  # own, so that a call into it costs what a system call would).
  if [ -n "$ZARN_WINESERVER_CPU" ]; then
    taskset -c "$ZARN_WINESERVER_CPU" wineserver -p
  else
    wineserver -p
  fi
  # The first program of a session starts Wine's service processes, which
  # live on with the persistent server: start them here with no terminal or
  # pipe of ours, or they would hold a test runner's output pipe open.
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
  # Wine's desktop process ends a while after the last window of a program
  # goes, and the next program with a window starts it anew with that
  # program's output pipe, which a test runner then waits on until its
  # timeout: one started here, with nothing of ours, lives for the session.
  wine explorer.exe /desktop </dev/null >/dev/null 2>&1 &
  # A crashing program must end, never wait in Wine's debugger.
  wine reg delete 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /f \
    </dev/null >/dev/null 2>&1 || true
  ZARN_WINE_STARTED=1
}

zarn_wine_stop() {
  if [ -n "$ZARN_WINE_STARTED" ]; then
    wineserver -k >/dev/null 2>&1 || true
    ZARN_WINE_STARTED=
  fi
  if [ -n "$ZARN_XVFB_PID" ]; then
    kill "$ZARN_XVFB_PID" 2>/dev/null || true
    wait "$ZARN_XVFB_PID" 2>/dev/null || true
    ZARN_XVFB_PID=
  fi
}
