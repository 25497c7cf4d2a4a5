#!/usr/bin/env bash
# Usage: packaging/export-and-save.sh PROGRAM HOME
# Runs PROGRAM as the unprivileged user nobody with HOME as its home, under a private Xvfb
# with openbox, clicks Export and SAVE, and checks that a 572 x 659 JPEG landed in HOME's
# Pictures folder and nowhere beside the program. HOME must belong to nobody.
set -euo pipefail
program_path=$1
home=$2
source "$(cd "$(dirname "$0")/.." && pwd)/scripts/xsession.sh"

log=$(mktemp)
started=$(mktemp)
program=
cleanup() {
    [ -n "$program" ] && kill "$program" 2>/dev/null || true
    stop_private_display
    rm -f "$log" "$started"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; [ -s "$log" ] && echo "the program said: $(cat "$log")" >&2; exit 1; }

wait_for() { # command... : polls for up to 30 s
    local tries
    for tries in $(seq 300); do "$@" && return 0; sleep 0.1; done
    return 1
}
find_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
find_preview() {
    local window
    for window in $(xdotool search --onlyvisible --class zapquil 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$window")"
        [ "$WIDTH" = 728 ] && echo "$window" && return 0
    done
    return 1
}
faded_in() { # the main window's opacity has reached 250 of 255
    local opacity
    opacity=$(xprop -id "$1" _NET_WM_WINDOW_OPACITY 2>/dev/null | awk '{print $NF}')
    [ -n "$opacity" ] && [ "$opacity" -ge $((249 * 0xffffffff / 255)) ] 2>/dev/null
}

start_private_display || fail "Xvfb with openbox did not start"
mkdir -p "$home/runtime"
chmod 700 "$home/runtime"
chown 65534:65534 "$home/runtime"
setpriv --reuid=65534 --regid=65534 --clear-groups \
    env -i DISPLAY="$DISPLAY" HOME="$home" XDG_RUNTIME_DIR="$home/runtime" PATH=/usr/bin:/bin \
    "$program_path" >"$log" 2>&1 &
program=$!

wait_for find_window '^Zapquil: Moxlet APP$' >/dev/null || fail "the main window did not appear"
main=$(find_window '^Zapquil: Moxlet APP$')
wait_for faded_in "$main" || fail "the main window did not fade in"
eval "$(xdotool getwindowgeometry --shell "$main")"
# Export is at (912, 8) in the client area, which starts 3 px right and 26 px down.
xdotool mousemove $((X + 3 + 976)) $((Y + 26 + 24)) click 1
wait_for find_preview >/dev/null || fail "the preview did not appear"
preview=$(find_preview)
eval "$(xdotool getwindowgeometry --shell "$preview")"
# SAVE is at (584, 8) in the preview's client area, 1 px inside its border.
xdotool mousemove $((X + 1 + 648)) $((Y + 1 + 28)) click 1
wait_for find_window '^Successfull$' >/dev/null || fail "no success message"
saved=$(ls "$home/Pictures"/*.jpg 2>/dev/null | head -n 1)
[ -n "$saved" ] || fail "nothing was saved in the Pictures folder"
file "$saved" | grep -q 'JPEG image data' || fail "$saved is not a JPEG"
file "$saved" | grep -q '572x659' || fail "$saved is not 572 x 659"
[ -z "$(find "$(dirname "$program_path")" -maxdepth 1 -name '*.jpg')" ] || fail "something was written beside the program"
echo "the program saved $(basename "$saved") into the Pictures folder"
