#!/usr/bin/env bash
# Runs a command on an X display with a window manager, which gives the program's windows
# their title bars, their stacking and the focus.  Without a display the command runs under
# Xvfb (xvfb-run); on a display where no window manager runs, openbox runs for as long as the
# command does.
#   scripts/wm.sh COMMAND [ARGS...]
set -euo pipefail
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 ${WM_SCREEN:-1280x1024x24}" "$0" "$@"
fi

# The window that the root's _NET_SUPPORTING_WM_CHECK names, when it holds that property naming
# itself: a window manager that ended leaves the root's property behind, naming a window that
# is gone.
check_window() { xprop "$@" _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # \(0x[0-9a-fA-F]*\).*/\1/p'; }
wm_running() {
  local id
  id=$(check_window -root)
  [ -n "$id" ] && [ "$(check_window -id "$id")" = "$id" ]
}
wm=""
if ! wm_running; then
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  for _ in $(seq 1 300); do wm_running && break; sleep 0.1; done   # a loaded machine may take seconds
  wm_running || { echo "the window manager (openbox) did not start on $DISPLAY" >&2; exit 1; }
fi
rc=0
"$@" || rc=$?
# The window manager is asked to end, and killed when it has not ended a few seconds later
# (one that hangs or spins ignores the request).  A child that ended stays a zombie until it
# is waited for: that counts as ended.
ended() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
  stat=${stat##*) }
  [ "${stat%% *}" = Z ]
}
if [ -n "$wm" ]; then
  kill "$wm" 2>/dev/null || true
  for _ in $(seq 1 30); do ended "$wm" && break; sleep 0.1; done
  ended "$wm" || kill -KILL "$wm" 2>/dev/null || true
  wait "$wm" 2>/dev/null || true
fi
exit "$rc"
