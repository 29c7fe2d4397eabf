#!/usr/bin/env bash
# Runs one Windows program of the cross build under Wine: the emulator that
# CTest (and test discovery) put in front of every .exe.
#
#   scripts/wine-run.sh program.exe [arguments...]
#
# Each build tree has its own Wine prefix, build/<preset>/wineprefix (the
# build tree is the nearest folder above the program that holds a
# CMakeCache.txt; PCTAVIN_WINEPREFIX overrides). The prefix is made with
# `wineboot -i` the first time. Without a DISPLAY one Xvfb server is started
# for the prefix and shared by every program run on it, in parallel or one
# after the other: Wine keeps its desktop process (and that process's X
# connection) alive between programs, so one server per program would leave
# the next program with a dead desktop. A watcher stops that server, and the
# prefix's wineserver, once no program has been running for a few seconds.
set -euo pipefail

if [ $# -lt 1 ]; then
  echo "usage: $0 program.exe [arguments...]" >&2
  exit 2
fi
program=$1
shift

prefix=${PCTAVIN_WINEPREFIX:-}
if [ -z "$prefix" ]; then
  dir=$(cd "$(dirname "$program")" && pwd)
  tree=$dir
  while [ "$tree" != "/" ] && [ ! -f "$tree/CMakeCache.txt" ]; do tree=$(dirname "$tree"); done
  if [ "$tree" = "/" ]; then tree=$dir; fi
  prefix=$tree/wineprefix
fi
mkdir -p "$prefix"
prefix=$(cd "$prefix" && pwd)

export WINEPREFIX=$prefix
export WINEDEBUG=-all
# No Mono or Gecko installer dialog: the programs need neither. No debugger
# either: a program that crashes must end and fail its test, not wait in
# winedbg.
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
export WINEARCH=win64

setupLock=$prefix/.pctavin-setup.lock
usersLock=$prefix/.pctavin-users.lock
displayRecord=$prefix/.pctavin-display

# Closes every descriptor above 2 that this shell inherited (CTest's pipes
# and logs among them), so a process that outlives the program holds none.
closeInherited() {
  local fd
  for fd in /proc/$BASHPID/fd/*; do
    fd=${fd##*/}
    if [ "$fd" -gt 2 ] 2>/dev/null; then eval "exec $fd>&-" 2>/dev/null || true; fi
  done
}

# The watcher: waits until no program holds the users lock and nobody is in
# the set-up section, then ends the prefix's wineserver and the Xvfb server.
watch() {
  local xvfb=$1
  closeInherited
  exec 8>"$setupLock" 9>"$usersLock"
  while kill -0 "$xvfb" 2>/dev/null; do
    sleep 3
    flock -x 8
    if flock -x -n 9; then
      wineserver -k 8>&- 9>&- 2>/dev/null || true
      kill "$xvfb" 2>/dev/null || true
      rm -f "$displayRecord"
      flock -u 9
      flock -u 8
      return 0
    fi
    flock -u 8
  done
  rm -f "$displayRecord"
}

# Gives the display of the prefix's Xvfb server, starting it when none runs.
sharedDisplay() {
  local pid display
  if [ -f "$displayRecord" ]; then
    read -r pid display <"$displayRecord" || true
    if [ -n "${pid:-}" ] && kill -0 "$pid" 2>/dev/null && [ -S "/tmp/.X11-unix/X${display#:}" ]; then
      echo "$display"
      return 0
    fi
  fi
  # A wineserver left from a run on another display would hand the next
  # program a desktop without a screen.
  wineserver -k 8>&- 2>/dev/null || true
  local fifo
  fifo=$(mktemp -u "$prefix/.pctavin-xvfb.XXXXXX")
  mkfifo "$fifo"
  (
    closeInherited
    exec setsid Xvfb -displayfd 7 -nolisten tcp -screen 0 1024x768x24 7>"$fifo" </dev/null >/dev/null 2>&1
  ) &
  pid=$!
  read -r -t 20 display <"$fifo" || display=""
  rm -f "$fifo"
  if [ -z "$display" ]; then
    echo "wine-run: Xvfb did not start" >&2
    kill "$pid" 2>/dev/null || true
    return 1
  fi
  echo "$pid :$display" >"$displayRecord"
  (watch "$pid") </dev/null >/dev/null 2>&1 8>&- 9>&- &
  disown
  echo ":$display"
}

exec 8>"$setupLock"
flock -x 8
if [ -z "${DISPLAY:-}" ]; then
  DISPLAY=$(sharedDisplay)
  export DISPLAY
fi
if [ ! -f "$prefix/system.reg" ]; then
  wineboot -i >/dev/null 2>&1 8>&- || true
fi
# Wine draws the buttons of window captions (minimise, maximise, restore,
# close) as characters of the Marlett font. Wine 8 finds fonts through
# fontconfig and in the prefix's windows\Fonts only, never in its own font
# folder, and wineboot copies none of that folder's fonts into a prefix:
# without Marlett there the buttons show as "0 1 r" in another font.
# fonts-wine holds marlett.ttf; the copy is made once.
fonts=$prefix/drive_c/windows/Fonts
for font in marlett.ttf; do
  if [ ! -f "$fonts/$font" ] && [ -f "/usr/share/wine/fonts/$font" ]; then
    mkdir -p "$fonts"
    cp "/usr/share/wine/fonts/$font" "$fonts/$font"
  fi
done
# Held by this script (not by Wine's own processes, which may outlive the
# program) for the program's whole run: the watcher waits for every holder.
exec 9>"$usersLock"
flock -s 9
flock -u 8
exec 8>&-

status=0
wine "$program" "$@" 9>&- || status=$?
exit "$status"
