#!/usr/bin/env bash
# The program on a Wayland desktop, in a headless weston: first as a Wayland session runs
# it, with the desktop's X server (XWayland) beside, where it must go through X and fade as
# it does on X; then with no X server at all, where it runs on Wayland itself, quietly
# without window opacity. Weston takes no input from outside, so the buttons are pressed
# through the accessibility bus; run it under dbus-run-session.
source "$(dirname "$0")/lib.sh"
e2e_prepare e2e_wayland "${1:-}"
PRESS="$(cd "$(dirname "$0")" && pwd)/press_button.py"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# start_weston NAME [--xwayland]: a headless weston of 1280 x 800 with its screenshooter
# (which needs a renderer that draws), named NAME; sets WAYLAND_DISPLAY, WESTON_PID and, with
# XWayland, X_DISPLAY, the X display it offers.
start_weston() {
    local log=$E2E_ARTIFACTS/weston-$1.log options=(--backend=headless --renderer=pixman)
    weston --version | grep -q '^weston 10\.' && options=(--backend=headless-backend.so --use-pixman)
    export WAYLAND_DISPLAY=zapquil-$1
    # Weston 14 puts XWayland's socket there but, unlike Xvfb, does not make the folder.
    [ -d /tmp/.X11-unix ] || install -d -m 1777 /tmp/.X11-unix
    weston "${options[@]}" --width=1280 --height=800 ${2:-} --debug --idle-time=0 \
        --socket="$WAYLAND_DISPLAY" --log="$log" >/dev/null 2>&1 &
    WESTON_PID=$!
    E2E_PIDS+=("$WESTON_PID")
    wait_until 15 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" || fatal "weston did not start: $(tail -n 5 "$log")"
    [ -n "${2:-}" ] || return 0
    wait_until 15 grep -q 'xserver listening on display' "$log" ||
        fatal "weston's XWayland did not start: $(tail -n 5 "$log")"
    X_DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$log" | head -n 1)
    log "weston on $WAYLAND_DISPLAY, XWayland on $X_DISPLAY"
}

# weston_shows_main_window: weston's screenshot of its whole screen shows the main window.
weston_shows_main_window() {
    local shots=$E2E_WORK/tmp/shots
    rm -rf "$shots"
    mkdir -p "$shots"
    (cd "$shots" && timeout 5 weston-screenshooter >/dev/null 2>&1) || return 1
    SHOT=$(ls "$shots"/*.png 2>/dev/null | head -n 1)
    [ -n "$SHOT" ] && cp "$SHOT" "$E2E_ARTIFACTS/wayland-screen.png" && SHOT=$E2E_ARTIFACTS/wayland-screen.png &&
        "$(dirname "$0")/../../scripts/check-screenshot" "$SHOT" >/dev/null 2>&1
}

press() { "$PRESS" "$APP_PID" "$1"; }
jpegs() { find "$APP_DIR" -maxdepth 1 -name '*.jpg'; }

start_weston session --xwayland

# --- A Wayland session with XWayland ----------------------------------------------------

export DISPLAY=$X_DISPLAY
app_start
wait_until 10 find_splash || fatal "no 355x222 splash on XWayland (windows:$(describe_windows "$APP_PID"))"
pass "the splash appears on XWayland: the program went through X"
wait_window 15 "$APP_PID" "$TITLE" || fatal "the main window did not appear (windows:$(describe_windows "$APP_PID"))"
MAIN=$FOUND_WINDOW
faded_in() { [ "$(window_opacity "$MAIN")" = "$(opacity_of_alpha 250)" ]; }
check "the main window fades in to an opacity of 250/255" wait_until 10 faded_in

check "Export is pressed" press Export
check "the preview appears" wait_until 10 find_preview
check "SAVE is pressed" press SAVE
check "the 'Successfull' box appears" wait_window 10 "$APP_PID" "Successfull"
picture=$(jpegs)
check "SAVE wrote one 572 x 659 JPEG ($picture)" \
    eval '[ "$(wc -l <<<"$picture")" = 1 ] && [ "$(identify -format "%m %wx%h" "$picture")" = "JPEG 572x659" ]'
press OK
check "Exit is pressed" press Exit
check "the program ends by Exit with status 0" eval 'app_wait_exit "$APP_PID" 10 && [ "$APP_EXIT" = 0 ]'
check "nothing about window opacity is printed" eval '! grep -i opacity "$E2E_ARTIFACTS/program-1.log"'

# --- Wayland alone ------------------------------------------------------------------------

kill "$WESTON_PID"
wait "$WESTON_PID" 2>/dev/null
unset DISPLAY
# Qt's Wayland plugin leaves a few allocations at exit and is unloaded before the leak check
# can name it; the sanitizers' other checks stay on.
[ -z "${ASAN_OPTIONS:-}" ] || export ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0
start_weston alone
check "weston's screen shows no main window before the start" eval '! weston_shows_main_window'
app_start
# The splash and the fade-in take about 5 s.
check "the main window is on the screen (screenshot from weston)" wait_until 20 weston_shows_main_window
check "Exit is pressed" press Exit
check "the program ends by Exit with status 0" eval 'app_wait_exit "$APP_PID" 10 && [ "$APP_EXIT" = 0 ]'
log2=$E2E_ARTIFACTS/program-2.log
check "Qt never complains about window opacity" eval '! grep -q "does not support setting window opacity" "$log2"'
check "the missing window opacity is told at most once ($(grep -ci opacity "$log2") lines)" \
    eval '[ "$(grep -ci opacity "$log2")" -le 1 ]'

e2e_finish
