#!/usr/bin/env bash
# scripts/wm.sh on a display of its own: a window manager that ended (killed, so that it could
# not tidy up) leaves the root's _NET_SUPPORTING_WM_CHECK naming a window that is gone, and
# wm.sh then starts one; while one runs, wm.sh starts no other.  The one wm.sh started ends
# with it, whatever it does, and wm.sh returns the program's exit status.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
pids=()
stopped=()   # window managers stopped by the test: only a kill ends them
cleanup() {
  for p in "${stopped[@]}"; do kill -KILL "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap cleanup EXIT

exec 3>"$tmp/display"
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 1 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$tmp/display")"
# A client that stays, as the first program's windows do: the server keeps its properties.
xprop -root -spy _NET_ACTIVE_WINDOW >/dev/null 2>&1 &
pids+=($!)

check() { xprop "$@" _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # \(0x[0-9a-fA-F]*\).*/\1/p'; }
# What a command run by wm.sh sees: the name of the window manager that runs.
seen_wm() {
  "$root/scripts/wm.sh" bash -c 'id=$(xprop -root _NET_SUPPORTING_WM_CHECK | sed -n "s/.*# //p")
                                 xprop -id "$id" _NET_WM_NAME 2>/dev/null | sed -n "s/.*= //p"'
}
fail() { echo "FAIL: $*" >&2; exit 1; }

openbox --sm-disable >/dev/null 2>&1 &
first=$!
pids+=("$first")
for _ in $(seq 1 300); do [ -n "$(check -root)" ] && break; sleep 0.1; done
live=$(check -root)
[ -n "$live" ] || fail "openbox did not start"

# One runs: wm.sh uses it and starts no other.
[ "$(seen_wm)" = '"Openbox"' ] || fail "no window manager seen while one runs"
[ "$(check -root)" = "$live" ] || fail "a second window manager took over"
kill -0 "$first" || fail "the running window manager ended"

# It ends without tidying up: the property stays, naming a window that is gone.
kill -9 "$first"
wait "$first" 2>/dev/null || true
[ "$(check -root)" = "$live" ] || fail "the ended window manager left no property (nothing to test)"
[ -z "$(check -id "$live")" ] || fail "the ended window manager's window is still there"
[ "$(seen_wm)" = '"Openbox"' ] || fail "wm.sh trusted the property of a window manager that ended"

# No window manager runs now: wm.sh starts one and ends it when the program ends, even one
# that does not answer the request to end (stopped, as a hung one is).  The program tells
# which one wm.sh started (its child named openbox) and exits 7.
for hung in no yes; do
  : >"$tmp/wm.pid"
  rc=0
  timeout 60 "$root/scripts/wm.sh" bash -c '
    for s in /proc/[0-9]*/stat; do
      read -r pid comm _ ppid _ <"$s" 2>/dev/null || continue
      [ "$comm" = "(openbox)" ] && [ "$ppid" = "$PPID" ] && echo "$pid" >"$1"
    done
    if [ "$2" = yes ] && [ -s "$1" ]; then kill -STOP "$(cat "$1")"; fi
    exit 7' - "$tmp/wm.pid" "$hung" || rc=$?
  started=$(cat "$tmp/wm.pid")
  [ -n "$started" ] && stopped+=("$started")
  [ "$rc" != 124 ] || fail "wm.sh still waited for its window manager a minute later (hung: $hung)"
  [ "$rc" = 7 ] || fail "wm.sh returned $rc, not the program's 7 (hung: $hung)"
  [ -n "$started" ] || fail "the program saw no window manager that wm.sh started (hung: $hung)"
  ! kill -0 "$started" 2>/dev/null || fail "the window manager wm.sh started outlived it (hung: $hung)"
done
echo "wm.sh: ok"
