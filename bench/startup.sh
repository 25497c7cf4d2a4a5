#!/usr/bin/env bash
# Start-up time and resident memory of the real binary and of the minimal Qt program beside
# it, in one run under a private Xvfb, their runs taking turns so both meet the same load.
# Prints "name<TAB>median<TAB>unit".
set -euo pipefail
binary=$1
reference=$2
runs=${3:-20}
source "$(dirname "$0")/../scripts/xsession.sh"
start_private_display || { echo "Xvfb with openbox did not start" >&2; exit 1; }
work=$(mktemp -d)
trap 'stop_private_display; rm -rf "$work"' EXIT

now_us() { echo $(( $(date +%s%N) / 1000 )); }
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
resident_mb() { awk '/VmRSS/ { print $2 / 1024 }' "/proc/$1/status"; }
wait_mapped() { until xdotool search --onlyvisible "$@" >/dev/null 2>&1; do :; done; }
main_window() { xdotool search --onlyvisible --name '^Zapquil: Moxlet APP$' 2>/dev/null | head -n 1; }

# Import Template, then every comic of its list once: a click opens the list, Down and
# Return choose the first comic, and each Down on the closed list chooses the next.
choose_every_comic() {
    local window=$1 x y
    eval "$(xdotool getwindowgeometry --shell "$window")"
    x=$((X + 3)) y=$((Y + 26))
    xdotool mousemove $((x + 812)) $((y + 20)) click 1
    sleep 0.3
    xdotool mousemove $((x + 812)) $((y + 47)) click 1
    sleep 0.5
    xdotool key Down Return
    for _ in $(seq 9); do
        sleep 0.3
        xdotool key Down
    done
    sleep 1
}

mapped_ms() { awk '{ printf "%.1f", $1 / 1000 }'; }

ref_shown=() ref_memory=() splash=() splash_memory=() shown=() memory=() comics=()
for run in $(seq "$runs"); do
    export XDG_RUNTIME_DIR="$work/runtime-$run"
    mkdir -m 700 "$XDG_RUNTIME_DIR"

    started=$(now_us)
    "$reference" & program=$!
    wait_mapped --pid "$program"
    ref_shown+=($(( $(now_us) - started )))
    if [ "$run" -le 5 ]; then
        sleep 1
        ref_memory+=($(resident_mb "$program"))
    fi
    kill "$program"; wait "$program" 2>/dev/null || true

    started=$(now_us)
    "$binary" & program=$!
    # The splash is the program's only window until the main window takes over.
    wait_mapped --class '^zapquil$'
    splash+=($(( $(now_us) - started )))
    if [ "$run" -le 5 ]; then
        sleep 1
        splash_memory+=($(resident_mb "$program"))
        wait_mapped --name '^Zapquil: Moxlet APP$'
        shown+=($(( $(now_us) - started )))
        sleep 2
        memory+=($(resident_mb "$program"))
        if [ "$run" -le 3 ]; then
            choose_every_comic "$(main_window)"
            comics+=($(resident_mb "$program"))
        fi
    fi
    kill "$program"; wait "$program" 2>/dev/null || true
done
printf 'reference: exec to window mapped\t%s\tms\n' "$(printf '%s\n' "${ref_shown[@]}" | median | mapped_ms)"
printf 'reference: resident memory, window shown\t%s\tMB\n' "$(printf '%s\n' "${ref_memory[@]}" | median)"
printf 'process start to splash shown\t%s\tms\n' "$(printf '%s\n' "${splash[@]}" | median | mapped_ms)"
printf 'process start to main window shown (3 s splash)\t%s\tms\n' "$(printf '%s\n' "${shown[@]}" | median | mapped_ms)"
printf 'resident memory, splash shown\t%s\tMB\n' "$(printf '%s\n' "${splash_memory[@]}" | median)"
printf 'resident memory after start-up\t%s\tMB\n' "$(printf '%s\n' "${memory[@]}" | median)"
printf 'resident memory after choosing every comic once\t%s\tMB\n' "$(printf '%s\n' "${comics[@]}" | median)"
